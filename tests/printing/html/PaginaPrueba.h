#pragma once
// What the HTML page tests share: the faults of a written page file.

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

namespace pruebas {

// What is wrong with a page file: a line not ended by CR LF, bytes that are
// no UTF-8, a script element, or anything xmllint says of it; "" when sound.
inline QString FaltasPagina(const QString& ruta, QStringList* lineas = nullptr) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("no se abre ") + ruta;
    const QByteArray bytes = f.readAll();
    if (!bytes.endsWith("\r\n")) return QStringLiteral("no acaba en CR LF");
    if (bytes.count('\n') != bytes.count("\r\n") || bytes.count('\r') != bytes.count("\r\n"))
        return QStringLiteral("saltos sueltos");
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8(bytes);
    if (utf8.hasError()) return QStringLiteral("no es UTF-8");
    if (texto.contains(QLatin1String("<script"), Qt::CaseInsensitive)) return QStringLiteral("un script");
    QProcess xmllint;
    xmllint.setProcessChannelMode(QProcess::MergedChannels);
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--html"), QStringLiteral("--noout"), ruta});
    if (!xmllint.waitForFinished(20000)) return QStringLiteral("xmllint no está instalado o no acaba");
    const QString dice = QString::fromUtf8(xmllint.readAll());
    if (xmllint.exitCode() != 0 || !dice.isEmpty()) return QStringLiteral("xmllint: ") + dice;
    if (lineas) {
        *lineas = texto.split(QStringLiteral("\r\n"));
        lineas->removeLast();
    }
    return QString();
}

}  // namespace pruebas
