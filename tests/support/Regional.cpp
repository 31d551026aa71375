#include "support/Regional.h"

#include <clocale>

namespace pruebas {

namespace {

// Qt has no "C.UTF-8": the C locale is QLocale::c(); "es_ES.UTF-8@euro" is es_ES.
QLocale LocaleQt(const QByteArray& nombre) {
    QByteArray base = nombre;
    const qsizetype corte = base.indexOf('.') >= 0 ? base.indexOf('.') : base.indexOf('@');
    if (corte >= 0) base.truncate(corte);
    if (base.isEmpty() || base == "C" || base == "POSIX") return QLocale::c();
    return QLocale(QString::fromLatin1(base));
}

}  // namespace

const QList<QByteArray>& Regionales() {
    static const QList<QByteArray> r{"C.UTF-8", "en_US.UTF-8", "es_ES.UTF-8"};
    return r;
}

void ColumnaRegional() { QTest::addColumn<QByteArray>("regional"); }

QTestData& FilaRegional(const char* nombre, const QByteArray& regional) {
    return QTest::addRow("%s [%s]", nombre, regional.constData()) << regional;
}

Regional::Regional(const QByteArray& nombre) : nombre_(nombre), localeAnterior_(QLocale()) {
    // The name setlocale returns may be a composite of categories; a copy
    // of it restores each one.
    anterior_ = std::setlocale(LC_ALL, nullptr);
    activa_ = std::setlocale(LC_ALL, nombre.constData()) != nullptr;
    if (activa_) QLocale::setDefault(LocaleQt(nombre));
}

Regional::~Regional() {
    if (!activa_) return;
    std::setlocale(LC_ALL, anterior_.constData());
    QLocale::setDefault(localeAnterior_);
}

QString Regional::Error() const {
    return QStringLiteral("La configuración regional «%1» no está generada en este sistema; "
                          "«bash setup.sh test» instala el paquete locales y la genera.")
        .arg(QString::fromLatin1(nombre_));
}

}  // namespace pruebas
