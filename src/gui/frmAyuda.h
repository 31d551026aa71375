#pragma once
// The program's help window: the contents tree, the keyword index with its
// box, the full-text search, and the page with back, forward and print.
// One instance, modeless, over whatever window asked for it.

#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

class LibroAyuda;
class QLineEdit;
class QTabWidget;

// The page, its styles and pictures read from the help file.
class VisorAyuda : public QTextBrowser {
    Q_OBJECT
public:
    VisorAyuda(LibroAyuda* libro, QWidget* padre);
    QVariant loadResource(int tipo, const QUrl& url) override;

private:
    LibroAyuda* libro_;
};

class frmAyuda : public QWidget {
    Q_OBJECT
public:
    explicit frmAyuda(LibroAyuda* libro);
    ~frmAyuda() override;
    LibroAyuda* Libro() const { return libro_; }

    // Shows the window (raised) at that page.
    void MostrarPagina(const QUrl& url);
    // Shows the window on its keyword index, the box holding clave.
    void MostrarIndice(const QString& clave);

    VisorAyuda* Visor() const { return visor_; }
    QTabWidget* Pestanas() const { return pestanas_; }
    QLineEdit* CajaIndice() const { return cajaIndice_; }

private:
    void Mostrar();
    void Imprimir();
    LibroAyuda* libro_;
    VisorAyuda* visor_;
    QTabWidget* pestanas_;
    QLineEdit* cajaIndice_;
    bool indexado_ = false;
};
