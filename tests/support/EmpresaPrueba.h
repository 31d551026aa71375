#pragma once
// Company files for tests and a small row builder. The catalogue is written
// once per test executable; every company a case asks for is a copy of a
// file built once (the empty company, or one with a test's rows).
//
// A class that only reads opens its company once:
//     void initTestCase() { pruebas::EmpresaDeLectura(PlantillaArticulos()); }
//     void init() { pruebas::MonedaEnEuros(); }  // the money a case may change
//     void cleanupTestCase() { pruebas::ComprobarSinEscrituras(); }
// one that writes takes a fresh copy for every case:
//     void init() { pruebas::EmpresaEnEuros({}, PlantillaArticulos()); }
// where PlantillaArticulos() returns PlantillaConFilas("articulos", Filas).

#include "platform/db/BaseDatos.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace pruebas {

inline const QString kNombreEmpresaPrueba = QStringLiteral("Carpintería de Pruebas");

// "<codigo>.MDB" (two digits) in the current folder, replacing it: a copy of
// the empty company of the catalogue with its [Datos Empresa] row; returns
// the file name.
QString CrearEmpresa(int codigo = 1, const QString& nombre = kNombreEmpresaPrueba);
// The model file as the build writes it, with its seed rows (formats, tax
// types, payment method, cash box): a template built once per executable.
QString ModeloSembrado();
// A company file of the older structure (catalogo::TablasEmpresaAntiguas)
// at 'fichero', replacing it, without a [Datos Empresa] row.
QString CrearEmpresaAntigua(const QString& fichero);
// The company 01.MDB ("TALLER") with three clients and two articles, then
// damaged: "azar" 64 random bytes at the start of the clients' first page,
// "tipo" an invalid page type there, "cortado" the file 100 bytes short;
// "hoja" with 300 clients, random bytes at the start of their last leaf,
// a page below the table's first; "pagina", "diez paginas" and "mitad" the
// file cut short by one page, ten pages or half its length; "estructura"
// random bytes at the start of a page of its schema past the first.
void CrearEmpresaDanada(const QString& como);
// 64 random bytes (always the same) written over the start of page 'pagina'
// (of 'tamano' bytes) of a database file.
void EstropearPagina(const QString& fichero, qint64 pagina, qint64 tamano);
// The company 01.MDB ("TALLER") of about 70 MB: 16000 receipts with long
// notes, built once per executable by bulk SQL; with 'danada', random bytes
// at the start of a leaf of the receipts in the middle of the file. Returns
// the page damaged (0 none).
qint64 CrearEmpresaGrande(bool danada);

// The path of the file 'nombre' in the executable's template folder, written
// by 'construir' (given the path) the first time it is asked for.
QString Plantilla(const QString& nombre, const std::function<void(const QString&)>& construir);
// The company 'codigo' with the rows 'filas' adds to the shared database (in
// one transaction), built once per executable under 'nombre'.
QString PlantillaConFilas(const QString& nombre, const std::function<void()>& filas, int codigo = 1);
// The same as a file an older version wrote: the rows of 'filas' with every
// Single then widened from its float (SimplesComoAntes).
QString PlantillaComoAntes(const QString& nombre, const std::function<void()>& filas, int codigo = 1);
// Copies a template to 'fichero' in the current folder, replacing it.
void CopiarPlantilla(const QString& plantilla, const QString& fichero);

// The money of the calculation tests: euros the main currency, pesetas the
// other at 166,386 to the euro. A test that needs other decimals says so.
struct Euros {
    std::uint8_t decimalesEuros = 2;
    std::uint8_t decimalesPesetas = 0;
    std::uint8_t decimalesCantidades = 2;
    std::uint8_t decimalesDescuento = 0;  // as at start-up
    double cambio = 166.386;
};
// Sets the shared money variables.
void MonedaEnEuros(const Euros& moneda = {});
// Every shared variable back at its start, the money of 'moneda', and
// "01.MDB" a fresh copy of 'plantilla' (the empty company when none) as the
// open company.
void EmpresaEnEuros(const Euros& moneda = {}, const QString& plantilla = QString());

// For a class whose cases only read: EmpresaEnEuros(moneda, plantilla) and
// each further template copied to its file ({template, file}).
void EmpresaDeLectura(const QString& plantilla, const std::vector<std::pair<QString, QString>>& otras = {},
                      const Euros& moneda = {});
// Closes the shared database and fails unless every file EmpresaDeLectura
// copied still holds its template's bytes: no case wrote to them.
void ComprobarSinEscrituras();

// The shared database on another company file for the life of the object;
// the previous one afterwards.
class OtraEmpresaCompartida {
public:
    explicit OtraEmpresaCompartida(const QString& fichero);
    ~OtraEmpresaCompartida();
    OtraEmpresaCompartida(const OtraEmpresaCompartida&) = delete;
    OtraEmpresaCompartida& operator=(const OtraEmpresaCompartida&) = delete;

private:
    QString anterior_;
};

// Adds one row: Fila(bd, "Clientes").Con("Codigo", 1).Con("Nombre", "X").Guardar();
class Fila {
public:
    Fila(db::BaseDatos& bd, const QString& tabla) : bd_(bd), tabla_(tabla) {}
    Fila& Con(const QString& campo, const db::Valor& valor) {
        valores_.emplace_back(campo, valor);
        return *this;
    }
    void Guardar();

private:
    db::BaseDatos& bd_;
    QString tabla_;
    std::vector<std::pair<QString, db::Valor>> valores_;
};

// Rewrites every Single field of the file as files written before the decimal
// rule hold them: the float widened to double (0.21 as 0.2099999934).
void SimplesComoAntes(db::BaseDatos& bd);
// The rows of a test that runs on both kinds of file: a bool column "antiguo",
// false for the file as typed now, true for one SimplesComoAntes rewrote.
void FilasFicheroAntiguo();

}  // namespace pruebas

namespace pruebas {
// Puts every shared variable back to its value before start-up
// (ReiniciarVariablesPublicas, from the list that declares them).
void ReiniciarVariables();
}  // namespace pruebas
