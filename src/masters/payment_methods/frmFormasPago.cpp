/*
 * Shows and edits payment methods, each with a number of payments and up to twelve instalments of
 * days and percentage. The constructor lays out the twelve rows and the tabs of customers and
 * suppliers, and the load then asks CrearCiclo for the record cycle defined here. That cycle calls
 * back into the window's HabilitarPlazos when a record is shown, so that just the rows in use can
 * be filled, and checks the count and the percentages before a save. Leaving the count box runs
 * the same HabilitarPlazos.
 */
#include "masters/payment_methods/frmFormasPago.h"

#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "gui/RegistroVentanas.h"
#include "gui/modRutinasVentanas.h"
#include "masters/design/PestanaLista.h"
#include "masters/payment_methods/modFormasPago.h"
#include "platform/ui/Interfaz.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace formaspago;

DatosMaestro DatosFormasPago() {
    DatosMaestro d;
    PalabrasFemeninas(d, QStringLiteral("Formas de Pago"), QStringLiteral("forma de pago "));
    d.codigosProtegidos = {0};
    d.anchoCodigo = 2;
    // A save needs the count and the name, a duplicate the count alone.
    d.campoObligatorio = kNumeroPagos;
    d.obligatoriosAlGuardar = {kNombre};
    d.campoNombre = kNombre;
    // The second index orders by name: the refresh keeps the place by the
    // name, and the search shows the chosen method by its code.
    d.campoOrden2 = kNombre;
    d.buscarPorClave = true;
    d.campoBusqueda = QStringLiteral("Nombre");
    d.campos = {{kCodigo, QStringLiteral("Codigo"), TipoCampoMaestro::Largo},
                {kNumeroPagos, QStringLiteral("Numero Pagos"), TipoCampoMaestro::Entero},
                {kNombre, QStringLiteral("Nombre"), TipoCampoMaestro::Texto}};
    // Each instalment adds two fields, whole days and a decimal percentage, which with the three
    // above makes 27.
    for (int k = 1; k <= kMaximoPlazos; ++k) {
        d.campos.push_back({CajaDias(k), CampoDiasPago(k), TipoCampoMaestro::Entero});
        d.campos.push_back({CajaPorcentaje(k), CampoPorcentajePago(k), TipoCampoMaestro::Single});
    }
    return d;
}

namespace {

// The instalment rules on the window's record cycle.
class CicloFormasPago : public CicloMaestro {
public:
    // The window goes to the base class as its view; ventana_ keeps its own type as well, because
    // HabilitarPlazos belongs to this window.
    CicloFormasPago(frmFormasPago& ventana, DatosMaestro datos) : CicloMaestro(ventana, std::move(datos)), ventana_(ventana) {}

protected:
    void MostrarCampos() override {
        // Must run first: the count is read back from the box that this call fills.
        CicloMaestro::MostrarCampos();
        // Before the record counts as shown: the rows it empties are no edit.
        ventana_.HabilitarPlazos(AEntero(vista_.Texto(kNumeroPagos)));
    }

    // The table holds twelve instalments: a larger count is never stored.
    bool CamposValidos() override {
        // Checks the upper limit alone; a count of 0 passes here.
        if (AEntero(vista_.Texto(kNumeroPagos)) <= kMaximoPlazos) return true;
        ui::Actual().Mensaje(QStringLiteral("El número de pagos no puede ser mayor de 12."), ui::Botones::Aceptar,
                             ui::Icono::Informacion, vista_.Titulo());
        vista_.Enfocar(kNumeroPagos);
        return false;
    }

    // The last instalment takes what makes the percentages add up to 100;
    // it is refused when that would make it negative.
    bool AntesDeGuardar() override {
        QStringList porcentajes;
        // The texts of all twelve rows go in, in order, together with the count; the result says
        // which instalment is the last and what it must hold.
        for (int k = 1; k <= kMaximoPlazos; ++k) porcentajes << vista_.Texto(CajaPorcentaje(k));
        const UltimoPorcentaje r = CalcularUltimoPorcentaje(vista_.Texto(kNumeroPagos), porcentajes);
        using C = UltimoPorcentaje::Caso;
        // Without instalments there is no last box to adjust, so the save goes on before r.plazos
        // is used.
        if (r.caso == C::SinPlazos) return true;
        const int caja = CajaPorcentaje(r.plazos);
        // With three payments, 60 and 50 in the first two already make 110, so no third value can
        // bring the sum to 100 and the save stops. With 50 and 30 the third becomes 20.
        if (r.caso == C::Excedido) {
            ui::Actual().Mensaje(QStringLiteral("Los porcentajes de los pagos anteriores al último suman más del 100%."),
                                 ui::Botones::Aceptar, ui::Icono::Critico, vista_.Titulo());
            vista_.Enfocar(caja);
            return false;
        }
        if (r.caso == C::Ajustado)
            ui::Actual().Mensaje(QStringLiteral("Los porcentajes de los pagos han de sumar el 100%. Se asignará al último valor la "
                                                "cantidad tal que sumen 100%."),
                                 ui::Botones::Aceptar, ui::Icono::Critico, vista_.Titulo());
        // Also reached without a message, when the percentages needed no adjusting; the box then
        // gets its own value again in the standard form.
        vista_.PonerTexto(caja, TextoPorcentaje(r.valor));
        return true;
    }

private:
    frmFormasPago& ventana_;
};

}  // namespace

frmFormasPago::frmFormasPago(QWidget* padre)
    : frmMaestro(
          [] {
              Configuracion c{QStringLiteral("Formas de Pago"), 2007, DatosFormasPago()};
              c.rotuloNumero = QStringLiteral("Num. Pagos:");
              return c;
          }(),
          padre) {
    setObjectName(QStringLiteral("frmFormasPago"));
    QGridLayout* g = RejillaGeneral();
    // Six rows of two instalments each.
    constexpr int kFilas = kMaximoPlazos / 2;
    for (int k = 1; k <= kMaximoPlazos; ++k) {
        // Instalments 1 to 6 go down the first block and 7 to 12 down the second: 7 gives row 0,
        // column 6. A block is six columns wide, five for controls and one spare, and the spare
        // one of the first block stretches to part them.
        const int fila = (k - 1) % kFilas;
        const int columna = (k - 1) / kFilas * 6;
        const QString n = QString::number(k);
        g->addWidget(CrearEtiqueta(CajaDias(k), QStringLiteral("Dias Pago ") + n + QLatin1Char(':')), fila, columna);
        g->addWidget(CrearNumero(CajaDias(k), 3, false), fila, columna + 1);
        g->addWidget(CrearEtiqueta(CajaPorcentaje(k), QStringLiteral("Porcentaje Pago ") + n + QLatin1Char(':')), fila, columna + 2);
        QLineEdit* porcentaje = CrearNumero(CajaPorcentaje(k), 6, true, true);
        UnSoloSigno(porcentaje);
        g->addWidget(porcentaje, fila, columna + 3);
        auto* por = new QLabel(QStringLiteral("%"), this);
        // The label's name and its place in Label23 count from 0, while the instalments count from
        // 1.
        por->setObjectName(QStringLiteral("Label23_%1").arg(k - 1));
        Label23[k - 1] = por;
        g->addWidget(por, fila, columna + 4);
    }
    g->setColumnStretch(5, 1);
    g->setRowStretch(kFilas, 1);
    // Enter in the twelfth percentage ends the record.
    bdCampo.at(CajaPorcentaje(kMaximoPlazos))->setProperty("Tag", QStringLiteral("ULTIMO"));
    EstablecerPrimerCampoGeneral(CajaDias(1));
    clientes_ = new PestanaLista(Vinculo(QString()), ListaClientes(QStringLiteral("Forma de Pago"),
                                                                   QStringLiteral("Clientes de la Forma de Pago: ")), this);
    AnadirPestana(clientes_, QStringLiteral("&Clientes"));
    proveedores_ = new PestanaLista(Vinculo(QString()), ListaProveedores(QStringLiteral("Forma de Pago"),
                                                                         QStringLiteral("Proveedores de la Forma de Pago: ")), this);
    AnadirPestana(proveedores_, QStringLiteral("&Proveedores"));
    // Last, because showing a record goes through HabilitarPlazos, which looks up the boxes,
    // captions and signs of all twelve rows. Called from here, the load also reaches this class's
    // CrearCiclo.
    Form_Load();
}

std::unique_ptr<CicloMaestro> frmFormasPago::CrearCiclo(DatosMaestro datos) {
    return std::make_unique<CicloFormasPago>(*this, std::move(datos));
}

// Rows within the count keep what they hold; the rest are emptied and disabled. Going from 4 rows
// to 2 clears the third and fourth, and going back to 4 brings them back empty. Clearing matters
// for the save, which takes its values from the boxes.
void frmFormasPago::HabilitarPlazos(int n) {
    const int plazos = PlazosHabilitados(n);
    for (int k = 1; k <= kMaximoPlazos; ++k) {
        const bool enUso = k <= plazos;
        for (int caja : {CajaDias(k), CajaPorcentaje(k)}) {
            if (!enUso) PonerTexto(caja, QString());
            bdCampo.at(caja)->setEnabled(enUso);
            etiCampo.at(caja)->setEnabled(enUso);
        }
        Label23.at(k - 1)->setEnabled(enUso);
    }
}

void frmFormasPago::HabilitarTodo(bool habilitado) {
    frmMaestro::HabilitarTodo(habilitado);
    // The captions and % signs follow the flag in all twelve rows, whatever the count; narrowing
    // them to the rows in use is the work of HabilitarPlazos.
    for (int k = 1; k <= kMaximoPlazos; ++k) {
        etiCampo.at(CajaDias(k))->setEnabled(habilitado);
        etiCampo.at(CajaPorcentaje(k))->setEnabled(habilitado);
        Label23.at(k - 1)->setEnabled(habilitado);
    }
}

void frmFormasPago::bdCampo_LostFocus(int indice) {
    frmMaestro::bdCampo_LostFocus(indice);
    const QString texto = Texto(indice);
    // An emptied count therefore leaves the rows, and what was typed in them, as they are.
    if (texto.isEmpty()) return;
    Omitir([&] {
        // Leaving the count box adjusts the rows at once, without waiting for a save. Otherwise
        // the even indices from the first percentage on are rewritten as numbers, and the day
        // boxes stay as typed.
        if (indice == kNumeroPagos) HabilitarPlazos(AEntero(texto));
        else if (indice >= CajaPorcentaje(1) && indice % 2 == 0) PonerTexto(indice, CifraAlSalir(texto));
    });
}

void frmFormasPago::Registrar() {
    RegistrarVentana(QStringLiteral("frmFormasPago"), [](QWidget* padre) -> QWidget* { return new frmFormasPago(padre); });
}
