/*
 * Implements the whole document view over maps keyed by box number, so a CicloDocumento can run
 * and be checked without a screen. Writes by the user and by the cycle both store first and then
 * call CampoCambiado, so ciclo must be set before either. Reads fall back to an empty or unticked
 * value and add nothing to the maps. Dialogs take their results from queues the test fills in
 * advance, in the order the cycle will ask.
 */
#pragma once
// A document window made of plain values, for the record cycle without
// widgets: it keeps what the cycle writes and answers what it asks.

#include "documents/design/CicloDocumento.h"
#include "documents/sales_document/frmDocVentas.h"

#include <QQueue>
#include <map>

namespace pruebas {

class VistaGrabada : public VistaDocumento {
public:
    explicit VistaGrabada(QString titulo) : titulo_(std::move(titulo)) {
        // The order matters, because a choice is held as an index: 0 is Total and 1 is Base
        // Imponible.
        entradas[docventas::kAplicar] = {QStringLiteral("Total"), QStringLiteral("Base Imponible")};
        entradas[docventas::kPortes] = {QStringLiteral("Debidos"), QStringLiteral("Pagados")};
    }

    CicloDocumento* ciclo = nullptr;
    std::map<int, QString> cajas;
    std::map<int, bool> casillas;
    std::map<int, QStringList> entradas;
    std::map<int, int> elegidas;
    std::map<int, QString> nombres;
    // A box has no entry until HabilitarCampo or HabilitarTodo reaches it, so a missing key means
    // untouched, not disabled.
    std::map<int, bool> habilitadas;
    std::map<int, int> limites;
    std::map<QString, bool> botones;
    bool todo = true;
    // -1 until the cycle first asks for the focus.
    int foco = -1;
    int primeraPestana = 0;
    int otrosLimpios = 0;
    bool conTotales = false;
    FigurasPantalla totales;
    int moneda = 0;
    int cierres = 0;
    struct Eleccion {
        bool elegido;
        QString numero;
    };
    // One per expected ElegirRegistro call; elegido false plays a dialog closed without a choice.
    QQueue<Eleccion> elecciones;
    QQueue<QString> seriesNumeros;  // the prompt's answers
    QStringList preguntasSerie;     // "question|title|series|number"
    QStringList impresiones;        // "table|format|record|text"

    // What the user types into a box, or ticks.
    void Escribir(int i, const QString& t) {
        // Stored before the call, so a cycle that reads the box back while handling the change
        // gets the new text.
        cajas[i] = t;
        ciclo->CampoCambiado();
    }
    void Tildar(int i, bool m) {
        casillas[i] = m;
        ciclo->CampoCambiado();
    }

    QString Texto(int i) const override {
        // find and not operator[], which would add an empty box and so widen what HabilitarTodo
        // marks.
        auto it = cajas.find(i);
        return it == cajas.end() ? QString() : it->second;
    }
    void PonerTexto(int i, const QString& t) override {
        cajas[i] = t;
        ciclo->CampoCambiado();  // a program write raises the change event too
    }
    bool Marcado(int i) const override {
        auto it = casillas.find(i);
        return it != casillas.end() && it->second;
    }
    void Marcar(int i, bool m) override {
        casillas[i] = m;
        ciclo->CampoCambiado();
    }
    QStringList Entradas(int i) const override {
        auto it = entradas.find(i);
        return it == entradas.end() ? QStringList() : it->second;
    }
    int Entrada(int i) const override {
        auto it = elegidas.find(i);
        // -1 stands for no entry chosen yet, as 0 is a real one.
        return it == elegidas.end() ? -1 : it->second;
    }
    void ElegirEntrada(int i, int e) override {
        elegidas[i] = e;
        ciclo->CampoCambiado();
    }
    void PonerNombre(int i, const QString& t) override { nombres[i] = t; }
    void HabilitarCampo(int i, bool h) override { habilitadas[i] = h; }
    void LimitarCampo(int i, int tamano) override { limites[i] = tamano; }
    void HabilitarTodo(bool h) override {
        todo = h;
        // Reaches just the boxes already written to: with texts in 4 and 7, those two get h and
        // box 9 stays without an entry.
        for (auto& [i, c] : cajas) habilitadas[i] = h;
        for (const char* b : {"guardar", "cancelar", "añadir", "eliminar", "ayuda", "salir", "primero", "imprimir"})
            botones[QString::fromUtf8(b)] = h;
    }
    void HabilitarBotones(int modo, bool h) override {
        // Mode 1 switches añadir, ayuda and salir; any other value switches guardar and cancelar.
        // The remaining buttons, such as eliminar, change only through HabilitarTodo.
        const QStringList claves = modo == 1 ? QStringList{QStringLiteral("añadir"), QStringLiteral("ayuda"), QStringLiteral("salir")}
                                             : QStringList{QStringLiteral("guardar"), QStringLiteral("cancelar")};
        for (const QString& c : claves) botones[c] = h;
    }
    void Enfocar(int i) override { foco = i; }
    void MostrarPrimeraPestana() override { ++primeraPestana; }
    void LimpiarOtros() override { ++otrosLimpios; }
    void MostrarTotales(const FigurasPantalla* f) override {
        // The flag tells totals that are all at their defaults from no totals at all, which a null
        // f means.
        conTotales = f != nullptr;
        totales = f ? *f : FigurasPantalla{};
    }
    void MostrarMoneda(int m) override { moneda = m; }
    QString Etiqueta(int i) const override {
        switch (i) {
        // Before :: the compiler looks up only namespaces, types and templates, so this is the
        // cajas of box constants and not the map member of the same name.
        case cajas::kNumero: return QStringLiteral("Número:");
        case cajas::kFecha: return QStringLiteral("Fecha:");
        case 4: return QStringLiteral("Cliente:");
        case cajas::kSerie: return QStringLiteral("/");
        default: return QString();
        }
    }
    QString Titulo() const override { return titulo_; }
    bool ElegirRegistro(const QString&, const QString&, const QString&, QString& r1, QString& r2) override {
        const Eleccion e = elecciones.dequeue();
        // Both results are written even when nothing was chosen, so the caller has to go by the
        // returned bool.
        r1 = e.numero;
        r2.clear();
        return e.elegido;
    }
    QString PedirSerieNumero(const QString& pregunta, const QString& titulo, const QString& serie, const QString& numero) override {
        // Noted before the answer is taken; series A and number 5 end the entry in "|A|5".
        preguntasSerie << pregunta + QLatin1Char('|') + titulo + QLatin1Char('|') + serie + QLatin1Char('|') + numero;
        return seriesNumeros.dequeue();
    }
    void Imprimir(const QString& tabla, std::int32_t formato, const QString& registro, const QString& texto) override {
        // The last two go in through a single arg call, so a percent sign followed by a digit in
        // registro is not taken for a place to fill with texto.
        impresiones << QStringLiteral("%1|%2|%3|%4").arg(tabla).arg(formato).arg(registro, texto);
    }
    void Cerrar() override { ++cierres; }

private:
    QString titulo_;
};

}  // namespace pruebas
