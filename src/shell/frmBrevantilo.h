#pragma once
// The program's frame: menus, toolbar, status bar and the area in which every
// master, document, treasury, listing and utility window opens. The windows
// reach it as the VentanaPrincipal it installs as it loads.

#include "gui/VentanaPrincipal.h"

#include <QHash>
#include <QIcon>
#include <QMainWindow>
#include <QPixmap>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QKeyEvent;
class QLabel;
class QMdiArea;
class QMenu;
class QSessionManager;
class QToolBar;

class frmBrevantilo : public QMainWindow, public VentanaPrincipal {
    Q_OBJECT
public:
    explicit frmBrevantilo(QWidget* parent = nullptr);
    ~frmBrevantilo() override;

    QMdiArea* Area() const override { return area_; }
    QStatusBar* BarraEstado() const override;
    QToolBar* toolDulmarok() const { return toolbar_; }
    QAction* Item(const QString& nombre) const override;
    bool MostrarItem(const QString& nombre, bool visible) override;
    QAction* Boton(const QString& clave) const;
    void PonerTitulo(const QString& titulo) override { setWindowTitle(titulo); }

    // Status bar "PanelMensaje", panels 1 to 7.
    void EscribirPanel(int panel, const QString& texto) override;
    QString TextoPanel(int panel) const override;

    // What runs at every activation of the window (also called by tests).
    void MDIForm_Activate();
    // Without a window manager the first showing may bring no activation.
    void AsegurarPrimeraActivacion();
    // The hint of the toolbar position under x (toolbar coordinates).
    void toolDulmarok_MouseMove(int x);
    // Runs the command of a toolbar key.
    void toolDulmarok_ButtonClick(const QString& clave);
    // Compacts and checks the open company's file and puts the copy in its place.
    void repararBD();

    // The picture file shown in the client area; empty for the built-in one.
    const QString& ImagenFondo() const { return fondo_; }
    // The built-in background picture.
    static QPixmap ImagenIncorporada();

    // How the program ends once the exit is confirmed (tests replace it).
    std::function<void()> Terminar;
    // Whether the desktop's session manager lets the program ask at the end
    // of the session (tests replace it).
    std::function<bool(QSessionManager&)> PedirInteraccion;
    // The end of the desktop's session: the exit's questions, and the end
    // stopped when the program stays open.
    void FinDeSesion(QSessionManager& sesion);

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void CrearMenus();
    void CrearBarras();
    void MDIForm_Load();
    void PintarFondo();
    void ActualizarTeclas();
    void ListaVentanas();
    void PreferirTeclaDeVentana(QObject* o, const QKeyEvent* k);
    void DevolverMenu();
    bool EsSalida(const QKeyEvent* k) const;
    bool SalidaParaVentana(QObject* o, QKeyEvent* k);

    QMdiArea* area_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QMenu* menuVentana_ = nullptr;
    std::vector<QAction*> accionesVentanas_;
    std::vector<QLabel*> paneles_;
    QHash<QString, QAction*> items_;
    QHash<QString, QAction*> botones_;
    QString fondo_;
    QPixmap imagenFondo_;
    bool mayusculas_ = false, numerico_ = false, insertar_ = true;
    bool activacionPendiente_ = false;
    bool activado_ = false;
    bool menuApartado_ = false;  // the menu bar set aside for a child window's access key
};
