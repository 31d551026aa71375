#include "core/Catalogo.h"

#include "platform/db/BaseDatos.h"
#include "platform/db/Espacio.h"

namespace catalogo {

using db::DefinicionCampo;
using db::DefinicionIndice;
using db::DefinicionTabla;
using db::TipoCampo;

namespace {

DefinicionCampo T(const char* n, int tam) { return DefinicionCampo::Texto(QString::fromUtf8(n), tam); }
DefinicionCampo C(const char* n, TipoCampo t) { return DefinicionCampo::De(QString::fromUtf8(n), t); }
DefinicionCampo SinPredeterminado(const char* n, TipoCampo t, int tam = 0) {
    DefinicionCampo c = DefinicionCampo::De(QString::fromUtf8(n), t, false);
    c.tamano = tam;
    return c;
}
DefinicionIndice I(const char* n, std::initializer_list<const char*> campos, bool primario, bool unico) {
    QStringList l;
    for (const char* c : campos) l << QString::fromUtf8(c);
    return DefinicionIndice::De(QString::fromUtf8(n), l, primario, unico);
}

DefinicionTabla DatosEmpresa() {
    DefinicionTabla t;
    t.nombre = QStringLiteral("Datos Empresa");
    t.campos = {C("Codigo", TipoCampo::Largo),
                T("Nombre", 40),
                T("Razon Social", 40),
                C("Año", TipoCampo::Largo),
                T("Actividad", 40),
                T("Domicilio", 40),
                C("Codigo Postal", TipoCampo::Largo),
                T("Poblacion", 40),
                T("Provincia", 25),
                T("Pais", 25),
                T("Telefono 1", 17),
                T("Telefono 2", 17),
                T("Fax", 17),
                T("E-Mail", 50),
                T("Web", 50),
                T("NIF", 15),
                T("Afiliacion", 15),
                T("Registro Mercantil", 80),
                C("Observaciones", TipoCampo::Memo),
                C("Decimales Pesetas", TipoCampo::Byte),
                C("Decimales Euros", TipoCampo::Byte),
                C("Decimales Cantidades", TipoCampo::Byte),
                C("Decimales Descuento", TipoCampo::Byte),
                C("Decimales Unidades", TipoCampo::Byte),
                C("Decimales Ancho", TipoCampo::Byte),
                C("Moneda Principal", TipoCampo::Entero),
                C("Dual", TipoCampo::SiNo),
                C("Avisar Riesgo", TipoCampo::SiNo),
                C("Actualizar PVP", TipoCampo::SiNo),
                C("Caja Recibos", TipoCampo::Largo),
                C("Caja Pagos", TipoCampo::Largo),
                T("Estado", 10),
                T("Archivo Imagen", 100)};
    t.indices = {I("PrimaryKey", {"Codigo"}, true, true)};
    return t;
}

DefinicionTabla Anotaciones() {
    DefinicionTabla t;
    t.nombre = QStringLiteral("Anotaciones");
    t.campos = {T("Fichero", 20), T("Codigo", 13), C("Linea", TipoCampo::Largo), T("Fecha", 20), T("Descripcion", 50)};
    t.indices = {I("ANO_NUM", {"Fichero", "Codigo", "Linea"}, true, true)};
    return t;
}

DefinicionTabla Sms() {
    DefinicionTabla t;
    t.nombre = QStringLiteral("SMS");
    t.campos = {SinPredeterminado("Id", TipoCampo::Contador), SinPredeterminado("Texto", TipoCampo::Memo)};
    t.indices = {I("Id", {"Id"}, true, true)};
    return t;
}

DefinicionTabla Agenda() {
    DefinicionTabla t;
    t.nombre = QStringLiteral("Agenda");
    t.campos = {C("Fecha", TipoCampo::Fecha), C("Linea", TipoCampo::Entero), T("Hora", 5), T("Texto", 255)};
    t.indices = {I("AGE_FEC", {"Fecha", "Linea"}, true, true)};
    return t;
}

DefinicionTabla Telefonos() {
    DefinicionTabla t;
    t.nombre = QStringLiteral("Telefonos");
    t.campos = {T("Letra", 2), C("Linea", TipoCampo::Entero), T("Nombre", 40), T("Telefono", 20), T("Correo", 50)};
    t.indices = {I("TEL_LIN", {"Letra", "Linea"}, true, true)};
    return t;
}

void Escribir(const QString& ruta, const std::vector<DefinicionTabla>& tablas) {
    db::BaseDatos bd = db::BaseDatos::Crear(ruta);
    db::TransaccionLocal t(bd);
    for (const DefinicionTabla& d : tablas) bd.CreateTable(d);
    t.Confirmar();
    bd.Close();
}

}  // namespace

const std::vector<DefinicionTabla>& TablasEmpresa() {
    static const std::vector<DefinicionTabla> tablas = {DatosEmpresa(), Anotaciones(), Sms()};
    return tablas;
}

const std::vector<DefinicionTabla>& TablasAgenda() {
    static const std::vector<DefinicionTabla> tablas = {Agenda(), Telefonos()};
    return tablas;
}

const DefinicionTabla* Tabla(const QString& nombre) {
    for (const DefinicionTabla& t : TablasEmpresa())
        if (t.nombre.compare(nombre, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

void CrearModelo(const QString& ruta) { Escribir(ruta, TablasEmpresa()); }

void CrearAgenda(const QString& ruta) { Escribir(ruta, TablasAgenda()); }

}  // namespace catalogo
