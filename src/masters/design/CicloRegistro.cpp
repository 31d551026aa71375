#include "masters/design/CicloRegistro.h"

#include "core/modLimites.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "platform/db/BaseDatos.h"
#include "platform/ui/Interfaz.h"

#include <QDate>
#include <QScopedValueRollback>

CicloRegistro::CicloRegistro(VistaRegistro& vista) : registro_(vista) {}

CicloRegistro::~CicloRegistro() = default;

bool CicloRegistro::Atrapar(const std::function<void()>& orden) { return Proteger(orden); }

void CicloRegistro::AtraparEliminar(const std::function<void()>& orden) {
    const OrdenEnCurso enCurso;
    try {
        orden();
    } catch (const ErrorSistema& e) {
        if (e.Numero() == db::error::SinRegistroActual) limpia_todo();
        else MostrarError(e);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

const db::DefinicionTabla& CicloRegistro::Definicion() const {
    if (!definicion_) definicion_ = BaseDatosCompartida().TableDefPtr(Comunes().textos[0]);
    return *definicion_;
}

void CicloRegistro::LimitarCampos() {
    // The sizes the file gives, which a widened field may have changed.
    const db::DefinicionTabla& def = Definicion();
    for (const CampoMaestro& c : Comunes().campos) {
        const db::DefinicionCampo* campo = def.Campo(c.campo);
        if (campo && campo->tipo == db::TipoCampo::Texto && campo->tamano > 0) registro_.LimitarCampo(c.indice, campo->tamano);
    }
}

bool CicloRegistro::NotasAdmitidas() {
    // A note's box cuts nothing: one longer than its field is refused here.
    const db::DefinicionTabla& def = Definicion();
    for (const CampoMaestro& c : Comunes().campos) {
        const db::DefinicionCampo* campo = def.Campo(c.campo);
        if (!campo || campo->tipo != db::TipoCampo::Memo || db::LargoTexto(registro_.Texto(c.indice)) <= db::kLargoMemo) continue;
        Informar(QStringLiteral("El campo «%1» admite como máximo 65.535 caracteres.").arg(campo->nombre));
        registro_.Enfocar(c.indice);
        return false;
    }
    return true;
}

void CicloRegistro::CargarTabla(bool enPrimero) {
    inicializa_textos();
    AbrirTabla();
    LimitarCampos();
    hayRegistros_ = !tabla_.Vacio();
    if (hayRegistros_) {
        if (enPrimero) tabla_.MoveFirst();
        else tabla_.MoveLast();
    }
    muestra_registro();
}

bool CicloRegistro::FechasValidas(bool nombrar) {
    // A date box holding no date would write nothing sensible: the save stops there.
    for (const CampoMaestro& c : Comunes().campos) {
        if (c.tipo != TipoCampoMaestro::Fecha) continue;
        const QString texto = registro_.Texto(c.indice);
        QDate fecha;
        if (texto.isEmpty() || LeerFechaEscrita(texto, fecha)) continue;
        // Named by its box: the save stops there and every edit stays on screen.
        const QString rotulo = nombrar ? RotuloDeCaja(c.indice) : QString();
        Informar(rotulo.isEmpty() ? QStringLiteral("Fecha incorrecta.") : QStringLiteral("Fecha incorrecta en «%1».").arg(rotulo));
        registro_.Enfocar(c.indice);
        return false;
    }
    return true;
}

QString CicloRegistro::RotuloDeCaja(int indice) const {
    QString rotulo = registro_.Etiqueta(indice);
    rotulo.remove(QLatin1Char('&'));
    while (rotulo.endsWith(QLatin1Char(':'))) rotulo.chop(1);
    return rotulo.trimmed();
}

bool CicloRegistro::CifrasAdmitidas(int moneda) {
    // A figure its field would keep as another number would be saved as
    // that one (or as 0) and reported saved: the save stops on it instead.
    for (const CampoMaestro& c : Comunes().campos) {
        if (!registro_.Hecho(c.indice) || !CajaEscrita(c)) continue;
        QString rotulo = RotuloDeCaja(c.indice);
        if (rotulo.isEmpty()) rotulo = c.campo;
        const QString aviso = controles::AvisoCifras(registro_, c, rotulo, moneda);
        if (aviso.isEmpty()) continue;
        Informar(aviso);
        registro_.Enfocar(c.indice);
        return false;
    }
    return true;
}

void CicloRegistro::Informar(const QString& texto) const {
    ui::Actual().Mensaje(texto, ui::Botones::Aceptar, ui::Icono::Informacion, registro_.Titulo());
}

bool CicloRegistro::pregunta_guardar() {
    if (!anadiendo_ && !modificado_) return false;
    switch (ui::Actual().Mensaje(Comunes().mensajeModificado, ui::Botones::SiNoCancelar, ui::Icono::Pregunta, registro_.Titulo())) {
    case ui::Respuesta::Cancelar:
        return true;
    case ui::Respuesta::No:
        cancela_registro();
        return false;
    default:
        guarda_registro();
        // A save refused or failed stops the caller: the edits stay on screen.
        return cerrada_ || anadiendo_ || modificado_;
    }
}

void CicloRegistro::CampoCambiado() {
    if (anadiendo_ && !mostrando_) tecleado_ = true;
    if (modificado_ || anadiendo_) return;
    modificado_ = true;
    for (int caja : CajasClave()) registro_.HabilitarCampo(caja, false);
    // A record being shown raises its boxes' changes, and is unchanged once
    // shown: Guardar and Cancelar stay locked, not unlocked and locked again
    // (each switch repaints and lays out the toolbar).
    if (!mostrando_) registro_.HabilitarBotones(2, true);
}

void CicloRegistro::MostrarVacio() {
    limpia_todo();
    deshabilita_campos();
    modificado_ = false;
    anadiendo_ = false;
    registro_.HabilitarBotones(1, true);
}

void CicloRegistro::Mostrado() {
    marcador_ = tabla_.Bookmark();
    // After the boxes are filled: filling them raises their change events.
    modificado_ = false;
    anadiendo_ = false;
    for (int caja : CajasClave()) registro_.HabilitarCampo(caja, false);
    registro_.HabilitarBotones(2, false);
}

void CicloRegistro::MostrarNuevo() {
    hayRegistros_ = true;
    tabla_.SetBookmark(tabla_.LastModified());
    muestra_registro();
}

void CicloRegistro::MostrarTrasEliminar() {
    tabla_.MovePrevious();
    if (tabla_.Bof() && !tabla_.Vacio()) tabla_.MoveNext();
    if (tabla_.Vacio()) hayRegistros_ = false;
    muestra_registro();
}

bool CicloRegistro::MostrarClave(const db::Valor& clave) {
    tabla_.Seek(QStringLiteral("="), clave);
    if (tabla_.NoMatch()) {
        // The record shown stays the current one.
        if (hayRegistros_ && !marcador_.isEmpty()) Omitir([&] { tabla_.SetBookmark(marcador_); });
        return false;
    }
    anadiendo_ = false;
    muestra_registro();
    return true;
}

void CicloRegistro::cancela_registro() {
    Atrapar([&] {
        if (anadiendo_) {
            if (hayRegistros_) {
                tabla_.SetBookmark(marcador_);
                anadiendo_ = false;
                muestra_registro();
            } else {
                MostrarVacio();
            }
        } else if (modificado_) {
            modificado_ = false;
            muestra_registro();
        }
    });
}

void CicloRegistro::abandona_registro() {
    if (anadiendo_ && !tecleado_) cancela_registro();
    else Atrapar([&] { pregunta_guardar(); });
}

void CicloRegistro::muestra_registro() {
    bool mostrado = false;
    {
        const QScopedValueRollback<bool> mostrando(mostrando_, true);
        mostrado = Atrapar([&] {
            filaMostrada_.clear();
            if (!hayRegistros_) {
                MostrarVacio();
                return;
            }
            // Read before the boxes are filled from it: what a save is judged against.
            std::vector<db::Valor> fila;
            fila.reserve(static_cast<std::size_t>(tabla_.FieldCount()));
            for (int i = 0; i < tabla_.FieldCount(); ++i) fila.push_back(tabla_.Field(i));
            filaMostrada_ = std::move(fila);
            MostrarRegistro();
        });
    }
    if (mostrado) return;
    modificado_ = false;
    anadiendo_ = false;
    Omitir([&] { registro_.HabilitarBotones(2, false); });
}

void CicloRegistro::EditarMostrado() {
    // The record set's own last read takes in this program's changes of the
    // row, which the window has not shown. A show that could not read the
    // row left none: nothing on screen is that record's, and the edit is
    // refused as changed.
    tabla_.Edit(filaMostrada_);
}

void CicloRegistro::habilita_campos() { registro_.HabilitarTodo(true); }
void CicloRegistro::deshabilita_campos() { registro_.HabilitarTodo(false); }

void CicloRegistro::anade_registro() {
    if (anadiendo_) return;
    Atrapar([&] {
        if (pregunta_guardar()) return;
        if (!hayRegistros_) habilita_campos();
        AnadirRegistro();
        tecleado_ = false;
    });
}

void CicloRegistro::elimina_registro() {
    if (anadiendo_) return;
    AtraparEliminar([&] { EliminarRegistro(); });
}

void CicloRegistro::busca_registro() {
    Atrapar([&] {
        if (pregunta_guardar()) return;
        QString primero, segundo;
        if (ElegirDeTabla(primero, segundo)) BuscarRegistro(primero, segundo);
    });
}

void CicloRegistro::duplica_registro() {
    Atrapar([&] { DuplicarRegistro(); });
}

void CicloRegistro::salir() { registro_.Cerrar(); }

bool CicloRegistro::EjecutarComando(const QString& clave) {
    static const std::pair<const char*, void (CicloRegistro::*)()> kComandos[] = {
        {"guardar", &CicloRegistro::guarda_registro},    {"cancelar", &CicloRegistro::cancela_registro},
        {"añadir", &CicloRegistro::anade_registro},      {"eliminar", &CicloRegistro::elimina_registro},
        {"primero", &CicloRegistro::primer_registro},    {"anterior", &CicloRegistro::anterior_registro},
        {"siguiente", &CicloRegistro::siguiente_registro}, {"ultimo", &CicloRegistro::ultimo_registro},
        {"actualizar", &CicloRegistro::actualiza_fichero}, {"buscar", &CicloRegistro::busca_registro},
        {"duplicar", &CicloRegistro::duplica_registro},  {"salir", &CicloRegistro::salir},
    };
    for (const auto& [nombre, orden] : kComandos) {
        if (clave != QString::fromUtf8(nombre)) continue;
        (this->*orden)();
        return true;
    }
    return false;
}

void CicloRegistro::MoverYMostrar(void (db::Recordset::*mover)(), bool corregirBof, bool corregirEof) {
    if (!hayRegistros_) return;
    Atrapar([&] {
        if (pregunta_guardar()) return;
        (tabla_.*mover)();
        if (corregirBof && tabla_.Bof()) tabla_.MoveFirst();
        if (corregirEof && tabla_.Eof()) tabla_.MoveLast();
        muestra_registro();
    });
}

void CicloRegistro::primer_registro() { MoverYMostrar(&db::Recordset::MoveFirst, false, false); }
void CicloRegistro::anterior_registro() { MoverYMostrar(&db::Recordset::MovePrevious, true, false); }
void CicloRegistro::siguiente_registro() { MoverYMostrar(&db::Recordset::MoveNext, false, true); }
void CicloRegistro::ultimo_registro() { MoverYMostrar(&db::Recordset::MoveLast, false, false); }

void CicloRegistro::actualiza_fichero() {
    Atrapar([&] {
        if (pregunta_guardar()) return;
        // The record shown, or the next one when another window deleted it;
        // a key that cannot be read leaves the table on its last record.
        std::optional<db::Valor> clave;
        const bool leida = Omitir([&] { clave = ClaveActualizar(); });
        try {
            tabla_.Close();
            AbrirTabla();
        } catch (const ErrorSistema& e) {
            MostrarError(e);
            CerrarVentana();
            return;
        }
        // Each step on its own: an empty table fails the move, not the count.
        Omitir([&] { tabla_.MoveLast(); });
        Omitir([&] { hayRegistros_ = !tabla_.Vacio(); });
        if (hayRegistros_ && leida) {
            Omitir([&] {
                if (clave) tabla_.Seek(QStringLiteral(">="), *clave);
                if (!clave || tabla_.NoMatch()) tabla_.MoveFirst();
            });
        }
        muestra_registro();
    });
}

bool CicloRegistro::Obligatorio(int indice, int etiqueta) {
    if (!registro_.Texto(indice).isEmpty()) return false;
    AvisarCampoObligatorio(registro_.Etiqueta(etiqueta), registro_.Titulo());
    registro_.Enfocar(indice);
    return true;
}

bool CicloRegistro::ElegirDeTabla(QString& primero, QString& segundo) {
    const db::DefinicionTabla& def = Definicion();
    return registro_.ElegirRegistro(Comunes().textos[0], def.campos.at(0).nombre, def.campos.at(1).nombre, primero, segundo);
}

void CicloRegistro::CerrarVentana() {
    cerrada_ = true;
    registro_.Cerrar();
}
