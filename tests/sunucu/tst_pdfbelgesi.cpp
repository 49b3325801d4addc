/*
 * Checks the PDF writer by passing its output through command-line PDF tools: qpdf must accept the
 * file, pdfinfo's page count must match, and pdftotext's text must hold each heading, paragraph,
 * table row and page footer in the expected place. The helpers turn a tool run that yields no
 * value into an empty string or zero, so a failed run shows up as a failed comparison rather than
 * an exception. Each test builds one PdfBelgesi, adds blocks in order, then reads pdf().
 */
#include <QRegularExpression>
#include <QTest>

#include "dosyadenetimi.h"
#include "sunucu/pdfbelgesi.h"

using namespace Qt::StringLiterals;

namespace {

// The text of page sayfa (0: every page), as poppler reads it.
QString sayfaMetni(const QByteArray &pdf, int sayfa = 0)
{
    // UTF-8 output keeps the Turkish letters comparable with the QString literals, and -f and -l
    // with the same number limit the extraction to that one page.
    QStringList a {u"-enc"_s, u"UTF-8"_s};
    if (sayfa > 0)
        a << u"-f"_s << QString::number(sayfa) << u"-l"_s << QString::number(sayfa);
    // The trailing "-" sends the text to standard output, and value_or gives an empty string when
    // aracla yields nothing.
    return aracla(u"pdftotext"_s, a << u"{}"_s << u"-"_s, pdf, u"belge.pdf"_s).value_or(QString());
}

int sayfaSayisi(const QByteArray &pdf)
{
    const QString bilgi = aracla(u"pdfinfo"_s, {u"{}"_s}, pdf, u"belge.pdf"_s).value_or(QString());
    // MultilineOption anchors the pattern to each line. With no "Pages:" line, captured(1) is
    // empty and toInt gives 0, which fails any page-count comparison.
    return QRegularExpression(u"^Pages:\\s+(\\d+)$"_s, QRegularExpression::MultilineOption)
        .match(bilgi)
        .captured(1)
        .toInt();
}

bool gecerli(const QByteArray &pdf)
{
    // True exactly when aracla yields a value for the qpdf check run. Its output is not looked at.
    return aracla(u"qpdf"_s, {u"--check"_s, u"{}"_s}, pdf, u"belge.pdf"_s).has_value();
}

} // namespace

class PdfBelgesiTesti final : public QObject
{
    Q_OBJECT

private slots:
    // The font caches go, so that the leak check sees only what the documents leave.
    void cleanupTestCase() { yaziOnbellekleriniBosalt(); }

    void tabloSayfalaraBolunur()
    {
        ARAC_GEREKLI("pdftotext");
        ARAC_GEREKLI("qpdf");
        PdfBelgesi b(u"Alacaklar"_s, QDateTime(QDate(2024, 6, 15), QTime(9, 0)));
        b.baslik(u"Vadesine Göre Alacaklar"_s);
        // Dotless ı, dotted İ and the other Turkish letters check that these letters survive into
        // the extracted text.
        b.paragraf(u"Çağ Oto, Iğdır şubesi: ödeme günü geçmiş borçlar İŞARETLİDİR."_s);
        std::vector<QStringList> satirlar;
        // A hundred rows are expected to fill exactly three pages, with the header row repeated on
        // each.
        for (int i = 1; i <= 100; ++i)
            satirlar.push_back(
                {u"Satır %1:"_s.arg(i), u"Fatura ğüşıöç ĞÜŞİÖÇ"_s, u"%1,50"_s.arg(i * 10)});
        b.tablo({{u"NO"_s, 1}, {u"AÇIKLAMA"_s, 3}, {u"TUTAR"_s, 1, PdfBelgesi::Hiza::Sag}},
                satirlar);
        const QByteArray pdf = b.pdf();

        QVERIFY(gecerli(pdf));
        QCOMPARE(sayfaSayisi(pdf), 3);
        const QString ilk = sayfaMetni(pdf, 1);
        QVERIFY2(ilk.contains(u"Vadesine Göre Alacaklar"_s), qPrintable(ilk));
        QVERIFY(ilk.contains(u"Çağ Oto, Iğdır şubesi: ödeme günü geçmiş borçlar İŞARETLİDİR."_s));
        // Every page: its number, and the header row before its rows.
        for (int sayfa = 1; sayfa <= 3; ++sayfa) {
            const QString metin = sayfaMetni(pdf, sayfa);
            QVERIFY2(metin.contains(u"Sayfa %1 / 3"_s.arg(sayfa)), qPrintable(metin));
            const qsizetype baslik = metin.indexOf(u"AÇIKLAMA"_s);
            QVERIFY2(baslik >= 0, qPrintable(metin));
            QVERIFY(baslik < metin.indexOf(u"Fatura ğüşıöç ĞÜŞİÖÇ"_s));
        }
        QVERIFY(sayfaMetni(pdf, 3).contains(u"Satır 100:"_s));
        // Each row once: none lost or repeated where a page breaks.
        const QString hepsi = sayfaMetni(pdf);
        // The colon keeps numbers apart: "Satır 1:" is not found inside "Satır 10:", so each count
        // is the one row alone.
        for (int i = 1; i <= 100; ++i)
            QCOMPARE(hepsi.count(u"Satır %1:"_s.arg(i)), 1);
        // A fixed creation time gives the same file.
        QCOMPARE(b.pdf(), pdf);
    }

    void uzunParagrafSatirAraligindanBolunur()
    {
        ARAC_GEREKLI("pdftotext");
        ARAC_GEREKLI("qpdf");
        QStringList cumleler;
        for (int i = 1; i <= 600; ++i)
            cumleler << u"Cümle %1 şöyle bitti."_s.arg(i);
        PdfBelgesi b(u"Not"_s);
        b.paragraf(cumleler.join(u' '));
        b.baslik(u"Son Başlık"_s);
        const QByteArray pdf = b.pdf();
        QVERIFY(gecerli(pdf));
        const int sayfalar = sayfaSayisi(pdf);
        QVERIFY2(sayfalar >= 2, qPrintable(QString::number(sayfalar)));
        // The last page is found from the page count, and the heading added after the long
        // paragraph must land there.
        const QString son = sayfaMetni(pdf, sayfalar);
        QVERIFY(son.contains(u"Son Başlık"_s));
        QVERIFY(son.contains(u"Sayfa %1 / %1"_s.arg(sayfalar)));
        // Every sentence once, the text read on across the page numbers.
        const QString hepsi =
            sayfaMetni(pdf).remove(QRegularExpression(u"Sayfa \\d+ / \\d+"_s)).simplified();
        // The footers were removed before simplified(), so neither a footer nor a line break
        // splits a sentence. The trailing " şöyle" keeps "Cümle 1 şöyle" from matching inside
        // "Cümle 10 şöyle".
        for (int i = 1; i <= 600; ++i)
            QCOMPARE(hepsi.count(u"Cümle %1 şöyle"_s.arg(i)), 1);
    }

    void bosBelgeTekSayfa()
    {
        ARAC_GEREKLI("pdftotext");
        ARAC_GEREKLI("qpdf");
        PdfBelgesi b(u"Boş"_s);
        b.tablo({{u"A"_s}, {u"B"_s}}, {}); // a table without rows keeps its header
        const QByteArray pdf = b.pdf();
        QVERIFY(gecerli(pdf));
        // Even with no rows, the table header alone gives exactly one page with its footer.
        QCOMPARE(sayfaSayisi(pdf), 1);
        QVERIFY(sayfaMetni(pdf).contains(u"Sayfa 1 / 1"_s));
    }
};

QTEST_GUILESS_MAIN(PdfBelgesiTesti)
#include "tst_pdfbelgesi.moc"
