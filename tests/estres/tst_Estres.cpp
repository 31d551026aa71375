// Three programs on one company for a while of random work (delivery notes
// saved, edited and deleted through the document cycle, invoicing runs,
// remittances, the accounting link, backups; invoices deleted with their
// receipts as their window deletes them, receipts corrected through the
// treasury cycle, the company opened again through the opening's checks,
// restores and repairs tried while the others have it open), one of them
// now and then stopped for a while; then the company checked as a whole:
// the file sound, the numbering without gaps or doubles, every note billed
// at most once and its invoice agreeing with it and the corrections, every
// receipt in at most one bank file and every debit a stored receipt's,
// every backup restoring to a sound file, no restore or repair done.
//
// The short run is part of the suite; a long one is
//   BREVANTILO_ESTRES_SEGUNDOS=300 BREVANTILO_ESTRES_SEMILLA=7 ctest --test-dir build -R prueba_estres --output-on-failure
// (its CTest entry and QtTest's watchdog both allow LimiteSegundos of the duration).

#include "documents/VistaGrabada.h"

#include "banking/remesa.h"
#include "company/modCopiaSeguridad.h"
#include "company/modEmpresas.h"
#include "company/modReparacion.h"
#include "core/modMensajes.h"
#include "core/modFormato.h"
#include "core/modTrabajosPendientes.h"
#include "core/modVariablesPublicas.h"
#include "documents/modFacturacion.h"
#include "documents/modNumeracion.h"
#include "documents/modVencimientos.h"
#include "documents/sales_invoice/modFacVentas.h"
#include "interchange/modEnlaceContaplus.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Bloqueo.h"
#include "platform/db/Consulta.h"
#include "platform/db/TextoEspanol.h"
#include "platform/system/Sistema.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/FacturaPropuesta.h"
#include "support/ProgramaRetenido.h"
#include "support/Pruebas.h"
#include "treasury/CicloTesoreria.h"
#include "treasury/motor/VistaTesoreria.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <random>
#include <set>
#include <sqlite3.h>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <unistd.h>

namespace PRUEBA_UNICA {

namespace {

const QString kEmpresa = QStringLiteral("01.MDB");
const QString kAlbaranes = QStringLiteral("Albaranes de Venta");
const QString kCabeceraAlbaranes = QStringLiteral("Cabecera Albaranes de Venta");
const QString kCabeceraFacturas = QStringLiteral("Cabecera Facturas de Venta");
constexpr int kProgramas = 3;
constexpr int kClientes = 4;
constexpr std::int32_t kPorSerie = 100000;
constexpr int kSegundos = 15;  // the suite's run

int Ajuste(const char* variable, int defecto) {
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(variable, &ok);
    return ok && v > 0 ? v : defecto;
}

// How long a run of that many seconds of work may take in all: the company
// made, the programs' last works, their ends and the checks of every backup.
// tests/CMakeLists.txt gives the CTest entry a minute more.
int LimiteSegundos(int segundos) { return std::max(300, 2 * segundos + 240); }

// Clients 1 to 4 with bank data, payment methods of one receipt (1) and of
// 40 % and 60 % (2), so that a receipt is known by its invoice and amount;
// three articles; the creditor's data for the remittances.
void FilasEstres() {
    db::BaseDatos& bd = BaseDatosCompartida();
    // The options each program applies when it opens the company: receipts pending, into cash box 1.
    bd.Execute("UPDATE \"Datos Empresa\" SET \"NIF\" = 'B12345678', \"Domicilio\" = 'Calle Mayor 1', "
               "\"Codigo Postal\" = 27001, \"Poblacion\" = 'Lugo', \"Provincia\" = 'Lugo', \"Estado\" = 'Pendiente', "
               "\"Caja Recibos\" = 1");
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

// What a work found wrong that the program did not say: a fault of its own.
struct Fallo : std::runtime_error {
    explicit Fallo(const QString& texto) : std::runtime_error(texto.toStdString()) {}
};

QString TextoError(const ErrorSistema& e) { return QStringLiteral("Se ha producido el error nº %1. %2").arg(e.Numero()).arg(e.Descripcion()); }

// --- one desk ------------------------------------------------------------------

const QString kFacturas = QStringLiteral("Facturas de Venta");
const QString kRecibos = QStringLiteral("Recibos de Clientes");
// The refusal of a restore or a repair while another program has the company open.
const QString kEnUsoPorOtro = QStringLiteral("El fichero '01.MDB' está siendo utilizado por otro programa");

// The windows of a desk: the delivery notes, the sales invoices (deleted as
// their window deletes them, through the same engine steps) and the client
// receipts. Closed when the desk changes company, restores or repairs, as
// the program closes its windows then, and made anew after.
struct Ventanas {
    // The invoice delete's receipts question, answered by the desk: false, with the reason, stops it.
    using Respuesta = std::function<bool(BajaVencimientos& baja, std::int32_t numero)>;

    explicit Ventanas(Respuesta responder) : baja(&tipos::De(tipos::Movimientos::RecibosClientes)), respuesta(std::move(responder)) {
        vistaAlbaranes.ciclo = &albaranes;
        vistaFacturas.ciclo = &facturas;
        vistaRecibos.ciclo = &recibos;
        albaranes.Cargar();
        facturas.Cargar();
        recibos.Cargar();
    }
    static DatosDocumento DatosFacturas(BajaVencimientos& baja, const Respuesta& responder) {
        DatosDocumento d = DatosFacVentas(kFacturas);
        EliminacionFacVentas(
            d, [&baja, responder](CicloDocumento&, std::int32_t numero) { return responder(baja, numero); },
            [&baja](CicloDocumento& c, std::int32_t numero) { baja.Eliminar(numero, c.textos()[1]); });
        return d;
    }
    // Edits a save or delete left (refused) dropped, as the user would.
    void Descartar() {
        for (CicloDocumento* c : {&albaranes, &facturas})
            if (c->enAlta() || c->modificado()) c->cancela_registro();
        if (recibos.anadiendo() || recibos.modificado()) recibos.cancela_registro();
    }

    BajaVencimientos baja;
    Respuesta respuesta;
    pruebas::VistaGrabada vistaAlbaranes{kAlbaranes};
    CicloDocumento albaranes{vistaAlbaranes, DatosDocVentas(kAlbaranes)};
    pruebas::VistaGrabada vistaFacturas{kFacturas};
    CicloDocumento facturas{vistaFacturas, DatosFacturas(baja, respuesta)};
    pruebas::VistaTesoreria vistaRecibos;
    CicloTesoreria recibos{vistaRecibos, tesoreria::TextosRecibosPagos(kRecibos)};
};

// A program at work: its windows kept open on the note, invoice and receipt
// it showed last, the invoice and the receipts it listed last, all acted on
// a few works later, as a user would.
class Escritorio {
public:
    Escritorio(int numero, std::uint32_t semilla, int avisoAbierta)
        : numero_(numero), azar_(semilla), diario_(QStringLiteral("diario-%1.txt").arg(numero)), avisoAbierta_(avisoAbierta) {
        sistema::Establecer(&escritorio_);
        diario_.open(QIODevice::WriteOnly | QIODevice::Append);
        // The answer of the opening's whole-file check, taken on the event loop.
        FijarPuntosDeControl([this](const QString& paso) {
            if (paso == QLatin1String("empresa comprobada")) comprobada_ = true;
        });
    }
    ~Escritorio() {
        ventanas_.reset();
        FijarPuntosDeControl({});
        sistema::Establecer(&entorno_.sistema);
    }

    int Trabajar(int segundos) {
        // The company opened as the program opens it, before any other work.
        for (int intento = 0; !Abierta(); ++intento) {
            if (intento == kIntentosApertura) return 1;
            Hacer("abrir", [&] { return Abrir(); });
        }
        if (avisoAbierta_ >= 0) {
            const char c = 'a';
            (void)!::write(avisoAbierta_, &c, 1);
        }
        QElapsedTimer reloj;
        reloj.start();
        while (reloj.elapsed() < segundos * 1000LL) {
            // A company that could not be opened is chosen again; windows closed are opened again.
            if (!Abierta()) {
                Hacer("abrir", [&] { return Abrir(); });
                continue;
            }
            if (!ventanas_) {
                Hacer("ventanas", [&] { return AbrirVentanas(); });
                continue;
            }
            const int r = Entre(0, 99);
            if (r < 18) Hacer("alta", [&] { return Alta(); });
            else if (r < 27) Hacer("mostrar", [&] { return Mostrar(); });
            else if (r < 37) Hacer("editar", [&] { return Editar(); });
            else if (r < 43) Hacer("borrar", [&] { return Borrar(); });
            else if (r < 50) Hacer("listar-factura", [&] { return ListarFactura(); });
            else if (r < 57) Hacer("factura", [&] { return FacturarListada(); });
            else if (r < 61) Hacer("facturacion-general", [&] { return FacturacionGeneral(); });
            else if (r < 67) Hacer("listar-recibos", [&] { return ListarRecibos(); });
            else if (r < 74) Hacer("remesa", [&] { return Remesar(); });
            else if (r < 77) Hacer("enlace", [&] { return Enlace(); });
            else if (r < 80) Hacer("copia", [&] { return Copia(); });
            else if (r < 85) Hacer("borrar-factura", [&] { return BorrarFactura(); });
            else if (r < 89) Hacer("ver-recibo", [&] { return VerRecibo(); });
            else if (r < 91) Hacer("vencimiento", [&] { return Vencimiento(); });
            else if (r < 94) {
                // The amount taken from one receipt goes to the other right after, each a save of its own.
                std::optional<std::int32_t> destino;
                Hacer("traspaso-quita", [&] { return TraspasoQuita(destino); });
                if (destino) Hacer("traspaso-pon", [&] { return TraspasoPon(*destino); });
            } else if (r < 96) Hacer("abrir", [&] { return Abrir(); });
            else if (r < 98) Hacer("restaurar", [&] { return Restaurar(); });
            else Hacer("reparar", [&] { return Reparar(); });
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

    bool Abierta() const { return gRutaEmpresa == kEmpresa; }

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
        } catch (const Fallo& e) {
            fallo = QString::fromStdString(e.what());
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
        if (ventanas_) ventanas_->Descartar();
    }

    // A delete asked its question and said nothing else (a refusal before
    // the question, as a note another desk has invoiced since it was shown, is no delete).
    bool SoloLaPregunta() const {
        const QList<ui::MensajeMostrado>& m = entorno_.ui.Mensajes();
        return m.size() == 1 && m.front().texto.startsWith(QStringLiteral("Confirma la eliminación"));
    }

    CicloDocumento& Notas() { return ventanas_->albaranes; }
    pruebas::VistaGrabada& VistaNotas() { return ventanas_->vistaAlbaranes; }

    // One number of those a query of one column gives, at random.
    std::optional<std::int32_t> Azar(const db::SentenciaSql& consulta) {
        db::BaseDatos& bd = BaseDatosCompartida();
        const std::int64_t n = bd.Scalar(db::SentenciaSql("SELECT COUNT(*) FROM (%1)", {consulta})).Entero();
        if (n == 0) return std::nullopt;
        const db::SentenciaSql desde = db::SentenciaSql::Parametro(db::Valor::Largo(Entre(0, static_cast<int>(n - 1))));
        return static_cast<std::int32_t>(bd.Scalar(db::SentenciaSql("%1 ORDER BY 1 LIMIT 1 OFFSET %2", {consulta, desde})).Entero());
    }
    std::optional<std::int32_t> NotaAlAzar() { return Azar("SELECT \"Numero\" FROM \"Cabecera Albaranes de Venta\""); }
    std::int32_t Mostrada() { return Notas().ClavePantalla().value_or(0); }

    void Linea(int fila) {
        LineasDocumento& l = Notas().Lineas();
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
        Notas().anade_registro();
        VistaNotas().Escribir(4, QString::number(Entre(1, kClientes)));
        // A mark of this very note, never given again: a number is reused
        // once its note is deleted, the mark tells the notes apart.
        const QString marca = QStringLiteral("P%1-%2").arg(numero_).arg(++altas_);
        VistaNotas().Escribir(kCajaMarca, marca);
        const int filas = Entre(2, 5);
        for (int f = 0; f < filas; ++f) Linea(f);
        const std::int32_t numero = Mostrada();
        Notas().guarda_registro();
        if (Notas().enAlta()) return {};
        return Hecho({QStringLiteral("alta %1 %2").arg(numero).arg(marca)});
    }

    Resultado Mostrar() {
        const std::optional<std::int32_t> n = NotaAlAzar();
        if (!n) return {};
        Notas().MostrarNumero(*n);
        return {};
    }

    // The note shown, maybe some works ago, changed and saved.
    Resultado Editar() {
        const std::int32_t numero = Mostrada();
        if (numero == 0 || Notas().Lineas().Filas() == 0) return {};
        const int fila = Entre(0, Notas().Lineas().Filas() - 1);
        Notas().Lineas().PonerTexto(fila, lineas::kCantidad, QString::number(Entre(1, 9)));
        VistaNotas().Escribir(4, VistaNotas().Texto(4));
        if (!Notas().modificado()) return {};
        Notas().guarda_registro();
        if (Notas().modificado()) return {};
        return Hecho({QStringLiteral("edicion %1").arg(numero)});
    }

    // The note shown, maybe some works ago, deleted (the question answered Sí).
    Resultado Borrar() {
        const std::int32_t numero = Mostrada();
        const QString marca = VistaNotas().Texto(kCajaMarca);
        if (numero == 0) {
            entorno_.ui.Limpiar();
            return {};
        }
        Notas().elimina_registro();
        // Told of anything but the question, the user takes it as not deleted.
        if (!SoloLaPregunta()) return {};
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
        if (r.correcto) {
            hechas_ << carpeta;
            return Hecho({QStringLiteral("copia %1").arg(carpeta)});
        }
        if (EsRechazo(r.mensaje)) return Rechazado(r.mensaje);
        throw Fallo(r.mensaje);
    }

    // The company chosen again, as the program changes company: its windows
    // closed first, the file opened through the opening's checks and the
    // whole-file check's answer taken before the windows open again. A
    // sound file called damaged is a fault, and so is a check that never answers.
    Resultado Abrir() {
        ventanas_.reset();
        comprobada_ = false;
        if (!AbrirEmpresaComo(kEmpresa, QStringLiteral("1 - CARPINTERIA DE PRUEBAS"))) {
            // Closed: the refusal or the damage message is the work's.
            if (entorno_.ui.Mensajes().isEmpty()) throw Fallo(QStringLiteral("no se ha abierto y nada lo dice"));
            return {};
        }
        // The whole-file check answers on the event loop.
        QEventLoop bucle;
        QTimer latido;
        QObject::connect(&latido, &QTimer::timeout, &bucle, [&] {
            if (comprobada_ || espera_.hasExpired(kEsperaComprobacion)) bucle.quit();
        });
        espera_.start();
        latido.start(20);
        bucle.exec();
        if (!comprobada_) throw Fallo(QStringLiteral("la comprobación completa de la empresa no ha respondido"));
        if (gRutaEmpresa != kEmpresa) return {};
        return Hecho({});
    }

    // The desk's windows, each loaded on its table.
    Resultado AbrirVentanas() {
        ventanas_ = std::make_unique<Ventanas>(Responder());
        return {};
    }

    // --- invoices deleted --------------------------------------------------------------

    // The careful user's answer to the receipts question: yes only when
    // every receipt is pending and free there too; a receipt another desk's
    // remittance holds is told, and the delete stops.
    Ventanas::Respuesta Responder() {
        return [this](BajaVencimientos& baja, std::int32_t numero) {
            const std::vector<VencimientoGuardado> guardados = baja.Preguntar(numero);
            if (const QStringList tomados = VencimientosTomados(guardados); !tomados.isEmpty()) {
                motivo_ = FraseNoEliminable(*baja.Tabla(), tomados);
                return false;
            }
            if (const QString pagados = FraseVencimientosPagados(*baja.Tabla(), guardados); !pagados.isEmpty()) {
                motivo_ = pagados + QStringLiteral(" al preguntar");
                return false;
            }
            baja.Responder(true);
            return true;
        };
    }

    // An invoice, most often the last one, shown and deleted with its
    // receipts, when the user sees them all pending before starting.
    Resultado BorrarFactura() {
        const std::optional<std::int32_t> numero =
            Entre(0, 9) < 6 ? Azar("SELECT \"Numero\" FROM \"Cabecera Facturas de Venta\" "
                                   "WHERE \"Numero\" = (SELECT MAX(\"Numero\") FROM \"Cabecera Facturas de Venta\")")
                            : Azar("SELECT \"Numero\" FROM \"Cabecera Facturas de Venta\"");
        CicloDocumento& facturas = ventanas_->facturas;
        if (!numero || !facturas.MostrarNumero(*numero)) return {};
        const std::vector<VencimientoGuardado> vistos = LeerVencimientosGuardados(*ventanas_->baja.Tabla(), *numero);
        if (vistos.empty() || std::any_of(vistos.begin(), vistos.end(), [](const VencimientoGuardado& g) { return !g.libre; })) return {};
        motivo_.clear();
        entorno_.ui.Responder(ui::Respuesta::Si);
        facturas.elimina_registro();
        if (!motivo_.isEmpty()) return Rechazado(motivo_);
        if (!SoloLaPregunta()) return {};
        return Hecho({QStringLiteral("baja-factura %1").arg(*numero)});
    }

    // --- receipts corrected ------------------------------------------------------------

    CicloTesoreria& Recibos() { return ventanas_->recibos; }
    pruebas::VistaTesoreria& VistaRecibos() { return ventanas_->vistaRecibos; }

    Resultado VerRecibo() {
        const std::optional<std::int32_t> n = Azar("SELECT \"Numero Recibo\" FROM \"Recibos de Clientes\" WHERE \"Estado\" = 'Pendiente'");
        if (n) Recibos().MostrarCodigo(QString::number(*n));
        return {};
    }

    // The receipt on screen as the user reads it: its number, invoice and amount in cents; none unless pending.
    struct ReciboVisto {
        std::int32_t numero = 0, factura = 0;
        std::int64_t centimos = 0;
    };
    std::optional<ReciboVisto> Visto() {
        pruebas::VistaTesoreria& v = VistaRecibos();
        if (v.Texto(tesoreria::kEstado) != QLatin1String("Pendiente")) return std::nullopt;
        ReciboVisto r;
        r.numero = ALargo(v.Texto(tesoreria::recibo::kClave));
        r.factura = tesoreria::EnlaceEscrito(v.Texto(tesoreria::recibo::kSerie), v.Texto(tesoreria::recibo::kSecuencia));
        r.centimos = std::llround(ADoble(v.Texto(tesoreria::recibo::kImporte)) * 100);
        if (r.numero == 0 || r.factura == 0) return std::nullopt;
        return r;
    }

    // The shown receipt saved with what the user typed and its own mark in
    // its observations, which the check finds it by; the journal says by how
    // much its amount moved. Nothing when the save was refused.
    Resultado GuardarRecibo(const ReciboVisto& r, std::int64_t centimos, const std::function<void()>& escribir) {
        pruebas::VistaTesoreria& v = VistaRecibos();
        const QString marca = QStringLiteral("C%1-%2").arg(numero_).arg(++correcciones_);
        escribir();
        if (centimos != r.centimos) v.Escribir(tesoreria::recibo::kImporte, FormatearValor(db::Valor(centimos / 100.0), gMonedaPrincipal));
        v.Escribir(tesoreria::recibo::kObservaciones, v.Texto(tesoreria::recibo::kObservaciones) + QStringLiteral(" [%1]").arg(marca));
        Recibos().guarda_registro();
        if (Recibos().modificado()) return {};
        return Hecho({QStringLiteral("recibo %1 %2 %3 %4").arg(marca).arg(r.factura).arg(r.numero).arg(centimos - r.centimos)});
    }

    // The receipt shown, maybe some works ago, due on another day.
    Resultado Vencimiento() {
        const std::optional<ReciboVisto> r = Visto();
        if (!r) return {};
        const QString dia = QDate::currentDate().addDays(Entre(1, 90)).toString(QStringLiteral("dd-MM-yyyy"));
        return GuardarRecibo(*r, r->centimos, [&] { VistaRecibos().Escribir(tesoreria::recibo::kVencimiento, dia); });
    }

    // Part of the amount of the receipt shown, maybe some works ago, taken
    // off it; destino is the receipt of the same invoice, pending now, that
    // the part goes to next.
    Resultado TraspasoQuita(std::optional<std::int32_t>& destino) {
        const std::optional<ReciboVisto> r = Visto();
        if (!r || r->centimos < 2) return {};
        const std::optional<std::int32_t> otro =
            Azar(db::SentenciaSql("SELECT \"Numero Recibo\" FROM \"Recibos de Clientes\" WHERE \"Estado\" = 'Pendiente' AND \"Factura\" = %1 "
                                  "AND \"Numero Recibo\" <> %2",
                                  {db::SentenciaSql::Parametro(db::Valor::Largo(r->factura)),
                                   db::SentenciaSql::Parametro(db::Valor::Largo(r->numero))}));
        if (!otro) return {};
        traspaso_ = Entre(1, static_cast<int>(std::min<std::int64_t>(r->centimos - 1, 5000)));
        Resultado hecho = GuardarRecibo(*r, r->centimos - traspaso_, [] {});
        if (hecho.estado == Resultado::Hecho) destino = *otro;
        return hecho;
    }

    Resultado TraspasoPon(std::int32_t destino) {
        Recibos().MostrarCodigo(QString::number(destino));
        const std::optional<ReciboVisto> r = Visto();
        // Charged or gone since: the part stays off, as the journal says.
        if (!r || r->numero != destino) return Rechazado(QStringLiteral("el recibo ya no está pendiente"));
        return GuardarRecibo(*r, r->centimos + traspaso_, [] {});
    }

    // --- restores and repairs ----------------------------------------------------------

    // A backup this desk made restored, its windows closed first (opened
    // again by the next work): refused, changing nothing, while another
    // program has the company open.
    Resultado Restaurar() {
        if (hechas_.isEmpty()) return {};
        const QString carpeta = hechas_.at(Entre(0, static_cast<int>(hechas_.size()) - 1));
        ventanas_.reset();
        const copias::Resultado r = copias::RestaurarCopia(carpeta, kEmpresa);
        if (r.correcto) throw Fallo(QStringLiteral("restaurada %1 con la empresa abierta en otros programas").arg(carpeta));
        if (r.mensaje != kEnUsoPorOtro + QStringLiteral(". No se ha restaurado la copia.")) throw Fallo(r.mensaje);
        return Rechazado(r.mensaje);
    }

    // The repair's claim and steps, its windows closed first (opened again
    // by the next work): refused, changing nothing, while another program
    // has the company open.
    Resultado Reparar() {
        ventanas_.reset();
        CerrarBaseDatosCompartida();
        bool danado = false;
        QString motivo;
        try {
            RepararFichero(gRutaEmpresa, kCopiaReparacion, danado);
        } catch (const ErrorSistema& e) {
            motivo = e.Descripcion();
        }
        if (motivo.isEmpty()) throw Fallo(QStringLiteral("reparada con la empresa abierta en otros programas"));
        if (motivo != kEnUsoPorOtro) throw Fallo(motivo);
        return Rechazado(motivo);
    }

    int numero_;
    std::mt19937 azar_;
    QFile diario_;
    int avisoAbierta_;  // told once the company is first open
    pruebas::Entorno entorno_;
    sistema::SistemaEscritorio escritorio_;
    std::unique_ptr<Ventanas> ventanas_;
    std::optional<DatosFactura> listada_;
    std::vector<ReciboRemesa> listados_;
    QStringList hechas_;  // the backups made
    QString motivo_;      // why the receipts question stopped a delete
    std::int64_t traspaso_ = 0;
    bool comprobada_ = false;
    QElapsedTimer espera_;
    static constexpr qint64 kEsperaComprobacion = 60000;
    static constexpr int kIntentosApertura = 100;
    int remesas_ = 0, copias_ = 0, altas_ = 0, correcciones_ = 0, fallos_ = 0;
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

// A receipt's save as its journal line tells it: the invoice and the
// receipt, by how many cents its amount moved, and the program.
struct Correccion {
    std::int32_t factura = 0, recibo = 0;
    std::int64_t centimos = 0;
    QString programa;
};

// What the programs' journals say they did: the numbers each says it stored
// or deleted, by program.
struct Diarios {
    std::map<QString, std::pair<std::int32_t, QString>> altas;  // by mark: the number and the program
    std::map<QString, QStringList> bajas;                       // by mark: the programs
    std::map<std::int32_t, QStringList> facturas, bajasFacturas;  // by number: the programs that created or deleted one
    std::map<QString, Correccion> correcciones;                  // by the mark in the receipt's observations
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
            else if (clase == QLatin1String("baja-factura")) d.bajasFacturas[numero] << programa;
            else if (clase == QLatin1String("recibo"))
                d.correcciones[linea.section(QLatin1Char(' '), 1, 1)] = {linea.section(QLatin1Char(' '), 2, 2).toInt(),
                                                                      linea.section(QLatin1Char(' '), 3, 3).toInt(),
                                                                      linea.section(QLatin1Char(' '), 4, 4).toLongLong(), programa};
            else if (clase == QLatin1String("fallo")) d.fallos << programa + QStringLiteral(": ") + linea;
            if (clase == QLatin1String("hecho") || clase == QLatin1String("rechazo") || clase == QLatin1String("fallo"))
                ++cuentas[linea.section(QLatin1Char(' '), 0, 1)];
            // Why works were refused, numbers left out, so that like reasons add up.
            static const QRegularExpression cifras(QStringLiteral("\\d+"));
            if (clase == QLatin1String("rechazo")) ++d.motivos[linea.section(QLatin1Char(' '), 1).left(240).replace(cifras, QStringLiteral("#"))];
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

// Every invoice stored is one a run said it created, and every number as
// often created as deleted, but the stored one once more; a number is given
// again only once its invoice is deleted, and none below the highest is
// skipped (a deleted one is none skipped).
void NumeracionFacturas(const std::set<std::int32_t>& guardadas, const Diarios& d, QStringList& faltas) {
    std::set<std::int32_t> numeros = guardadas;
    for (const auto& [n, programas] : d.facturas) numeros.insert(n);
    for (const std::int32_t n : numeros) {
        const auto creada = d.facturas.find(n);
        const auto borrada = d.bajasFacturas.find(n);
        const QStringList creadas = creada == d.facturas.end() ? QStringList{} : creada->second;
        const QStringList borradas = borrada == d.bajasFacturas.end() ? QStringList{} : borrada->second;
        const bool guardada = guardadas.count(n) > 0;
        if (creadas.isEmpty()) faltas << QStringLiteral("Factura %1: guardada sin que ningún programa la creara").arg(n);
        else if (creadas.size() - borradas.size() != (guardada ? 1 : 0))
            faltas << QStringLiteral("Factura %1: creada según [%2], borrada según [%3], %4 guardada")
                          .arg(n)
                          .arg(creadas.join(QStringLiteral(", ")), borradas.join(QStringLiteral(", ")),
                               guardada ? QStringLiteral("y") : QStringLiteral("no"));
    }
    for (const auto& [n, programas] : d.bajasFacturas)
        if (!d.facturas.count(n)) faltas << QStringLiteral("Factura %1: borrada según [%2] sin que nadie la creara").arg(n).arg(programas.join(QStringLiteral(", ")));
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

// The receipts' corrections against the journals, each known by its mark in
// the receipt's observations: every mark stored is one a save said it
// stored, on that very receipt of that invoice; every save said stored is
// still there, unless its invoice was deleted with its receipts. The answer:
// by how many cents the corrections moved each invoice's receipts.
std::map<std::int32_t, std::int64_t> Correcciones(db::BaseDatos& bd, const Diarios& d, QStringList& faltas) {
    static const QRegularExpression marca(QStringLiteral("\\[(C\\d+-\\d+)\\]"));
    std::map<std::int32_t, std::int64_t> movido;
    std::set<QString> guardadas;
    db::Consulta r(bd, "SELECT \"Numero Recibo\", \"Factura\", \"Observaciones\" FROM \"Recibos de Clientes\"");
    while (r.Paso()) {
        const auto recibo = static_cast<std::int32_t>(r.Entero(0));
        const auto factura = static_cast<std::int32_t>(r.Entero(1));
        for (auto it = marca.globalMatch(r.Columna(2).Texto()); it.hasNext();) {
            const QString m = it.next().captured(1);
            guardadas.insert(m);
            const auto c = d.correcciones.find(m);
            if (c == d.correcciones.end())
                faltas << QStringLiteral("Recibo %1 (factura %2): guardado con la marca %3 sin que ningún programa dijera guardarlo").arg(recibo).arg(factura).arg(m);
            else if (c->second.factura != factura || c->second.recibo != recibo)
                faltas << QStringLiteral("Recibo %1 (factura %2): lleva la marca %3, que %4 guardó en el recibo %5 de la factura %6")
                              .arg(recibo).arg(factura).arg(m, c->second.programa).arg(c->second.recibo).arg(c->second.factura);
            else movido[factura] += c->second.centimos;
        }
    }
    for (const auto& [m, c] : d.correcciones)
        if (!guardadas.count(m) && !d.bajasFacturas.count(c.factura))
            faltas << QStringLiteral("Recibo %1 (factura %2): %3 lo guardó con la marca %4 y ya no la lleva, sin que nadie borrara su factura")
                          .arg(c.recibo).arg(c.factura).arg(c.programa, m);
    return movido;
}

// The invoices' notes and marks, the invoices' receipts against their notes'
// figures and what the corrections moved, every receipt of a stored invoice.
void Facturas(db::BaseDatos& bd, const std::set<std::int32_t>& albaranes, const std::map<std::int32_t, std::int64_t>& movido,
              QStringList& faltas) {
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
        const auto m = movido.find(factura);
        const std::int64_t corregido = m == movido.end() ? 0 : m->second;
        std::int64_t recibos = 0;
        int n = 0;
        db::Consulta r(bd, "SELECT \"Importe\" FROM \"Recibos de Clientes\" WHERE \"Factura\" = ?", {db::Valor::Largo(factura)});
        while (r.Paso()) {
            recibos += Centimos(r.Doble(0));
            ++n;
        }
        if (n == 0 || recibos != total + corregido)
            faltas << QStringLiteral("Factura %1: %2 recibos por %3 € y sus albaranes (%4) suman %5 €, corregidos en %6 €")
                          .arg(factura).arg(n).arg(Euros(recibos), notas.join(QStringLiteral(", ")), Euros(total), Euros(corregido));
    }
    // A deleted invoice took its receipts with it.
    db::Consulta huerfanos(bd, "SELECT \"Numero Recibo\", \"Factura\" FROM \"Recibos de Clientes\" WHERE \"Factura\" NOT IN "
                               "(SELECT \"Numero\" FROM \"Cabecera Facturas de Venta\")");
    while (huerfanos.Paso())
        faltas << QStringLiteral("Recibo %1: su factura %2 no existe").arg(huerfanos.Entero(0)).arg(huerfanos.Entero(1));
}

// Every receipt in at most one bank file, marked iff it is in one and
// noted with that file; every debit of a file a stored receipt's, by its
// invoice, client and amount.
void Recibos(db::BaseDatos& bd, QStringList& faltas) {
    // The debits of every file by invoice, client (its name's number) and amount in cents.
    using Adeudo = std::tuple<std::int64_t, std::int64_t, std::int64_t>;
    std::map<QString, std::multiset<Adeudo>> enFicheros;
    const QDir banco(QStringLiteral("banco"));
    for (const QString& nombre : banco.entryList(QDir::Files, QDir::Name)) {
        QFile f(banco.filePath(nombre));
        if (!f.open(QIODevice::ReadOnly)) continue;
        for (QByteArray b : f.readAll().split('\n')) {
            const QString registro = QString::fromLatin1(b.trimmed());
            if (!registro.startsWith(QLatin1String("03"))) continue;
            const std::int64_t importe = registro.mid(88, 11).toLongLong();
            const std::int64_t cliente = registro.mid(118, 70).trimmed().section(QLatin1Char(' '), -1).toLongLong();
            const QString concepto = registro.mid(441, 140).trimmed();
            enFicheros[nombre].insert({concepto.section(QLatin1Char(' '), -1).toLongLong(), cliente, importe});
        }
    }
    static const QRegularExpression nota(QStringLiteral("Con el nombre de fichero: '([^']*)'"));
    db::Consulta r(bd, "SELECT \"Numero Recibo\", \"Factura\", \"Cliente\", \"Importe\", \"Estado\", \"Observaciones\" "
                       "FROM \"Recibos de Clientes\"");
    while (r.Paso()) {
        const std::int64_t numero = r.Entero(0), factura = r.Entero(1), cliente = r.Entero(2), importe = Centimos(r.Doble(3));
        const QString estado = r.Columna(4).Texto();
        QStringList notas;
        for (auto it = nota.globalMatch(r.Columna(5).Texto()); it.hasNext();) notas << it.next().captured(1);
        notas.sort();
        const QString cual = QStringLiteral("Recibo %1 (factura %2, cliente %3, %4 €)").arg(numero).arg(factura).arg(cliente).arg(Euros(importe));
        if (notas.size() > 1) faltas << cual + QStringLiteral(": sus notas nombran %1 ficheros del banco (%2)").arg(notas.size()).arg(notas.join(QStringLiteral(", ")));
        if ((estado == QLatin1String("Remesa")) != !notas.isEmpty())
            faltas << cual + QStringLiteral(": estado «%1» y sus notas nombran [%2]").arg(estado, notas.join(QStringLiteral(", ")));
        for (const QString& fichero : notas) {
            auto& adeudos = enFicheros[fichero];
            const auto it = adeudos.find({factura, cliente, importe});
            if (it == adeudos.end()) faltas << cual + QStringLiteral(": sus notas nombran %1 y su adeudo no está en él").arg(fichero);
            else adeudos.erase(it);
        }
    }
    for (const auto& [fichero, adeudos] : enFicheros)
        for (const auto& [factura, cliente, importe] : adeudos)
            faltas << QStringLiteral("Adeudo de la factura %1, cliente %2, por %3 € en %4: ningún recibo guardado le corresponde")
                          .arg(factura).arg(cliente).arg(Euros(importe), fichero);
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

// Waits until n bytes came through fd (one a program that opened the company), at most ms in all; the bytes read.
int EsperarAvisos(int fd, int n, int ms) {
    QElapsedTimer reloj;
    reloj.start();
    int leidos = 0;
    while (leidos < n && !reloj.hasExpired(ms)) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(ms - reloj.elapsed())) <= 0) continue;
        char c;
        const ssize_t r = ::read(fd, &c, 1);
        if (r == 0) break;  // every program gone
        if (r == 1) ++leidos;
    }
    return leidos;
}

}  // namespace

class PruebaEstres : public QObject {
    Q_OBJECT

public:
    PruebaEstres() {
        // QtTest's own watchdog gives a test function QTEST_FUNCTION_TIMEOUT
        // (5 minutes unless set), read as each function starts (Qt 6.4): set
        // before the first one, a long run gets the bound of its duration.
        const qint64 ms = LimiteSegundos(Ajuste("BREVANTILO_ESTRES_SEGUNDOS", kSegundos)) * 1000LL;
        bool ok = false;
        const int dado = qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT", &ok);
        if (!ok || dado < ms) qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(ms));
    }

private slots:
    void tresProgramas() {
        const int segundos = Ajuste("BREVANTILO_ESTRES_SEGUNDOS", kSegundos);
        const int semilla = Ajuste("BREVANTILO_ESTRES_SEMILLA", 20261215);
        qInfo("%d programas, %d s, semilla %d", kProgramas, segundos, semilla);
        pruebas::EmpresaEnEuros({}, pruebas::PlantillaConFilas(QStringLiteral("estres"), FilasEstres));
        gRutaEmpresa = kEmpresa;
        enlace::CrearTablasQueFaltan(QDir::currentPath());
        QDir().mkpath(QStringLiteral("banco"));
        QDir().mkpath(QStringLiteral("copias"));
        // Each program opens the company itself, with settings of its own.
        CerrarBaseDatosCompartida();
        gRutaEmpresa.clear();
        // Until every program has it open, this one has it open too: no
        // restore or repair may find it free while the others start.
        db::Bloqueo reclamo = db::Bloqueo::Reclamo(kEmpresa);
        int abiertas[2];
        QVERIFY(::pipe(abiertas) == 0);
        const QString carpeta = QDir::currentPath();
        QElapsedTimer reloj;
        reloj.start();
        std::vector<std::unique_ptr<pruebas::ProgramaRetenido>> programas;
        for (int p = 1; p <= kProgramas; ++p)
            programas.push_back(std::make_unique<pruebas::ProgramaRetenido>(
                [&, p](const std::function<void()>& retener) {
                    ::close(abiertas[0]);
                    FijarPuntosDeControl({});
                    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, carpeta + QStringLiteral("/config-%1").arg(p));
                    int estado = 1;
                    {
                        Escritorio escritorio(p, static_cast<std::uint32_t>(semilla) * 7919u + static_cast<std::uint32_t>(p), abiertas[1]);
                        estado = escritorio.Trabajar(segundos);
                    }
                    // The company stays open until every program is done:
                    // a restore or repair of another never finds it free.
                    retener();
                    return estado;
                },
                (segundos + 120) * 1000));
        ::close(abiertas[1]);
        QStringList faltas;
        if (const int n = EsperarAvisos(abiertas[0], kProgramas, 120000); n != kProgramas)
            faltas << QStringLiteral("Solo %1 de los %2 programas abrieron la empresa").arg(n).arg(kProgramas);
        ::close(abiertas[0]);
        reclamo.Soltar();
        // Now and then one program is stopped for a while, as a loaded system
        // holds one up: the others go on, and nothing may break.
        std::mt19937 azar(static_cast<std::uint32_t>(semilla));
        const auto entre = [&](int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(azar); };
        int detenciones = 0;
        qint64 detenido = 0;
        for (;;) {
            const int pausa = entre(1000, 4000), parada = entre(500, 3000);
            if (reloj.elapsed() + pausa + parada >= segundos * 1000LL) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(pausa));
            pruebas::ProgramaRetenido& p = *programas[static_cast<std::size_t>(entre(0, kProgramas - 1))];
            p.Detener();
            std::this_thread::sleep_for(std::chrono::milliseconds(parada));
            p.Reanudar();
            ++detenciones;
            detenido += parada;
        }
        for (int p = 1; p <= kProgramas; ++p)
            if (!programas[static_cast<std::size_t>(p - 1)]->Retenido())
                faltas << QStringLiteral("El programa %1 no llegó al final de su trabajo").arg(p);
        for (int p = 1; p <= kProgramas; ++p) {
            const int estado = programas[static_cast<std::size_t>(p - 1)]->Fin();
            if (estado != 0 && estado != 1) faltas << QStringLiteral("El programa %1 no terminó bien (estado %2)").arg(p).arg(estado);
        }

        const Diarios diarios = LeerDiarios();
        qInfo("%d detenciones de un programa, %.1f s en total", detenciones, detenido / 1000.0);
        for (const QString& r : diarios.resumen) qInfo("%s", qPrintable(r));
        for (const auto& [motivo, n] : diarios.motivos) qInfo("rechazados %d: %s", n, qPrintable(motivo));
        faltas += diarios.fallos;
        const QString integridad = Integridad(kEmpresa);
        if (integridad != QLatin1String("ok")) faltas << QStringLiteral("%1: integrity_check: %2").arg(kEmpresa, integridad.left(300));
        db::BaseDatos bd = db::BaseDatos::Abrir(kEmpresa, true);
        const std::set<std::int32_t> albaranes = Numeros(bd, kCabeceraAlbaranes);
        Albaranes(bd, diarios, faltas);
        NumeracionFacturas(Numeros(bd, kCabeceraFacturas), diarios, faltas);
        Facturas(bd, albaranes, Correcciones(bd, diarios, faltas), faltas);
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
