/*
 * Describes the article table to the master cycle and adds the steps that the general cycle does
 * not have. DatosArticulos lists the fields, tying each column to the index of its control, and
 * CicloArticulos receives that list and overrides how a field is shown, assigned and started in a
 * new article. Fields holding a code are found through CodificadoDe, whose table and name field
 * feed the lookup of the text put beside the box. A composition entered while adding is kept in
 * the cycle together with a row-writing callback, and both are dropped once a record is shown or
 * the window is cleared.
 */
#include "masters/articles/CicloArticulos.h"

#include "core/modArticulos.h"
#include "core/modFormato.h"
#include "core/modLimites.h"
#include "core/modMensajes.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "platform/ErrorSistema.h"

#include <QDate>
#include <QScopeGuard>

namespace articulos {

// The list is built on the first call and lives until the program ends, so the pointers
// CodificadoDe hands out stay valid.
const std::vector<Codificado>& Codificados() {
    static const std::vector<Codificado> r{{kFamilia, "Familias", "Nombre"},
                                           {kTipoImpuesto, "Tipos de Impuestos", "Nombre"},
                                           {kProveedor1, "Proveedores", "Razon Social"},
                                           {kProveedor1 + 1, "Proveedores", "Razon Social"},
                                           {kProveedor1 + 2, "Proveedores", "Razon Social"},
                                           {kOferta, "Ofertas", "Nombre"}};
    return r;
}

// Null means that the index is not a code box, and callers use that as their test: 5 finds
// "Proveedores" with "Razon Social", while 7, the location, finds nothing.
const Codificado* CodificadoDe(int indice) {
    for (const Codificado& c : Codificados())
        if (c.indice == indice) return &c;
    return nullptr;
}

}  // namespace articulos

using namespace articulos;

// The window calls this once while it is being constructed and then builds its boxes under the
// same indices, so an index changed here must be changed there too.
DatosMaestro DatosArticulos() {
    DatosMaestro d;
    d.textos = {QStringLiteral("Articulos"), QStringLiteral("articulo "), QStringLiteral("del "),
                QStringLiteral("un "),       QStringLiteral("el "),       QStringLiteral("mostrado "),
                QStringLiteral("primer "),   QStringLiteral("ultimo "),   QStringLiteral("nuevo "),
                QStringLiteral("Referencia")};
    d.mensajeModificado = PreguntaModificaciones(GeneroSustantivo::Masculino, QStringLiteral("artículo"));
    d.anchoCodigo = 13;
    d.cifrasPropuesta = 5;
    d.preguntaDuplicar = QStringLiteral("Introduzca la referencia ");
    d.codigoDuplicadoNumerico = false;
    d.escribirSoloCambiados = true;

    using T = TipoCampoMaestro;
    // Read when the definition is built, so a later change of gMonedaPrincipal does not reach the
    // fields of a window already open.
    const int moneda = gMonedaPrincipal;
    constexpr int kCantidad = 3;
    auto& c = d.campos;
    // The first number is the index of the control, not a position: the order of the entries is
    // free of it, and the indices have gaps.
    c = {{kReferencia, QStringLiteral("Referencia"), T::Texto},
         {kDescripcion, QStringLiteral("Descripcion"), T::Texto},
         {kFamilia, QStringLiteral("Familia"), T::Largo},
         {kTipoImpuesto, QStringLiteral("Tipo Impuesto"), T::Largo},
         {4, QStringLiteral("Proveedor 1"), T::Largo},
         {5, QStringLiteral("Proveedor 2"), T::Largo},
         {6, QStringLiteral("Proveedor 3"), T::Largo},
         {kTipoArticulo, QStringLiteral("Tipo Articulo"), T::ListaTexto},
         {kNoActualizar, QStringLiteral("No Actualizar Stock"), T::SiNo},
         {kMultiploAncho, QStringLiteral("MultiploAncho"), T::Entero},
         {kMultiploLargo, QStringLiteral("MultiploLargo"), T::Entero},
         {kPerdidas, QStringLiteral("Perdidas"), T::Single, kCantidad},
         {kUbicacion, QStringLiteral("Ubicacion"), T::Texto},
         {kStock, QStringLiteral("Stock"), T::Doble, kCantidad},
         {kStockMinimo, QStringLiteral("Stock Minimo"), T::Single, kCantidad},
         {kStockInicial, QStringLiteral("Stock Inicial"), T::Doble, kCantidad},
         {kStockMaximo, QStringLiteral("Stock Maximo"), T::Doble, kCantidad},
         {kStockOptimo, QStringLiteral("Stock Optimo"), T::Single, kCantidad},
         {12, QStringLiteral("Minimo Vender"), T::Single, kCantidad},
         {13, QStringLiteral("Minimo Comprar"), T::Single, kCantidad},
         {14, QStringLiteral("Referencia Proveedor"), T::Texto},
         {kNoAvisar, QStringLiteral("No Avisar Stock"), T::SiNo}};
    // PVP 1 takes index 15 and PVP 9 takes 23, just below kObservaciones at 24, so a tenth price
    // would collide with it.
    for (int n = 1; n <= 9; ++n) c.push_back({kPVP1 + n - 1, QStringLiteral("PVP %1").arg(n), T::Single, moneda});
    c.push_back({kObservaciones, QStringLiteral("Observaciones"), T::Texto});
    c.push_back({kArchivoImagen, QStringLiteral("Archivo Imagen"), T::Texto});
    c.push_back({kOferta, QStringLiteral("Oferta"), T::Largo});
    c.push_back({kUltimoPrecioCompra, QStringLiteral("Ultimo Precio Compra"), T::Single, moneda});
    c.push_back({kPrecioMedioCompra, QStringLiteral("Precio Medio Compra"), T::Single, moneda});
    // These run from 38 to 46 and fill the space between kUltimoPrecioCompra at 37 and
    // kPrecioMedioCompra at 47.
    for (int n = 1; n <= 9; ++n) c.push_back({kBeneficio1 + n - 1, QStringLiteral("Beneficio PVP %1").arg(n), T::Single});
    c.insert(c.end(), {{27, QStringLiteral("Medida"), T::Single},
                       {kUnidadMedida, QStringLiteral("Unidad Medida"), T::Texto},
                       {29, QStringLiteral("Peso"), T::Single},
                       {30, QStringLiteral("Color"), T::Texto},
                       {31, QStringLiteral("Talla"), T::Texto},
                       {kTablaDescuento, QStringLiteral("Tabla Descuento"), T::Entero},
                       {kFechaAlta, QStringLiteral("Fecha Alta"), T::Fecha},
                       {34, QStringLiteral("Fecha Caducidad"), T::Fecha},
                       {35, QStringLiteral("Dias Garantia"), T::Largo},
                       {36, QStringLiteral("Unidades Bulto"), T::Largo},
                       {kNotas, QStringLiteral("Notas"), T::Texto},
                       {kIncluirObservaciones, QStringLiteral("Incluir Observaciones"), T::SiNo},
                       {kCompuesto, QStringLiteral("Compuesto"), T::SiNo}});
    return d;
}

// The view is kept as a reference, so the window must outlive its cycle.
CicloArticulos::CicloArticulos(VistaMaestro& vista, VistaArticulos& articulos, DatosMaestro datos)
    : CicloMaestro(vista, std::move(datos)), articulos_(articulos) {}

// Putting a code in its box does not bring its name, so the name of tax type 1 is looked up and
// put beside it separately.
void CicloArticulos::ValoresNuevo() {
    vista_.PonerTexto(kTipoImpuesto, QStringLiteral("1"));
    articulos_.PonerNombre(kTipoImpuesto, DescripcionCodigo(QStringLiteral("Tipos de Impuestos"), db::Valor::Largo(1),
                                                            QStringLiteral("Nombre"), false, true));
    vista_.ElegirEntrada(kTipoArticulo, 0);
    // Cleared after the type is chosen, because in the window a change of type sets the two stock
    // boxes by its own rules.
    for (int casilla : {kNoActualizar, kNoAvisar, kIncluirObservaciones, kCompuesto}) vista_.Marcar(casilla, false);
    vista_.PonerTexto(kTablaDescuento, QStringLiteral("0"));
    vista_.PonerTexto(kFechaAlta, FormatearValor(db::Valor(QDate::currentDate())));
}

void CicloArticulos::MostrarCampo(const CampoMaestro& c, const db::Valor& valor) {
    if (c.indice == kTipoArticulo) {
        // A type the list does not hold is an error of the record, reported by the show.
        const qsizetype entrada = TiposArticulo().indexOf(valor.EsNuloOVacio() ? QString() : valor.Texto());
        if (entrada < 0) throw ErrorSistema(380, QStringLiteral("El valor de la propiedad no es válido"));
        vista_.ElegirEntrada(c.indice, static_cast<int>(entrada));
        return;
    }
    // The general show goes first: the tests below read the box and the check box back from the
    // window and need the new value in them.
    CicloMaestro::MostrarCampo(c, valor);
    if (const Codificado* cod = CodificadoDe(c.indice)) {
        // A null or empty code clears the label without any lookup, so the name of the previous
        // record cannot remain.
        articulos_.PonerNombre(c.indice, valor.EsNuloOVacio()
                                             ? QString()
                                             : DescripcionCodigo(QString::fromUtf8(cod->tabla), valor, QString::fromUtf8(cod->nombre),
                                                                 false, true));
        // No offer shows as an empty box.
        if (c.indice == kOferta && vista_.Texto(kOferta) == QLatin1String("0")) {
            // Box and label are emptied together, since the lookup above has already run for code
            // 0.
            vista_.PonerTexto(kOferta, QString());
            articulos_.PonerNombre(kOferta, QString());
        }
    } else if (c.indice == kCompuesto) {
        // Set here as well as by the check box's own signal, which stays silent when two records
        // in a row have the same mark.
        articulos_.HabilitarComposicion(vista_.Marcado(kCompuesto));
    }
}

void CicloArticulos::AsignarCampo(const CampoMaestro& c) {
    // A date box holding no date leaves the stored date as it was.
    if (c.tipo == TipoCampoMaestro::Fecha) {
        QDate f;
        const QString texto = vista_.Texto(c.indice);
        // Text that cannot be read as a date returns before the general assignment, while an empty
        // box goes on to it, so emptying the box is not ignored.
        if (!texto.isEmpty() && !LeerFechaEscrita(texto, f)) return;
    }
    CicloMaestro::AsignarCampo(c);
}

void CicloArticulos::DespuesDeMostrar() {
    // A record shown ends any add.
    QuitarComposicionNueva();
    // The path is read from its box, which must be filled by now. A file that cannot be loaded
    // throws out of this method.
    articulos_.MostrarImagen(vista_.Texto(kArchivoImagen));
}

void CicloArticulos::LimpiarOtros() {
    // Clearing the window also abandons the composition of an unfinished add, so it cannot end up
    // under another article.
    QuitarComposicionNueva();
    articulos_.LimpiarOtros();
}

// The mark is up just while the general save runs, and the guard lowers it on an exception as
// well. The callback set in PonerComposicionNueva reads it to tell a save from other writes.
void CicloArticulos::guarda_registro() {
    guardando_ = true;
    const auto fin = qScopeGuard([this] { guardando_ = false; });
    CicloMaestro::guarda_registro();
}

void CicloArticulos::PonerComposicionNueva(const composicion::Composicion& lineas) {
    if (!anadiendo()) return;
    // Keeps a copy, so a second call before the save replaces the first composition.
    composicionNueva_ = lineas;
    // Written with the new record, under the reference it is saved with; a
    // failed write takes the record back too.
    datos_.escribirFilas = [this](const db::Valor& clave) {
        // The conditions are tested when the rows are written, not when the callback is set, since
        // the add may have ended in between.
        if (guardando_ && anadiendo() && composicionNueva_) composicionNueva_->Escribir(clave.Texto());
    };
}

// The pointer leads into this object and is good until the composition is replaced or dropped.
// Outside an add the answer is null.
const composicion::Composicion* CicloArticulos::ComposicionNueva() const {
    return anadiendo() && composicionNueva_ ? &*composicionNueva_ : nullptr;
}

// The composition and its callback go together, so no later write finds a callback left from a
// finished add.
void CicloArticulos::QuitarComposicionNueva() {
    composicionNueva_.reset();
    datos_.escribirFilas = nullptr;
}
