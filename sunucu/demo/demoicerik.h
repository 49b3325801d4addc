#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "ortak/xlsyazici.h"

// Pictures and files of the demo database, drawn with cairo and pango and
// written by kept libraries (gdk-pixbuf, giflib, libzip, the .xls writer), so
// that the demo needs no file from outside. (Its PDF comes from PdfBelgesi.)

// A catalogue picture (JPEG, 400 x 300) of a part of the given kind (0..n-1).
QByteArray parcaResmi(int tur, const QString &etiket);
inline constexpr int parcaResmiTurSayisi = 8;

// An announcement picture (JPEG, 600 x 400) with a title and a line.
QByteArray duyuruResmi(const QString &baslik, const QString &alt, int renk);

// The header banner: an animated GIF that loops.
QByteArray bannerGif();

// One picture as pixels, 0xRRGGBB, row by row.
struct Kare
{
    int en = 0, boy = 0;
    std::vector<std::uint32_t> pikseller;
};

// An animated GIF of the frames (all of one size), each shown gecikme
// hundredths of a second, looping for ever. Colours are reduced to a fixed
// palette of 216 colours and 40 greys.
QByteArray gifYaz(const std::vector<Kare> &kareler, int gecikme);

// Documents for download, each a real file of its kind.
enum class ResimBicimi
{
    Jpeg,
    Png,
    Bmp
};
QByteArray resimBelgesi(const QString &baslik, ResimBicimi bicim);
QByteArray xlsxBelgesi(const QList<XlsKolon> &kolonlar,
                       const std::vector<QList<XlsHucre>> &satirlar);
QByteArray xlsBelgesi(const QList<XlsKolon> &kolonlar,
                      const std::vector<QList<XlsHucre>> &satirlar);
QByteArray docxBelgesi(const QString &baslik, const QStringList &paragraflar);
// A document kept as it is under sunucu/demo/ornekler/ (the .doc, in RTF).
QByteArray ornekBelge(const QString &ad);

// A ZIP archive of deflated entries with a fixed time stamp, as the OOXML
// formats use.
QByteArray zipArsivi(const std::vector<std::pair<QString, QByteArray>> &girdiler);
