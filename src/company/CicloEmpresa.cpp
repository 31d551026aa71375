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

CicloEmpresa::CicloEmpresa(VistaEmpresa& vista) : vista_(vista) {}

bool CicloEmpresa::Cargar() {
    if (gRutaEmpresa.isEmpty() && !AltaRapida.isEmpty()) {
        // The first company: there is no open company to start from.
        hay_registros = false;
        cargado = true;
        muestra_registro();
        return true;
    }
    try {
        registros_ = BaseDatosCompartida().OpenTable(QStringLiteral("Datos Empresa"));
        hay_registros = !registros_.Eof();
    } catch (const std::exception& e) {
        cargado = false;
        MostrarError(e);
        return false;
    }
    cargado = true;
    muestra_registro();
    return true;
}

void CicloEmpresa::VentanaVacia() {
    for (const CampoMaestro& c : Campos())
        if (c.indice != kMonedaPrincipal) controles::Limpiar(vista_, c);
    vista_.PonerNombreCaja(kCajaRecibos, QString());
    vista_.PonerNombreCaja(kCajaPagos, QString());
    vista_.MostrarImagen(QString());
    vista_.LimpiarFiguras();
    vista_.HabilitarTodo(false);
    modificado = nuevo = false;
    vista_.HabilitarBotones(1, true);
}

void CicloEmpresa::MostrarCaja(int indice, const db::Valor& codigo) {
    Omitir([&] { vista_.PonerNombreCaja(indice, DescripcionCodigo(QStringLiteral("Cajas"), codigo, QStringLiteral("Nombre"), false, true)); });
}

void CicloEmpresa::muestra_registro() {
    if (!hay_registros) {
        VentanaVacia();
        return;
    }
    const bool mostrado = Proteger([&] {
        vista_.LimpiarFiguras();
        registros_.MoveFirst();
        for (const CampoMaestro& c : Campos()) controles::Mostrar(vista_, c, registros_.Field(c.campo));
        MostrarCaja(kCajaRecibos, registros_.Field(QStringLiteral("Caja Recibos")));
        MostrarCaja(kCajaPagos, registros_.Field(QStringLiteral("Caja Pagos")));
        // The fills above raised change events; the row is shown unchanged.
        modificado = nuevo = false;
        vista_.HabilitarCampo(kCodigo, false);
        vista_.HabilitarBotones(2, false);
        const QString imagen = vista_.Texto(kArchivoImagen);
        if (!vista_.MostrarImagen(imagen))
            throw ErrorSistema(481, QStringLiteral("No se puede cargar la imagen %1").arg(imagen));
    });
    if (mostrado) return;
    // A show cut short left a mix of this row and what the boxes held before,
    // marked changed by the fills: nothing of it may be saved.
    modificado = nuevo = false;
    Omitir([&] { vista_.HabilitarBotones(2, false); });
}

void CicloEmpresa::Cambio() {
    if (modificado || nuevo) return;
    modificado = true;
    vista_.HabilitarCampo(kCodigo, false);
    vista_.HabilitarBotones(2, true);
}

void CicloEmpresa::ValoresIniciales() {
    // The program's usual decimals, euros, and the model's cash box 1.
    const std::pair<int, const char*> textos[] = {{kDecimalesPesetas, "0"}, {kDecimalesEuros, "2"}, {19, "2"}, {20, "2"},
                                                  {21, "2"}, {25, "0"}, {kCajaRecibos, "1"}, {kCajaPagos, "1"}};
    for (const auto& [indice, texto] : textos) vista_.PonerTexto(indice, QString::fromLatin1(texto));
    vista_.ElegirEntrada(kMonedaPrincipal, 1);
    // Receipts and payments start unpaid, so the bank remittance finds them.
    vista_.ElegirEntrada(kEstado, 1);
}

void CicloEmpresa::EntrarNuevaEmpresa() {
    vista_.PermitirFiguras(false);
    if (!hay_registros) {
        vista_.HabilitarTodo(true);
        ValoresIniciales();
    }
    nuevo = true;
    vista_.HabilitarCampo(kCodigo, true);
    vista_.HabilitarBotones(2, true);
    vista_.PonerTexto(kAnio, QString::number(QDate::currentDate().year()));
    vista_.PonerTexto(kCodigo, AltaRapida);
    vista_.PonerTexto(kNombre, QString());
    vista_.Enfocar(kNombre);
}

void CicloEmpresa::EntrarDatosEmpresa() {
    if (hay_registros) return;
    vista_.PermitirFiguras(false);
    vista_.HabilitarTodo(true);
    ValoresIniciales();
    // The row takes the code of the file it is in.
    vista_.PonerTexto(kCodigo, QString::number(gRutaEmpresa.left(2).toInt()));
    vista_.PonerTexto(kAnio, QString::number(QDate::currentDate().year()));
    Cambio();
    vista_.Enfocar(kNombre);
}

bool CicloEmpresa::guarda_registro() {
    if (nuevo && vista_.Texto(kCodigo).isEmpty()) {
        AvisarCampoObligatorio(vista_.Etiqueta(kCodigo), vista_.Titulo());
        vista_.Enfocar(kCodigo);
        return false;
    }
    if (vista_.Texto(kNombre).isEmpty()) {
        AvisarCampoObligatorio(vista_.Etiqueta(kNombre), vista_.Titulo());
        vista_.Enfocar(kNombre);
        return false;
    }
    if (nuevo) return CrearEmpresa();
    if (modificado) return GuardarCambios();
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
    if (!FicheroDeEmpresa(codigo).isEmpty()) {
        Mensaje(QStringLiteral("Este código ya existe."), ui::Botones::Aceptar, ui::Icono::Informacion, vista_.Titulo());
        vista_.Enfocar(kCodigo);
        return false;
    }
    const bool primera = gRutaEmpresa.isEmpty();
    try {
        CrearFicheroEmpresa(
            codigo, gRutaEmpresa,
            [&](db::Recordset& rs) {
                controles::AsignarTodos(vista_, Campos(), rs, false);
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
    nuevo = modificado = false;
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
        if (hay_registros) {
            registros_.MoveFirst();
            registros_.Edit();
        } else {
            // The first row of a company file that had none.
            registros_.AddNew();
        }
        // A field an older file lacks is left out; any other refusal stops the save.
        controles::AsignarTodos(vista_, Campos(), registros_, true);
        registros_.Update();
    } catch (const std::exception& e) {
        Omitir([&] { registros_.CancelUpdate(); });
        MostrarError(e);
        return false;
    }
    modificado = false;
    hay_registros = true;
    vista_.HabilitarBotones(2, false);
    RecargarOpcionesEmpresa();
    muestra_registro();
    return true;
}

void CicloEmpresa::cancela_registro() {
    if (nuevo) {
        nuevo = false;
        if (hay_registros) muestra_registro();
        else VentanaVacia();
    } else if (modificado) {
        modificado = false;
        muestra_registro();
    }
}

bool CicloEmpresa::pregunta_guardar() {
    if (!modificado && !nuevo) return false;
    switch (Mensaje(kPreguntaGuardar, ui::Botones::SiNoCancelar, ui::Icono::Pregunta, vista_.Titulo())) {
    case ui::Respuesta::Si:
        // A save that did not complete keeps the window and its edits.
        return !guarda_registro();
    case ui::Respuesta::No:
        modificado = nuevo = false;
        return false;
    default:
        return true;
    }
}

void CicloEmpresa::actualiza_fichero() {
    if (pregunta_guardar()) return;
    try {
        registros_.Close();
        registros_ = BaseDatosCompartida().OpenTable(QStringLiteral("Datos Empresa"));
    } catch (const std::exception& e) {
        MostrarError(e);
        cargado = false;
        vista_.Cerrar();
        return;
    }
    hay_registros = !registros_.Eof();
    muestra_registro();
}

bool CicloEmpresa::PuedeCerrar() {
    if (!cargado) return true;
    return !pregunta_guardar();
}
