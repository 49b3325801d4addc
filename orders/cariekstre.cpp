/*
 * Runs the account statement tab. It loads the session account's movements into the in-memory
 * table EKSTRE_, which the grid is bound to, whenever the tab is shown, the account changes or
 * "Listele" is pressed, over an optional date range. Loads go through the queue in yuklemeler_.
 * The work lambda uses only the captured request, and the finishing lambda checks that request
 * against the current account and against gosterilen_ (the request the rows answer) to decide
 * whether to keep, replace or clear the rows. The footer, the print totals and the document
 * windows all read EKSTRE_ through the grid's visible rows.
 */
#include "orders/cariekstre.h"

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/kabuk/arkaplan.h"
#include "app/kabuk/istemcioturumu.h"
#include "app/kabuk/kabuk.h"
#include "app/kabuk/mesajkutusu.h"
#include "orders/ayrinti_fatura.h"
#include "orders/ayrinti_tahsilat.h"
#include "orders/evrakizgarasi.h"
#include "orders/evrakyazdir.h"
#include "ortak/bicim.h"
#include "remote/proxim.h"
#include "widgets/izgara/veriizgarasi.h"

using namespace Qt::StringLiterals;

// Exactly "Tediye" or "Tahsilat" selects a collection. Otherwise any name containing "Fatura" with
// that exact case selects an invoice, so "Satış Faturası" is an invoice and "fatura" is not.
HareketCinsi HareketTuru(const QString &turAdi)
{
    if (turAdi == u"Tediye" || turAdi == u"Tahsilat")
        return HareketCinsi::Tahsilat;
    if (turAdi.contains(u"Fatura"_s, Qt::CaseSensitive))
        return HareketCinsi::Fatura;
    return HareketCinsi::Yok;
}

// CARINO and IDNO are hidden but kept in the model, because HareketIncele reads IDNO from the
// focused row to open its document.
QList<IzgaraKolonu> EkstreKolonlari()
{
    // Each column gets its field name, caption and starting width. The extra settings chain onto
    // the result.
    const auto metin = [](QString alan, QString baslik, int genislik) {
        return kolon(std::move(alan), std::move(baslik)).genislikle(genislik);
    };
    return {
        metin(u"CARINO"_s, {}, 84).gizli(),
        metin(u"TARIH"_s, u"Tarih"_s, 84).turunde(KolonTuru::Tarih),
        metin(u"TURADI"_s, u"Tür Adı"_s, 244),
        metin(u"EVRAK"_s, u"Evrak No"_s, 180),
        metin(u"BORC"_s, u"Borç"_s, 130).sayi().altta(AltToplam::Toplam),
        metin(u"ALACAK"_s, u"Alacak"_s, 130).sayi().altta(AltToplam::Toplam),
        metin(u"KUR"_s, u"Kur"_s, 57),
        metin(u"BAKIYE"_s, u"Bakiye"_s, 130).sayi(),
        metin(u"D"_s, u"D"_s, 51).hizala(Qt::AlignHCenter),
        metin(u"IDNO"_s, {}, 84).gizli(),
        metin(u"ACIKLAMA"_s, u"Açıklama"_s, 404),
    };
}

// The signed balance is formatted as it is, with an empty format. The printed total in
// yazdirilacakBelge uses its absolute value instead.
EkstreAltBilgisi EkstreAltBilgisiHesapla(const EkstreToplami &toplam)
{
    const qint64 bakiye = toplam.bakiye();
    return {SayiBicimle(KurustanTutar(bakiye), {}), BakiyeIsareti(bakiye)};
}

namespace {

// The statement as the server answered a date range: the balance carried in, then the movements.
BellekTablo devirleBirlikte(BellekTablo devir, const BellekTablo &hareketler)
{
    // With no carried-in rows, the movements are returned untouched.
    if (devir.bos())
        return hareketler;
    // Appends each movement after the carried-in rows and writes each cell by column name. With
    // one carried-in row and five movements, the result has six rows and the carried-in row comes
    // first.
    const QList<KolonTanimi> kolonlar = hareketler.kolonlar();
    for (qsizetype s = 0; s < hareketler.satirSayisi(); ++s) {
        devir.satirEkle();
        for (int k = 0; k < kolonlar.size(); ++k)
            devir.yaz(kolonlar[k].ad, hareketler.deger(s, k));
        devir.kaydet();
    }
    return devir;
}

// Gives whole days counted from 30.12.1899 as a double. For example, 01.01.1900 gives 2.
double gunSayisi(QDate tarih)
{
    return double(QDate(1899, 12, 30).daysTo(tarih));
}

QString tarihMetni(QDate tarih)
{
    return tarih.toString(u"dd.MM.yyyy"_s);
}

} // namespace

// The widget is parented to the statement tab's page and then adds itself to that page's layout.
CariEkstre::CariEkstre(IstemciOturumu &oturum, Kabuk &kabuk)
    : QWidget(kabuk.sayfa(Sekme::CariEkstre))
    , oturum_(oturum)
    , kabuk_(kabuk)
    , izgara_(new VeriIzgarasi(this))
    , popekstre_(new QMenu(this))
    , uyari_(new QLabel(this))
    , yuklemeler_(std::make_unique<YuklemeSirasi>())
{
    setObjectName(u"cariEkstre"_s);
    kabuk.sayfa(Sekme::CariEkstre)->layout()->addWidget(this);

    izgara_->setObjectName(u"cxGridEkstre"_s);
    izgara_->kolonlariAyarla(EkstreKolonlari());
    IzgaraAyarlari a = EvrakIzgarasiAyarlari();
    a.siralanabilir = false; // the rows stay in the statement's order
    izgara_->ayarlariUygula(a);
    // A date whole, whatever the font: never narrower than its text.
    QFont kalin = izgara_->gorunum()->font();
    kalin.setBold(true);
    izgara_->kolonGenisliginiAyarla(
        u"TARIH", std::max(84, QFontMetrics(kalin).horizontalAdvance(u"00.00.0000"_s) + 16));
    // The grid keeps the address of EKSTRE_. Later loads assign into this same object rather than
    // rebinding the grid.
    izgara_->tabloyaBagla(&EKSTRE_);
    izgara_->altBilgiKancasiAyarla([this](AltBilgi &bilgi) { altBilgiyiYaz(bilgi); });

    popekstre_->setObjectName(u"popekstre"_s);
    connect(popekstre_->addAction(u"Hareket İncele"_s), &QAction::triggered, this,
            &CariEkstre::HareketIncele);
    izgara_->gorunum()->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a table view, the request position is in viewport coordinates, so it is mapped from the
    // viewport to place the menu under the cursor.
    connect(izgara_->gorunum(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &yer) {
                popekstre_->popup(izgara_->gorunum()->viewport()->mapToGlobal(yer));
            });
    // Activating a row, for example by double-click, does the same as the menu entry.
    connect(izgara_, &VeriIzgarasi::etkinlestirildi, this, &CariEkstre::HareketIncele);

    uyari_->setObjectName(u"ekstreUyarisi"_s);
    uyari_->setStyleSheet(u"color: #B00000; font-weight: bold;"_s);
    // Stays hidden until a load fails. The date bar's layout later takes it in beside the
    // "Listele" button.
    uyari_->hide();

    auto *duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(4);
    // tarihCubugu creates the checkboxes and date boxes that aralik reads, so it has to run before
    // any signal can call EkstreYukle.
    duzen->addWidget(tarihCubugu());
    duzen->addWidget(izgara_, 1);

    connect(&kabuk, &Kabuk::sekmeGosterildi, this, [this](Sekme sekme) {
        if (sekme == Sekme::CariEkstre)
            EkstreYukle();
    });
    // Another account's statement must never show as this one's.
    connect(&oturum, &IstemciOturumu::cariDegisti, this, [this] {
        // The old account's rows are removed at once, before any reload. This way they are never
        // visible while the new load runs.
        temizle();
        if (kabuk_.aktifSekme() == Sekme::CariEkstre)
            EkstreYukle();
    });
}

CariEkstre::~CariEkstre() = default;

// Each date box starts disabled and follows its checkbox. The defaults are 1 January of the
// current year and today, but they count only while their box is ticked.
QWidget *CariEkstre::tarihCubugu()
{
    auto *cubuk = new QWidget(this);
    cubuk->setObjectName(u"tarihCubugu"_s);
    const QDate bugun = QDate::currentDate();
    const auto tarihKutusu = [cubuk](QDate tarih) {
        auto *kutu = new QDateEdit(tarih, cubuk);
        kutu->setDisplayFormat(u"dd.MM.yyyy"_s);
        kutu->setCalendarPopup(true);
        kutu->setEnabled(false);
        kutu->setMinimumWidth(120);
        return kutu;
    };
    ilkSecili_ = new QCheckBox(u"Başlangıç:"_s, cubuk);
    ilkTarih_ = tarihKutusu(QDate(bugun.year(), 1, 1));
    sonSecili_ = new QCheckBox(u"Bitiş:"_s, cubuk);
    sonTarih_ = tarihKutusu(bugun);
    connect(ilkSecili_, &QCheckBox::toggled, ilkTarih_, &QWidget::setEnabled);
    connect(sonSecili_, &QCheckBox::toggled, sonTarih_, &QWidget::setEnabled);
    listele_ = new QPushButton(u"Listele"_s, cubuk);
    listele_->setObjectName(u"listele"_s);
    connect(listele_, &QPushButton::clicked, this, &CariEkstre::EkstreYukle);
    // The callback builds the document at the moment a menu entry is chosen, so it reflects the
    // rows and filter shown then.
    yazdir_ = YazdirDugmesi(this, [this] { return yazdirilacakBelge(); });

    auto *duzen = new QHBoxLayout(cubuk);
    duzen->setContentsMargins(4, 4, 4, 0);
    duzen->addWidget(new QLabel(u"Tarih aralığı:"_s, cubuk));
    duzen->addSpacing(8);
    duzen->addWidget(ilkSecili_);
    duzen->addWidget(ilkTarih_);
    duzen->addSpacing(12);
    duzen->addWidget(sonSecili_);
    duzen->addWidget(sonTarih_);
    duzen->addSpacing(12);
    duzen->addWidget(listele_);
    duzen->addSpacing(16);
    duzen->addWidget(uyari_);
    duzen->addStretch(1);
    duzen->addWidget(yazdir_);
    return cubuk;
}

// An unticked side gives an invalid QDate, which TarihAraligi treats as an open end.
TarihAraligi CariEkstre::aralik() const
{
    return {ilkSecili_->isChecked() ? ilkTarih_->date() : QDate(),
            sonSecili_->isChecked() ? sonTarih_->date() : QDate()};
}

// A reversed range is refused before anything is queued. Equal start and end dates pass.
void CariEkstre::EkstreYukle()
{
    const Istek istek {oturum_.sbilgi().CARINO(), aralik()};
    if (istek.aralik.ilk.isValid() && istek.aralik.son.isValid() &&
        istek.aralik.ilk > istek.aralik.son) {
        UyariMesajiGoster(u"Başlangıç tarihi bitiş tarihinden sonra olamaz !"_s);
        return;
    }
    // Marks the shell busy and locks the grid and "Listele" so the user cannot start a second load
    // from this tab meanwhile.
    const auto hazirla = [this] {
        kabuk_.setMesgul(Mesgul::CariEkstre, true);
        izgara_->setEnabled(false);
        listele_->setEnabled(false);
    };
    // The whole statement is what the tab always showed; a range asks the range's two methods.
    const auto govde = [istek](ArkaPlanGorevi &g) -> BellekTablo {
        // Without a connection it returns an empty table.
        if (!g.baglan())
            return {};
        TServerMethods1Client proxy(g.baglanti());
        const TarihAraligi &a = istek.aralik;
        BellekTablo ekstre;
        // With no dates at all, one call fetches everything. Otherwise an open start is sent as 0
        // and an open end as 31.12.9999's day count.
        if (a.tumu()) {
            ekstre = proxy.CariEkstreVer(istek.carino);
        } else {
            const double ilk = a.ilk.isValid() ? gunSayisi(a.ilk) : 0;
            const double son = gunSayisi(a.son.isValid() ? a.son : QDate(9999, 12, 31));
            ekstre = proxy.CariEkstreVer2(istek.carino, ilk, son);
            // The carried-in rows are fetched only when a start date exists, for the same start
            // day, and are placed before the movements.
            if (a.ilk.isValid())
                ekstre = devirleBirlikte(proxy.CariEkstreVer2Baslik(istek.carino, ilk), ekstre);
        }
        // Only a whole answer gets here: a failed call leaves nothing to compute over.
        EkstreBakiyeHesapla(ekstre);
        ParaBicimiUygula(ekstre);
        return ekstre;
    };
    // Decides the outcome from the request it was queued with, not from the date boxes, which may
    // have changed since.
    const auto bitir = [this, istek](const ArkaPlanGorevi &g, BellekTablo sonuc) {
        // The session's account changed after this load was asked for. cariDegisti already cleared
        // the list, so the answer is dropped.
        if (istek.carino != oturum_.sbilgi().CARINO()) {
            // Asked for the account staff acted for before: the list stays cleared.
        } else if (!g.hata) {
            EKSTRE_ = std::move(sonuc);
            gosterilen_ = istek;
            yuklenme_ = QDateTime::currentDateTime();
            uyari_->hide();
        } else if (gosterilen_ == istek) {
            // The rows stay, said to be the earlier ones.
            uyari_->setText(u"Liste yenilenemedi; gösterilen hareketler %1 tarihli."_s.arg(
                yuklenme_.toString(u"dd.MM.yyyy HH:mm"_s)));
            uyari_->show();
        } else {
            // A failed load of a different request must not leave rows that answer another range,
            // so the list is cleared.
            temizle();
            uyari_->setText(u"Cari ekstre yüklenemedi."_s);
            uyari_->show();
        }
        // Runs in every branch, including the dropped one, so the busy mark and the disabled
        // controls are always released.
        izgara_->setEnabled(true);
        listele_->setEnabled(true);
        kabuk_.setMesgul(Mesgul::CariEkstre, false);
        emit yuklendi();
    };
    SekmeYukle(*yuklemeler_, this, hazirla, govde, bitir);
}

// Resetting gosterilen_ means a later failure cannot claim that the rows shown are an earlier
// answer.
void CariEkstre::temizle()
{
    EKSTRE_.bosalt();
    gosterilen_.reset();
    uyari_->hide();
}

// Walks the grid's visible rows and maps each one back to its table row. A filter therefore
// narrows the sums while the rows' stored balances stay as they are.
EkstreToplami CariEkstre::gorunenToplam() const
{
    EkstreToplami toplam;
    const int borc = EKSTRE_.kolonIndeksi(u"BORC");
    const int alacak = EKSTRE_.kolonIndeksi(u"ALACAK");
    for (int g = 0; g < izgara_->gorunenSatirSayisi(); ++g) {
        const qsizetype satir = izgara_->tabloSatiri(g);
        toplam.ekle(EKSTRE_.sayi(satir, borc), EKSTRE_.sayi(satir, alacak));
    }
    return toplam;
}

// Borrowings and credits are formatted with ParaBicimi. The balance and its side come from
// EkstreAltBilgisiHesapla.
void CariEkstre::altBilgiyiYaz(AltBilgi &bilgi) const
{
    // From the rows shown, in kuruş: the filter changes the footer, never a row's balance.
    const EkstreToplami toplam = gorunenToplam();
    const EkstreAltBilgisi alt = EkstreAltBilgisiHesapla(toplam);
    bilgi.metinler[u"BORC"_s] = SayiBicimle(KurustanTutar(toplam.borc), ParaBicimi);
    bilgi.metinler[u"ALACAK"_s] = SayiBicimle(KurustanTutar(toplam.alacak), ParaBicimi);
    bilgi.metinler[u"BAKIYE"_s] = alt.bakiye;
    bilgi.metinler[u"D"_s] = alt.isaret;
}

void CariEkstre::HareketIncele()
{
    // A negative index means no row has focus, and then nothing opens.
    const qsizetype satir = izgara_->odakliSatir();
    if (satir < 0)
        return;
    const QString tur = EKSTRE_.metin(satir, EKSTRE_.kolonIndeksi(u"TURADI"));
    // IDNO is read as an integer and narrowed to int for the document calls.
    const int idno = static_cast<int>(EKSTRE_.tamsayi(satir, EKSTRE_.kolonIndeksi(u"IDNO")));
    switch (HareketTuru(tur)) {
    case HareketCinsi::Fatura:
        FaturaGoster(idno);
        break;
    case HareketCinsi::Tahsilat:
        TahsilatGoster(idno);
        break;
    case HareketCinsi::Yok:
        break;
    }
}

// Loads the invoice header and lines for the current session's account and opens a modal window.
void CariEkstre::FaturaGoster(int idno)
{
    const int carino = oturum_.sbilgi().CARINO();
    BellekTablo fatura, alt;
    // Both loads on one opening of the connection: one message when it cannot be had, and the
    // window opens only with what the server answered.
    if (!oturum_.cagir([&](TServerMethods1Client &p) {
            fatura = p.FaturaGetir(carino, idno);
            alt = p.FaturaAltGetir(idno);
        }))
        return;
    Tayrinti_fatura pencere(kabuk_.pencere());
    pencere.doldur(std::move(fatura), std::move(alt), oturum_.sbilgi());
    pencere.EnIyile();
    // Emitted before exec, so listeners can reach the window while it is shown. The pointer is
    // valid only until this method returns.
    emit faturaAciliyor(&pencere);
    pencere.exec();
}

// Loads one collection by its id. If the call fails, no window opens.
void CariEkstre::TahsilatGoster(int idno)
{
    BellekTablo tah;
    if (!oturum_.cagir([&](TServerMethods1Client &p) { tah = p.Tahsilat(idno); }))
        return;
    Tayrinti_tahsilat pencere(kabuk_.pencere());
    pencere.doldur(std::move(tah));
    pencere.EnIyile();
    emit tahsilatAciliyor(&pencere);
    pencere.exec();
}

YazdirilacakBelge CariEkstre::yazdirilacakBelge() const
{
    const TSonucBilgisi &b = oturum_.sbilgi();
    // What the list shows: the dates it was loaded for, not what the boxes say now.
    const TarihAraligi a = gosterilen_ ? gosterilen_->aralik : TarihAraligi {};
    QString donem = u"Tüm hareketler"_s;
    // Both ends give "dd.MM.yyyy – dd.MM.yyyy". A start alone gives "dd.MM.yyyy ve sonrası", and
    // an end alone gives "dd.MM.yyyy dahil öncesi".
    if (a.ilk.isValid() && a.son.isValid())
        donem = tarihMetni(a.ilk) + u" – "_s + tarihMetni(a.son);
    else if (a.ilk.isValid())
        donem = tarihMetni(a.ilk) + u" ve sonrası"_s;
    else if (a.son.isValid())
        donem = tarihMetni(a.son) + u" dahil öncesi"_s;

    YazdirilacakBelge belge;
    belge.baslik = u"Cari Hesap Ekstresi"_s;
    belge.dosyaAdi = u"Cari Ekstre "_s + b.carikod();
    belge.bilgiler = {{u"Cari:"_s, u"%1 (%2)"_s.arg(b.CariAdi(), b.carikod())},
                      {u"Dönem:"_s, donem}};
    // A filtered grid adds a line such as "12 / 40 hareket", meaning visible rows out of all
    // loaded rows.
    if (izgara_->suzgecVarMi())
        belge.bilgiler.append(
            {u"Süzgeç:"_s,
             u"%1 / %2 hareket"_s.arg(izgara_->gorunenSatirSayisi()).arg(EKSTRE_.satirSayisi())});
    belge.bilgiler.append(
        {u"Yazdırma tarihi:"_s, QDateTime::currentDateTime().toString(u"dd.MM.yyyy HH:mm"_s)});
    belge.izgara = izgara_;
    const EkstreToplami toplam = gorunenToplam();
    const qint64 bakiye = toplam.bakiye();
    // Formats the amount of the absolute balance, then a space and the side text. trimmed drops
    // the trailing space when the side text is blank.
    const QString bakiyeMetni =
        SayiBicimle(KurustanTutar(bakiye < 0 ? -bakiye : bakiye), ParaBicimi) + u' ' +
        BakiyeIsareti(bakiye);
    belge.toplamlar = {
        {u"Borç Toplamı:"_s, SayiBicimle(KurustanTutar(toplam.borc), ParaBicimi)},
        {u"Alacak Toplamı:"_s, SayiBicimle(KurustanTutar(toplam.alacak), ParaBicimi)},
        {u"Bakiye:"_s, bakiyeMetni.trimmed()},
    };
    return belge;
}
