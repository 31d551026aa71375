#include "company/modEstructura.h"

#include "banking/BIC.h"
#include "banking/iban.h"
#include "core/Catalogo.h"
#include "core/Opciones.h"
#include "core/TiposDocumento.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"
#include "platform/system/PuntosDeControl.h"
#include "platform/ui/Interfaz.h"
#include "reports/modEtiquetasArticulos.h"

#include <QCoreApplication>
#include <functional>
#include <vector>

namespace {

const db::DefinicionTabla& DelCatalogo(const QString& tabla) {
    const db::DefinicionTabla* t = catalogo::Tabla(tabla);
    if (!t) throw ErrorSistema(db::error::TablaNoEncontrada, QStringLiteral("La tabla '%1' no está en el catálogo").arg(tabla));
    return *t;
}

const db::DefinicionCampo& CampoDelCatalogo(const db::DefinicionTabla& t, const QString& campo) {
    const db::DefinicionCampo* c = t.Campo(campo);
    if (!c) throw ErrorSistema(db::error::ElementoNoEncontrado, QStringLiteral("El campo '%1' no está en el catálogo").arg(campo));
    return *c;
}

// The tax identifier at 15 characters and at its place. A field NIF2 left by
// an interrupted widening is taken back: its values when NIF was already
// deleted, or dropped when NIF still holds them.
void AmpliarNIF(db::BaseDatos& bd, const QString& tabla) {
    db::DefinicionTabla def = bd.TableDef(tabla);
    const db::DefinicionCampo* nif = def.Campo(QStringLiteral("NIF"));
    const db::DefinicionCampo* nif2 = def.Campo(QStringLiteral("NIF2"));
    const db::DefinicionTabla& modelo = DelCatalogo(tabla);
    const int posicion = modelo.PosicionCampo(QStringLiteral("NIF"));
    if (nif && !nif2 && nif->tipo == db::TipoCampo::Texto && nif->tamano == 15 && def.PosicionCampo(QStringLiteral("NIF")) == posicion)
        return;
    db::TransaccionLocal t(bd);
    if (!nif && nif2) {
        bd.RenameField(tabla, QStringLiteral("NIF2"), QStringLiteral("NIF"));
    } else if (nif && nif2) {
        bd.DeleteField(tabla, QStringLiteral("NIF2"));
    } else if (!nif) {
        throw ErrorSistema(db::error::ElementoNoEncontrado, QStringLiteral("No se encuentra el elemento 'NIF' en la tabla '%1'").arg(tabla));
    }
    def = bd.TableDef(tabla);
    const int actual = def.PosicionCampo(QStringLiteral("NIF"));
    db::DefinicionCampo nuevo = CampoDelCatalogo(modelo, QStringLiteral("NIF"));
    nuevo.nombre = def.campos[static_cast<std::size_t>(actual)].nombre;
    def.campos.erase(def.campos.begin() + actual);
    def.campos.insert(def.campos.begin() + std::min<int>(posicion, static_cast<int>(def.campos.size())), nuevo);
    bd.RebuildTable(tabla, def);
    t.Confirmar();
}

void Campos(db::BaseDatos& bd, const QString& tabla, std::initializer_list<const char*> campos) {
    for (const char* c : campos) AnadirCampoDelCatalogo(bd, tabla, QString::fromUtf8(c));
}

void Campos(db::BaseDatos& bd, const char* tabla, std::initializer_list<const char*> campos) {
    Campos(bd, QString::fromUtf8(tabla), campos);
}

// The catalogue's index of that name, where the file's table lacks it.
void Indice(db::BaseDatos& bd, const QString& tabla, const QString& indice) {
    if (!bd.TableDef(tabla).Indice(indice)) bd.CreateIndex(tabla, *DelCatalogo(tabla).Indice(indice));
}

}  // namespace

bool AnadirCampoDelCatalogo(db::BaseDatos& bd, const QString& tabla, const QString& campo) {
    const db::DefinicionTabla actual = bd.TableDef(tabla);
    if (actual.Campo(campo)) return false;
    const db::DefinicionTabla& modelo = DelCatalogo(tabla);
    const int enModelo = modelo.PosicionCampo(campo);
    const db::DefinicionCampo& definicion = CampoDelCatalogo(modelo, campo);
    int posicion = 0;
    for (int k = enModelo - 1; k >= 0; --k) {
        const int enFichero = actual.PosicionCampo(modelo.campos[static_cast<std::size_t>(k)].nombre);
        if (enFichero >= 0) {
            posicion = enFichero + 1;
            break;
        }
    }
    bd.AppendField(actual.nombre, definicion, posicion);
    return true;
}

bool CrearTablaDelCatalogo(db::BaseDatos& bd, const QString& tabla) {
    if (bd.TableExists(tabla)) return false;
    bd.CreateTable(DelCatalogo(tabla));
    return true;
}

namespace {

// The one message of an upgrade that could not be completed.
void AvisarEstructura(const QString& descripcion) {
    Mensaje(QStringLiteral("La estructura de la empresa %1 no se ha podido actualizar y la empresa no se abrirá.\n%2.")
                .arg(gRutaEmpresa, descripcion),
            ui::Botones::Aceptar, ui::Icono::Critico, kTituloAplicacion);
}

}  // namespace

namespace {

// The open company's file for the upgrade; false, after the message, when it cannot be opened.
bool AbrirParaActualizar(db::BaseDatos& bd) {
    try {
        bd = db::BaseDatos::Abrir(gRutaEmpresa);
        return true;
    } catch (const ErrorSistema& e) {
        AvisarEstructura(e.Descripcion());
        return false;
    }
}

}  // namespace

bool ActualizarEstructuraBD() {
    if (gRutaEmpresa.isEmpty()) return true;
    db::BaseDatos bd;
    if (!AbrirParaActualizar(bd)) return false;
    const bool hecha = ActualizarEstructuraBD(bd);
    Omitir([&] { bd.Close(); });
    return hecha;
}

namespace {

// The mark in the file's header (the engine's user version) that the whole
// upgrade below was completed on it. Raised by one, here and where it is
// written, whenever a step is added.
constexpr int kVersionEstructura = 1;

int VersionEstructura(db::BaseDatos& bd) { return static_cast<int>(bd.Scalar("PRAGMA user_version").Entero()); }

}  // namespace

bool ActualizarEstructuraCompleta() {
    if (gRutaEmpresa.isEmpty()) return true;
    db::BaseDatos bd;
    if (!AbrirParaActualizar(bd)) return false;
    // Read under the upgrade's turn, which every upgrading program takes: a
    // file marked current has nothing to check (only the process's own font).
    int version = 0;
    Omitir([&] { version = VersionEstructura(bd); });
    if (version >= kVersionEstructura) {
        etiquetas::CargarFuenteBarras();
        Omitir([&] { bd.Close(); });
        return true;
    }
    PuntoDeControl(QStringLiteral("actualizando estructura"));
    if (!ActualizarEstructuraBD(bd)) return false;
    // Each runs whatever the one before gave, as it always did.
    bool completa = CrearTablaSMS(bd);
    completa = ActualizaIBAN(bd) && completa;
    completa = CreaTablaBIC(bd) && completa;
    // Only a whole upgrade marks the file; a step left for the next open keeps it unmarked.
    if (completa) Omitir([&] {
            db::TransaccionLocal t(bd);
            bd.Execute("PRAGMA user_version = 1");
            t.Confirmar();
        });
    Omitir([&] { bd.Close(); });
    return true;
}

bool ActualizarEstructuraBD(db::BaseDatos& bd) {
    // Another copy of the program may have changed the structure while this
    // one waited for its turn.
    bd.OlvidarDefiniciones();
    using tipos::Documento;
    using tipos::Cabecera;
    using tipos::Lineas;
    const std::vector<std::function<void()>> pasos = {
        [&] { Campos(bd, Cabecera(Documento::NotasVenta), {"Retencion"}); },
        [&] { Campos(bd, Cabecera(Documento::FacturasVenta), {"Retencion"}); },
        [&] { Indice(bd, QStringLiteral("Articulos"), QStringLiteral("ART_ZRPRO")); },
        [&] { Campos(bd, "Articulos", {"Stock Inicial"}); },
        [&] { Campos(bd, "Articulos", {"Precio Medio Compra"}); },
        [&] { CrearTablaDelCatalogo(bd, QStringLiteral("Anotaciones")); },
        [&] { etiquetas::CargarFuenteBarras(); },
        [&] { AmpliarNIF(bd, QStringLiteral("Representantes")); },
        [&] { AmpliarNIF(bd, QStringLiteral("Proveedores")); },
        [&] { AmpliarNIF(bd, QStringLiteral("Datos Empresa")); },
        [&] { AmpliarNIF(bd, QStringLiteral("Empleados")); },
        [&] { AmpliarNIF(bd, QStringLiteral("Clientes")); },
        [&] { Campos(bd, Lineas(Documento::NotasCompra), {"NumeroAncho", "NumeroLargo"}); },
        [&] { Campos(bd, Lineas(Documento::PedidosProveedores), {"NumeroAncho", "NumeroLargo"}); },
        [&] { Campos(bd, Lineas(Documento::AlbaranesCompra), {"NumeroAncho", "NumeroLargo"}); },
        [&] { Campos(bd, Lineas(Documento::FacturasCompra), {"NumeroAncho", "NumeroLargo"}); },
        [&] {
            Campos(bd, "Articulos", {"Perdidas"});
            Campos(bd, "Formatos Impresion Documentos", {"Pagina Predeterminada"});
        },
        [&] { Campos(bd, "Articulos", {"Notas", "Incluir Observaciones"}); },
        [&] {
            // Every discount field of the catalogue that the table lacks.
            for (const db::DefinicionCampo& c : DelCatalogo(QStringLiteral("Tabla Descuentos")).campos)
                AnadirCampoDelCatalogo(bd, QStringLiteral("Tabla Descuentos"), c.nombre);
        },
        [&] {
            if (bd.TableExists(QStringLiteral("Compuestos Documentos")))
                Campos(bd, "Compuestos Documentos", {"NumeroAncho", "NumeroLargo", "Alto"});
        },
        [&] { Campos(bd, "Articulos Compuestos", {"NumeroAncho", "NumeroLargo"}); },
        [&] { CrearTablaDelCatalogo(bd, QStringLiteral("Compuestos Documentos")); },
        [&] { Campos(bd, Lineas(Documento::PresupuestosVenta), {"NumeroAncho", "NumeroLargo"}); },
        [&] { Campos(bd, Lineas(Documento::FacturasProForma), {"NumeroAncho", "NumeroLargo"}); },
        [&] { Campos(bd, Lineas(Documento::PedidosClientes), {"NumeroAncho", "NumeroLargo"}); },
        [&] { Campos(bd, Lineas(Documento::AlbaranesVenta), {"NumeroAncho", "NumeroLargo"}); },
        [&] { Campos(bd, Lineas(Documento::FacturasVenta), {"NumeroAncho", "NumeroLargo"}); },
        [&] { Campos(bd, Lineas(Documento::NotasVenta), {"NumeroAncho", "NumeroLargo"}); },
        // The print formats' order by name.
        [&] { Indice(bd, QStringLiteral("Formatos Impresion Documentos"), QStringLiteral("Descripcion")); },
        [&] {
            // A document's receipts or payments, read by their link at every show.
            for (const tipos::TablaMovimientos& m : tipos::TablasMovimientos())
                if (bd.TableExists(m.nombre)) Indice(bd, m.nombre, m.documento);
        },
    };
    // Each step is all or nothing. A failing step ends the upgrade: the
    // following ones would fail the same way on a file that cannot be
    // written, and a half-upgraded company is not to be worked on.
    for (const auto& paso : pasos) {
        try {
            db::TransaccionLocal t(bd);
            paso();
            t.Confirmar();
        } catch (const ErrorSistema& e) {
            bd.Close();
            AvisarEstructura(e.Descripcion());
            return false;
        } catch (const std::exception& e) {
            bd.Close();
            AvisarEstructura(QString::fromLocal8Bit(e.what()));
            return false;
        }
    }
    return true;
}

namespace {

// One of the steps after the structure's on a connection of its own, as
// when it runs alone.
void EnConexionPropia(void (*paso)(db::BaseDatos&)) {
    if (gRutaEmpresa.isEmpty()) return;
    db::BaseDatos bd;
    try {
        bd = db::BaseDatos::Abrir(gRutaEmpresa);
    } catch (const std::exception&) {
        // Nothing is reported: the next open tries again.
        ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
        return;
    }
    paso(bd);
    Omitir([&] { bd.Close(); });
}

}  // namespace

bool CrearTablaSMS(db::BaseDatos& bd) {
    bool hecha = true;
    try {
        {
            db::TransaccionLocal t(bd);
            CrearTablaDelCatalogo(bd, QStringLiteral("SMS"));
            t.Confirmar();
        }
        QCoreApplication::processEvents();
        {
            db::TransaccionLocal t(bd);
            AnadirCampoDelCatalogo(bd, QStringLiteral("Clientes"), QStringLiteral("Publicidad"));
            t.Confirmar();
        }
    } catch (const std::exception&) {
        // Shown nowhere: the next open tries again.
        hecha = false;
    }
    CerrarEspera();
    return hecha;
}

void CreaTablaBIC() { EnConexionPropia([](db::BaseDatos& bd) { CreaTablaBIC(bd); }); }

bool CreaTablaBIC(db::BaseDatos& bd) {
    bool hecha = true;
    try {
        if (!bd.TableExists(QStringLiteral("BIC"))) {
            // The table with its seed rows, or nothing.
            db::TransaccionLocal t(bd);
            CrearTablaDelCatalogo(bd, QStringLiteral("BIC"));
            db::Recordset bic = bd.OpenTable(QStringLiteral("BIC"));
            for (const auto& fila : catalogo::FilasSemillaBIC()) {
                bic.AddNew();
                for (std::size_t i = 0; i < fila.size(); ++i) bic.SetField(static_cast<int>(i), fila[i]);
                bic.Update();
            }
            t.Confirmar();
            QCoreApplication::processEvents();
        }
        if (!bd.TableDef(QStringLiteral("Clientes")).Campo(QStringLiteral("BIC"))) {
            db::TransaccionLocal t(bd);
            AnadirCampoDelCatalogo(bd, QStringLiteral("Clientes"), QStringLiteral("BIC"));
            db::Recordset rs = bd.OpenTable(QStringLiteral("Clientes"));
            for (; !rs.Eof(); rs.MoveNext()) {
                Omitir([&] {
                    const db::Valor entidad = rs(QStringLiteral("Entidad"));
                    if (entidad.EsNulo()) return;  // no code: the row keeps no value
                    const QString bic = BuscaBIC(entidad.Texto(), false);
                    rs.Edit();
                    rs[QStringLiteral("BIC")] = bic;
                    rs.Update();
                });
                if (rs.EditMode() != db::ModoEdicion::Ninguno) rs.CancelUpdate();
            }
            t.Confirmar();
        }
        {
            db::TransaccionLocal t(bd);
            AnadirCampoDelCatalogo(bd, QStringLiteral("Clientes"), QStringLiteral("FechaFirma"));
            t.Confirmar();
        }
    } catch (const std::exception&) {
        // Nothing is reported; what is still missing is tried at the next open.
        ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
        hecha = false;
    }
    QCoreApplication::processEvents();
    return hecha;
}

void ActualizaIBAN() { EnConexionPropia([](db::BaseDatos& bd) { ActualizaIBAN(bd); }); }

bool ActualizaIBAN(db::BaseDatos& bd) {
    bool hecha = true;
    using tipos::Movimientos;
    using tipos::Nombre;
    const QString tablas[] = {QStringLiteral("Clientes"),
                              QStringLiteral("Proveedores"),
                              QStringLiteral("Representantes"),
                              QStringLiteral("Empleados"),
                              Nombre(Movimientos::RecibosClientes),
                              Nombre(Movimientos::CobrosNotasVenta),
                              Nombre(Movimientos::PagosEmpleados),
                              Nombre(Movimientos::PagosProveedores),
                              Nombre(Movimientos::PagosRepresentantes),
                              Nombre(Movimientos::PagosNotasCompra)};
    try {
        QStringList sinIBAN;
        for (const QString& tabla : tablas) {
            if (!bd.TableDef(tabla).Campo(QStringLiteral("IBAN"))) sinIBAN << tabla;
        }
        QString pais;  // asked until answered
        for (const QString& tabla : sinIBAN) {
            // Asked before the table's transaction: nothing waits on the file
            // while the question is on screen.
            if (pais.isEmpty())
                pais = ui::Actual().Entrada(QStringLiteral("Codigo Del pais España = ES"), QStringLiteral("Calculo IBAN"),
                                            QStringLiteral("ES"));
            // The field and its values arrive together or not at all.
            db::TransaccionLocal t(bd);
            AnadirCampoDelCatalogo(bd, tabla, QStringLiteral("IBAN"));
            db::Recordset rs = bd.OpenTable(tabla);
            for (; !rs.Eof(); rs.MoveNext()) {
                Omitir([&] {
                    QString cuenta;
                    for (const char* c : {"Entidad", "Sucursal", "DC", "Cuenta"}) cuenta += rs(QString::fromLatin1(c)).Texto();
                    const QString valor = CalculaIBAN(cuenta, pais);
                    rs.Edit();
                    rs[QStringLiteral("IBAN")] = valor;
                    rs.Update();
                });
                if (rs.EditMode() != db::ModoEdicion::Ninguno) rs.CancelUpdate();
            }
            t.Confirmar();
        }
    } catch (const std::exception&) {
        // Nothing is reported: the tables still missing the field are tried at the next open.
        ui::Actual().EstablecerPuntero(ui::Puntero::Normal);
        hecha = false;
    }
    QCoreApplication::processEvents();
    return hecha;
}
