#pragma once
// The documents tab of the master windows: every document, receipt and
// collection of the record on show, of one kind or all (a table of kinds the
// window gives), optionally of one work, between two dates and over every
// company file, with the balance of the listed and of the selected rows. A
// row opens its document in its own window.

#include "masters/design/ListaFiguras.h"
#include "masters/design/PestanaFicha.h"
#include "masters/design/modDocumentosFicha.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolBar;
class QTreeWidget;

// What a window gives the tab.
struct DefinicionDocumentos {
    std::vector<docsficha::ClaseListada> clases;       // the kinds chooser after "[Todos]"
    QString campoTitular = QStringLiteral("Cliente");  // the field holding the record's code
    bool conObras = true;                              // the work chooser "Obra:"
    QString titulo;                                    // the printed list's title: "Documentos del Cliente: "
    // The list sorted by "Documento" from the load on (else in query order
    // until a header is clicked); a refresh keeps the order chosen.
    bool ordenPorDocumento = false;
    // The fourth column: a field's code with its name in a table ("Obra" in [Obras]).
    QString campoDescrito = QStringLiteral("Obra");
    QString tablaDescrita = QStringLiteral("Obras");
    // The date column's caption and width.
    QString columnaFecha = QStringLiteral("Fecha");
    ui::Longitud anchoFecha = ui::Twips(1050);
    // The printed subtitle goes on with the date range while it is ticked.
    bool subtituloConFechas = false;
    // The rows of a request, when they are not the record's documents by
    // its titular field (a cash box's treasury rows).
    std::function<docsficha::ListaDocumentos(const docsficha::PeticionDocumentos&)> calcular;
    // The list's columns (without "Empresa"); the documents' when not given.
    std::vector<figuras::Columna> columnas;
    int columnaCifra = 4;     // the cell the selected figure adds
    int columnaDescripcion = 3;  // the column that takes the list's free width
    bool cantidades = false;  // the figures are quantities: no other-currency figure
    QStringList rotulosTodos = {QStringLiteral("Saldo:"), QStringLiteral("Saldo Seleccionados:")};
    QStringList rotulosClase = {QStringLiteral("Suma:"), QStringLiteral("Suma Seleccionados:")};
};

class PestanaDocumentos : public PestanaFicha {
    Q_OBJECT
public:
    PestanaDocumentos(const VinculoFicha& vinculo, DefinicionDocumentos definicion, QWidget* padre = nullptr, Creacion creacion = Creacion::Inmediata);

    void Limpiar() override;
    void Calcular() override;
    void Imprimir(bool soloSeleccion) override;
    void Ver() override;
    QWidget* PrimerControl() const override;
    void Habilitar(bool habilitado) override;

    QLabel* Label6 = nullptr;  // "Mostrar Documentos:"
    QComboBox* comTipDocumentos = nullptr;
    QLabel* etiCampo_18 = nullptr;  // "Obra:"
    QComboBox* comObra_1 = nullptr;
    QCheckBox* chkFecha_0 = nullptr;
    QLabel* etiFecha_0 = nullptr;
    QLineEdit* texFecha_0 = nullptr;
    QLabel* etiFecha_1 = nullptr;
    QLineEdit* texFecha_1 = nullptr;
    QCheckBox* chkIncluir_2 = nullptr;
    QToolBar* toolDocumentos = nullptr;
    QTreeWidget* lvDocumentos = nullptr;
    QLabel* Label50 = nullptr;  // "Saldo:" or "Suma:"
    QLabel* etiNombre_50 = nullptr;
    QLabel* etiEuro_50 = nullptr;
    QLabel* Label51 = nullptr;  // "Saldo Seleccionados:" or "Suma Seleccionados:"
    QLabel* etiNombre_51 = nullptr;
    QLabel* etiEuro_51 = nullptr;
    QLabel* picEuro_50 = nullptr;  // the other currency's pictures beside its figures
    QLabel* picPts_50 = nullptr;
    QLabel* picEuro_51 = nullptr;
    QLabel* picPts_51 = nullptr;

    // The events, callable by tests as the user's actions are.
    void comTipDocumentos_Click();
    void suma_seleccionados();

private:
    void Construir() override;
    void inicio_documentos();
    void toolDocumentos_ButtonClick(const QString& clave);
    void HabilitarFechas();
    void PonerCifra(QLabel* cifra, QLabel* otra, const exacto::Decimal& importe);
    bool Todos() const;

    DefinicionDocumentos definicion_;
};
