/*
 * Fills the demo showcase: three opening advertisements with generated images, each tied to a
 * search, the scrolling news line as HTML with links, and the animated banner. The seed changes
 * only the advertisement colours.
 */
#include "sunucu/demo/demovitrin.h"

#include "sunucu/demo/demoicerik.h"
#include "sunucu/vitrin.h"

using namespace Qt::StringLiterals;

void demoVitrinIcerigi(Veritabani &vt, std::uint64_t tohum)
{
    struct Reklam
    {
        QString baslik, alt, arama;
    };
    // The third field is what each advertisement opens: two tags between # signs and one plain
    // stock search.
    const Reklam reklamlar[] = {
        {u"KAMPANYA"_s, u"Seçili ürünlerde %30'a varan indirim"_s, u"#KAMPANYA#"_s},
        {u"YENİ ÜRÜNLER"_s, u"Kataloğa bu ay eklenen parçalar"_s, u"#YENİ#"_s},
        {u"FREN DİSKLERİ"_s, u"Tüm markalarda stoktan teslim"_s, u"FREN DISKI"_s},
    };
    // The colours move on with the seed, so that two demo databases look apart.
    int renk = int(tohum % 7);
    for (const Reklam &r : reklamlar)
        acilisEkraniEkle(vt, duyuruResmi(r.baslik, r.alt, renk++), r.baslik, r.arama);

    kayanYaziAyarla(
        vt,
        u"<b>DORUK OTOMOTİV</b> &nbsp; <a href=\"https://www.dorukotomotiv.example/kampanyalar\">"
        "Kampanyalı ürünlerde <font color=\"#C00000\"><b>%30'a varan indirim</b></font></a> "
        "&nbsp;|&nbsp; Saat 15:00'e kadar verilen siparişler <i>aynı gün</i> kargoda "
        "&nbsp;|&nbsp; <a href=\"https://www.dorukotomotiv.example/yeni-urunler\">Bu ayın yeni "
        "ürünleri</a> &nbsp;|&nbsp; Kurlar her sabah 10:00'da güncellenir"_s);
    afisAyarla(vt, bannerGif());
}
