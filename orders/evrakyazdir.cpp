/*
 * Turns a YazdirilacakBelge into rich text and sends it to a printer or a PDF file. BelgeMetni
 * builds one HTML document in this order: title, header table, grid rows, totals table. Both
 * output paths lay it out on the same margin-less landscape A4 page, and column widths are
 * computed against the text width that remains. YazdirDugmesi wires a button menu to the print and
 * save paths and asks its callback for a fresh document each time an entry is chosen.
 */
#include "orders/evrakyazdir.h"

#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QMenu>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QTextDocument>

#include "app/kabuk/mesajkutusu.h"
#include "ortak/klasorler.h"
#include "widgets/izgara/izgaramodeli.h"
#include "widgets/izgara/veriizgarasi.h"

using namespace Qt::StringLiterals;

namespace {

// Landscape A4. QTextDocument::print keeps a margin of 2 cm inside the page (the page number
// stands in the bottom one), so the page itself has none.
QPageLayout sayfaDuzeni()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF());
}

// The width of the text on a page, in points.
double metinGenisligi()
{
    // Subtracts a 2 cm margin on each side, converted to points at 72 per inch and 2.54 cm per
    // inch. That is about 56.7 points per side, which leaves about 728.5 of landscape A4's 841.9
    // points.
    return sayfaDuzeni().fullRect(QPageLayout::Point).width() - 2 * 72 * 2 / 2.54;
}

QString hizalama(Qt::Alignment h)
{
    // Right takes precedence when a value carries both right and centre flags.
    if (h & Qt::AlignRight)
        return u"right"_s;
    if (h & Qt::AlignHCenter)
        return u"center"_s;
    return u"left"_s;
}

// How wide a column's cells want to be: its widest text, and its caption's longest word (a
// caption may break between words, a value never should).
double dogalGenislik(const VeriIzgarasi &izgara, int kolon, const QFont &yazi)
{
    // Captions are measured in bold to match header cells. Values are measured in the plain font.
    const QFontMetricsF olcu(yazi);
    QFont kalin = yazi;
    kalin.setBold(true);
    const QFontMetricsF kalinOlcu(kalin);
    double genislik = 0;
    for (const QString &kelime :
         izgara.model()->kolon(kolon).gorunenBaslik().split(u' ', Qt::SkipEmptyParts))
        genislik = std::max(genislik, kalinOlcu.horizontalAdvance(kelime));
    for (int g = 0; g < izgara.gorunenSatirSayisi(); ++g)
        genislik = std::max(genislik, olcu.horizontalAdvance(izgara.hucreMetni(g, kolon)));
    // The result is never below 8, so any column contributes a positive width.
    return genislik + 8; // the cell's padding and border
}

QString satirlar(const VeriIzgarasi &izgara, const QFont &yazi, double sayfaGenisligi)
{
    const IzgaraModeli *model = izgara.model();
    // Only the grid's visible columns and visible rows are printed, in the grid's current order.
    const QList<int> kolonlar = izgara.gorunurKolonlar();
    // The columns share the page by what they hold; a long text wraps rather than squeeze the
    // others.
    QList<double> genislikler;
    double toplam = 0;
    for (const int k : kolonlar) {
        // Each column is capped at 30% of the text width, then shares are taken as percentages of
        // the sum. Widths of 100 and 300 become 25.0% and 75.0%. With no columns, the loop never
        // divides.
        genislikler << std::min(dogalGenislik(izgara, k, yazi), sayfaGenisligi * 0.3);
        toplam += genislikler.last();
    }
    QString h = u"<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                "style=\"border-collapse: collapse; border-color: #8a8a8a\"><thead><tr>"_s;
    for (qsizetype i = 0; i < kolonlar.size(); ++i) {
        const IzgaraKolonu &k = model->kolon(kolonlar[i]);
        // Captions and cell texts are HTML-escaped so characters such as "<" or "&" print
        // literally.
        h += u"<th bgcolor=\"#dde6f0\" align=\"%1\" width=\"%2%\">%3</th>"_s.arg(
            hizalama(k.hizalama), QString::number(100.0 * genislikler[i] / toplam, 'f', 1),
            k.gorunenBaslik().toHtmlEscaped());
    }
    h += u"</tr></thead>"_s;
    const int satirSayisi = izgara.gorunenSatirSayisi();
    for (int g = 0; g < satirSayisi; ++g) {
        h += u"<tr>"_s;
        for (const int k : kolonlar)
            h += u"<td align=\"%1\">%2</td>"_s.arg(hizalama(model->kolon(k).hizalama),
                                                   izgara.hucreMetni(g, k).toHtmlEscaped());
        h += u"</tr>"_s;
    }
    return h + u"</table>"_s;
}

// Captions and values: the header at the left; the totals at the right edge, in a table as wide
// as the page whose first column takes the room.
QString ikiliTablo(const QList<std::pair<QString, QString>> &satirlar, bool sagda)
{
    // For totals, the table spans the page and its first column takes 90%, so the right-aligned
    // values sit at the right edge.
    QString h = sagda ? u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">"_s
                      : u"<table cellspacing=\"0\" cellpadding=\"2\">"_s;
    for (const auto &[ad, deger] : satirlar)
        h += u"<tr><td align=\"%1\"%2>%3</td><td align=\"%1\"><b>%4</b></td></tr>"_s.arg(
            sagda ? u"right"_s : u"left"_s, sagda ? u" width=\"90%\""_s : QString(),
            ad.toHtmlEscaped(), deger.toHtmlEscaped());
    return h + u"</table>"_s;
}

void pdfKaydet(QWidget *ust, const YazdirilacakBelge &belge)
{
    // Forbidden filename characters become "-", so "Cari Ekstre A/B" is offered as "Cari Ekstre
    // A-B.pdf" in the documents folder.
    QString ad = belge.dosyaAdi.isEmpty() ? belge.baslik : belge.dosyaAdi;
    for (const QChar yasak : {u'/', u'\\', u':', u'*', u'?', u'"', u'<', u'>', u'|'})
        ad.replace(yasak, u'-');
    const QString secilen = QFileDialog::getSaveFileName(
        ust, u"PDF Olarak Kaydet"_s, QDir(BelgelerKlasoru()).filePath(ad + u".pdf"_s),
        u"PDF (*.pdf)"_s);
    // Cancelling the dialog returns an empty name, and nothing is written.
    if (secilen.isEmpty())
        return;
    QString dosya = secilen;
    // Appends ".pdf" when it is missing, in any case. "rapor" becomes "rapor.pdf", while
    // "rapor.PDF" is kept.
    if (!dosya.endsWith(u".pdf"_s, Qt::CaseInsensitive))
        dosya += u".pdf"_s;
    // The dialog asked about the name it was given, not about the one with the extension.
    if (dosya != secilen && QFileInfo::exists(dosya) &&
        !SoruSor(u"\"%1\" dosyası zaten var.\nÜzerine yazılsın mı?"_s.arg(
                     QDir::toNativeSeparators(dosya)),
                 Dugme::Hayir))
        return;
    // Shows a busy cursor only around the write and restores it before any error message appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::optional<QString> hata = PdfYaz(belge, dosya);
    QApplication::restoreOverrideCursor();
    if (hata)
        HataMesajiGoster(*hata);
}

void yazdir(QWidget *ust, const YazdirilacakBelge &belge)
{
    // Nothing is laid out unless the print dialog is accepted.
    QPrinter yazici(QPrinter::HighResolution);
    yazici.setPageLayout(sayfaDuzeni());
    yazici.setDocName(belge.baslik);
    QPrintDialog pencere(&yazici, ust);
    pencere.setWindowTitle(u"Yazdır"_s);
    if (pencere.exec() != QDialog::Accepted)
        return;
    BelgeMetni(belge)->print(&yazici);
}

} // namespace

std::unique_ptr<QTextDocument> BelgeMetni(const YazdirilacakBelge &belge)
{
    // 8-point text. The sans-serif hint picks a substitute where the named font is absent.
    QFont yazi(u"Liberation Sans"_s);
    yazi.setStyleHint(QFont::SansSerif);
    yazi.setPointSizeF(8);

    QString h = u"<html><body><h2>%1</h2>"_s.arg(belge.baslik.toHtmlEscaped());
    if (!belge.bilgiler.isEmpty())
        h += ikiliTablo(belge.bilgiler, false) + u"<br>"_s;
    if (belge.izgara)
        h += satirlar(*belge.izgara, yazi, metinGenisligi());
    if (!belge.toplamlar.isEmpty())
        h += u"<br>"_s + ikiliTablo(belge.toplamlar, true);
    h += u"</body></html>"_s;

    auto metin = std::make_unique<QTextDocument>();
    metin->setDefaultFont(yazi);
    metin->setHtml(h);
    return metin;
}

std::optional<QString> PdfYaz(const YazdirilacakBelge &belge, const QString &dosya)
{
    const auto hata = [&](const QString &neden) {
        return u"\"%1\" dosyası yazılamadı.\n%2"_s.arg(QDir::toNativeSeparators(dosya), neden);
    };
    QSaveFile cikti(dosya);
    if (!cikti.open(QIODevice::WriteOnly))
        return hata(cikti.errorString());
    {
        // The writer is scoped so it is destroyed before commit. Until commit, QSaveFile writes to
        // a temporary file, so a failure leaves any existing file untouched.
        QPdfWriter pdf(&cikti);
        pdf.setPageLayout(sayfaDuzeni());
        pdf.setTitle(belge.baslik);
        pdf.setCreator(u"dotezmar"_s);
        BelgeMetni(belge)->print(&pdf);
    }
    if (!cikti.commit())
        return hata(cikti.errorString());
    return std::nullopt;
}

QPushButton *YazdirDugmesi(QWidget *ust, std::function<YazdirilacakBelge()> belge)
{
    auto *dugme = new QPushButton(u"Yazdır / PDF"_s, ust);
    dugme->setObjectName(u"yazdirDugmesi"_s);
    auto *menu = new QMenu(dugme);
    QAction *yazdirEylemi = menu->addAction(u"Yazdır..."_s);
    yazdirEylemi->setObjectName(u"yazdirEylemi"_s);
    QAction *pdfEylemi = menu->addAction(u"PDF Olarak Kaydet..."_s);
    pdfEylemi->setObjectName(u"pdfEylemi"_s);
    dugme->setMenu(menu);
    // The button is the connection context, so the actions stop when the button is destroyed. The
    // callback runs on each choice, not when the button is made.
    QObject::connect(yazdirEylemi, &QAction::triggered, dugme,
                     [ust, belge] { yazdir(ust, belge()); });
    QObject::connect(pdfEylemi, &QAction::triggered, dugme,
                     [ust, belge] { pdfKaydet(ust, belge()); });
    return dugme;
}
