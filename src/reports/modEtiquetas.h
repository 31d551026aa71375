#pragma once
// The label sheet every label window prints on: its layout and font in the
// settings (section "Etiquetas"), the grid of labels it holds, the box of one
// label, and a print run that walks the grid from a start position and lays
// the labels out as pages before drawing them on the program's printer or
// another surface. Then the party and text labels drawn on it. No widgets.

#include "platform/db/SentenciaSql.h"
#include "platform/printer/Impresion.h"
#include "platform/ui/Medidas.h"
#include "printing/modPaginaImpresa.h"

#include <QString>
#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>

namespace etiquetas {

inline const QString kSeccion = QStringLiteral("Etiquetas");

// The numeric keys in the options window's order (its boxes 0 to 14).
enum Ajuste {
    PagAncho, PagAlto, MargenPagSuperior, MargenPagIzquierdo, MargenPagDerecho, MargenPagInferior,
    EtiAncho, EtiAlto, MargenEtiSuperior, MargenEtiIzquierdo, MargenEtiDerecho, MargenEtiInferior,
    DistanciaHorizontal, DistanciaVertical, TamanoFuente, kAjustes
};
struct DefinicionAjuste {
    const char* clave;
    int defecto;   // what an empty or 0 value stands for
    int minimo, maximo, digitos;  // what the options window lets be typed
};
const std::array<DefinicionAjuste, kAjustes>& Ajustes();
QString ClaveAjuste(int ajuste);
inline const QString kClaveFuente = QStringLiteral("EtiNombreFuente");
inline const QString kClaveNegrita = QStringLiteral("EtiNegritaFuente");
inline const QString kClaveCursiva = QStringLiteral("EtiCursivaFuente");
inline const QString kClaveSubrayado = QStringLiteral("EtiSubrayadoFuente");

// A stored key as it stands ("" when never written).
QString Leer(const QString& clave);
void Guardar(const QString& clave, const QString& valor);
// A measure in millimetres (a font size in points): the stored text read as
// a number, a 0 (empty, no number) replaced by its default.
float Milimetros(int ajuste);
// The same for a text the key would hold.
float Milimetros(int ajuste, const QString& texto);
// A flag is on only when it is exactly "Si".
bool Marcado(const QString& texto);
// The label font: an empty name prints in "Arial", a 0 size at 10 points.
impresion::FuenteImpresion FuenteEtiqueta();

// Labels across and down the sheet, as label-sized cells packed inside the
// page margins: floor of the room over the label size. Overflow (error 6)
// when the count leaves the 16-bit range.
std::int16_t etiquetas_horizontales();
std::int16_t etiquetas_verticales();
// The same counts for the texts the keys would hold (texto of an Ajuste).
std::int16_t EtiquetasHorizontales(const std::function<QString(int)>& texto);
std::int16_t EtiquetasVerticales(const std::function<QString(int)>& texto);
// Why a sheet of that grid holds no label, for the user; empty when it holds one.
QString FaltaSitioHoja(int horizontales, int verticales);

// The box of the label at a row and column (from 1, not clamped), from the
// paper's corner, in the sheet's single precision.
struct CajaEtiqueta {
    ui::LongitudSimple arriba;   // the first line's top
    ui::LongitudSimple limite;   // no line may reach it
    ui::LongitudSimple izquierda;
    ui::LongitudSimple derecha;  // the label's right edge less its right margin
};
CajaEtiqueta Caja(int fila, int columna);

// A print run on the sheet: labels placed from the start position, column
// by column and row by row; a full sheet goes on at row 1, column 1 of a new
// page, which starts only when a label is drawn on it. A failing label is
// skipped and the run goes on; the first failure is kept and reported once
// when the run is printed.
class TiradaEtiquetas {
public:
    // A run on the stored sheet from that start, made under an error trap;
    // a sheet that holds no label is told to the user and makes no run.
    static std::optional<TiradaEtiquetas> Empezar(int fila, int columna);

    // The grid counts read now, as every run does.
    TiradaEtiquetas(int fila, int columna);
    TiradaEtiquetas(int horizontales, int verticales, int fila, int columna);

    int Fila() const { return fila_; }
    int Columna() const { return columna_; }
    // One label at the current position: what dibujar adds to its page; then
    // the advance to the next position.
    void Etiqueta(const std::function<void(PaginaImpresa& pagina, int fila, int columna)>& dibujar);
    // A failure of a step outside a label (kept if it is the first).
    void Fallo(std::exception_ptr e);
    bool HayFallo() const { return fallo_ != nullptr; }
    const DocumentoImpreso& Documento() const { return documento_; }

    // Draws the pages measured from the paper's corner and ends the job: on
    // the program's printer (a PDF file proposed by nombre), or on destino.
    // Reports the first failure of the run (MostrarError) and answers false
    // then, or when the PDF file was cancelled.
    bool Imprimir(const QString& nombre, impresion::Superficie* destino = nullptr);

private:
    void Avanzar();
    int horizontales_, verticales_, fila_, columna_;
    bool paginaNueva_ = true;
    DocumentoImpreso documento_;
    std::exception_ptr fallo_;
};

// The texts of a party's label, read by its key with one statement prepared
// for the run: name, address, postal code, town, province, each as its
// description would show it (empty when there is no such record).
class LectorPartes {
public:
    explicit LectorPartes(const QString& tabla);
    std::array<QString, 5> Textos(std::int32_t codigo) const;

private:
    db::SentenciaSql sql_;
};

// The field that names a party: "Razon Social" for clients and suppliers,
// "Nombre" for any other table.
QString CampoNombre(const QString& tabla);

// One party or text label at a row and column of the sheet onto the page:
// "Solo" prints the four lines; any other tabla the party 'codigo' read by
// lector (its postal code with five digits, the town beside it).
void imprime_etiquetas(PaginaImpresa& pagina, const QString& tabla, std::int32_t codigo, const std::array<QString, 4>& lineas,
                       int fila, int columna, const LectorPartes* lector);

// What the party label window asks of a run, as its boxes hold it (the
// bounds already checked).
struct PeticionEtiquetas {
    QString tabla;
    QString desde, hasta;
    std::array<QString, 4> lineas;
    QString copias, fila, columna;
};
// The labels of a party range (every copy of one key side by side) or the
// copies of a text label, on the printer or on destino. Nothing for no
// copies or an empty range; the no-printer warning when the printer is
// wanted and there is none. Answers whether a job was printed whole.
bool ImprimirEtiquetas(const PeticionEtiquetas& p, impresion::Superficie* destino = nullptr);

}  // namespace etiquetas
