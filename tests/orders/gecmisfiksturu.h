#pragma once

#include "sunucu/veritabani.h"
#include "tests/catalog/katalogfiksturu.h"

// The catalogue fixture with orders after sending. Accounts: 1 ÇAĞ OTO (users 1 BAYI type 0,
// 2 TEMSILCI type 1, 5 PERSONEL type 2), 3 DİĞER OTO (user 4 DIGER type 0); every user has the
// password "S" on computer PC-<user number>. Orders of account 1,
// newest first:
//   2  2024-03-01, PARÇALI HAZIRLANDI, notes of giver, taker and seller:
//        item 1  4 × 100,00        at  8 %, 2 delivered, 2 open   net 400,00  VAT 32,00
//        item 2  2 ×  50,00 − 10 % at 10 %, open 2               net  90,00  VAT  9,00
//        item 3  1 × 100,00        at 20 %, delivered            net 100,00  VAT 20,00
//      T 600,00  I 10,00  N 590,00  V 61,00  G 651,00
//   3  2024-02-01, SEVK EDİLDİ, no lines, a seller's note of blanks
//   1  2024-01-01, ALINDI: item 1  5 × 100,00 at 18 %, 4 open (net 500,00, VAT 90,00)
// Order 4 is account 3's: item 1, 3 open.
inline void gecmisKur(Veritabani &vt)
{
    katalogKur(vt);
    vt.yurut(
        "INSERT INTO cariler (carino, carikod, cariadi) VALUES (3, '120.06.0003', 'DİĞER OTO');"
        "INSERT INTO kullanicilar (sirano, adi, sifre, carino, musteri_tipi) VALUES"
        " (4, 'DIGER', 'S', 3, 0), (5, 'PERSONEL', 'S', 1, 2);"
        "INSERT INTO siparis_durumlari (numara, adi) VALUES (3, 'ONAYLANDI'), (4, 'GÖRÜLDÜ'),"
        " (5, 'PARÇALI HAZIRLANDI'), (6, 'HAZIRLANDI'), (7, 'SEVK EDİLDİ');"
        "INSERT INTO siparisler (idno, carino, verenid, tarih, teslim_no, kargo_turu, kargo_firma,"
        " durum, verenin_notu, alan_notu, satici_notu) VALUES"
        " (2, 1, 1, '2024-03-01 09:30:00', 2, 2, 3, 5, 'Acil & dikkatli', 'Eksikler tedarikte',"
        "  'Vade 60 gün'),"
        " (3, 1, 2, '2024-02-01 11:00:00', 1, 1, 1, 7, '', '', '   '),"
        " (4, 3, 4, '2024-03-02 10:00:00', 1, 1, 1, 2, '', '', 'Gizli not');"
        "INSERT INTO siparis_satirlari (sirano, idno, stokno, barkod, stokadi, miktar,"
        " teslimedilen, kalan, birimfiyat, ilkfiyat, indirimorani1, kdv, verenid) VALUES"
        " (2, 2, 1, '8691000000011', 'FREN BALATASI ÖN TAKIM RENAULT CLIO', 4, 2, 2, 100, 90, 0,"
        "  8, 1),"
        " (3, 2, 2, '8691000000028', 'FREN DİSKİ ARKA FIAT DOBLO', 2, 0, 2, 50, 50, 10, 10, 1),"
        " (4, 2, 3, '8691000000035', 'YAĞ FİLTRESİ FORD FOCUS', 1, 1, 0, 100, 100, 0, 20, 1),"
        " (5, 4, 1, '8691000000011', 'FREN BALATASI ÖN TAKIM RENAULT CLIO', 3, 0, 3, 100, 100,"
        "  0, 18, 4);");
    vt.degistir("UPDATE kullanicilar SET sifre = ? WHERE sirano IN (4, 5)",
                sifreOzeti(QStringLiteral("S"), SifreMaliyeti::Tanitim));
    bilgisayarKaydet(vt, QStringLiteral("DIGER"), QStringLiteral("PC-4"));
    bilgisayarKaydet(vt, QStringLiteral("PERSONEL"), QStringLiteral("PC-5"));
    vt.kimlikSayaclariniDuzelt();
}
