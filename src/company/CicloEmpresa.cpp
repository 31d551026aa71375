/*
 * Loads, shows and saves the one row of company data, and turns the same window into an entry form
 * for a new company. Campos is the shared map between controls and table fields, so showing,
 * clearing and writing walk the same list. Cargar comes first: it sets hayRegistros_, by which the
 * two Entrar methods decide whether starting values are needed. Guardar then goes by the flags
 * they leave, creating a company file while anadiendo_ is set and otherwise writing the row when
 * modificado_ is.
 */
#include "company/CicloEmpresa.h"

#include "company/modCrearEmpresa.h"
#include "company/modEmpresas.h"
#include "core/Opciones.h"
#include "core/modMensajes.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/ErrorBD.h"
#include "platform/ui/Interfaz.h"

#include <QDate>

namespace empresa {

// Built once, on the first call, and shared by reference afterwards. Each entry ties a control
// index to a field name and a storage type, so a new field needs its index in the window as well
// as a line here.
const std::vector<CampoMaestro>& Campos() {
    using T = TipoCampoMaestro;
    const auto texto = [](int i, const char* campo) { return CampoMaestro{i, QString::fromUtf8(campo), T::Texto}; };
    static const std::vector<CampoMaestro> c = [&] {
        std::vector<CampoMaestro> r{
            {kCodigo, QStringLiteral("Codigo"), T::Largo},
            texto(kNombre, "Nombre"),
            texto(kRazonSocial, "Razon Social"),
            {kAnio, QStringLiteral("Año"), T::Largo},
            texto(27, "Actividad"),
            texto(3, "Domicilio"),
            {kCodigoPostal, QStringLiteral("Codigo Postal"), T::Largo, 99},
            texto(5, "Poblacion"),
            texto(kProvincia, "Provincia"),
            texto(7, "Pais"),
            texto(8, "Telefono 1"),
            texto(9, "Telefono 2"),
            texto(10, "Fax"),
            texto(11, "E-Mail"),
            texto(12, "Web"),
            texto(13, "NIF"),
            texto(14, "Afiliacion"),
            texto(15, "Registro Mercantil"),
            texto(kObservaciones, "Observaciones"),
            {kDecimalesPesetas, QStringLiteral("Decimales Pesetas"), T::Byte},
            {kDecimalesEuros, QStringLiteral("Decimales Euros"), T::Byte},
            {19, QStringLiteral("Decimales Cantidades"), T::Byte},
            {20, QStringLiteral("Decimales Descuento"), T::Byte},
            {21, QStringLiteral("Decimales Unidades"), T::Byte},
            {25, QStringLiteral("Decimales Ancho"), T::Byte},
        };
        CampoMaestro moneda{kMonedaPrincipal, QStringLiteral("Moneda Principal"), T::ListaIndice};
        // List entries count from 0 but currency codes from 1 (pesetas 1, euros 2), so entry 1,
        // the one ValoresIniciales picks, stands for code 2.
        moneda.base = 1;
        r.push_back(moneda);
        r.push_back({kDual, QStringLiteral("Dual"), T::SiNo});
        r.push_back({kRiesgo, QStringLiteral("Avisar Riesgo"), T::SiNo});
        r.push_back({kBeneficio, QStringLiteral("Actualizar PVP"), T::SiNo});
        r.push_back({kCajaRecibos, QStringLiteral("Caja Recibos"), T::Largo});
        r.push_back({kCajaPagos, QStringLiteral("Caja Pagos"), T::Largo});
        r.push_back({kEstado, QStringLiteral("Estado"), T::ListaTexto});
        r.push_back(texto(kArchivoImagen, "Archivo Imagen"));
        return r;
    }();
    return c;
}

}  // namespace empresa

using namespace empresa;

CicloEmpresa::CicloEmpresa(VistaEmpresa& vista) : CicloRegistro(vista), vista_(vista) {
    datos_.textos[0] = QStringLiteral("Datos Empresa");
    datos_.mensajeModificado = kPreguntaGuardar;
    datos_.campos = Campos();
}

void CicloEmpresa::AbrirTabla() { tabla_ = BaseDatosCompartida().OpenTable(QStringLiteral("Datos Empresa")); }

bool CicloEmpresa::Cargar() {
    // AltaRapida must be set before the load for this branch to be taken. The table is left
    // unopened, and hayRegistros_ stays false so that EntrarNuevaEmpresa fills in the starting
    // values.
    if (gRutaEmpresa.isEmpty() && !AltaRapida.isEmpty()) {
        // The first company: there is no open company to start from.
        hayRegistros_ = false;
        cargado = true;
        muestra_registro();
        return true;
    }
    try {
        AbrirTabla();
        hayRegistros_ = !tabla_.Vacio();
    } catch (const std::exception& e) {
        // With cargado false, PuedeCerrar lets the window close without asking anything.
        cargado = false;
        MostrarError(e);
        return false;
    }
    cargado = true;
    muestra_registro();
    return true;
}

// The main currency keeps its selection, while the other mapped fields are emptied. The cash box
// names, the picture and the figures are not in Campos, so they are cleared one by one.
void CicloEmpresa::limpia_todo() {
    for (const CampoMaestro& c : Campos())
        if (c.indice != kMonedaPrincipal) controles::Limpiar(vista_, c);
    vista_.PonerNombreCaja(kCajaRecibos, QString());
    vista_.PonerNombreCaja(kCajaPagos, QString());
    vista_.MostrarImagen(QString());
    vista_.LimpiarFiguras();
}

void CicloEmpresa::MostrarCaja(int indice, const db::Valor& codigo) {
    Omitir([&] { vista_.PonerNombreCaja(indice, DescripcionCodigo(QStringLiteral("Cajas"), codigo, QStringLiteral("Nombre"), false, true)); });
}

void CicloEmpresa::MostrarRegistro() {
    vista_.LimpiarFiguras();
    tabla_.MoveFirst();
    for (const CampoMaestro& c : Campos()) controles::Mostrar(vista_, c, tabla_.Field(c.campo));
    MostrarCaja(kCajaRecibos, tabla_.Field(QStringLiteral("Caja Recibos")));
    MostrarCaja(kCajaPagos, tabla_.Field(QStringLiteral("Caja Pagos")));
    Mostrado();
    // The picture comes last, once every field is on screen: a file that cannot be loaded raises
    // the error but leaves the row's data already shown.
    const QString imagen = vista_.Texto(kArchivoImagen);
    if (!vista_.MostrarImagen(imagen)) throw ErrorSistema(481, QStringLiteral("No se puede cargar la imagen %1").arg(imagen));
}

// These values go only to the controls; they reach the table when the record is saved.
void CicloEmpresa::ValoresIniciales() {
    // The program's usual decimals, euros, and the model's cash box 1.
    const std::pair<int, const char*> textos[] = {{kDecimalesPesetas, "0"}, {kDecimalesEuros, "2"}, {19, "2"}, {20, "2"},
                                                  {21, "2"}, {25, "0"}, {kCajaRecibos, "1"}, {kCajaPagos, "1"}};
    for (const auto& [indice, texto] : textos) vista_.PonerTexto(indice, QString::fromLatin1(texto));
    vista_.ElegirEntrada(kMonedaPrincipal, 1);
    // Receipts and payments start unpaid, so the bank remittance finds them.
    vista_.ElegirEntrada(kEstado, 1);
}

// With a row loaded, its values stay in the boxes as the model for the new company, and only code,
// year and name are replaced. Without one, the starting values must go in first, before those
// three are set.
void CicloEmpresa::EntrarNuevaEmpresa() {
    vista_.PermitirFiguras(false);
    if (!hayRegistros_) {
        vista_.HabilitarTodo(true);
        ValoresIniciales();
    }
    anadiendo_ = true;
    vista_.HabilitarCampo(kCodigo, true);
    vista_.HabilitarBotones(2, true);
    vista_.PonerTexto(kAnio, QString::number(QDate::currentDate().year()));
    vista_.PonerTexto(kCodigo, AltaRapida);
    vista_.PonerTexto(kNombre, QString());
    vista_.Enfocar(kNombre);
}

void CicloEmpresa::EntrarDatosEmpresa() {
    if (hayRegistros_) return;
    vista_.PermitirFiguras(false);
    vista_.HabilitarTodo(true);
    ValoresIniciales();
    // The row takes the code of the file it is in.
    vista_.PonerTexto(kCodigo, QString::number(gRutaEmpresa.left(2).toInt()));
    vista_.PonerTexto(kAnio, QString::number(QDate::currentDate().year()));
    // Guardar writes only when modificado_ is set, so the change is signalled here although the
    // user has typed nothing yet.
    Cambio();
    vista_.Enfocar(kNombre);
}

bool CicloEmpresa::Guardar() {
    // The checks stop at the first that fails. The code is required only for a new company.
    if ((anadiendo_ && Obligatorio(kCodigo)) || Obligatorio(kNombre) || !CifrasAdmitidas()) return false;
    // Tested before modificado_, so a company copied from the open one is created even if nothing
    // else was changed.
    if (anadiendo_) return CrearEmpresa();
    if (modificado_) return GuardarCambios();
    return true;
}

bool CicloEmpresa::CrearEmpresa() {
    const QString tecleado = vista_.Texto(kCodigo);
    // The file's name comes from the number, never from the text.
    const int codigo = CodigoNuevaEmpresa(tecleado);
    if (codigo == 0) {
        Mensaje(QStringLiteral("El código de la empresa debe ser un número del 1 al 99."), ui::Botones::Aceptar, ui::Icono::Informacion,
                vista_.Titulo());
        vista_.Enfocar(kCodigo);
        return false;
    }
    // An early answer for a code already in use. The creation can still find it taken a moment
    // later, which the catch below handles.
    if (!FicheroDeEmpresa(codigo).isEmpty()) {
        Mensaje(QStringLiteral("Este código ya existe."), ui::Botones::Aceptar, ui::Icono::Informacion, vista_.Titulo());
        vista_.Enfocar(kCodigo);
        return false;
    }
    // Read before anything is created or opened, while an empty path still means that no company
    // was open.
    const bool primera = gRutaEmpresa.isEmpty();
    try {
        CrearFicheroEmpresa(
            codigo, gRutaEmpresa,
            [&](db::Recordset& rs) {
                controles::AsignarTodos(vista_, Campos(), rs, false);
                // Set after the mapped fields so that the checked number replaces whatever the
                // code box put in the row.
                rs.SetField(QStringLiteral("Codigo"), db::Valor::Largo(codigo));
            },
            [&](const QString&) { vista_.Repintar(); });
    } catch (const ErrorSistema& e) {
        // The code refused, taken or being taken by another creation: no fault to report.
        if (e.Numero() == kErrorEmpresaExiste || e.Numero() == kErrorEmpresaEnCreacion) {
            Mensaje(e.Numero() == kErrorEmpresaExiste ? QStringLiteral("Este código ya existe.")
                                                      : QStringLiteral("Ya se está creando una empresa con este código."),
                    ui::Botones::Aceptar, ui::Icono::Informacion, vista_.Titulo());
            vista_.Enfocar(kCodigo);
        } else {
            MostrarError(e);
        }
        LimpiarMensajeEstado();
        return false;
    }
    LimpiarMensajeEstado();
    // With both flags down, a second Guardar returns true without trying to create the same
    // company again.
    anadiendo_ = modificado_ = false;
    vista_.HabilitarCampo(kCodigo, false);
    vista_.HabilitarBotones(2, false);
    const QString nombre = vista_.Texto(kNombre);
    Mensaje(QStringLiteral("Nueva Empresa %1 - %2 creada correctamente.").arg(tecleado, nombre), ui::Botones::Aceptar,
            ui::Icono::Informacion, QStringLiteral("Crear Nueva Empresa"));
    // The first company becomes the open one: there is no other to work in.
    if (primera && AbrirEmpresaComo(NombreFicheroEmpresa(codigo), QString::number(codigo) + QStringLiteral(" - ") + nombre))
        MostrarMenusEmpresa();
    if (!AltaRapida.isEmpty()) vista_.Cerrar();
    return true;
}

bool CicloEmpresa::GuardarCambios() {
    try {
        if (hayRegistros_) {
            tabla_.MoveFirst();
            EditarMostrado();
        } else {
            // The first row of a company file that had none.
            tabla_.AddNew();
        }
        // A field an older file lacks is left out; any other refusal stops the save.
        controles::AsignarTodos(vista_, Campos(), tabla_, true);
        tabla_.Update();
    } catch (const std::exception& e) {
        // The pending edit or new row is dropped before the error is shown. modificado_ stays set,
        // so the user can correct the data and save again.
        Omitir([&] { tabla_.CancelUpdate(); });
        MostrarError(e);
        return false;
    }
    modificado_ = false;
    // After a first row is added, the next save must edit it; otherwise AddNew would put a second
    // row in a one-row table.
    hayRegistros_ = true;
    vista_.HabilitarBotones(2, false);
    RecargarOpcionesEmpresa();
    muestra_registro();
    return true;
}

bool CicloEmpresa::PuedeCerrar() {
    if (!cargado || cerrada_) return true;
    // A true answer from pregunta_guardar means that the window has to stay open.
    return !pregunta_guardar();
}
