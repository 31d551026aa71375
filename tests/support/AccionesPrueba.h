#pragma once
// The user's actions on a record window, for window tests: a toolbar button
// by its key, a key on the focused control, and a look-up window that
// chooses at once.

#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <Qt>

class QAction;
class QToolBar;

namespace pruebas {

// The button of that key ("guardar"); nullptr when the bar has none.
QAction* BotonBarra(const QToolBar* barra, const QString& clave);
// A key pressed on the focused control, its events processed.
void TeclaEnFoco(int tecla, Qt::KeyboardModifiers m = Qt::NoModifier);
// Each character to the control that has the focus then, as a typist's keys go.
void Teclear(const QString& texto);
// From now on "frmBuscar" is a look-up window that chooses (resultado1,
// resultado2) as soon as it shows; RegistrarVentanas brings the real one back.
void BuscarQueElige(const QString& resultado1, const QString& resultado2);
// The search field (CampoBusqueda) the last of those windows was opened with.
QString UltimoCampoBusqueda();
// As BuscarQueElige, and each of those windows notes the table it was
// opened on in the list returned (emptied now) and, once closed, gives the
// activation back to the window under it as a desktop does, so that the
// choice's Tab moves the focus on to the next box.
QStringList& BuscarQueAnota(const QString& resultado1, const QString& resultado2);
// A code box's look-up by F4 answered (resultado1, resultado2) as
// BuscarQueElige does, then the box left by Tab with its window active
// again: offscreen the closed look-up leaves no window active, and a Tab
// then moves no focus. RegistrarVentanas brings the real look-up back.
void ElegirConF4YSalir(QLineEdit* caja, const QString& resultado1, const QString& resultado2);

// From now on "frmImprimirDocumentos" is a print window that notes what it
// was given ("tabla|formato|registro|etiqueta") and closes; RegistrarVentanas
// brings the real one back.
void ImprimirQueAnota();
QStringList& ImpresionesAnotadas();

// A child window with a code box "bdCampo_<indice>" and its name label, for
// a quick add started from it: the member the quick add sets is kept.
class FichaConCodigo : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int CreandoAlta MEMBER creandoAlta)
public:
    explicit FichaConCodigo(int indice) { caja->setObjectName(QStringLiteral("bdCampo_%1").arg(indice)); }
    int creandoAlta = 0;
    QLineEdit* caja = new QLineEdit(this);
    QLabel* nombre = new QLabel(this);
};

}  // namespace pruebas
