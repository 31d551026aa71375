#pragma once
// What a document print reads: the print format, its items, the record it
// prints, and the item names of each area as one table of rules, shared by
// the printer and the HTML engines (a rule asks for the engine only where the
// two differ).

#include "calc/modTotales.h"
#include "core/TiposDocumento.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/Definiciones.h"
#include "platform/db/Valor.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace db {
class Consulta;
class Recordset;
}

enum class MotorImpresion { Papel, Html };
enum class AreaFormato { Cabecera, Detalle, Pie };

// A row of [Formatos Impresion Documentos] whose Fichero names a print class.
struct FormatoDocumento {
    std::int32_t codigo = 0;
    QString fichero;
    // The document kind; nullptr for the one-record classes (receipts and
    // payments, income and expenses, work reports).
    const tipos::TipoDocumento* tipo = nullptr;
    QString tablaRegistro;  // "Cabecera " + Fichero for the ten kinds, else Fichero
    bool paginaPredeterminada = true;  // Yes or Null: the printer keeps its paper
    std::optional<float> ancho, alto, altoCabecera, altoPie;
    QString archivoImagen;
    std::optional<float> horizontalImagen, verticalImagen;
    bool detalle = false;
    // The HTML page's notes without their heading row; a format row without
    // the field has it off.
    bool sinCabecera = false;
};

// The classes a format may print: the ten document kinds, the work reports,
// the six receipt and payment tables, income and expenses; the HTML engine
// also prints "Partes de Asistencia" (its header record in "Cabecera " + the
// kind), where a company file holds that table.
bool EsClaseImpresion(const QString& fichero, MotorImpresion motor = MotorImpresion::Papel);
// The format with that code; nullopt when there is none or its Fichero is no
// print class of that engine. Errors reach the caller.
std::optional<FormatoDocumento> LeerFormatoDocumento(std::int32_t codigo, MotorImpresion motor = MotorImpresion::Papel);

// A row of [Campos Impresion Documentos]; a Null column stays empty.
struct ItemFormato {
    QString campo;
    QString texto;
    std::optional<float> horizontal, vertical, finHorizontal, finVertical;
    std::optional<QString> fuente;
    std::optional<int> tamano;
    std::optional<QString> color;
    std::optional<bool> negrita, cursiva, subrayado;
    QString alineacion;

    bool Derecha() const { return alineacion == QLatin1String("Derecha"); }
    // The line pitch, Tamaño x 28 / 567 cm; empty without a size.
    std::optional<double> Paso() const;
};

// The items of one format and area, in Linea order.
std::vector<ItemFormato> LeerItemsFormato(std::int32_t codigo, AreaFormato area);

// One row read whole: the header record, a document line, the company.
class RegistroImpreso {
public:
    bool Encontrado() const { return encontrado_; }
    // The field by name (as the engine names fields: any letter case);
    // throws when the row was not found or has no such field.
    db::Valor Campo(const QString& nombre) const;
    bool TieneCampo(const QString& nombre) const;
    // Whether the table defines the field as a memo.
    bool EsMemo(const QString& nombre) const;

    // The row of 'tabla' whose key (the first field of its first index) is 'clave'.
    static RegistroImpreso Leer(const QString& tabla, const db::Valor& clave);
    // The first row of a table ([Datos Empresa]).
    static RegistroImpreso PrimeraFila(const QString& tabla);
    // The current row of a record set.
    static RegistroImpreso DeFila(const db::Recordset& rs, std::shared_ptr<const db::DefinicionTabla> def);
    // The current row of a "SELECT *" query of the table 'def' describes.
    static RegistroImpreso DeConsulta(const db::Consulta& c, std::shared_ptr<const db::DefinicionTabla> def);

private:
    int Posicion(const QString& nombre) const;
    // The row, shared by every copy: a run hands the same article to many lines.
    struct Fila {
        std::shared_ptr<const db::DefinicionTabla> def;
        QStringList nombres;  // empty when they are the definition's, in order
        std::vector<db::Valor> valores;
    };
    bool encontrado_ = false;
    std::shared_ptr<const Fila> fila_;
};

// The name of the first field of a table's first index ("Numero" for every
// document header); throws when the table has none.
QString CampoClave(const QString& tabla);
// Each line of the document 'numero' of the format's kind, in Linea order,
// read as it is reached.
void RecorrerLineasDocumento(const FormatoDocumento& formato, std::int32_t numero,
                             const std::function<void(const RegistroImpreso&)>& cadaLinea);

// What an item's name resolves to.
struct ValorItem {
    QString texto;
    QString sufijo;           // detail: the unit suffix written after the text
    bool multilinea = false;  // a long text the area writes in pieces
    bool negrita = false;     // the rule switches bold on for this item (and the printer keeps it)
};

// The delivery note behind a reference line ("ALBARA" + its number) of an
// invoice: the note of the document's own side, its header and its heading.
struct AlbaranImpreso {
    std::int32_t numero = 0;
    const tipos::TipoDocumento* tipo = nullptr;  // "Albaranes de Venta" or "Albaranes de Compra"
    db::Valor moneda;    // its header's "Moneda": the code of its lines' amounts
    QString encabezado;  // "Albarán nº 1500042 del 03-06-2015"
};

// What a detail row reads besides its line, worked out once per line.
struct FilaDetalle {
    RegistroImpreso articulo;        // the line's article; not found when it names none
    int moneda = 0;                  // the code the row's amounts are formatted with
    bool medidasConNumero = false;   // "Ancho" and "Largo" show "NumeroAncho" x "Ancho"
    const AlbaranImpreso* albaran = nullptr;  // the note a one-row reference prints
};

// The document's figures, totalled once for a run, its tax rows with them.
struct TotalesImpresos {
    TotalesDocumento totales;
    static TotalesImpresos Calcular(std::int32_t numero, const QString& tipoDocumento, const LineasLeidas* leidas = nullptr);
};

// What one run keeps from item to item: the running subtotal of the printed
// "Importe" values, the mark of a "Total Partida" line and the totals.
struct EstadoCampos {
    float sumaPartida = 0;
    bool lineaTotalPartida = false;  // cleared by the engine before every line
    std::optional<TotalesImpresos> totales;
    // The articles and the names of coded records (a client's, a family's)
    // read so far: a run writes nothing, so each reads the same every time
    // a line or a page asks for it.
    QHash<QString, RegistroImpreso> articulos;
    QHash<QString, QString> nombres;
    // The notes' lines as the totals read them, kept as the run prints them.
    LineasLeidas lineas;
};

// What the rules read.
struct ContextoCampos {
    MotorImpresion motor = MotorImpresion::Papel;
    const FormatoDocumento& formato;
    std::int32_t numero = 0;
    const RegistroImpreso& registro;  // the header record
    const RegistroImpreso& empresa;   // the row of [Datos Empresa]
    const ItemFormato& item;
    const RegistroImpreso* linea = nullptr;  // the document line, in the detail area
    int numeroPagina = 1;
    // The detail row's article, currency and note; without it a rule works
    // it out from the line and the header record for its own item.
    const FilaDetalle* fila = nullptr;
    // The run's state; without it a subtotal starts afresh with every item and
    // the totals are computed for every item that needs them.
    EstadoCampos* estado = nullptr;
};

// A rule fills the value of one name; an error it throws leaves the item empty.
using ReglaCampo = std::function<void(const ContextoCampos&, ValorItem&)>;

// One area's names: exact, case-sensitive names, and a rule for any other name.
class TablaCampos {
public:
    // A name already in the table keeps its first rule.
    void Anadir(const QString& nombre, ReglaCampo regla);
    void OtroNombre(ReglaCampo regla) { otro_ = std::move(regla); }
    // The rule of that name; the rule for any other name; nullptr when neither.
    const ReglaCampo* Regla(const QString& nombre) const;

private:
    QHash<QString, ReglaCampo> reglas_;
    ReglaCampo otro_;
};

const TablaCampos& CamposCabecera();
const TablaCampos& CamposDetalle();
const TablaCampos& CamposPie();
const TablaCampos& CamposDeArea(AreaFormato area);
// The one row a reference line prints with the format's "Detalle" off: the
// note's heading in "Descripcion", its total in "Importe", fixed texts.
const TablaCampos& CamposAlbaran();

// The detail row of a document line: its article read once, the header's
// currency, measures with their count for the sales kinds.
// With a run's state its articles are read once per run.
FilaDetalle FilaDocumento(const FormatoDocumento& formato, const RegistroImpreso& cabecera, const RegistroImpreso& linea,
                          EstadoCampos* estado = nullptr);
// The detail row of a line of a note printed inside an invoice: the note's
// currency, measures with their count for the sales notes.
FilaDetalle FilaAlbaran(const AlbaranImpreso& albaran, const RegistroImpreso& linea, EstadoCampos* estado = nullptr);
// The note a reference line names, read from the delivery notes of the
// format's side (TipoAlbaranDe); nullopt when there is no such note.
std::optional<AlbaranImpreso> AlbaranDeLinea(const FormatoDocumento& formato, const RegistroImpreso& linea);
// What an engine writes for the note behind a reference line.
struct PasosAlbaran {
    // The one row of the note with the format's "Detalle" off.
    std::function<void(const FilaDetalle&)> fila;
    // Its heading at the first "Descripcion" item, before its lines.
    std::function<void(const ItemFormato&, const AlbaranImpreso&)> encabezado;
    // One line of the note, its subtotal mark cleared.
    std::function<void(const RegistroImpreso&, const FilaDetalle&)> linea;
};
// The note a reference line names, through the engine's steps: nothing for
// a note that cannot be read; its one row with "Detalle" off; else, when it
// has lines, its heading (where 'conEncabezado' and the items have a
// "Descripcion") and each line, in "Linea" order.
void RecorrerAlbaran(const FormatoDocumento& formato, const RegistroImpreso& referencia, const std::vector<ItemFormato>& items,
                     bool conEncabezado, EstadoCampos& estado, const PasosAlbaran& pasos);
// The rows of a lines table whose 'campoClave' is 'numero', in "Linea" order;
// with 'guardar', also kept there as the totals read them once all are read.
std::vector<RegistroImpreso> LeerLineasDocumento(const QString& tablaLineas, const QString& campoClave, std::int32_t numero,
                                                 LineasLeidas* guardar = nullptr);
// The run's totals, computed on first use (every call when there is no state).
TotalesImpresos TotalesDe(const ContextoCampos& c);

// The foot as a document prints it. A format lays out five tax rows; a
// document of more rates gets the fifth row's items again as rows 6, 7 ...,
// each a row's pitch lower (the fifth row's distance from the fourth), after
// the others, and every item below the fifth row moves down by the rows
// added, so that nothing lies under them. The foot grows upwards by as much
// (crecimiento, in cm): its lowest items stay where the format put them on
// the page, and the lines above it have that much less room.
struct PieConImpuestos {
    std::vector<ItemFormato> items;
    double crecimiento = 0;
};
PieConImpuestos ItemsPieConImpuestos(const std::vector<ItemFormato>& items, const FormatoDocumento& formato, std::int32_t numero,
                                     EstadoCampos& estado);

// The item's value by its area's rules, worked out as one step: a failure
// anywhere in it leaves the whole value empty, with no message of its own.
ValorItem ResolverCampo(const TablaCampos& tabla, const ContextoCampos& contexto);
// The same with the item's rule already looked up (nullptr: an empty value).
ValorItem ResolverCampo(const ReglaCampo* regla, const ContextoCampos& contexto);

// The client items, the supplier items and "Nombre Caja": the party that the
// record's "Cliente", "Proveedor" or "Caja" names.
void AnadirCamposCliente(TablaCampos& tabla);
void AnadirCamposProveedor(TablaCampos& tabla);
void AnadirCampoCaja(TablaCampos& tabla);

// A document number as printed: "0000000", its first two digits, "/" and its
// last five (1500023 gives "15/00023").
QString NumeroDocumentoImpreso(const db::Valor& numero);
// The kind a print class names, its first word in the singular and in
// lower case: "factura", "albaran", "recibo".
QString ClaseEnSingular(const QString& fichero);
// What a printed record is called: its kind and its number as printed
// ("Factura 26/00001"); the one-record classes by their plain number.
QString NombreDocumentoImpreso(const FormatoDocumento& formato, std::int32_t numero);
// The value's "Importe" in the currency that is not the main one.
QString ImporteOtraMoneda(const db::Valor& importe, const db::Valor& moneda);
// A foot text that reads as the number zero, which the foot leaves blank.
bool EsTextoCero(const QString& texto);
// The characters of one piece of a long text ("ImprimirCaracteresLinea", 70 when empty).
int CaracteresPorLinea();
// A long text in pieces of at most n characters, each cut after the last
// blank within its first n; a piece with no blank there is cut at n, and
// n below 1 leaves the text whole.
QStringList CortarEnPiezas(const QString& texto, int n);
// The sample mask: as many "9" as characters for a number, "X" otherwise.
QString MascaraMuestra(const QString& texto);
