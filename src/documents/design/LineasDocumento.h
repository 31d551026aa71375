#pragma once
// The lines of the document on screen as a table model of display texts: one
// row per line in its order (row r is stored as Linea r + 1), seventeen
// columns (nineteen on purchases, which book a line to a work), the bold cells of the subtotal lines and, per row, where the row
// comes from (its own document, or a delivery note an invoice took in). Every
// number is read back from its text, so a cell's value is what is shown.

#include "platform/ui/Medidas.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace lineas {

// Every column a kind may show; sales show the first seventeen.
inline constexpr int kColumnas = 19;
inline constexpr int kColumnasVenta = 17;
inline constexpr int kArticulo = 0;
inline constexpr int kDescripcion = 1;
inline constexpr int kCoste = 2;
inline constexpr int kAlto = 10;
inline constexpr int kCantidad = 11;
inline constexpr int kPrecio = 12;
inline constexpr int kDescuento = 13;
inline constexpr int kImporte = 14;
inline constexpr int kIVA = 15;
inline constexpr int kRE = 16;
inline constexpr int kObra = 17;
inline constexpr int kNombreObra = 18;

inline const QString kTotalPartida = QStringLiteral("Total Partida");

// How a column is stored in its field of "Lineas <kind>" and shown from it.
enum class TipoColumna { Texto, Single, Entero, Largo, NoGuardada };
struct ColumnaLinea {
    const char* campo;   // nullptr: the Importe column
    TipoColumna tipo;
    int formato;         // FormatearValor's code; kFormatoMonedaDocumento the header's currency
    bool blancoSiCero;   // shown empty when its text reads back as 0
    ui::Longitud ancho;  // default width
};
inline constexpr int kFormatoMonedaDocumento = -2;

const std::array<ColumnaLinea, kColumnas>& Columnas();
// The titles of the first 'columnas', the tax columns named by the settings
// TextoImpuesto1 and 2.
QStringList Titulos(int columnas = kColumnasVenta);
// The widest text of a number of 'enteros' whole digits with the decimals of
// FormatearValor's code 'formato' ("99.999,99"): what a column of it must fit.
QString MuestraNumero(int enteros, int formato);

// Why a text typed into a line column may not go into its cell, committed
// with FormatearValor's code 'formato' (kSinTipo: a plain number); empty when
// it may. A Single column keeps about seven digits (AvisoCifrasSingle) and a
// discount goes from 0 to 100 (an increase is F7's, never typed).
QString AvisoTecleado(int columna, const QString& texto, int formato);
// The quantity a line stores and bills from its cell's text: rounded at the
// company's quantity decimals, as the cell shows it once committed.
float CantidadDeTexto(const QString& texto);

}  // namespace lineas

class LineasDocumento : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Fila {
        std::array<QString, lineas::kColumnas> celdas;
        bool importeNegrita = false;
        bool descripcionNegrita = false;  // a heading row (an invoice's delivery note)
        // 0 a line of the document itself; otherwise the number of the
        // delivery note it shows (an invoice's heading and expanded lines).
        std::int32_t origen = 0;
        // The currency the row's amounts are in when it may not be the
        // document's (a delivery note's lines, its early-payment row); 0 the
        // document's own. The totals count such a row converted.
        int moneda = 0;
    };

    explicit LineasDocumento(QObject* padre = nullptr);

    // How many of the columns the kind shows (kColumnasVenta or kColumnas).
    void PonerColumnas(int columnas);

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;

    // One empty line, as a cleared grid keeps.
    void Limpiar();
    // The rows at once (one reset); none gives the one empty line.
    void Cargar(std::vector<Fila> filas);
    int Filas() const { return static_cast<int>(filas_.size()); }
    const Fila& FilaEn(int fila) const { return filas_.at(static_cast<std::size_t>(fila)); }
    const std::vector<Fila>& Todas() const { return filas_; }
    QString Texto(int fila, int columna) const;
    void PonerTexto(int fila, int columna, const QString& texto);
    // The totals' own column: a line amount, or a subtotal in bold.
    void PonerImporte(int fila, const QString& texto, bool negrita);
    void AnadirFila();
    void AnadirFila(Fila fila);
    // A row at that position (0 .. Filas()), the later ones moved down.
    void InsertarFila(int fila, Fila nueva);
    void EliminarFila(int fila);
    // The description makes a subtotal line when it is exactly "Total Partida".
    static bool EsTotalPartida(const Fila& fila) { return fila.celdas[lineas::kDescripcion] == lineas::kTotalPartida; }
    // An invoice's early-payment row of a delivery note it shows: "Dto. PP: ...".
    static bool EsDtoPP(const Fila& fila) { return fila.celdas[lineas::kDescripcion].startsWith(QLatin1String("Dto. PP:")); }

private:
    std::vector<Fila> filas_;
    int columnas_ = lineas::kColumnasVenta;
    QStringList titulos_;
};
