#pragma once
// A font family the desktop has from two foundries, as a system with
// several font packages may: DejaVu Sans once more under another vendor's
// name, available to this process while the object lives. The desktop's
// font database then names each of the two "DejaVu Sans [vendor]".

#include <QString>

namespace pruebas {

class DosFundiciones {
public:
    DosFundiciones();
    ~DosFundiciones();
    DosFundiciones(const DosFundiciones&) = delete;
    DosFundiciones& operator=(const DosFundiciones&) = delete;
    // False when the font file could not be copied or loaded.
    bool Cargada() const { return id_ >= 0; }

private:
    int id_ = -1;
};

}  // namespace pruebas
