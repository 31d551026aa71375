/*
 * Builds the receipts list, fills it from a computed schedule and adds up its amounts. Rows made
 * here carry only the amount's text in column 2, while a row passed to PonerImportePrincipal also
 * keeps a main-currency figure under that cell's Qt::UserRole. SumaListaRecibos takes the kept
 * figure when there is one and otherwise reads the text back, so code that changes an amount must
 * keep both in step.
 */
#include "documents/design/ListaRecibos.h"

#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "gui/AnchosColumnas.h"
#include "treasury/modRecibosPagos.h"
#include "platform/ui/Medidas.h"

#include <QStringList>
#include <QTreeWidget>
#include <utility>

QTreeWidget* CrearListaRecibos(QWidget* padre) {
    auto* lista = new QTreeWidget(padre);
    lista->setObjectName(QStringLiteral("lvRecibos"));
    lista->setRootIsDecorated(false);
    const std::pair<const char*, int> columnas[] = {{"Num.", 550},   {"Vencimiento", 1050}, {"Importe", 1050}, {"Estado", 900},
                                                    {"Banco", 1450}, {"Domicilio Banco", 1400}, {"Ent.", 575}, {"Suc.", 575},
                                                    {"DC", 400},     {"Cuenta", 1150},      {"IBAN", 1150}};
    QStringList titulos;
    for (const auto& [t, ancho] : columnas) titulos << QString::fromUtf8(t);
    lista->setHeaderLabels(titulos);
    // The widths above are in twips and are turned into pixels here; the 11 must follow the number
    // of entries in that table.
    for (int i = 0; i < 11; ++i) lista->setColumnWidth(i, ui::Twips(columnas[i].second).PixelesTruncados());
    lista->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    // The number (the receipt box's six digits), due date, amount, state and
    // bank codes always whole; the bank's name takes the room left.
    AjustarColumnas(lista,
                    {{0, {TextoCifras(6)}},
                     {1, {TextoFecha()}},
                     {2, {TextoImporte()}},
                     {3, tesoreria::EstadosRecibo()},
                     {6, {TextoCifras(4)}},
                     {7, {TextoCifras(4)}},
                     {8, {TextoCifras(2)}},
                     {9, {TextoCifras(10)}},
                     {10, {QStringLiteral("WW99")}}},
                    4);
    return lista;
}

void MostrarVencimientos(QTreeWidget* lista, const std::vector<Vencimiento>& filas) {
    lista->clear();
    for (const Vencimiento& v : filas) {
        auto* item = new QTreeWidgetItem(lista);
        item->setText(0, QString::number(v.numero));
        item->setText(1, FormatearValor(db::Valor(v.vencimiento)));
        item->setText(2, FormatearValor(db::Valor(v.importe.ADoble()), gMonedaPrincipal));
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(3, v.estado);
        // Banco, Domicilio Banco, Entidad, Sucursal, DC, Cuenta, IBAN of the party's bank.
        const int banco[] = {0, 1, 5, 6, 7, 8, 9};
        // Column 4 + k shows element banco[k] of the party's bank: k = 2 puts element 5 in column
        // 6 ("Ent."). Elements 2 to 4 have no column and are skipped.
        for (int k = 0; k < 7; ++k) item->setText(4 + k, FormatearValor(v.banco[static_cast<std::size_t>(banco[k])]));
    }
    if (lista->topLevelItemCount() > 0) lista->setCurrentItem(lista->topLevelItem(0));
}

void PonerImportePrincipal(QTreeWidgetItem* item, const exacto::Decimal& importe) { item->setData(2, Qt::UserRole, importe.ADoble()); }

exacto::Decimal SumaListaRecibos(const QTreeWidget* lista) {
    exacto::Decimal suma;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lista->topLevelItem(i);
        const QVariant principal = item->data(2, Qt::UserRole);
        // The test is for a kept figure, not for a non-zero one: a kept 0 adds 0. A row showing
        // 110,00 in another currency with 100 kept adds 100; without the figure its text would be
        // added as if it were main currency.
        suma += exacto::Decimal::DeDoble(principal.isValid() ? principal.toDouble() : ADoble(item->text(2)));
    }
    return suma;
}
