/*
 * Lets tests drive a CicloDocumento with no window on screen. Test input goes in through Escribir
 * and Tildar, which store the value and then tell the cycle; changes that the base class reports
 * through Cambio reach the cycle the same way. What the cycle sends back lands in public fields,
 * counters and text lists for a test to compare, and its prompts are answered from a queue filled
 * beforehand. ciclo must point at a cycle before the first change.
 */
#pragma once
// A document window made of plain values, for the record cycle without
// widgets: it keeps what the cycle writes and answers what it asks.

#include "documents/design/CicloDocumento.h"
#include "documents/sales_document/modDocVentas.h"
#include "support/VistaRegistroPrueba.h"

#include <QQueue>
#include <map>

namespace pruebas {

class VistaGrabada : public VistaRegistroPrueba<VistaDocumento> {
public:
    explicit VistaGrabada(QString titulo) : titulo_(std::move(titulo)) {
        entradas[docventas::kAplicar] = {QStringLiteral("Total"), QStringLiteral("Base Imponible")};
        entradas[docventas::kPortes] = {QStringLiteral("Debidos"), QStringLiteral("Pagados")};
    }

    // Not owned: the test sets it and keeps the cycle alive while the view is in use.
    CicloDocumento* ciclo = nullptr;
    std::map<int, QString> nombres;
    int primeraPestana = 0;
    int otrosLimpios = 0;
    bool conTotales = false;
    FigurasPantalla totales;
    int moneda = 0;
    QQueue<QString> seriesNumeros;  // the prompt's answers
    QStringList preguntasSerie;     // "question|title|series|number"
    QStringList impresiones;        // "table|format|record|text"
    QStringList abiertos;           // "kind|number": documents opened in their windows

    // What the user types into a box, or ticks.
    void Escribir(int i, const QString& t) {
        cajas[i] = t;
        ciclo->CampoCambiado();
    }
    void Tildar(int i, bool m) {
        casillas[i] = m;
        ciclo->CampoCambiado();
    }

    void PonerNombre(int i, const QString& t) override { nombres[i] = t; }
    void MostrarPrimeraPestana() override { ++primeraPestana; }
    void LimpiarOtros() override { ++otrosLimpios; }
    void MostrarTotales(const FigurasPantalla* f) override {
        // Null means there are no totals to show: the flag drops and the figures return to their
        // defaults, so none from an earlier call linger.
        conTotales = f != nullptr;
        totales = f ? *f : FigurasPantalla{};
    }
    void MostrarMoneda(int m) override { moneda = m; }
    QString Etiqueta(int i) const override {
        switch (i) {
        case ::cajas::kNumero: return QStringLiteral("Número:");
        case ::cajas::kFecha: return QStringLiteral("Fecha:");
        case 4: return QStringLiteral("Cliente:");
        case ::cajas::kSerie: return QStringLiteral("/");
        default: return QString();
        }
    }
    QString Titulo() const override { return titulo_; }
    QString PedirSerieNumero(const QString& pregunta, const QString& titulo, const QString& serie, const QString& numero) override {
        preguntasSerie << pregunta + QLatin1Char('|') + titulo + QLatin1Char('|') + serie + QLatin1Char('|') + numero;
        // One answer must be queued for each prompt expected, as dequeue needs a non-empty queue.
        return seriesNumeros.dequeue();
    }
    void Imprimir(const QString& tabla, std::int32_t formato, const QString& registro, const QString& texto) override {
        impresiones << QStringLiteral("%1|%2|%3|%4").arg(tabla).arg(formato).arg(registro, texto);
    }
    void AbrirDocumento(const QString& tipo, std::int32_t numero) override { abiertos << tipo + QLatin1Char('|') + QString::number(numero); }

private:
    // The box number is dropped, since CampoCambiado takes none.
    void Cambio(int) override { ciclo->CampoCambiado(); }

    QString titulo_;
};

}  // namespace pruebas
