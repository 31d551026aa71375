#pragma once
// Fonts of the desk the tests run on: a family from two foundries, the
// families the printed pages are drawn in, and other desks' fonts, where the
// same test function runs again in a process of its own.

#include <QString>

namespace pruebas {

// A font family the desktop has from two foundries, as a system with
// several font packages may: DejaVu Sans once more under another vendor's
// name, available to this process while the object lives. The desktop's
// font database then names each of the two "DejaVu Sans [vendor]".
class DosFundiciones {
public:
    DosFundiciones();
    ~DosFundiciones();
    DosFundiciones(const DosFundiciones&) = delete;
    DosFundiciones& operator=(const DosFundiciones&) = delete;
    // False when the font file could not be copied or loaded.
    bool Cargada() const { return id_ >= 0; }

private:
    int id_ = -1;
};

// Why a printed page cannot take the Windows fonts' widths here: the
// families of fonts-liberation2 this desk lacks and the package to install;
// "" when it has them all.
QString MotivoSinFuentesImpresas();

// What a test function run on this desk writes of it, read back by
// EnEscritorioDeLaFila: the family the desk itself gives "Arial".
void InformarEscritorio();

// Other desks: the rows of a test over them, each a fonts.conf of its own
// over the system's ("configuracion"), the family that desk gives "Arial"
// ("arial", empty for any), whether the run must fail naming
// fonts-liberation2 ("falla") and the family the row needs on this machine
// to mean anything ("necesita", with its package "paquete").
void FilasEscritorios();

struct EnEscritorio {
    QString fallo;    // what the run did otherwise than its row says, with its output
    QString omitida;  // why the row cannot run on this machine
};
// Runs test function 'funcion' of class 'clase' of this test program again,
// in a process whose fontconfig reads the row's configuration. The function
// calls InformarEscritorio.
EnEscritorio EnEscritorioDeLaFila(const char* clase, const char* funcion);

}  // namespace pruebas

// The test of the row's desk: skipped where this machine cannot make it,
// failed with the other run's output where it did otherwise than the row says.
#define PROBAR_EN_ESCRITORIO_DE_LA_FILA(clase, funcion)                                         \
    const ::pruebas::EnEscritorio enEscritorio = ::pruebas::EnEscritorioDeLaFila(clase, funcion); \
    if (!enEscritorio.omitida.isEmpty()) QSKIP(qPrintable(enEscritorio.omitida));                \
    QVERIFY2(enEscritorio.fallo.isEmpty(), qPrintable(enEscritorio.fallo))

// Fails the test where the page would print in whatever fonts the desk has.
#define EXIGIR_FUENTES_IMPRESAS()                                                           \
    if (const QString motivoFuentes = ::pruebas::MotivoSinFuentesImpresas(); !motivoFuentes.isEmpty()) \
    QFAIL(qPrintable(motivoFuentes))
