/*
 * Writes print formats and the documents to print with them, and composes a document as HTML pages
 * without a printer. Formato adds a format and Item places one field in its header, detail or
 * foot; both join a set of defaults with the caller's own fields. FacturaLarga and FacturaCompleta
 * use them to build a whole format together with the client and the invoice it prints. PaginaHTML
 * then composes a document by format code and number, and TextosPagina reduces the result to its
 * texts for comparison.
 */
#include "support/FormatosPrueba.h"

#include "platform/printer/ImpresionGrabada.h"
#include "printing/html/modDocumentoHTML.h"

#include <QDate>

namespace pruebas {

// The defaults describe an A4 sheet in centimetres, with 29.7 - 8 - 5 = 16.7 left between header
// and foot. 'otros' is appended after them, so a field given there is in the list twice, the
// default first; callers that change a default count on the later value being kept.
void Formato(int codigo, const QString& fichero, const Campos& otros) {
    Campos c{{QStringLiteral("Codigo"), codigo},
             {QStringLiteral("Descripcion"), QStringLiteral("Formato %1").arg(codigo)},
             {QStringLiteral("Fichero"), fichero},
             {QStringLiteral("Ancho"), 21.0f},
             {QStringLiteral("Alto"), 29.7f},
             {QStringLiteral("Alto Cabecera"), 8.0f},
             {QStringLiteral("Alto Pie"), 5.0f},
             {QStringLiteral("Pagina Predeterminada"), false}};
    c.insert(c.end(), otros.begin(), otros.end());
    Registro(QStringLiteral("Formatos Impresion Documentos"), c);
}

// 'linea' numbers the items of one area and starts again at 1 in the next; it is not a line of
// text. Positions come as double for the caller's ease and are narrowed to float for the row. As
// in Formato, 'otros' follows the defaults, so a size or colour given there comes after size 10
// and Negro.
void Item(int codigo, const QString& ubicacion, int linea, const QString& campo, double horizontal, double vertical,
          const Campos& otros) {
    Campos c{{QStringLiteral("Codigo"), codigo},
             {QStringLiteral("Ubicacion"), ubicacion},
             {QStringLiteral("Linea"), linea},
             {QStringLiteral("Campo"), campo},
             {QStringLiteral("Horizontal"), float(horizontal)},
             {QStringLiteral("Vertical"), float(vertical)},
             {QStringLiteral("Fuente"), QStringLiteral("Arial")},
             {QString::fromUtf8("Tamaño"), std::uint8_t(10)},
             {QStringLiteral("Color"), QStringLiteral("Negro")},
             {QStringLiteral("Alineacion"), QStringLiteral("Izquierda")}};
    c.insert(c.end(), otros.begin(), otros.end());
    Registro(QStringLiteral("Campos Impresion Documentos"), c);
}

// The client is added here as well, and FacturaCompleta adds the same code 1, so calling both on
// one company asks for that client twice. The articles named in the lines get no row in Articulos.
void FacturaLarga(int lineas) {
    const QString cabecera = QStringLiteral("Cabecera");
    const QString detalle = QStringLiteral("Detalle");
    const QString pie = QStringLiteral("Pie");
    // The header is 9 high instead of the default 8 because its last item, the red line, lies at
    // 8.5.
    Formato(1, QStringLiteral("Facturas de Venta"), {{QStringLiteral("Alto Cabecera"), 9.0f}});
    Item(1, cabecera, 1, QStringLiteral("Nombre Empresa"), 1, 1,
         {{QString::fromUtf8("Tamaño"), std::uint8_t(14)}, {QStringLiteral("Negrita"), true}});
    Item(1, cabecera, 2, QStringLiteral("Texto Fijo"), 13, 1, {{QStringLiteral("Texto"), QStringLiteral("Factura")}});
    Item(1, cabecera, 3, QStringLiteral("Numero"), 15.5, 1);
    Item(1, cabecera, 4, QStringLiteral("Texto Fijo"), 13, 2, {{QStringLiteral("Texto"), QString::fromUtf8("Página")}});
    Item(1, cabecera, 5, QStringLiteral("Numero Pagina"), 15.5, 2);
    Item(1, cabecera, 6, QStringLiteral("Razon Social Cliente"), 1, 4, {{QStringLiteral("Color"), QStringLiteral("Azul")}});
    Item(1, cabecera, 7, QStringLiteral("Cuadro"), 0.5, 3.5,
         {{QStringLiteral("FinHorizontal"), 20.5f}, {QStringLiteral("FinVertical"), 6.0f}});
    // FinHorizontal and FinVertical are end positions, not lengths: with 8.5 as both start and end
    // height the line is level, from 0.5 to 20.5 across.
    Item(1, cabecera, 8, QString::fromUtf8("Línea"), 0.5, 8.5,
         {{QStringLiteral("FinHorizontal"), 20.5f}, {QStringLiteral("FinVertical"), 8.5f},
          {QStringLiteral("Color"), QStringLiteral("Rojo")}});
    Item(1, detalle, 1, QStringLiteral("Articulo"), 1, 0);
    Item(1, detalle, 2, QStringLiteral("Descripcion"), 4, 0);
    Item(1, detalle, 3, QStringLiteral("Linea"), 19, 0, {{QStringLiteral("Alineacion"), QStringLiteral("Derecha")}});
    Item(1, pie, 1, QStringLiteral("Cuadro Sombreado"), 0.5, 0.2,
         {{QStringLiteral("FinHorizontal"), 20.5f}, {QStringLiteral("FinVertical"), 0.8f},
          {QStringLiteral("Color"), QStringLiteral("Gris")}});
    Item(1, pie, 2, QStringLiteral("Texto Fijo"), 1, 1,
         {{QStringLiteral("Texto"), QStringLiteral("Fin de la factura")}, {QString::fromUtf8("Tamaño"), std::uint8_t(12)}});
    Item(1, pie, 3, QStringLiteral("Texto Fijo"), 15, 1, {{QStringLiteral("Texto"), QStringLiteral("0,00")}});

    Registro(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 1},
                                          {QStringLiteral("Razon Social"), QStringLiteral("Maderas del Norte S.L.")}});
    std::vector<LineaPrueba> filas;
    for (int i = 1; i <= lineas; ++i)
        filas.push_back({QStringLiteral("ART%1").arg(i % 7 + 1, 3, 10, QLatin1Char('0')), 1, 10, 0, 21, 0, 0,
                         {{QStringLiteral("Descripcion"), QStringLiteral("Tablero de pino %1").arg(i)}}});
    Documento(QStringLiteral("Facturas de Venta"), kFacturaLarga, {{QStringLiteral("Cliente"), 1}}, filas);
}

// Adds only the invoice: the format, and any client named in 'cabecera', must come from the test.
// Each line is 1 x 10 at 21 % IVA, so three lines make a base of 30; with 'lineas' at 0 the
// invoice has no lines.
void Factura(int numero, int lineas, const Campos& cabecera) {
    std::vector<LineaPrueba> filas;
    for (int i = 1; i <= lineas; ++i)
        filas.push_back({QStringLiteral("A%1").arg(i), 1, 10, 0, 21, 0, 0,
                         {{QStringLiteral("Descripcion"), QStringLiteral("Linea %1").arg(i)}}});
    Documento(QStringLiteral("Facturas de Venta"), numero, cabecera, filas);
}

// Text is measured on a recording surface, so no printer is needed. The vector is declared first
// because the surface keeps writing to it, and the metrics use the surface; all three end with the
// call and what was recorded is dropped. An empty result is handed on as it comes, so the caller
// must check it.
std::optional<DocumentoImpreso> PaginaHTML(int codigo, int numero) {
    std::vector<impresion::Primitiva> nada;
    impresion::SuperficieGrabada superficie(&nada);
    MetricasSuperficie metricas(superficie);
    return ComponerDocumentoHTML(codigo, numero, metricas);
}

// The list runs through the pages in order with no mark between them, so a header text printed on
// each page appears once per page. Boxes, lines and empty texts are left out.
QStringList TextosPagina(const DocumentoImpreso& documento) {
    QStringList r;
    for (const PaginaImpresa& p : documento.paginas)
        for (const ElementoPagina& e : p.elementos)
            if (e.tipo == ElementoPagina::Tipo::Texto && !e.texto.isEmpty()) r << e.texto;
    return r;
}

void FacturaCompleta() {
    const QString cabecera = QStringLiteral("Cabecera");
    const QString detalle = QStringLiteral("Detalle");
    const QString pie = QStringLiteral("Pie");
    const QString texto = QStringLiteral("Texto");
    const std::pair<QString, db::Valor> derecha{QStringLiteral("Alineacion"), QStringLiteral("Derecha")};
    // Sets Negrita to false explicitly; items given without this pair leave the field out of their
    // row.
    const std::pair<QString, db::Valor> normal{QStringLiteral("Negrita"), false};
    const auto fijo = [&](const QString& area, int linea, double x, double y, const char* t) {
        Item(2, area, linea, QStringLiteral("Texto Fijo"), x, y, {{texto, QString::fromUtf8(t)}, normal});
    };
    // Here 'detalle' names a field of the format row that is switched on; in the Item calls the
    // same string names the area.
    Formato(2, QStringLiteral("Facturas de Venta"), {{QStringLiteral("Alto Cabecera"), 9.0f}, {detalle, true}});
    Item(2, cabecera, 1, QStringLiteral("Nombre Empresa"), 1, 1, {{QString::fromUtf8("Tamaño"), std::uint8_t(14)}, {QStringLiteral("Negrita"), true}});
    fijo(cabecera, 2, 13, 1, "Factura");
    Item(2, cabecera, 3, QStringLiteral("Numero"), 15.5, 1);
    fijo(cabecera, 4, 13, 2, "Página");
    Item(2, cabecera, 5, QStringLiteral("Numero Pagina"), 15.5, 2);
    Item(2, cabecera, 6, QStringLiteral("Razon Social Cliente"), 1, 4, {{QStringLiteral("Color"), QStringLiteral("Azul")}});
    Item(2, cabecera, 7, QStringLiteral("Cuadro"), 0.5, 3.5, {{QStringLiteral("FinHorizontal"), 20.5f}, {QStringLiteral("FinVertical"), 6.0f}});
    fijo(cabecera, 8, 1, 8.3, "Artículo");
    fijo(cabecera, 9, 3.5, 8.3, "Descripción");
    Item(2, detalle, 1, QStringLiteral("Articulo"), 1, 0, {normal});
    Item(2, detalle, 2, QStringLiteral("Descripcion"), 3.5, 0, {normal});
    Item(2, detalle, 3, QStringLiteral("Cantidad"), 12, 0, {derecha, normal});
    Item(2, detalle, 4, QStringLiteral("Precio"), 14.5, 0, {derecha, normal});
    Item(2, detalle, 5, QStringLiteral("Descuento"), 16.5, 0, {derecha, normal});
    Item(2, detalle, 6, QStringLiteral("Importe"), 19.5, 0, {derecha, normal});
    Item(2, pie, 1, QStringLiteral("Cuadro Sombreado"), 0.5, 0.2,
         {{QStringLiteral("FinHorizontal"), 20.5f}, {QStringLiteral("FinVertical"), 0.8f}, {QStringLiteral("Color"), QStringLiteral("Gris")}});
    fijo(pie, 2, 1, 1, "Base");
    Item(2, pie, 3, QStringLiteral("Total Base Imponible"), 5, 1, {derecha});
    fijo(pie, 4, 6, 1, "IVA");
    Item(2, pie, 5, QStringLiteral("IVA 1"), 8, 1, {derecha});
    Item(2, pie, 6, QStringLiteral("Importe IVA 1"), 11, 1, {derecha});
    // There is a place for three IVA rates, but the lines with an amount use just two, 21 and 10.
    Item(2, pie, 7, QStringLiteral("IVA 2"), 8, 1.5, {derecha});
    Item(2, pie, 8, QStringLiteral("Importe IVA 2"), 11, 1.5, {derecha});
    Item(2, pie, 9, QStringLiteral("IVA 3"), 8, 2, {derecha});
    fijo(pie, 10, 13, 1, "Total");
    Item(2, pie, 11, QStringLiteral("Total"), 19.5, 1, {derecha, {QStringLiteral("Negrita"), true}});
    fijo(pie, 12, 13, 1.5, "Pesetas");
    Item(2, pie, 13, QStringLiteral("Total Euros"), 19.5, 1.5, {derecha, normal});
    Item(2, pie, 14, QStringLiteral("Nombre Forma de Pago"), 1, 2.5);
    Item(2, pie, 15, QString::fromUtf8("Vencimiento 1º Recibo"), 1, 3);
    Item(2, pie, 16, QString::fromUtf8("Importe 1º Recibo"), 6, 3, {derecha});
    Item(2, pie, 17, QString::fromUtf8("Vencimiento 2º Recibo"), 1, 3.5);
    Item(2, pie, 18, QString::fromUtf8("Importe 2º Recibo"), 6, 3.5, {derecha});
    // Only two receipts are added below, so this third due date has none behind it.
    Item(2, pie, 19, QString::fromUtf8("Vencimiento 3º Recibo"), 1, 4);
    Item(2, pie, 20, QStringLiteral("Observaciones"), 8, 2.5, {{QString::fromUtf8("Tamaño"), std::uint8_t(8)}});
    fijo(pie, 21, 15, 4, "0,00");

    Registro(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 1},
                                          {QStringLiteral("Razon Social"), QStringLiteral("Maderas del Norte S.L.")}});
    Registro(QStringLiteral("Formas de Pago"), {{QStringLiteral("Codigo"), 3}, {QStringLiteral("Nombre"), QStringLiteral("Dos recibos")}});
    Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), QStringLiteral("TAB")},
                                           {QStringLiteral("Tipo Articulo"), QStringLiteral("Metros Cuadrados")}});
    Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), QStringLiteral("BIS")},
                                           {QStringLiteral("Tipo Articulo"), QStringLiteral("Unidades")}});
    const auto linea = [](const QString& articulo, const QString& descripcion, double cantidad, double precio, double descuento,
                          double iva) {
        return LineaPrueba{articulo, cantidad, precio, descuento, iva, 0, 0, {{QStringLiteral("Descripcion"), descripcion}}};
    };
    // The first note holds 1 to 5 units at 12.5, 187.5 in all, at 21 %; the second holds 4, 8 and
    // 12 units at 1.25, 30 in all, at 10 %.
    std::vector<LineaPrueba> nota1, nota2;
    for (int i = 1; i <= 5; ++i) nota1.push_back(linea(QStringLiteral("TAB"), QStringLiteral("Tablero montado %1").arg(i), i, 12.5, 0, 21));
    for (int i = 1; i <= 3; ++i) nota2.push_back(linea(QStringLiteral("BIS"), QStringLiteral("Bisagra %1").arg(i), 4 * i, 1.25, 0, 10));
    Documento(QStringLiteral("Albaranes de Venta"), 2600041, {{QStringLiteral("Fecha"), QDate(2026, 11, 2)}, {QStringLiteral("Cliente"), 1}}, nota1);
    Documento(QStringLiteral("Albaranes de Venta"), 2600057, {{QStringLiteral("Fecha"), QDate(2026, 11, 20)}, {QStringLiteral("Cliente"), 1}}, nota2);
    std::vector<LineaPrueba> filas;
    for (int i = 1; i <= 30; ++i) {
        if (i == 13)
            filas.push_back(linea(QStringLiteral("ALBARA2600041"), QString(), 0, 0, 0, 0));
        else if (i == 21)
            filas.push_back(linea(QString(), QStringLiteral("Total Partida"), 0, 0, 0, 0));
        else if (i == 22)
            filas.push_back(linea(QStringLiteral("ALBARA2600057"), QString(), 0, 0, 0, 0));
        else
            filas.push_back(linea(QStringLiteral("TAB"), QStringLiteral("Tablero de pino %1").arg(i), 1 + i % 3, 8.4, i % 5 == 0 ? 10 : 0, 21));
    }
    Documento(QStringLiteral("Facturas de Venta"), kFacturaCompleta,
              {{QStringLiteral("Cliente"), 1},
               {QStringLiteral("Forma de Pago"), 3},
               {QStringLiteral("Observaciones"), QStringLiteral("Entrega en la obra de la calle Mayor, portal 5; se avisará con un día de antelación al encargado.")}},
              filas);
    // The receipts are 2600101 for 200 and 2600102 for 150.5, amounts a float holds exactly. They
    // are fixed figures, not worked out from the invoice's total.
    for (const auto& [numero, vencimiento] : {std::pair{1, QDate(2026, 12, 30)}, std::pair{2, QDate(2027, 1, 30)}})
        Registro(QStringLiteral("Recibos de Clientes"), {{QStringLiteral("Numero Recibo"), 2600100 + numero},
                                                         {QStringLiteral("Factura"), kFacturaCompleta},
                                                         {QStringLiteral("Cliente"), 1},
                                                         {QStringLiteral("Vencimiento"), vencimiento},
                                                         {QStringLiteral("Importe"), float(numero == 1 ? 200 : 150.5)},
                                                         {QStringLiteral("Moneda"), std::int16_t(2)}});
}

// Discount and IVA are 0, so a line's amount depends on nothing but the figures the test gives.
LineaPrueba LineaDescrita(const QString& articulo, const QString& descripcion, double cantidad, double precio,
                          const Campos& otros) {
    Campos c{{QStringLiteral("Descripcion"), descripcion}};
    c.insert(c.end(), otros.begin(), otros.end());
    return LineaPrueba{articulo, cantidad, precio, 0, 0, 0, 0, c};
}

// 'fichero' is the table of the document that refers to the notes. Its number 1 differs from those
// of the sales notes, so it may be the sales notes table itself.
void DocumentoConAlbaranes(const QString& fichero) {
    const Campos ancho{{QStringLiteral("NumeroAncho"), 2.0f}, {QStringLiteral("Ancho"), 60.0f}};
    const QString ventas = QStringLiteral("Albaranes de Venta");
    Documento(ventas, 1500042, {{QStringLiteral("Fecha"), QDate(2015, 6, 3)}},
              {LineaDescrita(QStringLiteral("ML1"), QStringLiteral("Tabla A"), 2, 5, ancho),
               LineaDescrita(QString(), QStringLiteral("Tabla B"), 1, 3.5)});
    Documento(ventas, 1500044, {}, {});
    // No reference whose number does not read names this one.
    Documento(ventas, 0, {}, {LineaDescrita(QString(), QStringLiteral("Nota cero"), 1, 1)});
    // The same number as the sales note but another date and text, so looking in the wrong table
    // shows up as Compra A.
    Documento(QStringLiteral("Albaranes de Compra"), 1500042, {{QStringLiteral("Fecha"), QDate(2015, 6, 5)}},
              {LineaDescrita(QStringLiteral("ML1"), QStringLiteral("Compra A"), 1, 4, ancho)});
    // Each reference is a different case: a note with lines, a number with no sales note, a note
    // without lines written in mixed case, and ALBARAN, where the text after ALBARA is N and not a
    // number. Taking that N for 0 would bring in Nota cero. An ordinary line comes before them and
    // a Total Partida after.
    Documento(fichero, 1, {},
              {LineaDescrita(QString(), QStringLiteral("Tablero"), 1, 10),
               LineaDescrita(QStringLiteral("ALBARA1500042"), QString(), 0, 0),
               LineaDescrita(QStringLiteral("ALBARA1500099"), QString(), 0, 0),
               LineaDescrita(QStringLiteral("Albara1500044"), QString(), 0, 0),
               LineaDescrita(QStringLiteral("ALBARAN"), QString(), 0, 0),
               LineaDescrita(QString(), QStringLiteral("Total Partida"), 0, 0)});
}

}  // namespace pruebas
