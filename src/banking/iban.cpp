#include "banking/iban.h"

#include "core/Opciones.h"
#include "core/modEstructura.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/ui/Interfaz.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <cstdint>
#include <limits>

namespace {

int DigitoDe(const QString& texto, int longitud) {
    static const int pesos[10] = {6, 3, 7, 9, 10, 5, 8, 4, 2, 1};
    int suma = 0;
    for (int i = 0; i < longitud; ++i) {
        const int posicion = longitud - i;  // 1-based, from the group's last digit backwards
        if (posicion <= texto.size()) {
            const QChar c = texto[posicion - 1];
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) suma += (c.unicode() - '0') * pesos[i];
        }
    }
    int d = 11 - suma % 11;
    if (d > 9) d = 1 - d % 10;
    return d;
}

// The leading number of a piece, as the lenient reading of the original did;
// false when it does not fit a 32-bit signed integer.
bool LeerPieza(const QString& pieza, std::int64_t& valor) {
    valor = 0;
    for (QChar c : pieza) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
        valor = valor * 10 + (c.unicode() - '0');
        if (valor > std::numeric_limits<std::int32_t>::max()) return false;
    }
    return true;
}

}  // namespace

QString DigitosControl(const QString& entidadSucursal, const QString& cuenta) {
    return QString::number(DigitoDe(entidadSucursal, 8)) + QString::number(DigitoDe(cuenta, 10));
}

bool CalculaDC(QLineEdit* cajaDC, const QString& entidadSucursal, const QString& cuenta) {
    const QString dc = DigitosControl(entidadSucursal, cuenta);
    if (LeerOpcion(QStringLiteral("ComprobarDC")) == QLatin1String("Si")) {
        if (cajaDC->text() != dc) {
            Mensaje(QStringLiteral("Error, el dígito de control no es correcto. Revise todos los campos bancarios."),
                    ui::Botones::Aceptar, ui::Icono::Critico, kTituloAplicacion);
            return false;
        }
        return true;
    }
    cajaDC->setText(dc);
    return true;
}

QString CalculaIBAN(const QString& cuenta, const QString& pais) {
    if (cuenta.isEmpty()) return QString();
    QString limpia = cuenta;
    limpia.remove(QLatin1Char(' '));
    const QString p = pais.toUpper();
    QString digitosPais;
    for (QChar c : p) digitosPais += QString::number(static_cast<int>(c.unicode()) - 55);
    while (digitosPais.size() < 6) digitosPais += QLatin1Char('0');
    const QString texto = limpia + digitosPais;
    const QString piezas[4] = {texto.mid(0, 9), texto.mid(9, 7), texto.mid(16, 7), texto.mid(23, 6)};
    std::int64_t n = 0;
    if (!LeerPieza(piezas[0], n)) return QStringLiteral("ZZZZ");
    std::int64_t r = n % 97;
    for (int k = 1; k < 4; ++k) {
        if (!LeerPieza((r == 0 ? QString() : QString::number(r)) + piezas[k], n)) return QStringLiteral("ZZZZ");
        r = n % 97;
    }
    const std::int64_t digitos = 98 - r;
    return p + (digitos < 10 ? QStringLiteral("0") : QString()) + QString::number(digitos);
}

QString FormatoIBAN(const QString& iban) {
    QString r;
    for (int i = 0; i < iban.size(); i += 4) {
        if (i > 0) r += QLatin1Char(' ');
        r += iban.mid(i, 4);
    }
    return r;
}

void ActualizaIBAN() {
    if (gRutaEmpresa.isEmpty()) return;
    static const char* const tablas[] = {"Clientes",          "Proveedores",           "Representantes",
                                         "Empleados",         "Recibos de Clientes",   "Cobros de Notas de Venta",
                                         "Pagos a Empleados", "Pagos a Proveedores",   "Pagos a Representantes",
                                         "Pagos de Notas de Compra"};
    try {
        db::BaseDatos bd = db::BaseDatos::Abrir(gRutaEmpresa);
        QStringList sinIBAN;
        for (const char* nombre : tablas) {
            const QString tabla = QString::fromUtf8(nombre);
            if (!bd.TableDef(tabla).Campo(QStringLiteral("IBAN"))) sinIBAN << tabla;
        }
        QString pais;  // asked until answered
        for (const QString& tabla : sinIBAN) {
            // Asked before the table's transaction: nothing waits on the file
            // while the question is on screen.
            if (pais.isEmpty())
                pais = ui::Actual().Entrada(QStringLiteral("Codigo Del pais España = ES"), QStringLiteral("Calculo IBAN"),
                                            QStringLiteral("ES"));
            // The field and its values arrive together or not at all.
            db::TransaccionLocal t(bd);
            AnadirCampoDelCatalogo(bd, tabla, QStringLiteral("IBAN"));
            db::Recordset rs = bd.OpenTable(tabla);
            for (; !rs.Eof(); rs.MoveNext()) {
                Omitir([&] {
                    QString cuenta;
                    for (const char* c : {"Entidad", "Sucursal", "DC", "Cuenta"}) cuenta += rs(QString::fromLatin1(c)).Texto();
                    const QString valor = CalculaIBAN(cuenta, pais);
                    rs.Edit();
                    rs[QStringLiteral("IBAN")] = valor;
                    rs.Update();
                });
                if (rs.EditMode() != db::ModoEdicion::Ninguno) rs.CancelUpdate();
            }
            t.Confirmar();
        }
    } catch (const std::exception&) {
        // Nothing is reported: the tables still missing the field are tried at the next open.
        ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
    }
    QCoreApplication::processEvents();
}
