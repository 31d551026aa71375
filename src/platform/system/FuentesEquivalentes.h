#pragma once
// The Windows fonts the print formats and lists name ("Arial" …) are drawn
// and measured in the metric-compatible families the program installs
// (Debian's fonts-liberation2: the same widths), never in whatever the host
// resolves the Windows name to, so that a page prints the same on every desk.
// Every surface that draws a printed page and every measure that lays one
// out takes its family from here.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace sistema {

// The package that holds Liberation Sans, Serif and Mono (setup.sh installs it).
inline const QString kPaqueteFuentes = QStringLiteral("fonts-liberation2");

// A Windows family, the family with its widths and the package that holds it.
struct FuenteEquivalente {
    QString windows;
    QString familia;
    QString paquete;
};
// Arial, Times New Roman, Courier New (fonts-liberation2) and Arial Narrow
// (Liberation Sans Narrow, only in the older fonts-liberation).
const std::vector<FuenteEquivalente>& FuentesEquivalentes();

// The family any name the host lacks draws in (one family, the same on
// every desk).
inline const QString kFamiliaSustituta = QStringLiteral("Liberation Sans");

// The family a font named 'nombre' draws in: for a Windows name (in any
// case) its metric-compatible family when that family is installed; a
// family the host has as it is; any other name in kFamiliaSustituta. Only
// where even that family is missing does the name stay as it is, for the
// desktop to resolve (the page then depends on the host's fonts).
QString FamiliaImpresa(const QString& nombre);
// The same where 'instalada' says which families the host has.
QString FamiliaImpresa(const QString& nombre, const std::function<bool(const QString&)>& instalada);

}  // namespace sistema
