#pragma once
// The company files of the working folder ("01.MDB" … "99.MDB"), and opening a
// company into the shared state.

#include "company/modRescateEmpresa.h"
#include "platform/db/BaseDatos.h"

namespace db {
class LecturaAparte;
}

#include <QString>
#include <functional>

// "05.MDB" for the code 5; codes are whole numbers from 1 to 99.
QString NombreFicheroEmpresa(int codigo);
// The real name of the company file of a code in the working folder (any
// letter case of ".MDB"), empty when there is none.
QString FicheroDeEmpresa(int codigo);

bool EsFicheroEmpresa(const QString& nombre);
void ListarEmpresas();
QString SiguienteEmpresa();
bool ExisteEmpresa(const db::Valor& numero);
QString SiguienteNumeroEmpresa();
QString QuitarParentesis(const QString& texto);
// campo 1 code, 2 name, 3 year, other: "code - name (file)". In file mode the
// file is read on its own and the shared database is left closed; in clause
// mode ("IN 02.MDB") it is read through the shared database.
QString DatosEmpresaFichero(const QString& texto, bool esClausulaIN, int campo);
// "code - name (file)" of a company file already attached to bd, from its
// [Datos Empresa] quoted as tabla; "(file)" when it cannot be read.
QString DatosEmpresaAdjunta(db::BaseDatos& bd, const db::Identificador& tabla, const QString& fichero);
// The code, name and year of a company file read in one open (file mode), each
// "(fichero)" when the file cannot be read: a file another program holds is
// waited for once, not once per field.
struct DatosFichero {
    QString codigo, nombre, anio;
    bool leido = false;
};
DatosFichero DatosEmpresaDeFichero(const QString& fichero);

// Opens the company of gRutaEmpresa; false (with one message) when the file
// cannot be read or cannot be brought up to date. The file is judged before
// anything is written into it, so a refused file is left as it was; the
// shared state is untouched when it cannot be read. A file whose [Datos
// Empresa] has no row opens with the default options, and sinDatos says so.
// A damaged file is not opened: the user is told, and offered the rescue of
// what reads and, where the caller can do it (restaurar given), the restore
// of a backup, which restaurar then asks for; only the restore when its
// structure cannot be read. The file is claimed first (ReclamarEmpresa): one
// another program is restoring or repairing is refused with 3045, and once
// open no other program may replace or remove it. A file it finds damaged is
// marked for every other desk (db::MarcarDanado); a file marked is refused
// before it is opened.
bool AbrirEmpresa(bool* sinDatos = nullptr, bool* restaurar = nullptr);
// The open sequence of a chosen company file: gRutaEmpresa, AbrirEmpresa and
// the title "… Empresa: " + etiqueta. False when it could not be opened; no
// company is open then.
bool AbrirEmpresaComo(const QString& fichero, const QString& etiqueta, bool* sinDatos = nullptr, bool* restaurar = nullptr);

// Removes a company file and what the engine left beside it, for this
// program alone while it does: 3045 while another program has it open, and
// the file is left as it was. False when it could not be removed.
bool EliminarFicheroEmpresa(const QString& fichero);

// Why a company file open in bd cannot be trusted, empty when it reads sound:
// the cheap checks of the opening, whatever the file's size (shorter than its
// pages, read under one shared lock; a bad page in [Datos Empresa] or in the
// first page of a table).
QString DanoDeEmpresa(db::BaseDatos& bd);
// The same of the whole file, every page of its tables and indexes, read
// through 'lectura' in parts (db::ComprobacionPorPartes); 'entrePartes' runs
// between two parts, outside any read, and stops the check when it says
// false. A file another program holds too long reads sound.
QString DanoCompletoDeEmpresa(db::LecturaAparte& lectura, const std::function<bool()>& entrePartes = {});
// AbrirEmpresa runs it in another thread a moment after the company is open ("parte
// comprobada" between two parts, on that thread); a damage it finds is marked
// beside the file at once (db::MarcarDanado), and its answer is taken on the
// main thread ("empresa comprobada"): when it finds damage and the company is
// still the one open, the company is closed (its windows unasked, the shared
// database let go, gRutaEmpresa empty) and the damaged-company message said,
// without the restore.
// The journals the database layer set aside, each told to the user.
void AvisarDiariosApartados();

// The open company's options read again after a save of its data, and the
// main window's title with its code and saved name ("… Empresa: 2 - Taller").
void RecargarOpcionesEmpresa();
// The main window's title once a company is chosen: "… Empresa: 3 - Taller".
void TituloEmpresa(const QString& codigoYNombre);
// The structure upgrade, the SMS table, the IBAN fields and the bank codes,
// one program at a time; false when the structure could not be completed.
bool ActualizarBaseDatos();

// Another company file read through a connection: attached for the object's life.
class OtraEmpresa {
public:
    OtraEmpresa(db::BaseDatos& bd, const QString& fichero);
    ~OtraEmpresa();
    OtraEmpresa(const OtraEmpresa&) = delete;
    OtraEmpresa& operator=(const OtraEmpresa&) = delete;
    // The quoted name of a table of that file for SQL.
    db::Identificador Tabla(const QString& tabla) const;
    // The schema name of that file on the connection (the origin of the totals).
    const QString& Alias() const { return alias_; }

private:
    db::BaseDatos& bd_;
    QString alias_;
};
