// The article label window offscreen inside the real main window: its
// set-up, the range selection into the available list, the moves between
// the lists, the keys, and the print list printed on the test printer.

#include "app/Composicion.h"
#include "core/modVariablesPublicas.h"
#include "platform/printer/ImpresionQt.h"
#include "printing/modPaginaImpresa.h"
#include "reports/frmEtiquetasArticulos.h"
#include "reports/modEtiquetasArticulos.h"
#include "support/EmpresaPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QPointer>
#include <QRegularExpression>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <tuple>

using ui::Respuesta;

namespace {

void Articulo(const QString& ref, const QString& descripcion, double stock, const QString& proveedor = QString()) {
    pruebas::Fila f(BaseDatosCompartida(), QStringLiteral("Articulos"));
    f.Con(QStringLiteral("Referencia"), ref).Con(QStringLiteral("Descripcion"), descripcion).Con(QStringLiteral("Stock"), stock);
    if (!proveedor.isEmpty()) f.Con(QStringLiteral("Referencia Proveedor"), proveedor);
    f.Guardar();
}

QStringList Filas(const QTableWidget* g) {
    QStringList r;
    for (int i = 0; i < g->rowCount(); ++i)
        r << QStringLiteral("%1|%2|%3").arg(g->item(i, 0)->text(), g->item(i, 1)->text(), g->item(i, 2)->text());
    return r;
}

// Code 39 as the standard gives it: the nine elements of each character,
// bar first, alternating with spaces, 'w' wide and 'n' narrow.
const std::pair<char, const char*> kCode39[] = {
    {'0', "nnnwwnwnn"}, {'1', "wnnwnnnnw"}, {'2', "nnwwnnnnw"}, {'3', "wnwwnnnnn"}, {'4', "nnnwwnnnw"}, {'5', "wnnwwnnnn"},
    {'6', "nnwwwnnnn"}, {'7', "nnnwnnwnw"}, {'8', "wnnwnnwnn"}, {'9', "nnwwnnwnn"}, {'A', "wnnnnwnnw"}, {'B', "nnwnnwnnw"},
    {'C', "wnwnnwnnn"}, {'D', "nnnnwwnnw"}, {'E', "wnnnwwnnn"}, {'F', "nnwnwwnnn"}, {'G', "nnnnnwwnw"}, {'H', "wnnnnwwnn"},
    {'I', "nnwnnwwnn"}, {'J', "nnnnwwwnn"}, {'K', "wnnnnnnww"}, {'L', "nnwnnnnww"}, {'M', "wnwnnnnwn"}, {'N', "nnnnwnnww"},
    {'O', "wnnnwnnwn"}, {'P', "nnwnwnnwn"}, {'Q', "nnnnnnwww"}, {'R', "wnnnnnwwn"}, {'S', "nnwnnnwwn"}, {'T', "nnnnwnwwn"},
    {'U', "wwnnnnnnw"}, {'V', "nwwnnnnnw"}, {'W', "wwwnnnnnn"}, {'X', "nwnnwnnnw"}, {'Y', "wwnnwnnnn"}, {'Z', "nwwnwnnnn"},
    {'-', "nwnnnnwnw"}, {'.', "wwnnnnwnn"}, {' ', "nwwnnnwnn"}, {'$', "nwnwnwnnn"}, {'/', "nwnwnnnwn"}, {'+', "nwnnnwnwn"},
    {'%', "nnnwnwnwn"}, {'*', "nwnnwnwnn"}};

// One scan line of a grey picture read as Code 39: the runs between the
// first and the last dark pixel, each narrow or wide against the narrowest,
// in characters of nine elements and a gap; the text between the stars.
QString Descodificar(const QImage& imagen, int y) {
    std::vector<int> runs;
    bool oscuro = false;
    int inicio = -1, ultimo = -1;
    for (int x = 0; x < imagen.width(); ++x) {
        const bool o = qGray(imagen.pixel(x, y)) < 128;
        if (o) ultimo = x;
        if (inicio < 0) {
            if (!o) continue;
            inicio = x;
            oscuro = true;
            runs.push_back(0);
        }
        if (o != oscuro) {
            runs.push_back(0);
            oscuro = o;
        }
        ++runs.back();
    }
    if (inicio < 0) return QStringLiteral("(nada)");
    // Drop the light run after the last bar.
    int total = 0, corte = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        total += runs[i];
        if (inicio + total - 1 >= ultimo) {
            corte = static_cast<int>(i) + 1;
            break;
        }
    }
    runs.resize(static_cast<std::size_t>(corte));
    const int estrecho = *std::min_element(runs.begin(), runs.end());
    QString r;
    for (std::size_t i = 0; i + 9 <= runs.size(); i += 10) {
        QByteArray e;
        for (std::size_t k = i; k < i + 9; ++k) e += runs[k] * 2 >= estrecho * 3 ? 'w' : 'n';
        char c = '?';
        for (const auto& [letra, elementos] : kCode39)
            if (e == elementos) c = letra;
        r += QLatin1Char(c);
    }
    return r;
}

}  // namespace

class PruebaEtiquetasArticulosVentana : public PruebaConPrincipal {
    Q_OBJECT

    frmEtiquetasArticulos* Abrir() { return qobject_cast<frmEtiquetasArticulos*>(AbrirDesde(QStringLiteral("mnuLisEtiArticulos"))); }
    static void Procesar() {
        QApplication::processEvents();
        QApplication::processEvents();
    }
    int Ventanas() const { return static_cast<int>(principal->Area()->subWindowList().size()); }
    static void Rango(frmEtiquetasArticulos* w, const QString& desde, const QString& hasta) {
        w->bdCampo[1]->setText(desde);
        w->bdCampo[2]->setText(hasta);
        w->actualiza_lista();
        Procesar();
    }
    QStringList Impresas() const {
        QStringList r;
        for (const auto& x : e->impresion.primitivas)
            if (x.tipo == impresion::Primitiva::Texto && x.texto.startsWith(QStringLiteral("Ref: ")))
                r << QStringLiteral("%1,%2:%3")
                         .arg(std::lround((x.y1 * 567 - 567) / 1984.5) + 1)
                         .arg(std::lround((x.x1 * 567 - 56.7) / 3969) + 1)
                         .arg(x.texto.mid(5));
        return r;
    }

private slots:
    void initTestCase() { RegistrarVentanas(); }
    void init() {
        AbrirPrincipal();
        pruebas::MonedaEnEuros();
        for (const auto& [r, d, s] : std::initializer_list<std::tuple<const char*, const char*, double>>{
                 {"A", "Armario", 3.7}, {"B", "Banco", 0}, {"C", "Cómoda", 1500}, {"L'ARMARIO", "Con comilla", 2}})
            Articulo(QString::fromUtf8(r), QString::fromUtf8(d), s);
    }
    void cleanup() { CerrarPrincipal(); }

    void preparacion_data() {
        QTest::addColumn<int>("moneda");
        QTest::addColumn<bool>("dual");
        QTest::addColumn<QString>("caption");
        QTest::newRow("pesetas") << 1 << true << "&Precios en Pesetas y Euros";
        QTest::newRow("euros") << 2 << false << "&Precios en Euros y Pesetas";
    }
    void preparacion() {
        QFETCH(int, moneda);
        QFETCH(bool, dual);
        QFETCH(QString, caption);
        gMonedaPrincipal = static_cast<std::int16_t>(moneda);
        gDual = dual;
        frmEtiquetasArticulos* w = Abrir();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Etiquetas de Artículos"));
        QCOMPARE(w->chkDual->text(), caption);
        QCOMPARE(w->chkDual->isChecked(), dual);
        QCOMPARE(w->comTamano->currentText(), QStringLiteral("24"));
        QVERIFY(w->optModelo[2]->isChecked());
        QVERIFY(w->optEAN13->isChecked());
        QCOMPARE(w->comPVP2->currentText(), etiquetas::kPvpConIva);
        QCOMPARE(w->comPVP3->count(), 10);
        QCOMPARE(w->comCampoBusqueda->currentText(), QStringLiteral("Referencia"));
        for (int i : {0, 3, 4}) QCOMPARE(w->bdCampo[static_cast<std::size_t>(i)]->text(), QStringLiteral("1"));
        QCOMPARE(w->toolLista->findChild<QAction*>(QStringLiteral("actualizar"))->toolTip(),
                 QStringLiteral("Actualiza Lista de Artíuclos (F5)"));
        QVERIFY(!w->btnAgregar->isEnabled());
    }

    void seleccion_data() {
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<bool>("stock");
        QTest::addColumn<QStringList>("filas");
        QTest::newRow("una referencia") << "L'ARMARIO" << "L'ARMARIO" << false << QStringList{"L'ARMARIO|Con comilla|1"};
        QTest::newRow("por stock") << "A" << "C" << true << QStringList{"A|Armario|3", "B|Banco|1", "C|Cómoda|1500"};
        QTest::newRow("sin stock") << "a" << "b" << false << QStringList{"A|Armario|1", "B|Banco|1"};
        QTest::newRow("al revés") << "C" << "A" << false << QStringList{};
    }
    void seleccion() {
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(bool, stock);
        QFETCH(QStringList, filas);
        frmEtiquetasArticulos* w = Abrir();
        w->chkStock->setChecked(stock);
        Rango(w, desde, hasta);
        QCOMPARE(Filas(w->gridAlbaranesDisponibles), filas);
        QCOMPARE(w->gridAlbaranesDisponibles->currentRow(), int(filas.size()) - 1);
        QCOMPARE(w->btnAgregar->isEnabled(), !filas.isEmpty());
        QCOMPARE(w->btnAgregarTodos->isEnabled(), !filas.isEmpty());
    }

    // Leaving a range field shows the description of what it names, by the
    // chosen search field; by supplier reference the list shows the code it
    // was sought by and the first article sharing it.
    void descripciones_data() {
        QTest::addColumn<int>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("descripcion");
        QTest::newRow("referencia") << 0 << "B" << "Banco";
        QTest::newRow("no existe") << 0 << "Z" << " ¡¡ NO EXISTE !! ";
        QTest::newRow("vacío") << 0 << "" << " ¡¡ NO EXISTE !! ";
        QTest::newRow("proveedor") << 1 << "P-1" << "Primera";
        QTest::newRow("referencia como proveedor") << 1 << "B" << " ¡¡ NO EXISTE !! ";
    }
    void descripciones() {
        QFETCH(int, campo);
        QFETCH(QString, texto);
        QFETCH(QString, descripcion);
        Articulo(QStringLiteral("P1"), QStringLiteral("Primera"), 0, QStringLiteral("P-1"));
        Articulo(QStringLiteral("P2"), QStringLiteral("Segunda"), 0, QStringLiteral("P-1"));
        frmEtiquetasArticulos* w = Abrir();
        w->comCampoBusqueda->setCurrentIndex(campo);
        w->bdCampo[1]->setFocus();
        Procesar();
        w->bdCampo[1]->setText(texto);
        Tecla(Qt::Key_Tab);
        QCOMPARE(w->etiNombre[1]->text(), descripcion);
        if (campo == 1 && !texto.isEmpty()) {
            Rango(w, QStringLiteral("P-1"), QStringLiteral("P-1"));
            QCOMPARE(Filas(w->gridAlbaranesDisponibles), (QStringList{"P-1|Primera|1", "P-1|Primera|1"}));
        }
    }

    // No copies keeps the list; an empty bound says so and selects nothing.
    void seleccionSinCopias() {
        frmEtiquetasArticulos* w = Abrir();
        Rango(w, QStringLiteral("A"), QStringLiteral("A"));
        w->bdCampo[0]->setText(QStringLiteral("0"));
        Rango(w, QStringLiteral("A"), QStringLiteral("C"));
        QCOMPARE(Filas(w->gridAlbaranesDisponibles), QStringList{"A|Armario|1"});
        e->ui.Responder(Respuesta::Aceptar);
        Rango(w, QString(), QStringLiteral("C"));
        QCOMPARE(e->Textos(), QStringList{QStringLiteral("Desde:. Campo a rellenar obligatorio.")});
    }

    void movimientos() {
        frmEtiquetasArticulos* w = Abrir();
        Rango(w, QStringLiteral("A"), QStringLiteral("C"));
        // The middle row: the next one becomes current.
        w->gridAlbaranesDisponibles->setCurrentCell(1, 0);
        w->btnAgregar->click();
        QCOMPARE(Filas(w->gridAlbaranesSeleccionados), QStringList{"B|Banco|1"});
        QCOMPARE(Filas(w->gridAlbaranesDisponibles), (QStringList{"A|Armario|1", "C|Cómoda|1"}));
        QCOMPARE(w->gridAlbaranesDisponibles->currentRow(), 1);
        QVERIFY(w->btnQuitar->isEnabled());
        // Removing appends at the end of the available list.
        w->gridAlbaranesDisponibles->setCurrentCell(0, 0);
        w->btnAgregar->click();
        w->gridAlbaranesSeleccionados->setCurrentCell(0, 0);
        w->btnQuitar->click();
        QCOMPARE(Filas(w->gridAlbaranesDisponibles), (QStringList{"C|Cómoda|1", "B|Banco|1"}));
        w->btnAgregarTodos->click();
        QCOMPARE(Filas(w->gridAlbaranesSeleccionados), (QStringList{"A|Armario|1", "C|Cómoda|1", "B|Banco|1"}));
        QCOMPARE(w->gridAlbaranesDisponibles->rowCount(), 0);
        QVERIFY(!w->btnAgregar->isEnabled());
        QVERIFY(!w->btnAgregarTodos->isEnabled());
        // F10 empties the range and the available list, not the print list.
        w->bdCampo[1]->setText(QStringLiteral("A"));
        w->bdCampo[1]->setFocus();
        Tecla(Qt::Key_F10);
        QCOMPARE(w->bdCampo[1]->text(), QString());
        QCOMPARE(w->gridAlbaranesSeleccionados->rowCount(), 3);
        w->btnQuitarTodos->click();
        QCOMPARE(Filas(w->gridAlbaranesDisponibles), (QStringList{"A|Armario|1", "C|Cómoda|1", "B|Banco|1"}));
    }

    void imprimir_data() {
        QTest::addColumn<bool>("stock");
        QTest::addColumn<QString>("fila");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QStringList>("impresas");
        QTest::newRow("copias 2") << false << "1" << "1" << QStringList{"1,1:A", "1,2:A", "1,3:B", "2,1:B", "2,2:C", "2,3:C"};
        QTest::newRow("desde 2, 3") << false << "2" << "3" << QStringList{"2,3:A", "3,1:A", "3,2:B", "3,3:B", "4,1:C", "4,2:C"};
        QTest::newRow("fila vacía") << false << "" << "3" << QStringList{"0,3:A", "1,1:A", "1,2:B", "1,3:B", "2,1:C", "2,2:C"};
    }
    void imprimir() {
        QFETCH(bool, stock);
        QFETCH(QString, fila);
        QFETCH(QString, columna);
        QFETCH(QStringList, impresas);
        frmEtiquetasArticulos* w = Abrir();
        w->optModelo[4]->setChecked(true);
        w->chkStock->setChecked(stock);
        Rango(w, QStringLiteral("A"), QStringLiteral("C"));
        w->btnAgregarTodos->click();
        w->bdCampo[0]->setText(QStringLiteral("2"));
        w->bdCampo[3]->setText(fila);
        w->bdCampo[4]->setText(columna);
        w->btnImprimir->click();
        Procesar();
        QCOMPARE(Impresas(), impresas);
        QCOMPARE(w->gridAlbaranesSeleccionados->rowCount(), 3);
    }

    void teclas() {
        frmEtiquetasArticulos* w = Abrir();
        w->bdCampo[1]->setText(QStringLiteral("A"));
        w->bdCampo[2]->setText(QStringLiteral("B"));
        w->bdCampo[2]->setFocus();
        Tecla(Qt::Key_F5, Qt::ShiftModifier);
        QCOMPARE(w->gridAlbaranesDisponibles->rowCount(), 0);
        Tecla(Qt::Key_F5);
        QCOMPARE(w->gridAlbaranesDisponibles->rowCount(), 2);
        Tecla(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Ventanas(), 1);
        Tecla(Qt::Key_S, Qt::ControlModifier);
        Vaciar();
        QCOMPARE(Ventanas(), 0);
    }

    // Keys held with other modifiers than their own do nothing: F5 and F10
    // only alone, Ctrl+S only with Ctrl alone.
    void modificadores_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<int>("disponibles");  // rows of the available list afterwards
        QTest::addColumn<int>("ventanas");
        const int ctrl = int(Qt::ControlModifier), alt = int(Qt::AltModifier), shift = int(Qt::ShiftModifier);
        QTest::newRow("F5") << int(Qt::Key_F5) << 0 << 2 << 1;
        QTest::newRow("Ctrl+F5") << int(Qt::Key_F5) << ctrl << 0 << 1;
        QTest::newRow("Alt+F5") << int(Qt::Key_F5) << alt << 0 << 1;
        QTest::newRow("Ctrl+Alt+F5") << int(Qt::Key_F5) << (ctrl | alt) << 0 << 1;
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << shift << 0 << 1;
        QTest::newRow("Ctrl+Alt+S") << int(Qt::Key_S) << (ctrl | alt) << 0 << 1;
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << ctrl << -1 << 0;
    }
    void modificadores() {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(int, disponibles);
        QFETCH(int, ventanas);
        frmEtiquetasArticulos* w = Abrir();
        QPointer<frmEtiquetasArticulos> vivo(w);
        w->bdCampo[1]->setText(QStringLiteral("A"));
        w->bdCampo[2]->setText(QStringLiteral("B"));
        w->bdCampo[2]->setFocus();
        Procesar();
        Tecla(tecla, static_cast<Qt::KeyboardModifiers>(modificadores));
        Vaciar();
        QCOMPARE(Ventanas(), ventanas);
        if (ventanas == 0) return;
        QVERIFY(vivo);
        QCOMPARE(w->gridAlbaranesDisponibles->rowCount(), disponibles);
        // The range is still there: F10 did not clear it.
        QCOMPARE(w->bdCampo[1]->text(), QStringLiteral("A"));
    }

    // F4, whatever the modifiers, opens the look-up on the articles in the
    // two range fields only.
    void buscar_data() {
        QTest::addColumn<int>("campo");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<bool>("abre");
        QTest::newRow("desde") << 1 << int(Qt::NoModifier) << true;
        QTest::newRow("hasta con Alt") << 2 << int(Qt::AltModifier) << true;
        QTest::newRow("desde con Ctrl+Alt") << 1 << int(Qt::ControlModifier | Qt::AltModifier) << true;
        QTest::newRow("copias") << 0 << int(Qt::NoModifier) << false;
        QTest::newRow("fila con Mayúsculas") << 3 << int(Qt::ShiftModifier) << false;
    }
    void buscar() {
        QFETCH(int, campo);
        QFETCH(int, modificadores);
        QFETCH(bool, abre);
        frmEtiquetasArticulos* w = Abrir();
        QLineEdit* caja = w->bdCampo[static_cast<std::size_t>(campo)];
        caja->setFocus();
        Procesar();
        QStringList abiertos;
        pruebas::AlAbrirModal([&abiertos](QWidget* m) {
            abiertos << m->objectName() << m->property("tabla").toString() << m->property("Campo1").toString()
                     << m->property("Campo2").toString();
        });
        Tecla(Qt::Key_F4, static_cast<Qt::KeyboardModifiers>(modificadores));
        Procesar();
        pruebas::AlAbrirModal(nullptr);
        QCOMPARE(abiertos, abre ? (QStringList{"frmBuscar", "Articulos", "Referencia", "Descripcion"}) : QStringList{});
        QVERIFY(!QApplication::activeModalWidget());
    }

    // "Copias:", "FILA:" and "COLUMNA:" keep digits only, a pasted text too.
    void pegar_data() {
        QTest::addColumn<int>("campo");
        QTest::addColumn<QString>("pegado");
        QTest::newRow("copias, letras") << 0 << "2a";
        QTest::newRow("fila, signo") << 3 << "-3";
        QTest::newRow("columna, decimal") << 4 << "1,5";
        QTest::newRow("copias, cifras") << 0 << "12";
    }
    void pegar() {
        QFETCH(int, campo);
        QFETCH(QString, pegado);
        frmEtiquetasArticulos* w = Abrir();
        QLineEdit* caja = w->bdCampo[static_cast<std::size_t>(campo)];
        caja->setFocus();
        caja->selectAll();
        QApplication::clipboard()->setText(pegado);
        caja->paste();
        Procesar();
        static const QRegularExpression cifras(QStringLiteral("^[0-9]*$"));
        QVERIFY2(cifras.match(caja->text()).hasMatch(), qPrintable(caja->text()));
        const bool soloCifras = cifras.match(pegado).hasMatch();
        if (soloCifras) QCOMPARE(caja->text(), pegado);
    }

    // A printer chosen in one window is the current printer of the program:
    // a window opened next shows it chosen.
    void impresoraCompartida() {
        e->impresion.impresoras = {QStringLiteral("Primera en LPT1"), QStringLiteral("Segunda en LPT2")};
        frmEtiquetasArticulos* a = Abrir();
        QCOMPARE(a->comImpresora->count(), 3);  // and the PDF file
        QCOMPARE(a->comImpresora->currentIndex(), 0);
        a->comImpresora->setFocus();
        a->comImpresora->setCurrentIndex(1);
        emit a->comImpresora->activated(1);
        QCOMPARE(e->impresion.ImpresoraActual(), 1);
        frmEtiquetasArticulos* b = Abrir();
        QVERIFY(a != b);
        QCOMPARE(b->comImpresora->currentIndex(), 1);
        QCOMPARE(e->impresion.ImpresoraActual(), 1);
    }

    // A load that fails (the company file is gone) shows the error and the
    // window closes itself.
    void cargaFallida() {
        CerrarBaseDatosCompartida();
        const QString empresa = gRutaEmpresa;
        gRutaEmpresa = QDir::current().absoluteFilePath(QStringLiteral("98.MDB"));
        e->ui.Responder(Respuesta::Aceptar);
        AbrirDesde(QStringLiteral("mnuLisEtiArticulos"));
        Vaciar();
        gRutaEmpresa = empresa;
        QCOMPARE(e->Textos().size(), 1);
        QVERIFY2(e->Textos().front().startsWith(QStringLiteral("Se ha producido el error nº ")), qPrintable(e->Textos().front()));
        QCOMPARE(Ventanas(), 0);
        QCOMPARE(e->ui.PunteroActual(), ui::Puntero::Normal);
    }

    // The two buttons write their hints; a range field with the focus shows
    // the look-up hint, cleared when it is left.
    void pistas() {
        frmEtiquetasArticulos* w = Abrir();
        QEvent entrar(QEvent::Enter);
        QApplication::sendEvent(w->btnImprimir, &entrar);
        QCOMPARE(Panel(), QStringLiteral("Pinchar aquí para iniciar el proceso de impresión de etiquetas."));
        QApplication::sendEvent(w->btnSalir, &entrar);
        QCOMPARE(Panel(), QStringLiteral("Pincha aquí para salir de esta ventana."));
        w->bdCampo[2]->setFocus();
        Procesar();
        QVERIFY(w->timerBuscar1->isActive());
        QTRY_COMPARE(Panel(), QStringLiteral("  F4 Buscar Articulos"));
        Tecla(Qt::Key_Return);  // on to "FILA:"
        QCOMPARE(QApplication::focusWidget(), w->bdCampo[3]);
        QVERIFY(!w->timerBuscar1->isActive());
        QCOMPARE(Panel(), QString());
    }

    void sinImpresora() {
        e->impresion.impresoras.clear();
        frmEtiquetasArticulos* w = Abrir();
        QCOMPARE(w->comImpresora->count(), 1);
        QCOMPARE(w->comImpresora->currentText(), impresion::kImpresoraPdf);
        Rango(w, QStringLiteral("A"), QStringLiteral("A"));
        w->btnAgregarTodos->click();
        // The PDF file cancelled: nothing printed, nothing said.
        e->ui.ResponderFichero(QString());
        w->btnImprimir->click();
        QCOMPARE(e->ui.Ficheros().size(), 1);
        QVERIFY(e->ui.Ficheros()[0].inicial.endsWith(QStringLiteral("/Etiquetas de Artículos.pdf")));
        QVERIFY(e->Textos().isEmpty());
        QVERIFY(e->impresion.primitivas.empty());
    }

    // The symbol printed to a PDF file, rasterised and read back from one
    // scan line through the bars.
    void descodificar_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("dibujado");
        QTest::newRow("AB-1 dibujado") << "AB-1" << true;
        QTest::newRow("12345 dibujado") << "12345" << true;
        QTest::newRow("AB-1 sin la fuente") << "AB-1" << false;
        QTest::newRow("12345 sin la fuente") << "12345" << false;
    }
    void descodificar() {
        QFETCH(QString, codigo);
        QFETCH(bool, dibujado);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) QSKIP("pdftoppm is not installed");
        QTemporaryDir carpeta;
        const QString fichero = carpeta.filePath(QStringLiteral("barras.pdf"));
        DocumentoImpreso documento;
        documento.paginas.emplace_back();
        const float alto = etiquetas::imprime_codigo_barras(documento.paginas[0], codigo, 567, 567, dibujado, 24);
        {
            impresion::ProveedorQt escritorio;
            auto pdf = escritorio.AbrirPdf(fichero);
            pdf->EstablecerEsquinaPagina(true);
            DibujarDocumento(documento, *pdf);
            pdf->FinDocumento();
        }
        const QString base = carpeta.filePath(QStringLiteral("barras"));
        QCOMPARE(QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("288"), QStringLiteral("-gray"),
                                                                 QStringLiteral("-singlefile"), fichero, base}),
                 0);
        QImage imagen(base + QStringLiteral(".pgm"));
        QVERIFY(!imagen.isNull());
        const int y = static_cast<int>((567 + alto / 2) / 1440 * 288);
        QCOMPARE(Descodificar(imagen, y), QLatin1Char('*') + codigo + QLatin1Char('*'));
    }

    // Two windows keep their own lists.
    void dosVentanas() {
        frmEtiquetasArticulos* a = Abrir();
        Rango(a, QStringLiteral("A"), QStringLiteral("A"));
        frmEtiquetasArticulos* b = Abrir();
        QVERIFY(a != b);
        Rango(b, QStringLiteral("B"), QStringLiteral("C"));
        QCOMPARE(a->gridAlbaranesDisponibles->rowCount(), 1);
        QCOMPARE(b->gridAlbaranesDisponibles->rowCount(), 2);
    }
};

REGISTRAR_PRUEBA(PruebaEtiquetasArticulosVentana)
#include "tst_frmEtiquetasArticulos.moc"
