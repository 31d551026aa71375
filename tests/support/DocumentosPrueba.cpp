/*
 * Writes rows into the shared company database and reads them back as text for a test to compare.
 * Documento builds a header row and its line rows as field lists and hands them to Registro, as
 * the article and supplier builders do with theirs. FilasConsulta and FilasFormateadas run one
 * loop with a different way of writing a value. CantidadesGuardadas goes by the path in
 * gRutaEmpresa instead, so that path must name the company the rows went to.
 */
#include "support/DocumentosPrueba.h"

#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "support/Comparar.h"
#include "support/EmpresaPrueba.h"

#include <QTest>

namespace pruebas {

void Registro(const QString& tabla, const Campos& campos) {
    Fila f(BaseDatosCompartida(), tabla);
    for (const auto& [campo, valor] : campos) f.Con(campo, valor);
    f.Guardar();
}

void Documento(const QString& tipo, int numero, const Campos& cabecera, const std::vector<LineaPrueba>& lineas) {
    Campos c{{QStringLiteral("Numero"), numero}};
    bool conMoneda = false;
    // A currency in the header given must win, so the default 2 goes in just when the list has
    // none, and the field is not named twice.
    for (const auto& campo : cabecera) conMoneda = conMoneda || campo.first == QLatin1String("Moneda");
    if (!conMoneda) c.emplace_back(QStringLiteral("Moneda"), std::int16_t(2));
    c.insert(c.end(), cabecera.begin(), cabecera.end());
    Registro(QStringLiteral("Cabecera ") + tipo, c);
    // Lines are numbered by position: three of them get Linea 1, 2 and 3, and an empty list leaves
    // a header without lines.
    int n = 0;
    for (const LineaPrueba& l : lineas) {
        // The casts turn the doubles of LineaPrueba into float values, so 5.2 goes in as the
        // nearest float, about 5.1999998.
        Campos f{{QStringLiteral("Numero"), numero},
                 {QStringLiteral("Linea"), ++n},
                 {QStringLiteral("Articulo"), l.articulo},
                 {QStringLiteral("Cantidad"), float(l.cantidad)},
                 {QStringLiteral("Precio"), float(l.precio)},
                 {QStringLiteral("Descuento"), float(l.descuento)},
                 {QStringLiteral("IVA"), float(l.iva)},
                 {QStringLiteral("RE"), float(l.re)},
                 {QStringLiteral("Coste"), float(l.coste)}};
        f.insert(f.end(), l.otros.begin(), l.otros.end());
        Registro(QStringLiteral("Lineas ") + tipo, f);
    }
}

// The header given must not hold Moneda or Descuento PP, which are appended here for the peseta
// note. The euro note gets the header as it came, so Documento adds currency 2 and no early
// payment is set.
void AlbaranesEnDosMonedas(const QString& tipo, int primero, const Campos& cabecera, float prontoPago) {
    Campos pesetas = cabecera;
    pesetas.emplace_back(QStringLiteral("Moneda"), std::int16_t(1));
    pesetas.emplace_back(QStringLiteral("Descuento PP"), prontoPago);
    Documento(tipo, primero, pesetas, {{QStringLiteral("A"), 1, 16639, 10, 21}});
    Documento(tipo, primero + 1, cabecera, {{QStringLiteral("B"), 1, 7, 0, 21}});
}

// With no kinds the loop still runs once, over an empty text that stands for no tipo column and no
// name prefix. Two kinds give four rows. A kind in the list must not be empty, since its rows
// would lack the tipo value the column expects.
void CasosAlbaranesEnDosMonedas(const QStringList& tipos) {
    if (!tipos.isEmpty()) QTest::addColumn<QString>("tipo");
    QTest::addColumn<float>("prontoPago");
    QTest::addColumn<QString>("total");
    for (const QString& tipo : tipos.isEmpty() ? QStringList{QString()} : tipos) {
        const QString prefijo = tipo.isEmpty() ? QString() : tipo + QStringLiteral(", ");
        for (const auto& [pp, total] : {std::pair{0.0f, "117,37"}, std::pair{2.0f, "115,19"}}) {
            auto& fila = QTest::newRow(qPrintable(prefijo + (pp == 0 ? QStringLiteral("sin pronto pago") : QStringLiteral("con pronto pago"))));
            if (!tipo.isEmpty()) fila << tipo;
            fila << pp << QString::fromLatin1(total);
        }
    }
}

namespace {

// The rows of a query, each value as 'texto' writes it, joined by "|".
QStringList FilasComo(const db::SentenciaSql& sql, const std::vector<db::Valor>& valores, QString (*texto)(const db::Valor&)) {
    QStringList r;
    db::Recordset rs = BaseDatosCompartida().OpenSnapshot(sql, valores);
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList celdas;
        for (int i = 0; i < rs.FieldCount(); ++i) celdas << texto(rs.Field(i));
        r << celdas.join(QLatin1Char('|'));
    }
    return r;
}

}  // namespace

QStringList FilasConsulta(const db::SentenciaSql& sql, const std::vector<db::Valor>& valores) {
    return FilasComo(sql, valores, [](const db::Valor& v) { return v.Texto(); });
}

QStringList FilasFormateadas(const db::SentenciaSql& sql) {
    return FilasComo(sql, {}, [](const db::Valor& v) { return FormatearValor(v); });
}

// arg fills just %1 and %2, so the %s and %g of SQLite's printf pass through: 2.5 of TAB reads
// "TAB|2.5" and 3 reads "TAB|3". The number is put in the statement as text, unquoted.
QStringList CantidadesGuardadas(const QString& tipo, const QString& numero) {
    return FilasSqlite(gRutaEmpresa, QStringLiteral("SELECT printf('%s|%g', Articulo, Cantidad) FROM [Lineas %1] WHERE Numero = %2 "
                                                    "ORDER BY Linea")
                                         .arg(tipo, numero));
}

void ArticulosDeVenta() {
    Registro(QStringLiteral("Tipos de Impuestos"), {{"Codigo", 1}, {"Nombre", "General"}, {"IVA", 21.0f}, {"Recargo", 5.2f}});
    Registro(QStringLiteral("Articulos"), {{"Referencia", "TAB"}, {"Descripcion", "Tablero"}, {"PVP 1", 10.0f}, {"PVP 2", 12.5f},
                                           {"PVP 3", 30.0f}, {"Tipo Impuesto", 1}, {"No Avisar Stock", true}});
    Registro(QStringLiteral("Articulos"), {{"Referencia", "PUE"}, {"Descripcion", "Puerta"}, {"PVP 1", 100.0f}, {"PVP 2", 120.0f},
                                           {"PVP 3", 130.0f}, {"Tipo Impuesto", 1}, {"No Avisar Stock", true}});
}

// The discounts go in by UPDATE, so the company must already hold that row. The three figures
// differ, so the one a line gets tells which column it came from. ArticulosDeVenta also writes tax
// type 1 and TAB, so a company filled by both would be given those codes twice.
void ArticulosDeCompra() {
    Registro(QStringLiteral("Tipos de Impuestos"), {{"Codigo", 1}, {"Nombre", "General"}, {"IVA", 21.0f}, {"Recargo", 5.2f}});
    // The company's one row of the discount table.
    BaseDatosCompartida().Execute("UPDATE [Tabla Descuentos] SET C23 = 7, C10 = 4, C13 = 2");
    Registro(QStringLiteral("Articulos"), {{"Referencia", "TAB"}, {"Descripcion", "Tablero"}, {"Ultimo Precio Compra", 10.0f},
                                           {"Tabla Descuento", std::int16_t(3)}, {"Tipo Impuesto", 1}, {"Stock", 5.0},
                                           {"Precio Medio Compra", 8.0f}, {"No Actualizar Stock", false}});
    Registro(QStringLiteral("Articulos"), {{"Referencia", "MIN"}, {"Descripcion", "Cola"}, {"Ultimo Precio Compra", 2.0f},
                                           {"Minimo Comprar", 5.0f}, {"Tipo Impuesto", 1}});
    const std::pair<const char*, const char*> medidos[] = {{"LIN", "Metros Lineales"}, {"CUA", "Metros Cuadrados"}, {"CUB", "Metros Cubicos"}};
    for (const auto& [referencia, tipo] : medidos)
        Registro(QStringLiteral("Articulos"), {{"Referencia", referencia}, {"Descripcion", "Medido"}, {"Tipo Articulo", tipo},
                                               {"MultiploAncho", std::int16_t(10)}, {"MultiploLargo", std::int16_t(5)}});
    Registro(QStringLiteral("Proveedores"), {{"Codigo", 5}, {"Razon Social", "Maderas Norte"}, {"Tabla Descuento", std::int16_t(2)},
                                             {"Impuestos", "R"}, {"Portes", "P"}, {"Descuento PP", 3.0f}, {"Forma de Pago", 1}});
    Registro(QStringLiteral("Proveedores"), {{"Codigo", 6}, {"Razon Social", "Herrajes Sur"}, {"Tabla Descuento", std::int16_t(1)}});
}

}  // namespace pruebas
