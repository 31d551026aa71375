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
    for (const FuenteEquivalente& e : FuentesEquivalentes())
        if (nombre.compare(e.windows, Qt::CaseInsensitive) == 0) return instalada(e.familia) ? e.familia : nombre;
    return nombre;
}

QString FamiliaImpresa(const QString& nombre) { return FamiliaImpresa(nombre, Instalada); }

}  // namespace sistema
