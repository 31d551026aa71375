// The rows the model file gives a new company: the tax types in force, the
// cash payment method, the general cash box and a print format for every
// document and receipt window, which each window lists as its first.

#include "app/Composicion.h"
#include "company/modCrearEmpresa.h"
#include "core/modVariablesPublicas.h"
#include "documents/design/frmDocumento.h"
#include "masters/design/frmMaestro.h"
#include "platform/db/BaseDatos.h"
#include "support/EmpresaPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QDate>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <tuple>

namespace PRUEBA_UNICA {

using db::Valor;

namespace {

// The rows of a query on the model file, each its fields' texts joined by "|".
QStringList FilasModelo(const db::SentenciaSql& sql) {
    db::BaseDatos bd = db::BaseDatos::Abrir(pruebas::ModeloSembrado(), true);
    db::Recordset rs = bd.OpenSnapshot(sql);
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList campos;
        for (int i = 0; i < rs.FieldCount(); ++i) campos << rs.Field(i).Texto();
        r << campos.join(QLatin1Char('|'));
    }
    return r;
}

void Asignar(db::Recordset& rs, int codigo) {
    rs.SetField(QStringLiteral("Codigo"), Valor::Largo(codigo));
    rs.SetField(QStringLiteral("Nombre"), Valor(QStringLiteral("Nueva")));
}

}  // namespace

class PruebaModeloEmpresa : public QObject {
    Q_OBJECT

private slots:
    void tiposImpuestos() {
        QCOMPARE(FilasModelo("SELECT Codigo, Nombre, IVA, Recargo FROM [Tipos de Impuestos] ORDER BY Codigo"),
                 (QStringList{"1|IVA 21%|21|5.2", "2|IVA 10%|10|1.4", "3|IVA 4%|4|0.5", "4|IVA 0%|0|0"}));
    }

    // One instalment at 0 days for the whole total; the other eleven empty.
    void formaPagoContado() {
        std::vector<db::SentenciaSql> columnas{db::Identificador::De(QStringLiteral("Codigo")), db::Identificador::De(QStringLiteral("Nombre")),
                                               db::Identificador::De(QStringLiteral("Numero Pagos"))};
        for (int k = 1; k <= 12; ++k) {
            columnas.push_back(db::Identificador::De(QStringLiteral("Dias Pago %1").arg(k)));
            columnas.push_back(db::Identificador::De(QStringLiteral("Porcentaje Pago %1").arg(k)));
        }
        QString esperada = QStringLiteral("1|CONTADO|1|0|100");
        for (int k = 2; k <= 12; ++k) esperada += QStringLiteral("|0|0");
        QCOMPARE(FilasModelo(db::SentenciaSql("SELECT %1 FROM [Formas de Pago]", {db::SentenciaSql::Unir(columnas, ", ")})),
                 QStringList{esperada});
    }

    void cajaGeneral() {
        QCOMPARE(FilasModelo("SELECT Codigo, Nombre FROM Cajas"), QStringList{QStringLiteral("1|CAJA GENERAL")});
    }

    // Every ready format has items, and only names of the areas it prints:
    // a one-record kind its header alone. The work reports, income and
    // expenses have theirs after the receipts.
    void areasDeCadaFormato() {
        const QStringList filas = FilasModelo("SELECT F.Codigo, group_concat(DISTINCT C.Ubicacion) FROM [Formatos Impresion Documentos] AS F "
                                              "LEFT JOIN [Campos Impresion Documentos] AS C ON C.Codigo = F.Codigo GROUP BY F.Codigo ORDER BY F.Codigo");
        QCOMPARE(filas.size(), 19);
        QCOMPARE(FilasModelo("SELECT Codigo, Fichero, Descripcion FROM [Formatos Impresion Documentos] WHERE Codigo > 16 "
                             "ORDER BY Codigo"),
                 (QStringList{"17|Partes de Trabajo|Parte de trabajo A4", "18|Ingresos|Ingreso A4", "19|Gastos|Gasto A4"}));
        for (const QString& f : filas) {
            const int codigo = f.section(QLatin1Char('|'), 0, 0).toInt();
            QStringList areas = f.section(QLatin1Char('|'), 1).split(QLatin1Char(','));
            areas.sort();
            QCOMPARE(areas, codigo <= 10 ? (QStringList{"Cabecera", "Detalle", "Pie"}) : QStringList{"Cabecera"});
        }
    }

    // A format of the open company under a code the model uses takes the
    // new company's format whole: its own items, none of the model's.
    void formatoPropioSustituyeAlDelModelo() {
        pruebas::EmpresaEnEuros();
        db::BaseDatos& bd = BaseDatosCompartida();
        pruebas::Fila(bd, QStringLiteral("Formatos Impresion Documentos"))
            .Con(QStringLiteral("Codigo"), 5)
            .Con(QStringLiteral("Descripcion"), QStringLiteral("Mi factura"))
            .Con(QStringLiteral("Fichero"), QStringLiteral("Facturas de Venta"))
            .Guardar();
        pruebas::Fila(bd, QStringLiteral("Campos Impresion Documentos"))
            .Con(QStringLiteral("Codigo"), 5)
            .Con(QStringLiteral("Ubicacion"), QStringLiteral("Cabecera"))
            .Con(QStringLiteral("Linea"), 1)
            .Con(QStringLiteral("Campo"), QStringLiteral("Nombre Empresa"))
            .Guardar();
        CerrarBaseDatosCompartida();
        pruebas::CopiarPlantilla(pruebas::ModeloSembrado(), QStringLiteral("MODELO.MDB"));
        CrearFicheroEmpresa(7, QStringLiteral("01.MDB"), [](db::Recordset& rs) { Asignar(rs, 7); });
        db::BaseDatos nueva = db::BaseDatos::Abrir(QStringLiteral("07.MDB"), true);
        const auto filas = [&](const db::SentenciaSql& sql) {
            db::Recordset rs = nueva.OpenSnapshot(sql);
            QStringList r;
            for (; !rs.Eof(); rs.MoveNext()) r << rs.Field(0).Texto() + QLatin1Char('|') + rs.Field(1).Texto();
            return r;
        };
        QCOMPARE(filas("SELECT Codigo, Descripcion FROM [Formatos Impresion Documentos] WHERE Codigo IN (4, 5, 6) ORDER BY Codigo"),
                 (QStringList{QString::fromUtf8("4|Albarán A4"), "5|Mi factura", "6|Nota de venta A4"}));
        QCOMPARE(filas("SELECT Ubicacion, Campo FROM [Campos Impresion Documentos] WHERE Codigo = 5"),
                 QStringList{QStringLiteral("Cabecera|Nombre Empresa")});
        // The model's other formats keep their items.
        QCOMPARE(nueva.Scalar("SELECT count(DISTINCT Codigo) FROM [Campos Impresion Documentos]").Entero(), 19);
        nueva.Close();
    }
};

REGISTRAR_PRUEBA(PruebaModeloEmpresa)

// A company made from the model, as the creation makes it from a company
// without formats: every document and receipt window lists its kind's
// ready format, and only that one, so the print button takes it.
class PruebaFormatosVentanas : public PruebaConPrincipal {
    Q_OBJECT

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        pruebas::CopiarPlantilla(pruebas::ModeloSembrado(), QStringLiteral("MODELO.MDB"));
        QFile::remove(QStringLiteral("02.MDB"));  // the previous row's
        CrearFicheroEmpresa(2, QStringLiteral("01.MDB"), [](db::Recordset& rs) { Asignar(rs, 2); });
        CerrarBaseDatosCompartida();
        gRutaEmpresa = QStringLiteral("02.MDB");
    }
    void cleanup() { CerrarPrincipal(); }

    void formatos_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("formato");
        QTest::newRow("presupuestos") << "mnuVenPresupuestos" << "1 - Presupuesto A4";
        QTest::newRow("proforma") << "mnuVenProForma" << "2 - Factura proforma A4";
        QTest::newRow("pedidos") << "mnuVenPedidos" << "3 - Pedido de cliente A4";
        QTest::newRow("albaranes") << "mnuVenAlbaranes" << QString::fromUtf8("4 - Albarán A4");
        QTest::newRow("facturas") << "mnuVenFacturas" << "5 - Factura A4";
        QTest::newRow("notas") << "mnuVenNotas" << "6 - Nota de venta A4";
        QTest::newRow("pedidos a proveedores") << "mnuComPedidos" << "7 - Pedido a proveedor A4";
        QTest::newRow("albaranes de compra") << "mnuComAlbaranes" << QString::fromUtf8("8 - Albarán de compra A4");
        QTest::newRow("facturas de compra") << "mnuComFacturas" << "9 - Factura de compra A4";
        QTest::newRow("notas de compra") << "mnuComNotas" << "10 - Nota de compra A4";
        QTest::newRow("recibos") << "mnuFicRecibos" << "11 - Recibo A4";
        QTest::newRow("cobros de notas") << "mnuFicCobrosNotas" << "12 - Cobro de nota A4";
        QTest::newRow("pagos a proveedores") << "mnuFicPagosProveedores" << "13 - Pago a proveedor A4";
        QTest::newRow("pagos de notas") << "mnuFicPagosNotas" << "14 - Pago de nota A4";
        QTest::newRow("pagos a representantes") << "mnuFicPagosRepresentantes" << "15 - Pago a representante A4";
        QTest::newRow("pagos a empleados") << "mnuFicPagosEmpleados" << "16 - Pago a empleado A4";
        QTest::newRow("partes de trabajo") << "mnuFicPartesTrabajo" << "17 - Parte de trabajo A4";
        QTest::newRow("ingresos") << "mnuFicIngresos" << "18 - Ingreso A4";
        QTest::newRow("gastos") << "mnuFicGastos" << "19 - Gasto A4";
    }
    void formatos() {
        QFETCH(QString, item);
        QFETCH(QString, formato);
        QWidget* w = AbrirDesde(item);
        QVERIFY(w);
        QMenu* menu = nullptr;
        if (auto* d = qobject_cast<frmDocumento*>(w)) menu = d->menuImprimir;
        else if (auto* m = qobject_cast<frmMaestro*>(w)) menu = m->menuFormatos;
        QVERIFY(menu);
        QStringList textos;
        for (QAction* a : menu->actions()) textos << a->text();
        QCOMPARE(textos, QStringList{formato});
    }

    // Ctrl+I in a work report, an income or an expense prints it, through
    // the print window, on its ready format: the company, the record's own
    // data and the names its codes point to.
    void imprimirConFormatoDelModelo_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QStringList>("impresos");
        QTest::newRow("partes de trabajo") << "mnuFicPartesTrabajo" << "17 - Parte de trabajo A4"
                                           << QStringList{"Nueva", "PARTE DE TRABAJO", "31", "RUIZ", "Nave", "Lijado", "2,5", "30,00",
                                                          "Lijar y barnizar la puerta"};
        QTest::newRow("ingresos") << "mnuFicIngresos" << "18 - Ingreso A4"
                                  << QStringList{"Nueva", "INGRESO", "32", "Maderas del Norte", "150,50", "#CIENTO CINCUENTA",
                                                 "Venta de retales", "CAJA GENERAL"};
        QTest::newRow("gastos") << "mnuFicGastos" << "19 - Gasto A4"
                                << QStringList{"Nueva", "GASTO", "33", "Maderas del Norte", "150,50", "#CIENTO CINCUENTA",
                                               "Venta de retales", "CAJA GENERAL"};
    }
    void imprimirConFormatoDelModelo() {
        QFETCH(QString, item);
        QFETCH(QString, formato);
        QFETCH(QStringList, impresos);
        pruebas::MonedaEnEuros();
        db::BaseDatos& bd = BaseDatosCompartida();
        pruebas::Fila(bd, QStringLiteral("Empleados")).Con(QStringLiteral("Codigo"), 1).Con(QStringLiteral("Nombre"), QStringLiteral("RUIZ")).Guardar();
        pruebas::Fila(bd, QStringLiteral("Obras")).Con(QStringLiteral("Codigo"), 1).Con(QStringLiteral("Nombre"), QStringLiteral("Nave")).Guardar();
        pruebas::Fila(bd, QStringLiteral("Tipos de Trabajos")).Con(QStringLiteral("Codigo"), 1).Con(QStringLiteral("Nombre"), QStringLiteral("Lijado")).Guardar();
        pruebas::Fila(bd, QStringLiteral("Partes de Trabajo"))
            .Con(QStringLiteral("Numero Parte"), 31)
            .Con(QStringLiteral("Fecha"), QDate(2026, 11, 16))
            .Con(QStringLiteral("Moneda"), std::int16_t(2))
            .Con(QStringLiteral("Empleado"), 1)
            .Con(QStringLiteral("Obra"), 1)
            .Con(QStringLiteral("Tipo de Trabajo"), 1)
            .Con(QStringLiteral("Horas"), 2.5f)
            .Con(QStringLiteral("Precio"), 12.0f)
            .Con(QStringLiteral("Descripcion"), QStringLiteral("Lijar y barnizar la puerta"))
            .Guardar();
        for (const auto& [tabla, clave, numero] : {std::tuple{"Ingresos", "Numero Ingreso", 32}, std::tuple{"Gastos", "Numero Gasto", 33}})
            pruebas::Fila(bd, QString::fromUtf8(tabla))
                .Con(QString::fromUtf8(clave), numero)
                .Con(QStringLiteral("Fecha"), QDate(2026, 11, 16))
                .Con(QStringLiteral("Moneda"), std::int16_t(2))
                .Con(QStringLiteral("Importe"), 150.5f)
                .Con(QStringLiteral("Caja"), 1)
                .Con(QStringLiteral("Causante"), QStringLiteral("Maderas del Norte"))
                .Con(QStringLiteral("Descripcion"), QStringLiteral("Venta de retales"))
                .Guardar();
        QWidget* w = AbrirDesde(item);
        QVERIFY(w);
        e->impresion.primitivas.clear();
        QString visto;
        pruebas::AlAbrirModal([&visto](QWidget* m) {
            if (auto* etiqueta = m->findChild<QLabel*>(QStringLiteral("etiFormato2"))) visto = etiqueta->text();
            if (auto* imprimir = m->findChild<QPushButton*>(QStringLiteral("btnImprimir"))) imprimir->click();
        });
        Tecla(Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(visto, formato);
        const QString texto = e->impresion.Textos().join(QLatin1Char('\n'));
        for (const QString& impreso : impresos) QVERIFY2(texto.contains(impreso), qPrintable(impreso + QStringLiteral(" no está en:\n") + texto));
        QVERIFY(e->Textos().isEmpty());
        qobject_cast<frmMaestro*>(w)->Cerrar();
    }
};

REGISTRAR_PRUEBA(PruebaFormatosVentanas)

}  // namespace PRUEBA_UNICA

#include "tst_ModeloEmpresa.moc"
