/*
 * Looks up a pasted list of codes for one account in a single call. hizliSiparisAra checks the
 * limits and the account, turns each code into its code key and takes the items whose key equals
 * it from kodAnahtariEslesmeleri. It then writes one row per active item, with the account's
 * prices from kalemBilgisi. HizliSiparisAra is the network method that reads carino and the
 * newline-separated codes from the call.
 */
#include "sunucu/hizlisiparis.h"

#include <cmath>
#include <unordered_map>

#include "ortak/metin.h"
#include "sunucu/dagitici.h"
#include "sunucu/katalog.h"
#include "sunucu/tabloyapici.h"

using namespace Qt::StringLiterals;

BellekTablo hizliSiparisAra(Veritabani &vt, const QStringList &kodlar, int carino)
{
    if (kodlar.size() > hizliSiparisEnCokKod)
        throw MetotHatasi(
            u"HizliSiparisAra: bir seferde en çok %1 kod aranabilir"_s.arg(hizliSiparisEnCokKod));
    for (const QString &kod : kodlar) {
        if (kod.size() > hizliSiparisKodUzunlugu)
            throw MetotHatasi(u"HizliSiparisAra: bir kod en çok %1 karakter olabilir"_s.arg(
                hizliSiparisKodUzunlugu));
    }
    // An unknown account is refused up front, so it cannot come back as an empty table that looks
    // like no code matched.
    if (std::holds_alternative<std::monostate>(
            vt.tekDeger("SELECT carino FROM cariler WHERE carino = ?", qint64(carino))))
        throw MetotHatasi(u"HizliSiparisAra: %1 numaralı cari bulunamadı"_s.arg(carino));

    TabloYapici t({
        {u"SIRA"_s, DbxTipi::Int32},
        {u"STOK_STOKNO"_s, DbxTipi::Int32},
        {u"BARKOD"_s, DbxTipi::WideString},
        {u"FINISHKOD"_s, DbxTipi::WideString},
        {u"ADI"_s, DbxTipi::WideString},
        {u"MARKA"_s, DbxTipi::WideString},
        {u"KDV"_s, DbxTipi::Int32},
        {u"K"_s, DbxTipi::Int32},
        {u"FIYAT"_s, DbxTipi::Double},
        {u"INDIRIM"_s, DbxTipi::Double},
        {u"NETFIYAT"_s, DbxTipi::Double},
        {u"KDVDAHIL"_s, DbxTipi::Double},
        {u"DURUM"_s, DbxTipi::Int32},
    });
    // A list repeats items (and codes): each is read once.
    std::unordered_map<qint64, std::optional<KalemBilgisi>> kalemler;
    for (qsizetype sira = 0; sira < kodlar.size(); ++sira) {
        const QString anahtar = kodAnahtari(kodlar[sira]);
        // The length test uses the trimmed text as typed, and the key test uses the normalized
        // key. A skipped code still keeps its index, so the SIRA of later rows stays the position
        // in kodlar.
        if (kodlar[sira].trimmed().size() < stokAramaEnAzHarf || anahtar.isEmpty())
            continue;
        for (const qint64 stokno : kodAnahtariEslesmeleri(vt, anahtar)) {
            auto k = kalemler.find(stokno);
            if (k == kalemler.end())
                k = kalemler.emplace(stokno, kalemBilgisi(vt, carino, int(stokno))).first;
            if (!k->second)
                continue; // inactive
            const KalemBilgisi &kalem = *k->second;
            t.tamsayi(sira).tamsayi(stokno).metin(kalem.barkod).metin(kalem.kod).metin(kalem.adi);
            t.metin(kalem.marka).tamsayi(std::lround(kalem.kdv)).tamsayi(kalem.kampanya);
            t.ondalik(kalem.fiyat.fiyat).ondalik(kalem.fiyat.indirim).ondalik(kalem.fiyat.net);
            t.ondalik(kalem.fiyat.kdvDahil).tamsayi(kalem.durum);
        }
    }
    return t.bitir();
}

namespace {

void HizliSiparisAra(Cagri &c)
{
    const int carino = c.cariIcin(static_cast<int>(c.tamsayi("carino")));
    const QString kodlar = c.metin("kodlar");
    // An empty text gives no codes, since splitting it would give one empty code. Blank lines
    // count toward hizliSiparisEnCokKod.
    c.sonucYaz(
        hizliSiparisAra(c.vt(), kodlar.isEmpty() ? QStringList() : kodlar.split(u'\n'), carino));
}

} // namespace

void hizliSiparisYontemleriniKaydet(Dagitici &d)
{
    d.kaydet(MetotNo::HizliSiparisAra, HizliSiparisAra);
}
