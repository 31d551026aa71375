#pragma once
// A file made new under a fixed name in a folder others may write (the
// working folder of an office): made here, never through a link, and kept
// open, so that its rights are set on the file made and the name can be
// checked to lead to it still, whatever another user puts under the name.

#include <QString>

class FicheroNuevo {
public:
    // Makes the file (O_EXCL, O_NOFOLLOW), readable by its owner only; a name
    // already taken (a link too) or a folder that refuses it throws 75.
    explicit FicheroNuevo(const QString& ruta);
    ~FicheroNuevo();
    FicheroNuevo(const FicheroNuevo&) = delete;
    FicheroNuevo& operator=(const FicheroNuevo&) = delete;

    const QString& Ruta() const { return ruta_; }
    // Whether the name still leads to the file made: no link, no other file
    // put in its place.
    bool EnSuSitio() const;
    // The access rights of original and, where this user may give them, its
    // owner and group: a company file another user replaced stays writable by
    // everyone who could write it before.
    void DerechosComoEl(const QString& original) const;
    // What was written to the file, on the disk itself; false when the
    // system refused.
    bool AlDisco() const;

private:
    QString ruta_;
    int fd_ = -1;
};
