#pragma once
// dBASE tables (the III/IV layout without memo fields) read and rewritten
// whole: the 32-byte header, the 32-byte field descriptors closed by 0x0D,
// fixed-width rows with their deletion flag and the end-of-file mark 0x1A.
// Fields C, N (F read as N), D and L; text in the code page the header's
// byte 29 names. A table is never changed in place: the rows go to a
// temporary file beside it, which replaces the table only once complete.

#include "core/modListados.h"
#include "platform/db/Valor.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QHash>
#include <QString>
#include <charconv>
#include <cstdint>
#include <functional>
#include <memory>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace dbf {

struct CampoDBF {
    QString nombre;
    char tipo = 'C';         // 'C', 'N', 'D' or 'L'
    int longitud = 0;
    int decimales = 0;
    int desplazamiento = 0;  // within the row, after the deletion flag
};

// A row's values by field position: C text without its trailing blanks,
// N a whole number (no decimals) or a double, D a date, L a Yes/No; a blank
// field is Null.
using FilaDBF = std::vector<db::Valor>;

class FicheroDBF {
public:
    // 3024 when the file is missing; 3343 when it is no dBASE table or its
    // header is cut; 75 when it is a link in a folder other users may write
    // (RutaReal). A link is followed once, here: the file read is the one
    // written (RutaLeida), and its rights are the ones it had when read.
    static FicheroDBF Abrir(const QString& ruta);

    const QString& Ruta() const { return ruta_; }
    // The file read: Ruta itself, or where its links lead.
    const QString& RutaLeida() const { return leida_; }
    mode_t Modo() const { return modo_; }
    gid_t Grupo() const { return grupo_; }
    std::uint8_t Version() const;
    QDate Fecha() const;                  // of the last update
    std::uint32_t Registros() const;      // the header's count, deleted rows included
    int LongitudCabecera() const { return static_cast<int>(cabecera_.size()); }
    int LongitudRegistro() const { return longitudRegistro_; }
    std::uint8_t ByteIdioma() const;      // byte 29, the code page
    // Byte 28: a production index (.MDX) goes with the table and follows its rows.
    bool ConIndice() const { return cabecera_[28] != 0; }
    PaginaCodigos Pagina() const;         // 0x01 437, 0x02 850, else Windows-1252
    const QByteArray& Cabecera() const { return cabecera_; }

    const std::vector<CampoDBF>& Campos() const { return campos_; }
    int IndiceCampo(const QString& nombre) const;   // -1 when the table lacks it
    const CampoDBF& Campo(const QString& nombre) const;  // 3265 when the table lacks it

    // The live rows in file order, deleted ones skipped; 3343 when the file
    // holds fewer rows than its header counts.
    std::vector<FilaDBF> LeerFilas() const;

private:
    QString ruta_, leida_;
    mode_t modo_ = 0;
    gid_t grupo_ = 0;
    QByteArray cabecera_;  // every header byte up to the first row
    std::vector<CampoDBF> campos_;
    QHash<QString, int> indices_;  // upper-case name to position
    int longitudRegistro_ = 0;
};

// The table emptied and filled again, row by row (AddNew, Asignar, Update),
// under a temporary name in the table's folder. The header keeps every byte
// of the table's but the row count and the date (the day given); fields not
// assigned stay blank. Terminar completes the file; nothing replaces the
// table until a work puts it in place (core/modTrabajosPendientes). A writer dropped before
// that removes its temporary file. A table with a production index is
// refused (3251, naming it): its index would describe rows that are gone. A
// table that is a symbolic link (in a folder no other user may write) is
// replaced where the link leads, so the link stays. The temporary file is
// made new (never through a link) and kept open to the end: its rights are
// set through it and its copies read from it, whatever is put at its name.
class EscrituraDBF {
public:
    // The temporary file is named here, or given (a name no file has yet).
    explicit EscrituraDBF(const FicheroDBF& tabla, const QDate& hoy = QDate::currentDate(), const QString& temporal = QString());
    ~EscrituraDBF();
    EscrituraDBF(const EscrituraDBF&) = delete;
    EscrituraDBF& operator=(const EscrituraDBF&) = delete;

    void AddNew();
    // Text longer than its column is cut, unless cortar is false: then 3163.
    // A number is rounded to the column's decimals; 3349 when its digits do
    // not fit. 3265 for a field the table lacks.
    void Asignar(const QString& campo, const db::Valor& valor, bool cortar = true);
    void Update();
    std::uint32_t Filas() const { return filas_; }

    // The file complete and on the disk, with the table's rights.
    void Terminar();
    // Once finished, a copy of the file written made new at 'nuevo' (a name
    // no file has) with the rights of 'destino' where it is a plain file (the
    // table's otherwise), set through the copy before it is closed; a
    // failure leaves no copy.
    void CopiarComo(const QString& nuevo, const QString& destino) const;
    const QString& Temporal() const { return temporal_; }
    const QString& Destino() const { return destino_; }
    // The temporary file is the caller's from now on (renamed or removed).
    void Soltar() { soltado_ = true; }

private:
    void Fallo();
    void Vaciar();
    int Indice(const QString& campo);
    static constexpr qsizetype kBloque = 1 << 18;
    QByteArray pendiente_;
    FicheroDBF tabla_;
    PaginaCodigos pagina_;
    QString destino_;  // the file that takes the rows: the table, or where its link leads
    // Names already found, with their field: a row names its fields with the
    // same strings every time, so most look-ups end at a pointer compare
    // (the copy kept here keeps that text alive, so no other can share it).
    std::vector<std::pair<QString, int>> vistos_;
    std::size_t siguiente_ = 0;
    QString temporal_;
    std::unique_ptr<QFile> fichero_;
    QByteArray fila_;
    bool enCurso_ = false;
    bool terminado_ = false;
    bool soltado_ = false;
    std::uint32_t filas_ = 0;
    ino_t inodo_ = 0;  // the temporary file made
};

// A number as a column of that many decimals holds it (what Asignar writes).
double RedondeoColumna(double x, int decimales);
// What std::to_chars writes of r in fixed notation at 'decimales' decimals,
// for a number RedondeoColumna gave.
std::to_chars_result CifrasColumna(char* primero, char* ultimo, double r, int decimales);

// 76 when the folder is missing, 75 when it takes no file.
void ComprobarCarpeta(const QString& carpeta);

// The file a write to ruta replaces: ruta itself, or where it leads when it
// is a symbolic link (through every link, to a file that may not exist yet).
// A link in a folder another user may write is his to point anywhere: it
// is never followed, and throws 75 naming it.
QString RutaReal(const QString& ruta);

// The file named 'nombre' in carpeta whatever the letter case on disk (the
// exact name first, as files come from systems that ignore case); "" when
// the folder has none.
QString BuscarFichero(const QString& carpeta, const QString& nombre);

// The bytes of an empty dBASE III table (version 0x03, no memo, no rows) of
// these fields in this order, code-page byte 'idioma', dated 'hoy'. The
// offsets given are ignored. 5 for a field list no dBASE reader would take.
QByteArray TablaVacia(const std::vector<CampoDBF>& campos, const QDate& hoy, std::uint8_t idioma = 0x03);

// One table to create: where, and its fields.
struct TablaNueva {
    QString ruta;
    std::vector<CampoDBF> campos;
};
// Creates the tables empty, all or none: each is written under a temporary
// name in its folder, then given its name without replacing anything (58
// when a file or folder already has that name); any failure removes the
// temporary files and the tables already created, then throws.
void CrearTablasVacias(const std::vector<TablaNueva>& tablas, const QDate& hoy = QDate::currentDate());

}  // namespace dbf
