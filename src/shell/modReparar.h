#pragma once
// The repair of the open company's file: a compacted copy is written, checked,
// and only then put in the place of the company file.

#include <QString>
#include <functional>

class QWidget;

// Asks first (titled with the main window's caption), then repairs
// gRutaEmpresa; any failure leaves the company file as it was and is reported.
void RepararBaseDatos(QWidget* principal);

// The temporary name of the compacted copy in the working folder.
inline const QString kCopiaReparacion = QStringLiteral("REPARA.MDB");

enum class PasoReparacion { CopiaEscrita, AntesDeSustituir };
// Called at each step with the copy's name; tests use it to damage or remove
// the copy. nullptr removes it.
void ObservarReparacion(std::function<void(PasoReparacion, const QString& copia)> observador);
