/*
 * Shows the account's past orders in a grid bound to the table oncekiler_, and loads them through
 * SekmeYukle in three steps. hazirla marks the shell busy and disables the grid. govde calls
 * OncekiSiparisler2 on the task's own connection. bitir takes the result, re-enables the grid and
 * sends yuklendi. The popup menu and the grid's activation both end in SiparisiIncele, which turns
 * the focused row into an order number; the menu's other items only emit signals for the owner to
 * act on.
 */
#include "orders/siparisdurumlari.h"

#include <QAction>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>

#include "app/kabuk/istemcioturumu.h"
#include "app/kabuk/kabuk.h"
#include "orders/siparissatirlari.h"
#include "ortak/bicim.h"
#include "remote/proxim.h"
#include "widgets/izgara/veriizgarasi.h"

using namespace Qt::StringLiterals;

// Every column goes through metin, so each one wraps and is offered in the column chooser unless a
// later call changes that. para adds number formatting on top, and not_ fixes the width at 200.
// CARIKOD and CARIADI start hidden but can be switched on from the chooser.
QList<IzgaraKolonu> OncekiKolonlari()
{
    const auto metin = [](QString alan, QString baslik, int genislik) {
        return kolon(std::move(alan), std::move(baslik))
            .genislikle(genislik)
            .seciciye()
            .kaydirarak();
    };
    const auto para = [&](QString alan, QString baslik, int genislik) {
        return metin(std::move(alan), std::move(baslik), genislik).sayi();
    };
    const auto not_ = [&](QString alan, QString baslik) {
        return metin(std::move(alan), std::move(baslik), 200);
    };
    return {
        metin(u"IDNO"_s, u"Sipariş No"_s, 80),
        metin(u"TARIH"_s, u"Tarih"_s, 84).turunde(KolonTuru::Tarih),
        metin(u"KARGO"_s, u"Kargo Türü"_s, 150),
        metin(u"TESLIM"_s, u"Teslim"_s, 150),
        metin(u"VEREN"_s, u"Veren"_s, 150),
        metin(u"CARIKOD"_s, u"Cari Kod"_s, 204).gizli(),
        metin(u"CARIADI"_s, u"Cari Adı"_s, 404).gizli(),
        para(u"VERGI"_s, u"Vergi Tutarı"_s, 109),
        para(u"NETTUTAR"_s, u"Net Tutar"_s, 104),
        para(u"TUTAR"_s, u"Tutar"_s, 106),
        metin(u"DURUM"_s, u"Durum"_s, 150),
        metin(u"KARGOADI"_s, u"Kargo Adı"_s, 150),
        not_(u"VERENINNOTU"_s, u"Verenin Notu"_s),
        not_(u"ALANNOTU"_s, u"Alanın Notu"_s),
        // Staff only (types 1 and 2), switched on when the list is in.
        not_(u"SATICINOTU"_s, u"Satıcı Notu"_s).gizli().seciciye(false),
    };
}

SiparisDurumlari::SiparisDurumlari(IstemciOturumu &oturum, Kabuk &kabuk, QWidget *ust)
    : QWidget(ust)
    , oturum_(oturum)
    , kabuk_(kabuk)
    , izgara_(new VeriIzgarasi(this))
    , poponceki_(new QMenu(this))
{
    setObjectName(u"siparisDurumlari"_s);
    izgara_->setObjectName(u"oncekiIzgarasi"_s);
    izgara_->kolonlariAyarla(OncekiKolonlari());
    // Starts from the settings every order-line grid shares and adds only the record count in the
    // footer.
    IzgaraAyarlari a = SiparisIzgarasiAyarlari();
    a.altBilgideKayitSayisi = true;
    izgara_->ayarlariUygula(a);
    // The grid reads oncekiler_ in place. bitir replaces the table by move assignment, which sends
    // Sifirlandi to the table's listeners, so no separate refresh call is made.
    izgara_->tabloyaBagla(&oncekiler_);
    connect(izgara_, &VeriIzgarasi::etkinlestirildi, this, &SiparisDurumlari::SiparisiIncele);

    poponceki_->setObjectName(u"poponceki"_s);
    connect(poponceki_->addAction(u"Siparişi İncele"_s), &QAction::triggered, this,
            &SiparisDurumlari::SiparisiIncele);
    poponceki_->addSeparator();
    connect(poponceki_->addAction(u"Sipariş Bakiyeleriniz"_s), &QAction::triggered, this,
            &SiparisDurumlari::bakiyelerIstendi);
    poponceki_->addSeparator();
    connect(poponceki_->addAction(u"Tüm Siparişler"_s), &QAction::triggered, this,
            &SiparisDurumlari::tumSiparislerIstendi);
    izgara_->gorunum()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(izgara_->gorunum(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &yer) {
                // The request's position is in the viewport's coordinates, so it is mapped from
                // the viewport, not from the view, before the menu pops up.
                poponceki_->popup(izgara_->gorunum()->viewport()->mapToGlobal(yer));
            });

    auto *duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(izgara_);
}

void SiparisDurumlari::Yukle()
{
    // Safe to repeat while a fetch runs: the newest fetch alone finishes.
    const auto hazirla = [this] {
        kabuk_.setMesgul(Mesgul::Onceki, true);
        izgara_->setEnabled(false);
    };
    // The account number is copied into the body when the load starts, so the background task does
    // not read the session. A connection that fails gives an empty table.
    const auto govde = [carino = oturum_.sbilgi().CARINO()](ArkaPlanGorevi &g) -> BellekTablo {
        if (!g.baglan())
            return {};
        TServerMethods1Client proxy(g.baglanti());
        BellekTablo sonuc = proxy.OncekiSiparisler2(carino);
        ParaBicimiUygula(sonuc);
        return sonuc;
    };
    // Runs whether or not the fetch failed. The note columns go back to 200 pixels on every load,
    // and SATICINOTU is shown for customer types 1 and 2 only, with the type read at finish time.
    // Nothing here hides it again for other types.
    const auto bitir = [this](const ArkaPlanGorevi &g, BellekTablo sonuc) {
        if (!g.hata)
            oncekiler_ = std::move(sonuc); // a failed fetch keeps what was shown
        izgara_->setEnabled(true);
        izgara_->kolonGenisliginiAyarla(u"VERENINNOTU", 200);
        izgara_->kolonGenisliginiAyarla(u"ALANNOTU", 200);
        const int tip = oturum_.sbilgi().MusteriTipi();
        if (tip == 1 || tip == 2) {
            KolonuAc(*izgara_, u"SATICINOTU", true);
            izgara_->kolonGenisliginiAyarla(u"SATICINOTU", 200);
        }
        // Busy is cleared before yuklendi, so a handler of the signal already sees the shell idle.
        kabuk_.setMesgul(Mesgul::Onceki, false);
        emit yuklendi();
    };
    SekmeYukle(sira_, this, hazirla, govde, bitir);
}

void SiparisDurumlari::SiparisiIncele()
{
    // odakliSatir gives a negative row when nothing is focused, and then no signal is sent. The
    // row indexes oncekiler_ directly; if IDNO were missing, tamsayi would return 0 and order 0
    // would be emitted.
    const qsizetype satir = izgara_->odakliSatir();
    if (satir < 0)
        return;
    emit incelemeIstendi(
        static_cast<int>(oncekiler_.tamsayi(satir, oncekiler_.kolonIndeksi(u"IDNO"))));
}
