#include "documents/design/PestanaVencimientos.h"

#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "documents/design/ListaRecibos.h"
#include "documents/design/frmDocumento.h"
#include "gui/modAperturas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Interfaz.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSizePolicy>
#include <QTreeWidget>

PestanaVencimientos::PestanaVencimientos(frmDocumento& ventana, QGridLayout* rejilla, Cajas cajas, const QString& consejoMostrar,
                                         const QString& consejoImprimir, QLabel* suma, QLabel* pendiente)
    : ventana_(ventana), cajas_(cajas), suma_(suma), pendiente_(pendiente) {
    lista = CrearListaRecibos(&ventana);
    QObject::connect(lista, &QTreeWidget::itemDoubleClicked, &ventana, [this] { Proteger([&] { Abrir(); }); });
    // The list fills the tab it is given; it does not make the tabs taller
    // than the others need, which would take the room of the lines.
    lista->setSizePolicy(lista->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    rejilla->addWidget(lista, 0, 0, 3, 1);
    btnMostrar = new QPushButton(QStringLiteral("..."), &ventana);
    btnMostrar->setObjectName(QStringLiteral("btnBuscar_9"));
    btnMostrar->setToolTip(consejoMostrar);
    QObject::connect(btnMostrar, &QPushButton::clicked, &ventana, [this] { Proteger([&] { Abrir(); }); });
    btnImprimir = new QPushButton(QStringLiteral("..."), &ventana);
    btnImprimir->setObjectName(QStringLiteral("btnBuscar_10"));
    btnImprimir->setToolTip(consejoImprimir);
    QObject::connect(btnImprimir, &QPushButton::clicked, &ventana, [this] { Proteger([&] { ImprimirSeleccionado(); }); });
    rejilla->addWidget(btnMostrar, 0, 1);
    rejilla->addWidget(btnImprimir, 1, 1);
}

const tipos::TablaMovimientos* PestanaVencimientos::Tabla() const {
    const tipos::TipoDocumento* t = tipos::TipoDe(ventana_.NombreDocumento);
    return t ? TablaCalendario(t->id) : nullptr;
}

DatosVencimientos PestanaVencimientos::DatosPantalla(std::int32_t numero) const {
    DatosVencimientos d;
    const tipos::TipoDocumento* t = tipos::TipoDe(ventana_.NombreDocumento);
    d.documento = t ? t->id : tipos::Documento::FacturasVenta;
    d.numero = numero;
    d.fecha = AFecha(ventana_.Texto(cajas::kFecha));
    d.formaPago = ALargo(ventana_.Texto(8));
    d.titular = db::Valor::Largo(ALargo(ventana_.Texto(cajas_.parte)));
    if (cajas_.obra >= 0) d.obra = db::Valor::Largo(ALargo(ventana_.Texto(cajas_.obra)));
    d.plazosSinTitular = cajas_.plazosSinTitular;
    const auto it = ventana_.etiImportes.find(8);
    d.total = it != ventana_.etiImportes.end() ? ADoble(it->second->text()) : 0;
    return d;
}

void PestanaVencimientos::Calcular() {
    filas_ = ventana_.Texto(8).isEmpty() || !Tabla() ? std::vector<Vencimiento>{} : CalcularVencimientos(DatosPantalla(0));
    Mostrar(filas_);
}

void PestanaVencimientos::TotalesMostrados(bool conTotales) {
    if (!conTotales) Vaciar();
    else if (const CicloDocumento* c = ventana_.Ciclo(); !c || !c->Mostrando()) Calcular();
}

void PestanaVencimientos::Vaciar() {
    filas_.clear();
    Mostrar(filas_);
}

void PestanaVencimientos::Mostrar(const std::vector<Vencimiento>& filas) {
    MostrarVencimientos(lista, filas);
    Sumar();
}

void PestanaVencimientos::Leer(std::int32_t numero) {
    filas_.clear();
    lista->clear();
    if (const tipos::TablaMovimientos* t = Tabla()) {
        db::Consulta c(BaseDatosCompartida(),
                       QStringLiteral("SELECT %1, \"Vencimiento\", \"Importe\", \"Moneda\", \"Estado\", \"Banco\", \"Domicilio Banco\", "
                                      "\"Entidad\", \"Sucursal\", \"DC\", \"Cuenta\", \"IBAN\" FROM %2 WHERE \"Factura\" = ? ORDER BY 1")
                           .arg(db::Q(t->clave), db::Q(t->nombre)),
                       {db::Valor::Largo(numero)});
        while (c.Paso()) {
            auto* item = new QTreeWidgetItem(lista);
            item->setText(0, c.Texto(0));
            item->setText(1, FormatearValor(c.Columna(1)));
            item->setText(2, FormatearValor(c.Columna(2), static_cast<int>(c.Entero(3))));
            item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
            for (int k = 4; k <= 11; ++k) item->setText(k - 1, FormatearValor(c.Columna(k)));
        }
    }
    if (lista->topLevelItemCount() > 0) lista->setCurrentItem(lista->topLevelItem(0));
    Sumar();
}

void PestanaVencimientos::Sumar() {
    const float suma = SumaListaRecibos(lista);
    const auto it = ventana_.etiImportes.find(8);
    const float total = it != ventana_.etiImportes.end() ? ASingle(it->second->text()) : 0;
    suma_->setText(FormatearValor(db::Valor(suma), gMonedaPrincipal));
    pendiente_->setText(FormatearValor(db::Valor(total - suma), gMonedaPrincipal));
}

void PestanaVencimientos::Abrir() {
    QTreeWidgetItem* item = lista->currentItem();
    const tipos::TablaMovimientos* t = Tabla();
    if (!item || !t) return;
    AbrirFicha(QStringLiteral("frmRecibosPagos"), item->text(0), t->nombre);
}

void PestanaVencimientos::ImprimirSeleccionado() {
    QTreeWidgetItem* item = lista->currentItem();
    const tipos::TablaMovimientos* t = Tabla();
    CicloDocumento* ciclo = ventana_.Ciclo();
    if (!item || !t || !ciclo) return;
    db::Consulta c(BaseDatosCompartida(),
                   QStringLiteral("SELECT \"Codigo\", \"Descripcion\" FROM \"Formatos Impresion Documentos\" WHERE \"Fichero\" = ? "
                                  "ORDER BY \"Codigo\""),
                   {db::Valor(t->nombre)});
    if (!c.Paso()) return;
    const auto codigo = static_cast<std::int32_t>(c.Entero(0));
    const QString formato = FormatearValor(c.Columna(0)) + QStringLiteral(" - ") + c.Texto(1);
    const QString palabra = ciclo->textos()[1];
    if (ciclo->enAlta()) {
        ui::Actual().Mensaje(QStringLiteral("No existe ninguna ") + palabra + QStringLiteral(" activa.") + QLatin1Char('\n') +
                                 QStringLiteral("Debe de guardar la ") + palabra + QStringLiteral(" que se está creando."),
                             ui::Botones::Aceptar, ui::Icono::Informacion, ventana_.Titulo());
        return;
    }
    if (ciclo->pregunta_guardar()) return;
    ventana_.Imprimir(t->nombre, codigo, item->text(0), formato);
}

bool PestanaVencimientos::Tecla(int tecla, Qt::KeyboardModifiers m) {
    if (m != Qt::NoModifier || (tecla != Qt::Key_F6 && tecla != Qt::Key_F8)) return false;
    if (lista->topLevelItemCount() == 0) return true;
    if (tecla == Qt::Key_F6) Abrir();
    else ImprimirSeleccionado();
    return true;
}

void PestanaVencimientos::Escribir(std::int32_t numero) const { EscribirVencimientos(DatosPantalla(numero), filas_); }

void PestanaVencimientos::PreguntarEliminar(const QString& pregunta) {
    eliminar_ = ui::Actual().Mensaje(pregunta, ui::Botones::SiNo, ui::Icono::Pregunta, ventana_.Titulo()) == ui::Respuesta::Si;
}

void PestanaVencimientos::Eliminar(std::int32_t numero) const {
    const tipos::TablaMovimientos* t = Tabla();
    if (!t) return;
    const QString sql = eliminar_ ? QStringLiteral("DELETE FROM %1 WHERE \"Factura\" = ?")
                                  : QStringLiteral("UPDATE %1 SET \"Factura\" = 0 WHERE \"Factura\" = ?");
    BaseDatosCompartida().Execute(sql.arg(db::Q(t->nombre)), {db::Valor::Largo(numero)});
}
