/*
 * Reads a quick-order list, either pasted text or spreadsheet rows, into numbered lines of code
 * and quantity. It then looks the codes up on the server and adds the resolved lines to the
 * basket. HizliListeOku parses the input, and HizliListeyiDenetle sends every code to one lookup
 * and attaches the candidates. HizliSatir::durum then reports each line's state, and
 * HizliSepeteEkle adds the lines that have one chosen candidate and a valid quantity. KodlariAra
 * is the batch lookup; it falls back to KodlariTekTekAra, one code at a time, when the server
 * lacks the batch method.
 */
#include "catalog/hizlisiparis.h"

#include <algorithm>

#include <QRegularExpression>

#include "ortak/bellektablo.h"
#include "ortak/metin.h"
#include "remote/proxim.h"
#include "remote/uzakhata.h"

using namespace Qt::StringLiterals;

namespace {

// A word that reads as a quantity, valid or not ("2", "2,5", "-1", "0"): the last word of a
// "code quantity" line is its quantity only when it looks like one.
bool miktaraBenzer(const QString &kelime)
{
    // Signs and decimals are accepted so that "-1" or "2,5" is split off as a quantity and later
    // reported invalid, instead of being glued to the code.
    static const QRegularExpression sayi(u"^[-+]?\\d+([.,]\\d+)?$"_s);
    return sayi.match(kelime).hasMatch();
}

HizliSatir hucrelerden(int satirNo, const QStringList &hucreler)
{
    HizliSatir s;
    s.satirNo = satirNo;
    // value() yields an empty string for a missing cell, so a one-cell row has no quantity text,
    // which reads as 1.
    s.kod = hucreler.value(0).trimmed();
    s.miktarMetni = hucreler.value(1).trimmed();
    return s;
}

HizliSatir kelimelerden(int satirNo, const QString &satir)
{
    HizliSatir s;
    s.satirNo = satirNo;
    QStringList kelimeler = satir.split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
    // "AB 12 5" gives code "AB 12", quantity "5", and the whole line kept in butunKod;
    // HizliListeyiDenetle decides later whether "5" belonged to the code.
    if (kelimeler.size() >= 2 && miktaraBenzer(kelimeler.last())) {
        s.miktarMetni = kelimeler.takeLast();
        s.kod = kelimeler.join(u' ');
        s.butunKod = satir.trimmed();
    } else {
        s.kod = satir.trimmed();
    }
    return s;
}

// A header row: a quantity cell that is not a number ("Miktar", "Adet").
bool baslikSatiri(const QStringList &hucreler)
{
    // An empty quantity cell does not make a header, so a row holding only a code is kept.
    const QString miktar = hucreler.value(1).trimmed();
    return !miktar.isEmpty() && !miktaraBenzer(miktar);
}

HizliAday adayOku(const BellekTablo &t, qsizetype satir)
{
    const auto metin = [&](QStringView ad) { return t.metin(satir, t.kolonIndeksi(ad)); };
    const auto tamsayi = [&](QStringView ad) {
        return static_cast<int>(t.tamsayi(satir, t.kolonIndeksi(ad)));
    };
    const auto sayi = [&](QStringView ad) { return t.sayi(satir, t.kolonIndeksi(ad)); };
    HizliAday a;
    a.stokno = tamsayi(u"STOK_STOKNO");
    a.barkod = metin(u"BARKOD");
    a.kod = metin(u"FINISHKOD");
    a.adi = metin(u"ADI");
    a.marka = metin(u"MARKA");
    a.kdv = tamsayi(u"KDV");
    a.kampanya = tamsayi(u"K");
    a.durum = tamsayi(u"DURUM");
    a.fiyat = sayi(u"FIYAT");
    a.indirim = sayi(u"INDIRIM");
    a.net = sayi(u"NETFIYAT");
    a.kdvDahil = sayi(u"KDVDAHIL");
    return a;
}

// A code the stock search takes: three letters at least, something of a key, not too long.
bool aranabilir(const QString &kod)
{
    // The length limit is checked on the untrimmed text, and the three-character minimum on the
    // trimmed text.
    return kod.trimmed().size() >= 3 && kod.size() <= hizliKodUzunlugu &&
        !kodAnahtari(kod).isEmpty();
}

} // namespace

std::optional<int> HizliMiktarOku(const QString &metin)
{
    const QString m = metin.trimmed();
    if (m.isEmpty())
        return 1;
    // Up to nine digits with an optional all-zero fraction are accepted: "5", "5,00" and "5.0"
    // read as 5, while "2,5" and "-1" do not match. Nine digits always fit in an int.
    static const QRegularExpression tam(u"^(\\d{1,9})([.,]0+)?$"_s);
    const QRegularExpressionMatch e = tam.match(m);
    if (!e.hasMatch())
        return std::nullopt;
    const int miktar = e.captured(1).toInt();
    // Zero and anything above hizliEnCokMiktar are refused.
    if (miktar < 1 || miktar > hizliEnCokMiktar)
        return std::nullopt;
    return miktar;
}

std::optional<int> HizliSatir::miktar() const
{
    return HizliMiktarOku(miktarMetni);
}

HizliDurum HizliSatir::durum() const
{
    // The checks run in this order, so a line without candidates is Bulunamadi even when its
    // quantity is also bad.
    if (adaylar.isEmpty())
        return HizliDurum::Bulunamadi;
    if (!miktar())
        return HizliDurum::MiktarGecersiz;
    return aday() ? HizliDurum::Bulundu : HizliDurum::BirdenCok;
}

const HizliAday *HizliSatir::aday() const
{
    // A single candidate is chosen automatically; otherwise secilen must point inside the list,
    // and the -1 set by HizliListeyiDenetle means no choice.
    if (adaylar.size() == 1)
        return &adaylar.front();
    return secilen >= 0 && secilen < adaylar.size() ? &adaylar[secilen] : nullptr;
}

QList<HizliSatir> HizliListeOku(const QString &metin)
{
    static const QRegularExpression hucreAyiraci(u"[\\t;]"_s);
    QList<HizliSatir> satirlar;
    // Line numbers count every text line from 1, blank lines included, so they match the pasted
    // text.
    const QStringList metinSatirlari = metin.split(QRegularExpression(u"\\r\\n|\\r|\\n"_s));
    for (qsizetype i = 0; i < metinSatirlari.size(); ++i) {
        const QString &satir = metinSatirlari[i];
        if (satir.trimmed().isEmpty())
            continue;
        if (satir.contains(hucreAyiraci)) {
            const QStringList hucreler = satir.split(hucreAyiraci);
            // A header row is skipped only while no line has been accepted yet.
            if (satirlar.isEmpty() && baslikSatiri(hucreler))
                continue;
            // Rows with an empty code cell are dropped without a number.
            if (!hucreler.value(0).trimmed().isEmpty())
                satirlar << hucrelerden(int(i + 1), hucreler);
        } else {
            satirlar << kelimelerden(int(i + 1), satir);
        }
    }
    return satirlar;
}

QList<HizliSatir> HizliListeOku(const QList<QStringList> &satirlar)
{
    QList<HizliSatir> liste;
    for (qsizetype i = 0; i < satirlar.size(); ++i) {
        if (liste.isEmpty() && baslikSatiri(satirlar[i]))
            continue;
        if (!satirlar[i].value(0).trimmed().isEmpty())
            liste << hucrelerden(int(i + 1), satirlar[i]);
    }
    return liste;
}

void HizliListeyiDenetle(QList<HizliSatir> &satirlar, const KodArayici &ara)
{
    QStringList kodlar;
    for (const HizliSatir &s : std::as_const(satirlar)) {
        kodlar << s.kod;
        // A line's whole text follows its code. The loop below reads the answers back in this same
        // order, so ara must return one list per code, in order; missing lists read as empty.
        if (!s.butunKod.isEmpty())
            kodlar << s.butunKod;
    }
    const KodEslesmeleri eslesmeler = ara(kodlar);
    qsizetype k = 0;
    for (HizliSatir &s : satirlar) {
        s.adaylar = eslesmeler.value(k++);
        s.secilen = -1;
        s.hata.clear();
        if (s.butunKod.isEmpty())
            continue;
        const QList<HizliAday> butun = eslesmeler.value(k++);
        // The last word belongs to the code when only the whole line matches.
        if (s.adaylar.isEmpty() && !butun.isEmpty()) {
            s.kod = s.butunKod;
            s.miktarMetni.clear();
            s.adaylar = butun;
        }
        // Clearing butunKod means a second check of the same lines sends only the code.
        s.butunKod.clear();
    }
}

KodEslesmeleri KodlariAra(TServerMethods1Client &p, int carino, const TSonucBilgisi &bilgi,
                          const QStringList &kodlar, bool *tekTek)
{
    if (tekTek)
        *tekTek = false;
    // The result has one list per input code, in input order; codes that are not sent keep an
    // empty list.
    KodEslesmeleri eslesmeler(kodlar.size());
    // Codes the server would refuse or cannot find are not sent.
    QList<qsizetype> gidenler;
    for (qsizetype i = 0; i < kodlar.size(); ++i) {
        if (aranabilir(kodlar[i]))
            gidenler << i;
    }
    for (qsizetype bas = 0; bas < gidenler.size(); bas += hizliParcaBoyu) {
        const QList<qsizetype> parca = gidenler.mid(bas, hizliParcaBoyu);
        QStringList parcaKodlari;
        for (const qsizetype i : parca)
            parcaKodlari << kodlar[i].trimmed();
        BellekTablo t;
        try {
            // Each batch is one call with its codes joined by newlines. The SIRA column gives a
            // row's position within the batch, and positions outside the batch are ignored.
            t = p.HizliSiparisAra(carino, parcaKodlari.join(u'\n'));
        } catch (const UzakHata &h) {
            // Only a missing server method causes the fallback. The fallback searches every code
            // again and discards batches already read.
            if (!h.metotYok())
                throw;
            if (tekTek)
                *tekTek = true;
            return KodlariTekTekAra(p, bilgi, kodlar);
        }
        const int sira = t.kolonIndeksi(u"SIRA");
        for (qsizetype s = 0; s < t.satirSayisi(); ++s) {
            const qint64 i = t.tamsayi(s, sira);
            if (i >= 0 && i < parca.size())
                eslesmeler[parca[i]] << adayOku(t, s);
        }
    }
    return eslesmeler;
}

KodEslesmeleri KodlariTekTekAra(TServerMethods1Client &p, const TSonucBilgisi &bilgi,
                                const QStringList &kodlar)
{
    static const QStringView kodAlanlari[] = {u"BARKOD", u"FINISHKOD", u"URETICIKODU", u"OEMNO",
                                              u"OEM1",   u"OEM2",      u"OEM3",        u"OEM4"};
    KodEslesmeleri eslesmeler(kodlar.size());
    for (qsizetype i = 0; i < kodlar.size(); ++i) {
        if (!aranabilir(kodlar[i]))
            continue;
        const QString anahtar = kodAnahtari(kodlar[i]);
        const BellekTablo t = p.StokAraTezmar(kodlar[i].trimmed(), bilgi);
        for (qsizetype s = 0; s < t.satirSayisi(); ++s) {
            // A row is kept only when one of its code fields has the same key as the searched
            // code, because the general search can return other rows. Absent columns are skipped.
            const bool esit =
                std::any_of(std::begin(kodAlanlari), std::end(kodAlanlari), [&](QStringView alan) {
                    const int k = t.kolonIndeksi(alan);
                    return k >= 0 && kodAnahtari(t.metin(s, k)) == anahtar;
                });
            if (esit)
                eslesmeler[i] << adayOku(t, s);
        }
        // In stock number order, as the batch method answers.
        std::sort(eslesmeler[i].begin(), eslesmeler[i].end(),
                  [](const HizliAday &a, const HizliAday &b) { return a.stokno < b.stokno; });
    }
    return eslesmeler;
}

void HizliSepeteEkle(TServerMethods1Client &p, const TSonucBilgisi &bilgi,
                     QList<HizliSatir> &satirlar)
{
    for (HizliSatir &s : satirlar) {
        const HizliAday *a = s.aday();
        // Lines already added, lines without a chosen candidate and lines with a bad quantity are
        // skipped, so a repeated call retries only the rest.
        if (s.eklendi || !a || !s.miktar())
            continue;
        try {
            // A line counts as added only when the server answers 1.
            s.eklendi =
                p.SepetEkle(bilgi, bilgi.CARINO(), a->stokno, a->barkod, a->adi, *s.miktar(),
                            a->kdv, a->fiyat, a->indirim, bilgi.Sirano(), a->kampanya) == 1;
            s.hata.clear();
        } catch (const UzakHata &h) {
            s.hata = h.mesaj();
            // A connection failure ends the run and leaves the later lines untouched. Other errors
            // are recorded on the line, and the next line is tried.
            if (h.tur() == UzakHata::Tur::Baglanti)
                return;
        }
    }
}
