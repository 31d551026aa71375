#pragma once
// A list tab of a master window: the rows of another table whose filter
// field holds the code of the record on show (the articles of a family, the
// clients of a zone), read on request, each opening its own window, printed
// whole or by its selected rows.

#include "masters/design/PestanaFicha.h"
#include "platform/ui/Medidas.h"

#include <QByteArray>
#include <QString>
#include <vector>

class QToolBar;
class QTreeWidget;

struct DefinicionLista {
    struct Columna {
        QString titulo;
        ui::Longitud ancho;
        QString campo;
    };
    QString nombreBarra;  // "toolArticulos", "toolClientes"
    QString nombreLista;  // "lvArticulos", "lvClientes"
    QString tabla;        // the table read
    QString campoFiltro;  // its field holding the record's code
    // The first column is the row's key, its order and what "ver" opens.
    std::vector<Columna> columnas;
    QString ventana;     // the window opened on a row: "frmArticulos"
    QString consejoVer;  // the "ver" button's tooltip: "Ver Artículo (F6)"
    QString titulo;      // the printed title's start: "Clientes de la Zona: "
    // The toolbar begins and ends with a separator.
    bool separadoresExtremos = false;
    // A fill sorts the rows again as the user last sorted them (else they
    // stay in key order until the user sorts).
    bool mantenerOrden = false;
};

// The articles whose campoArticulo holds the record's code.
DefinicionLista ListaArticulos(const QString& campoArticulo, const QString& titulo);
// The clients or suppliers whose campoFiltro holds the record's code.
DefinicionLista ListaClientes(const QString& campoFiltro, const QString& titulo);
DefinicionLista ListaProveedores(const QString& campoFiltro, const QString& titulo);

class PestanaLista : public PestanaFicha {
    Q_OBJECT
public:
    PestanaLista(const VinculoFicha& vinculo, DefinicionLista definicion, QWidget* padre = nullptr);

    QToolBar* barra = nullptr;
    QTreeWidget* lista = nullptr;

    void inicio_lista();
    void limpia_lista();
    void calcula_lista();
    void ver_ficha();
    void imprime_lista(bool soloSeleccion);
    void barra_ButtonClick(const QString& clave);

    void Limpiar() override { limpia_lista(); }
    void Calcular() override { calcula_lista(); }
    void Imprimir(bool soloSeleccion) override { imprime_lista(soloSeleccion); }
    void Ver() override { ver_ficha(); }
    QWidget* PrimerControl() const override;
    void Habilitar(bool habilitado) override;

    const DefinicionLista& Definicion() const { return def_; }

private:
    DefinicionLista def_;
    QByteArray consejoVer_;  // alive while the toolbar is built
};
