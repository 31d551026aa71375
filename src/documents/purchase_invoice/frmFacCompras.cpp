#include "documents/purchase_invoice/frmFacCompras.h"

#include "core/TiposDocumento.h"
#include "core/modMensajes.h"
#include "gui/RegistroVentanas.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>

namespace {

bool EsFactura(const QString& tipo) { return tipo == tipos::Nombre(tipos::Documento::FacturasCompra); }

}  // namespace

DatosDocumento DatosFacCompras(const QString& tipo) {
    DatosDocumento d = DatosDocCompras(tipo);
    const QString palabra = d.textos[1];
    d.mensajeModificado = PreguntaModificaciones(GeneroSustantivo::Femenino, palabra);
    std::erase_if(d.campos, [](const CampoMaestro& c) { return c.indice == 23 || c.indice == doccompras::kFacturado; });
    d.casillaFacturado = -1;
    d.conversiones.clear();
    d.stock = SentidoStock::Entrada;
    d.preciosCompra = true;
    d.sufijoAnchos = QStringLiteral("FacCompras");
    return d;
}

// --- the window ----------------------------------------------------------------------

frmFacCompras::frmFacCompras(QWidget* padre) : frmDocCompras(padre, true) {
    setObjectName(QStringLiteral("frmFacCompras"));
    QGridLayout* pag = Pestana(1);
    pag->addWidget(new QLabel(QStringLiteral("Suma:"), this), 0, 2);
    QLabel* suma = CrearImporte(9);
    pag->addWidget(suma, 0, 3);
    pag->addWidget(new QLabel(QStringLiteral("Pte. Pago:"), this), 1, 2);
    QLabel* pendiente = CrearImporte(10);
    pag->addWidget(pendiente, 1, 3);
    // A supplier not on file gets the instalments' days too, with no state and no bank.
    pagos_ = std::make_unique<PestanaVencimientos>(*this, pag, PestanaVencimientos::Cajas{4, -1},
                                                   QStringLiteral("Muestra el pago seleccionado (F6)"),
                                                   QStringLiteral("Imprime el pago seleccionado (F8)"), suma, pendiente);
    lvPagos = pagos_->lista;
    lvPagos->setObjectName(QStringLiteral("lvPagos"));
    btnPago = pagos_->btnMostrar;
    btnImprimirPago = pagos_->btnImprimir;
    for (QWidget* w : std::initializer_list<QWidget*>{lvPagos, btnPago, btnImprimirPago}) Habilitable(w);
    // The date's leave rule (after its own check) is the document frame's; the schedule follows it there.
}

void frmFacCompras::Registrar() {
    RegistrarVentana(QStringLiteral("frmFacCompras"), [](QWidget* padre) -> QWidget* { return new frmFacCompras(padre); });
}

DatosDocumento frmFacCompras::CrearDatos() const {
    DatosDocumento d = DatosFacCompras(NombreDocumento);
    auto* yo = const_cast<frmFacCompras*>(this);
    const QString separador = Etiqueta(cajas::kSerie);
    d.filasAlMostrar = [separador](CicloDocumento&, std::int32_t, std::vector<LineasDocumento::Fila>& filas) {
        ExpandirAlbaranes(filas, separador, tipos::Documento::AlbaranesCompra);
        NombrarObras(filas);
    };
    d.alMostrar = [yo](CicloDocumento&, std::int32_t numero) { yo->pagos_->Leer(numero); };
    d.comprobarGuardar = [yo](CicloDocumento& c) {
        // The schedule a new document stores is the one of the boxes as they stand now.
        if (c.enAlta()) yo->calcula_pagos();
        if (!PermitirGuardarConAlbaranes(c, yo->Titulo())) return false;
        if (!c.enAlta())
            yo->pagos_->PreguntarSustituir(static_cast<std::int32_t>(c.tablaCabecera().Field(QStringLiteral("Numero")).Entero()),
                                           c.textos()[1]);
        return true;
    };
    d.escriturasExtra = [yo](CicloDocumento& c, std::int32_t numero) {
        // A new document gets its payments; a later save replaces only the pending ones, when asked.
        if (c.enAlta()) yo->pagos_->Escribir(numero);
        else yo->pagos_->Sustituir(numero);
    };
    d.trasGuardar = [yo](CicloDocumento&) { yo->pagos_->AvisarApartados(); };
    d.confirmarEliminar = [yo](CicloDocumento& c) {
        const auto numero = static_cast<std::int32_t>(c.tablaCabecera().Field(QStringLiteral("Numero")).Entero());
        const QString pregunta = EsFactura(c.Datos().tipo) ? QStringLiteral("¿Desea eliminar también los pagos de la factura?")
                                                           : QStringLiteral("¿Desea eliminar también los pagos de la nota?");
        if (!yo->pagos_->PreguntarEliminar(pregunta, numero)) return false;
        yo->albaranes_ = AlbaranesDe(c.Datos().tipo, numero);
        return true;
    };
    d.eliminarExtra = [yo](CicloDocumento&, std::int32_t numero) {
        // The document's lines are gone by now: what no other one references is registrable again.
        LiberarAlbaranes(yo->albaranes_, tipos::Lado::Compras);
        yo->pagos_->Eliminar(numero);
    };
    return d;
}

void frmFacCompras::inicializa_textos() {
    frmDocCompras::inicializa_textos();
    setWindowTitle(NombreDocumento);
}

// The carrier sits on the first tab here; the payments tab focuses its list.
int frmFacCompras::PrimerCampoPestana(int) const { return -1; }

QWidget* frmFacCompras::PrimerControlPestana(int pestana) const { return pestana == 1 ? lvPagos : nullptr; }

bool frmFacCompras::TeclaPropia(int tecla, Qt::KeyboardModifiers m) {
    return pagos_->Tecla(tecla, m) || frmDocCompras::TeclaPropia(tecla, m);
}

void frmFacCompras::bdCampo_LostFocus(int caja) {
    frmDocCompras::bdCampo_LostFocus(caja);
    // The schedule follows the date, the supplier and the payment method.
    if ((caja == cajas::kFecha || caja == 4 || caja == 8) && Ciclo() && (Ciclo()->enAlta() || Ciclo()->modificado())) calcula_pagos();
}

void frmFacCompras::calcula_pagos() { pagos_->Calcular(); }

void frmFacCompras::MostrarTotales(const FigurasPantalla* figuras) {
    frmDocCompras::MostrarTotales(figuras);
    pagos_->TotalesMostrados(figuras != nullptr);
}

void frmFacCompras::lvPagos_DblClick() { pagos_->Abrir(); }

void frmFacCompras::imprime_pago() { pagos_->ImprimirSeleccionado(); }
