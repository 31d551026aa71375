#pragma once
// "frmPreguntaContraseña": the modal prompt of the access gate. Created new
// for each question by PedirContrasena, which sets pregunta, titulo and
// defecto and reads Eleccion and Resultado1.

#include "gui/DialogoModal.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class frmPreguntaContrasena : public DialogoModal {
    Q_OBJECT
    Q_PROPERTY(QString pregunta MEMBER pregunta)
    Q_PROPERTY(QString titulo MEMBER titulo)
    Q_PROPERTY(QString defecto MEMBER defecto)
    Q_PROPERTY(QString Resultado1 READ LeerResultado1)

public:
    explicit frmPreguntaContrasena(QWidget* parent = nullptr);
    ~frmPreguntaContrasena() override;
    static void Registrar();

    QString pregunta, titulo, defecto;
    QString LeerResultado1() const { return Resultado1; }

    QLabel* etiPregunta = nullptr;
    QLineEdit* texRespuesta = nullptr;
    QPushButton* btnAceptar = nullptr;
    QPushButton* btnCancelar = nullptr;

    void limpia_todo();
    void btnAceptar_Click();

protected:
    void Form_Load() override;

private:
    QString Resultado1;
};
