#include "reports/modSeleccionVentas.h"

#include "core/modFormato.h"
#include "core/modLimites.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "platform/ErrorSistema.h"
#include "platform/db/Consulta.h"

#include <QHash>
#include <optional>

namespace listado {

namespace {

constexpr int kCantidad = 3;  // FormatearValor's code of quantities

const db::DefinicionCampo& CampoDe(const QString& tabla, const QString& campo) {
    const std::shared_ptr<const db::DefinicionTabla> def = BaseDatosCompartida().TableDefPtr(tabla);
    const db::DefinicionCampo* c = def->Campo(campo);
    if (!c) throw ErrorSistema(3265, QStringLiteral("Elemento no encontrado en esta colección: %1").arg(campo));
    return *c;
}

// A code or family bound: a whole number, never a fraction that a number
// field would take.
db::Valor Entero(const QString& texto, const QString& caja, const db::DefinicionCampo& campo) {
    const db::Valor v = ValorLimite(texto, caja, campo);
    const double x = v.Doble();
    if (x != static_cast<double>(static_cast<std::int64_t>(x)))
        throw ErrorSistema(errores::TiposNoCoinciden,
                           QStringLiteral("El valor «%1» de «%2» no es un número válido para el campo %3").arg(texto, caja, campo.nombre));
    return db::Valor::Largo(static_cast<std::int64_t>(x));
}

struct Rango {
    QString condicion;  // " AND ... BETWEEN ? AND ?", or empty
    db::Parametros valores;
};

Rango RangoEntero(const LimitesSeleccion& l, const QString& columna, const db::DefinicionCampo& campo) {
    if (!l.activo) return {};
    return {QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(columna),
            {Entero(l.desde, QStringLiteral("Desde"), campo), Entero(l.hasta, QStringLiteral("Hasta"), campo)}};
}

Rango RangoCampo(const LimitesSeleccion& l, const QString& columna, const db::DefinicionCampo& campo) {
    if (!l.activo) return {};
    return {QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(columna),
            {ValorLimite(l.desde, QStringLiteral("Desde"), campo), ValorLimite(l.hasta, QStringLiteral("Hasta"), campo)}};
}

// The line rows of one kind for every chosen article, in article order and
// from the highest document number down within each article.
struct Lineas {
    QString clase;
    std::unique_ptr<db::Consulta> q;
    bool hay = false;
    void Avanzar() { hay = q->Paso(); }
};

}  // namespace

QString PalabraDocumento(const QString& tipo) {
    return tipo == QLatin1String("Ventas") ? QStringLiteral("Venta") : QStringLiteral("Compra");
}

ParteSeleccion ParteDeSeleccion(const QString& tipo, bool porObra) {
    if (tipo != QLatin1String("Ventas")) return {QStringLiteral("Proveedor"), QStringLiteral("Proveedores"), QStringLiteral("Razon Social")};
    if (porObra) return {QStringLiteral("Obra"), QStringLiteral("Obras"), QStringLiteral("Nombre")};
    return {QStringLiteral("Cliente"), QStringLiteral("Clientes"), QStringLiteral("Razon Social")};
}

QStringList ClasesDeSeleccion(const QString& tipo, bool modoB) {
    const QString p = PalabraDocumento(tipo);
    QStringList r{QStringLiteral("Albaranes de ") + p, QStringLiteral("Facturas de ") + p};
    if (modoB) r << QStringLiteral("Notas de ") + p;
    return r;
}

ResultadoSeleccion EjecutarSeleccion(const EleccionSeleccion& e) {
    db::BaseDatos& bd = BaseDatosCompartida();
    const ParteSeleccion parte = ParteDeSeleccion(e.tipo, e.porObra);
    const QStringList clases = ClasesDeSeleccion(e.tipo, e.modoB);
    const QString articulos = QStringLiteral("Articulos");

    // Every bound is read before any statement runs.
    const QString cabecera0 = QStringLiteral("Cabecera ") + clases.front();
    const Rango rParte = RangoEntero(e.criterios[0], QStringLiteral("C.") + db::Q(parte.campo), CampoDe(cabecera0, parte.campo));
    const Rango rFecha = RangoCampo(e.criterios[2], QStringLiteral("C.\"Fecha\""), CampoDe(cabecera0, QStringLiteral("Fecha")));
    const Rango rArticulo =
        e.familia ? RangoEntero(e.criterios[1], QStringLiteral("A.\"Familia\""), CampoDe(articulos, QStringLiteral("Familia")))
                  : RangoCampo(e.criterios[1], QStringLiteral("A.\"Referencia\""), CampoDe(articulos, QStringLiteral("Referencia")));

    // The names shown, read once.
    QHash<qint64, db::Valor> nombres;
    {
        const auto def = bd.TableDefPtr(parte.tabla);
        db::Consulta q(bd, QStringLiteral("SELECT %1,%2 FROM %3").arg(db::Q(def->campos.front().nombre), db::Q(parte.nombre), db::Q(def->nombre)));
        while (q.Paso()) nombres.insert(q.Entero(0), q.Columna(1));
    }

    std::vector<Lineas> lineas;
    for (const QString& clase : clases) {
        const QString sql =
            QStringLiteral("SELECT A.\"Referencia\", M.\"Numero\", M.\"Cantidad\", M.\"Precio\", "
                           "(M.\"Cantidad\"*M.\"Precio\"*(1-(M.\"Descuento\"/100.0))), C.\"Fecha\", C.%1, C.\"Moneda\" "
                           "FROM %2 AS M LEFT JOIN %3 AS C ON M.\"Numero\" = C.\"Numero\" "
                           "JOIN \"Articulos\" AS A ON M.\"Articulo\" = A.\"Referencia\" WHERE 1=1")
                .arg(db::Q(parte.campo), db::Q(QStringLiteral("Lineas ") + clase), db::Q(QStringLiteral("Cabecera ") + clase)) +
            rArticulo.condicion + rParte.condicion + rFecha.condicion + QStringLiteral(" ORDER BY A.\"Referencia\", M.\"Numero\" DESC");
        db::Parametros p = rArticulo.valores;
        p.insert(p.end(), rParte.valores.begin(), rParte.valores.end());
        p.insert(p.end(), rFecha.valores.begin(), rFecha.valores.end());
        Lineas l{clase, std::make_unique<db::Consulta>(bd, sql, p)};
        l.Avanzar();
        lineas.push_back(std::move(l));
    }

    ResultadoSeleccion r;
    double cantidadTotal = 0, importeTotal = 0;
    db::Consulta art(bd, QStringLiteral("SELECT A.\"Referencia\", A.\"Descripcion\" FROM \"Articulos\" AS A WHERE 1=1") + rArticulo.condicion +
                             QStringLiteral(" ORDER BY A.\"Referencia\""),
                     rArticulo.valores);
    while (art.Paso()) {
        const QString referencia = art.Texto(0);
        const QString textoArticulo = TextoDescripcion(referencia, art.Columna(1), true, true);
        double cantidad = 0, importe = 0;
        for (Lineas& l : lineas) {
            for (; l.hay && l.q->Texto(0) == referencia; l.Avanzar()) {
                const int moneda = static_cast<int>(l.q->Entero(7));
                const QString tCantidad = FormatearValor(db::Valor(l.q->Doble(2)), kCantidad);
                const QString tImporte = FormatearValor(db::Valor(l.q->Doble(4)), moneda);
                if (!e.soloSubtotales) {
                    QString tParte;
                    if (!l.q->EsNulo(6)) {
                        const qint64 codigo = l.q->Entero(6);
                        const auto n = nombres.constFind(codigo);
                        tParte = TextoDescripcion(QString::number(codigo), n == nombres.constEnd() ? std::nullopt : std::optional(*n), true,
                                                  true);
                    }
                    r.filas.push_back({{l.clase, QString::number(l.q->Entero(1)), FormatearValor(l.q->Columna(5)), tParte, textoArticulo,
                                        tCantidad, FormatearValor(db::Valor(l.q->Doble(3)), moneda), tImporte},
                                       false});
                }
                // The sums add the texts as shown, each rounded to its own decimals.
                const double c = ADoble(tCantidad), i = ADoble(tImporte);
                cantidad += c;
                importe += i;
                cantidadTotal += c;
                importeTotal += i;
            }
        }
        if (cantidad != 0 || importe != 0) {
            r.filas.push_back({{QStringLiteral("Subtotal Artículo:"), QString(), QString(), QString(), textoArticulo,
                                FormatearValor(db::Valor(cantidad), kCantidad), QString(), FormatearValor(db::Valor(importe), gMonedaPrincipal)},
                               true});
            ++r.subtotales;
        }
    }
    r.sumaCantidad = FormatearValor(db::Valor(cantidadTotal), kCantidad);
    r.sumaImporte = FormatearValor(db::Valor(importeTotal), gMonedaPrincipal);
    return r;
}

}  // namespace listado
