// The totals of the document on screen as a function of the lines' and the
// header's texts: no window, no file.

#include "documents/design/TotalesPantalla.h"

#include "core/modVariablesPublicas.h"
#include "support/EmpresaPrueba.h"
#include "support/Pruebas.h"

namespace PRUEBA_UNICA {

namespace {

// A line as typed: "cantidad|precio|dto|iva|re", or "Total Partida".
LineasDocumento::Fila Linea(const QString& texto) {
    LineasDocumento::Fila f;
    if (texto == lineas::kTotalPartida) {
        f.celdas[lineas::kDescripcion] = texto;
        return f;
    }
    const QStringList p = texto.split(QLatin1Char('|'));
    f.celdas[lineas::kCantidad] = p.value(0);
    f.celdas[lineas::kPrecio] = p.value(1);
    f.celdas[lineas::kDescuento] = p.value(2);
    f.celdas[lineas::kIVA] = p.value(3);
    f.celdas[lineas::kRE] = p.value(4);
    return f;
}

// A delivery note's early-payment row: Cantidad -1 times the discount.
LineasDocumento::Fila FilaDtoPP(const QString& importe) {
    LineasDocumento::Fila f;
    f.celdas[lineas::kDescripcion] = QStringLiteral("Dto. PP: 10% s/ 60,10");
    f.celdas[lineas::kCantidad] = QStringLiteral("-1");
    f.celdas[lineas::kPrecio] = importe;
    return f;
}

// A row as shown with the currency of its amounts last: "cantidad|precio|dto|iva|re|moneda",
// "Total Partida|moneda" or "Dto. PP|precio|moneda" (a delivery note's early-payment row).
LineasDocumento::Fila LineaEnMoneda(const QString& texto) {
    QStringList p = texto.split(QLatin1Char('|'));
    const int moneda = p.takeLast().toInt();
    LineasDocumento::Fila f = p.value(0) == QLatin1String("Dto. PP") ? FilaDtoPP(p.value(1)) : Linea(p.join(QLatin1Char('|')));
    f.moneda = moneda;
    if (moneda != 0) f.origen = 1500042;
    return f;
}

std::vector<LineasDocumento::Fila> Lineas(const QStringList& textos) {
    std::vector<LineasDocumento::Fila> filas;
    for (const QString& t : textos) filas.push_back(Linea(t));
    return filas;
}

// The tax table as "base/iva/importe/re/importe" rows.
QStringList Bases(const FigurasPantalla& f) {
    QStringList r;
    for (const FilaBases& b : f.bases) r << QStringList{b.base, b.iva, b.importeIVA, b.re, b.importeRE}.join(QLatin1Char('/'));
    return r;
}

}  // namespace

class PruebaTotalesPantalla : public QObject {
    Q_OBJECT

private slots:
    void init() {
        pruebas::ReiniciarVariables();
        pruebas::MonedaEnEuros();
    }

    void totales_data() {
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QString>("descuentoPP");
        QTest::addColumn<QStringList>("importes");
        QTest::addColumn<QString>("pie");  // bruto dtos pp neto | bases iva re | total
        QTest::addColumn<QStringList>("bases");
        QTest::newRow("descuento de línea") << QStringList{"2|10,00|10|21|0"} << "" << QStringList{"18,00"}
                                            << "20,00 2,00 0,00 18,00 | 18,00 3,78 0,00 | 21,78" << QStringList{"18,00/21/3,78//"};
        QTest::newRow("aumento F7") << QStringList{"1|100,00|-10|21|0"} << "" << QStringList{"110,00"}
                                    << "100,00 -10,00 0,00 110,00 | 110,00 23,10 0,00 | 133,10" << QStringList{"110,00/21/23,10//"};
        // The 0 % line holds the first bucket until the 21 % line takes it over.
        QTest::newRow("0 % y luego 21 %") << QStringList{"1|10,00|0|0|0", "1|20,00|0|21|0"} << "" << QStringList{"10,00", "20,00"}
                                          << "30,00 0,00 0,00 30,00 | 20,00 4,20 0,00 | 34,20" << QStringList{"20,00/21/4,20//"};
        QTest::newRow("sólo 0 %") << QStringList{"1|100,00|0|0|0"} << "" << QStringList{"100,00"}
                                  << "100,00 0,00 0,00 100,00 | 0,00 0,00 0,00 | 100,00" << QStringList{};
        QTest::newRow("RE en la fila del IVA") << QStringList{"1|100,00|0|21|5,2"} << "" << QStringList{"100,00"}
                                               << "100,00 0,00 0,00 100,00 | 100,00 21,00 5,20 | 126,20"
                                               << QStringList{"100,00/21/21,00/5,2/5,20"};
        // A RE base that matches no IVA row gets its own row, counted in the bases.
        QTest::newRow("RE solo") << QStringList{"1|100,00|0|21|0", "1|50,00|0|21|1,4"} << "" << QStringList{"100,00", "50,00"}
                                 << "150,00 0,00 0,00 150,00 | 200,00 31,50 0,70 | 182,20"
                                 << QStringList{"150,00/21/31,50//", "50,00///1,4/0,70"};
        QTest::newRow("pronto pago 2 %") << QStringList{"1|100,00|0|21|0"} << "2" << QStringList{"100,00"}
                                         << "100,00 0,00 2,00 98,00 | 98,00 20,58 0,00 | 118,58" << QStringList{"98,00/21/20,58//"};
        QTest::newRow("subtotales") << QStringList{"1|10,00|0|21|0", "1|20,00|0|21|0", "Total Partida", "1|5,00|0|21|0", "Total Partida"}
                                    << "" << QStringList{"10,00", "20,00", "30,00", "5,00", "5,00"}
                                    << "35,00 0,00 0,00 35,00 | 35,00 7,35 0,00 | 42,35" << QStringList{"35,00/21/7,35//"};
        QTest::newRow("fila vacía") << QStringList{"||||"} << "" << QStringList{"0,00"} << "0,00 0,00 0,00 0,00 | 0,00 0,00 0,00 | 0,00"
                                    << QStringList{};
        // 0,5 x 0,21 = 0,105 beside 40,88 all off: the net is 0,105 exactly, 0,11.
        QTest::newRow("medio céntimo junto a una línea al 100 %")
            << QStringList{"0,5|0,21|0|0|0", "1|40,88|100|21|0"} << "" << QStringList{"0,11", "0,00"}
            << "40,99 40,88 0,00 0,11 | 0,00 0,00 0,00 | 0,11" << QStringList{"0,00/21/0,00//"};
        QTest::newRow("texto que no es número") << QStringList{"dos|10,00|x|21|0"} << "abc" << QStringList{"0,00"}
                                                << "0,00 0,00 0,00 0,00 | 0,00 0,00 0,00 | 0,00" << QStringList{"0,00/21/0,00//"};
    }
    void totales() {
        QFETCH(QStringList, lineas);
        QFETCH(QString, descuentoPP);
        QFETCH(QStringList, importes);
        QFETCH(QString, pie);
        QFETCH(QStringList, bases);
        CabeceraTotales c;
        c.descuentoPP = descuentoPP;
        const FigurasPantalla f = TotalesPantalla(Lineas(lineas), c);
        QCOMPARE(QStringList(f.importes.begin(), f.importes.end()), importes);
        const QString visto = QStringList{f.sumaBruto, f.dtosLineales, f.importeDtoPP, f.sumaNeto}.join(QLatin1Char(' ')) +
                              QStringLiteral(" | ") + QStringList{f.sumaBases, f.sumaIVA, f.sumaRE}.join(QLatin1Char(' ')) +
                              QStringLiteral(" | ") + f.total;
        QCOMPARE(visto, pie);
        QCOMPARE(Bases(f), bases);
    }

    // Only the subtotal lines' amounts are bold.
    void subtotalesEnNegrita() {
        const FigurasPantalla f =
            TotalesPantalla(Lineas({"1|10,00|0|21|0", "Total Partida", "total partida", "Total Partida "}), CabeceraTotales{});
        QCOMPARE(std::vector<bool>(f.negrita), (std::vector<bool>{false, true, false, false}));
    }

    // Expenses and shipping count as shown; the commission takes the total
    // or the sum of the bases.
    void gastosYComision_data() {
        QTest::addColumn<bool>("sobreTotal");
        QTest::addColumn<QString>("comision");
        QTest::newRow("sobre el total") << true << "6,55";
        QTest::newRow("sobre la base imponible") << false << "5,00";
    }
    void gastosYComision() {
        QFETCH(bool, sobreTotal);
        QFETCH(QString, comision);
        CabeceraTotales c;
        c.gastos = QStringLiteral("5,50");
        c.portes = QStringLiteral("4,50");
        c.comision = QStringLiteral("5");
        c.comisionSobreTotal = sobreTotal;
        const FigurasPantalla f = TotalesPantalla(Lineas({"1|100,00|0|21|0"}), c);
        QCOMPARE(f.total, QStringLiteral("131,00"));
        QCOMPARE(f.comision, comision);
    }

    // The total in the other currency: 100,00 euros are 16.639 pesetas with
    // no peseta decimals; a document in pesetas shows its euros.
    void otraMoneda_data() {
        QTest::addColumn<bool>("secundaria");
        QTest::addColumn<QString>("otra");
        QTest::newRow("euros a pesetas") << false << "16.639";
        QTest::newRow("pesetas a euros") << true << "0,60";
    }
    void otraMoneda() {
        QFETCH(bool, secundaria);
        QFETCH(QString, otra);
        CabeceraTotales c;
        c.enMonedaSecundaria = secundaria;
        const FigurasPantalla f = TotalesPantalla(Lineas({"1|100,00|0|0|0"}), c);
        QCOMPARE(f.total, QStringLiteral("100,00"));
        QCOMPARE(f.otraMoneda, otra);
    }

    // A delivery note's rows in the other currency show their own amounts
    // with their currency's decimals and count converted at 166,386 (a
    // subtotal in its row's currency): 16.639 pesetas are 100,0024 euros, 10
    // euros 1.663,86 pesetas. A document in pesetas shows its foot with the
    // peseta decimals (none here), as its calculated total rounds it.
    void albaranDeOtraMoneda_data() {
        QTest::addColumn<int>("moneda");  // the document's
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QStringList>("importes");
        QTest::addColumn<QString>("pie");  // bruto dtos pp neto | bases iva | total
        QTest::addColumn<QStringList>("bases");
        QTest::newRow("misma moneda") << 2 << QStringList{"1|50,00|0|21|0|0", "1|100,00|10|21|0|2"} << QStringList{"50,00", "90,00"}
                                      << "150,00 10,00 0,00 140,00 | 140,00 29,40 | 169,40" << QStringList{"140,00/21/29,40//"};
        QTest::newRow("pesetas en euros") << 2 << QStringList{"1|50,00|0|21|0|0", "1|16.639|10|21|0|1"} << QStringList{"50,00", "14.975"}
                                          << "150,00 10,00 0,00 140,00 | 140,00 29,40 | 169,40" << QStringList{"140,00/21/29,40//"};
        QTest::newRow("euros en pesetas") << 1 << QStringList{"1|1.000|0|21|0|0", "1|10,00|10|21|0|2"} << QStringList{"1.000", "9,00"}
                                          << "2.664 166 0 2.497 | 2.497 524 | 3.021" << QStringList{"2.497/21/524//"};
        // The own line, a peseta note closed by its subtotal, a euro note at 10 %.
        QTest::newRow("albaranes mezclados")
            << 2 << QStringList{"1|50,00|0|21|0|0", "1|16.639|10|21|0|1", "1|1.664|0|21|0|1", "Total Partida|1", "2|25,00|0|10|0|2"}
            << QStringList{"50,00", "14.975", "1.664", "24.958", "50,00"} << "210,00 10,00 0,00 200,00 | 200,00 36,50 | 236,50"
            << QStringList{"150,00/21/31,50//", "50,00/10/5,00//"};
        // A euro note's early-payment row (in the main currency) in an invoice
        // in pesetas: 999,98 pesetas, 10 % of the gross at two discount decimals.
        QTest::newRow("pronto pago en euros") << 1 << QStringList{"1|10.000|0|21|0|0", "Dto. PP|6,01|2"} << QStringList{"10.000", "-6,01"}
                                              << "10.000 0 1.000 9.000 | 9.000 1.890 | 10.890" << QStringList{"9.000/21/1.890//"};
    }
    void albaranDeOtraMoneda() {
        QFETCH(int, moneda);
        QFETCH(QStringList, lineas);
        QFETCH(QStringList, importes);
        QFETCH(QString, pie);
        QFETCH(QStringList, bases);
        std::vector<LineasDocumento::Fila> filas;
        for (const QString& t : lineas) filas.push_back(LineaEnMoneda(t));
        CabeceraTotales c;
        c.moneda = moneda;
        c.enMonedaSecundaria = moneda == 1;
        const FigurasPantalla f = TotalesPantalla(filas, c);
        QCOMPARE(QStringList(f.importes.begin(), f.importes.end()), importes);
        const QString visto = QStringList{f.sumaBruto, f.dtosLineales, f.importeDtoPP, f.sumaNeto}.join(QLatin1Char(' ')) +
                              QStringLiteral(" | ") + QStringList{f.sumaBases, f.sumaIVA}.join(QLatin1Char(' ')) + QStringLiteral(" | ") +
                              f.total;
        QCOMPARE(visto, pie);
        QCOMPARE(Bases(f), bases);
    }

    // Each delivery note's early-payment rows take its own rows' bases down
    // ("origen|cantidad|precio|dto|iva|re" or "origen|Dto. PP|importe"; origen
    // 0 is the document's own row).
    void prontoPagoDeCadaAlbaran_data() {
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QString>("pie");  // pp-box importePP neto | bases iva | total
        QTest::addColumn<QStringList>("bases");
        // 100 at 21 % less its note's 10,00 and 100 at 4 % with none.
        QTest::newRow("uno con pronto pago y otro sin")
            << QStringList{"1|1|100,00|0|21|0", "1|Dto. PP|10,00", "2|1|100,00|0|4|0"} << "5,00 10,00 190,00 | 190,00 22,90 | 212,90"
            << QStringList{"90,00/21/18,90//", "100,00/4/4,00//"};
        // 90,00 + 49,00 at 21 %, not 7,33 % off 150,00.
        QTest::newRow("los dos con pronto pago, mismo tipo")
            << QStringList{"1|1|100,00|0|21|0", "1|Dto. PP|10,00", "2|1|50,00|0|21|0", "2|Dto. PP|1,00"}
            << "7,33 11,00 139,00 | 139,00 29,19 | 168,19" << QStringList{"139,00/21/29,19//"};
        // As a saved document shows its notes' rows again: its own rows, a
        // heading before each note's and the kept early-payment row (Alto -1,
        // its discount as Cantidad) after them.
        QTest::newRow("guardada sobre sus albaranes")
            << QStringList{"0|Cabecera", "0|1|100,00|0|21|0", "0|Guardada|10,00", "0|Cabecera", "0|1|100,00|0|4|0"}
            << "5,00 10,00 190,00 | 190,00 22,90 | 212,90" << QStringList{"90,00/21/18,90//", "100,00/4/4,00//"};
        // The document's own row takes no note's discount.
        QTest::newRow("fila propia y albarán con pronto pago")
            << QStringList{"0|1|20,00|0|4|0", "1|1|100,00|0|21|0", "1|Dto. PP|10,00"} << "8,33 10,00 110,00 | 110,00 19,70 | 129,70"
            << QStringList{"20,00/4/0,80//", "90,00/21/18,90//"};
    }
    void prontoPagoDeCadaAlbaran() {
        QFETCH(QStringList, lineas);
        QFETCH(QString, pie);
        QFETCH(QStringList, bases);
        gDecimalesDescuento = 2;
        std::vector<LineasDocumento::Fila> filas;
        for (const QString& t : lineas) {
            QStringList p = t.split(QLatin1Char('|'));
            const int origen = p.takeFirst().toInt();
            LineasDocumento::Fila f = p.value(0) == QLatin1String("Dto. PP") ? FilaDtoPP(p.value(1)) : Linea(p.join(QLatin1Char('|')));
            if (p.value(0) == QLatin1String("Cabecera")) {
                f = LineasDocumento::Fila{};
                f.celdas[lineas::kDescripcion] = QStringLiteral("Albarán nº 15/00042 del 03-06-2015");
            } else if (p.value(0) == QLatin1String("Guardada")) {
                f = FilaDtoPP(QStringLiteral("0,00"));
                f.celdas[lineas::kAlto] = QStringLiteral("-1");
                f.celdas[lineas::kCantidad] = p.value(1);
            }
            f.origen = origen;
            filas.push_back(f);
        }
        CabeceraTotales c;
        c.moneda = 2;
        const FigurasPantalla f = TotalesPantalla(filas, c);
        const QString visto = QStringList{f.descuentoPP, f.importeDtoPP, f.sumaNeto}.join(QLatin1Char(' ')) + QStringLiteral(" | ") +
                              QStringList{f.sumaBases, f.sumaIVA}.join(QLatin1Char(' ')) + QStringLiteral(" | ") + f.total;
        QCOMPARE(visto, pie);
        QCOMPARE(Bases(f), bases);
    }

    // Ten rates fill the buckets; an eleventh's tax is missing from the total.
    void onceTipos() {
        QStringList l;
        for (int i = 1; i <= 11; ++i) l << QStringLiteral("1|100,00|0|%1|0").arg(i);
        const FigurasPantalla f = TotalesPantalla(Lineas(l), CabeceraTotales{});
        QCOMPARE(f.bases.size(), std::size_t(10));
        QCOMPARE(f.sumaNeto, QStringLiteral("1.100,00"));
        QCOMPARE(f.sumaIVA, QStringLiteral("55,00"));
        QCOMPARE(f.total, QStringLiteral("1.155,00"));
    }

    // The retention comes off the total and the commission follows it; the
    // early-payment rows of an invoice's delivery notes replace the box's
    // percentage ("ppf" rows: cantidad -1, precio the note's discount).
    void retencionYProntoPago_data() {
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QString>("descuentoPP");
        QTest::addColumn<QString>("retencion");
        QTest::addColumn<QString>("pie");  // dtoPP-box importePP neto | bases iva | retención total comisión
        QTest::newRow("retención 15 % de 1000") << QStringList{"1|1000,00|0|21|0"} << "" << "15"
                                                << " 0,00 1.000,00 | 1.000,00 210,00 | 150,00 1.060,00 106,00";
        QTest::newRow("retención vacía") << QStringList{"1|1000,00|0|21|0"} << "" << ""
                                         << " 0,00 1.000,00 | 1.000,00 210,00 | 0,00 1.210,00 121,00";
        // A 0 % line is no base: nothing is withheld from it.
        QTest::newRow("retención sin la línea al 0 %") << QStringList{"1|1000,00|0|21|0", "1|500,00|0|0|0"} << "" << "15"
                                                       << " 0,00 1.500,00 | 1.000,00 210,00 | 150,00 1.560,00 156,00";
        QTest::newRow("dos filas de pronto pago") << QStringList{"1|100,00|0|21|0", "1|100,00|0|21|0", "ppf|2,00", "ppf|1,00"} << "5" << ""
                                                  << "1,50 3,00 197,00 | 197,00 41,37 | 0,00 238,37 23,84";
        // With no discount decimals the box shows 2 and the bases lose 2 %, the discount stays 3,00.
        QTest::newRow("pronto pago redondeado") << QStringList{"1|100,00|0|21|0", "1|100,00|0|21|0", "ppf|2,00", "ppf|1,00", "dec0"} << "" << ""
                                                << "2 3,00 197,00 | 196,00 41,16 | 0,00 238,16 23,82";
        // Nothing to take the percentage of: the box shows 0, the discount stays the rows'.
        QTest::newRow("pronto pago sin bruto") << QStringList{"ppf|2,00"} << "" << ""
                                               << "0,00 2,00 -2,00 | 0,00 0,00 | 0,00 -2,00 -0,20";
    }
    void retencionYProntoPago() {
        QFETCH(QStringList, lineas);
        QFETCH(QString, descuentoPP);
        QFETCH(QString, retencion);
        QFETCH(QString, pie);
        gDecimalesDescuento = 2;
        std::vector<LineasDocumento::Fila> filas;
        for (const QString& t : lineas) {
            if (t == QLatin1String("dec0")) {
                gDecimalesDescuento = 0;
                continue;
            }
            if (!t.startsWith(QLatin1String("ppf|"))) {
                filas.push_back(Linea(t));
                continue;
            }
            LineasDocumento::Fila f = FilaDtoPP(t.mid(4));
            f.origen = 1500042;
            filas.push_back(f);
        }
        CabeceraTotales c;
        c.descuentoPP = descuentoPP;
        c.retencion = retencion;
        c.comision = QStringLiteral("10");
        const FigurasPantalla f = TotalesPantalla(filas, c);
        const QString visto = QStringList{f.descuentoPP, f.importeDtoPP, f.sumaNeto}.join(QLatin1Char(' ')) + QStringLiteral(" | ") +
                              QStringList{f.sumaBases, f.sumaIVA}.join(QLatin1Char(' ')) + QStringLiteral(" | ") +
                              QStringList{f.importeRetencion, f.total, f.comision}.join(QLatin1Char(' '));
        QCOMPARE(visto, pie);
    }
};

REGISTRAR_PRUEBA(PruebaTotalesPantalla)

}  // namespace PRUEBA_UNICA

#include "tst_TotalesPantalla.moc"
