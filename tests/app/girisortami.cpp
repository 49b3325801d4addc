/*
 * Builds the database the login tests run against, and the client environment that reports a
 * chosen computer identifier. GirisFiksturu brings the schema up to date, then inserts one
 * representative, one account served by him (satici_no 1) and three users of that account. Last it
 * registers each user's computer by user name, so the users must be inserted before
 * bilgisayarKaydet runs. GirisOrtami installs a reader returning its identifier when it is built
 * and on each kimlikDegistir, and installs an empty one when it is destroyed.
 */
#include "tests/app/girisortami.h"

#include "app/girisformu.h"
#include "sunucu/hesaplar.h"
#include "sunucu/sema.h"
#include "sunucu/sifreler.h"
#include "sunucu/veritabani.h"

using namespace Qt::StringLiterals;

void GirisFiksturu(Veritabani &vt)
{
    semayiGuncelle(vt);
    vt.degistir("INSERT INTO saticilar (satici_no, adi, telefon, mail) "
                "VALUES (1, 'AYŞE KAYA', '0532 111 22 33', 'ayse@dagitici.example')");
    vt.degistir(
        "INSERT INTO cariler (carino, carikod, cariadi, yetkili, adres1, adres2, ilce, il, "
        "tel1, fax1, vergidairesi, vergino, satici_no) VALUES "
        "(7, '120.35.0007', 'ÇAĞLAR OTO YEDEK PARÇA', 'ÖMER ÜNAL', 'SANAYİ SİTESİ 4. BLOK NO:12', "
        "'KAT:2', 'GAZİEMİR', 'İZMİR', '0232 555 66 77', '0232 555 66 78', 'GAZİEMİR V.D.', "
        "'1234567890', 1)");
    const char *kullanici =
        "INSERT INTO kullanicilar (sirano, adi, sifre, mail, carino, musteri_tipi, aktif) "
        "VALUES (?, ?, ?, ?, 7, ?, ?)";
    // The fixture's passwords are stored as sifreOzeti hashes, made at the Tanitim cost.
    const auto ozet = [](const QString &sifre) {
        return sifreOzeti(sifre, SifreMaliyeti::Tanitim);
    };
    vt.degistir(kullanici, qint64(1), u"ALI"_s, ozet(u"ŞEF1"_s), u"ali@caglar.example"_s, qint64(0),
                qint64(1));
    // PASIF has aktif 0, so lookups that require k.aktif = 1 find no caller for it or for its
    // computer.
    vt.degistir(kullanici, qint64(2), u"PASIF"_s, ozet(u"P1"_s), QString(), qint64(0), qint64(0));
    // TEMSILCI is type 1 on account 7, whose representative is 1, the same number his saticiNo
    // falls back to through c.satici_no.
    vt.degistir(kullanici, qint64(3), u"TEMSILCI"_s, ozet(u"T1"_s), QString(), qint64(1),
                qint64(1));
    bilgisayarKaydet(vt, u"ALI"_s, bayiBilgisayari);
    bilgisayarKaydet(vt, u"PASIF"_s, pasifBilgisayari);
    bilgisayarKaydet(vt, u"TEMSILCI"_s, temsilciBilgisayari);
}

GirisOrtami::GirisOrtami(int port, const QString &kimlik)
    : IstemciOrtami(port)
{
    kimlikDegistir(kimlik);
}

GirisOrtami::~GirisOrtami()
{
    KimlikOkuyucuKur({});
}

void GirisOrtami::kimlikDegistir(const QString &kimlik)
{
    KimlikOkuyucuKur([kimlik] { return kimlik; });
}
