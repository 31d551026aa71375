// The record cycles with a picture (employees, agents, works) without
// widgets: a view of plain values stands for the boxes and the preview, and
// logs every file the cycle showed in it; the messages are answered through
// the scripted interface.

#include "core/modFormato.h"
#include "core/modVariablesPublicas.h"
#include "masters/agents/CicloRepresentantes.h"
#include "masters/design/CicloConImagen.h"
#include "masters/employees/CicloEmpleados.h"
#include "masters/works/CicloObras.h"
#include "platform/db/BaseDatos.h"
#include "support/DocumentosPrueba.h"
#include "support/EmpresaPrueba.h"
#include "support/Entorno.h"
#include "support/Pruebas.h"
#include "support/VistaRegistroPrueba.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <functional>

namespace PRUEBA_UNICA {

using ui::Respuesta;

namespace {

class VistaConImagen : public pruebas::VistaRegistroPrueba<VistaMaestro>, public VistaImagen {
public:
    CicloMaestro* ciclo = nullptr;
    QString imagen;        // the file the preview shows ("" none)
    QStringList pasos;     // each file shown ("" a clear), and "ventana" for the window's own display

    // What the user types into a box, or a file chosen for it.
    void Escribir(int i, const QString& t) {
        cajas[i] = t;
        ciclo->CampoCambiado();
    }

    bool MostrarImagen(const QString& f) override {
        pasos << f;
        if (!f.isEmpty() && !QFile::exists(f)) return false;  // the preview stays as it was
        imagen = f;
        return true;
    }
    void MostrarPestanaGeneral() override {}
    void LimpiarPestanas() override {}
    bool OrdenCodigoPulsado() const override { return true; }
    QString Etiqueta(int) const override { return QStringLiteral("Nombre:"); }
    QString Titulo() const override { return QStringLiteral("Ficha"); }

private:
    void Cambio(int) override {
        if (ciclo) ciclo->CampoCambiado();
    }
};

// One of the three cycles as its window makes it, with its boxes.
struct FichaConImagen {
    QString tabla;
    int cajaImagen, cajaFecha;
    QString fecha;  // the date field of cajaFecha
    std::function<std::unique_ptr<CicloMaestro>(VistaConImagen&)> crear;
};

FichaConImagen Ficha(const QString& nombre) {
    if (nombre == QLatin1String("empleados"))
        return {QStringLiteral("Empleados"), empleados::kArchivoImagen, empleados::kAntiguedad, QStringLiteral("Antiguedad"),
                [](VistaConImagen& v) {
                    return std::make_unique<CicloPersona>(v, v, DatosEmpleados(), empleados::kAntiguedad, empleados::kArchivoImagen);
                }};
    if (nombre == QLatin1String("representantes"))
        return {QStringLiteral("Representantes"), representantes::kArchivoImagen, representantes::kAntiguedad,
                QStringLiteral("Antiguedad"), [](VistaConImagen& v) {
                    v.entradas[representantes::kAplicar] = BasesComision();
                    return std::make_unique<CicloRepresentantes>(v, v, DatosRepresentantes());
                }};
    return {QStringLiteral("Obras"), obras::kArchivoImagen, obras::kFechaInicio, QStringLiteral("Fecha Inicio"),
            [](VistaConImagen& v) {
                // The window shows the client's name before the picture.
                return std::make_unique<CicloConImagen>(v, v, DatosObras(), obras::kArchivoImagen, obras::kFechaInicio,
                                                        [&v] { v.pasos << QStringLiteral("ventana"); });
            }};
}

// A cycle on its view, loaded on the table as it stands.
struct CicloCargado {
    VistaConImagen vista;
    std::unique_ptr<CicloMaestro> ciclo;
    explicit CicloCargado(const FichaConImagen& f) : ciclo(f.crear(vista)) {
        vista.ciclo = ciclo.get();
        ciclo->Cargar();
    }
};

// A picture file in the working folder: the view reads any file that is there.
QString Foto(const QString& nombre) {
    QFile f(nombre);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write("imagen");
    return QDir::current().absoluteFilePath(nombre);
}

// A stored record; no file name leaves its field Null.
void Guardar(const FichaConImagen& f, int codigo, const QString& archivo) {
    pruebas::Campos campos{{QStringLiteral("Codigo"), codigo}, {QStringLiteral("Nombre"), QStringLiteral("Ficha %1").arg(codigo)}};
    if (!archivo.isEmpty()) campos.emplace_back(QStringLiteral("Archivo Imagen"), archivo);
    pruebas::Registro(f.tabla, campos);
}

QString Guardado(const FichaConImagen& f, int codigo) {
    return BaseDatosCompartida()
        .Scalar(db::SentenciaSql("SELECT \"Archivo Imagen\" FROM %1 WHERE Codigo = ?", {db::Identificador::De(f.tabla)}), {db::Valor(codigo)})
        .Texto();
}

const char* const kFichas[] = {"empleados", "representantes", "obras"};

}  // namespace

class PruebaCiclosConImagen : public QObject {
    Q_OBJECT
    std::unique_ptr<pruebas::Entorno> e;

private slots:
    void init() {
        pruebas::ReiniciarVariables();
        gRutaEmpresa = pruebas::CrearEmpresa(1);
        e = std::make_unique<pruebas::Entorno>();
    }
    void cleanup() {
        if (e) COMPROBAR_MENSAJES(*e);
        e.reset();
        CerrarBaseDatosCompartida();
    }

    // A stored record shows its picture after its boxes (and after the
    // window's own display); one that cannot be read is reported and the
    // record stays shown. Either way the record is shown unchanged.
    void muestra_data() {
        QTest::addColumn<QString>("ficha");
        QTest::addColumn<QString>("archivo");   // "foto": a file that is there
        QTest::addColumn<bool>("legible");
        for (const char* f : kFichas) {
            QTest::addRow("%s: imagen", f) << f << "foto" << true;
            QTest::addRow("%s: sin imagen", f) << f << "" << true;
            QTest::addRow("%s: imagen ilegible", f) << f << "/no/existe.jpg" << false;
        }
    }
    void muestra() {
        QFETCH(QString, ficha);
        QFETCH(QString, archivo);
        QFETCH(bool, legible);
        const FichaConImagen f = Ficha(ficha);
        if (archivo == QLatin1String("foto")) archivo = Foto(QStringLiteral("foto.jpg"));
        Guardar(f, 1, archivo);
        if (!legible) e->ui.Responder(Respuesta::Aceptar);
        CicloCargado c(f);
        QCOMPARE(c.vista.Texto(f.cajaImagen), archivo);
        QStringList pasos{archivo};
        if (ficha == QLatin1String("obras")) pasos.prepend(QStringLiteral("ventana"));
        QCOMPARE(c.vista.pasos, pasos);
        QCOMPARE(c.vista.imagen, legible ? archivo : QString());
        if (!legible) {
            QCOMPARE(e->Textos(), QStringList{QStringLiteral("Se ha producido el error nº 481.\nNo se puede cargar la imagen /no/existe.jpg.")});
        } else {
            QVERIFY(e->Textos().isEmpty());
        }
        QCOMPARE(c.vista.Texto(1), QStringLiteral("Ficha 1"));
        QVERIFY(!c.ciclo->modificado());
        QVERIFY(!c.vista.botones[QStringLiteral("guardar")]);
    }

    // The empty table and a new record clear the preview; a new record
    // starts today.
    void limpia_data() {
        QTest::addColumn<QString>("ficha");
        QTest::addColumn<bool>("nuevo");
        for (const char* f : kFichas) {
            QTest::addRow("%s: tabla vacía", f) << f << false;
            QTest::addRow("%s: nuevo", f) << f << true;
        }
    }
    void limpia() {
        QFETCH(QString, ficha);
        QFETCH(bool, nuevo);
        const FichaConImagen f = Ficha(ficha);
        const QString foto = Foto(QStringLiteral("foto.jpg"));
        if (nuevo) Guardar(f, 1, foto);
        CicloCargado c(f);
        c.vista.pasos.clear();
        if (nuevo) {
            QCOMPARE(c.vista.imagen, foto);
            c.ciclo->anade_registro();
            QVERIFY(c.ciclo->anadiendo());
            QCOMPARE(c.vista.Texto(f.cajaFecha), FormatearValor(db::Valor(QDate::currentDate())));
        } else {
            QVERIFY(!c.ciclo->hay_registros());
            c.ciclo->limpia_todo();
        }
        QVERIFY(c.vista.pasos.contains(QString()));
        QVERIFY(!c.vista.pasos.contains(foto));
        QCOMPARE(c.vista.imagen, QString());
    }

    // Choosing another picture is a change like any other; the save writes
    // the file's name, and the record shown again shows that picture.
    void cambiaYGuarda_data() {
        QTest::addColumn<QString>("ficha");
        for (const char* f : kFichas) QTest::newRow(f) << f;
    }
    void cambiaYGuarda() {
        QFETCH(QString, ficha);
        const FichaConImagen f = Ficha(ficha);
        const QString antes = Foto(QStringLiteral("antes.jpg"));
        const QString despues = Foto(QStringLiteral("despues.jpg"));
        Guardar(f, 1, antes);
        CicloCargado c(f);
        QVERIFY(!c.ciclo->modificado());
        c.vista.Escribir(f.cajaImagen, despues);
        QVERIFY(c.ciclo->modificado());
        QVERIFY(c.vista.botones[QStringLiteral("guardar")]);
        QCOMPARE(Guardado(f, 1), antes);
        c.vista.pasos.clear();
        c.ciclo->guarda_registro();
        QVERIFY(!c.ciclo->modificado());
        QVERIFY(!c.vista.botones[QStringLiteral("guardar")]);
        QCOMPARE(Guardado(f, 1), despues);
        QCOMPARE(c.vista.pasos.last(), despues);
        QCOMPARE(c.vista.imagen, despues);
        // Cancel brings back what is stored, the picture with it.
        c.vista.Escribir(f.cajaImagen, antes);
        c.ciclo->cancela_registro();
        QCOMPARE(c.vista.Texto(f.cajaImagen), despues);
        QCOMPARE(c.vista.imagen, despues);
        QCOMPARE(Guardado(f, 1), despues);
    }
};

REGISTRAR_PRUEBA(PruebaCiclosConImagen)

}  // namespace PRUEBA_UNICA

#include "tst_CiclosConImagen.moc"
