#include "calc/modCamposCalculados.h"

#include "calc/CamposCalculados.h"
#include "calc/modImportes.h"
#include "calc/modTotales.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/Consulta.h"

#include <QDate>

namespace campos {

void Vocabulario::Anadir(const QString& campo, Regla regla) {
    if (!reglas.contains(campo)) orden << campo;
    reglas.insert(campo, std::move(regla));
}

namespace {

const Vocabularios& Todos() {
    static const Vocabularios v = [] {
        Vocabularios t;
        RegistrarCamposDocumentos(t);
        RegistrarCamposArticulos(t);
        RegistrarCamposFamilias(t);
        RegistrarCamposClientes(t);
        RegistrarCamposProveedores(t);
        RegistrarCamposRepresentantes(t);
        RegistrarCamposZonas(t);
        RegistrarCamposObras(t);
        RegistrarCamposEmpleados(t);
        RegistrarCamposTiposTrabajos(t);
        RegistrarCamposCajas(t);
        return t;
    }();
    return v;
}

const Regla* Buscar(const QString& tabla, const QString& campo) {
    const Vocabularios& v = Todos();
    auto t = v.constFind(tabla);
    if (t == v.constEnd()) return nullptr;
    auto r = t->reglas.constFind(campo);
    return r == t->reglas.constEnd() ? nullptr : &r.value();
}

// A total as its callers see it: the display text in the main currency, read back.
double TotalLeido(const TotalesDocumento& t) { return ADoble(TextoMonedaPrincipal(t.total, t.moneda)); }

}  // namespace

// --- formats ----------------------------------------------------------------------

QString Importe(double v) { return FormatearValor(db::Valor(v), gMonedaPrincipal); }
QString Cantidad(double v) { return FormatearValor(db::Valor(v), 3); }
QString Cuenta(double v) { return FormatearValor(db::Valor(v)); }
QString Fecha(const db::Valor& v) { return v.EsNuloOVacio() ? QString() : FormatearValor(db::Valor(v.Fecha())); }

db::Valor ClaveNumerica(const db::Valor& clave) {
    if (clave.EsNumero()) return db::Valor::Largo(clave.Entero());
    return db::Valor::Largo(ALargo(clave.Texto()));
}

db::Valor ClaveTexto(const db::Valor& clave) { return db::Valor(clave.Texto()); }

QString ClaveGrupo(const db::Valor& v) {
    if (v.EsNuloOVacio()) return QString();
    if (v.EsNumero()) return QString::number(v.Entero());
    return v.Texto();
}

// --- recurring computations ---------------------------------------------------------

double ContarFilas(const Fuente& f) {
    db::Consulta q(BaseDatosCompartida(), f.sql, f.parametros);
    double n = 0;
    while (q.Paso()) ++n;
    return n;
}

double SumarTotalesDocumentos(const QString& tipoDocumento, const Fuente& f) {
    db::Consulta q(BaseDatosCompartida(), f.sql, f.parametros);
    std::vector<std::int32_t> numeros;
    while (q.Paso()) numeros.push_back(static_cast<std::int32_t>(q.Entero(0)));
    double suma = 0;
    for (std::int32_t n : numeros) suma += ADoble(TotalDocumento(n, tipoDocumento, QString(), QStringLiteral("Total")));
    return suma;
}

double SumarImportesRegistros(const Fuente& f) {
    db::Consulta q(BaseDatosCompartida(), f.sql, f.parametros);
    double suma = 0;
    while (q.Paso()) suma += ADoble(ImporteFilaMonedaPrincipal(q.Columna(0), q.Columna(1)));
    return suma;
}

double SumarImportesPartes(const Fuente& f) {
    db::Consulta q(BaseDatosCompartida(), f.sql, f.parametros);
    double suma = 0;
    while (q.Paso()) suma += ADoble(ImporteParteFilaMonedaPrincipal(q.Columna(0), q.Columna(1), q.Columna(2)));
    return suma;
}

double SumarColumna(const Fuente& f) {
    db::Consulta q(BaseDatosCompartida(), f.sql, f.parametros);
    return q.Paso() ? q.Doble(0) : 0;
}

QString FechaExtrema(const std::vector<Fuente>& fuentes, bool ultima) {
    QDate candidata;
    QString texto;
    for (const Fuente& f : fuentes) {
        db::Consulta q(BaseDatosCompartida(), f.sql, f.parametros);
        if (!q.Paso() || q.EsNulo(0)) continue;
        const db::Valor v = q.Columna(0);
        const QDate d = v.Fecha();
        if (texto.isEmpty() || (ultima ? d > candidata : d < candidata)) {
            candidata = d;
            texto = Fecha(v);
        }
    }
    return texto;
}

QString ImporteDocumentoExtremo(const QString& tipoDocumento, const Fuente& f) {
    std::int32_t numero = 0;
    {
        db::Consulta q(BaseDatosCompartida(), f.sql, f.parametros);
        if (!q.Paso()) return QString();
        numero = static_cast<std::int32_t>(q.Entero(0));
    }
    return Importe(ADoble(TotalDocumento(numero, tipoDocumento, QString(), QStringLiteral("Total"))));
}

double Termino(const QString& tabla, const db::Valor& clave, const QString& campo) {
    return ADoble(ValorCampoCalculado(tabla, clave, campo));
}

QString CombinarCampos(const QString& tabla, const db::Valor& clave,
                       std::initializer_list<std::pair<int, const char*>> terminos) {
    double v = 0;
    for (const auto& [signo, campo] : terminos) v += signo * Termino(tabla, clave, QString::fromUtf8(campo));
    return Importe(v);
}

std::vector<QString> CombinarCamposMuchos(const QString& tabla, const std::vector<db::Valor>& claves,
                                          std::initializer_list<std::pair<int, const char*>> terminos) {
    std::vector<double> v(claves.size(), 0.0);
    for (const auto& [signo, campo] : terminos) {
        const std::vector<QString> t = ValoresCampoCalculado(tabla, claves, QString::fromUtf8(campo));
        for (std::size_t i = 0; i < claves.size(); ++i) v[i] += signo * ADoble(t[i]);
    }
    std::vector<QString> r;
    r.reserve(claves.size());
    for (double x : v) r.push_back(Importe(x));
    return r;
}

// --- grouped forms ----------------------------------------------------------------------

PorGrupo ContarFilasPorGrupo(const Fuente& f) {
    db::Consulta q(BaseDatosCompartida(), f.sql, f.parametros);
    PorGrupo g;
    while (q.Paso()) g[ClaveGrupo(q.Columna(0))] += 1;
    return g;
}

PorGrupo SumarTotalesDocumentosPorGrupo(const QString& tipoDocumento, const Fuente& f) {
    QHash<std::int32_t, QString> grupoDe;
    {
        db::Consulta q(BaseDatosCompartida(), f.sql, f.parametros);
        while (q.Paso()) grupoDe.insert(static_cast<std::int32_t>(q.Entero(1)), ClaveGrupo(q.Columna(0)));
    }
    PorGrupo g;
    if (grupoDe.isEmpty()) return g;
    // One pass over every document of the kind beats one totalling per document.
    CalcularTotalesDocumentos(tipoDocumento, QString(), QString(), {}, [&](std::int32_t numero, const TotalesDocumento& t) {
        auto it = grupoDe.constFind(numero);
        if (it != grupoDe.constEnd()) g[it.value()] += TotalLeido(t);
    });
    return g;
}

PorGrupo SumarImportesRegistrosPorGrupo(const Fuente& f) {
    db::Consulta q(BaseDatosCompartida(), f.sql, f.parametros);
    PorGrupo g;
    while (q.Paso()) g[ClaveGrupo(q.Columna(0))] += ADoble(ImporteFilaMonedaPrincipal(q.Columna(1), q.Columna(2)));
    return g;
}

PorGrupo SumarImportesPartesPorGrupo(const Fuente& f) {
    db::Consulta q(BaseDatosCompartida(), f.sql, f.parametros);
    PorGrupo g;
    while (q.Paso())
        g[ClaveGrupo(q.Columna(0))] += ADoble(ImporteParteFilaMonedaPrincipal(q.Columna(1), q.Columna(2), q.Columna(3)));
    return g;
}

PorGrupo SumarColumnaPorGrupo(const Fuente& f) {
    db::Consulta q(BaseDatosCompartida(), f.sql, f.parametros);
    PorGrupo g;
    while (q.Paso()) g[ClaveGrupo(q.Columna(0))] += q.Doble(1);
    return g;
}

std::vector<QString> SegunClaves(const std::vector<db::Valor>& claves, const PorGrupo& g,
                                 const std::function<QString(double)>& formato) {
    std::vector<QString> r;
    r.reserve(claves.size());
    for (const db::Valor& c : claves) r.push_back(formato(g.value(ClaveGrupo(c), 0.0)));
    return r;
}

}  // namespace campos

QString ValorCampoCalculado(const QString& tabla, const db::Valor& clave, const QString& campo) {
    const campos::Regla* r = campos::Buscar(tabla, campo);
    return r ? r->uno(clave) : QString();
}

std::vector<QString> ValoresCampoCalculado(const QString& tabla, const std::vector<db::Valor>& claves,
                                           const QString& campo) {
    const campos::Regla* r = campos::Buscar(tabla, campo);
    if (!r) return std::vector<QString>(claves.size());
    if (r->muchos) return r->muchos(claves);
    std::vector<QString> v;
    v.reserve(claves.size());
    for (const db::Valor& c : claves) v.push_back(r->uno(c));
    return v;
}

bool EsCampoCalculado(const QString& tabla, const QString& campo) { return campos::Buscar(tabla, campo) != nullptr; }

QStringList CamposCalculados(const QString& tabla) { return campos::Todos().value(tabla).orden; }

// --- rules over linked rows ----------------------------------------------------------------

namespace campos {

namespace {

std::vector<db::Valor> Numericas(const std::vector<db::Valor>& claves) {
    std::vector<db::Valor> r;
    r.reserve(claves.size());
    for (const db::Valor& c : claves) r.push_back(ClaveNumerica(c));
    return r;
}

// The first row of each group of a Primeras query: the columns after the group.
QHash<QString, std::vector<db::Valor>> FilasPorGrupo(const Fuente& f) {
    db::Consulta q(BaseDatosCompartida(), f.sql, f.parametros);
    QHash<QString, std::vector<db::Valor>> g;
    const int n = q.Columnas() - 1;  // the last column is the row number
    while (q.Paso()) {
        std::vector<db::Valor> fila;
        for (int i = 1; i < n; ++i) fila.push_back(q.Columna(i));
        g.insert(ClaveGrupo(q.Columna(0)), std::move(fila));
    }
    return g;
}

}  // namespace

Fuente Vinculo::De(const QString& columnas, const db::Valor& clave, const QString& cola) const {
    return {QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?%4%5").arg(columnas, desde, columna, ademas, cola),
            {ClaveNumerica(clave)}};
}

Fuente Vinculo::Todas(const QString& columnas, const QString& cola) const {
    return {QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 IS NOT NULL%4%5").arg(columna, columnas, desde, ademas, cola), {}};
}

Fuente Vinculo::Primeras(const QString& columnas, const QString& orden) const {
    return {QStringLiteral("SELECT * FROM (SELECT %1, %2, ROW_NUMBER() OVER (PARTITION BY %1 ORDER BY %3) AS \"Orden_\" "
                           "FROM %4 WHERE %1 IS NOT NULL%5) WHERE \"Orden_\" = 1")
                .arg(columna, columnas, orden, desde, ademas),
            {}};
}

Regla ReglaContar(const Vinculo& v) {
    return {[v](const db::Valor& c) { return Cuenta(SumarColumna(v.De(QStringLiteral("COUNT(*)"), c))); },
            [v](const std::vector<db::Valor>& claves) {
                return SegunClaves(Numericas(claves),
                                   SumarColumnaPorGrupo(v.Todas(QStringLiteral("COUNT(*)"), QStringLiteral(" GROUP BY ") + v.columna)),
                                   Cuenta);
            }};
}

Regla ReglaImportesRegistros(const Vinculo& v) {
    const QString columnas = QStringLiteral("M.\"Importe\", M.\"Moneda\"");
    return {[v, columnas](const db::Valor& c) { return Importe(SumarImportesRegistros(v.De(columnas, c))); },
            [v, columnas](const std::vector<db::Valor>& claves) {
                return SegunClaves(Numericas(claves), SumarImportesRegistrosPorGrupo(v.Todas(columnas)), Importe);
            }};
}

Regla ReglaImportesPartes(const Vinculo& v) {
    const QString columnas = QStringLiteral("M.\"Precio\", M.\"Horas\", M.\"Moneda\"");
    return {[v, columnas](const db::Valor& c) { return Importe(SumarImportesPartes(v.De(columnas, c))); },
            [v, columnas](const std::vector<db::Valor>& claves) {
                return SegunClaves(Numericas(claves), SumarImportesPartesPorGrupo(v.Todas(columnas)), Importe);
            }};
}

Regla ReglaTotalesDocumentos(const QString& tipoDocumento, const Vinculo& v) {
    const QString numero = QStringLiteral("M.\"Numero\"");
    return {[tipoDocumento, v, numero](const db::Valor& c) {
                return Importe(SumarTotalesDocumentos(tipoDocumento, v.De(numero, c)));
            },
            [tipoDocumento, v, numero](const std::vector<db::Valor>& claves) {
                return SegunClaves(Numericas(claves), SumarTotalesDocumentosPorGrupo(tipoDocumento, v.Todas(numero)), Importe);
            }};
}

Regla ReglaPrimeraFila(const Vinculo& v, const QString& columnas, const QString& orden,
                       std::function<QString(const std::vector<db::Valor>& fila)> valor) {
    return {[v, columnas, orden, valor](const db::Valor& c) {
                const Fuente f = v.De(columnas, c, QStringLiteral(" ORDER BY %1 LIMIT 1").arg(orden));
                db::Consulta q(BaseDatosCompartida(), f.sql, f.parametros);
                if (!q.Paso()) return QString();
                std::vector<db::Valor> fila;
                for (int i = 0; i < q.Columnas(); ++i) fila.push_back(q.Columna(i));
                return valor(fila);
            },
            [v, columnas, orden, valor](const std::vector<db::Valor>& claves) {
                const auto g = FilasPorGrupo(v.Primeras(columnas, orden));
                std::vector<QString> r;
                r.reserve(claves.size());
                for (const db::Valor& c : claves) {
                    auto it = g.constFind(ClaveGrupo(ClaveNumerica(c)));
                    r.push_back(it == g.constEnd() ? QString() : valor(it.value()));
                }
                return r;
            }};
}

Regla ReglaDocumentoExtremo(const QString& tipoDocumento, const Vinculo& v, const QString& orden) {
    const QString numero = QStringLiteral("M.\"Numero\"");
    return {[tipoDocumento, v, orden, numero](const db::Valor& c) {
                return ImporteDocumentoExtremo(tipoDocumento, v.De(numero, c, QStringLiteral(" ORDER BY %1 LIMIT 1").arg(orden)));
            },
            [tipoDocumento, v, orden, numero](const std::vector<db::Valor>& claves) {
                // Group and Numero of each key's first document, all totalled in one pass.
                const PorGrupo g = SumarTotalesDocumentosPorGrupo(tipoDocumento, v.Primeras(numero, orden));
                std::vector<QString> r;
                r.reserve(claves.size());
                for (const db::Valor& c : claves) {
                    auto it = g.constFind(ClaveGrupo(ClaveNumerica(c)));
                    r.push_back(it == g.constEnd() ? QString() : Importe(it.value()));
                }
                return r;
            }};
}

void AnadirPartesExtremos(Vocabulario& voc, const Vinculo& partes) {
    const QString columnas = QStringLiteral("M.\"Fecha\", M.\"Precio\", M.\"Horas\", M.\"Moneda\"");
    const auto fecha = [](const std::vector<db::Valor>& f) { return Fecha(f[0]); };
    const auto importe = [](const std::vector<db::Valor>& f) {
        return Importe(ADoble(ImporteParteFilaMonedaPrincipal(f[1], f[2], f[3])));
    };
    for (const auto& [extremo, orden] :
         {std::pair{QStringLiteral("Ultimo"), QStringLiteral("M.\"Fecha\" DESC, M.\"Numero Parte\" DESC")},
          std::pair{QStringLiteral("Primer"), QStringLiteral("M.\"Fecha\" ASC, M.\"Numero Parte\" DESC")}}) {
        voc.Anadir(QStringLiteral("Fecha %1 P. Trabajo").arg(extremo), ReglaPrimeraFila(partes, columnas, orden, fecha));
        voc.Anadir(QStringLiteral("Importe %1 P. Trabajo").arg(extremo), ReglaPrimeraFila(partes, columnas, orden, importe));
    }
}

Regla ReglaCombinada(const QString& tabla, std::vector<std::pair<int, QString>> terminos) {
    return {[tabla, terminos](const db::Valor& c) {
                double v = 0;
                for (const auto& [signo, campo] : terminos) v += signo * Termino(tabla, c, campo);
                return Importe(v);
            },
            [tabla, terminos](const std::vector<db::Valor>& claves) {
                std::vector<double> v(claves.size(), 0.0);
                for (const auto& [signo, campo] : terminos) {
                    const std::vector<QString> t = ValoresCampoCalculado(tabla, claves, campo);
                    for (std::size_t i = 0; i < claves.size(); ++i) v[i] += signo * ADoble(t[i]);
                }
                std::vector<QString> r;
                r.reserve(claves.size());
                for (double x : v) r.push_back(Importe(x));
                return r;
            }};
}

double SumarColumnaMonedas(const Fuente& f) {
    db::Consulta q(BaseDatosCompartida(), f.sql, f.parametros);
    double suma = 0;
    while (q.Paso()) suma += AMonedaPrincipal(q.Doble(1), static_cast<int>(q.Entero(0))).value_or(0.0);
    return suma;
}

PorGrupo SumarColumnaMonedasPorGrupo(const Fuente& f) {
    db::Consulta q(BaseDatosCompartida(), f.sql, f.parametros);
    PorGrupo g;
    while (q.Paso()) g[ClaveGrupo(q.Columna(0))] += AMonedaPrincipal(q.Doble(2), static_cast<int>(q.Entero(1))).value_or(0.0);
    return g;
}

}  // namespace campos
