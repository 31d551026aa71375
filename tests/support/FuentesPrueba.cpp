#include "support/FuentesPrueba.h"

#include <QFile>
#include <QFontDatabase>
#include <QtEndian>

namespace pruebas {

namespace {

// What setup.sh installs (fonts-dejavu-core).
const QString kDejaVuSans = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

// The font's vendor (the foundry the font database reports) replaced: the
// four letters at offset 58 of the "OS/2" table, found in the table directory.
bool CambiarFabricante(QByteArray& fuente, const char (&fabricante)[5]) {
    if (fuente.size() < 12) return false;
    const auto* datos = reinterpret_cast<const uchar*>(fuente.constData());
    const int tablas = qFromBigEndian<quint16>(datos + 4);
    for (int i = 0; i < tablas; ++i) {
        const qsizetype entrada = 12 + 16 * i;
        if (entrada + 16 > fuente.size()) return false;
        if (fuente.mid(entrada, 4) != "OS/2") continue;
        const qsizetype tabla = qFromBigEndian<quint32>(datos + entrada + 8);
        if (tabla + 62 > fuente.size()) return false;
        fuente.replace(tabla + 58, 4, fabricante, 4);
        return true;
    }
    return false;
}

}  // namespace

DosFundiciones::DosFundiciones() {
    QFile original(kDejaVuSans);
    if (!original.open(QIODevice::ReadOnly)) return;
    QByteArray fuente = original.readAll();
    if (!CambiarFabricante(fuente, "OTRA")) return;
    id_ = QFontDatabase::addApplicationFontFromData(fuente);
}

DosFundiciones::~DosFundiciones() {
    if (id_ >= 0) QFontDatabase::removeApplicationFont(id_);
}

}  // namespace pruebas
