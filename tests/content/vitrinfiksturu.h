#pragma once

#include <QBuffer>
#include <QDate>
#include <QImage>

#include "sunucu/fiyatlistesi.h"
#include "sunucu/vitrin.h"
#include "tests/catalog/katalogfiksturu.h"

// The catalogue fixture (tests/catalog/katalogfiksturu.h) with what the distributor shows:
//   new items 1, 2 and 5 (5 inactive); campaign items 2 (at 150, old price 200) and 3 (at 80,
//   old price 110); the price list below; rates of yesterday (30.5 and 33.25) and of a day to
//   come; a news line with blanks around it and a link; a one-pixel banner; advertisements
//   1 "KAMPANYA" (#KAMPANYA#), 2 "YENİ" (#YENİ#), 3 "DİSK" (a stock search " FR.10002", blank
//   first); an open order line of account 1.

// A 600 x 400 JPEG of one colour.
inline QByteArray fiksturJpeg(QColor renk)
{
    QImage resim(600, 400, QImage::Format_RGB32);
    resim.fill(renk);
    QByteArray baytlar;
    QBuffer b(&baytlar);
    b.open(QIODevice::WriteOnly);
    resim.save(&b, "JPEG");
    return baytlar;
}

// A GIF of one white pixel, for the banner.
inline const QByteArray fiksturGif = QByteArray::fromHex(
    "47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");

inline const QString fiksturKayanYazisi =
    QStringLiteral("  <b>HABER</b> <a href=\"https://www.dotezmar.example/\">bağlantı</a>  ");

inline void vitrinKur(Veritabani &vt)
{
    katalogKur(vt);
    vt.yurut("UPDATE stoklar SET yeni = 1 WHERE stokno IN (1, 2, 5);"
             "UPDATE stoklar SET kampanya = 1, kampanya_fiyati = 150, eski_fiyat = 200"
             " WHERE stokno = 2;"
             "UPDATE stoklar SET eski_fiyat = 110 WHERE stokno = 3;"
             "INSERT INTO fiyat_listesi (sirano, kod, aciklama, fiyat, kdv, anahtar) VALUES"
             " (1, '7701 208 265', 'ÖN FREN BALATASI ORJİNAL RENAULT  ', 160, 18, ''),"
             " (2, '7701-208-266', 'ARKA FREN BALATASI ORJİNAL', 120.5, 18, ''),"
             " (3, '51712-1C000', 'FREN DİSKİ ORJİNAL HYUNDAI', 300, 8, ''),"
             " (4, 'ŞK-10', 'YAĞ FİLTRESİ ORJİNAL', 45, 18, '');");
    fiyatListesiDiziniKur(vt);
    kurlariAyarla(vt, QDate::currentDate().addDays(-1), {30.5, 33.25});
    kurlariAyarla(vt, QDate::currentDate().addDays(-5), {29, 31});
    kurlariAyarla(vt, QDate::currentDate().addDays(2), {99, 99});
    kayanYaziAyarla(vt, fiksturKayanYazisi);
    afisAyarla(vt, fiksturGif);
    acilisEkraniEkle(vt, fiksturJpeg(Qt::red), QStringLiteral("KAMPANYA"),
                     QStringLiteral("#KAMPANYA#"));
    acilisEkraniEkle(vt, fiksturJpeg(Qt::green), QStringLiteral("YENİ"), QStringLiteral("#YENİ#"));
    acilisEkraniEkle(vt, fiksturJpeg(Qt::blue), QStringLiteral("DİSK"),
                     QStringLiteral(" FR.10002"));
}

// An advertisement whose bytes are no picture and that leads nowhere, last.
inline void bozukReklamEkle(Veritabani &vt)
{
    vt.degistir("INSERT INTO acilis_ekranlari (baslik, arama, resim, sira) VALUES (?, '  ', ?, 9)",
                QStringLiteral("BOZUK"), QByteArray("\xFF\xD8\xFF but no picture"));
}
