/*
 * Runs an outside tool on bytes written to a temporary file and returns its standard output, or
 * nothing when writing the file or running the tool fails.
 */
#include "dosyadenetimi.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

std::optional<QString> aracla(const QString &arac, const QStringList &argumanlar,
                              const QByteArray &icerik, const QString &ad)
{
    // The directory and the file in it are removed when the function returns, so the tool must be
    // done before then.
    QTemporaryDir dizin;
    const QString yol = dizin.filePath(ad);
    QFile dosya(yol);
    if (!dosya.open(QIODevice::WriteOnly) || dosya.write(icerik) != icerik.size())
        return std::nullopt;
    dosya.close();
    QStringList a = argumanlar;
    for (QString &arguman : a)
        arguman.replace(QStringLiteral("{}"), yol);
    QProcess p;
    p.start(arac, a);
    // A run past two minutes, a crash or a non-zero exit counts as failure.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("%s %s: %s%s", qPrintable(arac), qPrintable(a.join(u' ')),
                 p.readAllStandardOutput().constData(), p.readAllStandardError().constData());
        return std::nullopt;
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}
