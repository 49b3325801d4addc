/*
 * Serves staff their account selection: the rows of the accounts a caller may act for, and three
 * PDF reports about them. Each registered method checks for staff and reads its arguments from
 * Cagri, then calls a public function. That function narrows the accounts with kapsam's condition
 * and its values, runs its queries through Veritabani, and fills a TabloYapici or a PdfBelgesi.
 * durumlar drives the query's state columns, the state filter and the button counts, but
 * cariTablosu names the six states and their columns itself, so the two must change together.
 */
#include "sunucu/cariler.h"

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <QLocale>

#include "ortak/bicim.h"
#include "ortak/metin.h"
#include "sunucu/dagitici.h"
#include "sunucu/pdfbelgesi.h"
#include "sunucu/tabloyapici.h"

using namespace Qt::StringLiterals;

namespace {

// Order states 2 to 7 as the rows and the reports name them.
struct Durum
{
    // The state number as stored in siparisler.durum and matched in every lookup below.
    int no;
    // Column alias in cariSorgusu's order subquery; durumdakiCariler filters on o.<kolon>, so it
    // must be a plain SQL name.
    const char *kolon;
    const char16_t *adi;
    void (TTusSonuclari::*sayiYaz)(const int &); // its count on the buttons
};
// Six entries in state order 2 to 7. State 1, a filled basket, is not an order state and is
// handled apart through ilkDurum.
constexpr std::array<Durum, 6> durumlar {{
    {2, "alindi", u"Alındı", &TTusSonuclari::setAlindi},
    {3, "onaylandi", u"Onaylandı", &TTusSonuclari::setOnaylandi},
    {4, "goruldu", u"Görüldü", &TTusSonuclari::setGoruldu},
    {5, "parcalihazirlandi", u"Eksik Hazırlandı", &TTusSonuclari::setParcaliHazirlandi},
    {6, "hazirlandi", u"Hazırlandı", &TTusSonuclari::setHazirlandi},
    {7, "sevkedildi", u"Sevk Edildi", &TTusSonuclari::setSevkEdildi},
}};
// The bounds that CariSepetVer checks; 1 stands for a filled basket, not an order state.
constexpr int ilkDurum = 1, sonDurum = 7;

// Gives the name of a state in the summary's open orders; a number missing from durumlar, say 9,
// prints as "9".
QString durumAdi(int no)
{
    for (const Durum &d : durumlar) {
        if (d.no == no)
            return QString::fromUtf16(d.adi);
    }
    return QString::number(no);
}

// The accounts a caller may act for, as a condition on cariler c and its parameters: every
// account for type 2; for a representative the ones he serves and his home account.
struct Kapsam
{
    // Condition with three ? placeholders, filled in order by degerler. Callers append " AND …"
    // and push matching values in the same order.
    std::string kosul;
    std::vector<VtDeger> degerler;
};

// The first value is 1 only for type 2, which makes the OR true for every active account. A
// representative with saticiNo 12 and carino 305 gets {0, 12, 305}: the accounts with satici_no
// 12, plus account 305. Inactive accounts are out for everyone.
Kapsam kapsam(const Arayan &a)
{
    return {"c.aktif = 1 AND (? = 1 OR c.satici_no = ? OR c.carino = ?)",
            {qint64(a.musteriTipi == 2 ? 1 : 0), qint64(a.saticiNo), qint64(a.carino)}};
}

// The command belongs to vt and is returned by reference; rows are then read with sonraki.
VtKomutu &calistir(Veritabani &vt, const std::string &sql, const std::vector<VtDeger> &degerler)
{
    VtKomutu &k = vt.komut(sql);
    k.calistir(degerler);
    return k;
}

// The query of the selection's rows: the account, its balance, basket lines and orders per state.
std::string cariSorgusu(const std::string &kosul)
{
    // One conditional SUM per state, grouped by account in subquery o, so each account gets one
    // count per state.
    std::string durumSayilari;
    for (const Durum &d : durumlar) {
        durumSayilari +=
            ", SUM(CASE WHEN durum = " + std::to_string(d.no) + " THEN 1 ELSE 0 END) AS " + d.kolon;
    }
    // COALESCE turns the NULLs of the LEFT JOIN into 0 for accounts with no orders.
    std::string durumKolonlari;
    for (const Durum &d : durumlar)
        durumKolonlari += std::string(", COALESCE(o.") + d.kolon + ", 0) AS " + d.kolon;
    // kosul is pasted after WHERE, so extra conditions may refer to o.<kolon> and sp.satir, which
    // are joined here. The balance is borc − alacak over all of an account's movements, with no
    // date limit.
    return "SELECT c.carino, c.carikod, c.cariadi, COALESCE(s.adi, '') AS saticisi,"
           " COALESCE(h.bakiye, 0) AS bakiye, COALESCE(sp.satir, 0) AS sepet" +
        durumKolonlari +
        ", c.ozelkod, c.kod1, c.kod2, c.kod3, c.kod4, c.kod5, c.tel1, c.tel2, c.ilce, c.il,"
        " c.gsm, c.yetkili, c.indirim, c.vade, c.vadekontrolgun, c.vadekontrolay,"
        " c.vergidairesi, c.vergino, c.adres1, c.adres2, c.anagrup, c.altgrup, c.fax1, c.fax2,"
        " c.email"
        " FROM cariler c"
        " LEFT JOIN saticilar s ON s.satici_no = c.satici_no"
        " LEFT JOIN (SELECT carino, SUM(borc - alacak) AS bakiye FROM cari_hareketler"
        " GROUP BY carino) h ON h.carino = c.carino"
        " LEFT JOIN (SELECT carino, COUNT(*) AS satir FROM sepet GROUP BY carino) sp"
        " ON sp.carino = c.carino"
        " LEFT JOIN (SELECT carino" +
        durumSayilari +
        " FROM siparisler GROUP BY carino) o ON o.carino = c.carino"
        " WHERE " +
        kosul + " ORDER BY c.carikod";
}

// Whether a search text is in one of an account's texts: folded, or as a code key (a phone
// number typed without its blanks).
class CariAramasi
{
public:
    // The text is folded and trimmed, while the code key is taken from the raw text.
    explicit CariAramasi(const QString &aranan)
        : metin_(aramaKatla(aranan).trimmed())
        , kod_(kodAnahtari(aranan))
    {
    }
    // A text that is blank after trimming matches every account.
    bool hepsi() const { return metin_.isEmpty(); }
    // Reads the command's current row and stops at the first of the eight fields that matches.
    // When the search gives no code key, only the folded texts are compared.
    bool bulur(const VtKomutu &k) const
    {
        for (const char *alan :
             {"carikod", "cariadi", "il", "ilce", "tel1", "tel2", "gsm", "vergino"}) {
            const QString deger = k.metin(alan);
            if (aramaKatla(deger).contains(metin_) ||
                (!kod_.isEmpty() && kodAnahtari(deger).contains(kod_)))
                return true;
        }
        return false;
    }

private:
    QString metin_, kod_;
};

// ekKosul is appended to the scope condition, so it must begin with " AND". When arama is null,
// every row is kept. The search is applied in C++ after the query, so the folding rules decide the
// matches, not SQL.
BellekTablo cariTablosu(Veritabani &vt, const Arayan &arayan, const std::string &ekKosul,
                        const CariAramasi *arama)
{
    using D = DbxTipi;
    // Column order here must equal the order of the appends in the loop below, since each row's
    // values fill the columns in sequence.
    TabloYapici t({{u"CARINO"_s, D::Int32},
                   {u"CARIKOD"_s, D::WideString},
                   {u"CARIADI"_s, D::WideString},
                   {u"SATICISI"_s, D::WideString},
                   {u"TLBAKIYE"_s, D::Double},
                   {u"DURUM"_s, D::WideString},
                   {u"SEPET"_s, D::Int32},
                   {u"ALINDI"_s, D::Int32},
                   {u"ONAYLANDI"_s, D::Int32},
                   {u"GORULDU"_s, D::Int32},
                   {u"PARCALIHAZIRLANDI"_s, D::Int32},
                   {u"HAZIRLANDI"_s, D::Int32},
                   {u"SEVKEDILDI"_s, D::Int32},
                   {u"OZELKOD"_s, D::WideString},
                   {u"KOD1"_s, D::WideString},
                   {u"KOD2"_s, D::WideString},
                   {u"KOD3"_s, D::WideString},
                   {u"KOD4"_s, D::WideString},
                   {u"KOD5"_s, D::WideString},
                   {u"TEL1"_s, D::WideString},
                   {u"TEL2"_s, D::WideString},
                   {u"ILCE"_s, D::WideString},
                   {u"IL"_s, D::WideString},
                   {u"GSM"_s, D::WideString},
                   {u"YETKILI"_s, D::WideString},
                   {u"INDIRIM"_s, D::Double},
                   {u"VADE"_s, D::Int32},
                   {u"VADEKONTROLGUN"_s, D::Int32},
                   {u"VADEKONTROLAY"_s, D::Int32},
                   {u"VERGIDAIRESI"_s, D::WideString},
                   {u"VERGINO"_s, D::WideString},
                   {u"ADRES1"_s, D::WideString},
                   {u"ADRES2"_s, D::WideString},
                   {u"ANAGRUP"_s, D::WideString},
                   {u"ALTGRUP"_s, D::WideString},
                   {u"FAX1"_s, D::WideString},
                   {u"FAX2"_s, D::WideString},
                   {u"EMAIL"_s, D::WideString}});
    const Kapsam kap = kapsam(arayan);
    VtKomutu &k = calistir(vt, cariSorgusu(kap.kosul + ekKosul), kap.degerler);
    while (k.sonraki()) {
        // Rows that fail the search are skipped before anything is appended, so no partial row is
        // left behind.
        if (arama && !arama->hepsi() && !arama->bulur(k))
            continue;
        // Rounding before the sign test means a residue such as 0.004 gives 0 and a blank DURUM,
        // not "B".
        const double bakiye = IkiHaneyeYuvarla(k.ondalik("bakiye"));
        // TLBAKIYE holds the absolute value and the sign goes to DURUM: borc above alacak gives
        // "B", below gives "A".
        t.tamsayi(k.tamsayi("carino"))
            .metin(k.metin("carikod"))
            .metin(k.metin("cariadi"))
            .metin(k.metin("saticisi"))
            .ondalik(std::abs(bakiye))
            .metin(bakiye > 0       ? u"B"_s
                       : bakiye < 0 ? u"A"_s
                                    : QString())
            .tamsayi(k.tamsayi("sepet"));
        // Must follow durumlar's order and the ALINDI…SEVKEDILDI columns declared above.
        for (const char *kolon :
             {"alindi", "onaylandi", "goruldu", "parcalihazirlandi", "hazirlandi", "sevkedildi"})
            t.tamsayi(k.tamsayi(kolon));
        for (const char *kolon : {"ozelkod", "kod1", "kod2", "kod3", "kod4", "kod5", "tel1", "tel2",
                                  "ilce", "il", "gsm", "yetkili"})
            t.metin(k.metin(kolon));
        t.ondalik(k.ondalik("indirim"))
            .tamsayi(k.tamsayi("vade"))
            .tamsayi(k.tamsayi("vadekontrolgun"))
            .tamsayi(k.tamsayi("vadekontrolay"));
        for (const char *kolon : {"vergidairesi", "vergino", "adres1", "adres2", "anagrup",
                                  "altgrup", "fax1", "fax2", "email"})
            t.metin(k.metin(kolon));
    }
    // Appends after the last row are complete here. Rows dropped by the search never reach the
    // table.
    return t.bitir();
}

// --- reports ---

const QLocale &turkce()
{
    // A function-local static, built once on first use; C++ makes that initialisation thread-safe.
    static const QLocale yerel(QLocale::Turkish, QLocale::Turkey);
    return yerel;
}

QString para(double deger)
{
    // Rounds to two places first, so the formatted amount and the totals built from rounded values
    // agree.
    return SayiBicimle(IkiHaneyeYuvarla(deger), ParaBicimi, turkce());
}

QString gunMetni(QDate gun)
{
    return gun.toString(u"dd.MM.yyyy"_s);
}

// A day as the store writes it, and back (a time stamp's day).
QString vtGunu(QDate gun)
{
    // ISO day text, compared as text with the stored tarih in the queries below.
    return gun.toString(Qt::ISODate);
}

QDate gunOku(const QString &metin)
{
    // Only the first ten characters are read, so a time stamp gives its day. An unreadable value
    // gives an invalid QDate.
    return QDate::fromString(metin.left(10), Qt::ISODate);
}

// The money columns of a report table.
PdfBelgesi::Kolon paraKolonu(const QString &baslik, double pay = 1.2)
{
    // Money is right-aligned; pay is the column's width share.
    return {baslik, pay, PdfBelgesi::Hiza::Sag};
}

struct CariKunyesi
{
    QString kod, adi, yetkili, adres, vergi, telefon, satici;
};

// Throws when carino has no row, which stops each report that needs an account before any PDF is
// built.
CariKunyesi cariKunyesi(Veritabani &vt, int carino)
{
    VtKomutu &k = vt.sorgula(
        "SELECT c.carikod, c.cariadi, c.yetkili, c.adres1, c.adres2, c.ilce, c.il,"
        " c.vergidairesi, c.vergino, c.tel1, c.tel2, COALESCE(s.adi, '') AS satici"
        " FROM cariler c LEFT JOIN saticilar s ON s.satici_no = c.satici_no WHERE c.carino = ?",
        qint64(carino));
    if (!k.sonraki())
        throw MetotHatasi(u"RaporGetir: cari bulunamadı"_s);
    // Drops empty parts so no stray separators appear: an empty ilce with il set gives just the
    // il, without " / ".
    const auto birlestir = [](QStringList parcalar, const QString &ayirici) {
        parcalar.removeAll(QString());
        return parcalar.join(ayirici);
    };
    CariKunyesi c {k.metin("carikod"),
                   k.metin("cariadi"),
                   k.metin("yetkili"),
                   birlestir({k.metin("adres1"), k.metin("adres2"),
                              birlestir({k.metin("ilce"), k.metin("il")}, u" / "_s)},
                             u", "_s),
                   birlestir({k.metin("vergidairesi"), k.metin("vergino")}, u" / "_s),
                   birlestir({k.metin("tel1"), k.metin("tel2")}, u", "_s),
                   k.metin("satici")};
    // The single row was read without stepping to the end, so the command is reset here, as in
    // doluSepetSayisi.
    k.sifirla();
    return c;
}

QString bakiyeMetni(double bakiye)
{
    const double b = IkiHaneyeYuvarla(bakiye);
    // For example, −1250.5 gives the amount 1250.50 with " (A)"; an exact zero gets no suffix.
    return para(std::abs(b)) + (b > 0 ? u" (B)"_s : b < 0 ? u" (A)"_s : QString());
}

QByteArray cariOzeti(Veritabani &vt, int carino, QDate gun)
{
    const CariKunyesi c = cariKunyesi(vt, carino);
    PdfBelgesi b(u"Cari Özeti"_s);
    b.baslik(u"Cari Özeti: "_s + c.kod + u' ' + c.adi);
    b.paragraf(u"Cari Kod: %1\nCari Adı: %2\nYetkili: %3\nAdres: %4\nVergi D.: %5\nTelefon: "
               "%6\nSatış Temsilcisi: %7"_s.arg(c.kod, c.adi, c.yetkili, c.adres, c.vergi,
                                                c.telefon, c.satici));

    // Movements up to the day, with the balance after each.
    std::vector<QStringList> hareketler;
    // Running totals: rows come ordered by tarih and idno, so each row shows the balance after
    // that movement.
    double borc = 0, alacak = 0;
    VtKomutu &h = vt.sorgula("SELECT tarih, turadi, evrak, aciklama, borc, alacak"
                             " FROM cari_hareketler WHERE carino = ? AND tarih <= ?"
                             " ORDER BY tarih, idno",
                             qint64(carino), vtGunu(gun));
    while (h.sonraki()) {
        borc += h.ondalik("borc");
        alacak += h.ondalik("alacak");
        hareketler.push_back({gunMetni(gunOku(h.metin("tarih"))), h.metin("turadi"),
                              h.metin("evrak"), h.metin("aciklama"), para(h.ondalik("borc")),
                              para(h.ondalik("alacak")), bakiyeMetni(borc - alacak)});
    }
    // The total row repeats the closing balance beside the summed debit and credit.
    hareketler.push_back(
        {u"TOPLAM"_s, {}, {}, {}, para(borc), para(alacak), bakiyeMetni(borc - alacak)});
    b.paragraf(u"%1 tarihindeki bakiye: %2"_s.arg(gunMetni(gun), bakiyeMetni(borc - alacak)));

    // Orders not yet shipped, or with a balance still to deliver, placed up to the day.
    std::vector<QStringList> siparisler;
    // Sum of the open amounts, for the total row of the orders table.
    double acik = 0;
    // Only lines with kalan > 0 are joined. A line's amount applies its three percentage discounts
    // in turn: kalan 10, price 5 and discounts 10, 0, 0 give 45. HAVING keeps orders not yet
    // shipped (durum < 7) or with a line still to deliver. tarih < the next day's text keeps
    // stamps with a time on gun itself.
    VtKomutu &s = vt.sorgula(
        "SELECT s.idno, s.tarih, s.durum, COUNT(l.sirano) AS kalem,"
        " COALESCE(SUM(l.kalan * l.birimfiyat * (1 - l.indirimorani1 / 100)"
        " * (1 - l.indirimorani2 / 100) * (1 - l.indirimorani3 / 100)), 0) AS tutar"
        " FROM siparisler s LEFT JOIN siparis_satirlari l ON l.idno = s.idno AND l.kalan > 0"
        " WHERE s.carino = ? AND s.tarih < ?"
        " GROUP BY s.idno, s.tarih, s.durum HAVING s.durum < 7 OR COUNT(l.sirano) > 0"
        " ORDER BY s.tarih, s.idno",
        qint64(carino), vtGunu(gun.addDays(1)));
    while (s.sonraki()) {
        acik += s.ondalik("tutar");
        siparisler.push_back({QString::number(s.tamsayi("idno")),
                              gunMetni(gunOku(s.metin("tarih"))),
                              durumAdi(static_cast<int>(s.tamsayi("durum"))),
                              QString::number(s.tamsayi("kalem")), para(s.ondalik("tutar"))});
    }
    b.baslik(u"Açık Siparişler"_s);
    // With no open orders, a sentence is written instead of the table, and no total row is made.
    if (siparisler.empty()) {
        b.paragraf(u"Açık sipariş yok."_s);
    } else {
        siparisler.push_back({u"TOPLAM"_s, {}, {}, {}, para(acik)});
        b.tablo({{u"SİPARİŞ NO"_s, 1},
                 {u"TARİH"_s, 1},
                 {u"DURUM"_s, 1.5},
                 {u"AÇIK KALEM"_s, 0.8, PdfBelgesi::Hiza::Sag},
                 paraKolonu(u"AÇIK TUTAR (KDV HARİÇ)"_s, 1.5)},
                std::move(siparisler));
    }

    b.baslik(u"Hesap Hareketleri"_s);
    b.tablo({{u"TARİH"_s, 1},
             {u"TÜR"_s, 1.4},
             {u"EVRAK"_s, 1.7},
             {u"AÇIKLAMA"_s, 1.5},
             paraKolonu(u"BORÇ"_s),
             paraKolonu(u"ALACAK"_s),
             paraKolonu(u"BAKİYE"_s, 1.4)},
            std::move(hareketler));
    return b.pdf();
}

// Sales, returns and collections of an account per month.
QByteArray alisSatisTablosu(Veritabani &vt, int carino, QDate ilk, QDate son)
{
    // Months are counted from the first of ilk's month, so movements are indexed by calendar
    // month.
    const QDate ilkAy(ilk.year(), ilk.month(), 1);
    // Counts the months inclusively: from March of one year to February of the next gives 12·1 + 2
    // − 3 + 1 = 12. raporHazirla passes ilk ≤ son.
    const int aySayisi = (son.year() - ilk.year()) * 12 + son.month() - ilk.month() + 1;
    // Checked before any query, so a span over ten years does no database work.
    if (aySayisi > 120)
        throw MetotHatasi(u"RaporGetir: tarih aralığı en çok 10 yıl olabilir"_s);
    const CariKunyesi c = cariKunyesi(vt, carino);

    struct Ay
    {
        double satis = 0, iade = 0, tahsilat = 0;
    };
    std::vector<Ay> aylar(static_cast<size_t>(aySayisi));
    VtKomutu &h = vt.sorgula("SELECT tarih, turadi, borc, alacak FROM cari_hareketler"
                             " WHERE carino = ? AND tarih >= ? AND tarih <= ?",
                             qint64(carino), vtGunu(ilk), vtGunu(son));
    while (h.sonraki()) {
        const QDate gun = gunOku(h.metin("tarih"));
        // Month index from ilkAy. The query already bounds the days, and the range test guards
        // against a stamp read as an invalid day.
        const int sira = (gun.year() - ilkAy.year()) * 12 + gun.month() - ilkAy.month();
        if (sira < 0 || sira >= aySayisi)
            continue;
        Ay &ay = aylar[static_cast<size_t>(sira)];
        const QString tur = h.metin("turadi");
        // Returns are tested first because their type also contains "Fatura". Sales count borc −
        // alacak; returns and collections count alacak − borc. Other movement types count nowhere.
        if (tur.contains(u"Fatura"_s) && tur.contains(u"İade"_s))
            ay.iade += h.ondalik("alacak") - h.ondalik("borc");
        else if (tur.contains(u"Fatura"_s))
            ay.satis += h.ondalik("borc") - h.ondalik("alacak");
        else if (tur.contains(u"Tahsilat"_s))
            ay.tahsilat += h.ondalik("alacak") - h.ondalik("borc");
    }

    std::vector<QStringList> satirlar;
    Ay toplam;
    for (int i = 0; i < aySayisi; ++i) {
        const Ay &ay = aylar[static_cast<size_t>(i)];
        toplam.satis += ay.satis;
        toplam.iade += ay.iade;
        toplam.tahsilat += ay.tahsilat;
        // Month name and year in Turkish through turkce(). The net column is sales minus returns.
        satirlar.push_back({turkce().toString(ilkAy.addMonths(i), u"MMMM yyyy"_s), para(ay.satis),
                            para(ay.iade), para(ay.satis - ay.iade), para(ay.tahsilat)});
    }
    satirlar.push_back({u"TOPLAM"_s, para(toplam.satis), para(toplam.iade),
                        para(toplam.satis - toplam.iade), para(toplam.tahsilat)});

    PdfBelgesi b(u"Cari Alış Satış Tablosu"_s);
    b.baslik(u"Cari Alış Satış Tablosu: "_s + c.kod + u' ' + c.adi);
    b.paragraf(
        u"Satış Temsilcisi: %1\nDönem: %2 - %3"_s.arg(c.satici, gunMetni(ilk), gunMetni(son)));
    b.tablo({{u"AY"_s, 1.4},
             paraKolonu(u"SATIŞ FATURALARI"_s),
             paraKolonu(u"İADE FATURALARI"_s),
             paraKolonu(u"NET SATIŞ"_s),
             paraKolonu(u"TAHSİLAT"_s)},
            std::move(satirlar));
    return b.pdf();
}

// What each account owes at a day, by how long it is overdue. The payments settle the oldest
// debts first, so what is still owed is the newest debts: they are walked back from the day
// until the balance is covered, each due its own term (the invoice's, else the account's)
// after its date. What no debt covers counts as the oldest.
QByteArray alacakVadeleri(Veritabani &vt, const Arayan &arayan, const QString &saticiadi, QDate gun)
{
    // A copy, because the representative filter below may extend it.
    Kapsam kap = kapsam(arayan);
    QString baslikEki;
    // Only type 2 can narrow the report to a named representative; a blank name or "." keeps all
    // accounts. An unknown name throws.
    if (arayan.musteriTipi == 2 && !saticiadi.trimmed().isEmpty() && saticiadi.trimmed() != u".") {
        const VtDeger no =
            vt.tekDeger("SELECT satici_no FROM saticilar WHERE adi = ?", saticiadi.trimmed());
        if (std::holds_alternative<std::monostate>(no))
            throw MetotHatasi(u"RaporGetir: satış temsilcisi bulunamadı"_s);
        // The condition and its value are appended together, so the placeholders stay in order for
        // both queries below.
        kap.kosul += " AND c.satici_no = ?";
        kap.degerler.push_back(no);
        baslikEki = saticiadi.trimmed();
    } else if (arayan.musteriTipi == 1) {
        VtDeger ad =
            vt.tekDeger("SELECT adi FROM saticilar WHERE satici_no = ?", qint64(arayan.saticiNo));
        baslikEki = vtMetin(ad);
    }

    // The buckets are: not yet due, 1–30, 31–60, 61–90, and more than 90 days overdue.
    constexpr int dilimSayisi = 5;
    struct Cari
    {
        QString kod, adi, satici;
        double bakiye = 0;
        std::array<double, dilimSayisi> dilimler {};
    };
    // Keyed by carino for lookups; sira keeps the code order for the output rows.
    std::map<qint64, Cari> cariler;
    std::vector<qint64> sira;
    {
        VtKomutu &k = calistir(vt,
                               "SELECT c.carino, c.carikod, c.cariadi, COALESCE(s.adi, '') AS "
                               "satici FROM cariler c"
                               " LEFT JOIN saticilar s ON s.satici_no = c.satici_no WHERE " +
                                   kap.kosul + " ORDER BY c.carikod",
                               kap.degerler);
        while (k.sonraki()) {
            sira.push_back(k.tamsayi("carino"));
            cariler[sira.back()] = {
                k.metin("carikod"), k.metin("cariadi"), k.metin("satici"), 0, {}};
        }
    }

    struct Borc
    {
        qint64 carino;
        QDate vade;
        double tutar;
    };
    std::vector<Borc> borclar; // newest first per account
    {
        // The day's value goes after the scope's values, matching the trailing h.tarih <= ?
        // placeholder.
        std::vector<VtDeger> degerler = kap.degerler;
        degerler.push_back(vtGunu(gun));
        // Newest first within each account, so the walk below meets the newest debts first. A
        // movement with no invoice falls back to the account's term, in days added to its date.
        VtKomutu &k = calistir(
            vt,
            "SELECT h.carino, h.tarih, h.borc, h.alacak, COALESCE(f.vade, c.vade) AS vade"
            " FROM cari_hareketler h JOIN cariler c ON c.carino = h.carino"
            " LEFT JOIN faturalar f ON f.idno = h.idno WHERE " +
                kap.kosul + " AND h.tarih <= ? ORDER BY h.carino, h.tarih DESC, h.idno DESC",
            degerler);
        while (k.sonraki()) {
            const qint64 carino = k.tamsayi("carino");
            // Every movement up to the day counts toward the balance, but only debits become debts
            // with a due day.
            cariler[carino].bakiye += k.ondalik("borc") - k.ondalik("alacak");
            if (k.ondalik("borc") > 0)
                borclar.push_back({carino, gunOku(k.metin("tarih")).addDays(k.tamsayi("vade")),
                                   k.ondalik("borc")});
        }
    }
    // Each account starts with its rounded balance still to be placed in the buckets.
    std::map<qint64, double> kalan;
    for (const auto &[carino, c] : cariler)
        kalan[carino] = IkiHaneyeYuvarla(c.bakiye);
    // gecen is the number of days past the due day; 0 or less means not yet due. A debt due 45
    // days before gun falls in bucket 2 (31–60).
    const auto dilim = [](qint64 gecen) {
        return gecen <= 0 ? 0 : gecen <= 30 ? 1 : gecen <= 60 ? 2 : gecen <= 90 ? 3 : 4;
    };
    // Take a balance of 150 with newest debts of 100 (not yet due) and then 80 (40 days overdue).
    // The first goes 100 to bucket 0, the second 50 to bucket 2, and the older debts are skipped.
    for (const Borc &b : borclar) {
        double &k = kalan[b.carino];
        if (k <= 0)
            continue;
        const double pay = std::min(k, b.tutar);
        cariler[b.carino].dilimler[static_cast<size_t>(dilim(b.vade.daysTo(gun)))] += pay;
        k -= pay;
    }

    std::vector<QStringList> satirlar;
    Cari toplam;
    for (const qint64 carino : sira) {
        Cari &c = cariler[carino];
        // Accounts with a zero or credit balance are left out of the table and the totals.
        if (IkiHaneyeYuvarla(c.bakiye) <= 0)
            continue;
        // What the debts up to the day do not cover counts as the oldest, in the 90+ bucket.
        c.dilimler[dilimSayisi - 1] += std::max(0.0, kalan[carino]);
        QStringList satir {c.kod, c.adi, c.satici, para(c.bakiye)};
        toplam.bakiye += c.bakiye;
        for (int i = 0; i < dilimSayisi; ++i) {
            satir << para(c.dilimler[static_cast<size_t>(i)]);
            toplam.dilimler[static_cast<size_t>(i)] += c.dilimler[static_cast<size_t>(i)];
        }
        satirlar.push_back(std::move(satir));
    }
    QStringList toplamSatiri {
        u"TOPLAM"_s, u"%1 cari"_s.arg(satirlar.size()), {}, para(toplam.bakiye)};
    for (const double d : toplam.dilimler)
        toplamSatiri << para(d);
    satirlar.push_back(std::move(toplamSatiri));

    PdfBelgesi b(u"Cari Toplu Alacak Vadeleri"_s);
    b.baslik(u"Cari Toplu Alacak Vadeleri"_s);
    b.paragraf(u"%1 tarihi itibarıyla%2\nVadesi geçen gün sayısına göre açık alacaklar"_s.arg(
        gunMetni(gun), baslikEki.isEmpty() ? QString() : u" — Satış Temsilcisi: "_s + baslikEki));
    b.tablo({{u"CARİ KOD"_s, 1.6},
             {u"CARİ ADI"_s, 2},
             {u"TEMSİLCİ"_s, 1.4},
             paraKolonu(u"BAKİYE"_s, 1.3),
             paraKolonu(u"VADESİ GELMEMİŞ"_s, 1.3),
             paraKolonu(u"1-30 GÜN"_s, 1.1),
             paraKolonu(u"31-60 GÜN"_s, 1.1),
             paraKolonu(u"61-90 GÜN"_s, 1.1),
             paraKolonu(u"90+ GÜN"_s, 1.1)},
            std::move(satirlar));
    return b.pdf();
}

// --- methods ---

// A day sent as a day count since 30.12.1899 (the time of day is dropped).
QDate gunGirdisi(const Cagri &c, std::string_view ad)
{
    // A fractional day count is floored, dropping the time of day: 45000.5 becomes day 45000 after
    // the base.
    const double deger = c.ondalik(ad);
    // 1 = 31.12.1899, 109574 = 31.12.2199
    if (!std::isfinite(deger) || deger < 1 || deger >= 109575)
        throw MetotHatasi(c.metotAdi() + u": tarih geçersiz"_s);
    // The range check above rejects NaN, infinities and out-of-range counts before this cast, so
    // the conversion cannot overflow.
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(deger)));
}

void CariAra(Cagri &c)
{
    c.personelGerekli();
    c.sonucYaz(cariAra(c.vt(), c.arayan(), c.metin("aranan")));
}

void CariSepetVer(Cagri &c)
{
    c.personelGerekli();
    // Checked here so the error carries this method's name; durumdakiCariler checks again for
    // direct callers.
    const qint64 n = c.tamsayi("n");
    if (n < ilkDurum || n > sonDurum)
        throw MetotHatasi(c.metotAdi() + u": durum 1 ile 7 arasında olmalı"_s);
    c.sonucYaz(durumdakiCariler(c.vt(), c.arayan(), static_cast<int>(n)));
}

void SepetSayisi(Cagri &c)
{
    c.personelGerekli();
    c.sonucYaz(qint64(doluSepetSayisi(c.vt(), c.arayan())));
}

// The counts are the caller's, whatever record he sends.
void TusSonuclariVer(Cagri &c)
{
    c.personelGerekli();
    c.sonucYaz(Nesne(durumSayilari(c.vt(), c.arayan())));
}

void RaporGetir(Cagri &c)
{
    c.personelGerekli();
    // Every field is filled before raporHazirla chooses the report, even those the chosen report
    // ignores.
    RaporIstegi r;
    r.raporno = static_cast<int>(c.tamsayi("raporno"));
    const qint64 carino = c.tamsayi("carino");
    // A negative carino or one beyond int is refused with the permission message instead of being
    // narrowed.
    if (carino < 0 || carino > std::numeric_limits<int>::max())
        throw MetotHatasi(c.metotAdi() + u": bu cari için işlem yetkiniz yok"_s);
    r.carino = static_cast<int>(carino);
    // carino 0 asks for the receivables report over all the caller's accounts, so only a specific
    // account goes through cariIcin.
    if (r.carino > 0)
        c.cariIcin(r.carino);
    r.saticiadi = c.metin("saticiadi");
    // Both dates must be valid, even for the summary, which uses only tarih1.
    r.tarih1 = gunGirdisi(c, "tarih1");
    r.tarih2 = gunGirdisi(c, "tarih2");
    QByteArray pdf = raporHazirla(c.vt(), c.arayan(), r);
    // The size output is written before the PDF bytes are moved into the result.
    c.ciktiYaz("size", qint64(pdf.size()));
    c.sonucYaz(std::move(pdf));
}

} // namespace

BellekTablo cariAra(Veritabani &vt, const Arayan &arayan, const QString &aranan)
{
    // The search lives on this stack frame only for the call to cariTablosu, which does not keep
    // the pointer.
    const CariAramasi arama(aranan);
    return cariTablosu(vt, arayan, {}, &arama);
}

BellekTablo durumdakiCariler(Veritabani &vt, const Arayan &arayan, int n)
{
    // State 1 filters on filled basket lines; the others filter on their order-count column from
    // durumlar.
    if (n == ilkDurum)
        return cariTablosu(vt, arayan, " AND sp.satir > 0", nullptr);
    for (const Durum &d : durumlar) {
        if (d.no == n)
            return cariTablosu(vt, arayan, std::string(" AND o.") + d.kolon + " > 0", nullptr);
    }
    // Reached only for n outside 1 to 7.
    throw MetotHatasi(u"CariSepetVer: durum 1 ile 7 arasında olmalı"_s);
}

int doluSepetSayisi(Veritabani &vt, const Arayan &arayan)
{
    const Kapsam kap = kapsam(arayan);
    VtKomutu &k = calistir(vt,
                           "SELECT COUNT(*) FROM cariler c WHERE " + kap.kosul +
                               " AND EXISTS (SELECT 1 FROM sepet s WHERE s.carino = c.carino)",
                           kap.degerler);
    // COUNT returns one row; the 0 fallback covers a step that gives none.
    const int sayi = k.sonraki() ? static_cast<int>(k.tamsayi(0)) : 0;
    k.sifirla();
    return sayi;
}

TTusSonuclari durumSayilari(Veritabani &vt, const Arayan &arayan)
{
    const Kapsam kap = kapsam(arayan);
    VtKomutu &k = calistir(vt,
                           "SELECT o.durum, COUNT(*) FROM siparisler o"
                           " JOIN cariler c ON c.carino = o.carino WHERE " +
                               kap.kosul + " GROUP BY o.durum",
                           kap.degerler);
    TTusSonuclari t;
    while (k.sonraki()) {
        // Each state group is matched against durumlar and its setter called through the member
        // pointer. States outside 2 to 7 are ignored, and setters not called leave TTusSonuclari's
        // defaults.
        for (const Durum &d : durumlar) {
            if (d.no == k.tamsayi(0))
                (t.*d.sayiYaz)(static_cast<int>(k.tamsayi(1)));
        }
    }
    return t;
}

QByteArray raporHazirla(Veritabani &vt, const Arayan &arayan, const RaporIstegi &istek)
{
    // Report 6 with an account gives its summary at tarih1; without one it gives the receivables.
    // Report 7 orders the two dates itself, so either order is accepted.
    if (istek.raporno == cariOzetiRaporu && istek.carino > 0)
        return cariOzeti(vt, istek.carino, istek.tarih1);
    if (istek.raporno == cariOzetiRaporu)
        return alacakVadeleri(vt, arayan, istek.saticiadi, istek.tarih1);
    if (istek.raporno == alisSatisRaporu && istek.carino > 0)
        return alisSatisTablosu(vt, istek.carino, std::min(istek.tarih1, istek.tarih2),
                                std::max(istek.tarih1, istek.tarih2));
    if (istek.raporno == alisSatisRaporu)
        throw MetotHatasi(u"RaporGetir: rapor için bir cari seçilmeli"_s);
    throw MetotHatasi(u"RaporGetir: böyle bir rapor yok"_s);
}

void carilerYontemleriniKaydet(Dagitici &d)
{
    // Each method number maps to its handler here; each handler calls personelGerekli before any
    // database work.
    d.kaydet(MetotNo::CariAra, CariAra);
    d.kaydet(MetotNo::CariSepetVer, CariSepetVer);
    d.kaydet(MetotNo::SepetSayisi, SepetSayisi);
    d.kaydet(MetotNo::TusSonuclariVer, TusSonuclariVer);
    d.kaydet(MetotNo::RaporGetir, RaporGetir);
}
