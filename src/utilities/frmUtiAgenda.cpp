/*
 * Edits a day's appointments in a grid beside a calendar. dia_ is the day on screen and the date
 * its lines are saved under; the calendar's own selection may already be ahead of it. Picking a
 * date runs CambioDia, which saves the old day, resets the grid to its default hours and lays the
 * stored entries of the new day over them. closeEvent saves the day shown and closes the database.
 * After a failed load cargado_ is false and nothing is written.
 */
#include "utilities/frmUtiAgenda.h"

#include "core/modMensajes.h"
#include "gui/BarraFichero.h"
#include "gui/RegistroVentanas.h"
#include "gui/RejillaEditable.h"
#include "gui/modAyuda.h"
#include "gui/modDialogos.h"
#include "gui/modRutinasVentanas.h"
#include "platform/ui/Interfaz.h"
#include "platform/ui/Medidas.h"
#include "utilities/modAgenda.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QToolBar>

frmUtiAgenda::frmUtiAgenda(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmUtiAgenda"));
    setWindowTitle(QStringLiteral("Agenda"));

    toolFichero = CrearBarraFichero(this,
                                    {kSeparadorBarra, {"ayuda"}, {"salir"}},
                                    [this](const QString& clave) {
                                        if (clave == QLatin1String("ayuda")) AyudaDeVentana(this);
                                        else if (clave == QLatin1String("salir")) salir();
                                    },
                                    &frmUtiAgenda::Pista);

    mvAgenda = new QCalendarWidget(this);
    mvAgenda->setObjectName(QStringLiteral("mvAgenda"));
    mvAgenda->setFirstDayOfWeek(Qt::Monday);
    mvAgenda->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);

    RejillaEditable::Configuracion c;
    // The time cell takes what [Hora] holds; the description what [Texto]
    // holds, so a save is never refused for length.
    c.limites = {{0, 5}, {1, 255}};
    gridAgenda = new RejillaEditable(std::move(c), this);
    gridAgenda->setObjectName(QStringLiteral("gridAgenda"));

    auto* lay = new QGridLayout(this);
    lay->addWidget(toolFichero, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    lay->addWidget(mvAgenda, 1, 0, Qt::AlignTop);
    lay->addWidget(gridAgenda, 0, 1, 3, 1);
    lay->setRowStretch(2, 1);
    lay->setColumnStretch(1, 1);

    inicio_rejilla();
    // Reads the column widths that inicio_rejilla has just set, so it must follow that call.
    resize(mvAgenda->sizeHint().width() + gridAgenda->columnWidth(0) + gridAgenda->columnWidth(1) + 60, 520);

    connect(mvAgenda, &QCalendarWidget::selectionChanged, this, [this] { CambioDia(); });
    VistaPreviaTecladoProtegida(
        this, [this](QKeyEvent* k) { return Tecla(k); },
        [](const QKeyEvent* k) { return EsAtajoDe(k, "salir"); });
    LimpiarEstadoAlPasar(this);

    // The load runs when the window is made; a failure is reported and the
    // window closes at its first activation.
    if (!Proteger([this] { Form_Load(); })) cargado_ = false;
    ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
}

frmUtiAgenda::~frmUtiAgenda() = default;

void frmUtiAgenda::Registrar() {
    RegistrarVentana(QStringLiteral("frmUtiAgenda"), [](QWidget*) -> QWidget* { return new frmUtiAgenda; });
}

// Position 1 is the separator, so ayuda is 2 and salir 3; the numbers follow the list given to
// CrearBarraFichero.
QString frmUtiAgenda::Pista(int posicion) {
    switch (posicion) {
    case 2: return QStringLiteral("Ayuda.");
    case 3: return QStringLiteral("Cierra esta ventana y vuelve al menu principal.");
    default: return QString();
    }
}

void frmUtiAgenda::Form_Load() {
    cargado_ = true;
    bd_ = AbrirAgenda();
    // cargado_ is already true, so a selection signal from here would send CambioDia to save a
    // grid not yet filled; the blocker holds it back.
    const QSignalBlocker bloqueo(mvAgenda);
    mvAgenda->setSelectedDate(QDate::currentDate());
    dia_ = mvAgenda->selectedDate();
    // The blank lines come first because muestra_dia writes the stored ones and leaves the rest of
    // the grid as it is.
    inicio_entradas();
    ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
    muestra_dia(dia_);
}

void frmUtiAgenda::inicio_rejilla() {
    gridAgenda->setColumnCount(2);
    gridAgenda->setRowCount(kLineasAgenda);
    gridAgenda->setHorizontalHeaderLabels({QStringLiteral("Hora"), QStringLiteral("Descripción")});
    gridAgenda->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    gridAgenda->setColumnWidth(0, ui::PixelesDeTwips(600));
    gridAgenda->setColumnWidth(1, ui::PixelesDeTwips(3715));
    gridAgenda->EstablecerAlineacion(Qt::AlignLeft | Qt::AlignTop);
    gridAgenda->EstablecerAlineacion(0, Qt::AlignCenter);
}

void frmUtiAgenda::inicio_entradas() {
    // Drops a cell edit in progress; in a change of day guarda_dia has confirmed it already.
    gridAgenda->Descartar();
    for (int f = 0; f < gridAgenda->rowCount(); ++f) {
        gridAgenda->PonerTexto(f, 0, HoraDeLinea(f + 1));
        gridAgenda->PonerTexto(f, 1, QString());
    }
}

void frmUtiAgenda::muestra_dia(const QDate& dia) {
    for (const Cita& c : LeerDia(bd_, dia)) {
        if (c.linea < 1 || c.linea > gridAgenda->rowCount()) continue;
        gridAgenda->PonerTexto(c.linea - 1, 0, c.hora);
        gridAgenda->PonerTexto(c.linea - 1, 1, c.texto);
    }
}

bool frmUtiAgenda::guarda_dia(const QDate& dia) {
    // What is still being typed belongs to the day it was typed on.
    gridAgenda->Confirmar();
    std::vector<Cita> citas;
    // Every row is handed over, also those that show just their default hour.
    for (int f = 0; f < gridAgenda->rowCount(); ++f) citas.push_back({f + 1, gridAgenda->Texto(f, 0), gridAgenda->Texto(f, 1)});
    return Proteger([&] { GuardarDia(bd_, dia, citas); });
}

// Runs after the calendar has moved, so the day to save is dia_. Going from the 3rd to the 4th
// saves the 3rd, then loads the 4th; if the save fails, the calendar goes back to the 3rd and the
// grid is left alone.
void frmUtiAgenda::CambioDia() {
    if (!cargado_) return;
    const QDate nuevo = mvAgenda->selectedDate();
    if (nuevo == dia_) return;
    if (!guarda_dia(dia_)) {
        // The day that could not be saved stays on screen, as typed.
        const QSignalBlocker bloqueo(mvAgenda);
        mvAgenda->setSelectedDate(dia_);
        return;
    }
    dia_ = nuevo;
    inicio_entradas();
    Proteger([this] { muestra_dia(dia_); });
}

void frmUtiAgenda::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (conectada_) return;
    conectada_ = true;
    AlActivarVentana(this, [this] { Form_Activate(); });
}

void frmUtiAgenda::Form_Activate() {
    // The window closes here rather than in the constructor, when no QMdiSubWindow holds it yet.
    if (!cargado_) salir();
}

bool frmUtiAgenda::Tecla(QKeyEvent* k) {
    const Qt::KeyboardModifiers m = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (EsAtajoDe(k, "salir")) {
        salir();
        return true;
    }
    if (k->key() == Qt::Key_F1 && m == Qt::NoModifier) {
        AyudaDeVentana(this);
        return true;
    }
    return false;
}

void frmUtiAgenda::salir() {
    // The frame's close reaches this widget too, so closeEvent saves the day on both paths.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void frmUtiAgenda::closeEvent(QCloseEvent* e) {
    // Closes in every case, without a question: the day shown is saved first.
    if (cargado_ && !cerrada_) {
        // Set before the save, so a repeated close event does not write again through a closed
        // connection.
        cerrada_ = true;
        guarda_dia(dia_);
        Omitir([this] { bd_.Close(); });
    }
    e->accept();
}
