// Figures typed into a document's lines and header, through the sales and
// purchase windows: what a line stores is what its cell shows and the
// document bills (a quantity at the company's quantity decimals); a number a
// Single field would store as another, and a discount outside 0 to 100, are
// refused with a message before anything is saved; an impossible date says
// "Fecha incorrecta." as the date box does.

#include "app/Composicion.h"
#include "calc/modTotales.h"
#include "core/modFormato.h"
#include "documents/design/CicloDocumento.h"
#include "documents/design/LineasDocumento.h"
#include "documents/design/RejillaLineas.h"
#include "documents/design/frmDocumento.h"
#include "support/AccionesPrueba.h"
#include "support/CasosVentana.h"
#include "support/DocumentosPrueba.h"
#include "support/PruebaConPrincipal.h"
#include "support/Pruebas.h"

#include <QApplication>
#include <QLineEdit>

namespace PRUEBA_UNICA {

namespace cifras_linea {

const QString kSiete = QStringLiteral("El número %1 no cabe en este campo, que guarda unas siete cifras. Escríbalo con menos cifras.");
const QString kFueraDeRango = QStringLiteral("El descuento debe estar entre 0 y 100.");

const char* const kCampos[lineas::kColumnas] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                nullptr, "Cantidad", "Precio", "Descuento"};

}  // namespace cifras_linea

class PruebaCifrasLinea : public PruebaConPrincipal {
    Q_OBJECT

    // A new document of the kind for party 7 with one line of TAB (10,00 a
    // unit), the cursor on that line.
    frmDocumento* NuevoConTablero(const QString& ventana, const QString& tipo) {
        const bool ventas = ventana == QLatin1String("frmDocVentas");
        if (ventas) pruebas::ArticulosDeVenta();
        else pruebas::ArticulosDeCompra();
        pruebas::Registro(ventas ? QStringLiteral("Clientes") : QStringLiteral("Proveedores"), {{"Codigo", 7}, {"Razon Social", "Tablas"}});
        auto* w = qobject_cast<frmDocumento*>(AbrirRegistrada(ventana, tipo));
        if (!w) return nullptr;
        Tecla(Qt::Key_D, Qt::ControlModifier);
        w->bdCampo.at(4)->setFocus();
        pruebas::Teclear(QStringLiteral("7"));
        Tecla(Qt::Key_Tab);
        RejillaLineas* r = w->rejillaLineas;
        r->setFocus();
        r->IrA(0, lineas::kArticulo);
        pruebas::Teclear(QStringLiteral("TAB"));
        Tecla(Qt::Key_Return);
        return w;
    }
    static QStringList Leidas(const db::SentenciaSql& sql) { return pruebas::FilasConsulta(sql); }
    static QStringList Guardado(const QString& tipo, const char* campo) {
        return Leidas(db::SentenciaSql("SELECT %1 FROM %2", {db::Identificador::De(QLatin1String(campo)),
                                                               db::Identificador::De(QStringLiteral("Lineas ") + tipo)}));
    }
    static QString Facturado(const QString& tipo) {
        const QStringList n = Leidas(db::SentenciaSql("SELECT Numero FROM %1", {db::Identificador::De(QStringLiteral("Cabecera ") + tipo)}));
        if (n.size() != 1) return QStringLiteral("%1 documentos").arg(n.size());
        return FormatearValor(db::Valor(CalcularTotalesDocumento(n.first().toInt(), tipo).baseImponible.ADoble()), 2);
    }

private slots:
    void init() {
        RegistrarVentanas();
        AbrirPrincipal();
        pruebas::MonedaEnEuros({2, 0, 2, 2});
    }
    void cleanup() { CerrarSinEdiciones(); }

    // A value typed into a line cell and saved with Ctrl+G: the cell, the
    // stored field and the document's base; where a message is due, the box
    // keeps the text, nothing is saved, and Esc then saves the line as it was.
    void tecleado_data() {
        pruebas::ColumnasVentanaYTipo();
        QTest::addColumn<int>("columna");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("mensaje");   // "" none
        QTest::addColumn<QString>("celda");     // after the save
        QTest::addColumn<QString>("guardado");  // the column's stored field
        QTest::addColumn<QString>("base");      // billed
        using namespace lineas;
        using cifras_linea::kFueraDeRango;
        using cifras_linea::kSiete;
        for (const auto& [ventana, tipo] : {std::pair{"frmDocVentas", "Albaranes de Venta"}, std::pair{"frmDocCompras", "Albaranes de Compra"}}) {
            const auto caso = [&](const char* nombre) -> QTestData& { return pruebas::CasoDeVentana(ventana, tipo, nombre); };
            // The box takes a figure whole, and the message quotes it as typed.
            caso("cantidad de 41 cifras") << kCantidad << QString(41, QLatin1Char('9')) << kSiete.arg(QString(41, QLatin1Char('9')))
                                         << "1,00" << "1" << "10,00";
            caso("cantidad -123456789012345") << kCantidad << "-123456789012345" << kSiete.arg("-123456789012345") << "1,00" << "1"
                                              << "10,00";
            caso("cantidad 1234567,891") << kCantidad << "1234567,891" << kSiete.arg("1234567,891") << "1,00" << "1" << "10,00";
            caso("cantidad 0,123456789012345") << kCantidad << "0,123456789012345" << "" << "0,12" << "0.12" << "1,20";
            caso("cantidad 1234567") << kCantidad << "1234567" << "" << "1.234.567,00" << "1234567" << "12.345.670,00";
            caso("precio 123456789012345") << kPrecio << "123456789012345" << kSiete.arg("123456789012345") << "10,00" << "10" << "10,00";
            caso("precio 16777217") << kPrecio << "16777217" << kSiete.arg("16777217") << "10,00" << "10" << "10,00";
            caso("precio 16777216") << kPrecio << "16777216" << "" << "16.777.216,00" << "16777216" << "16.777.216,00";
            caso("precio 12345678,9012345") << kPrecio << "12345678,9012345" << kSiete.arg("12345678,9012345") << "10,00" << "10" << "10,00";
            caso("descuento 150") << kDescuento << "150" << kFueraDeRango << "0,00" << "0" << "10,00";
            caso("descuento -5") << kDescuento << "-5" << kFueraDeRango << "0,00" << "0" << "10,00";
            caso("descuento 100") << kDescuento << "100" << "" << "100,00" << "100" << "0,00";
            caso("descuento 0") << kDescuento << "0" << "" << "0,00" << "0" << "10,00";
        }
    }
    void tecleado() {
        QFETCH(QString, ventana);
        QFETCH(QString, tipo);
        QFETCH(int, columna);
        QFETCH(QString, tecleado);
        QFETCH(QString, mensaje);
        QFETCH(QString, celda);
        QFETCH(QString, guardado);
        QFETCH(QString, base);
        frmDocumento* w = NuevoConTablero(ventana, tipo);
        QVERIFY(w);
        // The purchase line's article comes with the supplier's discount: none for this case.
        w->Ciclo()->Lineas().PonerTexto(0, lineas::kDescuento, QStringLiteral("0,00"));
        RejillaLineas* r = w->rejillaLineas;
        r->IrA(0, columna);
        pruebas::Teclear(tecleado);
        if (!mensaje.isEmpty()) {
            e->ui.Responder(ui::Respuesta::Aceptar);
            Tecla(Qt::Key_G, Qt::ControlModifier);
            QCOMPARE(e->Textos(), QStringList{mensaje});
            QVERIFY(r->Editando());
            QCOMPARE(r->txtEdit->text(), tecleado);
            QCOMPARE(Facturado(tipo), QStringLiteral("0 documentos"));
            // Neither moving off the cell takes it.
            e->ui.Responder(ui::Respuesta::Aceptar);
            r->IrA(0, lineas::kArticulo);
            QCOMPARE(e->Textos().size(), 2);
            QCOMPARE(r->Columna(), columna);
            QVERIFY(r->Editando());
            QTest::keyClick(r->txtEdit, Qt::Key_Escape);
        }
        Tecla(Qt::Key_G, Qt::ControlModifier);
        QVERIFY(!w->Ciclo()->modificado() && !w->Ciclo()->enAlta());
        QCOMPARE(w->Ciclo()->Lineas().Texto(0, columna), celda);
        QCOMPARE(Guardado(tipo, cifras_linea::kCampos[columna]), QStringList{guardado});
        QCOMPARE(Facturado(tipo), base);
        // The foot shows what is billed.
        QCOMPARE(w->Ciclo()->Lineas().Texto(0, lineas::kImporte), base);
        COMPROBAR_MENSAJES(*e);
    }

    // The header's date typed and saved at once with Ctrl+G, its leave rule
    // not run: a date that does not exist says so, as the box does, and
    // nothing is saved; one that does is stored.
    void fecha_data() {
        pruebas::ColumnasVentanaYTipo();
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("guardada");  // "" none
        for (const auto& [ventana, tipo] : {std::pair{"frmDocVentas", "Presupuestos de Venta"}, std::pair{"frmDocCompras", "Pedidos a Proveedores"}}) {
            pruebas::CasoDeVentana(ventana, tipo, "29-02-2027") << "29-02-2027" << "";
            pruebas::CasoDeVentana(ventana, tipo, "31-04-2026") << "31-04-2026" << "";
            pruebas::CasoDeVentana(ventana, tipo, "29-02-2028") << "29-02-2028" << "2028-02-29";
        }
    }
    void fecha() {
        QFETCH(QString, ventana);
        QFETCH(QString, tipo);
        QFETCH(QString, fecha);
        QFETCH(QString, guardada);
        frmDocumento* w = NuevoConTablero(ventana, tipo);
        QVERIFY(w);
        QLineEdit* caja = w->bdCampo.at(cajas::kFecha);
        Escribir(caja, fecha);
        if (guardada.isEmpty()) e->ui.Responder(ui::Respuesta::Aceptar);
        Tecla(Qt::Key_G, Qt::ControlModifier);
        const QStringList filas = Leidas(db::SentenciaSql("SELECT Fecha FROM %1", {db::Identificador::De(QStringLiteral("Cabecera ") + tipo)}));
        if (guardada.isEmpty()) {
            QCOMPARE(e->Textos(), QStringList{QStringLiteral("Fecha incorrecta.")});
            QCOMPARE(filas, QStringList());
            QCOMPARE(QApplication::focusWidget(), caja);
            QVERIFY(w->Ciclo()->enAlta());
            w->Ciclo()->cancela_registro();
        } else {
            QCOMPARE(filas, QStringList{guardada});
            QVERIFY(e->Textos().isEmpty());
        }
        COMPROBAR_MENSAJES(*e);
    }
};

REGISTRAR_PRUEBA(PruebaCifrasLinea)

}  // namespace PRUEBA_UNICA

#include "tst_CifrasLinea.moc"
