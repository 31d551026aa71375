#include "reports/modFicheroListado.h"

#include "platform/ErrorSistema.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <algorithm>
#include <cmath>

namespace {

// Run-time error numbers the original file statements raised.
constexpr long kDivisionPorCero = 11;
constexpr long kErrorES = 57;
constexpr long kDiscoLleno = 61;
constexpr long kAccesoDenegado = 75;
constexpr long kRutaNoEncontrada = 76;

const QString kSangriaTitulo = QStringLiteral("    ");

// Unicode to Windows-1252 for builds whose codec set lacks it.
QByteArray Cp1252Propio(const QString& s) {
    static const char16_t kAltos[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                        0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
    QByteArray r;
    r.reserve(s.size());
    for (const QChar ch : s) {
        const char16_t u = ch.unicode();
        char b = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            b = static_cast<char>(u);
        } else {
            for (int i = 0; i < 32; ++i)
                if (kAltos[i] && kAltos[i] == u) b = static_cast<char>(0x80 + i);
        }
        r.append(b);
    }
    return r;
}

class FicheroTexto {
public:
    explicit FicheroTexto(const QString& ruta) : f_(ruta) {
        if (!f_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            if (!QFileInfo(ruta).absoluteDir().exists())
                throw ErrorSistema(kRutaNoEncontrada, QStringLiteral("No se ha encontrado la ruta de acceso"));
            throw ErrorSistema(kAccesoDenegado, QStringLiteral("Error de acceso a la ruta o el archivo"));
        }
    }
    ~FicheroTexto() { f_.close(); }

    void Linea(const QString& texto) {
        const QString s = texto + QStringLiteral("\r\n");
        const QByteArray b = codificador_.isValid() ? codificador_.encode(s) : Cp1252Propio(s);
        if (f_.write(b) != b.size()) Fallo();
    }
    void Cerrar() {
        if (!f_.flush()) Fallo();
        f_.close();
    }

private:
    [[noreturn]] void Fallo() {
        if (f_.error() == QFileDevice::ResourceError) throw ErrorSistema(kDiscoLleno, QStringLiteral("Disco lleno"));
        throw ErrorSistema(kErrorES, QStringLiteral("Error de E/S en dispositivo"));
    }
    QFile f_;
    QStringEncoder codificador_{"windows-1252"};
};

// One line of fixed-width cells: 12 twips per point of font size make a character.
QString LineaCeldas(const TablaTexto& l, const std::function<QString(int)>& celda) {
    if (l.tamano <= 0) throw ErrorSistema(kDivisionPorCero, QStringLiteral("División por cero"));
    QString r;
    for (int c = 0; c < static_cast<int>(l.columnas.size()); ++c) {
        const ColumnaTexto& col = l.columnas[static_cast<std::size_t>(c)];
        const QString t = celda(c);
        const long long caracteres = static_cast<long long>(std::floor(col.anchoTwips / l.tamano / 12.0));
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
