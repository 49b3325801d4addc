/*
 * Serves the showcase data: new and campaign items, the scrolling news text, the header banner
 * GIF, the ordered opening-screen announcements, exchange rates and the badge counts. Store
 * functions take a Veritabani, run their SQL, and throw VtHatasi through gecersiz on bad input.
 * Client methods are registered with the Dagitici: each reads its parameters from the Cagri, calls
 * the matching store function on c.vt() and writes the result back. The 'yonet' commands parse an
 * argument list, call the same store functions and report through the yaz callback.
 */
#include "sunucu/vitrin.h"

#include <algorithm>
#include <cmath>

#include <QFile>

#include "ortak/resimmetni.h"
#include "sunucu/dagitici.h"
#include "sunucu/fiyatlistesi.h"
#include "sunucu/katalog.h"
#include "sunucu/tabloyapici.h"

using namespace Qt::StringLiterals;

namespace {

// --- store ---

const char *const kayanYaziAdi = "kayan_yazi";
// Keys of rows in the icerikler table: the scrolling text is kept in the metin column under the
// first key, the banner bytes in the veri column under the second.
const char *const afisAdi = "banner";

// Every validation failure in this file becomes a VtHatasi with a Turkish message, so store errors
// and argument errors reach the caller the same way; [[noreturn]] lets callers use it inside an if
// without a return after it.
[[noreturn]] void gecersiz(const QString &neden)
{
    throw VtHatasi(neden.toStdString());
}

// The items a query yields (the first stokAramaSiniri by code), for stokSatirlari.
std::vector<SeciliSatir> secilenler(Veritabani &vt, std::string_view sql)
{
    // The LIMIT placeholder is bound to stokAramaSiniri. Each row becomes a SeciliSatir with only
    // its second field set. All rows are read, so the statement's read ends here.
    VtKomutu &k = vt.sorgula(sql, qint64(stokAramaSiniri));
    std::vector<SeciliSatir> stoklar;
    while (k.sonraki())
        stoklar.push_back({0, k.tamsayi(0), {}});
    return stoklar;
}

// The active item with this code; VtHatasi unless there is exactly one.
qint64 kodluStok(Veritabani &vt, const QString &kod)
{
    // Every match is collected rather than just the first, so a code shared by active items is
    // refused. For example, two active rows with code "A" give the error with count 2, and none
    // gives the "no item" error.
    VtKomutu &k = vt.sorgula("SELECT stokno FROM stoklar WHERE finishkod = ? AND aktif = 1", kod);
    std::vector<qint64> stoklar;
    while (k.sonraki())
        stoklar.push_back(k.tamsayi(0));
    if (stoklar.empty())
        gecersiz(u"'%1' kodlu etkin bir kalem yok"_s.arg(kod));
    if (stoklar.size() > 1)
        gecersiz(u"'%1' kodu birden çok kalemde var (%2 kalem)"_s.arg(
            kod, QString::number(stoklar.size())));
    return stoklar.front();
}

// Refuses an empty file or one over vitrinResmiSiniri bytes; dosyaOku reads one byte more than the
// limit, so an oversized file always fails here.
void resimDenetle(const QByteArray &resim, QStringView tur)
{
    if (resim.isEmpty())
        gecersiz(u"%1 dosyası boş"_s.arg(tur));
    if (resim.size() > vitrinResmiSiniri)
        gecersiz(u"%1 dosyası %2 bayttan büyük olamaz"_s.arg(tur).arg(vitrinResmiSiniri));
}

// The announcement numbers in display order; sira ties fall back to sirano, so the order is the
// same on every read.
std::vector<int> acilisSirasi(Veritabani &vt)
{
    VtKomutu &k = vt.sorgula("SELECT sirano FROM acilis_ekranlari ORDER BY sira, sirano");
    std::vector<int> nolar;
    while (k.sonraki())
        nolar.push_back(static_cast<int>(k.tamsayi(0)));
    return nolar;
}

AcilisEkrani acilisEkraniOku(const VtKomutu &k)
{
    // The column order must match "sirano, baslik, arama, resim", as in the SELECTs of
    // acilisEkranlari and acilisEkrani.
    return {static_cast<int>(k.tamsayi(0)), k.metin(1), k.metin(2), k.ikili(3)};
}

// Builds the client's transfer object; the image bytes are wrapped in ResimMetni before they are
// set.
TAcilisEkran aktarim(const AcilisEkrani &e)
{
    TAcilisEkran t;
    t.setSiraNo(e.no);
    t.setResim(ResimMetni(e.resim));
    t.setBaslik(e.baslik);
    t.setArama(e.arama);
    return t;
}

// --- methods ---

int tamsayi(const Cagri &c, std::string_view ad)
{
    // Reads the named client parameter and narrows it to int.
    return static_cast<int>(c.tamsayi(ad));
}

// The staff columns and cost prices follow the session's user, never a type the client sends; an
// old client's call without a session sees a dealer's.
bool personelGorunumu(Cagri &c)
{
    const Arayan *a = c.arayanVarsa();
    return a && a->personelGorunumu();
}

void TezmarYenilerVer(Cagri &c)
{
    // The account number is passed through c.cariIcin before any data is read for it.
    const int carino = c.cariIcin(tamsayi(c, "carino"));
    c.sonucYaz(yeniStoklar(c.vt(), carino, personelGorunumu(c)));
}

// satici carries the caller's type as the client knows it; what he sees is decided by his own.
void TezmarKampanyaliVer(Cagri &c)
{
    // In this call the client sends the account number under the name "cario", not "carino".
    const int carino = c.cariIcin(tamsayi(c, "cario"));
    c.sonucYaz(kampanyaliStoklar(c.vt(), carino, personelGorunumu(c)));
}

// The rest is the same for every account, shown to logged-in users only.

void TezmardeAra(Cagri &c)
{
    // oturumGerekli comes before any store access, so a call without a session reads nothing.
    c.oturumGerekli();
    c.sonucYaz(fiyatListesiAra(c.vt(), c.metin("s")));
}

void KayanYaziGetir(Cagri &c)
{
    c.oturumGerekli();
    c.sonucYaz(kayanYazi(c.vt()));
}

void BannerResimVer(Cagri &c)
{
    c.oturumGerekli();
    QByteArray resim = afis(c.vt());
    // The byte count goes out as "size" alongside the bytes; it is 0 when no banner is stored.
    c.ciktiYaz("size", qint64(resim.size()));
    c.sonucYaz(std::move(resim));
}

void AcilisReklamAdet(Cagri &c)
{
    c.oturumGerekli();
    c.sonucYaz(qint64(acilisEkraniSayisi(c.vt())));
}

// A negative index is refused. An index past the last announcement finds no row through OFFSET and
// sends a null result instead of an error.
void AcilisREklamVer(Cagri &c)
{
    c.oturumGerekli();
    const int sira = tamsayi(c, "sira");
    if (sira < 0)
        throw MetotHatasi(u"AcilisREklamVer: 'sira' 0 ya da daha büyük olmalı"_s);
    if (const std::optional<AcilisEkrani> e = acilisEkrani(c.vt(), sira))
        c.sonucYaz(Nesne(aktarim(*e)));
    else
        c.sonucYaz(std::monostate {});
}

void AcilisEkranlarVer(Cagri &c)
{
    c.oturumGerekli();
    TAcilisEkranlar liste;
    for (const AcilisEkrani &e : acilisEkranlari(c.vt()))
        liste.append(aktarim(e));
    c.sonucYaz(Nesne(std::move(liste)));
}

// No rates stored yet: 0 and both rates 0, which the client does not take.
void KurlariAl(Cagri &c)
{
    // When no rates are stored, k is empty, both outputs are 0.0 and the result is 0.
    c.oturumGerekli();
    const std::optional<Kurlar> k = sonKurlar(c.vt());
    c.ciktiYaz("usd", k ? k->usd : 0.0);
    c.ciktiYaz("eur", k ? k->eur : 0.0);
    c.sonucYaz(qint64(k ? 1 : 0));
}

// The counts of the account the record names, when the session may act for it; its other fields
// are not read.
void BalonGetir(Cagri &c)
{
    // A missing record is refused, since the account number can only be taken from it.
    const std::optional<TSonucBilgisi> bil = c.nesne<TSonucBilgisi>("bil");
    if (!bil)
        throw MetotHatasi(u"BalonGetir: oturum bilgisi gönderilmedi"_s);
    c.sonucYaz(balonlar(c.vt(), c.cariIcin(bil->CARINO())));
}

// --- commands ---

double sayiOku(const QString &metin, QStringView ne)
{
    bool tamam = false;
    // A comma is accepted as the decimal mark, so "12,5" reads as 12.5. NaN, infinity, zero and
    // negatives are refused; for example, "0" fails.
    const double d = QString(metin).replace(u',', u'.').toDouble(&tamam);
    if (!tamam || !std::isfinite(d) || d <= 0)
        gecersiz(u"%1 pozitif bir sayı olmalı: %2"_s.arg(ne, metin));
    return d;
}

int tamsayiOku(const QString &metin, QStringView ne)
{
    bool tamam = false;
    // Accepts any int, negative ones too; acilisEkraniTasi clamps the position it receives.
    const int n = metin.toInt(&tamam);
    if (!tamam)
        gecersiz(u"%1 bir tamsayı olmalı: %2"_s.arg(ne, metin));
    return n;
}

QByteArray dosyaOku(const QString &yol)
{
    // The file is opened read-only; a file that cannot be opened fails with Qt's error text.
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        gecersiz(u"%1 okunamıyor: %2"_s.arg(yol, f.errorString()));
    // One byte past the limit is enough to refuse it.
    return f.read(vitrinResmiSiniri + 1);
}

// What a click on an advertisement does, in the operator's words.
QString atlamaTarifi(const QString &arama)
{
    // Only the exact markers #KAMPANYA# and #YENİ# open tabs. A blank or whitespace-only text does
    // nothing, and anything else is described as a stock search.
    if (arama == u"#KAMPANYA#")
        return u"kampanyalı ürünler sekmesini açar"_s;
    if (arama == u"#YENİ#")
        return u"yeni stoklar sekmesini açar"_s;
    if (arama.trimmed().isEmpty())
        return u"bir şey yapmaz"_s;
    return u"stokta \"%1\" arar"_s.arg(arama);
}

} // namespace

// --- store ---

BellekTablo yeniStoklar(Veritabani &vt, int carino, bool personel)
{
    // Active items flagged yeni, ordered by code and then number, with at most stokAramaSiniri
    // rows; the rows are then built for the account and view.
    return stokSatirlari(vt,
                         secilenler(vt,
                                    "SELECT stokno FROM stoklar WHERE yeni = 1 AND aktif = 1"
                                    " ORDER BY finishkod, stokno LIMIT ?"),
                         carino, personel);
}

BellekTablo kampanyaliStoklar(Veritabani &vt, int carino, bool personel)
{
    // Same selection for items with kampanya > 0; StokSatiriEki::EskiFiyat asks stokSatirlari for
    // the previous price as well.
    return stokSatirlari(vt,
                         secilenler(vt,
                                    "SELECT stokno FROM stoklar WHERE kampanya > 0 AND aktif = 1"
                                    " ORDER BY finishkod, stokno LIMIT ?"),
                         carino, personel, StokSatiriEki::EskiFiyat);
}

BellekTablo balonlar(Veritabani &vt, int carino)
{
    // One row of five scalar subqueries. The account number is bound twice because two
    // placeholders use it: the basket count and the count of order lines with a remaining
    // quantity.
    VtKomutu &k =
        vt.sorgula("SELECT (SELECT COUNT(*) FROM sepet WHERE carino = ?),"
                   " (SELECT COUNT(*) FROM stoklar WHERE yeni = 1 AND aktif = 1),"
                   " (SELECT COUNT(*) FROM stoklar WHERE kampanya > 0 AND aktif = 1),"
                   " (SELECT COUNT(*) FROM acilis_ekranlari),"
                   " (SELECT COUNT(*) FROM siparis_satirlari l JOIN siparisler s ON s.idno = l.idno"
                   "  WHERE s.carino = ? AND l.kalan > 0)",
                   qint64(carino), qint64(carino));
    // The fifth column is declared Double, so the fifth count is converted to double before it is
    // added.
    TabloYapici t({{u"SEPET"_s, DbxTipi::Int32},
                   {u"YENISTOK"_s, DbxTipi::Int32},
                   {u"KAMPANYALI"_s, DbxTipi::Int32},
                   {u"DUYURU"_s, DbxTipi::Int32},
                   {u"BAKIYE"_s, DbxTipi::Double}});
    // The first four counts fill the Int32 columns in order; if the query returned no row, the
    // table has no row.
    if (k.sonraki()) {
        for (int i = 0; i < 4; ++i)
            t.tamsayi(k.tamsayi(i));
        t.ondalik(double(k.tamsayi(4)));
    }
    // Reads past the last row so the statement's read ends and no snapshot is kept on the
    // connection.
    while (k.sonraki()) { }
    return t.bitir();
}

QString kayanYazi(Veritabani &vt)
{
    // vtMetin turns a missing row (null) into an empty string.
    return vtMetin(
        vt.tekDeger("SELECT metin FROM icerikler WHERE ad = ?", QString::fromLatin1(kayanYaziAdi)));
}

void kayanYaziAyarla(Veritabani &vt, const QString &html)
{
    // Upsert: the first call inserts the row, later calls replace only metin.
    vt.degistir("INSERT INTO icerikler (ad, metin) VALUES (?, ?)"
                " ON CONFLICT (ad) DO UPDATE SET metin = excluded.metin",
                QString::fromLatin1(kayanYaziAdi), html);
}

QByteArray afis(Veritabani &vt)
{
    const VtDeger d =
        vt.tekDeger("SELECT veri FROM icerikler WHERE ad = ?", QString::fromLatin1(afisAdi));
    // An empty array both when no row exists and when the veri cell is not bytes (for example
    // null).
    return std::holds_alternative<QByteArray>(d) ? std::get<QByteArray>(d) : QByteArray();
}

void afisAyarla(Veritabani &vt, const QByteArray &gif)
{
    resimDenetle(gif, u"Afiş");
    // Only files beginning with one of the two GIF signatures are accepted.
    if (!gif.startsWith("GIF87a") && !gif.startsWith("GIF89a"))
        gecersiz(u"afiş bir GIF dosyası olmalı"_s);
    // A new row gets an empty metin; on conflict only veri changes, so the row's metin is kept.
    vt.degistir("INSERT INTO icerikler (ad, metin, veri) VALUES (?, '', ?)"
                " ON CONFLICT (ad) DO UPDATE SET veri = excluded.veri",
                QString::fromLatin1(afisAdi), gif);
}

std::vector<AcilisEkrani> acilisEkranlari(Veritabani &vt)
{
    VtKomutu &k = vt.sorgula(
        "SELECT sirano, baslik, arama, resim FROM acilis_ekranlari ORDER BY sira, sirano");
    std::vector<AcilisEkrani> ekranlar;
    while (k.sonraki())
        ekranlar.push_back(acilisEkraniOku(k));
    return ekranlar;
}

int acilisEkraniSayisi(Veritabani &vt)
{
    return static_cast<int>(vtTamsayi(vt.tekDeger("SELECT COUNT(*) FROM acilis_ekranlari")));
}

std::optional<AcilisEkrani> acilisEkrani(Veritabani &vt, int sira)
{
    VtKomutu &k = vt.sorgula("SELECT sirano, baslik, arama, resim FROM acilis_ekranlari"
                             " ORDER BY sira, sirano LIMIT 1 OFFSET ?",
                             qint64(sira));
    std::optional<AcilisEkrani> e;
    if (k.sonraki())
        e = acilisEkraniOku(k);
    while (k.sonraki()) { }
    return e;
}

int acilisEkraniEkle(Veritabani &vt, const QByteArray &jpeg, const QString &baslik,
                     const QString &arama)
{
    resimDenetle(jpeg, u"Duyuru resmi");
    // Only data that begins with the JPEG start bytes is accepted.
    if (!jpeg.startsWith("\xFF\xD8\xFF"))
        gecersiz(u"duyuru resmi bir JPEG dosyası olmalı"_s);
    int no = 0;
    // The insert and the MAX(sirano) read share one transaction. The new row goes last: with sira
    // values 0, 1 and 2 it gets 3, and in an empty table COALESCE gives -1 + 1 = 0. The largest
    // sirano after the insert is returned as the new number.
    vt.islem([&] {
        vt.degistir("INSERT INTO acilis_ekranlari (baslik, arama, resim, sira)"
                    " SELECT ?, ?, ?, COALESCE(MAX(sira), -1) + 1 FROM acilis_ekranlari",
                    baslik, arama, jpeg);
        no = static_cast<int>(vtTamsayi(vt.tekDeger("SELECT MAX(sirano) FROM acilis_ekranlari")));
    });
    return no;
}

void acilisEkraniTasi(Veritabani &vt, int no, int yeniSira)
{
    vt.islem([&] {
        // Takes the current order, removes the number, puts it back at the 1-based position and
        // writes sira 0..n-1. Example: for [5, 7, 9], moving 9 to position 1 gives [5, 7], then
        // clamp(0) = 0 gives [9, 5, 7] with sira 0, 1, 2. Positions of 0 or less go first, too
        // large ones go last.
        std::vector<int> nolar = acilisSirasi(vt);
        const auto yer = std::find(nolar.begin(), nolar.end(), no);
        if (yer == nolar.end())
            gecersiz(u"%1 numaralı bir duyuru yok"_s.arg(no));
        nolar.erase(yer);
        const auto hedef = std::clamp<qsizetype>(yeniSira - 1, 0, qsizetype(nolar.size()));
        nolar.insert(nolar.begin() + hedef, no);
        for (size_t i = 0; i < nolar.size(); ++i)
            vt.degistir("UPDATE acilis_ekranlari SET sira = ? WHERE sirano = ?", qint64(i),
                        qint64(nolar[i]));
    });
}

void acilisEkraniSil(Veritabani &vt, int no)
{
    // Zero changed rows means no announcement has that number. The sira values of the others are
    // not renumbered; a gap keeps their order.
    if (vt.degistir("DELETE FROM acilis_ekranlari WHERE sirano = ?", qint64(no)) == 0)
        gecersiz(u"%1 numaralı bir duyuru yok"_s.arg(no));
}

std::optional<Kurlar> sonKurlar(Veritabani &vt)
{
    // The newest rates dated today or earlier, so rates entered for a future day are not used
    // until that day.
    VtKomutu &k = vt.sorgula("SELECT usd, eur FROM kurlar WHERE tarih <= ? ORDER BY tarih DESC"
                             " LIMIT 1",
                             QDate::currentDate().toString(u"yyyy-MM-dd"_s));
    std::optional<Kurlar> kurlar;
    if (k.sonraki())
        kurlar = Kurlar {k.ondalik(0), k.ondalik(1)};
    while (k.sonraki()) { }
    return kurlar;
}

void kurlariAyarla(Veritabani &vt, QDate gun, Kurlar kurlar)
{
    // Both rates are checked before the date and before any write, so a bad value stores nothing.
    for (const double kur : {kurlar.usd, kurlar.eur}) {
        if (!std::isfinite(kur) || kur <= 0)
            gecersiz(u"kur pozitif bir sayı olmalı"_s);
    }
    if (!gun.isValid())
        gecersiz(u"geçersiz tarih"_s);
    // One row per day: setting a day again replaces both of its rates.
    vt.degistir("INSERT INTO kurlar (tarih, usd, eur) VALUES (?, ?, ?)"
                " ON CONFLICT (tarih) DO UPDATE SET usd = excluded.usd, eur = excluded.eur",
                gun.toString(u"yyyy-MM-dd"_s), kurlar.usd, kurlar.eur);
}

void yeniIsaretle(Veritabani &vt, const QString &kod, bool yeni)
{
    // kodluStok runs as an argument of degistir, inside the transaction, so the lookup and the
    // update are one unit.
    vt.islem([&] {
        vt.degistir("UPDATE stoklar SET yeni = ? WHERE stokno = ?", qint64(yeni ? 1 : 0),
                    kodluStok(vt, kod));
    });
}

void kampanyaIsaretle(Veritabani &vt, const QString &kod, std::optional<KampanyaFiyati> kampanya)
{
    // Checked before the transaction: the campaign price is required, the old price only when
    // given.
    if (kampanya) {
        for (const std::optional<double> &fiyat :
             {std::optional(kampanya->fiyat), kampanya->eskiFiyat}) {
            if (fiyat && (!std::isfinite(*fiyat) || *fiyat <= 0))
                gecersiz(u"fiyat pozitif bir sayı olmalı"_s);
        }
    }
    vt.islem([&] {
        const qint64 stokno = kodluStok(vt, kod);
        // Leaving the campaign clears the flag and both prices together.
        if (!kampanya) {
            vt.degistir("UPDATE stoklar SET kampanya = 0, kampanya_fiyati = 0, eski_fiyat = 0"
                        " WHERE stokno = ?",
                        stokno);
            return;
        }
        // value_or evaluates its argument first, so the list-price query runs even when an old
        // price is given; that price is used only when none is given.
        const double eski = kampanya->eskiFiyat.value_or(
            vtOndalik(vt.tekDeger("SELECT fiyat FROM stoklar WHERE stokno = ?", stokno)));
        // An existing positive kampanya value is kept; otherwise it becomes 1, which puts the item
        // into kampanyaliStoklar.
        vt.degistir("UPDATE stoklar SET kampanya = CASE WHEN kampanya > 0 THEN kampanya ELSE 1 END,"
                    " kampanya_fiyati = ?, eski_fiyat = ? WHERE stokno = ?",
                    kampanya->fiyat, eski, stokno);
    });
}

// Binds each client method number to its handler in this file.
void vitrinYontemleriniKaydet(Dagitici &d)
{
    d.kaydet(MetotNo::TezmarYenilerVer, TezmarYenilerVer);
    d.kaydet(MetotNo::TezmarKampanyaliVer, TezmarKampanyaliVer);
    d.kaydet(MetotNo::TezmardeAra, TezmardeAra);
    d.kaydet(MetotNo::KayanYaziGetir, KayanYaziGetir);
    d.kaydet(MetotNo::BannerResimVer, BannerResimVer);
    d.kaydet(MetotNo::AcilisReklamAdet, AcilisReklamAdet);
    d.kaydet(MetotNo::AcilisREklamVer, AcilisREklamVer);
    d.kaydet(MetotNo::AcilisEkranlarVer, AcilisEkranlarVer);
    d.kaydet(MetotNo::KurlariAl, KurlariAl);
    d.kaydet(MetotNo::BalonGetir, BalonGetir);
}

// --- 'yonet' ---

QString vitrinKomutlariYardimi()
{
    // The help lines for the commands that vitrinKomutu handles, in the same order as its
    // branches.
    return u"  kayan-yazi [HTML|@DOSYA]                 haber satırını gösterir ya da ayarlar "
           "(@DOSYA: UTF-8 dosyadan; boş metin satırı durdurur)\n"
           "  afis DOSYA.gif                            başlıktaki hareketli afişi değiştirir\n"
           "  duyurular                                 duyuruları (açılış reklamlarını) sırasıyla "
           "listeler\n"
           "  duyuru-ekle DOSYA.jpg BASLIK [ARAMA]      sona bir duyuru ekler; ARAMA: #KAMPANYA#, "
           "#YENİ# ya da stok arama metni\n"
           "  duyuru-tasi NO SIRA                       duyuruyu SIRA'ya taşır (1 ilk)\n"
           "  duyuru-sil NO                             duyuruyu siler\n"
           "  kurlar [USD EUR [YYYY-AA-GG]]             güncel kurları gösterir ya da bugünün "
           "(verilen günün) kurlarını ayarlar\n"
           "  yeni KOD 1|0                              kalemi yeni ürünlere ekler ya da çıkarır\n"
           "  kampanya KOD FIYAT [ESKIFIYAT]|kapat      kalemi kampanyaya alır (eski fiyat: "
           "verilmezse liste fiyatı) ya da çıkarır"_s;
}

// Returns false for an empty list or an unknown command, so the caller can try other handlers. It
// returns true once a command is done; bad arguments and store errors throw.
bool vitrinKomutu(Veritabani &vt, const QStringList &a,
                  const std::function<void(const QString &)> &yaz)
{
    if (a.isEmpty())
        return false;
    const QString &komut = a.first();
    // The number of arguments after the command word.
    const qsizetype n = a.size() - 1;
    // Throws the command's usage line when its argument count or form is wrong.
    const auto kullanim = [&](bool dogru, QStringView bicim) {
        if (!dogru)
            gecersiz(u"kullanım: yonet %1 %2"_s.arg(komut, bicim));
    };

    if (komut == u"kayan-yazi") {
        kullanim(n <= 1, u"[HTML|@DOSYA]");
        if (n == 1) {
            QString html = a[1];
            // With a leading '@', the rest is a file path and its bytes are read as UTF-8;
            // otherwise the argument itself is stored.
            if (html.startsWith(u'@')) {
                QFile f(html.mid(1));
                if (!f.open(QIODevice::ReadOnly))
                    gecersiz(u"%1 okunamıyor: %2"_s.arg(f.fileName(), f.errorString()));
                html = QString::fromUtf8(f.readAll());
            }
            kayanYaziAyarla(vt, html);
        }
        const QString metin = kayanYazi(vt);
        yaz(metin.trimmed().isEmpty() ? u"Haber satırı boş."_s : u"Haber satırı: "_s + metin);
    } else if (komut == u"afis") {
        kullanim(n == 1, u"DOSYA.gif");
        afisAyarla(vt, dosyaOku(a[1]));
        yaz(u"Afiş değişti (%1 bayt)."_s.arg(afis(vt).size()));
    } else if (komut == u"duyurular") {
        kullanim(n == 0, u"");
        int sira = 0;
        for (const AcilisEkrani &e : acilisEkranlari(vt)) {
            // Sizes are rounded up to whole KB: 1500 bytes gives (1500 + 1023) / 1024 = 2.
            yaz(u"%1. #%2  %3  (%4 KB), tıklanınca %5"_s.arg(
                QString::number(++sira), QString::number(e.no), e.baslik,
                QString::number((e.resim.size() + 1023) / 1024), atlamaTarifi(e.arama)));
        }
        if (sira == 0)
            yaz(u"Duyuru yok."_s);
    } else if (komut == u"duyuru-ekle") {
        kullanim(n == 2 || n == 3, u"DOSYA.jpg BASLIK [ARAMA]");
        // QStringList::value gives an empty string when no fourth argument is present, so the
        // announcement then does nothing when clicked.
        const QString arama = a.value(3);
        const int no = acilisEkraniEkle(vt, dosyaOku(a[1]), a[2], arama);
        yaz(u"%1 numaralı duyuru eklendi; tıklanınca %2."_s.arg(QString::number(no),
                                                                atlamaTarifi(arama)));
    } else if (komut == u"duyuru-tasi") {
        kullanim(n == 2, u"NO SIRA");
        acilisEkraniTasi(vt, tamsayiOku(a[1], u"NO"), tamsayiOku(a[2], u"SIRA"));
        yaz(u"%1 numaralı duyuru taşındı."_s.arg(a[1]));
    } else if (komut == u"duyuru-sil") {
        kullanim(n == 1, u"NO");
        acilisEkraniSil(vt, tamsayiOku(a[1], u"NO"));
        yaz(u"%1 numaralı duyuru silindi."_s.arg(a[1]));
    } else if (komut == u"kurlar") {
        kullanim(n == 0 || n == 2 || n == 3, u"[USD EUR [YYYY-AA-GG]]");
        if (n >= 2) {
            // An unreadable date yields an invalid QDate, which kurlariAyarla refuses.
            const QDate gun =
                n == 3 ? QDate::fromString(a[3], u"yyyy-MM-dd"_s) : QDate::currentDate();
            kurlariAyarla(vt, gun, {sayiOku(a[1], u"USD"), sayiOku(a[2], u"EUR")});
        }
        const std::optional<Kurlar> k = sonKurlar(vt);
        // Up to 15 significant digits, so a stored rate such as 32.4567 prints without rounding.
        yaz(k ? u"Güncel kurlar: $ %1  € %2"_s.arg(QString::number(k->usd, 'g', 15),
                                                   QString::number(k->eur, 'g', 15))
              : u"Kur girilmemiş."_s);
    } else if (komut == u"yeni") {
        // Only the literal "1" or "0" is accepted as the flag.
        kullanim(n == 2 && (a[2] == u"1" || a[2] == u"0"), u"KOD 1|0");
        yeniIsaretle(vt, a[1], a[2] == u"1");
        yaz(a[2] == u"1" ? u"%1 yeni ürünlerde."_s.arg(a[1])
                         : u"%1 yeni ürünlerden çıkarıldı."_s.arg(a[1]));
    } else if (komut == u"kampanya") {
        kullanim(n == 2 || n == 3, u"KOD FIYAT [ESKIFIYAT]|kapat");
        // "kapat" ends a campaign only as the sole argument after the code; otherwise the second
        // argument is read as a price.
        if (n == 2 && a[2] == u"kapat") {
            kampanyaIsaretle(vt, a[1], std::nullopt);
            yaz(u"%1 kampanyadan çıkarıldı."_s.arg(a[1]));
        } else {
            KampanyaFiyati f;
            f.fiyat = sayiOku(a[2], u"FIYAT");
            if (n == 3)
                f.eskiFiyat = sayiOku(a[3], u"ESKIFIYAT");
            kampanyaIsaretle(vt, a[1], f);
            // The confirmation shows the campaign price with two decimals.
            yaz(u"%1 kampanyada: %2 TL."_s.arg(a[1], QString::number(f.fiyat, 'f', 2)));
        }
    } else {
        return false;
    }
    return true;
}
