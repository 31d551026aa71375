#pragma once
// The program's help window: the contents tree, the keyword index with its
// box and the pages a word may mean, the full-text search, and the page
// with back, forward and print. One instance, modeless, beside whatever
// window asked for it.

#include <QHelpLink>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

class LibroAyuda;
class QHelpContentWidget;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;

// The page, its styles and pictures read from the help file. A picture
// wider than the page's column is shown at the column's width; a click on
// it shows it at its own size in a window of its own.
class VisorAyuda : public QTextBrowser {
    Q_OBJECT
public:
    VisorAyuda(LibroAyuda* libro, QWidget* padre);
    QVariant loadResource(int tipo, const QUrl& url) override;
    // The window of the picture clicked last, while it is open.
    QWidget* VentanaImagen() const { return imagen_; }
    // Fits every picture of the page to the column.
    void AjustarImagenes();

protected:
    void doSetSource(const QUrl& url, QTextDocument::ResourceType tipo) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    LibroAyuda* libro_;
    QPointer<QWidget> imagen_;
};

class frmAyuda : public QWidget {
    Q_OBJECT
public:
    explicit frmAyuda(LibroAyuda* libro);
    ~frmAyuda() override;
    LibroAyuda* Libro() const { return libro_; }

    // Shows the window (raised) at that page.
    void MostrarPagina(const QUrl& url);
    // Shows the window on its full-text search, the search box taking the keys.
    void MostrarBusqueda();
    // The window the help explains: the help opens beside it.
    void PonerJunto(const QWidget* ventana) { junto_ = ventana; }

    VisorAyuda* Visor() const { return visor_; }
    QTabWidget* Pestanas() const { return pestanas_; }
    QLineEdit* CajaIndice() const { return cajaIndice_; }
    QHelpContentWidget* Contenido() const { return contenido_; }
    // The pages the index offers for the word asked last, the likeliest first.
    QListWidget* ListaPaginas() const { return paginas_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Mostrar();
    void Colocar();
    void MarcarEnContenido(const QUrl& url);
    void OfrecerPaginas(const QList<QHelpLink>& paginas);
    void BuscarClave();
    void Imprimir();
    LibroAyuda* libro_;
    VisorAyuda* visor_;
    QTabWidget* pestanas_;
    QLineEdit* cajaIndice_;
    QHelpContentWidget* contenido_;
    QLabel* etiquetaPaginas_;
    QListWidget* paginas_;
    QPointer<const QWidget> junto_;
    bool indexado_ = false;
    bool colocada_ = false;
};
