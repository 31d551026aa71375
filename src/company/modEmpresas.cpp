#include "company/modEmpresas.h"

#include "banking/BIC.h"
#include "banking/iban.h"
#include "core/Opciones.h"
#include "company/modCopiaSeguridad.h"
#include "company/modEstructura.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modPantalla.h"
#include "core/modTrabajosPendientes.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/Bloqueo.h"
#include "platform/db/ComprobacionPorPartes.h"
#include "platform/db/Espacio.h"
#include "platform/db/LecturaAparte.h"
#include "platform/db/MarcaDano.h"
#include "platform/system/Escritura.h"
#include "platform/system/FicherosCompartidos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <cerrno>
#include <fcntl.h>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <pthread.h>
#include <sys/stat.h>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {

// Long enough for another copy of the program to upgrade an older file.
constexpr int kEsperaActualizacion = 60000;

// The working folder's company files, sorted by name.
QStringList FicherosEmpresa() {
    QStringList r;
    const QStringList todos = QDir::current().entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& f : todos)
        if (EsFicheroEmpresa(f)) r << f;
    return r;
}

struct OpcionesEmpresa {
    bool dual = true, avisarRiesgo = false, actualizarPVP = false;
    std::int32_t cajaRecibos = 0, cajaPagos = 0;
    QString estado;
    std::uint8_t pesetas = 0, euros = 2, cantidades = 2, descuento = 2, unidades = 2, ancho = 0;
    std::int16_t moneda = 0;
    QString razonSocial, nif, codigo, nombre;
    bool sinDatos = false;  // the file holds no company row yet
};

std::uint8_t Decimales(const db::Valor& v) {
    const std::int64_t n = v.Entero();
    return static_cast<std::uint8_t>(n < 0 ? 0 : n > 255 ? 255 : n);
}

// Reads the company row; a Null option reads as its type's zero.
OpcionesEmpresa LeerOpciones(const QString& fichero) {
    db::BaseDatos bd = db::BaseDatos::Abrir(fichero);
    db::Recordset rs = bd.OpenTable(QStringLiteral("Datos Empresa"));
    OpcionesEmpresa o;
    if (rs.Eof()) {
        // A company whose data are still to be entered works in euros with
        // the program's usual decimals.
        o.moneda = 2;
        o.sinDatos = true;
        return o;
    }
    o.dual = rs(QStringLiteral("Dual")).Booleano();
    o.avisarRiesgo = rs(QStringLiteral("Avisar Riesgo")).Booleano();
    o.actualizarPVP = rs(QStringLiteral("Actualizar PVP")).Booleano();
    o.cajaRecibos = static_cast<std::int32_t>(rs(QStringLiteral("Caja Recibos")).Entero());
    o.cajaPagos = static_cast<std::int32_t>(rs(QStringLiteral("Caja Pagos")).Entero());
    o.estado = rs(QStringLiteral("Estado")).Texto();
    o.pesetas = Decimales(rs(QStringLiteral("Decimales Pesetas")));
    o.euros = Decimales(rs(QStringLiteral("Decimales Euros")));
    o.cantidades = Decimales(rs(QStringLiteral("Decimales Cantidades")));
    o.descuento = Decimales(rs(QStringLiteral("Decimales Descuento")));
    o.unidades = Decimales(rs(QStringLiteral("Decimales Unidades")));
    o.ancho = Decimales(rs(QStringLiteral("Decimales Ancho")));
    o.razonSocial = rs(QStringLiteral("Razon Social")).Texto();
    o.nif = rs(QStringLiteral("NIF")).Texto();
    o.moneda = static_cast<std::int16_t>(rs(QStringLiteral("Moneda Principal")).Entero());
    o.codigo = FormatearValor(rs(QStringLiteral("Codigo")));
    o.nombre = rs(QStringLiteral("Nombre")).Texto();
    return o;
}

void AplicarOpciones(const OpcionesEmpresa& o) {
    gDual = o.dual;
    gAvisarRiesgo = o.avisarRiesgo;
    gActualizarPVP = o.actualizarPVP;
    gCajaRecibos = o.cajaRecibos;
    gCajaPagos = o.cajaPagos;
    gEstadoRecibos = o.estado;
    gDecimalesPesetas = o.pesetas;
    gDecimalesEuros = o.euros;
    gDecimalesCantidades = o.cantidades;
    gDecimalesDescuento = o.descuento;
    gDecimalesUnidades = o.unidades;
    gDecimalesAncho = o.ancho;
    gMonedaPrincipal = o.moneda;
    gRazonSocialEmpresa = o.razonSocial;
    gNIFEmpresa = o.nif;
}

}  // namespace

QString NombreFicheroEmpresa(int codigo) { return QStringLiteral("%1.MDB").arg(codigo, 2, 10, QLatin1Char('0')); }

QString FicheroDeEmpresa(int codigo) {
    if (codigo < 1 || codigo > 99) return QString();
    const QString buscado = NombreFicheroEmpresa(codigo);
    for (const QString& f : FicherosEmpresa())
        if (f.compare(buscado, Qt::CaseInsensitive) == 0) return f;
    return QString();
}

bool EsFicheroEmpresa(const QString& nombre) {
    const int p = nombre.indexOf(QLatin1Char('.'));
    if (p != 2 || nombre.mid(p + 1).compare(QLatin1String("MDB"), Qt::CaseInsensitive) != 0) return false;
    const QString codigo = nombre.left(2);
    if (!codigo[0].isDigit() || !codigo[1].isDigit()) return false;
    const int n = codigo.toInt();
    return n >= 1 && n <= 99 && QFileInfo(nombre).isFile();
}

void ListarEmpresas() {
    gEmpresas.fill(QString());
    const QStringList ficheros = FicherosEmpresa();
    for (int i = 0; i < ficheros.size() && i < 100; ++i) gEmpresas[static_cast<std::size_t>(i + 1)] = ficheros[i];
}

QString SiguienteEmpresa() {
    if (gIndiceEmpresa == 0) Omitir([] { ListarEmpresas(); });
    ++gIndiceEmpresa;
    if (gIndiceEmpresa < 1 || gIndiceEmpresa > 100) return QString();
    return gEmpresas[static_cast<std::size_t>(gIndiceEmpresa)];
}

bool ExisteEmpresa(const db::Valor& numero) {
    double n = 0;
    if (numero.Tipo() == db::TipoValor::Texto) {
        if (!LeerNumero(numero.TextoBruto(), n)) return false;
    } else {
        n = numero.Doble();
    }
    if (n != static_cast<int>(n)) return false;
    return !FicheroDeEmpresa(static_cast<int>(n)).isEmpty();
}

QString SiguienteNumeroEmpresa() {
    for (int n = 1; n <= 99; ++n)
        if (FicheroDeEmpresa(n).isEmpty()) return QString::number(n);
    return QStringLiteral("1");
}

QString QuitarParentesis(const QString& texto) {
    if (texto.isEmpty() || !texto.endsWith(QLatin1Char(')'))) return texto;
    const int p = texto.indexOf(QLatin1Char('('));
    if (p < 0) return QString();
    QString r = texto.left(p);
    while (r.endsWith(QLatin1Char(' '))) r.chop(1);
    return r;
}

namespace {

// Field campo of a file's [Datos Empresa] (its quoted name for SQL), the
// reserve when the table has no row.
QString LeerDatosEmpresa(db::BaseDatos& bd, const db::Identificador& tabla, int campo, const QString& reserva) {
    db::Recordset rs = bd.OpenSnapshot(db::SentenciaSql("SELECT Codigo, Nombre, \"Año\" FROM %1 LIMIT 1", {tabla}));
    if (rs.Eof()) return reserva;
    switch (campo) {
    case 1: return FormatearValor(rs.Field(0));
    case 2: return FormatearValor(rs.Field(1));
    case 3: return FormatearValor(rs.Field(2));
    default: return FormatearValor(rs.Field(0)) + QStringLiteral(" - ") + FormatearValor(rs.Field(1)) + QLatin1Char(' ') + reserva;
    }
}

}  // namespace

QString DatosEmpresaAdjunta(db::BaseDatos& bd, const db::Identificador& tabla, const QString& fichero) {
    const QString reserva = QLatin1Char('(') + fichero + QLatin1Char(')');
    QString resultado = reserva;
    Omitir([&] { resultado = LeerDatosEmpresa(bd, tabla, 0, reserva); });
    return resultado;
}

QString DatosEmpresaFichero(const QString& texto, bool esClausulaIN, int campo) {
    QString t = texto;
    while (t.endsWith(QLatin1Char(' '))) t.chop(1);
    if (t.isEmpty()) return QString();
    const QString fichero = esClausulaIN ? t.section(QLatin1Char(' '), -1) : t;
    const QString reserva = QLatin1Char('(') + fichero + QLatin1Char(')');
    if (esClausulaIN) {
        QString resultado = reserva;
        Omitir([&] {
            db::BaseDatos& bd = BaseDatosCompartida();
            OtraEmpresa otra(bd, fichero);
            resultado = LeerDatosEmpresa(bd, otra.Tabla(QStringLiteral("Datos Empresa")), campo, reserva);
        });
        return resultado;
    }
    const DatosFichero d = DatosEmpresaDeFichero(fichero);
    switch (campo) {
    case 1: return d.codigo;
    case 2: return d.nombre;
    case 3: return d.anio;
    default:
        return d.leido ? d.codigo + QStringLiteral(" - ") + d.nombre + QLatin1Char(' ') + reserva : reserva;
    }
}

namespace {

constexpr int kMomentoLectura = 1000;  // ms

}  // namespace

DatosFichero DatosEmpresaDeFichero(const QString& fichero) {
    const QString reserva = QLatin1Char('(') + fichero + QLatin1Char(')');
    DatosFichero d{reserva, reserva, reserva, false};
    // The listing comes before a change of company: the shared database lets
    // go of the current file, and the first need afterwards opens the chosen one.
    CerrarBaseDatosCompartida();
    Omitir([&] {
        db::BaseDatos bd = db::BaseDatos::Abrir(fichero);
        // Any user of a shared folder can put a file there: one whose "Datos
        // Empresa" is no table (a view that never ends), or takes longer than
        // a moment, is listed by its name alone.
        if (!bd.EsTabla(QStringLiteral("Datos Empresa"))) return;
        bd.LimitarTiempo(kMomentoLectura);
        const auto quitar = qScopeGuard([&] { Omitir([&] { bd.QuitarLimiteTiempo(); }); });
        db::Recordset rs = bd.OpenSnapshot("SELECT Codigo, Nombre, \"Año\" FROM \"Datos Empresa\" LIMIT 1");
        if (rs.Eof()) return;
        d = {FormatearValor(rs.Field(0)), FormatearValor(rs.Field(1)), FormatearValor(rs.Field(2)), true};
    });
    return d;
}

namespace {

// Waits of the check apart for another desk's long save.
constexpr int kIntentosComprobacion = 20;
// Each opening and each closing of a damaged company: an answer of the check
// of an earlier one is dropped.
quint64 gTurnoApertura = 0;

// What is wrong with a damaged company file, as its message says it.
const QString kFaltaFinal = QStringLiteral("le falta una parte del final");
const QString kIlegible = QStringLiteral("una parte de sus datos no se puede leer");
const QString kSinEstructura = QStringLiteral("no se puede leer su estructura");

// Why a company file the engine will not open cannot be opened, when it is a
// database at all (a file that is none is no damaged company: empty).
QString DanoSinAbrir(const QString& fichero) {
    const db::LargoFichero largo = db::BaseDatos::LargoSinAbrir(fichero);
    if (!largo.esBaseDatos) return {};
    return largo.Corto() ? kFaltaFinal : kSinEstructura;
}

// The rescue a damaged file is offered is modRescateEmpresa's (RescatarEInformar).

// Said once per damaged file; true when the user asks for the restore. A file
// whose tables cannot be read has nothing to rescue: only the restore is offered.
bool AvisarDanada(const QString& fichero, const QString& dano, bool puedeRestaurar, bool rescatable = true) {
    if (!rescatable) {
        const QString texto = QStringLiteral("El fichero %1 de la empresa está dañado: %2. No se ha abierto, para no escribir nada en él.\n"
                                             "Sus tablas no se pueden leer, así que no hay datos que rescatar de él: puede restaurar una "
                                             "copia de seguridad.")
                                  .arg(fichero, dano);
        if (!puedeRestaurar) {
            Mensaje(texto, ui::Botones::Aceptar, ui::Icono::Critico, kTituloAplicacion);
            return false;
        }
        return Mensaje(texto + QStringLiteral("\n¿Desea restaurarla ahora?"), ui::Botones::SiNo, ui::Icono::Critico, kTituloAplicacion) ==
               ui::Respuesta::Si;
    }
    const QString texto =
        QStringLiteral("El fichero %1 de la empresa está dañado: %2. No se ha abierto, para no escribir nada en él.\n"
                       "Puede repararlo guardando en un fichero nuevo los datos que se pueden leer (el fichero %1 "
                       "no se modifica), o restaurar una copia de seguridad.\n¿Desea repararlo ahora?")
            .arg(fichero, dano);
    const ui::Respuesta r =
        puedeRestaurar ? Mensaje(texto + QStringLiteral(" Pulse No para restaurar una copia de seguridad."), ui::Botones::SiNoCancelar,
                                 ui::Icono::Critico, kTituloAplicacion)
                       : Mensaje(texto, ui::Botones::SiNo, ui::Icono::Critico, kTituloAplicacion);
    if (r == ui::Respuesta::Si) RescatarEInformar(fichero);
    return puedeRestaurar && r == ui::Respuesta::No;
}

}  // namespace

QString DanoDeEmpresa(db::BaseDatos& bd) {
    try {
        // Under one shared lock: another desk's commit that grows the file
        // cannot fall between its length and its pages.
        if (bd.Largo([] { PuntoDeControl(QStringLiteral("páginas contadas")); }).Corto()) return kFaltaFinal;
        if (bd.Scalar("PRAGMA quick_check(\"Datos Empresa\")").Texto() != QLatin1String("ok")) return kIlegible;
        // The first page of every table, whatever its size: a table whose
        // root is bad fails here (read in the table itself, not in an index
        // the engine would rather scan). The rest is checked apart once open.
        QStringList tablas;
        {
            db::Recordset rs = bd.OpenSnapshot("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid");
            for (; !rs.Eof(); rs.MoveNext()) tablas << rs.Field(0).Texto();
        }
        // One statement for them all: a statement each would cost more than the reads.
        std::vector<db::SentenciaSql> lecturas;
        for (const QString& t : tablas)
            lecturas.push_back(db::SentenciaSql("(SELECT 1 FROM %1 NOT INDEXED LIMIT 1)", {db::Identificador::De(t)}));
        if (!lecturas.empty()) bd.Scalar(db::SentenciaSql("SELECT %1", {db::SentenciaSql::Unir(lecturas, ", ")}));
    } catch (const ErrorSistema& e) {
        if (e.Numero() != db::error::FormatoNoReconocido && e.Numero() != db::error::MarcadorNoValido) throw;
        return kIlegible;
    }
    return {};
}

QString DanoCompletoDeEmpresa(db::LecturaAparte& lectura, const std::function<bool()>& entrePartes) {
    try {
        db::ComprobacionPorPartes partes(lectura);
        for (int intento = 0;;) {
            try {
                if (!partes.Siguiente()) return {};
                intento = 0;
            } catch (const ErrorSistema& e) {
                if (e.Numero() == db::error::FormatoNoReconocido || e.Numero() == db::error::MarcadorNoValido) return kIlegible;
                // A long save of another desk: the part is read again; anything
                // else leaves the file as the opening judged it.
                if (e.Numero() != db::error::Bloqueado || ++intento > kIntentosComprobacion || lectura.Parada()) return {};
            }
            if (entrePartes && !entrePartes()) return {};
        }
    } catch (const ErrorSistema&) {
        return {};
    }
}

namespace {

// The whole-file check of the company just opened, on a read-only connection
// of its own in another thread, so that the opening does not grow with the
// file; it reads the file in parts, each a short read, so that neither this
// program nor another waits for more than one part. A damage it finds is
// marked beside the file at once (every desk's next save is refused) and its
// answer comes back to the main thread, where a damaged company is closed and
// said; one that is no longer the open company is dropped.
// How long after an opening the whole-file check begins.
constexpr std::chrono::milliseconds kEsperaComprobacion{100};

class ComprobacionEmpresa : public QObject {
public:
    explicit ComprobacionEmpresa(QObject* padre) : QObject(padre) {}
    ~ComprobacionEmpresa() override { Parar(); }

    void Empezar(const QString& fichero, quint64 turno) {
        Parar();
        std::shared_ptr<db::LecturaAparte> lectura;
        // A file the opening has just read reads here too; if not, it stays as the opening judged it.
        Omitir([&] { lectura = std::make_shared<db::LecturaAparte>(fichero); });
        if (!lectura) return;
        lectura_ = lectura;
        hilo_ = std::make_unique<std::thread>([this, lectura, fichero, turno] {
            {
                // It begins a moment after the opening: the windows that follow
                // it are shown first, and an opening of another company right
                // after this one need not wait for a read under way.
                std::unique_lock<std::mutex> l(m_);
                cv_.wait_for(l, kEsperaComprobacion, [&] { return lectura->Parada(); });
                cv_.wait(l, [this] { return !pausa_; });
                enParte_ = true;
            }
            QString dano;
            try {
                if (!lectura->Parada()) dano = DanoCompletoDeEmpresa(*lectura, [this, lectura] { return EntrePartes(*lectura); });
            } catch (...) {
            }
            // The damage found is the file's, whoever still has it open.
            if (!dano.isEmpty()) db::MarcarDanado(fichero, lectura->Identidad(), dano);
            if (!lectura->Parada())
                QMetaObject::invokeMethod(this, [this, fichero, turno, dano] { Terminada(fichero, turno, dano); }, Qt::QueuedConnection);
            const std::lock_guard<std::mutex> l(m_);
            enParte_ = false;
            cv_.notify_all();
        });
    }
    // Waits for the thread, stopped at its next step.
    void Parar() {
        if (lectura_) {
            lectura_->Parar();
            // Seen by a wait under the lock: none misses it.
            { const std::lock_guard<std::mutex> l(m_); }
            cv_.notify_all();
        }
        if (hilo_ && hilo_->joinable()) hilo_->join();
        hilo_.reset();
        lectura_.reset();
    }
    // A child forked while the thread reads could find the engine's locks
    // held by a thread it does not have: the fork waits for the part being
    // read (at most), and the thread waits between two parts until it is done.
    void AntesDeBifurcar() {
        std::unique_lock<std::mutex> l(m_);
        pausa_ = true;
        cv_.wait(l, [this] { return !enParte_; });
        l.release();  // held across the fork, let go on both sides
    }
    void TrasBifurcar() {
        pausa_ = false;
        m_.unlock();
        cv_.notify_all();
    }
    // The child has no such thread: its handle and connection are left
    // alone (closing the file there would drop the child's own locks on it).
    void EnElHijo() {
        pausa_ = false;
        m_.unlock();
        if (hilo_) (void)hilo_.release();
        if (lectura_) (void)new std::shared_ptr<db::LecturaAparte>(std::move(lectura_));
    }

private:
    // Between two parts: no read and no lock of the engine is held.
    bool EntrePartes(const db::LecturaAparte& lectura) {
        {
            const std::lock_guard<std::mutex> l(m_);
            enParte_ = false;
            cv_.notify_all();
        }
        PuntoDeControl(QStringLiteral("parte comprobada"));
        std::unique_lock<std::mutex> l(m_);
        cv_.wait(l, [this] { return !pausa_; });
        enParte_ = true;
        return !lectura.Parada();
    }

    void Terminada(const QString& fichero, quint64 turno, const QString& dano) {
        Parar();
        const auto hecha = qScopeGuard([] { PuntoDeControl(QStringLiteral("empresa comprobada")); });
        if (dano.isEmpty() || turno != gTurnoApertura || fichero != gRutaEmpresa) return;
        // Closed before the message: its wait lets timers and windows run.
        ++gTurnoApertura;
        CerrarEmpresa();
        CerrarVentanasEmpresa();
        TituloPrincipal(kTituloAplicacion);
        AvisarDanada(fichero, dano, false);
    }

    std::shared_ptr<db::LecturaAparte> lectura_;
    std::unique_ptr<std::thread> hilo_;
    std::mutex m_;
    std::condition_variable cv_;
    bool enParte_ = false;  // the thread is reading (or about to)
    bool pausa_ = false;    // a fork waits: no part begins
};

QPointer<ComprobacionEmpresa>& ComprobacionActual() {
    static QPointer<ComprobacionEmpresa> c;
    return c;
}

ComprobacionEmpresa* Comprobacion() {
    QPointer<ComprobacionEmpresa>& c = ComprobacionActual();
    if (!c && QCoreApplication::instance()) {
        c = new ComprobacionEmpresa(QCoreApplication::instance());
        static const bool registrado = [] {
            ::pthread_atfork([] { if (ComprobacionActual()) ComprobacionActual()->AntesDeBifurcar(); },
                             [] { if (ComprobacionActual()) ComprobacionActual()->TrasBifurcar(); },
                             [] { if (ComprobacionActual()) ComprobacionActual()->EnElHijo(); });
            return true;
        }();
        (void)registrado;
    }
    return c;
}

}  // namespace

void AvisarDiariosApartados() {
    for (const db::DiarioApartado& d : db::TomarDiariosApartados())
        Mensaje(QStringLiteral("Junto al fichero %1 había un diario de un guardado interrumpido, %2, que no es suyo: %3. "
                               "No se ha aplicado, para no estropear el fichero %1; se ha apartado con el nombre %4.")
                    .arg(d.fichero, d.diario, d.motivo, d.apartado),
                ui::Botones::Aceptar, ui::Icono::Exclamacion, kTituloAplicacion);
}

bool AbrirEmpresa(bool* sinDatos, bool* restaurar) {
    // The check of the company open until now answers for nothing any more.
    ++gTurnoApertura;
    if (ComprobacionEmpresa* c = Comprobacion()) c->Parar();
    OpcionesEmpresa o;
    // One connection to the file held for the whole open, which every step
    // shares: each new connection reads the file's whole schema again.
    db::BaseDatos fichero;
    // Claimed before anything is read, for as long as the company stays open.
    db::Bloqueo reclamo;
    QString dano;
    bool rescatable = true;
    try {
        reclamo = db::Bloqueo::Reclamo(gRutaEmpresa);
        // A file another program found damaged is not even opened (a journal
        // beside it would be rolled into it).
        dano = db::MarcaDeDano(gRutaEmpresa);
        if (dano.isEmpty()) {
            try {
                fichero = db::BaseDatos::Abrir(gRutaEmpresa);
            } catch (const ErrorSistema& e) {
                // A company file whose structure the engine cannot read: it is
                // damaged, and there is nothing in it to rescue.
                if (e.Numero() != db::error::FormatoNoReconocido || (dano = DanoSinAbrir(gRutaEmpresa)).isEmpty()) throw;
                rescatable = false;
                db::MarcarDanado(gRutaEmpresa, db::IdentidadDe(gRutaEmpresa), dano);
            }
        }
        if (fichero.IsOpen()) {
            AvisarDiariosApartados();
            // Nothing is written into a file known to be damaged.
            dano = DanoDeEmpresa(fichero);
            // Without an event loop to answer to, the whole file is checked here.
            if (dano.isEmpty() && !Comprobacion()) {
                db::LecturaAparte lectura(gRutaEmpresa);
                dano = DanoCompletoDeEmpresa(lectura);
            }
            // Every other desk is told at its next save or opening.
            if (!dano.isEmpty()) db::MarcarDanado(gRutaEmpresa, fichero.Identidad(), dano);
            else o = LeerOpciones(gRutaEmpresa);
        }
    } catch (const std::exception& e) {
        MostrarError(e);
        return false;
    }
    if (!dano.isEmpty()) {
        fichero.Close();
        const bool pideRestaurar = AvisarDanada(gRutaEmpresa, dano, restaurar != nullptr, rescatable);
        if (restaurar) *restaurar = pideRestaurar;
        return false;
    }
    // The upgrade may rebuild tables under a connection's cached definitions,
    // and the shared database must follow gRutaEmpresa: it opens again, on this
    // file, when first needed.
    CerrarBaseDatosCompartida();
    // A company that cannot be brought up to date is not opened: the shared
    // state stays the previous one.
    if (!ActualizarBaseDatos()) return false;
    ReclamarEmpresa(std::move(reclamo));
    AplicarOpciones(o);
    TituloPrincipal(kTituloAplicacion + QStringLiteral(". Empresa: ") + o.nombre);
    // A rate that is no positive number keeps the current one.
    const QString relacion = LeerOpcion(QStringLiteral("RelacionPrincipalSecundaria"));
    double cambio = 0;
    if (LeerNumeroOpcion(relacion, cambio) && cambio > 0 && cambio <= std::numeric_limits<float>::max())
        gCambioMoneda = db::ComoSingle(cambio);  // the rate is a Single, read as its decimal
    if (sinDatos) *sinDatos = o.sinDatos;
    if (ComprobacionEmpresa* c = Comprobacion()) c->Empezar(gRutaEmpresa, gTurnoApertura);
    return true;
}

bool AbrirEmpresaComo(const QString& fichero, const QString& etiqueta, bool* sinDatos, bool* restaurar) {
    gRutaEmpresa = fichero;
    if (!AbrirEmpresa(sinDatos, restaurar)) {
        // Nothing is open: the user may choose another company.
        CerrarEmpresa();
        return false;
    }
    QCoreApplication::processEvents();
    TituloEmpresa(etiqueta);
    return true;
}

void RecargarOpcionesEmpresa() {
    try {
        // The identity too: the bank files and prints read the shared copies.
        const OpcionesEmpresa o = LeerOpciones(gRutaEmpresa);
        AplicarOpciones(o);
        // The caption as the chooser put it, with the saved name.
        TituloEmpresa(o.codigo + QStringLiteral(" - ") + o.nombre);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

void TituloEmpresa(const QString& codigoYNombre) {
    TituloPrincipal(kTituloAplicacion + QStringLiteral(". Empresa: ") + codigoYNombre);
}

namespace {

// A remittance or an accounting export cut short by the program's end is
// finished (its marks were committed) or undone (they were not); one another
// program is still doing is left to it; a restore cut short leaves no copy
// behind.
void TerminarTrabajosPendientes() {
    copias::BorrarRestosDeRestauracion();
    try {
        db::BaseDatos bd = db::BaseDatos::Abrir(gRutaEmpresa);
        const QStringList avisos = CompletarTrabajosPendientes(bd);
        bd.Close();
        for (const QString& aviso : avisos) MostrarError(errores::AccesoDenegado, aviso);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

}  // namespace

bool ActualizarBaseDatos() {
    // Two copies of the program opening one older file at once would both
    // upgrade it; the second waits for the first and then finds nothing to do.
    db::Bloqueo turno;
    try {
        turno = db::Bloqueo::Actualizacion(gRutaEmpresa, kEsperaActualizacion);
    } catch (const ErrorSistema& e) {
        MostrarError(e);
        return false;
    }
    if (!ActualizarEstructuraCompleta()) return false;
    TerminarTrabajosPendientes();
    return true;
}

bool EliminarFicheroEmpresa(const QString& fichero) {
    // The check and the removal in one hold: no program opens the file in between.
    const db::Bloqueo solo = db::Bloqueo::Exclusivo(fichero);
    struct stat st {};
    if (::lstat(QFile::encodeName(fichero).constData(), &st) != 0 || !sistema::QuitarNombre(fichero, st.st_ino)) return false;
    // A journal of a program that stopped belongs to the removed file, never to a new one of its name.
    for (const char* resto : {"-journal", "-wal", "-shm"}) sistema::QuitarNombre(fichero + QLatin1String(resto));
    return true;
}

OtraEmpresa::OtraEmpresa(db::BaseDatos& bd, const QString& fichero) : bd_(bd) {
    static int contador = 0;
    alias_ = QStringLiteral("empresa%1").arg(++contador);
    bd_.Attach(fichero, alias_);
}

OtraEmpresa::~OtraEmpresa() {
    try {
        bd_.Detach(alias_);
    } catch (...) {
    }
}

db::Identificador OtraEmpresa::Tabla(const QString& tabla) const { return db::Identificador::De(alias_, tabla); }
