#pragma once
// "Agenda": the appointment book of "AGENDA.MDB", a day chosen on a month
// calendar and its half-hour slots from 7:00 to 24:00 edited in place. No
// save command: the day shown is written when another day is chosen and
// when the window closes. A child window of the work area, made new for
// every opening, with its own connection to the file.

#include "platform/db/BaseDatos.h"

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QToolBar;
class RejillaEditable;

class frmUtiAgenda : public QWidget {
    Q_OBJECT
public:
    explicit frmUtiAgenda(QWidget* parent = nullptr);
    ~frmUtiAgenda() override;
    static void Registrar();

    QToolBar* toolFichero = nullptr;
    QCalendarWidget* mvAgenda = nullptr;
    RejillaEditable* gridAgenda = nullptr;

    bool Cargado() const { return cargado_; }
    QDate DiaActual() const { return dia_; }

    // The commands, callable by tests as the user's actions are.
    void salir();
    void muestra_dia(const QDate& dia);
    // The day's rows replaced by the grid's; false (after the error box)
    // when it could not be saved, the stored day left as it was.
    bool guarda_dia(const QDate& dia);
    void inicio_entradas();
    void inicio_rejilla();
    // The hint of a toolbar position (1-based, separators counted).
    static QString Pista(int posicion);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Form_Load();
    void Form_Activate();
    void CambioDia();
    bool Tecla(QKeyEvent* k);

    db::BaseDatos bd_;
    QDate dia_;
    bool cargado_ = false;
    bool conectada_ = false;
    bool cerrada_ = false;
};
