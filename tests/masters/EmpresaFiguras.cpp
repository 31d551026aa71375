/*
 * Fills two small company databases with documents whose figures can be worked out by hand, and
 * helps tests read charts, lists and password prompts. Small builders shape headers and lines,
 * Empresa1 and Empresa2 write them, and PrepararFiguras makes company files of both.
 * VentaDeMedioCentimo adds to the open company, so it comes after that call. The password script
 * shares two static lists: the dialog that ContrasenaGuion registers takes answers from one and
 * notes its questions in the other.
 */
#include "EmpresaFiguras.h"

#include "gui/RegistroVentanas.h"
#include "core/modVariablesPublicas.h"
#include "shell/frmPreguntaContrasena.h"
#include "gui/modAccesos.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDialog>
#include <QTreeWidget>

using pruebas::Campos;
using pruebas::Documento;
using pruebas::LineaPrueba;
using pruebas::Registro;

namespace {

QDate Dia(int anio, int mes, int dia) { return QDate(anio, mes, dia); }

// A code of 0 books the document or line to no work.
Campos Cabecera(const QDate& fecha, int obra = -1) {
    // A negative work leaves the field out altogether, which is not the same as writing 0.
    // Purchase documents use that default because their work is set on each line.
    Campos c{{QStringLiteral("Fecha"), fecha}};
    if (obra >= 0) c.emplace_back(QStringLiteral("Obra"), obra);
    return c;
}

LineaPrueba Venta(const char* articulo, double cantidad, double precio, double descuento = 0) {
    return {QString::fromUtf8(articulo), cantidad, precio, descuento};
}

// The work comes before the discount, so the fourth argument does not mean what it does in Venta:
// Compra("ROBLE", 2, 5, 7, 20) is work 7 with 20 % off, 8. The work goes in the line's extra
// fields, so one invoice can spread over several works.
LineaPrueba Compra(const char* articulo, double cantidad, double precio, int obra, double descuento = 0) {
    return {QString::fromUtf8(articulo), cantidad, precio, descuento, 0, 0, 0, {{QStringLiteral("Obra"), obra}}};
}

void Articulo(const char* referencia, int familia, int tipo) {
    Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), QString::fromUtf8(referencia)},
                                           {QStringLiteral("Descripcion"), QString::fromUtf8(referencia)},
                                           {QStringLiteral("Familia"), familia},
                                           {QStringLiteral("Tipo Impuesto"), tipo}});
}

void CodigoNombre(const char* tabla, int codigo, const char* nombre) {
    Registro(QString::fromUtf8(tabla), {{QStringLiteral("Codigo"), codigo}, {QStringLiteral("Nombre"), QString::fromUtf8(nombre)}});
}

// 01.MDB. Families 1 Maderas, 2 Herrajes, 4 Barnices (3 has no row); tax
// types 1 General, 2 Reducido; works 5 Nave, 7 Cocina (9 has no row).
// Articles: PINO family 1 type 1, ROBLE family 1 type 2, TORN family 2
// type 1, HUERF family 3 type 1. Lines (article qty x price -disc% = amount):
//  FV1  10-01-2026 work 5: PINO 2 x 10 = 20; ROBLE 0,125 x 8 = 1; TORN 100 x 1;
//       ALBARA1 (no article) 50 x 3; HUERF 7 x 1
//  FV2  20-02-2026 work 7: PINO 0,125 x 8 = 1; ROBLE 3 x 20 -10 % = 54
//  FV3  05-03-2026 work 0: PINO 1 x 100 -50 % = 50
//  FV4  31-03-2026 work 9: PINO 4 x 2,5 = 10
//  FV99 (no header): PINO 10 x 1 = 10
//  AV11 25-02-2026 work 5: PINO 0,125 x 16 = 2
//  AV12 02-04-2026 work 7: ROBLE 5 x 4 = 20
//  AV13 05-05-2026 work 5: TORN 3 x 9
//  FC21 15-01-2026: PINO 10 x 3 = 30 work 5; ROBLE 2 x 5 -20 % = 8 work 7; PINO 1 x 4 = 4 work 0
//  FC22 10-03-2026: TORN 5 x 2 work 5
//  AC31 01-02-2026: ROBLE 0,125 x 8 = 1 work 5; PINO 0,125 x 8 = 1 work 5
//  AC32 20-11-2025: PINO 3 x 1 = 3 work 5
//  NV41 20-12-2025 work 5: PINO 1 x 30 = 30
//  NC51 10-02-2026: ROBLE 2 x 6 = 12 work 7
//  a budget and an order to a supplier of PINO, never read
void Empresa1() {
    CodigoNombre("Familias", 1, "Maderas");
    CodigoNombre("Familias", 2, "Herrajes");
    CodigoNombre("Familias", 4, "Barnices");
    CodigoNombre("Tipos de Impuestos", 1, "General");
    CodigoNombre("Tipos de Impuestos", 2, "Reducido");
    // Work 7 goes in before work 5, while kObrasFiguras lists 5 first, so the expected order is
    // not that of insertion.
    CodigoNombre("Obras", 7, "Cocina");
    CodigoNombre("Obras", 5, "Nave");
    Articulo("PINO", 1, 1);
    Articulo("ROBLE", 1, 2);
    Articulo("TORN", 2, 1);
    Articulo("HUERF", 3, 1);

    const QString fv = QStringLiteral("Facturas de Venta");
    // With two decimals 0,125 shows as 0,13, and 0,13 x 8 would give 1,04. The amount of 1 needs
    // the stored quantity, not the rounded one.
    Documento(fv, 1, Cabecera(Dia(2026, 1, 10), 5),
              {Venta("PINO", 2, 10), Venta("ROBLE", 0.125, 8), Venta("TORN", 100, 1), Venta("ALBARA1", 50, 3),
               Venta("HUERF", 7, 1)});
    Documento(fv, 2, Cabecera(Dia(2026, 2, 20), 7), {Venta("PINO", 0.125, 8), Venta("ROBLE", 3, 20, 10)});
    Documento(fv, 3, Cabecera(Dia(2026, 3, 5), 0), {Venta("PINO", 1, 100, 50)});
    Documento(fv, 4, Cabecera(Dia(2026, 3, 31), 9), {Venta("PINO", 4, 2.5)});
    // Written straight into the lines table because it must stand without a header, and so without
    // a date or a work.
    Registro(QStringLiteral("Lineas Facturas de Venta"), {{QStringLiteral("Numero"), 99},
                                                         {QStringLiteral("Linea"), 1},
                                                         {QStringLiteral("Articulo"), QStringLiteral("PINO")},
                                                         {QStringLiteral("Cantidad"), 10.0f},
                                                         {QStringLiteral("Precio"), 1.0f},
                                                         {QStringLiteral("Descuento"), 0.0f}});
    const QString av = QStringLiteral("Albaranes de Venta");
    Documento(av, 11, Cabecera(Dia(2026, 2, 25), 5), {Venta("PINO", 0.125, 16)});
    Documento(av, 12, Cabecera(Dia(2026, 4, 2), 7), {Venta("ROBLE", 5, 4)});
    Documento(av, 13, Cabecera(Dia(2026, 5, 5), 5), {Venta("TORN", 3, 9)});
    Documento(QStringLiteral("Facturas de Compra"), 21, Cabecera(Dia(2026, 1, 15)),
              {Compra("PINO", 10, 3, 5), Compra("ROBLE", 2, 5, 7, 20), Compra("PINO", 1, 4, 0)});
    Documento(QStringLiteral("Facturas de Compra"), 22, Cabecera(Dia(2026, 3, 10)), {Compra("TORN", 5, 2, 5)});
    Documento(QStringLiteral("Albaranes de Compra"), 31, Cabecera(Dia(2026, 2, 1)),
              {Compra("ROBLE", 0.125, 8, 5), Compra("PINO", 0.125, 8, 5)});
    Documento(QStringLiteral("Albaranes de Compra"), 32, Cabecera(Dia(2025, 11, 20)), {Compra("PINO", 3, 1, 5)});
    Documento(QStringLiteral("Notas de Venta"), 41, Cabecera(Dia(2025, 12, 20), 5), {Venta("PINO", 1, 30)});
    Documento(QStringLiteral("Notas de Compra"), 51, Cabecera(Dia(2026, 2, 10)), {Compra("ROBLE", 2, 6, 7)});
    Documento(QStringLiteral("Presupuestos de Venta"), 61, Cabecera(Dia(2026, 1, 20), 5), {Venta("PINO", 1000, 1)});
    Documento(QStringLiteral("Pedidos a Proveedores"), 71, Cabecera(Dia(2026, 1, 20)), {Compra("PINO", 500, 1, 5)});
}

// 02.MDB: family 1 and PINO in it, no works.
//  FV1  15-03-2026 work 5: PINO 0,125 x 8 = 1
//  FV2  05-10-2025 work 0: PINO 1 x 10 = 10
void Empresa2() {
    CodigoNombre("Familias", 1, "Maderas");
    Articulo("PINO", 1, 1);
    const QString fv = QStringLiteral("Facturas de Venta");
    Documento(fv, 1, Cabecera(Dia(2026, 3, 15), 5), {Venta("PINO", 0.125, 8)});
    Documento(fv, 2, Cabecera(Dia(2025, 10, 5), 0), {Venta("PINO", 1, 10)});
}

// The code and the text are captured by copy, so the functions stay valid after the caller's
// strings are gone.
VinculoFicha Vinculo(const char* tabla, const char* campo, const char* titulo, const char* de, const char* nombre,
                     const QString& codigo, const QString& texto) {
    return {QString::fromUtf8(tabla), QString::fromUtf8(campo), QString::fromUtf8(titulo), QString::fromUtf8(de),
            QString::fromUtf8(nombre), [codigo] { return codigo; }, [texto] { return texto; }};
}

}  // namespace

namespace pruebas {

void PrepararFiguras() {
    CopiarPlantilla(PlantillaConFilas(QStringLiteral("figuras 2"), Empresa2, 2), QStringLiteral("02.MDB"));
    EmpresaEnEuros({}, PlantillaConFilas(QStringLiteral("figuras 1"), Empresa1));
}

// No article of Empresa1 is in family 4, so this invoice alone makes up its figures. The amount
// sits on the half cent: 2,525 rounds half up to 2,53, while 2,5 x 1,00999999 = 2,524999975 rounds
// to 2,52.
void VentaDeMedioCentimo(bool antiguo) {
    Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), QStringLiteral("BARNIZ")}, {QStringLiteral("Familia"), 4}});
    Documento(QStringLiteral("Facturas de Venta"), 70, Cabecera(Dia(2026, 3, 2), 5), {Venta("BARNIZ", 2.5, 1.01)});
    if (antiguo) SimplesComoAntes(BaseDatosCompartida());
}

VinculoFicha VinculoFamilias(const QString& codigo, const QString& nombre) {
    return Vinculo("Familias", "Familia", "Familias", "de la ", "familia ", codigo, nombre);
}

VinculoFicha VinculoTipos(const QString& codigo, const QString& nombre) {
    return Vinculo("Tipos de Impuestos", "Tipo Impuesto", "Tipos de Impuestos", "del ", "tipo de impuesto ", codigo, nombre);
}

}  // namespace pruebas

namespace pruebas {

// No series, several series, another type of series or several sets all give an empty list. So
// does a single set without values, which a caller cannot tell apart from them.
QList<double> ValoresGrafico(const QChartView* grafico) {
    const QList<QAbstractSeries*> series = grafico->chart()->series();
    auto* barras = series.size() == 1 ? qobject_cast<QBarSeries*>(series.first()) : nullptr;
    if (!barras || barras->barSets().size() != 1) return {};
    QList<double> r;
    for (int i = 0; i < barras->barSets().first()->count(); ++i) r << barras->barSets().first()->at(i);
    return r;
}

// Reads the top-level items in their present order and leaves out any children. Empty cells keep
// their place, as in "a||c".
QStringList FilasTexto(const QTreeWidget* lista) {
    QStringList r;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        QStringList f;
        for (int c = 0; c < lista->columnCount(); ++c) f << lista->topLevelItem(i)->text(c);
        r << f.join(QLatin1Char('|'));
    }
    return r;
}

}  // namespace pruebas

namespace {

// Replaces the password dialog without appearing: exec returns at once. Both sides talk through
// dynamic properties, titulo and pregunta being read here and Eleccion and Resultado1 left for the
// caller.
class PreguntaGuion : public QDialog {
public:
    int exec() override {
        using pruebas::ContrasenaGuion;
        ContrasenaGuion::preguntas << property("titulo").toString() + QStringLiteral(": ") + property("pregunta").toString();
        // An empty queue counts as "<esc>", so an unforeseen prompt is cancelled and does not hang
        // the test.
        const QString r = ContrasenaGuion::respuestas.isEmpty() ? QStringLiteral("<esc>") : ContrasenaGuion::respuestas.takeFirst();
        const bool elegido = r != QLatin1String("<esc>");
        setProperty("Eleccion", elegido);
        setProperty("Resultado1", elegido ? r : QString());
        return elegido ? Accepted : Rejected;
    }
};

}  // namespace

namespace pruebas {

ContrasenaGuion::ContrasenaGuion() {
    // The lists are static and the destructor leaves them alone, so leftovers of an earlier case
    // are dropped here. Answers must be queued after the object is built.
    respuestas.clear();
    preguntas.clear();
    accesos::EstablecerIteraciones(64);
    accesos::EmpezarProcesoNuevo();
    // Takes over the name of the real prompt, so code that opens it by that name gets the script.
    // The dialog has no parent, which leaves its deletion to the code that asked for it.
    RegistrarVentana(QStringLiteral("frmPreguntaContraseña"), [](QWidget*) -> QWidget* { return new PreguntaGuion; });
}

ContrasenaGuion::~ContrasenaGuion() {
    // Inside EntornoFiguras this runs while the Entorno is still alive, because members are
    // destroyed in reverse order and the Entorno is declared first.
    GuardarContrasena(AccesoEstadisticas, QString());
    accesos::EmpezarProcesoNuevo();
    accesos::EstablecerIteraciones(0);
    frmPreguntaContrasena::Registrar();
}

}  // namespace pruebas
