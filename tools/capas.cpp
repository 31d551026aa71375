// Checks the program's layers: every #include "..." of a source file must name
// a file of its own layer or of one below it, and no file may reach itself
// through its includes. Reads the map the build writes (one "<layer> <path>"
// line per file, paths under src/) and the files themselves; prints every
// offence and fails the build when there is one.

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

struct Inclusion {
    std::string fichero;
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
        const std::size_t a = linea.find('"', i + 7);
        const std::size_t b = a == std::string::npos ? a : linea.find('"', a + 1);
        if (b != std::string::npos) r.push_back({linea.substr(a + 1, b - a - 1), n});
    }
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "uso: comprobarCapas <capas.txt> <carpeta src>\n");
        return 2;
    }
    std::map<std::string, std::string> capa;  // path -> layer
    {
        std::ifstream mapa(argv[1]);
        std::string c, ruta;
        while (mapa >> c >> ruta) capa[ruta] = c;
    }
    const std::string raiz = argv[2];
    int fallos = 0;
    std::map<std::string, std::vector<std::string>> grafo;
    for (const auto& [ruta, suCapa] : capa) {
        const auto permitidas = kPermitidas.find(suCapa);
        for (const Inclusion& inc : Inclusiones(raiz + "/" + ruta)) {
            const auto destino = capa.find(inc.fichero);
            if (destino == capa.end()) continue;  // a system or generated header
            grafo[ruta].push_back(inc.fichero);
            if (permitidas == kPermitidas.end() || !permitidas->second.count(destino->second)) {
                std::fprintf(stderr, "src/%s:%d: la capa %s no puede incluir \"%s\" (capa %s)\n", ruta.c_str(), inc.linea,
                             suCapa.c_str(), inc.fichero.c_str(), destino->second.c_str());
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
