// The model file's ready formats through the real print run into a PDF file,
// read back with pdftotext: each kind's issuer and party by legal name, tax
// number and address, a full reference clear of the description, the lines
// and total, the lines carried over page after page with the header on each
// and the foot on the last, the notes of an invoice made of them, a
// receipt's one page. Where a check depends on the layout it reads the
// words' places (pdftotext -bbox), never the order a tool joins them in:
// every ready format with every field at its longest keeps each text in its
// place, and prints it at the same place on a desk with no other fonts.

#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/db/Recordset.h"
#include "platform/printer/ImpresionGrabada.h"
#include "platform/printer/ImpresionQt.h"
#include "platform/system/FuentesEquivalentes.h"
#include "printing/modImprimirDocumento.h"
#include "support/Pdf.h"
#include "support/EmpresaPrueba.h"
#include "support/FormatosPrueba.h"
#include "support/FuentesPrueba.h"
#include "support/Pruebas.h"

#include <QDate>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QProcess>
#include <QSet>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <utility>

namespace PRUEBA_UNICA {

namespace {

constexpr int kNumero = 2600001;
const QString kCliente = QStringLiteral("Maderas del Norte S.L.");
const QString kProveedor = QStringLiteral("Tableros del Sur S.A.");
const QString kRazonSocial = QString::fromUtf8("Ebanistería Serrín e Hijos S.L.");
// References of the full 13 characters: an EAN-13 code, and capitals.
const QString kEan = QStringLiteral("8412345000017");
const QString kMayusculas = QStringLiteral("MDFHIDROFUGO9");

// The company of the tests, made from the model file: its data, a client,
// a supplier, an agent and an employee.
QString PlantillaEmpresaModelo() {
    return pruebas::Plantilla(QStringLiteral("empresa del modelo.MDB"), [](const QString& f) {
        pruebas::CopiarPlantilla(pruebas::ModeloSembrado(), f);
        const pruebas::OtraEmpresaCompartida en(f);
        pruebas::Registro(QStringLiteral("Datos Empresa"), {{QStringLiteral("Codigo"), 1},
                                                            {QStringLiteral("Nombre"), pruebas::kNombreEmpresaPrueba},
                                                            {QStringLiteral("Razon Social"), kRazonSocial},
                                                            {QStringLiteral("Provincia"), QStringLiteral("Comunidad de Madrid")},
                                                            {QStringLiteral("Domicilio"), QStringLiteral("Calle del Serrín 4")},
                                                            {QStringLiteral("Codigo Postal"), 28014},
                                                            {QStringLiteral("Poblacion"), QStringLiteral("Madrid")},
                                                            {QStringLiteral("NIF"), QStringLiteral("B12345678")},
                                                            {QStringLiteral("Moneda Principal"), std::int16_t(2)},
                                                            {QStringLiteral("Decimales Euros"), std::uint8_t(2)}});
        const auto tercero = [](const char* tabla, const QString& nombre, const char* nif) {
            pruebas::Registro(QString::fromUtf8(tabla), {{QStringLiteral("Codigo"), 1},
                                                         {QStringLiteral("Razon Social"), nombre},
                                                         {QStringLiteral("Domicilio"), QStringLiteral("Avenida del Roble 12")},
                                                         {QStringLiteral("Codigo Postal"), 33001},
                                                         {QStringLiteral("Poblacion"), QStringLiteral("Oviedo")},
                                                         {QStringLiteral("Provincia"), QStringLiteral("Asturias")},
                                                         {QStringLiteral("NIF"), QString::fromUtf8(nif)}});
        };
        tercero("Clientes", kCliente, "B33000001");
        tercero("Proveedores", kProveedor, "A41000002");
        pruebas::Registro(QStringLiteral("Representantes"), {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Nombre"), QStringLiteral("Ana Comercial")}});
        pruebas::Registro(QStringLiteral("Empleados"), {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Nombre"), QStringLiteral("Luis Carpintero")}});
    });
}

// The first format of the kind, as its window takes it.
int FormatoDe(const QString& fichero) {
    return int(BaseDatosCompartida()
                   .Scalar("SELECT Codigo FROM [Formatos Impresion Documentos] WHERE Fichero = ? ORDER BY Codigo",
                           {db::Valor(fichero)})
                   .Entero());
}

QString Descripcion(int i) { return QStringLiteral("Pieza %1").arg(i, 4, 10, QLatin1Char('0')); }

// 'n' lines of one unit at 10 with 21 % IVA, described "Pieza 0001" …
std::vector<pruebas::LineaPrueba> Lineas(int n, int desde = 1) {
    std::vector<pruebas::LineaPrueba> r;
    for (int i = desde; i < desde + n; ++i)
        r.push_back({QStringLiteral("REF%1").arg(i), 1, 10, 0, 21, 0, 0, {{QStringLiteral("Descripcion"), Descripcion(i)}}});
    return r;
}

// The document 'kNumero' of the kind, with its party and payment method.
void Documento(const tipos::TipoDocumento& t, const std::vector<pruebas::LineaPrueba>& lineas) {
    pruebas::Campos cabecera{{QStringLiteral("Fecha"), QDate(2026, 11, 15)}, {QStringLiteral("Forma de Pago"), 1}};
    cabecera.emplace_back(t.lado == tipos::Lado::Ventas ? QStringLiteral("Cliente") : QStringLiteral("Proveedor"), 1);
    if (!t.suReferencia.isEmpty()) cabecera.emplace_back(t.suReferencia, QStringLiteral("F-77"));
    pruebas::Documento(t.nombre, kNumero, cabecera, lineas);
}

// Receipt or payment 2600101 of the table, of party 1 for document
// 'kNumero', from the first cash box.
void Movimiento(const tipos::TablaMovimientos& m, float importe, const QString& descripcion) {
    pruebas::Registro(m.nombre, {{m.clave, 2600101},
                                 {m.titular, 1},
                                 {m.documento, kNumero},
                                 {QStringLiteral("Importe"), importe},
                                 {QStringLiteral("Moneda"), std::int16_t(2)},
                                 {QStringLiteral("Caja"), 1},
                                 {QStringLiteral("Fecha Libramiento"), QDate(2026, 11, 15)},
                                 {QStringLiteral("Vencimiento"), QDate(2026, 12, 30)},
                                 {QStringLiteral("Descripcion"), descripcion}});
}

// pdftotext of the file: the text of each page.
QStringList TextosDePaginas(const QString& pdf) {
    QStringList paginas = pruebas::EjecutarPoppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).split(QLatin1Char('\f'));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty()) paginas.removeLast();
    return paginas;
}

// Prints the record through the format into the PDF file; false when
// nothing was printed.
bool ImprimirEn(const QString& pdf, int formato, int numero) {
    QFile::remove(pdf);
    impresion::ProveedorQt proveedor;
    auto s = proveedor.AbrirPdf(pdf);
    return ImprimirDocumento(formato, numero, false, s.get());
}

// Prints the record through the format into a PDF file and reads it back.
QStringList Imprimir(int formato, int numero) {
    const QString pdf = QStringLiteral("modelo.pdf");
    return ImprimirEn(pdf, formato, numero) ? TextosDePaginas(pdf) : QStringList();
}

// Whether 'palabra' stands in the text on its own, not inside a longer figure.
bool Aparece(const QString& texto, const QString& palabra) {
    return texto.contains(QRegularExpression(QStringLiteral("(^|\\s)%1(\\s|$)").arg(QRegularExpression::escape(palabra))));
}

QStringList Piezas(const QString& texto) {
    static const QRegularExpression kPieza(QStringLiteral("Pieza \\d{4}"));
    QStringList r;
    for (auto m = kPieza.globalMatch(texto); m.hasNext();) r << m.next().captured(0);
    return r;
}

// The page's words with their places, for a failure's message.
QString Listado(const std::vector<pruebas::Palabra>& palabras) {
    QStringList r;
    for (const pruebas::Palabra& w : palabras) r << QStringLiteral("%1 (%2, %3)").arg(w.texto).arg(w.x, 0, 'f', 1).arg(w.yFin, 0, 'f', 1);
    return r.join(QLatin1Char('\n'));
}

// The box of the format's first box item in its header, in points.
pruebas::Palabra CuadroCabecera(int formato) {
    db::Recordset rs = BaseDatosCompartida().OpenSnapshot(
        "SELECT Horizontal, Vertical, FinHorizontal, FinVertical FROM [Campos Impresion Documentos] "
        "WHERE Codigo = ? AND Ubicacion = 'Cabecera' AND Campo = 'Cuadro' ORDER BY Linea",
        {db::Valor(formato)});
    if (rs.Eof()) return {};
    const auto pt = [&](const char* campo) { return rs[QString::fromUtf8(campo)].Doble() * 72 / 2.54; };
    return {QStringLiteral("cuadro"), pt("Horizontal"), pt("Vertical"), pt("FinHorizontal"), pt("FinVertical")};
}

// Whether 'dentro' lies inside 'caja', to half a point.
bool Dentro(const pruebas::Palabra& dentro, const pruebas::Palabra& caja) {
    return dentro.x >= caja.x - 0.5 && dentro.xFin <= caja.xFin + 0.5 && dentro.y >= caja.y - 0.5 && dentro.yFin <= caja.yFin + 0.5;
}

// The word 'texto' and the first word of the same line after it ("" when
// either is missing): where one ends and the next begins, in points.
QString HuecoTrasPalabra(const std::vector<pruebas::Palabra>& palabras, const QString& texto, const QString& siguiente,
                         double* fin, double* inicio) {
    const auto p = std::find_if(palabras.begin(), palabras.end(), [&](const pruebas::Palabra& w) { return w.texto == texto; });
    if (p == palabras.end()) return texto + QStringLiteral(" no es una palabra aparte");
    const auto q = std::find_if(palabras.begin(), palabras.end(),
                                [&](const pruebas::Palabra& w) { return w.texto == siguiente && qAbs(w.y - p->y) < 2; });
    if (q == palabras.end()) return siguiente + QStringLiteral(" no está en su renglón");
    *fin = p->xFin;
    *inicio = q->x;
    return QString();
}

// The first page's detail element of that field and text.
const ElementoPagina* ElementoDetalle(const DocumentoImpreso& d, const QString& campo, const QString& texto) {
    for (const ElementoPagina& e : d.paginas.at(0).elementos)
        if (e.zona == ZonaPagina::Detalle && e.campo == campo && e.texto == texto) return &e;
    return nullptr;
}


// --- the fullest sample ---------------------------------------------------------------

// 'texto' cut to 'n' characters: a field at its longest.
QString Largo(const char* texto, int n) {
    const QString t = QString::fromUtf8(texto);
    Q_ASSERT(t.size() >= n);
    return t.left(n);
}

// Wide capitals and long names, each the full length its field stores.
const QString kNombreLargo = Largo("CARPINTERIAS EBANISTERIA HERMANOS NOROESTE", 40);
const QString kRazonLarga = Largo("EBANISTERIA Y CARPINTERIA NOROESTE S.L.U.", 40);
const QString kTerceroLargo = Largo("MADERAS Y TABLEROS NOROESTE ASTURIAS SLU.", 40);
const QString kDomicilioLargo = Largo("Avenida de los Carpinteros Ebanistas 1234", 40);
const QString kPoblacionLarga = Largo("San Bartolomé de Pinares de la Sierra Alta", 40);
const QString kProvinciaLarga = Largo("Comunidad de Madrid Norte", 25);
const QString kNifLargo = Largo("ESB123456789012", 15);
const QString kRegistroLargo = Largo("R.M. de Madrid, Tomo 12345, Libro 0, Folio 123, Sección 8, Hoja M-123456, Ins. 1", 80);
const QString kObraLarga = Largo("AMPLIACION DE LA CASA RURAL DEL PUERTO ALTO", 40);
const QString kDescripcionLarga = Largo("TABLERO CONTRACHAPADO DE ABEDUL HIDROFUGO 2500X125", 50);
const QString kReferenciaAncha = QStringLiteral("WWWWWWWWWWWWW");
const QString kConceptoLargo = Largo("ENTREGA A CUENTA DE LA OBRA DE LA CASA RURAL NORTE", 40);

// The company, its parties and a document or receipt of the kind with every
// field at its longest: document 'kNumero' of kind 'tipo' (two lines: wide
// capitals with the longest description and large figures, an EAN code),
// or receipt or payment 2600101 of table 'tabla'.
void MuestraMasLarga(int tipo, int tabla) {
    db::TransaccionEspacio escritura;
    db::BaseDatos& bd = BaseDatosCompartida();
    bd.Execute("UPDATE \"Datos Empresa\" SET Nombre = ?, \"Razon Social\" = ?, Domicilio = ?, Poblacion = ?, Provincia = ?, NIF = ?, "
               "\"Registro Mercantil\" = ?, \"Codigo Postal\" = 28014",
               {db::Valor(kNombreLargo), db::Valor(kRazonLarga), db::Valor(kDomicilioLargo), db::Valor(kPoblacionLarga),
                db::Valor(kProvinciaLarga), db::Valor(kNifLargo), db::Valor(kRegistroLargo)});
    const db::Parametros tercero{db::Valor(kTerceroLargo), db::Valor(kDomicilioLargo), db::Valor(kPoblacionLarga),
                                 db::Valor(kProvinciaLarga), db::Valor(kNifLargo)};
    bd.Execute("UPDATE Clientes SET \"Razon Social\" = ?, Domicilio = ?, Poblacion = ?, Provincia = ?, NIF = ?, \"Codigo Postal\" = 33001",
               tercero);
    bd.Execute("UPDATE Proveedores SET \"Razon Social\" = ?, Domicilio = ?, Poblacion = ?, Provincia = ?, NIF = ?, "
               "\"Codigo Postal\" = 33001",
               tercero);
    bd.Execute("UPDATE Representantes SET Nombre = ?", {db::Valor(kTerceroLargo)});
    bd.Execute("UPDATE Empleados SET Nombre = ?", {db::Valor(kTerceroLargo)});
    if (tipo >= 0) {
        const tipos::TipoDocumento& t = tipos::De(tipos::Documento(tipo));
        pruebas::Registro(QStringLiteral("Obras"), {{QStringLiteral("Codigo"), 7}, {QStringLiteral("Nombre"), kObraLarga}, {QStringLiteral("Cliente"), 1}});
        pruebas::Campos cabecera{{QStringLiteral("Fecha"), QDate(2026, 11, 15)}, {QStringLiteral("Forma de Pago"), 1},
                                 {QStringLiteral("Observaciones"), QStringLiteral("Entrega en obra. ").repeated(12)}};
        // The invoices the company issues name the work.
        if (t.id == tipos::Documento::FacturasVenta || t.id == tipos::Documento::FacturasProForma)
            cabecera.emplace_back(QStringLiteral("Obra"), 7);
        cabecera.emplace_back(t.lado == tipos::Lado::Ventas ? QStringLiteral("Cliente") : QStringLiteral("Proveedor"), 1);
        if (!t.suReferencia.isEmpty()) cabecera.emplace_back(t.suReferencia, QStringLiteral("F-2026/0012345"));
        pruebas::Documento(t.nombre, kNumero, cabecera,
                           {{kReferenciaAncha, 999.99, 9999.99, 10, 21, 0, 0, {{QStringLiteral("Descripcion"), kDescripcionLarga}}},
                            {kEan, 99.99, 999.99, 5.5, 21, 0, 0, {{QStringLiteral("Descripcion"), kDescripcionLarga}}}});
    } else {
        Movimiento(tipos::De(tipos::Movimientos(tabla)), 1234.56f, kConceptoLargo);
    }
    escritura.Confirmar();
}

// The rows of the ready formats of the ten document kinds and the six
// receipt and payment tables: columns "tipo" and "tabla" (-1 for the other).
void FilasFormatosModelo(const QSet<QString>& solo = {}) {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("tabla");
    for (const tipos::TipoDocumento& t : tipos::TiposDocumento())
        if (solo.isEmpty() || solo.contains(t.nombre)) QTest::newRow(qPrintable(t.nombre)) << int(t.id) << -1;
    for (const tipos::TablaMovimientos& m : tipos::TablasMovimientos())
        if (solo.isEmpty() || solo.contains(m.nombre)) QTest::newRow(qPrintable(m.nombre)) << -1 << int(m.id);
}

// A printed page: the page model as the print run laid it out on the PDF
// surface, and the PDF's words.
struct PaginaLeida {
    DocumentoImpreso modelo;
    std::vector<std::vector<pruebas::Palabra>> palabras;
    double ancho = 0, alto = 0;  // the paper, in points
};

constexpr double kPuntosCm = 72 / 2.54;

// Prints the row's record through the first format of its kind into the
// PDF file as ImprimirDocumento does, keeping the page model it drew.
std::optional<PaginaLeida> ImprimirMuestra(int tipo, int tabla, const QString& pdf) {
    const QString fichero = tipo >= 0 ? tipos::De(tipos::Documento(tipo)).nombre : tipos::De(tipos::Movimientos(tabla)).nombre;
    const int numero = tipo >= 0 ? kNumero : 2600101;
    QFile::remove(pdf);
    impresion::ProveedorQt proveedor;
    auto s = proveedor.AbrirPdf(pdf);
    MetricasSuperficie metricas(*s);
    auto modelo = ComponerDocumento(FormatoDe(fichero), numero, false, metricas,
                                    EstadoImpresora{s->Fuente(), s->Color(), float(s->ActualX), float(s->ActualY)});
    if (!modelo) return std::nullopt;
    DibujarDocumento(*modelo, *s);
    s->FinDocumento();
    PaginaLeida r;
    r.modelo = std::move(*modelo);
    r.palabras = pruebas::PalabrasPorPagina(pdf);
    if (r.modelo.papel) {
        r.ancho = r.modelo.papel->ancho.Cm() * kPuntosCm;
        r.alto = r.modelo.papel->alto.Cm() * kPuntosCm;
    }
    return r;
}

// One printed text element and the PDF words it printed, with their box.
struct TextoImpreso {
    const ElementoPagina* elemento = nullptr;
    pruebas::Palabra caja;
};

QString Nombre(const TextoImpreso& t) {
    return QStringLiteral("%1 «%2» (%3, %4 - %5, %6 pt)")
        .arg(t.elemento->campo, t.elemento->texto)
        .arg(t.caja.x, 0, 'f', 1).arg(t.caja.y, 0, 'f', 1).arg(t.caja.xFin, 0, 'f', 1).arg(t.caja.yFin, 0, 'f', 1);
}

// Each text element of the page matched to its words in the PDF: the words
// of its text in order, on the band of its line, from its left edge on;
// what could not be matched goes to 'faltan'.
std::vector<TextoImpreso> TextosImpresos(const PaginaImpresa& pagina, const std::vector<pruebas::Palabra>& palabras, QStringList& faltan) {
    std::vector<bool> usada(palabras.size(), false);
    std::vector<TextoImpreso> r;
    for (const ElementoPagina& e : pagina.elementos) {
        if (e.tipo != ElementoPagina::Tipo::Texto || e.texto.trimmed().isEmpty()) continue;
        const double x = e.x.Valor() * kPuntosCm;
        const double y = e.y.Valor() * kPuntosCm;
        const double alto = e.estilo.tamano.value_or(10) * 1.3;
        TextoImpreso t{&e, {}};
        double desde = x - 1;
        bool primera = true;
        for (const QString& parte : e.texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            std::size_t elegida = palabras.size();
            for (std::size_t k = 0; k < palabras.size(); ++k) {
                const pruebas::Palabra& w = palabras[k];
                const double centro = (w.y + w.yFin) / 2;
                if (usada[k] || w.texto != parte || centro < y || centro > y + alto || w.x < desde) continue;
                if (elegida == palabras.size() || w.x < palabras[elegida].x) elegida = k;
            }
            if (elegida == palabras.size()) {
                faltan << QStringLiteral("%1 «%2»: «%3» en (%4, %5 pt)").arg(e.campo, e.texto, parte).arg(x, 0, 'f', 1).arg(y, 0, 'f', 1);
                break;
            }
            usada[elegida] = true;
            const pruebas::Palabra& w = palabras[elegida];
            if (primera) t.caja = w;
            t.caja.x = std::min(t.caja.x, w.x);
            t.caja.y = std::min(t.caja.y, w.y);
            t.caja.xFin = std::max(t.caja.xFin, w.xFin);
            t.caja.yFin = std::max(t.caja.yFin, w.yFin);
            desde = w.xFin - 0.5;
            primera = false;
        }
        if (!primera) r.push_back(t);
    }
    return r;
}

// The boxes drawn on the page, in points.
std::vector<pruebas::Palabra> Cuadros(const PaginaImpresa& pagina) {
    std::vector<pruebas::Palabra> r;
    for (const ElementoPagina& c : pagina.elementos)
        if (c.tipo == ElementoPagina::Tipo::Cuadro || c.tipo == ElementoPagina::Tipo::CuadroSombreado)
            r.push_back({QStringLiteral("cuadro %1").arg(r.size() + 1), std::min(c.x.Valor(), c.x2.Valor()) * kPuntosCm,
                         std::min(c.y.Valor(), c.y2.Valor()) * kPuntosCm, std::max(c.x.Valor(), c.x2.Valor()) * kPuntosCm,
                         std::max(c.y.Valor(), c.y2.Valor()) * kPuntosCm});
    return r;
}

// Where a printed text may stand: the smallest box of the page that holds
// its starting point (its item's box), else the paper.
pruebas::Palabra SitioDe(const std::vector<pruebas::Palabra>& cuadros, const ElementoPagina& e, double ancho, double alto) {
    pruebas::Palabra sitio{QStringLiteral("papel"), 0, 0, ancho, alto};
    const double x = e.x.Valor() * kPuntosCm, y = e.y.Valor() * kPuntosCm;
    for (const pruebas::Palabra& c : cuadros)
        if (x >= c.x && x <= c.xFin && y >= c.y && y <= c.yFin && (c.xFin - c.x) * (c.yFin - c.y) < (sitio.xFin - sitio.x) * (sitio.yFin - sitio.y))
            sitio = c;
    return sitio;
}

// What is wrong with the printed page: texts not printed where laid out,
// texts of two elements over one another, a text past its item's box or
// the paper. Empty when nothing is.
QStringList FaltasDePosicion(const PaginaLeida& p) {
    QStringList faltas;
    for (std::size_t n = 0; n < p.modelo.paginas.size() && n < p.palabras.size(); ++n) {
        const PaginaImpresa& pagina = p.modelo.paginas[n];
        const std::vector<TextoImpreso> textos = TextosImpresos(pagina, p.palabras[n], faltas);
        const std::vector<pruebas::Palabra> cuadros = Cuadros(pagina);
        for (std::size_t i = 0; i < textos.size(); ++i) {
            const pruebas::Palabra sitio = SitioDe(cuadros, *textos[i].elemento, p.ancho, p.alto);
            const pruebas::Palabra& c = textos[i].caja;
            // Nor into a box of other items.
            for (const pruebas::Palabra& otro : cuadros)
                if (otro.texto != sitio.texto && pruebas::Solapan(c, otro))
                    faltas << QStringLiteral("página %1: %2 entra en el %3 (%4, %5 - %6, %7 pt)")
                                  .arg(n + 1).arg(Nombre(textos[i]), otro.texto)
                                  .arg(otro.x, 0, 'f', 1).arg(otro.y, 0, 'f', 1).arg(otro.xFin, 0, 'f', 1).arg(otro.yFin, 0, 'f', 1);
            if (c.x < sitio.x - 0.5 || c.xFin > sitio.xFin + 0.5 || c.y < sitio.y - 0.5 || c.yFin > sitio.yFin + 0.5)
                faltas << QStringLiteral("página %1: %2 se sale del %3 (%4, %5 - %6, %7 pt)")
                              .arg(n + 1).arg(Nombre(textos[i]), sitio.texto)
                              .arg(sitio.x, 0, 'f', 1).arg(sitio.y, 0, 'f', 1).arg(sitio.xFin, 0, 'f', 1).arg(sitio.yFin, 0, 'f', 1);
            for (std::size_t j = i + 1; j < textos.size(); ++j)
                if (pruebas::Solapan(c, textos[j].caja))
                    faltas << QStringLiteral("página %1: %2 sobre %3 (%4 pt)")
                                  .arg(n + 1).arg(Nombre(textos[i]), Nombre(textos[j]))
                                  .arg(std::min(c.xFin, textos[j].caja.xFin) - std::max(c.x, textos[j].caja.x), 0, 'f', 1);
        }
    }
    if (p.modelo.paginas.size() != p.palabras.size())
        faltas << QStringLiteral("%1 páginas compuestas, %2 impresas").arg(p.modelo.paginas.size()).arg(p.palabras.size());
    return faltas;
}

}  // namespace

class PruebaFormatosModeloPdf : public QObject {
    Q_OBJECT

private slots:
    void init() { pruebas::EmpresaEnEuros({}, PlantillaEmpresaModelo()); }

    void documento_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("lineas");
        for (const tipos::TipoDocumento& t : tipos::TiposDocumento())
            for (int n : {1, 30, 300}) QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(t.nombre).arg(n))) << int(t.id) << n;
    }
    // Every line once, in order, over as many pages as the rows need; the
    // header with the company and the party on each page, the foot with the
    // total on the last only, each page before it ending "Continua".
    void documento() {
        QFETCH(int, tipo);
        QFETCH(int, lineas);
        const tipos::TipoDocumento& t = tipos::De(tipos::Documento(tipo));
        {
            db::TransaccionEspacio escritura;  // one commit, not one per line
            BaseDatosCompartida();
            Documento(t, Lineas(lineas));
            if (t.id == tipos::Documento::FacturasVenta)
                pruebas::Registro(QStringLiteral("Recibos de Clientes"), {{QStringLiteral("Numero Recibo"), 2600101},
                                                                          {QStringLiteral("Factura"), kNumero},
                                                                          {QStringLiteral("Cliente"), 1},
                                                                          {QStringLiteral("Vencimiento"), QDate(2026, 12, 30)},
                                                                          {QStringLiteral("Importe"), float(12.1 * lineas)},
                                                                          {QStringLiteral("Moneda"), std::int16_t(2)}});
            escritura.Confirmar();
        }
        const bool ventas = t.lado == tipos::Lado::Ventas;
        const QStringList paginas = Imprimir(FormatoDe(t.nombre), kNumero);
        QVERIFY(!paginas.isEmpty());

        // The detail rows hold 35 lines a page at most: 13,7 cm at 0,395 cm a row.
        QVERIFY2(paginas.size() >= int(std::ceil(lineas / 35.0)), qPrintable(QString::number(paginas.size())));
        if (lineas == 1) QCOMPARE(paginas.size(), 1);
        if (lineas == 300) QVERIFY(paginas.size() > 1);
        QStringList esperadas;
        for (int i = 1; i <= lineas; ++i) esperadas << Descripcion(i);
        QCOMPARE(Piezas(paginas.join(QLatin1Char('\n'))), esperadas);

        const QString total = FormatearValor(db::Valor(12.1 * lineas), 2);
        const QString parte = ventas ? kCliente : kProveedor;
        for (int p = 0; p < paginas.size(); ++p) {
            const QString& texto = paginas[p];
            const bool ultima = p == paginas.size() - 1;
            QVERIFY2(texto.contains(pruebas::kNombreEmpresaPrueba) && texto.contains(QStringLiteral("B12345678")) &&
                         texto.contains(QStringLiteral("Calle del Serrín 4")),
                     qPrintable(texto));
            QVERIFY2(texto.contains(parte) && texto.contains(QStringLiteral("Avenida del Roble 12")), qPrintable(texto));
            QVERIFY(texto.contains(QStringLiteral("26/00001")));
            QVERIFY(texto.contains(QStringLiteral("15-11-2026")));
            QCOMPARE(texto.contains(QStringLiteral("Continua en la siguiente pagina")), !ultima);
            // The total and the payment method in the foot, on the last page alone.
            QVERIFY2(Aparece(texto, total) == ultima,
                     qPrintable(total + QStringLiteral(" en la página ") + QString::number(p + 1)));
            QCOMPARE(texto.contains(QStringLiteral("CONTADO")), ultima);
            if (t.id == tipos::Documento::FacturasVenta) QCOMPARE(texto.contains(QStringLiteral("30-12-2026")), ultima);
            if (!t.suReferencia.isEmpty()) QVERIFY(texto.contains(QStringLiteral("F-77")));
        }
        // The tax table: the base and the IVA of the one rate.
        const QString& pie = paginas.last();
        QVERIFY(Aparece(pie, FormatearValor(db::Valor(10.0 * lineas), 2)));
        QVERIFY(Aparece(pie, FormatearValor(db::Valor(2.1 * lineas), 2)));
    }

    // An invoice and a proforma of one line of 100,00 at each of 1, 5, 6
    // and 7 IVA rates, on their ready formats: a tax row for every rate
    // (base, rate, amount), each below the one before, all above "Forma de
    // pago:", and no word of the page over another.
    void variosTiposImpuesto_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("tipos");
        for (tipos::Documento d : {tipos::Documento::FacturasVenta, tipos::Documento::FacturasProForma})
            for (int n : {1, 5, 6, 7})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2 tipos").arg(tipos::De(d).nombre).arg(n))) << int(d) << n;
    }
    void variosTiposImpuesto() {
        QFETCH(int, tipo);
        QFETCH(int, tipos);
        const tipos::TipoDocumento& t = tipos::De(tipos::Documento(tipo));
        const int tasas[] = {21, 10, 4, 5, 8, 18, 3};
        std::vector<pruebas::LineaPrueba> lineas;
        for (int k = 0; k < tipos; ++k)
            lineas.push_back({QStringLiteral("REF%1").arg(k), 1, 100, 0, double(tasas[k]), 0, 0, {{QStringLiteral("Descripcion"), Descripcion(k)}}});
        Documento(t, lineas);
        const QString pdf = QStringLiteral("tipos.pdf");
        QVERIFY(ImprimirEn(pdf, FormatoDe(t.nombre), kNumero));
        const std::vector<std::vector<pruebas::Palabra>> paginas = pruebas::PalabrasPorPagina(pdf);
        QCOMPARE(int(paginas.size()), 1);
        const std::vector<pruebas::Palabra>& palabras = paginas.front();

        // Each rate's row: "100,00", the rate and its amount (the rate's own
        // figure) on one baseline, one after the other.
        std::vector<double> alturas;
        for (int k = 0; k < tipos; ++k) {
            const QString fila = QStringLiteral("100,00 %1 %1,00").arg(tasas[k]);
            QVERIFY2(pruebas::Frase(palabras, fila), qPrintable(fila + QStringLiteral(" no está en\n") + Listado(palabras)));
            const QString cuota = QStringLiteral("%1,00").arg(tasas[k]);
            const auto p = std::find_if(palabras.begin(), palabras.end(), [&](const pruebas::Palabra& w) {
                return w.texto == cuota && w.x < 9 / 2.54 * 72 && w.y > 20 / 2.54 * 72;
            });
            QVERIFY2(p != palabras.end(), qPrintable(cuota));
            if (!alturas.empty()) QVERIFY2(p->y > alturas.back(), qPrintable(cuota));
            alturas.push_back(p->y);
        }
        const auto forma = std::find_if(palabras.begin(), palabras.end(), [](const pruebas::Palabra& w) { return w.texto == QLatin1String("Forma"); });
        QVERIFY(forma != palabras.end());
        QVERIFY2(forma->y > alturas.back(), qPrintable(QStringLiteral("%1 / %2").arg(forma->y).arg(alturas.back())));

        // No two words' boxes share more than a hairline.
        for (std::size_t i = 0; i < palabras.size(); ++i)
            for (std::size_t j = i + 1; j < palabras.size(); ++j) {
                const pruebas::Palabra& a = palabras[i];
                const pruebas::Palabra& b = palabras[j];
                const double ancho = std::min(a.xFin, b.xFin) - std::max(a.x, b.x);
                const double alto = std::min(a.yFin, b.yFin) - std::max(a.y, b.y);
                QVERIFY2(ancho <= 0.5 || alto <= 0.5,
                         qPrintable(QStringLiteral("«%1» (%2, %3) sobre «%4» (%5, %6)")
                                        .arg(a.texto).arg(a.x).arg(a.y).arg(b.texto).arg(b.x).arg(b.y)));
            }
    }

    // Every document names its issuer by the legal name, with the tax number
    // and the address, and its party by theirs; a reference of 13 characters
    // stays clear of the description: on the PDF as printed, and in the page
    // model as the recording printer measures it (0.6 em a character).
    void datosFiscalesYReferencia_data() {
        QTest::addColumn<int>("tipo");
        for (const tipos::TipoDocumento& t : tipos::TiposDocumento()) QTest::newRow(qPrintable(t.nombre)) << int(t.id);
    }
    void datosFiscalesYReferencia() {
        QFETCH(int, tipo);
        const tipos::TipoDocumento& t = tipos::De(tipos::Documento(tipo));
        const bool ventas = t.lado == tipos::Lado::Ventas;
        const auto linea = [](const QString& referencia, const char* descripcion) {
            return pruebas::LineaPrueba{referencia, 2, 10, 0, 21, 0, 0, {{QStringLiteral("Descripcion"), QString::fromUtf8(descripcion)}}};
        };
        Documento(t, {linea(kEan, "Tablero contrachapado"), linea(kMayusculas, "Panel hidrófugo")});
        const int formato = FormatoDe(t.nombre);
        const QString pdf = QStringLiteral("fiscal.pdf");
        QVERIFY(ImprimirEn(pdf, formato, kNumero));
        const auto paginas = pruebas::PalabrasPorPagina(pdf);
        QCOMPARE(int(paginas.size()), 1);
        const QString texto = Listado(paginas[0]);
        // Each on one baseline, word after word: the issuer's postal code
        // and town as one line, the party's name, address, code and town,
        // province and tax number inside the party's box.
        for (const QString& e : {pruebas::kNombreEmpresaPrueba, kRazonSocial, QStringLiteral("B12345678"), QString::fromUtf8("Calle del Serrín 4"),
                                 QStringLiteral("28014 Madrid"), QStringLiteral("Comunidad de Madrid")})
            QVERIFY2(pruebas::Frase(paginas[0], e), qPrintable(e + QString::fromUtf8(" no está en: ") + texto));
        const pruebas::Palabra cuadro = CuadroCabecera(formato);
        QVERIFY(cuadro.xFin > cuadro.x);
        for (const QString& e : {ventas ? kCliente : kProveedor, ventas ? QStringLiteral("B33000001") : QStringLiteral("A41000002"),
                                 QStringLiteral("Avenida del Roble 12"), QStringLiteral("33001 Oviedo"), QStringLiteral("Asturias")}) {
            const auto f = pruebas::Frase(paginas[0], e);
            QVERIFY2(f, qPrintable(e + QString::fromUtf8(" no está en: ") + texto));
            QVERIFY2(Dentro(*f, cuadro), qPrintable(QStringLiteral("%1 (%2, %3 - %4, %5) fuera del cuadro (%6, %7 - %8, %9)")
                                                        .arg(e).arg(f->x).arg(f->y).arg(f->xFin).arg(f->yFin)
                                                        .arg(cuadro.x).arg(cuadro.y).arg(cuadro.xFin).arg(cuadro.yFin)));
        }

        for (const auto& [referencia, descripcion] : {std::pair{kEan, QStringLiteral("Tablero")}, std::pair{kMayusculas, QStringLiteral("Panel")}}) {
            double fin = 0, inicio = 0;
            const QString falta = HuecoTrasPalabra(paginas[0], referencia, descripcion, &fin, &inicio);
            QVERIFY2(falta.isEmpty(), qPrintable(falta + QStringLiteral(": ") + texto));
            QVERIFY2(fin < inicio, qPrintable(QStringLiteral("%1 acaba en %2 pt, %3 empieza en %4 pt").arg(referencia).arg(fin).arg(descripcion).arg(inicio)));
        }

        std::vector<impresion::Primitiva> nada;
        impresion::SuperficieGrabada grabada(&nada);
        MetricasSuperficie metricas(grabada);
        const auto modelo = ComponerDocumento(formato, kNumero, false, metricas, EstadoImpresora{grabada.Fuente(), grabada.Color()});
        QVERIFY(modelo);
        for (const QString& referencia : {kEan, kMayusculas}) {
            const ElementoPagina* r = ElementoDetalle(*modelo, QStringLiteral("Articulo"), referencia);
            QVERIFY2(r, qPrintable(referencia));
            const ElementoPagina* d = nullptr;
            for (const ElementoPagina& e : modelo->paginas.at(0).elementos)
                if (e.zona == ZonaPagina::Detalle && e.campo == QLatin1String("Descripcion") && e.y == r->y) d = &e;
            QVERIFY(d && !d->texto.isEmpty());
            impresion::FuenteImpresion fuente;
            fuente.nombre = r->estilo.fuente;
            fuente.tamano = r->estilo.tamano.value_or(0);
            fuente.negrita = r->estilo.negrita;
            QCOMPARE(fuente.tamano, 8.0);
            const double ancho = metricas.AnchoTexto(fuente, referencia);
            QVERIFY2(r->x.Valor() + ancho < d->x.Valor(),
                     qPrintable(QStringLiteral("%1 + %2 cm no acaba antes de %3 cm").arg(r->x.Valor()).arg(ancho).arg(d->x.Valor())));
        }
    }

    // The ready invoice formats carry the company's Registro Mercantil entry,
    // and the work's name when the invoice names a work (nothing when not).
    void registroYObra_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("conObra");
        for (const auto t : {tipos::Documento::FacturasVenta, tipos::Documento::FacturasProForma})
            for (const bool obra : {true, false})
                QTest::newRow(qPrintable(tipos::De(t).nombre + (obra ? QStringLiteral(" con obra") : QStringLiteral(" sin obra"))))
                    << int(t) << obra;
    }
    void registroYObra() {
        QFETCH(int, tipo);
        QFETCH(bool, conObra);
        const tipos::TipoDocumento& t = tipos::De(tipos::Documento(tipo));
        const QString registro = QStringLiteral("R.M. Madrid, Tomo 1234, Folio 56, Hoja M-7890");
        const QString obra = QStringLiteral("Reforma Casa Rural");
        BaseDatosCompartida().Execute("UPDATE \"Datos Empresa\" SET \"Registro Mercantil\" = ?", {db::Valor(registro)});
        pruebas::Registro(QStringLiteral("Obras"), {{QStringLiteral("Codigo"), 7}, {QStringLiteral("Nombre"), obra}, {QStringLiteral("Cliente"), 1}});
        pruebas::Campos cabecera{{QStringLiteral("Fecha"), QDate(2026, 11, 15)}, {QStringLiteral("Cliente"), 1}};
        if (conObra) cabecera.emplace_back(QStringLiteral("Obra"), 7);
        pruebas::Documento(t.nombre, kNumero, cabecera, Lineas(1));
        std::vector<impresion::Primitiva> nada;
        impresion::SuperficieGrabada grabada(&nada);
        MetricasSuperficie metricas(grabada);
        const auto modelo = ComponerDocumento(FormatoDe(t.nombre), kNumero, false, metricas, EstadoImpresora{grabada.Fuente(), grabada.Color()});
        QVERIFY(modelo);
        const QStringList textos = pruebas::TextosPagina(*modelo);
        QVERIFY2(textos.contains(registro), qPrintable(textos.join(QStringLiteral(" | "))));
        QCOMPARE(textos.contains(obra), conObra);
        for (const QString& x : textos) QVERIFY2(!x.contains(QStringLiteral("NO EXISTE")), qPrintable(x));
    }

    // An invoice made of two delivery notes prints each note's heading and
    // its lines, and the notes' total.
    void facturaDeAlbaranes_data() {
        QTest::addColumn<int>("tipo");
        for (const tipos::TipoDocumento& t : tipos::TiposDocumento())
            if (t.movimientos) QTest::newRow(qPrintable(t.nombre)) << int(t.id);
    }
    void facturaDeAlbaranes() {
        QFETCH(int, tipo);
        const tipos::TipoDocumento& t = tipos::De(tipos::Documento(tipo));
        const bool ventas = t.lado == tipos::Lado::Ventas;
        const tipos::TipoDocumento& albaranes =
            tipos::De(ventas ? tipos::Documento::AlbaranesVenta : tipos::Documento::AlbaranesCompra);
        const pruebas::Campos tercero{{ventas ? QStringLiteral("Cliente") : QStringLiteral("Proveedor"), 1}};
        pruebas::Campos primera{{QStringLiteral("Fecha"), QDate(2026, 11, 2)}};
        primera.insert(primera.end(), tercero.begin(), tercero.end());
        pruebas::Campos segunda{{QStringLiteral("Fecha"), QDate(2026, 11, 20)}};
        segunda.insert(segunda.end(), tercero.begin(), tercero.end());
        pruebas::Documento(albaranes.nombre, 2600041, primera, Lineas(3, 1));
        pruebas::Documento(albaranes.nombre, 2600057, segunda, Lineas(2, 4));
        Documento(t, {{QStringLiteral("ALBARA2600041"), 0, 0, 0, 0, 0, 0, {}}, {QStringLiteral("ALBARA2600057"), 0, 0, 0, 0, 0, 0, {}}});
        const QStringList paginas = Imprimir(FormatoDe(t.nombre), kNumero);
        QCOMPARE(paginas.size(), 1);
        const QString& texto = paginas.first();
        QVERIFY2(texto.contains(QString::fromUtf8("Albarán nº 2600041 del 02-11-2026")), qPrintable(texto));
        QVERIFY(texto.contains(QString::fromUtf8("Albarán nº 2600057 del 20-11-2026")));
        QCOMPARE(Piezas(texto), (QStringList{Descripcion(1), Descripcion(2), Descripcion(3), Descripcion(4), Descripcion(5)}));
        QVERIFY(Aparece(texto, FormatearValor(db::Valor(12.1 * 5), 2)));
    }

    // A receipt or payment: its one page with the company, the party, the
    // amount and the cash box.
    void movimiento_data() {
        QTest::addColumn<int>("tabla");
        QTest::addColumn<QString>("tercero");
        for (const tipos::TablaMovimientos& m : tipos::TablasMovimientos()) {
            const QString nombre = m.titular == QLatin1String("Cliente")     ? kCliente
                                   : m.titular == QLatin1String("Proveedor") ? kProveedor
                                   : m.titular == QLatin1String("Empleado")  ? QStringLiteral("Luis Carpintero")
                                                                             : QStringLiteral("Ana Comercial");
            QTest::newRow(qPrintable(m.nombre)) << int(m.id) << nombre;
        }
    }
    void movimiento() {
        QFETCH(int, tabla);
        QFETCH(QString, tercero);
        const tipos::TablaMovimientos& m = tipos::De(tipos::Movimientos(tabla));
        Movimiento(m, 150.5f, QStringLiteral("Entrega a cuenta"));
        const QStringList paginas = Imprimir(FormatoDe(m.nombre), 2600101);
        QCOMPARE(paginas.size(), 1);
        const QString& texto = paginas.first();
        for (const QString& esperado : {pruebas::kNombreEmpresaPrueba, tercero, QStringLiteral("2600101"), QStringLiteral("2600001"),
                                        QStringLiteral("150,50"), QStringLiteral("CIENTO CINCUENTA"), QStringLiteral("30-12-2026"),
                                        QStringLiteral("Entrega a cuenta"), QStringLiteral("CAJA GENERAL")})
            QVERIFY2(texto.contains(esperado), qPrintable(esperado + QStringLiteral(" no está en:\n") + texto));
    }

    // A client receipt prints the client's postal code in five digits, and
    // nothing where the client has none.
    void codigoPostalDelRecibo_data() {
        QTest::addColumn<QVariant>("postal");
        QTest::addColumn<QString>("impreso");
        QTest::newRow("cuatro cifras") << QVariant(8001) << "08001";
        QTest::newRow("cero") << QVariant(0) << "";
        QTest::newRow("vacío") << QVariant() << "";
    }
    void codigoPostalDelRecibo() {
        QFETCH(QVariant, postal);
        QFETCH(QString, impreso);
        BaseDatosCompartida().Execute("UPDATE Clientes SET [Codigo Postal] = ? WHERE Codigo = 1",
                                      {postal.isValid() ? db::Valor(postal.toInt()) : db::Valor()});
        const tipos::TablaMovimientos& m = tipos::De(tipos::Movimientos::RecibosClientes);
        pruebas::Registro(m.nombre, {{m.clave, 2600101}, {m.titular, 1}, {m.documento, kNumero}, {QStringLiteral("Importe"), 150.5f},
                                     {QStringLiteral("Moneda"), std::int16_t(2)}, {QStringLiteral("Vencimiento"), QDate(2026, 12, 30)}});
        const QString pdf = QStringLiteral("recibo.pdf");
        QVERIFY(ImprimirEn(pdf, FormatoDe(m.nombre), 2600101));
        const auto paginas = pruebas::PalabrasPorPagina(pdf);
        QCOMPARE(int(paginas.size()), 1);
        const std::vector<pruebas::Palabra>& palabras = paginas[0];
        const QString texto = Listado(palabras);
        // The client's box: the address line, then under it the postal code
        // and the town on one baseline, the town right after the code, both
        // inside the box; without a code the town alone, in its own place.
        const auto calle = pruebas::Frase(palabras, QStringLiteral("Avenida del Roble 12"));
        QVERIFY2(calle, qPrintable(texto));
        const QString linea = (impreso + QStringLiteral(" Oviedo")).simplified();
        const auto poblacion = pruebas::Frase(palabras, linea);
        QVERIFY2(poblacion, qPrintable(linea + QStringLiteral(" no está en: ") + texto));
        const double renglon = calle->yFin - calle->y;
        QVERIFY2(poblacion->y >= calle->yFin - 0.5 && poblacion->y < calle->yFin + renglon,
                 qPrintable(QStringLiteral("%1 en %2 pt, el domicilio acaba en %3 pt").arg(linea).arg(poblacion->y).arg(calle->yFin)));
        if (impreso.isEmpty())
            QVERIFY2(poblacion->x > calle->x + 1, qPrintable(QStringLiteral("Oviedo en %1 pt, el domicilio en %2 pt").arg(poblacion->x).arg(calle->x)));
        else
            QVERIFY2(qAbs(poblacion->x - calle->x) <= 0.5, qPrintable(QStringLiteral("%1 en %2 pt, el domicilio en %3 pt").arg(impreso).arg(poblacion->x).arg(calle->x)));
        const pruebas::Palabra cuadro = CuadroCabecera(FormatoDe(m.nombre));
        QVERIFY(Dentro(*calle, cuadro));
        QVERIFY2(Dentro(*poblacion, cuadro), qPrintable(QStringLiteral("%1 acaba en %2 pt, el cuadro en %3 pt").arg(linea).arg(poblacion->xFin).arg(cuadro.xFin)));
        for (const pruebas::Palabra& w : palabras) QVERIFY2(w.texto != QLatin1String("00000"), qPrintable(texto));
    }

    // Every ready format of the document kinds and the receipt and payment
    // tables holds its fullest record (every field at its longest): each
    // text printed where laid out, none over another, none past its item's
    // box or the paper.
    void posicionesMasLargas_data() { FilasFormatosModelo(); }
    void posicionesMasLargas() {
        EXIGIR_FUENTES_IMPRESAS();
        QFETCH(int, tipo);
        QFETCH(int, tabla);
        MuestraMasLarga(tipo, tabla);
        const auto pagina = ImprimirMuestra(tipo, tabla, QStringLiteral("larga.pdf"));
        QVERIFY(pagina);
        QCOMPARE(int(pagina->palabras.size()), 1);
        QVERIFY(pagina->ancho > 0);
        // The fields at their longest are laid out on the page (and
        // FaltasDePosicion finds each one's words where it was laid out).
        const QStringList textos = pruebas::TextosPagina(pagina->modelo);
        QStringList largos{kNombreLargo, kRazonLarga, kTerceroLargo, kDomicilioLargo, kPoblacionLarga};
        if (tipo >= 0) largos << kDescripcionLarga << kReferenciaAncha;
        if (tipo == int(tipos::Documento::FacturasVenta) || tipo == int(tipos::Documento::FacturasProForma)) largos << kRegistroLargo << kObraLarga;
        if (tabla >= 0) largos << kConceptoLargo;
        for (const QString& l : largos) QVERIFY2(textos.contains(l), qPrintable(l + QStringLiteral(" no está en: ") + textos.join(QStringLiteral(" | "))));
        const QStringList faltas = FaltasDePosicion(*pagina);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
    }

    // The ready invoice, proforma, receipt and delivery note print their
    // words at the same places, to half a point, on this desk and on one
    // whose fontconfig knows the program's Liberation fonts alone: the page
    // does not take the host's other fonts (URW, DejaVu …).
    void mismasPosicionesSoloConLiberation_data() {
        FilasFormatosModelo({tipos::De(tipos::Documento::FacturasVenta).nombre, tipos::De(tipos::Documento::FacturasProForma).nombre,
                             tipos::De(tipos::Documento::AlbaranesVenta).nombre, tipos::De(tipos::Movimientos::RecibosClientes).nombre});
    }
    void mismasPosicionesSoloConLiberation() {
        EXIGIR_FUENTES_IMPRESAS();
        QFETCH(int, tipo);
        QFETCH(int, tabla);
        MuestraMasLarga(tipo, tabla);
        const QString pdf = QStringLiteral("liberation.pdf");
        const auto pagina = ImprimirMuestra(tipo, tabla, pdf);
        QVERIFY(pagina);
        const QByteArray salida = qgetenv("BREVANTILO_PALABRAS_EN");
        if (!salida.isEmpty()) {
            // The run on the other desk: its words for the first run to compare.
            // Qt names its generic families itself whatever fontconfig has.
            const QStringList genericas{QStringLiteral("Monospace"), QStringLiteral("Sans Serif"), QStringLiteral("Serif")};
            for (const QString& familia : QFontDatabase::families())
                QVERIFY2(familia.startsWith(QStringLiteral("Liberation")) || genericas.contains(familia), qPrintable(familia));
            QFile f(QFile::decodeName(salida));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            for (const pruebas::Palabra& w : pagina->palabras.front())
                f.write(QStringLiteral("%1\t%2\t%3\t%4\t%5\n").arg(w.texto).arg(w.x).arg(w.y).arg(w.xFin).arg(w.yFin).toUtf8());
            return;
        }
        const QString carpeta = QStringLiteral("/usr/share/fonts/truetype/liberation2");
        if (!QFileInfo::exists(carpeta + QStringLiteral("/LiberationSans-Regular.ttf")))
            QFAIL(qPrintable(QStringLiteral("Falta %1 (paquete %2)").arg(carpeta, sistema::kPaqueteFuentes)));
        const QString conf = QDir::current().absoluteFilePath(QStringLiteral("solo-liberation.conf"));
        {
            QFile f(conf);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The Liberation folder the one folder of fonts, with the
            // system's rules (its rendering settings too): a desk that has
            // installed no other font.
            f.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n"
                                   "  <dir>%1</dir>\n  <cachedir>%2</cachedir>\n"
                                   "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n</fontconfig>\n")
                        .arg(carpeta, QDir::current().absoluteFilePath(QStringLiteral("cache-fuentes")))
                        .toUtf8());
        }
        const QString palabras = QDir::current().absoluteFilePath(QStringLiteral("palabras-liberation.txt"));
        QFile::remove(palabras);
        QProcess p;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("FONTCONFIG_FILE"), conf);
        entorno.insert(QStringLiteral("BREVANTILO_PALABRAS_EN"), palabras);
        p.setProcessEnvironment(entorno);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--clase"), QStringLiteral("PruebaFormatosModeloPdf"),
                 QStringLiteral("mismasPosicionesSoloConLiberation:") + QString::fromUtf8(QTest::currentDataTag())});
        QVERIFY(p.waitForFinished(120000));
        const QString registro = QString::fromUtf8(p.readAll());
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, qPrintable(registro));
        QFile f(palabras);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(registro));
        std::vector<pruebas::Palabra> otras;
        for (const QString& linea : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList c = linea.split(QLatin1Char('\t'));
            QCOMPARE(c.size(), 5);
            otras.push_back({c[0], c[1].toDouble(), c[2].toDouble(), c[3].toDouble(), c[4].toDouble()});
        }
        const std::vector<pruebas::Palabra>& estas = pagina->palabras.front();
        QCOMPARE(otras.size(), estas.size());
        for (std::size_t k = 0; k < estas.size(); ++k) {
            const pruebas::Palabra& a = estas[k];
            const pruebas::Palabra& b = otras[k];
            const double desvio = std::max({qAbs(a.x - b.x), qAbs(a.y - b.y), qAbs(a.xFin - b.xFin), qAbs(a.yFin - b.yFin)});
            QVERIFY2(a.texto == b.texto && desvio <= 0.5,
                     qPrintable(QStringLiteral("«%1» (%2, %3 - %4, %5) aquí, «%6» (%7, %8 - %9, %10) solo con Liberation")
                                    .arg(a.texto).arg(a.x).arg(a.y).arg(a.xFin).arg(a.yFin)
                                    .arg(b.texto).arg(b.x).arg(b.y).arg(b.xFin).arg(b.yFin)));
        }
    }
};

REGISTRAR_PRUEBA(PruebaFormatosModeloPdf)

}  // namespace PRUEBA_UNICA

#include "tst_FormatosModeloPdf.moc"
