#pragma once
// The one view adapter of the record frames (frmMaestro, frmDocumento): the
// record's controls by index as the cycles read and write them, their
// captions, the enabled states of the controls and of the toolbar, the focus
// and the window's caption and closing. A frame registers its controls and
// says what else it locks (its tabs) and where the focus waits while every
// control is locked.

#include "core/modMensajes.h"
#include "gui/BarraFichero.h"
#include "gui/modControlesRegistro.h"
#include "gui/modDialogos.h"
#include "gui/modRutinasVentanas.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QString>
#include <QStringList>
#include <QToolBar>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

template <class Vista>
class VistaControles : public Vista {
public:
    // The labels of the boxes by index (etiCampo_<i>).
    std::map<int, QLabel*> etiCampo;

    // Every control of the record by its index: boxes, check boxes, lists.
    // One not made yet is made with the rest (HacerAlUsar).
    QWidget* Control(int indice) const {
        auto it = controles_.find(indice);
        if (it == controles_.end() && porHacer_) {
            const_cast<VistaControles*>(this)->HacerTodo();
            it = controles_.find(indice);
        }
        return it == controles_.end() ? nullptr : it->second;
    }
    bool Hecho(int indice) const override { return !porHacer_ || controles_.count(indice) != 0; }
    // Makes the controls left for their first use, once: each takes the lock
    // of the rest and the lock and size the cycle asked of it meanwhile; their
    // changes while they are made and shown the record are no edit.
    void HacerTodo() override {
        if (!porHacer_) return;
        const std::function<void()> hacer = std::move(porHacer_);
        porHacer_ = nullptr;
        const QScopedValueRollback<bool> haciendo(haciendo_, true);
        const std::map<int, QWidget*> antes = controles_;
        const std::size_t habilitablesAntes = habilitables_.size();
        hacer();
        for (std::size_t i = habilitablesAntes; i < habilitables_.size(); ++i) habilitables_[i]->setEnabled(todoHabilitado_);
        for (auto [indice, habilitado] : habilitadoPendiente_)
            if (QWidget* c = Control(indice)) c->setEnabled(habilitado);
        for (auto [indice, tamano] : tamanoPendiente_)
            if (auto* caja = qobject_cast<QLineEdit*>(Control(indice))) LimitarAlCampo(caja, tamano);
        habilitadoPendiente_.clear();
        tamanoPendiente_.clear();
        std::vector<int> hechos;
        for (const auto& [indice, control] : controles_)
            if (!antes.count(indice)) hechos.push_back(indice);
        ControlesHechos(hechos);
    }

    QString Texto(int indice) const override {
        const QWidget* c = Control(indice);
        return c ? TextoControl(c) : QString();
    }
    void PonerTexto(int indice, const QString& texto) override {
        if (QWidget* c = Control(indice)) EstablecerTextoControl(c, texto);
    }
    bool Marcado(int indice) const override { return MarcadoControl(Control(indice)); }
    void Marcar(int indice, bool marcado) override { MarcarControl(Control(indice), marcado); }
    QStringList Entradas(int indice) const override { return EntradasControl(Control(indice)); }
    int Entrada(int indice) const override { return EntradaControl(Control(indice)); }
    void ElegirEntrada(int indice, int entrada) override { ElegirEntradaControl(Control(indice), entrada); }
    // A control not made yet keeps its lock and its size for when it is.
    void HabilitarCampo(int indice, bool habilitado) override {
        if (!Hecho(indice)) habilitadoPendiente_[indice] = habilitado;
        else if (QWidget* c = Control(indice)) c->setEnabled(habilitado);
    }
    void LimitarCampo(int indice, int tamano) override {
        // A note's box cuts nothing: the save refuses a note too long.
        if (!Hecho(indice)) tamanoPendiente_[indice] = tamano;
        else if (auto* caja = qobject_cast<QLineEdit*>(Control(indice))) LimitarAlCampo(caja, tamano);
    }
    void HabilitarTodo(bool habilitado) override {
        // With every control locked the window keeps the focus, so that its
        // keys (Ctrl+D) still reach it; taken before the focused box is
        // locked, or the focus would leave for another window.
        if (!habilitado && ventana_->isVisible()) FocoSinCampos();
        todoHabilitado_ = habilitado;
        for (QAction* a : barra_->actions())
            if (!a->isSeparator()) a->setEnabled(habilitado);
        for (QWidget* w : habilitables_) w->setEnabled(habilitado);
        HabilitarOtros(habilitado);
    }
    void HabilitarBotones(int modo, bool habilitado) override { ::HabilitarBotones(barra_, modo, habilitado); }
    void Enfocar(int indice) override {
        if (QWidget* c = Control(indice)) c->setFocus(Qt::OtherFocusReason);
    }
    // A box's own words (Par gives them) before its label's.
    QString Etiqueta(int indice) const override {
        if (const QWidget* c = Control(indice)) {
            const QVariant rotulo = c->property("rotuloCaja");
            if (rotulo.isValid()) return rotulo.toString();
        }
        auto it = etiCampo.find(indice);
        return it == etiCampo.end() ? QString() : it->second->text();
    }
    QString Titulo() const override { return ventana_->windowTitle(); }
    void Cerrar() override {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(ventana_->parentWidget())) sub->close();
        else ventana_->close();
    }

protected:
    // The window and its toolbar, given once both are made, and what a
    // control's change tells the window's cycle.
    void AdaptarVista(QWidget* ventana, QToolBar* barra, std::function<void()> cambio) {
        ventana_ = ventana;
        barra_ = barra;
        cambio_ = [this, cambio = std::move(cambio)] {
            if (!haciendo_) cambio();
        };
    }
    // Controls a window makes on their first use (its other data tabs):
    // `hacer` runs once, when HacerTodo is asked for or a control not made
    // is reached. Until then the window opens without them.
    void HacerAlUsar(std::function<void()> hacer) { porHacer_ = std::move(hacer); }
    // The indices of the controls just made, for the window to show them the record.
    virtual void ControlesHechos(const std::vector<int>& indices) { (void)indices; }
    // Whether every control is unlocked (HabilitarTodo's last word).
    bool TodoHabilitado() const { return todoHabilitado_; }
    // A control's change is the record's first (once its cycle is there).
    void AvisarCambios(QLineEdit* caja) { QObject::connect(caja, &QLineEdit::textChanged, ventana_, cambio_); }
    void AvisarCambios(QPlainTextEdit* caja) { QObject::connect(caja, &QPlainTextEdit::textChanged, ventana_, cambio_); }
    // A check box and a list of the record at their index, named as the
    // window names them; a list's entries are there before it reports a change.
    QCheckBox* NuevaCasilla(int indice, const QString& nombre, const QString& texto) {
        auto* casilla = new QCheckBox(texto, ventana_);
        casilla->setObjectName(nombre);
        PonerControl(indice, casilla);
        QObject::connect(casilla, &QCheckBox::toggled, ventana_, cambio_);
        return casilla;
    }
    QComboBox* NuevaLista(int indice, const QString& nombre, const QStringList& entradas = {}) {
        auto* lista = new QComboBox(ventana_);
        lista->setObjectName(nombre);
        lista->addItems(entradas);
        PonerControl(indice, lista);
        QObject::connect(lista, &QComboBox::currentIndexChanged, ventana_, cambio_);
        return lista;
    }
    // A control of the record at its index; locked and unlocked with the rest.
    void PonerControl(int indice, QWidget* control) {
        controles_[indice] = control;
        Habilitable(control);
    }
    // A control that is no field of the record but is locked with them.
    void Habilitable(QWidget* control) { habilitables_.push_back(control); }
    // A box's label, etiCampo_<indice>.
    QLabel* NuevaEtiqueta(int indice, const QString& texto) {
        auto* e = new QLabel(texto, ventana_);
        e->setObjectName(QStringLiteral("etiCampo_%1").arg(indice));
        etiCampo[indice] = e;
        return e;
    }
    // The activation both frames share: a window whose load failed closes;
    // an activation inside another does nothing; the box a quick add asked
    // for takes the focus. `propia` (may be empty) goes first and ends the
    // activation when it answers true; `resto` is the frame's own part.
    void Activar(bool cargaCorrecta, bool& activando, int& creandoAlta, const std::function<bool()>& propia,
                 const std::function<void()>& resto) {
        if (!cargaCorrecta) {
            Cerrar();
            return;
        }
        if (activando) return;
        activando = true;
        Omitir([&] {
            if (propia && propia()) return;
            if (creandoAlta != 0) {
                Enfocar(creandoAlta);
                creandoAlta = 0;
                return;
            }
            resto();
        });
        activando = false;
    }
    // The keys the frame reads before its boxes: a tab step moves the tab
    // (`pasar`), any other key goes to the frame's own `teclas` (the key, its
    // modifiers without the keypad's, whether it came from the keypad) under
    // one trap; `reclama` names the keys no box or menu may keep.
    void LeerTeclasAntes(std::function<void(int)> pasar, std::function<bool(int, Qt::KeyboardModifiers, bool)> teclas,
                         std::function<bool(int, Qt::KeyboardModifiers)> reclama) {
        VistaPreviaTeclado(
            ventana_,
            [pasar = std::move(pasar), teclas = std::move(teclas)](QKeyEvent* k) {
                const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
                if (const int paso = PasoDePestana(k->key(), m)) {
                    pasar(paso);
                    return true;
                }
                bool tomada = false;
                Proteger([&] { tomada = teclas(k->key(), m, k->modifiers() & Qt::KeypadModifier); });
                return tomada;
            },
            [reclama = std::move(reclama)](const QKeyEvent* k) { return reclama(k->key(), k->modifiers() & ~Qt::KeypadModifier); });
    }
    // At the window's end the boxes lose their focus after its own parts are
    // gone, so no leave rule may be left on them to run.
    template <class Cajas>
    static void SoltarFiltros(const Cajas& cajas) {
        for (auto& [indice, caja] : cajas)
            for (QObject* filtro : caja->children()) caja->removeEventFilter(filtro);
    }
    // Where the focus waits while every control is locked: the window itself.
    virtual void FocoSinCampos() { ventana_->setFocus(Qt::OtherFocusReason); }
    // What a frame locks beside its controls and buttons (its list tabs).
    virtual void HabilitarOtros(bool habilitado) { (void)habilitado; }

    std::map<int, QWidget*> controles_;

private:
    QWidget* ventana_ = nullptr;
    QToolBar* barra_ = nullptr;
    std::function<void()> cambio_;
    std::vector<QWidget*> habilitables_;
    std::function<void()> porHacer_;
    bool haciendo_ = false;
    bool todoHabilitado_ = true;
    std::map<int, bool> habilitadoPendiente_;
    std::map<int, int> tamanoPendiente_;
};
