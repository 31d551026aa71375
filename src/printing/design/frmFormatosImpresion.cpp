/*
 * Edits the print formats of documents: one database row per format and three grids with the items
 * of its header, detail and foot. The record cycle, CicloFormatos, shows, checks and writes the
 * row; showing it ends in MostrarFormato, which reads the items by code and fills the grids, and a
 * save collects them again through Filas. In between the items live in the grid cells, so an open
 * editor has to be committed before rows are read, moved or saved. The document class decides
 * which fields an item can name, whether the delivery notes' check box is enabled and which area
 * tabs can be opened.
 */
#include "printing/design/frmFormatosImpresion.h"

#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modRutinasAPI.h"
#include "core/modVariablesPublicas.h"
#include "gui/AnchosColumnas.h"
#include "gui/BarraFichero.h"
#include "gui/RegistroVentanas.h"
#include "gui/RejillaEditable.h"
#include "gui/modDialogos.h"
#include "gui/modRutinasVentanas.h"
#include "platform/printer/Impresion.h"
#include "platform/system/Sistema.h"
#include "platform/ui/Interfaz.h"
#include "printing/html/modDocumentoHTML.h"
#include "printing/modImprimirDocumento.h"
#include "platform/ui/Medidas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

namespace {

// Indices shared by the controls and the field list of DatosFormatos; the remaining boxes, 1 to 5,
// 7 and 8, are written as plain numbers. 10 and 11 are not in that list, because the cycle writes
// the two check boxes itself.
constexpr int kCodigo = 0;
constexpr int kImagen = 6;
constexpr int kFichero = 9;
constexpr int kTamano = 10;
constexpr int kDetalle = 11;

const QString kTabla = QStringLiteral("Formatos Impresion Documentos");

// True for the boxes in centimetres: 2 to 5 are the page's width and height and the heights of
// header and foot, 7 and 8 the picture's position. Index 6 lies between them but holds the
// picture's path.
bool EsMedida(int indice) { return (indice >= 2 && indice <= 5) || indice == 7 || indice == 8; }

// Describes the table and its fields to the master cycle. The entry with index 8 matters beyond
// its own column: CicloFormatos::AsignarCampo writes the two check boxes on reaching it, so
// without that entry neither would be stored.
DatosMaestro DatosFormatos() {
    DatosMaestro d;
    d.textos = {kTabla,
                QStringLiteral("formato "),
                QStringLiteral("del "),
                QStringLiteral("un "),
                QStringLiteral("el "),
                QStringLiteral("mostrado "),
                QStringLiteral("primer "),
                QStringLiteral("ultimo "),
                QStringLiteral("nuevo "),
                QStringLiteral("Codigo")};
    d.mensajeModificado = PreguntaModificaciones(GeneroSustantivo::Masculino, QStringLiteral("formato"));
    d.anchoCodigo = 6;
    d.cargarEnPrimero = true;
    d.preguntaDuplicado = QStringLiteral("Introduzca el código del nuevo formato");
    using T = TipoCampoMaestro;
    // The writing order of the row; the two check boxes are the cycle's own
    // (a new format keeps the ticks of the one shown before).
    d.campos = {{kCodigo, QStringLiteral("Codigo"), T::Largo},
                {1, QStringLiteral("Descripcion"), T::Texto},
                {kFichero, QStringLiteral("Fichero"), T::ListaTexto},
                {2, QStringLiteral("Ancho"), T::Single},
                {3, QStringLiteral("Alto"), T::Single},
                {4, QStringLiteral("Alto Cabecera"), T::Single},
                {5, QStringLiteral("Alto Pie"), T::Single},
                {kImagen, QStringLiteral("Archivo Imagen"), T::Texto},
                {7, QStringLiteral("Horizontal Imagen"), T::Single},
                {8, QStringLiteral("Vertical Imagen"), T::Single}};
    return d;
}

// Column widths in the designer's twips, in whole pixels; Negrita and
// Cursiva are narrower in the header grid.
int AnchoColumna(int columna, bool cabecera) {
    // The position in the array is the column number. At 15 twips to the pixel, 1800 gives 120
    // pixels and 1650 gives 110, while 850 gives 56.67 and is cut to 56. The narrower header
    // columns, at 750, come to 50.
    static const int anchos[formatos::kColumnasItem] = {1800, 1650, 850, 750, 900, 1500, 700, 850, 850, 850, 1050, 1000, 1300};
    if (cabecera && (columna == formatos::kColNegrita || columna == formatos::kColCursiva)) return ui::Twips(750).PixelesTruncados();
    return ui::Twips(anchos[columna]).PixelesTruncados();
}

bool ColumnaDerecha(int columna) { return columna == formatos::kColTamano || formatos::ColumnaCoordenada(columna); }

// CrearRejilla applies this to the columns and Llenar to each new cell, so both follow the same
// rule: size and coordinates to the right, the rest to the left.
Qt::Alignment AlineacionCelda(int columna) { return (ColumnaDerecha(columna) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter; }

}  // namespace

// The master cycle with the format's own parts: the class list that may
// hold no class, the two check boxes, and the items shown after the row.
class CicloFormatos : public CicloMaestro {
public:
    CicloFormatos(frmFormatosImpresion& ventana, DatosMaestro datos) : CicloMaestro(ventana, std::move(datos)), w_(ventana) {}

protected:
    // The base goes first: MostrarFormato reads the class selected in comFichero, so the list has
    // to show the new row's class by then.
    void MostrarCampos() override {
        CicloMaestro::MostrarCampos();
        w_.MostrarFormato(rs_fichero());
    }

    void MostrarCampo(const CampoMaestro& c, const db::Valor& valor) override {
        if (c.indice == kFichero) {
            // A class outside the list selects none, and a save keeps it.
            w_.comFichero->setCurrentIndex(static_cast<int>(formatos::Clases().indexOf(valor.EsNulo() ? QString() : valor.Texto())));
            return;
        }
        CicloMaestro::MostrarCampo(c, valor);
    }

    // A save or duplicate takes the grids with an open editor's value in its
    // cell; a document format whose page leaves its lines no room is refused
    // at the box to change.
    bool CamposValidos() override {
        // Stands ahead of the class test because the grids are saved for every class, not only for
        // those whose page is checked.
        w_.ConfirmarEditores();
        if (!formatos::EsClaseDocumento(w_.comFichero->currentText())) return true;
        // An empty box is passed on as no value rather than as zero, so that FaltaPaginaFormato
        // can tell a missing measure from a measure of 0.
        const auto medida = [this](int indice) -> std::optional<float> {
            const QString texto = vista_.Texto(indice);
            if (texto.isEmpty()) return std::nullopt;
            return ASingle(texto);
        };
        const FaltaPagina falta = FaltaPaginaFormato(medida(3), medida(4), medida(5));
        if (falta == FaltaPagina::Ninguna) return true;
        Informar(TextoFaltaPagina(falta));
        // FaltaPagina::Alto sends the user to box 3, the page height; any other shortfall sends
        // them to box 4, the header height.
        vista_.Enfocar(falta == FaltaPagina::Alto ? 3 : 4);
        return false;
    }

    void AsignarCampo(const CampoMaestro& c) override {
        CicloMaestro::AsignarCampo(c);
        // Index 8 is the last entry of the field list, so the two extra columns are written once
        // for each pass over the fields, after all the others.
        if (c.indice != 8) return;
        // After the last box: the page check box, and the notes' detail only
        // where the class allows it. A field an older file lacks is left out.
        Omitir([&] { rs_fichero().SetField(QStringLiteral("Pagina Predeterminada"), db::Valor(w_.chkTamano->isChecked())); });
        // Each column has an Omitir of its own, so that a table lacking one of them still gets the
        // other.
        Omitir([&] {
            // Being enabled is tested as well as being ticked: comFichero_Click disables the box
            // without clearing it, and a tick left from another class would otherwise be stored
            // for one that has no such detail.
            rs_fichero().SetField(QStringLiteral("Detalle"), db::Valor(w_.chkDetalle->isEnabled() && w_.chkDetalle->isChecked()));
        });
    }

private:
    // The same window the base class receives, kept under its own type to reach the check boxes,
    // the class list and the grids. It is a reference, so the window has to outlive the cycle.
    frmFormatosImpresion& w_;
};

// The order of construction counts. comFichero_Click reads comFichero, comCampo, chkDetalle and
// the tabs, so its connections and its first call come after all of them exist. Form_Load comes
// last, when every control that shows a row is in place.
frmFormatosImpresion::frmFormatosImpresion(QWidget* padre)
    : frmMaestro({QStringLiteral("Formatos de Impresión de Documentos"), 9200, DatosFormatos(), TipoBarra::Formatos}, padre) {
    setObjectName(QStringLiteral("frmFormatosImpresion"));
    auto* codigo = qobject_cast<QLineEdit*>(bdCampo.at(kCodigo));
    LimitarLongitud(codigo, 13);
    etiCampo.at(1)->setText(QStringLiteral("Descripción:"));
    for (int i : {0, 1}) {
        QFont negrita = bdCampo.at(i)->font();
        negrita.setBold(true);
        bdCampo.at(i)->setFont(negrita);
    }
    LimitarLongitud(qobject_cast<QLineEdit*>(bdCampo.at(1)), 40);

    // The page, the class and the picture, above the area tabs.
    QGridLayout* g = RejillaCabecera();
    auto* fila1 = new QHBoxLayout;
    auto* etiFichero = new QLabel(QStringLiteral("Fichero:"), this);
    etiFichero->setObjectName(QStringLiteral("etiFichero"));
    LimpiarEstadoAlPasar(etiFichero);
    fila1->addWidget(etiFichero);
    comFichero = CrearLista(kFichero, QStringLiteral("comFichero"), formatos::Clases());
    fila1->addWidget(comFichero, 1);
    chkTamano = CrearCasilla(kTamano, QString::fromUtf8("chkTamaño"), QString::fromUtf8("Tamaño Página según Impresora"));
    fila1->addWidget(chkTamano);
    chkDetalle = CrearCasilla(kDetalle, QStringLiteral("chkDetalle"), QStringLiteral("Detalle de Albaranes en Factura"));
    fila1->addWidget(chkDetalle);
    g->addLayout(fila1, 1, 0, 1, 4);

    // Adds one measure to a row of the heading: label, number box and unit. The index ties the box
    // to its entry in DatosFormatos and to EsMedida. The box is no wider than the text 000.000,00
    // plus 16 pixels, which lets several measures share a row.
    const auto medida = [&](QHBoxLayout* fila, int indice, const QString& etiqueta, int longitud) {
        fila->addWidget(CrearEtiqueta(indice, etiqueta));
        QLineEdit* caja = CrearNumero(indice, longitud, true, true);
        caja->setMaximumWidth(caja->fontMetrics().horizontalAdvance(QStringLiteral("000.000,00")) + 16);
        fila->addWidget(caja);
        auto* cm = new QLabel(QStringLiteral("cm."), this);
        cm->setObjectName(QStringLiteral("etiCm_%1").arg(indice));
        LimpiarEstadoAlPasar(cm);
        fila->addWidget(cm);
    };
    auto* fila2 = new QHBoxLayout;
    medida(fila2, 2, QStringLiteral("Ancho:"), 17);
    medida(fila2, 3, QStringLiteral("Alto:"), 17);
    medida(fila2, 4, QStringLiteral("Alto Cabecera:"), 17);
    medida(fila2, 5, QStringLiteral("Alto Pie:"), 17);
    fila2->addStretch(1);
    g->addLayout(fila2, 2, 0, 1, 4);

    auto* fila3 = new QHBoxLayout;
    fila3->addWidget(CrearEtiqueta(kImagen, QStringLiteral("Arch. Imagen:")));
    fila3->addWidget(CrearCaja(kImagen, 100), 1);
    btnAbrir = new QToolButton(this);
    btnAbrir->setObjectName(QStringLiteral("btnAbrir_6"));
    btnAbrir->setText(QStringLiteral("..."));
    btnAbrir->setToolTip(QStringLiteral("Busca un archivo de imagen"));
    btnEditar = new QToolButton(this);
    btnEditar->setObjectName(QStringLiteral("btnEditar_6"));
    btnEditar->setText(QStringLiteral("Editar"));
    btnEditar->setToolTip(QStringLiteral("Edita el archivo de imagen"));
    for (QToolButton* b : {btnAbrir, btnEditar}) {
        // Neither button takes the focus: Tab passes over them, and a click leaves the focus in
        // the box that had it.
        b->setFocusPolicy(Qt::NoFocus);
        LimpiarEstadoAlPasar(b);
        fila3->addWidget(b);
    }
    connect(btnAbrir, &QToolButton::clicked, this, [this] { Proteger([this] { btnAbrir_Click(); }); });
    connect(btnEditar, &QToolButton::clicked, this, [this] { Proteger([this] { btnEditar_Click(); }); });
    medida(fila3, 7, QStringLiteral("Horizontal:"), 6);
    medida(fila3, 8, QStringLiteral("Vertical:"), 6);
    g->addLayout(fila3, 3, 0, 1, 4);

    // The grids' editors, filled once.
    const auto editor = [this](const QString& nombre, const QStringList& entradas) {
        auto* c = new QComboBox(this);
        c->setObjectName(nombre);
        c->addItems(entradas);
        c->hide();
        return c;
    };
    // Starts empty because its entries depend on the class and on the tab in view;
    // comFichero_Click fills it.
    comCampo = editor(QStringLiteral("comCampo"), {});
    // As many screen fonts as the printer reports, never more: the window
    // opens without a printer too.
    qsizetype cuenta = gFuentesPantalla.size();
    // When the printer cannot be asked, cuenta keeps the number of screen fonts it was given
    // above.
    Omitir([&] { cuenta = impresion::Actual().Fuentes().size(); });
    comFuente = editor(QStringLiteral("comFuente"), formatos::FuentesItem(gFuentesPantalla, cuenta, sistema::Actual().FuenteSans()));
    comAlineacion = editor(QStringLiteral("comAlineacion"), formatos::Alineaciones());
    comSiNo = editor(QStringLiteral("comSiNo"), formatos::SiNo());
    comColor = editor(QStringLiteral("comColor"), formatos::Colores());
    // An empty list gets -1, which is Qt's index for no selection.
    for (QComboBox* c : {comCampo, comFuente, comAlineacion, comSiNo, comColor}) c->setCurrentIndex(c->count() > 0 ? 0 : -1);

    // The three areas: the frame's first tab holds the header grid. Each
    // grid has its two row buttons beside it. Each tab has its key, so that
    // Alt and its initial shows it rather than a menu of the main window.
    tabFichero->setTabText(0, QStringLiteral("&Cabecera"));
    // CrearRejilla puts the pointers of the combo boxes into each grid's configuration, so the
    // lists above have to exist before these three calls.
    gridCabecera = CrearRejilla(QStringLiteral("gridCabecera"), AreaFormato::Cabecera);
    gridDetalle = CrearRejilla(QStringLiteral("gridDetalle"), AreaFormato::Detalle);
    gridPie = CrearRejilla(QStringLiteral("gridPie"), AreaFormato::Pie);
    // Builds the column of two row buttons for one area. nuevo and elimina are references to the
    // window's own pointers, set here so that BotonNuevo can find the button later. The click
    // handlers take area by value, as they run long after this call has returned.
    const auto botones = [this](QWidget* pagina, AreaFormato area, const QString& prefijo, QPushButton*& nuevo, QPushButton*& elimina) {
        auto* columna = new QVBoxLayout;
        const auto boton = [&](const QString& nombre, const QString& texto, const QString& consejo) {
            auto* b = new QPushButton(texto, pagina);
            b->setObjectName(nombre);
            b->setToolTip(consejo);
            // A click does not pull the focus out of an open editor; NuevaLinea and EliminaLinea
            // commit the edit themselves.
            b->setFocusPolicy(Qt::NoFocus);
            b->setMaximumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("+")) + 24);
            columna->addWidget(b);
            return b;
        };
        nuevo = boton(QStringLiteral("btn%1Nuevo").arg(prefijo), QStringLiteral("+"),
                      ConsejoAtajo(QString::fromUtf8("Nueva Línea"), QStringLiteral("nueva linea")));
        elimina = boton(QStringLiteral("btn%1Eliminar").arg(prefijo), QStringLiteral("-"), QString::fromUtf8("Eliminar Línea"));
        columna->addStretch(1);
        // A button marks the format even when nothing was inserted.
        connect(nuevo, &QPushButton::clicked, this, [this, area] {
            Proteger([this, area] {
                NuevaLinea(area);
                Ciclo().CampoCambiado();
            });
        });
        connect(elimina, &QPushButton::clicked, this, [this, area] {
            Proteger([this, area] {
                EliminaLinea(area);
                Ciclo().CampoCambiado();
            });
        });
        return columna;
    };
    RejillaGeneral()->addWidget(gridCabecera, 0, 0);
    RejillaGeneral()->addLayout(botones(General(), AreaFormato::Cabecera, QStringLiteral("Cab"), btnCabNuevo, btnCabEliminar), 0, 1);
    // The header is already tab 0, so adding the detail and then the foot makes them tabs 1 and 2.
    // AreaDePestana and MostrarFormato depend on those numbers, and a change of order here has to
    // be carried over to both.
    for (auto [grid, titulo, area, prefijo] :
         {std::tuple{gridDetalle, QStringLiteral("&Detalle"), AreaFormato::Detalle, QStringLiteral("Det")},
          std::tuple{gridPie, QStringLiteral("&Pie"), AreaFormato::Pie, QStringLiteral("Pie")}}) {
        auto* pagina = new QWidget(tabFichero);
        // count() is read before addTab, so with the header as the one tab so far the detail page
        // becomes tabFichero_1 and the foot page tabFichero_2.
        pagina->setObjectName(QStringLiteral("tabFichero_%1").arg(tabFichero->count()));
        auto* l = new QHBoxLayout(pagina);
        l->addWidget(grid, 1);
        QPushButton*& nuevo = area == AreaFormato::Detalle ? btnDetNuevo : btnPieNuevo;
        QPushButton*& elimina = area == AreaFormato::Detalle ? btnDetEliminar : btnPieEliminar;
        l->addLayout(botones(pagina, area, prefijo, nuevo, elimina));
        tabFichero->addTab(pagina, titulo);
    }

    // This signal also comes when MostrarCampo sets the index, so showing a row of another class
    // refills comCampo just as a choice by the user does.
    connect(comFichero, &QComboBox::currentIndexChanged, this, [this] { Proteger([this] { comFichero_Click(); }); });
    // An editor of the tab left never writes into the new tab's grid.
    connect(tabFichero, &QTabWidget::currentChanged, this, [this] {
        Proteger([this] {
            // The commit has to come before comFichero_Click, which clears comCampo: an edit still
            // open on that list would lose its choice.
            ConfirmarEditores();
            comFichero_Click();
        });
    });
    chkDetalle->setEnabled(false);
    // Called once by hand, because the list was filled before its signal was connected and
    // comCampo has no entries yet.
    Proteger([this] { comFichero_Click(); });
    Form_Load();
}

void frmFormatosImpresion::Registrar() {
    // The factory lets the window be opened by its name, by callers that do not know the class.
    RegistrarVentana(QStringLiteral("frmFormatosImpresion"), [](QWidget* padre) -> QWidget* { return new frmFormatosImpresion(padre); });
}

// Joins the grids to the record cycle. The write callback builds a FormatoImpresion from the cells
// and stores it under the key it is handed, not under the code in the box; the delete callback
// needs nothing but the key. The first one holds this window, so it must not be called once the
// window is gone.
std::unique_ptr<CicloMaestro> frmFormatosImpresion::CrearCiclo(DatosMaestro datos) {
    // Each save and delete takes the format's items with its row, as one.
    datos.escribirFilas = [this](const db::Valor& clave) {
        formatos::FormatoImpresion f;
        // All three areas are collected, whichever tab is in view and also when the class has the
        // detail and foot tabs disabled.
        for (AreaFormato a : {AreaFormato::Cabecera, AreaFormato::Detalle, AreaFormato::Pie}) f.Area(a) = Filas(a);
        f.Escribir(static_cast<std::int32_t>(clave.Entero()));
    };
    datos.eliminarFilas = [](const db::Valor& clave) { formatos::EliminarItems(static_cast<std::int32_t>(clave.Entero())); };
    return std::make_unique<CicloFormatos>(*this, std::move(datos));
}

// Any number other than 1 or 2 counts as the header, including the -1 that a tab widget without a
// current page returns.
AreaFormato frmFormatosImpresion::AreaDePestana(int pestana) {
    switch (pestana) {
    case 1: return AreaFormato::Detalle;
    case 2: return AreaFormato::Pie;
    default: return AreaFormato::Cabecera;
    }
}

RejillaEditable* frmFormatosImpresion::Rejilla(AreaFormato area) const {
    switch (area) {
    case AreaFormato::Detalle: return gridDetalle;
    case AreaFormato::Pie: return gridPie;
    case AreaFormato::Cabecera: break;
    }
    return gridCabecera;
}

RejillaEditable* frmFormatosImpresion::CrearRejilla(const QString& nombre, AreaFormato area) {
    // What each column's editor is: a list of the window, or the text box
    // with its key filter and commit form.
    RejillaEditable::Configuracion conf;
    conf.flechas = true;
    using C = RejillaEditable::Configuracion::Columna;
    // The three grids share these combo boxes, and comSiNo serves three columns in each, so an
    // edit left open in one grid holds a list that the others use too.
    const std::pair<int, QComboBox*> listas[] = {
        {formatos::kColCampo, comCampo},    {formatos::kColAlineacion, comAlineacion}, {formatos::kColFuente, comFuente},
        {formatos::kColNegrita, comSiNo},   {formatos::kColCursiva, comSiNo},          {formatos::kColSubrayado, comSiNo},
        {formatos::kColColor, comColor}};
    // The parts of a column are given by position: the list, the key filter, a flag set here only
    // for the coordinates, the function that gives the committed text, and the test of whether a
    // row can be edited.
    for (const auto& [columna, lista] : listas) conf.columnas[columna] = C{lista, {}, false, {}, {}};
    const auto decimal = [](int codigo, const QString& texto) { return FiltrarTeclaDecimal(codigo, true, texto); };
    // The column number is captured by value, since TextoConfirmado needs it at each commit, long
    // after this loop has ended.
    for (int columna : {formatos::kColHorizontal, formatos::kColVertical, formatos::kColFinHorizontal, formatos::kColFinVertical})
        conf.columnas[columna] = C{nullptr, decimal, true, [columna](const QString& t) { return formatos::TextoConfirmado(columna, t); }, {}};
    // The size keeps its text; only the keys typed in the box are filtered.
    conf.columnas[formatos::kColTamano] = C{nullptr, decimal, false, {}, {}};
    // Whether the text can be edited depends on the field named in the same row, so SeEdita
    // receives a row with only that cell filled in. The grid is looked up by area at the time of
    // the call, because it has not been created yet when this function is made.
    conf.columnas[formatos::kColTexto] = C{nullptr, {}, false, {}, [this, area](int fila) {
        formatos::FilaItem f;
        f[formatos::kColCampo] = Rejilla(area)->Texto(fila, formatos::kColCampo);
        return formatos::SeEdita(f, formatos::kColTexto);
    }};
    auto* r = new RejillaEditable(std::move(conf), this);
    // The name has to be set before inicio_rejilla, which compares it with gridCabecera to choose
    // the narrower bold and italic columns.
    r->setObjectName(nombre);
    for (int c = 0; c < formatos::kColumnasItem; ++c) r->EstablecerAlineacion(c, AlineacionCelda(c));
    inicio_rejilla(r);
    // A change typed in the box, or a choice in a list, marks the format.
    connect(r, &RejillaEditable::TextoEditado, this, [this] { Ciclo().CampoCambiado(); });
    return r;
}

void frmFormatosImpresion::inicio_rejilla(RejillaEditable* r) {
    r->setColumnCount(formatos::kColumnasItem);
    r->setHorizontalHeaderLabels(formatos::TitulosItem());
    r->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    r->verticalHeader()->hide();
    r->setEditTriggers(QAbstractItemView::NoEditTriggers);
    r->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int c = 0; c < formatos::kColumnasItem; ++c) r->setColumnWidth(c, AnchoColumna(c, r->objectName() == QLatin1String("gridCabecera")));
    // Every heading whole, the text taking the room left (on a small screen
    // the grid scrolls rather than the window), and a dozen lines in sight
    // when the window opens.
    AjustarColumnas(r, {}, formatos::kColTexto);
    r->EstablecerLineasVisibles(12);
    VaciarRejilla(r);
}

namespace {

void Llenar(RejillaEditable* r, const formatos::ItemsArea& filas) {
    // An edit open over rows that are replaced is dropped.
    r->Descartar();
    // Going through zero rows discards the old cells and the current cell, so nothing of the
    // previous content is left under the new rows.
    r->setRowCount(0);
    r->setRowCount(static_cast<int>(filas.size()));
    for (int f = 0; f < r->rowCount(); ++f)
        for (int c = 0; c < formatos::kColumnasItem; ++c) {
            auto* celda = new QTableWidgetItem(filas[static_cast<std::size_t>(f)][static_cast<std::size_t>(c)]);
            celda->setTextAlignment(AlineacionCelda(c));
            r->setItem(f, c, celda);
        }
    // The first cell becomes current on each refill. A caller that wants the cursor elsewhere, as
    // NuevaLinea and EliminaLinea do, has to place it afterwards.
    if (r->rowCount() > 0) r->setCurrentCell(0, 0);
}

}  // namespace

// ItemsArea(1) is one row of blank cells, not an empty list, so a cleared grid still has a line to
// stand on.
void frmFormatosImpresion::VaciarRejilla(RejillaEditable* r) { Llenar(r, formatos::ItemsArea(1)); }

void frmFormatosImpresion::PonerFilas(AreaFormato area, const formatos::ItemsArea& filas) {
    // An area without items shows one blank line, and Filas returns that line as a row like any
    // other.
    Llenar(Rejilla(area), filas.empty() ? formatos::ItemsArea(1) : filas);
}

// Reads only what is in the cells: text still in an open editor is missing until Confirmar has put
// it there. A position without a cell object keeps the default value of its row.
formatos::ItemsArea frmFormatosImpresion::Filas(AreaFormato area) const {
    const QTableWidget* r = Rejilla(area);
    formatos::ItemsArea filas(static_cast<std::size_t>(r->rowCount()));
    for (int f = 0; f < r->rowCount(); ++f)
        for (int c = 0; c < formatos::kColumnasItem; ++c)
            if (const QTableWidgetItem* celda = r->item(f, c)) filas[static_cast<std::size_t>(f)][static_cast<std::size_t>(c)] = celda->text();
    return filas;
}

void frmFormatosImpresion::LimpiarPestanas() {
    for (RejillaEditable* r : {gridCabecera, gridDetalle, gridPie}) VaciarRejilla(r);
}

AreaFormato frmFormatosImpresion::AreaMostrada() const { return AreaDePestana(tabFichero->currentIndex()); }

QPushButton* frmFormatosImpresion::BotonNuevo(AreaFormato area) const {
    switch (area) {
    case AreaFormato::Detalle: return btnDetNuevo;
    case AreaFormato::Pie: return btnPieNuevo;
    case AreaFormato::Cabecera: break;
    }
    return btnCabNuevo;
}

// Goes through all three grids and not just the visible one: when a tab change calls this, the new
// tab is already showing and the open edit belongs to a grid now out of sight.
void frmFormatosImpresion::ConfirmarEditores() {
    for (RejillaEditable* r : {gridCabecera, gridDetalle, gridPie})
        if (r) r->Confirmar();
}

void frmFormatosImpresion::NuevaLinea(AreaFormato area) {
    RejillaEditable* r = Rejilla(area);
    // The open editor into its own cell before any row moves.
    r->Confirmar();
    // Without a current cell Qt returns -1 for row and column; both are raised to 0, so the
    // insertion starts from the first line.
    const int fila = std::max(r->currentRow(), 0);
    const int columna = std::max(r->currentColumn(), 0);
    formatos::ItemsArea filas = Filas(area);
    // InsertarLinea works on the copy and returns the index of the new line, or nothing if it
    // added none. In the first case the grid is refilled and the cursor goes to the field column
    // of that line; in the second the grid is left as it is and the cursor stays put.
    if (const std::optional<int> nueva = formatos::InsertarLinea(filas, fila)) {
        PonerFilas(area, filas);
        r->setCurrentCell(*nueva, formatos::kColCampo);
    } else {
        r->setCurrentCell(fila, columna);
    }
    r->scrollToItem(r->currentItem());
    r->setFocus(Qt::OtherFocusReason);
}

void frmFormatosImpresion::EliminaLinea(AreaFormato area) {
    RejillaEditable* r = Rejilla(area);
    r->Confirmar();
    formatos::ItemsArea filas = Filas(area);
    // The result is the row to stand on after the deletion. It is applied after PonerFilas, which
    // moves the cursor to the first row; if the copy ends up empty, PonerFilas still shows one
    // blank line.
    const int actual = formatos::EliminarLinea(filas, std::max(r->currentRow(), 0));
    PonerFilas(area, filas);
    r->setCurrentCell(actual, formatos::kColCampo);
    r->scrollToItem(r->currentItem());
    r->setFocus(Qt::OtherFocusReason);
}

void frmFormatosImpresion::HabilitarTodo(bool habilitado) {
    // The base runs first so that the class rule has the last word on chkDetalle when the form is
    // enabled.
    frmMaestro::HabilitarTodo(habilitado);
    // The notes' detail stays where the class has it.
    if (habilitado) chkDetalle->setEnabled(formatos::ClaseConDetalleAlbaranes(comFichero->currentText()));
}

void frmFormatosImpresion::MostrarFormato(const db::Recordset& rs) {
    const db::Valor pagina = rs.Field(QStringLiteral("Pagina Predeterminada"));
    chkTamano->setChecked(false);
    // Cleared for every class, because the branch below sets it again only where the class has the
    // detail; otherwise the tick of the format shown before would stay.
    chkDetalle->setChecked(false);
    // A null or empty column counts as not ticked.
    chkTamano->setChecked(!pagina.EsNuloOVacio() && pagina.Booleano());
    if (formatos::ClaseConDetalleAlbaranes(comFichero->currentText())) {
        const db::Valor detalle = rs.Field(QStringLiteral("Detalle"));
        chkDetalle->setEnabled(true);
        chkDetalle->setChecked(!detalle.EsNuloOVacio() && detalle.Booleano());
    } else {
        chkDetalle->setEnabled(false);
    }
    // The tabs go by the class stored in the row, whereas the check box goes by the one selected
    // in the list. The two differ when the stored class is not in the list, which then has nothing
    // selected.
    const db::Valor fichero = rs.Field(QStringLiteral("Fichero"));
    const bool areas = formatos::EsClaseDocumento(fichero.EsNulo() ? QString() : fichero.Texto());
    // The header is brought to the front before the other tabs are disabled, so the tab in view is
    // not one being disabled.
    if (!areas && tabFichero->currentIndex() != 0) tabFichero->setCurrentIndex(0);
    tabFichero->setTabEnabled(1, areas);
    tabFichero->setTabEnabled(2, areas);
    const auto codigo = static_cast<std::int32_t>(rs.Field(QStringLiteral("Codigo")).Entero());
    const formatos::FormatoImpresion f = formatos::FormatoImpresion::Leer(codigo);
    // The detail and foot grids are filled even when their tabs are disabled, so that a save hands
    // back the rows that were read instead of those of the format shown before.
    for (AreaFormato a : {AreaFormato::Cabecera, AreaFormato::Detalle, AreaFormato::Pie}) PonerFilas(a, f.Area(a));
}

// Runs on a change of class and on a change of tab, because the fields on offer depend on both. It
// decides whether chkDetalle is enabled but leaves its tick alone.
void frmFormatosImpresion::comFichero_Click() {
    const QString clase = comFichero->currentText();
    // A disabled class list stands for a disabled form, and the check box then stays disabled
    // whatever the class; HabilitarTodo applies the class rule again when the form is enabled.
    chkDetalle->setEnabled(comFichero->isEnabled() && formatos::ClaseConDetalleAlbaranes(clase));
    comCampo->clear();
    comCampo->addItems(formatos::CamposOfrecidos(clase, AreaDePestana(tabFichero->currentIndex())));
    comCampo->setCurrentIndex(comCampo->count() > 0 ? 0 : -1);
}

void frmFormatosImpresion::bdCampo_LostFocus(int indice) {
    frmMaestro::bdCampo_LostFocus(indice);
    if (!EsMedida(indice)) return;
    const QString texto = Texto(indice);
    // The text goes through single precision and back, so the box shows the figure in the
    // program's format and in the precision its field is declared with. An empty box stays empty
    // and does not become 0, which CamposValidos relies on.
    if (!texto.isEmpty()) PonerTexto(indice, FormatearValor(db::Valor(ASingle(texto))));
}

// Tells the user that the class has no record to try the format with. With "vista previa" as
// accion the message ends in "para poder hacer una vista previa."
void frmFormatosImpresion::AvisoSinRegistros(const QString& clase, const QString& accion) {
    ui::Actual().Mensaje(QStringLiteral("Ha de crear algun(a) ") + clase + QStringLiteral(" para poder hacer una ") + accion + QLatin1Char('.'),
                         ui::Botones::Aceptar, ui::Icono::Informacion, Titulo());
}

// Shows the format with real data, using the latest record of the class selected in the list. Only
// the format's code and the record's number are passed on; the contents of the grids are not.
void frmFormatosImpresion::vista_previa() {
    Proteger([this] {
        const QString clase = comFichero->currentText();
        const std::optional<std::int32_t> numero = formatos::UltimoRegistro(clase);
        if (!numero) {
            AvisoSinRegistros(clase, QStringLiteral("vista previa"));
            return;
        }
        // The page the engine wrote, which names the stored class; none: nothing to open.
        const QString pagina = GenerarDocumentoHTML(ALargo(Texto(kCodigo)), *numero);
        AbrirPaginaEscrita(pagina);
    });
}

void frmFormatosImpresion::prueba_impresion() {
    Proteger([this] {
        const QString clase = comFichero->currentText();
        // Takes the same sample record as the preview, so that page and paper show the same
        // document.
        const std::optional<std::int32_t> numero = formatos::UltimoRegistro(clase);
        if (!numero) {
            AvisoSinRegistros(clase, QString::fromUtf8("prueba de impresión"));
            return;
        }
        ImprimirDocumento(ALargo(Texto(kCodigo)), *numero, false);
    });
}

void frmFormatosImpresion::btnAbrir_Click() {
    const ui::ResultadoFichero r = ui::Actual().AbrirFichero(
        QStringLiteral("Abrir imagen"), QStringLiteral("Archivos de imagen (*.bmp;*.gif;*.jpg)|*.bmp;*.gif;*.jpg"), Texto(kImagen));
    // A file dialog can change the working folder of the process. It is put back before the answer
    // is looked at, so that a cancelled dialog is covered too.
    if (!gRutaPrograma.isEmpty()) QDir::setCurrent(gRutaPrograma);
    if (!r.aceptado || r.fichero.isEmpty()) return;
    PonerTexto(kImagen, r.fichero);
    // The focus goes to the path box first, so that the 13, the code used here for Enter, follows
    // as if the path had been typed there and confirmed.
    bdCampo.at(kImagen)->setFocus(Qt::OtherFocusReason);
    TeclaIntroEscape(13);
}

void frmFormatosImpresion::btnEditar_Click() {
    // The path is stored text that travels with copied formats: only an
    // existing picture file is handed to its program.
    const QFileInfo fichero(Texto(kImagen));
    static const QStringList imagenes = {QStringLiteral("bmp"), QStringLiteral("gif"), QStringLiteral("jpg"), QStringLiteral("jpeg")};
    // The suffix is put in lower case before the comparison, so FOTO.JPG is accepted. Only the
    // part after the last dot counts: foto.jpg.txt has the suffix txt and is not opened.
    if (!Texto(kImagen).isEmpty() && fichero.isFile() && imagenes.contains(fichero.suffix().toLower()))
        AbrirConShell(fichero.absoluteFilePath(), QStringLiteral("open"));
    if (!gRutaPrograma.isEmpty()) QDir::setCurrent(gRutaPrograma);
}

void frmFormatosImpresion::toolFichero_ButtonClick(const QString& clave) {
    // The write commits no editor itself: a value picked and saved at once is kept.
    if (clave == QLatin1String("guardar") || clave == QLatin1String("duplicar")) ConfirmarEditores();
    // The two print buttons are handled here; all other keys of the bar go to the base, among them
    // save and duplicate once their edits are committed.
    if (clave == QLatin1String("vistaprevia")) vista_previa();
    else if (clave == QLatin1String("pruebaimpresion")) prueba_impresion();
    else frmMaestro::toolFichero_ButtonClick(clave);
}

bool frmFormatosImpresion::ReclamaTecla(int tecla, Qt::KeyboardModifiers mayusculas) const {
    // The new line shortcut is claimed here and carried out in Form_KeyDown, so both have to name
    // the same one.
    return EsAtajoDe(tecla, mayusculas, "nueva linea") || frmMaestro::ReclamaTecla(tecla, mayusculas);
}

// The tests run from the most specific to the most general, and the result says whether the key
// was used. The shortcuts come first, then Enter and Esc for the grid, then the keys this window
// declines, and what is left goes to the base.
bool frmFormatosImpresion::Form_KeyDown(int tecla, Qt::KeyboardModifiers mayusculas) {
    if (!carga_correcta()) return false;
    if (EsAtajoDe(tecla, mayusculas, "nueva linea")) {
        // Unlike the button, the key marks nothing.
        const AreaFormato area = AreaMostrada();
        // The state of the button stands for whether lines can be added now. The key counts as
        // used even when the button is disabled, so it does not go on to mean something else.
        if (BotonNuevo(area)->isEnabled()) NuevaLinea(area);
        return true;
    }
    // Only the commit is done here; the key goes on through the tests below.
    if (EsAtajoDe(tecla, mayusculas, "guardar")) ConfirmarEditores();
    const bool intro = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (mayusculas == Qt::NoModifier && (intro || tecla == Qt::Key_Escape)) {
        // Enter and Esc belong to the grid and its editors, not to the moves between fields.
        RejillaEditable* r = Rejilla(AreaMostrada());
        // An open edit is offered the key first. If it does not take it and the grid itself has
        // the focus, Abrir receives the key as 13 or 27.
        if (r->TeclaEdicion(tecla)) return true;
        if (QApplication::focusWidget() == r) {
            r->Abrir(intro ? 13 : 27);
            return true;
        }
    }
    // No screen print here, and no list-tab keys: the areas are no lists.
    if (EsAtajoDe(tecla, mayusculas, "imprimir")) return false;
    // A plain key other than F1 is left to the control with the focus. Enter in the page height
    // box, for example, is not taken by the grid, passes the test for the print shortcut and ends
    // here with false.
    if (mayusculas == Qt::NoModifier && tecla != Qt::Key_F1) return false;
    return frmMaestro::Form_KeyDown(tecla, mayusculas);
}

// Positions 22 and 23 belong to this window's preview and print test buttons; any other position
// takes the base's hint.
QString frmFormatosImpresion::Pista(int posicion) const {
    // The masters' hints by this bar's keys, and the two buttons of its own.
    switch (posicion) {
    case 22: return QStringLiteral("Muestra una vista previa de este formato de impresión.");
    case 23: return QString::fromUtf8("Imprime en papel una prueba de impresión de este formato.");
    default: return frmMaestro::Pista(posicion);
    }
}


