/*
 * Reads the articles for the stock and price grid, converts between the price with and without
 * IVA, and writes the edited rows back. Everything passes through as text: LeerArticulos formats
 * the fields, the grid edits them, and GuardarArticulos compares texts to find what changed before
 * turning them into numbers. The price with IVA is calculated for display and never stored; only
 * [PVP 1] is.
 */
#include "masters/stock_prices/modArticulosMantenimiento.h"

#include "core/modFormato.h"
#include "core/modLimites.h"
#include "core/modVariablesPublicas.h"
#include "lookup/modPlanBusqueda.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "platform/db/Espacio.h"
#include "platform/db/ErrorBD.h"
#include "platform/db/TextoEspanol.h"
#include <string_view>

namespace mantenimiento {

namespace {

const QString kArticulos = QStringLiteral("Articulos");

// An unknown field name ends in an error here, before any SQL is built with it.
const db::DefinicionCampo& CampoArticulo(const db::DefinicionTabla& def, const QString& nombre) {
    const db::DefinicionCampo* c = def.Campo(nombre);
    if (!c) db::Lanzar(db::error::ElementoNoEncontrado, nombre);
    return *c;
}

CondicionBusqueda ComoBusqueda(Condicion c) {
    switch (c) {
    case Condicion::EmpiezaPor: return CondicionBusqueda::EmpiezaPor;
    case Condicion::TerminaPor: return CondicionBusqueda::TerminaPor;
    default: return CondicionBusqueda::Contiene;
    }
}

QString Importe(float x) { return FormatearValor(db::Valor(x), gMonedaPrincipal); }

}  // namespace

// Rows come back in order of reference, with the cells already formatted. A filter that is neither
// a selection nor a search adds no condition of its own.
std::vector<FilaArticulo> LeerArticulos(const Filtro& f) {
    db::BaseDatos& bd = BaseDatosCompartida();
    const db::DefinicionTabla& def = bd.TableDef(kArticulos);
    db::Condicion condicion;
    if (f.eleccion == Eleccion::Seleccion) {
        const db::DefinicionCampo& c = CampoArticulo(def, f.campoSeleccion);
        condicion = CondicionLimites(db::Identificador::De(QStringLiteral("a"), c.nombre), c, f.desde, f.hasta, QStringLiteral("Desde:"),
                                     QStringLiteral("Hasta:"));
    } else if (f.eleccion == Eleccion::Busqueda) {
        const db::DefinicionCampo& c = CampoArticulo(def, f.campoBusqueda);
        // The field name comes from the table's definition and the pattern travels as a parameter,
        // so the typed text never becomes part of the SQL.
        condicion = db::Condicion("%1 LIKE ?", {db::Identificador::De(QStringLiteral("a"), c.nombre)},
                                  {db::Valor(PatronBusqueda(ComoBusqueda(f.condicion), f.texto))});
    }
    // One joined read gives each row its IVA; an article without a tax type gets none.
    static_assert(std::string_view(db::kColacion) == "ESPANOL");
    db::Consulta q(
        bd, db::SentenciaSql("SELECT a.[Referencia], a.[Descripcion], a.[Stock], a.[PVP 1], t.[IVA] FROM [Articulos] a "
                             "LEFT JOIN [Tipos de Impuestos] t ON t.[Codigo] = a.[Tipo Impuesto]%1 ORDER BY a.[Referencia] COLLATE ESPANOL",
                             {db::SentenciaSql::Donde(condicion)}));
    std::vector<FilaArticulo> filas;
    while (q.Paso()) {
        FilaArticulo fila;
        fila.celdas[kReferencia] = FormatearValor(q.Columna(0));
        fila.celdas[kDescripcion] = FormatearValor(q.Columna(1));
        fila.celdas[kStock] = FormatearValor(q.Columna(2), 3);
        fila.celdas[kPrecio] = FormatearValor(q.Columna(3));
        fila.iva = ASingle(FormatearValor(q.Columna(4)));
        // Calculated from the formatted price, as RecalcularPrecio does after an edit, so both
        // give the same text.
        fila.celdas[kPrecioIva] = PrecioConIva(fila.celdas[kPrecio], fila.iva);
        filas.push_back(std::move(fila));
    }
    return filas;
}

QString TextoConfirmado(int columna, const QString& texto) {
    switch (columna) {
    // A stored figure as its field keeps it; one it would keep as another stays as typed.
    case kStock: return CifraAlSalir(texto, 3);
    case kPrecio: return CifraAlSalir(texto, gMonedaPrincipal);
    // No field keeps this price, so it is simply shown as an amount in the main currency.
    case kPrecioIva: return Importe(ASingle(texto));
    default: return texto;
    }
}

// With an IVA of 21, a price of 10 gives 10 * 21 / 100 + 10 = 12.1; with 0 the price stays the
// same.
QString PrecioConIva(const QString& precio, float iva) {
    const double p = ASingle(precio);
    return FormatearValor(db::Valor(p * iva / 100.0 + p), gMonedaPrincipal);
}

// The inverse of PrecioConIva: 12.1 at 21 is divided by 1.21 and gives 10.
QString PrecioSinIva(const QString& precioIva, float iva) {
    const double v = ASingle(precioIva);
    // Stored as PVP 1, a Single: kept to its seven significant digits.
    return FormatearValor(db::Valor(static_cast<float>(v / (iva / 100.0 + 1.0))));
}

// Returns the references that could not be stored; an empty list means no row was refused.
QStringList GuardarArticulos(const std::vector<FilaEditada>& filas) {
    db::BaseDatos& bd = BaseDatosCompartida();
    QStringList fallidas;
    // The outer transaction covers the whole save and the one inside the loop a single row, so a
    // refused row can be undone without losing the others.
    db::TransaccionEspacio todo;
    for (const FilaEditada& f : filas) {
        const QString referencia = f.actuales[kReferencia];
        if (referencia.isEmpty()) continue;
        std::vector<db::SentenciaSql> campos;
        using db::SentenciaSql;
        // Only fields whose text changed enter the UPDATE. If just the stock was edited, [Stock]
        // alone is written and the other columns keep whatever the table holds by then.
        if (f.actuales[kDescripcion] != f.leidas[kDescripcion])
            campos.push_back(SentenciaSql("[Descripcion] = %1", {SentenciaSql::Parametro(db::Valor(f.actuales[kDescripcion]))}));
        if (f.actuales[kStock] != f.leidas[kStock])
            campos.push_back(SentenciaSql("[Stock] = %1", {SentenciaSql::Parametro(db::Valor(ADoble(f.actuales[kStock])))}));
        if (f.actuales[kPrecio] != f.leidas[kPrecio])
            campos.push_back(SentenciaSql("[PVP 1] = %1", {SentenciaSql::Parametro(db::Valor(ASingle(f.actuales[kPrecio])))}));
        // A row edited and then put back to its loaded texts needs no write and is not reported as
        // refused.
        if (campos.empty()) continue;
        try {
            db::TransaccionEspacio fila;
            const int escritas =
                bd.Execute(SentenciaSql("UPDATE [Articulos] SET %1 WHERE [Referencia] = ?", {SentenciaSql::Unir(campos, ", ")}),
                           {db::Valor(referencia)});
            // Gone since the fill: named, never made anew with the table's defaults.
            if (escritas == 0) db::Lanzar(db::error::SinRegistroActual);
            fila.Confirmar();
        } catch (const ErrorSistema& e) {
            // A full disk or a folder gone is no refusal of this row: the
            // engine may have rolled back the whole save, so nothing of it is kept.
            if (db::ErrorDelFichero(e.Numero())) throw;
            fallidas << referencia;
        } catch (const std::exception&) {
            fallidas << referencia;
        }
    }
    // Reached with refused rows too: the accepted ones are committed and the rest are returned by
    // name.
    todo.Confirmar();
    return fallidas;
}

}  // namespace mantenimiento
