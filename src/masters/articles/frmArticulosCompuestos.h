#pragma once
// The bill of materials of a composite article, [Articulos Compuestos], in
// the composition frame, with its cost column and sum, and the total handed
// to one of the nine prices of the article window that opened it.
// One instance for the run, modal.

#include "gui/DialogoComposicion.h"

#include <QPointer>

class QComboBox;

class frmArticulosCompuestos : public DialogoComposicion, public UnaInstancia<frmArticulosCompuestos> {
    Q_OBJECT
    Q_PROPERTY(QString ArticuloPadre MEMBER ArticuloPadre)
    Q_PROPERTY(QString DescripcionPadre MEMBER DescripcionPadre)
    // The article is being added: its composition is kept by the article
    // window ("ComposicionNueva") until the article is saved.
    Q_PROPERTY(bool ArticuloNuevo MEMBER ArticuloNuevo)
    Q_PROPERTY(QObject* VentanaArticulos READ LeerVentana WRITE PonerVentana)

public:
    explicit frmArticulosCompuestos(QWidget* parent = nullptr);
    // Registers the shared instance as "frmArticulosCompuestos".
    static void Registrar();

    QString ArticuloPadre;
    QString DescripcionPadre;
    bool ArticuloNuevo = false;
    // The article window whose pending price "Ajustar Precio" sets.
    QObject* LeerVentana() const { return ventana_; }
    void PonerVentana(QObject* v) { ventana_ = v; }

    QComboBox* comPVP = nullptr;  // etiNombre 0 reference, 1 description, 8 cost sum

    void btnAjustar_Click() override;
    static QString Pista(int posicion);

protected:
    bool Preparar() override;
    void PonerCabecera() override;
    composicion::Origen CargarLineas(composicion::Composicion& lineas) override;
    void EscribirLineas(const composicion::Composicion& lineas) override;
    std::pair<QString, QString> Subtitulos() const override;

private:
    // The article window's composition of its new article; none (invalid) outside an add.
    QVariant ComposicionNueva() const;

    QPointer<QObject> ventana_;
};
