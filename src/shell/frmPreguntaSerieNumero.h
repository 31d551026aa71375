#pragma once
// The modal prompt for the series and number of a document made from another
// one. Its caption is the document type: the number is proposed from, and
// checked against, the header table "Cabecera " + caption.

#include "gui/DialogoModal.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class frmPreguntaSerieNumero : public DialogoModal {
    Q_OBJECT
    Q_PROPERTY(QString pregunta MEMBER pregunta)
    Q_PROPERTY(QString titulo MEMBER titulo)
    Q_PROPERTY(QString defecto1 MEMBER defecto1)
    Q_PROPERTY(QString defecto2 MEMBER defecto2)
    Q_PROPERTY(QString Resultado1 READ LeerResultado1)
    Q_PROPERTY(QString Resultado2 READ LeerResultado2)

public:
    explicit frmPreguntaSerieNumero(QWidget* parent = nullptr);
    static void Registrar();

    QString pregunta, titulo, defecto1, defecto2;
    QString LeerResultado1() const { return Resultado1; }
    QString LeerResultado2() const { return Resultado2; }

    QLabel* etiPregunta = nullptr;
    QLabel* etiCampo = nullptr;  // "/" between the boxes
    QLineEdit* texRespuesta1 = nullptr;  // series
    QLineEdit* texRespuesta2 = nullptr;  // number
    QPushButton* btnAceptar = nullptr;
    QPushButton* btnCancelar = nullptr;

    void limpia_todo();
    void texRespuesta1_LostFocus();
    void texRespuesta2_LostFocus();
    void btnAceptar_Click();

protected:
    void Form_Load() override;

private:
    QString Tabla() const;
    QString Resultado1, Resultado2;
};
