/*
 * Generates a remittance in a child process that pauses midway, and reports its outcome to the
 * parent through a text file. The constructor fixes that file's path and hands the child's work to
 * the program holder. Remitir selects the receipts, generates the remittance and writes one line
 * of outcome, which Fin reads once the child has ended.
 */
#include "support/RemesaRetenida.h"

#include "banking/remesa.h"
#include "core/modTrabajosPendientes.h"
#include "core/modVariablesPublicas.h"
#include "platform/ErrorSistema.h"

#include <QDir>
#include <QFile>

namespace pruebas {

namespace {

// Where the child writes how it ended, cleared before it is started.
QString RutaResultado() {
    const QString ruta = QDir::current().absoluteFilePath(QStringLiteral("remesa retenida.txt"));
    QFile::remove(ruta);
    return ruta;
}

// The child's run; what it ended with goes into ruta.
int Remitir(const QStringList& numeros, const QString& carpeta, const QString& nombre, const QString& ruta,
            const std::function<void()>& retener) {
    // Drops the connection inherited from the parent, so the child does not share it.
    CerrarBaseDatosCompartida();
    Remesa r;
    r.acreedor.version = QStringLiteral("19143");
    r.acreedor.identificador = QStringLiteral("ES97000B12345678");
    r.cargo = QDate::currentDate();
    r.carpeta = carpeta;
    r.nombre = nombre;
    for (const ReciboRemesa& x :
         ListarRecibosRemesa(BaseDatosCompartida(), QStringLiteral("Todos"), QDate(1900, 1, 1), QDate(2199, 12, 31)))
        if (numeros.contains(x.NumeroRecibo)) r.recibos.push_back(x);
    // The hold happens inside GenerarRemesa, when it reports the step "anotado"; other steps pass
    // straight through.
    FijarPuntosDeControl([&](const QString& paso) {
        if (paso == QLatin1String("anotado")) retener();
    });
    QString fin;
    try {
        const ResultadoRemesa x = GenerarRemesa(BaseDatosCompartida(), r, RelojRemesa(), [](const QStringList&) { return true; });
        // The count also catches numbers that were never listed: asked for 1 and 2 with only 1
        // found, the text is "escrita sin " with no number after it.
        if (!x.escrita) fin = QStringLiteral("sin fichero");
        else if (!x.fuera.isEmpty() || r.recibos.size() != static_cast<std::size_t>(numeros.size()))
            fin = QStringLiteral("escrita sin ") + x.fuera.join(QStringLiteral(", "));
        else fin = QStringLiteral("escrita");
    } catch (const ErrorSistema& e) {
        fin = QStringLiteral("%1: %2").arg(e.Numero()).arg(e.Descripcion());
    }
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) return 1;
    f.write(fin.toUtf8());
    return 0;
}

}  // namespace

// resultado_ must stay declared before programa_, whose lambda copies it.
RemesaRetenida::RemesaRetenida(const QStringList& numeros, const QString& carpeta, const QString& nombre)
    : resultado_(RutaResultado()),
      programa_([numeros, carpeta, nombre, ruta = resultado_](const std::function<void()>& retener) {
          return Remitir(numeros, carpeta, nombre, ruta, retener);
      }) {}

QString RemesaRetenida::Fin() {
    if (programa_.Fin() != 0) return QStringLiteral("sin terminar");
    QFile f(resultado_);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("sin terminar");
    return QString::fromUtf8(f.readAll());
}

}  // namespace pruebas
