/*
 * Prepares a company with known articles, compositions, payment terms, a supplier and clients, and
 * gives tests short ways to add documents and read results back. PrepararConversion() comes first:
 * it opens the company and sets the shared variables. Cabecera() and Linea() then add the
 * documents, building a list of field and value pairs that goes to Registro(). The readers query
 * the shared database, so they see whatever company is open there. To check stock, take
 * Existencias() before the operation and pass it to Cambios() afterwards.
 */
#include "EmpresaConversion.h"

#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "support/EmpresaPrueba.h"

namespace pruebas {

namespace {

using db::Valor;

void Articulo(const QString& referencia, const Campos& campos) {
    Campos c{{QStringLiteral("Referencia"), referencia}};
    c.insert(c.end(), campos.begin(), campos.end());
    Registro(QStringLiteral("Articulos"), c);
}

void Componente(const QString& articulo, int linea, const QString& referencia, const Valor& cantidad) {
    Registro(QStringLiteral("Articulos Compuestos"), {{QStringLiteral("Articulo"), articulo},
                                                      {QStringLiteral("Linea"), linea},
                                                      {QStringLiteral("Referencia"), referencia},
                                                      {QStringLiteral("Cantidad"), cantidad}});
}

// The number of payments is the length of the list. Terms count from 0 in the list and from 1 in
// the fields: in form 1 the second pair, 60 and 33.33, goes to Dias Pago 2 and Porcentaje Pago 2.
// An empty list writes 0 payments and none of those fields.
void FormaPago(int codigo, const char* nombre, std::vector<std::pair<int, float>> plazos) {
    Campos c{{QStringLiteral("Codigo"), codigo},
             {QStringLiteral("Numero Pagos"), static_cast<std::int16_t>(plazos.size())},
             {QStringLiteral("Nombre"), QString::fromUtf8(nombre)}};
    for (std::size_t k = 0; k < plazos.size(); ++k) {
        c.emplace_back(QStringLiteral("Dias Pago %1").arg(k + 1), static_cast<std::int16_t>(plazos[k].first));
        c.emplace_back(QStringLiteral("Porcentaje Pago %1").arg(k + 1), plazos[k].second);
    }
    Registro(QStringLiteral("Formas de Pago"), c);
}

// Returns a reference to one static list, so the begin() and end() that FilasEmpresa() takes from
// two separate calls belong to the same container. The bank codes are text, which keeps the
// leading zeros of 0001.
const Campos& Banco() {
    static const Campos c{{QStringLiteral("Banco"), "Banco Rural"},         {QStringLiteral("Domicilio Banco"), "Rúa Nova 1"},
                          {QStringLiteral("Codigo Postal Banco"), 27001},    {QStringLiteral("Poblacion Banco"), "Lugo"},
                          {QStringLiteral("Provincia Banco"), "Lugo"},       {QStringLiteral("Entidad"), "2080"},
                          {QStringLiteral("Sucursal"), "0001"},              {QStringLiteral("DC"), "12"},
                          {QStringLiteral("Cuenta"), "1234567890"},          {QStringLiteral("IBAN"), "ES12"}};
    return c;
}

void FilasEmpresa() {
    const Valor si(true);
    Articulo(QStringLiteral("A"), {{QStringLiteral("Stock"), 10.0}});
    Articulo(QStringLiteral("B"), {{QStringLiteral("Stock"), 1.0}});
    Articulo(QStringLiteral("P"), {{QStringLiteral("Stock"), 5.0}, {QStringLiteral("Compuesto"), si}});
    Componente(QStringLiteral("P"), 1, QStringLiteral("A"), 2.0f);
    Componente(QStringLiteral("P"), 2, QStringLiteral("B"), 0.5f);
    // A composite of a composite, and A twice.
    Articulo(QStringLiteral("Q"), {{QStringLiteral("Compuesto"), si}});
    // P holds 2 A and 0.5 B, so one Q taken down to its simple parts is 6 A (2 through P, then 1
    // and 3) and 0.5 B.
    Componente(QStringLiteral("Q"), 1, QStringLiteral("P"), 1.0f);
    Componente(QStringLiteral("Q"), 2, QStringLiteral("A"), 1.0f);
    Componente(QStringLiteral("Q"), 3, QStringLiteral("A"), 3.0f);
    // Composite without rows; rows of an article that is not composite.
    Articulo(QStringLiteral("V"), {{QStringLiteral("Stock"), 2.0}, {QStringLiteral("Compuesto"), si}});
    Articulo(QStringLiteral("N"), {{QStringLiteral("Stock"), 3.0}});
    Componente(QStringLiteral("N"), 1, QStringLiteral("A"), 1.0f);
    // An empty quantity in the composition, an empty stock in a component,
    // and a component that is not on file.
    Articulo(QStringLiteral("W"), {{QStringLiteral("Compuesto"), si}});
    Componente(QStringLiteral("W"), 1, QStringLiteral("E"), Valor::Nulo());
    Componente(QStringLiteral("W"), 2, QStringLiteral("F"), 1.0f);
    Componente(QStringLiteral("W"), 3, QStringLiteral("FALTA"), 1.0f);
    Articulo(QStringLiteral("E"), {{QStringLiteral("Stock"), 4.0}});
    Articulo(QStringLiteral("F"), {{QStringLiteral("Stock"), Valor::Nulo()}});
    // Its stock-keeping flag empty.
    Articulo(QStringLiteral("G"), {{QStringLiteral("Stock"), 6.0}, {QStringLiteral("No Actualizar Stock"), Valor::Nulo()}});
    // A composite whose stock is not kept.
    Articulo(QStringLiteral("C"), {{QStringLiteral("Stock"), 7.0}, {QStringLiteral("Compuesto"), si},
                                   {QStringLiteral("No Actualizar Stock"), si}});
    Componente(QStringLiteral("C"), 1, QStringLiteral("A"), 1.0f);
    // Priced articles: every sale price 99 until a purchase rewrites it.
    Campos m{{QStringLiteral("Ultimo Precio Compra"), 12.5f}, {QStringLiteral("Precio Medio Compra"), 7.0f},
             {QStringLiteral("Beneficio PVP 1"), 25.0f},      {QStringLiteral("Beneficio PVP 2"), Valor::Nulo()},
             {QStringLiteral("Beneficio PVP 3"), 33.0f}};
    // Benefits are given for prices 1 to 3 only, the second of them null, yet all nine prices
    // start at 99, so a price that has been rewritten with another value stands out.
    for (int n = 1; n <= 9; ++n) m.emplace_back(QStringLiteral("PVP %1").arg(n), 99.0f);
    Articulo(QStringLiteral("M"), m);
    // M is written before these two fields are added and so does not get them. S shares its prices
    // but does not keep stock.
    m.emplace_back(QStringLiteral("No Actualizar Stock"), si);
    m.emplace_back(QStringLiteral("Stock"), 7.0);
    Articulo(QStringLiteral("S"), m);

    // The last share is 33.34 so that the three add up to 100.
    FormaPago(1, "30, 60 y 90 días", {{30, 33.33f}, {60, 33.33f}, {90, 33.34f}});
    FormaPago(2, "Mitad y mitad", {{0, 50.0f}, {30, 50.0f}});
    FormaPago(3, "Sin plazos", {});

    Campos cliente{{QStringLiteral("Codigo"), 1}, {QStringLiteral("Razon Social"), "Maderas Norte"},
                   {QStringLiteral("Dia Pago 1"), std::int16_t(15)}};
    cliente.insert(cliente.end(), Banco().begin(), Banco().end());
    Registro(QStringLiteral("Clientes"), cliente);
    Registro(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 2}, {QStringLiteral("Razon Social"), "Sin días"}});
    Campos proveedor{{QStringLiteral("Codigo"), 1}, {QStringLiteral("Razon Social"), "Aserradero Sur"}};
    proveedor.insert(proveedor.end(), Banco().begin(), Banco().end());
    Registro(QStringLiteral("Proveedores"), proveedor);

    // An UPDATE changes only what is there: the table must already have its row, or nothing is
    // written.
    BaseDatosCompartida().Execute("UPDATE \"Datos Empresa\" SET \"Poblacion\" = ?", {Valor("Lugo")});
}

}  // namespace

void PrepararConversion() {
    // FilasEmpresa is passed as a function, not called here. The variables are set afterwards, so
    // these values hold whatever the preparation leaves in them.
    EmpresaEnEuros({}, PlantillaConFilas(QStringLiteral("conversion"), FilasEmpresa));
    gCajaRecibos = 3;
    gCajaPagos = 4;
    gEstadoRecibos = QStringLiteral("Pendiente");
    gActualizarPVP = false;
}

void Cabecera(const QString& tipo, std::int32_t numero, const Campos& campos) {
    Campos c{{QStringLiteral("Numero"), numero}};
    bool conMoneda = false;
    // Currency 2 is added only when the caller gives no Moneda, so the field is not listed twice.
    // A Moneda passed as null counts as given and stays null.
    for (const auto& campo : campos) conMoneda = conMoneda || campo.first == QLatin1String("Moneda");
    if (!conMoneda) c.emplace_back(QStringLiteral("Moneda"), std::int16_t(2));
    c.insert(c.end(), campos.begin(), campos.end());
    Registro(QStringLiteral("Cabecera ") + tipo, c);
}

void Linea(const QString& tipo, std::int32_t numero, std::int32_t linea, const QString& articulo, double cantidad,
           double precio, double descuento, const Campos& otros) {
    Campos c{{QStringLiteral("Numero"), numero},
             {QStringLiteral("Linea"), linea},
             {QStringLiteral("Articulo"), articulo},
             {QStringLiteral("Cantidad"), float(cantidad)},
             {QStringLiteral("Precio"), float(precio)},
             {QStringLiteral("Descuento"), float(descuento)}};
    c.insert(c.end(), otros.begin(), otros.end());
    Registro(QStringLiteral("Lineas ") + tipo, c);
}

// One text for each row, its cells joined with a bar: two cells 1 and Lugo give 1|Lugo. Rows come
// in the order the query returns them, so a test that compares the list needs an ORDER BY when
// there is more than one.
QStringList Filas(const db::SentenciaSql& sql, const std::vector<db::Valor>& parametros) {
    QStringList filas;
    db::Consulta c(BaseDatosCompartida(), sql, parametros);
    while (c.Paso()) {
        QStringList celdas;
        for (int i = 0; i < c.Columnas(); ++i) celdas << FormatearValor(c.Columna(i));
        filas << celdas.join(QLatin1Char('|'));
    }
    return filas;
}

// Reads the first column of the first row and ignores the rest; with no row it gives a default
// Valor.
db::Valor Dato(const db::SentenciaSql& sql, const std::vector<db::Valor>& parametros) {
    db::Consulta c(BaseDatosCompartida(), sql, parametros);
    return c.Paso() ? c.Columna(0) : db::Valor();
}

double Stock(const QString& referencia) {
    return Dato("SELECT \"Stock\" FROM \"Articulos\" WHERE \"Referencia\" = ?", {db::Valor(referencia)}).Doble();
}

QMap<QString, QString> Existencias() {
    QMap<QString, QString> m;
    for (const QString& f : Filas("SELECT \"Referencia\", \"Stock\" FROM \"Articulos\"")) {
        const QStringList c = f.split(QLatin1Char('|'));
        // split() keeps empty parts, so c[1] exists even when the stock is formatted as empty
        // text. A reference must not contain a bar, or the cut falls in the wrong place.
        m.insert(c[0], c[1]);
    }
    return m;
}

// Compares formatted texts, not numbers: if A went from 10 to 8 the list holds A=8. QMap sorts by
// key, so the result is in order of reference. A new article is listed unless its stock text is
// empty, and one deleted since is not, because the loop goes over the present articles.
QStringList Cambios(const QMap<QString, QString>& antes) {
    QStringList r;
    const QMap<QString, QString> despues = Existencias();
    for (auto it = despues.cbegin(); it != despues.cend(); ++it)
        if (antes.value(it.key()) != it.value()) r << it.key() + QLatin1Char('=') + it.value();
    return r;
}

}  // namespace pruebas
