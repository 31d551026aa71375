#pragma once
// The composition of one sales line, [Compuestos Documentos], in the
// composition frame: the line's own rows, or its article's while it has none;
// components priced by the client's tariff; its total handed back as the
// line's price. The sales editors set the five members and run it (F9).
// One instance for the run, modal.

#include "gui/DialogoComposicion.h"

#include <QPointer>

class frmCompuestosDocumentos : public DialogoComposicion, public UnaInstancia<frmCompuestosDocumentos> {
    Q_OBJECT
    Q_PROPERTY(QString ReferenciaPadre MEMBER ReferenciaPadre)
    Q_PROPERTY(QString DocumentoPadre MEMBER DocumentoPadre)
    Q_PROPERTY(int NumeroDocumentoPadre MEMBER NumeroDocumentoPadre)
    Q_PROPERTY(int LineaDocumentoPadre MEMBER LineaDocumentoPadre)
    Q_PROPERTY(int TarifaCliente MEMBER TarifaCliente)

public:
    explicit frmCompuestosDocumentos(QWidget* parent = nullptr);
    // Registers the shared instance as "frmCompuestosDocumentos".
    static void Registrar();

    QString ReferenciaPadre;
    QString DocumentoPadre;  // the opener's document kind, which is also its caption
    int NumeroDocumentoPadre = 0;
    int LineaDocumentoPadre = 0;  // 1 = the first line
    int TarifaCliente = 1;

    // etiNombre 0 kind, 1 number, 2 line.
    void btnAjustar_Click() override;
    static QString Pista(int posicion);

protected:
    bool Preparar() override;
    void PonerCabecera() override;
    composicion::Origen CargarLineas(composicion::Composicion& lineas) override;
    void EscribirLineas(const composicion::Composicion& lineas) override;
    std::pair<QString, QString> Subtitulos() const override;

private:
    composicion::LineaPadre Padre() const;

    // The window of the work area that was current when this one opened.
    QPointer<QWidget> opener_;
};
