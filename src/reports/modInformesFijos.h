#pragma once
// The fixed reports: each report code names the menu item that opens it, the
// table it lists and the ready-made setting the listing window applies when
// it loads (title, ticked columns, range criteria, order, sums). Without
// widgets: the window puts the setting into its controls.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace listado {

// The report's opening: the menu item and the members it sets.
struct AperturaInforme {
    int modelo = 0;
    const char* item = nullptr;
    QString tabla;
    QString tabla2;  // empty but for document headers
};
// Every fixed report the menus open, in code order.
const std::vector<AperturaInforme>& AperturasInformes();
// The opening of a menu item, nullptr for an item that opens no fixed report.
const AperturaInforme* AperturaDeItem(const QString& item);

struct CriterioFijo {
    int indice = 0;  // the criterion row, 3 the calculated column's
    QString campo;
    QString desde;
    QString hasta;
    int largo = 0;   // the bound boxes' maximum length
};

struct PresetInforme {
    QString titulo;
    QStringList marcados;  // the ticked column names
    std::vector<CriterioFijo> criterios;
    QString orden;         // empty: the order box is disabled
    bool sumas = false;
};

// The setting of a report code on the document type tabla2 (for the built
// titles), with its dated bounds from Hoy(); none for any other code.
std::optional<PresetInforme> PresetDeInforme(int modelo, const QString& tabla2);

// What a fixed report does beyond its setting, in its query and its rows.
enum class CondicionStock { Ninguna, BajoMinimo, SobreMaximo };
struct ReglasInforme {
    // The articles kept: Stock below Stock Minimo, or above Stock Maximo.
    CondicionStock stock = CondicionStock::Ninguna;
    // A ranking report's calculated column: it ranks the rows (descending,
    // the list sorted by it) and its cells are padded to 'ancho' digits with
    // 'decimales'. nullptr in any other report.
    const char* clasificacion = nullptr;
    int ancho = 0;
    int decimales = 0;
    // Only the parties whose Saldo Actual is above their Riesgo.
    bool sobreRiesgo = false;
    // The party field shown by name and tax number; nullptr for none.
    const char* parteConNIF = nullptr;
    // The calculated criterion leaves out the rows whose figure is 0: a
    // figure of either sign is listed (an amount owed back too).
    bool sinCero = false;
    // A line the printed report carries under its criterion, saying how a
    // figure is worked out; nullptr for none.
    const char* nota = nullptr;
};
// The rules of a report code; none for a free listing or any other code.
const ReglasInforme& ReglasDeInforme(int modelo);

// Today, for the dated bounds; a test may fix it (an invalid date goes back
// to the clock).
QDate Hoy();
void EstablecerHoy(const QDate& fecha);

}  // namespace listado
