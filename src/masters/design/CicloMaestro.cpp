#include "masters/design/CicloMaestro.h"

#include "core/modFormato.h"
#include "core/modLimites.h"
#include "core/modMensajes.h"
#include "core/modRegistros.h"
#include "gui/modRutinasVentanas.h"
#include "core/modVariablesPublicas.h"
#include "documents/modNumeracion.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/ErrorBD.h"
#include "platform/db/Espacio.h"
#include "platform/ui/Interfaz.h"

#include <QCoreApplication>

namespace {

constexpr int kCodigo = 0;

ui::Respuesta Preguntar(const QString& texto, ui::Botones botones, const QString& titulo) {
    return ui::Actual().Mensaje(texto, botones, ui::Icono::Pregunta, titulo);
}

void Informar(const QString& texto, const QString& titulo) {
    ui::Actual().Mensaje(texto, ui::Botones::Aceptar, ui::Icono::Informacion, titulo);
}

}  // namespace

void PalabrasFemeninas(DatosMaestro& d, const QString& tabla, const QString& sustantivo) {
    d.textos = {tabla,                      sustantivo,                 QStringLiteral("de la "),   QStringLiteral("una "),
                QStringLiteral("la "),      QStringLiteral("mostrada "), QStringLiteral("primera "), QStringLiteral("ultima "),
                QStringLiteral("nueva "),   QStringLiteral("Codigo")};
    d.mensajeModificado = QStringLiteral("La ") + sustantivo + QStringLiteral("actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
}

void PalabrasMasculinas(DatosMaestro& d, const QString& tabla, const QString& sustantivo) {
    d.textos = {tabla,                     sustantivo,                 QStringLiteral("del "),    QStringLiteral("un "),
                QStringLiteral("el "),     QStringLiteral("mostrado "), QStringLiteral("primer "), QStringLiteral("ultimo "),
                QStringLiteral("nuevo "),  QStringLiteral("Codigo")};
    d.mensajeModificado = QStringLiteral("El ") + sustantivo + QStringLiteral("actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
}

DatosMaestro DatosConObservaciones(const QString& tabla, const QString& sustantivo, int anchoCodigo) {
    DatosMaestro d;
    PalabrasFemeninas(d, tabla, sustantivo);
    d.codigosProtegidos = {0};
    d.anchoCodigo = anchoCodigo;
    d.campos = {{0, QStringLiteral("Codigo"), TipoCampoMaestro::Largo},
                {1, QStringLiteral("Nombre"), TipoCampoMaestro::Texto},
                {3, QStringLiteral("Observaciones"), TipoCampoMaestro::Texto}};
    return d;
}

CicloMaestro::CicloMaestro(VistaMaestro& vista, DatosMaestro datos) : vista_(vista), datos_(std::move(datos)) {}

CicloMaestro::~CicloMaestro() = default;

void CicloMaestro::inicializa_textos() {
    const auto& t = datos_.textos;
    mensaje_guardar_ = QStringLiteral("¿Guardar los datos ") + t[2] + t[1] + QStringLiteral("actual?");
    codigos_protegidos_ = datos_.codigosProtegidos;
}

const db::DefinicionTabla& CicloMaestro::Definicion() const {
    if (!definicion_) definicion_ = BaseDatosCompartida().TableDefPtr(datos_.textos[0]);
    return *definicion_;
}

QString CicloMaestro::IndiceTabla(int n) const {
    const db::DefinicionTabla& def = Definicion();
    if (n < 1 || n > static_cast<int>(def.indices.size()))
        throw ErrorSistema(db::error::IndiceNoEncontrado,
                           QStringLiteral("La tabla %1 no tiene el índice %2").arg(datos_.textos[0]).arg(n));
    return def.indices[static_cast<std::size_t>(n - 1)].nombre;
}

bool CicloMaestro::ClaveNumerica() const {
    const db::TipoCampo tipo = Definicion().campos.at(0).tipo;
    return tipo != db::TipoCampo::Texto && tipo != db::TipoCampo::Memo;
}

std::optional<db::Valor> CicloMaestro::Clave(const QString& texto) const {
    if (!ClaveNumerica()) return db::Valor(texto);
    // A numeric key is sought by the number the text is; any other text names no record.
    bool ok = false;
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return db::Valor::Largo(n);
}

db::Valor CicloMaestro::ClaveEscrita(const QString& texto) const {
    // What the save writes into the key field.
    return ClaveNumerica() ? db::Valor::Largo(ALargo(texto)) : db::Valor(texto);
}

void CicloMaestro::AbrirTabla() {
    rs_fichero_ = BaseDatosCompartida().OpenTable(datos_.textos[0]);
    rs_fichero_.SetIndex(IndiceTabla(vista_.OrdenCodigoPulsado() ? 1 : 2));
}

bool CicloMaestro::OrdenPorCodigo() const { return rs_fichero_.Index() == IndiceTabla(1); }

void CicloMaestro::LimitarCampos() {
    // The sizes the file gives, which a widened field may have changed.
    const db::DefinicionTabla& def = Definicion();
    for (const CampoMaestro& c : datos_.campos) {
        const db::DefinicionCampo* campo = def.Campo(c.campo);
        if (campo && campo->tipo == db::TipoCampo::Texto && campo->tamano > 0) vista_.LimitarCampo(c.indice, campo->tamano);
    }
}

void CicloMaestro::Cargar() {
    inicializa_textos();
    AbrirTabla();
    LimitarCampos();
    hay_registros_ = rs_fichero_.RecordCount() != 0;
    if (hay_registros_) {
        if (datos_.cargarEnPrimero) rs_fichero_.MoveFirst();
        else rs_fichero_.MoveLast();
    }
    muestra_registro();
}

void CicloMaestro::habilita_campos() { vista_.HabilitarTodo(true); }
void CicloMaestro::deshabilita_campos() { vista_.HabilitarTodo(false); }

void CicloMaestro::limpia_pestaña_general() {
    for (const CampoMaestro& c : datos_.campos) controles::Limpiar(vista_, c);
    LimpiarOtros();
}

void CicloMaestro::limpia_todo() {
    limpia_pestaña_general();
    vista_.LimpiarPestanas();
}

bool CicloMaestro::pregunta_guardar() {
    if (!anadiendo_ && !modificado_) return false;
    switch (Preguntar(datos_.mensajeModificado, ui::Botones::SiNoCancelar, vista_.Titulo())) {
    case ui::Respuesta::Cancelar:
        return true;
    case ui::Respuesta::No:
        cancela_registro();
        return false;
    default:
        guarda_registro();
        return cerrada_ || anadiendo_ || modificado_;
    }
}

void CicloMaestro::MostrarCampos() {
    std::size_t i = 0;
    try {
        for (; i < datos_.campos.size(); ++i) MostrarCampo(datos_.campos[i], rs_fichero_.Field(datos_.campos[i].campo));
    } catch (...) {
        // A show that stops part-way leaves no box with the record shown
        // before: the boxes it did not reach are emptied.
        for (std::size_t j = i; j < datos_.campos.size(); ++j) Omitir([&] { controles::Limpiar(vista_, datos_.campos[j]); });
        throw;
    }
}

void CicloMaestro::MostrarCampo(const CampoMaestro& c, const db::Valor& valor) { controles::Mostrar(vista_, c, valor); }

void CicloMaestro::AsignarCampo(const CampoMaestro& c) { controles::Asignar(vista_, c, rs_fichero_); }

QStringList CicloMaestro::EstadoAlta() const {
    QStringList estado;
    for (const CampoMaestro& c : datos_.campos)
        if (c.indice != kCodigo) estado << controles::Estado(vista_, c);
    return estado;
}

bool CicloMaestro::AltaTocada() const { return anadiendo_ && EstadoAlta() != estado_alta_; }

void CicloMaestro::muestra_registro() {
    const bool mostrado = Proteger([&] {
        if (hay_registros_) {
            vista_.LimpiarPestanas();
            const auto mostrado = [&] {
                marcador_ = rs_fichero_.Bookmark();
                // After the boxes are filled: filling them raises their change events.
                modificado_ = false;
                anadiendo_ = false;
                vista_.HabilitarCampo(kCodigo, false);
                vista_.HabilitarBotones(2, false);
                estado_mostrado_.clear();
                for (const CampoMaestro& c : datos_.campos) estado_mostrado_ << controles::Estado(vista_, c);
            };
            try {
                MostrarCampos();
            } catch (...) {
                // Reported by the caller; nothing is left marked changed, so
                // no save mixes the boxes of two records.
                Omitir(mostrado);
                throw;
            }
            mostrado();
            DespuesDeMostrar();
            vista_.RegistroMostrado(vista_.Texto(kCodigo));
        } else {
            limpia_todo();
            deshabilita_campos();
            modificado_ = false;
            anadiendo_ = false;
            vista_.HabilitarBotones(1, true);
        }
    });
    if (mostrado) return;
    // A display cut short leaves boxes of two records: nothing may count as
    // an edit, so no save can write that mix.
    modificado_ = false;
    anadiendo_ = false;
    Omitir([&] { vista_.HabilitarBotones(2, false); });
}

bool CicloMaestro::asigna_campos(bool nuevo) {
    try {
        std::optional<db::TransaccionEspacio> transaccion;
        if (datos_.escribirFilas) transaccion.emplace();
        // A field an older company file lacks is left out.
        const bool soloCambiados = datos_.escribirSoloCambiados && !nuevo &&
                                   estado_mostrado_.size() == static_cast<qsizetype>(datos_.campos.size());
        for (std::size_t i = 0; i < datos_.campos.size(); ++i) {
            const CampoMaestro& c = datos_.campos[i];
            if (soloCambiados && controles::Estado(vista_, c) == estado_mostrado_[static_cast<qsizetype>(i)]) continue;
            try {
                AsignarCampo(c);
            } catch (const ErrorSistema& e) {
                if (e.Numero() != db::error::ElementoNoEncontrado) throw;
            }
        }
        rs_fichero_.Update();
        if (transaccion) {
            datos_.escribirFilas(ClaveEscrita(vista_.Texto(kCodigo)));
            transaccion->Confirmar();
        }
        return true;
    } catch (const ErrorSistema& e) {
        // Rolled back when the transaction was left: the message comes after it.
        Omitir([&] { rs_fichero_.CancelUpdate(); });
        MostrarError(e);
    }
    return false;
}

bool CicloMaestro::ComprobarObligatorios(bool alGuardar) {
    const auto obligatorio = [&](int indice) {
        if (!vista_.Texto(indice).isEmpty()) return false;
        AvisarCampoObligatorio(vista_.Etiqueta(indice), vista_.Titulo());
        vista_.Enfocar(indice);
        return true;
    };
    if (anadiendo_ && obligatorio(kCodigo)) return false;
    if (obligatorio(datos_.campoObligatorio)) return false;
    if (alGuardar)
        for (int indice : datos_.obligatoriosAlGuardar)
            if (obligatorio(indice)) return false;
    return CamposValidos();
}

bool CicloMaestro::FechasValidas() {
    // A date box holding no date would write nothing sensible: the save stops there.
    for (const CampoMaestro& c : datos_.campos) {
        if (c.tipo != TipoCampoMaestro::Fecha) continue;
        const QString texto = vista_.Texto(c.indice);
        if (texto.isEmpty() || !CompletarFecha(texto).isEmpty()) continue;
        // Named by its box: the save stops there and every edit stays on screen.
        QString rotulo = vista_.Etiqueta(c.indice);
        rotulo.remove(QLatin1Char('&'));
        while (rotulo.endsWith(QLatin1Char(':'))) rotulo.chop(1);
        rotulo = rotulo.trimmed();
        Informar(rotulo.isEmpty() ? QStringLiteral("Fecha incorrecta.") : QStringLiteral("Fecha incorrecta en «%1».").arg(rotulo),
                 vista_.Titulo());
        vista_.Enfocar(c.indice);
        return false;
    }
    return true;
}

db::Valor CicloMaestro::ValorDeCaja(int indice) const {
    const QString texto = vista_.Texto(indice);
    for (const CampoMaestro& c : datos_.campos)
        if (c.indice == indice && c.tipo == TipoCampoMaestro::Fecha) return db::Valor(FechaEscrita(texto));
    return db::Valor(texto);
}

void CicloMaestro::guarda_registro() {
    Proteger([&] {
        if (!ComprobarObligatorios(true) || !AntesDeGuardar()) return;
        if (!anadiendo_) {
            if (!modificado_) return;
            rs_fichero_.Edit();
            if (!asigna_campos()) return;
            vista_.RegistroEscrito(vista_.Texto(kCodigo), false);
            modificado_ = false;
            vista_.HabilitarBotones(2, false);
            muestra_registro();
            return;
        }
        if (ExisteRegistro(datos_.textos[0], ClaveEscrita(vista_.Texto(kCodigo)))) {
            Informar(QStringLiteral("Este código ya existe."), vista_.Titulo());
            vista_.PonerTexto(kCodigo, SiguienteNumero(datos_.textos[0], 0, 99));
            vista_.Enfocar(kCodigo);
            return;
        }
        rs_fichero_.AddNew();
        if (!asigna_campos(true)) return;
        vista_.RegistroEscrito(vista_.Texto(kCodigo), true);
        hay_registros_ = true;
        rs_fichero_.SetBookmark(rs_fichero_.LastModified());
        muestra_registro();
        if (alta_rapida_) CerrarVentana();
    });
}

void CicloMaestro::cancela_registro() {
    if (anadiendo_) {
        if (hay_registros_) {
            rs_fichero_.SetBookmark(marcador_);
            anadiendo_ = false;
            muestra_registro();
        } else {
            limpia_todo();
            deshabilita_campos();
            anadiendo_ = false;
            modificado_ = false;
            vista_.HabilitarBotones(1, true);
        }
    } else if (modificado_) {
        modificado_ = false;
        muestra_registro();
    }
}

void CicloMaestro::anade_registro() {
    if (anadiendo_) return;
    if (pregunta_guardar()) return;
    if (!hay_registros_) habilita_campos();
    limpia_todo();
    anadiendo_ = true;
    modificado_ = false;  // the clearing is no change of a record
    vista_.HabilitarCampo(kCodigo, true);
    vista_.HabilitarBotones(2, true);
    vista_.PonerTexto(kCodigo, CodigoPropuesto());
    ValoresNuevo();
    estado_alta_ = EstadoAlta();
    vista_.MostrarPestanaGeneral();
    vista_.Enfocar(kCodigo);
}

QString CicloMaestro::CodigoPropuesto() const {
    const QString siguiente = SiguienteNumero(datos_.textos[0], 0, 99);
    if (datos_.cifrasPropuesta <= 0) return siguiente;
    if (!EsNumerico(siguiente)) return QString();
    return siguiente.size() < datos_.cifrasPropuesta ? siguiente.rightJustified(datos_.cifrasPropuesta, QLatin1Char('0')) : siguiente;
}

void CicloMaestro::elimina_registro() {
    try {
        if (anadiendo_) return;
        const auto& t = datos_.textos;
        if (!codigos_protegidos_.isEmpty()) {
            const db::Valor codigo = rs_fichero_.Field(t[9]);
            for (qint32 protegido : codigos_protegidos_) {
                if (codigo.EsNumero() && codigo.Entero() == protegido) {
                    Informar(QStringLiteral("Imposible eliminar ") + t[4] + t[1] + QStringLiteral("con este código."), vista_.Titulo());
                    return;
                }
            }
        }
        const QString pregunta = QStringLiteral("Confirma la eliminación ") + t[2] + t[1] + QLatin1Char('\n') +
                                 vista_.Texto(kCodigo) + QStringLiteral(" - ") + vista_.Texto(datos_.campoNombre);
        if (Preguntar(pregunta, ui::Botones::SiNo, vista_.Titulo()) != ui::Respuesta::Si) return;
        {
            std::optional<db::TransaccionEspacio> transaccion;
            if (datos_.eliminarFilas) {
                transaccion.emplace();
                datos_.eliminarFilas(rs_fichero_.Field(t[9]));
            }
            rs_fichero_.Delete();
            if (transaccion) transaccion->Confirmar();
        }
        vista_.RegistroEliminado(vista_.Texto(kCodigo));
        rs_fichero_.MovePrevious();
        if (rs_fichero_.Bof() && rs_fichero_.RecordCount() > 0) rs_fichero_.MoveNext();
        if (rs_fichero_.RecordCount() == 0) hay_registros_ = false;
        muestra_registro();
    } catch (const ErrorSistema& e) {
        if (e.Numero() == db::error::SinRegistroActual) limpia_todo();
        else MostrarError(e);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

void CicloMaestro::CerrarVentana() {
    cerrada_ = true;
    vista_.Cerrar();
}

void CicloMaestro::salir() { vista_.Cerrar(); }

void CicloMaestro::MoverYMostrar(void (db::Recordset::*mover)(), bool corregirBof, bool corregirEof) {
    if (!hay_registros_) return;
    if (pregunta_guardar()) return;
    (rs_fichero_.*mover)();
    if (corregirBof && rs_fichero_.Bof()) rs_fichero_.MoveFirst();
    if (corregirEof && rs_fichero_.Eof()) rs_fichero_.MoveLast();
    muestra_registro();
}

void CicloMaestro::primer_registro() { MoverYMostrar(&db::Recordset::MoveFirst, false, false); }
void CicloMaestro::anterior_registro() { MoverYMostrar(&db::Recordset::MovePrevious, true, false); }
void CicloMaestro::siguiente_registro() { MoverYMostrar(&db::Recordset::MoveNext, false, true); }
void CicloMaestro::ultimo_registro() { MoverYMostrar(&db::Recordset::MoveLast, false, false); }

void CicloMaestro::actualiza_fichero() {
    if (pregunta_guardar()) return;
    try {
        rs_fichero_.Close();
        AbrirTabla();
    } catch (const ErrorSistema& e) {
        MostrarError(e);
        CerrarVentana();
        return;
    }
    // Each step on its own: an empty table fails the move, not the count.
    Omitir([&] { rs_fichero_.MoveLast(); });
    Omitir([&] { hay_registros_ = rs_fichero_.RecordCount() != 0; });
    if (hay_registros_) {
        Omitir([&] {
            const bool porCodigo = vista_.OrdenCodigoPulsado();
            const std::optional<db::Valor> clave =
                porCodigo ? Clave(vista_.Texto(kCodigo)) : ValorDeCaja(datos_.campoOrden2);
            if (clave) rs_fichero_.Seek(QStringLiteral(">="), *clave);
            if (!clave || rs_fichero_.NoMatch()) rs_fichero_.MoveFirst();
        });
    }
    muestra_registro();
}

void CicloMaestro::busca_registro() {
    if (pregunta_guardar()) return;
    const db::DefinicionTabla& def = Definicion();
    const QString campo1 = def.campos.at(0).nombre;
    const QString campo2 = def.campos.at(1).nombre;
    QString codigo, nombre;
    if (!vista_.ElegirRegistro(datos_.textos[0], campo1, campo2, codigo, nombre)) return;
    // The look-up's "[Ninguno]" row answers empty texts.
    if (datos_.buscarPorClave) {
        if (!codigo.isEmpty()) MostrarCodigo(codigo);
        return;
    }
    const bool porCodigo = OrdenPorCodigo();
    if ((porCodigo ? codigo : nombre).isEmpty()) return;
    const std::optional<db::Valor> clave = porCodigo ? Clave(codigo) : db::Valor(nombre);
    if (!clave) return;
    const QString marca = rs_fichero_.Bof() || rs_fichero_.Eof() ? QString() : rs_fichero_.Bookmark();
    rs_fichero_.Seek(QStringLiteral("="), *clave);
    if (!rs_fichero_.NoMatch()) muestra_registro();
    else if (!marca.isEmpty()) rs_fichero_.SetBookmark(marca);
}

void CicloMaestro::OrdenarPor(int indice, bool pulsado) {
    if (pregunta_guardar()) {
        // The pressed button goes back to the order in force, which the
        // later search and refresh read from it.
        vista_.PulsarOrden(OrdenPorCodigo());
        return;
    }
    if (!pulsado) return;
    const QString nombre = IndiceTabla(indice);
    if (rs_fichero_.Index() == nombre) return;
    rs_fichero_.SetIndex(nombre);
    primer_registro();
}

void CicloMaestro::orden_codigo() { OrdenarPor(1, vista_.OrdenCodigoPulsado()); }
void CicloMaestro::orden_nombre() { OrdenarPor(2, !vista_.OrdenCodigoPulsado()); }

void CicloMaestro::duplica_registro() {
    Proteger([&] {
        if (!ComprobarObligatorios(false)) return;
        const auto& t = datos_.textos;
        const QString pregunta = datos_.preguntaDuplicado.isEmpty() ? datos_.preguntaDuplicar + t[2] + t[8] + t[1] : datos_.preguntaDuplicado;
        QString codigo;
        for (;;) {
            codigo = ui::Actual()
                         .Entrada(pregunta, vista_.Titulo(), SiguienteNumero(t[0], 0, 99))
                         .left(datos_.anchoCodigo);
            if (codigo.isEmpty() || !datos_.codigoDuplicadoNumerico || EsNumerico(codigo)) break;
            Informar(QStringLiteral("Solo se permiten códigos numéricos"), vista_.Titulo());
        }
        if (codigo.isEmpty()) return;
        if (ExisteRegistro(t[0], ClaveEscrita(codigo))) {
            Informar(QStringLiteral("Ya existe ") + t[3] + t[1] + QStringLiteral("con ese código."), vista_.Titulo());
            return;
        }
        vista_.PonerTexto(kCodigo, datos_.codigoDuplicadoNumerico ? FormatearValor(db::Valor(codigo)) : codigo);
        rs_fichero_.AddNew();
        if (!asigna_campos(true)) return;
        vista_.RegistroEscrito(vista_.Texto(kCodigo), true);
        hay_registros_ = true;
        rs_fichero_.SetBookmark(rs_fichero_.LastModified());
        muestra_registro();
    });
}

void CicloMaestro::CampoCambiado() {
    if (modificado_ || anadiendo_) return;
    modificado_ = true;
    vista_.HabilitarCampo(kCodigo, false);
    vista_.HabilitarBotones(2, true);
}

bool CicloMaestro::MostrarCodigo(const QString& codigo) {
    const std::optional<db::Valor> clave = Clave(codigo);
    if (!clave) return false;
    const QString orden = rs_fichero_.Index();
    const QString indiceCodigo = IndiceTabla(1);
    if (orden != indiceCodigo) rs_fichero_.SetIndex(indiceCodigo);
    rs_fichero_.Seek(QStringLiteral("="), *clave);
    const bool encontrado = !rs_fichero_.NoMatch();
    QString marca;
    if (encontrado) marca = rs_fichero_.Bookmark();
    if (orden != indiceCodigo) {
        // Back to the order the window browses in, on the record found.
        rs_fichero_.SetIndex(orden);
        if (encontrado) rs_fichero_.SetBookmark(marca);
    }
    if (!encontrado) {
        if (!marcador_.isEmpty() && hay_registros_) Omitir([&] { rs_fichero_.SetBookmark(marcador_); });
        return false;
    }
    anadiendo_ = false;
    muestra_registro();
    return true;
}

void CicloMaestro::SalirDelCodigo() {
    Omitir([&] {
        const QString codigo = vista_.Texto(kCodigo);
        const std::optional<db::Valor> clave = Clave(codigo);
        if (codigo.isEmpty() || !clave || !ExisteRegistro(datos_.textos[0], *clave)) return;
        // What was typed for the new record is not dropped unasked; the
        // proposed code and defaults alone are no edit.
        if ((modificado_ || AltaTocada()) && pregunta_guardar()) return;
        MostrarCodigo(codigo);
    });
}
