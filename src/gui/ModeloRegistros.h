#pragma once
// The rows of a record list: read from an open query in batches as the view
// needs them, so the first screen shows at once on a large table; sorted by
// a column by its kind (texts as the engine compares them, numbers and dates
// by their value), with an optional check
// box on every row and the sort arrow in the header. Once counted, every row
// has its place and is read when it is shown, from whichever end of the
// query is nearer, so the last screen needs no rows but its own.

#include <QAbstractTableModel>
#include <QIcon>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace db {
class BaseDatos;
class Consulta;
}  // namespace db

class ModeloRegistros : public QAbstractTableModel {
    Q_OBJECT
public:
    using Constructor = std::function<QStringList(const db::Consulta&)>;
    // A source of rows made a batch at a time: appends the rows of up to n
    // more records (a record may make no row) to filas, which may hold rows
    // of earlier batches of the same read, and answers whether records remain.
    using Lector = std::function<bool(int n, std::vector<QStringList>& filas)>;
    // Rows read each time the view scrolls past what the model holds.
    static constexpr int kLote = 200;

    explicit ModeloRegistros(QObject* parent = nullptr);
    ~ModeloRegistros() override;

    // Columns: header, right alignment.
    void EstablecerColumnas(const QStringList& cabeceras, const std::vector<bool>& derecha);
    // How each column's shown texts compare in a sort; text where not given.
    enum class Clase { Texto, Numero, Fecha };
    void EstablecerClases(std::vector<Clase> clases) { clases_ = std::move(clases); }
    void EstablecerCasillas(bool casillas);
    // Drops every row and the open query.
    void Vaciar();
    // Takes an open query whose rows become list rows through construir; the
    // database it runs on is held while rows remain (when it is not the
    // shared one).
    void Abrir(std::unique_ptr<db::Consulta> consulta, Constructor construir, std::shared_ptr<db::BaseDatos> origen);
    // Takes a batch source in place of a query.
    void AbrirLector(Lector lector);
    // With Abrir: the same query opened at either end (inverso: from its last
    // row backwards) past its first saltar rows, and how many rows it gives.
    using Apertura = std::function<std::unique_ptr<db::Consulta>(bool inverso, int saltar)>;
    void EstablecerAcceso(Apertura abrir, std::function<int()> contar);
    // Gives every row its place (the count of the query, or conocido when the
    // caller has it); the rows not read yet are read as they are shown.
    // Without the access, reads every row.
    void Contar(int conocido = -1);
    bool Contada() const { return contada_; }
    // Gives every row its place from the record numbers of the list's rows in
    // its order, counted and ordered elsewhere: the rows read so far are the
    // first ones; every other row is read by its number as it is shown.
    using LectorClave = std::function<std::unique_ptr<db::Consulta>(std::int64_t clave)>;
    void EstablecerClaves(std::vector<std::int64_t> claves, LectorClave leer);
    // Before the count: the list's last n rows, read from its end, shown
    // right after the rows read so far; the rows between them take their
    // places when the count comes (EstablecerClaves), and any other read
    // drops them first. With the access only; false, and every row read,
    // when the list has fewer rows than those read and n more.
    bool MostrarUltimas(int n);
    // Rows shown from the list's end, not yet placed by a count.
    int Ultimas() const { return ultimas_; }
    // Rows a screen needs at once: the size of each read of a counted list.
    void EstablecerBloque(int filas) { bloque_ = std::max(1, filas); }
    // Rows made from the query since the model was made, and the most made by one read.
    long long FilasLeidas() const { return leidas_; }
    int MayorLectura() const { return mayorLectura_; }
    // Reads up to n more rows (all when n < 0); throws when a row cannot be read,
    // keeping the rows read before. Returns whether rows remain.
    bool Cargar(int n);
    void CargarTodo() { Cargar(-1); }
    // Forgets the query (the rows read stay).
    void Cerrar();
    // Rows remain to be read.
    bool Pendiente() const { return consulta_ != nullptr || lector_ != nullptr || faltan_ > 0; }
    // Whether the view has reached the last row read; the view's own requests
    // for more rows wait for it (a tree view asks on every layout).
    void EstablecerAlFinal(std::function<bool()> alFinal) { alFinal_ = std::move(alFinal); }
    void AnadirFila(const QStringList& textos);

    // Stable sort by a column: by its kind, an empty or unreadable text first.
    void Ordenar(int columna, bool descendente);
    // The header arrow: on one column (none when columna < 0).
    void EstablecerIndicador(int columna, bool descendente);
    int ColumnaIndicador() const { return columnaIndicador_; }
    bool IndicadorDescendente() const { return descendente_; }

    // The height of every row, once measured on a real one.
    void EstablecerAltoFila(int alto) { altoFila_ = alto; }

    QString Texto(int fila, int columna) const;
    bool Marcada(int fila) const { return marcas_[static_cast<std::size_t>(fila)]; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    bool CargarLotes(int n);
    void Insertar(std::vector<QStringList>& nuevas);
    // An open read of a counted list and the place of the next row it gives.
    struct Cursor {
        std::unique_ptr<db::Consulta> consulta;
        int siguiente = 0;
    };
    // Reads the rows around fila of a counted list that are not read yet.
    void Asegurar(int fila) const;
    void Leer(int fila) const;
    void LeerAdelante(int hasta) const;
    void LeerAtras(int hasta) const;
    void LeerPorClave(int desde, int hasta) const;
    // Every row after the first leidas gets its place, unread.
    void Colocar(int leidas, int total);
    void Anotar(int filas) const;

    QStringList cabeceras_;
    std::vector<bool> derecha_;
    std::vector<Clase> clases_;
    mutable std::vector<QStringList> filas_;  // a counted list reads its rows as they are shown
    std::vector<bool> marcas_;
    bool casillas_ = false;
    int columnaIndicador_ = 0;
    bool descendente_ = false;
    int altoFila_ = 0;
    std::array<QIcon, 2> flechas_;  // 1 up (ascending), 2 down (descending)
    std::unique_ptr<db::Consulta> consulta_;
    Constructor construir_;
    Lector lector_;
    std::shared_ptr<db::BaseDatos> origen_;
    std::function<bool()> alFinal_;
    bool cargando_ = false;  // rows being read or going in
    Apertura abrir_;
    std::function<int()> contar_;
    bool contada_ = false;
    int ultimas_ = 0;  // the last rows of filas_ that are the list's last, shown before the count
    void QuitarUltimas();
    int bloque_ = 50;
    // A counted list: which rows are read, how many are not, and the reads
    // from the front and from the back.
    mutable std::vector<bool> leida_;
    mutable int faltan_ = 0;
    mutable Cursor adelante_;
    mutable Cursor atras_;
    std::vector<std::int64_t> claves_;  // a list counted elsewhere: each row's record number
    LectorClave leerClave_;
    mutable long long leidas_ = 0;
    mutable int mayorLectura_ = 0;
};
