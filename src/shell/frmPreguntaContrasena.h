#pragma once
// "frmPreguntaContraseña": the modal prompt of the access gate. Created new
// for each question by PedirContrasena, which sets pregunta, titulo and
// defecto and reads Eleccion and Resultado1.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class frmPreguntaContrasena : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString pregunta MEMBER pregunta)
    Q_PROPERTY(QString titulo MEMBER titulo)
    Q_PROPERTY(QString defecto MEMBER defecto)
    Q_PROPERTY(QString Resultado1 READ LeerResultado1)
    Q_PROPERTY(bool Eleccion READ LeerEleccion)

public:
    explicit frmPreguntaContrasena(QWidget* parent = nullptr);
    ~frmPreguntaContrasena() override;
    static void Registrar();

    QString pregunta, titulo, defecto;
    QString LeerResultado1() const { return Resultado1; }
    bool LeerEleccion() const { return Eleccion; }

    QLabel* etiPregunta = nullptr;
    QLineEdit* texRespuesta = nullptr;
    QPushButton* btnAceptar = nullptr;
    QPushButton* btnCancelar = nullptr;

    void limpia_todo();
    void Form_Load();
    void Form_Activate();
    void btnAceptar_Click();
    void btnCancelar_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString Resultado1;
    bool Eleccion = false;
    bool cargado_ = false;  // the load ran without error
};
