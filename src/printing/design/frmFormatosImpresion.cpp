#include "printing/design/frmFormatosImpresion.h"

#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modRutinasAPI.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "gui/modDialogos.h"
#include "gui/modRutinasVentanas.h"
#include "platform/printer/Impresion.h"
#include "platform/ui/Interfaz.h"
#include "printing/html/modDocumentoHTML.h"
#include "printing/modImprimirDocumento.h"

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
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kCodigo = 0;
constexpr int kImagen = 6;
constexpr int kFichero = 9;
constexpr int kTamano = 10;
constexpr int kDetalle = 11;

const QString kTabla = QStringLiteral("Formatos Impresion Documentos");

bool EsMedida(int indice) { return (indice >= 2 && indice <= 5) || indice == 7 || indice == 8; }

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
    d.mensajeModificado = QStringLiteral("El formato actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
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

// Column widths in the designer's twips (15 to a pixel); Negrita and
// Cursiva are narrower in the header grid.
int AnchoColumna(int columna, bool cabecera) {
    static const int anchos[formatos::kColumnasItem] = {1800, 1650, 850, 750, 900, 1500, 700, 850, 850, 850, 1050, 1000, 1300};
    if (cabecera && (columna == formatos::kColNegrita || columna == formatos::kColCursiva)) return 750 / 15;
    return anchos[columna] / 15;
}

bool ColumnaDerecha(int columna) {
    return columna == formatos::kColHorizontal || columna == formatos::kColVertical || columna == formatos::kColTamano ||
           columna == formatos::kColFinHorizontal || columna == formatos::kColFinVertical;
}

}  // namespace

// The master cycle with the format's own parts: the class list that may
// hold no class, the two check boxes, and the items shown after the row.
class CicloFormatos : public CicloMaestro {
public:
    CicloFormatos(frmFormatosImpresion& ventana, DatosMaestro datos) : CicloMaestro(ventana, std::move(datos)), w_(ventana) {}

protected:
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

    void AsignarCampo(const CampoMaestro& c) override {
        CicloMaestro::AsignarCampo(c);
        if (c.indice != 8) return;
        // After the last box: the page check box, and the notes' detail only
        // where the class allows it. A field an older file lacks is left out.
        Omitir([&] { rs_fichero().SetField(QStringLiteral("Pagina Predeterminada"), db::Valor(w_.chkTamano->isChecked())); });
        Omitir([&] {
            rs_fichero().SetField(QStringLiteral("Detalle"), db::Valor(w_.chkDetalle->isEnabled() && w_.chkDetalle->isChecked()));
        });
    }

private:
    frmFormatosImpresion& w_;
};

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
        b->setFocusPolicy(Qt::NoFocus);
        LimpiarEstadoAlPasar(b);
        fila3->addWidget(b);
    }
    connect(btnAbrir, &QToolButton::clicked, this, [this] { Proteger([this] { btnAbrir_Click(); }); });
    connect(btnEditar, &QToolButton::clicked, this, [this] { Proteger([this] { btnEditar_Click(); }); });
    medida(fila3, 7, QStringLiteral("Horizontal:"), 6);
    medida(fila3, 8, QStringLiteral("Vertical:"), 6);
    g->addLayout(fila3, 3, 0, 1, 4);

    // The three areas: the frame's first tab holds the header grid.
    tabFichero->setTabText(0, QStringLiteral("Cabecera"));
    const auto rejilla = [this](const QString& nombre) {
        auto* r = new QTableWidget(this);
        r->setObjectName(nombre);
        inicio_rejilla(r);
        return r;
    };
    gridCabecera = rejilla(QStringLiteral("gridCabecera"));
    RejillaGeneral()->addWidget(gridCabecera, 0, 0);
    gridDetalle = rejilla(QStringLiteral("gridDetalle"));
    gridPie = rejilla(QStringLiteral("gridPie"));
    for (auto [grid, titulo] : {std::pair{gridDetalle, QStringLiteral("Detalle")}, std::pair{gridPie, QStringLiteral("Pie")}}) {
        auto* pagina = new QWidget(tabFichero);
        pagina->setObjectName(QStringLiteral("tabFichero_%1").arg(tabFichero->count()));
        auto* l = new QVBoxLayout(pagina);
        l->addWidget(grid);
        tabFichero->addTab(pagina, titulo);
    }

    // The grids' editors, filled once.
    const auto editor = [this](const QString& nombre, const QStringList& entradas) {
        auto* c = new QComboBox(this);
        c->setObjectName(nombre);
        c->addItems(entradas);
        c->hide();
        return c;
    };
    comCampo = editor(QStringLiteral("comCampo"), {});
    QStringList fuentes = gFuentesPantalla;
    // As many screen fonts as the printer reports, never more: the window
    // opens without a printer too.
    int cuenta = static_cast<int>(fuentes.size());
    Omitir([&] { cuenta = static_cast<int>(impresion::Actual().Fuentes().size()); });
    if (cuenta < fuentes.size()) fuentes = fuentes.mid(0, cuenta);
    comFuente = editor(QStringLiteral("comFuente"), fuentes);
    comAlineacion = editor(QStringLiteral("comAlineacion"), formatos::Alineaciones());
    comSiNo = editor(QStringLiteral("comSiNo"), formatos::SiNo());
    comColor = editor(QStringLiteral("comColor"), formatos::Colores());
    for (QComboBox* c : {comCampo, comFuente, comAlineacion, comSiNo, comColor}) c->setCurrentIndex(c->count() > 0 ? 0 : -1);

    connect(comFichero, &QComboBox::currentIndexChanged, this, [this] { Proteger([this] { comFichero_Click(); }); });
    connect(tabFichero, &QTabWidget::currentChanged, this, [this] { Proteger([this] { comFichero_Click(); }); });
    chkDetalle->setEnabled(false);
    Proteger([this] { comFichero_Click(); });
    Form_Load();
}

void frmFormatosImpresion::Registrar() {
    RegistrarVentana(QStringLiteral("frmFormatosImpresion"), [](QWidget* padre) -> QWidget* { return new frmFormatosImpresion(padre); });
}

std::unique_ptr<CicloMaestro> frmFormatosImpresion::CrearCiclo(DatosMaestro datos) {
    // Each save and delete takes the format's items with its row, as one.
    datos.escribirFilas = [this](const db::Valor& clave) {
        formatos::FormatoImpresion f;
        for (AreaFormato a : {AreaFormato::Cabecera, AreaFormato::Detalle, AreaFormato::Pie}) f.Area(a) = Filas(a);
        f.Escribir(static_cast<std::int32_t>(clave.Entero()));
    };
    datos.eliminarFilas = [](const db::Valor& clave) { formatos::EliminarItems(static_cast<std::int32_t>(clave.Entero())); };
    return std::make_unique<CicloFormatos>(*this, std::move(datos));
}

AreaFormato frmFormatosImpresion::AreaDePestana(int pestana) {
    switch (pestana) {
    case 1: return AreaFormato::Detalle;
    case 2: return AreaFormato::Pie;
    default: return AreaFormato::Cabecera;
    }
}

QTableWidget* frmFormatosImpresion::Rejilla(AreaFormato area) const {
    switch (area) {
    case AreaFormato::Detalle: return gridDetalle;
    case AreaFormato::Pie: return gridPie;
    case AreaFormato::Cabecera: break;
    }
    return gridCabecera;
}

void frmFormatosImpresion::inicio_rejilla(QTableWidget* r) {
    r->setColumnCount(formatos::kColumnasItem);
    r->setHorizontalHeaderLabels(formatos::TitulosItem());
    r->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    r->verticalHeader()->hide();
    r->setEditTriggers(QAbstractItemView::NoEditTriggers);
    r->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int c = 0; c < formatos::kColumnasItem; ++c) r->setColumnWidth(c, AnchoColumna(c, r->objectName() == QLatin1String("gridCabecera")));
    VaciarRejilla(r);
}

namespace {

void Llenar(QTableWidget* r, const formatos::ItemsArea& filas) {
    r->setRowCount(0);
    r->setRowCount(static_cast<int>(filas.size()));
    for (int f = 0; f < r->rowCount(); ++f)
        for (int c = 0; c < formatos::kColumnasItem; ++c) {
            auto* celda = new QTableWidgetItem(filas[static_cast<std::size_t>(f)][static_cast<std::size_t>(c)]);
            celda->setTextAlignment((ColumnaDerecha(c) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            r->setItem(f, c, celda);
        }
    if (r->rowCount() > 0) r->setCurrentCell(0, 0);
}

}  // namespace

void frmFormatosImpresion::VaciarRejilla(QTableWidget* r) { Llenar(r, formatos::ItemsArea(1)); }

void frmFormatosImpresion::PonerFilas(AreaFormato area, const formatos::ItemsArea& filas) {
    Llenar(Rejilla(area), filas.empty() ? formatos::ItemsArea(1) : filas);
}

formatos::ItemsArea frmFormatosImpresion::Filas(AreaFormato area) const {
    const QTableWidget* r = Rejilla(area);
    formatos::ItemsArea filas(static_cast<std::size_t>(r->rowCount()));
    for (int f = 0; f < r->rowCount(); ++f)
        for (int c = 0; c < formatos::kColumnasItem; ++c)
            if (const QTableWidgetItem* celda = r->item(f, c)) filas[static_cast<std::size_t>(f)][static_cast<std::size_t>(c)] = celda->text();
    return filas;
}

void frmFormatosImpresion::LimpiarPestanas() {
    for (QTableWidget* r : {gridCabecera, gridDetalle, gridPie}) VaciarRejilla(r);
}

void frmFormatosImpresion::HabilitarTodo(bool habilitado) {
    frmMaestro::HabilitarTodo(habilitado);
    // The notes' detail stays where the class has it.
    if (habilitado) chkDetalle->setEnabled(formatos::ClaseConDetalleAlbaranes(comFichero->currentText()));
}

void frmFormatosImpresion::MostrarFormato(const db::Recordset& rs) {
    const db::Valor pagina = rs.Field(QStringLiteral("Pagina Predeterminada"));
    chkTamano->setChecked(false);
    chkDetalle->setChecked(false);
    chkTamano->setChecked(!pagina.EsNuloOVacio() && pagina.Booleano());
    if (formatos::ClaseConDetalleAlbaranes(comFichero->currentText())) {
        const db::Valor detalle = rs.Field(QStringLiteral("Detalle"));
        chkDetalle->setEnabled(true);
        chkDetalle->setChecked(!detalle.EsNuloOVacio() && detalle.Booleano());
    } else {
        chkDetalle->setEnabled(false);
    }
    const db::Valor fichero = rs.Field(QStringLiteral("Fichero"));
    const bool areas = formatos::EsClaseDocumento(fichero.EsNulo() ? QString() : fichero.Texto());
    if (!areas && tabFichero->currentIndex() != 0) tabFichero->setCurrentIndex(0);
    tabFichero->setTabEnabled(1, areas);
    tabFichero->setTabEnabled(2, areas);
    const auto codigo = static_cast<std::int32_t>(rs.Field(QStringLiteral("Codigo")).Entero());
    const formatos::FormatoImpresion f = formatos::FormatoImpresion::Leer(codigo);
    for (AreaFormato a : {AreaFormato::Cabecera, AreaFormato::Detalle, AreaFormato::Pie}) PonerFilas(a, f.Area(a));
}

void frmFormatosImpresion::comFichero_Click() {
    const QString clase = comFichero->currentText();
    chkDetalle->setEnabled(comFichero->isEnabled() && formatos::ClaseConDetalleAlbaranes(clase));
    comCampo->clear();
    comCampo->addItems(formatos::CamposOfrecidos(clase, AreaDePestana(tabFichero->currentIndex())));
    comCampo->setCurrentIndex(comCampo->count() > 0 ? 0 : -1);
}

void frmFormatosImpresion::bdCampo_LostFocus(int indice) {
    frmMaestro::bdCampo_LostFocus(indice);
    if (!EsMedida(indice)) return;
    const QString texto = Texto(indice);
    if (!texto.isEmpty()) PonerTexto(indice, FormatearValor(db::Valor(ASingle(texto))));
}

void frmFormatosImpresion::AvisoSinRegistros(const QString& clase, const QString& accion) {
    ui::Actual().Mensaje(QStringLiteral("Ha de crear algun(a) ") + clase + QStringLiteral(" para poder hacer una ") + accion + QLatin1Char('.'),
                         ui::Botones::Aceptar, ui::Icono::Informacion, Titulo());
}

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
        if (!pagina.isEmpty()) AbrirConShell(pagina, QStringLiteral("open"));
    });
}

void frmFormatosImpresion::prueba_impresion() {
    Proteger([this] {
        const QString clase = comFichero->currentText();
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
    if (!gRutaPrograma.isEmpty()) QDir::setCurrent(gRutaPrograma);
    if (!r.aceptado || r.fichero.isEmpty()) return;
    PonerTexto(kImagen, r.fichero);
    bdCampo.at(kImagen)->setFocus(Qt::OtherFocusReason);
    TeclaIntroEscape(13);
}

void frmFormatosImpresion::btnEditar_Click() {
    // The path is stored text that travels with copied formats: only an
    // existing picture file is handed to its program.
    const QFileInfo fichero(Texto(kImagen));
    static const QStringList imagenes = {QStringLiteral("bmp"), QStringLiteral("gif"), QStringLiteral("jpg"), QStringLiteral("jpeg")};
    if (!Texto(kImagen).isEmpty() && fichero.isFile() && imagenes.contains(fichero.suffix().toLower()))
        AbrirConShell(fichero.absoluteFilePath(), QStringLiteral("open"));
    if (!gRutaPrograma.isEmpty()) QDir::setCurrent(gRutaPrograma);
}

void frmFormatosImpresion::toolFichero_ButtonClick(const QString& clave) {
    if (clave == QLatin1String("vistaprevia")) vista_previa();
    else if (clave == QLatin1String("pruebaimpresion")) prueba_impresion();
    else frmMaestro::toolFichero_ButtonClick(clave);
}

bool frmFormatosImpresion::Form_KeyDown(int tecla, Qt::KeyboardModifiers mayusculas) {
    // No screen print here, and no list-tab keys: the areas are no lists.
    if (mayusculas == Qt::ControlModifier && tecla == Qt::Key_I) return false;
    if (mayusculas == Qt::NoModifier && tecla != Qt::Key_F1) return false;
    return frmMaestro::Form_KeyDown(tecla, mayusculas);
}

QString frmFormatosImpresion::Pista(int posicion) const {
    // The masters' hints by this bar's keys, and the two buttons of its own.
    switch (posicion) {
    case 22: return QStringLiteral("Muestra una vista previa de este formato de impresión.");
    case 23: return QString::fromUtf8("Imprime en papel una prueba de impresión de este formato.");
    default: return frmMaestro::Pista(posicion);
    }
}


