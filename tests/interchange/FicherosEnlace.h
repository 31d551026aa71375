#pragma once
// The dBASE files of the accounting link for tests (interchange/contaplus,
// described in its README): a case copies the pair it needs into its
// working folder, never writes to the originals.

#include "platform/system/Escritura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTest>

namespace pruebas {

// The fixture folder: "" the plain pair, else a variant ("con-filas" ...).
inline QString CarpetaFicherosEnlace(const QString& variante = QString()) {
    const QDir raiz(QDir(QStringLiteral(BREVANTILO_FUENTES_PRUEBAS)).filePath(QStringLiteral("interchange/contaplus")));
    return variante.isEmpty() ? raiz.path() : raiz.filePath(QStringLiteral("variantes/") + variante);
}

inline QByteArray BytesDe(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Copies XDIARIO.DBF and XSUBCTA.DBF of the variant into carpeta (the
// working folder when empty), writable, replacing what is there.
inline void CopiarFicherosEnlace(const QString& variante = QString(), const QString& carpeta = QString()) {
    const QDir destino(carpeta.isEmpty() ? QDir::currentPath() : carpeta);
    for (const QString& nombre : {QStringLiteral("XDIARIO.DBF"), QStringLiteral("XSUBCTA.DBF")}) {
        const QString a = destino.filePath(nombre);
        QFile::remove(a);
        QVERIFY2(QFile::copy(QDir(CarpetaFicherosEnlace(variante)).filePath(nombre), a), qPrintable(a));
        QFile::setPermissions(a, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
}

// What an independent reader (Debian's python3-dbfread) reads in a table:
// one line per live row, "FIELD=value" joined by "|", values as Python
// prints them.
inline QStringList LeerConDbfread(const QString& ruta, const QString& codificacion = QStringLiteral("cp1252")) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, dbfread\n"
                            "for r in dbfread.DBF(sys.argv[1], encoding=sys.argv[2]):\n"
                            "    print('|'.join('%s=%s' % (k, v) for k, v in r.items()))\n"),
             ruta, codificacion});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        qWarning("dbfread: %s", p.readAllStandardError().constData());
        return {QStringLiteral("<dbfread falló>")};
    }
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// What dbfread reads of a table's layout: one line per field, "NAME T
// length decimals", then "filas=<live rows>".
inline QStringList CamposConDbfread(const QString& ruta) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, dbfread\n"
                            "t = dbfread.DBF(sys.argv[1], load=True)\n"
                            "for f in t.fields:\n"
                            "    print(f.name, f.type, f.length, f.decimal_count)\n"
                            "print('filas=%d' % len(t.records))\n"),
             ruta});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        qWarning("dbfread: %s", p.readAllStandardError().constData());
        return {QStringLiteral("<dbfread falló>")};
    }
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A folder that takes no new file while this lives: the immutable attribute
// where the file system has it (it holds for root too), else the rights, and
// where neither holds, the program's own refusal (sistema::NegarEscritura).
class CarpetaSinEscritura {
public:
    explicit CarpetaSinEscritura(const QString& carpeta) : carpeta_(carpeta) {
        inmutable_ = Atributo(QStringLiteral("+i"));
        if (!inmutable_) QFile::setPermissions(carpeta_, kSoloLectura);
        QFile prueba(QDir(carpeta_).filePath(QStringLiteral(".prueba-escritura")));
        negada_ = prueba.open(QIODevice::WriteOnly);
        // Where the system writes it all the same (root without the right to
        // make it immutable), the program's own writes are refused there.
        if (negada_) {
            prueba.remove();
            sistema::NegarEscritura(carpeta_);
        }
    }
    ~CarpetaSinEscritura() {
        if (negada_) sistema::PermitirEscritura(carpeta_);
        if (inmutable_) Atributo(QStringLiteral("-i"));
        QFile::setPermissions(carpeta_, kSoloLectura | QFile::WriteOwner);
    }
    CarpetaSinEscritura(const CarpetaSinEscritura&) = delete;
    CarpetaSinEscritura& operator=(const CarpetaSinEscritura&) = delete;

private:
    static constexpr QFile::Permissions kSoloLectura = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                                       QFile::ReadOther | QFile::ExeOther;
    bool Atributo(const QString& cambio) const {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/chattr"), {cambio, carpeta_});
        return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    QString carpeta_;
    bool inmutable_ = false;
    bool negada_ = false;
};

}  // namespace pruebas
