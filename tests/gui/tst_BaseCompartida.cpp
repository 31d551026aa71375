// The routines that read the shared company database after the company
// chooser's listing or a company open has let it go: each opens it again, on
// the company of gRutaEmpresa, instead of failing on a closed database or
// reading the company opened before.

#include "company/modEmpresas.h"
#include "core/Opciones.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "gui/modControlesRegistro.h"
#include "gui/modListados.h"
#include "platform/db/BaseDatos.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"

#include <QComboBox>
#include <QFileInfo>
#include <QTreeWidget>

namespace PRUEBA_UNICA {

using pruebas::Entorno;

namespace {

// Two companies whose records tell them apart.
void Empresa(int codigo, const QString& razonSocial, const QList<std::pair<int, QString>>& clientes) {
    db::BaseDatos bd = db::BaseDatos::Abrir(pruebas::CrearEmpresa(codigo));
    // No WHERE clause: every row of the table takes the name, so whichever row a routine reads
    // gives this company's.
    bd.Execute("UPDATE \"Datos Empresa\" SET \"Razon Social\" = ?", {db::Valor(razonSocial)});
    for (const auto& [c, nombre] : clientes)
        pruebas::Fila(bd, QStringLiteral("Clientes"))
            .Con(QStringLiteral("Codigo"), c)
            .Con(QStringLiteral("Razon Social"), nombre)
            .Guardar();
}

QString Combo(const std::function<void(QComboBox*)>& llenar) {
    QComboBox combo;
    llenar(&combo);
    QStringList r;
    for (int i = 0; i < combo.count(); ++i) r << combo.itemText(i);
    return r.join(QLatin1Char('|'));
}

}  // namespace

// Each data row pairs one way of letting the shared database go with one routine. init() builds
// two companies and opens the first, trasCerrarla() lets the database go and calls Ejecutar() with
// the routine's name, and the text that comes back tells which company was read.
class PruebaBaseCompartida : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;

    // What a routine reads from the shared database, as one text.
    QString Ejecutar(const QString& rutina) {
        // Customer 2 exists in the second company alone, so even a yes or no tells the two apart.
        if (rutina == QLatin1String("ExisteRegistro"))
            return ExisteRegistro(QStringLiteral("Clientes"), db::Valor(2)) ? QStringLiteral("sí") : QStringLiteral("no");
        if (rutina == QLatin1String("CampoDeRegistro")) {
            const auto v = CampoDeRegistro(QStringLiteral("Clientes"), db::Valor(1), QStringLiteral("Razon Social"));
            // A record not found becomes a text that no data row expects, so it fails the
            // comparison instead of being dereferenced.
            return v ? v->Texto() : QStringLiteral("<ninguno>");
        }
        if (rutina == QLatin1String("DescripcionCodigo"))
            return DescripcionCodigo(QStringLiteral("Clientes"), db::Valor(1), QStringLiteral("Razon Social"), true, true);
        if (rutina == QLatin1String("ActualizarCampo")) {
            ActualizarCampo(QStringLiteral("Clientes"), db::Valor(1), QStringLiteral("Poblacion"), db::Valor(QStringLiteral("Teruel")),
                            true);
            // The update is seen by reading back who now lives in Teruel: Empresa() gives no
            // customer a town, so the name found is that of customer 1 in the company that was
            // written.
            return BaseDatosCompartida()
                .Scalar("SELECT \"Razon Social\" FROM \"Clientes\" WHERE \"Poblacion\" = 'Teruel'")
                .Texto();
        }
        // Keeps the first two column names. They are the same in both companies, so here the text
        // shows only that the table could be read; the file name checked at the end of
        // trasCerrarla() tells which company it was.
        if (rutina == QLatin1String("LlenarComboCampos"))
            return Combo([](QComboBox* c) { LlenarComboCampos(c, QStringLiteral("Clientes")); }).section(QLatin1Char('|'), 0, 1);
        if (rutina == QLatin1String("LlenarComboTabla"))
            return Combo([](QComboBox* c) {
                LlenarComboTabla(c, QStringLiteral("Clientes"), QStringLiteral("Codigo"), QStringLiteral("Razon Social"),
                                 QStringLiteral("(todos)"));
            });
        if (rutina == QLatin1String("ImprimirListadoEmpresa")) {
            GuardarOpcion(QStringLiteral("RazonSocialCabeceraEmpresa"), QStringLiteral("Si"));
            QTreeWidget lista;
            lista.setHeaderLabels({QStringLiteral("Codigo")});
            // The row is made by hand and holds no company name, so the name found in the printout
            // cannot come from the list. The tree owns the item and deletes it.
            new QTreeWidgetItem(&lista, {QStringLiteral("1")});
            ImprimirListadoEmpresa(&lista, QStringLiteral("Clientes"), false, QString(), QString(), QString(), QString(), true,
                                   true, true);
            // The company line under the title; the rest are the title, the page and the row.
            return entorno->impresion.Textos().filter(QStringLiteral(" S.")).join(QLatin1Char('|'));
        }
        // Ends the whole run, so a routine name mistyped in the data table cannot pass for an
        // ordinary failed row.
        qFatal("unknown routine");
    }

private slots:
    void init() {
        pruebas::ReiniciarVariables();
        entorno = std::make_unique<Entorno>();
        // Code 1 is in both companies under different names, and code 2 only in the second.
        Empresa(1, QStringLiteral("Taller Pérez S.L."), {{1, QStringLiteral("Carpintería Pérez")}});
        Empresa(2, QStringLiteral("Soler Hermanos S.A."), {{1, QStringLiteral("Ebanistería Soler")}, {2, QStringLiteral("Maderas Soler")}});
        // Set before the call below, which opens the company this path names.
        gRutaEmpresa = QStringLiteral("01.MDB");
        BaseDatosCompartida();  // open on the first company, as a window would leave it
    }
    void cleanup() {
        COMPROBAR_MENSAJES(*entorno);
        CerrarBaseDatosCompartida();
        entorno.reset();
    }

    void trasCerrarla_data() {
        QTest::addColumn<QString>("cierre");
        QTest::addColumn<QString>("rutina");
        QTest::addColumn<QString>("esperado");
        // The chooser lists the files and is cancelled: the same company, opened again.
        const QString lista = QStringLiteral("lista de empresas");
        // The chooser opens the second company: the shared database follows it.
        const QString apertura = QStringLiteral("apertura de otra empresa");
        // The text expected when the first company is read, and when the second is. Seven routines
        // by two ways of closing make fourteen rows.
        const struct {
            const char* rutina;
            const char* primera;
            const char* segunda;
        } casos[] = {
            {"ExisteRegistro", "no", "sí"},
            {"CampoDeRegistro", "Carpintería Pérez", "Ebanistería Soler"},
            {"DescripcionCodigo", "1 - Carpintería Pérez", "1 - Ebanistería Soler"},
            {"ActualizarCampo", "Carpintería Pérez", "Ebanistería Soler"},
            {"LlenarComboCampos", "Codigo|Razon Social", "Codigo|Razon Social"},
            {"LlenarComboTabla", "(todos)|1 - Carpintería Pérez", "(todos)|1 - Ebanistería Soler|2 - Maderas Soler"},
            {"ImprimirListadoEmpresa", "Taller Pérez S.L.", "Soler Hermanos S.A."},
        };
        for (const auto& c : casos) {
            QTest::addRow("%s, %s", qPrintable(lista), c.rutina) << lista << c.rutina << QString::fromUtf8(c.primera);
            QTest::addRow("%s, %s", qPrintable(apertura), c.rutina) << apertura << c.rutina << QString::fromUtf8(c.segunda);
        }
    }
    void trasCerrarla() {
        QFETCH(QString, cierre);
        QFETCH(QString, rutina);
        QFETCH(QString, esperado);
        // The branch hangs on the wording of the data: a listing text that no longer began with
        // "lista" would run the other case.
        if (cierre.startsWith(QLatin1String("lista"))) {
            for (const QString& f : {QStringLiteral("01.MDB"), QStringLiteral("02.MDB")}) QVERIFY(DatosEmpresaDeFichero(f).leido);
            // Without this the routine might find the database still open, and the row would prove
            // nothing about opening it again.
            QVERIFY(!BaseDatosCompartidaAbierta());
        } else {
            gRutaEmpresa = QStringLiteral("02.MDB");
            QVERIFY(AbrirEmpresa());
        }
        QCOMPARE(Ejecutar(rutina), esperado);
        // Asked before the line below, whose call opens a closed database by itself and would hide
        // that the routine had left it shut.
        QVERIFY(BaseDatosCompartidaAbierta());
        // gRutaEmpresa holds a bare file name such as "02.MDB", so it is made absolute to match
        // the database's name.
        QCOMPARE(BaseDatosCompartida().Name(), QFileInfo(gRutaEmpresa).absoluteFilePath());
    }
};

REGISTRAR_PRUEBA(PruebaBaseCompartida)

}  // namespace PRUEBA_UNICA

#include "tst_BaseCompartida.moc"
