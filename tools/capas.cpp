// Checks the program's layers: every #include "..." of a source file must name
// a file of its own layer or of one below it, no file may reach itself
// through its includes, and the layers without widgets include no header of
// Qt's widget modules (#include <...>). Reads the map the build writes (one
// "<layer> <path>" line per file, paths under src/), the list of widget
// headers it writes (one name a line; a name ending in '/' stands for every
// header under that folder) and the files themselves; prints every offence
// and fails the build when there is one. A header whose opening comment
// starts "// Internal:" belongs to its folder: only files of that folder may
// include it.

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The layers each layer may include.
const std::map<std::string, std::set<std::string>> kPermitidas = {
    {"plataforma", {"plataforma"}},
    {"plataforma_qt", {"plataforma", "plataforma_qt"}},
    {"nucleo", {"plataforma", "nucleo"}},
    {"gui", {"plataforma", "plataforma_qt", "nucleo", "gui"}},
    {"ventanas", {"plataforma", "plataforma_qt", "nucleo", "gui", "ventanas"}},
    {"shell", {"plataforma", "plataforma_qt", "nucleo", "gui", "ventanas", "shell"}},
    {"app", {"plataforma", "plataforma_qt", "nucleo", "gui", "ventanas", "shell", "app"}},
};

// The layers that run without widgets.
const std::set<std::string> kSinWidgets = {"plataforma", "nucleo"};

struct Inclusion {
    std::string fichero;
    bool sistema;  // <...> rather than "..."
    int linea;
};

std::vector<Inclusion> Inclusiones(const std::string& ruta) {
    std::vector<Inclusion> r;
    std::ifstream f(ruta);
    std::string linea;
    int n = 0;
    while (std::getline(f, linea)) {
        ++n;
        std::size_t i = linea.find_first_not_of(" \t");
        if (i == std::string::npos || linea[i] != '#') continue;
        i = linea.find_first_not_of(" \t", i + 1);
        if (i == std::string::npos || linea.compare(i, 7, "include") != 0) continue;
        i = linea.find_first_not_of(" \t", i + 7);
        if (i == std::string::npos || (linea[i] != '"' && linea[i] != '<')) continue;  // a macro: nothing to check
        const char cierre = linea[i] == '"' ? '"' : '>';
        const std::size_t fin = linea.find(cierre, i + 1);
        if (fin != std::string::npos) r.push_back({linea.substr(i + 1, fin - i - 1), cierre == '>', n});
    }
    return r;
}

// Whether the header's first line after #pragma once marks it internal.
bool EsInterna(const std::string& ruta) {
    std::ifstream f(ruta);
    std::string linea;
    while (std::getline(f, linea)) {
        if (linea.rfind("#pragma once", 0) == 0) continue;
        return linea.rfind("// Internal:", 0) == 0;
    }
    return false;
}

std::string Carpeta(const std::string& ruta) {
    const std::size_t barra = ruta.rfind('/');
    return barra == std::string::npos ? std::string() : ruta.substr(0, barra);
}

struct CabecerasWidgets {
    std::set<std::string> nombres;
    std::vector<std::string> carpetas;  // "QtWidgets/"

    bool Contiene(const std::string& cabecera) const {
        if (nombres.count(cabecera)) return true;
        for (const std::string& c : carpetas)
            if (cabecera.compare(0, c.size(), c) == 0) return true;
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "uso: comprobarCapas <capas.txt> <carpeta src> <cabeceras de widgets>\n");
        return 2;
    }
    std::map<std::string, std::string> capa;  // path -> layer
    {
        std::ifstream mapa(argv[1]);
        if (!mapa) {
            std::fprintf(stderr, "no se puede leer %s\n", argv[1]);
            return 2;
        }
        std::string c, ruta;
        while (mapa >> c >> ruta) capa[ruta] = c;
    }
    CabecerasWidgets widgets;
    {
        std::ifstream lista(argv[3]);
        std::string nombre;
        while (lista >> nombre) {
            if (nombre.back() == '/') widgets.carpetas.push_back(nombre);
            else widgets.nombres.insert(nombre);
        }
        // An empty list would let every widget header through unseen.
        if (widgets.nombres.empty()) {
            std::fprintf(stderr, "no se puede leer la lista de cabeceras de widgets %s\n", argv[3]);
            return 2;
        }
    }
    const std::string raiz = argv[2];
    int fallos = 0;
    std::map<std::string, std::vector<std::string>> grafo;
    std::set<std::string> internas;
    for (const auto& [ruta, c] : capa)
        if (EsInterna(raiz + "/" + ruta)) internas.insert(ruta);
    for (const auto& [ruta, suCapa] : capa) {
        const auto permitidas = kPermitidas.find(suCapa);
        const bool sinWidgets = kSinWidgets.count(suCapa) > 0;
        for (const Inclusion& inc : Inclusiones(raiz + "/" + ruta)) {
            if (inc.sistema) {
                if (sinWidgets && widgets.Contiene(inc.fichero)) {
                    std::fprintf(stderr, "src/%s:%d: la capa %s no puede incluir <%s> (cabecera de widgets)\n", ruta.c_str(),
                                 inc.linea, suCapa.c_str(), inc.fichero.c_str());
                    ++fallos;
                }
                continue;
            }
            const auto destino = capa.find(inc.fichero);
            if (destino == capa.end()) continue;  // a generated header
            grafo[ruta].push_back(inc.fichero);
            if (permitidas == kPermitidas.end() || !permitidas->second.count(destino->second)) {
                std::fprintf(stderr, "src/%s:%d: la capa %s no puede incluir \"%s\" (capa %s)\n", ruta.c_str(), inc.linea,
                             suCapa.c_str(), inc.fichero.c_str(), destino->second.c_str());
                ++fallos;
            }
            if (internas.count(inc.fichero) && Carpeta(inc.fichero) != Carpeta(ruta)) {
                std::fprintf(stderr, "src/%s:%d: no puede incluir \"%s\" (interna de %s)\n", ruta.c_str(), inc.linea,
                             inc.fichero.c_str(), Carpeta(inc.fichero).c_str());
                ++fallos;
            }
        }
    }
    // Include circles: a depth-first walk that finds a file again on its own path.
    std::map<std::string, int> estado;  // 0 new, 1 on the path, 2 done
    std::vector<std::string> camino;
    std::set<std::string> ciclosVistos;
    auto visitar = [&](auto&& self, const std::string& f) -> void {
        estado[f] = 1;
        camino.push_back(f);
        for (const std::string& g : grafo[f]) {
            if (estado[g] == 1) {
                std::ostringstream ciclo;
                bool dentro = false;
                for (const std::string& p : camino) {
                    if (p == g) dentro = true;
                    if (dentro) ciclo << p << " -> ";
                }
                ciclo << g;
                if (ciclosVistos.insert(ciclo.str()).second) {
                    std::fprintf(stderr, "inclusión circular: %s\n", ciclo.str().c_str());
                    ++fallos;
                }
            } else if (estado[g] == 0) {
                self(self, g);
            }
        }
        camino.pop_back();
        estado[f] = 2;
    };
    for (const auto& [ruta, c] : capa)
        if (estado[ruta] == 0) visitar(visitar, ruta);
    if (fallos) std::fprintf(stderr, "%d inclusiones que no respetan las capas\n", fallos);
    return fallos ? 1 : 0;
}
