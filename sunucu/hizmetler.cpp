/*
 * Serves the operator's downloadable documents and the mail form. A document is a dosyalar row
 * whose bytes live in dosya_parcalari as numbered pieces, each read belgeParcaBoyutu bytes at a
 * time. belgeEkle writes the row and its pieces in one transaction, and belgeSil removes them
 * together. BelgeIndir reports the total size at once and streams the pieces through
 * BelgeParcalari as the reply goes out. odemeSayfasi renders the demonstration payment page.
 */
#include "sunucu/hizmetler.h"

#include <algorithm>

#include <QIODevice>

#include "sunucu/dagitici.h"
#include "sunucu/hesaplar.h"
#include "sunucu/postalar.h"
#include "sunucu/tabloyapici.h"

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype aciklamaSiniri = 250;
constexpr qsizetype adSiniri = 200;

bool denetimKarakteriVar(const QString &metin)
{
    // Refuses C0 control characters (below U+0020, which includes tab and line breaks) and DEL.
    return std::any_of(metin.cbegin(), metin.cend(),
                       [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

[[noreturn]] void reddet(const Cagri &c, const QString &neden)
{
    // Every message starts with the method's name, as in "BelgeIndir: 7 numaralı belge yok".
    throw MetotHatasi(c.metotAdi() + u": "_s + neden);
}

// Reads a document's pieces in order, each with a store connection of its own, after the call
// has returned.
struct BelgeParcalari
{
    VtHavuzu *havuz;
    qint64 dosyaNo;
    qint64 sira = 0;

    QByteArray operator()()
    {
        // sira advances on every call, so the pieces come out as 0, 1, 2 and so on; past the last
        // piece the query finds no row, and an empty QByteArray is returned.
        const VtHavuzu::Odunc vt = havuz->al();
        VtKomutu &k = vt->sorgula(
            "SELECT veri FROM dosya_parcalari WHERE dosya_no = ? AND sira = ?", dosyaNo, sira++);
        QByteArray parca = k.sonraki() ? k.ikili(0) : QByteArray();
        // Any further rows are read off before the borrowed connection goes back to the pool.
        while (k.sonraki()) { }
        return parca;
    }
};

// The list, in the operator's order, for any logged-in user; TUR and ILERI are the client's to
// fill.
void DosyaListesi2(Cagri &c)
{
    c.arayan();
    TabloYapici t({{u"SIRANO"_s, DbxTipi::Int32},
                   {u"ACIKLAMA"_s, DbxTipi::WideString},
                   {u"DOSYAYOL"_s, DbxTipi::WideString},
                   {u"TUR"_s, DbxTipi::Int32},
                   {u"ILERI"_s, DbxTipi::Int32}});
    for (const BelgeOzeti &b : belgeler(c.vt()))
        t.tamsayi(b.sirano).metin(b.aciklama).metin(b.dosyayol).tamsayi(0).tamsayi(0);
    c.sonucYaz(t.bitir());
}

// The size and name now; the bytes as the reply is sent. For any logged-in user.
void BelgeIndir(Cagri &c)
{
    c.arayan();
    const qint64 sirano = c.tamsayi("sirano");
    // The size is summed over the stored pieces and is 0 for a document with none, so it matches
    // the bytes that BelgeParcalari will stream.
    VtKomutu &k = c.vt().sorgula(
        "SELECT d.adi, (SELECT COALESCE(SUM(length(p.veri)), 0) FROM dosya_parcalari p "
        "WHERE p.dosya_no = d.sirano) FROM dosyalar d WHERE d.sirano = ?",
        sirano);
    if (!k.sonraki())
        reddet(c, u"%1 numaralı belge yok"_s.arg(sirano));
    const QString adi = k.metin(0);
    const qint64 boyut = k.tamsayi(1);
    while (k.sonraki()) { }
    c.ciktiYaz("size", boyut);
    c.ciktiYaz("adi", adi);
    c.sonucYaz(AkisKaynagi {boyut, BelgeParcalari {c.havuz(), sirano}});
}

// The mail form's message, from the session's user. Only the subject and the message are the
// sender's; the computer, company, address and contact lines come from his account's record,
// whatever the client sent, and no password goes into the mail.
void MailGonserCariNormal(Cagri &c)
{
    const Arayan &a = c.arayan();
    const std::optional<TMobilCariBilgisi> cari =
        cariBilgisi(c.vt(), a.kullaniciNo, a.bilgisayarId);
    // A user whose account record cannot be read is refused, rather than mailed with blank company
    // lines.
    if (!cari)
        reddet(c, u"kullanıcının cari kaydı yok"_s);
    IstekFormu f;
    f.idsi = a.bilgisayarId;
    f.baslik = c.metin("baslik");
    f.firmaadi = cari->CARIADI();
    f.adres1 = cari->ADRES1();
    f.adres2 = cari->ADRES2();
    f.ilce = cari->ILCE();
    f.sehir = cari->SEHIR();
    f.telefon = cari->TEL1();
    f.fax = cari->FAX1();
    f.vd = cari->VERGIDAIRESI();
    f.vn = cari->VERGINO();
    f.yetkili = cari->YETKILI();
    f.kullaniciadi = cari->KULLANICIADI();
    f.mail = cari->MAIL();
    f.oturumKullanicisi = a.kullaniciAdi;
    f.konu = c.metin("konu");
    // The emptiness checks run on trimmed text, so a subject of only spaces is refused;
    // istekHatasi then applies the form's own rules.
    if (f.baslik.trimmed().isEmpty())
        reddet(c, u"konu başlığı boş"_s);
    if (f.konu->trimmed().isEmpty())
        reddet(c, u"mesaj boş"_s);
    if (const std::optional<QString> hata = istekHatasi(f))
        reddet(c, *hata);
    c.sonucYaz(postaKaydet(c.vt(), f, c.baglam().adres));
}

} // namespace

qint64 belgeEkle(Veritabani &vt, const BelgeTanimi &belge, QIODevice &kaynak)
{
    const QString aciklama = belge.aciklama.trimmed();
    // The trimmed text is what is checked and stored; it may be at most 250 characters, and any
    // control character makes it fail.
    if (aciklama.isEmpty() || aciklama.size() > aciklamaSiniri || denetimKarakteriVar(aciklama))
        throw VtHatasi("açıklama boş olmamalı, en çok " + std::to_string(aciklamaSiniri) +
                       " karakter olmalı ve satır sonu içermemeli");
    const QString adi = belge.adi.trimmed();
    // Only a bare file name passes: "a/b.pdf", "..", and any name containing a backslash are
    // refused.
    if (adi.isEmpty() || adi.size() > adSiniri || adi == u"." || adi == u".." ||
        adi.contains(u'/') || adi.contains(u'\\') || denetimKarakteriVar(adi))
        throw VtHatasi("dosya adı klasörsüz, düz bir ad olmalı (en çok " +
                       std::to_string(adSiniri) + " karakter): " + adi.toStdString());
    qint64 sirano = 0;
    vt.islem([&] {
        VtKomutu &k = vt.sorgula(
            "INSERT INTO dosyalar (aciklama, dosyayol, adi, icerik, sira) VALUES (?, ?, ?, ?, "
            "(SELECT COALESCE(MAX(sira), -1) + 1 FROM dosyalar)) RETURNING sirano",
            aciklama, belge.dosyayol.isEmpty() ? adi : belge.dosyayol, adi, QByteArray(""));
        if (k.sonraki())
            sirano = k.tamsayi(0);
        while (k.sonraki()) { }
        // Pieces are numbered from 0. For example, a source 2.5 pieces long gives pieces 0, 1 and
        // 2, the last one half full, and the empty read that follows ends the loop.
        for (qint64 sira = 0;; ++sira) {
            const QByteArray parca = kaynak.read(belgeParcaBoyutu);
            if (parca.isEmpty())
                break;
            vt.degistir("INSERT INTO dosya_parcalari (dosya_no, sira, veri) VALUES (?, ?, ?)",
                        sirano, sira, parca);
        }
        // An empty read while the source is not at its end counts as a read failure and is raised
        // as VtHatasi inside the transaction.
        if (!kaynak.atEnd())
            throw VtHatasi("dosya okunamadı: " + kaynak.errorString().toStdString());
    });
    return sirano;
}

bool belgeSil(Veritabani &vt, qint64 sirano)
{
    qint64 silinen = 0;
    vt.islem([&] {
        // Pieces are deleted first, and the result reflects only whether the dosyalar row existed.
        vt.degistir("DELETE FROM dosya_parcalari WHERE dosya_no = ?", sirano);
        silinen = vt.degistir("DELETE FROM dosyalar WHERE sirano = ?", sirano);
    });
    return silinen > 0;
}

std::vector<BelgeOzeti> belgeler(Veritabani &vt)
{
    std::vector<BelgeOzeti> liste;
    VtKomutu &k = vt.sorgula(
        "SELECT d.sirano, d.aciklama, d.dosyayol, d.adi, (SELECT COALESCE(SUM(length(p.veri)), 0) "
        "FROM dosya_parcalari p WHERE p.dosya_no = d.sirano) FROM dosyalar d "
        "ORDER BY d.sira, d.sirano");
    while (k.sonraki())
        liste.push_back({k.tamsayi(0), k.metin(1), k.metin(2), k.metin(3), k.tamsayi(4)});
    return liste;
}

void hizmetYontemleriniKaydet(Dagitici &d)
{
    d.kaydet(MetotNo::DosyaListesi2, DosyaListesi2);
    d.kaydet(MetotNo::BelgeIndir, BelgeIndir);
    d.kaydet(MetotNo::MailGonserCariNormal, MailGonserCariNormal);
}

std::string odemeSayfasi(const QString &carino, const QString &sube, const QString &firmasi,
                         const QString &bakiye)
{
    const auto satir = [](const QString &ad, const QString &deger) {
        // Only the values are escaped; the labels are literals written in this function.
        return u"<tr><th>%1</th><td>%2</td></tr>\n"_s.arg(ad, deger.toHtmlEscaped());
    };
    const QString sayfa =
        u"<!DOCTYPE html>\n<html lang=\"tr\"><head><meta charset=\"utf-8\">\n"
        "<title>Sanal Pos (tanıtım)</title>\n"
        "<style>body{font-family:sans-serif;margin:3em;color:#1d3557}"
        "table{border-collapse:collapse}th,td{border:1px solid #a8c0dc;padding:.5em 1em;"
        "text-align:left}th{background:#e0e8f1}</style></head><body>\n"
        "<h1>Sanal Pos</h1>\n"
        "<p>Tanıtım sunucusunun ödeme sayfası: bayi portalının yerine, gelen bilgileri "
        "gösterir. Kart bilgisi istenmez, ödeme alınmaz.</p>\n<table>\n"_s +
        satir(u"Cari No"_s, carino) + satir(u"Şube"_s, sube) + satir(u"Firma"_s, firmasi) +
        satir(u"Bakiye"_s, bakiye) + u"</table>\n</body></html>\n"_s;
    // toStdString gives UTF-8, which matches the page's charset declaration.
    return sayfa.toStdString();
}
