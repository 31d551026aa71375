#pragma once
// The companies of the statistics and monthly tests: 01.MDB, the open one,
// and 02.MDB, another company file of the folder. Their rows are listed in
// EmpresaFiguras.cpp with the figures they give.

#include "masters/design/PestanaFicha.h"
#include "calc/modFigurasFicha.h"
#include "support/Entorno.h"
#include "support/TablaFiguras.h"

#include <QDate>
#include <QString>
#include <QStringList>

class QChartView;
class QTreeWidget;

namespace pruebas {

// Both files fresh from their templates (built once per test executable),
// 01.MDB open; euros with 2 decimals, quantities with 2, no dual display,
// series-B mode off.
void PrepararFiguras();

// The tie of the family window or of the tax-type window, showing a code.
VinculoFicha VinculoFamilias(const QString& codigo, const QString& nombre = QStringLiteral("Maderas"));
VinculoFicha VinculoTipos(const QString& codigo, const QString& nombre = QStringLiteral("Reducido"));

// Family 4 gets the article BARNIZ and the sales invoice 70 of 02-03-2026 in
// work 5 with one line of 2,5 x 1,01 = 2,525; with 'antiguo' every Single of
// 01.MDB is then held as an older file holds it (1,00999999).
void VentaDeMedioCentimo(bool antiguo);

// The works of 01.MDB as the statistics columns name them.
inline const QStringList kObrasFiguras{QStringLiteral("5 - Nave"), QStringLiteral("7 - Cocina")};

// The day the monthly tests run on: the months end with March 2026.
inline const QDate kHoyFiguras(2026, 3, 20);

// The password prompt of the access gate, answered from a queue ("<esc>"
// cancels); each prompt notes "title: question". Installed for the life of
// the object, with cheap password hashes.
class ContrasenaGuion {
public:
    ContrasenaGuion();
    ~ContrasenaGuion();
    ContrasenaGuion(const ContrasenaGuion&) = delete;
    ContrasenaGuion& operator=(const ContrasenaGuion&) = delete;
    static inline QStringList respuestas;
    static inline QStringList preguntas;
};

// What a window test of the figure tabs runs under: the scripted platform
// and the password prompt, for one case.
struct EntornoFiguras {
    Entorno e;
    ContrasenaGuion contrasena;
};

// Rows with their cells joined by "|", so that a difference shows the whole row.
QStringList FilasTexto(const QTreeWidget* lista);
// The values a monthly tab's chart shows when it holds one series of one set
// of bars; empty otherwise.
QList<double> ValoresGrafico(const QChartView* grafico);

}  // namespace pruebas
