/*
 * Builds one product tab, for either the new-products list or the campaign list. A column table
 * shared by both grids is filtered to the chosen list, and the grid is bound to tablo_. Each time
 * the shell shows the tab, Yukle fetches the list in the background. Its finish swaps the result
 * into tablo_, sets the tab's badge to the row count and sizes the columns. A resize of the grid
 * also resizes the columns while the grid is enabled. Activating a focused row emits
 * urunSatiriAcIstendi with the table, the row and the list.
 */
#include "content/urunsekmesi.h"

#include <QEvent>
#include <QVBoxLayout>

#include "app/kabuk/istemcioturumu.h"
#include "app/kabuk/kabuk.h"
#include "ortak/bicim.h"
#include "remote/proxim.h"
#include "resources/kaynaklar.h"
#include "widgets/izgara/veriizgarasi.h"

using namespace Qt::StringLiterals;

namespace {

// How a column is offered: whether it starts visible and whether the column chooser lists it.
enum class Gorunum
{
    Gorunur, // shown, offered in the column chooser
    Gizli, // hidden, offered in the chooser
    Hic, // never shown, not offered
};

// The kind of a column; urunKolonlari turns it into a column type, an alignment or an icon
// mapping.
enum class Cins
{
    Metin,
    Sayi,
    SagaYasli, // a number, right-aligned
    EvetHayir,
    Kampanya,
    Durum,
};

// Bit flags for the grid a column belongs to; Iki puts a column in both grids.
enum Listeler
{
    Yeni = 1,
    Kamp = 2,
    Iki = Yeni | Kamp,
};

// One column of the two grids, with its caption in each.
struct UrunKolonu
{
    QString alan;
    QString yeniBaslik;
    QString kampanyaBaslik;
    // The column's share of the width when the shown columns split the grid's width.
    int agirlik;
    Gorunum gorunum;
    Cins cins = Cins::Metin;
    // Defaults: a plain text column present in both grids.
    int listeler = Iki;
};

QList<IzgaraKolonu> urunKolonlari(UrunListesi liste)
{
    const bool kampanya = liste == UrunListesi::Kampanya;
    // The order here is the column order in each grid. MALIYET has two rows, one flagged Yeni and
    // one Kamp, so each grid gets exactly one cost column, at a different place.
    const UrunKolonu tanimlar[] = {
        {u"OEM1"_s, u"Oem1"_s, u"Oem1"_s, 2, Gorunum::Gizli},
        {u"OEM2"_s, u"Oem2"_s, u"Oem2"_s, 2, Gorunum::Gizli},
        {u"OEM3"_s, u"Oem3"_s, u"Oem3"_s, 2, Gorunum::Gizli},
        {u"BARKOD"_s, u"Barkod"_s, u"Barkod"_s, 2, Gorunum::Gorunur},
        {u"FINISHKOD"_s, u"Kod"_s, u"Stok Kod"_s, 2, Gorunum::Gorunur},
        {u"ADI"_s, u"Açıklama"_s, u"Açıklama"_s, 3, Gorunum::Gorunur},
        {u"OEM4"_s, u"Oem4"_s, u"Oem4"_s, 2, Gorunum::Gizli},
        {u"STOK_STOKNO"_s, {}, {}, 1, Gorunum::Hic},
        {u"URETICIKODU"_s, u"Üretici Kod"_s, u"Üretici Kod"_s, 2, Gorunum::Gizli},
        {u"BARKOD_BARKODNO"_s, {}, {}, 1, Gorunum::Hic},
        {u"DIGERADI"_s, u"Diğer Adı"_s, u"Diğer Adı"_s, 3, Gorunum::Gizli},
        {u"DPKOD"_s, {}, {}, 2, Gorunum::Hic},
        {u"OEMNO"_s, u"Oem No"_s, u"Oem No"_s, 2, Gorunum::Gizli},
        {u"BIRIM"_s, u"Birim"_s, u"Birim"_s, 1, Gorunum::Gorunur},
        {u"MARKA"_s, u"Marka"_s, u"Marka"_s, 2, Gorunum::Gorunur},
        {u"MODEL"_s, u"Model"_s, u"Model"_s, 2, Gorunum::Gorunur},
        {u"ANAGRUP"_s, u"Ana Grup"_s, u"Ana Grup"_s, 2, Gorunum::Gorunur},
        {u"OZELKOD"_s, u"Özel Kod"_s, u"Özel Kod"_s, 2, Gorunum::Gorunur},
        {u"KALAN"_s, {}, {}, 1, Gorunum::Hic, Cins::Sayi},
        {u"PKOD"_s, {}, {}, 1, Gorunum::Hic},
        {u"KDV"_s, {}, {}, 1, Gorunum::Gizli, Cins::Sayi},
        {u"ALINANSIPARIS"_s, {}, {}, 1, Gorunum::Hic, Cins::Sayi},
        {u"VERILENSIPARIS"_s, {}, {}, 1, Gorunum::Hic, Cins::Sayi},
        {u"LISTEFIYATI"_s, u"Fiyat"_s, {}, 2, Gorunum::Gorunur, Cins::SagaYasli, Yeni},
        {u"MALIYET"_s, {}, {}, 2, Gorunum::Hic, Cins::SagaYasli, Yeni},
        {u"ESKIFIYAT"_s, {}, u"Eski Fiyat"_s, 2, Gorunum::Gorunur, Cins::Sayi, Kamp},
        {u"FIYAT"_s, u"Liste Fiyatı"_s, u"Yeni Fiyat"_s, 2, Gorunum::Gorunur, Cins::Sayi},
        {u"Y"_s, {}, u"Yeni"_s, 1, Gorunum::Gorunur, Cins::EvetHayir, Kamp},
        {u"K"_s, {}, u"Kampanyalı"_s, 1, Gorunum::Gorunur, Cins::Kampanya, Kamp},
        {u"INDIRIM"_s, u"İndirim Oran"_s, u"İndirim Oran"_s, 1, Gorunum::Gorunur, Cins::Sayi},
        {u"NETFIYAT"_s, u"Net Fiyatı"_s, u"Net Fiyatı"_s, 2, Gorunum::Gorunur, Cins::Sayi},
        {u"KDVDAHIL"_s, u"KDV Dahil Fiyat"_s, u"KDV Dahil Fiyat"_s, 2, Gorunum::Gorunur,
         Cins::Sayi},
        {u"DURUM"_s, {}, u"Durum"_s, 1, Gorunum::Gorunur, Cins::Durum, Kamp},
        // The campaign grid has the cost last.
        {u"MALIYET"_s, {}, {}, 2, Gorunum::Hic, Cins::SagaYasli, Kamp},
    };

    const QHash<int, QIcon> evetHayir = EvetHayirSimgeleri();
    QHash<int, QIcon> kampanyaSimgeleri;
    // Values 1 to 9 get the icon, but only 1 is given a text in the mapping below; 0 and values
    // above 9 get neither.
    for (int k = 1; k <= 9; ++k)
        kampanyaSimgeleri.insert(k, evetHayir.value(1)); // any campaign number is "Evet"
    // Stock states 0 to 5 and their captions, for the DURUM column's icons.
    const QHash<int, QString> durumlar = {
        {0, u"Yok"_s},   {1, u"Var"_s},          {2, u"Telefon Açınız"_s},
        {3, u"Yolda"_s}, {4, u"Özel Sipariş"_s}, {5, u"Tedarik Sürecinde"_s}};

    QList<IzgaraKolonu> kolonlar;
    for (const UrunKolonu &t : tanimlar) {
        // Skips a column not flagged for this grid: LISTEFIYATI (Yeni) stays out of the campaign
        // grid, and ESKIFIYAT and DURUM (Kamp) stay out of the new-products grid.
        if (!(t.listeler & (kampanya ? Kamp : Yeni)))
            continue;
        // The caption comes from this grid's own field, so FIYAT reads "Liste Fiyatı" in one grid
        // and "Yeni Fiyat" in the other; Hic columns are built but are not offered in the chooser.
        IzgaraKolonu k = kolon(t.alan, kampanya ? t.kampanyaBaslik : t.yeniBaslik)
                             .agirlikla(t.agirlik)
                             .seciciye(t.gorunum != Gorunum::Hic);
        // Only Gorunur starts visible; Gizli and Hic both start hidden.
        k.gorunur = t.gorunum == Gorunum::Gorunur;
        switch (t.cins) {
        case Cins::Metin:
            k.kaydir = kampanya; // the campaign grid wraps long texts
            break;
        case Cins::Sayi:
            // Sayi sets only the column type, unlike SagaYasli, which goes through the builder's
            // sayi() for right alignment.
            k.tur = KolonTuru::Sayi;
            break;
        case Cins::SagaYasli:
            k = std::move(k).sayi();
            break;
        case Cins::EvetHayir:
            k = std::move(k).ikonlu(evetHayir, {{0, u"Hayır"_s}, {1, u"Evet"_s}});
            break;
        case Cins::Kampanya:
            k = std::move(k).ikonlu(kampanyaSimgeleri, {{1, u"Evet"_s}});
            break;
        case Cins::Durum:
            k = std::move(k).ikonlu(StokDurumSimgeleri(), durumlar);
            break;
        }
        // Only OEM1 and BARKOD, in both grids, get a count in the footer.
        if (k.alan == u"OEM1" || k.alan == u"BARKOD")
            k.altToplam = AltToplam::Sayi;
        kolonlar.append(std::move(k));
    }
    return kolonlar;
}

} // namespace

// Both helpers return exactly the columns the tab builds for the matching grid.
QList<IzgaraKolonu> YeniStokKolonlari()
{
    return urunKolonlari(UrunListesi::Yeniler);
}

QList<IzgaraKolonu> KampanyaKolonlari()
{
    return urunKolonlari(UrunListesi::Kampanya);
}

UrunSekmesi::UrunSekmesi(IstemciOturumu &oturum, Kabuk &kabuk, UrunListesi liste, QWidget *ust)
    : QWidget(ust)
    , oturum_(oturum)
    , kabuk_(kabuk)
    , liste_(liste)
    , izgara_(new VeriIzgarasi(this))
{
    // The campaign tab differs in object names, in font (Arial 8 pt against Tahoma 10 pt) and,
    // through urunKolonlari, in columns.
    const bool kampanya = liste == UrunListesi::Kampanya;
    setObjectName(kampanya ? u"kampanyalilar"_s : u"yeniStoklar"_s);
    izgara_->setObjectName(kampanya ? u"kampanyaIzgarasi"_s : u"yenilerIzgarasi"_s);
    izgara_->kolonlariAyarla(urunKolonlari(liste));
    IzgaraAyarlari a = ListeAyarlari();
    // Rows and headers are 40 pixels high in both tabs.
    a.satirYuksekligi = 40;
    a.baslikYuksekligi = 40;
    QFont yazi(kampanya ? u"Arial"_s : u"Tahoma"_s);
    yazi.setPointSize(kampanya ? 8 : 10);
    a.yazi = yazi;
    izgara_->ayarlariUygula(a);
    // The grid reads tablo_ by pointer, so moving a new table into tablo_ is what updates the
    // display.
    izgara_->tabloyaBagla(&tablo_);
    // The filter sees the grid's resizes; see eventFilter.
    izgara_->installEventFilter(this);
    connect(izgara_, &VeriIzgarasi::etkinlestirildi, this, [this] {
        // A negative row means nothing is focused, and the activation is ignored.
        const qsizetype satir = izgara_->odakliSatir();
        if (satir >= 0)
            emit urunSatiriAcIstendi(tablo_, satir, liste_);
    });

    auto *duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(izgara_);

    // Every showing of the tab reloads it; both tabs receive the same signal and each checks its
    // own Sekme.
    connect(&kabuk, &Kabuk::sekmeGosterildi, this, [this](Sekme s) {
        if (s == sekme())
            Yukle();
    });
}

Sekme UrunSekmesi::sekme() const
{
    return liste_ == UrunListesi::Kampanya ? Sekme::Kampanyali : Sekme::Yeniler;
}

void UrunSekmesi::musteriTipiKurallariniUygula()
{
    // Applies the session's customer-type rules for this list to the grid; Vitrin calls it each
    // time the rules are applied.
    oturum_.kurallar().uygula(liste_ == UrunListesi::Kampanya ? MusteriListesi::Kampanya
                                                              : MusteriListesi::Yeniler,
                              *izgara_);
}

void UrunSekmesi::Yukle()
{
    // Each list has its own busy flag, so the two tabs can load at the same time without clearing
    // each other's flag.
    const Mesgul mesgul = liste_ == UrunListesi::Kampanya ? Mesgul::Kampanya : Mesgul::Yeniler;
    const auto hazirla = [this, mesgul] {
        kabuk_.setMesgul(mesgul, true);
        izgara_->setEnabled(false);
    };
    // The body fills a table of its own; the finish swaps it in (one reset of the grid).
    const TSonucBilgisi &b = oturum_.sbilgi();
    // The list, the account number and the customer type are captured by value when Yukle runs, so
    // the body does not read the session; only the campaign call uses the customer type.
    const auto govde = [liste = liste_, carino = b.CARINO(),
                        tip = b.MusteriTipi()](ArkaPlanGorevi &g) -> BellekTablo {
        if (!g.baglan())
            return {};
        TServerMethods1Client proxy(g.baglanti());
        BellekTablo sonuc = liste == UrunListesi::Kampanya ? proxy.TezmarKampanyaliVer(carino, tip)
                                                           : proxy.TezmarYenilerVer(carino);
        ParaBicimiUygula(sonuc);
        return sonuc;
    };
    const auto bitir = [this, mesgul](const ArkaPlanGorevi &g, BellekTablo sonuc) {
        // A failed load keeps the old rows and the old badge.
        if (!g.hata) {
            tablo_ = std::move(sonuc);
            kabuk_.setRozet(sekme(), int(tablo_.satirSayisi()));
        }
        // These steps run for every finish, failed or not.
        izgara_->setEnabled(true);
        kabuk_.setMesgul(mesgul, false);
        KolonGenislikleriniAyarla();
        emit yuklendi();
    };
    // yuklemeler_ is this tab's own load sequence, handed to SekmeYukle together with the three
    // steps.
    SekmeYukle(yuklemeler_, this, hazirla, govde, bitir);
}

void UrunSekmesi::KolonGenislikleriniAyarla(int ekranGenisligi)
{
    // Example: with a 1000-pixel grid on a 1920-pixel screen, 970 pixels are shared by weight, so
    // a weight-3 column gets three times the width of a weight-1 column.
    izgara_->kolonGenislikleriniAyarla(30, 1152, ekranGenisligi);
}

bool UrunSekmesi::eventFilter(QObject *nesne, QEvent *olay)
{
    // While a load runs its finish sizes the columns.
    if (nesne == izgara_ && olay->type() == QEvent::Resize && izgara_->isEnabled())
        KolonGenislikleriniAyarla();
    // The event is always passed on, so the grid still handles its own resize.
    return QWidget::eventFilter(nesne, olay);
}
