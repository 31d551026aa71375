#pragma once
// The print-format designer without its widgets: the nineteen classes a
// format prints, the item names offered for each class and area, and a
// format's three areas as rows of thirteen display texts, read as the area
// grids show them and written back with the conversions the grids' texts
// take. The names are the ones the printer and HTML engines resolve
// (modCamposImpresion): the designer stores them as text.

#include "printing/modCamposImpresion.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace formatos {

// The classes in the order the designer offers them: the ten document
// kinds, the work reports, the six receipt and payment tables, income and
// expenses.
const QStringList& Clases();
// One of the ten document kinds (their formats have a detail and a foot area).
bool EsClaseDocumento(const QString& clase);
// The two invoice kinds, whose formats may print a delivery note's lines.
bool ClaseConDetalleAlbaranes(const QString& clase);
// The table a class prints a record of: "Cabecera " + the kind, else the class itself.
QString TablaRegistro(const QString& clase);

// The six lists of derived names, the receipt names and the four item kinds.
const QStringList& CamposEmpresa();
const QStringList& CamposCliente();
const QStringList& CamposProveedor();
const QStringList& CamposArticulo();
const QStringList& CamposLinea();
const QStringList& CamposPie();
// "Numero 1º Recibo", "Importe 1º Recibo", "Importe Letra 1º Recibo",
// "Vencimiento 1º Recibo" … up to the sixth receipt.
const QStringList& NombresRecibos();
// "Texto Fijo", "Cuadro", "Cuadro Sombreado", "Línea".
const QStringList& TiposItem();

// The item names offered for a class and area: the record table's fields
// (camposTabla, in definition order), the names of the class and area, and
// the four item kinds.
QStringList CamposOfrecidos(const QString& clase, AreaFormato area, const QStringList& camposTabla);
// The same with the fields of the open company's table; a table the file
// lacks offers the vocabulary and the item kinds alone.
QStringList CamposOfrecidos(const QString& clase, AreaFormato area);

// The fonts an item may take: the screen's, as many as the printer has,
// the plain sans font first (an item's font list opens on it): "DejaVu
// Sans" where the screen has it, else the system's sans family (sans).
QStringList FuentesItem(const QStringList& pantalla, qsizetype cuentaImpresora, const QString& sans);

// The editors' lists: colours, alignments, Yes/No.
const QStringList& Colores();
const QStringList& Alineaciones();
const QStringList& SiNo();

// The thirteen columns of an area grid.
enum ColumnaItem {
    kColCampo, kColTexto, kColHorizontal, kColVertical, kColAlineacion, kColFuente, kColTamano,
    kColNegrita, kColCursiva, kColSubrayado, kColFinHorizontal, kColFinVertical, kColColor,
};
inline constexpr int kColumnasItem = 13;
// "Campo" … "Color".
const QStringList& TitulosItem();
// The characters each text column stores (0: the whole text).
int AnchoColumna(int columna);

using FilaItem = std::array<QString, kColumnasItem>;
using ItemsArea = std::vector<FilaItem>;

// The grids' editing, without the widgets.
// The four coordinate columns (Horizontal, Vertical, Fin Horizontal, Fin Vertical).
bool ColumnaCoordenada(int columna);
// The text a committed edit writes into its cell: a coordinate as the
// number it reads as (no number: "0"), any other column as typed.
QString TextoConfirmado(int columna, const QString& texto);
// Whether the editor opens on a row's cell: the text only on a "Texto Fijo" row.
bool SeEdita(const FilaItem& fila, int columna);
// An empty row inserted directly below row 'fila' (0-based) and its number
// given back; nothing (nullopt) when that row's Campo is empty.
std::optional<int> InsertarLinea(ItemsArea& filas, int fila);
// Row 'fila' deleted, the rows below moving up; the only row is emptied
// instead. Gives back the row that becomes current: the same number, or
// the last row when it no longer exists.
int EliminarLinea(ItemsArea& filas, int fila);

// "Cabecera", "Detalle", "Pie".
QString Ubicacion(AreaFormato area);

// A format's items as the designer's grids hold them. Errors reach the caller.
struct FormatoImpresion {
    std::array<ItemsArea, 3> areas;  // Cabecera, Detalle, Pie

    ItemsArea& Area(AreaFormato a) { return areas[static_cast<std::size_t>(a)]; }
    const ItemsArea& Area(AreaFormato a) const { return areas[static_cast<std::size_t>(a)]; }

    // The stored items of format 'codigo' in Linea order, each value as its
    // display text (an empty Color as "Negro"); an area without items is one
    // empty row.
    static FormatoImpresion Leer(std::int32_t codigo);
    // Replaces the stored items of 'codigo', area by area: one item for each
    // row whose Campo is not empty, numbered by its row (the first row 1).
    // A value that does not convert (a size outside 0 to 255) or a field the
    // file lacks is left out of its item; a refused statement throws, so the
    // caller's transaction takes the whole format back.
    void Escribir(std::int32_t codigo) const;
};

ItemsArea LeerArea(std::int32_t codigo, AreaFormato area);
void EscribirArea(std::int32_t codigo, AreaFormato area, const ItemsArea& filas);
// Every item of the format, of all three areas.
void EliminarItems(std::int32_t codigo);

// The key of the record a preview or test print uses: the highest first
// field of the class's table; nullopt when the table is empty. Throws when
// the company file lacks the table.
std::optional<std::int32_t> UltimoRegistro(const QString& clase);

}  // namespace formatos
