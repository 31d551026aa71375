#pragma once
// What the tests of the desk utilities share: a fresh "AGENDA.MDB" in the
// working folder with the rows a case gives, the rows stored, a utility
// window opened from the main window's menu and the keys typed into it.

#include "platform/db/BaseDatos.h"

#include <QAction>
#include <QDate>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>
#include <QTest>

class frmBrevantilo;

namespace pruebas {

// "AGENDA.MDB" written anew from the catalogue.
void CrearAgendaPrueba();
// Adds a row to [Agenda] or [Telefonos].
void GuardarCita(const QDate& dia, int linea, const QString& hora, const QString& texto);
void GuardarEntrada(const QString& letra, int linea, const QString& nombre, const QString& telefono, const QString& correo = QString());
// The stored rows, ordered: "linea|hora|texto" of a day, "linea|nombre|telefono|correo" of a tab.
QStringList CitasGuardadas(const QDate& dia);
QStringList EntradasGuardadas(const QString& letra);
// A statement on the file (a table or trigger dropped).
void EjecutarEnAgenda(const db::SentenciaSql& sql);

// Each key to the control focused by then, as the user types.
void Teclear(const QString& texto);
void Tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier);
// Lets the queued events run (activations, closes).
void Procesar();

// The open child windows of that class, in the order they were opened.
template <class T>
QList<T*> Hijas(QMdiArea* area) {
    QList<T*> r;
    for (QMdiSubWindow* s : area->subWindowList(QMdiArea::CreationOrder))
        if (auto* w = qobject_cast<T*>(s->widget())) r << w;
    return r;
}

// A new child window of class T opened by the main window's item (a menu
// item or a toolbar button); nullptr when none opened.
template <class T>
T* AbrirHija(QMdiArea* area, QAction* item) {
    const auto antes = Hijas<T>(area);
    item->trigger();
    Procesar();
    const auto despues = Hijas<T>(area);
    return despues.size() > antes.size() ? despues.last() : nullptr;
}

}  // namespace pruebas
