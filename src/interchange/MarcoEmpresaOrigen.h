#pragma once
// The frame "Empresa de origen" of the import windows: the source company
// file's box, the button that looks for one, and the source's code, name,
// legal name and year read from its [Datos Empresa].

#include <QGroupBox>
#include <array>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QProgressBar;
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

// The controls both import windows share below the source: the list of what
// is imported, the overwrite rule, the summary box, the bar and the two
// buttons, named as the windows name them.
struct ControlesImportacion {
    QComboBox* comFichero = nullptr;
    QComboBox* comSobreescribir = nullptr;
    QCheckBox* chkResumen = nullptr;  // ticked
    QPushButton* btnProcesar = nullptr;
    QPushButton* btnCerrar = nullptr;
    QProgressBar* pbTraspaso = nullptr;  // 0 to 100, hidden
    QHBoxLayout* filaBotones = nullptr;  // the bar, then the buttons
};
ControlesImportacion CrearControlesImportacion(QWidget* ventana);

// The shared controls made for an import window and kept in its members.
template <class Ventana>
ControlesImportacion CrearControlesImportacion(Ventana* ventana) {
    ControlesImportacion c = CrearControlesImportacion(static_cast<QWidget*>(ventana));
    ventana->comFichero = c.comFichero;
    ventana->comSobreescribir = c.comSobreescribir;
    ventana->chkResumen = c.chkResumen;
    ventana->btnProcesar = c.btnProcesar;
    ventana->btnCerrar = c.btnCerrar;
    ventana->pbTraspaso = c.pbTraspaso;
    return c;
}

// "Importación finalizada correctamente." and, with the summary, a line
// feed and "Total de <que> importados: <cuenta>". Rows left out for having
// no code are always told, on a line of their own.
QString MensajeFinImportacion(const QString& que, long cuenta, bool resumen, long sinCodigo = 0);
