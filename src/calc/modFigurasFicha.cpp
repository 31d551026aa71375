#include "calc/modFigurasFicha.h"

#include "calc/CamposCalculados.h"
#include "calc/modFigurasMeses.h"
#include "calc/modImportes.h"
#include "company/modEmpresas.h"
#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modLimites.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"

#include <QFileInfo>
#include <QHash>
#include <array>
#include <functional>

namespace figuras {

namespace {

enum Grupo { Ventas, Compras, NotasVenta, NotasCompra, kGrupos };

struct Clase {
    tipos::Documento tipo;
    Grupo grupo;
};

// In the order their figures are added; the notes only in series-B mode.
using D = tipos::Documento;
constexpr Clase kClases[] = {
    {D::FacturasVenta, Ventas},   {D::AlbaranesVenta, Ventas}, {D::FacturasCompra, Compras},
    {D::AlbaranesCompra, Compras}, {D::NotasVenta, NotasVenta}, {D::NotasCompra, NotasCompra},
};

int Clases(bool modoB) { return modoB ? 6 : 4; }

const QString kTodas = QStringLiteral("[Todos]");

// Sales documents carry their work in the header, purchases in each line.
db::SentenciaSql ObraDe(const Clase& c) {
    return c.grupo == Ventas || c.grupo == NotasVenta ? db::SentenciaSql("C.\"Obra\"") : db::SentenciaSql("M.\"Obra\"");
}

// The lines of one kind whose article is tied to the record (the record's
// row must exist), with their header when they have one; binds the code.
db::SentenciaSql Lineas(const VinculoFicha& v, const Nombrar& n, const Clase& c, const db::Valor& codigo) {
    return db::SentenciaSql(
        "FROM %1 AS M JOIN %2 AS A ON A.\"Referencia\" = M.\"Articulo\" "
        "JOIN %3 AS F ON F.\"Codigo\" = A.%4 "
        "LEFT JOIN %5 AS C ON C.\"Numero\" = M.\"Numero\" WHERE F.\"Codigo\" = %6",
        {n(tipos::Lineas(c.tipo)), n(QStringLiteral("Articulos")), n(v.tabla), db::Identificador::De(v.campoArticulo),
         n(tipos::Cabecera(c.tipo)), db::SentenciaSql::Parametro(codigo)});
}

// The lines of one kind of the article with the given reference, when that
// source's [Articulos] holds it; binds the reference.
db::SentenciaSql LineasArticulo(const Nombrar& n, const Clase& c, const db::Valor& referencia) {
    return db::SentenciaSql(
        "FROM %1 AS M LEFT JOIN %2 AS C ON C.\"Numero\" = M.\"Numero\" "
        "LEFT JOIN %3 AS A ON A.\"Referencia\" = M.\"Articulo\" WHERE A.\"Referencia\" = %4",
        {n(tipos::Lineas(c.tipo)), n(tipos::Cabecera(c.tipo)), n(QStringLiteral("Articulos")), db::SentenciaSql::Parametro(referencia)});
}

// A statement's sums as the tabs add them: the quantity to the company's
// quantity decimals, the amount through its general display text.
double Cantidad(double x) { return ADoble(FormatearValor(db::Valor(x), 3)); }
double Importe(double x) { return ADoble(FormatearValor(db::Valor(x))); }

// What ties the lines to the record whose figures are read: one kind's
// lines in one source, the code bound in them, and how amounts are added.
struct Atadura {
    std::function<db::SentenciaSql(const Nombrar&, const Clase&, const db::Valor& clave)> lineas;
    db::Valor clave;
    bool importesComoSeMuestran = true;  // the family tabs add each amount through its display text
    db::SentenciaSql De(const Nombrar& n, const Clase& c) const { return lineas(n, c, clave); }
    double Sumar(double importe) const { return importesComoSeMuestran ? Importe(importe) : importe; }
};

Atadura DeFicha(const VinculoFicha& v, const QString& codigo) {
    return {[v](const Nombrar& n, const Clase& c, const db::Valor& clave) { return Lineas(v, n, c, clave); }, CodigoEntero(codigo), true};
}

// An article's figures add each line's amount as it comes.
Atadura DeArticulo(const QString& referencia) { return {LineasArticulo, db::Valor(referencia), false}; }

QDate FechaDe(const QString& texto) { return QDate::fromString(texto.left(10), Qt::ISODate); }

QStringList FilaVacia(const QString& rotulo, int celdas) {
    QStringList f{rotulo};
    for (int i = 0; i < celdas; ++i) f << QString();
    return f;
}

// --- statistics ---------------------------------------------------------------------

// The latest document date and the price of a line of that date.
struct Ultimo {
    QDate fecha;
    double precio = 0;
};

// An equal date keeps what was found first.
void Posterior(Ultimo& u, const Ultimo& otro) {
    if (otro.fecha.isValid() && (!u.fecha.isValid() || otro.fecha > u.fecha)) u = otro;
}

struct Suma {
    double cantidad = 0, importe = 0;
    Ultimo ultimo;
};

// One kind of one source: the figures of all the record's lines, and of each work's.
struct PorObra {
    Suma todas;
    QHash<qint64, Suma> obras;
};

PorObra LeerPorObra(db::BaseDatos& bd, const db::SentenciaSql& sql) {
    PorObra r;
    db::Consulta q(bd, sql);
    while (q.Paso()) {
        const Suma s{q.Doble(1), q.Doble(2), {q.EsNulo(3) ? QDate() : FechaDe(q.Texto(3)), q.Doble(4)}};
        r.todas.cantidad += s.cantidad;
        r.todas.importe += s.importe;
        Posterior(r.todas.ultimo, s.ultimo);
        // Lines of no work count in "[Todos]" only.
        if (!q.EsNulo(0)) r.obras.insert(q.Entero(0), s);
    }
    return r;
}

struct Columna {
    std::array<double, kGrupos> cantidad{}, importe{};
    Ultimo venta, compra;
};

QStringList RotulosNotas() {
    return {QStringLiteral("Stock Notas Venta"), QStringLiteral("Importe Notas Venta"), QStringLiteral("Stock Notas Compra"),
            QStringLiteral("Importe Notas Compra")};
}

QStringList RotulosEstadisticas(bool modoB) {
    QStringList r{QStringLiteral("Saldo Actual"),   QStringLiteral("Stock Vendido"),  QStringLiteral("Importe Vendido"),
                  QStringLiteral("Stock Comprado"), QStringLiteral("Importe Comprado")};
    if (modoB) r << RotulosNotas();
    r << QStringLiteral("Fecha Ultima Venta") << QStringLiteral("Fecha Ultima Compra");
    return r;
}

// The balance first, then a quantity and an amount row per group.
void EscribirSumas(Tabla& t, const Columna& c, int celda, int grupos, double saldo) {
    for (int g = 0; g < grupos; ++g) {
        t.filas[static_cast<std::size_t>(1 + 2 * g)][celda] = FormatearValor(db::Valor(c.cantidad[g]), 3);
        t.filas[static_cast<std::size_t>(2 + 2 * g)][celda] = ImporteDual(db::Valor(c.importe[g]));
    }
    t.filas[0][celda] = ImporteDual(db::Valor(saldo));
}

double Saldo(const Columna& c) {
    return c.importe[NotasVenta] + c.importe[Ventas] - c.importe[Compras] - c.importe[NotasCompra];
}

void EscribirColumnas(Tabla& t, const std::vector<Columna>& columnas, int grupos) {
    const int fechaVenta = 1 + 2 * grupos;
    for (std::size_t i = 0; i < columnas.size(); ++i) {
        const Columna& c = columnas[i];
        const int celda = static_cast<int>(i) + 1;
        EscribirSumas(t, c, celda, grupos, Saldo(c));
        if (c.venta.fecha.isValid()) t.filas[static_cast<std::size_t>(fechaVenta)][celda] = FormatearValor(db::Valor(c.venta.fecha));
        if (c.compra.fecha.isValid())
            t.filas[static_cast<std::size_t>(fechaVenta + 1)][celda] = FormatearValor(db::Valor(c.compra.fecha));
    }
}

QStringList RotulosArticulo(bool modoB) {
    QStringList r{QStringLiteral("Beneficio Actual"), QStringLiteral("Stock Vendido"), QStringLiteral("Importe Total Ventas"),
                  QStringLiteral("Stock Comprado"), QStringLiteral("Importe Total Compras")};
    if (modoB) r << RotulosNotas();
    r << QStringLiteral("Stock Inicial") << QStringLiteral("Valor Venta Stock Inicial") << QStringLiteral("Coste Compra Stock Inicial")
      << QStringLiteral("Fecha Ultima Venta") << QStringLiteral("Ultimo Precio Venta") << QStringLiteral("Fecha Ultima Compra")
      << QStringLiteral("Ultimo Precio Compra");
    return r;
}

double Numero(const db::Valor& v) { return v.EsNuloOVacio() ? 0 : v.Doble(); }

void EscribirArticulo(Tabla& t, const std::vector<Columna>& columnas, int grupos, const StockInicial& inicial) {
    const std::size_t stock = static_cast<std::size_t>(1 + 2 * grupos);
    // Both from the stored article of the open company, in every column alike.
    const double venta = Numero(inicial.stock) * Numero(inicial.pvp1);
    const double coste = Numero(inicial.stock) * Numero(inicial.precioMedioCompra);
    for (std::size_t i = 0; i < columnas.size(); ++i) {
        const Columna& c = columnas[i];
        const int celda = static_cast<int>(i) + 1;
        EscribirSumas(t, c, celda, grupos,
                      c.importe[NotasVenta] + c.importe[Ventas] + venta - c.importe[Compras] - c.importe[NotasCompra] - coste);
        if (!inicial.stock.EsNuloOVacio()) t.filas[stock][celda] = FormatearValor(db::Valor(Numero(inicial.stock)), 3);
        t.filas[stock + 1][celda] = ImporteDual(db::Valor(venta));
        t.filas[stock + 2][celda] = ImporteDual(db::Valor(coste));
        std::size_t fila = stock + 3;
        for (const Ultimo& u : {c.venta, c.compra}) {
            if (u.fecha.isValid()) {
                t.filas[fila][celda] = FormatearValor(db::Valor(u.fecha));
                t.filas[fila + 1][celda] = ImporteDual(db::Valor(u.precio));
            }
            fila += 2;
        }
    }
}

// Reads each source once per kind, grouped by work, and hands the columns
// ("[Todos]" first, then the works) to escribir after each source, so that an
// error leaves the figures of the sources read before it.
void Estadisticas(const Atadura& a, const OpcionesEstadisticas& o, bool modoB,
                  const std::function<void(const std::vector<Columna>&)>& escribir) {
    std::vector<Columna> columnas(static_cast<std::size_t>(o.obras.size()) + 1);
    // The lines' own condition binds the key first; the dates follow it.
    const db::Condicion fechas =
        o.conFechas ? CondicionDias(db::Identificador::De(QStringLiteral("C"), QStringLiteral("Fecha")), LimitesDias(o.desde, o.hasta))
                    : db::Condicion();
    std::vector<qint64> obras;
    for (const QString& cabecera : o.obras) obras.push_back(CodigoDeTexto(cabecera));

    PorFuentes(o.otrasEmpresas, [&](db::BaseDatos& bd, const Nombrar& n, const QString&) {
        std::vector<PorObra> leidas;
        for (int k = 0; k < Clases(modoB); ++k) {
            const Clase& c = kClases[k];
            // The price is that of a line of the latest date (one max() in the statement).
            leidas.push_back(
                LeerPorObra(bd, db::SentenciaSql("SELECT %1, %2, MAX(C.\"Fecha\"), SIMPLE(M.\"Precio\") %3%4 GROUP BY 1",
                                                 {ObraDe(c), campos::SumasLineas(), a.De(n, c), db::SentenciaSql::Ademas(fechas)})));
        }
        // Each cell adds its kinds' partials in order, every quantity rounded
        // first; invoices come before delivery notes, so a note of the same
        // date leaves the invoice's price.
        for (std::size_t i = 0; i < columnas.size(); ++i) {
            Columna& col = columnas[i];
            for (int k = 0; k < Clases(modoB); ++k) {
                const PorObra& p = leidas[static_cast<std::size_t>(k)];
                const Suma s = i == 0 ? p.todas : p.obras.value(obras[i - 1]);
                const Grupo g = kClases[k].grupo;
                col.cantidad[g] += Cantidad(s.cantidad);
                col.importe[g] += a.Sumar(s.importe);
                // The notes never give a last date.
                if (g == Ventas) Posterior(col.venta, s.ultimo);
                if (g == Compras) Posterior(col.compra, s.ultimo);
            }
        }
        escribir(columnas);
    });
}

}  // namespace

bool EsEmpresaAbierta(const QString& fichero) {
    return fichero.isEmpty() || QFileInfo(fichero).fileName().compare(QFileInfo(gRutaEmpresa).fileName(), Qt::CaseInsensitive) == 0;
}

db::Valor CodigoEntero(const QString& texto) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok) db::Lanzar(db::error::SintaxisConsulta, QStringLiteral("el código «%1» no es un número entero").arg(texto));
    return db::Valor(n);
}

void PorFuentes(bool otrasEmpresas, const std::function<void(db::BaseDatos&, const Nombrar&, const QString&)>& leer) {
    PorFicheros(otrasEmpresas, [&](db::BaseDatos& bd, const Nombrar& n, const QString& origen, const QString&) { leer(bd, n, origen); });
}

void PorFicheros(bool otrasEmpresas,
                 const std::function<void(db::BaseDatos&, const Nombrar&, const QString&, const QString&)>& leer) {
    db::BaseDatos& bd = BaseDatosCompartida();
    gIndiceEmpresa = 0;
    if (!otrasEmpresas) {
        leer(bd, Nombrar([](const QString& t) { return db::Identificador::De(t); }), QString(), QString());
        return;
    }
    for (QString fichero = SiguienteEmpresa(); !fichero.isEmpty(); fichero = SiguienteEmpresa()) {
        // The open company's own file is read where it is open, not attached a second time.
        if (EsEmpresaAbierta(fichero)) {
            leer(bd, Nombrar([](const QString& t) { return db::Identificador::De(t); }), QString(), fichero);
            continue;
        }
        OtraEmpresa otra(bd, fichero);
        leer(bd, Nombrar([&otra](const QString& t) { return otra.Tabla(t); }), otra.Alias(), fichero);
    }
}

QStringList ColumnasObras() {
    QStringList r;
    db::BaseDatos& bd = BaseDatosCompartida();
    db::Recordset rs = bd.OpenTable(QStringLiteral("Obras"));
    rs.SetIndex(bd.FirstIndex(QStringLiteral("Obras")));
    for (; !rs.Eof(); rs.MoveNext())
        r << FormatearValor(rs(QStringLiteral("Codigo"))) + QStringLiteral(" - ") + FormatearValor(rs(QStringLiteral("Nombre")));
    return r;
}

void CalcularEstadisticas(const VinculoFicha& vinculo, const OpcionesEstadisticas& o, Tabla& t) {
    const bool modoB = gModoB;
    const int grupos = modoB ? 4 : 2;
    t.filas.clear();
    for (const QString& r : RotulosEstadisticas(modoB)) t.filas.push_back(FilaVacia(r, static_cast<int>(o.obras.size()) + 1));
    Estadisticas(DeFicha(vinculo, o.codigo), o, modoB, [&](const std::vector<Columna>& c) { EscribirColumnas(t, c, grupos); });
}

void CalcularEstadisticasArticulo(const OpcionesEstadisticas& o, const StockInicial& inicial, Tabla& t) {
    const bool modoB = gModoB;
    const int grupos = modoB ? 4 : 2;
    t.filas.clear();
    for (const QString& r : RotulosArticulo(modoB)) t.filas.push_back(FilaVacia(r, static_cast<int>(o.obras.size()) + 1));
    Estadisticas(DeArticulo(o.codigo), o, modoB, [&](const std::vector<Columna>& c) { EscribirArticulo(t, c, grupos, inicial); });
}

namespace {

void Acumulados(const Atadura& a, const OpcionesAcumulados& o, Tabla& t) {
    t.filas.clear();
    const bool modoB = gModoB;
    const bool todas = o.obra == kTodas;
    const db::Valor obra = todas ? db::Valor() : db::Valor(CodigoDeTexto(o.obra));
    // Grouped by the date itself, so that each date goes to the month that
    // holds it by its day; the earliest row of any kind opens the tab.
    std::vector<FuenteMes> fuentes;
    for (int k = 0; k < Clases(modoB); ++k) {
        const Clase& c = kClases[k];
        FuenteMes f;
        f.columna = 2 * static_cast<std::size_t>(c.grupo);
        f.cifras = 2;
        // Each file's month of each kind adds its quantity and amount as the tab shows them.
        f.redondeo = [&a](std::size_t i, double x) { return i == 0 ? Cantidad(x) : a.Sumar(x); };
        f.leer = [&a, &c, todas, obra](db::BaseDatos& bd, const Nombrar& n, const QString&, const db::Valor& hasta,
                                       const CadaFilaMes& cada) {
            db::Consulta q(bd, db::SentenciaSql("SELECT C.\"Fecha\", %1 %2%3 AND C.\"Fecha\" < %4 GROUP BY 1",
                                                {campos::SumasLineas(), a.De(n, c),
                                                 todas ? db::SentenciaSql()
                                                       : db::SentenciaSql(" AND %1 = %2", {ObraDe(c), db::SentenciaSql::Parametro(obra)}),
                                                 db::SentenciaSql::Parametro(hasta)}));
            while (q.Paso()) cada(q.EsNulo(0) ? QString() : q.Texto(0), {{q.Doble(1), q.Doble(2), 0}});
        };
        fuentes.push_back(std::move(f));
    }
    std::vector<FormatoMes> columnas;
    for (int g = 0; g < (modoB ? 4 : 2); ++g) columnas.insert(columnas.end(), {FormatoMes::Cantidad, FormatoMes::Importe});
    AcumularMeses(fuentes, columnas, {o.otrasEmpresas, o.hoy, true}, t);
}

}  // namespace

void CalcularAcumulados(const VinculoFicha& vinculo, const OpcionesAcumulados& o, Tabla& t) {
    t.filas.clear();
    Acumulados(DeFicha(vinculo, o.codigo), o, t);
}

void CalcularAcumuladosArticulo(const OpcionesAcumulados& o, Tabla& t) { Acumulados(DeArticulo(o.codigo), o, t); }

int MesDeFecha(const QString& f) {
    if (f.size() < 10 || f[4] != QLatin1Char('-') || f[7] != QLatin1Char('-')) return -1;
    bool okA = false, okM = false;
    const int anio = f.left(4).toInt(&okA);
    const int mes = f.mid(5, 2).toInt(&okM);
    if (!okA || !okM || mes < 1 || mes > 12) return -1;
    // The day alone decides: a time after it ("2026-12-31 10:30:00") keeps the row in its month.
    bool okD = false;
    const int dia = f.mid(8, 2).toInt(&okD);
    if (!okD || dia < 1 || dia > DiasDelMes(mes, anio) || (f.size() > 10 && f[10] != QLatin1Char(' '))) return -1;
    return anio * 12 + mes - 1;
}

QString EtiquetaDeMes(int mes) { return EtiquetaMes(mes % 12 + 1, mes / 12); }

QString EtiquetaMes(int mes, int anio) {
    static const char* const kMeses[] = {"enero", "febrero", "marzo",     "abril",   "mayo",      "junio",
                                         "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
    const QString nombre = mes >= 1 && mes <= 12 ? QString::fromUtf8(kMeses[mes - 1]) : QString();
    return nombre + QLatin1Char(' ') + QStringLiteral("%1").arg(anio, 4, 10, QLatin1Char('0'));
}

}  // namespace figuras
