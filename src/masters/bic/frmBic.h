#pragma once
// The bank codes, table [BIC]: the four-digit code of a Spanish bank (the
// one an account keeps as its entity), its BIC and its name, which the
// client window and the direct-debit file look up. A master window with a
// text key stored as typed, a list of every code beside the boxes, a
// twelve-button toolbar and its hints in its own status bar.

#include "masters/bic/modBic.h"
#include "masters/design/frmMaestro.h"

class QTreeWidget;
class QTreeWidgetItem;

class frmBic : public frmMaestro {
    Q_OBJECT
public:
    explicit frmBic(QWidget* padre = nullptr);
    // Registers "frmBic" in the window registry.
    static void Registrar();

    QTreeWidget* lvLista = nullptr;

    bool Form_KeyDown(int tecla, Qt::KeyboardModifiers mayusculas) override;
    bool ReclamaTecla(int tecla, Qt::KeyboardModifiers mayusculas) const override;
    void lvLista_ItemClick(QTreeWidgetItem* item);

    bool ElegirRegistro(const QString& tabla, const QString& campo1, const QString& campo2, QString& resultado1,
                        QString& resultado2) override;
    void RegistroMostrado(const QString& codigo) override;
    void RegistroEscrito(const QString& codigo, bool nuevo) override;
    void RegistroEliminado(const QString& codigo) override;

private:
    void inicio_lista();
    QTreeWidgetItem* ItemDe(const QString& codigo) const;
    // A row chosen by the keys (Enter, the arrows) shows its bank as a click
    // does; whatever is shown then (Cancel keeps the record), the list's row
    // is the record's.
    void MostrarFila(QTreeWidgetItem* item);
    void SincronizarLista();
    bool sincronizando_ = false;
    bool porTeclas_ = false;  // the list's current row is moving by a key

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};
