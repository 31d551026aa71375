// The model file's ready formats through the real print run into a PDF file,
// read back with pdftotext: each kind's issuer and party by legal name, tax
// number and address, a full reference clear of the description, the lines
// and total, the lines carried over page after page with the header on each
// and the foot on the last, the notes of an invoice made of them, a
// receipt's one page.

#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/printer/ImpresionGrabada.h"
#include "platform/printer/ImpresionQt.h"
#include "printing/modImprimirDocumento.h"
#include "support/Pdf.h"
#include "support/EmpresaPrueba.h"
#include "support/FormatosPrueba.h"
#include "support/Pruebas.h"

#include <QDate>
#include <QFile>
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

// The page's lines as a reader sees them, top to bottom: the words whose
// tops stand level, left to right, joined by blanks; only the words from
// 'desde' points rightwards. Texts set apart on one line stay one line,
// however wide the gap pdftotext's reading order would break it at.
QStringList Renglones(std::vector<pruebas::Palabra> palabras, double desde = 0) {
    std::erase_if(palabras, [&](const pruebas::Palabra& p) { return p.x < desde - 0.5; });
    std::stable_sort(palabras.begin(), palabras.end(), [](const pruebas::Palabra& a, const pruebas::Palabra& b) { return a.y < b.y; });
    QStringList r;
    for (auto inicio = palabras.begin(); inicio != palabras.end();) {
        const auto fin = std::find_if(inicio, palabras.end(), [&](const pruebas::Palabra& p) { return p.y - inicio->y > 1; });
        std::stable_sort(inicio, fin, [](const pruebas::Palabra& a, const pruebas::Palabra& b) { return a.x < b.x; });
        QStringList renglon;
        for (auto p = inicio; p != fin; ++p) renglon << p->texto;
        r << renglon.join(QLatin1Char(' '));
        inicio = fin;
    }
    return r;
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

        // The detail rows hold 32 lines a page at most: 13,7 cm at 0,444 cm a row.
        QVERIFY2(paginas.size() >= int(std::ceil(lineas / 32.0)), qPrintable(QString::number(paginas.size())));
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

        // Each rate's row: "100,00", the rate and its amount (the rate's own figure) on one line.
        const QStringList renglones = Renglones(palabras);
        std::vector<double> alturas;
        for (int k = 0; k < tipos; ++k) {
            const QString fila = QStringLiteral("100,00 %1 %1,00").arg(tasas[k]);
            const auto r = std::find_if(renglones.begin(), renglones.end(), [&](const QString& l) { return l.contains(fila); });
            QVERIFY2(r != renglones.end(), qPrintable(fila + QStringLiteral(" no está en\n") + renglones.join(QLatin1Char('\n'))));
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
        const QString texto = Renglones(paginas[0]).join(QLatin1Char('\n'));
        QStringList esperados{pruebas::kNombreEmpresaPrueba, kRazonSocial, QStringLiteral("B12345678"), QString::fromUtf8("Calle del Serrín 4"),
                              QStringLiteral("28014 Madrid"), QStringLiteral("Comunidad de Madrid")};
        esperados << (ventas ? kCliente : kProveedor) << (ventas ? QStringLiteral("B33000001") : QStringLiteral("A41000002"))
                  << QStringLiteral("Avenida del Roble 12") << QStringLiteral("33001 Oviedo") << QStringLiteral("Asturias");
        for (const QString& e : esperados) QVERIFY2(texto.contains(e), qPrintable(e + QString::fromUtf8(" no está en: ") + texto));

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
            QCOMPARE(fuente.tamano, 9.0);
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
        pruebas::Registro(m.nombre, {{m.clave, 2600101},
                                     {m.titular, 1},
                                     {m.documento, kNumero},
                                     {QStringLiteral("Importe"), 150.5f},
                                     {QStringLiteral("Moneda"), std::int16_t(2)},
                                     {QStringLiteral("Caja"), 1},
                                     {QStringLiteral("Fecha Libramiento"), QDate(2026, 11, 15)},
                                     {QStringLiteral("Vencimiento"), QDate(2026, 12, 30)},
                                     {QStringLiteral("Descripcion"), QStringLiteral("Entrega a cuenta")}});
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
        const QString texto = Renglones(paginas[0]).join(QLatin1Char('\n'));
        // The client's box: the address line, then the postal code and the town.
        const auto calle = std::find_if(paginas[0].begin(), paginas[0].end(), [](const pruebas::Palabra& p) { return p.texto == QLatin1String("Avenida"); });
        QVERIFY2(calle != paginas[0].end(), qPrintable(texto));
        const QStringList lineas = Renglones(paginas[0], calle->x);
        const qsizetype domicilio = lineas.indexOf(QStringLiteral("Avenida del Roble 12"));
        QVERIFY2(domicilio >= 0, qPrintable(lineas.join(QLatin1Char('\n'))));
        QCOMPARE(lineas.value(domicilio + 1), (impreso + QStringLiteral(" Oviedo")).simplified());
        QVERIFY2(!texto.contains(QRegularExpression(QStringLiteral("\\b00000\\b"))), qPrintable(texto));
    }
};

REGISTRAR_PRUEBA(PruebaFormatosModeloPdf)

}  // namespace PRUEBA_UNICA

#include "tst_FormatosModeloPdf.moc"
