#pragma once
// What the printing tests share: round text measures, a run laid out with
// them, the texts of a page, and the recorded primitives as the golden files
// hold them.

#include "platform/printer/ImpresionGrabada.h"
#include "printing/modImprimirDocumento.h"

#include <QFile>
#include <QString>
#include <QTest>
#include <QtGlobal>
#include <vector>

namespace pruebas {

// Round measures: a character is tamano / 50 cm wide (0,2 cm at 10 points),
// every text line 'alto' cm high, the printable width 'ancho' unless the
// format sets the paper.
class MetricasFijas : public Metricas {
public:
    explicit MetricasFijas(double alto = 0.5, double ancho = 20) : alto_(alto), ancho_(ancho) {}
    double AnchoTexto(const impresion::FuenteImpresion& f, const QString& t) override { return t.size() * f.tamano / 50.0; }
    double AltoLinea(const impresion::FuenteImpresion&) override { return alto_; }
    double AnchoImprimible(const std::optional<TamanoPapel>& papel) override {
        return papel ? papel->ancho.Cm() : ancho_;
    }

private:
    double alto_, ancho_;
};

// Format 1 printing record 'numero', laid out with round measures.
inline DocumentoImpreso Componer(int numero, bool opcion = false, double alto = 0.5, double ancho = 20) {
    MetricasFijas m(alto, ancho);
    std::optional<DocumentoImpreso> d = ComponerDocumento(1, numero, opcion, m, EstadoImpresora{});
    if (!d) qFatal("sin formato");
    return *d;
}

// The texts of a page of the model, empty ones left out.
inline std::vector<const ElementoPagina*> Textos(const PaginaImpresa& p) {
    std::vector<const ElementoPagina*> r;
    for (const ElementoPagina& e : p.elementos)
        if (e.tipo == ElementoPagina::Tipo::Texto && !e.texto.isEmpty()) r.push_back(&e);
    return r;
}

inline const ElementoPagina* Texto(const PaginaImpresa& p, const QString& texto) {
    for (const ElementoPagina* e : Textos(p))
        if (e->texto == texto) return e;
    return nullptr;
}

// The texts among recorded primitives.
inline std::vector<impresion::Primitiva> TextosGrabados(const std::vector<impresion::Primitiva>& ps) {
    std::vector<impresion::Primitiva> r;
    for (const impresion::Primitiva& p : ps)
        if (p.tipo == impresion::Primitiva::Texto) r.push_back(p);
    return r;
}

inline QString Cm(double v) { return QString::number(v, 'f', 4); }

// One primitive per line, as the golden files hold them.
inline QString Describir(const std::vector<impresion::Primitiva>& ps) {
    using impresion::Primitiva;
    QString r;
    for (const Primitiva& p : ps) {
        QString l = QStringLiteral("p%1 ").arg(p.pagina);
        const QString color = p.color.name().toUpper();
        const QString fuente = QStringLiteral("%1 %2%3%4%5").arg(p.fuente.nombre).arg(p.fuente.tamano)
                                   .arg(p.fuente.negrita ? QStringLiteral(" negrita") : QString())
                                   .arg(p.fuente.cursiva ? QStringLiteral(" cursiva") : QString())
                                   .arg(p.fuente.subrayado ? QStringLiteral(" subrayado") : QString());
        switch (p.tipo) {
        case Primitiva::Texto:
            l += QStringLiteral("texto %1 %2 %3 %4 \"%5\"").arg(Cm(p.x1), Cm(p.y1), fuente, color, p.texto);
            break;
        case Primitiva::Linea: l += QStringLiteral("linea %1 %2 %3 %4 %5").arg(Cm(p.x1), Cm(p.y1), Cm(p.x2), Cm(p.y2), color); break;
        case Primitiva::Cuadro: l += QStringLiteral("cuadro %1 %2 %3 %4 %5").arg(Cm(p.x1), Cm(p.y1), Cm(p.x2), Cm(p.y2), color); break;
        case Primitiva::CuadroRelleno:
            l += QStringLiteral("cuadro relleno %1 %2 %3 %4 %5").arg(Cm(p.x1), Cm(p.y1), Cm(p.x2), Cm(p.y2), color);
            break;
        case Primitiva::Imagen: l += QStringLiteral("imagen %1 %2 %3 %4").arg(Cm(p.x1), Cm(p.y1), Cm(p.x2), Cm(p.y2)); break;
        case Primitiva::NuevaPagina: l += QStringLiteral("nueva pagina"); break;
        case Primitiva::FinDocumento: l += QStringLiteral("fin documento"); break;
        case Primitiva::Abandono: l += QStringLiteral("abandono"); break;
        }
        r += l + QLatin1Char('\n');
    }
    return r;
}

// The recorded primitives against the golden file 'dorado' (a path),
// line by line; BREVANTILO_ESCRIBIR_DORADOS=1 writes it again.
inline void CompararDorado(const QString& obtenido, const QString& dorado) {
    if (qEnvironmentVariableIntValue("BREVANTILO_ESCRIBIR_DORADOS")) {
        QFile f(dorado);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(obtenido.toUtf8());
    }
    QFile f(dorado);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(dorado));
    const QStringList esperado = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    const QStringList lineas = obtenido.split(QLatin1Char('\n'));
    for (int i = 0; i < std::min(esperado.size(), lineas.size()); ++i)
        QVERIFY2(lineas[i] == esperado[i], qPrintable(QStringLiteral("línea %1: %2").arg(i + 1).arg(lineas[i])));
    QCOMPARE(lineas.size(), esperado.size());
}

}  // namespace pruebas
