#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// How a downloaded document reaches the disk: its type by its name, a name from the server made
// safe, the folder it goes to, and the write itself.

// The file-type code TUR of a document by the extension of its path (the last one, compared in
// upper case): 4 PDF, 6 Excel, 2 picture, 3 Word, 5 PowerPoint, 1 Access, 0 anything else.
int DosyaTuru(QStringView yol);

// A file name the server gave, made safe to write: only its last path component (after the last
// '/' or '\'), characters file systems refuse (control characters, < > : " / \ | ? *) replaced
// by '_', blanks and dots trimmed at both ends, at most 200 bytes (its extension kept); "belge"
// when nothing is left.
QString GuvenliDosyaAdi(const QString &ad);

// Where documents go: the desktop folder the desktop names, else the Documents folder.
QString IndirmeKlasoru();

struct BelgeKaydi
{
    QString yol; // the file written
    QString hata; // why nothing was written; empty on success
};

// Writes icerik into klasor under ad through a temporary file that is renamed into place, so that
// a failed write leaves nothing behind. An existing file is never replaced: the first free name
// of "ad (2).uzantı", "ad (3).uzantı", ... is taken. The file is readable by all and executable by
// none.
BelgeKaydi BelgeyiYaz(const QString &klasor, const QString &ad, const QByteArray &icerik);
