#pragma once
// The chooser a line being typed takes a price or a discount from: the nine
// tariff prices of an article (model "1") or the discounts of a party's
// class for article classes 1 to 5 (model "2"). The opener sets the members
// in, runs it, and reads Eleccion and Resultado2.

#include "gui/DialogoModal.h"

class QPushButton;
class QTreeWidget;

class frmTarifaDescuento : public DialogoModal {
    Q_OBJECT
    Q_PROPERTY(QString Modelo MEMBER Modelo)
    Q_PROPERTY(QString RefArticulo MEMBER RefArticulo)
    Q_PROPERTY(int CodCliente MEMBER CodCliente)
    Q_PROPERTY(QString TablaParte MEMBER TablaParte)
    Q_PROPERTY(QString Resultado1 MEMBER Resultado1)
    Q_PROPERTY(QString Resultado2 MEMBER Resultado2)

public:
    explicit frmTarifaDescuento(QWidget* padre = nullptr);
    static void Registrar();

    QString Modelo;
    QString RefArticulo;
    int CodCliente = 0;
    // The party table whose class model "2" lists: a supplier's on purchase lines.
    QString TablaParte = QStringLiteral("Clientes");
    QString Resultado1;
    QString Resultado2;

    QTreeWidget* lvRegistros = nullptr;
    QPushButton* btnSeleccionar = nullptr;
    QPushButton* btnCancelar = nullptr;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void inicio_lista();
    void carga_lista();
    void Seleccionar();
    // The fixed size that shows the caption, the columns and the rows whole.
    void Medir();
};
