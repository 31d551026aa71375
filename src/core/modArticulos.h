#pragma once
// The articles' arithmetic, without widgets, which the article window and
// the compositions share: a sales price from its margin over the last
// purchase price, an amount in the other currency, and what each article
// type does to the stock and measure fields.

#include <QString>
#include <QStringList>

namespace articulos {

// The five article types, in the order of the window's list.
const QStringList& TiposArticulo();
inline const QString kManoDeObra = QStringLiteral("Mano de Obra");

// The price text of "Ajustar Precio": purchase price plus the margin in per
// cent, in single precision, with the main currency's decimals.
QString PrecioSegunBeneficio(const QString& ultimoPrecioCompra, const QString& beneficio);

// The amount a price box holds, shown in the company's other currency.
QString ImporteOtraMoneda(const QString& importe);

// What a type does to the other fields of the article.
struct ReglasTipo {
    QString unidadMedida;       // the text the unit box takes
    bool sinStock = false;      // stock boxes emptied and disabled, stock ticks ticked and disabled
    bool conMultiplos = false;  // the width and length multiples in use
};
ReglasTipo ReglasDeTipo(const QString& tipo);

}  // namespace articulos
