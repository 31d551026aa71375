#include "reports/modFicheroListado.h"

#include "core/modListados.h"
#include "platform/ErrorSistema.h"
#include "platform/system/Escritura.h"
#include "platform/system/FicherosCompartidos.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace {

// The run-time error numbers of the file statements.
constexpr long kDivisionPorCero = 11;
constexpr long kErrorES = errores::ErrorES;
constexpr long kAccesoDenegado = errores::AccesoDenegado;
constexpr long kRutaNoEncontrada = errores::RutaNoEncontrada;

const QString kSangriaTitulo = QStringLiteral("    ");

class FicheroTexto {
public:
    explicit FicheroTexto(const QString& ruta) : f_(ruta) {
        // Unbuffered, the lines gathered in blocks of our own: a full disk shows
        // at the block that finds it, as a full disk, and a long listing is not
        // one system call a line. The folder may be shared: the listing takes
        // its name complete, replacing a link there instead of following it.
        if (!f_.Abrir()) {
            if (!QFileInfo(ruta).absoluteDir().exists())
                throw ErrorSistema(kRutaNoEncontrada, QStringLiteral("No se ha encontrado la ruta de acceso"));
            throw ErrorSistema(kAccesoDenegado, QStringLiteral("Error de acceso a la ruta o el archivo"));
        }
    }

    void Linea(const QString& texto) {
        pendiente_ += CodificarTexto(texto + QStringLiteral("\r\n"));
        if (pendiente_.size() >= kBloque) Vaciar();
    }
    void Cerrar() {
        Vaciar();
        if (!f_.flush()) Fallo();
        if (!f_.Colocar()) throw ErrorSistema(kAccesoDenegado, QStringLiteral("Error de acceso a la ruta o el archivo"));
    }

private:
    static constexpr qsizetype kBloque = 1 << 16;
    void Vaciar() {
        if (!pendiente_.isEmpty() && !EscribirTodo(f_, pendiente_)) Fallo();
        pendiente_.resize(0);  // the room kept for the next block
    }
    [[noreturn]] void Fallo() { LanzarFalloEscritura(f_, kErrorES, QStringLiteral("Error de E/S en dispositivo")); }
    FicheroColocado f_;
    QByteArray pendiente_;
};

// One line of fixed-width cells: 12 twips per point of font size make a character.
QString LineaCeldas(const TablaTexto& l, const std::function<QString(int)>& celda) {
    if (l.tamano <= 0) throw ErrorSistema(kDivisionPorCero, QStringLiteral("División por cero"));
    QString r;
    for (int c = 0; c < static_cast<int>(l.columnas.size()); ++c) {
        const ColumnaTexto& col = l.columnas[static_cast<std::size_t>(c)];
        const QString t = celda(c);
        const long long caracteres = static_cast<long long>(std::floor(col.ancho.Twips() / l.tamano / 12.0));
        const QString relleno(static_cast<int>(std::max(0LL, caracteres - t.size())), QLatin1Char(' '));
        r += col.derecha ? relleno + t : t + relleno;
    }
    return r;
}

}  // namespace

QString FechaListado() { return QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")); }

void EscribirListado(const TablaTexto& l, const QString& fichero, const QString& titulo, bool soloSeleccionados,
                     const QString& subtitulo1, const QString& subtitulo2, const QString& pie1, const QString& pie2) {
    FicheroTexto f(fichero);
    f.Linea(QString());
    f.Linea(kSangriaTitulo + titulo);
    f.Linea(QString());
    f.Linea(kSangriaTitulo + subtitulo1);
    f.Linea(kSangriaTitulo + subtitulo2);
    f.Linea(QString());
    f.Linea(kSangriaTitulo + QStringLiteral("Fecha: ") + FechaListado());
    f.Linea(QString());
    f.Linea(LineaCeldas(l, [&](int c) { return l.columnas[static_cast<std::size_t>(c)].titulo; }));
    f.Linea(QString());
    if (l.filas > 0) {
        for (int r = 0; r < l.filas; ++r) {
            if (soloSeleccionados && !(l.seleccionada && l.seleccionada(r))) continue;
            f.Linea(LineaCeldas(l, [&](int c) { return l.texto(r, c); }));
        }
        f.Linea(QString());
    }
    if (!pie1.isEmpty()) f.Linea(pie1);
    if (!pie2.isEmpty()) f.Linea(pie2);
    f.Cerrar();
}
