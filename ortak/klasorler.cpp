#include "ortak/klasorler.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

// Two path helpers over QStandardPaths: one returns the program's folder under the configuration
// location and tries to create it, the other returns Documents or home.
QString UygulamaKlasoru()
{
    const QString yapilandirma =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString klasor = QDir::cleanPath(yapilandirma + u"/dotezmar"_s);
    QDir().mkpath(klasor);
    return klasor;
}

QString BelgelerKlasoru()
{
    const QString belgeler = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A Documents path that is empty or not an existing folder falls back to the home folder.
    if (!belgeler.isEmpty() && QFileInfo(belgeler).isDir())
        return QDir::cleanPath(belgeler);
    return QDir::cleanPath(QDir::homePath());
}
