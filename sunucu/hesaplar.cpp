/*
 * Reads and changes the user records: the expected client version in ayarlar, the session record a
 * computer identifier leads to, an account's details with its totals, the users with their
 * computers, computer registration, passwords and the active flag. Lookups by login name go
 * through kullaniciNo, which throws VtHatasi for an unknown name. Changes that touch more than one
 * table or row run inside vt.islem. Both password setters go through sifreDegistir, which also
 * deletes the user's rows in oturumlar.
 */
#include "sunucu/hesaplar.h"

#include <cmath>

#include <QDateTime>

#include "sunucu/sifreler.h"

using namespace Qt::StringLiterals;

namespace {

// Maps a login name to kullanicilar.sirano; an unknown name throws VtHatasi with the name in the
// message.
int kullaniciNo(Veritabani &vt, const QString &kullaniciAdi)
{
    const VtDeger no = vt.tekDeger("SELECT sirano FROM kullanicilar WHERE adi = ?", kullaniciAdi);
    if (std::holds_alternative<std::monostate>(no))
        throw VtHatasi("kullanıcı yok: " + kullaniciAdi.toStdString());
    return static_cast<int>(vtTamsayi(no));
}

QString simdi()
{
    // Local time as text, in the yyyy-MM-dd hh:mm:ss form written to kayit_tarihi.
    return QDateTime::currentDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s);
}

} // namespace

int istemciSurumu(Veritabani &vt)
{
    const VtDeger d = vt.tekDeger("SELECT deger FROM ayarlar WHERE ad = 'istemci_surumu'");
    bool tamam = false;
    // A value that does not read as an integer, such as "abc", gives varsayilanIstemciSurumu (3);
    // "7" gives 7.
    const int surum = vtMetin(d).toInt(&tamam);
    return tamam ? surum : varsayilanIstemciSurumu;
}

void istemciSurumuAyarla(Veritabani &vt, int surum)
{
    if (surum < 1)
        throw VtHatasi("istemci sürümü 1 ya da daha büyük olmalı");
    // Upsert on ad: the first call inserts the setting, and later calls overwrite it.
    vt.degistir("INSERT INTO ayarlar (ad, deger) VALUES ('istemci_surumu', ?) "
                "ON CONFLICT (ad) DO UPDATE SET deger = excluded.deger",
                QString::number(surum));
}

TSonucBilgisi oturumKaydi(Veritabani &vt, const QString &bilgisayarId, bool eskiSifreyle)
{
    TSonucBilgisi kayit;
    kayit.setBILGISAYARID(bilgisayarId);
    kayit.setVersion(istemciSurumu(vt));
    // Nothing is looked up for an empty identifier; the record then carries only the identifier
    // and the version.
    if (bilgisayarId.isEmpty())
        return kayit;

    // The user's own seller takes precedence over the account's (COALESCE). With neither, or with
    // a seller number that has no row, the LEFT JOIN returns the seller columns as null. aktif is
    // the product of the user's flag and the account's flag.
    VtKomutu &k =
        vt.sorgula("SELECT k.sirano, k.adi, k.eski_sifre, k.mail, k.musteri_tipi, "
                   "       k.aktif * c.aktif AS aktif, c.carino, c.carikod, c.cariadi, "
                   "       s.satici_no, s.adi AS satici_adi, s.telefon AS satici_telefon, "
                   "       s.mail AS satici_mail "
                   "FROM bilgisayarlar b "
                   "JOIN kullanicilar k ON k.sirano = b.kullanici_no "
                   "JOIN cariler c ON c.carino = k.carino "
                   "LEFT JOIN saticilar s ON s.satici_no = COALESCE(k.satici_no, c.satici_no) "
                   "WHERE b.bilgisayar_id = ?",
                   bilgisayarId);
    if (!k.sonraki())
        return kayit;
    kayit.setSirano(static_cast<int>(k.tamsayi("sirano")));
    kayit.setADI(k.metin("adi"));
    if (eskiSifreyle)
        kayit.setSIFRE(k.metin("eski_sifre"));
    kayit.setKullanicimail(k.metin("mail"));
    kayit.setMusteriTipi(static_cast<int>(k.tamsayi("musteri_tipi")));
    // Any product other than exactly 1 counts as inactive: an active user (1) on an account set to
    // 0 gives 0.
    kayit.setAKTIF(k.tamsayi("aktif") == 1 ? 1 : 0);
    kayit.setCARINO(static_cast<int>(k.tamsayi("carino")));
    kayit.setcarikod(k.metin("carikod"));
    kayit.setCariAdi(k.metin("cariadi"));
    kayit.setSaticiNo(static_cast<int>(k.tamsayi("satici_no")));
    kayit.setSaticiAdi(k.metin("satici_adi"));
    kayit.setSaticiTelefon(k.metin("satici_telefon"));
    kayit.setSaticiMail(k.metin("satici_mail"));
    kayit.setVarmi(true);
    return kayit;
}

std::optional<TMobilCariBilgisi> cariBilgisi(Veritabani &vt, int kullaniciNo,
                                             const QString &bilgisayarId)
{
    // The totals come from correlated sums over cari_hareketler; COALESCE makes an account with no
    // movements read 0 instead of null.
    VtKomutu &k = vt.sorgula(
        "SELECT c.il, c.fax1, s.mail AS satici_mail, s.adi AS satici_adi, c.cariadi, c.email, "
        "       c.vergidairesi, c.yetkili, c.altgrup, c.tel2, c.gsm, c.tel1, c.adres2, "
        "       c.adres1, c.ulke, c.anagrup, c.carino, c.vergino, k.mail, c.ozelkod, k.adi, "
        "       s.telefon AS satici_telefon, c.carikod, c.fax2, c.ilce, "
        "       (SELECT COALESCE(SUM(h.borc), 0) FROM cari_hareketler h WHERE h.carino = "
        "c.carino) AS borc, "
        "       (SELECT COALESCE(SUM(h.alacak), 0) FROM cari_hareketler h WHERE h.carino = "
        "c.carino) AS alacak "
        "FROM kullanicilar k "
        "JOIN cariler c ON c.carino = k.carino "
        "LEFT JOIN saticilar s ON s.satici_no = COALESCE(k.satici_no, c.satici_no) "
        "WHERE k.sirano = ?",
        qint64(kullaniciNo));
    if (!k.sonraki())
        return std::nullopt;
    TMobilCariBilgisi c;
    c.setSEHIR(k.metin("il"));
    c.setFAX1(k.metin("fax1"));
    c.setSATICIMAIL(k.metin("satici_mail"));
    c.setSATICIADI(k.metin("satici_adi"));
    c.setCARIADI(k.metin("cariadi"));
    c.setEMAIL(k.metin("email"));
    c.setVERGIDAIRESI(k.metin("vergidairesi"));
    c.setYETKILI(k.metin("yetkili"));
    c.setAltGrup(k.metin("altgrup"));
    c.setTEL2(k.metin("tel2"));
    c.setGSM(k.metin("gsm"));
    c.setTEL1(k.metin("tel1"));
    c.setADRES2(k.metin("adres2"));
    c.setADRES1(k.metin("adres1"));
    c.setULKE(k.metin("ulke"));
    c.setAnaGrup(k.metin("anagrup"));
    c.setCARINO(static_cast<int>(k.tamsayi("carino")));
    c.setVERGINO(k.metin("vergino"));
    c.setMAIL(k.metin("mail"));
    c.setOzelKod(k.metin("ozelkod"));
    c.setKULLANICIADI(k.metin("adi"));
    c.setSATICITELEFON(k.metin("satici_telefon"));
    c.setCARIKOD(k.metin("carikod"));
    c.setFAX2(k.metin("fax2"));
    c.setILCE(k.metin("ilce"));
    // Sums of amounts kept to the kuruş, in kuruş: no binary dust in the totals.
    const auto kurus = [](double tutar) { return std::round(tutar * 100.0) / 100.0; };
    c.setTLBORC(kurus(k.ondalik("borc")));
    c.setTLALACAK(kurus(k.ondalik("alacak")));
    c.setTLBAKIYE(kurus(c.TLBORC() - c.TLALACAK()));
    c.setBILGISAYARID(bilgisayarId);
    return c;
}

std::vector<KullaniciOzeti> kullanicilar(Veritabani &vt)
{
    std::vector<KullaniciOzeti> liste;
    // The LEFT JOIN gives one row per registered computer, or a single row with a null identifier
    // for a user with none; ordering by name keeps each user's rows together.
    VtKomutu &k = vt.sorgula("SELECT k.sirano, k.adi, k.musteri_tipi, k.aktif, c.carikod, "
                             "       c.cariadi, b.bilgisayar_id "
                             "FROM kullanicilar k JOIN cariler c ON c.carino = k.carino "
                             "LEFT JOIN bilgisayarlar b ON b.kullanici_no = k.sirano "
                             "ORDER BY k.adi, b.bilgisayar_id");
    while (k.sonraki()) {
        const int no = static_cast<int>(k.tamsayi(0));
        // A new entry starts whenever sirano changes. For example, a user with two computers
        // yields two rows and one entry holding both identifiers, and a user with none yields one
        // entry with an empty list.
        if (liste.empty() || liste.back().sirano != no) {
            liste.push_back({no,
                             k.metin(1),
                             static_cast<int>(k.tamsayi(2)),
                             k.tamsayi(3) == 1,
                             k.metin(4),
                             k.metin(5),
                             {}});
        }
        if (!k.bosMu(6))
            liste.back().bilgisayarlar << k.metin(6);
    }
    return liste;
}

std::optional<QString> bilgisayarKaydet(Veritabani &vt, const QString &kullaniciAdi,
                                        const QString &bilgisayarId, const QString &aciklama)
{
    // The identifier is stored exactly as given, so a blank or space-padded identifier is refused
    // rather than trimmed.
    if (bilgisayarId.trimmed().isEmpty())
        throw VtHatasi("bilgisayar kimliği boş olamaz");
    if (bilgisayarId != bilgisayarId.trimmed())
        throw VtHatasi("bilgisayar kimliğinin başında ya da sonunda boşluk olamaz");
    std::optional<QString> onceki;
    // The lookup of the previous owner and the upsert share one transaction; for an unknown name,
    // kullaniciNo throws before anything is written.
    vt.islem([&] {
        const int no = kullaniciNo(vt, kullaniciAdi);
        VtKomutu &k = vt.sorgula("SELECT k.adi FROM bilgisayarlar b "
                                 "JOIN kullanicilar k ON k.sirano = b.kullanici_no "
                                 "WHERE b.bilgisayar_id = ?",
                                 bilgisayarId);
        // onceki stays empty when the computer was unregistered or already this user's;
        // registering it again to the same user only refreshes the date and the description.
        if (k.sonraki() && k.metin(0) != kullaniciAdi)
            onceki = k.metin(0);
        vt.degistir(
            "INSERT INTO bilgisayarlar (bilgisayar_id, kullanici_no, kayit_tarihi, aciklama) "
            "VALUES (?, ?, ?, ?) ON CONFLICT (bilgisayar_id) DO UPDATE SET "
            "kullanici_no = excluded.kullanici_no, kayit_tarihi = excluded.kayit_tarihi, "
            "aciklama = excluded.aciklama",
            bilgisayarId, qint64(no), simdi(), aciklama);
    });
    return onceki;
}

bool bilgisayarSil(Veritabani &vt, const QString &bilgisayarId)
{
    // degistir returns the number of rows affected, so 0 means the computer was not registered.
    return vt.degistir("DELETE FROM bilgisayarlar WHERE bilgisayar_id = ?", bilgisayarId) > 0;
}

namespace {

void sifreDegistir(Veritabani &vt, const QString &kullaniciAdi, const QString &ozet,
                   const VtDeger &eskiSifre)
{
    vt.islem([&] {
        const int no = kullaniciNo(vt, kullaniciAdi);
        // eski_sifre changes only where a plain copy is already kept: a NULL stays NULL, and
        // otherwise it takes the second parameter. sifreAyarla passes the plain password there,
        // and sifreOzetiAyarla passes an empty VtDeger.
        vt.degistir("UPDATE kullanicilar SET sifre = ?, eski_sifre = CASE WHEN eski_sifre IS "
                    "NULL THEN NULL ELSE ? END WHERE sirano = ?",
                    ozet, eskiSifre, qint64(no));
        // Removes the user's rows from oturumlar, which ends the sessions opened with the old
        // password.
        vt.degistir("DELETE FROM oturumlar WHERE kullanici_no = ?", qint64(no));
    });
}

} // namespace

void sifreAyarla(Veritabani &vt, const QString &kullaniciAdi, const QString &sifre)
{
    if (sifre.isEmpty())
        throw VtHatasi("şifre boş olamaz");
    // The client upper-cases what the user types, so a password with lower
    // case letters could never be entered.
    if (sifre != sifre.toUpper())
        throw VtHatasi("şifre büyük harflerle yazılmalı (giriş ekranı küçük harf yazdırmaz)");
    // The plain text is hashed for the sifre column and is also passed as the plain copy.
    sifreDegistir(vt, kullaniciAdi, sifreOzeti(sifre), sifre);
}

void sifreOzetiAyarla(Veritabani &vt, const QString &kullaniciAdi, const QString &ozet)
{
    if (!sifreOzetiMi(ozet))
        throw VtHatasi("geçersiz şifre özeti");
    sifreDegistir(vt, kullaniciAdi, ozet, VtDeger {});
}

qint64 eskiSifreleriSil(Veritabani &vt)
{
    // Returns how many users had a plain copy, so a second call returns 0.
    return vt.degistir("UPDATE kullanicilar SET eski_sifre = NULL WHERE eski_sifre IS NOT NULL");
}

void aktifAyarla(Veritabani &vt, const QString &kullaniciAdi, bool aktif)
{
    // A zero count means no user has that name; it is reported with the same message that
    // kullaniciNo uses.
    if (vt.degistir("UPDATE kullanicilar SET aktif = ? WHERE adi = ?", qint64(aktif ? 1 : 0),
                    kullaniciAdi) == 0)
        throw VtHatasi("kullanıcı yok: " + kullaniciAdi.toStdString());
}
