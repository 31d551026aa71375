#pragma once
// The frame "Empresa de origen" of the import windows: the source company
// file's box, the button that looks for one, and the source's code, name,
// legal name and year read from its [Datos Empresa].

#include <QGroupBox>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

class MarcoEmpresaOrigen : public QGroupBox {
    Q_OBJECT
public:
    explicit MarcoEmpresaOrigen(QWidget* padre);

    QLineEdit* bdCampo = nullptr;      // "bdCampo_0"
    QPushButton* btnAbrir = nullptr;   // "btnAbrir_0"
    std::array<QLabel*, 4> etiNombre{};

    // The four labels from the file named in the box; emptied, and the error
    // reported, when it is no company file.
    void actualiza_emp_origen();
    // The open-file dialog on company files ("??.mdb" in any case): a file
    // chosen fills the box and the labels, and the focus moves on from the box.
    void btnAbrir_Click();
};
