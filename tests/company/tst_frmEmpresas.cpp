// The company data window offscreen: what the user sees and types, the
// keys, the new-company mode and the close with unsaved changes.

#include "app/Composicion.h"
#include "company/frmEmpresas.h"
#include "company/frmSeleccionEmpresa.h"
#include "masters/design/PestanaAcumulados.h"
#include "masters/design/PestanaEstadisticas.h"
#include "support/DocumentosPrueba.h"
#include "core/Catalogo.h"
#include "core/Opciones.h"
#include "core/modPantalla.h"
#include "gui/RegistroVentanas.h"
#include "gui/modRutinasVentanas.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/PruebaConPrincipal.h"
#include "support/PlantadoPorOtro.h"
#include "support/Pruebas.h"

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <memory>

namespace PRUEBA_UNICA {

using pruebas::Entorno;
using ui::Respuesta;
namespace e = empresa;

namespace {

void CambiarFila(const QString& campo, const db::Valor& valor) {
    BaseDatosCompartida().Execute(db::SentenciaSql("UPDATE \"Datos Empresa\" SET %1 = ?", {db::Identificador::De(campo)}), {valor});
}

std::unique_ptr<frmEmpresas> Abrir(const QString& alta = QString()) {
    auto w = std::make_unique<frmEmpresas>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->AltaRapida = alta;
    w->show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return w;
}

QLineEdit* Caja(frmEmpresas& w, int i) { return static_cast<QLineEdit*>(w.bdCampo[i]); }

QAction* Boton(frmEmpresas& w, const char* clave) {
    for (QAction* a : w.toolFichero->actions())
        if (a->objectName() == QLatin1String(clave)) return a;
    return nullptr;
}

}  // namespace

class PruebafrmEmpresas : public QObject {
    Q_OBJECT

private slots:
    void init() {
        pruebas::EmpresaEnEuros();
        gRutaEmpresa = QStringLiteral("01.MDB");
        CambiarFila(QStringLiteral("Moneda Principal"), db::Valor(2));
    }

    void carga() {
        auto w = Abrir();
        QVERIFY(!Caja(*w, e::kCodigo)->isEnabled());
        QVERIFY(!Boton(*w, "guardar")->isEnabled());
        QVERIFY(!Boton(*w, "cancelar")->isEnabled());
        QVERIFY(Boton(*w, "actualizar")->isEnabled());
        QCOMPARE(w->chkDual->text(), QStringLiteral("Información Dual (Euros y Pesetas)"));
        QCOMPARE(Caja(*w, e::kNombre)->text(), pruebas::kNombreEmpresaPrueba);
        QVERIFY(!w->Ciclo().modificado());
    }

    // One character, a tick or a list choice marks the record; entry 0 of
    // the currency list re-captions the dual box and changes nothing else.
    void marcar_data() {
        QTest::addColumn<QString>("accion");
        QTest::newRow("tecla") << "tecla";
        QTest::newRow("casilla") << "casilla";
        QTest::newRow("estado") << "estado";
        QTest::newRow("moneda") << "moneda";
        QTest::newRow("flechas de decimales") << "flechas";
    }
    void marcar() {
        QFETCH(QString, accion);
        auto w = Abrir();
        const QString decimales = Caja(*w, e::kDecimalesEuros)->text();
        if (accion == QLatin1String("tecla")) QTest::keyClicks(Caja(*w, e::kRazonSocial), QStringLiteral("x"));
        else if (accion == QLatin1String("casilla")) w->chkRiesgo->click();
        else if (accion == QLatin1String("estado")) w->comEstado->setCurrentIndex(2);
        else if (accion == QLatin1String("flechas")) {
            w->tabFichero->setCurrentIndex(1);
            QCoreApplication::processEvents();
            QScrollBar* flechas = w->updownCampo.at(e::kDecimalesEuros);
            QTest::mouseClick(flechas, Qt::LeftButton, {}, QPoint(flechas->width() / 2, 1));
            QCOMPARE(Caja(*w, e::kDecimalesEuros)->text(), QString::number(decimales.toInt() + 1));
        } else w->comMonedaPrincipal->setCurrentIndex(0);
        QVERIFY(w->Ciclo().modificado());
        QVERIFY(Boton(*w, "guardar")->isEnabled());
        QVERIFY(Boton(*w, "cancelar")->isEnabled());
        if (accion == QLatin1String("moneda")) {
            QCOMPARE(w->chkDual->text(), QStringLiteral("Información Dual (Pesetas y Euros)"));
            QCOMPARE(Caja(*w, e::kDecimalesEuros)->text(), decimales);
        }
    }

    // Letters are dropped from the digit boxes; the year takes any character.
    void digitos_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("queda");
        QTest::newRow("codigo postal") << e::kCodigoPostal << "28a0b01" << "28001";
        QTest::newRow("decimales") << e::kDecimalesEuros << "x3" << "3";
        QTest::newRow("caja") << e::kCajaRecibos << "a1" << "1";
        QTest::newRow("año") << e::kAnio << "20a6" << "20a6";
    }
    void digitos() {
        QFETCH(int, caja);
        QFETCH(QString, tecleado);
        QFETCH(QString, queda);
        auto w = Abrir();
        Caja(*w, caja)->clear();
        QTest::keyClicks(Caja(*w, caja), tecleado);
        QCOMPARE(Caja(*w, caja)->text(), queda);
    }

    // "Crear Nueva Empresa" with 01.MDB and 02.MDB: code 3, no name, this year.
    void nuevaEmpresa() {
        pruebas::CrearEmpresa(2, QStringLiteral("Otra"));
        auto w = Abrir(QStringLiteral("3"));
        QCOMPARE(Caja(*w, e::kCodigo)->text(), QStringLiteral("3"));
        QCOMPARE(Caja(*w, e::kNombre)->text(), QString());
        QCOMPARE(Caja(*w, e::kAnio)->text(), QString::number(QDate::currentDate().year()));
        QVERIFY(Caja(*w, e::kCodigo)->isEnabled());
        QVERIFY(w->Ciclo().nuevo());
        // Esc in the name moves back to the code; in the code it cancels.
        Caja(*w, e::kNombre)->setFocus();
        QTest::keyClick(Caja(*w, e::kNombre), Qt::Key_Escape);
        QVERIFY(w->Ciclo().nuevo());
        QTest::keyClick(Caja(*w, e::kCodigo), Qt::Key_Escape);
        QVERIFY(!w->Ciclo().nuevo());
        QVERIFY(!Caja(*w, e::kCodigo)->isEnabled());
        QCOMPARE(Caja(*w, e::kNombre)->text(), pruebas::kNombreEmpresaPrueba);
    }

    // Enter in the last box: nothing on an unchanged record; on a changed
    // one the question, and Yes saves and shows General.
    void introUltimo() {
        Entorno en;
        auto w = Abrir();
        QLineEdit* ultima = Caja(*w, e::kArchivoImagen);
        w->tabFichero->setCurrentIndex(1);
        ultima->setFocus();
        QTest::keyClick(ultima, Qt::Key_Return);
        QVERIFY(en.ui.Mensajes().isEmpty());
        Caja(*w, e::kRazonSocial)->setText(QStringLiteral("Nueva Razón"));
        ultima->setFocus();
        en.ui.Responder(Respuesta::Si);
        QTest::keyClick(ultima, Qt::Key_Return);
        QCOMPARE(en.Textos(), QStringList{QStringLiteral("¿Guardar los datos de la empresa actual?")});
        QCOMPARE(w->tabFichero->currentIndex(), 0);
        QVERIFY(!w->Ciclo().modificado());
        CerrarBaseDatosCompartida();
        db::BaseDatos bd = db::BaseDatos::Abrir(QStringLiteral("01.MDB"), true);
        QCOMPARE(bd.OpenTable(QStringLiteral("Datos Empresa"))(QStringLiteral("Razon Social")).Texto(), QStringLiteral("Nueva Razón"));
        COMPROBAR_MENSAJES(en);
    }

    // F5 computes the figures on the statistics tab only; a new company
    // cannot choose that tab.
    void estadisticas() {
        gModoB = false;
        auto w = Abrir();
        Caja(*w, e::kRazonSocial)->setFocus();
        QTest::keyClick(Caja(*w, e::kRazonSocial), Qt::Key_F5);
        QCOMPARE(w->estadisticas->lvEstadisticas->topLevelItemCount(), 0);
        w->tabFichero->setCurrentIndex(2);
        QTest::keyClick(w->estadisticas->lvEstadisticas, Qt::Key_F5);
        QCOMPARE(w->estadisticas->lvEstadisticas->topLevelItemCount(), 25);
        QCOMPARE(w->estadisticas->lvEstadisticas->topLevelItem(6)->text(0), QStringLiteral("Nº Total Facturas Venta"));
        QCOMPARE(w->estadisticas->lvEstadisticas->topLevelItem(6)->text(1), QStringLiteral("0"));
        // Another record shown (a refresh) empties it.
        w->toolFichero_ButtonClick(QStringLiteral("actualizar"));
        QCOMPARE(w->estadisticas->lvEstadisticas->topLevelItemCount(), 0);
        auto nueva = Abrir(QStringLiteral("3"));
        QVERIFY(!nueva->tabFichero->isTabEnabled(2));
    }

    // F5 on the monthly tab: one row per month up to today's; the chart
    // charts the chosen column's month rows.
    void acumulados() {
        gModoB = false;
        pruebas::Registro(QStringLiteral("Ingresos"), {{QStringLiteral("Numero Ingreso"), 1},
                                                       {QStringLiteral("Fecha"), QDate::currentDate().addMonths(-1)},
                                                       {QStringLiteral("Importe"), 40.0}, {QStringLiteral("Moneda"), 2}});
        auto w = Abrir();
        QCOMPARE(w->acumulados->lvAcumulados->columnCount(), 10);
        QCOMPARE(w->acumulados->comAcumulados1->itemText(4), QStringLiteral("Ingresos"));
        w->tabFichero->setCurrentIndex(3);
        QTest::keyClick(w->acumulados->lvAcumulados, Qt::Key_F5);
        QTreeWidget* l = w->acumulados->lvAcumulados;
        QCOMPARE(l->topLevelItemCount(), 4);
        QCOMPARE(l->topLevelItem(0)->text(5), QStringLiteral("40,00"));
        QCOMPARE(l->topLevelItem(2)->text(0), QStringLiteral("Suma"));
        QCOMPARE(l->topLevelItem(3)->text(5), QStringLiteral("20,00"));
        QTest::keyClick(l, Qt::Key_F3);
        QVERIFY(!l->isVisible());
        w->acumulados->comAcumulados1->setCurrentIndex(4);
        auto* barras = qobject_cast<QBarSeries*>(w->acumulados->graAcumulados->chart()->series().value(0));
        QVERIFY(barras);
        QCOMPARE(barras->barSets().size(), qsizetype(1));
        QCOMPARE(barras->barSets()[0]->count(), qsizetype(2));
        QCOMPARE(barras->barSets()[0]->at(0), 40.0);
        QCOMPARE(barras->barSets()[0]->at(1), 0.0);
    }

    // The hint of each toolbar button, none over a separator; a saved name
    // titles the main window at once, after the company's code.
    void pistasYTitulo() {
        QString estado, titulo;
        InstalarPantalla({[&](const QString& t) { estado = t; }, [&](const QString& t) { titulo = t; }, {}, {}});
        auto w = Abrir();
        const QStringList esperadas{QString(),
                                    QStringLiteral("Guarda los datos de la empresa actual en disco."),
                                    QStringLiteral("Cancela el proceso de añadir o modificar una empresa "),
                                    QString(),
                                    QStringLiteral("Actualizar."),
                                    QString(),
                                    QStringLiteral("Ayuda."),
                                    QStringLiteral("Cierra esta ventana y vuelve al menu principal.")};
        const auto acciones = w->toolFichero->actions();
        QCOMPARE(acciones.size(), esperadas.size());
        for (int i = 0; i < acciones.size(); ++i) {
            estado = QStringLiteral("(nada)");
            QWidget* b = w->toolFichero->widgetForAction(acciones[i]);
            QTest::mouseMove(b, b->rect().center());
            QCoreApplication::processEvents();
            QCOMPARE(estado, esperadas[i]);
        }
        // In a cash box the look-up key is the hint until the box is left.
        w->tabFichero->setCurrentIndex(1);
        Caja(*w, e::kCajaRecibos)->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(estado, QStringLiteral("  F4 Buscar Caja "));
        Caja(*w, e::kArchivoImagen)->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(estado, QString());
        Caja(*w, e::kNombre)->setText(QStringLiteral("Taller Nuevo"));
        QVERIFY(w->Ciclo().Guardar());
        QCOMPARE(titulo, QStringLiteral("Norvalte Brevantilo. Empresa: 1 - Taller Nuevo"));
        InstalarPantallaVentanas();
    }

    // A double click on the mail or web box opens it; on another box nothing.
    void dobleClic_data() {
        QTest::addColumn<int>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("abiertos");
        QTest::newRow("correo") << 11 << "taller@example.com" << QStringList{"mailto:taller@example.com"};
        QTest::newRow("web") << 12 << "https://example.com" << QStringList{"https://example.com"};
        QTest::newRow("otra") << 10 << "912345678" << QStringList{};
    }
    void dobleClic() {
        QFETCH(int, caja);
        QFETCH(QString, texto);
        QFETCH(QStringList, abiertos);
        Entorno en;
        auto w = Abrir();
        w->tabFichero->setCurrentIndex(0);
        Caja(*w, caja)->setText(texto);
        QTest::mouseDClick(Caja(*w, caja), Qt::LeftButton);
        QCOMPARE(en.sistema.abiertos, abiertos);
    }

    // What another user of the shared folder left there under a name the
    // company holds: a web address without its scheme opens as a web
    // address, never the file of that name; the picture's program gets the
    // picture only when it is one, never a script.
    void plantadoPorOtro_data() {
        QTest::addColumn<QString>("nombre");      // planted in the working folder
        QTest::addColumn<bool>("imagen");         // a real picture; otherwise a script
        QTest::addColumn<bool>("web");            // the web box; otherwise the picture's preview
        QTest::addColumn<QString>("abierto");     // "" nothing; "*" the planted file
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("web sin esquema") << "www.cliente.es" << false << true << "http://www.cliente.es" << "";
        QTest::newRow("imagen que es un guion") << "foto.jpg" << false << false << ""
                                                << "El archivo foto.jpg no es una imagen y no se abre.";
        QTest::newRow("imagen") << "foto.jpg" << true << false << "*" << "";
    }
    void plantadoPorOtro() {
        QFETCH(QString, nombre);
        QFETCH(bool, imagen);
        QFETCH(bool, web);
        QFETCH(QString, abierto);
        QFETCH(QString, mensaje);
        if (const QString m = pruebas::MotivoSinOtroUsuario(); !m.isEmpty()) QSKIP(qPrintable(m));
        const pruebas::CarpetaCompartida compartida;
        QByteArray bytes = "#!/bin/sh\ntouch hecho\n";
        if (imagen) {
            QImage foto(4, 4, QImage::Format_RGB32);
            foto.fill(Qt::blue);
            QBuffer b(&bytes);
            bytes.clear();
            QVERIFY(b.open(QIODevice::WriteOnly) && foto.save(&b, "JPG"));
        }
        QFile::remove(nombre);  // an earlier row's
        QVERIFY(pruebas::FicheroPlantado(QDir::current().filePath(nombre), bytes));
        Entorno en;
        if (!mensaje.isEmpty()) en.ui.Responder(Respuesta::Aceptar);
        auto w = Abrir();
        if (web) {
            w->tabFichero->setCurrentIndex(0);
            Caja(*w, 12)->setText(nombre);
            QTest::mouseDClick(Caja(*w, 12), Qt::LeftButton);
        } else {
            w->tabFichero->setCurrentIndex(1);
            Caja(*w, e::kArchivoImagen)->setText(nombre);
            QTest::mouseDClick(w->ImagenEmpresa, Qt::LeftButton);
        }
        const QString esperado = abierto == QLatin1String("*") ? QDir::current().absoluteFilePath(nombre) : abierto;
        QCOMPARE(en.sistema.abiertos, esperado.isEmpty() ? QStringList{} : QStringList{esperado});
        QCOMPARE(en.Textos(), mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
        COMPROBAR_MENSAJES(en);
    }

    // Cancel keeps the window and its changes, and the next close asks again.
    void cerrarConCambios() {
        Entorno en;
        auto w = Abrir();
        QTest::keyClicks(Caja(*w, e::kRazonSocial), QStringLiteral("x"));
        en.ui.Responder(Respuesta::Cancelar);
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        QVERIFY(w->Ciclo().modificado());
        en.ui.Responder(Respuesta::No);
        QVERIFY(w->close());
        QCOMPARE(en.ui.Mensajes().size(), qsizetype(2));
        COMPROBAR_MENSAJES(en);
    }

    // A postal code of Madrid fills the province only when the option says so.
    void provincia_data() {
        QTest::addColumn<QString>("opcion");
        QTest::addColumn<QString>("provincia");
        QTest::newRow("si") << "Si" << "Madrid";
        QTest::newRow("no") << "No" << "";
    }
    void provincia() {
        QFETCH(QString, opcion);
        QFETCH(QString, provincia);
        GuardarOpcion(QStringLiteral("ComprobarProvincia"), opcion);
        auto w = Abrir();
        Caja(*w, e::kProvincia)->clear();
        QLineEdit* cp = Caja(*w, e::kCodigoPostal);
        cp->setFocus();
        cp->setText(QStringLiteral("28001"));
        Caja(*w, 5)->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(Caja(*w, e::kProvincia)->text(), provincia);
    }
};

REGISTRAR_PRUEBA(PruebafrmEmpresas)

// Stands in for the cash-box window in quick-add mode: it adds the box under
// the code it is given, as a save there would.
class AltaCajaPrueba : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString AltaRapida MEMBER altaRapida)
public:
    static inline QStringList codigos;
    QString altaRapida;
    void showEvent(QShowEvent*) override {
        codigos << altaRapida;
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Cajas"))
            .Con(QStringLiteral("Codigo"), altaRapida.toInt())
            .Con(QStringLiteral("Nombre"), QStringLiteral("Caja del taller"))
            .Guardar();
    }
};

// The company menu's two items open the window inside the main window.
class PruebaMenuEmpresas : public PruebaConPrincipal {
    Q_OBJECT

    frmEmpresas* Activa() const {
        QMdiSubWindow* s = principal->Area()->activeSubWindow();
        return s ? qobject_cast<frmEmpresas*>(s->widget()) : nullptr;
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() { AbrirPrincipal(); }
    void cleanup() { CerrarPrincipal(); }

    // Enter and Tab go from the name into the tab shown and on through its
    // boxes as they are read, passing over the tab strip and the look-up
    // buttons; what is typed after each key lands in the box it reached.
    void ordenDeLectura_data() {
        QTest::addColumn<int>("pestana");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QStringList>("camino");  // "control=text typed there" (nothing typed in lists and tick boxes)
        const QStringList general{"bdCampo_1=Taller Norte", "bdCampo_2=Norte S.L.", "bdCampo_28=2027", "bdCampo_27=Carpinteria",
                                  "bdCampo_3=Calle Mayor 1", "bdCampo_4=28001", "bdCampo_5=Getafe", "bdCampo_6=Madrid",
                                  "bdCampo_7=Portugal", "bdCampo_8=911111111", "bdCampo_9=922222222", "bdCampo_10=933333333",
                                  "bdCampo_11=norte@example.com", "bdCampo_12=https://example.com", "bdCampo_13=B12345678",
                                  "bdCampo_14=281234567890", "bdCampo_15=Tomo 1, folio 2", "bdCampo_16=Notas del taller"};
        const QStringList configuracion{"bdCampo_1=Taller Norte", "bdCampo_17=0", "bdCampo_18=2", "bdCampo_19=3", "bdCampo_20=1",
                                        "bdCampo_21=2", "bdCampo_25=1", "comMonedaPrincipal", "chkDual", "chkRiesgo", "chkBeneficio",
                                        "bdCampo_22=1", "bdCampo_23=1", "comEstado", "bdCampo_24=logo.bmp"};
        // Empty notes take no key: it goes on to the top again.
        QStringList vuelta = general;
        vuelta.last() = QStringLiteral("bdCampo_16=");
        vuelta << QStringLiteral("bdCampo_1=Taller Sur");
        for (const auto& [nombre, tecla] : {std::pair{"Intro", Qt::Key_Return}, std::pair{"Tab", Qt::Key_Tab}}) {
            QTest::addRow("General, %s", nombre) << 0 << int(tecla) << general;
            QTest::addRow("Configuración, %s", nombre) << 1 << int(tecla) << configuracion;
            QTest::addRow("notas vacías, %s", nombre) << 0 << int(tecla) << vuelta;
        }
    }
    void ordenDeLectura() {
        QFETCH(int, pestana);
        QFETCH(int, tecla);
        QFETCH(QStringList, camino);
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Cajas"))
            .Con(QStringLiteral("Codigo"), 1)
            .Con(QStringLiteral("Nombre"), QStringLiteral("Caja del taller"))
            .Guardar();
        principal->Item(QStringLiteral("mnuFicEmpresas"))->trigger();
        QApplication::processEvents();
        frmEmpresas* w = Activa();
        QVERIFY(w);
        w->tabFichero->setCurrentIndex(pestana);
        Caja(*w, e::kNombre)->setFocus();
        QApplication::processEvents();
        RecorrerFoco(w, tecla, camino);
        if (QTest::currentTestFailed()) return;
        if (pestana == 1) QCOMPARE(w->etiNombre.at(e::kCajaRecibos)->text(), QStringLiteral("Caja del taller"));
        Tecla(Qt::Key_C, Qt::ControlModifier);
        QVERIFY(!w->Ciclo().modificado());
    }

    // The caption keeps the company's code after a save: company 02 opened
    // from the chooser, its name changed and saved with Ctrl+G.
    void tituloTrasGuardar() {
        pruebas::CrearEmpresa(2, QStringLiteral("Otra"));
        pruebas::AlAbrirModal([](QWidget* m) {
            auto* s = qobject_cast<frmSeleccionEmpresa*>(m);
            QVERIFY(s);
            const QList<QTreeWidgetItem*> filas = s->lvEmpresas->findItems(QStringLiteral("02.MDB"), Qt::MatchExactly, 3);
            QCOMPARE(filas.size(), qsizetype(1));
            s->lvEmpresas->setCurrentItem(filas.first());
            s->btnAceptar->click();
        });
        principal->Item(QStringLiteral("mnuEmpSeleccion"))->trigger();
        QApplication::processEvents();
        QCOMPARE(gRutaEmpresa, QStringLiteral("02.MDB"));
        QCOMPARE(principal->windowTitle(), QStringLiteral("Norvalte Brevantilo. Empresa: 2 - Otra"));
        // Offscreen, no window manager gives the activation back once the chooser closes.
        principal->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(principal.get()));
        principal->Item(QStringLiteral("mnuFicEmpresas"))->trigger();
        QApplication::processEvents();
        frmEmpresas* w = Activa();
        QVERIFY(w);
        QCOMPARE(QApplication::focusWidget(), w->bdCampo[e::kNombre]);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ebanisteria Otra"));
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QVERIFY(!w->Ciclo().modificado());
        QCOMPARE(Caja(*w, e::kNombre)->text(), QStringLiteral("Ebanisteria Otra"));
        QCOMPARE(principal->windowTitle(), QStringLiteral("Norvalte Brevantilo. Empresa: 2 - Ebanisteria Otra"));
    }

    void datosEmpresa() {
        principal->Item(QStringLiteral("mnuFicEmpresas"))->trigger();
        QApplication::processEvents();
        frmEmpresas* w = Activa();
        QVERIFY(w);
        QCOMPARE(Caja(*w, e::kNombre)->text(), pruebas::kNombreEmpresaPrueba);
        QVERIFY(!w->Ciclo().nuevo());
        QCOMPARE(w->focusWidget(), w->bdCampo[e::kNombre]);
    }

    // A new cash-box code typed into "Caja Predet. Recibos:": Yes opens the
    // cash-box window for that code; once it has added the box and closed,
    // the focus is back in the same box and leaving it shows the box's name.
    void cajaNueva() {
        // Tab goes on to the payments' box, which leaves its check silent with a box that exists.
        pruebas::Fila(BaseDatosCompartida(), QStringLiteral("Cajas"))
            .Con(QStringLiteral("Codigo"), 1)
            .Con(QStringLiteral("Nombre"), QStringLiteral("Caja de pagos"))
            .Guardar();
        CambiarFila(QStringLiteral("Caja Pagos"), db::Valor(1));
        RegistrarVentana(QStringLiteral("frmCajas"), [](QWidget*) -> QWidget* { return new AltaCajaPrueba; });
        principal->Item(QStringLiteral("mnuFicEmpresas"))->trigger();
        QApplication::processEvents();
        QPointer<frmEmpresas> w = Activa();
        QVERIFY(w);
        w->tabFichero->setCurrentIndex(1);
        QLineEdit* caja = Caja(*w, e::kCajaRecibos);
        caja->setFocus();
        caja->clear();
        QTest::keyClicks(caja, QStringLiteral("7"));
        e->ui.Responder(Respuesta::Si);
        QTest::keyClick(caja, Qt::Key_Tab);
        QApplication::processEvents();
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("El código 7 no existe.\n¿Desea darlo de alta?")});
        QCOMPARE(AltaCajaPrueba::codigos, QStringList{QStringLiteral("7")});
        QCOMPARE(w->etiNombre.at(e::kCajaRecibos)->text(), QStringLiteral(" ¡¡ NO EXISTE !! "));
        QMdiSubWindow* alta = principal->Area()->activeSubWindow();
        QVERIFY(alta && qobject_cast<AltaCajaPrueba*>(alta->widget()));
        alta->close();
        QApplication::processEvents();
        QApplication::processEvents();
        QCOMPARE(Activa(), w.data());
        QCOMPARE(QApplication::focusWidget(), caja);
        QTest::keyClick(caja, Qt::Key_Tab);
        QApplication::processEvents();
        QCOMPARE(w->etiNombre.at(e::kCajaRecibos)->text(), QStringLiteral("Caja del taller"));
        QVERIFY(w->Ciclo().Guardar());
        QCOMPARE(BaseDatosCompartida().Scalar("SELECT \"Caja Recibos\" FROM \"Datos Empresa\"").Entero(), 7);
    }

    // With 01.MDB and 02.MDB the new company is proposed as 3; saving it
    // makes 03.MDB, says so and closes the window; the open company stays.
    void crearNueva() {
        pruebas::CrearEmpresa(2, QStringLiteral("Otra"));
        pruebas::CopiarPlantilla(pruebas::Plantilla(QStringLiteral("MODELO.MDB"), [](const QString& f) { catalogo::CrearModelo(f); }),
                                 QStringLiteral("MODELO.MDB"));
        principal->Item(QStringLiteral("mnuEmpCrearNueva"))->trigger();
        QApplication::processEvents();
        QApplication::processEvents();
        QPointer<frmEmpresas> w = Activa();
        QVERIFY(w);
        QCOMPARE(Caja(*w, e::kCodigo)->text(), QStringLiteral("3"));
        QVERIFY(w->Ciclo().nuevo());
        QVERIFY(!w->tabFichero->isTabEnabled(2));
        QVERIFY(!w->tabFichero->isTabEnabled(3));
        Caja(*w, e::kNombre)->setText(QStringLiteral("Carpintería Norte"));
        e->ui.Responder(Respuesta::Aceptar);
        QTest::keyClick(Caja(*w, e::kNombre), Qt::Key_G, Qt::ControlModifier);
        QApplication::processEvents();
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Nueva Empresa 3 - Carpintería Norte creada correctamente.")});
        QVERIFY(w.isNull() || !w->isVisible());
        QVERIFY(QFile::exists(QStringLiteral("03.MDB")));
        QCOMPARE(gRutaEmpresa, QStringLiteral("01.MDB"));
    }
};

REGISTRAR_PRUEBA(PruebaMenuEmpresas)

}  // namespace PRUEBA_UNICA

#include "tst_frmEmpresas.moc"
