#pragma once
// A file written at a fixed name of a folder other users may write (the
// working folder, the bank folder): the bytes go to a fresh file of this
// user beside it, made under an exclusive name without following links,
// and it takes the name only once it is complete. Whatever stands at the
// name, a link another user planted there included, is replaced itself and
// never followed, so no file elsewhere is ever written through it. A device
// the user names (/dev/null) is written itself.

#include <QFile>
#include <QString>

class FicheroColocado : public QFile {
public:
    explicit FicheroColocado(const QString& destino);
    // A file neither placed nor dropped is removed.
    ~FicheroColocado() override;
    FicheroColocado(const FicheroColocado&) = delete;
    FicheroColocado& operator=(const FicheroColocado&) = delete;

    // Opens the fresh file for writing, unbuffered; false (errno set) when
    // the folder takes none.
    bool Abrir();
    // Gives the written file its name; false (errno set) when it cannot,
    // the fresh file then removed and whatever had the name left as it was.
    bool Colocar();
    // Drops what was written; the name keeps what it had.
    void Cancelar();
    const QString& Destino() const { return destino_; }
    // The fresh file's name while it is written (a file opened by its
    // descriptor keeps none of its own).
    QString fileName() const override { return dispositivo_ ? destino_ : temporal_; }

private:
    bool AbrirDispositivo();
    QString destino_, temporal_;
    bool colocado_ = false;
    bool dispositivo_ = false;  // a device written itself
};
