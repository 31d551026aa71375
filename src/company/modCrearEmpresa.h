#pragma once
// A new company file made from the model file and the open company's master
// tables, all or nothing: the file is built under a name the company listing
// never shows and takes its own name by one rename once complete.

#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>
#include <functional>

// The code typed for a new company: its digits read as a whole number (other
// characters dropped, "05" is 5); 0 when there are none or they are no
// company code (1 to 99).
int CodigoNuevaEmpresa(const QString& texto);

// The master tables a new company takes from the open one, in copy order.
const QStringList& TablasNuevaEmpresa();

// Copies "MODELO.MDB", read only as a plain file (never through a link),
// into the file open at fd, 'destino', the file being built for the company
// file 'nombre'. A model that is a link or no plain file throws 75, a
// missing one 53; a full disk 3026; a file that cannot be written, 3043.
void CopiarModelo(int fd, const QString& destino, const QString& nombre);

// The error a creation throws when the code already has a file.
inline constexpr long kErrorEmpresaExiste = 58;
// The error a creation throws while another creation of the same code, in
// this program or another, is building its file.
inline constexpr long kErrorEmpresaEnCreacion = 70;

// Makes NombreFicheroEmpresa(codigo) from "MODELO.MDB" of the working
// folder: its [Datos Empresa] row is added and filled by 'asignar', then the
// tables of TablasNuevaEmpresa are copied from the company file 'origen'
// (none when it is empty: the first company keeps the model's rows).
// 'entreTablas' (optional) runs after each table, with no transaction open.
// The code is claimed for the whole creation (a lock file beside the new
// file); a leftover of a creation cut short is replaced only under it.
// Throws ErrorSistema on any failure, leaving no new file behind; the open
// company and the shared database are not touched. The file being built
// ('nombre' + ".nueva") is made new (never through a link) and written and
// checked through its descriptor; one another program puts under its name
// is refused, never written, and never takes the company's name.
void CrearFicheroEmpresa(int codigo, const QString& origen, const std::function<void(db::Recordset&)>& asignar,
                         const std::function<void(const QString& tabla)>& entreTablas = {});
