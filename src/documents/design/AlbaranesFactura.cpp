/*
 * Keeps delivery notes consistent with the invoices and notes that bill them: it unfolds reference
 * lines into the notes' own rows, moves stock between note and invoice, and clears the invoiced
 * mark when the billing document goes. A note is tied to its invoice either by a reference line
 * stored in the invoice or by the text in the note's Documento field, and the routines work with
 * both. On deletion, AlbaranesAlEliminar gathers the notes while the lines still exist, and
 * LiberarAlbaranesEliminados acts on that result once they are gone.
 */
#include "documents/design/AlbaranesFactura.h"

#include "calc/modTotales.h"
#include "core/Opciones.h"
#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "documents/design/CicloDocumento.h"
#include "documents/modEscrituraDocumento.h"
#include "documents/modFacturacion.h"
#include "documents/modStock.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Interfaz.h"

#include <algorithm>
#include <set>

namespace {

tipos::Documento AlbaranesDelLado(tipos::Lado lado) {
    return lado == tipos::Lado::Ventas ? tipos::Documento::AlbaranesVenta : tipos::Documento::AlbaranesCompra;
}

// The sales notes whose invoiced mark names invoice 'numero', as the
// invoicing windows or a conversion write it.
std::vector<std::int32_t> AlbaranesMarcadosPor(std::int32_t numero) {
    // The mark may be in either of two wordings, so both are looked for; for invoice 12 the second
    // one ends in "nº 12". The comparison is on the whole text, so invoice 12 never picks up the
    // notes of 120.
    std::vector<std::int32_t> r;
    db::Consulta c(BaseDatosCompartida(),
                   db::SentenciaSql("SELECT \"Numero\" FROM %1 WHERE \"Facturado\" <> 0 AND \"Documento\" IN (?, ?) ORDER BY \"Numero\"",
                                    {db::Identificador::De(tipos::Cabecera(tipos::Documento::AlbaranesVenta))}),
                   {db::Valor(MarcaFacturaVenta(numero)), db::Valor(QStringLiteral("En ") + tipos::Nombre(tipos::Documento::FacturasVenta) +
                                                                    QStringLiteral(" nº ") + QString::number(numero))});
    while (c.Paso()) r.push_back(static_cast<std::int32_t>(c.Entero(0)));
    return r;
}

// The stock a sales note's stored lines took, given back or taken again.
void StockAlbaran(std::int32_t albaran, OperacionStock operacion) {
    // Works from the note's lines as stored, not from rows on screen, so giving back and taking
    // again move the same quantities as long as those lines are unchanged.
    db::Consulta c(BaseDatosCompartida(),
                   db::SentenciaSql("SELECT \"Articulo\", \"Cantidad\" FROM %1 WHERE \"Numero\" = ? ORDER BY \"Linea\"",
                                    {db::Identificador::De(tipos::Lineas(tipos::Documento::AlbaranesVenta))}),
                   {db::Valor::Largo(albaran)});
    while (c.Paso()) ActualizarStockLinea(c.Texto(0), CantidadStock(c.Doble(1)), operacion);
}

}  // namespace

// Moves the stock from the notes to the invoice's own rows: the expanded rows take theirs, then
// the marked notes give theirs back. With a note of 5 units whose row was edited to 7, 7 go out
// and 5 come back, a net change of 2. The notes must already carry this invoice's mark when this
// runs, because the second loop finds them by it.
void TraspasarStockAlbaranes(CicloDocumento& ciclo, std::int32_t numero, const std::vector<std::int32_t>& expandidos) {
    // Rows of a note are shown only for the reference lines stored.
    if (expandidos.empty()) return;
    const LineasDocumento& lineas = ciclo.Lineas();
    for (int r = 0; r < lineas.Filas(); ++r) {
        const LineasDocumento::Fila& f = lineas.FilaEn(r);
        // Rows typed directly into the invoice have origen 0 and are left out here. The prompt
        // payment discount row is skipped too: its quantity of -1 is a sign for the totals, not
        // goods.
        if (f.origen != 0 && !LineasDocumento::EsDtoPP(f))
            ActualizarStockLinea(f.celdas[lineas::kArticulo], ADoble(f.celdas[lineas::kCantidad]), OperacionStock::Menos);
    }
    // Only the notes billed by this invoice hand their stock over; a copy's rows bill the original's notes again.
    for (std::int32_t albaran : AlbaranesMarcadosPor(numero))
        if (std::find(expandidos.begin(), expandidos.end(), albaran) != expandidos.end()) StockAlbaran(albaran, OperacionStock::Mas);
}

// Finds the notes marked with the invoice that no reference line of it names any longer, which
// means their rows were stored as the invoice's own. With notes 3, 5 and 8 marked and 5 still
// referenced, the result is 3 and 8.
std::vector<std::int32_t> AlbaranesTraspasados(std::int32_t numero, const std::vector<std::int32_t>& referenciados) {
    std::vector<std::int32_t> r = AlbaranesMarcadosPor(numero);
    std::erase_if(r, [&](std::int32_t a) { return std::find(referenciados.begin(), referenciados.end(), a) != referenciados.end(); });
    return r;
}

// The reverse of the second half of TraspasarStockAlbaranes: the notes had given their stock back
// to the invoice's lines, so they take it again when those lines disappear.
void RecuperarStockAlbaranes(const std::vector<std::int32_t>& albaranes) {
    for (std::int32_t albaran : albaranes) StockAlbaran(albaran, OperacionStock::Menos);
}

// Replaces each reference line, in its place, by a heading row, the note's lines and, when the
// note has one, a discount row; the other rows keep their order. Without any reference line, filas
// is left untouched.
void ExpandirAlbaranes(std::vector<LineasDocumento::Fila>& filas, const QString& separador, tipos::Documento albaranes) {
    bool hay = false;
    for (const LineasDocumento::Fila& f : filas) hay = hay || EsLineaAlbaran(f.celdas[lineas::kArticulo]);
    if (!hay) return;
    db::BaseDatos& bd = BaseDatosCompartida();
    const QString& tipo = tipos::Nombre(albaranes);
    const QString tablaLineas = tipos::Lineas(albaranes);
    std::vector<LineasDocumento::Fila> r;
    r.reserve(filas.size());
    for (LineasDocumento::Fila& f : filas) {
        if (!EsLineaAlbaran(f.celdas[lineas::kArticulo])) {
            r.push_back(std::move(f));
            continue;
        }
        const std::int32_t albaran = NumeroAlbaranDeLinea(f.celdas[lineas::kArticulo]);
        db::Consulta c(bd,
                       db::SentenciaSql("SELECT \"Fecha\", \"Moneda\", \"Descuento PP\" FROM %1 WHERE \"Numero\" = ?",
                                        {db::Identificador::De(tipos::Cabecera(albaranes))}),
                       {db::Valor::Largo(albaran)});
        LineasDocumento::Fila cabecera;
        // Set before the note is looked up, so that even the row of a missing note still tells
        // which note it stands for.
        cabecera.origen = albaran;
        if (!c.Paso()) {
            // A note no longer on file keeps its row, empty.
            r.push_back(std::move(cabecera));
            continue;
        }
        const db::Valor fecha = c.Columna(0);
        const int moneda = static_cast<int>(c.Entero(1));
        const double pp = c.Doble(2);
        // The note's lines are read in the note's own currency, which is then stamped on each row,
        // since notes on one invoice may differ in currency.
        std::vector<LineasDocumento::Fila> suyas = CicloDocumento::LeerLineas(tablaLineas, albaran, moneda);
        // A note without lines still gets its heading row, but with no description.
        if (!suyas.empty()) {
            cabecera.celdas[lineas::kDescripcion] = QStringLiteral("Albarán nº ") +
                                                    tipos::NumeroDocumento::DeClave(albaran).TextoImpreso(separador) +
                                                    QStringLiteral(" del ") + FormatearValor(fecha);
            cabecera.descripcionNegrita = true;
        }
        r.push_back(std::move(cabecera));
        for (LineasDocumento::Fila& l : suyas) {
            l.origen = albaran;
            l.moneda = moneda;
            r.push_back(std::move(l));
        }
        // The discount of a note applies to that note alone, so it becomes a row of its own after
        // the note's lines. An amount of 3.50 gives -1 x 3.50, that is, -3.50 on the invoice.
        if (pp != 0) {
            // Cantidad -1 times the discount: the totals read it as Cantidad x Precio.
            LineasDocumento::Fila dto;
            dto.origen = albaran;
            dto.moneda = gMonedaPrincipal;  // the figures below are in the main currency
            dto.celdas[lineas::kDescripcion] = QStringLiteral("Dto. PP: ") + FormatearValor(c.Columna(2), 4) + QStringLiteral("% s/ ") +
                                               TotalDocumento(albaran, tipo, QString(), QStringLiteral("Suma Bruto"));
            dto.celdas[lineas::kCantidad] = QStringLiteral("-1");
            dto.celdas[lineas::kPrecio] = TotalDocumento(albaran, tipo, QString(), QStringLiteral("Importe Dto. PP"));
            r.push_back(std::move(dto));
        }
    }
    // Rows were moved out of filas during the loop, so it holds nothing usable until this
    // assignment.
    filas = std::move(r);
}

// Reads the references from the stored lines, in line order; a note referenced twice appears
// twice. Once the document's lines are deleted the list comes back empty.
std::vector<std::int32_t> AlbaranesDe(const QString& tipo, std::int32_t numero) {
    std::vector<std::int32_t> albaranes;
    db::Consulta c(BaseDatosCompartida(),
                   db::SentenciaSql("SELECT \"Articulo\" FROM %1 WHERE \"Numero\" = ? ORDER BY \"Linea\"",
                                    {db::Identificador::De(tipos::LineasDe(tipo))}),
                   {db::Valor::Largo(numero)});
    while (c.Paso())
        if (EsLineaAlbaran(c.Texto(0))) albaranes.push_back(NumeroAlbaranDeLinea(c.Texto(0)));
    return albaranes;
}

// Clears the invoiced mark of the given notes, except those that a stored line still references.
// The lines of the document being removed must be deleted first, or they would count as still
// billing their notes.
void LiberarAlbaranes(const std::vector<std::int32_t>& albaranes, tipos::Lado lado) {
    if (albaranes.empty()) return;
    db::BaseDatos& bd = BaseDatosCompartida();
    // The notes still billed by an invoice or note of the side (a copy bills its notes again) stay invoiced.
    std::set<std::int32_t> facturados;
    const bool ventas = lado == tipos::Lado::Ventas;
    for (tipos::Documento d : {ventas ? tipos::Documento::FacturasVenta : tipos::Documento::FacturasCompra,
                               ventas ? tipos::Documento::NotasVenta : tipos::Documento::NotasCompra}) {
        // The prefix test only cuts down the rows fetched; EsLineaAlbaran decides which of them
        // are references.
        db::Consulta c(bd, db::SentenciaSql("SELECT \"Articulo\" FROM %1 WHERE upper(substr(\"Articulo\", 1, 6)) = 'ALBARA'",
                                            {db::Identificador::De(tipos::Lineas(d))}));
        while (c.Paso())
            if (EsLineaAlbaran(c.Texto(0))) facturados.insert(NumeroAlbaranDeLinea(c.Texto(0)));
    }
    // Asked to free 4 and 7 while another invoice still has a line for 7, only 4 loses its mark.
    for (std::int32_t albaran : albaranes)
        if (!facturados.count(albaran)) LiberarAlbaran(albaran, lado);
}

void LiberarAlbaran(std::int32_t albaran, tipos::Lado lado) {
    MarcadorOrigen(tipos::Nombre(AlbaranesDelLado(lado))).Marcar(albaran, MarcaOrigen::Quitada());
}

// Finds the sales delivery note whose Documento text names this note, and returns 0 when there is
// none; the caller relies on 0 meaning that nothing has to be freed.
std::int32_t AlbaranDeNota(std::int32_t numeroNota) {
    db::Consulta c(BaseDatosCompartida(),
                   db::SentenciaSql("SELECT \"Numero\" FROM %1 WHERE \"Documento\" = ?",
                                    {db::Identificador::De(tipos::Cabecera(tipos::Documento::AlbaranesVenta))}),
                   {db::Valor(QStringLiteral("En ") + tipos::Nombre(tipos::Documento::NotasVenta) + QStringLiteral(" nº ") +
                              QString::number(numeroNota))});
    return c.Paso() ? static_cast<std::int32_t>(c.Entero(0)) : 0;
}

// Must run before the document's lines are deleted, since the references are read from them. The
// traspasados list is filled for sales invoices only and stays empty for other types.
AlbaranesEliminados AlbaranesAlEliminar(const QString& tipo, std::int32_t numero) {
    AlbaranesEliminados a;
    a.referenciados = AlbaranesDe(tipo, numero);
    // An invoice saved over its notes holds them as lines of its own: they take their stock back.
    if (tipo == tipos::Nombre(tipos::Documento::FacturasVenta)) a.traspasados = AlbaranesTraspasados(numero, a.referenciados);
    return a;
}

void LiberarAlbaranesEliminados(const QString& tipo, std::int32_t numero, const AlbaranesEliminados& a) {
    // The document's lines are gone by now: what no other one references is invoiced no longer.
    RecuperarStockAlbaranes(a.traspasados);
    std::vector<std::int32_t> liberados = a.referenciados;
    // The two lists share no note, because traspasados leaves out the referenced ones.
    liberados.insert(liberados.end(), a.traspasados.begin(), a.traspasados.end());
    LiberarAlbaranes(liberados);
    // A note copied from a delivery note gives it back its stock and its freedom.
    if (tipo != tipos::Nombre(tipos::Documento::FacturasVenta))
        if (const std::int32_t albaran = AlbaranDeNota(numero)) LiberarAlbaran(albaran);
}

// Decides whether a document may be saved, and tells the user when it may not. A new document, or
// the option set to exactly "Si", passes at once; otherwise a reference line among the lines
// already stored blocks the save, whatever the rows on screen now say.
bool PermitirGuardarConAlbaranes(CicloDocumento& c, const QString& titulo) {
    if (c.enAlta() || LeerOpcion(QStringLiteral("ModificarFacturasAlbaranes")) == QLatin1String("Si")) return true;
    // Read only after the test for a new document, so the number is that of the record being
    // edited.
    const auto numero = static_cast<std::int32_t>(c.tablaCabecera().Field(QStringLiteral("Numero")).Entero());
    if (!TieneLineasAlbaran(tipos::LineasDe(c.Datos().tipo), numero)) return true;
    ui::Actual().Mensaje(QStringLiteral("Imposible modificar una factura hecha a partir de albaranes."), ui::Botones::Aceptar,
                         ui::Icono::Informacion, titulo);
    return false;
}
