/*
 * Holds the lines of a document as a Qt table model, one text per cell, together with the rules
 * for the columns those texts fall into. The column table gives the type and format of a column,
 * and the helpers beside it check and round typed text with them. The model keeps a cell for every
 * column of the table even when fewer are shown, so views see the first columnas_ while Texto and
 * PonerTexto reach the rest. Changes go through its methods, which tell the attached views of
 * them.
 */
#include "documents/design/LineasDocumento.h"

#include "core/Opciones.h"
#include "core/modFormato.h"
#include "platform/db/Valor.h"

#include <QFont>
#include <algorithm>

namespace lineas {

// The position in this table is the column's number, the same one that indexes a row's celdas, so
// an entry moved or inserted here shifts the meaning of the cells. Entries with a null name and
// NoGuardada have no field behind them.
const std::array<ColumnaLinea, kColumnas>& Columnas() {
    using T = TipoColumna;
    static const std::array<ColumnaLinea, kColumnas> c = {{
        {"Articulo", T::Texto, kSinTipo, false, ui::Twips(1000)},
        {"Descripcion", T::Texto, kSinTipo, false, ui::Twips(2500)},
        {"Coste", T::Single, kFormatoMonedaDocumento, false, ui::Twips(2)},
        {"Unidades", T::Single, 5, true, ui::Twips(400)},
        {"NumeroAncho", T::Single, kSinTipo, true, ui::Twips(2)},
        {"Ancho", T::Single, 6, true, ui::Twips(700)},
        {"MultiploAncho", T::Entero, kSinTipo, true, ui::Twips(2)},
        {"NumeroLargo", T::Single, kSinTipo, true, ui::Twips(2)},
        {"Largo", T::Single, 6, true, ui::Twips(700)},
        {"MultiploLargo", T::Entero, kSinTipo, true, ui::Twips(2)},
        {"Alto", T::Single, 6, true, ui::Twips(700)},
        {"Cantidad", T::Single, 3, false, ui::Twips(800)},
        {"Precio", T::Single, kFormatoMonedaDocumento, false, ui::Twips(800)},
        {"Descuento", T::Single, 4, false, ui::Twips(600)},
        {nullptr, T::NoGuardada, kSinTipo, false, ui::Twips(900)},
        {"IVA", T::Single, kSinTipo, false, ui::Twips(400)},
        {"RE", T::Single, kSinTipo, false, ui::Twips(400)},
        {"Obra", T::Largo, kSinTipo, true, ui::Twips(600)},
        {nullptr, T::NoGuardada, kSinTipo, false, ui::Twips(2000)},
    }};
    return c;
}

// The two tax headings come from the options, with IVA and RE when those are empty. The list
// follows the order of Columnas and is cut to the first columnas titles.
QStringList Titulos(int columnas) {
    const QString iva = LeerOpcion(QStringLiteral("TextoImpuesto1"));
    const QString re = LeerOpcion(QStringLiteral("TextoImpuesto2"));
    QStringList t{QStringLiteral("Artículo"), QStringLiteral("Descripción"), QStringLiteral(" "), QStringLiteral("Uni."),
            QString(), QStringLiteral("Ancho"), QString(), QString(), QStringLiteral("Largo"), QString(),
            QStringLiteral("Alto"), QStringLiteral("Cantidad"), QStringLiteral("Precio"), QStringLiteral("Dto."),
            QStringLiteral("Importe"), iva.isEmpty() ? QStringLiteral("IVA") : iva, re.isEmpty() ? QStringLiteral("RE") : re,
            QStringLiteral("Obra"), QStringLiteral("Nombre Obra")};
    return t.mid(0, columnas);
}

QString MuestraNumero(int enteros, int formato) {
    // A rate or any number shown as it is written keeps two decimals.
    const int decimales = formato == kSinTipo ? 2 : DecimalesDeCodigo(formato);
    QString digitos(std::max(enteros, 1), QLatin1Char('9'));
    if (decimales > 0) digitos += QLatin1Char('.') + QString(decimales, QLatin1Char('9'));
    return FormatearValor(db::Valor(digitos.toDouble()), formato);
}

// An empty result means there is nothing to object to, which is also the answer for a column out
// of range or not of type Single. The check on digits comes first, and the discount's range is
// looked at only once it passes.
QString AvisoTecleado(int columna, const QString& texto, int formato) {
    if (columna < 0 || columna >= kColumnas || Columnas()[static_cast<std::size_t>(columna)].tipo != TipoColumna::Single) return QString();
    const QString aviso = AvisoCifrasSingle(texto, formato == kSinTipo ? kSinTipo : DecimalesDeCodigo(formato));
    if (!aviso.isEmpty() || columna != kDescuento) return aviso;
    // The discount as the cell would show it.
    const double descuento = ADoble(FormatearValor(db::Valor(ASingle(texto)), formato));
    if (descuento < 0 || descuento > 100) return QStringLiteral("El descuento debe estar entre 0 y 100.");
    return QString();
}

float CantidadDeTexto(const QString& texto) {
    // The single goes through DecimalDeSingle before rounding, since plain widening drags binary
    // digits along (0.1 becomes 0.10000000149).
    return static_cast<float>(Redondear(db::DecimalDeSingle(ASingle(texto)), DecimalesDeCodigo(3)));
}

}  // namespace lineas

// Starts with one blank row, the same state Limpiar leaves.
LineasDocumento::LineasDocumento(QObject* padre) : QAbstractTableModel(padre), filas_(1), titulos_(lineas::Titulos()) {}

// Rows have no children, so a valid parent must report zero, as Qt asks of table models.
int LineasDocumento::rowCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : Filas(); }

int LineasDocumento::columnCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : columnas_; }

// Only the shown width and the titles change; the rows keep the texts of columns that are now
// hidden. A reset makes the views read everything again.
void LineasDocumento::PonerColumnas(int columnas) {
    beginResetModel();
    columnas_ = columnas;
    titulos_ = lineas::Titulos(columnas);
    endResetModel();
}

QVariant LineasDocumento::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid() || indice.row() >= Filas()) return {};
    const Fila& f = filas_[static_cast<std::size_t>(indice.row())];
    const int c = indice.column();
    switch (rol) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return f.celdas[static_cast<std::size_t>(c)];
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter | (c <= lineas::kDescripcion ? Qt::AlignLeft : Qt::AlignRight));
    case Qt::FontRole: {
        // Bold marks the description of a row that EsTotalPartida accepts or that carries its own
        // flag, and an amount whose flag PonerImporte or the loaded row set.
        const bool negrita = (c == lineas::kDescripcion && (EsTotalPartida(f) || f.descripcionNegrita)) || (c == lineas::kImporte && f.importeNegrita);
        if (!negrita) return {};
        QFont fuente;
        fuente.setBold(true);
        return fuente;
    }
    default:
        return {};
    }
}

QVariant LineasDocumento::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (orientacion != Qt::Horizontal || seccion < 0 || seccion >= columnas_) return {};
    if (rol == Qt::DisplayRole) return titulos_.value(seccion);
    if (rol == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
    return {};
}

void LineasDocumento::Limpiar() { Cargar({}); }

// Replaces all rows. An empty list becomes one blank row, so there is a row to type in after
// loading or clearing.
void LineasDocumento::Cargar(std::vector<Fila> filas) {
    beginResetModel();
    filas_ = std::move(filas);
    if (filas_.empty()) filas_.emplace_back();
    endResetModel();
}

QString LineasDocumento::Texto(int fila, int columna) const {
    if (fila < 0 || fila >= Filas() || columna < 0 || columna >= lineas::kColumnas) return QString();
    return filas_[static_cast<std::size_t>(fila)].celdas[static_cast<std::size_t>(columna)];
}

void LineasDocumento::PonerTexto(int fila, int columna, const QString& texto) {
    if (fila < 0 || fila >= Filas() || columna < 0 || columna >= lineas::kColumnas) return;
    QString& celda = filas_[static_cast<std::size_t>(fila)].celdas[static_cast<std::size_t>(columna)];
    // An unchanged text sends no signal, so a handler of dataChanged that writes the same value
    // back does not set off another round.
    if (celda == texto) return;
    celda = texto;
    // A column the kind does not show has no index to tell a view of.
    if (columna >= columnas_) return;
    const QModelIndex i = index(fila, columna);
    emit dataChanged(i, i);
}

// Text and weight are set together, so the views get one signal for both, and none when neither
// differs.
void LineasDocumento::PonerImporte(int fila, const QString& texto, bool negrita) {
    if (fila < 0 || fila >= Filas()) return;
    Fila& f = filas_[static_cast<std::size_t>(fila)];
    if (f.celdas[lineas::kImporte] == texto && f.importeNegrita == negrita) return;
    f.celdas[lineas::kImporte] = texto;
    f.importeNegrita = negrita;
    const QModelIndex i = index(fila, lineas::kImporte);
    emit dataChanged(i, i);
}

void LineasDocumento::AnadirFila() { AnadirFila(Fila()); }

void LineasDocumento::AnadirFila(Fila fila) {
    // The new row's number is the count before the push, so this call must precede it.
    beginInsertRows(QModelIndex(), Filas(), Filas());
    filas_.push_back(std::move(fila));
    endInsertRows();
}

void LineasDocumento::InsertarFila(int fila, Fila nueva) {
    // Out-of-range positions are moved to the nearest end: with 3 rows, -2 inserts at 0 and 9
    // appends at 3.
    fila = std::clamp(fila, 0, Filas());
    beginInsertRows(QModelIndex(), fila, fila);
    filas_.insert(filas_.begin() + fila, std::move(nueva));
    endInsertRows();
}

// A row out of range is ignored here, not clamped. Deleting the last remaining row leaves none, as
// only Cargar puts a blank one in.
void LineasDocumento::EliminarFila(int fila) {
    if (fila < 0 || fila >= Filas()) return;
    beginRemoveRows(QModelIndex(), fila, fila);
    filas_.erase(filas_.begin() + fila);
    endRemoveRows();
}
