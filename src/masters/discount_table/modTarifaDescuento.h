#pragma once
// What the tariff and discount chooser lists, without widgets: model "1" the
// nine tariff prices of an article, model "2" the discounts of article
// classes 1 to 5 for the discount class of a party (a client on sales lines,
// a supplier on purchase lines).

#include <QString>
#include <vector>

struct EntradaTarifaDescuento {
    QString modelo;          // "1" or "2"; any other lists nothing
    QString referencia;      // the article
    int codigoParte = 0;     // the party whose class model "2" lists
    QString tablaParte = QStringLiteral("Clientes");
};

struct FilaTarifaDescuento {
    QString tipo;   // "PVP 1" … "PVP 9", or the article class "1" … "5"
    QString valor;  // the value as displayed; empty when the field is empty
};

inline const QString kNingunoTarifa = QStringLiteral("[Ninguno]");

// The dialog's caption for that model and article ("Precios del Artículo"
// for an unknown model).
QString TituloTarifaDescuento(const EntradaTarifaDescuento& e);

struct ListaTarifaDescuento {
    std::vector<FilaTarifaDescuento> filas;
    int resaltada = -1;  // the row of the article's class; -1 none
};

// Fills 'lista' with the rows of that model; a single "[Ninguno]" row when
// nothing was listed. A failure reaches the caller with the rows added
// before it in 'lista' (then without "[Ninguno]").
void CargarTarifaDescuento(const EntradaTarifaDescuento& e, ListaTarifaDescuento& lista);
