/*
 * Serves account statements, carried-over balances, account balances, invoice lines and totals,
 * and collection lines to callers of the method dispatcher. Each handler reads its arguments from
 * a Cagri, passes the account through cariIcin before touching data, runs one or more queries on
 * the shared Veritabani and writes one BellekTablo or value back with sonucYaz. Tables are built
 * by TabloYapici, which takes cells one after another, so each row must append exactly one cell
 * per declared column, in declaration order. Stored dates are text in yyyy-MM-dd form; dates sent
 * by callers are day counts from gunSifir.
 */
#include "sunucu/ekstre.h"

#include <cmath>

#include <QDateTime>

#include "ortak/cariekstre.h"
#include "sunucu/dagitici.h"
#include "sunucu/tabloyapici.h"

using namespace Qt::StringLiterals;

namespace {

// Open bounds used by cariEkstresi when a date is invalid; enGecTarih is also the last day tarih
// accepts and the end date for cariBakiyesi.
const QDate enErkenTarih(1, 1, 1);
const QDate enGecTarih(9999, 12, 31);
const QDate gunSifir(1899, 12, 30); // day 0 of the day-count dates

// Passes the amount through Kurus and back, so every stored result is kept to the kuruş.
double kurusla(double tutar)
{
    return KurustanTutar(Kurus(tutar));
}

QDate vtTarihi(const QString &metin)
{
    // Only the first ten characters are read, so a stored value with a time after the date still
    // reads, and the time is dropped.
    return QDate::fromString(metin.left(10), u"yyyy-MM-dd"_s);
}

QString vtTarihMetni(QDate tarih)
{
    // Writes the same form vtTarihi reads; as text, this form sorts in date order, and the tarih
    // comparisons in the queries rely on that.
    return tarih.toString(u"yyyy-MM-dd"_s);
}

// A date cell; a stored date that does not read is null.
void tarihYaz(TabloYapici &t, const QString &metin)
{
    const QDate tarih = vtTarihi(metin);
    if (tarih.isValid())
        t.zaman(QDateTime(tarih, QTime(0, 0), Qt::UTC));
    else
        t.bos();
}

// Shared by cariEkstresi and devredenBakiye, so a heading row and the statement rows have the same
// columns.
TabloYapici ekstreTablosu()
{
    return TabloYapici({
        {u"CARINO"_s, DbxTipi::Int32},
        {u"TARIH"_s, DbxTipi::Date},
        {u"TURADI"_s, DbxTipi::WideString},
        {u"EVRAK"_s, DbxTipi::WideString},
        {u"BORC"_s, DbxTipi::Double},
        {u"ALACAK"_s, DbxTipi::Double},
        {u"KUR"_s, DbxTipi::WideString},
        {u"BAKIYE"_s, DbxTipi::Double},
        {u"D"_s, DbxTipi::WideString},
        {u"IDNO"_s, DbxTipi::Int32},
        {u"ACIKLAMA"_s, DbxTipi::WideString},
    });
}

} // namespace

// An invalid ilk or son widens the range to enErkenTarih or enGecTarih, so a missing date means no
// limit on that side.
BellekTablo cariEkstresi(Veritabani &vt, int carino, QDate ilk, QDate son)
{
    TabloYapici t = ekstreTablosu();
    VtKomutu &k =
        vt.sorgula("SELECT carino, tarih, turadi, evrak, borc, alacak, kur, idno, aciklama "
                   "FROM cari_hareketler WHERE carino = ? AND tarih >= ? AND tarih <= ? "
                   "ORDER BY tarih, idno",
                   qint64(carino), vtTarihMetni(ilk.isValid() ? ilk : enErkenTarih),
                   vtTarihMetni(son.isValid() ? son : enGecTarih));
    while (k.sonraki()) {
        t.tamsayi(k.tamsayi(0));
        tarihYaz(t, k.metin(1));
        t.metin(k.metin(2)).metin(k.metin(3)).ondalik(k.ondalik(4)).ondalik(k.ondalik(5));
        // BAKIYE and D get 0 and a blank here because the query has no balance. The finished table
        // goes to EkstreBakiyeHesapla, which is why the rows are ordered by tarih and then idno.
        t.metin(k.metin(6)).ondalik(0).metin(u" ").tamsayi(k.tamsayi(7)).metin(k.metin(8));
    }
    BellekTablo ekstre = t.bitir();
    EkstreBakiyeHesapla(ekstre);
    return ekstre;
}

namespace {

// The sums of the account's movements up to and including the day son; sayi counts them.
EkstreToplami hareketToplami(Veritabani &vt, int carino, QDate son, qsizetype *sayi = nullptr)
{
    EkstreToplami toplam;
    VtKomutu &k = vt.sorgula("SELECT borc, alacak FROM cari_hareketler WHERE carino = ? AND "
                             "tarih <= ?",
                             qint64(carino), vtTarihMetni(son));
    // Counts the rows as they are summed, so a caller can tell "no movements" from "movements that
    // net to zero".
    qsizetype n = 0;
    for (; k.sonraki(); ++n)
        toplam.ekle(k.ondalik(0), k.ondalik(1));
    if (sayi)
        *sayi = n;
    return toplam;
}

} // namespace

BellekTablo devredenBakiye(Veritabani &vt, int carino, QDate tarih)
{
    TabloYapici t = ekstreTablosu();
    qsizetype onceki = 0;
    // Sums everything before the given day, because the statement for that day starts with the day
    // itself.
    const qint64 bakiye = hareketToplami(vt, carino, tarih.addDays(-1), &onceki).bakiye();
    // The row is written whenever earlier movements exist, even if they net to zero. With none,
    // the table has columns but no rows.
    if (onceki > 0) {
        t.tamsayi(carino).zaman(QDateTime(tarih, QTime(0, 0), Qt::UTC));
        t.metin(u"Devreden Bakiye").metin(QString());
        // A positive balance goes to BORC and a negative one to ALACAK as its magnitude. For
        // example, bakiye -12550 gives BORC KurustanTutar(0) and ALACAK KurustanTutar(12550),
        // while BAKIYE keeps the signed value.
        t.ondalik(KurustanTutar(std::max<qint64>(bakiye, 0)));
        t.ondalik(KurustanTutar(bakiye < 0 ? -bakiye : 0));
        // IDNO is 0 because this row stands for no single movement.
        t.metin(u"TL").ondalik(KurustanTutar(bakiye)).metin(BakiyeIsareti(bakiye)).tamsayi(0);
        t.metin(u"%1 öncesinden devreden bakiye"_s.arg(tarih.toString(u"dd.MM.yyyy"_s)));
    }
    return t.bitir();
}

qint64 cariBakiyesi(Veritabani &vt, int carino)
{
    return hareketToplami(vt, carino, enGecTarih).bakiye();
}

std::optional<int> hareketCarisi(Veritabani &vt, int idno)
{
    const VtDeger carino =
        vt.tekDeger("SELECT carino FROM cari_hareketler WHERE idno = ?", qint64(idno));
    // An empty VtDeger means no movement has this idno, which the caller sees as nullopt.
    if (std::holds_alternative<std::monostate>(carino))
        return std::nullopt;
    return static_cast<int>(vtTamsayi(carino));
}

FaturaSatiriTutari faturaSatiriHesapla(const FaturaSatiriGirdisi &g)
{
    // Discounts compound rather than add. For 10 and 5, kalan = 0.9 × 0.95 = 0.855, a 14.5% total
    // discount.
    double kalan = 1; // what the discounts leave of the amount
    for (const double oran : g.indirim)
        kalan *= 1 - oran / 100;
    FaturaSatiriTutari s;
    // The TL side converts the unit price by kurTl first, and every later step works on
    // kuruş-rounded values. For example, price 10, kurTl 1, miktar 3, discounts 10 and 5, no
    // masraf, kdv 20 gives tlTutar 30, toplamIndirim 4.35, netTlTutar 25.65 and tlVergi 5.13.
    s.tlBirimFiyat = kurusla(g.birimFiyat * g.kurTl);
    s.tlTutar = kurusla(g.miktar * s.tlBirimFiyat);
    s.toplamIndirim = kurusla(s.tlTutar - s.tlTutar * kalan);
    // masraf is taken as a TL amount; the foreign-currency side divides it by kurTl.
    s.toplamMasraf = kurusla(g.masraf);
    s.netTlTutar = kurusla(s.tlTutar - s.toplamIndirim + s.toplamMasraf);
    // A zero quantity gives net unit prices of 0 instead of dividing by zero.
    s.netTlBirimFiyat = g.miktar != 0 ? kurusla(s.netTlTutar / g.miktar) : 0;
    s.tlVergi = kurusla(s.netTlTutar * g.kdv / 100);

    s.dovizBirimFiyat = g.birimFiyat;
    s.dovizTutar = kurusla(g.miktar * g.birimFiyat);
    s.dovizIndirim = kurusla(s.dovizTutar - s.dovizTutar * kalan);
    // With no positive rate, the foreign-currency expense is 0.
    s.dovizMasraf = g.kurTl > 0 ? kurusla(g.masraf / g.kurTl) : 0;
    s.netDovizTutar = kurusla(s.dovizTutar - s.dovizIndirim + s.dovizMasraf);
    s.netDovizBirimFiyat = g.miktar != 0 ? kurusla(s.netDovizTutar / g.miktar) : 0;
    s.dovizVergi = kurusla(s.netDovizTutar * g.kdv / 100);
    return s;
}

void FaturaToplami::ekle(const FaturaSatiriTutari &s)
{
    // Each sum kept to the kuruş, so that it equals the sum of what the lines show.
    const auto topla = [](double &toplam, double tutar) {
        toplam = KurustanTutar(Kurus(toplam) + Kurus(tutar));
    };
    topla(toplam, s.tlTutar);
    topla(toplamIndirim, s.toplamIndirim);
    topla(matrah, s.netTlTutar);
    topla(kdvTutar, s.tlVergi);
    // Recomputed from the rounded sums after every line, so kdvDahil always equals matrah plus
    // kdvTutar exactly.
    kdvDahil = KurustanTutar(Kurus(matrah) + Kurus(kdvTutar));
}

BellekTablo faturaSatirlari(Veritabani &vt, int carino, int idno)
{
    constexpr DbxTipi M = DbxTipi::WideString, O = DbxTipi::Double, T = DbxTipi::Date,
                      S = DbxTipi::Int32;
    TabloYapici t({
        // shown
        {u"OEMNO"_s, M},
        {u"STOKADI"_s, M},
        {u"FINISHKOD"_s, M},
        {u"MARKA"_s, M},
        {u"MODEL"_s, M},
        {u"ANAGRUP"_s, M},
        {u"BIRIM"_s, M},
        {u"STOKHAR_MIKTAR"_s, O},
        {u"STOKHAR_TLBIRIMFIYATI"_s, O},
        {u"STOKHAR_TLTUTAR"_s, O},
        {u"STOKHAR_INDIRIM1"_s, O},
        {u"STOKHAR_INDIRIM2"_s, O},
        {u"KDV"_s, O},
        {u"STOKHAR_TOPLAMINDIRIM"_s, O},
        {u"STOKHAR_TOPLAMMASRAF"_s, O},
        {u"STOKHAR_NETTLBIRIMFIYATI"_s, O},
        {u"STOKHAR_NETTLTUTAR"_s, O},
        // hidden
        {u"OZELKOD"_s, M},
        {u"BARKOD"_s, M},
        {u"STOKHAR_HAREKETTARIHI"_s, T},
        {u"STOKHAR_HAREKETTIPI2"_s, M},
        {u"EVRAKNO"_s, M},
        {u"STOKHAR_TLVERGI"_s, O},
        {u"IRSALIYEEVRAKNO"_s, M},
        {u"STOKHAR_IRSTARIHI"_s, T},
        {u"SATIRACIKLMASI"_s, M},
        {u"STOKHAR_SAAT"_s, M},
        {u"STOKHAR_VADE"_s, S},
        {u"SIPARISEVRAKNO"_s, M},
        {u"SIPARISTARIHI"_s, T},
        {u"IRSALIYETIP2"_s, M},
        // not shown
        {u"STOKHAR_INDIRIM3"_s, O},
        {u"STOKHAR_INDIRIM4"_s, O},
        {u"STOKHAR_INDIRIM5"_s, O},
        {u"STOKHAR_INDIRIM6"_s, O},
        {u"STOKHAR_INDIRIM7"_s, O},
        {u"STOKHAR_INDIRIM8"_s, O},
        {u"STOKHAR_DOVIZBIRIMFIYATI"_s, O},
        {u"STOKHAR_DOVIZVERGI"_s, O},
        {u"STOKHAR_DOVIZTUTAR"_s, O},
        {u"STOKHAR_PARTI"_s, M},
        {u"STOKHAR_BEDEN"_s, M},
        {u"STOKHAR_RENK"_s, M},
        {u"STOKHAR_MASRAF1"_s, O},
        {u"STOKHAR_MASRAF2"_s, O},
        {u"STOKHAR_DOVIZTOPLAMINDIRIM"_s, O},
        {u"STOKHAR_DOVIZTOPLAMMASRAF"_s, O},
        {u"STOKHAR_NETDOVIZBIRIMFIYATI"_s, O},
        {u"STOKHAR_NETDOVIZTUTAR"_s, O},
        {u"STOKHAR_KURTL"_s, O},
        {u"SIPARISTIPI"_s, M},
        {u"IRSALIYETIPINO"_s, S},
        {u"STOKCARIKOD"_s, M},
        {u"SUBE_NO"_s, S},
        {u"STOKHAR_CARINO"_s, S},
        {u"KUR_KURSIMGE"_s, M},
        {u"SATICIADI"_s, M},
        {u"URETICIKODU"_s, M},
        {u"DPKOD"_s, M},
        {u"ENADI"_s, M},
        {u"PKOD"_s, M},
        {u"BELGENO"_s, M},
        {u"IDNO"_s, S},
    });
    // The join through cari_hareketler with h.carino means an invoice of another account yields no
    // rows. The LEFT JOIN keeps lines whose stock record is missing, and the subquery picks the
    // barcode with the lowest barkodno.
    VtKomutu &k = vt.sorgula(
        "SELECT s.miktar, s.birimfiyat, f.kurtl, s.indirim1, s.indirim2, s.indirim3, s.masraf,"
        "       s.kdv, k.oemno, k.adi, k.finishkod, k.marka, k.model, k.anagrup, k.birim,"
        "       k.ozelkod, (SELECT b.barkod FROM barkodlar b WHERE b.stokno = s.stokno"
        "                   ORDER BY b.barkodno LIMIT 1) AS barkod,"
        "       f.tarih, f.tipi, f.evrakno, f.irsaliye_no, f.irsaliye_tarihi, s.aciklama, f.vade,"
        "       f.siparis_evrakno, f.siparis_tarihi, f.irsaliye_tipi, k.renk, k.beden, f.kur,"
        "       c.carikod, h.carino, f.satici_adi, k.ureticikodu, k.dpkod, k.pkod, f.idno "
        "FROM fatura_satirlari s "
        "JOIN faturalar f ON f.idno = s.idno "
        "JOIN cari_hareketler h ON h.idno = f.idno "
        "JOIN cariler c ON c.carino = h.carino "
        "LEFT JOIN stoklar k ON k.stokno = s.stokno "
        "WHERE h.carino = ? AND f.idno = ? ORDER BY s.sirano",
        qint64(carino), qint64(idno));
    while (k.sonraki()) {
        FaturaSatiriGirdisi g;
        g.miktar = k.ondalik("miktar");
        g.birimFiyat = k.ondalik("birimfiyat");
        g.kurTl = k.ondalik("kurtl");
        g.indirim[0] = k.ondalik("indirim1");
        g.indirim[1] = k.ondalik("indirim2");
        g.indirim[2] = k.ondalik("indirim3");
        g.masraf = k.ondalik("masraf");
        g.kdv = k.ondalik("kdv");
        const FaturaSatiriTutari s = faturaSatiriHesapla(g);
        // Read once because each is written into two columns.
        const QString zaman = k.metin("tarih");
        const QString evrakno = k.metin("evrakno");

        // These seven fields fill the first seven columns in their declared order.
        for (const char *alan : {"oemno", "adi", "finishkod", "marka", "model", "anagrup", "birim"})
            t.metin(k.metin(alan));
        t.ondalik(g.miktar).ondalik(s.tlBirimFiyat).ondalik(s.tlTutar).ondalik(g.indirim[0]);
        t.ondalik(g.indirim[1]).ondalik(g.kdv).ondalik(s.toplamIndirim).ondalik(s.toplamMasraf);
        t.ondalik(s.netTlBirimFiyat).ondalik(s.netTlTutar);

        t.metin(k.metin("ozelkod")).metin(k.metin("barkod"));
        tarihYaz(t, zaman);
        t.metin(k.metin("tipi")).metin(evrakno).ondalik(s.tlVergi).metin(k.metin("irsaliye_no"));
        tarihYaz(t, k.metin("irsaliye_tarihi"));
        // Characters 11 to 15 of the stored date text become STOKHAR_SAAT; a stored value with no
        // time gives an empty string.
        t.metin(k.metin("aciklama")).metin(zaman.mid(11, 5)).tamsayi(k.tamsayi("vade"));
        t.metin(k.metin("siparis_evrakno"));
        tarihYaz(t, k.metin("siparis_tarihi"));
        t.metin(k.metin("irsaliye_tipi"));

        // STOKHAR_INDIRIM3 gets the third discount; INDIRIM4 to INDIRIM8 are always 0.
        t.ondalik(g.indirim[2]).ondalik(0).ondalik(0).ondalik(0).ondalik(0).ondalik(0);
        t.ondalik(s.dovizBirimFiyat).ondalik(s.dovizVergi).ondalik(s.dovizTutar);
        t.metin(QString()).metin(k.metin("beden")).metin(k.metin("renk"));
        // STOKHAR_MASRAF1 carries the whole expense and STOKHAR_MASRAF2 is 0.
        t.ondalik(s.toplamMasraf).ondalik(0).ondalik(s.dovizIndirim).ondalik(s.dovizMasraf);
        t.ondalik(s.netDovizBirimFiyat).ondalik(s.netDovizTutar).ondalik(g.kurTl);
        // SIPARISTIPI, IRSALIYETIPINO and SUBE_NO are fixed values, not read from the database.
        t.metin(u"TOPTAN").tamsayi(1).metin(k.metin("carikod")).tamsayi(0);
        t.tamsayi(k.tamsayi("carino")).metin(k.metin("kur")).metin(k.metin("satici_adi"));
        t.metin(k.metin("ureticikodu")).metin(k.metin("dpkod")).metin(QString());
        // BELGENO repeats the invoice's evrakno.
        t.metin(k.metin("pkod")).metin(evrakno).tamsayi(k.tamsayi("idno"));
    }
    return t.bitir();
}

BellekTablo faturaToplamlari(Veritabani &vt, int carino, int idno)
{
    TabloYapici t({
        {u"TOPLAM"_s, DbxTipi::Double},
        {u"TOPLAMINDIRIM"_s, DbxTipi::Double},
        {u"MATRAH"_s, DbxTipi::Double},
        {u"KDVTUTAR"_s, DbxTipi::Double},
        {u"KDVDAHIL"_s, DbxTipi::Double},
    });
    // Returns the totals stored with the invoice rather than recomputing them from its lines.
    VtKomutu &k = vt.sorgula("SELECT f.toplam, f.toplamindirim, f.matrah, f.kdvtutar, f.kdvdahil "
                             "FROM faturalar f JOIN cari_hareketler h ON h.idno = f.idno "
                             "WHERE h.carino = ? AND f.idno = ?",
                             qint64(carino), qint64(idno));
    while (k.sonraki()) {
        // The five selected columns are in the same order as the table's columns.
        for (int i = 0; i < 5; ++i)
            t.ondalik(k.ondalik(i));
    }
    return t.bitir();
}

BellekTablo tahsilatSatirlari(Veritabani &vt, int carino, int idno)
{
    TabloYapici t({
        {u"Tarih"_s, DbxTipi::Date},
        {u"Türü"_s, DbxTipi::WideString},
        {u"Cins"_s, DbxTipi::WideString},
        {u"Vade"_s, DbxTipi::Date},
        {u"Tutar"_s, DbxTipi::Double},
        {u"Açıklama"_s, DbxTipi::WideString},
        {u"EvrakNo"_s, DbxTipi::WideString},
        {u"Ref"_s, DbxTipi::WideString},
        {u"Saat"_s, DbxTipi::WideString},
        {u"Kur"_s, DbxTipi::WideString},
        {u"KurTL"_s, DbxTipi::Double},
        {u"Döviz Tutar"_s, DbxTipi::Double},
    });
    VtKomutu &k = vt.sorgula("SELECT t.tarih, t.turu, t.cins, t.vade, t.tutar, t.aciklama,"
                             "       t.evrakno, t.ref, t.saat, t.kur, t.kurtl "
                             "FROM tahsilatlar t JOIN cari_hareketler h ON h.idno = t.idno "
                             "WHERE h.carino = ? AND t.idno = ? ORDER BY t.sirano",
                             qint64(carino), qint64(idno));
    while (k.sonraki()) {
        tarihYaz(t, k.metin(0));
        t.metin(k.metin(1)).metin(k.metin(2));
        tarihYaz(t, k.metin(3));
        const double tutar = k.ondalik(4);
        const double kurTl = k.ondalik(10);
        t.ondalik(tutar).metin(k.metin(5)).metin(k.metin(6)).metin(k.metin(7)).metin(k.metin(8));
        // Döviz Tutar is derived from the TL amount; tutar 350 at kurTl 35 gives 10, and a rate
        // that is not positive gives 0.
        t.metin(k.metin(9)).ondalik(kurTl).ondalik(kurTl > 0 ? kurusla(tutar / kurTl) : 0);
    }
    return t.bitir();
}

namespace {

int tamsayi(const Cagri &c, std::string_view ad)
{
    return static_cast<int>(c.tamsayi(ad));
}

// A date sent as a day count (the fraction is the time of day, not looked at).
QDate tarih(const Cagri &c, std::string_view ad)
{
    const double gun = c.ondalik(ad);
    // The negated form also refuses NaN. Day 0 is gunSifir and the last accepted day is
    // enGecTarih, so the result is always a valid date, and CariEkstreVer2 never reaches the
    // open-bound fallback in cariEkstresi.
    if (!(gun >= 0 && gun < double(gunSifir.daysTo(enGecTarih) + 1)))
        throw MetotHatasi(u"%1: '%2' geçerli bir tarih değil"_s.arg(
            c.metotAdi(), QString::fromLatin1(ad.data(), qsizetype(ad.size()))));
    // floor drops the time of day, so 1.75 is the day after gunSifir.
    return gunSifir.addDays(static_cast<qint64>(std::floor(gun)));
}

void CariEkstreVer(Cagri &c)
{
    const int carino = c.cariIcin(tamsayi(c, "carino"));
    c.sonucYaz(cariEkstresi(c.vt(), carino));
}

void CariEkstreVer2(Cagri &c)
{
    const int carino = c.cariIcin(tamsayi(c, "carino"));
    const QDate ilk = tarih(c, "TARIH1"), son = tarih(c, "TARIH2");
    c.sonucYaz(cariEkstresi(c.vt(), carino, ilk, son));
}

void CariEkstreVer2Baslik(Cagri &c)
{
    const int carino = c.cariIcin(tamsayi(c, "carino"));
    const QDate gun = tarih(c, "tarih1");
    c.sonucYaz(devredenBakiye(c.vt(), carino, gun));
}

// The account of the movement idnosu names, when the caller may act for it. A movement of an
// account he may not act for, and one that does not exist, are refused alike (whatever account
// the call names besides), so that no one learns which movements exist.
int hareketIcin(Cagri &c)
{
    return c.cariIcin(hareketCarisi(c.vt(), tamsayi(c, "idnosu")).value_or(0));
}

void FaturaGetir(Cagri &c)
{
    const int carino = c.cariIcin(tamsayi(c, "carino"));
    // Called only for its access check. The named account and the movement's account are both
    // checked, and the query then needs them to match.
    hareketIcin(c);
    c.sonucYaz(faturaSatirlari(c.vt(), carino, tamsayi(c, "idnosu")));
}

// A document named by its movement alone: answered for the movement's own account.
template<class Oku> void hareketBelgesi(Cagri &c, Oku oku)
{
    // Using the movement's own account makes the query's carino condition match that movement.
    const int carino = hareketIcin(c);
    c.sonucYaz(oku(c.vt(), carino, tamsayi(c, "idnosu")));
}

void FaturaAltGetir(Cagri &c)
{
    hareketBelgesi(c, faturaToplamlari);
}

void Tahsilat(Cagri &c)
{
    hareketBelgesi(c, tahsilatSatirlari);
}

void CariDurumVer(Cagri &c)
{
    const int carino = c.cariIcin(tamsayi(c, "carino"));
    // Sends the account's balance over all its movements, through BakiyeSayisi.
    c.sonucYaz(BakiyeSayisi(cariBakiyesi(c.vt(), carino)));
}

} // namespace

// The handlers above are reachable only through the method numbers registered here.
void ekstreYontemleriniKaydet(Dagitici &d)
{
    d.kaydet(MetotNo::CariEkstreVer, CariEkstreVer);
    d.kaydet(MetotNo::CariEkstreVer2, CariEkstreVer2);
    d.kaydet(MetotNo::CariEkstreVer2Baslik, CariEkstreVer2Baslik);
    d.kaydet(MetotNo::FaturaGetir, FaturaGetir);
    d.kaydet(MetotNo::FaturaAltGetir, FaturaAltGetir);
    d.kaydet(MetotNo::Tahsilat, Tahsilat);
    d.kaydet(MetotNo::CariDurumVer, CariDurumVer);
}
