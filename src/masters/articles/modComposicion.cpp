/*
 * Keeps a composite article's component lines as the grid's display texts and turns them back into
 * numbers whenever something is computed or stored. Cargar reads the stored rows and ends in
 * CalculaTotales, while Escribir replaces them in one transaction. RellenaComponente, InsertaLinea
 * and EliminaLinea change lines but leave the amounts and totals alone, so a call to
 * CalculaCantidadPieza or CalculaTotales has to follow for those to agree again. There is at least
 * one line at all times, blank if need be.
 */
#include "masters/articles/modComposicion.h"

#include "calc/modFechas.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "masters/articles/modArticulos.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "platform/db/Espacio.h"

namespace composicion {

namespace {

const QString kTabla = QStringLiteral("Articulos Compuestos");

// The stored fields behind columns 2 to 9, with the display code each shows with.
struct Medida {
    int columna;
    const char* campo;
    int codigo;
    // Decides only how Escribir parses the text: AEntero when true, ASingle when false. Reading
    // ignores it.
    bool entero;
};
// The order here is the order of the selected columns in Cargar, which reads them back by
// counting, so both follow one change to this table.
constexpr Medida kMedidas[] = {
    {kUnidades, "Unidades", 5, false},          {kNumeroAncho, "NumeroAncho", kSinTipo, false},
    {kAncho, "Ancho", 6, false},                {kMultiploAncho, "MultiploAncho", kSinTipo, true},
    {kNumeroLargo, "NumeroLargo", kSinTipo, false}, {kLargo, "Largo", 6, false},
    {kMultiploLargo, "MultiploLargo", kSinTipo, true}, {kAlto, "Alto", 6, false},
};

QString Importe(float x) { return FormatearValor(db::Valor(x), gMonedaPrincipal); }
QString Cantidad(float x) { return FormatearValor(db::Valor(x), 3); }

// A stored measure as the grid shows it: empty for zero.
QString TextoMedida(const db::Valor& v, int codigo) {
    // A null and a stored 0 both end as the empty text, so the two can't be told apart once
    // loaded.
    if (v.EsNulo() || v.Doble() == 0) return QString();
    return FormatearValor(v, codigo);
}

// A null counts as 0. Cargar depends on this for the cost of a component that has no row in
// "Articulos".
float Simple(const db::Valor& v) { return v.EsNulo() ? 0.0f : static_cast<float>(v.Doble()); }

// Both ends are included and the range follows the order of Columna: kUnidades to kAlto covers the
// eight measures.
void VaciarColumnas(Linea& l, int desde, int hasta) {
    for (int c = desde; c <= hasta; ++c) l[static_cast<std::size_t>(c)].clear();
}

}  // namespace

Componente LeerComponente(const QString& referencia) {
    Componente r;
    db::Consulta q(BaseDatosCompartida(),
                   QStringLiteral("SELECT \"Descripcion\", \"Tipo Articulo\", \"Minimo Vender\", \"MultiploAncho\", \"MultiploLargo\", "
                                  "\"Precio Medio Compra\", \"PVP 1\" FROM \"Articulos\" WHERE \"Referencia\" = ?"),
                   {db::Valor(referencia)});
    // With no row the defaults go back: existe false and an empty tipo, which EsMedido takes as
    // not measured.
    if (!q.Paso()) return r;
    r.existe = true;
    r.descripcion = q.Texto(0);
    r.tipo = q.Texto(1);
    r.minimoVender = Simple(q.Columna(2));
    // Formatted directly and not through TextoMedida, so a zero multiple keeps a text here, where
    // Cargar would show an empty cell.
    r.multiploAncho = FormatearValor(db::Valor(static_cast<std::int16_t>(q.Entero(3))));
    r.multiploLargo = FormatearValor(db::Valor(static_cast<std::int16_t>(q.Entero(4))));
    r.precioMedioCompra = Simple(q.Columna(5));
    r.pvp1 = Simple(q.Columna(6));
    return r;
}

// The comparison is exact, case included; a kind spelled in another way is treated as sold by
// plain quantity.
bool EsMedido(const QString& tipo) {
    return tipo == QLatin1String("Metros Lineales") || tipo == QLatin1String("Metros Cuadrados") || tipo == QLatin1String("Metros Cubicos");
}

QString TextoAlSalir(int columna, const QString& texto) {
    switch (columna) {
    case kUnidades: return FormatearValor(db::Valor(ASingle(texto)), 5);
    case kAncho:
    case kLargo:
    case kAlto: return FormatearValor(db::Valor(ASingle(texto)), 6);
    case kCoste:
    case kPrecio: return Importe(ASingle(texto));
    case kCantidad: return Cantidad(ASingle(texto));
    // The counts, the multiples, the reference, the description and the amount stay as typed.
    default: return texto;
    }
}

// From the description the path is units, width, length, height, and then one column at a time
// through cost, quantity and price to the amount, where it ends with -1.
int SiguienteColumnaEntrada(int columna) {
    switch (columna) {
    case kDescripcion: return kUnidades;
    case kUnidades: return kAncho;
    case kAncho: return kLargo;
    case kLargo: return kAlto;
    case kImporte: return -1;
    default: return columna + 1;
    }
}

void Composicion::Vaciar() {
    lineas_.assign(1, Linea{});
    // This empties otraMoneda too. CalculaTotales leaves that text alone when there is no exchange
    // rate, so the previous article's figure would otherwise stay.
    totales_ = {};
}

void Composicion::Cargar(const QString& articulo) {
    // Rows gather here first, and the lines are replaced only after the reading has ended; an
    // exception on the way leaves the current ones untouched.
    std::vector<Linea> leidas;
    {
        QString columnas;
        for (const Medida& m : kMedidas) columnas += QStringLiteral(", c.") + db::Q(QString::fromLatin1(m.campo));
        // The left join keeps a line whose component is no longer in "Articulos"; its cost is then
        // null and shows as 0.
        db::Consulta q(BaseDatosCompartida(),
                       QStringLiteral("SELECT c.\"Referencia\", c.\"Descripcion\"%1, a.\"Precio Medio Compra\", c.\"Cantidad\", c.\"Precio\" "
                                      "FROM \"Articulos Compuestos\" AS c LEFT JOIN \"Articulos\" AS a ON a.\"Referencia\" = c.\"Referencia\" "
                                      "WHERE c.\"Articulo\" = ? ORDER BY c.\"Linea\"")
                           .arg(columnas),
                       {db::Valor(articulo)});
        while (q.Paso()) {
            Linea l;
            l[kReferencia] = q.Texto(0);
            l[kDescripcion] = q.Texto(1);
            // Columns 0 and 1 are already read. The eight measures take 2 to 9, then come the cost
            // at 10, the quantity at 11 and the price at 12.
            int i = 2;
            for (const Medida& m : kMedidas) l[static_cast<std::size_t>(m.columna)] = TextoMedida(q.Columna(i++), m.codigo);
            l[kCoste] = Importe(Simple(q.Columna(i++)));
            l[kCantidad] = Cantidad(Simple(q.Columna(i++)));
            l[kPrecio] = Importe(Simple(q.Columna(i++)));
            leidas.push_back(std::move(l));
        }
    }
    Vaciar();
    // An article without stored rows keeps the blank line and the empty totals that Vaciar has
    // just set.
    if (leidas.empty()) return;
    lineas_ = std::move(leidas);
    CalculaTotales();
}

void Composicion::Escribir(const QString& articulo) const {
    db::BaseDatos& bd = BaseDatosCompartida();
    db::TransaccionLocal t(bd);
    // Deleting everything first lets the numbering restart at 1 without meeting old rows.
    bd.Execute(QStringLiteral("DELETE FROM \"Articulos Compuestos\" WHERE \"Articulo\" = ?"), {db::Valor(articulo)});
    db::Recordset rs = bd.OpenTable(kTabla);
    int linea = 0;
    for (const Linea& l : lineas_) {
        // A skipped line uses up no number, as linea grows only below: a filled, a blank and a
        // filled line are stored as 1 and 2.
        if (l[kReferencia].isEmpty() && l[kDescripcion].isEmpty()) continue;
        rs.AddNew();
        rs.SetField(QStringLiteral("Articulo"), db::Valor(articulo));
        rs.SetField(QStringLiteral("Linea"), db::Valor(++linea));
        rs.SetField(QStringLiteral("Referencia"), db::Valor(l[kReferencia]));
        rs.SetField(QStringLiteral("Descripcion"), db::Valor(l[kDescripcion]));
        for (const Medida& m : kMedidas) {
            const QString& texto = l[static_cast<std::size_t>(m.columna)];
            // What is stored is the number read from the shown text, so a digit lost in formatting
            // is not written.
            rs.SetField(QString::fromLatin1(m.campo), m.entero ? db::Valor(AEntero(texto)) : db::Valor(ASingle(texto)));
        }
        // Cost and amount are not stored: Cargar takes the cost from the article and
        // CalculaTotales works out the amount.
        rs.SetField(QStringLiteral("Cantidad"), db::Valor(ASingle(l[kCantidad])));
        rs.SetField(QStringLiteral("Precio"), db::Valor(ASingle(l[kPrecio])));
        rs.Update();
    }
    rs.Close();
    t.Confirmar();
}

ResultadoRelleno Composicion::RellenaComponente(int fila, const QString& referencia, bool confirmado) {
    Linea& l = lineas_.at(static_cast<std::size_t>(fila));
    if (referencia.isEmpty() || !confirmado) {
        // Only the measures go. Reference, description, cost, quantity and price stay as they were
        // in the line.
        VaciarColumnas(l, kUnidades, kAlto);
        return {Relleno::Rechazado, kReferencia};
    }
    const Componente c = LeerComponente(referencia);
    if (!c.existe) {
        // Two ranges, because kCantidad lies between kCoste and kPrecio and has to survive.
        VaciarColumnas(l, kReferencia, kCoste);
        VaciarColumnas(l, kPrecio, kImporte);
        return {Relleno::NoExiste, kReferencia};
    }
    l[kReferencia] = referencia;
    l[kDescripcion] = c.descripcion;
    // These two kinds keep the measures already typed and take only new multiples. Cubic metres go
    // to the else branch and start with empty measures, though the cursor still goes to kUnidades.
    if (c.tipo == QLatin1String("Metros Lineales") || c.tipo == QLatin1String("Metros Cuadrados")) {
        l[kMultiploAncho] = c.multiploAncho;
        l[kMultiploLargo] = c.multiploLargo;
    } else {
        VaciarColumnas(l, kUnidades, kAlto);
    }
    l[kCoste] = Importe(c.precioMedioCompra);
    // A component without a minimum starts at 1; one with a minimum of 2.5 starts at 2.5.
    l[kCantidad] = Cantidad(c.minimoVender != 0 ? c.minimoVender : 1.0f);
    l[kPrecio] = Importe(c.pvp1);
    return {Relleno::Hecho, EsMedido(c.tipo) ? static_cast<int>(kUnidades) : static_cast<int>(kCantidad)};
}

int Composicion::InsertaLinea(int fila) {
    const Linea& actual = lineas_.at(static_cast<std::size_t>(fila));
    if (actual[kReferencia].isEmpty() && actual[kDescripcion].isEmpty()) return -1;
    Linea nueva;
    // The copy is finished before the insert, which may move the vector's storage and leave actual
    // dangling. Reference, description, cost, quantity and price stay empty in the new line.
    for (int c = kUnidades; c <= kAlto; ++c) nueva[static_cast<std::size_t>(c)] = actual[static_cast<std::size_t>(c)];
    lineas_.insert(lineas_.begin() + fila + 1, std::move(nueva));
    return fila + 1;
}

int Composicion::EliminaLinea(int fila) {
    // fila is not looked at here, but the erase below does no range check, so it must be a valid
    // line.
    if (lineas_.size() == 1) {
        lineas_.front() = Linea{};
        return 0;
    }
    lineas_.erase(lineas_.begin() + fila);
    return std::min(fila, Lineas() - 1);
}

void Composicion::CalculaCantidadPieza(int fila) {
    Linea& l = lineas_.at(static_cast<std::size_t>(fila));
    // The kind and the minimum are not kept in the line, so the article is read again each time.
    // An unmeasured or unknown component keeps its quantity, and only the totals are refreshed.
    const Componente c = LeerComponente(l[kReferencia]);
    if (EsMedido(c.tipo)) {
        // Single precision, each step rounded to single as the stored figures are.
        const auto veces = [](const QString& t) {
            const std::int16_t n = AEntero(t);
            // An absent count means one piece; a 0 would wipe out the whole measure.
            return static_cast<float>(n == 0 ? 1 : n);
        };
        const float na = veces(l[kNumeroAncho]);
        const float nl = veces(l[kNumeroLargo]);
        const float a = RedondearAMultiplo(l[kAncho], l[kMultiploAncho]);
        const float lg = RedondearAMultiplo(l[kLargo], l[kMultiploLargo]);
        const float anchos = na * a;
        const float largos = nl * lg;
        float q;
        if (c.tipo == QLatin1String("Metros Lineales")) {
            // Linear metres add both sides: 2 widths of 150 and 1 length of 300, if the multiples
            // leave them unchanged, give 600 / 100 = 6.
            const float suma = anchos + largos;
            q = suma / 100.0f;
        } else {
            // Square metres multiply them: 2 widths of 50 by 1 length of 200 is 20000, and / 10000
            // gives 2.
            const float superficie = anchos * largos;
            if (c.tipo == QLatin1String("Metros Cuadrados")) {
                q = superficie / 10000.0f;
            } else {
                // The height has neither count nor multiple. A height of 50 over that same 20000
                // is 1000000, which gives 1.
                const float volumen = ASingle(l[kAlto]) * superficie;
                q = volumen / 1000000.0f;
            }
        }
        // The minimum of this line's own component, per piece.
        if (c.minimoVender != 0 && q < c.minimoVender) q = c.minimoVender;
        // The units multiply after the minimum is applied: 4 pieces of 0.3 with a minimum of 0.5
        // give 2, not 1.2.
        const float total = ASingle(l[kUnidades]) * q;
        l[kCantidad] = Cantidad(total);
    }
    CalculaTotales();
}

const Totales& Composicion::CalculaTotales() {
    float suma = 0;
    float coste = 0;
    for (Linea& l : lineas_) {
        const float cantidad = ASingle(l[kCantidad]);
        const float lineaCoste = ASingle(l[kCoste]) * cantidad;
        const float importe = cantidad * ASingle(l[kPrecio]);
        l[kImporte] = Importe(importe);
        // The sum takes the amount before formatting, so the total may differ slightly from adding
        // up the amounts shown.
        suma += importe;
        coste += lineaCoste;
    }
    totales_.total = Importe(suma);
    // From the total as shown, not the unrounded sum; no rate leaves the figure as it was.
    if (gCambioMoneda != 0) totales_.otraMoneda = articulos::ImporteOtraMoneda(totales_.total);
    totales_.coste = Importe(coste);
    return totales_;
}

}  // namespace composicion
