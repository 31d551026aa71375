/*
 * Lets the user split one party's pending delivery notes between an available and a selected list.
 * Each note is held twice, as a grid row and as a vector entry at the same index: disponibles_
 * backs the available grid, the base class's albaranes_ the selected one. carga_albaranes fills
 * the available side, Mover carries a note across in both forms, and Refrescar then brings
 * buttons, sum and totals into line. A change to a grid without the same change to its vector
 * would make later moves carry the wrong note.
 */
#include "documents/note_invoicing/frmFacturarSeleccion.h"

#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "gui/RegistroVentanas.h"
#include "gui/modRutinasVentanas.h"
#include "platform/db/Valor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

frmFacturarSeleccion::frmFacturarSeleccion(QWidget* padre, const QString& nombre, const QString& titulo, tipos::Lado lado)
    : frmFacturarAlbaranes(padre, nombre, titulo, true, lado) {
    auto* disponibles = new QVBoxLayout;
    disponibles->addWidget(new QLabel(lado == tipos::Lado::Ventas ? QStringLiteral("Albaranes Disponibles") : QStringLiteral("Albaranes de Compra Disponibles"), this));
    gridAlbaranesDisponibles = CrearRejilla(QStringLiteral("gridAlbaranesDisponibles"));
    disponibles->addWidget(gridAlbaranesDisponibles);
    auto* suma = new QHBoxLayout;
    suma->addWidget(new QLabel(QStringLiteral("Suma:"), this));
    auto* e = new QLabel(this);
    e->setObjectName(QStringLiteral("etiImportes_1"));
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setMinimumWidth(90);
    e->setFrameShape(QFrame::Panel);
    e->setFrameShadow(QFrame::Sunken);
    // suma_disponibles writes through this entry, so it has to be set before the first load or
    // clearing of the grids.
    etiImportes[1] = e;
    suma->addWidget(e);
    disponibles->addLayout(suma);

    auto* botones = new QVBoxLayout;
    botones->addStretch();
    // b refers to the member itself, so the button made here is stored in the class. The click
    // handler copies accion because it outlives the constructor.
    auto boton = [&](QPushButton*& b, const char* nombre, const char* texto, void (frmFacturarSeleccion::*accion)()) {
        b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromLatin1(nombre));
        connect(b, &QPushButton::clicked, this, [this, accion] { Proteger([&] { (this->*accion)(); }); });
        botones->addWidget(b);
    };
    boton(btnAgregar, "btnAgregar", "Agregar  >", &frmFacturarSeleccion::btnAgregar_Click);
    boton(btnAgregarTodos, "btnAgregarTodos", "Agregar todos  >>", &frmFacturarSeleccion::btnAgregarTodos_Click);
    boton(btnQuitar, "btnQuitar", "<  Quitar", &frmFacturarSeleccion::btnQuitar_Click);
    boton(btnQuitarTodos, "btnQuitarTodos", "<<  Quitar todos", &frmFacturarSeleccion::btnQuitarTodos_Click);
    botones->addStretch();
    // Positions 0 and 1 put the available list and then the buttons ahead of what the row already
    // holds.
    Medio()->insertLayout(0, disponibles, 1);
    Medio()->insertLayout(1, botones);

    // Comes last because it reads both grids and sets all four buttons, which must exist by now.
    actualiza_botones();
}

// --- the two grids ---------------------------------------------------------------------

void frmFacturarSeleccion::carga_albaranes() {
    VaciarRejilla();
    disponibles_ = AlbaranesPendientes(ALargo(bdCampo.at(4)->text()), Lado());
    MostrarAlbaranes(gridAlbaranesDisponibles, disponibles_);
    // The last note is made current before actualiza_botones runs, since that method enables
    // Agregar by the current row.
    if (!disponibles_.empty()) gridAlbaranesDisponibles->setCurrentCell(gridAlbaranesDisponibles->rowCount() - 1, 0);
    actualiza_botones();
    suma_disponibles();
}

void frmFacturarSeleccion::VaciarRejilla() {
    frmFacturarAlbaranes::VaciarRejilla();
    gridAlbaranesDisponibles->setRowCount(0);
    disponibles_.clear();
    actualiza_botones();
    suma_disponibles();
}

bool frmFacturarSeleccion::Mover(QTableWidget* de, std::vector<AlbaranPendiente>& origen, QTableWidget* a,
                               std::vector<AlbaranPendiente>& destino) {
    const int r = de->currentRow();
    if (r < 0 || r >= de->rowCount()) return false;
    const int nueva = a->rowCount();
    a->insertRow(nueva);
    // A table owns its items and removeRow deletes them, so the target gets clones. Cells without
    // an item stay without one.
    for (int k = 0; k < de->columnCount(); ++k)
        if (const QTableWidgetItem* item = de->item(r, k)) a->setItem(nueva, k, item->clone());
    a->setCurrentCell(nueva, 0);
    // The entry is copied before it is erased, and goes to the end just as the row did, which
    // keeps both pairs aligned.
    destino.push_back(origen[static_cast<std::size_t>(r)]);
    origen.erase(origen.begin() + r);
    // With three rows and r = 2, two rows are left and min(2, 1) selects row 1; with r = 0, row 0
    // is selected again.
    de->removeRow(r);
    // The row below takes the moved one's place; moving the last row makes the one above it current.
    if (de->rowCount() > 0) de->setCurrentCell(std::min(r, de->rowCount() - 1), 0);
    return true;
}

void frmFacturarSeleccion::Refrescar() {
    actualiza_botones();
    suma_disponibles();
    calcula_totales();
}

void frmFacturarSeleccion::btnAgregar_Click() {
    if (Mover(gridAlbaranesDisponibles, disponibles_, gridAlbaranesSeleccionados, albaranes_)) gridAlbaranesDisponibles->setFocus();
    Refrescar();
}

void frmFacturarSeleccion::btnQuitar_Click() {
    if (Mover(gridAlbaranesSeleccionados, albaranes_, gridAlbaranesDisponibles, disponibles_)) gridAlbaranesSeleccionados->setFocus();
    Refrescar();
}

void frmFacturarSeleccion::btnAgregarTodos_Click() {
    // Each pass makes row 0 current, so Mover succeeds and the loop ends after one pass per row.
    // Taking from the top keeps the notes in order.
    while (gridAlbaranesDisponibles->rowCount() > 0) {
        gridAlbaranesDisponibles->setCurrentCell(0, 0);
        btnAgregar_Click();
    }
}

void frmFacturarSeleccion::btnQuitarTodos_Click() {
    while (gridAlbaranesSeleccionados->rowCount() > 0) {
        gridAlbaranesSeleccionados->setCurrentCell(0, 0);
        btnQuitar_Click();
    }
}

void frmFacturarSeleccion::actualiza_botones() {
    const bool disponible = gridAlbaranesDisponibles->currentRow() >= 0 && gridAlbaranesDisponibles->rowCount() > 0;
    const bool seleccionado = gridAlbaranesSeleccionados->currentRow() >= 0 && gridAlbaranesSeleccionados->rowCount() > 0;
    btnAgregar->setEnabled(disponible);
    btnAgregarTodos->setEnabled(disponible);
    btnQuitar->setEnabled(seleccionado);
    btnQuitarTodos->setEnabled(seleccionado);
}

// Adds up the text shown in column 4, parsed back to numbers, and not the entries of disponibles_.
// The grid must therefore be up to date before the call.
void frmFacturarSeleccion::suma_disponibles() {
    QLabel* e = etiImportes.at(1);
    // No note left shows its sum, zero.
    double suma = 0;
    for (int r = 0; r < gridAlbaranesDisponibles->rowCount(); ++r)
        if (const QTableWidgetItem* item = gridAlbaranesDisponibles->item(r, 4)) suma += ASingle(item->text());
    e->setText(FormatearValor(db::Valor(suma), gMonedaPrincipal));
}
