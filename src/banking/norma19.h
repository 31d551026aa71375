#pragma once
// The norma 19 direct-debit file "CSB19_80": records of 162 characters as
// pure functions of what goes into them, and the bank disk of the client
// receipts, which writes the receipts of a range of numbers into it and
// changes none.

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace norma19 {

inline constexpr int kLargoRegistro = 162;
inline const QString kFichero = QStringLiteral("CSB19_80");

struct Cuenta {
    QString entidad, sucursal, dc, cuenta;
};

struct Adeudo {
    std::int64_t cliente = 0;
    QString titular;       // empty when the client is gone
    Cuenta cuenta;
    std::int64_t importe = 0;  // cents, or whole pesetas
    std::int64_t factura = 0;
};

struct Remesa {
    QString empresa;   // the company name
    QString nif;
    QDate creacion, cargo;
    Cuenta ordenante;
    bool pesetas = false;
    std::vector<Adeudo> adeudos;
};

// The records in file order: presenter, ordering party, the debits, the
// ordering party's total, the general total.
std::vector<QString> Registros(const Remesa& r);
// The same records handed over one by one as each is made, none kept.
void CadaRegistro(const Remesa& r, const std::function<void(const QString&)>& cada);

// What the bank-disk window gives the run.
struct Disco {
    QString desde, hasta;  // receipt numbers, digits only
    QString estado;        // "Todos" or a state
    QString carpeta;
    QString titulo;        // the window's caption, which titles its prompts
    bool pesetas = false;  // the currency label reads "Pesetas"
};

// The sentence that names the receipts the disk left out because another
// program's remittance holds them (none: empty); past ten, their count and
// the first ten.
QString TextoRecibosDeOtraRemesa(const QStringList& fuera);

// The run: asks the ordering account, reads the receipts of the range in
// number order, leaving out (and naming) those another program's remittance
// holds and those of 0 or less, refuses a remittance the format cannot hold,
// writes the file (an older one stays when nothing is written: no receipt in
// the range, said so, or every receipt left out) and tells how it ended.
// Answers whether the file was written.
bool genera_disco_banco(const Disco& d);

}  // namespace norma19
