#include "gui/modControlesRegistro.h"

#include "core/Opciones.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "gui/modRutinasVentanas.h"
#include "platform/db/BaseDatos.h"
#include "platform/ui/Interfaz.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QComboBox>
#include <QHash>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QCoreApplication>
#include <QWidget>
#include <algorithm>

namespace {

const QString kSeparador = QStringLiteral(" - ");

}  // namespace

void AnchoDeLasOpciones(QComboBox* combo) {
    // Measured here as a box that follows its contents measures itself (its
    // widest entry, and picture, inside the style's frame and arrow):
    // switching the box to follow them would build its drop-down list at
    // once, a good part of a window's opening, and a box shown before keeps
    // the hint of its first showing.
    const QFontMetrics fm = combo->fontMetrics();
    // Each text's width measured once per font: the same field names fill
    // the boxes of every opening, and laying a text out is the dear part.
    static QHash<QString, int> anchos;
    const QString fuente = combo->font().key() + QLatin1Char('|') + QString::number(combo->logicalDpiY()) + QLatin1Char('|');
    int texto = 0;
    bool imagenes = false;
    for (int i = 0; i < combo->count(); ++i) {
        const QString t = combo->itemText(i);
        auto it = anchos.constFind(fuente + t);
        if (it == anchos.constEnd()) it = anchos.insert(fuente + t, fm.boundingRect(t).width());
        texto = std::max(texto, it.value());
        imagenes = imagenes || !combo->itemIcon(i).isNull();
    }
    if (combo->count() == 0) texto = 7 * fm.horizontalAdvance(QLatin1Char('x'));
    if (imagenes) texto += combo->iconSize().width() + 4;
    QStyleOptionComboBox opcion;
    opcion.initFrom(combo);
    opcion.editable = combo->isEditable();
    opcion.frame = combo->hasFrame();
    opcion.iconSize = combo->iconSize();
    const QSize tam = combo->style()->sizeFromContents(QStyle::CT_ComboBox, &opcion, QSize(texto, fm.height()), combo);
    combo->setMinimumWidth(std::max(combo->minimumWidth(), tam.width()));
}

void LlenarComboCampos(QComboBox* combo, const QString& tabla) {
    combo->clear();
    Proteger([&] {
        for (const db::DefinicionCampo& c : BaseDatosCompartida().TableDefPtr(tabla)->campos) combo->addItem(c.nombre);
    });
    if (combo->count() > 0) combo->setCurrentIndex(0);
    AnchoDeLasOpciones(combo);
}

void LlenarComboTabla(QComboBox* combo, const QString& tabla, const QString& campo1, const QString& campo2,
                      const QString& primera) {
    combo->clear();
    combo->addItem(primera);
    Proteger([&] {
        db::BaseDatos& bd = BaseDatosCompartida();
        db::Recordset rs = bd.OpenTable(tabla);
        rs.SetIndex(bd.FirstIndex(tabla));
        for (; !rs.Eof(); rs.MoveNext())
            combo->addItem(FormatearValor(rs.Field(campo1)) + kSeparador + FormatearValor(rs.Field(campo2)));
    });
    if (combo->count() > 0) combo->setCurrentIndex(0);
}

void ComprobarCodigo(QWidget* caja, QWidget* descripcion, const QString& tabla, const QString& campo) {
    // The hourglass guard puts the normal pointer back before an error is reported.
    Proteger([&] {
        EstablecerTextoControl(descripcion, QString());
        const QString codigo = TextoControl(caja);
        if (codigo.isEmpty()) return;
        if (const auto valor = CampoDeRegistro(tabla, db::Valor(codigo), campo)) {
            EstablecerTextoControl(descripcion, FormatearValor(*valor));
            return;
        }
        // A 0 where 0 means none names nothing: nothing to add.
        if (CodigoNinguno(tabla, db::Valor(codigo))) return;
        const ui::Respuesta r =
            Mensaje(QStringLiteral("El código %1 no existe.\n¿Desea darlo de alta?").arg(codigo), ui::Botones::SiNo,
                    ui::Icono::Pregunta, tabla);
        if (r == ui::Respuesta::Si) {
            // The window that owns the box refocuses it after the add; the
            // active window may be another one (the message box just closed).
            QWidget* dueno = FormularioDe(caja);
            if (dueno && dueno->metaObject()->indexOfProperty("CreandoAlta") >= 0)
                dueno->setProperty("CreandoAlta", IndiceControl(caja));
            const QString nombre = VentanaMaestro(tabla);
            QWidget* maestro = nullptr;
            {
                ui::PunteroEsperaGuard espera;
                maestro = nombre.isEmpty() ? nullptr : CrearVentana(nombre);
                if (maestro) {
                    maestro->setProperty("AltaRapida", codigo);
                    QCoreApplication::processEvents();
                    MostrarVentanaHija(maestro);
                }
            }
            if (!maestro) AvisoNoDisponible(QStringLiteral("Ficha de %1").arg(tabla));
        }
        if (TextoControl(descripcion).isEmpty()) EstablecerTextoControl(descripcion, kNoExiste);
    });
}

bool MarcadoControl(const QWidget* control) {
    if (const auto* opcion = qobject_cast<const QRadioButton*>(control)) return opcion->isChecked();
    const auto* casilla = qobject_cast<const QCheckBox*>(control);
    return casilla && casilla->isChecked();
}

void MarcarControl(QWidget* control, bool marcado) {
    if (auto* opcion = qobject_cast<QRadioButton*>(control)) opcion->setChecked(marcado);
    else if (auto* casilla = qobject_cast<QCheckBox*>(control)) casilla->setChecked(marcado);
}

QStringList EntradasControl(const QWidget* control) {
    QStringList entradas;
    if (const auto* lista = qobject_cast<const QComboBox*>(control))
        for (int i = 0; i < lista->count(); ++i) entradas << lista->itemText(i);
    return entradas;
}

int EntradaControl(const QWidget* control) {
    const auto* lista = qobject_cast<const QComboBox*>(control);
    return lista ? lista->currentIndex() : -1;
}

void ElegirEntradaControl(QWidget* control, int entrada) {
    if (auto* lista = qobject_cast<QComboBox*>(control)) lista->setCurrentIndex(entrada);
}
