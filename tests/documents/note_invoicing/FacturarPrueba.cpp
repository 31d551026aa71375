/*
 * Seeds the company database with the parties, delivery notes, payment methods and print format
 * the invoicing windows need, then brings an open window to the point where a new invoice can be
 * created. A company function has to run before the step functions, because those type a party's
 * code and call its box's leave handler, which looks up rows that must already exist. The steps
 * address boxes by index: 24 is the series, 0 the number, 1 the date and 4 the client or supplier.
 * Nothing is asserted here, but the tests' expected figures derive from these rows, so a changed
 * price or number changes their results.
 */
#include "documents/note_invoicing/FacturarPrueba.h"

#include "core/modVariablesPublicas.h"
#include "documents/note_invoicing/frmFacturarAlbaranes.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "support/DocumentosPrueba.h"

#include <QDate>
#include <QLineEdit>

namespace facturar {

using pruebas::Registro;

void EmpresaCliente() {
    const QString albaranes = QStringLiteral("Albaranes de Venta");
    Registro(QStringLiteral("Clientes"), {{"Codigo", 3}, {"Razon Social", "Cliente 3"}});
    Registro(QStringLiteral("Clientes"), {{"Codigo", 5}, {"Razon Social", "Cliente 5"}, {"Copias", std::int16_t(0)}});
    const QDate f(2015, 3, 10);
    // Another client's pending note, which must stay out of client 5's list.
    pruebas::Documento(albaranes, 1500001, {{"Fecha", db::Valor(f)}, {"Cliente", 3}, {"Facturado", false}}, {{QStringLiteral("A"), 1, 10}});
    // The sum of client 5's notes is 90; with 1500004 picked, 50 is left.
    for (auto [n, p] : {std::pair{1500002, 20}, std::pair{1500003, 30}, std::pair{1500004, 40}})
        pruebas::Documento(albaranes, n, {{"Fecha", db::Valor(f)}, {"Cliente", 5}, {"Facturado", false}}, {{QStringLiteral("A"), 1, double(p)}});
    Registro(QStringLiteral("Formatos Impresion Documentos"), {{"Codigo", 2}, {"Fichero", "Facturas de Venta"}, {"Descripcion", "Factura"}});
}

void EmpresaProveedor() {
    Registro(QStringLiteral("Formas de Pago"), {{"Codigo", 4}, {"Nombre", "Dos plazos"}, {"Numero Pagos", std::int16_t(2)},
                                                {"Dias Pago 1", std::int16_t(30)}, {"Porcentaje Pago 1", 50.0f},
                                                {"Dias Pago 2", std::int16_t(60)}, {"Porcentaje Pago 2", 50.0f}});
    Registro(QStringLiteral("Proveedores"), {{"Codigo", 7}, {"Razon Social", "Maderas Norte"}, {"Portes", "P"}, {"Forma de Pago", 4}});
    Registro(QStringLiteral("Proveedores"), {{"Codigo", 8}, {"Razon Social", "Sin albaranes"}});
    const QDate f(2024, 3, 10);
    // One unit at 21% tax. The 10.03 notes make rounding visible: 12.1363 becomes 12.14 a note, so
    // the three pending ones add up to 12.14 + 24.20 + 12.14 = 48.48, while one invoice of all
    // three taxes 40.06 at once and gives 48.47.
    auto nota = [&](int numero, double precio, const QString& su, bool registrado = false) {
        pruebas::Documento(QStringLiteral("Albaranes de Compra"), numero,
                           {{"Fecha", db::Valor(f)}, {"Proveedor", 7}, {"Su Albaran", su}, {"Facturado", registrado}},
                           {{QStringLiteral("A"), 1, precio, 0, 21}});
    };
    // Inserted first although its number is highest, so a list in insertion order differs from one
    // sorted by number.
    nota(2400003, 10.03, QStringLiteral("S-3"));
    nota(2400001, 10.03, QStringLiteral("S-1"));
    nota(2400002, 20, QStringLiteral("S-2"));
    // Already registered: it must not be offered, yet it counts among the marked notes, 1 before
    // any invoice and 4 after all three are registered.
    nota(2400009, 5, QStringLiteral("S-9"), true);
}

void AlbaranDeCliente(std::int32_t numero, int cliente, double precio, int obra) {
    pruebas::Documento(QStringLiteral("Albaranes de Venta"), numero,
                       {{"Fecha", db::Valor(QDate(2015, 3, 10))}, {"Cliente", cliente}, {"Obra", obra}, {"Facturado", false}},
                       {{QStringLiteral("A"), 1, precio}});
}

void EmpresaTodo() {
    Registro(QStringLiteral("Formas de Pago"), {{"Codigo", 1}, {"Nombre", "Dos plazos"}, {"Numero Pagos", std::int16_t(2)},
                                                {"Dias Pago 1", std::int16_t(30)}, {"Porcentaje Pago 1", 50.0f},
                                                {"Dias Pago 2", std::int16_t(60)}, {"Porcentaje Pago 2", 50.0f}});
    // Only client 8 has a nonzero number of copies, so the run meets both cases.
    for (int c : {3, 5, 8})
        Registro(QStringLiteral("Clientes"), {{"Codigo", c}, {"Razon Social", QStringLiteral("Cliente %1").arg(c)}, {"Forma de Pago", 1},
                                              {"Poblacion", "Lugo"}, {"Copias", std::int16_t(c == 8 ? 3 : 0)}});
    Registro(QStringLiteral("Obras"), {{"Codigo", 5}, {"Nombre", "Obra cinco"}});
    Registro(QStringLiteral("Obras"), {{"Codigo", 7}, {"Nombre", "Obra siete"}});
    AlbaranDeCliente(1500001, 3, 10);
    // Client 5's three notes cover a work, no work (stored as 0) and a different work.
    AlbaranDeCliente(1500002, 5, 20, 5);
    AlbaranDeCliente(1500003, 5, 30);
    AlbaranDeCliente(1500004, 5, 40, 7);
    AlbaranDeCliente(1500005, 8, 50);
    Registro(QStringLiteral("Formatos Impresion Documentos"), {{"Codigo", 2}, {"Fichero", "Facturas de Venta"}, {"Descripcion", "Factura"}});
    gCajaRecibos = 3;
    gEstadoRecibos = QStringLiteral("Pendiente");
}

void NuevaDeCliente(frmFacturarAlbaranes* w, int cliente) {
    w->nueva_factura();
    w->bdCampo.at(24)->setText(QStringLiteral("26"));
    // The number's leave handler is not called here, so a test of a taken number calls
    // bdCampo_LostFocus(0) itself.
    w->bdCampo.at(0)->setText(QStringLiteral("00001"));
    w->bdCampo.at(4)->setText(QString::number(cliente));
    // Setting text does not move the focus, so the handler is called by hand, once the code is in
    // the box.
    w->bdCampo_LostFocus(4);
}

void NuevaDeProveedor(frmFacturarAlbaranes* w, const QString& proveedor) {
    w->nueva_factura();
    w->bdCampo.at(24)->setText(QStringLiteral("24"));
    w->bdCampo_LostFocus(24);
    w->bdCampo.at(1)->setFocus();
    w->bdCampo.at(0)->setText(QStringLiteral("00017"));
    w->bdCampo.at(1)->setText(QStringLiteral("10-03-2024"));
    w->bdCampo_LostFocus(1);
    w->bdCampo.at(4)->setText(proveedor);
    // Comes last, when series, number and date are already filled in.
    w->bdCampo_LostFocus(4);
}

void AnotarImpresiones(frmFacturarAlbaranes* w, QStringList& impresas) {
    // The list is held by reference and must outlive every print the window makes.
    w->imprimir = [&impresas](std::int32_t formato, std::int32_t numero) {
        // Printing reads the invoice from the file: it must be committed by now.
        const bool abierta = db::HayTransaccionAbierta();
        const QStringList lineas =
            pruebas::FilasConsulta("SELECT COUNT(*) FROM \"Lineas Facturas de Venta\" WHERE \"Numero\" = ?", {db::Valor::Largo(numero)});
        // For example, format 2 printing invoice 2600001 with three stored lines after the commit
        // gives "2|2600001|3|cerrada".
        impresas << QStringLiteral("%1|%2|%3|%4").arg(formato).arg(numero).arg(lineas.value(0)).arg(abierta ? "abierta" : "cerrada");
    };
}

}  // namespace facturar
