// The printing surface: the PDF output of the desktop provider and the
// recorded primitives of the test one; the printer lists with their PDF
// file, the file's dialog and the question that opens it.

#include "platform/printer/ImpresionGrabada.h"
#include "platform/printer/ImpresionQt.h"
#include "platform/system/PuntosDeControl.h"
#include "platform/system/Sistema.h"
#include "support/Entorno.h"
#include "support/FuentesPrueba.h"
#include "support/Pdf.h"
#include "support/PlantadoPorOtro.h"
#include "support/Pruebas.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace PRUEBA_UNICA {

using impresion::kImpresoraPdf;
using pruebas::Entorno;

namespace {

QString Absoluta(const QString& fichero) { return fichero.isEmpty() ? QString() : QDir::current().absoluteFilePath(fichero); }
QString PreguntaAbrir(const QString& nombre) { return QStringLiteral("¿Desea abrir el fichero %1?").arg(nombre); }

}  // namespace

class PruebaImpresion : public QObject {
    Q_OBJECT
private slots:
    void pdf() {
        impresion::ProveedorQt proveedor;
        {
            auto s = proveedor.AbrirPdf(QStringLiteral("prueba.pdf"));
            QVERIFY(s);
            // A4 whole: a PDF has no margins.
            QCOMPARE(qRound(s->Ancho() * 100), 2100);
            QCOMPARE(qRound(s->Alto() * 100), 2970);
            s->EstablecerPapel(15, 20);
            QCOMPARE(qRound(s->Ancho() * 100), 1500);
            QCOMPARE(qRound(s->Alto() * 100), 2000);
            s->EstablecerFuente({QStringLiteral("DejaVu Sans"), 12, true, false, false});
            const double ancho = s->AnchoTexto(QStringLiteral("Factura nº 2600001"));
            QVERIFY(ancho > 2.0 && ancho < 8.0);
            QVERIFY(s->AltoTexto(QStringLiteral("X")) > 0.3);
            s->Texto(2, 2, QStringLiteral("Factura nº 2600001"));
            s->Cuadro(1, 1, 20, 5, Qt::black);
            s->CuadroRelleno(1, 6, 20, 7, Qt::lightGray);
            s->NuevaPagina();
            QCOMPARE(s->Pagina(), 2);
            s->Linea(1, 1, 20, 1, Qt::black);
            s->FinDocumento();
        }
        QFile f(QStringLiteral("prueba.pdf"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray contenido = f.readAll();
        QVERIFY(contenido.startsWith("%PDF"));
        QCOMPARE(contenido.count("/Type /Page\n") + contenido.count("/Type /Page\r"), 2);
    }

    // The desktop names each font family once, by its name alone, though
    // it has it from two foundries; the printer lists the screen's fonts,
    // and the system's sans font is named the same way.
    void familias() {
        const pruebas::DosFundiciones dos;
        QVERIFY(dos.Cargada());
        const sistema::SistemaEscritorio escritorio;
        const QStringList pantalla = escritorio.FuentesPantalla();
        QCOMPARE(pantalla.count(QStringLiteral("DejaVu Sans")), qsizetype(1));
        for (const QString& f : pantalla) QVERIFY2(!f.contains(QLatin1Char('[')), qPrintable(f));
        QCOMPARE(impresion::ProveedorQt().Fuentes(), pantalla);
        QCOMPARE(escritorio.FuenteSans(), QStringLiteral("DejaVu Sans"));
    }

    void grabada() {
        impresion::ProveedorGrabado p;
        auto s = p.Abrir();
        s->ActualY = 1;
        s->Imprimir(QStringLiteral("Línea 1"));
        s->Imprimir(QStringLiteral("Línea 2"));
        QCOMPARE(p.Textos(), (QStringList{QStringLiteral("Línea 1"), QStringLiteral("Línea 2")}));
        QCOMPARE(p.primitivas[0].y1, 1.0);
        QVERIFY(p.primitivas[1].y1 > p.primitivas[0].y1);
        QCOMPARE(p.primitivas[1].x1, 0.0);
        // With no printer the PDF file is the one choice: its dialog cancelled opens nothing.
        Entorno e;
        p.impresoras.clear();
        e.ui.ResponderFichero(QString());
        QVERIFY(!p.Abrir());
        QCOMPARE(e.ui.Dialogos(), QStringList{QStringLiteral("Guardar: Guardar como PDF")});
        QVERIFY(p.pdfs.isEmpty());
        COMPROBAR_MENSAJES(e);
    }

    // The lists: the installed printers, then the PDF file, which is the
    // current one when chosen or when none is installed.
    void lista_data() {
        QTest::addColumn<QStringList>("instaladas");
        QTest::addColumn<QList<int>>("elegidas");  // in order
        QTest::addColumn<int>("actual");
        QTest::addColumn<bool>("pdf");
        const QStringList dos{QStringLiteral("Primera en /dev/lp0"), QStringLiteral("Segunda en /dev/lp1")};
        QTest::newRow("sin elegir") << dos << QList<int>{} << 0 << false;
        QTest::newRow("la segunda") << dos << QList<int>{1} << 1 << false;
        QTest::newRow("el PDF") << dos << QList<int>{1, 2} << 2 << true;
        QTest::newRow("el PDF y otra vez la primera") << dos << QList<int>{2, 0} << 0 << false;
        QTest::newRow("ninguna instalada") << QStringList{} << QList<int>{} << 0 << true;
        QTest::newRow("ninguna, el PDF elegido") << QStringList{} << QList<int>{0} << 0 << true;
    }
    void lista() {
        QFETCH(QStringList, instaladas);
        QFETCH(QList<int>, elegidas);
        QFETCH(int, actual);
        QFETCH(bool, pdf);
        Entorno e;
        impresion::ProveedorGrabado p;
        p.impresoras = instaladas;
        for (int i : elegidas) p.EstablecerImpresoraActual(i);
        QCOMPARE(p.Impresoras(), instaladas + QStringList{kImpresoraPdf});
        QCOMPARE(p.ImpresoraActual(), actual);
        QCOMPARE(p.PdfActual(), pdf);
        // An installed printer opens without a question, the PDF file asks its name.
        if (pdf) e.ui.ResponderFichero(QStringLiteral("lista.pdf"));
        QVERIFY(p.Abrir());
        QCOMPARE(p.pdfs, pdf ? QStringList{Absoluta(QStringLiteral("lista.pdf"))} : QStringList{});
        COMPROBAR_MENSAJES(e);
    }

    // The name proposed in the working folder, from what is printed.
    void propuesto_data() {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("propuesto");
        QTest::newRow("factura") << QStringLiteral("Factura 26/00001") << QStringLiteral("Factura 26-00001.pdf");
        QTest::newRow("listado") << QStringLiteral("Listado de Clientes") << QStringLiteral("Listado de Clientes.pdf");
        QTest::newRow("sin nombre") << QString() << QStringLiteral("Impresión.pdf");
        QTest::newRow("caracteres de ruta") << QStringLiteral("A\\B: C*?") << QStringLiteral("A-B- C--.pdf");
        QTest::newRow("ya con .pdf") << QStringLiteral("Informe.PDF") << QStringLiteral("Informe.PDF");
    }
    void propuesto() {
        QFETCH(QString, documento);
        QFETCH(QString, propuesto);
        Entorno e;
        e.impresion.impresoras.clear();
        e.ui.ResponderFichero(QString());
        QVERIFY(!impresion::AbrirImpresora(documento));
        QCOMPARE(e.ui.Ficheros().size(), 1);
        QCOMPARE(e.ui.Ficheros()[0].filtro, QStringLiteral("PDF (*.pdf)|*.pdf"));
        QCOMPARE(e.ui.Ficheros()[0].inicial, QDir::current().filePath(propuesto));
        // Cancelled: no job, nothing printed, nothing said.
        QVERIFY(!impresion::ImpresoraAbierta());
        QVERIFY(e.impresion.pdfs.isEmpty());
        COMPROBAR_MENSAJES(e);
    }

    // The file answered, the ".pdf" it may lack, and the question once written.
    void fichero_data() {
        QTest::addColumn<QString>("respuesta");  // empty: cancelled
        QTest::addColumn<QString>("existente");  // a file there before
        QTest::addColumn<int>("reemplazar");     // -1 not asked, 0 No, 1 Yes
        QTest::addColumn<int>("abrir");          // -1 not asked, 0 No, 1 Yes
        QTest::addColumn<QString>("escrito");    // empty: none
        QTest::newRow("el propuesto, abierto") << QStringLiteral("Factura 26-00001.pdf") << QString() << -1 << 1
                                               << QStringLiteral("Factura 26-00001.pdf");
        QTest::newRow("sin .pdf, no abierto") << QStringLiteral("informe") << QString() << -1 << 0 << QStringLiteral("informe.pdf");
        QTest::newRow("en mayúsculas") << QStringLiteral("INFORME.PDF") << QString() << -1 << 0 << QStringLiteral("INFORME.PDF");
        QTest::newRow("con carpeta") << QStringLiteral("sub/copia") << QString() << -1 << 1 << QStringLiteral("sub/copia.pdf");
        QTest::newRow("cancelado") << QString() << QString() << -1 << -1 << QString();
        QTest::newRow("sin .pdf sobre uno que existe, reemplazado")
            << QStringLiteral("viejo") << QStringLiteral("viejo.pdf") << 1 << 0 << QStringLiteral("viejo.pdf");
        QTest::newRow("sin .pdf sobre uno que existe, no") << QStringLiteral("viejo") << QStringLiteral("viejo.pdf") << 0 << -1 << QString();
        // The dialog itself asked before replacing a name with its ".pdf".
        QTest::newRow("existente con .pdf") << QStringLiteral("viejo.pdf") << QStringLiteral("viejo.pdf") << -1 << 0
                                            << QStringLiteral("viejo.pdf");
    }
    void fichero() {
        QFETCH(QString, respuesta);
        QFETCH(QString, existente);
        QFETCH(int, reemplazar);
        QFETCH(int, abrir);
        QFETCH(QString, escrito);
        QDir().mkpath(QStringLiteral("sub"));
        if (!existente.isEmpty()) {
            QFile f(existente);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        Entorno e;
        e.impresion.impresoras.clear();
        e.ui.ResponderFichero(respuesta);
        QStringList preguntas;
        const auto responder = [&](int r) { e.ui.Responder(r == 1 ? ui::Respuesta::Si : ui::Respuesta::No); };
        if (reemplazar >= 0) {
            responder(reemplazar);
            preguntas << QStringLiteral("El fichero %1 ya existe.\n¿Desea reemplazarlo?").arg(existente);
        }
        if (abrir >= 0) {
            responder(abrir);
            preguntas << PreguntaAbrir(QFileInfo(escrito).fileName());
        }
        const bool abierta = impresion::AbrirImpresora(QStringLiteral("Factura 26/00001"));
        QCOMPARE(abierta, !escrito.isEmpty());
        QCOMPARE(impresion::ImpresoraAbierta(), abierta);
        if (abierta) {
            impresion::Impresora().Texto(1, 1, QStringLiteral("Total"));
            impresion::TerminarImpresora();
        }
        QCOMPARE(e.impresion.pdfs, escrito.isEmpty() ? QStringList{} : QStringList{Absoluta(escrito)});
        QCOMPARE(e.impresion.Textos(), escrito.isEmpty() ? QStringList{} : QStringList{QStringLiteral("Total")});
        QCOMPARE(e.Textos(), preguntas);
        QCOMPARE(e.sistema.abiertos, abrir == 1 ? QStringList{Absoluta(escrito)} : QStringList{});
        COMPROBAR_MENSAJES(e);
    }

    // A job that several routines fill asks its file once; a cancelled one
    // prints nowhere until the routine that ends it drops it; a dropped job
    // asks nothing.
    void trabajo() {
        Entorno e;
        e.impresion.impresoras.clear();
        e.ui.ResponderFichero(QStringLiteral("dos.pdf"));
        QVERIFY(impresion::AbrirImpresora(QStringLiteral("Listado"), false));
        impresion::Impresora().Texto(1, 1, QStringLiteral("Filas"));
        QVERIFY(impresion::AbrirImpresora(QStringLiteral("Sumas")));
        impresion::Impresora().Texto(1, 2, QStringLiteral("Sumas"));
        e.ui.Responder(ui::Respuesta::No);
        impresion::TerminarImpresora();
        QCOMPARE(e.ui.Dialogos(), QStringList{QStringLiteral("Guardar: Guardar como PDF")});
        QCOMPARE(e.Textos(), QStringList{PreguntaAbrir(QStringLiteral("dos.pdf"))});
        QCOMPARE(e.impresion.Textos(), (QStringList{QStringLiteral("Filas"), QStringLiteral("Sumas")}));

        e.ui.Limpiar();
        e.impresion.primitivas.clear();
        e.ui.ResponderFichero(QString());
        QVERIFY(!impresion::AbrirImpresora(QStringLiteral("Listado"), false));
        QVERIFY(impresion::ImpresoraAbierta());
        impresion::Impresora().Texto(1, 1, QStringLiteral("Filas"));
        QVERIFY(!impresion::AbrirImpresora(QStringLiteral("Sumas"), false));
        QVERIFY(!impresion::AbrirImpresora(QStringLiteral("Sumas")));
        QVERIFY(!impresion::ImpresoraAbierta());
        QCOMPARE(e.ui.Dialogos().size(), 1);
        QVERIFY(e.impresion.primitivas.empty());

        e.ui.ResponderFichero(QStringLiteral("abandonado.pdf"));
        QVERIFY(impresion::AbrirImpresora(QStringLiteral("Otro")));
        impresion::Impresora().Texto(1, 1, QStringLiteral("Mitad"));
        impresion::AbandonarImpresora();
        QCOMPARE(e.ui.Dialogos().size(), 2);
        QVERIFY(e.Textos().isEmpty());
        COMPROBAR_MENSAJES(e);
    }

    // A real file through the desktop provider, read back with poppler; a
    // file that cannot be written is reported instead of offered.
    void pdfEscrito_data() {
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("escrito") << QStringLiteral("Factura 26-00001") << PreguntaAbrir(QStringLiteral("Factura 26-00001.pdf"));
        QTest::newRow("carpeta inexistente") << QStringLiteral("no/existe/x.pdf")
                                             << QStringLiteral("No se puede escribir el fichero %1.").arg(Absoluta(QStringLiteral("no/existe/x.pdf")));
    }
    void pdfEscrito() {
        QFETCH(QString, respuesta);
        QFETCH(QString, mensaje);
        Entorno e;
        pruebas::EscritorioSinImpresoras escritorio;
        QCOMPARE(escritorio.Impresoras(), QStringList{kImpresoraPdf});
        e.ui.ResponderFichero(respuesta);
        const bool escrito = !respuesta.contains(QLatin1Char('/'));
        e.ui.Responder(escrito ? ui::Respuesta::Si : ui::Respuesta::Aceptar);
        QVERIFY(impresion::AbrirImpresora(QStringLiteral("Factura 26/00001")));
        impresion::Superficie& s = impresion::Impresora();
        s.EstablecerFuente({QStringLiteral("DejaVu Sans"), 12, false, false, false});
        s.Texto(2, 2, QStringLiteral("Factura nº 2600001"));
        s.NuevaPagina();
        s.Texto(2, 2, QStringLiteral("Segunda página"));
        impresion::TerminarImpresora();
        QCOMPARE(e.Textos(), QStringList{mensaje});
        if (escrito) {
            const QString fichero = Absoluta(QStringLiteral("Factura 26-00001.pdf"));
            QCOMPARE(e.sistema.abiertos, QStringList{fichero});
            QCOMPARE(pruebas::PaginasPdf(fichero), 2);
            const QString texto = pruebas::TextoPdf(fichero);
            QVERIFY2(texto.contains(QStringLiteral("Factura nº 2600001")) && texto.contains(QStringLiteral("Segunda página")),
                     qPrintable(texto));
        } else {
            QVERIFY(e.sistema.abiertos.isEmpty());
        }
        COMPROBAR_MENSAJES(e);
    }

    // A link another user of the shared folder puts at the name answered,
    // after the answer and before anything is written, is replaced by the
    // file, never written through: the file of this user it names is as it
    // was, and the PDF is this user's, complete, under the name.
    void enlacePlantado_data() { pruebas::FilasEnlace(); }
    void enlacePlantado() {
        QFETCH(bool, existe);
        if (const QString m = pruebas::MotivoSinOtroUsuario(); !m.isEmpty()) QSKIP(qPrintable(m));
        const pruebas::CarpetaCompartida compartida;
        const pruebas::FicheroDelUsuario victima(existe);
        const QString fichero = Absoluta(QStringLiteral("Factura 26-00001.pdf"));
        QFile::remove(fichero);
        Entorno e;
        pruebas::EscritorioSinImpresoras escritorio;
        bool plantado = false;
        FijarPuntosDeControl([&](const QString& paso) {
            if (paso == QLatin1String("pdf elegido")) plantado = pruebas::EnlacePlantado(victima.Ruta(), fichero);
        });
        e.ui.ResponderFichero(QStringLiteral("Factura 26-00001.pdf"));
        e.ui.Responder(ui::Respuesta::No);
        const bool abierta = impresion::AbrirImpresora(QStringLiteral("Factura 26/00001"));
        FijarPuntosDeControl({});
        QVERIFY(abierta);
        impresion::Impresora().EstablecerFuente({QStringLiteral("DejaVu Sans"), 12, false, false, false});
        impresion::Impresora().Texto(2, 2, QStringLiteral("Factura nº 2600001"));
        impresion::TerminarImpresora();
        QVERIFY(plantado);
        QVERIFY(victima.Intacto());
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(fichero).constData(), &st), 0);
        QVERIFY(S_ISREG(st.st_mode));
        QCOMPARE(st.st_uid, ::geteuid());
        QCOMPARE(pruebas::PaginasPdf(fichero), 1);
        QVERIFY(pruebas::TextoPdf(fichero).contains(QStringLiteral("Factura nº 2600001")));
        QCOMPARE(e.Textos(), QStringList{PreguntaAbrir(QStringLiteral("Factura 26-00001.pdf"))});
        // Nothing else is left in the folder (no fresh file beside the name).
        QCOMPARE(QDir::current().entryList({QStringLiteral("Factura*")}, QDir::AllEntries | QDir::System | QDir::Hidden),
                 QStringList{QStringLiteral("Factura 26-00001.pdf")});
        COMPROBAR_MENSAJES(e);
    }

    // A link leading nowhere at the name answered is a name taken, which
    // the dialog did not ask about: asked here, it is replaced itself (the
    // file is made at the name, never where the link leads) or left as it was.
    void enlaceSinDestino_data() {
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<bool>("reemplazar");
        QTest::newRow("con .pdf, reemplazado") << QStringLiteral("viejo.pdf") << true;
        QTest::newRow("con .pdf, no") << QStringLiteral("viejo.pdf") << false;
        QTest::newRow("sin .pdf, reemplazado") << QStringLiteral("viejo") << true;
    }
    void enlaceSinDestino() {
        QFETCH(QString, respuesta);
        QFETCH(bool, reemplazar);
        const QString destino = Absoluta(QStringLiteral("destino-del-enlace"));
        QFile::remove(QStringLiteral("viejo.pdf"));
        QVERIFY(QFile::link(destino, QStringLiteral("viejo.pdf")));
        Entorno e;
        pruebas::EscritorioSinImpresoras escritorio;
        e.ui.ResponderFichero(respuesta);
        e.ui.Responder(reemplazar ? ui::Respuesta::Si : ui::Respuesta::No);
        QStringList preguntas{QStringLiteral("El fichero viejo.pdf ya existe.\n¿Desea reemplazarlo?")};
        const bool abierta = impresion::AbrirImpresora(QStringLiteral("Factura 26/00001"));
        QCOMPARE(abierta, reemplazar);
        if (abierta) {
            e.ui.Responder(ui::Respuesta::No);
            preguntas << PreguntaAbrir(QStringLiteral("viejo.pdf"));
            impresion::Impresora().Texto(1, 1, QStringLiteral("Total"));
            impresion::TerminarImpresora();
        }
        QCOMPARE(e.Textos(), preguntas);
        QVERIFY(!QFileInfo::exists(destino));
        const QFileInfo nombre(QStringLiteral("viejo.pdf"));
        QCOMPARE(nombre.isSymLink(), !reemplazar);
        if (reemplazar) QCOMPARE(pruebas::PaginasPdf(nombre.absoluteFilePath()), 1);
        QFile::remove(QStringLiteral("viejo.pdf"));
        COMPROBAR_MENSAJES(e);
    }

    // A document dropped half drawn never takes the name: the file there
    // keeps what it had, and no fresh file is left beside it.
    void abandonadoNoToca() {
        {
            QFile f(QStringLiteral("guardado.pdf"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("anterior");
        }
        Entorno e;
        pruebas::EscritorioSinImpresoras escritorio;
        e.ui.ResponderFichero(QStringLiteral("guardado.pdf"));
        QVERIFY(impresion::AbrirImpresora(QStringLiteral("Listado")));
        impresion::Impresora().Texto(1, 1, QStringLiteral("Mitad"));
        impresion::AbandonarImpresora();
        QFile f(QStringLiteral("guardado.pdf"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("anterior"));
        QCOMPARE(QDir::current().entryList({QStringLiteral("guardado*")}, QDir::AllEntries | QDir::System | QDir::Hidden),
                 QStringList{QStringLiteral("guardado.pdf")});
        COMPROBAR_MENSAJES(e);
    }

    // The set-up's orientation reaches the open job and every later one.
    void orientacion() {
        impresion::ProveedorGrabado p;
        impresion::Establecer(&p);
        impresion::EstablecerApaisadoImpresora(true);
        QVERIFY(impresion::Impresora().Ancho() > impresion::Impresora().Alto());
        impresion::TerminarImpresora();
        QVERIFY(impresion::Impresora().Ancho() > impresion::Impresora().Alto());
        impresion::EstablecerApaisadoImpresora(false);
        QVERIFY(impresion::Impresora().Ancho() < impresion::Impresora().Alto());
        impresion::TerminarImpresora();
        QVERIFY(impresion::Impresora().Ancho() < impresion::Impresora().Alto());
        impresion::AbandonarImpresora();
        impresion::Establecer(nullptr);
    }
};

REGISTRAR_PRUEBA(PruebaImpresion)

}  // namespace PRUEBA_UNICA

#include "tst_Impresion.moc"
