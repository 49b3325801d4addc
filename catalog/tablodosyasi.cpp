/*
 * Reads a spreadsheet file into rows of cell texts. TabloDosyasiOku picks the reader by suffix. An
 * .xlsx file is opened with libzip, and its first worksheet and shared strings are parsed with
 * QXmlStreamReader. Any other file is read whole, decoded and split by CsvOku. Cells stay plain
 * strings with no type conversion, and failures come back as std::nullopt with a message in hata
 * when one is given.
 */
#include "catalog/tablodosyasi.h"

#include <memory>
#include <zip.h>

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

// An entry of a zip archive; empty when it is not there.
QByteArray zipGirdisi(zip_t *arsiv, const char *ad)
{
    // An entry is read only if the archive reports its size; a missing entry, or one of unknown
    // size, gives an empty array, the same as an empty entry.
    zip_stat_t bilgi;
    if (zip_stat(arsiv, ad, 0, &bilgi) != 0 || !(bilgi.valid & ZIP_STAT_SIZE))
        return {};
    // A workbook's sheet is a few megabytes at most; a larger entry is not read.
    constexpr zip_uint64_t enCok = 64 * 1024 * 1024;
    if (bilgi.size > enCok)
        return {};
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> dosya(zip_fopen(arsiv, ad, 0),
                                                                   &zip_fclose);
    if (!dosya)
        return {};
    // The buffer is sized from the reported size and must be filled completely; a short read gives
    // an empty array rather than a partial sheet.
    QByteArray veri(qsizetype(bilgi.size), Qt::Uninitialized);
    if (zip_fread(dosya.get(), veri.data(), bilgi.size) != zip_int64_t(bilgi.size))
        return {};
    return veri;
}

// The shared strings of a workbook, in order.
QStringList ortakMetinler(const QByteArray &xml)
{
    // Each si element is one shared string whose t elements are joined, so a string split into
    // formatted runs comes out as one text. Its position in the list is the index that cells refer
    // to. On malformed XML the reader stops and the strings read so far are returned.
    QStringList metinler;
    QXmlStreamReader r(xml);
    QString metin;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"si")
            metin.clear();
        else if (r.isStartElement() && r.name() == u"t")
            metin += r.readElementText();
        else if (r.isEndElement() && r.name() == u"si")
            metinler << metin;
    }
    return metinler;
}

// The column of a cell reference: "C12" is 2.
int sutun(QStringView ref)
{
    // Reads the leading capital letters as a base-26 number with A as 1, then subtracts 1. "C12"
    // gives 3, so column 2; "AA1" gives 26 + 1 = 27, so column 26. A reference with no leading
    // capital gives -1, as does one whose value passes 16384.
    int s = 0;
    for (const QChar c : ref) {
        if (c < u'A' || c > u'Z')
            break;
        s = s * 26 + (c.unicode() - u'A' + 1);
        if (s > 16384)
            return -1;
    }
    return s - 1;
}

// Each row element becomes one string list, and each cell goes to the column of its r reference,
// with empty texts padded in before it. A row holding only C5 comes out as three texts, the first
// two empty. A cell without a usable reference goes after the cells already in its row. Sheet rows
// with no row element are not padded, so list positions can differ from sheet row numbers.
QList<QStringList> sayfaOku(const QByteArray &xml, const QStringList &ortak)
{
    QList<QStringList> satirlar;
    QXmlStreamReader r(xml);
    QStringList satir;
    int hucreSutunu = -1;
    QString tur;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.name() == u"row") {
                satir.clear();
            } else if (r.name() == u"c") {
                hucreSutunu = sutun(r.attributes().value(u"r"_s));
                if (hucreSutunu < 0)
                    hucreSutunu = int(satir.size());
                tur = r.attributes().value(u"t"_s).toString();
            } else if ((r.name() == u"v" || r.name() == u"t") && hucreSutunu >= 0) {
                QString deger = r.readElementText();
                // For a shared-string cell the value is an index into ortak; an index outside the
                // list gives an empty text.
                if (tur == u"s")
                    deger = ortak.value(deger.toInt());
                while (satir.size() <= hucreSutunu)
                    satir << QString();
                satir[hucreSutunu] += deger;
            }
        } else if (r.isEndElement()) {
            if (r.name() == u"c")
                hucreSutunu = -1;
            else if (r.name() == u"row")
                satirlar << satir;
        }
    }
    return satirlar;
}

// Only xl/worksheets/sheet1.xml is read. An archive that will not open, or whose entry is missing,
// empty or over 64 MB, gives the error. A missing shared-strings entry only means an empty list.
std::optional<QList<QStringList>> xlsxOku(const QString &yol, QString *hata)
{
    int kod = 0;
    const std::unique_ptr<zip_t, decltype(&zip_discard)> arsiv(
        zip_open(QFile::encodeName(yol).constData(), ZIP_RDONLY, &kod), &zip_discard);
    const QByteArray sayfa = arsiv ? zipGirdisi(arsiv.get(), "xl/worksheets/sheet1.xml") : "";
    if (sayfa.isEmpty()) {
        if (hata)
            *hata = u"'%1' bir Excel (.xlsx) dosyası olarak okunamadı"_s.arg(yol);
        return std::nullopt;
    }
    return sayfaOku(sayfa, ortakMetinler(zipGirdisi(arsiv.get(), "xl/sharedStrings.xml")));
}

} // namespace

QList<QStringList> CsvOku(const QString &metin)
{
    // The separator comes from the first line alone: a semicolon there wins over a tab, and a tab
    // over a comma, which is the default. Without any newline indexOf gives -1, and left(-1) takes
    // the whole text.
    const qsizetype ilkSatirSonu = metin.indexOf(u'\n');
    const QStringView ilk = QStringView(metin).left(ilkSatirSonu);
    const QChar ayirac = ilk.contains(u';') ? u';' : ilk.contains(u'\t') ? u'\t' : u',';
    QList<QStringList> satirlar;
    QStringList satir;
    QString hucre;
    // Inside quotes, a doubled quote is one literal quote, and separators and line breaks are kept
    // as text. A quote opens quoting anywhere in a cell, so a"b;c" reads as the single cell ab;c.
    bool tirnakta = false;
    for (qsizetype i = 0; i < metin.size(); ++i) {
        const QChar c = metin[i];
        if (tirnakta) {
            if (c == u'"' && i + 1 < metin.size() && metin[i + 1] == u'"') {
                hucre += c;
                ++i;
            } else if (c == u'"') {
                tirnakta = false;
            } else {
                hucre += c;
            }
        } else if (c == u'"') {
            tirnakta = true;
        } else if (c == ayirac) {
            satir << hucre;
            hucre.clear();
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < metin.size() && metin[i + 1] == u'\n')
                ++i;
            satir << hucre;
            satirlar << satir;
            satir.clear();
            hucre.clear();
        } else {
            hucre += c;
        }
    }
    // The last row is added only when it holds something, so a final newline adds no empty row.
    // "a;" without a newline gives the row "a", "". An empty text gives no rows.
    if (!hucre.isEmpty() || !satir.isEmpty())
        satirlar << (satir << hucre);
    return satirlar;
}

std::optional<QList<QStringList>> TabloDosyasiOku(const QString &yol, QString *hata)
{
    // Only the .xlsx suffix, in any letter case, selects the workbook reader; every other file is
    // read as text.
    if (QFileInfo(yol).suffix().compare(u"xlsx"_s, Qt::CaseInsensitive) == 0)
        return xlsxOku(yol, hata);
    QFile dosya(yol);
    // A list to order from is small; anything much larger is not one.
    constexpr qint64 enCok = 16 * 1024 * 1024;
    // A file over 16 MB gets the same message as one that cannot be opened.
    if (!dosya.open(QIODevice::ReadOnly) || dosya.size() > enCok) {
        if (hata)
            *hata = u"'%1' okunamadı"_s.arg(yol);
        return std::nullopt;
    }
    const QByteArray veri = dosya.readAll();
    // UTF-8 (with or without its mark); a file in another encoding is read as Latin-1.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString metin = utf8.decode(veri);
    // One decoding error anywhere makes the whole file Latin-1, so the result is never a mix of
    // the two encodings.
    if (utf8.hasError())
        metin = QString::fromLatin1(veri);
    return CsvOku(metin);
}
