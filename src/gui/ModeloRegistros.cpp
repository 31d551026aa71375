/*
 * Serves the rows of a database query, or of a batch reader, to a view without reading them all at
 * once. At first Cargar appends rows from the front as the view scrolls, and MostrarUltimas may
 * add the end of the list under them. Contar or EstablecerClaves then fixes the full length: rows
 * not read yet are placed empty, and Asegurar reads them when their text is asked for. filas_,
 * marcas_ and, once counted, leida_ run in parallel by row, with faltan_ as the number still
 * unread. cargando_ keeps a slot reached by an insertion from starting another read, and Cerrar
 * drops the sources but keeps the rows.
 */
#include "gui/ModeloRegistros.h"

#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "gui/modRutinasVentanas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "platform/db/TextoEspanol.h"

#include <QDate>
#include <QScopedValueRollback>
#include <QSize>
#include <algorithm>
#include <numeric>
#include <optional>

ModeloRegistros::ModeloRegistros(QObject* parent) : QAbstractTableModel(parent) {
    // Ascending first, descending second: headerData picks the arrow by descendente_.
    flechas_ = {FlechaOrden(Qt::AscendingOrder), FlechaOrden(Qt::DescendingOrder)};
}

ModeloRegistros::~ModeloRegistros() { Cerrar(); }

void ModeloRegistros::EstablecerColumnas(const QStringList& cabeceras, const std::vector<bool>& derecha) {
    beginResetModel();
    cabeceras_ = cabeceras;
    derecha_ = derecha;
    // One flag per header, whatever the caller passed: data and headerData index this by column
    // without a check. Missing flags mean left aligned.
    derecha_.resize(static_cast<std::size_t>(cabeceras.size()), false);
    endResetModel();
}

void ModeloRegistros::EstablecerCasillas(bool casillas) {
    if (casillas == casillas_) return;  // a reset lays the header out again
    beginResetModel();
    casillas_ = casillas;
    endResetModel();
}

// The sources are closed before the removal is announced, so a view that asks for more rows in the
// middle of it is told there are none.
void ModeloRegistros::Vaciar() {
    Cerrar();
    contada_ = false;
    ultimas_ = 0;
    leida_.clear();
    if (filas_.empty()) return;
    // Rows removed, not a reset: the header keeps its measured size.
    beginRemoveRows(QModelIndex(), 0, static_cast<int>(filas_.size()) - 1);
    filas_.clear();
    marcas_.clear();
    endRemoveRows();
}

// Rows already listed stay, and the new ones go in after them; Vaciar is what removes rows.
// origen_ is held so that the database outlives the query reading it.
void ModeloRegistros::Abrir(std::unique_ptr<db::Consulta> consulta, Constructor construir,
                            std::shared_ptr<db::BaseDatos> origen) {
    Cerrar();
    contada_ = false;
    leida_.clear();
    consulta_ = std::move(consulta);
    construir_ = std::move(construir);
    origen_ = std::move(origen);
}

// With lector_ set Cargar works through CargarLotes. Contar, MostrarUltimas and canFetchMore's
// counted state belong to queries: the first two return at once without a consulta_.
void ModeloRegistros::AbrirLector(Lector lector) {
    Cerrar();
    lector_ = std::move(lector);
}

// Call it after Abrir, which closes what was there and would drop both functions. abrir takes the
// direction and how many rows to skip: (false, 200) starts at row 200 from the front, (true, 50)
// reads upwards past the last 50 rows.
void ModeloRegistros::EstablecerAcceso(Apertura abrir, std::function<int()> contar) {
    abrir_ = std::move(abrir);
    contar_ = std::move(contar);
}

// Rows, marks and contada_ survive this. With faltan_ at 0 Asegurar returns at once, so a row left
// unread never reaches the functions cleared here.
void ModeloRegistros::Cerrar() {
    consulta_.reset();  // before the database it reads
    adelante_ = {};
    atras_ = {};
    abrir_ = nullptr;
    contar_ = nullptr;
    claves_.clear();
    leerClave_ = nullptr;
    faltan_ = 0;  // a row never read stays empty
    construir_ = nullptr;
    origen_.reset();
    lector_ = nullptr;
}

// Reads up to n more rows, or all of them when n is negative, and tells whether more may follow. A
// list that ends exactly at the nth row still answers true; the next call finds no row and answers
// false.
bool ModeloRegistros::Cargar(int n) {
    // A request made while rows are read or going in (from a slot their
    // insertion reaches) waits: read now, its rows would land before them.
    if (cargando_) return Pendiente();
    // Once counted, every row already has its place and is read on demand, so only a request for
    // all rows has work left here.
    if (contada_) {
        if (n < 0) {
            // Every row in one pass from the first one not read.
            const QScopedValueRollback<bool> enCurso(cargando_, true);
            const int total = static_cast<int>(leida_.size());
            for (int i = 0; i < total && faltan_ > 0; ++i) {
                if (leida_[static_cast<std::size_t>(i)]) continue;
                if (leerClave_) {
                    // One call covers the rest of the list, since LeerPorClave steps over rows
                    // already read.
                    LeerPorClave(i, total - 1);
                    break;
                }
                // A forward query still at or before row i is kept, as LeerAdelante steps over the
                // rows already read. One that has passed it, at 200 when row 150 is missing,
                // cannot go back and is opened again at 150.
                if (!adelante_.consulta || adelante_.siguiente > i) adelante_ = {abrir_(false, i), i};
                LeerAdelante(total - 1);
                if (!leida_[static_cast<std::size_t>(i)]) break;  // fewer rows than counted
            }
            Cerrar();
        }
        return Pendiente();
    }
    // The rows read on from the front go in before the last ones: those leave first.
    QuitarUltimas();
    const QScopedValueRollback<bool> enCurso(cargando_, true);
    if (lector_) return CargarLotes(n);
    if (!consulta_) return false;
    std::vector<QStringList> nuevas;
    if (n > 0) nuevas.reserve(static_cast<std::size_t>(n));
    // Rows are gathered first and announced in one insertion; filas_ and marcas_ must both have
    // grown before endInsertRows lets the view read them.
    auto anadir = [&] {
        if (nuevas.empty()) return;
        const int primera = static_cast<int>(filas_.size());
        beginInsertRows(QModelIndex(), primera, primera + static_cast<int>(nuevas.size()) - 1);
        for (QStringList& f : nuevas) filas_.push_back(std::move(f));
        marcas_.resize(filas_.size(), false);
        endInsertRows();
    };
    bool quedan = true;
    try {
        while (n < 0 || static_cast<int>(nuevas.size()) < n) {
            if (!consulta_->Paso()) {
                quedan = false;
                break;
            }
            nuevas.push_back(construir_(*consulta_));
        }
    } catch (...) {
        // The rows read before the failure are listed; nothing more is read.
        Cerrar();
        anadir();
        throw;
    }
    // The query is released before the last rows are announced, so whoever is told of them already
    // finds the list complete.
    if (!quedan) Cerrar();
    Anotar(static_cast<int>(nuevas.size()));
    anadir();
    return quedan;
}

// A negative conocido means the length is not known and contar_ is asked. Without the functions to
// reopen and count, the list is read whole instead.
void ModeloRegistros::Contar(int conocido) {
    if (contada_ || cargando_ || !consulta_) return;
    QuitarUltimas();
    if (!abrir_ || !contar_) {
        CargarTodo();
        return;
    }
    const int leidas = static_cast<int>(filas_.size());
    // Never below the rows already listed: with 300 read and a count of 250, the total stays 300.
    const int total = std::max(leidas, conocido >= 0 ? conocido : contar_());
    // The open query is handed on rather than closed, so reading continues from row leidas without
    // opening it again.
    adelante_ = {std::move(consulta_), leidas};
    Colocar(leidas, total);
}

// Places the rows not read yet as empty ones: with 300 read of 10000, rows 300 to 9999 go in and
// faltan_ becomes 9700. leida_ and faltan_ are set before endInsertRows because the view may ask
// for texts during it, and Asegurar does nothing while faltan_ is 0.
void ModeloRegistros::Colocar(int leidas, int total) {
    contada_ = true;
    leida_.assign(static_cast<std::size_t>(leidas), true);
    if (total == leidas) return;
    beginInsertRows(QModelIndex(), leidas, total - 1);
    filas_.resize(static_cast<std::size_t>(total));
    marcas_.resize(filas_.size(), false);
    leida_.resize(filas_.size(), false);
    faltan_ = total - leidas;
    endInsertRows();
}

// While ultimas_ is above 0 the list has a hole: the rows after the front ones are the end of the
// query, not its next rows. Reading on from the front therefore waits until QuitarUltimas removes
// them or EstablecerClaves fills the gap. True only when last rows were shown.
bool ModeloRegistros::MostrarUltimas(int n) {
    if (contada_ || cargando_ || !consulta_ || !abrir_ || ultimas_ > 0 || n <= 0) return false;
    const int leidas = static_cast<int>(filas_.size());
    std::vector<QStringList> ultimas;
    bool corta = false;
    {
        // Ends with this block, because Cargar turns requests away while cargando_ is set and the
        // short list is read whole just after it.
        const QScopedValueRollback<bool> enCurso(cargando_, true);
        // The last n rows must all lie past those read: a shorter list is read whole.
        corta = !abrir_(false, leidas + n - 1)->Paso();
        // The probe looked for row leidas + n - 1. With 100 read and n = 50 that is row 149,
        // present in a list of 150 and missing in one of 149.
        if (!corta) {
            const std::unique_ptr<db::Consulta> atras = abrir_(true, 0);
            while (static_cast<int>(ultimas.size()) < n && atras->Paso()) ultimas.push_back(construir_(*atras));
            Anotar(static_cast<int>(ultimas.size()));
        }
    }
    if (corta) CargarTodo();
    if (ultimas.empty()) return false;
    // No read from the front while they go in: it would land before them.
    const QScopedValueRollback<bool> enCurso(cargando_, true);
    beginInsertRows(QModelIndex(), leidas, leidas + static_cast<int>(ultimas.size()) - 1);
    // They were read from the bottom up, so they go in reversed: rows 999, 998, 997 end as 997,
    // 998, 999.
    for (auto it = ultimas.rbegin(); it != ultimas.rend(); ++it) filas_.push_back(std::move(*it));
    marcas_.resize(filas_.size(), false);
    ultimas_ = static_cast<int>(ultimas.size());
    endInsertRows();
    return true;
}

void ModeloRegistros::QuitarUltimas() {
    if (ultimas_ == 0) return;
    const int primera = static_cast<int>(filas_.size()) - ultimas_;
    ultimas_ = 0;
    // With ultimas_ already 0 canFetchMore could say yes during the removal; this guard keeps the
    // view from fetching until the rows are gone.
    const QScopedValueRollback<bool> enCurso(cargando_, true);
    beginRemoveRows(QModelIndex(), primera, static_cast<int>(filas_.size()) - 1);
    filas_.resize(static_cast<std::size_t>(primera));
    marcas_.resize(filas_.size());
    endRemoveRows();
}

// Takes one key per row, in list order, and from then on reads each missing row by its key. Does
// nothing once the list is counted or while a read is under way.
void ModeloRegistros::EstablecerClaves(std::vector<std::int64_t> claves, LectorClave leer) {
    if (contada_ || cargando_) return;
    const int delante = static_cast<int>(filas_.size()) - ultimas_;
    if (ultimas_ > 0 && static_cast<int>(claves.size()) >= delante + ultimas_) {
        // The last rows shown keep their rows and marks: the rows between go in above them.
        const int total = static_cast<int>(claves.size());
        // With 100 front rows, 50 last ones and 1000 keys, 850 rows go in as 100 to 949, and the
        // last rows become 950 to 999.
        const int entre = total - delante - ultimas_;
        // The queries are dropped one by one instead of through Cerrar, which would also clear
        // construir_, still needed by LeerPorClave to build the rows.
        consulta_.reset();
        adelante_ = {};
        atras_ = {};
        claves_ = std::move(claves);
        leerClave_ = std::move(leer);
        contada_ = true;
        ultimas_ = 0;
        // Every row shown is read; the rows between come unread.
        leida_.assign(filas_.size(), true);
        faltan_ = 0;
        if (entre > 0) {
            const QScopedValueRollback<bool> enCurso(cargando_, true);
            // The insertion in the middle moves the last rows down, so a selection the view holds
            // on them follows them.
            beginInsertRows(QModelIndex(), delante, delante + entre - 1);
            filas_.insert(filas_.begin() + delante, static_cast<std::size_t>(entre), QStringList());
            marcas_.insert(marcas_.begin() + delante, static_cast<std::size_t>(entre), false);
            leida_.insert(leida_.begin() + delante, static_cast<std::size_t>(entre), false);
            faltan_ = entre;
            endInsertRows();
        }
        if (faltan_ == 0) Cerrar();
        return;
    }
    // Fewer records than rows shown (some deleted since): placed afresh.
    QuitarUltimas();
    // Also reached when no last rows were shown; either way only the front rows are left here, and
    // they keep their texts and marks.
    const int leidas = static_cast<int>(filas_.size());
    const int total = std::max(leidas, static_cast<int>(claves.size()));
    consulta_.reset();
    adelante_ = {};
    atras_ = {};
    claves_ = std::move(claves);
    leerClave_ = std::move(leer);
    Colocar(leidas, total);
    if (faltan_ == 0) Cerrar();  // every row read already
}

// The end is cut to both lists, since there can be fewer keys than rows. Each unread row costs one
// query of its own.
void ModeloRegistros::LeerPorClave(int desde, int hasta) const {
    hasta = std::min({hasta, static_cast<int>(leida_.size()) - 1, static_cast<int>(claves_.size()) - 1});
    int hechas = 0;
    for (int i = desde; i <= hasta; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (leida_[k]) continue;
        // A record gone since it was counted leaves its row empty.
        if (const std::unique_ptr<db::Consulta> q = leerClave_(claves_[k]); q->Paso()) {
            filas_[k] = construir_(*q);
            ++hechas;
        }
        // Marked even when the record was not found, so the row is not looked up again and faltan_
        // still reaches 0.
        leida_[k] = true;
        --faltan_;
    }
    Anotar(hechas);
}

// Counts rows built, not rows listed: last rows that are removed and read again later count twice.
// mayorLectura_ keeps the largest single read.
void ModeloRegistros::Anotar(int filas) const {
    leidas_ += filas;
    mayorLectura_ = std::max(mayorLectura_, filas);
}

// Called by Texto, and so from within the view's own painting. A request made during another read
// returns at once, and that row shows empty for the moment.
void ModeloRegistros::Asegurar(int fila) const {
    if (faltan_ == 0 || cargando_ || fila < 0 || fila >= static_cast<int>(leida_.size()) ||
        leida_[static_cast<std::size_t>(fila)])
        return;
    auto* yo = const_cast<ModeloRegistros*>(this);
    const QScopedValueRollback<bool> enCurso(yo->cargando_, true);
    // The error is caught here because the caller may be the view, asking through data, and Qt
    // does not expect exceptions there.
    if (!Proteger([&] { Leer(fila); })) {
        // Nothing more is read: the rows left show empty.
        yo->Cerrar();
    }
}

void ModeloRegistros::Leer(int fila) const {
    const int total = static_cast<int>(leida_.size());
    // A read that is under way goes on when the row is near its next one;
    // otherwise the query is opened again from the nearer end.
    const int cerca = 2 * bloque_;
    // Keys come first: with them a row is reached directly, and neither running query is needed.
    if (leerClave_) {
        // The screen from this row down, each row by its number.
        LeerPorClave(fila, fila + bloque_ - 1);
    } else if (atras_.consulta && atras_.siguiente >= fila && atras_.siguiente - fila < cerca) {
        // Goes on for a whole block, or as far as the row if that is further: with bloque_ 50, the
        // query at 700 and row 680 wanted, rows 700 down to 651 are read.
        LeerAtras(std::min(fila, atras_.siguiente - bloque_ + 1));
    } else if (adelante_.consulta && adelante_.siguiente <= fila && fila - adelante_.siguiente < cerca) {
        // The same downwards: at 300 with row 310 wanted it reads 300 to 349, and with row 390
        // wanted it goes on to 390.
        LeerAdelante(std::max(fila, adelante_.siguiente + bloque_ - 1));
    } else if (fila < total - 1 - fila) {
        // Row 200 of 1000 is nearer the front, so the query skips 200 rows from there.
        adelante_ = {abrir_(false, fila), fila};
        LeerAdelante(fila + bloque_ - 1);
    } else {
        // The screen from this row down, read from the bottom up.
        const int desde = std::min(total - 1, fila + bloque_ - 1);
        // Row 900 of 1000 with bloque_ 50 gives desde 949: the reversed query skips the 50 rows
        // below it and then reads 949 up to 900.
        atras_ = {abrir_(true, total - 1 - desde), desde};
        LeerAtras(fila);
    }
    if (!leida_[static_cast<std::size_t>(fila)]) {
        // The query gives fewer rows than it counted: the row stays empty.
        leida_[static_cast<std::size_t>(fila)] = true;
        --faltan_;
    }
}

// Reads through row hasta. siguiente is the list position of the row the next Paso gives, and this
// pairing is all that ties a query's rows to their places.
void ModeloRegistros::LeerAdelante(int hasta) const {
    hasta = std::min(hasta, static_cast<int>(leida_.size()) - 1);
    int hechas = 0;
    while (adelante_.consulta && adelante_.siguiente <= hasta) {
        if (!adelante_.consulta->Paso()) {
            adelante_ = {};
            break;
        }
        // Advances before the test, because the query has moved on even when the row is already
        // read and is skipped.
        const auto i = static_cast<std::size_t>(adelante_.siguiente++);
        if (leida_[i]) continue;
        filas_[i] = construir_(*adelante_.consulta);
        leida_[i] = true;
        --faltan_;
        ++hechas;
    }
    // A query that has gone past the last row has nothing more to give and is released.
    if (adelante_.consulta && adelante_.siguiente >= static_cast<int>(leida_.size())) adelante_ = {};
    Anotar(hechas);
}

// The mirror of LeerAdelante on a reversed query: siguiente goes down, and -1 after row 0 means it
// is finished.
void ModeloRegistros::LeerAtras(int hasta) const {
    hasta = std::max(hasta, 0);
    int hechas = 0;
    while (atras_.consulta && atras_.siguiente >= hasta) {
        if (!atras_.consulta->Paso()) {
            atras_ = {};
            break;
        }
        const auto i = static_cast<std::size_t>(atras_.siguiente--);
        if (leida_[i]) continue;
        filas_[i] = construir_(*atras_.consulta);
        leida_[i] = true;
        --faltan_;
        ++hechas;
    }
    if (atras_.consulta && atras_.siguiente < 0) atras_ = {};
    Anotar(hechas);
}

bool ModeloRegistros::CargarLotes(int n) {
    // The source works a batch at a time; the rows of one call reach the view
    // in one insertion, so a view lays them out once.
    constexpr int kPorVez = 1000;
    bool quedan = true;
    int leidos = 0;
    std::vector<QStringList> nuevas;
    try {
        while (quedan && (n < 0 || leidos < n)) {
            // For n = 2500 the reader is asked for 1000, 1000 and 500.
            const int cuantos = n < 0 ? kPorVez : std::min(kPorVez, n - leidos);
            const std::size_t antes = nuevas.size();
            quedan = lector_(cuantos, nuevas);
            // Counts what was asked for, not what was added: a reader may give fewer rows than
            // cuantos, and n still limits the work of one call.
            leidos += cuantos;
            Anotar(static_cast<int>(nuevas.size() - antes));
        }
    } catch (...) {
        // The batches read before the error are still listed; then the source is closed and the
        // error goes on to the caller.
        Insertar(nuevas);
        Cerrar();
        throw;
    }
    Insertar(nuevas);
    if (!quedan) Cerrar();
    return quedan;
}

// Takes the texts out of nuevas and leaves it empty; the new rows start unmarked.
void ModeloRegistros::Insertar(std::vector<QStringList>& nuevas) {
    if (nuevas.empty()) return;
    const int primera = static_cast<int>(filas_.size());
    beginInsertRows(QModelIndex(), primera, primera + static_cast<int>(nuevas.size()) - 1);
    filas_.reserve(filas_.size() + nuevas.size());
    for (QStringList& f : nuevas) filas_.push_back(std::move(f));
    marcas_.resize(filas_.size(), false);
    endInsertRows();
    nuevas.clear();
}

// leida_ does not grow with it: Asegurar ignores rows past its end, so an added row counts as
// read.
void ModeloRegistros::AnadirFila(const QStringList& textos) {
    const int n = static_cast<int>(filas_.size());
    beginInsertRows(QModelIndex(), n, n);
    filas_.push_back(textos);
    marcas_.push_back(false);
    endInsertRows();
}

// Sorts the rows in memory by one column. Asking for each text makes Asegurar read the rows still
// missing, so a sort of a counted list reads all of it first.
void ModeloRegistros::Ordenar(int columna, bool descendente) {
    const std::size_t n = filas_.size();
    // A column with no class set is compared as text.
    const Clase clase =
        columna >= 0 && static_cast<std::size_t>(columna) < clases_.size() ? clases_[static_cast<std::size_t>(columna)] : Clase::Texto;
    std::vector<int> orden(n);
    std::iota(orden.begin(), orden.end(), 0);
    if (clase == Clase::Texto) {
        // The keys are built once, ahead of the sort, instead of converting both texts at every
        // comparison.
        std::vector<QByteArray> claves(n);
        for (std::size_t i = 0; i < n; ++i) claves[i] = Texto(static_cast<int>(i), columna).toUtf8();
        std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) {
            const QByteArray& x = claves[static_cast<std::size_t>(a)];
            const QByteArray& y = claves[static_cast<std::size_t>(b)];
            const int c = db::CompararTexto(x.constData(), static_cast<std::size_t>(x.size()), y.constData(),
                                            static_cast<std::size_t>(y.size()));
            // The comparison is turned round rather than the result, so equal rows keep their
            // order in both directions.
            return descendente ? c > 0 : c < 0;
        });
    } else {
        // The value the text shows; none sorts before every value.
        std::vector<std::optional<double>> claves(n);
        // A text that cannot be read as a number or date leaves its key empty: such rows come
        // first in ascending order and last in descending order.
        for (std::size_t i = 0; i < n; ++i) {
            const QString t = Texto(static_cast<int>(i), columna);
            if (clase == Clase::Numero) {
                double v = 0;
                if (LeerNumero(t, v)) claves[i] = v;
            } else if (QDate f; LeerFecha(t, f)) {
                claves[i] = static_cast<double>(f.toJulianDay());
            }
        }
        std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) {
            const auto& x = claves[static_cast<std::size_t>(a)];
            const auto& y = claves[static_cast<std::size_t>(b)];
            return descendente ? y < x : x < y;
        });
    }

    // Announced only now, after the keys are built, since reading texts may still fill rows.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // orden gives the old row for each new place and this is its inverse: with orden {2, 0, 1} it
    // holds {1, 2, 0}, so old row 0 is now row 1.
    std::vector<int> nuevaPosicion(n);
    for (std::size_t i = 0; i < n; ++i) nuevaPosicion[static_cast<std::size_t>(orden[i])] = static_cast<int>(i);
    std::vector<QStringList> filas(n);
    std::vector<bool> marcas(n);
    for (std::size_t i = 0; i < n; ++i) {
        filas[i] = std::move(filas_[static_cast<std::size_t>(orden[i])]);
        marcas[i] = marcas_[static_cast<std::size_t>(orden[i])];
    }
    filas_ = std::move(filas);
    marcas_ = std::move(marcas);
    leida_.clear();  // every row was read before a sort of the rows
    // Persistent indexes, such as those of the view's selection, are moved to the new places so
    // that they stay on the same records.
    const QModelIndexList antes = persistentIndexList();
    QModelIndexList despues;
    despues.reserve(antes.size());
    for (const QModelIndex& i : antes)
        despues << index(nuevaPosicion[static_cast<std::size_t>(i.row())], i.column());
    changePersistentIndexList(antes, despues);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Only moves the arrow; the rows are not sorted here. The header is refreshed from the old column
// to the new one, and -1 stands for no column: from -1 to 3 it refreshes 0 to 3, and from -1 to -1
// nothing.
void ModeloRegistros::EstablecerIndicador(int columna, bool descendente) {
    const int anterior = columnaIndicador_;
    columnaIndicador_ = columna;
    descendente_ = descendente;
    const int desde = std::max(0, std::min(anterior, columna));
    const int hasta = std::min(static_cast<int>(cabeceras_.size()) - 1, std::max(anterior, columna));
    if (desde <= hasta) emit headerDataChanged(Qt::Horizontal, desde, hasta);
}

// The way to a cell's text for both data and Ordenar, and where an unread row gets read. A row
// left empty, or one with fewer texts than there are headers, gives an empty string.
QString ModeloRegistros::Texto(int fila, int columna) const {
    if (fila < 0 || fila >= static_cast<int>(filas_.size())) return QString();
    Asegurar(fila);
    const QStringList& f = filas_[static_cast<std::size_t>(fila)];
    return columna >= 0 && columna < f.size() ? f[columna] : QString();
}

int ModeloRegistros::rowCount(const QModelIndex& parent) const {
    // Includes the rows placed but not read yet, so the scroll bar shows the full length once the
    // list is counted.
    return parent.isValid() ? 0 : static_cast<int>(filas_.size());
}

int ModeloRegistros::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cabeceras_.size(); }

QVariant ModeloRegistros::data(const QModelIndex& i, int role) const {
    if (!i.isValid()) return {};
    switch (role) {
    case Qt::DisplayRole: return Texto(i.row(), i.column());
    case Qt::TextAlignmentRole: {
        const bool d = derecha_[static_cast<std::size_t>(i.column())];
        return static_cast<int>((d ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    case Qt::CheckStateRole:
        // Marks are kept apart from the texts, so the box of a row not read yet can be shown
        // without reading it.
        if (casillas_ && i.column() == 0) return marcas_[static_cast<std::size_t>(i.row())] ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::SizeHintRole:
        // Every row is as high as the first one measured: no text layout per layout pass.
        if (altoFila_ > 0) return QSize(-1, altoFila_);
        return {};
    default: return {};
    }
}

bool ModeloRegistros::setData(const QModelIndex& i, const QVariant& value, int role) {
    // The box in the first column is the only thing that can be edited; any other change is
    // refused.
    if (!i.isValid() || role != Qt::CheckStateRole || !casillas_ || i.column() != 0) return false;
    marcas_[static_cast<std::size_t>(i.row())] = value.toInt() == Qt::Checked;
    emit dataChanged(i, i, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags ModeloRegistros::flags(const QModelIndex& i) const {
    if (!i.isValid()) return Qt::NoItemFlags;
    // The last flag tells the view that no row opens into others, which spares it asking.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (casillas_ && i.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ModeloRegistros::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= cabeceras_.size()) return {};
    switch (role) {
    case Qt::DisplayRole: return cabeceras_[section];
    case Qt::DecorationRole:
        if (section == columnaIndicador_) return flechas_[descendente_ ? 1 : 0];
        return {};
    case Qt::TextAlignmentRole:
        return static_cast<int>((derecha_[static_cast<std::size_t>(section)] ? Qt::AlignRight : Qt::AlignLeft) |
                                Qt::AlignVCenter);
    default: return {};
    }
}

bool ModeloRegistros::canFetchMore(const QModelIndex& parent) const {
    // No rows are offered during a read, after the count, or while the last rows are shown, since
    // new ones would land below those. alFinal_, when set, has the final say.
    return !parent.isValid() && !cargando_ && (consulta_ || lector_) && !contada_ && ultimas_ == 0 && (!alFinal_ || alFinal_());
}

void ModeloRegistros::fetchMore(const QModelIndex& parent) {
    // The last rows shown wait for the count, not for the view.
    if (parent.isValid() || ultimas_ > 0) return;
    // The view calls this on its own while scrolling or laying out, so an error is trapped here
    // instead of leaving through Qt.
    Proteger([this] { Cargar(kLote); });
}
