#include "core/modImportarEmpresa.h"

#include "core/modMensajes.h"
#include "core/modPantalla.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/ui/Interfaz.h"

#include <QStringList>
#include <memory>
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

    // The source's current row overwrites the row of the same key, or is added.
    void Copiar(const Recordset& origen) {
        std::vector<Valor> clave;
        clave.reserve(clave_.size());
        for (int j : clave_) clave.push_back(origen.Field(j));
        rs_.Seek(QStringLiteral("="), clave);
        if (rs_.NoMatch()) rs_.AddNew();
        else rs_.Edit();
        for (std::size_t i = 0; i < campos_.size(); ++i)
            if (campos_[i] >= 0) rs_.SetField(static_cast<int>(i), origen.Field(campos_[i]));
        rs_.Update();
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
    QString orden;
};

// Every dependent row of the copied parents (those of a parent the source
// has), read in one pass rather than one query per parent.
void CopiarDependientes(BaseDatos& origen, const db::DefinicionTabla& padres, const Dependientes& d, Escritura& destino) {
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2 IN (SELECT %3 FROM %4) ORDER BY %2, %5")
                            .arg(db::Q(d.tabla), db::Q(d.campo), db::Q(d.padre), db::Q(padres.nombre), d.orden);
    Recordset rs = origen.OpenSnapshot(sql);
    if (rs.Eof()) return;
    destino.Abrir(rs);
    for (; !rs.Eof(); rs.MoveNext()) destino.Copiar(rs);
}

QString OrdenDeIndice(const db::DefinicionTabla& def) {
    // The order of the source's first index; a table without one is read as stored.
    if (def.indices.empty()) return QStringLiteral("rowid");
    QStringList partes;
    for (const db::CampoIndice& c : def.indices.front().campos)
        partes << db::Q(c.nombre) + (c.descendente ? QStringLiteral(" DESC") : QString());
    return partes.join(QStringLiteral(", "));
}

const Dependientes* DependientesDe(const QString& tabla) {
    static const Dependientes kCompuestos{QStringLiteral("Articulos Compuestos"), QStringLiteral("Referencia"),
                                          QStringLiteral("Articulo"), QStringLiteral("\"Linea\"")};
    static const Dependientes kCampos{QStringLiteral("Campos Impresion Documentos"), QStringLiteral("Codigo"),
                                      QStringLiteral("Codigo"), QStringLiteral("\"Ubicacion\", \"Linea\"")};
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
    return destino.Scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM main.%1)").arg(db::Q(def->nombre))).Entero() == 0;
}

// Every row of `tabla` of the file attached as `esquema` (those matching
// `condicion`), in the order of its first index, into the same table of the
// destination: the fields both have under the same name, case included.
void CopiaDirecta(BaseDatos& destino, const QString& esquema, const QString& tabla, const QString& condicion) {
    const auto def = destino.TableDefPtr(tabla);
    const db::DefinicionTabla fuente = destino.TableDef(tabla, esquema);
    QStringList campos;
    for (const db::DefinicionCampo& c : def->campos)
        for (const db::DefinicionCampo& f : fuente.campos)
            if (f.nombre == c.nombre) {
                campos << db::Q(c.nombre);
                break;
            }
    if (campos.isEmpty()) return;
    const QString lista = campos.join(QStringLiteral(", "));
    destino.Execute(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM %3.%1 %4 ORDER BY %5")
                        .arg(db::Q(def->nombre), lista, db::Q(esquema), condicion, OrdenDeIndice(fuente)));
}

// The copy into an empty destination, when the source is attached to it.
// False when some table it writes does not allow it (nothing written then).
bool CopiarTablaAdjunta(BaseDatos& destino, const QString& esquema, const QString& tabla) {
    const QString nombre = destino.TableDef(tabla, esquema).nombre;
    const Dependientes* dependientes = DependientesDe(nombre);
    if (!AdmiteCopiaDirecta(destino, nombre) || (dependientes && !AdmiteCopiaDirecta(destino, dependientes->tabla)))
        return false;
    if (destino.Scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1.%2)").arg(db::Q(esquema), db::Q(nombre))).Entero() == 0)
        return true;
    EscribirMensajeEstado(QStringLiteral("Importando %1 ... ").arg(tabla));
    CopiaDirecta(destino, esquema, nombre, QString());
    if (dependientes)
        CopiaDirecta(destino, esquema, dependientes->tabla,
                     QStringLiteral("WHERE %1 IN (SELECT %2 FROM %3.%4)")
                         .arg(db::Q(dependientes->campo), db::Q(dependientes->padre), db::Q(esquema), db::Q(nombre)));
    return true;
}

void CopiarTabla(BaseDatos& origen, BaseDatos& destino, const QString& tabla) {
    const db::DefinicionTabla def = origen.TableDef(tabla);
    Recordset rs = origen.OpenSnapshot(
        QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(db::Q(def.nombre), OrdenDeIndice(def)));
    if (rs.Eof()) return;

    const Dependientes* dependientes = DependientesDe(def.nombre);
    Escritura principal(destino, def.nombre);
    principal.Abrir(rs);
    std::unique_ptr<Escritura> hijos;
    if (dependientes) hijos = std::make_unique<Escritura>(destino, dependientes->tabla);
    EscribirMensajeEstado(QStringLiteral("Importando %1 ... ").arg(tabla));
    for (; !rs.Eof(); rs.MoveNext()) principal.Copiar(rs);
    if (dependientes) CopiarDependientes(origen, def, *dependientes, *hijos);
    if (hijos) hijos->Cerrar();
    principal.Cerrar();
}

void CopiarDescuentos(BaseDatos& origen, BaseDatos& destino, const QString& tabla) {
    const QString nombre = origen.TableDef(tabla).nombre;
    Recordset rs = origen.OpenSnapshot(QStringLiteral("SELECT * FROM %1").arg(db::Q(nombre)));
    if (rs.Eof()) return;
    // The table holds one row: only the source's first is carried, into the
    // destination's first, which is added when the file has none.
    Recordset rd = destino.OpenTable(nombre);
    EscribirMensajeEstado(QStringLiteral("Importando %1 ... ").arg(tabla));
    if (rd.Eof()) rd.AddNew();
    else rd.Edit();
    QStringList nombres;
    for (int i = 0; i < rd.FieldCount(); ++i) nombres << rd.FieldName(i);
    const std::vector<int> campos = CamposPorNombre(nombres, rs);
    for (std::size_t i = 0; i < campos.size(); ++i)
        if (campos[i] >= 0) rd.SetField(static_cast<int>(i), rs.Field(campos[i]));
    rd.Update();
    rd.Close();
}

}  // namespace

void CopiarTablaEmpresa(BaseDatos& origen, BaseDatos& destino, const QString& tabla, const QString& esquemaOrigen) {
    if (tabla.compare(QLatin1String("Tabla Descuentos"), Qt::CaseInsensitive) == 0)
        CopiarDescuentos(origen, destino, tabla);
    else if (esquemaOrigen.isEmpty() || !CopiarTablaAdjunta(destino, esquemaOrigen, tabla))
        CopiarTabla(origen, destino, tabla);
}

bool ImportarTablaEmpresa(const QString& origen, const QString& destino, const QString& tabla) {
    ui::PunteroEsperaGuard espera;
    const int nivel = db::TransactionLevel();
    try {
        // Begun before the files are opened, so that both take part in it.
        db::BeginTrans();
        {
            BaseDatos bdOrigen = BaseDatos::Abrir(origen);
            BaseDatos bdDestino = BaseDatos::Abrir(destino);
            CopiarTablaEmpresa(bdOrigen, bdDestino, tabla);
            bdDestino.Close();
            bdOrigen.Close();
        }
        db::CommitTrans();
    } catch (const std::exception& e) {
        // The databases are closed by now; the table goes back to how it was
        // before the message is shown.
        if (db::TransactionLevel() > nivel) Omitir([] { db::Rollback(); });
        MostrarError(e);
        LimpiarMensajeEstado();
        return false;
    }
    LimpiarMensajeEstado();
    return true;
}
