/*
 * Shows and edits the composition of one document line, identified by document name, number and
 * line. The shared dialog DialogoComposicion supplies the frame, and the overrides here give it
 * the header, the load and the store, both keyed by Padre(). The parent fields must therefore be
 * set before the header is filled or lines are loaded. Preparar remembers which window was active,
 * and the adjust button later sends the composition's total back to that document as the new price
 * of its line.
 */
#include "documents/line_composition/frmCompuestosDocumentos.h"

#include "core/modMensajes.h"

#include "gui/VentanaPrincipal.h"
#include "platform/db/BaseDatos.h"
#include "platform/ui/Medidas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace composicion;

namespace {

// Built before the window exists, as the argument of the base constructor, so it can use nothing
// of the instance.
DialogoComposicion::Forma FormaDocumento() {
    DialogoComposicion::Forma f;
    f.variante.conCoste = false;
    f.pregunta = PreguntaModificaciones(GeneroSustantivo::Femenino, QStringLiteral("composición de documento"));
    f.pista = &frmCompuestosDocumentos::Pista;
    f.precioTecleado = true;
    f.avanzaTrasRelleno = true;
    return f;
}

// Null while there is no main window, so callers test the result before using it.
QMdiArea* AreaTrabajo() { return Principal() ? Principal()->Area() : nullptr; }

}  // namespace

frmCompuestosDocumentos::frmCompuestosDocumentos(QWidget* parent) : DialogoComposicion(FormaDocumento(), parent) {
    setObjectName(QStringLiteral("frmCompuestosDocumentos"));
    setWindowTitle(QStringLiteral("Composición de Documentos"));

    auto* label2 = Control<QLabel>(QStringLiteral("Label2"), QStringLiteral("Documento:"));
    auto* label3 = Control<QLabel>(QStringLiteral("Label3"), QStringLiteral("Número:"));
    auto* label1 = Control<QLabel>(QStringLiteral("Label1"), QStringLiteral("Línea:"));
    auto* etiCampo = Control<QLabel>(QStringLiteral("etiCampo"), QStringLiteral("Composición"));
    auto* label8 = Control<QLabel>(QStringLiteral("Label8"), QStringLiteral("TOTAL:"));
    // Only boxes 0 to 2, the parent's document, number and line, are created here. The total box,
    // etiNombre[7], is already there from the base and is just placed in the foot.
    for (int i : {0, 1, 2}) etiNombre[i] = Recuadro(QStringLiteral("etiNombre_%1").arg(i));
    btnAjustar->setText(QStringLiteral("&Ajustar Precio según Total"));

    auto* cabecera = new QGridLayout;
    cabecera->addWidget(label2, 0, 0);
    cabecera->addWidget(etiNombre[0], 0, 1);
    cabecera->addWidget(label3, 0, 2);
    cabecera->addWidget(etiNombre[1], 0, 3);
    cabecera->addWidget(label1, 0, 4);
    cabecera->addWidget(etiNombre[2], 0, 5);
    cabecera->setColumnStretch(1, 1);
    auto* pie = new QHBoxLayout;
    pie->addWidget(btnAjustar);
    pie->addStretch();
    for (QWidget* w : std::initializer_list<QWidget*>{label8, etiNombre[7], etiEuro_7, picEuro_7, picPts_7}) pie->addWidget(w);
    Montar(cabecera, etiCampo, pie, {label1, label2, label3, label8});
    // A twip is 1/1440 inch, so this is about 7.17 by 3.33 inches.
    resize(ui::PixelesDeTwips(10320), ui::PixelesDeTwips(4800));
}

void frmCompuestosDocumentos::Registrar() { RegistrarCompartida(QStringLiteral("frmCompuestosDocumentos")); }

// A position without a hint gives an empty string.
QString frmCompuestosDocumentos::Pista(int posicion) {
    switch (posicion) {
    case 2: return QStringLiteral("Guarda los datos ") + QStringLiteral("de la ") + QStringLiteral("composición de documento ") + QStringLiteral("actual en disco.");
    case 3: return QStringLiteral("Cancela el proceso de añadir o modificar ") + QStringLiteral("una ") + QStringLiteral("composición de documento ");
    case 5: return QStringLiteral("Imprime los elementos mostrados en pantalla");
    case 7: return QStringLiteral("Ayuda.");
    case 8: return QStringLiteral("Cierra esta ventana.");
    default: return QString();
    }
}

// Built afresh from the fields at each call, so changing them between load and store would write
// the lines under another parent.
LineaPadre frmCompuestosDocumentos::Padre() const { return {DocumentoPadre, NumeroDocumentoPadre, LineaDocumentoPadre}; }

// The opener is cleared first, so one from an earlier opening is not kept when no subwindow is
// active now.
bool frmCompuestosDocumentos::Preparar() {
    opener_ = nullptr;
    QWidget* articulos = nullptr;
    if (QMdiArea* area = AreaTrabajo()) {
        if (QMdiSubWindow* actual = area->currentSubWindow()) opener_ = actual->widget();
        for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder))
            if (sub->widget() && sub->widget()->objectName() == QLatin1String("frmArticulos")) {
                articulos = sub->widget();
                break;
            }
    }
    // Below an open article window; with none, centred as the frame left it.
    if (articulos) move(x(), articulos->mapToGlobal(QPoint(0, 0)).y() + ui::PixelesDeTwips(1250));
    // Counts the rows of the whole table, not just those of this parent.
    return BaseDatosCompartida().Scalar("SELECT COUNT(*) FROM \"Compuestos Documentos\"").Entero() > 0;
}

// Subtitulos reads the document and number back from these boxes, so they must be filled before it
// is called.
void frmCompuestosDocumentos::PonerCabecera() {
    etiNombre[0]->setText(DocumentoPadre);
    etiNombre[1]->setText(QString::number(NumeroDocumentoPadre));
    etiNombre[2]->setText(QString::number(LineaDocumentoPadre));
}

Origen frmCompuestosDocumentos::CargarLineas(Composicion& lineas) {
    // The tariff goes in before the load, so it is in place while the lines are being read.
    lineas.PonerTarifa(TarifaCliente);
    return lineas.CargarDocumento(Padre(), ReferenciaPadre);
}

void frmCompuestosDocumentos::EscribirLineas(const Composicion& lineas) { lineas.EscribirDocumento(Padre()); }

std::pair<QString, QString> frmCompuestosDocumentos::Subtitulos() const {
    return {QStringLiteral("Documento:") + etiNombre.at(0)->text(), QStringLiteral("Número:") + etiNombre.at(1)->text()};
}

// The box being edited is closed first, so the total read at the end includes it; if it cannot be
// closed, nothing is sent.
void frmCompuestosDocumentos::btnAjustar_Click() {
    if (!CerrarCaja()) return;
    // The editor that opened this window; else the first of its caption.
    QWidget* destino = opener_ && opener_->windowTitle() == DocumentoPadre ? opener_.data() : nullptr;
    if (!destino)
        if (QMdiArea* area = AreaTrabajo())
            for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder))
                if (sub->widget() && sub->widget()->windowTitle() == DocumentoPadre) {
                    destino = sub->widget();
                    break;
                }
    // In a frmDocumento this only stores the text; the line grid's pasoFoco callback later writes
    // it into Precio of the line current at that moment and recalculates the totals.
    if (destino) destino->setProperty("ActualizaPVP", etiNombre[7]->text());
}
