#include "gui/modTraducciones.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace {
std::unique_ptr<QTranslator>& Traductor() {
    static std::unique_ptr<QTranslator> t;
    return t;
}
}  // namespace

bool CargarTraduccionesQt() {
    if (Traductor()) return true;
    auto t = std::make_unique<QTranslator>();
    // By name, not by the user's locale: the program is Spanish on any desktop.
    if (!t->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return false;
    if (!QCoreApplication::installTranslator(t.get())) return false;
    Traductor() = std::move(t);
    return true;
}

void QuitarTraduccionesQt() {
    if (!Traductor()) return;
    QCoreApplication::removeTranslator(Traductor().get());
    Traductor().reset();
}
