/*
 * Shared pieces of the order-line windows. SiparisSatiriKolonlari builds the column list for one
 * of three list kinds, and SiparisIzgarasiniKur applies it with the common settings and binds a
 * table. Helpers show columns, read the selection in table order and place windows.
 * SiparisAltPaneli lays out the order's status labels, two note boxes, the totals and a column of
 * buttons; its owner fills them through dipGoster and toplamlariGoster, and GorunenDip and
 * AlaninNotu decide what the note box shows.
 */
#include "orders/siparissatirlari.h"

#include <algorithm>

#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include "ortak/bellektablo.h"
#include "ortak/bicim.h"
#include "resources/kaynaklar.h"
#include "widgets/izgara/veriizgarasi.h"

using namespace Qt::StringLiterals;

// Worked count: 16 visible columns, then 15 hidden ones. Ayrinti adds SIPARISNO for 32 in all; the
// other kinds add DURUM and the four opening columns for 36. Bakiyeler also renames FINISHKOD to
// "Kod" and hides OEMNO.
QList<IzgaraKolonu> SiparisSatiriKolonlari(SatirListesi liste)
{
    const bool bakiyeler = liste == SatirListesi::Bakiyeler;
    const auto para = [](QString alan, QString baslik) {
        return kolon(std::move(alan), std::move(baslik)).sayi().seciciye();
    };
    const auto gizli = [](QString alan, QString baslik = {}) {
        return kolon(std::move(alan), std::move(baslik)).gizli().seciciye();
    };
    // Switched on by the window's opening, never by the user.
    const auto acilista = [](QString alan, QString baslik = {}) {
        // No seciciye here, unlike gizli, so these columns are absent from the chooser until
        // KolonuAc offers them.
        return kolon(std::move(alan), std::move(baslik)).gizli().sayi();
    };
    QList<IzgaraKolonu> k {
        kolon(u"VERILISTARIHI"_s, u"Sipariş Tarihi"_s)
            .turunde(KolonTuru::Tarih)
            .kaydirarak()
            .seciciye()
            .altta(AltToplam::Sayi),
        kolon(u"BARKOD"_s, u"Barkod"_s).agirlikla(2).seciciye(),
        kolon(u"FINISHKOD"_s, bakiyeler ? u"Kod"_s : u"FinishKod"_s).agirlikla(2).seciciye(),
        kolon(u"OEMNO"_s, u"OEMNo"_s).agirlikla(2).seciciye(),
        kolon(u"STOKADI"_s, u"Stok Açıklama"_s).agirlikla(3).seciciye().kaydirarak(),
        para(u"MIKTAR"_s, u"Miktar"_s).altta(AltToplam::Toplam),
        para(u"BIRIMFIYAT"_s, u"Birim Fiyat"_s),
        para(u"TUTAR"_s, u"Tutar"_s),
        para(u"INDIRIMORANI1"_s, u"İn.Oranı%"_s),
        para(u"NETBIRIMFIYAT"_s, u"Net Fiyat"_s),
        para(u"KDV"_s, u"KDV"_s),
        para(u"VERGITUTARI"_s, u"Vergi Tutarı"_s),
        para(u"NETTUTAR"_s, u"Net Tutar"_s),
        kolon(u"VEREN"_s, u"Veren"_s).seciciye(),
        para(u"TESLIMEDILEN"_s, u"Teslim Edilen"_s),
        para(u"KALAN"_s, u"Kalan Bakiye"_s).altta(AltToplam::Toplam),
    };
    // Index 3 is OEMNO in the list above; a column inserted before it would shift which one gets
    // hidden.
    if (bakiyeler)
        k[3] = std::move(k[3]).gizli();
    if (liste != SatirListesi::Ayrinti) {
        k << kolon(u"DURUM"_s, u"Durum"_s)
                 .seciciye()
                 .ikonlu(StokDurumSimgeleri(), StokDurumMetinleri());
    }
    k << gizli(u"TARIH"_s, u"Tarih"_s).turunde(KolonTuru::Tarih) << gizli(u"KUR"_s, u"Kur"_s)
      << gizli(u"SAAT"_s, u"Saat"_s) << gizli(u"ACIKLAMA"_s, u"Açıklama"_s) << gizli(u"OEM1"_s)
      << gizli(u"OEM2"_s) << gizli(u"OEM3"_s) << gizli(u"OEM4"_s) << gizli(u"DIGERADI"_s)
      << gizli(u"DPKOD"_s) << gizli(u"MARKA"_s, u"Marka"_s) << gizli(u"MODEL"_s, u"Model"_s)
      << gizli(u"ANAGRUP"_s, u"Ana Grup"_s) << gizli(u"OZELKOD"_s, u"Özel Kod"_s)
      << gizli(u"PKOD"_s);
    if (liste == SatirListesi::Ayrinti)
        k << gizli(u"SIPARISNO"_s, u"Sipariş No"_s);
    else
        k << acilista(u"ILKFIYAT"_s, u"İlk Fiyat"_s) << acilista(u"ELDEKI"_s, u"Eldeki"_s)
          << acilista(u"ALINANSIPARIS"_s) << acilista(u"VERILENSIPARIS"_s);
    return k;
}

void SiparisIzgarasiniKur(VeriIzgarasi &izgara, SatirListesi liste, BellekTablo &tablo)
{
    izgara.kolonlariAyarla(SiparisSatiriKolonlari(liste));
    izgara.ayarlariUygula(SiparisIzgarasiAyarlari());
    izgara.tabloyaBagla(&tablo);
}

IzgaraAyarlari SiparisIzgarasiAyarlari()
{
    IzgaraAyarlari a;
    a.yazi = PikselYazisi(u"Segoe UI"_s, 12);
    a.tumSatirSecimi = true;
    a.satirYuksekligi = 40;
    a.baslikYuksekligi = 40;
    a.suzgecDugmeleri = true;
    a.artimliArama = true;
    a.altBilgi = true;
    return a;
}

void KolonuAc(VeriIzgarasi &izgara, QStringView alan, bool acik)
{
    izgara.kolonuGoster(alan, acik);
    izgara.secicideGoster(alan, acik);
}

// Each selected view row goes through tabloSatiri. Negative results are dropped and the rest are
// sorted ascending, so the result follows the table, not the order of selection.
QList<qsizetype> SecilenSatirlar(const VeriIzgarasi &izgara)
{
    QList<qsizetype> satirlar;
    for (const QModelIndex &i : izgara.gorunum()->selectionModel()->selectedRows()) {
        const qsizetype satir = izgara.tabloSatiri(i.row());
        if (satir >= 0)
            satirlar << satir;
    }
    std::sort(satirlar.begin(), satirlar.end());
    return satirlar;
}

void PencereyiYerlestir(QWidget *pencere)
{
    // Uses the parent's screen, then the window's own, then the primary screen; with none at all
    // the window stays where it is. Example: an available area of 1920×1040 at (0,0) gives (50,
    // 50) and 1820×890.
    const QWidget *ust = pencere->parentWidget() ? pencere->parentWidget() : pencere;
    const QScreen *ekran = ust->screen() ? ust->screen() : QGuiApplication::primaryScreen();
    if (!ekran)
        return;
    const QRect alan = ekran->availableGeometry();
    pencere->setGeometry(alan.left() + 50, alan.top() + 50, alan.width() - 100,
                         alan.height() - 150);
}

// dip is taken by value, so the caller's copy keeps its note. Only types 1 and 2 get the note back
// unchanged.
TSiparisDipAyrinti GorunenDip(TSiparisDipAyrinti dip, int musteriTipi)
{
    if (musteriTipi != 1 && musteriTipi != 2)
        dip.setSaticiNotu(QString());
    return dip;
}

// Example: the distributor's note "A" and the seller's note "B" give "A", 22 hyphens, "Satıcı
// Notu:" and "B" on separate lines. With an empty distributor's note the block starts the text
// with no leading newline. A note of spaces alone adds nothing, but a note that is added keeps its
// own spaces.
QString AlaninNotu(const TSiparisDipAyrinti &dip)
{
    QString metin = dip.BizimMesaj();
    if (!dip.SaticiNotu().trimmed().isEmpty()) {
        const QStringList blok {QString(22, u'-'), u"Satıcı Notu:"_s, dip.SaticiNotu()};
        metin += (metin.isEmpty() ? QString() : u"\n"_s) + blok.join(u'\n');
    }
    return metin;
}

SiparisAltPaneli::SiparisAltPaneli(QWidget *ust)
    : QWidget(ust)
    , mesajiniz_(new QPlainTextEdit(this))
    , alaninNotu_(new QPlainTextEdit(this))
    , dugmeler_(new QVBoxLayout)
{
    setObjectName(u"siparisAltPaneli"_s);
    // A group of five captions with their values.
    const auto grup = [this](const QString &baslik, const QStringList &basliklar, QLabel **degerler,
                             Qt::Alignment hiza, int genislik, const QString &ad) {
        // degerler must have room for five labels and basliklar five captions. Each label is named
        // ad plus its index, e.g. "bilgi0" to "bilgi4".
        auto *g = new QGroupBox(baslik, this);
        auto *form = new QFormLayout(g);
        for (int i = 0; i < 5; ++i) {
            degerler[i] = new QLabel(g);
            degerler[i]->setObjectName(ad + QString::number(i));
            degerler[i]->setTextFormat(Qt::PlainText); // an ampersand is an ampersand
            degerler[i]->setAlignment(hiza | Qt::AlignVCenter);
            degerler[i]->setMinimumWidth(genislik);
            form->addRow(basliklar[i], degerler[i]);
        }
        return g;
    };
    QGroupBox *bilgiler = grup(
        u"Sipariş Bilgileri"_s,
        {u"Sipariş Durumu:"_s, u"Teslim Cinsi:"_s, u"Kargo Cinsi:"_s, u"Kargo:"_s, u"Veren:"_s},
        bilgiler_, Qt::AlignLeft, 160, u"bilgi"_s);

    // The caption sits above the box, and stretch 1 gives the text the column's remaining height.
    const auto kutu = [this](QPlainTextEdit *metin, const QString &baslik, const QString &ad) {
        metin->setObjectName(ad);
        metin->setReadOnly(true);
        auto *sutun = new QVBoxLayout;
        sutun->addWidget(new QLabel(baslik, this));
        sutun->addWidget(metin, 1);
        return sutun;
    };

    QGroupBox *tutar = grup(
        u"Tutar"_s,
        {u"Toplam:"_s, u"İndirim Toplam:"_s, u"Ara Toplam:"_s, u"Vergi:"_s, u"Genel Toplam:"_s},
        toplamlar_, Qt::AlignRight, 110, u"toplam"_s);
    // Only "Genel Toplam:", index 4, is bold.
    QFont kalin = toplamlar_[4]->font();
    kalin.setBold(true);
    toplamlar_[4]->setFont(kalin);
    // Fills the totals at once, so the labels hold formatted values before any order is shown.
    toplamlariGoster({});

    // The stretch is the only item at first. dugmeEkle inserts each button just before it, so
    // buttons gather at the top of the column in the order they are added.
    dugmeler_->addStretch();
    auto *duzen = new QHBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(bilgiler);
    duzen->addLayout(kutu(mesajiniz_, u"Mesajınız:"_s, u"mesajiniz"_s), 1);
    duzen->addLayout(kutu(alaninNotu_, u"Siparişi Alanın Notu:"_s, u"alaninNotu"_s), 1);
    duzen->addWidget(tutar);
    duzen->addLayout(dugmeler_);
}

void SiparisAltPaneli::dipGoster(const TSiparisDipAyrinti &dip)
{
    const QString degerler[] = {dip.Durumu(), dip.TeslimCinsi(), dip.KargoCinsi(), dip.Kargo(),
                                dip.Veren()};
    for (int i = 0; i < 5; ++i)
        bilgiler_[i]->setText(degerler[i]);
    mesajiniz_->setPlainText(dip.SizinMesaj());
    alaninNotu_->setPlainText(AlaninNotu(dip));
}

void SiparisAltPaneli::toplamlariGoster(const SiparisToplami &t)
{
    const double degerler[] = {t.toplam, t.indirim, t.araToplam, t.vergi, t.genelToplam};
    for (int i = 0; i < 5; ++i)
        toplamlar_[i]->setText(SayiBicimle(degerler[i], ParaBicimi));
}

QPushButton *SiparisAltPaneli::dugmeEkle(const QString &baslik, const QString &ad)
{
    auto *d = new QPushButton(baslik, this);
    d->setObjectName(ad);
    d->setMinimumSize(130, 36);
    // Not auto-default, so focusing a button does not make it the one Enter presses.
    d->setAutoDefault(false);
    dugmeler_->insertWidget(dugmeler_->count() - 1, d);
    return d;
}
