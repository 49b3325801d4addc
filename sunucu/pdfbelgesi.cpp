/*
 * Builds a PDF in memory from headings, paragraphs and tables, using cairo and pango. PdfBelgesi
 * only records the parts. pdf() feeds them in order to a Dizgi, which measures each piece, decides
 * the page breaks and stores, for each page, a list of drawing closures. The closures run on a
 * cairo PDF surface only after every page is laid out, so each page's footer can show the total
 * page count. The surface writes through baytlariEkle into a QByteArray, and cairo's error state
 * is checked after drawing and again after finishing.
 */
#include "sunucu/pdfbelgesi.h"

#include <algorithm>
#include <cairo-pdf.h>
#include <fontconfig/fontconfig.h>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "sunucu/cizim.h"

using namespace Qt::StringLiterals;

namespace {

// A4 in points, and the frame the text stays in.
constexpr double sayfaEni = 595.28, sayfaBoyu = 841.89;
// alt is the lowest y that text may reach; stopping 60 pt above the foot leaves room for the
// footer drawn at sayfaBoyu - 40.
constexpr double kenar = 50, ust = 50, alt = sayfaBoyu - 60;
// 595.28 - 100 = 495.28 pt of usable width.
constexpr double metinEni = sayfaEni - 2 * kenar;
constexpr double baslikBoyu = 15, paragrafBoyu = 10, tabloBoyu = 8.5, altBilgiBoyu = 8;
constexpr double hucreBoslugu = 3;

using Cizim = std::function<void(cairo_t *)>;
using OrtakDuzen = std::shared_ptr<PangoLayout>;

// Takes over the pango layout and unreferences it when the last copy goes, so closures that
// capture it keep it alive until their page is drawn.
OrtakDuzen ortak(PangoDuzen duzen)
{
    return OrtakDuzen(duzen.release(), g_object_unref);
}

// Sol, and any value not listed, falls back to left alignment.
PangoAlignment pangoHizasi(PdfBelgesi::Hiza hiza)
{
    switch (hiza) {
    case PdfBelgesi::Hiza::Orta:
        return PANGO_ALIGN_CENTER;
    case PdfBelgesi::Hiza::Sag:
        return PANGO_ALIGN_RIGHT;
    default:
        return PANGO_ALIGN_LEFT;
    }
}

// Lays the parts out page by page; each page is a list of drawing steps, run
// once the number of pages is known.
class Dizgi
{
public:
    // Starts with one empty page so that ekle always has a page to append to.
    explicit Dizgi(cairo_t *cr)
        : cr_(cr)
    {
        yeniSayfa();
    }

    // Text across the frame, line by line; birlikte: room to keep free
    // below its first line (a heading is not left alone at a page's foot).
    void metin(const QString &m, double boyut, bool kalin, double birlikte, double sonra)
    {
        const OrtakDuzen duzen = ortak(yaziDuzeni(cr_, m, boyut, kalin, metinEni));
        // The iterator walks the layout's lines, and each line is placed on its own so a paragraph
        // can break between lines.
        PangoLayoutIter *satirlar = pango_layout_get_iter(duzen.get());
        int no = 0;
        do {
            PangoRectangle kutu;
            pango_layout_iter_get_line_extents(satirlar, nullptr, &kutu);
            // Pango extents are in PANGO_SCALE units; dividing gives points.
            const double yukseklik = kutu.height / double(PANGO_SCALE);
            // Only the first line also asks for birlikte: a heading needs 3 * paragrafBoyu = 30 pt
            // more, so it moves to the next page unless some following text fits below it.
            if (!sigar(yukseklik + (no == 0 ? birlikte : 0)))
                yeniSayfa();
            const double x = kenar + kutu.x / double(PANGO_SCALE);
            // The baseline's offset within its line box is added to the current y, because
            // pango_cairo_show_layout_line draws from the baseline.
            const double taban =
                y_ + (pango_layout_iter_get_baseline(satirlar) - kutu.y) / double(PANGO_SCALE);
            // The closure captures the shared layout and the line's index rather than a line
            // pointer, and draws at the stored position later.
            ekle([duzen, no, x, taban](cairo_t *cr) {
                cairo_move_to(cr, x, taban);
                pango_cairo_show_layout_line(cr, pango_layout_get_line_readonly(duzen.get(), no));
            });
            y_ += yukseklik;
            ++no;
        } while (pango_layout_iter_next_line(satirlar));
        pango_layout_iter_free(satirlar);
        y_ += sonra;
    }

    void tablo(const std::vector<PdfBelgesi::Kolon> &kolonlar,
               const std::vector<QStringList> &satirlar)
    {
        if (kolonlar.empty())
            return;
        // Column edges from the shares (equal when none is given).
        double toplam = 0;
        // Negative shares count as 0.
        for (const PdfBelgesi::Kolon &k : kolonlar)
            toplam += std::max(k.pay, 0.0);
        std::vector<double> x {kenar}, en;
        for (const PdfBelgesi::Kolon &k : kolonlar) {
            // With shares 1, 3 and 1 the total is 5, giving widths of 99.056, 297.168 and 99.056
            // pt across the 495.28 pt frame; when all shares are 0, each column gets the same
            // width.
            en.push_back(toplam > 0 ? metinEni * std::max(k.pay, 0.0) / toplam
                                    : metinEni / double(kolonlar.size()));
            x.push_back(x.back() + en.back());
        }
        const auto diz = [&](const QStringList &hucreler, bool kalin) {
            Satir s;
            for (std::size_t i = 0; i < kolonlar.size(); ++i) {
                // value() gives an empty string for a missing cell, and cells beyond the columns
                // are never read. The text width is the column minus padding on both sides, but at
                // least 1 pt.
                s.hucreler.push_back(ortak(yaziDuzeni(
                    cr_, hucreler.value(qsizetype(i)), tabloBoyu, kalin,
                    std::max(en[i] - 2 * hucreBoslugu, 1.0), pangoHizasi(kolonlar[i].hiza))));
                // The row is as tall as its tallest cell plus top and bottom padding.
                s.yukseklik = std::max(s.yukseklik,
                                       yaziYuksekligi(s.hucreler.back().get()) + 2 * hucreBoslugu);
            }
            return s;
        };
        QStringList adlar;
        for (const PdfBelgesi::Kolon &k : kolonlar)
            adlar << k.baslik;
        const Satir baslik = diz(adlar, true);
        std::vector<Satir> govde;
        for (const QStringList &hucreler : satirlar)
            govde.push_back(diz(hucreler, false));
        // The header row and the first row stay together.
        if (!sigar(baslik.yukseklik + (govde.empty() ? 0 : govde.front().yukseklik)))
            yeniSayfa();
        satirCiz(baslik, x, true);
        for (const Satir &s : govde) {
            // A row that does not fit starts a new page, and that page begins with the header row
            // again.
            if (!sigar(s.yukseklik)) {
                yeniSayfa();
                satirCiz(baslik, x, true);
            }
            satirCiz(s, x, false);
        }
        // Fixed space after every table.
        y_ += 10;
    }

    const std::vector<std::vector<Cizim>> &sayfalar() const { return sayfalar_; }

private:
    struct Satir
    {
        std::vector<OrtakDuzen> hucreler;
        double yukseklik = 0;
    };

    // Records the row's drawing at the current y, then moves y down by the row's height.
    void satirCiz(const Satir &s, const std::vector<double> &x, bool baslik)
    {
        const double y = y_;
        // s and x are captured by value; the layouts inside s stay shared.
        ekle([s, x, y, baslik](cairo_t *cr) {
            const double en = x.back() - x.front();
            if (baslik) {
                cairo_set_source_rgb(cr, 0.86, 0.88, 0.91);
                cairo_rectangle(cr, x.front(), y, en, s.yukseklik);
                cairo_fill(cr);
            }
            cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
            cairo_set_line_width(cr, 0.5);
            for (std::size_t i = 0; i + 1 < x.size(); ++i)
                cairo_rectangle(cr, x[i], y, x[i + 1] - x[i], s.yukseklik);
            cairo_stroke(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            for (std::size_t i = 0; i < s.hucreler.size(); ++i) {
                cairo_move_to(cr, x[i] + hucreBoslugu, y + hucreBoslugu);
                pango_cairo_show_layout(cr, s.hucreler[i].get());
            }
        });
        y_ += s.yukseklik;
    }

    // Whether yukseklik fits below; anything fits on an empty page (and is
    // cut at its foot when taller than a page).
    bool sigar(double yukseklik) const { return y_ + yukseklik <= alt || y_ == ust; }
    // A new page is an empty list of closures, with y back at the top margin.
    void yeniSayfa()
    {
        sayfalar_.emplace_back();
        y_ = ust;
    }
    void ekle(Cizim c) { sayfalar_.back().push_back(std::move(c)); }

    cairo_t *cr_;
    std::vector<std::vector<Cizim>> sayfalar_;
    double y_ = ust;
};

// cairo's write callback: appends each chunk to the QByteArray passed as closure data, and always
// reports success.
cairo_status_t baytlariEkle(void *cikti, const unsigned char *veri, unsigned int uzunluk)
{
    static_cast<QByteArray *>(cikti)->append(reinterpret_cast<const char *>(veri),
                                             static_cast<qsizetype>(uzunluk));
    return CAIRO_STATUS_SUCCESS;
}

// Turns any cairo error state into std::runtime_error carrying cairo's own text.
void durumDenetle(cairo_status_t durum)
{
    if (durum != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("PDF yazılamadı: ") + cairo_status_to_string(durum));
}

} // namespace

PdfBelgesi::PdfBelgesi(QString ad, QDateTime tarih)
    : ad_(std::move(ad))
    , tarih_(std::move(tarih))
{
}

void PdfBelgesi::baslik(const QString &metin)
{
    parcalar_.emplace_back(Metin {metin, true});
}

void PdfBelgesi::paragraf(const QString &metin)
{
    parcalar_.emplace_back(Metin {metin, false});
}

void PdfBelgesi::tablo(std::vector<Kolon> kolonlar, std::vector<QStringList> satirlar)
{
    parcalar_.emplace_back(Tablo {std::move(kolonlar), std::move(satirlar)});
}

QByteArray PdfBelgesi::pdf() const
{
    QByteArray cikti;
    // cikti is declared first so that it outlives the surface that writes into it.
    CairoYuzey yuzey(
        cairo_pdf_surface_create_for_stream(baytlariEkle, &cikti, sayfaEni, sayfaBoyu));
    cairo_pdf_surface_set_metadata(yuzey.get(), CAIRO_PDF_METADATA_TITLE, ad_.toUtf8().constData());
    cairo_pdf_surface_set_metadata(yuzey.get(), CAIRO_PDF_METADATA_CREATE_DATE,
                                   tarih_.toString(Qt::ISODate).toUtf8().constData());
    {
        // The drawing context lives only inside this block, so it is destroyed before the surface
        // is finished.
        CairoCizer cr(cairo_create(yuzey.get()));
        Dizgi dizgi(cr.get());
        for (const auto &parca : parcalar_) {
            if (const auto *m = std::get_if<Metin>(&parca)) {
                // Headings use 15 pt bold with 8 pt after; paragraphs use 10 pt with 6 pt after
                // and keep no extra room.
                if (m->baslik)
                    dizgi.metin(m->metin, baslikBoyu, true, 3 * paragrafBoyu, 8);
                else
                    dizgi.metin(m->metin, paragrafBoyu, false, 0, 6);
            } else {
                const Tablo &t = std::get<Tablo>(parca);
                dizgi.tablo(t.kolonlar, t.satirlar);
            }
        }
        const auto &sayfalar = dizgi.sayfalar();
        // Closures run page by page in the order Dizgi recorded them. The colour is set back to
        // black because the previous page's footer left it grey.
        for (std::size_t i = 0; i < sayfalar.size(); ++i) {
            cairo_set_source_rgb(cr.get(), 0, 0, 0);
            for (const Cizim &c : sayfalar[i])
                c(cr.get());
            // For the third of five pages this gives "Sayfa 3 / 5", centred across the frame.
            const PangoDuzen altBilgi =
                yaziDuzeni(cr.get(), u"Sayfa %1 / %2"_s.arg(i + 1).arg(sayfalar.size()),
                           altBilgiBoyu, false, metinEni, PANGO_ALIGN_CENTER);
            cairo_set_source_rgb(cr.get(), 0.3, 0.3, 0.3);
            cairo_move_to(cr.get(), kenar, sayfaBoyu - 40);
            pango_cairo_show_layout(cr.get(), altBilgi.get());
            cairo_show_page(cr.get());
        }
        // Errors from any drawing call stay on the context, so one check after all pages covers
        // them.
        durumDenetle(cairo_status(cr.get()));
    }
    // Finishing flushes the remaining bytes through baytlariEkle; cikti is complete only after
    // this.
    cairo_surface_finish(yuzey.get());
    durumDenetle(cairo_surface_status(yuzey.get()));
    return cikti;
}

void yaziOnbellekleriniBosalt()
{
    pango_cairo_font_map_set_default(nullptr);
    cairo_debug_reset_static_data();
    FcFini();
}
