#include "utilities/modSMS.h"

#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"

namespace {

constexpr int kPrimeraParte = 160;
constexpr int kOtraParte = 153;

}  // namespace

ContadorSMS ContarSMS(int n) {
    ContadorSMS c;
    c.total = n;
    c.totalRestantes = kLongitudMensajeSMS - n;
    if (n <= kPrimeraParte) {
        c.mensajes = 1;
        c.caracteres = n;
        c.restantes = kPrimeraParte - n;
        return c;
    }
    const int d = n - kPrimeraParte;
    const int r = d % kOtraParte;
    c.mensajes = r > 0 ? 2 + (d - r) / kOtraParte : 1 + d / kOtraParte;
    c.caracteres = r > 0 ? r : kOtraParte;
    c.restantes = kOtraParte - c.caracteres;
    return c;
}

QString ListaDestinatarios(const QStringList& filas) {
    QString lista;
    for (const QString& f : filas) {
        if (lista.isEmpty()) lista = f;
        else lista += QLatin1Char(',') + f;
    }
    return lista;
}

QString SoloDigitos(const QString& texto) {
    QString r;
    for (const QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r += c;
    return r;
}

std::optional<QString> SaldoDeRespuesta(const QString& respuesta) {
    const QStringList piezas = respuesta.split(QLatin1Char('|'));
    if (piezas.size() < 4) return std::nullopt;
    return piezas.at(3);
}

QStringList TelefonosSuscritos() {
    QStringList r;
    db::Recordset rs = BaseDatosCompartida().OpenSnapshot(
        QStringLiteral("SELECT [Telefono 2] FROM Clientes WHERE Publicidad <> 0"));
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString digitos = SoloDigitos(rs.Field(0).Texto());
        if (!digitos.isEmpty()) r << digitos;
    }
    return r;
}

QStringList LeerPlantillas() {
    QStringList r;
    db::Recordset rs = BaseDatosCompartida().OpenSnapshot(QStringLiteral("SELECT Texto FROM SMS ORDER BY Id"));
    for (; !rs.Eof(); rs.MoveNext()) r << rs.Field(0).Texto();
    return r;
}

void GuardarPlantilla(const QString& texto) {
    db::Recordset rs = BaseDatosCompartida().OpenTable(QStringLiteral("SMS"));
    rs.AddNew();
    rs.SetField(QStringLiteral("Texto"), db::Valor(texto));
    rs.Update();
}

void EliminarPlantilla(const QString& texto) {
    db::BaseDatos& bd = BaseDatosCompartida();
    // The table's own comparison ignores case; a template is told by its exact text.
    const db::Valor id = bd.Scalar(QStringLiteral("SELECT Id FROM SMS WHERE Texto = ? COLLATE BINARY ORDER BY Id LIMIT 1"),
                                   {db::Valor(texto)});
    if (id.EsNulo()) db::Lanzar(db::error::SinRegistroActual);
    bd.Execute(QStringLiteral("DELETE FROM SMS WHERE Id = ?"), {id});
}
