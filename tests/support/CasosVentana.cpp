#include "support/CasosVentana.h"

#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "support/EmpresaPrueba.h"

#include <QTreeWidget>

namespace pruebas {

void ColumnaVentana() { QTest::addColumn<QString>("ventana"); }

void ColumnasVentanaYTipo() {
    ColumnaVentana();
    QTest::addColumn<QString>("tipo");
}

QTestData& CasoDeVentana(const QString& ventana, const char* caso) {
    return QTest::addRow("%s: %s", qPrintable(ventana.mid(3)), caso) << ventana;
}

QTestData& CasoDeVentana(const QString& ventana, const QString& tipo, const char* caso) {
    return QTest::addRow("%s %s: %s", qPrintable(ventana.mid(3)), qPrintable(tipo), caso) << ventana << tipo;
}

QString En(int caja, const QString& texto) { return QStringLiteral("%1=%2").arg(caja).arg(texto); }

QString TablaDeVentana(const QString& ventana) { return ventana.mid(3); }

void FilaDeVentana(const QString& ventana, int codigo, const QString& nombre, const Campos& otros) {
    const QString tabla = TablaDeVentana(ventana);
    const bool parte = tabla == QLatin1String("Clientes") || tabla == QLatin1String("Proveedores");
    Fila f(BaseDatosCompartida(), tabla);
    f.Con(QStringLiteral("Codigo"), codigo).Con(parte ? QStringLiteral("Razon Social") : QStringLiteral("Nombre"), nombre);
    for (const auto& [campo, valor] : otros) f.Con(campo, valor);
    f.Guardar();
}

QString CampoDeVentana(const QString& ventana, int codigo, const QString& campo) {
    const db::Valor v = BaseDatosCompartida().Scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE Codigo = ?").arg(db::Q(campo), db::Q(TablaDeVentana(ventana))), {db::Valor(codigo)});
    return v.EsNulo() ? QStringLiteral("<nulo>") : v.Texto();
}

int FilasDeVentana(const QString& ventana) {
    return static_cast<int>(
        BaseDatosCompartida().Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::Q(TablaDeVentana(ventana)))).Entero());
}

QStringList FilasDeLista(const QTreeWidget* lista, int columnas) {
    QStringList r;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        QStringList celdas;
        for (int c = 0; c < columnas; ++c) celdas << lista->topLevelItem(i)->text(c);
        r << celdas.join(QLatin1Char('|'));
    }
    return r;
}

}  // namespace pruebas
