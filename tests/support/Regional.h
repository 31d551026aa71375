#pragma once
// Runs part of a test under another locale, as a user's desktop sets it: the
// C library's (setlocale: strtod, printf, …) and Qt's default (QLocale()),
// both put back when the guard goes. QLocale::system() keeps following the
// process's environment (es_ES.UTF-8 under CTest).
//
// A table of cases over the locales:
//     void caso_data() {
//         pruebas::ColumnaRegional();
//         QTest::addColumn<QString>("texto");
//         for (const QByteArray& r : pruebas::Regionales())
//             pruebas::FilaRegional("euros", r) << QStringLiteral("1.234,50");
//     }
//     void caso() {
//         USAR_REGIONAL_DE_LA_FILA();
//         ...
//     }

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>
#include <QTest>

namespace pruebas {

// The locales the number cases are checked under: the C library's own, an
// English desktop and a Spanish one (setup.sh generates the last two).
const QList<QByteArray>& Regionales();

// The column "regional" (QByteArray), first in a table of cases.
void ColumnaRegional();
// A row named "<nombre> [<regional>]" with its locale already in.
QTestData& FilaRegional(const char* nombre, const QByteArray& regional);

class Regional {
public:
    explicit Regional(const QByteArray& nombre);
    ~Regional();
    Regional(const Regional&) = delete;
    Regional& operator=(const Regional&) = delete;

    // False when the system has no such locale; nothing was changed then.
    bool Activa() const { return activa_; }
    // Why it is not active, and how to mend it.
    QString Error() const;

private:
    QByteArray nombre_;
    QByteArray anterior_;
    QLocale localeAnterior_;
    bool activa_ = false;
};

}  // namespace pruebas

// Switches to a locale for the rest of the scope; fails the test when the
// locale is not generated.
#define USAR_REGIONAL(nombre)                                        \
    const ::pruebas::Regional regionalDePrueba(nombre);              \
    if (!regionalDePrueba.Activa()) QFAIL(qPrintable(regionalDePrueba.Error()))

// The same with the row's "regional" column.
#define USAR_REGIONAL_DE_LA_FILA()  \
    QFETCH(QByteArray, regional);   \
    USAR_REGIONAL(regional)
