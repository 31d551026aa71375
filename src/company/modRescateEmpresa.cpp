#include "company/modRescateEmpresa.h"

#include "core/Opciones.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "platform/db/Espacio.h"
#include "platform/system/FicherosCompartidos.h"
#include "platform/system/PuntosDeControl.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <iterator>
#include <limits>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

using NumeroFila = std::int64_t;  // a row's number in its table (its rowid)
constexpr NumeroFila kPrimera = std::numeric_limits<NumeroFila>::min();
constexpr NumeroFila kUltima = std::numeric_limits<NumeroFila>::max();

// A read the damaged file refuses (a bad page, a row that does not decode);
// anything else (a full disk, another program's lock) stops the rescue.
bool EsDano(const ErrorSistema& e) { return e.Numero() == db::error::FormatoNoReconocido; }

// The number halfway between two, whatever their distance.
NumeroFila Medio(NumeroFila desde, NumeroFila hasta) {
    const std::uint64_t distancia = static_cast<std::uint64_t>(hasta) - static_cast<std::uint64_t>(desde);
    return static_cast<NumeroFila>(static_cast<std::uint64_t>(desde) + distancia / 2);
}

QString Filas(std::uint64_t n) { return n == 1 ? QStringLiteral("1 fila") : QStringLiteral("%1 filas").arg(n); }

// The rows read in order from a number on, up to the first that does not read.
struct Tramo {
    std::vector<NumeroFila> filas;
    bool roto = false;  // a row did not read: the rows after it were not tried
};

// Numbers of rows that could not be read, from desde to hasta: the rows that
// lie there are lost. abierto when nothing bounds them: the bad pages reach
// the table's last one, or come before its first row that reads (a row is
// numbered by the moment it was made, so no number is too low to be one).
struct Hueco {
    NumeroFila desde = 0, hasta = 0;
    bool abierto = false;
};

// One table of the damaged file and its copy in the new file, which keeps
// each row's number. The damaged file is read on a connection of its own: a
// read the engine finds bad inside a transaction bars that connection's
// writes until the transaction ends. The new file's connection, with the
// damaged file attached, copies only rows that read there, so it never
// meets a bad page; the read connection's open transaction keeps the file
// in one state for both.
class TablaRescatada {
public:
    TablaRescatada(db::BaseDatos& lectura, db::BaseDatos& nuevo, const db::DefinicionTabla& def, const QString& alias)
        : lectura_(lectura), nuevo_(nuevo), nombre_(def.nombre), tabla_(db::Identificador::De(def.nombre)),
          adjunta_(db::Identificador::De(alias, def.nombre)), destino_(db::Identificador::De(QStringLiteral("main"), def.nombre)) {
        std::vector<db::SentenciaSql> campos;
        for (const db::DefinicionCampo& c : def.campos) campos.emplace_back(db::Identificador::De(c.nombre));
        columnas_ = db::SentenciaSql::Unir(campos, ", ");
    }

    // Copies what reads; the rows lost said as the report says them, empty
    // when none was.
    QString Rescatar() {
        if (Sana()) {
            // Read whole by the engine's own check: copied in one statement.
            nuevo_.Execute(db::SentenciaSql("INSERT INTO %1 (rowid, %2) SELECT rowid, %2 FROM %3", {destino_, columnas_, adjunta_}));
            return {};
        }
        PorTramos();
        return Perdidas();
    }

private:
    // Whether the engine's check finds the table and its indexes sound.
    bool Sana() {
        try {
            return lectura_.Scalar(db::SentenciaSql("PRAGMA quick_check(%1)", {tabla_})).Texto() == QLatin1String("ok");
        } catch (const ErrorSistema& e) {
            if (!EsDano(e)) throw;
            return false;
        }
    }

    // The rows from desde on (below hasta when given) in their order, read
    // without the indexes, until one does not read or comes out of order (a
    // page that is not the table's own).
    Tramo Leer(NumeroFila desde, std::optional<NumeroFila> hasta) {
        Tramo t;
        try {
            const db::SentenciaSql desdeSql = db::SentenciaSql::Parametro(db::Valor::Largo(desde));
            db::Consulta c(lectura_, hasta ? db::SentenciaSql("SELECT rowid, %1 FROM %2 NOT INDEXED WHERE rowid >= %3 AND rowid < %4 ORDER BY rowid",
                                                              {columnas_, tabla_, desdeSql, db::SentenciaSql::Parametro(db::Valor::Largo(*hasta))})
                                           : db::SentenciaSql("SELECT rowid, %1 FROM %2 NOT INDEXED WHERE rowid >= %3 ORDER BY rowid",
                                                              {columnas_, tabla_, desdeSql}));
            while (c.Paso()) {
                const NumeroFila fila = c.Entero(0);
                if (!t.filas.empty() && fila <= t.filas.back()) {
                    t.roto = true;
                    break;
                }
                t.filas.push_back(fila);
            }
        } catch (const ErrorSistema& e) {
            if (!EsDano(e)) throw;
            t.roto = true;
        }
        return t;
    }

    // The first row from desde on reads (or there is none): true exactly
    // when desde lies past the numbers a bad page of the table covers.
    bool SeLee(NumeroFila desde) {
        try {
            db::Consulta c(lectura_, db::SentenciaSql("SELECT rowid, %1 FROM %2 NOT INDEXED WHERE rowid >= %3 ORDER BY rowid LIMIT 1",
                                                      {columnas_, tabla_, db::SentenciaSql::Parametro(db::Valor::Largo(desde))}));
            c.Paso();
            return true;
        } catch (const ErrorSistema& e) {
            if (!EsDano(e)) throw;
            return false;
        }
    }

    // Copies the n rows Leer read from desde on. The limit ends the read at
    // the last of them, before the engine steps on to the page that failed.
    void Copiar(NumeroFila desde, std::size_t n) {
        if (n == 0) return;
        nuevo_.Execute(db::SentenciaSql("INSERT INTO %1 (rowid, %2) SELECT rowid, %2 FROM %3 NOT INDEXED WHERE rowid >= %4 ORDER BY rowid LIMIT %5",
                                        {destino_, columnas_, adjunta_, db::SentenciaSql::Parametro(db::Valor::Largo(desde)),
                                         db::SentenciaSql::Parametro(db::Valor::Largo(static_cast<std::int64_t>(n)))}));
    }

    // The table read in order; past a row or page that does not read, the
    // rows resume at the first number whose seek no longer meets it, found
    // by halving: the numbers a bad page covers are one run.
    void PorTramos() {
        NumeroFila desde = kPrimera;
        for (;;) {
            const Tramo t = Leer(desde, std::nullopt);
            Copiar(desde, t.filas.size());
            leidas_.insert(leidas_.end(), t.filas.begin(), t.filas.end());
            if (!t.roto || (!t.filas.empty() && t.filas.back() == kUltima)) return;
            Hueco h;
            h.desde = t.filas.empty() ? desde : t.filas.back() + 1;
            // A row out of order is left out, and the next ones read.
            if (!t.filas.empty() && SeLee(h.desde)) {
                desde = h.desde;
                continue;
            }
            h.abierto = leidas_.empty();
            if (!SeLee(kUltima)) {
                // The bad pages reach the table's last one.
                h.hasta = kUltima;
                h.abierto = true;
                huecos_.push_back(h);
                return;
            }
            NumeroFila malo = h.desde, bueno = kUltima;
            for (NumeroFila medio = Medio(malo, bueno); medio != malo; medio = Medio(malo, bueno))
                (SeLee(medio) ? bueno : malo) = medio;
            h.hasta = bueno - 1;
            huecos_.push_back(h);
            desde = bueno;
        }
    }

    // The numbers of the table's rows as one of its indexes holds them, when
    // it reads whole and holds each row once.
    std::optional<std::vector<NumeroFila>> FilasDelIndice(const QString& indice) {
        std::vector<NumeroFila> r;
        try {
            db::Consulta c(lectura_, db::SentenciaSql("SELECT rowid FROM %1 INDEXED BY %2", {tabla_, db::Identificador::De(indice)}));
            while (c.Paso()) r.push_back(c.Entero(0));
        } catch (const ErrorSistema& e) {
            if (!EsDano(e)) throw;
            return std::nullopt;
        }
        std::sort(r.begin(), r.end());
        if (std::adjacent_find(r.begin(), r.end()) != r.end()) return std::nullopt;
        return r;
    }

    // The indexes of the table that cover every row.
    QStringList Indices() {
        QStringList r;
        db::Consulta c(lectura_, db::SentenciaSql("PRAGMA index_list(%1)", {tabla_}));
        while (c.Paso())
            if (c.Entero(4) == 0) r << c.Texto(1);
        return r;
    }

    // The rows lost, counted by the first index that reads whole and holds
    // every row read; the rows it holds that the halving stepped over (a
    // sound page between two bad ones) are read first. Without one, the
    // numbers the bad pages covered bound the count.
    QString Perdidas() {
        for (const QString& indice : Indices()) {
            const std::optional<std::vector<NumeroFila>> todas = FilasDelIndice(indice);
            if (!todas || !std::includes(todas->begin(), todas->end(), leidas_.begin(), leidas_.end())) continue;
            std::vector<NumeroFila> faltan;
            std::set_difference(todas->begin(), todas->end(), leidas_.begin(), leidas_.end(), std::back_inserter(faltan));
            std::vector<NumeroFila> halladas;
            std::optional<NumeroFila> leidaHasta;
            for (const NumeroFila f : faltan) {
                if (leidaHasta && f <= *leidaHasta) continue;
                const auto siguiente = std::upper_bound(leidas_.begin(), leidas_.end(), f);
                const Tramo t = Leer(f, siguiente == leidas_.end() ? std::nullopt : std::optional<NumeroFila>(*siguiente));
                Copiar(f, t.filas.size());
                if (t.filas.empty()) continue;
                halladas.insert(halladas.end(), t.filas.begin(), t.filas.end());
                leidaHasta = t.filas.back();
            }
            std::vector<NumeroFila> todasLeidas;
            std::merge(leidas_.begin(), leidas_.end(), halladas.begin(), halladas.end(), std::back_inserter(todasLeidas));
            std::vector<NumeroFila> perdidas;
            std::set_difference(todas->begin(), todas->end(), todasLeidas.begin(), todasLeidas.end(), std::back_inserter(perdidas));
            return perdidas.empty() ? QString() : QStringLiteral("%1 (%2)").arg(nombre_, Filas(perdidas.size()));
        }
        // Each run of bad numbers held a row at least: a page below the
        // table's first is never empty, and a row that does not read is one.
        std::uint64_t maximo = 0;
        for (const Hueco& h : huecos_) {
            if (h.abierto || h.hasta < h.desde) return QStringLiteral("%1 (filas sin contar)").arg(nombre_);
            const std::uint64_t cabe = static_cast<std::uint64_t>(h.hasta) - static_cast<std::uint64_t>(h.desde) + 1;
            if (cabe > std::numeric_limits<std::uint64_t>::max() - maximo) return QStringLiteral("%1 (filas sin contar)").arg(nombre_);
            maximo += cabe;
        }
        if (maximo == 0) return {};
        return QStringLiteral("%1 (%2%3)").arg(nombre_, maximo == huecos_.size() ? QString() : QStringLiteral("hasta "), Filas(maximo));
    }

    db::BaseDatos &lectura_, &nuevo_;
    QString nombre_;
    db::Identificador tabla_, adjunta_, destino_;
    db::SentenciaSql columnas_;
    std::vector<NumeroFila> leidas_;  // in order
    std::vector<Hueco> huecos_;
};

}  // namespace

RescateEmpresa RescatarEmpresa(const QString& fichero) {
    RescateEmpresa r;
    // A fresh name beside the damaged file, never over another file.
    const QString base = QStringLiteral("RESCATE") + QFileInfo(fichero).completeBaseName();
    int fd = -1;
    for (int n = 1;; ++n) {
        r.nuevo = base + (n == 1 ? QString() : QStringLiteral("-%1").arg(n)) + QStringLiteral(".MDB");
        fd = sistema::AbrirFicheroNuevo(r.nuevo);
        if (fd >= 0) break;
        if (errno != EEXIST) throw ErrorSistema(db::error::NoSePuedeAbrir, QStringLiteral("No se puede crear el fichero %1").arg(r.nuevo));
    }
    // Held to the end: its rights are set on the file made, and the engine
    // opens the name only while it still leads to it (another user of the
    // folder may put a link of his there meanwhile).
    const auto cerrar = qScopeGuard([fd] { ::close(fd); });
    PuntoDeControl(QStringLiteral("rescate creado"));
    sistema::DerechosDeCopiaAparte(fd, fichero);
    const auto enSuSitio = [&] {
        if (!sistema::LlevaAlFichero(r.nuevo, fd))
            throw ErrorSistema(errores::AccesoDenegado,
                               QStringLiteral("Otro programa ha puesto otro fichero con el nombre %1 mientras se hacía el rescate de %2; "
                                              "no se ha guardado nada en él")
                                   .arg(r.nuevo, fichero));
    };
    // Each page checked as it is read, so that a bad one fails rather than
    // give rows that are not the table's.
    db::BaseDatos lectura = db::BaseDatos::Abrir(fichero, true);
    lectura.Execute("PRAGMA cell_size_check = ON");
    // Held open to the end: the damaged file stays in one state, every table
    // read from it.
    db::TransaccionLocal estado(lectura);
    std::vector<db::DefinicionTabla> tablas;
    QStringList ilegibles;
    for (const QString& t : lectura.TableNames()) {
        try {
            tablas.push_back(lectura.TableDef(t));
        } catch (const ErrorSistema&) {
            ilegibles << QStringLiteral("%1 (filas sin contar)").arg(t);
        }
    }
    enSuSitio();
    db::BaseDatos nuevo = db::BaseDatos::Abrir(r.nuevo);
    enSuSitio();
    nuevo.Execute("PRAGMA cell_size_check = ON");
    const QString alias = QStringLiteral("danado");
    nuevo.Attach(fichero, alias);
    {
        db::TransaccionLocal t(nuevo);
        for (const db::DefinicionTabla& def : tablas) nuevo.CreateTable(def);
        for (const db::DefinicionTabla& def : tablas)
            if (const QString perdida = TablaRescatada(lectura, nuevo, def, alias).Rescatar(); !perdida.isEmpty()) r.perdidas << perdida;
        t.Confirmar();
    }
    nuevo.Detach(alias);
    r.perdidas += ilegibles;
    r.tablas = static_cast<int>(tablas.size()) + ilegibles.size();
    return r;
}

void RescatarEInformar(const QString& fichero) {
    try {
        const RescateEmpresa rescate = RescatarEmpresa(fichero);
        QString informe = QStringLiteral("Se han guardado en el fichero nuevo %1 las filas que se pueden leer de las %2 tablas de %3.")
                              .arg(rescate.nuevo)
                              .arg(rescate.tablas)
                              .arg(fichero);
        informe += rescate.perdidas.isEmpty()
                       ? QStringLiteral("\nNo se ha perdido ninguna fila.")
                       : QStringLiteral("\nSe han perdido las filas que no se pueden leer: %1.").arg(rescate.perdidas.join(QStringLiteral(", ")));
        // Another desk may still be saving into the damaged file: what it saves
        // after the rescue would be lost with the file set aside.
        informe += QStringLiteral("\nEl fichero %1 no se ha modificado. Para trabajar con los datos guardados, cierre antes el programa "
                                  "en todos los puestos que tengan abierta la empresa, y luego guarde aparte %1 y dé al fichero %2 el "
                                  "nombre %1. Lo que se guarde en %1 después de este rescate no está en %2: si algún puesto ha guardado "
                                  "algo, repita el rescate.")
                       .arg(fichero, rescate.nuevo);
        Mensaje(informe, ui::Botones::Aceptar, ui::Icono::Informacion, kTituloAplicacion);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

void OfrecerRescate(const QString& fichero) {
    if (Mensaje(QStringLiteral("¿Desea guardar en un fichero nuevo los datos de %1 que se pueden leer? El fichero %1 no se modifica.").arg(fichero),
                ui::Botones::SiNo, ui::Icono::Pregunta, kTituloAplicacion) == ui::Respuesta::Si)
        RescatarEInformar(fichero);
}
