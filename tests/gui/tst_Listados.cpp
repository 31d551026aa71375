// Lists written to a text file and printed as reports.

#include "core/Opciones.h"
#include "gui/modListados.h"
#include "core/modVariablesPublicas.h"
#include "masters/design/ListaFiguras.h"
#include "platform/db/BaseDatos.h"
#include "support/Comparar.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QHeaderView>
#include <QTableWidget>
#include <QTreeWidget>
#include <cmath>
#include <memory>

namespace PRUEBA_UNICA {

using impresion::Primitiva;
using pruebas::Entorno;

namespace {

// These plain ints travel in the QList<int> test data and are turned into Qt flags by Qt_.
enum Alineacion { Izquierda = 0, Derecha = 1, Centro = 2 };

// Vertical centring is added in each branch because setTextAlignment replaces the whole alignment,
// not just its horizontal half. A number other than 1 or 2 falls through to left.
Qt::Alignment Qt_(int alineacion) {
    switch (alineacion) {
    case Derecha: return Qt::AlignRight | Qt::AlignVCenter;
    case Centro: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// The size is set as a real number because one case of tamanoTitulo uses 8.5 points, which an
// integer size could not hold. The family name is what cabecera expects to find in each printed
// text.
QFont Fuente(double puntos) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(puntos);
    return f;
}

// A list view as the listing windows build it: widths in pixels, never shown.
std::unique_ptr<QTreeWidget> Vista(double puntos, const QStringList& titulos, const QList<int>& anchos,
                                   const QList<int>& alineaciones, const QList<QStringList>& filas,
                                   const QList<int>& seleccionadas = {}) {
    // The view has no parent, so the unique_ptr alone owns it; the items created below belong to
    // the view and go with it. Callers must keep the pointer while they print or export.
    auto v = std::make_unique<QTreeWidget>();
    v->setFont(Fuente(puntos));
    v->setRootIsDecorated(false);
    // A tree header stretches its last section by default. That would replace the width given for
    // the last column, and the expected positions and character counts are worked out from the
    // given widths.
    v->header()->setStretchLastSection(false);
    v->setColumnCount(static_cast<int>(titulos.size()));
    v->setHeaderLabels(titulos);
    // Several rows can then be selected together, as the cases with rows 0 and 2 need.
    v->setSelectionMode(QAbstractItemView::MultiSelection);
    // The loop runs over the titles, so anchos and alineaciones need an entry for each of them.
    for (int c = 0; c < titulos.size(); ++c) {
        v->setColumnWidth(c, anchos[c]);
        // The alignment is put on the heading alone and the cells get none. The expected
        // right-aligned amounts therefore rest on the heading's alignment being applied to the
        // whole column.
        v->headerItem()->setTextAlignment(c, Qt_(alineaciones[c]));
    }
    // Each item is appended to the view that is passed as its parent, so the order of filas is the
    // row order and the numbers in seleccionadas index it from 0.
    for (const QStringList& f : filas) new QTreeWidgetItem(v.get(), f);
    // Selecting comes after the rows exist: topLevelItem gives null for a row that is not there,
    // so each number must be below filas.size().
    for (int s : seleccionadas) v->topLevelItem(s)->setSelected(true);
    return v;
}

// Grid counterpart of Vista. It has no selection, and every row gets the same height in pixels, so
// a test can work out where each row prints as a multiple of Cm(altoFila).
std::unique_ptr<QTableWidget> Rejilla(double puntos, const QStringList& titulos, const QList<int>& anchos,
                                      const QList<int>& alineaciones, const QList<QStringList>& filas, int altoFila) {
    auto t = std::make_unique<QTableWidget>(static_cast<int>(filas.size()), static_cast<int>(titulos.size()));
    t->setFont(Fuente(puntos));
    // The labels must be set before the loop below: horizontalHeaderItem returns null for a column
    // whose heading item has not been created yet.
    t->setHorizontalHeaderLabels(titulos);
    for (int c = 0; c < titulos.size(); ++c) {
        t->setColumnWidth(c, anchos[c]);
        t->horizontalHeaderItem(c)->setTextAlignment(Qt_(alineaciones[c]));
    }
    for (int r = 0; r < filas.size(); ++r) {
        t->setRowHeight(r, altoFila);
        // The table takes ownership of each item. The loop follows the length of the row, so a row
        // shorter than the titles leaves its last cells without an item.
        for (int c = 0; c < filas[r].size(); ++c) t->setItem(r, c, new QTableWidgetItem(filas[r][c]));
    }
    return t;
}

// Prints the rows at 10 points, as a grid (20 px rows) or as a list view.
void ImprimirComoLista(bool rejilla, const QStringList& titulos, const QList<int>& anchos, const QList<int>& alineaciones,
                       const QList<QStringList>& filas, const QString& titulo) {
    // The widget stays alive until its print call returns. The two calls differ in one argument:
    // the list view takes a bool after the title, and false there prints all rows whatever the
    // selection.
    if (rejilla) {
        const auto t = Rejilla(10, titulos, anchos, alineaciones, filas, 20);
        ImprimirListado(t.get(), titulo, QString(), QString(), QString(), QString());
    } else {
        const auto v = Vista(10, titulos, anchos, alineaciones, filas);
        ImprimirListadoEmpresa(v.get(), titulo, false, QString(), QString(), QString(), QString());
    }
}

// Numbers start at 1, so Filas("F", 30) runs from F1 with 1,00 to F30 with 30,00. Each name is
// unique within its list, which lets Buscar find a given row by its text.
QList<QStringList> Filas(const QString& prefijo, int n) {
    QList<QStringList> r;
    for (int i = 1; i <= n; ++i) r << QStringList{prefijo + QString::number(i), QStringLiteral("%1,00").arg(i)};
    return r;
}

// Lines of an ASCII file, each ended CRLF.
QByteArray Lineas(const QStringList& lineas) {
    // Latin-1 gives one byte per accented letter, as the written file has. It has no euro sign, so
    // a test that expects one must spell its byte out, as ejemplo does with 0x80.
    QByteArray r;
    for (const QString& l : lineas) r += l.toLatin1() + "\r\n";
    return r;
}

// The file and the printed page show the date in this same form, so both kinds of test build their
// expected text from here.
QString Hoy() { return QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")); }

// Eight lines: blank, title, blank, two subtitles, blank, date, blank. An empty subtitle still
// takes its line, made of the four spaces of indent, so the block has the same length in every
// case.
QByteArray Titulo(const QString& titulo, const QString& s1 = {}, const QString& s2 = {}) {
    return Lineas({QString(), QStringLiteral("    ") + titulo, QString(), QStringLiteral("    ") + s1,
                   QStringLiteral("    ") + s2, QString(), QStringLiteral("    Fecha: ") + Hoy(), QString()});
}

// Metrics of the recording surface: 0.6 em per character, 1.2 em per line.
double Linea(double puntos) { return puntos * 1.2 * 2.54 / 72.0; }
// One inch is 72 points or 2.54 cm. "Importe" at 10 points is 7 x 10 x 0.6 x 2.54 / 72 = 1.48 cm.
// An accented letter counts as one character, since size() counts QString units and not bytes.
// Bold makes no difference.
double Ancho(const QString& t, double puntos) { return t.size() * puntos * 0.6 * 2.54 / 72.0; }
// A pixel is 15 twips and a centimetre 567, so a 64-pixel column is 960 / 567 = 1.69 cm wide.
double Cm(double pixeles) { return pixeles * 15.0 / 567.0; }

// Expected positions are summed in another order than the printed ones, so the last digits may
// differ. A millionth of a centimetre absorbs that and still shows any real displacement.
bool Cerca(double a, double b) { return std::abs(a - b) < 1e-6; }

// Copies the printed texts in the order they were recorded and leaves out page breaks and document
// marks. An index into the result is therefore a place in the printing order, which several tests
// use.
std::vector<Primitiva> Textos(const impresion::ProveedorGrabado& p) {
    std::vector<Primitiva> r;
    for (const Primitiva& x : p.primitivas)
        if (x.tipo == Primitiva::Texto) r.push_back(x);
    return r;
}

// Matches the whole text, so "Fecha" does not find "Fecha: ..." in the page header. The result
// points into the vector passed in, which lets tests subtract textos.data() to get an index, or
// compare two results to see which was printed first. It is null when nothing matches from desde
// on.
const Primitiva* Buscar(const std::vector<Primitiva>& textos, const QString& texto, int desde = 0) {
    for (std::size_t i = static_cast<std::size_t>(desde); i < textos.size(); ++i)
        if (textos[i].texto == texto) return &textos[i];
    return nullptr;
}

// Works on the full record and not on Textos, because page breaks, document ends and abandoned
// jobs are primitives without a place in that filtered list.
int Contar(const impresion::ProveedorGrabado& p, Primitiva::Tipo tipo) {
    return static_cast<int>(std::count_if(p.primitivas.begin(), p.primitivas.end(),
                                          [tipo](const Primitiva& x) { return x.tipo == tipo; }));
}

// Title block of a 10-point header without company lines: two title lines in
// 15 points, then the subtitles, then the headings.
constexpr double kY0 = 3 * 15 * 1.2 * 2.54 / 72.0;
// The line with the page number lies 300 twips below the first subtitle: 1.905 + 0.529 = 2.434 cm.
constexpr double kY1 = kY0 + 300.0 / 567.0;
// The headings start another 350 twips down, at 2.434 + 0.617 = 3.051 cm. Tests with company lines
// have to add the height of those lines.
constexpr double kYH = kY1 + 350.0 / 567.0;

// A list model that hands out its rows a few at a time, as the look-up lists
// do, and notes the mouse pointer each time a cell is read.
class ModeloPerezoso : public QAbstractTableModel {
public:
    explicit ModeloPerezoso(int total) : total_(total) {}
    // One entry per display read, in reading order. The test checks after the output that the list
    // is not empty and that every entry is the wait pointer.
    QList<ui::Puntero> punteros;

    // Reports the rows loaded so far and not total_, so code that trusts the first answer would
    // stop after two rows. A valid parent has no children, which keeps the model a flat table.
    int rowCount(const QModelIndex& p) const override { return p.isValid() ? 0 : cargadas_; }
    int columnCount(const QModelIndex& p) const override { return p.isValid() ? 0 : 2; }
    bool canFetchMore(const QModelIndex& p) const override { return !p.isValid() && cargadas_ < total_; }
    // Adds two rows at a time, or the one that is left: a total of 5 goes 2, 4, 5. It relies on
    // canFetchMore having said yes, since with nothing left the range announced below would be
    // empty.
    void fetchMore(const QModelIndex& p) override {
        if (p.isValid()) return;
        const int n = std::min(2, total_ - cargadas_);
        // The second number is the last new row, inclusive, hence the -1. The count changes
        // between begin and end so that an attached view learns of the new rows at the right
        // moment.
        beginInsertRows(QModelIndex(), cargadas_, cargadas_ + n - 1);
        cargadas_ += n;
        endInsertRows();
    }
    QVariant data(const QModelIndex& i, int rol) const override {
        if (rol != Qt::DisplayRole) return {};
        // data() is const by its Qt signature, so the cast is what lets it write to the log. Reads
        // for other roles have already returned above, so asking for a font or a size hint leaves
        // no entry.
        const_cast<ModeloPerezoso*>(this)->punteros << ui::Actual().PunteroActual();
        return i.column() == 0 ? QVariant(QStringLiteral("R%1").arg(i.row() + 1)) : QVariant(i.row() + 1);
    }
    // Gives the same two headings as the list-view tests, the second one right-aligned. As in
    // Vista, the alignment comes with the heading and not with the cells.
    QVariant headerData(int s, Qt::Orientation o, int rol) const override {
        if (o != Qt::Horizontal) return {};
        if (rol == Qt::DisplayRole) return s == 0 ? QStringLiteral("Código") : QStringLiteral("Importe");
        if (rol == Qt::TextAlignmentRole && s == 1) return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }

private:
    int total_;
    // Two rows are present before any fetch, so a list of five needs two calls to fetchMore to be
    // complete.
    int cargadas_ = 2;
};

}  // namespace

// Checks the text file byte by byte. Each test builds a small view, exports it under a relative
// file name and compares the whole content read back, so a missing blank line or trailing space
// fails as surely as a wrong value. The last test covers the failures, where the message shown is
// what counts.
class PruebaExportarListado : public QObject {
    Q_OBJECT
private slots:
    // 8 points: 960 twips make 10 characters, 1200 twips 12.
    void ejemplo() {
        Entorno e;
        // At 8 points a character takes 8 x 12 = 96 twips. 64 pixels are 960 twips and give 10
        // characters; 80 pixels are 1200 twips, or 12.5, and the fraction is dropped to give 12.
        auto v = Vista(8, {QStringLiteral("Código"), QStringLiteral("Importe")}, {64, 80}, {Izquierda, Derecha},
                       {{QStringLiteral("A1"), QStringLiteral("12,50")}});
        ExportarListado(v.get(), QStringLiteral("listado.txt"), QStringLiteral("Artículos"), false, QStringLiteral("Serie A"),
                        QString(), QStringLiteral("Total: 12,50 €"), QString());
        // The literals are split after a hex escape because the letter that follows, c or d, is
        // itself a hex digit and would be read as part of it. The empty second subtitle keeps its
        // line of four spaces, while the empty second foot adds none.
        const QByteArray esperado = QByteArray("\r\n"
                                               "    Art\xED" "culos\r\n"
                                               "\r\n"
                                               "    Serie A\r\n"
                                               "    \r\n"
                                               "\r\n"
                                               "    Fecha: ") +
                                    Hoy().toLatin1() +
                                    QByteArray("\r\n"
                                               "\r\n"
                                               "C\xF3" "digo    " "     Importe\r\n"
                                               "\r\n"
                                               "A1        " "       12,50\r\n"
                                               "\r\n"
                                               "Total: 12,50 \x80\r\n");
        QCOMPARE(pruebas::Contenido(QStringLiteral("listado.txt")), esperado);
        // The pointer must be back to normal once the export returns.
        QCOMPARE(e.ui.PunteroActual(), ui::Puntero::Normal);
        COMPROBAR_MENSAJES(e);
    }

    // Each row carries the complete expected file. Sizes are at 8 points, so 32 pixels are 480
    // twips or 5 characters, which is why a lone "x" is expected with four spaces after it.
    void casos_data() {
        QTest::addColumn<QStringList>("titulos");
        QTest::addColumn<QList<int>>("anchos");
        QTest::addColumn<QList<int>>("alineaciones");
        QTest::addColumn<QList<QStringList>>("filas");
        QTest::addColumn<QList<int>>("seleccionadas");
        QTest::addColumn<bool>("solo");
        QTest::addColumn<QStringList>("textos");  // subtitle 1 and 2, foot 1 and 2
        QTest::addColumn<QByteArray>("esperado");
        const QStringList sinTextos{QString(), QString(), QString(), QString()};
        // 24 px = 360 twips = 3 characters at 8 points, 48 px = 7, 40 px = 6.
        QTest::newRow("texto más largo que la columna")
            << QStringList{"Ref", "Nombre", "Imp"} << QList<int>{24, 48, 40} << QList<int>{Izquierda, Izquierda, Derecha}
            << QList<QStringList>{{"ABCDEF", "Tablero", "1,00"}, {"B", "Listón", "123456789"}} << QList<int>{} << false
            << sinTextos
            << Titulo("Listado") + Lineas({"RefNombre    Imp", "", "ABCDEFTablero  1,00", "B  Listón 123456789", ""});
        // A width of zero gives zero characters of padding, but the text is still written whole:
        // "xyz" is followed directly by the next column, "1" padded to 5.
        QTest::newRow("columna de ancho cero")
            << QStringList{"Oculta", "B"} << QList<int>{0, 32} << QList<int>{Derecha, Izquierda}
            << QList<QStringList>{{"xyz", "1"}} << QList<int>{} << false << sinTextos
            << Titulo("Listado") + Lineas({"OcultaB    ", "", "xyz1    ", ""});
        // With no rows at all, one blank line stands between the headings and the foot. A list
        // with rows has a second one, after them.
        QTest::newRow("lista vacía")
            << QStringList{"Código", "Importe"} << QList<int>{64, 80} << QList<int>{Izquierda, Derecha}
            << QList<QStringList>{} << QList<int>{} << false << QStringList{"", "", "Nada", ""}
            << Titulo("Listado") + QByteArray("C\xF3" "digo    " "     Importe\r\n\r\n") + Lineas({"Nada"});
        // The list has rows but none is selected, and both blank lines are expected, the one after
        // the headings and the one that closes the rows. This differs from the empty list above.
        QTest::newRow("ninguna seleccionada")
            << QStringList{"A"} << QList<int>{32} << QList<int>{Izquierda} << QList<QStringList>{{"x"}, {"y"}}
            << QList<int>{} << true << sinTextos << Titulo("Listado") + Lineas({"A    ", "", ""});
        // The unselected middle row must vanish without leaving a blank line between "x" and "z".
        QTest::newRow("solo las seleccionadas")
            << QStringList{"A"} << QList<int>{32} << QList<int>{Izquierda} << QList<QStringList>{{"x"}, {"y"}, {"z"}}
            << QList<int>{0, 2} << true << sinTextos << Titulo("Listado") + Lineas({"A    ", "", "x    ", "z    ", ""});
        // With solo false the selection must have no influence, so the unselected "x" is written
        // too.
        QTest::newRow("todas pese a la selección")
            << QStringList{"A"} << QList<int>{32} << QList<int>{Izquierda} << QList<QStringList>{{"x"}, {"y"}}
            << QList<int>{1} << false << sinTextos << Titulo("Listado") + Lineas({"A    ", "", "x    ", "y    ", ""});
        // The file has no centring: "Cen" is padded on the right to 7 characters, then "D" on the
        // left to 3, which makes six spaces between them.
        QTest::newRow("centrada como a la izquierda")
            << QStringList{"Cen", "D"} << QList<int>{48, 24} << QList<int>{Centro, Derecha}
            << QList<QStringList>{{"ab", "1"}} << QList<int>{} << false << sinTextos
            << Titulo("Listado") + Lineas({"Cen      D", "", "ab       1", ""});
        // Empty subtitles and empty feet are treated differently. The first subtitle keeps its
        // line of spaces, whereas the empty first foot is dropped and "Fin" follows the closing
        // blank line directly.
        QTest::newRow("subtítulos vacíos y solo el segundo pie")
            << QStringList{"A"} << QList<int>{32} << QList<int>{Izquierda} << QList<QStringList>{{"x"}} << QList<int>{}
            << false << QStringList{"", "Zona Norte", "", "Fin"}
            << Titulo("Listado", "", "Zona Norte") + Lineas({"A    ", "", "x    ", "", "Fin"});
        // Two feet come on consecutive lines, with the blank line before the first and none
        // between them.
        QTest::newRow("los dos pies")
            << QStringList{"A"} << QList<int>{32} << QList<int>{Izquierda} << QList<QStringList>{{"x"}} << QList<int>{}
            << false << QStringList{"Desde 1", "", "Total", "Fin"}
            << Titulo("Listado", "Desde 1", "") + Lineas({"A    ", "", "x    ", "", "Total", "Fin"});
    }
    void casos() {
        QFETCH(QStringList, titulos);
        QFETCH(QList<int>, anchos);
        QFETCH(QList<int>, alineaciones);
        QFETCH(QList<QStringList>, filas);
        QFETCH(QList<int>, seleccionadas);
        QFETCH(bool, solo);
        QFETCH(QStringList, textos);
        QFETCH(QByteArray, esperado);
        Entorno e;
        auto v = Vista(8, titulos, anchos, alineaciones, filas, seleccionadas);
        // textos is read by position: two subtitles, then two feet. Each data row must supply all
        // four, empty or not.
        ExportarListado(v.get(), QStringLiteral("casos.txt"), QStringLiteral("Listado"), solo, textos[0], textos[1],
                        textos[2], textos[3]);
        QCOMPARE(pruebas::Contenido(QStringLiteral("casos.txt")), esperado);
        COMPROBAR_MENSAJES(e);
    }

    // The old file is far longer than the new one, so if it were written over without being cut, a
    // tail of Z would remain and the exact comparison would fail.
    void sobrescribe() {
        Entorno e;
        {
            // The braces end the life of the QFile here, which flushes and closes it before the
            // export opens the same name.
            QFile f(QStringLiteral("previo.txt"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4000, 'Z'));
        }
        auto v = Vista(8, {QStringLiteral("A")}, {32}, {Izquierda}, {{QStringLiteral("x")}});
        ExportarListado(v.get(), QStringLiteral("previo.txt"), QStringLiteral("Listado"), false, {}, {}, {}, {});
        QCOMPARE(pruebas::Contenido(QStringLiteral("previo.txt")), Titulo("Listado") + Lineas({"A    ", "", "x    ", ""}));
        COMPROBAR_MENSAJES(e);
    }

    // Three different ways to fail: the folder of the path is missing, the path is itself a
    // folder, or the file opens but cannot be filled. Each has its own number and text.
    void error_data() {
        QTest::addColumn<QString>("fichero");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("carpeta inexistente") << QStringLiteral("no-existe/listado.txt")
                                             << QStringLiteral("Se ha producido el error nº 76.\nNo se ha encontrado la ruta de acceso.");
        QTest::newRow("una carpeta") << QStringLiteral("carpeta")
                                     << QStringLiteral("Se ha producido el error nº 75.\nError de acceso a la ruta o el archivo.");
        // This device accepts being opened and refuses the data, so the error shows up when the
        // content is written out and not when the file is opened.
        QTest::newRow("disco lleno") << QStringLiteral("/dev/full") << QStringLiteral("Se ha producido el error nº 61.\nDisco lleno.");
    }
    void error() {
        QFETCH(QString, fichero);
        QFETCH(QString, mensaje);
        // The device exists on some systems only, and elsewhere the case is skipped and not
        // counted as a failure.
        if (fichero.startsWith(QLatin1String("/dev/")) && !QFile::exists(fichero)) QSKIP("no full device here");
        // Makes the folder that the second case tries to write to as if it were a file. mkpath
        // also succeeds when the folder is already there, so it can run for every row.
        QDir().mkpath(QStringLiteral("carpeta"));
        Entorno e;
        auto v = Vista(8, {QStringLiteral("A")}, {32}, {Izquierda}, {{QStringLiteral("x")}});
        // The answer is lined up beforehand because the message appears inside the export call,
        // with no chance to reply in between.
        e.ui.Responder(ui::Respuesta::Aceptar);
        ExportarListado(v.get(), fichero, QStringLiteral("Listado"), false, {}, {}, {}, {});
        QCOMPARE(e.Textos(), QStringList{mensaje});
        QCOMPARE(e.ui.PunteroActual(), ui::Puntero::Normal);
        // A missing folder has to be reported and not created on the way.
        QVERIFY(!QFile::exists(QStringLiteral("no-existe")));
        COMPROBAR_MENSAJES(e);
    }
};

// Checks printing through the primitives recorded in Entorno: which texts came out, where, in
// which font and on which page. Expected positions are computed with Linea, Ancho and Cm and the
// kY constants, so a change in the page header's layout has to be matched there. Both entry points
// are covered, the grid and the list view.
class PruebaImprimirListado : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before every test function and every data row. It matters because empresa
    // and error assign gRutaEmpresa, a variable that outlives the test.
    void init() { pruebas::ReiniciarVariables(); }

    void cabecera() {
        Entorno e;
        // The view has no rows, so every recorded text belongs to the page header or the headings.
        auto v = Vista(10, {QStringLiteral("Código"), QStringLiteral("Importe")}, {64, 80}, {Izquierda, Derecha}, {});
        ImprimirListadoEmpresa(v.get(), QStringLiteral("Clientes"), false, QStringLiteral("Zona Norte"), QString(),
                               QString(), QString());
        const QString fecha = QStringLiteral("Fecha: ") + Hoy();
        // The underscore keeps the name apart from the function Linea, which the table below calls
        // and which a local type of that name would hide.
        struct Linea_ {
            QString texto;
            double x, y, tamano;
            bool negrita, subrayado;
        };
        // The nine texts in printing order. Empty ones count too, since they are printed and take
        // up a line. The date and the page number end 1 cm before the 21 cm edge. "Importe" ends
        // 0.2 cm inside its column: 3.81 - 1.48 - 0.2 = 2.13 cm.
        const std::vector<Linea_> esperado{
            {QString(), 0, 0, 15, true, true},
            {QStringLiteral("Clientes"), 9, Linea(15), 15, true, true},  // floor((21 - 2.54) / 2)
            {QString(), 0, 2 * Linea(15), 15, true, true},
            {QStringLiteral("Zona Norte"), 1, kY0, 10, true, false},
            {fecha, 21 - Ancho(fecha, 10) - 1, kY0, 10, true, false},
            {QString(), 1, kY1, 10, true, false},
            {QStringLiteral("Página: 1"), 21 - Ancho(QStringLiteral("Página: 1"), 10) - 1, kY1, 10, true, false},
            {QStringLiteral("Código"), 0, kYH, 10, false, true},
            {QStringLiteral("Importe"), Cm(64 + 80) - Ancho(QStringLiteral("Importe"), 10) - 0.2, kYH, 10, false, true},
        };
        const auto textos = Textos(e.impresion);
        // The counts are compared first because the loop indexes both vectors, and a failed
        // QCOMPARE leaves the test here.
        QCOMPARE(textos.size(), esperado.size());
        for (std::size_t i = 0; i < esperado.size(); ++i) {
            const Primitiva& p = textos[i];
            const Linea_& x = esperado[i];
            // Cerca yields a plain bool, so this text is what tells a failing run which line is
            // displaced and where it was printed.
            const QByteArray donde = QStringLiteral("línea %1 «%2» en (%3, %4)").arg(i).arg(p.texto).arg(p.x1).arg(p.y1).toUtf8();
            QCOMPARE(p.texto, x.texto);
            QVERIFY2(Cerca(p.x1, x.x) && Cerca(p.y1, x.y), donde.constData());
            QCOMPARE(p.fuente.nombre, QStringLiteral("Arial"));
            QCOMPARE(p.fuente.tamano, x.tamano);
            QCOMPARE(p.fuente.negrita, x.negrita);
            QCOMPARE(p.fuente.subrayado, x.subrayado);
        }
        // Nothing may follow the end of the document, and it must be recorded once.
        QCOMPARE(e.impresion.primitivas.back().tipo, Primitiva::FinDocumento);
        QCOMPARE(Contar(e.impresion, Primitiva::FinDocumento), 1);
        // The job is ended, and putting the font back does not open another.
        QVERIFY(!impresion::ImpresoraAbierta());
        QCOMPARE(e.ui.PunteroActual(), ui::Puntero::Normal);
        COMPROBAR_MENSAJES(e);
    }

    // The title is half as large again as the list's font, with the fraction dropped: 9 gives 13.5
    // and prints at 13, 11 gives 16.5 and prints at 16, 8.5 gives 12.75 and prints at 12.
    void tamanoTitulo_data() {
        QTest::addColumn<double>("puntos");
        QTest::addColumn<double>("titulo");
        QTest::newRow("8") << 8.0 << 12.0;
        QTest::newRow("9") << 9.0 << 13.0;
        QTest::newRow("10") << 10.0 << 15.0;
        QTest::newRow("11") << 11.0 << 16.0;
        QTest::newRow("8,5") << 8.5 << 12.0;
    }
    void tamanoTitulo() {
        QFETCH(double, puntos);
        QFETCH(double, titulo);
        Entorno e;
        auto t = Rejilla(puntos, {QStringLiteral("A")}, {40}, {Izquierda}, {{QStringLiteral("x")}}, 20);
        ImprimirListado(t.get(), QStringLiteral("Notas"), QString(), QString(), QString(), QString());
        const auto textos = Textos(e.impresion);
        // The indexes below count on the fixed start of the page header: blank, title, blank, then
        // the first subtitle. That subtitle is empty here but is still printed with its font.
        QVERIFY(textos.size() > 4);
        QCOMPARE(textos[1].texto, QStringLiteral("Notas"));
        QCOMPARE(textos[1].fuente.tamano, titulo);
        QCOMPARE(textos[3].fuente.tamano, puntos);  // first subtitle
        const Primitiva* fila = Buscar(textos, QStringLiteral("x"));
        QVERIFY(fila);
        QCOMPARE(fila->fuente.tamano, puntos);
        // The headings just before the rows are underlined and the page header is bold, so this
        // shows that neither style carries over into the rows.
        QVERIFY(!fila->fuente.negrita && !fila->fuente.subrayado);
        COMPROBAR_MENSAJES(e);
    }

    // 38 px rows are 570/567 cm: 24 of them fit above 2 cm from the bottom of page 1.
    void saltoDePagina() {
        Entorno e;
        const double h = Cm(38);
        // A row's text is placed after moving down by the row's height, so the first one comes a
        // full row below the end of the headings: 3.051 + 0.423 + 1.005 = 4.480 cm.
        const double primera = kYH + Linea(10) + h;
        auto t = Rejilla(10, {QStringLiteral("Fila"), QStringLiteral("Importe")}, {64, 80}, {Izquierda, Derecha},
                         Filas(QStringLiteral("F"), 30), 38);
        ImprimirListado(t.get(), QStringLiteral("Notas"), QString(), QString(), QStringLiteral("Total"), QString());
        const auto textos = Textos(e.impresion);
        QCOMPARE(Contar(e.impresion, Primitiva::NuevaPagina), 1);
        const Primitiva* f1 = Buscar(textos, QStringLiteral("F1"));
        const Primitiva* f24 = Buscar(textos, QStringLiteral("F24"));
        const Primitiva* f25 = Buscar(textos, QStringLiteral("F25"));
        const Primitiva* f30 = Buscar(textos, QStringLiteral("F30"));
        QVERIFY(f1 && f24 && f25 && f30);
        QVERIFY(Cerca(f1->y1, primera));
        QVERIFY(Cerca(f24->y1, primera + 23 * h));
        // On a page 29.7 cm high the limit is 27.7 cm. F24 lies at 4.480 + 23 x 1.005 = 27.60 cm
        // and the next row would be at 28.61 cm. The second half confirms that the break did not
        // come a row too early.
        QVERIFY(f24->y1 <= 29.7 - 2 && f24->y1 + h > 29.7 - 2);
        QCOMPARE(f24->pagina, 1);
        QCOMPARE(f25->pagina, 2);
        // The first row of page 2 is at the same height as that of page 1, because the whole
        // header is printed again above it.
        QVERIFY(Cerca(f25->y1, primera));
        QVERIFY(Cerca(f30->y1, primera + 5 * h));
        // The header comes again on page 2, numbered 2, before its rows.
        QStringList paginas;
        for (const Primitiva& p : textos)
            if (p.texto.startsWith(QStringLiteral("Página: "))) paginas << QStringLiteral("%1 en %2").arg(p.texto).arg(p.pagina);
        QCOMPARE(paginas, (QStringList{QStringLiteral("Página: 1 en 1"), QStringLiteral("Página: 2 en 2")}));
        QCOMPARE(static_cast<int>(std::count_if(textos.begin(), textos.end(),
                                                [](const Primitiva& p) { return p.texto == QLatin1String("Notas"); })), 2);
        // The search starts at F24 to pass over the heading of page 1. Both pointers lie in the
        // same vector, so being lower than f25 means having been printed before it.
        const Primitiva* cabecera2 = Buscar(textos, QStringLiteral("Fila"), static_cast<int>(f24 - textos.data()));
        QVERIFY(cabecera2 && cabecera2->pagina == 2 && Cerca(cabecera2->y1, kYH) && cabecera2 < f25);
        // The foot line follows the last row, on its page.
        QCOMPARE(textos.back().texto, QStringLiteral("Total"));
        // The foot is one text line below the last row, 0.42 cm, and not a whole row height, which
        // here would be 1.01 cm.
        QVERIFY(Cerca(textos.back().y1, f30->y1 + Linea(10)));
        QCOMPARE(textos.back().x1, 0.0);
        COMPROBAR_MENSAJES(e);
    }

    // Columns are placed by their on-screen widths; a list whose right edge
    // passes W - 1 cm prints its headings and rows in smaller type, every
    // width narrowed alike, so that its last column ends at that edge.
    void columnas_data() {
        QTest::addColumn<bool>("rejilla");
        // Right-aligned texts of a list view stop 0.2 cm short of the column's edge, those of a
        // grid right at it. This is the one difference expected between the two.
        QTest::addColumn<double>("sangria");
        QTest::newRow("vista") << false << 0.2;
        QTest::newRow("rejilla") << true << 0.0;
    }
    void columnas() {
        QFETCH(bool, rejilla);
        QFETCH(double, sangria);
        Entorno e;
        // Right edges: 1,69 / 3,81 / 14,39 / 18,36 / 20,21 (past 20) / 20,21,
        // so everything is drawn at 20 / 20,21 of its size.
        const QStringList titulos{"Código", "Importe", "Descripción", "Notas", "Extra", "Cero"};
        const QList<int> anchos{64, 80, 400, 150, 70, 0};
        const QList<int> alineaciones{Izquierda, Derecha, Izquierda, Derecha, Izquierda, Izquierda};
        // Every heading and cell text is different, because Buscar returns the first match and a
        // repeated text would check the wrong place.
        const QList<QStringList> filas{{"A1", "12,50", "Tablero de pino", "ok", "nunca", "cero"}};
        ImprimirComoLista(rejilla, titulos, anchos, alineaciones, filas, QStringLiteral("Listado"));
        const auto textos = Textos(e.impresion);
        // 764 pixels is the sum of the widths, 20.21 cm, so k = 20 / 20.21 = 0.9895 and the
        // 10-point type becomes 9.895.
        const double k = 20.0 / Cm(764);
        // The edge and the text width shrink by k but the 0.2 cm indent does not. For "Importe" in
        // a list view: 3.770 - 1.466 - 0.2 = 2.10 cm; in a grid 2.30 cm.
        const auto derecha = [&](double pixeles, const char* t) { return Cm(pixeles) * k - Ancho(QString::fromUtf8(t), 10 * k) - sangria; };
        struct Celda {
            const char* texto;
            double x;
        };
        // Left-aligned texts start at the sum of the widths before them, right-aligned ones are
        // measured back from their own right edge. The zero-width last column starts where the
        // page's usable width ends, at exactly 20 cm.
        const std::vector<Celda> celdas{
            {"Código", 0},
            {"Importe", derecha(144, "Importe")},
            {"Descripción", Cm(144) * k},
            {"Notas", derecha(694, "Notas")},
            {"Extra", Cm(694) * k},
            {"Cero", 20},
            {"A1", 0},
            {"12,50", derecha(144, "12,50")},
            {"Tablero de pino", Cm(144) * k},
            {"ok", derecha(694, "ok")},
            {"nunca", Cm(694) * k},
            {"cero", 20},
        };
        for (const Celda& c : celdas) {
            const Primitiva* p = Buscar(textos, QString::fromUtf8(c.texto));
            QVERIFY2(p, c.texto);
            QVERIFY2(Cerca(p->x1, c.x), qPrintable(QStringLiteral("%1 en %2, no %3").arg(QString::fromUtf8(c.texto)).arg(p->x1).arg(c.x)));
            QVERIFY2(Cerca(p->fuente.tamano, 10 * k), c.texto);
        }
        QVERIFY(Cerca(Buscar(textos, QStringLiteral("Código"))->y1, kYH));
        // The page header keeps its type.
        QCOMPARE(Buscar(textos, QStringLiteral("Página: 1"))->fuente.tamano, 10.0);
        COMPROBAR_MENSAJES(e);
    }

    // A listing of 13 columns, wider than the page: each column is either
    // printed, heading and cell, or named as left out; none goes unsaid.
    void trece_data() {
        QTest::addColumn<bool>("rejilla");
        QTest::addColumn<int>("ancho");      // of each column, in pixels
        QTest::addColumn<bool>("todas");     // every column printed
        // 13 x 2,12 cm fits in smaller type; 13 x 10,58 cm not even at 5 points.
        QTest::newRow("vista") << false << 80 << true;
        QTest::newRow("rejilla") << true << 80 << true;
        QTest::newRow("vista muy ancha") << false << 400 << false;
        QTest::newRow("rejilla muy ancha") << true << 400 << false;
    }
    void trece() {
        QFETCH(bool, rejilla);
        QFETCH(int, ancho);
        QFETCH(bool, todas);
        Entorno e;
        QStringList titulos{"Numero", "Fecha", "Proveedor"};
        for (const char* t : {"Base 4%", "Base 10%", "Base 21%", "IVA 4%", "IVA 10%", "IVA 21%", "RE 0.5%", "RE 1%", "RE 4%", "Total"})
            titulos << QString::fromLatin1(t);
        QStringList celdas;
        // The cells are named by column number, c0 to c12, so that each can be found on its own
        // and paired with its heading.
        for (int c = 0; c < titulos.size(); ++c) celdas << QStringLiteral("c%1").arg(c);
        const QList<int> anchos(titulos.size(), ancho);
        const QList<int> alineaciones(titulos.size(), Izquierda);
        // A message is expected only when columns are left out, so an answer is lined up just for
        // those cases.
        if (!todas) e.ui.Responder(ui::Respuesta::Aceptar);
        ImprimirComoLista(rejilla, titulos, anchos, alineaciones, {celdas}, QStringLiteral("Desglose"));
        const auto textos = Textos(e.impresion);
        QStringList nombradas;
        const QString aviso = QStringLiteral("No caben en la página y no se han impreso las columnas: ");
        // Takes the column names back out of the message: cut the fixed start, drop the final full
        // stop, split at the commas. The stop in "RE 0.5%" survives because a single character is
        // chopped from the end.
        for (const QString& m : e.Textos()) {
            QVERIFY2(m.startsWith(aviso) && m.endsWith(QLatin1Char('.')), qPrintable(m));
            nombradas += m.mid(aviso.size()).chopped(1).split(QStringLiteral(", "));
        }
        for (int c = 0; c < titulos.size(); ++c) {
            const bool impresa = Buscar(textos, titulos[c]) && Buscar(textos, celdas[c]);
            // The inequality of two bools demands exactly one of them: a column that is both
            // printed and named fails, and so does one that is neither. A heading printed without
            // its cell counts as not printed.
            QVERIFY2(impresa != nombradas.contains(titulos[c]), qPrintable(titulos[c]));
            // A printed column must also end on the paper, within the 21 cm of the page, at
            // whatever size its cell was given.
            if (impresa) QVERIFY(Buscar(textos, celdas[c])->x1 + Ancho(celdas[c], Buscar(textos, celdas[c])->fuente.tamano) <= 21.0);
        }
        QCOMPARE(nombradas.isEmpty(), todas);
        COMPROBAR_MENSAJES(e);
    }

    // A width-0 column prints at its left edge, which is the next one's too,
    // and a text wider than its column is not cut.
    void anchoCero() {
        Entorno e;
        // With a first column of width zero both columns start at 0, so all four texts are
        // expected there, one over another. The comparison below can be exact because no fractions
        // are added up.
        auto t = Rejilla(10, {QStringLiteral("Oculta"), QStringLiteral("B")}, {0, 40}, {Izquierda, Izquierda},
                         {{QStringLiteral("un texto muy largo"), QStringLiteral("b")}}, 20);
        ImprimirListado(t.get(), QStringLiteral("Listado"), QString(), QString(), QString(), QString());
        const auto textos = Textos(e.impresion);
        for (const char* s : {"Oculta", "B", "un texto muy largo", "b"}) {
            const Primitiva* p = Buscar(textos, QString::fromUtf8(s));
            QVERIFY2(p && p->x1 == 0.0, s);
        }
        COMPROBAR_MENSAJES(e);
    }

    // A design width in twips goes on screen as the nearest whole pixel and
    // comes back from it, 15 twips a pixel, as the printed column's cm and
    // the file's characters (12 twips a point make one): 850 twips show as
    // 57 pixels, print 855 twips on and write 7 characters at 10 points.
    void anchosDeDiseno_data() {
        QTest::addColumn<double>("twips");
        QTest::addColumn<int>("pixeles");
        QTest::addColumn<int>("caracteres");
        QTest::newRow("número de documento") << 850.0 << 57 << 7;
        // 1000 / 15 = 66.7 rounds to 67 pixels, which are 1005 twips. At 10 points a character
        // takes 120 twips, so 8.4 characters are cut to 8. Pixels are rounded to the nearest,
        // characters downwards.
        QTest::newRow("código de búsqueda") << 1000.0 << 67 << 8;
        QTest::newRow("fecha") << 1050.0 << 70 << 8;
        QTest::newRow("cuenta") << 1100.0 << 73 << 9;
        QTest::newRow("obra") << 2000.0 << 133 << 16;
        QTest::newRow("importe") << 2300.0 << 153 << 19;
        QTest::newRow("empresa") << 3000.0 << 200 << 25;
        QTest::newRow("nombre de búsqueda") << 3700.0 << 247 << 30;
    }
    void anchosDeDiseno() {
        QFETCH(double, twips);
        QFETCH(int, pixeles);
        QFETCH(int, caracteres);
        Entorno e;
        // The list is made without a parent, so the unique_ptr is its owner.
        std::unique_ptr<QTreeWidget> v(figuras::CrearLista(QStringLiteral("lvPrueba"), nullptr));
        // The font has to be set here because the number of characters in the file depends on it;
        // the counts in the data hold for 10 points.
        v->setFont(Fuente(10));
        // The second column is a marker: its left edge is the right edge of the first, the width
        // under test. Its own 1000 twips come to 8 characters in every case, the number used for
        // the expected heading line.
        figuras::PonerColumnas(v.get(), {{QStringLiteral("A"), ui::Twips(twips), false}, {QStringLiteral("B"), ui::Twips(1000), false}});
        QCOMPARE(v->header()->sectionSize(0), pixeles);
        ImprimirListadoEmpresa(v.get(), QStringLiteral("Listado"), false, QString(), QString(), QString(), QString());
        const Primitiva* b = Buscar(Textos(e.impresion), QStringLiteral("B"));
        QVERIFY(b);
        QVERIFY2(Cerca(b->x1, pixeles * 15.0 / 567.0), qPrintable(QString::number(b->x1)));
        ExportarListado(v.get(), QStringLiteral("anchos.txt"), QStringLiteral("Listado"), false, {}, {}, {}, {});
        const QByteArray cabecera = (QStringLiteral("A").leftJustified(caracteres) + QStringLiteral("B").leftJustified(8)).toLatin1() + "\r\n";
        // The line break placed before the headings ties them to the start of a line, so padding
        // on the left would not slip through.
        QVERIFY2(pruebas::Contenido(QStringLiteral("anchos.txt")).contains("\r\n" + cabecera), pruebas::Contenido(QStringLiteral("anchos.txt")).constData());
        COMPROBAR_MENSAJES(e);
    }

    // Rows of a list view keep their on-screen heights, measured without
    // showing the view.
    void altoDeFilas() {
        Entorno e;
        auto v = Vista(9, {QStringLiteral("Código"), QStringLiteral("Importe")}, {64, 80}, {Izquierda, Derecha},
                       {{"A", "1"}, {"B", "2"}, {"C", "3"}});
        // One cell in the larger font is enough to raise the row, as a row is as high as its
        // tallest cell.
        v->topLevelItem(1)->setFont(1, Fuente(20));  // a taller second row
        ImprimirListadoEmpresa(v.get(), QStringLiteral("Listado"), false, QString(), QString(), QString(), QString());
        QVERIFY(!v->isVisible());
        // The view is shown only after printing, to read the real row heights from the screen.
        // Showing it earlier would defeat the check that printing can measure a hidden view.
        v->show();
        QCoreApplication::processEvents();
        QList<double> alto;
        for (int r = 0; r < 3; ++r) alto << Cm(v->visualRect(v->model()->index(r, 0)).height());
        // Guards the test itself: if the larger font did not change the height, equal rows would
        // pass below without proving anything.
        QVERIFY(alto[1] > alto[0]);
        const auto textos = Textos(e.impresion);
        const Primitiva* a = Buscar(textos, QStringLiteral("A"));
        const Primitiva* b = Buscar(textos, QStringLiteral("B"));
        const Primitiva* c = Buscar(textos, QStringLiteral("C"));
        const Primitiva* encabezado = Buscar(textos, QStringLiteral("Código"));
        QVERIFY(a && b && c && encabezado);
        const double finEncabezado = encabezado->y1 + Linea(9);
        // Each row moves down by its own height before its text is printed. The gap before B is
        // therefore the height of B, the tall one, and not that of A.
        QVERIFY2(Cerca(a->y1, finEncabezado + alto[0]), qPrintable(QString::number(a->y1 - finEncabezado)));
        QVERIFY(Cerca(b->y1, a->y1 + alto[1]));
        QVERIFY(Cerca(c->y1, b->y1 + alto[2]));
        COMPROBAR_MENSAJES(e);
    }

    void seleccion_data() {
        QTest::addColumn<QList<int>>("seleccionadas");
        QTest::addColumn<bool>("solo");
        QTest::addColumn<QStringList>("impresas");
        QTest::newRow("ninguna seleccionada") << QList<int>{} << true << QStringList{};
        QTest::newRow("primera y tercera") << QList<int>{0, 2} << true << QStringList{"A", "C"};
        QTest::newRow("todas pese a la selección") << QList<int>{1} << false << QStringList{"A", "B", "C"};
    }
    void seleccion() {
        QFETCH(QList<int>, seleccionadas);
        QFETCH(bool, solo);
        QFETCH(QStringList, impresas);
        Entorno e;
        auto v = Vista(10, {QStringLiteral("Letra")}, {64}, {Izquierda}, {{"A"}, {"B"}, {"C"}}, seleccionadas);
        // A foot is printed in every case so that the last text is known, and the loop below can
        // stop just before it.
        ImprimirListadoEmpresa(v.get(), QStringLiteral("Listado"), solo, QString(), QString(), QStringLiteral("Pie"), QString());
        const auto textos = Textos(e.impresion);
        const Primitiva* encabezado = Buscar(textos, QStringLiteral("Letra"));
        QVERIFY(encabezado);
        // The list has a single column, so each text after its one heading is a row.
        const int desde = static_cast<int>(encabezado - textos.data()) + 1;
        QStringList filas;
        // The bottom of the heading line stands in as position zero. The first gap is then one row
        // height, against which the later gaps are measured.
        std::vector<double> y{encabezado->y1 + Linea(10)};
        for (std::size_t i = static_cast<std::size_t>(desde); i + 1 < textos.size(); ++i) {
            filas << textos[i].texto;
            y.push_back(textos[i].y1);
        }
        QCOMPARE(filas, impresas);
        // Skipped rows leave no gap.
        for (std::size_t i = 2; i < y.size(); ++i) QVERIFY(Cerca(y[i] - y[i - 1], y[1] - y[0]));
        // With nothing selected y holds its starting value alone, and the foot is expected right
        // at the end of the headings.
        QCOMPARE(textos.back().texto, QStringLiteral("Pie"));
        // The foot line comes one line below the last row, or below the headings.
        QVERIFY(Cerca(textos.back().y1, filas.isEmpty() ? y[0] : y.back() + Linea(10)));
        COMPROBAR_MENSAJES(e);
    }

    void pies_data() {
        QTest::addColumn<QString>("pie1");
        QTest::addColumn<QString>("pie2");
        QTest::addColumn<QStringList>("impresos");
        // An empty first foot takes no space: "Fin" is expected on the first line below the rows,
        // where "Total" would otherwise be.
        QTest::newRow("solo el segundo") << QString() << QStringLiteral("Fin") << QStringList{"Fin"};
        QTest::newRow("solo el primero") << QStringLiteral("Total") << QString() << QStringList{"Total"};
        QTest::newRow("los dos") << QStringLiteral("Total") << QStringLiteral("Fin") << QStringList{"Total", "Fin"};
        QTest::newRow("ninguno") << QString() << QString() << QStringList{};
    }
    void pies() {
        QFETCH(QString, pie1);
        QFETCH(QString, pie2);
        QFETCH(QStringList, impresos);
        Entorno e;
        auto t = Rejilla(10, {QStringLiteral("A"), QStringLiteral("B")}, {40, 40}, {Izquierda, Derecha},
                         {{"x", "1"}, {"y", "2"}}, 30);
        ImprimirListado(t.get(), QStringLiteral("Listado"), QString(), QString(), pie1, pie2);
        const auto textos = Textos(e.impresion);
        const Primitiva* ultima = Buscar(textos, QStringLiteral("2"));
        QVERIFY(ultima);
        // "2" is the last cell of the last row, so what follows it can be nothing but feet.
        // Comparing the count also catches an empty foot printed as a blank text.
        const std::size_t desde = static_cast<std::size_t>(ultima - textos.data()) + 1;
        QCOMPARE(textos.size() - desde, static_cast<std::size_t>(impresos.size()));
        for (int i = 0; i < impresos.size(); ++i) {
            const Primitiva& p = textos[desde + static_cast<std::size_t>(i)];
            QCOMPARE(p.texto, impresos[i]);
            QCOMPARE(p.x1, 0.0);
            QVERIFY(Cerca(p.y1, ultima->y1 + (i + 1) * Linea(10)));
        }
        COMPROBAR_MENSAJES(e);
    }

    void empresa_data() {
        QTest::addColumn<QStringList>("opciones");  // razón social, domicilio, población, teléfono, NIF
        QTest::addColumn<QStringList>("lineas");
        QTest::newRow("todas")
            << QStringList{"Si", "Si", "Si", "Si", "Si"}
            << QStringList{"Carpintería Ruiz S.L.", "C/ Mayor 3", "08012  Barcelona  Barcelona", "Tlf: 933 000 111  Fax: ",
                           "NIF/CIF: B12345678"};
        // Lines switched off leave no gap, so the NIF is expected directly under the town.
        QTest::newRow("población y NIF")
            << QStringList{"No", "", "Si", "No", "Si"}
            << QStringList{"08012  Barcelona  Barcelona", "NIF/CIF: B12345678"};
        // The options are compared exactly: another case, a leading space or an empty value all
        // mean no.
        QTest::newRow("ninguna exactamente Si") << QStringList{"si", "SI", " Si", "No", ""} << QStringList{};
    }
    void empresa() {
        QFETCH(QStringList, opciones);
        QFETCH(QStringList, lineas);
        // The order matters twice: it pairs each key with its entry in opciones, and it is the
        // order in which the lines are printed.
        const char* claves[] = {"RazonSocialCabeceraEmpresa", "DomicilioCabeceraEmpresa", "PoblacionCabeceraEmpresa",
                                "TelefonoCabeceraEmpresa", "NIFCabeceraEmpresa"};
        for (int i = 0; i < 5; ++i) GuardarOpcion(QString::fromUtf8(claves[i]), opciones[i]);
        gRutaEmpresa = pruebas::CrearEmpresa(1);
        // The postal code is stored as the number 8012 and expected in print as 08012, filled up
        // to five digits. No fax number is set here, and its label is printed all the same.
        BaseDatosCompartida().Execute("UPDATE \"Datos Empresa\" SET \"Razon Social\" = ?, Domicilio = ?, "
                                      "\"Codigo Postal\" = ?, Poblacion = ?, Provincia = ?, \"Telefono 1\" = ?, NIF = ?",
                                      {QStringLiteral("Carpintería Ruiz S.L."), QStringLiteral("C/ Mayor 3"), 8012,
                                       QStringLiteral("Barcelona"), QStringLiteral("Barcelona"), QStringLiteral("933 000 111"),
                                       QStringLiteral("B12345678")});
        // Each call has its own Entorno, so the two recordings do not mix. It is gone when the
        // lambda returns, which is why the messages are passed out and the texts returned as
        // copies.
        const auto imprimir = [](bool datosEmpresa, QStringList& mensajes) {
            Entorno e;
            auto v = Vista(10, {QStringLiteral("Código")}, {64}, {Izquierda}, {{"A1"}});
            ImprimirListadoEmpresa(v.get(), QStringLiteral("Obras"), false, QStringLiteral("Sub"), QString(), QString(),
                                   QString(), true, true, datosEmpresa);
            mensajes << e.Textos();
            return Textos(e.impresion);
        };
        QStringList mensajes;
        const auto sin = imprimir(false, mensajes);
        const auto con = imprimir(true, mensajes);
        QCOMPARE(mensajes, QStringList{});
        // Each line switched on adds one text and nothing else, which is what makes the index
        // shift further down valid.
        QCOMPARE(con.size(), sin.size() + static_cast<std::size_t>(lineas.size()));
        const double n = lineas.size();
        for (int i = 0; i < lineas.size(); ++i) {
            // The first three texts are the title block. The company lines come next, starting at
            // kY0, where the subtitle stands without them.
            const Primitiva& p = con[3 + static_cast<std::size_t>(i)];
            QCOMPARE(p.texto, lineas[i]);
            QCOMPARE(p.x1, 1.0);
            QVERIFY(Cerca(p.y1, kY0 + i * Linea(10)));
            QVERIFY(p.fuente.negrita && !p.fuente.subrayado);
        }
        // Everything else is the header without company lines, moved down by them.
        for (std::size_t i = 0; i < sin.size(); ++i) {
            const Primitiva& a = sin[i];
            // Texts before the company lines keep their index and height. Later ones are shifted
            // by the number of lines: with all five on, 5 x 0.423 = 2.12 cm further down.
            const Primitiva& b = con[i < 3 ? i : i + static_cast<std::size_t>(lineas.size())];
            QCOMPARE(b.texto, a.texto);
            QVERIFY(Cerca(b.x1, a.x1));
            QVERIFY(Cerca(b.y1, a.y1 + (i < 3 ? 0 : n * Linea(10))));
        }
    }

    // The second list continues the page of the first, in its own font, and
    // counts its own pages.
    void encadenadas() {
        Entorno e;
        auto a = Rejilla(10, {QStringLiteral("Fila"), QStringLiteral("Importe")}, {64, 80}, {Izquierda, Derecha},
                         Filas(QStringLiteral("A"), 30), 38);
        auto b = Rejilla(9, {QStringLiteral("Total"), QStringLiteral("Importe")}, {64, 80}, {Izquierda, Derecha},
                         Filas(QStringLiteral("B"), 30), 38);
        // The two closing bools say whether to end the document and whether to start with a page
        // header. Here the document stays open, and the second call does the reverse: no header at
        // the start, but it ends the job.
        ImprimirListado(a.get(), QStringLiteral("Ventas"), QString(), QString(), QStringLiteral("Fin de ventas"), QString(),
                        false, true);
        QVERIFY(impresion::ImpresoraAbierta());
        QCOMPARE(Contar(e.impresion, Primitiva::FinDocumento), 0);
        // Read between the two calls, because the second list must go on from exactly this height.
        const double yActual = impresion::Impresora().ActualY;
        ImprimirListado(b.get(), QStringLiteral("Totales"), QString(), QString(), QString(), QString(), true, false);
        QVERIFY(!impresion::ImpresoraAbierta());
        QCOMPARE(Contar(e.impresion, Primitiva::FinDocumento), 1);
        QCOMPARE(e.impresion.primitivas.back().tipo, Primitiva::FinDocumento);

        const auto textos = Textos(e.impresion);
        const Primitiva* pie = Buscar(textos, QStringLiteral("Fin de ventas"));
        const Primitiva* b1 = Buscar(textos, QStringLiteral("B1"));
        QVERIFY(pie && b1);
        QVERIFY(Cerca(yActual, pie->y1 + Linea(10)));
        // One row height below the end of the first list, with nothing in between: without the
        // initial header the column headings are left out too.
        QVERIFY(Cerca(b1->y1, yActual + Cm(38)));
        QCOMPARE(b1->x1, 0.0);
        QCOMPARE(b1->pagina, 2);
        QCOMPARE(b1->fuente.tamano, 9.0);
        QVERIFY(!b1->fuente.negrita && !b1->fuente.subrayado);
        QStringList paginas;
        for (const Primitiva& p : textos)
            if (p.texto.startsWith(QStringLiteral("Página: "))) paginas << QStringLiteral("%1 en %2").arg(p.texto).arg(p.pagina);
        // The second list takes the page it continues as its own page 1, so its first new page is
        // headed 2 although it is the third of the document.
        QCOMPARE(paginas, (QStringList{QStringLiteral("Página: 1 en 1"), QStringLiteral("Página: 2 en 2"),
                                       QStringLiteral("Página: 2 en 3")}));
        // The header of the second list's new page carries its own title.
        const Primitiva* titulo = Buscar(textos, QStringLiteral("Totales"), static_cast<int>(b1 - textos.data()));
        QVERIFY(titulo && titulo->pagina == 3 && titulo->fuente.tamano == 13.0);
        QCOMPARE(Contar(e.impresion, Primitiva::Abandono), 0);
        COMPROBAR_MENSAJES(e);
    }

    // No printer: each list asks its PDF file, named after its title; the
    // dialog cancelled, nothing is printed and nothing said.
    void sinImpresora() {
        Entorno e;
        e.impresion.impresoras.clear();
        // The wait pointer is set beforehand so that the test can tell "left as it was" from "set
        // to normal" at the end.
        e.ui.EstablecerPuntero(ui::Puntero::Espera);
        // An empty file name is a cancelled dialog. There is one for each of the two lists, as
        // each asks for its own file.
        e.ui.ResponderFichero(QString());
        e.ui.ResponderFichero(QString());
        auto v = Vista(10, {QStringLiteral("A")}, {64}, {Izquierda}, {{"x"}});
        auto t = Rejilla(10, {QStringLiteral("A")}, {64}, {Izquierda}, {{"x"}}, 20);
        ImprimirListadoEmpresa(v.get(), QStringLiteral("Listado"), false, QString(), QString(), QString(), QString());
        ImprimirListado(t.get(), QStringLiteral("Anotaciones"), QString(), QString(), QString(), QString());
        QStringList propuestos;
        // Only the file name is compared, so the folder proposed by the dialog does not matter.
        for (const ui::FicheroMostrado& f : e.ui.Ficheros()) propuestos << QFileInfo(f.inicial).fileName();
        QCOMPARE(propuestos, (QStringList{QStringLiteral("Listado.pdf"), QStringLiteral("Anotaciones.pdf")}));
        QVERIFY(e.Textos().isEmpty());
        QVERIFY(e.impresion.primitivas.empty());
        QVERIFY(!impresion::ImpresoraAbierta());
        QCOMPARE(e.ui.PunteroActual(), ui::Puntero::Espera);
        COMPROBAR_MENSAJES(e);
    }

    // A failure half-way drops the job and reports the error.
    void error_data() {
        QTest::addColumn<bool>("conEmpresa");
        QTest::addColumn<QString>("mensaje");  // start of the report
        QTest::newRow("datos de empresa vacíos") << true << QStringLiteral("Se ha producido el error nº 3021.");
        // Only the start is compared in this case, so the number of the error is left open.
        QTest::newRow("sin empresa abierta") << false << QStringLiteral("Se ha producido el error nº ");
    }
    void error() {
        QFETCH(bool, conEmpresa);
        QFETCH(QString, mensaje);
        // The company data is read for the header only when one of its options is on, so without
        // this no error would arise.
        GuardarOpcion(QStringLiteral("RazonSocialCabeceraEmpresa"), QStringLiteral("Si"));
        if (conEmpresa) {
            gRutaEmpresa = pruebas::CrearEmpresa(1);
            // The table is left without its record, so the header finds nothing to read.
            BaseDatosCompartida().Execute("DELETE FROM \"Datos Empresa\"");
        }
        Entorno e;
        e.ui.Responder(ui::Respuesta::Aceptar);
        auto v = Vista(10, {QStringLiteral("A")}, {64}, {Izquierda}, {{"x"}});
        ImprimirListadoEmpresa(v.get(), QStringLiteral("Listado"), false, QString(), QString(), QString(), QString(), true,
                               true, true);
        QCOMPARE(e.Textos().size(), 1);
        QVERIFY2(e.Textos().front().startsWith(mensaje), qPrintable(e.Textos().front()));
        // The abandonment must be the last thing recorded, with no end of document anywhere. The
        // error comes while the header is being made, so the row "x" must not have been printed
        // either.
        QCOMPARE(e.impresion.primitivas.back().tipo, Primitiva::Abandono);
        QCOMPARE(Contar(e.impresion, Primitiva::FinDocumento), 0);
        QVERIFY(!Buscar(Textos(e.impresion), QStringLiteral("x")));
        QVERIFY(!impresion::ImpresoraAbierta());
        QCOMPARE(e.ui.PunteroActual(), ui::Puntero::Normal);
        COMPROBAR_MENSAJES(e);
    }

    void fuenteRestaurada_data() {
        QTest::addColumn<bool>("cabeceraInicial");
        QTest::newRow("con cabecera") << true;
        QTest::newRow("sin cabecera") << false;
    }
    void fuenteRestaurada() {
        QFETCH(bool, cabeceraInicial);
        Entorno e;
        // The font set here differs from the list's in name, size and weight, so leftovers of the
        // printing would show in the comparison at the end.
        impresion::FuenteImpresion previa;
        previa.nombre = QStringLiteral("Courier New");
        previa.tamano = 7;
        previa.negrita = true;
        previa.subrayado = false;
        impresion::Impresora().EstablecerFuente(previa);
        auto v = Vista(10, {QStringLiteral("A")}, {64}, {Izquierda}, {{"x"}});
        // The first bool is false to keep the job open, so that the font can be read from the same
        // printer afterwards. The second one runs the test with and without the header, which
        // changes fonts on its own.
        ImprimirListadoEmpresa(v.get(), QStringLiteral("Listado"), false, QString(), QString(), QString(), QString(), false,
                               cabeceraInicial);
        const Primitiva* fila = Buscar(Textos(e.impresion), QStringLiteral("x"));
        QVERIFY(fila && fila->fuente.nombre == QLatin1String("Arial") && fila->fuente.tamano == 10.0 && !fila->fuente.negrita);
        QVERIFY(impresion::ImpresoraAbierta());
        const impresion::FuenteImpresion despues = impresion::Impresora().Fuente();
        QCOMPARE(despues.nombre, previa.nombre);
        QCOMPARE(despues.tamano, previa.tamano);
        QCOMPARE(despues.negrita, previa.negrita);
        QCOMPARE(despues.subrayado, previa.subrayado);
        COMPROBAR_MENSAJES(e);
    }

    void medirTexto() {
        Entorno e;
        impresion::FuenteImpresion f;
        f.tamano = 12;
        f.negrita = true;
        impresion::Impresora().EstablecerFuente(f);
        // "Hola" at 12 points measures 4 x 12 x 0.6 x 2.54 / 72 = 1.016 cm, and half of that at 6.
        // The result follows the font set on the printer at the time of the call.
        QVERIFY(Cerca(MedirTexto(QStringLiteral("Hola")), Ancho(QStringLiteral("Hola"), 12)));
        f.tamano = 6;
        impresion::Impresora().EstablecerFuente(f);
        QVERIFY(Cerca(MedirTexto(QStringLiteral("Hola")), Ancho(QStringLiteral("Hola"), 6)));
        QCOMPARE(MedirTexto(QString()), 0.0);
        // Measuring must leave no trace in the recording.
        QVERIFY(e.impresion.primitivas.empty());
    }
};

// Look-up lists fetch their rows on demand; both outputs read them all, under
// the wait pointer.
class PruebaListadoPerezoso : public QObject {
    Q_OBJECT
private slots:
    void todasLasFilas_data() {
        QTest::addColumn<bool>("imprimir");
        QTest::newRow("fichero") << false;
        QTest::newRow("impresora") << true;
    }
    void todasLasFilas() {
        QFETCH(bool, imprimir);
        Entorno e;
        // Declared before the view, so it is destroyed after it. Five rows need two fetches, the
        // second one for a single row, which covers the uneven end.
        ModeloPerezoso modelo(5);
        QTreeView v;
        v.setFont(Fuente(8));
        v.setModel(&modelo);
        v.header()->setStretchLastSection(false);
        // The widths are set after the model because the header has no sections to resize until
        // then.
        v.setColumnWidth(0, 64);
        v.setColumnWidth(1, 80);
        // Confirms that attaching the model has not loaded anything by itself; otherwise the test
        // would not show that the output does the fetching.
        QCOMPARE(modelo.rowCount(QModelIndex()), 2);
        if (imprimir) {
            ImprimirListadoEmpresa(&v, QStringLiteral("Buscar"), false, QString(), QString(), QString(), QString());
            // Neither the title, the headings nor the amounts begin with R, so this picks out the
            // first column of each row.
            QStringList filas;
            for (const Primitiva& p : Textos(e.impresion))
                if (p.texto.startsWith(QLatin1Char('R'))) filas << p.texto;
            QCOMPARE(filas, (QStringList{"R1", "R2", "R3", "R4", "R5"}));
            const Primitiva* importe = Buscar(Textos(e.impresion), QStringLiteral("5"));
            QVERIFY(importe && Cerca(importe->x1, Cm(144) - Ancho(QStringLiteral("5"), 8) - 0.2));
        } else {
            // The widths are 10 and 12 characters at 8 points, so "R1" is followed by 19 spaces
            // before its number: 8 to fill the first column and 11 to push the digit to the right.
            ExportarListado(&v, QStringLiteral("buscar.txt"), QStringLiteral("Buscar"), false, {}, {}, {}, {});
            QCOMPARE(pruebas::Contenido(QStringLiteral("buscar.txt")),
                     Titulo("Buscar") + QByteArray("C\xF3" "digo    " "     Importe\r\n\r\n") +
                         Lineas({"R1                   1", "R2                   2", "R3                   3",
                                 "R4                   4", "R5                   5", ""}));
        }
        // all_of is true for an empty list, so this must be checked first for the next line to
        // mean anything.
        QVERIFY(!modelo.punteros.isEmpty());
        QVERIFY(std::all_of(modelo.punteros.begin(), modelo.punteros.end(), [](ui::Puntero p) { return p == ui::Puntero::Espera; }));
        QCOMPARE(e.ui.PunteroActual(), ui::Puntero::Normal);
        COMPROBAR_MENSAJES(e);
    }
};

// The three classes carry Q_OBJECT and are defined in a source file, so the moc include at the end
// has to stay below them.
REGISTRAR_PRUEBA(PruebaExportarListado)
REGISTRAR_PRUEBA(PruebaImprimirListado)
REGISTRAR_PRUEBA(PruebaListadoPerezoso)

}  // namespace PRUEBA_UNICA

#include "tst_Listados.moc"
