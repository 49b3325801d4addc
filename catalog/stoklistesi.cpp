/*
 * Builds the stock tab: a grid over the in-memory table stok_, searched from the shell's search
 * strip and driven by a context menu. A search text of at least three characters goes to the
 * server in a background task. That task reads the rows, formats money and rewrites matched codes.
 * Its finish step swaps the rows into stok_, rebinds the grid, sizes the columns and emits
 * aramaBitti. While a search runs the strip is busy, so Temizle does nothing and resize events
 * leave column sizing to the finish step. The menu's actions are enabled anew at each opening from
 * the focused row and from whether their signals have receivers.
 */
#include "catalog/stoklistesi.h"

#include <algorithm>

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "app/kabuk/aramaseridi.h"
#include "app/kabuk/arkaplan.h"
#include "app/kabuk/istemcioturumu.h"
#include "app/kabuk/kabuk.h"
#include "app/kabuk/mesajkutusu.h"
#include "ortak/bicim.h"
#include "ortak/metin.h"
#include "remote/proxim.h"
#include "resources/kaynaklar.h"
#include "widgets/izgara/veriizgarasi.h"

using namespace Qt::StringLiterals;

// The order of this list is the grid's column order; every text column goes through the metin
// helper, while numeric and icon columns are built with kolon directly.
QList<IzgaraKolonu> StokKolonlari()
{
    const QHash<int, QIcon> evetHayir = EvetHayirSimgeleri();
    // The campaign icons start as a copy of the yes/no set, then values 2 to 9 take the icon of 1,
    // so a row with K = 5 shows the same icon as K = 1; 0 keeps its own icon.
    QHash<int, QIcon> kampanya = evetHayir;
    for (int k = 2; k <= 9; ++k)
        kampanya.insert(k, evetHayir.value(1)); // any campaign number is a campaign
    // The helper exists so that every text column gets kaydirarak(); an omitted caption is passed
    // on empty.
    const auto metin = [](QString alan, QString baslik = {}) {
        return kolon(std::move(alan), std::move(baslik)).kaydirarak();
    };
    return {
        metin(u"BARKOD"_s, u"Barkod"_s).agirlikla(2).seciciye().altta(AltToplam::Sayi),
        // A row found by another of its codes (an OEM number, a barcode, the manufacturer's
        // code) names that code in the tooltip of its code, and in a column of the chooser.
        metin(u"FINISHKOD"_s, u"Kod"_s)
            .agirlikla(2)
            .seciciye()
            .altta(AltToplam::Sayi)
            .ipucuyla(u"ESLESENKOD"_s, u"Eşleşen Kod: "_s),
        metin(u"ESLESENKOD"_s, u"Eşleşen Kod"_s).gizli().agirlikla(2).seciciye(),
        metin(u"OEM1"_s, u"Oem1"_s).gizli().agirlikla(2).altta(AltToplam::Sayi),
        metin(u"OEM2"_s, u"Oem2"_s).gizli().agirlikla(2),
        metin(u"OEM3"_s, u"Oem3"_s).gizli().agirlikla(2),
        metin(u"ADI"_s, u"Açıklama"_s).agirlikla(3).seciciye(),
        metin(u"OEM4"_s, u"Oem4"_s).gizli().agirlikla(2),
        kolon(u"STOK_STOKNO"_s).gizli().agirlikla(1),
        metin(u"URETICIKODU"_s, u"Üretici Kod"_s).gizli().agirlikla(2).seciciye(),
        kolon(u"BARKOD_BARKODNO"_s).gizli().agirlikla(1),
        metin(u"DIGERADI"_s, u"Diğer Adı"_s).gizli().agirlikla(3).seciciye(),
        metin(u"DPKOD"_s).gizli().agirlikla(2),
        metin(u"OEMNO"_s, u"Oem No"_s).gizli().agirlikla(2).seciciye(),
        metin(u"BIRIM"_s, u"Birim"_s).gizli().agirlikla(1).seciciye(),
        metin(u"MARKA"_s, u"Marka"_s).agirlikla(2).seciciye(),
        metin(u"MODEL"_s, u"Model"_s).agirlikla(2).seciciye(),
        metin(u"ANAGRUP"_s, u"Ana Grup"_s).agirlikla(2).seciciye(),
        metin(u"OZELKOD"_s, u"Özel Kod"_s).agirlikla(2).seciciye(),
        kolon(u"KALAN"_s).gizli().agirlikla(1).turunde(KolonTuru::Sayi),
        metin(u"PKOD"_s).gizli().agirlikla(1),
        kolon(u"KDV"_s).gizli().agirlikla(1).seciciye().turunde(KolonTuru::Sayi),
        kolon(u"ALINANSIPARIS"_s).gizli().agirlikla(1).turunde(KolonTuru::Sayi),
        kolon(u"VERILENSIPARIS"_s).gizli().agirlikla(1).turunde(KolonTuru::Sayi),
        kolon(u"LISTEFIYATI"_s, u"Fiyatı"_s).agirlikla(2).seciciye().sayi(),
        kolon(u"MALIYET"_s).gizli().agirlikla(1).hizala(Qt::AlignRight),
        kolon(u"FIYAT"_s, u"Liste Fiyatı"_s).agirlikla(2).seciciye().turunde(KolonTuru::Sayi),
        kolon(u"Y"_s, u"Yeni"_s).agirlikla(1).seciciye().ikonlu(evetHayir),
        kolon(u"K"_s, u"Kampanyalı"_s).agirlikla(1).seciciye().ikonlu(kampanya),
        kolon(u"INDIRIM"_s, u"İndirim Oran"_s).agirlikla(1).seciciye().turunde(KolonTuru::Sayi),
        kolon(u"NETFIYAT"_s, u"Net Fiyatı"_s).agirlikla(2).seciciye().turunde(KolonTuru::Sayi),
        kolon(u"KDVDAHIL"_s, u"KDV Dahil Fiyat"_s).agirlikla(2).seciciye().turunde(KolonTuru::Sayi),
        kolon(u"DURUM"_s, u"Durum"_s)
            .agirlikla(1)
            .seciciye()
            .ikonlu(StokDurumSimgeleri(), StokDurumMetinleri()),
    };
}

// Trimming first means a scanner's trailing newline or space does not count: " 12345678 " passes
// with eight digits, while "1234567" (seven) and "12345678A" fail. Only the ASCII digits 0 to 9
// are accepted.
bool BarkodaBenzer(const QString &metin)
{
    const QString m = metin.trimmed();
    return m.size() >= 8 &&
        std::all_of(m.cbegin(), m.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

StokListesi::StokListesi(IstemciOturumu &oturum, Kabuk &kabuk, QWidget *ust)
    : QWidget(ust)
    , oturum_(oturum)
    , kabuk_(kabuk)
    , cxGrid1_(new VeriIzgarasi(this))
    , popstok_(new QMenu(this))
{
    setObjectName(u"stokListesi"_s);
    cxGrid1_->setObjectName(u"cxGrid1"_s);
    cxGrid1_->kolonlariAyarla(StokKolonlari());
    // Starts from the common list settings and overrides only what the stock grid needs: whole-row
    // selection, 40-pixel rows and header, a 12-pixel font, filter buttons, incremental search and
    // a record count in the footer.
    IzgaraAyarlari a = ListeAyarlari();
    a.tumSatirSecimi = true;
    a.satirYuksekligi = 40;
    a.baslikYuksekligi = 40;
    a.yazi = PikselYazisi(u"Segoe UI"_s, 12);
    a.suzgecDugmeleri = true;
    a.artimliArama = true;
    a.altBilgideKayitSayisi = true;
    cxGrid1_->ayarlariUygula(a);
    // The grid is bound to stok_ while it is still empty, and bound again in the finish step after
    // each search replaces it.
    cxGrid1_->tabloyaBagla(&stok_);
    // Watching the grid's resize events lets eventFilter fit the columns to the new width.
    cxGrid1_->installEventFilter(this);

    popstok_->setObjectName(u"popstok"_s);
    // The actions are kept as members so that menuyuAc can enable or disable them before each
    // popup.
    sepeteEkle_ = popstok_->addAction(u"Sepete Ekle"_s);
    sepeteEkle_->setToolTip(u"Sepete Ekle (satırda Enter)"_s);
    popstok_->addSeparator();
    bakiyeler_ = popstok_->addAction(u"Sipariş Bakiyeleriniz"_s);
    popstok_->addSeparator();
    siparisler_ = popstok_->addAction(u"Siparişleri Göster"_s);
    connect(sepeteEkle_, &QAction::triggered, this, &StokListesi::sepeteEkleIstendi);
    connect(bakiyeler_, &QAction::triggered, this, &StokListesi::siparisBakiyeleriIstendi);
    // The order history takes the stock number from the hidden STOK_STOKNO column of the focused
    // row, narrowed to int for the signal; with no focused row nothing is emitted.
    connect(siparisler_, &QAction::triggered, this, [this] {
        const qsizetype satir = cxGrid1_->odakliSatir();
        if (satir < 0)
            return;
        emit siparisleriGosterIstendi(
            static_cast<int>(stok_.tamsayi(satir, stok_.kolonIndeksi(u"STOK_STOKNO"))));
    });
    // A custom menu policy makes the view report the click point instead of showing a menu of its
    // own, so menuyuAc can set the actions first.
    cxGrid1_->gorunum()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cxGrid1_->gorunum(), &QWidget::customContextMenuRequested, this,
            &StokListesi::menuyuAc);

    // Zero margins let the grid fill the whole tab.
    auto *duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(cxGrid1_);

    // The search strip belongs to the shell; the stock list answers it.
    AramaSeridi *serit = kabuk.aramaSeridi();
    connect(serit, &AramaSeridi::araIstendi, this, &StokListesi::araeditEnter);
    connect(serit, &AramaSeridi::temizleIstendi, this, &StokListesi::Temizle);
    // Focus moves to the search strip only when the main window is active, so showing the tab
    // while another window is in front does not pull focus.
    connect(&kabuk, &Kabuk::sekmeGosterildi, this, [this](Sekme sekme) {
        if (sekme == Sekme::StokListesi && kabuk_.pencere()->isActiveWindow())
            kabuk_.aramaSeridi()->odaklan();
    });
}

void StokListesi::musteriTipiKurallariniUygula()
{
    oturum_.kurallar().uygula(MusteriListesi::Stok, *cxGrid1_);
}

// A search counts as running while the strip is busy, which StokListesiGetir sets in its prepare
// step and clears in its finish step.
bool StokListesi::aramaSuruyor() const
{
    return kabuk_.aramaSeridi()->mesgul();
}

void StokListesi::menuyuAc(const QPoint &yer)
{
    // The balances and order-history screens take these when they are there.
    bakiyeler_->setEnabled(
        isSignalConnected(QMetaMethod::fromSignal(&StokListesi::siparisBakiyeleriIstendi)));
    // The order history also needs a focused row, because its handler reads the stock number from
    // that row.
    siparisler_->setEnabled(
        cxGrid1_->odakliSatir() >= 0 &&
        isSignalConnected(QMetaMethod::fromSignal(&StokListesi::siparisleriGosterIstendi)));
    // Adding to the basket needs a focused row and nothing else.
    sepeteEkle_->setEnabled(cxGrid1_->odakliSatir() >= 0);
    // The requested point is in viewport coordinates, hence the mapping from the viewport rather
    // than from the view.
    popstok_->popup(cxGrid1_->gorunum()->viewport()->mapToGlobal(yer));
}

void StokListesi::araeditEnter(const QString &metin)
{
    // The stock tab comes forward before the length check, so even a refused text leaves the user
    // on this tab with the warning.
    kabuk_.sekmeyeGec(Sekme::StokListesi);
    // Surrounding spaces do not count toward the three-character minimum ("  ab " is refused), but
    // the text is passed on untrimmed.
    if (metin.trimmed().size() < 3) {
        UyariMesajiGoster(u"Lütfen en az 3 harf giriniz !"_s);
        return;
    }
    StokListesiGetir(metin);
}

// The work runs through ArkaPlandaCalistir in three steps: hazirla before, govde with the task,
// and bitir with govde's result and the task's error state. Only hazirla and bitir touch widgets
// and stok_; govde uses its own copies and the task's connection.
void StokListesi::StokListesiGetir(const QString &metin)
{
    const auto hazirla = [this] {
        kabuk_.aramaSeridi()->setMesgul(true);
        kabuk_.setMesgul(Mesgul::StokArama, true);
        // The grid is detached from stok_ and held in an update until bitir, and its filter is
        // cleared so that an old filter does not hide the new rows.
        cxGrid1_->tabloyuAyir();
        cxGrid1_->guncellemeyiBaslat();
        cxGrid1_->suzgeciTemizle();
    };
    // The body has its own copy of the session and of the text: the box takes no input
    // meanwhile, and the text goes as it was typed.
    const auto govde = [metin, bilgi = oturum_.bilgiKopyasi()](ArkaPlanGorevi &g) -> BellekTablo {
        // When no connection can be made, the body returns an empty table.
        if (!g.baglan())
            return {};
        TServerMethods1Client proxy(g.baglanti());
        BellekTablo sonuc = proxy.StokAraTezmar(metin, bilgi);
        // Money formatting and the matched-code rewrite are applied to the result inside the task,
        // before it reaches stok_.
        ParaBicimiUygula(sonuc);
        EslesenKodlariniYaz(sonuc);
        return sonuc;
    };
    // metin is captured again here for the barcode test after the rows arrive.
    const auto bitir = [this, metin](const ArkaPlanGorevi &g, BellekTablo sonuc) {
        if (g.hata) {
            // A failed search leaves an empty list, never the previous rows.
            stok_.bosalt();
            kabuk_.setSekmeBasligi(Sekme::StokListesi, u"Stok Listesi"_s);
            kabuk_.setRozet(Sekme::StokListesi, 0);
        } else {
            // On success stok_ takes the result by move, and the tab badge shows its row count.
            stok_ = std::move(sonuc);
            kabuk_.setRozet(Sekme::StokListesi, int(stok_.satirSayisi()));
        }
        AramaSeridi *serit = kabuk_.aramaSeridi();
        serit->setMesgul(false);
        // Rebinding follows the replacement of stok_ in either branch, and the update begun in
        // hazirla ends right after, so the grid shows the new rows in one pass.
        cxGrid1_->tabloyaBagla(&stok_);
        cxGrid1_->guncellemeyiBitir();
        serit->odaklan();
        kabuk_.setMesgul(Mesgul::StokArama, false);
        // The strip's busy state was cleared above, so from here on grid resizes size the columns
        // again through eventFilter.
        KolonGenislikleriniAyarla();
        emit aramaBitti();
        // A scanned barcode of exactly one item opens its line editor, once this finish is over.
        if (!g.hata && stok_.satirSayisi() == 1 && BarkodaBenzer(metin)) {
            // By the time the timer fires the rows may have changed, so the single-row count is
            // checked again, and the add is emitted only if the first row could be focused.
            QTimer::singleShot(0, this, [this] {
                if (stok_.satirSayisi() == 1 && cxGrid1_->satiraOdaklan(0))
                    emit sepeteEkleIstendi();
            });
        }
    };
    ArkaPlandaCalistir(this, hazirla, govde, bitir);
}

// Does nothing while a search is busy, since bitir will replace the rows anyway. The caption and
// badge are reset only when stok_ is open, while the tab switch, the filter clearing and the strip
// reset happen every time.
void StokListesi::Temizle()
{
    AramaSeridi *serit = kabuk_.aramaSeridi();
    if (serit->mesgul())
        return;
    if (stok_.acik()) {
        stok_.bosalt();
        kabuk_.setSekmeBasligi(Sekme::StokListesi, u"Stok Listesi"_s);
        kabuk_.setRozet(Sekme::StokListesi, 0);
    }
    kabuk_.sekmeyeGec(Sekme::StokListesi);
    cxGrid1_->suzgeciTemizle();
    serit->temizle();
    serit->odaklan();
}

// The widths are computed inside an update, so the grid repaints once; the sizing is given the
// horizontal scrollbar's height plus 10 pixels.
void StokListesi::KolonGenislikleriniAyarla()
{
    cxGrid1_->guncellemeyiBaslat();
    cxGrid1_->kolonGenislikleriniAyarla(cxGrid1_->yatayKaydirmaCubuguYuksekligi() + 10);
    cxGrid1_->guncellemeyiBitir();
}

// The event is never consumed: after any sizing the base filter's answer is returned, so the grid
// still handles its own resize.
bool StokListesi::eventFilter(QObject *nesne, QEvent *olay)
{
    // While a search runs the finish step sizes the columns, once.
    if (nesne == cxGrid1_ && olay->type() == QEvent::Resize && !aramaSuruyor())
        KolonGenislikleriniAyarla();
    return QWidget::eventFilter(nesne, olay);
}

// For each row, the ESLESENKOD value is compared with kodAnahtari of each code column, and the
// first code whose key equals it is written in place of the key. Columns are tried as BARKOD,
// OEM1, OEM2, OEM3, OEM4, URETICIKODU, OEMNO, so a row whose barcode and OEM2 both match gets the
// barcode. Rows with an empty key are skipped.
void EslesenKodlariniYaz(BellekTablo &stok)
{
    // Without an ESLESENKOD column the table is left untouched, current row included.
    const int eslesen = stok.kolonIndeksi(u"ESLESENKOD");
    if (eslesen < 0)
        return;
    // The current row is remembered because each write moves it; it is restored after the loop.
    const qsizetype gecerli = stok.gecerliSatir();
    QList<int> kodlar;
    // Only the code columns this table has are tried; a missing one is left out of kodlar.
    for (const QStringView ad :
         {u"BARKOD", u"OEM1", u"OEM2", u"OEM3", u"OEM4", u"URETICIKODU", u"OEMNO"}) {
        if (const int k = stok.kolonIndeksi(ad); k >= 0)
            kodlar << k;
    }
    for (qsizetype satir = 0; satir < stok.satirSayisi(); ++satir) {
        const QStringView anahtar = stok.metinGorunumu(satir, eslesen);
        if (anahtar.isEmpty())
            continue;
        for (const int k : kodlar) {
            const QStringView kod = stok.metinGorunumu(satir, k);
            if (kod.isEmpty() || kodAnahtari(kod) != anahtar)
                continue;
            const QString yazilis = kod.toString();
            // Each write follows the same sequence: go to the row, edit, write, save. The break
            // stops at the first matching code of the row.
            stok.satiraGit(satir);
            stok.duzenle();
            stok.yaz(eslesen, yazilis);
            stok.kaydet();
            break;
        }
    }
    stok.satiraGit(gecerli);
}
