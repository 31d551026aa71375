#include "core/modImportarEmpresa.h"

#include "core/modMensajes.h"
#include "core/modPantalla.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/ErrorBD.h"
#include "platform/db/Espacio.h"
#include "platform/db/TextoEspanol.h"
#include "platform/ui/Interfaz.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <memory>
#include <set>
#include <vector>

using db::BaseDatos;
using db::Recordset;
using db::Valor;

namespace {

// For each field of one set, the field of the other with exactly the same
// name, case included (-1: none). Every row of a table has the same fields,
// so this is worked out once per table.
std::vector<int> CamposPorNombre(const QStringList& destino, const Recordset& origen) {
    std::vector<int> r(static_cast<std::size_t>(destino.size()), -1);
    for (int i = 0; i < destino.size(); ++i)
        for (int j = 0; j < origen.FieldCount(); ++j)
            if (origen.FieldName(j) == destino[i]) {
                r[static_cast<std::size_t>(i)] = j;
                break;
            }
    return r;
}

// One destination table being written: a table-type set on its first index,
// and where its fields and key come from in the source rows.
class Escritura {
public:
    Escritura(BaseDatos& bd, const QString& tabla) : bd_(bd), tabla_(tabla) {}

    bool Abierta() const { return rs_.IsOpen(); }

    // Opened on the first source row, whose fields name the source's columns.
    void Abrir(const Recordset& origen) {
        rs_ = bd_.OpenTable(tabla_);
        const auto def = bd_.TableDefPtr(tabla_);
        if (def->indices.empty()) db::Lanzar(db::error::SinIndiceActivo);
        rs_.SetIndex(def->indices.front().nombre);
        QStringList nombres;
        for (int i = 0; i < rs_.FieldCount(); ++i) nombres << rs_.FieldName(i);
        campos_ = CamposPorNombre(nombres, origen);
        QStringList clave;
        for (const db::CampoIndice& c : def->indices.front().campos) clave << c.nombre;
        clave_ = CamposPorNombre(clave, origen);
        for (int k = 0; k < clave.size(); ++k)
            if (clave_[static_cast<std::size_t>(k)] < 0) db::Lanzar(db::error::ElementoNoEncontrado, clave[k]);
    }

    // Whether the source's current row lacks a code: a Null in a key field.
    bool SinClave(const Recordset& origen) const {
        for (int j : clave_)
            if (origen.Field(j).EsNulo()) return true;
        return false;
    }

    // Whether the destination holds a row with the key of the source's current row.
    bool Existe(const Recordset& origen) {
        std::vector<Valor> clave;
        clave.reserve(clave_.size());
        for (int j : clave_) clave.push_back(origen.Field(j));
        rs_.Seek(QStringLiteral("="), clave);
        return !rs_.NoMatch();
    }

    // The source's current row is added, or overwrites the row of the same
    // key when `sobreescribir` says so (always when it is empty). Whether it
    // was written.
    bool Copiar(const Recordset& origen, const std::function<bool()>& sobreescribir = {}) {
        if (!Existe(origen)) rs_.AddNew();
        else if (sobreescribir && !sobreescribir()) return false;
        else rs_.Edit();
        for (std::size_t i = 0; i < campos_.size(); ++i)
            if (campos_[i] >= 0) rs_.SetField(static_cast<int>(i), origen.Field(campos_[i]));
        rs_.Update();
        return true;
    }

    void Cerrar() { rs_.Close(); }

private:
    BaseDatos& bd_;
    QString tabla_;
    Recordset rs_;
    std::vector<int> campos_;
    std::vector<int> clave_;
};

// The rows that hang from a copied parent row: the compositions of an article
// or the items of a print format.
struct Dependientes {
    QString tabla;
    QString padre;   // field of the parent row that the rows refer to
    QString campo;   // the field that holds it in the dependent table
    db::SentenciaSql orden;
};

// Parent keys as the engine compares them (case-insensitive, accents kept),
// as the dependent rows refer to them.
struct MenorClave {
    bool operator()(const QString& a, const QString& b) const { return db::CompararTexto(a, b) < 0; }
};
using Claves = std::set<QString, MenorClave>;

// Every dependent row of the copied parents (those of a parent the source
// has), read in one pass rather than one query per parent; the rows of the
// parents in `omitidos` (left as they were) are skipped.
void CopiarDependientes(BaseDatos& origen, const db::DefinicionTabla& padres, const Dependientes& d, Escritura& destino,
                        const Claves& omitidos) {
    Recordset rs = origen.OpenSnapshot(db::SentenciaSql("SELECT * FROM %1 WHERE %2 IN (SELECT %3 FROM %4) ORDER BY %2, %5",
                                                        {db::Identificador::De(d.tabla), db::Identificador::De(d.campo),
                                                         db::Identificador::De(d.padre), db::Identificador::De(padres.nombre), d.orden}));
    if (rs.Eof()) return;
    destino.Abrir(rs);
    const int padre = rs.FieldIndex(d.campo);
    for (; !rs.Eof(); rs.MoveNext())
        if (omitidos.empty() || !omitidos.contains(rs.Field(padre).Texto())) destino.Copiar(rs);
}

db::SentenciaSql OrdenDeIndice(const db::DefinicionTabla& def) {
    // The order of the source's first index; a table without one is read as stored.
    if (def.indices.empty()) return "rowid";
    std::vector<db::SentenciaSql> partes;
    for (const db::CampoIndice& c : def.indices.front().campos)
        partes.push_back(c.descendente ? db::SentenciaSql("%1 DESC", {db::Identificador::De(c.nombre)})
                                       : db::SentenciaSql(db::Identificador::De(c.nombre)));
    return db::SentenciaSql::Unir(partes, ", ");
}

const Dependientes* DependientesDe(const QString& tabla) {
    static const Dependientes kCompuestos{QStringLiteral("Articulos Compuestos"), QStringLiteral("Referencia"), QStringLiteral("Articulo"),
                                          "\"Linea\""};
    static const Dependientes kCampos{QStringLiteral("Campos Impresion Documentos"), QStringLiteral("Codigo"), QStringLiteral("Codigo"),
                                      "\"Ubicacion\", \"Linea\""};
    if (tabla.compare(QLatin1String("Articulos"), Qt::CaseInsensitive) == 0) return &kCompuestos;
    if (tabla.compare(QLatin1String("Formatos Impresion Documentos"), Qt::CaseInsensitive) == 0) return &kCampos;
    return nullptr;
}

// Whether a table can take the one-statement copy from the attached source:
// it is empty, and its first index is unique, so that no source row would
// have overwritten another as the row-by-row copy does with equal keys.
bool AdmiteCopiaDirecta(BaseDatos& destino, const QString& tabla) {
    const auto def = destino.TableDefPtr(tabla);
    if (def->indices.empty()) return false;
    const db::DefinicionIndice& primero = def->indices.front();
    if (!primero.primario && !primero.unico) return false;
    return destino.Scalar(db::SentenciaSql("SELECT EXISTS (SELECT 1 FROM main.%1)", {db::Identificador::De(def->nombre)})).Entero() == 0;
}

// Every row of `tabla` of the file attached as `esquema` (those matching
// `condicion`), in the order of its first index, into the same table of the
// destination: the fields both have under the same name, case included.
void CopiaDirecta(BaseDatos& destino, const QString& esquema, const QString& tabla, const db::SentenciaSql& condicion) {
    const auto def = destino.TableDefPtr(tabla);
    const db::DefinicionTabla fuente = destino.TableDef(tabla, esquema);
    std::vector<db::SentenciaSql> campos;
    for (const db::DefinicionCampo& c : def->campos)
        for (const db::DefinicionCampo& f : fuente.campos)
            if (f.nombre == c.nombre) {
                campos.push_back(db::Identificador::De(c.nombre));
                break;
            }
    if (campos.empty()) return;
    destino.Execute(db::SentenciaSql("INSERT INTO main.%1 (%2) SELECT %2 FROM %3.%1 %4 ORDER BY %5",
                                     {db::Identificador::De(def->nombre), db::SentenciaSql::Unir(campos, ", "),
                                      db::Identificador::De(esquema), condicion, OrdenDeIndice(fuente)}));
}

// The copy into an empty destination, when the source is attached to it.
// False when some table it writes does not allow it (nothing written then).
bool CopiarTablaAdjunta(BaseDatos& destino, const QString& esquema, const QString& tabla) {
    const QString nombre = destino.TableDef(tabla, esquema).nombre;
    const Dependientes* dependientes = DependientesDe(nombre);
    if (!AdmiteCopiaDirecta(destino, nombre) || (dependientes && !AdmiteCopiaDirecta(destino, dependientes->tabla)))
        return false;
    if (destino.Scalar(db::SentenciaSql("SELECT EXISTS (SELECT 1 FROM %1)", {db::Identificador::De(esquema, nombre)})).Entero() == 0)
        return true;
    EscribirMensajeEstado(QStringLiteral("Importando %1 ... ").arg(tabla));
    CopiaDirecta(destino, esquema, nombre, {});
    if (dependientes)
        CopiaDirecta(destino, esquema, dependientes->tabla,
                     db::SentenciaSql("WHERE %1 IN (SELECT %2 FROM %3)",
                                      {db::Identificador::De(dependientes->campo), db::Identificador::De(dependientes->padre),
                                       db::Identificador::De(esquema, nombre)}));
    return true;
}

db::SentenciaSql SelectOrdenado(const db::DefinicionTabla& def) {
    // A table the import walks in key order must have a first index.
    if (def.indices.empty()) db::Lanzar(db::error::SinIndiceActivo);
    return db::SentenciaSql("SELECT * FROM %1 ORDER BY %2", {db::Identificador::De(def.nombre), OrdenDeIndice(def)});
}

// How the rows of existing codes are treated, and who hears of the progress.
struct Copia {
    ReglaSobreescribir regla = ReglaSobreescribir::Si;
    const std::vector<char>* respuestas = nullptr;  // Preguntar: one per existing code, in source order
    const std::function<void(int)>* progreso = nullptr;
    // A parent written over a destination row takes the source's dependent
    // rows alone: a new company's format of the model's code must not keep
    // the model's items among the open company's.
    bool reemplazarDependientes = false;
    // When set, a source row without a code is left out and counted here.
    long* sinCodigo = nullptr;
};

void Avanzar(const Copia& c, long long fila, long long total) {
    if (c.progreso && *c.progreso) (*c.progreso)(static_cast<int>(fila * 100 / total));
}

long CopiarTabla(BaseDatos& origen, BaseDatos& destino, const QString& tabla, const Copia& c = {}) {
    const db::DefinicionTabla def = origen.TableDef(tabla);
    Recordset rs = origen.OpenSnapshot(SelectOrdenado(def));
    if (rs.Eof()) return 0;
    const long long total =
        c.progreso ? origen.Scalar(db::SentenciaSql("SELECT COUNT(*) FROM %1", {db::Identificador::De(def.nombre)})).Entero() : 1;

    const Dependientes* dependientes = DependientesDe(def.nombre);
    Escritura principal(destino, def.nombre);
    principal.Abrir(rs);
    std::unique_ptr<Escritura> hijos;
    if (dependientes) hijos = std::make_unique<Escritura>(destino, dependientes->tabla);
    EscribirMensajeEstado(QStringLiteral("Importando %1 ... ").arg(tabla));
    std::size_t existentes = 0;
    const std::function<bool()> sobreescribir = [&] {
        switch (c.regla) {
        case ReglaSobreescribir::Si: return true;
        case ReglaSobreescribir::No: return false;
        case ReglaSobreescribir::Preguntar: break;
        }
        const std::size_t n = existentes++;
        return c.respuestas && n < c.respuestas->size() && (*c.respuestas)[n] != 0;
    };
    Claves omitidos;
    const int padre = dependientes ? rs.FieldIndex(dependientes->padre) : -1;
    long cuenta = 0;
    long long fila = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++fila) {
        Avanzar(c, fila, total);
        if (c.sinCodigo && principal.SinClave(rs)) {
            ++*c.sinCodigo;
            continue;
        }
        if (c.reemplazarDependientes && padre >= 0 && principal.Existe(rs))
            destino.Execute(db::SentenciaSql("DELETE FROM %1 WHERE %2 = ?",
                                             {db::Identificador::De(dependientes->tabla), db::Identificador::De(dependientes->campo)}),
                            {rs.Field(padre)});
        if (principal.Copiar(rs, sobreescribir)) ++cuenta;
        else if (padre >= 0) omitidos.insert(rs.Field(padre).Texto());
    }
    if (dependientes) CopiarDependientes(origen, def, *dependientes, *hijos, omitidos);
    if (hijos) hijos->Cerrar();
    principal.Cerrar();
    return cuenta;
}

long CopiarDescuentos(BaseDatos& origen, BaseDatos& destino, const QString& tabla, const Copia& c = {}) {
    const QString nombre = origen.TableDef(tabla).nombre;
    Recordset rs = origen.OpenSnapshot(db::SentenciaSql("SELECT * FROM %1", {db::Identificador::De(nombre)}));
    if (rs.Eof()) return 0;
    // The table holds one row: only the source's first is carried, into the
    // destination's first, which is added when the file has none.
    Recordset rd = destino.OpenTable(nombre);
    EscribirMensajeEstado(QStringLiteral("Importando %1 ... ").arg(tabla));
    Avanzar(c, 0, 1);
    if (rd.Eof()) rd.AddNew();
    else rd.Edit();
    QStringList nombres;
    for (int i = 0; i < rd.FieldCount(); ++i) nombres << rd.FieldName(i);
    const std::vector<int> campos = CamposPorNombre(nombres, rs);
    for (std::size_t i = 0; i < campos.size(); ++i)
        if (campos[i] >= 0) rd.SetField(static_cast<int>(i), rs.Field(campos[i]));
    rd.Update();
    rd.Close();
    return 1;
}

// ---------------------------------------------------------------------------
// The copy by statements, from the source attached to the destination's
// connection, under "Si" and "No": the same rows and values as the row-by-row
// copy, where the two files agree on the fields they share.

const QString kEsquemaImportacion = QStringLiteral("importacion_origen");
const QString kFuncionFila = QStringLiteral("importacion_fila");

// The fields of a destination table that the source has under the same name,
// case included; empty when a shared field differs in type (the row copy
// converts it), a counter of the destination is missing from the source (the
// row copy numbers it), or the first index is not unique or not all in the
// source (the row copy then fails or overwrites row by row).
QStringList CamposComunes(const db::DefinicionTabla& destino, const db::DefinicionTabla& fuente) {
    if (destino.indices.empty() || fuente.indices.empty()) return {};
    const db::DefinicionIndice& primero = destino.indices.front();
    if (!primero.primario && !primero.unico) return {};
    QStringList r;
    for (const db::DefinicionCampo& c : destino.campos) {
        const db::DefinicionCampo* f = nullptr;
        for (const db::DefinicionCampo& g : fuente.campos)
            if (g.nombre == c.nombre) f = &g;
        if (!f) {
            if (c.tipo == db::TipoCampo::Contador) return {};
            continue;
        }
        if (f->tipo != c.tipo) return {};
        r << c.nombre;
    }
    for (const db::CampoIndice& k : primero.campos)
        if (!r.contains(k.nombre)) return {};
    return r;
}

// One table's statement: the source's rows (those meeting `condicion`) in
// the row copy's order, added, or, on a row of the same key, written
// over it (only the shared fields: the destination's own keep their values)
// or left as it is.
db::SentenciaSql SentenciaConjunta(const db::DefinicionTabla& destino, const db::DefinicionTabla& fuente, const QStringList& campos,
                                   const db::SentenciaSql& condicion, const db::SentenciaSql& orden, bool sobreescribir) {
    std::vector<db::SentenciaSql> lista, asignaciones, clave;
    for (const QString& c : campos) {
        lista.push_back(db::Identificador::De(c));
        asignaciones.push_back(db::SentenciaSql("%1 = excluded.%1", {db::Identificador::De(c)}));
    }
    for (const db::CampoIndice& k : destino.indices.front().campos) clave.push_back(db::Identificador::De(k.nombre));
    return db::SentenciaSql(
        "INSERT INTO main.%1 (%2) SELECT %2 FROM %3 WHERE %4 ORDER BY %5 ON CONFLICT (%6) DO %7",
        {db::Identificador::De(destino.nombre), db::SentenciaSql::Unir(lista, ", "),
         db::Identificador::De(kEsquemaImportacion, fuente.nombre), condicion, orden, db::SentenciaSql::Unir(clave, ", "),
         sobreescribir ? db::SentenciaSql("UPDATE SET %1", {db::SentenciaSql::Unir(asignaciones, ", ")}) : db::SentenciaSql("NOTHING")});
}

// The statements of one import, worked out while the source is attached and
// before the transaction begins; empty when the row copy must do it.
struct CopiaConjunta {
    db::SentenciaSql principal;
    db::SentenciaSql sinCodigo;      // counts the source rows the statement leaves out for a Null key
    db::SentenciaSql dependientes;   // empty when the table has none
    bool dependientesAntes = false;  // "No": read the skipped parents before any is added
    QString tabla;          // the source's table, as stored
};

std::optional<CopiaConjunta> PrepararCopiaConjunta(BaseDatos& destino, const QString& tabla, ReglaSobreescribir regla) {
    const db::DefinicionTabla fuente = destino.TableDef(tabla, kEsquemaImportacion);
    const db::DefinicionTabla propia = destino.TableDef(tabla);
    const QStringList campos = CamposComunes(propia, fuente);
    if (campos.isEmpty()) return std::nullopt;
    const bool si = regla == ReglaSobreescribir::Si;
    CopiaConjunta c;
    c.tabla = fuente.nombre;
    // A row without a code is never copied.
    std::vector<db::SentenciaSql> nulos;
    for (const db::CampoIndice& k : propia.indices.front().campos)
        nulos.push_back(db::SentenciaSql("%1 IS NULL", {db::Identificador::De(k.nombre)}));
    const db::SentenciaSql alguno = db::SentenciaSql::Unir(nulos, " OR ");
    c.sinCodigo = db::SentenciaSql("SELECT COUNT(*) FROM %1 WHERE %2", {db::Identificador::De(kEsquemaImportacion, fuente.nombre), alguno});
    // importacion_fila() is kFuncionFila, told of each row before it is copied.
    c.principal =
        SentenciaConjunta(propia, fuente, campos, db::SentenciaSql("NOT (%1) AND importacion_fila()", {alguno}), OrdenDeIndice(fuente), si);
    if (const Dependientes* d = DependientesDe(fuente.nombre)) {
        // A skipped parent is one whose first index finds it in the destination.
        if (propia.indices.front().campos.size() != 1 ||
            propia.indices.front().campos.front().nombre.compare(d->padre, Qt::CaseInsensitive) != 0)
            return std::nullopt;
        const db::DefinicionTabla fuenteHijos = destino.TableDef(d->tabla, kEsquemaImportacion);
        const db::DefinicionTabla propiaHijos = destino.TableDef(d->tabla);
        const QStringList camposHijos = CamposComunes(propiaHijos, fuenteHijos);
        if (camposHijos.isEmpty() || !camposHijos.contains(d->campo)) return std::nullopt;
        const db::Identificador campo = db::Identificador::De(d->campo);
        const db::Identificador padre = db::Identificador::De(d->padre);
        db::SentenciaSql condicion("%1 IN (SELECT %2 FROM %3)", {campo, padre, db::Identificador::De(kEsquemaImportacion, fuente.nombre)});
        if (!si)
            condicion += db::SentenciaSql(" AND %1 NOT IN (SELECT %2 FROM main.%3)", {campo, padre, db::Identificador::De(propia.nombre)});
        // Every written line overwrites the line of the same key, as in the row copy.
        c.dependientes =
            SentenciaConjunta(propiaHijos, fuenteHijos, camposHijos, condicion, db::SentenciaSql("%1, %2", {campo, d->orden}), true);
        c.dependientesAntes = !si;
    }
    return c;
}

// The source attached to the destination's connection for one import: only
// under "Si" or "No", between two different files, outside any transaction
// (the engine attaches none inside one), and where the statements copy what
// the row copy would; otherwise nothing is attached and the row copy runs.
class OrigenAdjunto {
public:
    OrigenAdjunto(const QString& origen, const QString& destino, const QString& tabla, ReglaSobreescribir regla) {
        if (regla == ReglaSobreescribir::Preguntar || db::HayTransaccionAbierta()) return;
        // Opened first, so that a missing or foreign file fails as the row copy reports it.
        BaseDatos bdOrigen = BaseDatos::Abrir(origen);
        bd_ = BaseDatos::Abrir(destino);
        if (bdOrigen.Name() == bd_.Name()) return;
        try {
            bd_.Attach(origen, kEsquemaImportacion);
        } catch (const std::exception&) {
            return;
        }
        adjunto_ = true;
        try {
            copia_ = PrepararCopiaConjunta(bd_, tabla, regla);
        } catch (const std::exception&) {
            // A table missing or without an index: the row copy reports it.
            copia_.reset();
        }
        if (!copia_) Soltar();
    }
    ~OrigenAdjunto() { Soltar(); }
    OrigenAdjunto(const OrigenAdjunto&) = delete;
    OrigenAdjunto& operator=(const OrigenAdjunto&) = delete;

    const std::optional<CopiaConjunta>& Copia() const { return copia_; }

    // Once the transaction is over (the engine detaches nothing inside one).
    void Soltar() {
        if (adjunto_) Omitir([this] { bd_.Detach(kEsquemaImportacion); });
        adjunto_ = false;
        if (bd_.IsOpen()) bd_.Close();
    }

private:
    BaseDatos bd_;
    bool adjunto_ = false;
    std::optional<CopiaConjunta> copia_;
};

long CopiarConjunto(BaseDatos& destino, const QString& tabla, const CopiaConjunta& c, const Copia& copia) {
    const long long total =
        destino.Scalar(db::SentenciaSql("SELECT COUNT(*) FROM %1", {db::Identificador::De(kEsquemaImportacion, c.tabla)})).Entero();
    if (total == 0) return 0;
    EscribirMensajeEstado(QStringLiteral("Importando %1 ... ").arg(tabla));
    long long fila = 0;
    // Called by the statement before each source row it copies.
    destino.CrearFuncion(kFuncionFila, [&] { Avanzar(copia, fila++, total); });
    struct Quitar {
        BaseDatos& bd;
        ~Quitar() { Omitir([this] { bd.QuitarFuncion(kFuncionFila); }); }
    } quitar{destino};
    if (copia.sinCodigo) *copia.sinCodigo = static_cast<long>(destino.Scalar(c.sinCodigo).Entero());
    if (c.dependientesAntes) destino.Execute(c.dependientes);
    const long long cuenta = destino.Execute(c.principal);
    if (!c.dependientes.EsVacia() && !c.dependientesAntes) destino.Execute(c.dependientes);
    return static_cast<long>(cuenta);
}

bool EsDescuentos(const QString& tabla) { return tabla.compare(QLatin1String("Tabla Descuentos"), Qt::CaseInsensitive) == 0; }

// Under Preguntar, the answer for every source row whose code the
// destination has, in source key order; asked before any transaction.
std::vector<char> Preguntas(const QString& origen, const QString& destino, const QString& tabla,
                            const std::function<bool(const Valor&)>& preguntar) {
    std::vector<char> respuestas;
    BaseDatos bdOrigen = BaseDatos::Abrir(origen);
    BaseDatos bdDestino = BaseDatos::Abrir(destino);
    {
        const db::DefinicionTabla def = bdOrigen.TableDef(tabla);
        Recordset rs = bdOrigen.OpenSnapshot(SelectOrdenado(def));
        if (!rs.Eof()) {
            Escritura escritura(bdDestino, def.nombre);
            escritura.Abrir(rs);
            // A row without a code is never copied, so nothing is asked of it.
            for (; !rs.Eof(); rs.MoveNext())
                if (!escritura.SinClave(rs) && escritura.Existe(rs)) respuestas.push_back(preguntar && preguntar(rs.Field(0)) ? 1 : 0);
            escritura.Cerrar();
        }
    }
    bdDestino.Close();
    bdOrigen.Close();
    return respuestas;
}

// Another program's file, or one without the company's table or its key,
// is refused by name before anything is read from it: the copy would
// otherwise stop half way with the engine's own words.
void ComprobarEmpresaOrigen(const QString& origen, const QString& destino, const QString& tabla) {
    BaseDatos bdOrigen = BaseDatos::Abrir(origen, true);
    BaseDatos bdDestino = BaseDatos::Abrir(destino, true);
    const auto noEs = [&](const QString& causa) {
        throw ErrorSistema(db::error::FormatoNoReconocido,
                           QStringLiteral("El fichero %1 no es un fichero de empresa: %2. No se ha importado nada.")
                               .arg(QDir::toNativeSeparators(QFileInfo(origen).absoluteFilePath()), causa));
    };
    QStringList tablas{tabla};
    if (const Dependientes* d = DependientesDe(tabla)) tablas << d->tabla;
    for (const QString& t : tablas) {
        if (!bdOrigen.TableExists(t)) noEs(QStringLiteral("no tiene la tabla %1").arg(t));
        // The discounts are copied by position, with no key.
        if (EsDescuentos(t) || !bdDestino.TableExists(t)) continue;
        const auto fuente = bdOrigen.TableDefPtr(t);
        if (fuente->indices.empty()) noEs(QStringLiteral("su tabla %1 no tiene la clave de la de una empresa").arg(t));
        const auto propia = bdDestino.TableDefPtr(t);
        if (propia->indices.empty()) continue;
        for (const db::CampoIndice& k : propia->indices.front().campos)
            if (std::none_of(fuente->campos.begin(), fuente->campos.end(),
                             [&](const db::DefinicionCampo& c) { return c.nombre == k.nombre; }))
                noEs(QStringLiteral("su tabla %1 no tiene el campo %2 de la clave").arg(t, k.nombre));
    }
    bdDestino.Close();
    bdOrigen.Close();
}

}  // namespace

void CopiarTablaEmpresa(BaseDatos& origen, BaseDatos& destino, const QString& tabla, const QString& esquemaOrigen) {
    if (EsDescuentos(tabla))
        CopiarDescuentos(origen, destino, tabla);
    else if (esquemaOrigen.isEmpty() || !CopiarTablaAdjunta(destino, esquemaOrigen, tabla))
        CopiarTabla(origen, destino, tabla, Copia{ReglaSobreescribir::Si, nullptr, nullptr, true});
}

bool ImportarTablaEmpresa(const QString& origen, const QString& destino, const QString& tabla) {
    return ImportarTablaEmpresa(origen, destino, tabla, OpcionesImportacion{}).has_value();
}

std::optional<long> ImportarTablaEmpresa(const QString& origen, const QString& destino, const QString& tabla,
                                         const OpcionesImportacion& opciones) {
    ui::PunteroEsperaGuard espera;
    const int nivel = db::TransactionLevel();
    long cuenta = 0;
    // Detached only once the transaction is over.
    std::optional<OrigenAdjunto> adjunto;
    long sinCodigo = 0;
    try {
        ComprobarEmpresaOrigen(origen, destino, tabla);
        std::vector<char> respuestas;
        if (opciones.regla == ReglaSobreescribir::Preguntar && !EsDescuentos(tabla))
            respuestas = Preguntas(origen, destino, tabla, opciones.preguntar);
        const Copia copia{opciones.regla, &respuestas, &opciones.progreso, false, &sinCodigo};
        if (!EsDescuentos(tabla)) adjunto.emplace(origen, destino, tabla, opciones.regla);
        // Begun before the files are opened, so that both take part in it.
        db::BeginTrans();
        {
            BaseDatos bdOrigen = BaseDatos::Abrir(origen);
            BaseDatos bdDestino = BaseDatos::Abrir(destino);
            if (EsDescuentos(tabla)) cuenta = CopiarDescuentos(bdOrigen, bdDestino, tabla, copia);
            else if (adjunto->Copia()) cuenta = CopiarConjunto(bdDestino, tabla, *adjunto->Copia(), copia);
            else cuenta = CopiarTabla(bdOrigen, bdDestino, tabla, copia);
            bdDestino.Close();
            bdOrigen.Close();
        }
        db::CommitTrans();
    } catch (const std::exception& e) {
        // The databases are closed by now; the table goes back to how it was
        // before the message is shown.
        if (db::TransactionLevel() > nivel) Omitir([] { db::Rollback(); });
        adjunto.reset();
        MostrarError(e);
        LimpiarMensajeEstado();
        return std::nullopt;
    }
    adjunto.reset();
    LimpiarMensajeEstado();
    if (opciones.sinCodigo) *opciones.sinCodigo = sinCodigo;
    return cuenta;
}
