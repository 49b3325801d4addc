/*
 * Serves an account's order history and changes to the open balances of its order lines. The
 * readers share one SQL text (satirSorgusu) and one row writer (satirlariYaz). Their parameters
 * are always bound in the same order: two staff flags, carino, then whatever the extra condition
 * needs. oncekiSiparisler builds order headers and computes each order's totals from its lines.
 * The three balance changes go through satiriDegistir, which locks the line, checks it, writes the
 * new values and logs them in bakiye_degisiklikleri. The method handlers at the end read the
 * call's parameters, pass the account through c.cariIcin, choose the caller's view, and are
 * registered by siparisGecmisiYontemleriniKaydet.
 */
#include "sunucu/siparisgecmisi.h"

#include <cmath>
#include <map>
#include <string>

#include <QDateTime>

#include "ortak/siparishesabi.h"
#include "sunucu/dagitici.h"
#include "sunucu/sepet.h"
#include "sunucu/tabloyapici.h"

using namespace Qt::StringLiterals;

namespace {

QDateTime vtZamani(const QString &metin)
{
    return QDateTime::fromString(metin.left(19), u"yyyy-MM-dd hh:mm:ss"_s);
}

QString simdi()
{
    return QDateTime::currentDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s);
}

// --- order lines ---

// The columns of an order line, in the order they travel: those the grids show, those the user
// may switch on, then those the actions read.
TabloYapici satirYapici()
{
    // satirlariYaz fills these with one call per column in exactly this order; SIPARISNO receives
    // the order's idno, and STOKHAR_NO receives the line's sirano.
    return TabloYapici({
        {u"VERILISTARIHI"_s, DbxTipi::DateTime},
        {u"BARKOD"_s, DbxTipi::WideString},
        {u"FINISHKOD"_s, DbxTipi::WideString},
        {u"OEMNO"_s, DbxTipi::WideString},
        {u"STOKADI"_s, DbxTipi::WideString},
        {u"MIKTAR"_s, DbxTipi::Double},
        {u"BIRIMFIYAT"_s, DbxTipi::Double},
        {u"TUTAR"_s, DbxTipi::Double},
        {u"INDIRIMORANI1"_s, DbxTipi::Double},
        {u"NETBIRIMFIYAT"_s, DbxTipi::Double},
        {u"KDV"_s, DbxTipi::Int32},
        {u"VERGITUTARI"_s, DbxTipi::Double},
        {u"NETTUTAR"_s, DbxTipi::Double},
        {u"VEREN"_s, DbxTipi::WideString},
        {u"TESLIMEDILEN"_s, DbxTipi::Double},
        {u"KALAN"_s, DbxTipi::Double},
        {u"DURUM"_s, DbxTipi::Int32},
        {u"TARIH"_s, DbxTipi::Date},
        {u"KUR"_s, DbxTipi::WideString},
        {u"SAAT"_s, DbxTipi::WideString},
        {u"ACIKLAMA"_s, DbxTipi::WideString},
        {u"OEM1"_s, DbxTipi::WideString},
        {u"OEM2"_s, DbxTipi::WideString},
        {u"OEM3"_s, DbxTipi::WideString},
        {u"OEM4"_s, DbxTipi::WideString},
        {u"DIGERADI"_s, DbxTipi::WideString},
        {u"DPKOD"_s, DbxTipi::WideString},
        {u"MARKA"_s, DbxTipi::WideString},
        {u"MODEL"_s, DbxTipi::WideString},
        {u"ANAGRUP"_s, DbxTipi::WideString},
        {u"OZELKOD"_s, DbxTipi::WideString},
        {u"PKOD"_s, DbxTipi::WideString},
        {u"SIPARISNO"_s, DbxTipi::Int32},
        {u"SIRANO"_s, DbxTipi::Int32},
        {u"AKTAR"_s, DbxTipi::Int32},
        {u"STOKNO"_s, DbxTipi::Int32},
        {u"INDIRIMORANI2"_s, DbxTipi::Double},
        {u"INDIRIMORANI3"_s, DbxTipi::Double},
        {u"INDIRIMTUTAR"_s, DbxTipi::Double},
        {u"KURTL"_s, DbxTipi::Double},
        {u"VERENIDNO"_s, DbxTipi::Int32},
        {u"TESLIMID"_s, DbxTipi::Int32},
        {u"KARGOID"_s, DbxTipi::Int32},
        {u"IDNO"_s, DbxTipi::Int32},
        {u"VERENSIRANO"_s, DbxTipi::Int32},
        {u"CARIKOD"_s, DbxTipi::WideString},
        {u"CARIADI"_s, DbxTipi::WideString},
        {u"STOK_STOKNO"_s, DbxTipi::Int32},
        {u"URETICIKODU"_s, DbxTipi::WideString},
        {u"TESLIM"_s, DbxTipi::WideString},
        {u"KARGO"_s, DbxTipi::WideString},
        {u"CARINO"_s, DbxTipi::Int32},
        {u"ILKFIYAT"_s, DbxTipi::Double},
        {u"STOKHAR_NO"_s, DbxTipi::Int32},
        {u"ELDEKI"_s, DbxTipi::Double},
        {u"ALINANSIPARIS"_s, DbxTipi::Double},
        {u"VERILENSIPARIS"_s, DbxTipi::Double},
    });
}

// The lines of the account (the first parameter after the two staff flags) that kosul picks.
std::string satirSorgusu(std::string_view kosul)
{
    // The two CASE expressions have no ELSE, so when the flag is 0 they yield NULL and the two
    // sums are not computed for dealers. alinan adds the open quantity of this stock across all
    // accounts' order lines, and verilen adds the quantity not yet received on supplier orders.
    // Newest orders come first.
    return "SELECT s.tarih AS tarih, l.barkod AS barkod, st.finishkod AS finishkod,"
           " st.oemno AS oemno, l.stokadi AS stokadi, l.miktar AS miktar,"
           " l.birimfiyat AS birimfiyat, l.indirimorani1 AS oran1, l.kdv AS kdv,"
           " COALESCE(u.adi, '') AS veren, l.teslimedilen AS teslimedilen, l.kalan AS kalan,"
           " st.durum AS durum, l.kur AS kur, o1.oemno AS oem1, o2.oemno AS oem2,"
           " o3.oemno AS oem3, o4.oemno AS oem4, st.digeradi AS digeradi, st.dpkod AS dpkod,"
           " st.marka AS marka, st.model AS model, st.anagrup AS anagrup, st.ozelkod AS ozelkod,"
           " st.pkod AS pkod, s.idno AS idno, l.sirano AS sirano, l.aktar AS aktar,"
           " l.stokno AS stokno, l.indirimorani2 AS oran2, l.indirimorani3 AS oran3,"
           " l.kurtl AS kurtl, l.verenid AS verenid, s.teslim_no AS teslimid,"
           " s.kargo_turu AS kargoid, c.carikod AS carikod, c.cariadi AS cariadi,"
           " st.ureticikodu AS ureticikodu, COALESCE(ts.adi, '') AS teslim_adi,"
           " COALESCE(kt.adi, '') AS kargo_adi, s.carino AS carino, l.ilkfiyat AS ilkfiyat,"
           " st.kalan AS eldeki,"
           " CASE WHEN ? = 1 THEN (SELECT SUM(a.kalan) FROM siparis_satirlari a"
           "                       WHERE a.stokno = l.stokno AND a.kalan > 0) END AS alinan,"
           " CASE WHEN ? = 1 THEN (SELECT SUM(v.miktar - v.gelen) FROM tedarikci_siparisleri v"
           "                       WHERE v.stokno = l.stokno AND v.miktar > v.gelen) END"
           "      AS verilen"
           " FROM siparis_satirlari l"
           " JOIN siparisler s ON s.idno = l.idno"
           " JOIN stoklar st ON st.stokno = l.stokno"
           " JOIN cariler c ON c.carino = s.carino"
           " LEFT JOIN kullanicilar u ON u.sirano = l.verenid"
           " LEFT JOIN teslim_secenekleri ts ON ts.numara = s.teslim_no"
           " LEFT JOIN kargo_turleri kt ON kt.numara = s.kargo_turu"
           " LEFT JOIN stok_oemleri o1 ON o1.stokno = l.stokno AND o1.sira = 1"
           " LEFT JOIN stok_oemleri o2 ON o2.stokno = l.stokno AND o2.sira = 2"
           " LEFT JOIN stok_oemleri o3 ON o3.stokno = l.stokno AND o3.sira = 3"
           " LEFT JOIN stok_oemleri o4 ON o4.stokno = l.stokno AND o4.sira = 4"
           " WHERE s.carino = ? " +
        std::string(kosul) + " ORDER BY s.tarih DESC, s.idno DESC, l.sirano";
}

// eldeki is zeroed here for non-staff callers, whereas alinan and verilen are already hidden by
// the query's flags.
BellekTablo satirlariYaz(VtKomutu &k, bool personel)
{
    TabloYapici t = satirYapici();
    while (k.sonraki()) {
        const QDateTime tarih = vtZamani(k.metin("tarih"));
        const double miktar = k.ondalik("miktar");
        const double birim = k.ondalik("birimfiyat");
        const double oran = k.ondalik("oran1");
        const double kdv = k.ondalik("kdv");
        const SatirTutarlari tutar = SatirTutarlariniHesapla(miktar, birim, oran, kdv);
        const qint64 stokno = k.tamsayi("stokno");
        const qint64 sirano = k.tamsayi("sirano");
        const qint64 idno = k.tamsayi("idno");
        const qint64 veren = k.tamsayi("verenid");
        t.zaman(tarih);
        for (const char *kolon : {"barkod", "finishkod", "oemno", "stokadi"})
            t.metin(k.metin(kolon));
        t.ondalik(miktar).ondalik(birim).ondalik(tutar.tutar).ondalik(oran);
        t.ondalik(tutar.netBirimFiyat).tamsayi(std::lround(kdv));
        t.ondalik(tutar.vergi).ondalik(tutar.netTutar).metin(k.metin("veren"));
        t.ondalik(k.ondalik("teslimedilen")).ondalik(k.ondalik("kalan"));
        // TARIH carries only the date, at midnight, while VERILISTARIHI keeps the full time.
        t.tamsayi(k.tamsayi("durum")).zaman(QDateTime(tarih.date(), QTime(0, 0)));
        t.metin(k.metin("kur")).metin(tarih.toString(u"hh:mm"_s)).metin(QString());
        for (const char *kolon : {"oem1", "oem2", "oem3", "oem4", "digeradi", "dpkod", "marka",
                                  "model", "anagrup", "ozelkod", "pkod"})
            t.metin(k.metin(kolon));
        t.tamsayi(idno).tamsayi(sirano).tamsayi(k.tamsayi("aktar")).tamsayi(stokno);
        t.ondalik(k.ondalik("oran2")).ondalik(k.ondalik("oran3")).ondalik(tutar.indirimTutari);
        t.ondalik(k.ondalik("kurtl")).tamsayi(veren);
        t.tamsayi(k.tamsayi("teslimid")).tamsayi(k.tamsayi("kargoid")).tamsayi(idno);
        t.tamsayi(veren).metin(k.metin("carikod")).metin(k.metin("cariadi")).tamsayi(stokno);
        t.metin(k.metin("ureticikodu")).metin(k.metin("teslim_adi")).metin(k.metin("kargo_adi"));
        t.tamsayi(k.tamsayi("carino")).ondalik(k.ondalik("ilkfiyat")).tamsayi(sirano);
        // The stock on hand is read for every caller, but only staff see its value.
        t.ondalik(personel ? k.ondalik("eldeki") : 0.0);
        t.ondalik(k.ondalik("alinan")).ondalik(k.ondalik("verilen"));
    }
    return t.bitir();
}

qint64 bayrak(bool b)
{
    return b ? 1 : 0;
}

} // namespace

BellekTablo siparisAyrintisi(Veritabani &vt, int carino, int idno, bool personel)
{
    // The SQL text is built once, on the first call; initialising a local static is thread-safe.
    static const std::string sql = satirSorgusu("AND s.idno = ?");
    return satirlariYaz(
        vt.sorgula(sql, bayrak(personel), bayrak(personel), qint64(carino), qint64(idno)),
        personel);
}

BellekTablo tumSiparisler(Veritabani &vt, int carino, int stokno, bool personel)
{
    static const std::string hepsi = satirSorgusu("");
    static const std::string birStok = satirSorgusu("AND l.stokno = ?");
    // stokno 0 means every line of the account; any other value limits the result to that stock.
    if (stokno == 0)
        return satirlariYaz(vt.sorgula(hepsi, bayrak(personel), bayrak(personel), qint64(carino)),
                            personel);
    return satirlariYaz(
        vt.sorgula(birStok, bayrak(personel), bayrak(personel), qint64(carino), qint64(stokno)),
        personel);
}

BellekTablo bakiyeler(Veritabani &vt, int carino, bool personel)
{
    // Only lines with something left to deliver.
    static const std::string sql = satirSorgusu("AND l.kalan > 0");
    return satirlariYaz(vt.sorgula(sql, bayrak(personel), bayrak(personel), qint64(carino)),
                        personel);
}

BellekTablo oncekiSiparisler(Veritabani &vt, int carino, bool saticiNotu)
{
    // First pass: the totals of every order of the account, keyed by idno and collected from its
    // lines with the same line formulas the grids use. The first command's reference stays inside
    // the block, and all its rows are read before the second query is issued.
    std::map<qint64, SiparisToplayici> toplamlar;
    {
        VtKomutu &k = vt.sorgula("SELECT l.idno, l.miktar, l.birimfiyat, l.indirimorani1, l.kdv"
                                 " FROM siparis_satirlari l JOIN siparisler s ON s.idno = l.idno"
                                 " WHERE s.carino = ? ORDER BY l.idno, l.sirano",
                                 qint64(carino));
        while (k.sonraki()) {
            const SatirTutarlari s =
                SatirTutarlariniHesapla(k.ondalik(1), k.ondalik(2), k.ondalik(3), k.ondalik(4));
            toplamlar[k.tamsayi(0)].ekle(s.tutar, s.indirimTutari, s.vergi);
        }
    }
    TabloYapici t({
        {u"CARINO"_s, DbxTipi::Int32},           {u"IDNO"_s, DbxTipi::Int32},
        {u"TARIH"_s, DbxTipi::DateTime},         {u"KUR"_s, DbxTipi::WideString},
        {u"KURTL"_s, DbxTipi::Double},           {u"VERENIDNO"_s, DbxTipi::Int32},
        {u"KARGO"_s, DbxTipi::WideString},       {u"TESLIM"_s, DbxTipi::WideString},
        {u"VEREN"_s, DbxTipi::WideString},       {u"CARIKOD"_s, DbxTipi::WideString},
        {u"CARIADI"_s, DbxTipi::WideString},     {u"VERGI"_s, DbxTipi::Double},
        {u"NETTUTAR"_s, DbxTipi::Double},        {u"TUTAR"_s, DbxTipi::Double},
        {u"DURUM"_s, DbxTipi::WideString},       {u"KARGOADI"_s, DbxTipi::WideString},
        {u"VERENINNOTU"_s, DbxTipi::WideString}, {u"ALANNOTU"_s, DbxTipi::WideString},
        {u"SATICINOTU"_s, DbxTipi::WideString},
    });
    VtKomutu &k = vt.sorgula(
        "SELECT s.carino AS carino, s.idno AS idno, s.tarih AS tarih, s.kur AS kur,"
        " s.kurtl AS kurtl, s.verenid AS verenid, COALESCE(kt.adi, '') AS kargo,"
        " COALESCE(ts.adi, '') AS teslim, COALESCE(u.adi, '') AS veren, c.carikod AS carikod,"
        " c.cariadi AS cariadi, COALESCE(d.adi, '') AS durum, COALESCE(kf.adi, '') AS kargoadi,"
        " s.verenin_notu AS verenin_notu, s.alan_notu AS alan_notu, s.satici_notu AS satici_notu"
        " FROM siparisler s"
        " JOIN cariler c ON c.carino = s.carino"
        " LEFT JOIN kullanicilar u ON u.sirano = s.verenid"
        " LEFT JOIN kargo_turleri kt ON kt.numara = s.kargo_turu"
        " LEFT JOIN teslim_secenekleri ts ON ts.numara = s.teslim_no"
        " LEFT JOIN kargo_firmalari kf ON kf.sirano = s.kargo_firma"
        " LEFT JOIN siparis_durumlari d ON d.numara = s.durum"
        " WHERE s.carino = ? ORDER BY s.tarih DESC, s.idno DESC",
        qint64(carino));
    while (k.sonraki()) {
        const qint64 idno = k.tamsayi("idno");
        // operator[] gives an order without lines a default-constructed collector, so its totals
        // are whatever an empty SiparisToplayici yields.
        const SiparisToplami toplam = toplamlar[idno].toplam();
        t.tamsayi(k.tamsayi("carino")).tamsayi(idno).zaman(vtZamani(k.metin("tarih")));
        t.metin(k.metin("kur")).ondalik(k.ondalik("kurtl")).tamsayi(k.tamsayi("verenid"));
        for (const char *kolon : {"kargo", "teslim", "veren", "carikod", "cariadi"})
            t.metin(k.metin(kolon));
        // VERGI, NETTUTAR and TUTAR receive the order's VAT, subtotal and grand total, in that
        // order.
        t.ondalik(toplam.vergi).ondalik(toplam.araToplam).ondalik(toplam.genelToplam);
        for (const char *kolon : {"durum", "kargoadi", "verenin_notu", "alan_notu"})
            t.metin(k.metin(kolon));
        // The seller's note is sent only when saticiNotu is set; every other caller gets an empty
        // string.
        t.metin(saticiNotu ? k.metin("satici_notu") : QString());
    }
    return t.bitir();
}

std::optional<int> siparisinCarisi(Veritabani &vt, int idno)
{
    const VtDeger carino =
        vt.tekDeger("SELECT carino FROM siparisler WHERE idno = ?", qint64(idno));
    if (std::holds_alternative<std::monostate>(carino))
        return std::nullopt;
    return static_cast<int>(vtTamsayi(carino));
}

// No account filter here: callers check the order's owner first. An unknown idno returns a default
// TSiparisDipAyrinti.
TSiparisDipAyrinti siparisDipAyrintisi(Veritabani &vt, int idno, bool saticiNotu)
{
    TSiparisDipAyrinti dip;
    VtKomutu &k = vt.sorgula(
        "SELECT s.verenin_notu AS verenin_notu, COALESCE(d.adi, '') AS durum,"
        " COALESCE(u.adi, '') AS veren, COALESCE(kf.adi, '') AS kargo, s.alan_notu AS alan_notu,"
        " COALESCE(ts.adi, '') AS teslim, COALESCE(kt.adi, '') AS kargo_turu,"
        " s.satici_notu AS satici_notu"
        " FROM siparisler s"
        " LEFT JOIN siparis_durumlari d ON d.numara = s.durum"
        " LEFT JOIN kullanicilar u ON u.sirano = s.verenid"
        " LEFT JOIN kargo_firmalari kf ON kf.sirano = s.kargo_firma"
        " LEFT JOIN teslim_secenekleri ts ON ts.numara = s.teslim_no"
        " LEFT JOIN kargo_turleri kt ON kt.numara = s.kargo_turu"
        " WHERE s.idno = ?",
        qint64(idno));
    if (k.sonraki()) {
        dip.setSizinMesaj(k.metin("verenin_notu"));
        dip.setDurumu(k.metin("durum"));
        dip.setVeren(k.metin("veren"));
        dip.setKargo(k.metin("kargo"));
        dip.setBizimMesaj(k.metin("alan_notu"));
        dip.setTeslimCinsi(k.metin("teslim"));
        dip.setKargoCinsi(k.metin("kargo_turu"));
        if (saticiNotu)
            dip.setSaticiNotu(k.metin("satici_notu"));
    }
    return dip;
}

std::optional<int> siparisSatirininCarisi(Veritabani &vt, int satir)
{
    const VtDeger carino = vt.tekDeger("SELECT s.carino FROM siparis_satirlari l"
                                       " JOIN siparisler s ON s.idno = l.idno WHERE l.sirano = ?",
                                       qint64(satir));
    if (std::holds_alternative<std::monostate>(carino))
        return std::nullopt;
    return static_cast<int>(vtTamsayi(carino));
}

namespace {

// A line as it stands before a change, and after it.
struct SatirDegerleri
{
    // The four values a change may rewrite; teslimedilen is passed to the change separately and
    // never changed.
    double miktar = 0;
    double kalan = 0;
    double fiyat = 0;
    double indirim = 0;
};

// Runs one change of an open line in a durable transaction (acknowledged, it outlives a power
// failure): locks the line, checks that it is the one
// the window showed and still open, lets degistir work out the new values (it throws to refuse),
// writes them and records the change.
int satiriDegistir(
    Veritabani &vt, const char *metot, const BakiyeIstegi &istek,
    const std::function<SatirDegerleri(const SatirDegerleri &, double teslim)> &degistir)
{
    // The method name becomes the log's islem value, so bakiyeSil is logged as BakiyeDuzenle.
    const QLatin1StringView m(metot);
    kaliciIslem(vt, [&] {
        // Taken before it is read, so that two changes of one line follow each other.
        vt.degistir("UPDATE siparis_satirlari SET aktar = aktar WHERE sirano = ?",
                    qint64(istek.satir));
        VtKomutu &k = vt.sorgula("SELECT stokno, miktar, teslimedilen, kalan, birimfiyat,"
                                 " indirimorani1 FROM siparis_satirlari WHERE sirano = ?",
                                 qint64(istek.satir));
        if (!k.sonraki())
            throw MetotHatasi(
                u"%1: %2 numaralı sipariş satırı bulunamadı"_s.arg(m).arg(istek.satir));
        const qint64 stokno = k.tamsayi("stokno");
        const double teslim = k.ondalik("teslimedilen");
        const SatirDegerleri eski {k.ondalik("miktar"), k.ondalik("kalan"), k.ondalik("birimfiyat"),
                                   k.ondalik("indirimorani1")};
        // Either check is skipped when its value is 0. A non-zero stokHareketi must equal the
        // line's own sirano, and a non-zero stokno must equal the line's stock.
        if ((istek.stokHareketi != 0 && istek.stokHareketi != istek.satir) ||
            (istek.stokno != 0 && istek.stokno != stokno))
            throw MetotHatasi(u"%1: satır değişmiş; listeyi yenileyip tekrar deneyin"_s.arg(m));
        // A closed line (kalan 0 or below) cannot be changed again, so a repeated deletion is
        // refused.
        if (eski.kalan <= 0)
            throw MetotHatasi(u"%1: bu satırın açık bakiyesi yok"_s.arg(m));

        // A refusal thrown by degistir aborts the transaction before either write.
        const SatirDegerleri yeni = degistir(eski, teslim);
        vt.degistir("UPDATE siparis_satirlari SET miktar = ?, kalan = ?, birimfiyat = ?,"
                    " indirimorani1 = ? WHERE sirano = ?",
                    yeni.miktar, yeni.kalan, yeni.fiyat, yeni.indirim, qint64(istek.satir));
        vt.degistir("INSERT INTO bakiye_degisiklikleri (satir, tarih, kullanici_no, islem,"
                    " eski_miktar, yeni_miktar, eski_kalan, yeni_kalan, eski_fiyat, yeni_fiyat,"
                    " eski_indirim, yeni_indirim) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    qint64(istek.satir), simdi(), qint64(istek.kullanici), QString(m), eski.miktar,
                    yeni.miktar, eski.kalan, yeni.kalan, eski.fiyat, yeni.fiyat, eski.indirim,
                    yeni.indirim);
    });
    // Always 1: every failure leaves by an exception.
    return 1;
}

} // namespace

int bakiyeSil(Veritabani &vt, const BakiyeIstegi &istek)
{
    // Keeps the ordered quantity and only closes the balance. The line then disappears from
    // bakiyeler, whose query needs kalan above 0.
    return satiriDegistir(vt, "BakiyeDuzenle", istek, [](SatirDegerleri s, double) {
        s.kalan = 0;
        return s;
    });
}

int bakiyeDegistir(Veritabani &vt, const BakiyeIstegi &istek)
{
    // Example: a line with miktar 10, 4 delivered and kalan 6. Staff setting a balance of 8 give
    // miktar max(10, 12) = 12. A balance of 2 leaves miktar at 10 with kalan 2. miktar never
    // shrinks.
    return satiriDegistir(vt, "BakiyeDegistir", istek, [&](SatirDegerleri s, double teslim) {
        const double bakiye = istek.bakiye;
        if (!std::isfinite(bakiye) || bakiye < 0 || bakiye > sepetEnCokMiktar)
            throw MetotHatasi(u"BakiyeDegistir: yeni bakiye 0 ile %1 arasında olmalı"_s.arg(
                sepetEnCokMiktar, 0, 'f', 0));
        // Dealers may only lower the balance or keep it, while staff may also raise it.
        if (!istek.personel && bakiye > s.kalan)
            throw MetotHatasi(
                u"BakiyeDegistir: bakiye yalnızca azaltılabilir; daha fazlası için sepetten "
                "sipariş veriniz"_s);
        s.kalan = bakiye;
        s.miktar = std::max(s.miktar, teslim + bakiye);
        return s;
    });
}

int bakiyeFiyatDegistir(Veritabani &vt, const BakiyeIstegi &istek)
{
    // Only the price and the discount change; quantity and balance stay. A discount of exactly 0
    // or 100 is accepted.
    return satiriDegistir(vt, "BakiyeFiyatDegistir", istek, [&](SatirDegerleri s, double) {
        if (!std::isfinite(istek.fiyat) || istek.fiyat < 0)
            throw MetotHatasi(u"BakiyeFiyatDegistir: fiyat negatif olamaz"_s);
        if (!std::isfinite(istek.indirim) || istek.indirim < 0 || istek.indirim > 100)
            throw MetotHatasi(u"BakiyeFiyatDegistir: indirim 0 ile 100 arasında olmalı"_s);
        s.fiyat = istek.fiyat;
        s.indirim = istek.indirim;
        return s;
    });
}

// --- the methods ---

namespace {

// Narrows the call's integer parameter to int.
int tamsayi(const Cagri &c, std::string_view ad)
{
    return static_cast<int>(c.tamsayi(ad));
}

// Whose view the caller gets (seller's notes, staff columns). A call without a session reaches
// this only where the installation serves old clients; it gets a dealer's view.
const Arayan &gorunum(Cagri &c)
{
    static const Arayan bayi;
    const Arayan *a = c.arayanVarsa();
    return a ? *a : bayi;
}

void OncekiSiparisler2(Cagri &c)
{
    // This view uses personel() for the seller's note, while the line listings below use
    // personelGorunumu() for the staff columns.
    const int carino = c.cariIcin(tamsayi(c, "carino"));
    c.sonucYaz(oncekiSiparisler(c.vt(), carino, gorunum(c).personel()));
}

void SiparisAyrintisi(Cagri &c)
{
    const int carino = c.cariIcin(tamsayi(c, "carino"));
    c.sonucYaz(
        siparisAyrintisi(c.vt(), carino, tamsayi(c, "idnosu"), gorunum(c).personelGorunumu()));
}

// The order alone says whose it is: callers send 0 as carino. An order of another account and
// one that does not exist are refused alike, so that no one learns which orders exist.
void SiparisAytintisiDip(Cagri &c)
{
    // The account check runs before the existence check, with 0 when the order is missing, so both
    // cases take the same path through cariIcin.
    const int idno = tamsayi(c, "siranosu");
    const std::optional<int> carino = siparisinCarisi(c.vt(), idno);
    c.cariIcin(carino.value_or(0));
    if (!carino)
        throw MetotHatasi(u"SiparisAytintisiDip: %1 numaralı sipariş bulunamadı"_s.arg(idno));
    c.sonucYaz(Nesne(siparisDipAyrintisi(c.vt(), idno, gorunum(c).personel())));
}

void TumSiparislerVer(Cagri &c)
{
    const int carino = c.cariIcin(tamsayi(c, "carino"));
    c.sonucYaz(tumSiparisler(c.vt(), carino, tamsayi(c, "stokno"), gorunum(c).personelGorunumu()));
}

void BakiyelerVer(Cagri &c)
{
    const int carino = c.cariIcin(tamsayi(c, "carino"));
    c.sonucYaz(bakiyeler(c.vt(), carino, gorunum(c).personelGorunumu()));
}

// The line a change names, for an account the caller may act for. Whose line it is comes from
// the store; the session record the client sends is not read. A line of another account and one
// that does not exist are refused alike.
BakiyeIstegi bakiyeIstegi(Cagri &c)
{
    // c.arayan() supplies the user number logged with the change and the staff flag that lets a
    // balance be raised.
    const Arayan &arayan = c.arayan();
    BakiyeIstegi i;
    i.satir = tamsayi(c, "sepetsirano");
    // The siparissirano parameter is compared by satiriDegistir with the line's own sirano.
    i.stokHareketi = tamsayi(c, "siparissirano");
    i.stokno = tamsayi(c, "stokno");
    i.bakiye = c.ondalik("Bakiye");
    i.kullanici = arayan.kullaniciNo;
    i.personel = arayan.personel();
    // The account comes from the line in the store; a missing line gives 0.
    c.cariIcin(siparisSatirininCarisi(c.vt(), i.satir).value_or(0));
    return i;
}

void BakiyeDuzenle(Cagri &c)
{
    c.sonucYaz(qint64(bakiyeSil(c.vt(), bakiyeIstegi(c))));
}

void BakiyeDegistir(Cagri &c)
{
    c.sonucYaz(qint64(bakiyeDegistir(c.vt(), bakiyeIstegi(c))));
}

// Staff of type 2 only.
void BakiyeFiyatDegistir(Cagri &c)
{
    // Both checks come before bakiyeIstegi, so a refused caller never looks up the line. The
    // refusal is also logged with the caller's user number and type.
    c.personelGerekli();
    if (const Arayan &a = c.arayan(); a.musteriTipi != 2) {
        qWarning("yetkisiz çağrı: BakiyeFiyatDegistir, kullanıcı %d (tip %d)", a.kullaniciNo,
                 a.musteriTipi);
        throw MetotHatasi(
            u"BakiyeFiyatDegistir: fiyatı yalnızca yetkili personel değiştirebilir"_s);
    }
    BakiyeIstegi i = bakiyeIstegi(c);
    // The price and discount are read only after the caller has passed both checks; satiriDegistir
    // then validates them.
    i.fiyat = c.ondalik("fiyat");
    i.indirim = c.ondalik("ind");
    c.sonucYaz(qint64(bakiyeFiyatDegistir(c.vt(), i)));
}

} // namespace

// Ties each method number to its handler in the dispatcher.
void siparisGecmisiYontemleriniKaydet(Dagitici &d)
{
    d.kaydet(MetotNo::OncekiSiparisler2, OncekiSiparisler2);
    d.kaydet(MetotNo::SiparisAyrintisi, SiparisAyrintisi);
    d.kaydet(MetotNo::SiparisAytintisiDip, SiparisAytintisiDip);
    d.kaydet(MetotNo::TumSiparislerVer, TumSiparislerVer);
    d.kaydet(MetotNo::BakiyelerVer, BakiyelerVer);
    d.kaydet(MetotNo::BakiyeDuzenle, BakiyeDuzenle);
    d.kaydet(MetotNo::BakiyeDegistir, BakiyeDegistir);
    d.kaydet(MetotNo::BakiyeFiyatDegistir, BakiyeFiyatDegistir);
}
