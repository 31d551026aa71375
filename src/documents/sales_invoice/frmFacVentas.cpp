#include "documents/sales_invoice/frmFacVentas.h"

#include "calc/modTotales.h"
#include "core/Opciones.h"
#include "core/TiposDocumento.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "documents/design/ListaRecibos.h"
#include "gui/RegistroVentanas.h"
#include "gui/modComprobacionesCajas.h"
#include "gui/modAperturas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Interfaz.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>
#include <set>

namespace {

const QString kAlbaranes = QStringLiteral("Albaranes de Venta");

bool EsFactura(const QString& tipo) { return tipo == tipos::Nombre(tipos::Documento::FacturasVenta); }

}  // namespace

DatosDocumento DatosFacVentas(const QString& tipo) {
    DatosDocumento d = DatosDocVentas(tipo);
    const QString palabra = d.textos[1];
    d.mensajeModificado = QStringLiteral("La ") + palabra + QStringLiteral(" actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    std::erase_if(d.campos, [](const CampoDocumento& c) { return c.indice == 23 || c.indice == docventas::kFacturado; });
    const auto pp = std::find_if(d.campos.begin(), d.campos.end(), [](const CampoDocumento& c) { return c.indice == 20; });
    d.campos.insert(pp, CampoDocumento{facventas::kRetencion, QStringLiteral("Retencion"), TipoCampoDocumento::Single, 4});
    d.cajaRetencion = facventas::kRetencion;
    d.casillaFacturado = -1;
    d.conversiones.clear();
    d.stock = SentidoStock::Salida;
    d.sufijoAnchos = QStringLiteral("FacVentas");
    return d;
}

void ExpandirAlbaranes(std::vector<LineasDocumento::Fila>& filas, const QString& separador) {
    bool hay = false;
    for (const LineasDocumento::Fila& f : filas) hay = hay || EsLineaAlbaran(f.celdas[lineas::kArticulo]);
    if (!hay) return;
    db::BaseDatos& bd = BaseDatosCompartida();
    const QString tablaLineas = tipos::LineasDe(kAlbaranes);
    std::vector<LineasDocumento::Fila> r;
    r.reserve(filas.size());
    for (LineasDocumento::Fila& f : filas) {
        if (!EsLineaAlbaran(f.celdas[lineas::kArticulo])) {
            r.push_back(std::move(f));
            continue;
        }
        const std::int32_t albaran = NumeroAlbaranDeLinea(f.celdas[lineas::kArticulo]);
        db::Consulta c(bd, QStringLiteral("SELECT \"Fecha\", \"Moneda\", \"Descuento PP\" FROM ") + db::Q(tipos::CabeceraDe(kAlbaranes)) +
                               QStringLiteral(" WHERE \"Numero\" = ?"),
                       {db::Valor::Largo(albaran)});
        LineasDocumento::Fila cabecera;
        cabecera.origen = albaran;
        if (!c.Paso()) {
            // A note no longer on file keeps its row, empty.
            r.push_back(std::move(cabecera));
            continue;
        }
        const db::Valor fecha = c.Columna(0);
        const int moneda = static_cast<int>(c.Entero(1));
        const double pp = c.Doble(2);
        std::vector<LineasDocumento::Fila> suyas = CicloDocumento::LeerLineas(tablaLineas, albaran, moneda);
        if (!suyas.empty()) {
            const QString clave = QStringLiteral("%1").arg(albaran, 7, 10, QLatin1Char('0'));
            cabecera.celdas[lineas::kDescripcion] = QStringLiteral("Albarán nº ") + clave.left(2) + separador + clave.right(5) +
                                                    QStringLiteral(" del ") + FormatearValor(fecha);
            cabecera.descripcionNegrita = true;
        }
        r.push_back(std::move(cabecera));
        for (LineasDocumento::Fila& l : suyas) {
            l.origen = albaran;
            r.push_back(std::move(l));
        }
        if (pp != 0) {
            // Cantidad -1 times the discount: the totals read it as Cantidad x Precio.
            LineasDocumento::Fila dto;
            dto.origen = albaran;
            dto.celdas[lineas::kDescripcion] = QStringLiteral("Dto. PP: ") + FormatearValor(c.Columna(2), 4) + QStringLiteral("% s/ ") +
                                               TotalDocumento(albaran, kAlbaranes, QString(), QStringLiteral("Suma Bruto"));
            dto.celdas[lineas::kCantidad] = QStringLiteral("-1");
            dto.celdas[lineas::kPrecio] = TotalDocumento(albaran, kAlbaranes, QString(), QStringLiteral("Importe Dto. PP"));
            r.push_back(std::move(dto));
        }
    }
    filas = std::move(r);
}

std::vector<std::int32_t> AlbaranesDe(const QString& tipo, std::int32_t numero) {
    std::vector<std::int32_t> albaranes;
    db::Consulta c(BaseDatosCompartida(),
                   QStringLiteral("SELECT \"Articulo\" FROM ") + db::Q(tipos::LineasDe(tipo)) +
                       QStringLiteral(" WHERE \"Numero\" = ? ORDER BY \"Linea\""),
                   {db::Valor::Largo(numero)});
    while (c.Paso())
        if (EsLineaAlbaran(c.Texto(0))) albaranes.push_back(NumeroAlbaranDeLinea(c.Texto(0)));
    return albaranes;
}

void LiberarAlbaranes(const std::vector<std::int32_t>& albaranes) {
    if (albaranes.empty()) return;
    db::BaseDatos& bd = BaseDatosCompartida();
    // The notes still billed by an invoice or note (a copy bills its notes again) stay invoiced.
    std::set<std::int32_t> facturados;
    for (tipos::Documento d : {tipos::Documento::FacturasVenta, tipos::Documento::NotasVenta}) {
        db::Consulta c(bd, QStringLiteral("SELECT \"Articulo\" FROM ") + db::Q(tipos::Lineas(d)) +
                               QStringLiteral(" WHERE upper(substr(\"Articulo\", 1, 6)) = 'ALBARA'"));
        while (c.Paso())
            if (EsLineaAlbaran(c.Texto(0))) facturados.insert(NumeroAlbaranDeLinea(c.Texto(0)));
    }
    for (std::int32_t albaran : albaranes)
        if (!facturados.count(albaran)) LiberarAlbaran(albaran);
}

void LiberarAlbaran(std::int32_t albaran) {
    BaseDatosCompartida().Execute(QStringLiteral("UPDATE ") + db::Q(tipos::CabeceraDe(kAlbaranes)) +
                                      QStringLiteral(" SET \"Facturado\" = 0, \"Documento\" = '' WHERE \"Numero\" = ?"),
                                  {db::Valor::Largo(albaran)});
}

std::int32_t AlbaranDeNota(std::int32_t numeroNota) {
    db::Consulta c(BaseDatosCompartida(),
                   QStringLiteral("SELECT \"Numero\" FROM ") + db::Q(tipos::CabeceraDe(kAlbaranes)) + QStringLiteral(" WHERE \"Documento\" = ?"),
                   {db::Valor(QStringLiteral("En ") + tipos::Nombre(tipos::Documento::NotasVenta) + QStringLiteral(" nº ") +
                              QString::number(numeroNota))});
    return c.Paso() ? static_cast<std::int32_t>(c.Entero(0)) : 0;
}

// --- the window ----------------------------------------------------------------------

frmFacVentas::frmFacVentas(QWidget* padre) : frmDocVentas(padre, false) {
    setObjectName(QStringLiteral("frmFacVentas"));
    QGridLayout* c = Cabecera();
    c->addWidget(CrearEtiqueta(29, QStringLiteral("% Retención")), 4, 0);
    c->addWidget(CrearDecimal(facventas::kRetencion, 6), 4, 1);
    c->addWidget(CrearEtiqueta(facventas::kRetencion, QStringLiteral("Importe Ret.")), 4, 2);
    c->addWidget(CrearImporte(13), 4, 3);
    ReglasAlSalir({13, facventas::kRetencion});
    QuitarTotalPartida();
    // The schedule follows the date, the client and the payment method.
    for (int caja : {1, 4, 8})
        connect(bdCampo.at(caja), &QLineEdit::editingFinished, this, [this] {
            if (Ciclo() && (Ciclo()->enAlta() || Ciclo()->modificado())) Proteger([&] { calcula_recibos(); });
        });

    QGridLayout* rec = Pestana(3);
    lvRecibos = CrearListaRecibos(this);
    connect(lvRecibos, &QTreeWidget::itemDoubleClicked, this, [this] { Proteger([&] { lvRecibos_DblClick(); }); });
    rec->addWidget(lvRecibos, 0, 0, 3, 1);
    btnRecibo = new QPushButton(QStringLiteral("..."), this);
    btnRecibo->setObjectName(QStringLiteral("btnBuscar_9"));
    btnRecibo->setToolTip(QStringLiteral("Muestra el recibo seleccionado (F6)"));
    connect(btnRecibo, &QPushButton::clicked, this, [this] { Proteger([&] { lvRecibos_DblClick(); }); });
    btnImprimirRecibo = new QPushButton(QStringLiteral("..."), this);
    btnImprimirRecibo->setObjectName(QStringLiteral("btnBuscar_10"));
    btnImprimirRecibo->setToolTip(QStringLiteral("Imprime el recibo seleccionado (F8)"));
    connect(btnImprimirRecibo, &QPushButton::clicked, this, [this] { Proteger([&] { imprime_recibo(); }); });
    rec->addWidget(btnRecibo, 0, 1);
    rec->addWidget(btnImprimirRecibo, 1, 1);
    rec->addWidget(new QLabel(QStringLiteral("Suma Recibos:"), this), 0, 2);
    rec->addWidget(CrearImporte(9), 0, 3);
    rec->addWidget(new QLabel(QStringLiteral("Pendiente Cobro:"), this), 1, 2);
    rec->addWidget(CrearImporte(10), 1, 3);
    for (QWidget* w : std::initializer_list<QWidget*>{lvRecibos, btnRecibo, btnImprimirRecibo}) Habilitable(w);
}

void frmFacVentas::bdCampo_LostFocus(int caja) {
    switch (caja) {
    case 13:
        if (LeerOpcion(QStringLiteral("ComprobarProvincia")) == QLatin1String("Si")) ProvinciaDeCodigoPostal(bdCampo[13], bdCampo[15]);
        break;
    case facventas::kRetencion:
        if (!Texto(caja).isEmpty()) PonerTexto(caja, FormatearValor(db::Valor(ASingle(Texto(caja))), 4));
        Ciclo()->calcula_totales();
        break;
    default: frmDocVentas::bdCampo_LostFocus(caja); break;
    }
}

void frmFacVentas::Registrar() {
    RegistrarVentana(QStringLiteral("frmFacVentas"), [](QWidget* padre) -> QWidget* { return new frmFacVentas(padre); });
}

const tipos::TablaMovimientos* frmFacVentas::TablaRecibos() const {
    const tipos::TipoDocumento* t = tipos::TipoDe(NombreDocumento);
    return t ? TablaVencimientos(t->id) : nullptr;
}

DatosDocumento frmFacVentas::CrearDatos() const {
    DatosDocumento d = DatosFacVentas(NombreDocumento);
    auto* yo = const_cast<frmFacVentas*>(this);
    const QString separador = Etiqueta(cajas::kSerie);
    d.filasAlMostrar = [separador](CicloDocumento&, std::int32_t, std::vector<LineasDocumento::Fila>& filas) {
        ExpandirAlbaranes(filas, separador);
    };
    d.alMostrar = [yo](CicloDocumento&, std::int32_t numero) { yo->LeerRecibos(numero); };
    d.comprobarGuardar = [yo](CicloDocumento& c) {
        // The schedule a new document stores is the one of the boxes as they stand now.
        if (c.enAlta()) yo->calcula_recibos();
        if (c.enAlta() || LeerOpcion(QStringLiteral("ModificarFacturasAlbaranes")) == QLatin1String("Si")) return true;
        const auto numero = static_cast<std::int32_t>(c.tablaCabecera().Field(QStringLiteral("Numero")).Entero());
        if (!TieneLineasAlbaran(tipos::LineasDe(c.Datos().tipo), numero)) return true;
        ui::Actual().Mensaje(QStringLiteral("Imposible modificar una factura hecha a partir de albaranes."), ui::Botones::Aceptar,
                             ui::Icono::Informacion, yo->Titulo());
        return false;
    };
    d.escriturasExtra = [yo](CicloDocumento& c, std::int32_t numero) {
        // Only a new document gets its receipts; later ones are the treasury window's.
        if (c.enAlta()) EscribirVencimientos(yo->DatosPantalla(numero), yo->recibos_);
    };
    d.confirmarEliminar = [yo](CicloDocumento& c) {
        const QString pregunta = EsFactura(c.Datos().tipo) ? QStringLiteral("¿Desea eliminar también los recibos de la factura?")
                                                           : QStringLiteral("¿Desea eliminar también los cobros de la nota?");
        yo->eliminarRecibos_ =
            ui::Actual().Mensaje(pregunta, ui::Botones::SiNo, ui::Icono::Pregunta, yo->Titulo()) == ui::Respuesta::Si;
        yo->albaranes_ = AlbaranesDe(c.Datos().tipo, static_cast<std::int32_t>(c.tablaCabecera().Field(QStringLiteral("Numero")).Entero()));
        return true;
    };
    d.stockTomado = [](CicloDocumento& c, std::int32_t numero) {
        return EsFactura(c.Datos().tipo) || AlbaranDeNota(numero) == 0;
    };
    d.eliminarExtra = [yo](CicloDocumento& c, std::int32_t numero) {
        // The document's lines are gone by now: what no other one references is invoiced no longer.
        LiberarAlbaranes(yo->albaranes_);
        // A note copied from a delivery note gives it back its stock and its freedom.
        if (!EsFactura(c.Datos().tipo))
            if (const std::int32_t albaran = AlbaranDeNota(numero)) LiberarAlbaran(albaran);
        const tipos::TablaMovimientos* t = yo->TablaRecibos();
        if (!t) return;
        // Receipts kept lose their invoice: a later invoice of that number must not list them as its own.
        const QString sql = yo->eliminarRecibos_ ? QStringLiteral("DELETE FROM %1 WHERE \"Factura\" = ?")
                                                 : QStringLiteral("UPDATE %1 SET \"Factura\" = 0 WHERE \"Factura\" = ?");
        BaseDatosCompartida().Execute(sql.arg(db::Q(t->nombre)), {db::Valor::Largo(numero)});
    };
    return d;
}

void frmFacVentas::inicializa_textos() {
    frmDocVentas::inicializa_textos();
    if (tipos::TipoDe(NombreDocumento))
        tabFichero->setTabText(3, EsFactura(NombreDocumento) ? QStringLiteral("&4. Recibos") : QStringLiteral("&4. Cobros"));
}

int frmFacVentas::PrimerCampoPestana(int pestana) const {
    // The third tab's own first box is the expiry date.
    return pestana == 2 ? 9 : frmDocVentas::PrimerCampoPestana(pestana);
}

QWidget* frmFacVentas::PrimerControlPestana(int pestana) const { return pestana == 3 ? lvRecibos : nullptr; }

bool frmFacVentas::TeclaPropia(int tecla, Qt::KeyboardModifiers m) {
    if (m == Qt::NoModifier && (tecla == Qt::Key_F6 || tecla == Qt::Key_F8)) {
        if (lvRecibos->topLevelItemCount() == 0) return true;
        if (tecla == Qt::Key_F6) lvRecibos_DblClick();
        else imprime_recibo();
        return true;
    }
    return frmDocVentas::TeclaPropia(tecla, m);
}

DatosVencimientos frmFacVentas::DatosPantalla(std::int32_t numero) const {
    DatosVencimientos d;
    const tipos::TipoDocumento* t = tipos::TipoDe(NombreDocumento);
    d.documento = t ? t->id : tipos::Documento::FacturasVenta;
    d.numero = numero;
    d.fecha = AFecha(Texto(cajas::kFecha));
    d.formaPago = ALargo(Texto(8));
    d.titular = db::Valor::Largo(ALargo(Texto(4)));
    d.obra = db::Valor::Largo(ALargo(Texto(3)));
    const auto it = etiImportes.find(8);
    d.total = it != etiImportes.end() ? ADoble(it->second->text()) : 0;
    return d;
}

void frmFacVentas::calcula_recibos() {
    // An empty payment method, or one not on file, schedules nothing.
    recibos_ = Texto(8).isEmpty() || !TablaRecibos() ? std::vector<Vencimiento>{} : CalcularVencimientos(DatosPantalla(0));
    MostrarRecibos(recibos_);
}

void frmFacVentas::MostrarRecibos(const std::vector<Vencimiento>& filas) {
    MostrarVencimientos(lvRecibos, filas);
    suma_recibos();
}

void frmFacVentas::LeerRecibos(std::int32_t numero) {
    recibos_.clear();
    lvRecibos->clear();
    const tipos::TablaMovimientos* t = TablaRecibos();
    if (t) {
        db::Consulta c(BaseDatosCompartida(),
                       QStringLiteral("SELECT %1, \"Vencimiento\", \"Importe\", \"Moneda\", \"Estado\", \"Banco\", \"Domicilio Banco\", "
                                      "\"Entidad\", \"Sucursal\", \"DC\", \"Cuenta\", \"IBAN\" FROM %2 WHERE \"Factura\" = ? ORDER BY 1")
                           .arg(db::Q(t->clave), db::Q(t->nombre)),
                       {db::Valor::Largo(numero)});
        while (c.Paso()) {
            auto* item = new QTreeWidgetItem(lvRecibos);
            item->setText(0, c.Texto(0));
            item->setText(1, FormatearValor(c.Columna(1)));
            item->setText(2, FormatearValor(c.Columna(2), static_cast<int>(c.Entero(3))));
            item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
            for (int k = 4; k <= 11; ++k) item->setText(k - 1, FormatearValor(c.Columna(k)));
        }
    }
    if (lvRecibos->topLevelItemCount() > 0) lvRecibos->setCurrentItem(lvRecibos->topLevelItem(0));
    suma_recibos();
}

void frmFacVentas::suma_recibos() {
    const float suma = SumaListaRecibos(lvRecibos);
    const auto it = etiImportes.find(8);
    const float total = it != etiImportes.end() ? ASingle(it->second->text()) : 0;
    etiImportes.at(9)->setText(FormatearValor(db::Valor(suma), gMonedaPrincipal));
    etiImportes.at(10)->setText(FormatearValor(db::Valor(total - suma), gMonedaPrincipal));
}

void frmFacVentas::MostrarTotales(const FigurasPantalla* figuras) {
    frmDocVentas::MostrarTotales(figuras);
    if (figuras) calcula_recibos();
    else MostrarRecibos({});
}

void frmFacVentas::lvRecibos_DblClick() {
    QTreeWidgetItem* item = lvRecibos->currentItem();
    const tipos::TablaMovimientos* t = TablaRecibos();
    if (!item || !t) return;
    AbrirFicha(QStringLiteral("frmRecibosPagos"), item->text(0), t->nombre);
}

void frmFacVentas::imprime_recibo() {
    QTreeWidgetItem* item = lvRecibos->currentItem();
    const tipos::TablaMovimientos* t = TablaRecibos();
    if (!item || !t || !Ciclo()) return;
    db::Consulta c(BaseDatosCompartida(),
                   QStringLiteral("SELECT \"Codigo\", \"Descripcion\" FROM \"Formatos Impresion Documentos\" WHERE \"Fichero\" = ? "
                                  "ORDER BY \"Codigo\""),
                   {db::Valor(t->nombre)});
    if (!c.Paso()) return;
    const std::int32_t codigo = static_cast<std::int32_t>(c.Entero(0));
    const QString formato = FormatearValor(c.Columna(0)) + QStringLiteral(" - ") + c.Texto(1);
    const QString palabra = Ciclo()->textos()[1];
    if (Ciclo()->enAlta()) {
        ui::Actual().Mensaje(QStringLiteral("No existe ninguna ") + palabra + QStringLiteral(" activa.") + QLatin1Char('\n') +
                                 QStringLiteral("Debe de guardar la ") + palabra + QStringLiteral(" que se está creando."),
                             ui::Botones::Aceptar, ui::Icono::Informacion, Titulo());
        return;
    }
    if (Ciclo()->pregunta_guardar()) return;
    Imprimir(t->nombre, codigo, item->text(0), formato);
}

void frmFacVentas::btnSMS_Click() { AbrirEnvioSMS(Texto(17), false); }
