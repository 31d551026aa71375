#pragma once
// "Imprimir <kind>": prints records of one table through one print format —
// the opener's record, a selection by two conditions, a text search or every
// record — in copies, on the chosen printer; mails the opener's record as a
// page or opens it in the browser. The opener sets tabla, CodigoFormato,
// CodigoRegistro and the text of etiFormato2, runs it and deletes it.

#include "gui/DialogoModal.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QToolButton;

class frmImprimirDocumentos : public DialogoModal {
    Q_OBJECT
    Q_PROPERTY(QString tabla MEMBER tabla)
    Q_PROPERTY(int CodigoFormato MEMBER CodigoFormato)
    Q_PROPERTY(QString CodigoRegistro MEMBER CodigoRegistro)

public:
    explicit frmImprimirDocumentos(QWidget* parent = nullptr);
    static void Registrar();

    QString tabla;
    int CodigoFormato = 0;
    QString CodigoRegistro;

    QLabel *etiFormato1 = nullptr, *etiFormato2 = nullptr;
    QRadioButton *optActual = nullptr, *optSeleccion = nullptr, *optBusqueda = nullptr, *optTodos = nullptr;
    QFrame *frameSeleccion = nullptr, *frameBusqueda = nullptr;
    std::array<QCheckBox*, 2> chkSeleccion{};
    std::array<QComboBox*, 2> comCampoSeleccion{};
    std::array<QComboBox*, 2> comOperador1{};
    std::array<QLineEdit*, 2> texSeleccion{};
    std::array<QComboBox*, 1> comOperador2{};
    QComboBox* comCampoBusqueda = nullptr;
    QLineEdit* texBusqueda = nullptr;
    QRadioButton *optBusEmpieza = nullptr, *optBusContiene = nullptr, *optBusTermina = nullptr;
    QCheckBox* chkBusMayusculas = nullptr;
    QLabel* etiCampo = nullptr;
    QLineEdit* texCopias = nullptr;
    QScrollBar* updownCopias = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* comImpresora = nullptr;
    QToolButton* btnPropiedades = nullptr;
    QPushButton *btnImprimir = nullptr, *btnSalir = nullptr, *btnEmail = nullptr, *btnWeb = nullptr;

    void btnImprimir_Click();
    // The page to mail is written into this user's private folder, never
    // the shared working folder, and stays there for the mail program
    // started detached. Named point: "página escrita" (PuntoDeControl),
    // between the page's writing and the mail program's call.
    void btnEmail_Click();
    void btnWeb_Click();

protected:
    void Form_Load() override;

private:
    void Modo();
    void chkSeleccion_Click(int i);
    void btnPropiedades_Click();
    // Prints each number in the copies asked for; 'ceder' lets pending
    // window events run twice after every copy.
    void ImprimirNumeros(const std::vector<std::int32_t>& numeros, int copias, bool ceder);
    bool inicia_sesion_correo();
    void cierra_sesion_correo();
    // The opener's record as a page in 'carpeta' (the working folder when
    // empty): its path, "" when nothing was written.
    QString PaginaRegistro(const QString& carpeta = QString());

    bool cargada_ = false;
    bool imprimiendo_ = false;
    bool sesionCorreo_ = false;  // the mail logon is open
};
