#include "platform/system/FuentesEquivalentes.h"

#include "platform/system/Sistema.h"

#include <QFontDatabase>

namespace sistema {

namespace {

// The host's families, read once: the mapping is asked at every text drawn
// or measured, and the families installed do not change while the program runs.
bool Instalada(const QString& familia) {
    static const QStringList familias = NombresFamilias(QFontDatabase::families());
    return familias.contains(familia, Qt::CaseInsensitive);
}

}  // namespace

const std::vector<FuenteEquivalente>& FuentesEquivalentes() {
    static const std::vector<FuenteEquivalente> t{
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), kPaqueteFuentes},
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"), kPaqueteFuentes},
        {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"), kPaqueteFuentes},
        {QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"), QStringLiteral("fonts-liberation")},
    };
    return t;
}

QString FamiliaImpresa(const QString& nombre, const std::function<bool(const QString&)>& instalada) {
    if (nombre.isEmpty()) return nombre;
    for (const FuenteEquivalente& e : FuentesEquivalentes())
        if (nombre.compare(e.windows, Qt::CaseInsensitive) == 0 && instalada(e.familia)) return e.familia;
    if (instalada(nombre)) return nombre;
    // A name this desk lacks (an old format's font, a Windows font with no
    // equivalent here) would draw in whatever the desktop picks for it,
    // different on every desk: it draws in the one shipped family instead.
    return instalada(kFamiliaSustituta) ? kFamiliaSustituta : nombre;
}

QString FamiliaImpresa(const QString& nombre) { return FamiliaImpresa(nombre, Instalada); }

}  // namespace sistema
