/*
 * Supplies the names a print format's items can use and moves those items between the database and
 * a grid of display texts. The class name drives the first half: its position in Clases() decides
 * which table it prints from and which names are offered for each area. The second half treats an
 * area as rows of texts indexed by column number, which LeerArea fills, the row functions edit and
 * EscribirArea converts back. The vocabularies are static lists built on first use and returned by
 * reference. Names are stored as plain text, so changing a spelling here leaves the items already
 * stored with the old one.
 */
#include "printing/modFormatoImpresion.h"

#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "platform/ErrorSistema.h"
#include "platform/db/BaseDatos.h"
#include "platform/printer/Impresion.h"

#include <algorithm>

namespace formatos {

namespace {

// The same table that EscribirFormatosModelo fills with the model formats' items, so both writers
// must agree on its field names and texts.
const QString kItems = QStringLiteral("Campos Impresion Documentos");

// Decodes the names as UTF-8, which accented ones such as "Línea" and "Tamaño" need.
QStringList Lista(std::initializer_list<const char*> nombres) {
    QStringList r;
    r.reserve(static_cast<qsizetype>(nombres.size()));
    for (const char* n : nombres) r << QString::fromUtf8(n);
    return r;
}

// The item fields in the order the grid's columns show them.
const std::array<QString, kColumnasItem>& CamposItem() {
    static const std::array<QString, kColumnasItem> campos = {
        QStringLiteral("Campo"),     QStringLiteral("Texto"),     QStringLiteral("Horizontal"),
        QStringLiteral("Vertical"),  QStringLiteral("Alineacion"), QStringLiteral("Fuente"),
        QString::fromUtf8("Tamaño"), QStringLiteral("Negrita"),    QStringLiteral("Cursiva"),
        QStringLiteral("Subrayado"), QStringLiteral("FinHorizontal"), QStringLiteral("FinVertical"),
        QStringLiteral("Color")};
    return campos;
}

enum class Conversion { Texto, Numero, Byte, SiNo };

// Campo, Texto, Alineacion, Fuente and Color reach the default and are stored as text; a new
// column would do the same unless it gets a case here.
Conversion ConversionDe(int columna) {
    switch (columna) {
    case kColHorizontal:
    case kColVertical:
    case kColFinHorizontal:
    case kColFinVertical: return Conversion::Numero;
    case kColTamano: return Conversion::Byte;
    case kColNegrita:
    case kColCursiva:
    case kColSubrayado: return Conversion::SiNo;
    default: return Conversion::Texto;
    }
}

// The inverse of the FormatearValor call in LeerArea: turns a cell's text into the type its field
// stores. It may throw, and EscribirArea catches that column by column.
db::Valor ValorCelda(int columna, const QString& texto) {
    switch (ConversionDe(columna)) {
    case Conversion::Numero: return db::Valor(ASingle(texto));
    case Conversion::Byte:
        // A new item left without a size takes the one a print starts with:
        // the engines space its lines by it, and 0 would print them all on one.
        if (texto.trimmed().isEmpty()) return db::Valor(static_cast<std::uint8_t>(impresion::FuenteImpresion{}.tamano));
        return db::Valor(AByte(texto));  // throws outside 0 to 255
    // Only the exact text "Si" from SiNo() is true; "No", an empty cell or another spelling is
    // stored as false.
    case Conversion::SiNo: return db::Valor(texto == QLatin1String("Si"));
    case Conversion::Texto: break;
    }
    // A width of 0 means no cut. Campo holds 25 characters, and the longest name offered,
    // "Telefono Contacto Cliente", has exactly 25; a longer one would be cut and no longer match
    // its name when printed.
    const int ancho = AnchoColumna(columna);
    return db::Valor(ancho > 0 ? db::CortarTexto(texto, ancho) : texto);
}

// The values are bound by position, so statements using this key must ask for Codigo first and
// Ubicacion second.
db::Parametros Clave(std::int32_t codigo, AreaFormato area) { return {db::Valor::Largo(codigo), db::Valor(Ubicacion(area))}; }

}  // namespace

// The positions carry meaning: 0 to 5 are sales documents, 6 to 9 purchase documents, and 10
// onwards the classes without detail lines. EsClaseDocumento and CamposOfrecidos test those
// ranges, so a class inserted among the first ten shifts their limits.
const QStringList& Clases() {
    static const QStringList clases = Lista({"Presupuestos de Venta", "Facturas ProForma", "Pedidos de Clientes", "Albaranes de Venta",
                                             "Facturas de Venta", "Notas de Venta", "Pedidos a Proveedores", "Albaranes de Compra",
                                             "Facturas de Compra", "Notas de Compra", "Partes de Trabajo", "Recibos de Clientes",
                                             "Cobros de Notas de Venta", "Pagos a Proveedores", "Pagos a Representantes",
                                             "Pagos a Empleados", "Pagos de Notas de Compra", "Ingresos", "Gastos"});
    return clases;
}

// indexOf gives -1 for an unknown class, which the first test rejects before the comparison with
// 10 could accept it.
bool EsClaseDocumento(const QString& clase) { return Clases().indexOf(clase) >= 0 && Clases().indexOf(clase) < 10; }

bool ClaseConDetalleAlbaranes(const QString& clase) {
    return clase == QLatin1String("Facturas de Venta") || clase == QLatin1String("Facturas de Compra");
}

// "Facturas de Venta" gives "Cabecera Facturas de Venta", while "Ingresos" stays "Ingresos". An
// unknown class also comes back unchanged, so the result is not proof that the table exists.
QString TablaRegistro(const QString& clase) { return EsClaseDocumento(clase) ? QStringLiteral("Cabecera ") + clase : clase; }

// The "Empresa" ending keeps these names apart from the customer's and supplier's, which are
// offered in the same header list: "NIF Empresa" beside "NIF Cliente".
const QStringList& CamposEmpresa() {
    static const QStringList l = Lista({"Nombre Empresa", "Razon Social Empresa", "Actividad Empresa", "Domicilio Empresa",
                                        "Codigo Postal Empresa", "Poblacion Empresa", "Provincia Empresa", "Pais Empresa",
                                        "Telefono 1 Empresa", "Telefono 2 Empresa", "Fax Empresa", "E-Mail Empresa", "Web Empresa",
                                        "NIF Empresa", "Afiliacion Empresa", "Reg. Mercantil Empresa", "Observaciones Empresa"});
    return l;
}

const QStringList& CamposCliente() {
    static const QStringList l = Lista(
        {"Razon Social Cliente", "Titular Cliente", "Domicilio Cliente", "Codigo Postal Cliente", "Poblacion Cliente",
         "Provincia Cliente", "Pais Cliente", "Telefono 1 Cliente", "Telefono 2 Cliente", "Fax Cliente", "E-Mail Cliente",
         "Web Cliente", "NIF Cliente", "Zona Cliente", "Persona Contacto Cliente", "Telefono Contacto Cliente", "Banco Cliente",
         "Domicilio Banco Cliente", "Poblacion Banco Cliente", "Provincia Banco Cliente", "Entidad Banco Cliente",
         "Sucursal Banco Cliente", "DC Banco Cliente", "Cuenta Banco Cliente", "IBAN Banco Cliente", "CC Para Imprimir Cliente"});
    return l;
}

// The model formats build their party box by joining a stem such as "Razon Social" or "NIF" to
// either "Cliente" or "Proveedor", so the stems they share must be spelled alike in both lists.
const QStringList& CamposProveedor() {
    static const QStringList l = Lista({"Razon Social Proveedor", "Domicilio Proveedor", "Codigo Postal Proveedor",
                                        "Poblacion Proveedor", "Provincia Proveedor", "Pais Proveedor", "Telefono 1 Proveedor",
                                        "Telefono 2 Proveedor", "Fax Proveedor", "E-Mail Proveedor", "Web Proveedor",
                                        "NIF Proveedor"});
    return l;
}

const QStringList& CamposArticulo() {
    static const QStringList l = Lista({"Familia Articulo", "Nombre Familia Articulo", "Ubicacion Articulo",
                                        "Ref. Proveedor Articulo", "Medida Articulo", "Unidad Medida Articulo", "Peso Articulo",
                                        "Color Articulo", "Talla Articulo", "Fecha Alta Articulo", "Fecha Caducidad Articulo",
                                        "Dias Garantia Articulo", "Unidades Bulto Articulo", "Notas Articulo",
                                        "Observaciones Articulo"});
    return l;
}

const QStringList& CamposLinea() {
    static const QStringList l = Lista({"Articulo", "Descripcion", "Unidades", "Ancho", "MultiploAncho", "Largo", "MultiploLargo",
                                        "Alto", "Cantidad", "Precio", "Precio con IVA", "Descuento", "IVA", "Importe",
                                        "Importe con IVA"});
    return l;
}

// Gives 37 names: nine totals, five groups numbered 1 to 5, and three more. The numbers run inside
// each group, so "Base Imponible 1" to "Base Imponible 5" come before "IVA 1".
const QStringList& CamposPie() {
    static const QStringList l = [] {
        QStringList r = Lista({"Suma Bruto", "Dtos. Lineales", "% Dto. PP.", "Suma Neto", "Total IVA", "Total RE", "Gastos",
                               "Portes", "Total"});
        for (const char* grupo : {"Base Imponible", "IVA", "Importe IVA", "RE", "Importe RE"})
            for (int n = 1; n <= 5; ++n) r << QStringLiteral("%1 %2").arg(QString::fromUtf8(grupo)).arg(n);
        r << Lista({"Total Base Imponible", "Total Euros", "Nombre Forma de Pago"});
        return r;
    }();
    return l;
}

// Goes receipt by receipt, unlike CamposPie: the four names of receipt 1, then those of receipt 2,
// 24 in all. The "º" is part of the name, and the model invoice builds the same text for its due
// dates.
const QStringList& NombresRecibos() {
    static const QStringList l = [] {
        QStringList r;
        for (int k = 1; k <= 6; ++k)
            for (const char* raiz : {"Numero", "Importe", "Importe Letra", "Vencimiento"})
                r << QString::fromUtf8("%1 %2º Recibo").arg(QString::fromUtf8(raiz)).arg(k);
        return r;
    }();
    return l;
}

const QStringList& TiposItem() {
    static const QStringList l = Lista({"Texto Fijo", "Cuadro", "Cuadro Sombreado", "Línea"});
    return l;
}

// Starts from the table's own fields, adds the names for the area and ends with the item kinds.
// Nothing removes duplicates, so a table field spelled like a derived name would appear twice.
QStringList CamposOfrecidos(const QString& clase, AreaFormato area, const QStringList& camposTabla) {
    QStringList r = camposTabla;
    const int i = Clases().indexOf(clase);
    // An unknown class has i = -1 and is neither sales nor purchases.
    const bool ventas = i >= 0 && i < 6;
    const bool compras = i >= 6 && i < 10;
    switch (area) {
    case AreaFormato::Detalle:
        r << CamposLinea() << CamposArticulo();
        break;
    case AreaFormato::Pie:
        r << CamposPie();
        if (clase == QLatin1String("Facturas de Venta"))
            r << QStringLiteral("% Retencion") << QStringLiteral("Importe Retencion") << NombresRecibos();
        if (ventas) r << CamposCliente();
        break;
    case AreaFormato::Cabecera: {
        // Leaves the switch, not the function, so an unknown class still gets its table's fields
        // and the item kinds.
        if (i < 0) break;
        r << CamposEmpresa();
        if (ventas) {
            r << CamposCliente() << Lista({"Nombre Obra", "Nombre Representante", "Nombre Forma de Pago", "Numero Pagina"});
        } else if (compras) {
            r << CamposProveedor() << Lista({"Nombre Obra", "Nombre Forma de Pago", "Numero Pagina"});
        } else if (clase == QLatin1String("Partes de Trabajo")) {
            r << Lista({"Nombre Empleado", "Nombre Obra", "Nombre Tipo de Trabajo", "Importe Parte"});
        } else if (clase == QLatin1String("Ingresos") || clase == QLatin1String("Gastos")) {
            r << Lista({"Importe en Letra", "Importe en Euros", "Nombre Caja"});
        } else {
            // Reached by the six receipt and payment classes. The chain below adds the party each
            // one names, and its last branch is left for "Pagos a Empleados".
            r << Lista({"Importe en Letra", "Importe en Euros", "Nombre Obra", "Nombre Caja"});
            if (clase == QLatin1String("Recibos de Clientes") || clase == QLatin1String("Cobros de Notas de Venta"))
                r << CamposCliente();
            else if (clase == QLatin1String("Pagos a Proveedores") || clase == QLatin1String("Pagos de Notas de Compra"))
                r << CamposProveedor();
            else if (clase == QLatin1String("Pagos a Representantes"))
                r << QStringLiteral("Nombre Representante");
            else
                r << QStringLiteral("Nombre Empleado");
        }
        break;
    }
    }
    r << TiposItem();
    return r;
}

QStringList CamposOfrecidos(const QString& clase, AreaFormato area) {
    QStringList campos;
    db::BaseDatos& bd = BaseDatosCompartida();
    const QString tabla = TablaRegistro(clase);
    if (bd.TableExists(tabla))
        for (const db::DefinicionCampo& c : bd.TableDefPtr(tabla)->campos) campos << c.nombre;
    return CamposOfrecidos(clase, area, campos);
}

// For a screen list of Arial, DejaVu Sans and Times and a printer count of 2, the result is DejaVu
// Sans, Arial.
QStringList FuentesItem(const QStringList& pantalla, qsizetype cuentaImpresora, const QString& sans) {
    QStringList r = pantalla;
    const QString dejaVu = QStringLiteral("DejaVu Sans");
    const QString primera = r.contains(dejaVu) ? dejaVu : sans;
    // Prepends only when the font was in the list, so a sans family the screen lacks is never
    // offered. Moving it before the cut below keeps it in the list for any count from 1 up.
    if (r.removeAll(primera) > 0) r.prepend(primera);
    if (cuentaImpresora < r.size()) r = r.mid(0, cuentaImpresora);
    return r;
}

// "Negro" must stay first, because LeerArea gives the first colour to items stored without one.
const QStringList& Colores() {
    static const QStringList l =
        Lista({"Negro", "Azul", "Verde", "Aguamarina", "Rojo", "Fucsia", "Amarillo", "Blanco", "Gris", "Azul Claro", "Verde claro",
               "Aguamarina claro", "Rojo claro", "Fucsia claro", "Amarillo claro", "Blanco brillante"});
    return l;
}

const QStringList& Alineaciones() {
    static const QStringList l = Lista({"Izquierda", "Derecha"});
    return l;
}

const QStringList& SiNo() {
    static const QStringList l = Lista({"No", "Si"});
    return l;
}

const QStringList& TitulosItem() {
    static const QStringList l = Lista({"Campo", "Texto", "Horizontal", "Vertical", "Alineacion", "Fuente", "Tamaño", "Negrita",
                                        "Cursiva", "Subrayado", "Fin Horizontal", "Fin Vertical", "Color"});
    return l;
}

// Numeric and Yes/No columns fall to 0, as does Color, whose text is stored whole.
int AnchoColumna(int columna) {
    switch (columna) {
    case kColCampo:
    case kColFuente: return 25;
    case kColTexto: return 40;
    case kColAlineacion: return 10;
    default: return 0;
    }
}

bool ColumnaCoordenada(int columna) {
    return columna == kColHorizontal || columna == kColVertical || columna == kColFinHorizontal || columna == kColFinVertical;
}

// Uses the same ASingle reading as ValorCelda, so after an edit the cell shows the number that
// will be stored rather than what was typed.
QString TextoConfirmado(int columna, const QString& texto) {
    return ColumnaCoordenada(columna) ? FormatearValor(db::Valor(ASingle(texto))) : texto;
}

// The range test comes first because a column of -1, or one past the last, has no cell to edit.
bool SeEdita(const FilaItem& fila, int columna) {
    if (columna < 0 || columna >= kColumnasItem) return false;
    return columna != kColTexto || fila[kColCampo] == QLatin1String("Texto Fijo");
}

// Refusing to insert below a row without Campo keeps blank rows from piling up; EscribirArea would
// skip them anyway. Inserting below row 0 of two rows returns 1, and the old row 1 becomes row 2.
std::optional<int> InsertarLinea(ItemsArea& filas, int fila) {
    if (fila < 0 || fila >= static_cast<int>(filas.size())) return std::nullopt;
    if (filas[static_cast<std::size_t>(fila)][kColCampo].isEmpty()) return std::nullopt;
    filas.insert(filas.begin() + fila + 1, FilaItem{});
    return fila + 1;
}

// Leaves at least one row whatever it is given, so the grid has a row to stand on.
int EliminarLinea(ItemsArea& filas, int fila) {
    if (filas.empty()) {
        filas.resize(1);
        return 0;
    }
    // A number out of range deletes the nearest row: 9 in a three-row area deletes row 2. The
    // empty case has to be handled before this, as std::clamp needs its upper limit not below the
    // lower one.
    fila = std::clamp(fila, 0, static_cast<int>(filas.size()) - 1);
    if (filas.size() == 1) {
        filas[0] = FilaItem{};
        return 0;
    }
    filas.erase(filas.begin() + fila);
    // Deleting row 2 of three leaves two rows, so min(2, 1) makes row 1 current; deleting row 0
    // keeps 0.
    return std::min(fila, static_cast<int>(filas.size()) - 1);
}

// The text is part of the stored key, and reading, deleting and writing an area all go through it,
// so a changed word would no longer find the rows already stored.
QString Ubicacion(AreaFormato area) {
    switch (area) {
    case AreaFormato::Detalle: return QStringLiteral("Detalle");
    case AreaFormato::Pie: return QStringLiteral("Pie");
    case AreaFormato::Cabecera: break;
    }
    return QStringLiteral("Cabecera");
}

// Rows come back packed in Linea order, and the number itself is not kept: items stored as 1 and 3
// become rows 0 and 1, and the next write numbers them 1 and 2.
ItemsArea LeerArea(std::int32_t codigo, AreaFormato area) {
    ItemsArea filas;
    db::Recordset rs = BaseDatosCompartida().OpenSnapshot(
        db::SentenciaSql("SELECT * FROM %1 WHERE Codigo = ? AND Ubicacion = ? ORDER BY Linea", {db::Identificador::De(kItems)}),
        Clave(codigo, area));
    const auto& campos = CamposItem();
    while (!rs.Eof()) {
        FilaItem fila;
        // Fields are fetched by name, so the physical order of the table's columns does not
        // matter.
        for (int c = 0; c < kColumnasItem; ++c) fila[static_cast<std::size_t>(c)] = FormatearValor(rs.Field(campos[static_cast<std::size_t>(c)]));
        QString& color = fila[kColColor];
        if (color.isEmpty()) color = Colores().first();
        filas.push_back(std::move(fila));
        rs.MoveNext();
    }
    rs.Close();
    // A format without items in this area still gives the grid one blank row, which EscribirArea
    // skips because its Campo is empty.
    if (filas.empty()) filas.emplace_back();
    return filas;
}

// Deletes the area's rows and adds them anew. It opens no transaction itself, so the caller needs
// one: a throw after the DELETE would otherwise leave the area empty or half written.
void EscribirArea(std::int32_t codigo, AreaFormato area, const ItemsArea& filas) {
    db::BaseDatos& bd = BaseDatosCompartida();
    bd.Execute(db::SentenciaSql("DELETE FROM %1 WHERE Codigo = ? AND Ubicacion = ?", {db::Identificador::De(kItems)}), Clave(codigo, area));
    db::Recordset rs = bd.OpenTable(kItems);
    rs.SetIndex(QStringLiteral("CID_COD"));
    const auto& campos = CamposItem();
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const FilaItem& fila = filas[i];
        if (fila[kColCampo].isEmpty()) continue;
        rs.AddNew();
        // The key fields are set outside the try below, so a failure here or in Update reaches the
        // caller instead of leaving an item that no area would find.
        rs.SetField(QStringLiteral("Codigo"), db::Valor::Largo(codigo));
        rs.SetField(QStringLiteral("Ubicacion"), db::Valor(Ubicacion(area)));
        // Numbered by grid position, counting the skipped rows: with row 1 empty, rows 0 and 2 are
        // stored as Linea 1 and 3.
        rs.SetField(QStringLiteral("Linea"), db::Valor::Largo(static_cast<std::int64_t>(i) + 1));
        for (int c = 0; c < kColumnasItem; ++c) {
            // A value that does not convert, or a field an older file lacks,
            // leaves the field as a new row has it; the row is stored all the same.
            try {
                rs.SetField(campos[static_cast<std::size_t>(c)], ValorCelda(c, fila[static_cast<std::size_t>(c)]));
            } catch (const ErrorSistema&) {
            }
        }
        rs.Update();
    }
    rs.Close();
}

// Filters by Codigo alone, which covers the three areas in one statement. The format's own record
// is not touched.
void EliminarItems(std::int32_t codigo) {
    BaseDatosCompartida().Execute(db::SentenciaSql("DELETE FROM %1 WHERE Codigo = ?", {db::Identificador::De(kItems)}),
                                  {db::Valor::Largo(codigo)});
}

// A code with no stored items gives three areas of one blank row each, not an error.
FormatoImpresion FormatoImpresion::Leer(std::int32_t codigo) {
    FormatoImpresion f;
    for (AreaFormato a : {AreaFormato::Cabecera, AreaFormato::Detalle, AreaFormato::Pie}) f.Area(a) = LeerArea(codigo, a);
    return f;
}

void FormatoImpresion::Escribir(std::int32_t codigo) const {
    for (AreaFormato a : {AreaFormato::Cabecera, AreaFormato::Detalle, AreaFormato::Pie}) EscribirArea(codigo, a, Area(a));
}

std::optional<std::int32_t> UltimoRegistro(const QString& clase) {
    db::BaseDatos& bd = BaseDatosCompartida();
    const QString tabla = TablaRegistro(clase);
    const auto def = bd.TableDefPtr(tabla);
    // The key is taken to be the first field of the table's definition, so no key name per class
    // is kept here; a table whose first field were something else would return the wrong value.
    const QString primero = def->campos.at(0).nombre;
    // Table and field names cannot be bound as "?" parameters, so they enter the statement as
    // identifiers. Sorting downwards with LIMIT 1 reads just the highest key: with records 1, 2
    // and 7 it gives 7.
    const db::Valor v = bd.Scalar(
        db::SentenciaSql("SELECT %1 FROM %2 ORDER BY %1 DESC LIMIT 1", {db::Identificador::De(primero), db::Identificador::De(tabla)}));
    if (v.EsNulo()) return std::nullopt;
    return static_cast<std::int32_t>(v.Entero());
}

}  // namespace formatos
