/*
 * Shows and edits the component lines of a composite article and can send their total back to the
 * window that opened it as one of nine prices. The opener first sets the parent reference, the
 * description, the new-article flag and itself as properties, and the loading, heading and saving
 * overrides work from these. For a stored article the lines are read and written under its
 * reference. For an article still being added they travel through the opener's "ComposicionNueva"
 * property, so nothing reaches the database from here while that window exists.
 */
#include "masters/articles/frmArticulosCompuestos.h"

#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "gui/modRutinasVentanas.h"
#include "platform/db/BaseDatos.h"
#include "platform/ui/Medidas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace composicion;

namespace {

const QString kTituloVentana = QStringLiteral("Composición del Artículo ");

// A free function because its result is an argument to the base constructor, evaluated before any
// member of the dialog exists. Pista is static for the same reason: its address is taken here
// without an object.
DialogoComposicion::Forma FormaArticulo() {
    DialogoComposicion::Forma f;
    f.variante.conCoste = true;
    f.pregunta = PreguntaModificaciones(GeneroSustantivo::Masculino, QStringLiteral("artículo compuesto"));
    f.pista = &frmArticulosCompuestos::Pista;
    return f;
}

}  // namespace

frmArticulosCompuestos::frmArticulosCompuestos(QWidget* parent) : DialogoComposicion(FormaArticulo(), parent) {
    setObjectName(QStringLiteral("frmArticulosCompuestos"));
    setWindowTitle(kTituloVentana);

    auto* etiArticulo = Control<QLabel>(QStringLiteral("etiCampo_0"), QStringLiteral("Artículo:"));
    auto* etiDescripcion = Control<QLabel>(QStringLiteral("etiCampo_1"), QStringLiteral("Descripción:"));
    auto* etiComposicion = Control<QLabel>(QStringLiteral("etiCampo_2"), QStringLiteral("Composición"));
    auto* etiSegun = Control<QLabel>(QStringLiteral("etiCampo_3"), QStringLiteral("según Total.         Suma Coste:"));
    auto* etiTotal = Control<QLabel>(QStringLiteral("etiCampo_4"), QStringLiteral("TOTAL:"));
    for (int i : {0, 1}) etiNombre[i] = Recuadro(QStringLiteral("etiNombre_%1").arg(i));
    etiNombre[8] = Cifra(QStringLiteral("etiNombre_8"));
    btnAjustar->setText(QStringLiteral("&Ajustar Precio"));
    comPVP = Control<QComboBox>(QStringLiteral("comPVP"));

    auto* cabecera = new QGridLayout;
    cabecera->addWidget(etiArticulo, 0, 0);
    cabecera->addWidget(etiNombre[0], 0, 1);
    cabecera->addWidget(etiDescripcion, 0, 2);
    cabecera->addWidget(etiNombre[1], 0, 3);
    cabecera->setColumnStretch(3, 1);
    auto* pie = new QHBoxLayout;
    // The button, total label 7 and its currency widgets come from the base class; this
    // constructor only places them, beside the combo and the cost sum in label 8.
    for (QWidget* w : std::initializer_list<QWidget*>{btnAjustar, comPVP, etiSegun, etiNombre[8], etiTotal, etiNombre[7], etiEuro_7,
                                                      picEuro_7, picPts_7})
        pie->addWidget(w);
    pie->addStretch();
    Montar(cabecera, etiComposicion, pie, {etiArticulo, etiDescripcion, etiSegun, etiTotal});
    resize(ui::PixelesDeTwips(10320), ui::PixelesDeTwips(4800));
}

void frmArticulosCompuestos::Registrar() { RegistrarCompartida(QStringLiteral("frmArticulosCompuestos")); }

QString frmArticulosCompuestos::Pista(int posicion) {
    switch (posicion) {
    case 2: return QStringLiteral("Guarda los datos ") + QStringLiteral("del ") + QStringLiteral("articulo compuesto ") + QStringLiteral("actual en disco.");
    case 3: return QStringLiteral("Cancela el proceso de añadir o modificar ") + QStringLiteral("un ") + QStringLiteral("articulo compuesto ");
    case 5: return QStringLiteral("Imprime los elementos mostrados en pantalla");
    case 7: return QStringLiteral("Ayuda.");
    case 8: return QStringLiteral("Cierra esta ventana.");
    default: return QString();
    }
}

bool frmArticulosCompuestos::Preparar() {
    // The same instance serves every opening, so the list is emptied before it is refilled;
    // otherwise the nine entries would pile up.
    comPVP->clear();
    // btnAjustar_Click reads the tariff from the last character of this text, so each entry must
    // end in its single digit.
    for (int n = 1; n <= 9; ++n) comPVP->addItem(QStringLiteral("PVP %1").arg(n));
    comPVP->setCurrentIndex(0);
    // Only the height changes: the dialog goes 1250 twips below the opener's top edge and keeps
    // its horizontal position. Without a living opener it stays where it is.
    if (auto* opener = qobject_cast<QWidget*>(ventana_.data()))
        move(x(), opener->mapToGlobal(QPoint(0, 0)).y() + ui::PixelesDeTwips(1250));
    // The count covers the whole table, not just this article. With an empty table the result is
    // true only if the opener holds a pending composition.
    return ComposicionNueva().isValid() || BaseDatosCompartida().Scalar("SELECT COUNT(*) FROM \"Articulos Compuestos\"").Entero() > 0;
}

// Invalid unless an article is being added, its window still exists and the property holds a
// Composicion; callers test isValid() to choose between the pending lines and the database.
QVariant frmArticulosCompuestos::ComposicionNueva() const {
    if (!ArticuloNuevo || !ventana_) return {};
    const QVariant v = ventana_->property("ComposicionNueva");
    return v.canConvert<Composicion>() ? v : QVariant();
}

void frmArticulosCompuestos::PonerCabecera() {
    etiNombre[0]->setText(ArticuloPadre);
    etiNombre[1]->setText(DescripcionPadre);
    setWindowTitle(kTituloVentana + ArticuloPadre + QStringLiteral(" - ") + DescripcionPadre);
}

Origen frmArticulosCompuestos::CargarLineas(Composicion& lineas) {
    // A new article's composition saved before is shown as it was kept.
    if (const QVariant nueva = ComposicionNueva(); nueva.isValid()) lineas = nueva.value<Composicion>();
    else lineas.Cargar(ArticuloPadre);
    return Origen::Linea;  // its own rows: nothing to save yet
}

void frmArticulosCompuestos::EscribirLineas(const Composicion& lineas) {
    // An article not saved yet takes its composition with it: stored by its
    // save, dropped with its add.
    if (ArticuloNuevo && ventana_) ventana_->setProperty("ComposicionNueva", QVariant::fromValue(lineas.Escrita()));
    else lineas.Escribir(ArticuloPadre);
}

// Taken from the labels, so the text is what PonerCabecera last put there.
std::pair<QString, QString> frmArticulosCompuestos::Subtitulos() const {
    return {QStringLiteral("Artículo:") + etiNombre.at(0)->text(), QStringLiteral("Descripción:") + etiNombre.at(1)->text()};
}

// Sends the total, as displayed, to the chosen tariff. With "PVP 3" selected, n is 3 and the
// property is "ActualizaPVP3", whose setter fills element 2 of the opener's array. Nothing is sent
// if CerrarCaja returns false or the opener is gone.
void frmArticulosCompuestos::btnAjustar_Click() {
    if (!CerrarCaja()) return;
    const QString elegido = comPVP->currentText();
    const int n = AEntero(elegido.right(1));
    if (n < 1 || n > 9 || !ventana_) return;
    ventana_->setProperty(QStringLiteral("ActualizaPVP%1").arg(n).toLatin1().constData(), etiNombre[7]->text());
}
