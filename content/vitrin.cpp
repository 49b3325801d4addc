/*
 * Places the four content tabs on the shell's pages and ties them together. Product rows from both
 * product tabs go out through urunSatiriAcIstendi, and jumps from the announcements go to Atla.
 * Each time the session applies the customer-type rules, both product grids take them and the
 * start-up content is fetched in the background. Its finish applies the news line, banner, badges,
 * rates and advertisement count, emits baslangicIcerigiGeldi and may show the opening
 * advertisements. The choice made in the advertisement viewer also ends in Atla.
 */
#include "content/vitrin.h"

#include <QLayout>
#include <QWidget>

#include "app/kabuk/aramaseridi.h"
#include "app/kabuk/arkaplan.h"
#include "app/kabuk/istemcioturumu.h"
#include "app/kabuk/kabuk.h"
#include "content/acilisreklamu.h"
#include "content/baslangicicerigi.h"
#include "content/duyurular.h"
#include "content/orjinalfiyatlar.h"
#include "content/urunsekmesi.h"
#include "widgets/kayanyazi/realtimemarquee.h"

using namespace Qt::StringLiterals;

Vitrin::Vitrin(IstemciOturumu &oturum, Kabuk &kabuk)
    : QObject(&kabuk)
    , oturum_(oturum)
    , kabuk_(kabuk)
    , yeniler_(new UrunSekmesi(oturum, kabuk, UrunListesi::Yeniler))
    , kampanya_(new UrunSekmesi(oturum, kabuk, UrunListesi::Kampanya))
    , orjinal_(new OrjinalFiyatlar(kabuk))
    , duyurular_(new Duyurular(kabuk))
{
    // Each tab goes into the layout of a page the shell already built, which reparents the tab to
    // that page.
    kabuk.sayfa(Sekme::Yeniler)->layout()->addWidget(yeniler_);
    kabuk.sayfa(Sekme::Kampanyali)->layout()->addWidget(kampanya_);
    kabuk.sayfa(Sekme::OrjinalFiyatlar)->layout()->addWidget(orjinal_);
    kabuk.sayfa(Sekme::Duyurular)->layout()->addWidget(duyurular_);
    for (UrunSekmesi *s : {yeniler_, kampanya_})
        connect(s, &UrunSekmesi::urunSatiriAcIstendi, this, &Vitrin::urunSatiriAcIstendi);
    connect(duyurular_, &Duyurular::atlamaIstendi, this, &Vitrin::Atla);

    // This runs on every application of the rules, so each one refreshes both grids and reloads
    // the start-up content.
    connect(&oturum, &IstemciOturumu::kurallarUygulandi, this, [this] {
        yeniler_->musteriTipiKurallariniUygula();
        kampanya_->musteriTipiKurallariniUygula();
        BaslangicIceriginiYukle();
    });
}

void Vitrin::BaslangicIceriginiYukle()
{
    // One connection for every step: when the server cannot be reached, the retries run once,
    // in the background, and the pattern's message comes once.
    const auto govde = [bilgi = oturum_.bilgiKopyasi()](ArkaPlanGorevi &g) -> BaslangicIcerigi {
        if (!g.baglan())
            return {};
        return BaslangicIceriginiAl(g.baglanti(), bilgi);
    };
    // The finish ignores the task's error flag: a failed body returns an empty content, and uygula
    // leaves its unset optional parts alone.
    const auto bitir = [this](const ArkaPlanGorevi &, BaslangicIcerigi icerik) {
        uygula(icerik);
        emit baslangicIcerigiGeldi();
        AcilisReklaminiGoster();
    };
    // No preparation step, so the start-up load does not mark the shell busy.
    ArkaPlandaCalistir(this, {}, govde, bitir);
}

void Vitrin::uygula(const BaslangicIcerigi &icerik)
{
    // Only a delivered news text rebuilds the line; the marquee is stopped while its items are
    // replaced and is started again afterwards.
    if (icerik.kayanYazi) {
        TRealTimeMarquee *kayanyazi = kabuk_.kayanYazi();
        kayanyazi->setActive(false);
        kayanyazi->Items().Clear();
        // A blank text leaves the line empty and still; any other goes as it came.
        if (!icerik.kayanYazi->trimmed().isEmpty()) {
            TMarqueeItem *oge = kayanyazi->Items().Add();
            oge->setText(*icerik.kayanYazi);
            oge->setStyle(TMarqueeStyle::msHTML);
        }
        kayanyazi->setActive(true);
    }
    // The banner and the advertisement count are applied even from an empty content.
    kabuk_.setAfis(icerik.afis);
    if (icerik.duyuruSayisi)
        kabuk_.setRozet(Sekme::Duyurular, *icerik.duyuruSayisi);
    acilisAdet_ = icerik.acilisAdet;
    if (icerik.kurlar) {
        oturum_.setKurlar(*icerik.kurlar);
        kabuk_.setKurMetni(KurMetni(*icerik.kurlar));
    }
    // The balloon counts set the badges of four tabs in one step.
    if (const std::optional<Balonlar> &b = icerik.balonlar) {
        kabuk_.setRozet(Sekme::Sepet, b->sepet);
        kabuk_.setRozet(Sekme::Yeniler, b->yeniler);
        kabuk_.setRozet(Sekme::Kampanyali, b->kampanya);
        kabuk_.setRozet(Sekme::Bakiyeler, b->bakiyeler);
    }
}

void Vitrin::AcilisReklaminiGoster()
{
    // The viewer shows at most once per run, and only for a positive count.
    if (acilisGoruldu_ || acilisAdet_ <= 0)
        return;
    acilisGoruldu_ = true;
    QString arama;
    {
        // The viewer lives in its own block, parented to the shell window; exec blocks until it
        // closes.
        Tacilisreklam goruntuleyici(acilisAdet_, kabuk_.pencere());
        emit reklamAciliyor(&goruntuleyici);
        // Anything other than acceptance ends without a jump.
        if (goruntuleyici.exec() != QDialog::Accepted)
            return;
        arama = goruntuleyici.arama();
    }
    // The viewer is gone before a search starts.
    Atla(arama);
}

void Vitrin::Atla(const QString &kod)
{
    // Codes are compared exactly, case and spaces included; only a wholly blank code is dropped.
    if (kod.trimmed().isEmpty())
        return;
    if (kod == u"#KAMPANYA#")
        kabuk_.sekmeyeGec(Sekme::Kampanyali);
    else if (kod == u"#YENİ#")
        kabuk_.sekmeyeGec(Sekme::Yeniler);
    else
        kabuk_.aramaSeridi()->ara(kod);
}
