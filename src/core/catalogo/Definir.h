#pragma once
// Internal to the catalogue: short builders of table definitions.
//
// Every field gets, unless a modifier says otherwise, the properties the
// program's files have always had: numbers default 0, Yes/No default No, texts
// and memos default "" with empty text allowed, dates no default, nothing
// required.

#include "platform/db/Definiciones.h"

#include <initializer_list>
#include <vector>

namespace catalogo::definir {

using db::DefinicionCampo;
using db::DefinicionIndice;
using db::DefinicionTabla;
using db::TipoCampo;
using db::Valor;

inline DefinicionCampo Campo(const char* nombre, TipoCampo tipo) { return DefinicionCampo::De(QString::fromUtf8(nombre), tipo); }
inline DefinicionCampo Texto(const char* nombre, int tamano) { return DefinicionCampo::Texto(QString::fromUtf8(nombre), tamano); }
inline DefinicionCampo Memo(const char* nombre) { return Campo(nombre, TipoCampo::Memo); }
inline DefinicionCampo SiNo(const char* nombre) { return Campo(nombre, TipoCampo::SiNo); }
inline DefinicionCampo Byte(const char* nombre) { return Campo(nombre, TipoCampo::Byte); }
inline DefinicionCampo Entero(const char* nombre) { return Campo(nombre, TipoCampo::Entero); }   // 16-bit
inline DefinicionCampo Largo(const char* nombre) { return Campo(nombre, TipoCampo::Largo); }     // 32-bit
inline DefinicionCampo Simple(const char* nombre) { return Campo(nombre, TipoCampo::Single); }
inline DefinicionCampo Doble(const char* nombre) { return Campo(nombre, TipoCampo::Doble); }
inline DefinicionCampo Moneda(const char* nombre) { return Campo(nombre, TipoCampo::Moneda); }
inline DefinicionCampo Fecha(const char* nombre) { return Campo(nombre, TipoCampo::Fecha); }
inline DefinicionCampo Contador(const char* nombre) {
    DefinicionCampo c = DefinicionCampo::De(QString::fromUtf8(nombre), TipoCampo::Contador, false);
    return c;
}

// Modifiers.
inline DefinicionCampo SinPredeterminado(DefinicionCampo c) { c.predeterminado = Valor(); return c; }
inline DefinicionCampo SinTextoVacio(DefinicionCampo c) { c.permitirLongitudCero = false; return c; }

// Indexes: the key index is primary and unique.
inline DefinicionIndice Clave(const char* nombre, std::initializer_list<const char*> campos) {
    QStringList l;
    for (const char* c : campos) l << QString::fromUtf8(c);
    return DefinicionIndice::De(QString::fromUtf8(nombre), l, true, true);
}
inline DefinicionIndice Indice(const char* nombre, std::initializer_list<const char*> campos, bool unico = false) {
    QStringList l;
    for (const char* c : campos) l << QString::fromUtf8(c);
    return DefinicionIndice::De(QString::fromUtf8(nombre), l, false, unico);
}

inline DefinicionTabla Tabla(const char* nombre, std::vector<DefinicionCampo> campos, std::vector<DefinicionIndice> indices) {
    return DefinicionTabla{QString::fromUtf8(nombre), std::move(campos), std::move(indices)};
}

// A field list made of parts.
inline std::vector<DefinicionCampo> Unir(std::initializer_list<std::vector<DefinicionCampo>> partes) {
    std::vector<DefinicionCampo> r;
    for (const auto& p : partes) r.insert(r.end(), p.begin(), p.end());
    return r;
}

// The bank and account of a party or a receipt, as every table with an account holds them.
inline std::vector<DefinicionCampo> CuentaBancaria() {
    return {Texto("Banco", 40),           Texto("Domicilio Banco", 40), Largo("Codigo Postal Banco"), Texto("Poblacion Banco", 40),
            Texto("Provincia Banco", 25), Texto("Pais Banco", 25),      Texto("Entidad", 4),          Texto("Sucursal", 4),
            Texto("DC", 2),               Texto("Cuenta", 10)};
}

// The delivery address of clients and suppliers.
inline std::vector<DefinicionCampo> DireccionEnvio() {
    return {Texto("Domicilio Envio", 40), Largo("Codigo Postal Envio"), Texto("Poblacion Envio", 40),
            Texto("Provincia Envio", 25), Texto("Pais Envio", 25)};
}

// The small masters that are a code, a name and notes, ordered by code or name.
inline DefinicionTabla TablaCodigoNombre(const char* nombre) {
    return Tabla(nombre, {Largo("Codigo"), Texto("Nombre", 40), Memo("Observaciones")},
                 {Clave("PrimaryKey", {"Codigo"}), Indice("Nombre", {"Nombre"})});
}

// The groups of tables, each in a file of its own.
std::vector<DefinicionTabla> TablasArticulosClientes();  // articles, compositions, families, tax types, clients, payment methods, zones
std::vector<DefinicionTabla> TablasProveedoresObras();   // suppliers, offers, discount table, agents, works, employees, work types, work reports
std::vector<DefinicionTabla> TablasTesoreriaImpresion(); // receipts and payments, cash boxes, income, expenses, print formats, document compositions, bank codes
std::vector<DefinicionTabla> TablasDocumentos();         // the twenty document header and line tables
// Seed rows of [BIC], each in the table's field order.
std::vector<std::vector<Valor>> FilasBIC();

}  // namespace catalogo::definir
