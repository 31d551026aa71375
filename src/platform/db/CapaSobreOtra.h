#pragma once
// Internal: what an engine file layer over another passes on unchanged, for
// the program's own layer and the tests'. A layer's file begins with a
// FicheroSobreOtro: its own methods, then the file of the layer below.

#include <sqlite3.h>

namespace db::capa {

struct FicheroSobreOtro {
    sqlite3_file base;   // the layer's methods
    sqlite3_file* real;  // the file below
};

inline sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<FicheroSobreOtro*>(f)->real; }

inline int Leer(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), b, n, o); }
inline int Sincronizar(sqlite3_file* f, int fl) { return Real(f)->pMethods->xSync(Real(f), fl); }
inline int Tamano(sqlite3_file* f, sqlite3_int64* t) { return Real(f)->pMethods->xFileSize(Real(f), t); }
inline int Bloquear(sqlite3_file* f, int n) { return Real(f)->pMethods->xLock(Real(f), n); }
inline int Desbloquear(sqlite3_file* f, int n) { return Real(f)->pMethods->xUnlock(Real(f), n); }
inline int Reservado(sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); }
inline int Control(sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); }
inline int Sector(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
inline int Caracteristicas(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
inline int ShmMap(sqlite3_file* f, int i, int t, int e, void volatile** p) { return Real(f)->pMethods->xShmMap(Real(f), i, t, e, p); }
inline int ShmLock(sqlite3_file* f, int o, int n, int fl) { return Real(f)->pMethods->xShmLock(Real(f), o, n, fl); }
inline void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
inline int ShmUnmap(sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); }
// No memory-mapped access: every write passes through the layer.
inline int SinMapa(sqlite3_file*, sqlite3_int64, int, void** p) {
    *p = nullptr;
    return SQLITE_OK;
}
inline int SinMapaFin(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// The layer 'capa' named 'nombre' over the one Debajo() gives at each call:
// every call but the opening passed on; its files 'tamano' bytes each.
template <sqlite3_vfs* (*Debajo)()>
void Sobre(sqlite3_vfs& capa, const char* nombre, int tamano, int (*abrir)(sqlite3_vfs*, sqlite3_filename, sqlite3_file*, int, int*)) {
    capa = sqlite3_vfs{};
    capa.iVersion = 2;
    capa.szOsFile = tamano;
    capa.mxPathname = Debajo()->mxPathname;
    capa.zName = nombre;
    capa.xOpen = abrir;
    capa.xDelete = [](sqlite3_vfs*, const char* n, int s) { return Debajo()->xDelete(Debajo(), n, s); };
    capa.xAccess = [](sqlite3_vfs*, const char* n, int fl, int* r) { return Debajo()->xAccess(Debajo(), n, fl, r); };
    capa.xFullPathname = [](sqlite3_vfs*, const char* n, int t, char* s) { return Debajo()->xFullPathname(Debajo(), n, t, s); };
    capa.xDlOpen = [](sqlite3_vfs*, const char* n) { return Debajo()->xDlOpen(Debajo(), n); };
    capa.xDlError = [](sqlite3_vfs*, int n, char* s) { Debajo()->xDlError(Debajo(), n, s); };
    capa.xDlSym = [](sqlite3_vfs*, void* h, const char* s) { return Debajo()->xDlSym(Debajo(), h, s); };
    capa.xDlClose = [](sqlite3_vfs*, void* h) { Debajo()->xDlClose(Debajo(), h); };
    capa.xRandomness = [](sqlite3_vfs*, int n, char* s) { return Debajo()->xRandomness(Debajo(), n, s); };
    capa.xSleep = [](sqlite3_vfs*, int us) { return Debajo()->xSleep(Debajo(), us); };
    capa.xCurrentTime = [](sqlite3_vfs*, double* t) { return Debajo()->xCurrentTime(Debajo(), t); };
    capa.xGetLastError = [](sqlite3_vfs*, int n, char* s) { return Debajo()->xGetLastError ? Debajo()->xGetLastError(Debajo(), n, s) : 0; };
    capa.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* t) { return Debajo()->xCurrentTimeInt64(Debajo(), t); };
}

}  // namespace db::capa
