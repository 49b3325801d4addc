#pragma once

#include "sunucu/sema.h"
#include "sunucu/sifreler.h"
#include "sunucu/veritabani.h"

// Representatives 1 AYŞE KAYA (accounts 1 ÇAĞ OTO and 2 EGE OTO) and 2 CAN DEMİR (3 KUZEY OTO);
// 4 the distributor's home account, 5 an inactive account of representative 1.
// Users: 1 BAYI (dealer of 1), 2 TEMSILCI (type 1, representative 1), 3 MUDUR (type 2), all on
// computers PC-<no> with password "S".
// ÇAĞ OTO owes 1,180.00: an invoice of 1,000.00 on 01.01.2024 (30 days), one of 500.00 on
// 01.03.2024 (its own 60 days), a collection of 320.00 on 15.03.2024; a return of 100.00 on
// 10.03.2024 counts for EGE OTO. Baskets: ÇAĞ OTO and KUZEY OTO. Orders: ÇAĞ OTO one in each
// state 2 and 7 (the shipped one with an open balance of 2 × 50.00), KUZEY OTO one in state 3.
inline void cariFiksturuKur(Veritabani &vt)
{
    semayiGuncelle(vt);
    vt.yurut(
        "INSERT INTO saticilar (satici_no, adi) VALUES (1, 'AYŞE KAYA'), (2, 'CAN DEMİR');"
        "INSERT INTO cariler (carino, carikod, cariadi, il, tel1, vergino, vade, satici_no, aktif)"
        " VALUES (1, '120.35.0001', 'ÇAĞ OTO', 'İZMİR', '0232 444 55 66', '1234567890', 30, 1, 1),"
        " (2, '120.35.0002', 'EGE OTO', 'MANİSA', '0236 111 22 33', '9876543210', 30, 1, 1),"
        " (3, '120.06.0003', 'KUZEY OTO', 'ANKARA', '0312 777 88 99', '5555555555', 30, 2, 1),"
        " (4, '100.00.001', 'MERKEZ', '', '', '', 0, NULL, 1),"
        " (5, '120.35.0005', 'KAPALI OTO', 'İZMİR', '', '', 0, 1, 0);"
        "INSERT INTO kullanicilar (sirano, adi, sifre, carino, musteri_tipi, satici_no) VALUES"
        " (1, 'BAYI', 'S', 1, 0, NULL), (2, 'TEMSILCI', 'S', 4, 1, 1), (3, 'MUDUR', 'S', 4, 2,"
        " NULL);"
        "INSERT INTO stoklar (stokno, finishkod, adi, fiyat, kdv) VALUES (1, 'FR-1', 'FREN', 50,"
        " 18);"
        "INSERT INTO teslim_secenekleri (numara, adi) VALUES (1, 'DEPODAN');"
        "INSERT INTO kargo_turleri (numara, adi) VALUES (1, 'ALICI ÖDEMELİ');"
        "INSERT INTO siparis_durumlari (numara, adi) VALUES (2, 'ALINDI'), (3, 'ONAYLANDI'),"
        " (7, 'SEVK EDİLDİ');"
        "INSERT INTO sepet (carino, stokno, miktar, birimfiyat, verenid, tarih) VALUES"
        " (1, 1, 2, 50, 1, '2024-03-01 10:00:00'), (3, 1, 1, 50, 3, '2024-03-01 10:00:00');"
        "INSERT INTO siparisler (idno, carino, verenid, tarih, teslim_no, kargo_turu, durum)"
        " VALUES (1, 1, 1, '2024-02-01 10:00:00', 1, 1, 2), (2, 1, 1, '2024-02-02 10:00:00', 1,"
        " 1, 7), (3, 3, 3, '2024-02-03 10:00:00', 1, 1, 3);"
        "INSERT INTO siparis_satirlari (idno, stokno, miktar, teslimedilen, kalan, birimfiyat,"
        " ilkfiyat, verenid) VALUES (1, 1, 4, 0, 4, 50, 50, 1), (2, 1, 5, 3, 2, 50, 50, 1),"
        " (3, 1, 1, 0, 1, 50, 50, 3);"
        "INSERT INTO cari_hareketler (idno, carino, tarih, turadi, evrak, borc, alacak) VALUES"
        " (1, 1, '2024-01-01', 'Satış Faturası', 'F-1', 1000, 0),"
        " (2, 1, '2024-03-01', 'Satış Faturası', 'F-2', 500, 0),"
        " (3, 1, '2024-03-15', 'Tahsilat', 'T-1', 0, 320),"
        " (4, 2, '2024-03-10', 'Satış İade Faturası', 'I-1', 0, 100);"
        "INSERT INTO faturalar (idno, evrakno, tarih, tipi, vade, toplam, toplamindirim,"
        " matrah, kdvtutar, kdvdahil) VALUES (2, 'F-2', '2024-03-01 09:00:00',"
        " 'TOPTAN SATIŞ FATURASI', 60, 500, 0, 423.73, 76.27, 500);");
    vt.degistir("UPDATE kullanicilar SET sifre = ?",
                sifreOzeti(QStringLiteral("S"), SifreMaliyeti::Tanitim));
    for (int no = 1; no <= 3; ++no)
        vt.degistir("INSERT INTO bilgisayarlar (bilgisayar_id, kullanici_no, kayit_tarihi) "
                    "VALUES (?, ?, '2024-01-01 00:00:00')",
                    QStringLiteral("PC-%1").arg(no), qint64(no));
    vt.kimlikSayaclariniDuzelt();
}
