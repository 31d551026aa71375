/*
 * Keeps a composition as a grid of display texts, so that amounts and totals are worked out from
 * the figures the cells show. Stored rows are formatted into cells on reading, and saving parses
 * the cells back into numbers. Filling a line copies its component's data but computes no amounts:
 * the quantity or totals calculation must follow. Inserting or removing a line also leaves the
 * totals as they were. An empty composition is kept as one blank line.
 */
#include "core/modComposicion.h"

#include "calc/modFechas.h"
#include "core/modArticulos.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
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
    bool entero;
};
// Leer selects the measures in this order and reads them back by a running index, and Grabar
// writes the same fields, so a change here reaches both the query and the save.
constexpr Medida kMedidas[] = {
    {kUnidades, "Unidades", 5, false},          {kNumeroAncho, "NumeroAncho", kSinTipo, false},
    {kAncho, "Ancho", 6, false},                {kMultiploAncho, "MultiploAncho", kSinTipo, true},
    {kNumeroLargo, "NumeroLargo", kSinTipo, false}, {kLargo, "Largo", 6, false},
    {kMultiploLargo, "MultiploLargo", kSinTipo, true}, {kAlto, "Alto", 6, false},
};

using exacto::Decimal;

QString Importe(float x) { return FormatearValor(db::Valor(x), gMonedaPrincipal); }
QString Cantidad(float x) { return FormatearValor(db::Valor(x), 3); }
// A Single as the exact decimal it shows; a cell as the program reads it (a Single).
Decimal DeSingle(float x) { return Decimal::DeDoble(db::DecimalDeSingle(x)); }
// An empty or unreadable cell counts as zero, since ASingle gives 0 for it. Going through the
// Single's shortest decimal makes a cell of 0.1 enter the sums as 0.1 and not as 0.100000001,
// roughly what the float holds.
Decimal Celda(const QString& texto) { return DeSingle(ASingle(texto)); }
// An amount at the main currency's decimals, half away from zero, as its cell shows it.
Decimal Mostrado(const Decimal& x) { return x.Redondeado(DecimalesDeCodigo(gMonedaPrincipal)); }
QString Importe(const Decimal& x) { return FormatearValor(db::Valor(Mostrado(x).ADoble()), gMonedaPrincipal); }
QString Cantidad(const Decimal& x) { return FormatearValor(db::Valor(x.Redondeado(DecimalesDeCodigo(3)).ADoble()), 3); }

// A stored measure as the grid shows it: empty for zero.
QString TextoMedida(const db::Valor& v, int codigo) {
    if (v.EsNulo() || v.Doble() == 0) return QString();
    return FormatearValor(v, codigo);
}

float Simple(const db::Valor& v) { return v.EsNulo() ? 0.0f : static_cast<float>(v.Doble()); }

void VaciarColumnas(Linea& l, int desde, int hasta) {
    for (int c = desde; c <= hasta; ++c) l[static_cast<std::size_t>(c)].clear();
}

}  // namespace

int NumeroTarifa(int tarifa) { return tarifa >= 2 && tarifa <= 9 ? tarifa : 1; }

Componente LeerComponente(const QString& referencia, int tarifa) {
    Componente r;
    // A column name cannot be bound as a parameter, so the price column is built from the tariff
    // number, which NumeroTarifa holds to 1 to 9; tariff 12, for example, reads PVP 1.
    const db::Identificador pvp = db::Identificador::De(QStringLiteral("PVP %1").arg(NumeroTarifa(tarifa)));
    db::Consulta q(BaseDatosCompartida(),
                   db::SentenciaSql("SELECT \"Descripcion\", \"Tipo Articulo\", \"Minimo Vender\", \"MultiploAncho\", \"MultiploLargo\", "
                                    "\"Precio Medio Compra\", %1 FROM \"Articulos\" WHERE \"Referencia\" = ?",
                                    {pvp}),
                   {db::Valor(referencia)});
    if (!q.Paso()) return r;
    r.existe = true;
    r.descripcion = q.Texto(0);
    r.tipo = q.Texto(1);
    r.minimoVender = Simple(q.Columna(2));
    r.multiploAncho = FormatearValor(db::Valor(static_cast<std::int16_t>(q.Entero(3))));
    r.multiploLargo = FormatearValor(db::Valor(static_cast<std::int16_t>(q.Entero(4))));
    r.precioMedioCompra = Simple(q.Columna(5));
    r.pvp = Simple(q.Columna(6));
    return r;
}

bool EsMedido(const QString& tipo) {
    return tipo == QLatin1String("Metros Lineales") || tipo == QLatin1String("Metros Cuadrados") || tipo == QLatin1String("Metros Cubicos");
}

namespace {

// The display code a figure column's cell is written with; false for a
// column whose cell keeps its text as typed.
bool CodigoDeColumna(int columna, int& codigo) {
    switch (columna) {
    case kUnidades: codigo = 5; return true;
    case kAncho:
    case kLargo:
    case kAlto: codigo = 6; return true;
    case kCoste:
    case kPrecio: codigo = gMonedaPrincipal; return true;
    case kCantidad: codigo = 3; return true;
    default: return false;
    }
}

}  // namespace

QString TextoAlSalir(int columna, const QString& texto) {
    int codigo = 0;
    // Text that is no number becomes a formatted zero here, and digits beyond a Single are lost,
    // so AvisoTecleado has to be asked first, while the text is still as typed.
    return CodigoDeColumna(columna, codigo) ? FormatearValor(db::Valor(ASingle(texto)), codigo) : texto;
}

QString AvisoTecleado(int columna, const QString& texto) {
    int codigo = 0;
    // For example, 123456789 in a price cell is reported, because a Single gives back 123456790;
    // an unreadable text gets no warning.
    return CodigoDeColumna(columna, codigo) ? AvisoCifrasSingle(texto, DecimalesDeCodigo(codigo)) : QString();
}

int SiguienteColumnaEntrada(int columna, bool conCoste) {
    // Must come before the switch, whose default would lead from kAlto to kCoste, a column this
    // variant lacks.
    if (!conCoste && columna == kAlto) return kCantidad;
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
    totales_ = {};
}

bool Composicion::Leer(const db::SentenciaSql& desde, const db::Parametros& parametros) {
    // Rows are gathered aside so that an exception while reading leaves the present lines and
    // totals untouched.
    std::vector<Linea> leidas;
    {
        db::SentenciaSql columnas;
        for (const Medida& m : kMedidas) columnas += db::SentenciaSql(", c.%1", {db::Identificador::De(QString::fromLatin1(m.campo))});
        // The cost is the component's average purchase price of today, where there is a cost.
        const db::SentenciaSql coste = variante_.conCoste ? db::SentenciaSql("a.\"Precio Medio Compra\"") : db::SentenciaSql("NULL");
        // The cost is selected even where there is none, as NULL, so the positions read below do
        // not shift. The alias a is named only when there is a cost, so a FROM without [Articulos]
        // suits only a variant without one.
        db::Consulta q(
            BaseDatosCompartida(),
            db::SentenciaSql("SELECT c.\"Referencia\", c.\"Descripcion\"%1, %2, c.\"Cantidad\", c.\"Precio\" %3", {columnas, coste, desde}),
            parametros);
        while (q.Paso()) {
            Linea l;
            l[kReferencia] = q.Texto(0);
            l[kDescripcion] = q.Texto(1);
            int i = 2;
            for (const Medida& m : kMedidas) l[static_cast<std::size_t>(m.columna)] = TextoMedida(q.Columna(i++), m.codigo);
            const float coste = Simple(q.Columna(i++));
            if (variante_.conCoste) l[kCoste] = Importe(coste);
            l[kCantidad] = Cantidad(Simple(q.Columna(i++)));
            l[kPrecio] = Importe(Simple(q.Columna(i++)));
            leidas.push_back(std::move(l));
        }
    }
    Vaciar();
    if (leidas.empty()) return false;
    lineas_ = std::move(leidas);
    CalculaTotales();
    return true;
}

void Composicion::Cargar(const QString& articulo) { LeerArticulo(articulo); }

bool Composicion::LeerArticulo(const QString& articulo) {
    return Leer(
        "FROM \"Articulos Compuestos\" AS c LEFT JOIN \"Articulos\" AS a ON a.\"Referencia\" = c.\"Referencia\" "
        "WHERE c.\"Articulo\" = ? ORDER BY c.\"Linea\"",
        {db::Valor(articulo)});
}

Origen Composicion::CargarDocumento(const LineaPadre& padre, const QString& referenciaPadre) {
    if (Leer("FROM \"Compuestos Documentos\" AS c WHERE c.\"Documento\" = ? AND c.\"NumeroDocumento\" = ? "
             "AND c.\"LineaDocumento\" = ? ORDER BY c.\"Linea\"",
             {db::Valor(padre.documento), db::Valor(padre.numero), db::Valor(padre.linea)}))
        return Origen::Linea;
    // A line saved with nothing but blank lines also falls back to the article's composition,
    // since that write leaves no rows behind.
    return !referenciaPadre.isEmpty() && LeerArticulo(referenciaPadre) ? Origen::Articulo : Origen::Ninguna;
}

void Composicion::Grabar(const QString& tabla, const std::vector<std::pair<QString, db::Valor>>& clave, bool porPosicion) const {
    db::BaseDatos& bd = BaseDatosCompartida();
    // Opened before the DELETE so that the old rows and the new ones change together; the change
    // becomes final only with Confirmar at the end.
    db::TransaccionLocal t(bd);
    db::Condicion donde;
    for (const auto& [campo, valor] : clave) donde &= db::Condicion("%1 = ?", {db::Identificador::De(campo)}, {valor});
    bd.Execute(db::SentenciaSql("DELETE FROM %1", {db::Identificador::De(tabla)}) + db::SentenciaSql::Donde(donde));
    db::Recordset rs = bd.OpenTable(tabla);
    int linea = 0;
    for (std::size_t n = 0; n < lineas_.size(); ++n) {
        const Linea& l = lineas_[n];
        if (l[kReferencia].isEmpty() && l[kDescripcion].isEmpty()) continue;
        rs.AddNew();
        for (const auto& [campo, valor] : clave) rs.SetField(campo, valor);
        // With the lines A, blank, C, Escribir numbers the rows 1 and 2 and EscribirDocumento 1
        // and 3; linea advances only for a row that is written.
        rs.SetField(QStringLiteral("Linea"), db::Valor(porPosicion ? static_cast<std::int32_t>(n + 1) : ++linea));
        rs.SetField(QStringLiteral("Referencia"), db::Valor(l[kReferencia]));
        rs.SetField(QStringLiteral("Descripcion"), db::Valor(l[kDescripcion]));
        for (const Medida& m : kMedidas) {
            const QString& texto = l[static_cast<std::size_t>(m.columna)];
            // An empty cell is stored as 0 and comes back empty through TextoMedida.
            rs.SetField(QString::fromLatin1(m.campo), m.entero ? db::Valor(AEntero(texto)) : db::Valor(ASingle(texto)));
        }
        rs.SetField(QStringLiteral("Cantidad"), db::Valor(ASingle(l[kCantidad])));
        rs.SetField(QStringLiteral("Precio"), db::Valor(ASingle(l[kPrecio])));
        rs.Update();
    }
    rs.Close();
    t.Confirmar();
}

void Composicion::Escribir(const QString& articulo) const {
    Grabar(kTabla, {{QStringLiteral("Articulo"), db::Valor(articulo)}}, false);
}

Composicion Composicion::Escrita() const {
    Composicion r(variante_);
    r.lineas_.clear();
    for (const Linea& l : lineas_)
        if (!l[kReferencia].isEmpty() || !l[kDescripcion].isEmpty()) r.lineas_.push_back(l);
    if (r.lineas_.empty()) return Composicion(variante_);
    r.CalculaTotales();
    return r;
}

void Composicion::EscribirDocumento(const LineaPadre& padre) const {
    Grabar(QStringLiteral("Compuestos Documentos"),
           {{QStringLiteral("Documento"), db::Valor(padre.documento)},
            {QStringLiteral("NumeroDocumento"), db::Valor(padre.numero)},
            {QStringLiteral("LineaDocumento"), db::Valor(padre.linea)}},
           true);
}

ResultadoRelleno Composicion::RellenaComponente(int fila, const QString& referencia, bool confirmado) {
    Linea& l = lineas_.at(static_cast<std::size_t>(fila));
    if (referencia.isEmpty() || !confirmado) {
        VaciarColumnas(l, kUnidades, kAlto);
        return {Relleno::Rechazado, kReferencia};
    }
    const Componente c = LeerComponente(referencia, variante_.tarifa);
    if (!c.existe) {
        // Two ranges, to step over kCantidad, which lies between the cost and the price and keeps
        // its value.
        VaciarColumnas(l, kReferencia, kCoste);
        VaciarColumnas(l, kPrecio, kImporte);
        return {Relleno::NoExiste, kReferencia};
    }
    l[kReferencia] = referencia;
    l[kDescripcion] = c.descripcion;
    // Linear and square metres keep the measures already in the line, such as those InsertaLinea
    // copied, and take the component's multiples; other kinds, cubic metres included, start with
    // blank measures.
    if (c.tipo == QLatin1String("Metros Lineales") || c.tipo == QLatin1String("Metros Cuadrados")) {
        l[kMultiploAncho] = c.multiploAncho;
        l[kMultiploLargo] = c.multiploLargo;
    } else {
        VaciarColumnas(l, kUnidades, kAlto);
    }
    if (variante_.conCoste) l[kCoste] = Importe(c.precioMedioCompra);
    // A component without a minimum starts at 1. The amount cell keeps its old text until the
    // totals are calculated.
    l[kCantidad] = Cantidad(c.minimoVender != 0 ? c.minimoVender : 1.0f);
    l[kPrecio] = Importe(c.pvp);
    return {Relleno::Hecho, EsMedido(c.tipo) ? static_cast<int>(kUnidades) : static_cast<int>(kCantidad)};
}

int Composicion::InsertaLinea(int fila) {
    const Linea& actual = lineas_.at(static_cast<std::size_t>(fila));
    if (actual[kReferencia].isEmpty() && actual[kDescripcion].isEmpty()) return -1;
    Linea nueva;
    // Copied out before the insertion, which may move the vector's storage and leave actual
    // dangling.
    for (int c = kUnidades; c <= kAlto; ++c) nueva[static_cast<std::size_t>(c)] = actual[static_cast<std::size_t>(c)];
    lineas_.insert(lineas_.begin() + fila + 1, std::move(nueva));
    return fila + 1;
}

int Composicion::EliminaLinea(int fila) {
    if (lineas_.size() == 1) {
        lineas_.front() = Linea{};
        return 0;
    }
    lineas_.erase(lineas_.begin() + fila);
    // Removing the last of three lines, fila 2, gives 1, the line above; removing fila 0 gives 0,
    // where the following line now stands.
    return std::min(fila, Lineas() - 1);
}

void Composicion::CalculaCantidadPieza(int fila) {
    Linea& l = lineas_.at(static_cast<std::size_t>(fila));
    // The tariff does not matter here, as the price is not used. A reference not found has an
    // empty kind, so its quantity stays as it is.
    const Componente c = LeerComponente(l[kReferencia]);
    if (EsMedido(c.tipo)) {
        // Exact, on the measures as their cells show them; only the quantity is rounded, as its cell shows it.
        const auto veces = [](const QString& t) {
            const std::int16_t n = AEntero(t);
            return Decimal::DeEntero(n == 0 ? 1 : n);
        };
        const Decimal anchos = veces(l[kNumeroAncho]) * DeSingle(RedondearAMultiplo(l[kAncho], l[kMultiploAncho]));
        const Decimal largos = veces(l[kNumeroLargo]) * DeSingle(RedondearAMultiplo(l[kLargo], l[kMultiploLargo]));
        // The divisors turn centimetres into metres. With widths of 120 and lengths of 50 in
        // total, linear metres give (120 + 50) / 100 = 1.7 and square metres 120 * 50 / 10000 =
        // 0.6; a height of 10 gives 10 * 120 * 50 / 1000000 = 0.06 cubic metres.
        Decimal q;
        if (c.tipo == QLatin1String("Metros Lineales"))
            q = (anchos + largos).Dividido(Decimal::DeEntero(100));
        else if (c.tipo == QLatin1String("Metros Cuadrados"))
            q = (anchos * largos).Dividido(Decimal::DeEntero(10000));
        else
            q = (Celda(l[kAlto]) * anchos * largos).Dividido(Decimal::DeEntero(1000000));
        // The minimum of this line's own component, per piece.
        const Decimal minimo = DeSingle(c.minimoVender);
        // Applied to one piece before multiplying by the units: 0.6 with a minimum of 1 becomes 1,
        // and 3 units give 3, where a minimum on the whole line would leave 1.8. A minimum of zero
        // means none, and blank units make the quantity zero.
        if (!minimo.EsCero() && (q - minimo).Negativo()) q = minimo;
        l[kCantidad] = Cantidad(Celda(l[kUnidades]) * q);
    }
    CalculaTotales();
}

const Totales& Composicion::CalculaTotales() {
    // Exact, on the cells as shown: each amount rounded as its cell shows it,
    // the total the sum of the amounts shown.
    Decimal suma, coste;
    for (Linea& l : lineas_) {
        const Decimal cantidad = Celda(l[kCantidad]);
        // With two decimals, 0.5 at 0.25 is 0.125 and shows as 0.13; two such lines total 0.26,
        // which matches the column, not the 0.25 of the unrounded products.
        const Decimal importe = Mostrado(cantidad * Celda(l[kPrecio]));
        l[kImporte] = Importe(importe);
        suma += importe;
        // The cost is rounded only once, in the total, as no cell shows it per line; blank cost
        // cells add zero.
        coste += Celda(l[kCoste]) * cantidad;
    }
    totales_.total = Importe(suma);
    // From the total as shown, not the unrounded sum; no rate leaves the figure as it was.
    if (gCambioMoneda != 0) totales_.otraMoneda = articulos::ImporteOtraMoneda(totales_.total);
    totales_.coste = Importe(coste);
    return totales_;
}

}  // namespace composicion
