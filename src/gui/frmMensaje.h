#pragma once
// The please-wait window shown while a long operation runs in the foreground.

#include <QDialog>

class QLabel;

class frmMensaje : public QDialog {
    Q_OBJECT
public:
    // The shared instance, loaded when first needed.
    static frmMensaje* Instancia(bool crear);
    static void Mostrar(const QString& texto);
    static void Cerrar();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;

private:
    frmMensaje();
};
