/*
 * Builds a small fixed database for tests. ekstreKur brings the schema up to date, inserts every
 * row in one batch, sets the passwords and binds each user to a computer. Its rows are accounts,
 * users, items, barcodes, account movements, invoices with their lines, and collections. sutun
 * then turns one field of a BellekTablo result into a plain list that a test can compare with
 * expected values. Every row is given its key explicitly, so the key counters are brought in line
 * at the end.
 */
#pragma once

#include <QVariantList>

#include "ortak/bellektablo.h"
#include "sunucu/hesaplar.h"
#include "sunucu/sema.h"
#include "sunucu/sifreler.h"
#include "sunucu/veritabani.h"

// Two accounts. The first one's year, in date order (entry numbers out of date order on
// purpose):
//   1  2024-01-02  Devir                   100.10
//   2  2024-01-10  Satış Faturası         1220.34   TL invoice, two lines
//   3  2024-01-20  Satış Faturası         1311.75   EUR invoice at 35.1234
//   4  2024-02-01  Tahsilat                        2632.19   two rows: cash, cheque
//   6  2024-02-15  Tediye                    0.10
//   5  2024-02-15  Virman                    0.20
//   7  2024-02-16  Tahsilat                           0.30
//   8  2024-03-01  Tahsilat                        3250.00   USD transfer at 32.50
// The second account: 9, an invoice of its own, and 10, a collection. The third is the
// distributor's own.
// Users, all with password "S": BAYI (1, dealer of account 1, computer PC-1), EGE (2, dealer of
// account 2, PC-2), MUDUR (3, staff of account 3, PC-3).
inline void ekstreKur(Veritabani &vt)
{
    // The tables must exist before anything is inserted.
    semayiGuncelle(vt);
    // The sums agree across tables. Invoice 2's kdvdahil 1220.34 is matrah 1025.5 plus kdvtutar
    // 194.84, and movement 4's 2632.19 is its two collection rows, 1500 + 1132.19. Movements 6 and
    // 5, and barcodes 2 and 1, are inserted out of key order, so a reader that takes insertion
    // order instead of sorting shows it. Invoice 9 has empty seller and waybill fields and NULL
    // dates.
    vt.yurut(
        "INSERT INTO cariler (carino, carikod, cariadi) VALUES (1, '120.34.0001', 'ÇAĞ OTO'),"
        " (2, '120.35.0002', 'EGE PARÇA'), (3, 'BDM.01', 'MERKEZ');"
        "INSERT INTO kullanicilar (sirano, adi, sifre, carino, musteri_tipi) VALUES"
        " (1, 'BAYI', '', 1, 0), (2, 'EGE', '', 2, 0), (3, 'MUDUR', '', 3, 2);"
        "INSERT INTO stoklar (stokno, finishkod, adi, oemno, marka, model, anagrup, birim, ozelkod,"
        " ureticikodu, dpkod, pkod, renk, beden) VALUES"
        " (1, 'FR-1', 'FREN BALATASI ÖN', '0 986 494', 'RENAULT', 'CLIO', 'FREN', 'TAKIM', 'FR1',"
        "  'DF-1', 'D1', 'P1', 'SİYAH', 'M'),"
        " (2, 'FL-2', 'YAĞ FİLTRESİ', '1K0 615', 'FORD', 'FOCUS', 'FİLTRE', 'ADET', 'FL2', '', '',"
        "  '', '', '');"
        "INSERT INTO barkodlar (barkodno, stokno, barkod) VALUES (2, 1, '8690000000022'),"
        " (1, 1, '8690000000015');"
        "INSERT INTO cari_hareketler (idno, carino, tarih, turadi, evrak, borc, alacak, kur,"
        " aciklama) VALUES"
        " (1, 1, '2024-01-02', 'Devir', 'DVR-1', 100.10, 0, 'TL', 'Açılış'),"
        " (2, 1, '2024-01-10', 'Satış Faturası', 'DRK1', 1220.34, 0, 'TL', ''),"
        " (3, 1, '2024-01-20', 'Satış Faturası', 'DRK2', 1311.75, 0, 'EUR', ''),"
        " (4, 1, '2024-02-01', 'Tahsilat', 'THS1', 0, 2632.19, 'TL', ''),"
        " (6, 1, '2024-02-15', 'Tediye', 'TDY1', 0.1, 0, 'TL', ''),"
        " (5, 1, '2024-02-15', 'Virman', 'VRM1', 0.2, 0, 'TL', ''),"
        " (7, 1, '2024-02-16', 'Tahsilat', 'THS2', 0, 0.3, 'TL', ''),"
        " (8, 1, '2024-03-01', 'Tahsilat', 'THS3', 0, 3250, 'USD', ''),"
        " (9, 2, '2024-01-15', 'Satış Faturası', 'DRK3', 59, 0, 'TL', ''),"
        " (10, 2, '2024-01-25', 'Tahsilat', 'THS4', 0, 59, 'TL', '');"
        "INSERT INTO faturalar (idno, evrakno, tarih, tipi, satici_adi, vade, irsaliye_no,"
        " irsaliye_tarihi, siparis_evrakno, siparis_tarihi, toplam, toplamindirim, matrah,"
        " kdvtutar, kdvdahil, kur, kurtl) VALUES"
        " (2, 'DRK1', '2024-01-10 14:35:00', 'TOPTAN SATIŞ FATURASI', 'AYŞE KILIÇ', 60, 'IRS1',"
        "  '2024-01-10', 'SIP-7', '2024-01-08', 1100, 87, 1025.5, 194.84, 1220.34, 'TL', 1),"
        " (3, 'DRK2', '2024-01-20 09:05:00', 'TOPTAN SATIŞ FATURASI', 'AYŞE KILIÇ', 30, 'IRS2',"
        "  '2024-01-20', 'SIP-8', '2024-01-18', 1111.65, 0, 1111.65, 200.1, 1311.75, 'EUR',"
        "  35.1234),"
        " (9, 'DRK3', '2024-01-15 10:00:00', 'TOPTAN SATIŞ FATURASI', '', 30, '', NULL, '', NULL,"
        "  50, 0, 50, 9, 59, 'TL', 1);"
        "INSERT INTO fatura_satirlari (idno, stokno, miktar, birimfiyat, indirim1, indirim2,"
        " masraf, kdv, aciklama) VALUES"
        " (2, 1, 2, 300, 10, 5, 0, 18, ''), (2, 2, 1, 500, 0, 0, 12.5, 20, 'Nakliye dahil'),"
        " (3, 1, 3, 10.55, 0, 0, 0, 18, ''), (9, 2, 1, 50, 0, 0, 0, 18, '');"
        "INSERT INTO tahsilatlar (idno, tarih, turu, cins, vade, tutar, aciklama, evrakno, ref,"
        " saat, kur, kurtl) VALUES"
        " (4, '2024-02-01', 'Kasa Tahsilat', 'NAKİT', '2024-02-01', 1500, 'Peşin', 'MKB1', '',"
        "  '10:15', 'TL', 1),"
        " (4, '2024-02-01', 'Çek Girişi', 'ÇEK', '2024-04-01', 1132.19, 'Vadeli', 'MKB1', 'ÇEK-7',"
        "  '10:15', 'TL', 1),"
        " (8, '2024-03-01', 'Döviz Havale', 'HAVALE', '2024-03-01', 3250, '', 'MKB2', 'SWIFT-1',"
        "  '11:00', 'USD', 32.5),"
        " (10, '2024-01-25', 'Kasa Tahsilat', 'NAKİT', '2024-01-25', 59, '', 'MKB3', '', '16:40',"
        "  'TL', 1);");
    // Users are inserted with an empty password and all get the hash of "S" here in one statement,
    // at the Tanitim cost.
    vt.degistir("UPDATE kullanicilar SET sifre = ?",
                sifreOzeti(QStringLiteral("S"), SifreMaliyeti::Tanitim));
    // Each of the three users is registered with its own computer name, one call per pair.
    for (const auto &[kullanici, bilgisayar] :
         {std::pair {u"BAYI", u"PC-1"}, {u"EGE", u"PC-2"}, {u"MUDUR", u"PC-3"}})
        bilgisayarKaydet(vt, QString::fromUtf16(kullanici), QString::fromUtf16(bilgisayar));
    // Called last, after every explicitly keyed row is in, so later inserts do not collide with
    // keys already used.
    vt.kimlikSayaclariniDuzelt();
}

// The values of one field, row by row.
inline QVariantList sutun(const BellekTablo &t, QStringView alan)
{
    QVariantList degerler;
    // The index is looked up once and used for every row; the field must exist in the table.
    const int k = t.kolonIndeksi(alan);
    // One value per row, in the table's row order, so list position matches row number.
    for (qsizetype s = 0; s < t.satirSayisi(); ++s)
        degerler << t.deger(s, k);
    return degerler;
}
