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

// The family a font named 'nombre' draws in: for a Windows name (in any
// case) its metric-compatible family when that family is installed; any
// other name as it is. A Windows name whose family is missing also stays as
// it is, and the desktop resolves it as any name (as it did before the
// mapping), so the page then depends on the host's fonts.
QString FamiliaImpresa(const QString& nombre);
// The same where 'instalada' says which families the host has.
QString FamiliaImpresa(const QString& nombre, const std::function<bool(const QString&)>& instalada);

}  // namespace sistema
