#pragma once
// Fixed-length records of the bank files and the file that holds them: each
// field cut or filled with blanks to its width, numbers with leading zeros,
// every record followed by CR LF, one byte a character of the SEPA set that
// banks take (a letter with a mark as its letter, a character of no likeness
// one "?": the rule the dBASE export follows for what its page lacks). The
// file is written under a temporary name and takes its own name only when it
// is confirmed, so an older file of that name stays until then.

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <cstdint>
#include <memory>

class RegistroBanco {
public:
    // Room for a record of that length at once: it is built field by field.
    explicit RegistroBanco(int largo = 600) { texto_.reserve(largo); }
    // A text field: its first ancho characters as the file writes them, in
    // the bank's set ("Í" as "I", a character of no likeness one "?"),
    // blanks after a shorter one.
    RegistroBanco& Texto(const QString& valor, int ancho);
    // A number with leading zeros to ancho digits (a longer one keeps its
    // last ancho digits, as a cut field keeps the figure's end).
    RegistroBanco& Numero(std::int64_t valor, int ancho);
    // A blank or free field.
    RegistroBanco& Blancos(int ancho);
    // The record filled with blanks to its full length (cut to it when longer).
    QString Completo(int largo) const&;
    // The same, taking the record's own text instead of copying it.
    QString Completo(int largo) &&;
    int Largo() const { return static_cast<int>(texto_.size()); }

private:
    QString texto_;
};

// A text as a field of ancho characters holds it (RegistroBanco::Texto),
// without the blanks after it: what a window shows of a field to be written.
QString TextoBanco(const QString& valor, int ancho);

class FicheroBanco {
public:
    // Throws the common errors 76 (no such folder) and 75 (not writable).
    explicit FicheroBanco(const QString& ruta);
    // Written under the temporary name given (a new file), which the caller
    // puts in place; Confirmar then only puts the bytes on the disk.
    FicheroBanco(const QString& ruta, const QString& temporal);
    ~FicheroBanco();
    FicheroBanco(const FicheroBanco&) = delete;
    FicheroBanco& operator=(const FicheroBanco&) = delete;

    void Escribir(const QString& registro);
    // Puts the file in place under its name; throws when it cannot.
    void Confirmar();

private:
    [[noreturn]] void Fallo();
    void Vaciar();
    static constexpr qsizetype kBloque = 1 << 18;
    QByteArray pendiente_;  // records not yet written
    std::unique_ptr<QFileDevice> f_;
    bool colocado_ = true;  // the file takes its name on Confirmar
};

// The path of a bank file named nombre in carpeta; throws 52 ("Nombre o
// número de archivo incorrecto") when nombre is no bare file name.
QString RutaFicheroBanco(const QString& carpeta, const QString& nombre);
// Whether nombre is a file name alone: not blank, no folder separator, not
// "." or "..", no control character, at most 255 bytes.
bool NombreFicheroValido(const QString& nombre);
