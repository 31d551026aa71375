/*
 * Makes the company files tests run on and points the program's globals at them. Plantilla builds
 * a template once under a name and later calls reuse the file; the functions that give a test its
 * company copy a template, by default to a file such as 01.MDB in the current folder.
 * EmpresaEnEuros also resets the globals and sets gRutaEmpresa, the path that
 * OtraEmpresaCompartida swaps for a while. EmpresaDeLectura records its copies for
 * ComprobarSinEscrituras, so the two are called in that order.
 */
#include "support/EmpresaPrueba.h"

#include "company/modModeloEmpresa.h"
#include "core/Catalogo.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/Consulta.h"
#include "platform/db/Espacio.h"
#include "support/Comparar.h"
#include "support/Pruebas.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTest>
#include <random>
#include <stdexcept>

namespace pruebas {

namespace {

QString ComoFichero(int codigo) { return QStringLiteral("%1.MDB").arg(codigo, 2, 10, QLatin1Char('0')); }

void Copiar(const QString& origen, const QString& destino) {
    // QFile::copy does not overwrite, so a file left at the destination has to go first.
    QFile::remove(destino);
    if (!QFile::copy(origen, destino))
        throw std::runtime_error(("no se pudo copiar " + origen + " en " + destino).toStdString());
}

}  // namespace

// The name is the sole key: when the file exists construir does not run, whatever it would write.
// A changed builder needs another name or an emptied template folder, and callers cannot count on
// its side effects. It must leave the file closed, as the rename follows at once.
QString Plantilla(const QString& nombre, const std::function<void(const QString&)>& construir) {
    const QString ruta = QDir(CarpetaPlantillas()).filePath(nombre);
    if (QFile::exists(ruta)) return ruta;
    // Written under another name and renamed when whole: a build that fails
    // leaves no template for the next case to copy.
    const QString obra = ruta + QStringLiteral(".obra");
    QFile::remove(obra);
    construir(obra);
    if (!QFile::rename(obra, ruta)) throw std::runtime_error(("no se pudo escribir la plantilla " + nombre).toStdString());
    return ruta;
}

// The empty company 'codigo' with its [Datos Empresa] row, one template per
// code and name: a case that asks for a company gets a file copy, never a write.
QString PlantillaEmpresa(int codigo, const QString& nombre) {
    const QString vacia = Plantilla(QStringLiteral("vacía.MDB"), [](const QString& f) { catalogo::CrearModelo(f); });
    const QByteArray huella = QCryptographicHash::hash(nombre.toUtf8(), QCryptographicHash::Sha1).toHex();
    return Plantilla(QStringLiteral("empresa-%1-%2.MDB").arg(codigo).arg(QString::fromLatin1(huella)), [&](const QString& f) {
        Copiar(vacia, f);
        db::BaseDatos bd = db::BaseDatos::Abrir(f);
        Fila(bd, QStringLiteral("Datos Empresa"))
            .Con(QStringLiteral("Codigo"), codigo)
            .Con(QStringLiteral("Nombre"), nombre)
            .Con(QStringLiteral("Año"), QDate::currentDate().year())
            .Con(QStringLiteral("Decimales Euros"), std::uint8_t{2})
            .Con(QStringLiteral("Moneda Principal"), std::int16_t{2})
            .Con(QStringLiteral("Dual"), true)
            .Con(QStringLiteral("Estado"), QStringLiteral("Pendiente"))
            .Guardar();
        bd.Close();
    });
}

// Replaces a file of the same code and returns its relative name. gRutaEmpresa stays as it was;
// EmpresaEnEuros sets it from the result.
QString CrearEmpresa(int codigo, const QString& nombre) {
    const QString fichero = ComoFichero(codigo);
    Copiar(PlantillaEmpresa(codigo, nombre), fichero);
    return fichero;
}

QString ModeloSembrado() {
    return Plantilla(QStringLiteral("MODELO sembrado.MDB"), [](const QString& f) {
        catalogo::CrearModelo(f);
        SembrarModelo(f);
    });
}

// Pages count from 1, so page 3 of 4096 bytes starts at 8192. The first 64 bytes there are
// overwritten, and the fixed seed makes the same damage in each run.
void EstropearPagina(const QString& fichero, qint64 pagina, qint64 tamano) {
    QFile f(fichero);
    if (!f.open(QIODevice::ReadWrite) || !f.seek((pagina - 1) * tamano)) throw std::runtime_error("no se puede dañar la empresa");
    std::mt19937 azar(12345);
    QByteArray bytes(64, '\0');
    for (char& b : bytes) b = static_cast<char>(azar() & 0xFF);
    f.write(bytes);
}

// 'como' picks the damage to 01.MDB: "cortado", "pagina", "diez paginas" and "mitad" cut the end
// off, "tipo" changes one byte of the root page of Clientes, "hoja" spoils a leaf of that table
// and "estructura" a further page of the schema. Another text spoils the root page. The page is
// looked up in the inner block, and the bytes are changed after it, once the database object is
// gone.
void CrearEmpresaDanada(const QString& como) {
    const QString fichero = CrearEmpresa(1, QStringLiteral("TALLER"));
    const bool hoja = como == QLatin1String("hoja");
    qint64 tam = 0, raiz = 0;
    {
        db::BaseDatos bd = db::BaseDatos::Abrir(fichero);
        // Enough clients for leaves under the table's first page.
        const int clientes = hoja ? 300 : 3;
        for (int i = 1; i <= clientes; ++i)
            Fila(bd, QStringLiteral("Clientes")).Con(QStringLiteral("Codigo"), i).Con(QStringLiteral("Razon Social"), QStringLiteral("Cliente %1").arg(i)).Guardar();
        for (int i = 1; i <= 2; ++i) Fila(bd, QStringLiteral("Articulos")).Con(QStringLiteral("Referencia"), QStringLiteral("A%1").arg(i)).Guardar();
        tam = bd.Scalar("PRAGMA page_size").Entero();
        // dbstat tells which pages a table takes and needs an SQLite built with it. Page 1 is left
        // out since it also holds the file header.
        if (como == QLatin1String("estructura"))
            raiz = bd.Scalar("SELECT max(pageno) FROM dbstat WHERE name IN ('sqlite_schema', 'sqlite_master') AND pageno > 1").Entero();
        else
            raiz = hoja ? bd.Scalar("SELECT max(pageno) FROM dbstat WHERE name = 'Clientes' AND pagetype = 'leaf'").Entero()
                        : bd.Scalar("SELECT rootpage FROM sqlite_master WHERE name = 'Clientes'").Entero();
        // When the table fits in one page, that page is both root and leaf, and "hoja" would
        // repeat the root case.
        if (hoja && raiz == bd.Scalar("SELECT rootpage FROM sqlite_master WHERE name = 'Clientes'").Entero())
            throw std::runtime_error("los clientes caben en una página");
        if (raiz < 2) throw std::runtime_error("no hay página que dañar");
    }
    QFile f(fichero);
    if (!f.open(QIODevice::ReadWrite)) throw std::runtime_error("no se puede dañar la empresa");
    // Bytes to cut: with pages of 4096, "diez paginas" takes 40960. The 100 of "cortado" leave a
    // last page that is not whole, and 0 means that the length stays.
    const qint64 corte = como == QLatin1String("cortado")        ? 100
                         : como == QLatin1String("pagina")       ? tam
                         : como == QLatin1String("diez paginas") ? 10 * tam
                         : como == QLatin1String("mitad")        ? f.size() / 2
                                                                 : 0;
    if (corte > 0) {
        f.resize(f.size() - corte);
        return;
    }
    if (como == QLatin1String("tipo")) {
        f.seek((raiz - 1) * tam);
        f.write(QByteArray(1, '\x07'));  // no page type of the engine
        return;
    }
    f.close();
    EstropearPagina(fichero, raiz, tam);
}

// The template holds 16000 receipts, 32 for each client code from 0 to 499, with a note of over
// 2000 characters in each. That bulk is there for the query below, which takes the 8001st leaf of
// the table. Returns the number of the page spoilt, or 0 when 'danada' is false.
qint64 CrearEmpresaGrande(bool danada) {
    const QString plantilla = Plantilla(QStringLiteral("grande.MDB"), [](const QString& f) {
        Copiar(PlantillaEmpresa(1, QStringLiteral("TALLER")), f);
        db::BaseDatos bd = db::BaseDatos::Abrir(f);
        db::TransaccionLocal t(bd);
        bd.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 16000) "
                   "INSERT INTO \"Recibos de Clientes\" (\"Numero Recibo\", Cliente, Factura, Vencimiento, Estado, Observaciones) "
                   "SELECT i, i % 500, i, date('2025-01-01', '+' || (i % 1000) || ' days'), 'Pendiente', "
                   "printf('%.2000c', 'x') || i FROM n");
        t.Confirmar();
    });
    const QString fichero = ComoFichero(1);
    Copiar(plantilla, fichero);
    if (!danada) return 0;
    qint64 pagina = 0, tam = 0;
    {
        db::BaseDatos bd = db::BaseDatos::Abrir(fichero, true);
        tam = bd.Scalar("PRAGMA page_size").Entero();
        pagina = bd.Scalar("SELECT pageno FROM dbstat WHERE name = 'Recibos de Clientes' AND pagetype = 'leaf' ORDER BY pageno "
                           "LIMIT 1 OFFSET 8000")
                     .Entero();
    }
    EstropearPagina(fichero, pagina, tam);
    return pagina;
}

QString CrearEmpresaAntigua(const QString& fichero) {
    Copiar(Plantilla(QStringLiteral("antigua.MDB"), [](const QString& f) { catalogo::CrearEmpresaAntigua(f); }), fichero);
    return fichero;
}

// The transaction is declared after 'en', so it ends before the shared database is closed and the
// earlier path comes back. 'codigo' is not part of the file name, so a name serves one set of rows
// and one code.
QString PlantillaConFilas(const QString& nombre, const std::function<void()>& filas, int codigo) {
    return Plantilla(nombre + QStringLiteral(".MDB"), [&](const QString& f) {
        Copiar(PlantillaEmpresa(codigo, kNombreEmpresaPrueba), f);
        // The rows' builders write to the shared database.
        const OtraEmpresaCompartida en(f);
        db::TransaccionEspacio t;  // one commit, not one per row
        BaseDatosCompartida();
        filas();
        t.Confirmar();
    });
}

// The suffix keeps this template apart from the one PlantillaConFilas makes under the same name.
// SimplesComoAntes runs after filas, inside the transaction PlantillaConFilas holds.
QString PlantillaComoAntes(const QString& nombre, const std::function<void()>& filas, int codigo) {
    return PlantillaConFilas(
        nombre + QStringLiteral(" antiguo"),
        [&] {
            filas();
            SimplesComoAntes(BaseDatosCompartida());
        },
        codigo);
}

void CopiarPlantilla(const QString& plantilla, const QString& fichero) { Copiar(plantilla, fichero); }

void MonedaEnEuros(const Euros& moneda) {
    gMonedaPrincipal = 2;
    gDecimalesEuros = moneda.decimalesEuros;
    gDecimalesPesetas = moneda.decimalesPesetas;
    gDecimalesCantidades = moneda.decimalesCantidades;
    gDecimalesDescuento = moneda.decimalesDescuento;
    gCambioMoneda = moneda.cambio;
}

// The reset goes first so that it cannot undo the currency settings. The file is 01.MDB whichever
// company the template was made for.
void EmpresaEnEuros(const Euros& moneda, const QString& plantilla) {
    ReiniciarVariables();
    MonedaEnEuros(moneda);
    if (plantilla.isEmpty()) {
        gRutaEmpresa = CrearEmpresa(1);
    } else {
        gRutaEmpresa = ComoFichero(1);
        Copiar(plantilla, gRutaEmpresa);
    }
}

namespace {

std::vector<std::pair<QString, QString>>& CopiasDeLectura() {
    static std::vector<std::pair<QString, QString>> c;
    return c;
}

}  // namespace

// Needs a template name, since the later check compares with that file. Paths are kept absolute so
// that a change of the current folder does not mislead it.
void EmpresaDeLectura(const QString& plantilla, const std::vector<std::pair<QString, QString>>& otras, const Euros& moneda) {
    EmpresaEnEuros(moneda, plantilla);
    CopiasDeLectura() = {{plantilla, QDir::current().absoluteFilePath(gRutaEmpresa)}};
    for (const auto& [origen, fichero] : otras) {
        Copiar(origen, fichero);
        CopiasDeLectura().emplace_back(origen, QDir::current().absoluteFilePath(fichero));
    }
}

// Closing comes first so that the file is complete when it is compared. QVERIFY2 returns at the
// first difference, and the list then stays until EmpresaDeLectura replaces it.
void ComprobarSinEscrituras() {
    CerrarBaseDatosCompartida();
    for (const auto& [plantilla, fichero] : CopiasDeLectura())
        QVERIFY2(Huella(fichero) == Huella(plantilla), qPrintable(fichero + QStringLiteral(" ha cambiado")));
    CopiasDeLectura().clear();
}

// The earlier path is saved before the body changes it. Nested objects must end in the reverse
// order of their making, or a path already left comes back.
OtraEmpresaCompartida::OtraEmpresaCompartida(const QString& fichero) : anterior_(gRutaEmpresa) {
    CerrarBaseDatosCompartida();
    gRutaEmpresa = fichero;
}

OtraEmpresaCompartida::~OtraEmpresaCompartida() {
    CerrarBaseDatosCompartida();
    gRutaEmpresa = anterior_;
}

// Opens the table for one row. The values are kept, so a second call adds the row again.
void Fila::Guardar() {
    db::Recordset rs = bd_.OpenTable(tabla_);
    rs.AddNew();
    for (const auto& [campo, valor] : valores_) rs[campo] = valor;
    rs.Update();
}

// Gives Single fields the digits a float leaves in a double: 5.2 becomes 5.19999980926513671875,
// and nulls stay null. A field's rows are read in full and the query ended before the updates, so
// the table is not changed while it is being read.
void SimplesComoAntes(db::BaseDatos& bd) {
    db::TransaccionEspacio t;
    for (const QString& tabla : bd.TableNames()) {
        for (const db::DefinicionCampo& c : bd.TableDef(tabla).campos) {
            if (c.tipo != db::TipoCampo::Single) continue;
            std::vector<std::pair<std::int64_t, double>> filas;
            {
                db::Consulta q(bd, db::SentenciaSql("SELECT rowid, %1 FROM %2 WHERE %1 IS NOT NULL",
                                                     {db::Identificador::De(c.nombre), db::Identificador::De(tabla)}));
                while (q.Paso()) filas.emplace_back(q.Entero(0), q.Doble(1));
            }
            // A bound Double is written as it stands, not as a Single field's value.
            for (const auto& [fila, x] : filas)
                bd.Execute(db::SentenciaSql("UPDATE %1 SET %2 = ? WHERE rowid = ?", {db::Identificador::De(tabla), db::Identificador::De(c.nombre)}),
                           {db::Valor(static_cast<double>(static_cast<float>(x))), db::Valor::Largo(fila)});
        }
    }
    t.Confirmar();
}

// The rows fill this one column, so the test's table can have no other.
void FilasFicheroAntiguo() {
    QTest::addColumn<bool>("antiguo");
    QTest::newRow("como se teclea") << false;
    QTest::newRow("fichero antiguo") << true;
}

}  // namespace pruebas

namespace pruebas {

void ReiniciarVariables() { ReiniciarVariablesPublicas(); }

}  // namespace pruebas
