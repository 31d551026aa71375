#pragma once
// Message and input boxes, the common dialogs and the mouse pointer behind one
// interface: the desktop implementation shows Qt dialogs with Spanish buttons,
// the scripted one (tests) records what is shown and answers from a queue.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

namespace ui {

// SiNoDefectoNo: Yes and No with No the default, for a question whose Yes cannot be undone.
enum class Botones { Aceptar, SiNo, SiNoCancelar, SiNoDefectoNo };
enum class Icono { Ninguno, Informacion, Pregunta, Exclamacion, Critico };
enum class Respuesta { Aceptar, Si, No, Cancelar };
enum class Puntero { Normal, Espera };

struct ResultadoFichero {
    bool aceptado = false;
    QString fichero;   // chosen path (empty when cancelled)
};

struct Fuente {
    QString nombre;
    double tamano = 10;
    bool negrita = false;
    bool cursiva = false;
    bool subrayado = false;
    bool tachado = false;
    QColor color = Qt::black;
};

// The dialog's font as the widgets take it (a Windows name in its installed
// metric-compatible family, as the printer draws it), and back.
QFont QFontDe(const Fuente& fuente);
Fuente FuenteDe(const QFont& font, const QColor& color = Qt::black);

class Interfaz {
public:
    virtual ~Interfaz() = default;
    virtual Respuesta Mensaje(const QString& texto, Botones botones, Icono icono, const QString& titulo) = 0;
    // The text typed; an empty text when cancelled.
    virtual QString Entrada(const QString& pregunta, const QString& titulo, const QString& defecto) = 0;
    // filtro: "Descripción (*.a;*.b)|*.a;*.b|..." as the program writes them.
    virtual ResultadoFichero AbrirFichero(const QString& titulo, const QString& filtro, const QString& inicial) = 0;
    virtual ResultadoFichero GuardarFichero(const QString& titulo, const QString& filtro, const QString& inicial) = 0;
    virtual ResultadoFichero ElegirCarpeta(const QString& titulo, const QString& inicial) = 0;
    // Printer set-up: the chosen printer's position in the list and its orientation.
    virtual bool ElegirImpresora(const QStringList& impresoras, int& elegida, bool& apaisado) = 0;
    virtual bool ElegirFuente(Fuente& fuente) = 0;
    virtual void EstablecerPuntero(Puntero p) = 0;
    virtual Puntero PunteroActual() const = 0;
    virtual void Pitido() = 0;
};

// The implementation in use; the desktop one unless a test installs another.
Interfaz& Actual();
void Establecer(Interfaz* interfaz);  // nullptr restores the desktop one

// Restores the normal pointer on every way out of a scope.
class PunteroEsperaGuard {
public:
    PunteroEsperaGuard() { Actual().EstablecerPuntero(Puntero::Espera); }
    ~PunteroEsperaGuard() { Actual().EstablecerPuntero(Puntero::Normal); }
    PunteroEsperaGuard(const PunteroEsperaGuard&) = delete;
    PunteroEsperaGuard& operator=(const PunteroEsperaGuard&) = delete;
};

// "Desc (*.a;*.b)|*.a;*.b" to Qt's "Desc (*.a *.b);;...".
QString FiltroQt(const QString& filtro);

}  // namespace ui
