// The model file's ready formats through the real print run into a PDF file,
// read back with pdftotext: each kind's party, lines and total, the lines
// carried over page after page with the header on each and the foot on the
// last, the notes of an invoice made of them, a receipt's one page.

#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/printer/ImpresionQt.h"
#include "printing/modImprimirDocumento.h"
#include "support/Pdf.h"
#include "support/EmpresaPrueba.h"
#include "support/FormatosPrueba.h"
#include "support/Pruebas.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <cmath>

namespace {

constexpr int kNumero = 2600001;
const QString kCliente = QStringLiteral("Maderas del Norte S.L.");
const QString kProveedor = QStringLiteral("Tableros del Sur S.A.");

// The company of the tests, made from the model file: its data, a client,
// a supplier, an agent and an employee.
QString PlantillaEmpresaModelo() {
    return pruebas::Plantilla(QStringLiteral("empresa del modelo.MDB"), [](const QString& f) {
        pruebas::CopiarPlantilla(pruebas::ModeloSembrado(), f);
        const pruebas::OtraEmpresaCompartida en(f);
        pruebas::Registro(QStringLiteral("Datos Empresa"), {{QStringLiteral("Codigo"), 1},
                                                            {QStringLiteral("Nombre"), pruebas::kNombreEmpresaPrueba},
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
                   .Scalar(QStringLiteral("SELECT Codigo FROM [Formatos Impresion Documentos] WHERE Fichero = ? ORDER BY Codigo"),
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

// Prints the record through the format into a PDF file and reads it back.
QStringList Imprimir(int formato, int numero) {
    const QString pdf = QStringLiteral("modelo.pdf");
    QFile::remove(pdf);
    impresion::ProveedorQt proveedor;
    {
        auto s = proveedor.AbrirPdf(pdf);
        if (!ImprimirDocumento(formato, numero, false, s.get())) return {};
    }
    return TextosDePaginas(pdf);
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
};

REGISTRAR_PRUEBA(PruebaFormatosModeloPdf)

#include "tst_FormatosModeloPdf.moc"
