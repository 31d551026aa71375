/*
 * Prepares the creditor's data for a remittance and offers text helpers for bank files.
 * CompletarAcreedor leads: it checks the account, settles the IBAN prefix, and then either cleans
 * the typed identifier or has one calculated from the NIF. The calculated one takes its country
 * from that prefix, so the prefix has to be settled first. A refusal comes back as text in falta,
 * which is to be tested before the other fields, since the prefix may already be filled.
 */
#include "banking/normaBanco.h"

#include "banking/iban.h"

namespace {

// A number read as the bank routines read a piece of digits: blanks skipped,
// reading stops at the first other non-digit, nothing read is 0.
std::int64_t LeerNumero(const QString& t) {
    std::int64_t n = 0;
    for (const QChar c : t) {
        if (c == QLatin1Char(' ')) continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

}  // namespace

QString LimpiaTexto(const QString& texto, std::int16_t modo, const QString& quitar, const QString& pares) {
    QString r = texto;
    for (const QChar c : quitar) r.remove(c);
    // Each pair works on the result of the one before, so abbc turns a into b and then into c.
    // Case changes only afterwards, so both lists match the text as it came.
    for (qsizetype i = 0; i < pares.size(); i += 2) {
        if (i + 1 < pares.size()) r.replace(pares.at(i), pares.at(i + 1));
        else r.remove(pares.at(i));
    }
    if (modo == 0) r = r.toUpper();
    else if (modo == 1) r = r.toLower();
    qsizetype a = 0, b = r.size();
    while (a < b && r.at(a) == QLatin1Char(' ')) ++a;
    while (b > a && r.at(b - 1) == QLatin1Char(' ')) --b;
    return r.mid(a, b - a);
}

QString RellenaDerecha(const QString& texto, std::int16_t ancho, const QString& relleno) {
    QString r = texto;
    // Adds one relleno for each missing character, so the width comes out exact only with a
    // single-character filler.
    for (qsizetype i = texto.size(); i < ancho; ++i) r += relleno;
    return r;
}

QString LimpiaNIF(const QString& nif) { return LimpiaTexto(nif, 0, kQuitarDeNIF, QString()); }

QString CalculaIdentificadorAcreedor(QString nif, const QString& codigoComercial, QString pais, std::int16_t separadores) {
    if (nif.isEmpty()) return QString();
    nif = LimpiaNIF(nif);
    // One zero at most is added: 1234567L becomes 01234567L.
    if (nif.size() < 9) nif.prepend(QLatin1Char('0'));
    pais = pais.toUpper();
    const QString base = nif + pais + QStringLiteral("00");
    QString digitos;
    // Letters become two digits, A being 10 and Z 35. For 12345678Z and ES the text is
    // 1234567835142800: the remainders are 33 and 40, the empty pieces keep 40, and 98 - 40 gives
    // ES58.
    for (const QChar c : base) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) digitos += QString::number(c.unicode() - 55);
        else digitos += c;
    }
    // Four pieces of at most nine digits each, as the 32-bit routine reads them.
    const QString piezas[] = {digitos.mid(0, 9), digitos.mid(9, 7), digitos.mid(16, 7), digitos.mid(23, 6)};
    std::int64_t r = LeerNumero(piezas[0]) % 97;
    for (int i = 1; i < 4; ++i) r = LeerNumero(QString::number(r) + piezas[i]) % 97;
    const QString control = QStringLiteral("%1").arg(98 - r, 2, 10, QLatin1Char('0'));
    if (separadores != 0) return pais + control + QLatin1Char('-') + codigoComercial + QLatin1Char('-') + nif;
    return pais + control + codigoComercial + nif;
}

void Digitos(QString& t, int n, int cuantos) {
    const qsizetype inicio = t.size();
    t.resize(inicio + cuantos);
    // Filled from the back, so higher digits drop off: in two places 5 gives 05 and 2026 gives 26.
    for (qsizetype k = inicio + cuantos - 1; k >= inicio; --k) {
        t[k] = QLatin1Char(static_cast<char>('0' + n % 10));
        n /= 10;
    }
}

namespace {
bool Letras(const QString& t) {
    for (const QChar c : t)
        if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')))) return false;
    return !t.isEmpty();
}
}  // namespace

QString PaisDeEmpresa(const QString& pais) {
    const QString p = pais.trimmed().toUpper();
    // Two letters stand as a code without being looked up in the table.
    if (p.size() == 2 && Letras(p)) return p;
    static const std::pair<const char*, const char*> nombres[] = {
        {"ESPAÑA", "ES"}, {"ESPANA", "ES"}, {"SPAIN", "ES"}, {"PORTUGAL", "PT"}, {"FRANCIA", "FR"}, {"FRANCE", "FR"},
        {"ANDORRA", "AD"}, {"ITALIA", "IT"}, {"ALEMANIA", "DE"}, {"BÉLGICA", "BE"}, {"BELGICA", "BE"}, {"IRLANDA", "IE"},
        {"PAÍSES BAJOS", "NL"}, {"PAISES BAJOS", "NL"}, {"HOLANDA", "NL"}, {"LUXEMBURGO", "LU"}, {"AUSTRIA", "AT"}};
    for (const auto& [nombre, codigo] : nombres)
        if (p == QString::fromUtf8(nombre)) return QString::fromLatin1(codigo);
    return QStringLiteral("ES");
}

AcreedorCompleto CompletarAcreedor(const AcreedorTecleado& a, const QString& paisEmpresa) {
    AcreedorCompleto r;
    if (!CuentaCompleta(a.cuenta)) {
        r.falta = QStringLiteral("No se ha generado el fichero: falta la cuenta del acreedor (entidad, sucursal, D.C. y cuenta).");
        return r;
    }
    // ES91 is kept without recalculating; ES alone gives just the country and 91 alone not even
    // that, and in both cases the check digits are computed from the account.
    const QString prefijo = a.prefijoIban.trimmed().toUpper();
    // A prefix with its country stands as typed; without it, the company's country.
    if (prefijo.size() == 4 && Letras(prefijo.left(2))) r.prefijoIban = prefijo;
    else r.prefijoIban = CalculaIBAN(a.cuenta, prefijo.size() >= 2 && Letras(prefijo.left(2)) ? prefijo.left(2) : PaisDeEmpresa(paisEmpresa));
    if (a.identificadorPropio) {
        // Blanks, hyphens and slashes go first, so the country test below sees the first two real
        // characters; the check digits are not tested.
        r.identificador = LimpiaTexto(a.identificador, 3, QStringLiteral(" -/"), QString()).toUpper();
        if (r.identificador.isEmpty()) r.falta = QStringLiteral("No se ha generado el fichero: falta el identificador del acreedor.");
        else if (!Letras(r.identificador.left(2)))
            r.falta = QStringLiteral("No se ha generado el fichero: falta el país del identificador del acreedor (") + r.identificador +
                      QStringLiteral(").");
        return r;
    }
    r.identificador = CalculaIdentificadorAcreedor(a.nif, a.codigoComercial, r.prefijoIban.left(2), 0);
    if (r.identificador.isEmpty())
        r.falta = QStringLiteral("No se ha generado el fichero: falta el NIF de la empresa, con el que se calcula el identificador del acreedor.");
    return r;
}
