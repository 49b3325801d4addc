/*
 * Prepares a downloaded document for the disk and writes it. The type code and the safe name both
 * rest on uzanti, which looks only past the last '/' or '\'. BelgeyiYaz writes the bytes to a
 * hidden temporary file in the target folder, then moves it onto the first free name. The move
 * uses a rename that refuses to replace an existing file, and falls back to link and unlink where
 * that rename is unsupported.
 */
#include "content/belgekaydi.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "ortak/klasorler.h"

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype adSiniri = 200; // bytes of UTF-8, leaving room for " (n)"

// The extension, dot included, after the last path separator; empty when there is none.
QStringView uzanti(QStringView yol)
{
    // lastIndexOf gives -1 when there is no separator, so mid(0) keeps the whole path. For "a.b/c"
    // the dot lies in the folder part and the result is empty; for "x.tar.gz" it is ".gz".
    const qsizetype ayrac = std::max(yol.lastIndexOf(u'/'), yol.lastIndexOf(u'\\'));
    const QStringView ad = yol.mid(ayrac + 1);
    const qsizetype nokta = ad.lastIndexOf(u'.');
    return nokta < 0 ? QStringView() : ad.mid(nokta);
}

bool yasakKarakter(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f || QStringView(u"<>:\"/\\|?*").contains(c);
}

// "ad.pdf" -> "ad (n).pdf"
QString numarali(const QString &ad, int n)
{
    const QStringView u = uzanti(ad);
    return ad.left(ad.size() - u.size()) + u" (%1)"_s.arg(n) + u;
}

// Renames unless the target exists. False with errno EEXIST when it does.
bool yerineKoymadanTasi(const QString &kaynak, const QString &hedef)
{
    const QByteArray k = QFile::encodeName(kaynak);
    const QByteArray h = QFile::encodeName(hedef);
    // RENAME_NOREPLACE makes the existence check and the move one step, so a file that appears
    // between them is not overwritten. EINVAL or ENOSYS means the file system or kernel lacks the
    // flag.
    if (::renameat2(AT_FDCWD, k.constData(), AT_FDCWD, h.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without it: a second link fails on an existing name just the same.
    if (::link(k.constData(), h.constData()) != 0)
        return false;
    ::unlink(k.constData());
    return true;
}

} // namespace

int DosyaTuru(QStringView yol)
{
    const QString u = uzanti(yol).toString().toUpper();
    if (u == u".PDF")
        return 4;
    if (u == u".XLSX")
        return 6;
    if (u == u".BMP" || u == u".PNG" || u == u".JPG")
        return 2;
    if (u == u".XLS")
        return 6;
    if (u == u".DOC" || u == u".DOCX")
        return 3;
    if (u == u".PPT" || u == u".PPTX")
        return 5;
    if (u == u".MDB")
        return 1;
    return 0;
}

QString GuvenliDosyaAdi(const QString &ad)
{
    const qsizetype ayrac = std::max(ad.lastIndexOf(u'/'), ad.lastIndexOf(u'\\'));
    QString guvenli = ad.mid(ayrac + 1);
    for (QChar &c : guvenli) {
        if (yasakKarakter(c))
            c = u'_';
    }
    // Leading dots would hide the file, trailing ones and blanks are dropped by some systems.
    qsizetype bas = 0;
    qsizetype son = guvenli.size();
    while (bas < son && (guvenli[bas] == u'.' || guvenli[bas].isSpace()))
        ++bas;
    while (son > bas && (guvenli[son - 1] == u'.' || guvenli[son - 1].isSpace()))
        --son;
    guvenli = guvenli.mid(bas, son - bas);
    if (guvenli.toUtf8().size() > adSiniri) {
        const QString u = uzanti(guvenli).toString();
        QString govde = guvenli.left(guvenli.size() - u.size());
        // Chops from the end of the body, two units for a surrogate pair so that no character is
        // split. An extension that alone exceeds the limit empties the body, and the result is
        // "belge".
        while (!govde.isEmpty() && (govde + u).toUtf8().size() > adSiniri)
            govde.chop(govde.back().isLowSurrogate() ? 2 : 1);
        guvenli = govde.isEmpty() ? QString() : govde + u;
    }
    return guvenli.isEmpty() ? u"belge"_s : guvenli;
}

QString IndirmeKlasoru()
{
    const QString masaustu = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // writableLocation can name a folder that does not exist, hence the isDir check.
    if (!masaustu.isEmpty() && QFileInfo(masaustu).isDir())
        return QDir::cleanPath(masaustu);
    return BelgelerKlasoru();
}

BelgeKaydi BelgeyiYaz(const QString &klasor, const QString &ad, const QByteArray &icerik)
{
    // The temporary file sits in the target folder so that the final rename stays on one file
    // system, and its leading dot hides it until then. On any early return its destructor removes
    // it.
    QTemporaryFile gecici(QDir(klasor).filePath(u".dotezmar-XXXXXX.indiriliyor"_s));
    if (!gecici.open())
        return {{}, gecici.errorString()};
    // fsync before the rename, so the data reaches the disk before the name appears.
    if (gecici.write(icerik) != icerik.size() || !gecici.flush() || ::fsync(gecici.handle()) != 0)
        return {{}, gecici.errorString()};
    gecici.close();
    gecici.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                          QFile::ReadOther);
    const QDir hedef(klasor);
    for (int n = 1; n < 10000; ++n) {
        const QString yol = hedef.filePath(n == 1 ? ad : numarali(ad, n));
        if (yerineKoymadanTasi(gecici.fileName(), yol)) {
            // The file now lives under its new name; without this the destructor would try to
            // remove the temporary path.
            gecici.setAutoRemove(false);
            return {yol, {}};
        }
        if (errno != EEXIST)
            return {{}, qt_error_string(errno)};
    }
    return {{}, u"boş bir dosya adı bulunamadı"_s};
}
