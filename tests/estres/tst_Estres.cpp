// Three programs on one company for a while of random work (delivery notes
// saved, edited and deleted through the document cycle, invoicing runs,
// remittances, the accounting link, backups), then the company checked as a
// whole: the file sound, the numbering without gaps or doubles, every note
// billed at most once and its invoice agreeing with it, every receipt in at
// most one bank file, every backup restoring to a sound file.
//
// The short run is part of the suite; a long one is
//   BREVANTILO_ESTRES_SEGUNDOS=240 BREVANTILO_ESTRES_SEMILLA=7 ctest --test-dir build -R prueba_estres --output-on-failure
// (the suite's timeout is 300 s; past it, run build/tests/prueba_estres --clase PruebaEstres
// with the same variables and those of ENTORNO_PRUEBAS in tests/CMakeLists.txt).

#include "documents/VistaGrabada.h"

#include "banking/remesa.h"
#include "company/modCopiaSeguridad.h"
#include "core/modFormato.h"
#include "core/modTrabajosPendientes.h"
#include "core/modVariablesPublicas.h"
#include "documents/modFacturacion.h"
#include "documents/modNumeracion.h"
#include "interchange/modEnlaceContaplus.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "platform/db/TextoEspanol.h"
#include "platform/system/Sistema.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/FacturaPropuesta.h"
#include "support/ProgramaRetenido.h"
#include "support/Pruebas.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sqlite3.h>

namespace PRUEBA_UNICA {

namespace {

const QString kEmpresa = QStringLiteral("01.MDB");
const QString kAlbaranes = QStringLiteral("Albaranes de Venta");
const QString kCabeceraAlbaranes = QStringLiteral("Cabecera Albaranes de Venta");
const QString kCabeceraFacturas = QStringLiteral("Cabecera Facturas de Venta");
constexpr int kProgramas = 3;
constexpr int kClientes = 4;
constexpr std::int32_t kPorSerie = 100000;

int Ajuste(const char* variable, int defecto) {
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(variable, &ok);
    return ok && v > 0 ? v : defecto;
}

// Clients 1 to 4 with bank data, payment methods of one receipt (1) and of
// 40 % and 60 % (2), so that a receipt is known by its invoice and amount;
// three articles; the creditor's data for the remittances.
void FilasEstres() {
    db::BaseDatos& bd = BaseDatosCompartida();
    bd.Execute("UPDATE \"Datos Empresa\" SET \"NIF\" = 'B12345678', \"Domicilio\" = 'Calle Mayor 1', "
               "\"Codigo Postal\" = 27001, \"Poblacion\" = 'Lugo', \"Provincia\" = 'Lugo'");
    pruebas::Registro(QStringLiteral("Formas de Pago"), {{QStringLiteral("Codigo"), 1},
                                                         {QStringLiteral("Nombre"), QStringLiteral("Contado")},
                                                         {QStringLiteral("Numero Pagos"), std::int16_t(1)},
                                                         {QStringLiteral("Dias Pago 1"), std::int16_t(0)},
                                                         {QStringLiteral("Porcentaje Pago 1"), 100.0f}});
    pruebas::Registro(QStringLiteral("Formas de Pago"), {{QStringLiteral("Codigo"), 2},
                                                         {QStringLiteral("Nombre"), QStringLiteral("40 y 60")},
                                                         {QStringLiteral("Numero Pagos"), std::int16_t(2)},
                                                         {QStringLiteral("Dias Pago 1"), std::int16_t(0)},
                                                         {QStringLiteral("Porcentaje Pago 1"), 40.0f},
                                                         {QStringLiteral("Dias Pago 2"), std::int16_t(30)},
                                                         {QStringLiteral("Porcentaje Pago 2"), 60.0f}});
    for (int c = 1; c <= kClientes; ++c)
        pruebas::Registro(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), c},
                                                       {QStringLiteral("Razon Social"), QStringLiteral("CLIENTE %1").arg(c)},
                                                       {QStringLiteral("Forma de Pago"), 1 + c % 2},
                                                       {QStringLiteral("Entidad"), QStringLiteral("2100")},
                                                       {QStringLiteral("Sucursal"), QStringLiteral("0418")},
                                                       {QStringLiteral("DC"), QStringLiteral("45")},
                                                       {QStringLiteral("Cuenta"), QStringLiteral("020005133%1").arg(c)},
                                                       {QStringLiteral("IBAN"), QStringLiteral("ES91")}});
    for (const char* referencia : {"A", "B", "C"})
        pruebas::Registro(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), referencia}, {QStringLiteral("Stock"), 100000.0}});
}

// The remittances' creditor, as the remittance window's configuration holds it.
sepa::Acreedor Acreedor() {
    return {QStringLiteral("19143"), QStringLiteral("ES97000B12345678"), QStringLiteral("CARPINTERIA DE PRUEBAS"), QStringLiteral("000"),
            QStringLiteral("ES91"),  QStringLiteral("2100"),             QStringLiteral("0418"),                   QStringLiteral("45"),
            QStringLiteral("0200051332")};
}

// The header box "Realizado por": each note saved carries its own mark there.
constexpr int kCajaMarca = 10;
const QString kCampoMarca = QStringLiteral("Realizado por");

long long Marcados(db::BaseDatos& bd, const QString& marca) {
    return bd.Scalar(db::SentenciaSql("SELECT COUNT(*) FROM %1 WHERE %2 = ?",
                                      {db::Identificador::De(kCabeceraAlbaranes), db::Identificador::De(kCampoMarca)}),
                     {db::Valor(marca)})
        .Entero();
}

QString Serie() { return QString::number(QDate::currentDate().year() % 100).rightJustified(2, QLatin1Char('0')); }

// A refusal a desk may meet when another holds the file or took the rows:
// counted, not a failure.
bool EsRechazo(const QString& texto) {
    static const QStringList fijos{QStringLiteral("Este número ya existe."), QStringLiteral("Imposible eliminar un albarán ya facturado."),
                                   QStringLiteral("Imposible modificar un albarán ya facturado."), kAlbaranYaFacturado,
                                   QStringLiteral("Otro programa está guardando una copia")};
    for (const QString& f : fijos)
        if (texto.startsWith(f)) return true;
    static const QRegularExpression numero(QStringLiteral("error nº (\\d+)"));
    const QRegularExpressionMatch m = numero.match(texto);
    static const std::set<long> ocupados{db::error::SinRegistroActual, db::error::ValorDuplicado, db::error::EnUso,
                                         db::error::RegistroEliminado, db::error::CambioConcurrente, db::error::Bloqueado};
    return m.hasMatch() && ocupados.count(m.captured(1).toLong()) > 0;
}

QString TextoError(const ErrorSistema& e) { return QStringLiteral("Se ha producido el error nº %1. %2").arg(e.Numero()).arg(e.Descripcion()); }

// --- one desk ------------------------------------------------------------------

// A program at work: its document window kept open on the note it showed
// last, the invoice and the receipts it listed last, all acted on a few
// works later, as a user would.
class Escritorio {
public:
    Escritorio(int numero, std::uint32_t semilla)
        : numero_(numero), azar_(semilla), diario_(QStringLiteral("diario-%1.txt").arg(numero)) {
        sistema::Establecer(&escritorio_);
        diario_.open(QIODevice::WriteOnly | QIODevice::Append);
        vista_.ciclo = &ciclo_;
        ciclo_.Cargar();
    }
    ~Escritorio() { sistema::Establecer(&entorno_.sistema); }

    int Trabajar(int segundos) {
        QElapsedTimer reloj;
        reloj.start();
        while (reloj.elapsed() < segundos * 1000LL) {
            const int r = Entre(0, 99);
            if (r < 22) Hacer("alta", [&] { return Alta(); });
            else if (r < 34) Hacer("mostrar", [&] { return Mostrar(); });
            else if (r < 46) Hacer("editar", [&] { return Editar(); });
            else if (r < 54) Hacer("borrar", [&] { return Borrar(); });
            else if (r < 62) Hacer("listar-factura", [&] { return ListarFactura(); });
            else if (r < 70) Hacer("factura", [&] { return FacturarListada(); });
            else if (r < 75) Hacer("facturacion-general", [&] { return FacturacionGeneral(); });
            else if (r < 82) Hacer("listar-recibos", [&] { return ListarRecibos(); });
            else if (r < 89) Hacer("remesa", [&] { return Remesar(); });
            else if (r < 95) Hacer("enlace", [&] { return Enlace(); });
            else Hacer("copia", [&] { return Copia(); });
        }
        return fallos_ == 0 ? 0 : 1;
    }

private:
    // What a work did: nothing to do, done (with what the check reads, a line
    // of the journal), or refused as the user is told.
    struct Resultado {
        enum Estado { Nada, Hecho, Rechazado } estado = Nada;
        QStringList hechos;
        QString motivo;
    };
    static Resultado Hecho(QStringList hechos) { return {Resultado::Hecho, std::move(hechos), {}}; }
    static Resultado Rechazado(const QString& motivo) { return {Resultado::Rechazado, {}, motivo}; }

    int Entre(int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(azar_); }

    void Anotar(const QString& linea) {
        diario_.write((linea + QLatin1Char('\n')).toUtf8());
        diario_.flush();
    }

    void Hacer(const char* que, const std::function<Resultado()>& trabajo) {
        const QString op = QString::fromLatin1(que);
        entorno_.ui.Limpiar();
        if (op == QLatin1String("borrar")) entorno_.ui.Responder(ui::Respuesta::Si);
        Resultado r;
        QString fallo;
        try {
            r = trabajo();
        } catch (const ErrorSistema& e) {
            if (EsRechazo(TextoError(e))) r = Rechazado(TextoError(e));
            else fallo = TextoError(e);
        } catch (const std::exception& e) {
            fallo = QStringLiteral("excepción: ") + QString::fromLocal8Bit(e.what());
        }
        // Every message the work showed is a refusal the user is told of, or a fault.
        for (const ui::MensajeMostrado& m : entorno_.ui.Mensajes()) {
            if (m.texto.startsWith(QStringLiteral("Confirma la eliminación"))) continue;
            if (!EsRechazo(m.texto)) fallo += QStringLiteral(" mensaje inesperado: ") + m.texto;
            else if (r.estado == Resultado::Hecho) fallo += QStringLiteral(" hecho y rechazado a la vez: ") + m.texto;
            else r = Rechazado(m.texto);
        }
        for (const QString& i : entorno_.ui.Inesperados())
            if (i.startsWith(QStringLiteral("Mostrado con una transacción abierta"))) fallo += QLatin1Char(' ') + i;
        if (!fallo.isEmpty()) {
            ++fallos_;
            Anotar(QStringLiteral("fallo %1 %2").arg(op, fallo.simplified()));
            std::fprintf(stderr, "programa %d, %s: %s\n", numero_, qPrintable(op), qPrintable(fallo.simplified()));
        } else if (r.estado == Resultado::Hecho) {
            for (const QString& h : r.hechos) Anotar(h);
            Anotar(QStringLiteral("hecho %1").arg(op));
        } else if (r.estado == Resultado::Rechazado) {
            Anotar(QStringLiteral("rechazo %1 %2").arg(op, r.motivo.simplified()));
        }
        // A refused save or delete leaves the window as the user would: edits dropped.
        if (ciclo_.enAlta() || ciclo_.modificado()) ciclo_.cancela_registro();
    }

    std::optional<std::int32_t> NotaAlAzar() {
        db::BaseDatos& bd = BaseDatosCompartida();
        const db::Identificador cabecera = db::Identificador::De(kCabeceraAlbaranes);
        const std::int64_t n = bd.Scalar(db::SentenciaSql("SELECT COUNT(*) FROM %1", {cabecera})).Entero();
        if (n == 0) return std::nullopt;
        return static_cast<std::int32_t>(bd.Scalar(db::SentenciaSql("SELECT \"Numero\" FROM %1 ORDER BY \"Numero\" LIMIT 1 OFFSET ?", {cabecera}),
                                                   {db::Valor::Largo(Entre(0, static_cast<int>(n - 1)))})
                                             .Entero());
    }
    std::int32_t Mostrada() const { return ciclo_.ClavePantalla().value_or(0); }

    void Linea(int fila) {
        LineasDocumento& l = ciclo_.Lineas();
        if (fila >= l.Filas()) l.AnadirFila();
        static const char* const articulos[] = {"A", "B", "C"};
        l.PonerTexto(fila, lineas::kArticulo, QString::fromLatin1(articulos[Entre(0, 2)]));
        l.PonerTexto(fila, lineas::kDescripcion, QStringLiteral("Tablero"));
        l.PonerTexto(fila, lineas::kCantidad, QString::number(Entre(1, 9)));
        // Prices in tens of cents and discounts of 0 or 10 %: every line an exact amount in cents.
        l.PonerTexto(fila, lineas::kPrecio, FormatearValor(db::Valor(Entre(1, 999) / 10.0), gMonedaPrincipal));
        l.PonerTexto(fila, lineas::kDescuento, Entre(0, 3) == 0 ? QStringLiteral("10") : QStringLiteral("0"));
        l.PonerTexto(fila, lineas::kIVA, QStringLiteral("21"));
    }

    Resultado Alta() {
        ciclo_.anade_registro();
        vista_.Escribir(4, QString::number(Entre(1, kClientes)));
        // A mark of this very note, never given again: a number is reused
        // once its note is deleted, the mark tells the notes apart.
        const QString marca = QStringLiteral("P%1-%2").arg(numero_).arg(++altas_);
        vista_.Escribir(kCajaMarca, marca);
        const int filas = Entre(2, 5);
        for (int f = 0; f < filas; ++f) Linea(f);
        const std::int32_t numero = Mostrada();
        ciclo_.guarda_registro();
        if (ciclo_.enAlta()) return {};
        return Hecho({QStringLiteral("alta %1 %2").arg(numero).arg(marca)});
    }

    Resultado Mostrar() {
        const std::optional<std::int32_t> n = NotaAlAzar();
        if (!n) return {};
        ciclo_.MostrarNumero(*n);
        return {};
    }

    // The note shown, maybe some works ago, changed and saved.
    Resultado Editar() {
        const std::int32_t numero = Mostrada();
        if (numero == 0 || ciclo_.Lineas().Filas() == 0) return {};
        const int fila = Entre(0, ciclo_.Lineas().Filas() - 1);
        ciclo_.Lineas().PonerTexto(fila, lineas::kCantidad, QString::number(Entre(1, 9)));
        vista_.Escribir(4, vista_.Texto(4));
        if (!ciclo_.modificado()) return {};
        ciclo_.guarda_registro();
        if (ciclo_.modificado()) return {};
        return Hecho({QStringLiteral("edicion %1").arg(numero)});
    }

    // The note shown, maybe some works ago, deleted (the question answered Sí).
    Resultado Borrar() {
        const std::int32_t numero = Mostrada();
        const QString marca = vista_.Texto(kCajaMarca);
        if (numero == 0) {
            entorno_.ui.Limpiar();
            return {};
        }
        ciclo_.elimina_registro();
        // Told of anything but the question, the user takes it as not deleted.
        if (entorno_.ui.Mensajes().size() > 1) return {};
        if (Marcados(BaseDatosCompartida(), marca) > 0) return {};
        return Hecho({QStringLiteral("baja %1 %2").arg(numero).arg(marca)});
    }

    // The invoice the window proposes for a client's pending notes, as listed now.
    static std::optional<DatosFactura> Factura(std::int32_t cliente) {
        DatosFactura d;
        d.serie = Serie();
        d.secuencia = SiguienteNumero(kCabeceraFacturas, 0, ALargo(d.serie));
        d.fecha = QDate::currentDate();
        d.cliente = cliente;
        d.formaPago = static_cast<std::int32_t>(BaseDatosCompartida()
                                                    .Scalar("SELECT \"Forma de Pago\" FROM \"Clientes\" WHERE \"Codigo\" = ?",
                                                            {db::Valor::Largo(cliente)})
                                                    .Entero());
        d.aplicarComision = QStringLiteral("Total");
        pruebas::ProponerFactura(d);
        if (d.albaranes.empty()) return std::nullopt;
        return d;
    }

    Resultado ListarFactura() {
        listada_ = Factura(Entre(1, kClientes));
        return {};
    }

    static Resultado Creada(const FacturaCreada& c) {
        if (c.numero != 0) return Hecho({QStringLiteral("factura %1").arg(c.numero)});
        if (!c.aviso.isEmpty()) return Rechazado(c.aviso);
        return {};
    }

    // The invoice listed some works ago created as the invoicing window does.
    Resultado FacturarListada() {
        if (!listada_) return {};
        const DatosFactura d = *std::exchange(listada_, std::nullopt);
        return Creada(CrearFactura(d));
    }

    // Facturación General: every client with pending notes, each proposed and billed.
    Resultado FacturacionGeneral() {
        QStringList hechos;
        for (std::optional<std::int32_t> cliente = ClientePendiente(); cliente; cliente = ClientePendiente(*cliente)) {
            const std::optional<DatosFactura> d = Factura(*cliente);
            if (!d) continue;
            const Resultado r = Creada(CrearFactura(*d, NumeroOcupado::Siguiente, AlbaranFacturado::Omitir));
            hechos += r.hechos;
        }
        return hechos.isEmpty() ? Resultado{} : Hecho(hechos);
    }

    Resultado ListarRecibos() {
        listados_.clear();
        for (ReciboRemesa& r : ListarRecibosRemesa(BaseDatosCompartida(), QStringLiteral("Pendiente"), QDate(2000, 1, 1), QDate(2100, 12, 31)))
            if (!SinDatosBancarios(r)) listados_.push_back(std::move(r));
        return {};
    }

    // The receipts listed some works ago, all ticked, remitted into the bank folder.
    Resultado Remesar() {
        if (listados_.empty()) return {};
        Remesa r;
        r.acreedor = Acreedor();
        r.cargo = QDate::currentDate().addDays(5);
        r.carpeta = QDir::current().absoluteFilePath(QStringLiteral("banco"));
        r.nombre = QStringLiteral("R%1-%2").arg(numero_).arg(++remesas_);
        r.recibos = std::move(listados_);
        listados_.clear();
        const ResultadoRemesa hecho = GenerarRemesa(BaseDatosCompartida(), r, RelojRemesa(), [](const QStringList&) { return false; });
        if (!hecho.escrita) return Rechazado(QStringLiteral("remesa sin recibos que tomar"));
        return Hecho({QStringLiteral("remesa %1").arg(r.nombre)});
    }

    Resultado Enlace() {
        enlace::Peticion p;
        p.fichero = enlace::kFacturasVenta;
        p.desde = QStringLiteral("0");
        p.hasta = QStringLiteral("9999999");
        p.cuentas = {QDir::current().absoluteFilePath(QStringLiteral("enlace-%1").arg(numero_)),
                     QStringLiteral("430"), QStringLiteral("400"), QStringLiteral("477"), QStringLiteral("472"), QStringLiteral("475"),
                     QStringLiteral("10"), QStringLiteral("700"), QStringLiteral("600"), QStringLiteral("570")};
        QDir().mkpath(p.cuentas.directorio);
        enlace::EjecutarEnlace(p);
        return Hecho({});
    }

    // A backup into a folder of its own, so that every archive made is checked.
    Resultado Copia() {
        const QString carpeta = QStringLiteral("copias/%1-%2").arg(numero_).arg(++copias_);
        QDir().mkpath(carpeta);
        const copias::Resultado r = copias::HacerCopia(carpeta, kEmpresa, QString());
        if (r.correcto) return Hecho({QStringLiteral("copia %1").arg(carpeta)});
        if (EsRechazo(r.mensaje)) return Rechazado(r.mensaje);
        throw ErrorSistema(0, r.mensaje);
    }

    int numero_;
    std::mt19937 azar_;
    QFile diario_;
    pruebas::Entorno entorno_;
    sistema::SistemaEscritorio escritorio_;
    pruebas::VistaGrabada vista_{kAlbaranes};
    CicloDocumento ciclo_{vista_, DatosDocVentas(kAlbaranes)};
    std::optional<DatosFactura> listada_;
    std::vector<ReciboRemesa> listados_;
    int remesas_ = 0, copias_ = 0, altas_ = 0, fallos_ = 0;
};

// --- the checks ------------------------------------------------------------------

// The rows of PRAGMA integrity_check of a file, through the bare engine; "ok" when sound.
QString Integridad(const QString& fichero) {
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(fichero).constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const QString m = QString::fromUtf8(sqlite3_errmsg(h));
        sqlite3_close(h);
        return m;
    }
    // The indexes compare text as every copy of the program does.
    db::RegistrarTextoEspanol(h);
    QStringList filas;
    char* error = nullptr;
    sqlite3_exec(
        h, "PRAGMA integrity_check",
        [](void* f, int, char** valores, char**) {
            static_cast<QStringList*>(f)->append(QString::fromUtf8(valores[0] ? valores[0] : ""));
            return 0;
        },
        &filas, &error);
    if (error) filas << QString::fromUtf8(error);
    sqlite3_free(error);
    sqlite3_exec(h, "SELECT 1 FROM \"Datos Empresa\" LIMIT 1", nullptr, nullptr, &error);
    if (error) filas << QString::fromUtf8(error);
    sqlite3_free(error);
    sqlite3_close(h);
    return filas.join(QStringLiteral("; "));
}

QString Euros(std::int64_t centimos) { return QStringLiteral("%1,%2").arg(centimos / 100).arg(std::abs(centimos % 100), 2, 10, QLatin1Char('0')); }
std::int64_t Centimos(double importe) { return std::llround(importe * 100); }

// What the programs' journals say they did: the numbers each says it stored
// or deleted, by program.
struct Diarios {
    std::map<QString, std::pair<std::int32_t, QString>> altas;  // by mark: the number and the program
    std::map<QString, QStringList> bajas;                       // by mark: the programs
    std::map<std::int32_t, QStringList> facturas;
    QStringList fallos, resumen;
    std::map<QString, int> motivos;
};

Diarios LeerDiarios() {
    Diarios d;
    for (int p = 1; p <= kProgramas; ++p) {
        QFile f(QStringLiteral("diario-%1.txt").arg(p));
        if (!f.open(QIODevice::ReadOnly)) continue;
        std::map<QString, int> cuentas;
        const QString programa = QStringLiteral("programa %1").arg(p);
        for (const QByteArray& b : f.readAll().split('\n')) {
            const QString linea = QString::fromUtf8(b);
            const QString clase = linea.section(QLatin1Char(' '), 0, 0);
            const std::int32_t numero = linea.section(QLatin1Char(' '), 1, 1).toInt();
            const QString marca = linea.section(QLatin1Char(' '), 2, 2);
            if (clase == QLatin1String("alta")) d.altas[marca] = {numero, programa};
            else if (clase == QLatin1String("baja")) d.bajas[marca] << programa;
            else if (clase == QLatin1String("factura")) d.facturas[numero] << programa;
            else if (clase == QLatin1String("fallo")) d.fallos << programa + QStringLiteral(": ") + linea;
            if (clase == QLatin1String("hecho") || clase == QLatin1String("rechazo") || clase == QLatin1String("fallo"))
                ++cuentas[linea.section(QLatin1Char(' '), 0, 1)];
            // Why works were refused, numbers left out, so that like reasons add up.
            static const QRegularExpression cifras(QStringLiteral("\\d+"));
            if (clase == QLatin1String("rechazo")) ++d.motivos[linea.section(QLatin1Char(' '), 1).left(160).replace(cifras, QStringLiteral("#"))];
        }
        QStringList partes;
        for (const auto& [que, n] : cuentas) partes << QStringLiteral("%1 %2").arg(que).arg(n);
        d.resumen << programa + QStringLiteral(": ") + partes.join(QStringLiteral(", "));
    }
    return d;
}

// No number of a series missing below its highest.
void Huecos(const QString& que, const std::set<std::int32_t>& numeros, QStringList& faltas) {
    std::map<std::int32_t, std::int32_t> maximo;
    for (const std::int32_t n : numeros) maximo[n / kPorSerie] = std::max(maximo[n / kPorSerie], n);
    for (const auto& [serie, m] : maximo)
        for (std::int32_t n = serie * kPorSerie + 1; n < m; ++n)
            if (!numeros.count(n)) faltas << QStringLiteral("%1 %2: hueco en la numeración (la serie llega al %3)").arg(que).arg(n).arg(m);
}

// The notes against the journals, each known by its mark: every stored note
// is one a save said it stored, under that number, and no delete said it
// deleted; every note saved is stored or deleted; no number is skipped.
void Albaranes(db::BaseDatos& bd, const Diarios& d, QStringList& faltas) {
    std::set<QString> guardadas;
    db::Consulta c(bd, db::SentenciaSql("SELECT \"Numero\", %1 FROM %2", {db::Identificador::De(kCampoMarca), db::Identificador::De(kCabeceraAlbaranes)}));
    while (c.Paso()) {
        const auto n = static_cast<std::int32_t>(c.Entero(0));
        const QString marca = c.Columna(1).Texto();
        guardadas.insert(marca);
        const auto alta = d.altas.find(marca);
        if (alta == d.altas.end())
            faltas << QStringLiteral("Albarán %1 (marca «%2»): guardado sin que ningún programa lo diera de alta").arg(n).arg(marca);
        else if (alta->second.first != n)
            faltas << QStringLiteral("Albarán %1 (marca %2): %3 lo dio de alta como %4").arg(n).arg(marca, alta->second.second).arg(alta->second.first);
        if (const auto baja = d.bajas.find(marca); baja != d.bajas.end())
            faltas << QStringLiteral("Albarán %1 (marca %2): borrado según %3 y sigue guardado").arg(n).arg(marca, baja->second.join(QStringLiteral(", ")));
    }
    std::set<std::int32_t> numeros;
    for (const auto& [marca, alta] : d.altas) {
        numeros.insert(alta.first);
        if (!guardadas.count(marca) && !d.bajas.count(marca))
            faltas << QStringLiteral("Albarán %1 (marca %2, de %3): ya no está y nadie lo borró").arg(alta.first).arg(marca, alta.second);
    }
    Huecos(QStringLiteral("Albarán"), numeros, faltas);
}

// Every invoice stored is one a run said it created, once; none is missing.
void NumeracionFacturas(const std::set<std::int32_t>& guardadas, const std::map<std::int32_t, QStringList>& creadas, QStringList& faltas) {
    std::set<std::int32_t> numeros = guardadas;
    for (const auto& [n, programas] : creadas) {
        numeros.insert(n);
        if (programas.size() > 1 || !guardadas.count(n))
            faltas << QStringLiteral("Factura %1: creada según %2, %3 guardada").arg(n).arg(programas.join(QStringLiteral(", ")), guardadas.count(n) ? QStringLiteral("y") : QStringLiteral("no"));
    }
    for (const std::int32_t n : guardadas)
        if (!creadas.count(n)) faltas << QStringLiteral("Factura %1: guardada sin que ningún programa la creara").arg(n);
    Huecos(QStringLiteral("Factura"), numeros, faltas);
}

std::set<std::int32_t> Numeros(db::BaseDatos& bd, const QString& tabla) {
    std::set<std::int32_t> r;
    db::Consulta c(bd, db::SentenciaSql("SELECT \"Numero\" FROM %1", {db::Identificador::De(tabla)}));
    while (c.Paso()) r.insert(static_cast<std::int32_t>(c.Entero(0)));
    return r;
}

// A note's lines as taxable bases in cents by rate, from the stored fields
// alone: quantity × price less the discount.
std::map<int, std::int64_t> Bases(db::BaseDatos& bd, std::int32_t albaran) {
    std::map<int, std::int64_t> bases;
    db::Consulta c(bd, "SELECT \"Cantidad\", \"Precio\", \"Descuento\", \"IVA\" FROM \"Lineas Albaranes de Venta\" WHERE \"Numero\" = ?",
                   {db::Valor::Largo(albaran)});
    while (c.Paso()) {
        // Whole quantities, prices in tens of cents, discounts of 0 or 10: exact cents.
        const std::int64_t cantidad = std::llround(c.Doble(0));
        const std::int64_t precio = Centimos(c.Doble(1));
        const std::int64_t descuento = std::llround(c.Doble(2));
        bases[static_cast<int>(std::lround(c.Doble(3)))] += cantidad * precio * (100 - descuento) / 100;
    }
    return bases;
}

// The invoices' notes and marks, the invoices' receipts against their notes' figures.
void Facturas(db::BaseDatos& bd, const std::set<std::int32_t>& albaranes, QStringList& faltas) {
    std::map<std::int32_t, std::vector<std::int32_t>> notasDe, facturasDe;
    db::Consulta refs(bd, "SELECT \"Numero\", \"Articulo\" FROM \"Lineas Facturas de Venta\" "
                          "WHERE substr(\"Articulo\", 1, 6) = 'ALBARA' ORDER BY \"Numero\", \"Linea\"");
    while (refs.Paso()) {
        const auto factura = static_cast<std::int32_t>(refs.Entero(0));
        const std::int32_t albaran = refs.Columna(1).Texto().mid(6).toInt();
        notasDe[factura].push_back(albaran);
        facturasDe[albaran].push_back(factura);
    }
    for (const auto& [albaran, facturas] : facturasDe) {
        if (facturas.size() > 1) {
            QStringList f;
            for (const std::int32_t x : facturas) f << QString::number(x);
            faltas << QStringLiteral("Albarán %1: facturado %2 veces (facturas %3)").arg(albaran).arg(facturas.size()).arg(f.join(QStringLiteral(", ")));
        }
        if (!albaranes.count(albaran))
            faltas << QStringLiteral("Albarán %1: la factura %2 lo factura y ya no existe").arg(albaran).arg(facturas.front());
    }
    db::Consulta marcas(bd, db::SentenciaSql("SELECT \"Numero\", \"Facturado\", \"Documento\" FROM %1", {db::Identificador::De(kCabeceraAlbaranes)}));
    while (marcas.Paso()) {
        const auto albaran = static_cast<std::int32_t>(marcas.Entero(0));
        const bool marcado = marcas.Entero(1) != 0;
        const auto f = facturasDe.find(albaran);
        if (f == facturasDe.end()) {
            if (marcado) faltas << QStringLiteral("Albarán %1: marcado como facturado («%2») sin factura que lo facture").arg(albaran).arg(marcas.Columna(2).Texto());
        } else if (!marcado || marcas.Columna(2).Texto() != MarcaFacturaVenta(f->second.back())) {
            faltas << QStringLiteral("Albarán %1: en la factura %2 pero marcado %3 «%4»").arg(albaran).arg(f->second.back()).arg(marcado).arg(marcas.Columna(2).Texto());
        }
    }
    for (const std::int32_t factura : Numeros(bd, kCabeceraFacturas)) {
        std::map<int, std::int64_t> bases;
        QStringList notas;
        for (const std::int32_t albaran : notasDe[factura]) {
            notas << QString::number(albaran);
            for (const auto& [iva, base] : Bases(bd, albaran)) bases[iva] += base;
        }
        std::int64_t total = 0;
        for (const auto& [iva, base] : bases) total += base + (base * iva + (base >= 0 ? 50 : -50)) / 100;
        std::int64_t recibos = 0;
        int n = 0;
        db::Consulta r(bd, "SELECT \"Importe\" FROM \"Recibos de Clientes\" WHERE \"Factura\" = ?", {db::Valor::Largo(factura)});
        while (r.Paso()) {
            recibos += Centimos(r.Doble(0));
            ++n;
        }
        if (n == 0 || recibos != total)
            faltas << QStringLiteral("Factura %1: %2 recibos por %3 € y sus albaranes (%4) suman %5 €")
                          .arg(factura).arg(n).arg(Euros(recibos), notas.join(QStringLiteral(", ")), Euros(total));
    }
}

// Every receipt in at most one bank file, marked and noted iff it is in one.
void Recibos(db::BaseDatos& bd, QStringList& faltas) {
    // The debits of every file, by invoice and amount in cents.
    std::map<std::pair<std::int64_t, std::int64_t>, QStringList> enFicheros;
    const QDir banco(QStringLiteral("banco"));
    for (const QString& nombre : banco.entryList(QDir::Files, QDir::Name)) {
        QFile f(banco.filePath(nombre));
        if (!f.open(QIODevice::ReadOnly)) continue;
        for (QByteArray b : f.readAll().split('\n')) {
            const QString registro = QString::fromLatin1(b.trimmed());
            if (!registro.startsWith(QLatin1String("03"))) continue;
            const std::int64_t importe = registro.mid(88, 11).toLongLong();
            const QString concepto = registro.mid(441, 140).trimmed();
            enFicheros[{concepto.section(QLatin1Char(' '), -1).toLongLong(), importe}] << nombre;
        }
    }
    static const QRegularExpression nota(QStringLiteral("Con el nombre de fichero: '([^']*)'"));
    db::Consulta r(bd, "SELECT \"Numero Recibo\", \"Factura\", \"Importe\", \"Estado\", \"Observaciones\" FROM \"Recibos de Clientes\"");
    while (r.Paso()) {
        const std::int64_t numero = r.Entero(0), factura = r.Entero(1), importe = Centimos(r.Doble(2));
        const QString estado = r.Columna(3).Texto();
        QStringList notas;
        for (auto it = nota.globalMatch(r.Columna(4).Texto()); it.hasNext();) notas << it.next().captured(1);
        notas.sort();
        QStringList ficheros;
        if (const auto it = enFicheros.find({factura, importe}); it != enFicheros.end()) {
            ficheros = it->second;
            enFicheros.erase(it);
        }
        ficheros.sort();
        const QString cual = QStringLiteral("Recibo %1 (factura %2, %3 €)").arg(numero).arg(factura).arg(Euros(importe));
        if (ficheros.size() > 1) faltas << cual + QStringLiteral(": en %1 ficheros del banco (%2)").arg(ficheros.size()).arg(ficheros.join(QStringLiteral(", ")));
        if ((estado == QLatin1String("Remesa")) != !ficheros.isEmpty())
            faltas << cual + QStringLiteral(": estado «%1» y en los ficheros [%2]").arg(estado, ficheros.join(QStringLiteral(", ")));
        if (notas != ficheros)
            faltas << cual + QStringLiteral(": sus notas nombran [%1] y está en [%2]").arg(notas.join(QStringLiteral(", ")), ficheros.join(QStringLiteral(", ")));
    }
    for (const auto& [clave, ficheros] : enFicheros)
        faltas << QStringLiteral("Adeudo de la factura %1 por %2 € en [%3]: ningún recibo le corresponde")
                      .arg(clave.first).arg(Euros(clave.second), ficheros.join(QStringLiteral(", ")));
}

// Every archive of the backup folders, extracted by arj, holds a sound company file.
void Copias(QStringList& faltas, int& archivos) {
    const QDir copias(QStringLiteral("copias"));
    for (const QString& carpeta : copias.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString archivo = copias.filePath(carpeta + QStringLiteral("/01.arj"));
        if (!QFile::exists(archivo)) continue;
        ++archivos;
        QTemporaryDir destino;
        QProcess arj;
        arj.setStandardInputFile(QProcess::nullDevice());
        arj.start(QStringLiteral("arj"), {QStringLiteral("e"), QStringLiteral("-y"), QStringLiteral("--"), archivo, destino.path() + QLatin1Char('/'), kEmpresa});
        if (!arj.waitForFinished(60000) || arj.exitCode() != 0) {
            faltas << QStringLiteral("Copia %1: arj no la extrae (código %2)").arg(archivo).arg(arj.exitCode());
            continue;
        }
        const QString integridad = Integridad(destino.filePath(kEmpresa));
        if (integridad != QLatin1String("ok")) faltas << QStringLiteral("Copia %1: su %2 no está sano: %3").arg(archivo, kEmpresa, integridad.left(300));
    }
}

}  // namespace

class PruebaEstres : public QObject {
    Q_OBJECT

private slots:
    void tresProgramas() {
        const int segundos = Ajuste("BREVANTILO_ESTRES_SEGUNDOS", 15);
        const int semilla = Ajuste("BREVANTILO_ESTRES_SEMILLA", 20261215);
        qInfo("%d programas, %d s, semilla %d", kProgramas, segundos, semilla);
        pruebas::EmpresaEnEuros({}, pruebas::PlantillaConFilas(QStringLiteral("estres"), FilasEstres));
        gRutaEmpresa = kEmpresa;
        gEstadoRecibos = QStringLiteral("Pendiente");
        gCajaRecibos = 1;
        enlace::CrearTablasQueFaltan(QDir::currentPath());
        QDir().mkpath(QStringLiteral("banco"));
        QDir().mkpath(QStringLiteral("copias"));
        // Each program opens the company itself, with settings of its own.
        CerrarBaseDatosCompartida();
        const QString carpeta = QDir::currentPath();
        std::vector<std::unique_ptr<pruebas::ProgramaRetenido>> programas;
        for (int p = 1; p <= kProgramas; ++p)
            programas.push_back(std::make_unique<pruebas::ProgramaRetenido>(
                [&, p](const std::function<void()>&) {
                    FijarPuntosDeControl({});
                    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, carpeta + QStringLiteral("/config-%1").arg(p));
                    Escritorio escritorio(p, static_cast<std::uint32_t>(semilla) * 7919u + static_cast<std::uint32_t>(p));
                    return escritorio.Trabajar(segundos);
                },
                (segundos + 120) * 1000));
        QStringList faltas;
        for (int p = 1; p <= kProgramas; ++p) {
            const int estado = programas[static_cast<std::size_t>(p - 1)]->Fin();
            if (estado != 0 && estado != 1) faltas << QStringLiteral("El programa %1 no terminó bien (estado %2)").arg(p).arg(estado);
        }

        const Diarios diarios = LeerDiarios();
        for (const QString& r : diarios.resumen) qInfo("%s", qPrintable(r));
        for (const auto& [motivo, n] : diarios.motivos) qInfo("rechazados %d: %s", n, qPrintable(motivo));
        faltas += diarios.fallos;
        const QString integridad = Integridad(kEmpresa);
        if (integridad != QLatin1String("ok")) faltas << QStringLiteral("%1: integrity_check: %2").arg(kEmpresa, integridad.left(300));
        db::BaseDatos bd = db::BaseDatos::Abrir(kEmpresa, true);
        const std::set<std::int32_t> albaranes = Numeros(bd, kCabeceraAlbaranes);
        Albaranes(bd, diarios, faltas);
        NumeracionFacturas(Numeros(bd, kCabeceraFacturas), diarios.facturas, faltas);
        Facturas(bd, albaranes, faltas);
        Recibos(bd, faltas);
        bd.Close();
        int archivos = 0;
        Copias(faltas, archivos);
        qInfo("%zu albaranes, %s, %d copias", albaranes.size(),
              qPrintable(QStringLiteral("%1 facturas").arg(diarios.facturas.size())), archivos);
        for (const QString& f : faltas) qWarning("%s", qPrintable(f));
        QVERIFY2(faltas.isEmpty(), qPrintable(QStringLiteral("%1 invariantes rotos; el primero: %2").arg(faltas.size()).arg(faltas.value(0))));
    }
};

REGISTRAR_PRUEBA(PruebaEstres)

}  // namespace PRUEBA_UNICA

#include "tst_Estres.moc"
