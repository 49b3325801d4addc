/*
 * Generates a year of statement movements for each demo account and bulk-writes them together with
 * their invoices, invoice lines and collection or payment documents. demoEkstreleriUret builds an
 * EkstreUretec and calls uret. uret runs cari once per account, which assembles the opening
 * balance, sale invoices from the deliveries, returns, payments, exchange notes and periodic
 * collections. numaralandir then numbers the invoices of all accounts together, and yaz writes the
 * four tables. Every random choice comes from the one generator r_, drawn in a fixed order that
 * includes draws made while writing, so reordering any step changes the output for the same seed.
 */
#include "sunucu/demo/demoekstre.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

#include <QHash>
#include <QLocale>
#include <QTime>

#include "ortak/bicim.h"
#include "ortak/cariekstre.h"
#include "sunucu/demo/demorastgele.h"
#include "sunucu/ekstre.h"
#include "sunucu/veritabani.h"

using namespace Qt::StringLiterals;

namespace {

// Rounds a lira amount to whole kuruş by a round trip through Kurus, so amounts built from random
// fractions stay exact to the cent.
double kurusla(double tutar)
{
    return KurustanTutar(Kurus(tutar));
}

// One invoice line: the stock number, the input the shared line calculation (faturaSatiriHesapla)
// works on, and a note written to the line row.
struct FaturaSatiri
{
    int stokno = 0;
    FaturaSatiriGirdisi girdi;
    QString aciklama;
};

// An invoice before it is written; evrakno stays empty until numaralandir, and vade and
// siparisGunOnce are counted in days.
struct Fatura
{
    int no = 0; // in the order made
    int iadeEdilen = 0; // a return: the no of the invoice it returns from
    QString tipi, evrakno, siparisEvrakno, kur;
    double kurTl = 1;
    int vade = 0;
    int siparisGunOnce = 0;
    std::vector<FaturaSatiri> satirlar;
    FaturaToplami toplam;
};

// One line of a collection or payment document; tutar is always lira, while kur and kurTl record
// the currency the money came in.
struct TahsilatSatiri
{
    QString turu, cins;
    // Due day as days before today; for a cheque it lies 30 to 120 days after the collection,
    // otherwise it is the collection day itself.
    std::optional<int> vadeGunOnce;
    double tutar = 0; // lira
    QString kur;
    double kurTl = 1;
    QString aciklama, ref;
};

// One statement row; gunOnce counts days before bugun_, so a larger value is older, and borc and
// alacak are lira amounts.
struct Hareket
{
    int carino = 0;
    int gunOnce = 0;
    QString tur, evrak;
    double borc = 0, alacak = 0;
    QString kur = u"TL"_s;
    QString aciklama;
    std::optional<Fatura> fatura;
    std::vector<TahsilatSatiri> tahsilat; // a collection or payment document
};

class EkstreUretec
{
public:
    // Loads representative names for saticiAdi, the latest exchange rates for kur, and each
    // account's representative; with no kurlar row both rates stay at 1.
    EkstreUretec(Veritabani &vt, std::uint64_t tohum, QDate bugun,
                 std::span<const DemoCarisi> cariler)
        : vt_(vt)
        , r_(karistir(tohum, 0xEC57))
        , bugun_(bugun)
        , tr_(QLocale::Turkish, QLocale::Turkey)
    {
        VtKomutu &s = vt.sorgula("SELECT satici_no, adi FROM saticilar");
        while (s.sonraki())
            saticilar_[static_cast<int>(s.tamsayi(0))] = s.metin(1);
        VtKomutu &k = vt.sorgula("SELECT usd, eur FROM kurlar ORDER BY tarih DESC LIMIT 1");
        if (k.sonraki()) {
            usd_ = k.ondalik(0);
            eur_ = k.ondalik(1);
        }
        // Steps the rate query through any remaining rows so the statement is run to its end.
        while (k.sonraki()) { }
        for (const DemoCarisi &c : cariler)
            saticiNolari_[c.carino] = c.saticiNo;
    }

    // Groups the deliveries by account, then runs every account, the numbering and the writing in
    // that order. Deliveries of accounts not in cariler are never invoiced, and an account with
    // none still gets an empty list through operator[].
    void uret(std::span<const DemoCarisi> cariler, std::span<const DemoFaturalik> faturaliklar)
    {
        std::map<int, std::vector<const DemoFaturalik *>> carininkiler;
        for (const DemoFaturalik &f : faturaliklar)
            carininkiler[f.carino].push_back(&f);
        for (const DemoCarisi &c : cariler)
            cari(c, carininkiler[c.carino]);
        numaralandir();
        yaz();
    }

private:
    // Lira a unit of the currency cost that day: the lira bought more a year ago.
    double kur(const QString &doviz, int gunOnce) const
    {
        const double bugunku = doviz == u"USD" ? usd_ : eur_;
        // Falls linearly by 22 percent over a year back, plus a wobble of at most 0.004. For
        // gunOnce 0 the ratio is exactly 1, giving today's rate; rounded to four decimals.
        const double oran = 1 - 0.22 * gunOnce / 365.0 + 0.004 * std::sin(gunOnce * 0.9);
        return std::round(bugunku * oran * 10000) / 10000;
    }

    QString para(double tutar) const { return SayiBicimle(tutar, ParaBicimi, tr_); }

    void cari(const DemoCarisi &c, const std::vector<const DemoFaturalik *> &teslimler)
    {
        std::vector<Hareket> hareketler;
        // Demo login accounts always open with 8000 to 30000 lira, others with 0 to 40000, each
        // plus a random kuruş fraction.
        const double devir = c.demo ? r_.aralik(8000, 30000) + kurusla(r_.kesir())
                                    : r_.aralik(0, 40000) + kurusla(r_.kesir());
        // The opening balance sits at day 366, older than any other movement, so the sort in cari
        // puts it first.
        hareketler.push_back({c.carino,
                              366,
                              u"Devir"_s,
                              u"DVR-%1"_s.arg(c.carino),
                              devir,
                              0,
                              u"TL"_s,
                              u"Açılış bakiyesi"_s,
                              {},
                              {}});

        bool dovizli = false;
        std::vector<const Hareket *> faturalar;
        for (const DemoFaturalik *t : teslimler) {
            hareketler.push_back(satisFaturasi(c, *t));
            // Records whether any sale invoice is in a foreign currency; only then can an
            // exchange-difference note be made.
            dovizli = dovizli || hareketler.back().kur != u"TL";
        }
        // Pointers into hareketler are taken only after every sale is pushed, and the returns are
        // collected in a separate vector. Pushing into hareketler while these pointers are in use
        // could move its elements.
        for (const Hareket &h : hareketler) {
            if (h.fatura)
                faturalar.push_back(&h);
        }
        // Returns of delivered parts.
        std::vector<Hareket> iadeler;
        // No invoices means no returns; demo accounts always get two, others one with probability
        // 0.25. The same sale may be picked twice.
        const int iadeSayisi = faturalar.empty() ? 0 : c.demo ? 2 : r_.olasilik(0.25) ? 1 : 0;
        for (int i = 0; i < iadeSayisi; ++i)
            iadeler.push_back(iadeFaturasi(c, *r_.sec(faturalar)));
        hareketler.insert(hareketler.end(), iadeler.begin(), iadeler.end());

        // A payment to the account, always for demo accounts and with probability 0.2 for others.
        if (r_.olasilik(c.demo ? 1.0 : 0.2))
            hareketler.push_back(tediye(c, r_.aralik(5, 300)));
        if (dovizli && r_.olasilik(c.demo ? 1.0 : 0.5)) {
            // lehine puts the difference on the credit side, otherwise on the debit side.
            const bool lehine = r_.olasilik(0.5);
            const double tutar = r_.aralik(20, 400) + kurusla(r_.kesir());
            hareketler.push_back({c.carino,
                                  r_.aralik(1, 200),
                                  u"Kur Farkı Dekontu"_s,
                                  u"KFD-%1"_s.arg(r_.rakamlar(6)),
                                  lehine ? 0 : tutar,
                                  lehine ? tutar : 0,
                                  u"TL"_s,
                                  u"Döviz faturaların kur farkı"_s,
                                  {},
                                  {}});
        }
        // Runs last so the collections see every debit and credit already made.
        tahsilatlar(c, hareketler);

        // Oldest first; the stable sort keeps the insertion order among movements of the same day.
        std::stable_sort(hareketler.begin(), hareketler.end(),
                         [](const Hareket &a, const Hareket &b) { return a.gunOnce > b.gunOnce; });
        for (Hareket &h : hareketler)
            tum_.push_back(std::move(h));
    }

    Hareket satisFaturasi(const DemoCarisi &c, const DemoFaturalik &t)
    {
        // A draw below a third of the limit gives USD, below the limit EUR, otherwise TL. For a
        // demo account the limit is 30, so 0 to 9 gives USD and 10 to 29 gives EUR.
        const int secim = r_.aralik(0, 99);
        const int dovizSiniri = c.demo ? 30 : 15;
        Fatura f;
        f.tipi = u"TOPTAN SATIŞ FATURASI"_s;
        f.kur = secim < dovizSiniri / 3 ? u"USD"_s : secim < dovizSiniri ? u"EUR"_s : u"TL"_s;
        f.kurTl = f.kur == u"TL" ? 1.0 : kur(f.kur, t.gunOnce);
        f.vade = r_.sec({30, 45, 60, 90});
        f.siparisEvrakno = u"SIP-%1"_s.arg(t.siparisNo);
        // The order is dated two days before its invoice.
        f.siparisGunOnce = t.gunOnce + 2;
        // One extra discount, shared by every line of the invoice, stacked after each line's own
        // discount.
        const double ekIndirim = r_.olasilik(0.2) ? r_.sec({2.0, 3.0, 5.0}) : 0.0;
        for (const DemoFaturalik::Satir &s : t.satirlar) {
            FaturaSatiri satir;
            satir.stokno = s.stokno;
            satir.girdi.miktar = s.miktar;
            // A currency invoice prices its lines in the currency, to the cent.
            satir.girdi.birimFiyat = kurusla(s.birimFiyat / f.kurTl);
            satir.girdi.kurTl = f.kurTl;
            satir.girdi.indirim[0] = s.indirim;
            satir.girdi.indirim[1] = ekIndirim;
            satir.girdi.kdv = s.kdv;
            f.satirlar.push_back(satir);
        }
        // Occasionally the first line carries a freight charge, noted on that line.
        if (r_.olasilik(0.15)) {
            f.satirlar.front().girdi.masraf = r_.sec({35.0, 50.0, 75.0});
            f.satirlar.front().aciklama = u"Nakliye masrafı dahil"_s;
        }
        return faturaHareketi(c, t.gunOnce, u"Satış Faturası"_s, std::move(f),
                              u"Sipariş %1"_s.arg(t.siparisNo));
    }

    // Copies one random line of the sale at its price and discounts, with at most 1 or 2 pieces
    // and no freight charge. It is dated 3 to 20 days after the sale, never later than today, and
    // priced at that day's rate.
    Hareket iadeFaturasi(const DemoCarisi &c, const Hareket &satis)
    {
        const Fatura &kaynak = *satis.fatura;
        Fatura f;
        f.tipi = u"SATIŞ İADE FATURASI"_s;
        f.kur = kaynak.kur;
        const int gunOnce = std::max(0, satis.gunOnce - r_.aralik(3, 20));
        f.kurTl = f.kur == u"TL" ? 1.0 : kur(f.kur, gunOnce);
        f.siparisEvrakno = kaynak.siparisEvrakno;
        f.siparisGunOnce = kaynak.siparisGunOnce;
        f.iadeEdilen = kaynak.no;
        FaturaSatiri satir = r_.sec(kaynak.satirlar);
        satir.girdi.miktar = std::min(satir.girdi.miktar, double(r_.aralik(1, 2)));
        satir.girdi.kurTl = f.kurTl;
        satir.girdi.masraf = 0;
        satir.aciklama = u"Hatalı parça iadesi"_s;
        f.satirlar.push_back(satir);
        return faturaHareketi(c, gunOnce, u"Satış İade Faturası"_s, std::move(f), QString());
    }

    // The movement of an invoice: its total on the debit side (a sale) or the credit side (a
    // return), in lira. Its number comes when every invoice is made (numaralandir).
    Hareket faturaHareketi(const DemoCarisi &c, int gunOnce, const QString &tur, Fatura f,
                           QString aciklama)
    {
        // The invoice total is the sum of its lines as the shared calculation gives them, so the
        // movement amount matches the written lines.
        for (const FaturaSatiri &s : f.satirlar)
            f.toplam.ekle(faturaSatiriHesapla(s.girdi));
        // Creation-order number; numaralandir uses it to find the invoice a return refers to.
        f.no = ++faturaNo_;
        if (f.kur != u"TL") {
            double doviz = 0;
            for (const FaturaSatiri &s : f.satirlar) {
                const FaturaSatiriTutari t = faturaSatiriHesapla(s.girdi);
                // For a currency invoice the note also shows the amount in that currency, summed
                // line by line with rounding to the cent at each step.
                doviz = kurusla(doviz + t.netDovizTutar + t.dovizVergi);
            }
            aciklama += u" · %1 %2, kur %3"_s.arg(para(doviz), f.kur,
                                                  SayiBicimle(f.kurTl, u"#,##0.0000", tr_));
        }
        // The movement type decides the side: a type containing "İade" is credited, anything else
        // debited.
        const bool iade = tur.contains(u"İade"_s);
        Hareket h {c.carino,
                   gunOnce,
                   tur,
                   QString(),
                   iade ? 0 : f.toplam.kdvDahil,
                   iade ? f.toplam.kdvDahil : 0,
                   f.kur,
                   std::move(aciklama),
                   std::move(f),
                   {}};
        return h;
    }

    Hareket tediye(const DemoCarisi &c, int gunOnce)
    {
        // A payment is a debit of 100 to 3000 lira, made half the time by bank transfer with an
        // EFT reference and otherwise in cash with none.
        const double tutar = r_.aralik(100, 3000) + kurusla(r_.kesir());
        const bool havale = r_.olasilik(0.5);
        Hareket h {c.carino, gunOnce, u"Tediye"_s, u"TDY-%1"_s.arg(r_.rakamlar(6)),
                   tutar,    0,       u"TL"_s,     u"İade bedeli ödemesi"_s,
                   {},       {}};
        h.tahsilat.push_back({havale ? u"Banka Tediye"_s : u"Kasa Tediye"_s,
                              havale ? u"HAVALE"_s : u"NAKİT"_s, gunOnce, tutar, u"TL"_s, 1.0,
                              u"Cari tediye"_s, havale ? u"EFT-"_s + r_.rakamlar(8) : QString()});
        return h;
    }

    // Collections every three to six weeks of part of what the account owes by then.
    void tahsilatlar(const DemoCarisi &c, std::vector<Hareket> &hareketler)
    {
        // Starts 350 to 370 days back and steps 20 to 45 days toward today while the day stays
        // positive.
        for (int g = 350 - r_.aralik(0, 20); g > 0; g -= r_.aralik(20, 45)) {
            EkstreToplami oGune; // the collections made so far included
            for (const Hareket &h : hareketler) {
                // Sums every movement on or before day g, including collections pushed in earlier
                // rounds, so each collection lowers the balance the next one sees.
                if (h.gunOnce >= g)
                    oGune.ekle(h.borc, h.alacak);
            }
            const double bakiye = KurustanTutar(oGune.bakiye());
            // Collects 30 percent plus 0.4 times a random fraction of a balance above 500. For
            // example, a 10000 balance and a fraction of 0.5 collect 5000.
            if (bakiye > 500)
                hareketler.push_back(tahsilat(c, g, kurusla(bakiye * (0.3 + 0.4 * r_.kesir()))));
        }
    }

    Hareket tahsilat(const DemoCarisi &c, int gunOnce, double tutar)
    {
        Hareket h {c.carino, gunOnce, u"Tahsilat"_s, u"THS-%1"_s.arg(r_.rakamlar(6)),
                   0,        0,       u"TL"_s,       u"Tahsilat makbuzu"_s,
                   {},       {}};
        // Draws 14 and 15 become USD and EUR transfers; every other draw gives lira collections.
        const int cins = r_.aralik(0, 15);
        if (cins >= 14) {
            // A transfer in foreign currency: a round sum in the currency.
            const QString doviz = cins == 14 ? u"USD"_s : u"EUR"_s;
            const double kurTl = kur(doviz, gunOnce);
            // Rounds to a hundred units of the currency, at least 100, so the lira amount differs
            // from the one asked. For example, 5000 lira at 32 gives 156.25, rounded to 200 units,
            // or 6400 lira.
            const double miktar = std::max(100.0, std::round(tutar / kurTl / 100) * 100);
            const double tl = kurusla(miktar * kurTl);
            h.kur = doviz;
            h.aciklama = u"%1 %2 döviz havalesi, kur %3"_s.arg(
                para(miktar), doviz, SayiBicimle(kurTl, u"#,##0.0000", tr_));
            h.tahsilat.push_back({u"Döviz Havale"_s, u"HAVALE"_s, gunOnce, tl, doviz, kurTl,
                                  u"Cari tahsilat"_s, u"SWIFT-"_s + r_.rakamlar(8)});
        } else {
            // Above 1000 lira, four times in ten the sum is split into 60 percent and the rest.
            // For example, 2500 becomes 1500 and 1000.
            const bool iki = tutar > 1000 && r_.olasilik(0.4);
            const double ilk = iki ? kurusla(tutar * 0.6) : tutar;
            for (const double t :
                 iki ? std::vector {ilk, kurusla(tutar - ilk)} : std::vector {tutar}) {
                static const QString turler[] = {u"Kasa Tahsilat"_s, u"POS Tahsilat"_s,
                                                 u"Çek Girişi"_s, u"Banka Havale"_s};
                static const QString cinsler[] = {u"NAKİT"_s, u"KREDİ KARTI"_s, u"ÇEK"_s,
                                                  u"HAVALE"_s};
                // One index picks the type, the kind, the reference prefix and, for a cheque only,
                // a due day.
                const int k = r_.aralik(0, 3);
                h.tahsilat.push_back({turler[k], cinsler[k],
                                      k == 2 ? gunOnce - r_.aralik(30, 120) : gunOnce, t, u"TL"_s,
                                      1.0, u"Cari tahsilat"_s,
                                      k == 1       ? u"POS-"_s + r_.rakamlar(8)
                                          : k == 2 ? u"ÇEK-"_s + r_.rakamlar(7)
                                          : k == 3 ? u"EFT-"_s + r_.rakamlar(8)
                                                   : QString()});
            }
        }
        // The movement's credit is the sum of its document lines, added up in kuruş.
        EkstreToplami toplam;
        for (const TahsilatSatiri &s : h.tahsilat)
            toplam.ekle(0, s.tutar);
        h.alacak = KurustanTutar(toplam.alacak);
        return h;
    }

    // Invoice numbers run by date through each year, sales and returns apart; a return names
    // the invoice it returns from.
    void numaralandir()
    {
        std::vector<Hareket *> faturalar;
        for (Hareket &h : tum_) {
            if (h.fatura)
                faturalar.push_back(&h);
        }
        // Invoices of all accounts together, oldest first, so numbers rise with the date within a
        // year.
        std::stable_sort(
            faturalar.begin(), faturalar.end(),
            [](const Hareket *a, const Hareket *b) { return a->gunOnce > b->gunOnce; });
        std::map<std::pair<int, bool>, int> sayaclar; // (year, return) -> last number
        std::map<int, QString> evraklar; // invoice no -> number
        for (Hareket *h : faturalar) {
            Fatura &f = *h->fatura;
            const int yil = bugun_.addDays(-h->gunOnce).year();
            const bool iade = f.iadeEdilen != 0;
            // Sales and returns have separate prefixes and separate counters per calendar year,
            // padded to six digits. For example, the third sale of a year ends in 000003.
            f.evrakno = (iade ? u"DRI%1%2"_s : u"DRK%1%2"_s)
                            .arg(yil)
                            .arg(++sayaclar[{yil, iade}], 6, 10, QChar(u'0'));
            h->evrak = f.evrakno;
            evraklar[f.no] = f.evrakno;
        }
        // Runs after every number is known, so a return always finds its source's number in
        // evraklar.
        for (Hareket *h : faturalar) {
            if (const int kaynak = h->fatura->iadeEdilen)
                h->aciklama.prepend(evraklar[kaynak] + u" iadesi"_s);
        }
    }

    QString gun(int gunOnce) const { return bugun_.addDays(-gunOnce).toString(u"yyyy-MM-dd"_s); }
    // Draws a random clock time between 08:00 and 18:00 on that day; every call consumes the
    // generator.
    QString zaman(int gunOnce)
    {
        return gun(gunOnce) + u' ' +
            QTime::fromMSecsSinceStartOfDay(r_.aralik(8 * 3600, 18 * 3600) * 1000)
                .toString(u"hh:mm:ss"_s);
    }

    // Writes what was made, table by table, so that every row's references are in before it.
    void yaz()
    {
        const auto yazici = [this](const char *tablo, std::vector<std::string> kolonlar) {
            return vt_.topluYazici(tablo, kolonlar);
        };
        // nolar maps each movement's index to its idno, which the invoice, line and collection
        // rows reuse as their own key.
        std::vector<int> nolar(tum_.size());
        {
            auto h = yazici("cari_hareketler",
                            {"idno", "carino", "tarih", "turadi", "evrak", "borc", "alacak", "kur",
                             "aciklama"});
            // New idnos continue after the largest one already in cari_hareketler.
            int no = static_cast<int>(
                vtTamsayi(vt_.tekDeger("SELECT COALESCE(MAX(idno), 0) FROM cari_hareketler")));
            for (size_t i = 0; i < tum_.size(); ++i) {
                const Hareket &x = tum_[i];
                nolar[i] = ++no;
                h->ekle({qint64(no), qint64(x.carino), gun(x.gunOnce), x.tur, x.evrak, x.borc,
                         x.alacak, x.kur, x.aciklama});
            }
            h->bitir();
        }
        {
            auto f = yazici("faturalar",
                            {"idno", "evrakno", "tarih", "tipi", "satici_adi", "vade",
                             "irsaliye_no", "irsaliye_tarihi", "irsaliye_tipi", "siparis_evrakno",
                             "siparis_tarihi", "toplam", "toplamindirim", "matrah", "kdvtutar",
                             "kdvdahil", "kur", "kurtl"});
            for (size_t i = 0; i < tum_.size(); ++i) {
                if (!tum_[i].fatura)
                    continue;
                const Hareket &x = tum_[i];
                const Fatura &fa = *x.fatura;
                const FaturaToplami &t = fa.toplam;
                // The waybill number and the invoice time are drawn here, in row order, so they
                // depend on the order of tum_.
                f->ekle({qint64(nolar[i]), fa.evrakno, zaman(x.gunOnce), fa.tipi,
                         saticiAdi(x.carino), qint64(fa.vade), u"IRS"_s + r_.rakamlar(7),
                         gun(x.gunOnce), u"SEVK İRSALİYESİ"_s, fa.siparisEvrakno,
                         gun(fa.siparisGunOnce), t.toplam, t.toplamIndirim, t.matrah, t.kdvTutar,
                         t.kdvDahil, fa.kur, fa.kurTl});
            }
            f->bitir();
        }
        {
            auto fs = yazici("fatura_satirlari",
                             {"idno", "stokno", "miktar", "birimfiyat", "indirim1", "indirim2",
                              "indirim3", "masraf", "kdv", "aciklama"});
            for (size_t i = 0; i < tum_.size(); ++i) {
                if (!tum_[i].fatura)
                    continue;
                for (const FaturaSatiri &s : tum_[i].fatura->satirlar) {
                    const FaturaSatiriGirdisi &g = s.girdi;
                    fs->ekle({qint64(nolar[i]), qint64(s.stokno), g.miktar, g.birimFiyat,
                              g.indirim[0], g.indirim[1], g.indirim[2], g.masraf, g.kdv,
                              s.aciklama});
                }
            }
            fs->bitir();
        }
        {
            auto th = yazici("tahsilatlar",
                             {"idno", "tarih", "turu", "cins", "vade", "tutar", "aciklama",
                              "evrakno", "ref", "saat", "kur", "kurtl"});
            for (size_t i = 0; i < tum_.size(); ++i) {
                const Hareket &x = tum_[i];
                for (const TahsilatSatiri &s : x.tahsilat)
                    th->ekle({qint64(nolar[i]), gun(x.gunOnce), s.turu, s.cins,
                              s.vadeGunOnce ? VtDeger(gun(*s.vadeGunOnce)) : VtDeger {}, s.tutar,
                              s.aciklama, u"MKB"_s + r_.rakamlar(6), s.ref,
                              zaman(x.gunOnce).mid(11, 5), s.kur, s.kurTl});
            }
            th->bitir();
        }
    }

    QString saticiAdi(int carino) const
    {
        const auto c = saticiNolari_.find(carino);
        // Empty when the account or its representative is unknown.
        return c == saticiNolari_.end() ? QString() : saticilar_.value(c->second);
    }

    Veritabani &vt_;
    Rastgele r_;
    QDate bugun_;
    QLocale tr_;
    QHash<int, QString> saticilar_; // representative -> name
    std::map<int, int> saticiNolari_; // account -> its representative
    // Defaults stay at 1 when the kurlar table has no row.
    double usd_ = 1, eur_ = 1; // today's rates (the generator writes them first)
    int faturaNo_ = 0;
    std::vector<Hareket> tum_;
};

} // namespace

void demoEkstreleriUret(Veritabani &vt, std::uint64_t tohum, QDate bugun,
                        std::span<const DemoCarisi> cariler,
                        std::span<const DemoFaturalik> faturaliklar)
{
    EkstreUretec(vt, tohum, bugun, cariler).uret(cariler, faturaliklar);
}
