#pragma once
// The scripted implementation for tests: every message, prompt and dialog is
// recorded, and answered from the queues the test fills beforehand. A message
// that finds its queue empty is recorded as unexpected.

#include "platform/ui/Interfaz.h"

#include <QList>
#include <QQueue>
#include <functional>

namespace ui {

struct MensajeMostrado {
    QString texto;
    Botones botones;
    Icono icono;
    QString titulo;
    Respuesta respuesta;
};

// A file dialog as it was opened.
struct FicheroMostrado {
    QString titulo;
    QString filtro;
    QString inicial;
};

struct EntradaMostrada {
    QString pregunta;
    QString titulo;
    QString defecto;
};

class InterfazGuion : public Interfaz {
public:
    // Queues.
    void Responder(Respuesta r) { respuestas_.enqueue(r); }
    void ResponderEntrada(const QString& texto) { entradas_.enqueue(texto); }
    void ResponderFichero(const QString& fichero) { ficheros_.enqueue(fichero); }  // empty = cancel
    void ResponderCarpeta(const QString& carpeta) { carpetas_.enqueue(carpeta); }  // empty = cancel
    void ResponderImpresora(int elegida) { impresoras_.enqueue(elegida); }          // -1 = cancel
    void ResponderFuente(const Fuente& f) { fuentes_.enqueue(f); }

    // What was shown.
    const QList<MensajeMostrado>& Mensajes() const { return mensajes_; }
    const QStringList& Inesperados() const { return inesperados_; }
    const QList<EntradaMostrada>& Entradas() const { return entradasMostradas_; }
    const QStringList& Dialogos() const { return dialogos_; }
    const QList<FicheroMostrado>& Ficheros() const { return ficherosMostrados_; }
    int Pitidos() const { return pitidos_; }
    bool QuedanRespuestas() const {
        return !respuestas_.isEmpty() || !entradas_.isEmpty() || !ficheros_.isEmpty() || !carpetas_.isEmpty() ||
               !impresoras_.isEmpty() || !fuentes_.isEmpty();
    }
    void Limpiar();
    // Asked at every message, prompt and dialog; a non-empty answer (why the
    // moment is wrong) makes it unexpected.
    void Vigilar(std::function<QString()> vigilante) { vigilante_ = std::move(vigilante); }

    Respuesta Mensaje(const QString& texto, Botones botones, Icono icono, const QString& titulo) override;
    QString Entrada(const QString& pregunta, const QString& titulo, const QString& defecto) override;
    ResultadoFichero AbrirFichero(const QString& titulo, const QString& filtro, const QString& inicial) override;
    ResultadoFichero GuardarFichero(const QString& titulo, const QString& filtro, const QString& inicial) override;
    ResultadoFichero ElegirCarpeta(const QString& titulo, const QString& inicial) override;
    bool ElegirImpresora(const QStringList& impresoras, int& elegida, bool& apaisado) override;
    bool ElegirFuente(Fuente& fuente) override;
    void EstablecerPuntero(Puntero p) override { puntero_ = p; }
    Puntero PunteroActual() const override { return puntero_; }
    void Pitido() override { ++pitidos_; }

private:
    QQueue<Respuesta> respuestas_;
    QQueue<QString> entradas_, ficheros_, carpetas_;
    QQueue<int> impresoras_;
    QQueue<Fuente> fuentes_;
    QList<MensajeMostrado> mensajes_;
    QList<EntradaMostrada> entradasMostradas_;
    QList<FicheroMostrado> ficherosMostrados_;
    QStringList inesperados_, dialogos_;
    Puntero puntero_ = Puntero::Normal;
    int pitidos_ = 0;
    std::function<QString()> vigilante_;
    void Vigilancia(const QString& que);
};

}  // namespace ui
