#pragma once
// What the program asks of the desktop: open a file or address with its
// program, start an external program (an argument list, never a shell line),
// mail a file, fonts, the screen, the mounted volumes. The recording
// implementation (tests) keeps every request.

#include <QImage>
#include <QSize>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace sistema {

// How Ejecutar runs a program; its standard input is always closed.
struct OpcionesEjecucion {
    // Environment variables the program must not see (switches of its own).
    QStringList sinVariables;
    // Called every few milliseconds while it runs: the windows repaint.
    std::function<void()> mientras;
    // Its standard output and errors, when wanted; otherwise discarded.
    QByteArray* salida = nullptr;
    // Asked as it starts and every few milliseconds while it runs: true ends
    // the program at once (killed, waited for), and Ejecutar gives kParado.
    std::function<bool()> parar;
};

// What Ejecutar gives for a program its caller stopped.
constexpr int kParado = -2;

class Sistema {
public:
    virtual ~Sistema() = default;
    // A document opens in its program, "mailto:" in the mail program, a web
    // address in the browser; false when the desktop has no program for it.
    virtual bool Abrir(const QString& ficheroODireccion) = 0;
    // Runs a program to its end; its exit code, or -1 when it could not start.
    int Ejecutar(const QString& programa, const QStringList& argumentos, const QString& carpeta) {
        return Ejecutar(programa, argumentos, carpeta, OpcionesEjecucion{});
    }
    virtual int Ejecutar(const QString& programa, const QStringList& argumentos, const QString& carpeta,
                         const OpcionesEjecucion& opciones) = 0;
    // A new mail in the user's mail program with a file attached.
    virtual bool EnviarCorreo(const QString& asunto, const QString& adjunto) = 0;
    // Makes a font file available to this process only.
    virtual bool CargarFuente(const QString& fichero) = 0;
    // The font families, each once by its name alone.
    virtual QStringList FuentesPantalla() const = 0;
    // The family the system gives for its plain sans-serif font.
    virtual QString FuenteSans() const = 0;
    virtual QSize TamanoPantalla() const = 0;   // pixels
    virtual QImage CapturarPantalla() = 0;
    // Where a program of that name is found in the PATH (empty when absent).
    virtual QString BuscarPrograma(const QString& nombre) const = 0;
    // The mounted volumes that can be read now, by their root folder: the
    // system's root first, always, then the others in order.
    virtual QStringList Unidades() const = 0;
};

// A font database's name of a family ("DejaVu Sans [PfEd]" where the family
// comes from several foundries) as the family's name alone; and a list of
// them with each family once, in their order.
QString NombreFamilia(const QString& nombre);
QStringList NombresFamilias(const QStringList& nombres);

Sistema& Actual();
void Establecer(Sistema* s);  // nullptr restores the desktop one

class SistemaEscritorio : public Sistema {
public:
    bool Abrir(const QString& ficheroODireccion) override;
    using Sistema::Ejecutar;
    int Ejecutar(const QString& programa, const QStringList& argumentos, const QString& carpeta,
                 const OpcionesEjecucion& opciones) override;
    bool EnviarCorreo(const QString& asunto, const QString& adjunto) override;
    bool CargarFuente(const QString& fichero) override;
    QStringList FuentesPantalla() const override;
    QString FuenteSans() const override;
    QSize TamanoPantalla() const override;
    QImage CapturarPantalla() override;
    QString BuscarPrograma(const QString& nombre) const override;
    QStringList Unidades() const override;
};

class SistemaGrabado : public Sistema {
public:
    QStringList abiertos;
    struct Programa { QString programa; QStringList argumentos; QString carpeta; bool esperado; };
    std::vector<Programa> programas;
    struct Correo { QString asunto, adjunto; };
    std::vector<Correo> correos;
    QStringList fuentesCargadas;
    QStringList fuentesPantalla{QStringLiteral("Arial"), QStringLiteral("Courier New"), QStringLiteral("Times New Roman")};
    QString fuenteSans = QStringLiteral("Arial");
    QSize pantalla{1024, 768};
    int codigoSalida = 0;
    QByteArray salida;  // what a run program writes, when its output is asked for
    // Runs in place of a program that is waited for (a test's stand-in);
    // returns its exit code.
    std::function<int(const Programa&)> alEjecutar;
    QStringList programasInstalados;
    QStringList unidades{QStringLiteral("/")};

    // What Abrir answers: false plays a desktop with no program for it.
    bool abrirPuede = true;
    bool Abrir(const QString& f) override {
        abiertos << f;
        return abrirPuede;
    }
    using Sistema::Ejecutar;
    int Ejecutar(const QString& p, const QStringList& a, const QString& c, const OpcionesEjecucion& o) override {
        programas.push_back({p, a, c, true});
        if (o.parar && o.parar()) return kParado;
        if (o.salida) *o.salida = salida;
        return alEjecutar ? alEjecutar(programas.back()) : codigoSalida;
    }
    bool EnviarCorreo(const QString& asunto, const QString& adjunto) override {
        correos.push_back({asunto, adjunto});
        return true;
    }
    // Runs when a font file is loaded (a test's stand-in for the families it adds).
    std::function<void(const QString&)> alCargarFuente;
    bool CargarFuente(const QString& f) override {
        fuentesCargadas << f;
        if (alCargarFuente) alCargarFuente(f);
        return true;
    }
    QStringList FuentesPantalla() const override { return fuentesPantalla; }
    QString FuenteSans() const override { return fuenteSans; }
    QSize TamanoPantalla() const override { return pantalla; }
    QImage CapturarPantalla() override { return QImage(pantalla, QImage::Format_RGB32); }
    QString BuscarPrograma(const QString& n) const override {
        return programasInstalados.contains(n) ? QStringLiteral("/usr/bin/") + n : QString();
    }
    QStringList Unidades() const override { return unidades; }
};

}  // namespace sistema
