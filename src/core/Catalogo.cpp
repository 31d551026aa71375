/*
 * Holds the table definitions of the company and agenda files, and writes new database files from
 * them. TablasEmpresa joins the tables defined here with four groups built elsewhere into one
 * list, made on first use and shared by every caller. The older structure is not kept separately:
 * TablasEmpresaAntiguas copies that list and takes fields, indexes and whole tables away, so a
 * change to a current table also reaches the older one. The three functions that create a file
 * hand their list to Escribir, which does the writing.
 */
#include "core/Catalogo.h"

#include "core/TiposDocumento.h"
#include "core/catalogo/Definir.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"

#include <algorithm>

namespace catalogo {

using namespace definir;

namespace {

DefinicionTabla DatosEmpresa() {
    // One row; every reader takes the first, so the table has no index.
    return Tabla("Datos Empresa",
                 {Largo("Codigo"),
                  Texto("Nombre", 40),
                  Texto("Razon Social", 40),
                  Largo("Año"),
                  Texto("Actividad", 40),
                  Texto("Domicilio", 40),
                  Largo("Codigo Postal"),
                  Texto("Poblacion", 40),
                  Texto("Provincia", 25),
                  Texto("Pais", 25),
                  Texto("Telefono 1", 17),
                  Texto("Telefono 2", 17),
                  Texto("Fax", 17),
                  Texto("E-Mail", 50),
                  Texto("Web", 50),
                  Texto("NIF", 15),
                  Texto("Afiliacion", 15),
                  Texto("Registro Mercantil", 80),
                  Memo("Observaciones"),
                  Byte("Decimales Pesetas"),
                  Byte("Decimales Euros"),
                  Byte("Decimales Cantidades"),
                  Byte("Decimales Descuento"),
                  Byte("Decimales Unidades"),
                  Byte("Decimales Ancho"),
                  Entero("Moneda Principal"),
                  SiNo("Dual"),
                  SiNo("Avisar Riesgo"),
                  SiNo("Actualizar PVP"),
                  Largo("Caja Recibos"),
                  Largo("Caja Pagos"),
                  Texto("Estado", 10),
                  Texto("Archivo Imagen", 100)},
                 {});
}

DefinicionTabla Anotaciones() {
    // The key joins three fields, so the same Linea may appear again under another Fichero or
    // Codigo.
    return Tabla("Anotaciones",
                 {Texto("Fichero", 20), Texto("Codigo", 13), Largo("Linea"), Texto("Fecha", 20), Texto("Descripcion", 50)},
                 {Clave("ANO_NUM", {"Fichero", "Codigo", "Linea"})});
}

DefinicionTabla Sms() {
    return Tabla("SMS", {Contador("Id"), SinPredeterminado(Memo("Texto"))}, {Clave("Id", {"Id"})});
}

DefinicionTabla Agenda() {
    // No key: the rows of a day are found by their date.
    return Tabla("Agenda", {Fecha("Fecha"), Entero("Linea"), Texto("Hora", 5), Texto("Texto", 255)},
                 {Indice("Fecha", {"Fecha"})});
}

DefinicionTabla Telefonos() {
    return Tabla("Telefonos", {Texto("Letra", 2), Entero("Linea"), Texto("Nombre", 40), Texto("Telefono", 20), Texto("Correo", 50)},
                 {Indice("Letra", {"Letra", "Linea"})});
}

// The file is made before the transaction opens, so the transaction covers the tables and rows but
// not the file itself. Tables are created in the order of the list, and all of them exist before a
// row is added.
void Escribir(const QString& ruta, const std::vector<DefinicionTabla>& tablas, bool conFilas) {
    db::BaseDatos bd = db::BaseDatos::Crear(ruta);
    db::TransaccionLocal t(bd);
    for (const DefinicionTabla& d : tablas) bd.CreateTable(d);
    if (conFilas) {
        // The one row of the discount table, and the bank codes.
        if (bd.TableExists(QStringLiteral("Tabla Descuentos"))) {
            db::Recordset rs = bd.OpenTable(QStringLiteral("Tabla Descuentos"));
            // No field is set between AddNew and Update: the row holds only what a new row starts
            // with.
            rs.AddNew();
            rs.Update();
        }
        if (bd.TableExists(QStringLiteral("BIC"))) {
            db::Recordset rs = bd.OpenTable(QStringLiteral("BIC"));
            for (const std::vector<Valor>& fila : FilasBIC()) {
                rs.AddNew();
                // Values are placed by position, not by name, so a field moved in the BIC
                // definition needs the same move in the rows of FilasBIC.
                for (std::size_t i = 0; i < fila.size(); ++i) rs.SetField(static_cast<int>(i), fila[i]);
                rs.Update();
            }
        }
    }
    // Confirmed while the database is still open; an exception before this point leaves without
    // confirming.
    t.Confirmar();
    bd.Close();
}

// Removes a field by name. A missing field throws instead of being passed over, so a rename in the
// current catalogue shows up as soon as the older structure is built. Indexes are not touched; the
// caller removes those itself.
void Quitar(DefinicionTabla& t, const QString& campo) {
    const int p = t.PosicionCampo(campo);
    if (p < 0) throw std::logic_error(("catálogo: falta " + t.nombre + "." + campo).toStdString());
    t.campos.erase(t.campos.begin() + p);
}

}  // namespace

const std::vector<DefinicionTabla>& TablasEmpresa() {
    // Built once, on the first call, and never changed afterwards. That is what lets Tabla hand
    // out pointers into it that stay valid while the program runs.
    static const std::vector<DefinicionTabla> tablas = [] {
        std::vector<DefinicionTabla> r{DatosEmpresa()};
        // The groups sit in one braced list, so all four functions must return the same type.
        for (auto grupo : {TablasArticulosClientes(), TablasProveedoresObras(), TablasTesoreriaImpresion(), TablasDocumentos()})
            r.insert(r.end(), grupo.begin(), grupo.end());
        r.push_back(Anotaciones());
        r.push_back(Sms());
        return r;
    }();
    return tablas;
}

const std::vector<DefinicionTabla>& TablasAgenda() {
    static const std::vector<DefinicionTabla> tablas = {Agenda(), Telefonos()};
    return tablas;
}

// Searches the company tables only, so an agenda table gives nullptr. "sms" finds "SMS". The
// pointer belongs to the shared list and must not be deleted.
const DefinicionTabla* Tabla(const QString& nombre) {
    for (const DefinicionTabla& t : TablasEmpresa())
        if (t.nombre.compare(nombre, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

std::vector<DefinicionTabla> TablasEmpresaAntiguas() {
    // The structure before the company-open upgrades: without the tables and
    // fields they create, with the tax identifiers narrower, and with the 25
    // discount fields of the old model.
    std::vector<DefinicionTabla> r;
    // These tables are left out whole, before any of the field removals below can look at them.
    const QStringList creadas{QStringLiteral("Anotaciones"), QStringLiteral("Compuestos Documentos"), QStringLiteral("SMS"),
                              QStringLiteral("BIC")};
    QStringList conIban{QStringLiteral("Clientes"), QStringLiteral("Proveedores"), QStringLiteral("Representantes"),
                        QStringLiteral("Empleados")};
    // Every movements table carries an IBAN field in the current structure, so the names come from
    // tipos. A movements table added there must have that field too, or Quitar throws.
    for (const tipos::TablaMovimientos& m : tipos::TablasMovimientos()) conIban << m.nombre;
    QStringList lineas;
    for (const tipos::TipoDocumento& d : tipos::TiposDocumento()) lineas << d.lineas;
    const QStringList conNif{QStringLiteral("Representantes"), QStringLiteral("Proveedores"), QStringLiteral("Datos Empresa"),
                             QStringLiteral("Empleados"), QStringLiteral("Clientes")};
    // Each table is taken by value: the removals work on a copy and leave the shared list as it
    // was.
    for (DefinicionTabla t : TablasEmpresa()) {
        if (creadas.contains(t.nombre)) continue;
        if (t.nombre == tipos::Cabecera(tipos::Documento::NotasVenta) || t.nombre == tipos::Cabecera(tipos::Documento::FacturasVenta))
            Quitar(t, QStringLiteral("Retencion"));
        if (t.nombre == QLatin1String("Articulos")) {
            // Unlike Quitar, this does not complain when the index is absent.
            t.indices.erase(std::remove_if(t.indices.begin(), t.indices.end(),
                                           [](const DefinicionIndice& i) { return i.nombre == QLatin1String("ART_ZRPRO"); }),
                            t.indices.end());
            for (const char* c : {"Stock Inicial", "Precio Medio Compra", "Perdidas", "Notas", "Incluir Observaciones"})
                Quitar(t, QString::fromUtf8(c));
        }
        // The position is used without a check, so each table named in conNif must keep a field
        // called NIF. In Datos Empresa its width goes from 15 to 9.
        if (conNif.contains(t.nombre)) t.campos[static_cast<std::size_t>(t.PosicionCampo(QStringLiteral("NIF")))].tamano = 9;
        if (lineas.contains(t.nombre) || t.nombre == QLatin1String("Articulos Compuestos")) {
            Quitar(t, QStringLiteral("NumeroAncho"));
            Quitar(t, QStringLiteral("NumeroLargo"));
        }
        if (t.nombre == QLatin1String("Formatos Impresion Documentos")) {
            Quitar(t, QStringLiteral("Pagina Predeterminada"));
            t.indices.erase(std::remove_if(t.indices.begin(), t.indices.end(),
                                           [](const DefinicionIndice& i) { return i.nombre == QLatin1String("Descripcion"); }),
                            t.indices.end());
        }
        // Keeps the first 25 fields by position. The old fields must therefore stay at the front
        // of the current definition, in their order, with newer ones after them.
        if (t.nombre == QLatin1String("Tabla Descuentos")) t.campos.resize(25);
        if (t.nombre == QLatin1String("Clientes")) {
            for (const char* c : {"Publicidad", "BIC", "FechaFirma"}) Quitar(t, QString::fromUtf8(c));
        }
        // Runs in addition to the removals above: Clientes loses IBAN here as well as its three
        // other fields.
        if (conIban.contains(t.nombre)) Quitar(t, QStringLiteral("IBAN"));
        r.push_back(t);
    }
    return r;
}

std::vector<std::vector<Valor>> FilasSemillaBIC() { return FilasBIC(); }

void CrearModelo(const QString& ruta) { Escribir(ruta, TablasEmpresa(), true); }

void CrearAgenda(const QString& ruta) { Escribir(ruta, TablasAgenda(), false); }

// Rows are asked for here too, but this structure has no BIC table, so only the discount row is
// written.
void CrearEmpresaAntigua(const QString& ruta) { Escribir(ruta, TablasEmpresaAntiguas(), true); }

}  // namespace catalogo
