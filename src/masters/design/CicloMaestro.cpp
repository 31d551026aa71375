/*
 * Runs one table record behind a window: the recordset holds the position, the boxes hold what the
 * user sees, and the field list in datos_ copies each into the other. A display also notes the
 * state of the controls, which a later save can compare to write only what changed. Adding first
 * fills cleared boxes; the recordset gets its AddNew at the save, just before asigna_campos fills
 * the buffer and updates. Browsing follows the table's current index, and a search by code in the
 * name order borrows the code index and gives it back.
 */
#include "masters/design/CicloMaestro.h"

#include "core/modFormato.h"
#include "core/modLimites.h"
#include "core/modMensajes.h"
#include "core/modRegistros.h"
#include "core/modVariablesPublicas.h"
#include "documents/modNumeracion.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/ErrorBD.h"
#include "platform/db/Espacio.h"
#include "platform/ui/Interfaz.h"

#include <algorithm>
#include <QCoreApplication>
#include <QDate>

namespace {

constexpr int kCodigo = 0;

}  // namespace

void PalabrasFemeninas(DatosMaestro& d, const QString& tabla, const QString& sustantivo) {
    // The messages pick these by position: with the noun "familia ", t[4] + t[1] gives "la familia
    // ". The last one is also the field EliminarRegistro reads the key from, so it has to match
    // the table.
    d.textos = {tabla,                      sustantivo,                 QStringLiteral("de la "),   QStringLiteral("una "),
                QStringLiteral("la "),      QStringLiteral("mostrada "), QStringLiteral("primera "), QStringLiteral("ultima "),
                QStringLiteral("nueva "),   QStringLiteral("Codigo")};
    d.mensajeModificado = PreguntaModificaciones(GeneroSustantivo::Femenino, sustantivo);
}

void PalabrasMasculinas(DatosMaestro& d, const QString& tabla, const QString& sustantivo) {
    d.textos = {tabla,                     sustantivo,                 QStringLiteral("del "),    QStringLiteral("un "),
                QStringLiteral("el "),     QStringLiteral("mostrado "), QStringLiteral("primer "), QStringLiteral("ultimo "),
                QStringLiteral("nuevo "),  QStringLiteral("Codigo")};
    d.mensajeModificado = PreguntaModificaciones(GeneroSustantivo::Masculino, sustantivo);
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

CicloMaestro::CicloMaestro(VistaMaestro& vista, DatosMaestro datos) : CicloRegistro(vista), vista_(vista), datos_(std::move(datos)) {}

CicloMaestro::~CicloMaestro() = default;

void CicloMaestro::inicializa_textos() {
    const auto& t = datos_.textos;
    mensaje_guardar_ = QStringLiteral("¿Guardar los datos ") + t[2] + t[1] + QStringLiteral("actual?");
    codigos_protegidos_ = datos_.codigosProtegidos;
}

// Counts from 1 in the order of the table definition. Asking for index 2 of a table that has one
// throws here instead of reading past the list.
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

// For a numeric key " 12 " gives 12, while "12a" and the empty text give no value, which callers
// must test before seeking. A text key gives a value for any text, the empty one included.
std::optional<db::Valor> CicloMaestro::Clave(const QString& texto) const {
    if (!ClaveNumerica()) return db::Valor(texto);
    // A numeric key is sought by the number the text is; any other text names no record.
    bool ok = false;
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return db::Valor::Largo(n);
}

// Gives a value for any text, unlike Clave, so that the test for an existing code looks for the
// same key the save would store.
db::Valor CicloMaestro::ClaveEscrita(const QString& texto) const {
    // What the save writes into the key field.
    return ClaveNumerica() ? db::Valor::Largo(ALargo(texto)) : db::Valor(texto);
}

void CicloMaestro::AbrirTabla() {
    tabla_ = BaseDatosCompartida().OpenTable(datos_.textos[0]);
    tabla_.SetIndex(IndiceTabla(vista_.OrdenCodigoPulsado() ? 1 : 2));
}

// Asks the table and not the window's button: after a refused change of order the two differ, and
// OrdenarPor sets the button right from this answer.
bool CicloMaestro::OrdenPorCodigo() const { return tabla_.Index() == IndiceTabla(1); }

std::vector<int> CicloMaestro::CajasClave() const { return {kCodigo}; }

// In the second order the value goes through ValorDeCaja, because an index on a date has to be
// sought with a date and not with its text.
std::optional<db::Valor> CicloMaestro::ClaveActualizar() const {
    return vista_.OrdenCodigoPulsado() ? Clave(vista_.Texto(kCodigo)) : ValorDeCaja(datos_.campoOrden2);
}

void CicloMaestro::Cargar() { CargarTabla(datos_.cargarEnPrimero); }

// Skips the controls not made yet, since reaching one would make it.
void CicloMaestro::limpia_pestaña_general() {
    for (const CampoMaestro& c : datos_.campos)
        if (vista_.Hecho(c.indice)) controles::Limpiar(vista_, c);
    LimpiarOtros();
}

void CicloMaestro::limpia_todo() {
    limpia_pestaña_general();
    vista_.LimpiarPestanas();
}

void CicloMaestro::MostrarCampos() {
    // Declared outside the try so that the handler starts at the field that failed: if the fourth
    // of six throws, the fourth to sixth are emptied and the first three keep the new record's
    // values.
    std::size_t i = 0;
    try {
        // A control not made yet is shown the record when it is made.
        for (; i < datos_.campos.size(); ++i)
            if (vista_.Hecho(datos_.campos[i].indice)) MostrarCampo(datos_.campos[i], tabla_.Field(datos_.campos[i].campo));
    } catch (...) {
        // A show that stops part-way leaves no box with the record shown
        // before: the boxes it did not reach are emptied.
        for (std::size_t j = i; j < datos_.campos.size(); ++j)
            if (vista_.Hecho(datos_.campos[j].indice)) Omitir([&] { controles::Limpiar(vista_, datos_.campos[j]); });
        throw;
    }
}

void CicloMaestro::MostrarCampo(const CampoMaestro& c, const db::Valor& valor) { controles::Mostrar(vista_, c, valor); }

void CicloMaestro::AsignarCampo(const CampoMaestro& c) { controles::Asignar(vista_, c, tabla_); }

// The code box is left out, so typing another code for a new record does not count as having
// filled it in.
QStringList CicloMaestro::EstadoAlta() const {
    QStringList estado;
    for (const CampoMaestro& c : datos_.campos)
        if (c.indice != kCodigo) estado << controles::Estado(vista_, c);
    return estado;
}

void CicloMaestro::CamposHechos(const std::vector<int>& indices) {
    // The sizes differ until a display has noted every control; until then there is no entry to
    // bring up to date.
    const bool comparar = estado_mostrado_.size() == static_cast<qsizetype>(datos_.campos.size());
    for (std::size_t i = 0; i < datos_.campos.size(); ++i) {
        const CampoMaestro& c = datos_.campos[i];
        if (std::find(indices.begin(), indices.end(), c.indice) == indices.end()) continue;
        if (hayRegistros_ && !anadiendo_) MostrarCampo(c, tabla_.Field(c.campo));
        else controles::Limpiar(vista_, c);
        // The noted state follows the control. With the old entry left in place, a save that
        // writes only changes would take this first display for an edit by the user.
        if (comparar) estado_mostrado_[static_cast<qsizetype>(i)] = controles::Estado(vista_, c);
    }
}

bool CicloMaestro::AltaTocada() const { return anadiendo_ && EstadoAlta() != estado_alta_; }

void CicloMaestro::MostrarRegistro() {
    vista_.LimpiarPestanas();
    // Runs after a complete display and after a failed one. A control not made yet gets an empty
    // entry, which keeps the list parallel to datos_.campos; asigna_campos and CamposHechos rely
    // on the shared index.
    const auto mostrado = [&] {
        Mostrado();
        estado_mostrado_.clear();
        for (const CampoMaestro& c : datos_.campos) estado_mostrado_ << (vista_.Hecho(c.indice) ? controles::Estado(vista_, c) : QString());
    };
    try {
        MostrarCampos();
    } catch (...) {
        // The record the boxes now hold is the one a later save compares with.
        Omitir(mostrado);
        throw;
    }
    mostrado();
    // Comes after the state is noted, so a failure reported by the window's own step finds the
    // record already fully on show.
    DespuesDeMostrar();
    vista_.RegistroMostrado(vista_.Texto(kCodigo));
}

bool CicloMaestro::asigna_campos(bool nuevo) {
    try {
        std::optional<db::TransaccionEspacio> transaccion;
        if (datos_.escribirFilas) transaccion.emplace();
        // A field an older company file lacks is left out.
        const bool soloCambiados = datos_.escribirSoloCambiados && !nuevo &&
                                   estado_mostrado_.size() == static_cast<qsizetype>(datos_.campos.size());
        // Every field is written unless soloCambiados holds. A new record has no earlier display
        // to compare with, and a list of states of another length cannot be matched to the fields.
        for (std::size_t i = 0; i < datos_.campos.size(); ++i) {
            const CampoMaestro& c = datos_.campos[i];
            if (soloCambiados && controles::Estado(vista_, c) == estado_mostrado_[static_cast<qsizetype>(i)]) continue;
            try {
                AsignarCampo(c);
            } catch (const ErrorSistema& e) {
                // Only a missing field is passed over. Any other refusal goes on to the outer
                // handler, which drops the edit buffer, reports the error and returns false.
                if (e.Numero() != db::error::ElementoNoEncontrado) throw;
            }
        }
        tabla_.Update();
        if (transaccion) {
            // The rows go after Update, and Confirmar comes last: a throw from escribirFilas skips
            // it, so the record is not kept without its rows.
            datos_.escribirFilas(ClaveEscrita(vista_.Texto(kCodigo)));
            transaccion->Confirmar();
        }
        return true;
    } catch (const ErrorSistema& e) {
        // Rolled back when the transaction was left: the message comes after it.
        Omitir([&] { tabla_.CancelUpdate(); });
        MostrarError(e);
    }
    return false;
}

bool CicloMaestro::ComprobarObligatorios(bool alGuardar) {
    // The code is required only while adding. The first box found lacking ends the check, so the
    // user gets one message at a time.
    if (anadiendo_ && Obligatorio(kCodigo)) return false;
    if (Obligatorio(datos_.campoObligatorio)) return false;
    if (alGuardar)
        for (int indice : datos_.obligatoriosAlGuardar)
            if (Obligatorio(indice)) return false;
    // Before the window's own checks, which may read a figure as a number.
    return CifrasAdmitidas(MonedaMostrada()) && CamposValidos();
}

// Only a date box is converted; any other kind is handed over as its text.
db::Valor CicloMaestro::ValorDeCaja(int indice) const {
    const QString texto = vista_.Texto(indice);
    for (const CampoMaestro& c : datos_.campos)
        if (c.indice == indice && c.tipo == TipoCampoMaestro::Fecha) return db::Valor(FechaEscrita(texto));
    return db::Valor(texto);
}

void CicloMaestro::guarda_registro() {
    Atrapar([&] {
        // A save reads every box: those not made yet show the record first.
        vista_.HacerTodo();
        // AntesDeGuardar runs before modificado_ is read, so a box it changes on an untouched
        // record can still lead to a write.
        if (!ComprobarObligatorios(true) || !NotasAdmitidas() || !AntesDeGuardar()) return;
        if (!anadiendo_) {
            if (!modificado_) return;
            EditarMostrado();
            // A refused write leaves modificado_ set, so the boxes still count as unsaved and the
            // save can be tried again.
            if (!asigna_campos()) return;
            vista_.RegistroEscrito(vista_.Texto(kCodigo), false);
            modificado_ = false;
            vista_.HabilitarBotones(2, false);
            muestra_registro();
            return;
        }
        if (ExisteRegistro(datos_.textos[0], ClaveEscrita(vista_.Texto(kCodigo)))) {
            Informar(QStringLiteral("Este código ya existe."));
            // A code already taken is replaced by the next number and the save stops there. The
            // other boxes keep what was typed, and the user saves again with the new code.
            vista_.PonerTexto(kCodigo, SiguienteNumero(datos_.textos[0], 0, 99));
            vista_.Enfocar(kCodigo);
            return;
        }
        tabla_.AddNew();
        // After a refusal the window stays in the adding state with its boxes as typed, and a
        // quick add does not close.
        if (!asigna_campos(true)) return;
        vista_.RegistroEscrito(vista_.Texto(kCodigo), true);
        MostrarNuevo();
        if (alta_rapida_) CerrarVentana();
    });
}

void CicloMaestro::AnadirRegistro() {
    vista_.HacerTodo();  // a new record fills every tab
    limpia_todo();
    anadiendo_ = true;
    modificado_ = false;  // the clearing is no change of a record
    vista_.HabilitarCampo(kCodigo, true);
    vista_.HabilitarBotones(2, true);
    vista_.PonerTexto(kCodigo, CodigoPropuesto());
    ValoresNuevo();
    // Taken after the proposed code and ValoresNuevo, so the window's defaults count as untouched
    // when AltaTocada compares.
    estado_alta_ = EstadoAlta();
    vista_.MostrarPestanaGeneral();
    vista_.Enfocar(kCodigo);
    tecleado_ = false;  // the proposed values are no typing
}

QString CicloMaestro::CodigoPropuesto() const {
    const QString siguiente = SiguienteNumero(datos_.textos[0], 0, 99);
    // With cifrasPropuesta at 5, "37" is proposed as "00037" and "123456" stays as it is. A next
    // code that is not a number gives an empty box.
    if (datos_.cifrasPropuesta <= 0) return siguiente;
    if (!EsNumerico(siguiente)) return QString();
    return siguiente.size() < datos_.cifrasPropuesta ? siguiente.rightJustified(datos_.cifrasPropuesta, QLatin1Char('0')) : siguiente;
}

void CicloMaestro::EliminarRegistro() {
    const auto& t = datos_.textos;
    if (!codigos_protegidos_.isEmpty()) {
        // Compares the stored key and not the code box. A key that is not a number matches no
        // protected code.
        const db::Valor codigo = tabla_.Field(t[9]);
        for (qint32 protegido : codigos_protegidos_) {
            if (codigo.EsNumero() && codigo.Entero() == protegido) {
                Informar(QStringLiteral("Imposible eliminar ") + t[4] + t[1] + QStringLiteral("con este código."));
                return;
            }
        }
    }
    const QString pregunta = QStringLiteral("Confirma la eliminación ") + t[2] + t[1] + QLatin1Char('\n') +
                             vista_.Texto(kCodigo) + QStringLiteral(" - ") + vista_.Texto(datos_.campoNombre);
    if (ui::Actual().Mensaje(pregunta, ui::Botones::SiNo, ui::Icono::Pregunta, vista_.Titulo()) != ui::Respuesta::Si) return;
    {
        // The inner block ends the transaction before the window is told, so its list changes only
        // once the delete has gone through. The key is read for eliminarFilas while the record is
        // still the current one.
        std::optional<db::TransaccionEspacio> transaccion;
        if (datos_.eliminarFilas) {
            transaccion.emplace();
            datos_.eliminarFilas(tabla_.Field(t[9]));
        }
        tabla_.Delete();
        if (transaccion) transaccion->Confirmar();
    }
    // The code box still holds the deleted code at this point; the next call puts another display
    // in its place.
    vista_.RegistroEliminado(vista_.Texto(kCodigo));
    MostrarTrasEliminar();
}

void CicloMaestro::BuscarRegistro(const QString& codigo, const QString& nombre) {
    // The look-up's "[Ninguno]" row answers empty texts.
    if (datos_.buscarPorClave) {
        if (!codigo.isEmpty()) MostrarCodigo(codigo);
        return;
    }
    const bool porCodigo = OrdenPorCodigo();
    if ((porCodigo ? codigo : nombre).isEmpty()) return;
    // Only the text that belongs to the order in force is sought, because Seek works on the
    // current index. A code that cannot be a key ends the search before the table has moved.
    const std::optional<db::Valor> clave = porCodigo ? Clave(codigo) : db::Valor(nombre);
    if (!clave) return;
    // A failed Seek loses the current record, so the place is noted first and restored when
    // nothing is found. At either end of the table there is no record to note.
    const QString marca = tabla_.Bof() || tabla_.Eof() ? QString() : tabla_.Bookmark();
    tabla_.Seek(QStringLiteral("="), *clave);
    if (!tabla_.NoMatch()) muestra_registro();
    else if (!marca.isEmpty()) tabla_.SetBookmark(marca);
}

void CicloMaestro::OrdenarPor(int indice, bool pulsado) {
    Atrapar([&] {
        if (pregunta_guardar()) {
            // The pressed button goes back to the order in force, which the
            // later search and refresh read from it.
            vista_.PulsarOrden(OrdenPorCodigo());
            return;
        }
        if (!pulsado) return;
        const QString nombre = IndiceTabla(indice);
        // Pressing the order already in force keeps the record on show; going on would jump to the
        // first one.
        if (tabla_.Index() == nombre) return;
        tabla_.SetIndex(nombre);
        primer_registro();
    });
}

// The two buttons exclude each other, so the name order counts as pressed whenever the code order
// is not.
void CicloMaestro::orden_codigo() { OrdenarPor(1, vista_.OrdenCodigoPulsado()); }
void CicloMaestro::orden_nombre() { OrdenarPor(2, !vista_.OrdenCodigoPulsado()); }

void CicloMaestro::DuplicarRegistro() {
    vista_.HacerTodo();  // the copy takes every box of the record shown
    if (!ComprobarObligatorios(false)) return;
    const auto& t = datos_.textos;
    const QString pregunta = datos_.preguntaDuplicado.isEmpty() ? datos_.preguntaDuplicar + t[2] + t[8] + t[1] : datos_.preguntaDuplicado;
    QString codigo;
    for (;;) {
        // The text is cut before it is tested: with a width of 4, "12345" becomes "1234". The
        // question returns until the code is a number or empty, and an empty one gives up the
        // duplicate.
        codigo = db::CortarTexto(ui::Actual().Entrada(pregunta, vista_.Titulo(), SiguienteNumero(t[0], 0, 99)), datos_.anchoCodigo);
        if (codigo.isEmpty() || !datos_.codigoDuplicadoNumerico || EsNumerico(codigo)) break;
        Informar(QStringLiteral("Solo se permiten códigos numéricos"));
    }
    if (codigo.isEmpty()) return;
    // Tested before the code box is changed, so a code already in use leaves the record on show as
    // it was.
    if (ExisteRegistro(t[0], ClaveEscrita(codigo))) {
        Informar(QStringLiteral("Ya existe ") + t[3] + t[1] + QStringLiteral("con ese código."));
        return;
    }
    // From here the boxes hold the copy: the old record's values under the new code. AddNew starts
    // a new record, and asigna_campos writes every field into it.
    vista_.PonerTexto(kCodigo, datos_.codigoDuplicadoNumerico ? FormatearValor(db::Valor(codigo)) : codigo);
    tabla_.AddNew();
    if (!asigna_campos(true)) return;
    vista_.RegistroEscrito(vista_.Texto(kCodigo), true);
    MostrarNuevo();
}

bool CicloMaestro::MostrarCodigo(const QString& codigo) {
    const std::optional<db::Valor> clave = Clave(codigo);
    if (!clave) return false;
    const QString orden = tabla_.Index();
    const QString indiceCodigo = IndiceTabla(1);
    // In code order the table can be sought directly. In the other order it changes to the code
    // index for one Seek, and a bookmark carries the place found back to the browsing order.
    if (orden == indiceCodigo) return MostrarClave(*clave);
    tabla_.SetIndex(indiceCodigo);
    tabla_.Seek(QStringLiteral("="), *clave);
    const bool encontrado = !tabla_.NoMatch();
    const QString marca = encontrado ? tabla_.Bookmark() : marcador_;
    // Back to the order the window browses in, on the record found (or the one shown).
    tabla_.SetIndex(orden);
    if (!encontrado) {
        if (hayRegistros_ && !marca.isEmpty()) Omitir([&] { tabla_.SetBookmark(marca); });
        return false;
    }
    tabla_.SetBookmark(marca);
    // The stored record takes the place of one being added, so the adding state must end before it
    // is shown.
    anadiendo_ = false;
    muestra_registro();
    return true;
}

void CicloMaestro::SalirDelCodigo() {
    Omitir([&] {
        const QString codigo = vista_.Texto(kCodigo);
        const std::optional<db::Valor> clave = Clave(codigo);
        // A code no record has is left alone, which is the usual case while adding. The empty test
        // matters for text keys, where Clave accepts an empty text.
        if (codigo.isEmpty() || !clave || !ExisteRegistro(datos_.textos[0], *clave)) return;
        // What was typed for the new record is not dropped unasked; the
        // proposed code and defaults alone are no edit.
        if ((modificado_ || AltaTocada()) && pregunta_guardar()) return;
        MostrarCodigo(codigo);
    });
}
