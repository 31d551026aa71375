#pragma once
// "Teléfonos": the phone book of "AGENDA.MDB", twelve lettered tabs of 50
// lines (name, telephone, e-mail) edited in place. No save command: a tab is
// written when the user leaves it and when the window closes. A child
// window of the work area, made new for every opening, with its own
// connection to the file.

#include "platform/db/BaseDatos.h"

#include <QWidget>
#include <array>

class QTabWidget;
class QToolBar;
class RejillaEditable;

class frmTelefonos : public QWidget {
    Q_OBJECT
public:
    explicit frmTelefonos(QWidget* parent = nullptr);
    ~frmTelefonos() override;
    static void Registrar();

    QToolBar* toolFichero = nullptr;
    QTabWidget* tabFichero = nullptr;
    std::array<RejillaEditable*, 12> gridTelefonos{};

    bool Cargado() const { return cargado_; }

    // The commands, callable by tests as the user's actions are.
    void busca_telefono();
    void salir();
    void inicio_personales();
    void muestra_personales(int pestana);
    // The tab's rows replaced by its grid's; false (after the error box)
    // when it could not be saved, the stored tab left as it was.
    bool guarda_personales(int pestana);
    // The hint of a toolbar position (1-based, separators counted).
    static QString Pista(int posicion);

    // The three columns whole: the work area opens a child window at its hint.
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Form_Load();
    void Form_Activate();
    void CambioPestana(int nueva);
    bool Tecla(QKeyEvent* k);

    db::BaseDatos bd_;
    int pestana_ = 0;  // the tab shown, the one the next change leaves
    bool cargado_ = false;
    bool conectada_ = false;
    bool cerrada_ = false;
};
