#include "support/FormatosPrueba.h"

#include "platform/printer/ImpresionGrabada.h"
#include "printing/html/modDocumentoHTML.h"

namespace pruebas {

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

void FacturaLarga(int lineas) {
    const QString cabecera = QStringLiteral("Cabecera");
    const QString detalle = QStringLiteral("Detalle");
    const QString pie = QStringLiteral("Pie");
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

void Factura(int numero, int lineas, const Campos& cabecera) {
    std::vector<LineaPrueba> filas;
    for (int i = 1; i <= lineas; ++i)
        filas.push_back({QStringLiteral("A%1").arg(i), 1, 10, 0, 21, 0, 0,
                         {{QStringLiteral("Descripcion"), QStringLiteral("Linea %1").arg(i)}}});
    Documento(QStringLiteral("Facturas de Venta"), numero, cabecera, filas);
}

std::optional<DocumentoImpreso> PaginaHTML(int codigo, int numero) {
    std::vector<impresion::Primitiva> nada;
    impresion::SuperficieGrabada superficie(&nada);
    MetricasSuperficie metricas(superficie);
    return ComponerDocumentoHTML(codigo, numero, metricas);
}

QStringList TextosPagina(const DocumentoImpreso& documento) {
    QStringList r;
    for (const PaginaImpresa& p : documento.paginas)
        for (const ElementoPagina& e : p.elementos)
            if (e.tipo == ElementoPagina::Tipo::Texto && !e.texto.isEmpty()) r << e.texto;
    return r;
}

}  // namespace pruebas
