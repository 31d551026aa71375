#pragma once
// A disk that fills up on demand: an engine file layer over the default one
// whose writes fail with "disk full" once the bytes the test allows are spent.
// While a DiscoLleno object lives, every file the engine opens goes through
// it; it stands aside again when destroyed.

#include <QString>
#include <cstdint>

namespace pruebas {

class DiscoLleno {
public:
    DiscoLleno();
    ~DiscoLleno();
    // From now on only this many more bytes may be written (journals included).
    void Llenar(std::int64_t bytesLibres = 0);
    // Writes pass again.
    void Liberar();
    bool Lleno() const;
    // Writes refused since the last Llenar.
    int Rechazadas() const;
    DiscoLleno(const DiscoLleno&) = delete;
    DiscoLleno& operator=(const DiscoLleno&) = delete;
};

// Whether a message shown is the program's report of a full disk.
bool EsMensajeDiscoLleno(const QString& texto);

// The first column of the first row of 'sql' (several rows joined by ","), as
// a new connection of another program reads it from the file ("" when it
// cannot be read).
QString LeerDeFichero(const QString& fichero, const char* sql);

}  // namespace pruebas
