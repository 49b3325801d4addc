/*
 * Draws the demo's pictures with cairo and encodes them, and builds the demo's spreadsheet and
 * word-processing files. Each picture starts on a Tuval, is painted with parcaCiz and the text
 * helpers, and its pixels, taken by kare, go to resimKodla for JPEG, PNG or BMP or to gifYaz for
 * an animated GIF with a fixed palette. The xlsx and docx files are small XML templates packed by
 * zipArsivi with a fixed timestamp. The xls file goes through XlsYazici and a temporary file, and
 * fixed samples come from Qt resources. Every failure throws DemoVeriHatasi.
 */
#include "sunucu/demo/demoicerik.h"

#include <cmath>
#include <cstring>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gif_lib.h>
#include <memory>
#include <zip.h>

#include <QFile>
#include <QTemporaryDir>

#include "sunucu/cizim.h"
#include "sunucu/demo/demoveri.h"

using namespace Qt::StringLiterals;

namespace {

// --- drawing ---

void renk(cairo_t *cr, int r, int g, int b)
{
    // cairo takes colour components from 0 to 1, so the 0–255 values are scaled down.
    cairo_set_source_rgb(cr, r / 255.0, g / 255.0, b / 255.0);
}

void renkDuragi(cairo_pattern_t *desen, double yer, int r, int g, int b)
{
    cairo_pattern_add_color_stop_rgb(desen, yer, r / 255.0, g / 255.0, b / 255.0);
}

// A new sub-path keeps the circle from being joined by a line to the current point, so several
// circles can share one path.
void elips(cairo_t *cr, double x, double y, double yaricap)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, yaricap, 0, 2 * M_PI);
}

void yuvarlakKutu(cairo_t *cr, double x, double y, double en, double boy, double yaricap)
{
    // The corner radius is capped at half the shorter side. The 260 by 160 belt with radius 80
    // becomes a box with fully round ends.
    const double r = std::min({yaricap, en / 2, boy / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + en - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + en - r, y + boy - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + boy - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Fills the path with the source set, then outlines it (3 px, dark grey).
void doldurCiz(cairo_t *cr)
{
    // Fill keeps the path so the same shape can be stroked after it.
    cairo_fill_preserve(cr);
    renk(cr, 40, 40, 40);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void boya(cairo_t *cr, int r, int g, int b)
{
    renk(cr, r, g, b);
    doldurCiz(cr);
}

void cizgi(cairo_t *cr, double x1, double y1, double x2, double y2, double kalinlik, int gri)
{
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    renk(cr, gri, gri, gri);
    cairo_set_line_width(cr, kalinlik);
    cairo_stroke(cr);
}

// Coordinates are for a 400 by 300 canvas centred near (200, 140), leaving the band from 262 down
// for the label.
void parcaCiz(cairo_t *cr, int tur)
{
    const double mx = 200, my = 140;
    // Remainders 0 to 6 pick a part; every other remainder draws the wiper blade.
    switch (tur % parcaResmiTurSayisi) {
    case 0: { // brake disc
        const CairoDesen g(cairo_pattern_create_radial(mx, my, 0, mx, my, 110));
        renkDuragi(g.get(), 0, 220, 220, 225);
        renkDuragi(g.get(), 1, 120, 120, 130);
        elips(cr, mx, my, 110);
        cairo_set_source(cr, g.get());
        doldurCiz(cr);
        elips(cr, mx, my, 45);
        boya(cr, 90, 90, 100);
        // Five bolt holes on a radius of 28, the first straight above the centre at (200, 112).
        for (int i = 0; i < 5; ++i) {
            const double aci = i * 2 * M_PI / 5;
            elips(cr, mx + 28 * std::sin(aci), my - 28 * std::cos(aci), 6);
            boya(cr, 255, 255, 255);
        }
        break;
    }
    case 1: { // oil filter
        const CairoDesen g(cairo_pattern_create_linear(110, 0, 290, 0));
        renkDuragi(g.get(), 0, 0, 70, 160);
        renkDuragi(g.get(), 0.5, 80, 150, 240);
        renkDuragi(g.get(), 1, 0, 50, 120);
        yuvarlakKutu(cr, 110, 40, 180, 200, 20);
        cairo_set_source(cr, g.get());
        doldurCiz(cr);
        cairo_rectangle(cr, 120, 235, 160, 20);
        boya(cr, 60, 60, 60);
        break;
    }
    case 2: // spark plug
        yuvarlakKutu(cr, 175, 20, 50, 120, 12);
        boya(cr, 245, 245, 240);
        cairo_rectangle(cr, 160, 140, 80, 40);
        boya(cr, 170, 170, 175);
        cairo_rectangle(cr, 180, 180, 40, 70);
        boya(cr, 140, 110, 60);
        break;
    case 3: // brake pads
        // Two pads side by side, each a dark body with a red lining strip along its bottom.
        for (const double x : {60, 210}) {
            yuvarlakKutu(cr, x, 90, 130, 110, 30);
            boya(cr, 70, 70, 75);
            cairo_rectangle(cr, x, 180, 130, 20);
            boya(cr, 190, 60, 40);
        }
        break;
    case 4: // shock absorber
        cairo_rectangle(cr, 170, 110, 60, 150);
        boya(cr, 230, 180, 0);
        // The rod and its eye share one path, so a single boya call fills and outlines both.
        cairo_rectangle(cr, 188, 30, 24, 90);
        elips(cr, 200, 28, 16);
        boya(cr, 200, 200, 205);
        break;
    case 5: { // bulb
        const CairoDesen g(cairo_pattern_create_radial(200, 110, 0, 200, 110, 80));
        renkDuragi(g.get(), 0, 255, 255, 220);
        renkDuragi(g.get(), 1, 255, 210, 80);
        elips(cr, 200, 110, 75);
        cairo_set_source(cr, g.get());
        doldurCiz(cr);
        cairo_rectangle(cr, 170, 180, 60, 70);
        boya(cr, 170, 170, 175);
        break;
    }
    case 6: // belt
        // Only stroked with a 16 px line, so the belt is a hollow loop.
        yuvarlakKutu(cr, 70, 60, 260, 160, 80);
        renk(cr, 30, 30, 30);
        cairo_set_line_width(cr, 16);
        cairo_stroke(cr);
        break;
    default: // wiper blade
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cizgi(cr, 50, 220, 350, 60, 12, 30);
        cizgi(cr, 200, 140, 240, 250, 6, 120);
        // Butt caps are restored because cairo keeps the line cap on the context for later
        // strokes.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        break;
    }
}

// A line of text centred in the box (x, y, en, boy), boyut pixels high.
void yaziOrtala(cairo_t *cr, const QString &metin, double x, double y, double en, double boy,
                double boyut, bool kalin = true)
{
    const PangoDuzen duzen = yaziDuzeni(cr, metin, boyut, kalin, en, PANGO_ALIGN_CENTER);
    // The layout's width and centred alignment centre the text across the box; the start is moved
    // down by half the spare height. For example, a 22 px text in a 34 px box starts 6 px below y.
    cairo_move_to(cr, x, y + (boy - yaziYuksekligi(duzen.get())) / 2);
    pango_cairo_show_layout(cr, duzen.get());
}

// An opaque picture to draw on, white unless told otherwise.
struct Tuval
{
    Tuval(int en, int boy)
        : yuzey(cairo_image_surface_create(CAIRO_FORMAT_RGB24, en, boy))
        , cr(cairo_create(yuzey.get()))
    {
        // Painting white first means undrawn areas come out white.
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        cairo_paint(cr.get());
    }

    // The pixels as drawn.
    Kare kare() const
    {
        cairo_surface_flush(yuzey.get());
        Kare k;
        k.en = cairo_image_surface_get_width(yuzey.get());
        k.boy = cairo_image_surface_get_height(yuzey.get());
        // A row's stride may be wider than en times 4, so rows are copied one by one.
        const int adim = cairo_image_surface_get_stride(yuzey.get());
        const unsigned char *veri = cairo_image_surface_get_data(yuzey.get());
        k.pikseller.resize(static_cast<std::size_t>(k.en) * static_cast<std::size_t>(k.boy));
        for (int y = 0; y < k.boy; ++y)
            std::memcpy(&k.pikseller[static_cast<std::size_t>(y * k.en)], veri + y * adim,
                        static_cast<std::size_t>(k.en) * 4);
        for (std::uint32_t &p : k.pikseller)
            p &= 0xFFFFFF; // RGB24 keeps 0xXXRRGGBB in native order
        return k;
    }

    CairoYuzey yuzey;
    CairoCizer cr;
};

// --- encoding ---

// gdk-pixbuf: the one kept library at hand that writes JPEG, PNG and BMP alike.
QByteArray resimKodla(const Kare &kare, ResimBicimi bicim)
{
    // A 3-byte RGB pixbuf with no alpha, released by g_object_unref.
    const std::unique_ptr<GdkPixbuf, void (*)(gpointer)> resim(
        gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, kare.en, kare.boy), g_object_unref);
    if (!resim)
        throw DemoVeriHatasi("resim için bellek ayrılamadı");
    guchar *satirlar = gdk_pixbuf_get_pixels(resim.get());
    const int adim = gdk_pixbuf_get_rowstride(resim.get());
    for (int y = 0; y < kare.boy; ++y) {
        guchar *h = satirlar + y * adim;
        for (int x = 0; x < kare.en; ++x) {
            // Splits each 0xRRGGBB pixel into its red, green and blue bytes.
            const std::uint32_t p = kare.pikseller[static_cast<std::size_t>(y * kare.en + x)];
            *h++ = static_cast<guchar>(p >> 16);
            *h++ = static_cast<guchar>(p >> 8);
            *h++ = static_cast<guchar>(p);
        }
    }
    gchar *tampon = nullptr;
    gsize uzunluk = 0;
    GError *hata = nullptr;
    // JPEG is saved at quality 85; each option list ends with a null pointer as the variadic call
    // needs.
    const gboolean tamam = bicim == ResimBicimi::Jpeg
        ? gdk_pixbuf_save_to_buffer(resim.get(), &tampon, &uzunluk, "jpeg", &hata, "quality", "85",
                                    static_cast<char *>(nullptr))
        : gdk_pixbuf_save_to_buffer(resim.get(), &tampon, &uzunluk,
                                    bicim == ResimBicimi::Png ? "png" : "bmp", &hata,
                                    static_cast<char *>(nullptr));
    if (!tamam) {
        // The message is copied before the error is freed.
        const std::string ileti = hata ? hata->message : "bilinmeyen hata";
        g_clear_error(&hata);
        throw DemoVeriHatasi("resim yazılamadı: " + ileti);
    }
    // The library's buffer is copied into the array and then freed with g_free.
    QByteArray baytlar(tampon, static_cast<qsizetype>(uzunluk));
    g_free(tampon);
    return baytlar;
}

// The palette of gifYaz: a 6 x 6 x 6 colour cube, then 40 greys.
int paletIndeksi(std::uint32_t renk)
{
    const int r = static_cast<int>(renk >> 16 & 0xFF), g = static_cast<int>(renk >> 8 & 0xFF),
              b = static_cast<int>(renk & 0xFF);
    // Near greys, with a spread under 12, map to the 40 greys at 216 to 255. For example, (128,
    // 128, 128) gives 216 + 128 × 39 / 255, which is 235.
    if (std::max({r, g, b}) - std::min({r, g, b}) < 12)
        return 216 + ((r + g + b) / 3) * 39 / 255;
    const auto adim = [](int v) { return (v + 25) / 51; };
    // Each channel is rounded to the nearest step of 51. For example, (255, 0, 0) gives 5 × 36,
    // index 180, which gifYaz fills with (255, 0, 0).
    return adim(r) * 36 + adim(g) * 6 + adim(b);
}

int gifEkle(GifFileType *gif, const GifByteType *veri, int uzunluk)
{
    // giflib's output callback appends to the QByteArray given as UserData; returning the full
    // length reports every byte written.
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(veri), uzunluk);
    return uzunluk;
}

void gifDenetle(int sonuc, GifFileType *gif)
{
    if (sonuc != GIF_OK)
        throw DemoVeriHatasi(std::string("GIF yazılamadı: ") + GifErrorString(gif->Error));
}

const std::uint16_t zipSaati = 0; // 1 January 2020, 00:00: the same archive run to run
// DOS date layout: years from 1980 in bits 9 and up, the month in bits 5 to 8, the day in bits 0
// to 4.
const std::uint16_t zipTarihi = ((2020 - 1980) << 9) | (1 << 5) | 1;

const char *const icerikTurleriBasi =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" "
    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";

QByteArray iliskiler(const char *tur, const char *hedef)
{
    // A relationships part with a single relationship rId1 of the given officeDocument type.
    return QByteArray(
               "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
               "<Relationships "
               "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
               "<Relationship Id=\"rId1\" "
               "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/") +
        tur + "\" Target=\"" + hedef + "\"/></Relationships>";
}

} // namespace

// The part fills the top of a 400 by 300 picture and the label is centred in the band from 262 to
// 296.
QByteArray parcaResmi(int tur, const QString &etiket)
{
    Tuval t(400, 300);
    parcaCiz(t.cr.get(), tur);
    renk(t.cr.get(), 60, 60, 60);
    yaziOrtala(t.cr.get(), etiket, 0, 262, 400, 34, 18);
    return resimKodla(t.kare(), ResimBicimi::Jpeg);
}

QByteArray duyuruResmi(const QString &baslik, const QString &alt, int renkNo)
{
    // The background runs between two colours of the wheel, one per picture.
    const auto tonu = [](int derece, double doygunluk, double parlaklik, cairo_pattern_t *desen,
                         double yer) {
        // Turns hue, saturation and value into RGB, choosing one of six 60-degree sectors of the
        // colour wheel.
        const double h = (derece % 360) / 60.0, c = doygunluk * parlaklik;
        const double x = c * (1 - std::fabs(std::fmod(h, 2) - 1)), m = parlaklik - c;
        const double rgb[6][3] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
        const double *d = rgb[static_cast<int>(h) % 6];
        cairo_pattern_add_color_stop_rgb(desen, yer, d[0] + m, d[1] + m, d[2] + m);
    };
    Tuval t(600, 400);
    cairo_t *cr = t.cr.get();
    const CairoDesen g(cairo_pattern_create_linear(0, 0, 600, 400));
    // The hue moves 47 degrees per renkNo; the second stop lies 40 degrees further on and is
    // darker.
    tonu(renkNo * 47, 200 / 255.0, 220 / 255.0, g.get(), 0);
    tonu(renkNo * 47 + 40, 230 / 255.0, 120 / 255.0, g.get(), 1);
    cairo_set_source(cr, g.get());
    cairo_paint(cr);
    // The part is drawn at its own 400 by 300 coordinates, unscaled, on the larger canvas.
    parcaCiz(cr, renkNo);
    renk(cr, 255, 255, 255);
    yaziOrtala(cr, baslik, 20, 250, 560, 70, 46);
    yaziOrtala(cr, alt, 20, 320, 560, 50, 24, false);
    return resimKodla(t.kare(), ResimBicimi::Jpeg);
}

QByteArray bannerGif()
{
    std::vector<Kare> kareler;
    const QString yazilar[] = {u"ORİJİNAL YEDEK PARÇA"_s, u"AYNI GÜN KARGO"_s,
                               u"BAYİLERE ÖZEL FİYAT"_s};
    // Twelve frames: a yellow dot moves 23 px per frame from x 20 to 273, and the text changes
    // every four frames.
    for (int i = 0; i < 12; ++i) {
        Tuval t(300, 80);
        cairo_t *cr = t.cr.get();
        renk(cr, 0, 51, 102);
        cairo_paint(cr);
        elips(cr, 20 + i * 23, 70, 6);
        renk(cr, 255, 204, 0);
        cairo_fill(cr);
        renk(cr, 255, 255, 255);
        yaziOrtala(cr, yazilar[i / 4], 0, 0, 300, 66, 20);
        kareler.push_back(t.kare());
    }
    // GIF delays count hundredths of a second, so each frame shows for a quarter second.
    return gifYaz(kareler, 25);
}

QByteArray gifYaz(const std::vector<Kare> &kareler, int gecikme)
{
    // No frames give an empty array; the screen size comes from the first frame.
    if (kareler.empty())
        return {};
    const int en = kareler.front().en, boy = kareler.front().boy;
    GifColorType renkler[256];
    for (int i = 0; i < 256; ++i) {
        // Entries 0 to 215 are the 6 × 6 × 6 cube in steps of 51, and 216 to 255 a grey ramp from
        // 0 to 255, matching paletIndeksi.
        const int r = i < 216 ? i / 36 * 51 : (i - 216) * 255 / 39;
        const int g = i < 216 ? i / 6 % 6 * 51 : r;
        const int b = i < 216 ? i % 6 * 51 : r;
        renkler[i] = {static_cast<GifByteType>(r), static_cast<GifByteType>(g),
                      static_cast<GifByteType>(b)};
    }
    QByteArray cikti;
    int hata = 0;
    // The encoder writes through gifEkle into cikti.
    GifFileType *gif = EGifOpen(&cikti, gifEkle, &hata);
    if (!gif)
        throw DemoVeriHatasi(std::string("GIF yazılamadı: ") + GifErrorString(hata));
    const std::unique_ptr<ColorMapObject, void (*)(ColorMapObject *)> palet(
        GifMakeMapObject(256, renkler), GifFreeMapObject);
    // On any failure the handle is closed before the exception goes on.
    try {
        // The extensions written below need the GIF89a version.
        EGifSetGifVersion(gif, true);
        gifDenetle(EGifPutScreenDesc(gif, en, boy, 8, 0, palet.get()), gif);
        // Loop for ever.
        const GifByteType dongu[] = {1, 0, 0};
        gifDenetle(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), gif);
        gifDenetle(EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0"), gif);
        gifDenetle(EGifPutExtensionBlock(gif, 3, dongu), gif);
        gifDenetle(EGifPutExtensionTrailer(gif), gif);
        std::vector<GifPixelType> satir(static_cast<std::size_t>(en));
        for (const Kare &kare : kareler) {
            // No disposal and no transparent colour; each frame replaces the last after the delay.
            GraphicsControlBlock gcb {DISPOSE_DO_NOT, false, gecikme, NO_TRANSPARENT_COLOR};
            GifByteType uzanti[4];
            const std::size_t n = EGifGCBToExtension(&gcb, uzanti);
            gifDenetle(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), uzanti),
                       gif);
            // Each frame covers the whole screen and has no local palette, so the global palette
            // applies.
            gifDenetle(EGifPutImageDesc(gif, 0, 0, en, boy, false, nullptr), gif);
            for (int y = 0; y < boy; ++y) {
                for (int x = 0; x < en; ++x)
                    satir[static_cast<std::size_t>(x)] = static_cast<GifPixelType>(
                        paletIndeksi(kare.pikseller[static_cast<std::size_t>(y * kare.en + x)]));
                gifDenetle(EGifPutLine(gif, satir.data(), en), gif);
            }
        }
    } catch (...) {
        EGifCloseFile(gif, &hata);
        throw;
    }
    if (EGifCloseFile(gif, &hata) != GIF_OK)
        throw DemoVeriHatasi(std::string("GIF yazılamadı: ") + GifErrorString(hata));
    return cikti;
}

QByteArray resimBelgesi(const QString &baslik, ResimBicimi bicim)
{
    // Four parts at 0.45 scale, 180 px apart; save and restore reset the transform for each one.
    Tuval t(800, 500);
    cairo_t *cr = t.cr.get();
    renk(cr, 245, 247, 250);
    cairo_paint(cr);
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 60 + i * 180, 40);
        cairo_scale(cr, 0.45, 0.45);
        parcaCiz(cr, i * 2);
        cairo_restore(cr);
    }
    renk(cr, 0, 51, 102);
    yaziOrtala(cr, baslik, 0, 260, 800, 120, 40);
    return resimKodla(t.kare(), bicim);
}

// libzip writes the containers of the OOXML documents (deflate through zlib).
QByteArray zipArsivi(const std::vector<std::pair<QString, QByteArray>> &girdiler)
{
    zip_error_t hata;
    zip_error_init(&hata);
    // Builds the exception from libzip's message and releases the error record first.
    const auto basarisiz = [&hata](const char *ne) {
        const std::string ileti = std::string(ne) + ": " + zip_error_strerror(&hata);
        zip_error_fini(&hata);
        return DemoVeriHatasi("ZIP yazılamadı, " + ileti);
    };
    // An empty in-memory source receives the archive that zip_close writes.
    zip_source_t *kaynak = zip_source_buffer_create(nullptr, 0, 0, &hata);
    if (!kaynak)
        throw basarisiz("bellek");
    zip_t *arsiv = zip_open_from_source(kaynak, ZIP_TRUNCATE, &hata);
    if (!arsiv) {
        zip_source_free(kaynak);
        throw basarisiz("açılış");
    }
    // The extra reference keeps the source alive past zip_close, which is why it is freed at the
    // end on success as well.
    zip_source_keep(kaynak); // read back after zip_close()
    for (const auto &[ad, veri] : girdiler) {
        zip_source_t *girdi =
            zip_source_buffer(arsiv, veri.constData(), static_cast<zip_uint64_t>(veri.size()), 0);
        const zip_int64_t no =
            girdi ? zip_file_add(arsiv, ad.toUtf8().constData(), girdi, ZIP_FL_ENC_UTF_8) : -1;
        if (no < 0) {
            zip_source_free(girdi);
            zip_discard(arsiv);
            zip_source_free(kaynak);
            throw DemoVeriHatasi("ZIP yazılamadı: " + ad.toStdString());
        }
        // Deflate at level 9 with a fixed timestamp, so the same entries give the same bytes on
        // every run.
        zip_set_file_compression(arsiv, static_cast<zip_uint64_t>(no), ZIP_CM_DEFLATE, 9);
        zip_file_set_dostime(arsiv, static_cast<zip_uint64_t>(no), zipSaati, zipTarihi, 0);
    }
    if (zip_close(arsiv) != 0) {
        const std::string ileti = zip_strerror(arsiv);
        zip_discard(arsiv);
        zip_source_free(kaynak);
        throw DemoVeriHatasi("ZIP yazılamadı: " + ileti);
    }
    QByteArray cikti;
    zip_stat_t bilgi;
    // Reads the whole written archive back; a failed stat, open or short read leaves the array
    // empty, which throws below.
    if (zip_source_stat(kaynak, &bilgi) == 0 && zip_source_open(kaynak) == 0) {
        cikti.resize(static_cast<qsizetype>(bilgi.size));
        const zip_int64_t okunan =
            zip_source_read(kaynak, cikti.data(), static_cast<zip_uint64_t>(cikti.size()));
        zip_source_close(kaynak);
        if (okunan != cikti.size())
            cikti.clear();
    }
    zip_source_free(kaynak);
    zip_error_fini(&hata);
    if (cikti.isEmpty())
        throw DemoVeriHatasi("ZIP okunamadı");
    return cikti;
}

// The spreadsheet's XML parts are tiny templates; the container is libzip's.
QByteArray xlsxBelgesi(const QList<XlsKolon> &kolonlar,
                       const std::vector<QList<XlsHucre>> &satirlar)
{
    // Cells are inline strings, so the package needs no shared strings part; the header row holds
    // the column titles.
    QString sayfa =
        u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"_s;
    const auto metinHucresi = [](const QString &m) {
        return u"<c t=\"inlineStr\"><is><t>%1</t></is></c>"_s.arg(m.toHtmlEscaped());
    };
    sayfa += u"<row>"_s;
    for (const XlsKolon &k : kolonlar)
        sayfa += metinHucresi(k.baslik);
    sayfa += u"</row>"_s;
    for (const QList<XlsHucre> &satir : satirlar) {
        sayfa += u"<row>"_s;
        for (const XlsHucre &h : satir) {
            if (const auto *sayi = std::get_if<double>(&h))
                sayfa += u"<c><v>%1</v></c>"_s.arg(*sayi, 0, 'g', 15);
            else if (const auto *m = std::get_if<QString>(&h))
                sayfa += metinHucresi(*m);
            else if (const auto *t = std::get_if<QDateTime>(&h))
                sayfa += metinHucresi(t->toString(u"dd.MM.yyyy hh:mm:ss"_s));
            else
                sayfa += u"<c/>"_s;
        }
        sayfa += u"</row>"_s;
    }
    sayfa += u"</sheetData></worksheet>"_s;
    const QByteArray turler = QByteArray(icerikTurleriBasi) +
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/"
        "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/"
        ">"
        "</Types>";
    const QByteArray kitap =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<sheets><sheet name=\"Liste\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    // The five parts that make the smallest workbook with one sheet named Liste.
    return zipArsivi(
        {{u"[Content_Types].xml"_s, turler},
         {u"_rels/.rels"_s, iliskiler("officeDocument", "xl/workbook.xml")},
         {u"xl/workbook.xml"_s, kitap},
         {u"xl/_rels/workbook.xml.rels"_s, iliskiler("worksheet", "worksheets/sheet1.xml")},
         {u"xl/worksheets/sheet1.xml"_s, sayfa.toUtf8()}});
}

// The project's own BIFF8 writer, as the client's Excel export uses it.
QByteArray xlsBelgesi(const QList<XlsKolon> &kolonlar, const std::vector<QList<XlsHucre>> &satirlar)
{
    XlsYazici kitap(kolonlar);
    for (const QList<XlsHucre> &satir : satirlar)
        kitap.satirEkle(satir);
    // libgsf writes the compound file to a file.
    QTemporaryDir dizin;
    const QString dosya = dizin.filePath(u"belge.xls"_s);
    // kaydet reports failure as an error text.
    if (const std::optional<QString> hata = kitap.kaydet(dosya))
        throw DemoVeriHatasi("XLS yazılamadı: " + hata->toStdString());
    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly))
        throw DemoVeriHatasi("XLS okunamadı: " + f.errorString().toStdString());
    return f.readAll();
}

// As the spreadsheet: a tiny template in a libzip container.
QByteArray docxBelgesi(const QString &baslik, const QStringList &paragraflar)
{
    QString govde =
        u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<w:document "
        "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
        "<w:p><w:r><w:rPr><w:b/><w:sz w:val=\"32\"/></w:rPr><w:t>%1</w:t></w:r></w:p>"_s.arg(
            baslik.toHtmlEscaped());
    for (const QString &p : paragraflar)
        govde +=
            u"<w:p><w:r><w:t xml:space=\"preserve\">%1</w:t></w:r></w:p>"_s.arg(p.toHtmlEscaped());
    govde += u"</w:body></w:document>"_s;
    const QByteArray turler = QByteArray(icerikTurleriBasi) +
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/"
        "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
        "</Types>";
    return zipArsivi({{u"[Content_Types].xml"_s, turler},
                      {u"_rels/.rels"_s, iliskiler("officeDocument", "word/document.xml")},
                      {u"word/document.xml"_s, govde.toUtf8()}});
}

// A fixed text needs no writer: the file is kept as it is (a resource).
QByteArray ornekBelge(const QString &ad)
{
    QFile f(u":/demo/ornekler/"_s + ad);
    // A missing resource name throws rather than returning empty bytes.
    if (!f.open(QIODevice::ReadOnly))
        throw DemoVeriHatasi("örnek belge yok: " + ad.toStdString());
    return f.readAll();
}
