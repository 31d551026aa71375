// What a record window reads to show one record, as the engine plans it:
// every statement a move between records runs finds its rows through an
// index of each table that grows with the company, never by a pass over the
// whole table (at half a million receipts one pass costs a tenth of a second
// per move).

#include "support/PruebaConPrincipal.h"
#include "app/Composicion.h"
#include "platform/db/BaseDatos.h"
#include "support/Comparar.h"
#include "support/DocumentosPrueba.h"
#include "core/modVariablesPublicas.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>

namespace PRUEBA_UNICA {

namespace lecturas {

using pruebas::Campos;

// The tables that stay small whatever the company's years: a pass over one
// of them costs nothing worth an index.
bool Pequena(const QString& tabla) {
    static const QSet<QString> pequenas{
        QStringLiteral("Datos Empresa"), QStringLiteral("Formas de Pago"), QStringLiteral("Tipos de Impuestos"),
        QStringLiteral("Zonas"), QStringLiteral("Monedas"), QStringLiteral("Cajas"), QStringLiteral("Familias"),
        QStringLiteral("Representantes"), QStringLiteral("Empleados"), QStringLiteral("Tipos de Trabajos"),
        QStringLiteral("BIC"), QStringLiteral("Trabajos Pendientes"), QStringLiteral("Recibos Tomados"),
        QStringLiteral("Formatos de Impresion"), QStringLiteral("Tabla de Descuentos"), QStringLiteral("sqlite_master"),
        QStringLiteral("sqlite_schema")};
    return pequenas.contains(tabla);
}

// The tables a plan passes over whole: "SCAN <table>" or "SCAN <table> AS x"
// (the engine names a table by its alias where the statement gives one, so
// the statement itself says which table that alias is).
QStringList TablasRecorridas(const QString& sql, const QStringList& plan) {
    QStringList tablas;
    static const QRegularExpression paso(QStringLiteral("^SCAN (?:TABLE )?(\"[^\"]+\"|\\S+)(?: AS (\\S+))?"));
    for (const QString& linea : plan) {
        const QRegularExpressionMatch m = paso.match(linea);
        if (!m.hasMatch() || linea.startsWith(QLatin1String("SCAN CONSTANT ROW"))) continue;
        QString nombre = m.captured(1);
        if (nombre.startsWith(QLatin1Char('"'))) nombre = nombre.mid(1, nombre.size() - 2);
        // An alias: the table written before it in the statement.
        const QRegularExpression alias(QStringLiteral("(\"[^\"]+\"|\\[[^\\]]+\\]|\\w+)\\s+(?:AS\\s+)?%1\\b")
                                           .arg(QRegularExpression::escape(nombre)),
                                       QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch a = alias.match(sql);
        if (a.hasMatch() && a.captured(1).compare(QLatin1String("FROM"), Qt::CaseInsensitive) != 0 &&
            a.captured(1).compare(QLatin1String("JOIN"), Qt::CaseInsensitive) != 0) {
            nombre = a.captured(1);
            if (nombre.startsWith(QLatin1Char('"')) || nombre.startsWith(QLatin1Char('['))) nombre = nombre.mid(1, nombre.size() - 2);
        }
        tablas << nombre;
    }
    return tablas;
}

QDate Dia(int d) { return QDate(2026, 11, d); }

// Three clients, suppliers and works, the sales and purchase articles, a work,
// and three records of each kind a window shows, each with what hangs from
// it: its lines, its receipts or payments, its collections.
void Empresa() {
    pruebas::ArticulosDeVenta();
    BaseDatosCompartida().Execute("UPDATE Articulos SET \"Tipo Articulo\" = 'Unidades'");
    for (int c : {1, 2, 3}) {
        pruebas::Registro(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), c}, {QStringLiteral("Razon Social"), QStringLiteral("CLIENTE %1").arg(c)}});
        pruebas::Registro(QStringLiteral("Proveedores"), {{QStringLiteral("Codigo"), c}, {QStringLiteral("Razon Social"), QStringLiteral("PROVEEDOR %1").arg(c)}});
        pruebas::Registro(QStringLiteral("Cajas"), {{QStringLiteral("Codigo"), c}, {QStringLiteral("Nombre"), QStringLiteral("CAJA %1").arg(c)}});
        pruebas::Registro(QStringLiteral("Obras"), {{QStringLiteral("Codigo"), c}, {QStringLiteral("Nombre"), QStringLiteral("OBRA %1").arg(c)}, {QStringLiteral("Cliente"), c}});
    }
    const std::vector<pruebas::LineaPrueba> lineas{{QStringLiteral("TAB"), 2, 10, 0, 21, 0}};
    for (int n = 1; n <= 3; ++n) {
        const int numero = 2600000 + n;
        const Campos venta{{QStringLiteral("Fecha"), db::Valor(Dia(n))}, {QStringLiteral("Cliente"), 1}, {QStringLiteral("Obra"), 1}};
        const Campos compra{{QStringLiteral("Fecha"), db::Valor(Dia(n))}, {QStringLiteral("Proveedor"), 1}};
        for (const char* tipo : {"Presupuestos de Venta", "Facturas ProForma", "Pedidos de Clientes", "Albaranes de Venta",
                                 "Facturas de Venta", "Notas de Venta"})
            pruebas::Documento(QString::fromUtf8(tipo), numero, venta, lineas);
        for (const char* tipo : {"Pedidos a Proveedores", "Albaranes de Compra", "Facturas de Compra", "Notas de Compra"})
            pruebas::Documento(QString::fromUtf8(tipo), numero, compra, lineas);
        // Each invoice and note its two receipts or payments.
        for (const char* tabla : {"Recibos de Clientes", "Cobros de Notas de Venta", "Pagos a Proveedores", "Pagos de Notas de Compra"}) {
            const QString t = QString::fromUtf8(tabla);
            const bool venta = t.contains(QLatin1String("Recibos")) || t.contains(QLatin1String("Cobros"));
            const QString clave = t.startsWith(QLatin1String("Recibos")) ? QStringLiteral("Numero Recibo")
                                  : t.startsWith(QLatin1String("Cobros"))  ? QStringLiteral("Numero Cobro")
                                                                           : QStringLiteral("Numero Pago");
            for (int r = 1; r <= 2; ++r)
                pruebas::Registro(t, {{clave, n * 10 + r}, {venta ? QStringLiteral("Cliente") : QStringLiteral("Proveedor"), 1},
                                      {QStringLiteral("Factura"), numero}, {QStringLiteral("Importe"), 12.1},
                                      {QStringLiteral("Vencimiento"), db::Valor(Dia(n))}, {QStringLiteral("Estado"), QStringLiteral("PENDIENTE")}});
        }
    }
}

}  // namespace lecturas

using namespace lecturas;

class PruebaLecturasPorRegistro : public PruebaConPrincipal {
    Q_OBJECT

    // The record windows, by their registered name and the kind they edit.
    static void Ventanas() {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("tipo");
        const struct {
            const char* ventana;
            const char* tipo;
        } filas[] = {
            {"frmFacVentas", "Facturas de Venta"},    {"frmFacVentas", "Notas de Venta"},
            {"frmFacCompras", "Facturas de Compra"},  {"frmFacCompras", "Notas de Compra"},
            {"frmDocVentas", "Presupuestos de Venta"}, {"frmDocVentas", "Albaranes de Venta"},
            {"frmDocCompras", "Pedidos a Proveedores"}, {"frmDocCompras", "Albaranes de Compra"},
            {"frmClientes", ""},                       {"frmProveedores", ""},
            {"frmObras", ""},                          {"frmArticulos", ""},
            {"frmRecibosPagos", "Recibos de Clientes"}, {"frmRecibosPagos", "Pagos a Proveedores"},
            {"frmCajas", ""},
        };
        for (const auto& f : filas)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QString::fromUtf8(f.ventana), QString::fromUtf8(f.tipo)).trimmed()))
                << QString::fromUtf8(f.ventana) << QString::fromUtf8(f.tipo);
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() { AbrirPrincipal(); }
    void cleanup() { CerrarSinEdiciones(); }

    // Opening the window asks whether its table has a record with one row
    // read, never by counting the table; then a move to the next record
    // reads each of its tables through an index.
    void abrirYMoverseLeenPorIndice_data() { Ventanas(); }
    void abrirYMoverseLeenPorIndice() {
        QFETCH(QString, ventana);
        QFETCH(QString, tipo);
        Empresa();
        db::BaseDatos& bd = BaseDatosCompartida();
        QStringList cuentas;
        int leidas = 0;
        static const QRegularExpression cuenta(QStringLiteral("^\\s*SELECT\\s+count\\(\\*\\)\\s+FROM\\s+(\"[^\"]+\"|\\S+)\\s*$"),
                                               QRegularExpression::CaseInsensitiveOption);
        bd.ObservarSentencias([&](const QString& sql) {
            ++leidas;
            const QRegularExpressionMatch m = cuenta.match(sql);
            if (m.hasMatch() && !Pequena(QString(m.captured(1)).remove(QLatin1Char('"')))) cuentas << sql;
        });
        QWidget* w = AbrirRegistrada(ventana, tipo);
        bd.ObservarSentencias({});
        QVERIFY(w);
        QVERIFY2(leidas > 0, "abrir la ventana no leyó nada");
        QVERIFY2(cuentas.isEmpty(), qPrintable(cuentas.join(QStringLiteral("\n"))));

        Tecla(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
        QStringList sentencias;
        bd.ObservarSentencias([&](const QString& sql) {
            if (!sentencias.contains(sql)) sentencias << sql;
        });
        Tecla(Qt::Key_Right, Qt::ControlModifier);
        bd.ObservarSentencias({});
        // A move the record set serves from what it holds reads nothing.
        QStringList recorridas;
        for (const QString& sql : sentencias) {
            const QString inicio = sql.trimmed().left(6).toUpper();
            if (inicio != QLatin1String("SELECT") && !inicio.startsWith(QLatin1String("WITH"))) continue;
            // The observer hands the statement as text: SQLite itself plans it
            // on the same file, with the same text rules registered.
            QStringList plan;
            for (const QString& paso : pruebas::FilasSqlite(gRutaEmpresa, QStringLiteral("EXPLAIN QUERY PLAN ") + sql))
                plan << paso.section(QLatin1Char('|'), 3);
            for (const QString& tabla : TablasRecorridas(sql, plan))
                if (!Pequena(tabla)) recorridas << tabla + QStringLiteral(": ") + sql + QStringLiteral(" -- ") + plan.join(QStringLiteral("; "));
        }
        QVERIFY2(recorridas.isEmpty(), qPrintable(recorridas.join(QStringLiteral("\n"))));
    }
};

REGISTRAR_PRUEBA(PruebaLecturasPorRegistro)

}  // namespace PRUEBA_UNICA

#include "tst_LecturasPorRegistro.moc"
