#include "support/Pruebas.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <vector>

namespace pruebas {

namespace {

struct Registro {
    const char* nombre;
    std::function<std::unique_ptr<QObject>()> crear;
};

std::vector<Registro>& Registros() {
    static std::vector<Registro> r;
    return r;
}

QString& Carpeta() {
    static QString c;
    return c;
}

}  // namespace

int Registrar(const char* nombre, std::function<std::unique_ptr<QObject>()> crear) {
    Registros().push_back({nombre, std::move(crear)});
    return static_cast<int>(Registros().size());
}

QString CarpetaTrabajo() { return Carpeta(); }

}  // namespace pruebas

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir raiz;
    if (!raiz.isValid()) return 2;
    int fallos = 0;
    int k = 0;
    for (const auto& r : pruebas::Registros()) {
        const QString carpeta = raiz.filePath(QStringLiteral("%1-%2").arg(++k).arg(QString::fromLatin1(r.nombre)));
        QDir().mkpath(carpeta + QStringLiteral("/config"));
        QDir::setCurrent(carpeta);
        pruebas::Carpeta() = carpeta;
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, carpeta + QStringLiteral("/config"));
        std::unique_ptr<QObject> prueba = r.crear();
        fallos += QTest::qExec(prueba.get(), argc, argv);
    }
    return fallos == 0 ? 0 : 1;
}
