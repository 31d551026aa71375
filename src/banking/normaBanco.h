#pragma once
// Text helpers of the bank files and the SEPA creditor identifier.

#include <QDate>
#include <QString>
#include <cstdint>

// A copy of texto without the characters of quitar, with every first
// character of each pair of pares replaced by the second (an odd last one is
// removed), upper-cased (modo 0), lower-cased (1) or left (any other), and
// trimmed of blanks.
QString LimpiaTexto(const QString& texto, std::int16_t modo, const QString& quitar, const QString& pares);
// texto followed by relleno up to ancho characters; a longer text is kept whole.
QString RellenaDerecha(const QString& texto, std::int16_t ancho, const QString& relleno);
// The creditor identifier: country, two check digits (ISO 7064 mod 97-10 over
// the NIF, the country and "00"), business code and the cleaned NIF, with
// "-" between the parts when separadores is not 0. "" for an empty NIF.
QString CalculaIdentificadorAcreedor(QString nif, const QString& codigoComercial, QString pais, std::int16_t separadores);

// The removal list of a tax identifier: blanks and punctuation.
inline const QString kQuitarDeNIF = QStringLiteral(" ?/-?:().,'+?.");
// The tax identifier as the bank files write it.
QString LimpiaNIF(const QString& nif);

// The last 'cuantos' digits of n (not negative), leading zeros included, onto
// the end of t: the dates of thousands of records, written without a format.
void Digitos(QString& t, int n, int cuantos);
// A valid date whose year has four digits, as those the records take.
inline bool AnioDeCuatro(const QDate& d) { return d.isValid() && d.year() >= 1000 && d.year() <= 9999; }

// The creditor of a remittance as its file needs it, from the boxes as typed.
struct AcreedorTecleado {
    QString prefijoIban;            // the IBAN box: "ES91", or typed without its country ("91", "")
    QString cuenta;                 // entity, branch, check digits and number run together
    QString nif, codigoComercial;
    bool identificadorPropio = false;
    QString identificador;          // the one typed, when it is the user's own
};
struct AcreedorCompleto {
    QString prefijoIban;    // country and check digits
    QString identificador;  // without separators
    QString falta;          // what stops the file, as the user is told; "" when nothing
};
// An IBAN box without its country takes the company's (paisEmpresa, a code
// or a country's name: PaisDeEmpresa), its check digits computed on the
// account, and the identifier that country. A file without the account's 20
// digits, without an identifier or with one that has no country is refused:
// 'falta' names what is missing ("No se ha generado el fichero: falta la
// cuenta del acreedor (entidad, sucursal, D.C. y cuenta).").
AcreedorCompleto CompletarAcreedor(const AcreedorTecleado& a, const QString& paisEmpresa);
// The two-letter code of the company's country field ("España", "ES",
// "Portugal"...); "ES" for an empty or unknown one, the country of this
// program's bank formats.
QString PaisDeEmpresa(const QString& pais);
