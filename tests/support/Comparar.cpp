#include "support/Comparar.h"

#include <QFile>

namespace pruebas {

QString Diferencia(const db::DefinicionTabla& a, const db::DefinicionTabla& b) {
    if (a.campos.size() != b.campos.size())
        return QStringLiteral("%1: %2 campos frente a %3").arg(a.nombre).arg(a.campos.size()).arg(b.campos.size());
    for (std::size_t i = 0; i < a.campos.size(); ++i) {
        const db::DefinicionCampo& x = a.campos[i];
        const db::DefinicionCampo& y = b.campos[i];
        if (x.nombre != y.nombre || x.tipo != y.tipo || x.tamano != y.tamano || !(x.predeterminado == y.predeterminado) ||
            x.predeterminado.Tipo() != y.predeterminado.Tipo() || x.permitirLongitudCero != y.permitirLongitudCero ||
            x.requerido != y.requerido)
            return QStringLiteral("%1: campo %2 (%3 / %4)").arg(a.nombre).arg(i).arg(x.nombre, y.nombre);
    }
    if (a.indices.size() != b.indices.size()) return a.nombre + QStringLiteral(": número de índices");
    for (std::size_t i = 0; i < a.indices.size(); ++i) {
        const db::DefinicionIndice& x = a.indices[i];
        const db::DefinicionIndice& y = b.indices[i];
        bool iguales = x.nombre == y.nombre && x.primario == y.primario && x.unico == y.unico && x.campos.size() == y.campos.size();
        for (std::size_t k = 0; iguales && k < x.campos.size(); ++k)
            iguales = x.campos[k].nombre == y.campos[k].nombre && x.campos[k].descendente == y.campos[k].descendente;
        if (!iguales) return QStringLiteral("%1: índice %2").arg(a.nombre, x.nombre);
    }
    return QString();
}

QString DiferenciaConFichero(const QString& fichero, const std::vector<db::DefinicionTabla>& tablas) {
    db::BaseDatos bd = db::BaseDatos::Abrir(fichero, true);
    QStringList nombres;
    for (const auto& t : tablas) nombres << t.nombre;
    QStringList enFichero = bd.TableNames();
    QStringList ordenados = enFichero, esperados = nombres;
    ordenados.sort();
    esperados.sort();
    if (ordenados != esperados) return QStringLiteral("tablas: ") + enFichero.join(QStringLiteral(", "));
    for (const auto& t : tablas) {
        const QString d = Diferencia(bd.TableDef(t.nombre), t);
        if (!d.isEmpty()) return d;
    }
    return QString();
}

QByteArray Huella(const QString& fichero) {
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

}  // namespace pruebas
