#pragma once
// What a document print reads: the print format, its items, the record it
// prints, and the item names of each area as one table of rules, shared by
// the printer and the HTML engines (a rule asks for the engine only where the
// two differ).

#include "core/TiposDocumento.h"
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

private:
    int Posicion(const QString& nombre) const;
    bool encontrado_ = false;
    std::shared_ptr<const db::DefinicionTabla> def_;
    QStringList nombres_;
    std::vector<db::Valor> valores_;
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

// The item's value by its area's rules, worked out as one step: a failure
// anywhere in it leaves the whole value empty, with no message of its own.
ValorItem ResolverCampo(const TablaCampos& tabla, const ContextoCampos& contexto);

// The client items, the supplier items and "Nombre Caja": the party that the
// record's "Cliente", "Proveedor" or "Caja" names.
void AnadirCamposCliente(TablaCampos& tabla);
void AnadirCamposProveedor(TablaCampos& tabla);
void AnadirCampoCaja(TablaCampos& tabla);

// A document number as printed: "0000000", its first two digits, "/" and its
// last five (1500023 gives "15/00023").
QString NumeroDocumentoImpreso(const db::Valor& numero);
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
