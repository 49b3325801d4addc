/*
 * Shows the opening advertisements as a single column of tall pictures and reloads them each time
 * the tab is shown. Yukle fetches them on a worker through SekmeYukle and builds the table there
 * with duyuruTablosu. The finish then moves the table into liste_, the table the grid stays bound
 * to. Activating a row emits that row's ARAMA text.
 */
#include "content/duyurular.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include "app/kabuk/kabuk.h"
#include "ortak/resimmetni.h"
#include "remote/proxim.h"
#include "widgets/izgara/veriizgarasi.h"

using namespace Qt::StringLiterals;

namespace {

// One row per screen in the order received. The columns are defined up front, so even an empty
// answer gives a table with RESIM, BASLIK and ARAMA.
BellekTablo duyuruTablosu(const TAcilisEkranlar &ekranlar)
{
    BellekTablo t;
    t.yenidenTanimla({{u"RESIM"_s, DbxTipi::Blob},
                      {u"BASLIK"_s, DbxTipi::WideString},
                      {u"ARAMA"_s, DbxTipi::WideString}});
    for (const TAcilisEkran &e : ekranlar) {
        t.satirEkle();
        // A text that holds no picture leaves the cell empty.
        t.yaz(u"RESIM", ResimMetniniCoz(e.Resim()).value_or(QByteArray()));
        t.yaz(u"BASLIK", e.Baslik());
        t.yaz(u"ARAMA", e.Arama());
        t.kaydet();
    }
    return t;
}

} // namespace

Duyurular::Duyurular(Kabuk &kabuk, QWidget *ust)
    : QWidget(ust)
    , kabuk_(kabuk)
    , izgara_(new VeriIzgarasi(this))
{
    setObjectName(u"duyurular"_s);
    izgara_->setObjectName(u"duyuruIzgarasi"_s);
    izgara_->kolonlariAyarla({
        kolon(u"RESIM"_s).turunde(KolonTuru::Resim).genislikle(605),
        kolon(u"BASLIK"_s).gizli(),
        kolon(u"ARAMA"_s).gizli(),
    });
    IzgaraAyarlari a;
    a.satirYuksekligi = 405;
    a.siralanabilir = false;
    a.suzgecDugmeleri = false;
    a.artimliArama = false;
    izgara_->ayarlariUygula(a);
    QTableView *gorunum = izgara_->gorunum();
    gorunum->horizontalHeader()->hide();
    gorunum->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gorunum->horizontalHeader()->setSectionsMovable(false);
    gorunum->verticalHeader()->hide();
    // Rows are 405 pixels high, so per-pixel scrolling avoids jumping a whole picture per step.
    gorunum->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    izgara_->tabloyaBagla(&liste_);
    connect(izgara_, &VeriIzgarasi::etkinlestirildi, this, [this] {
        const qsizetype satir = izgara_->odakliSatir();
        // odakliSatir is negative when no row has the focus, and then nothing is emitted.
        if (satir >= 0)
            emit atlamaIstendi(liste_.metin(satir, liste_.kolonIndeksi(u"ARAMA")));
    });

    auto *duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(izgara_);

    // Each show of the Duyurular tab reloads, so the list follows the server without a restart.
    connect(&kabuk, &Kabuk::sekmeGosterildi, this, [this](Sekme s) {
        if (s == Sekme::Duyurular)
            Yukle();
    });
}

void Duyurular::Yukle()
{
    const auto hazirla = [this] {
        kabuk_.setMesgul(Mesgul::Duyurular, true);
        izgara_->setEnabled(false);
    };
    // The pictures are decoded on the worker; the finish swaps the list in.
    const auto govde = [](ArkaPlanGorevi &g) -> BellekTablo {
        if (!g.baglan())
            return {};
        TServerMethods1Client proxy(g.baglanti());
        // An absent answer gives the empty three-column table.
        return duyuruTablosu(proxy.AcilisEkranlarVer().value_or(TAcilisEkranlar()));
    };
    const auto bitir = [this](const ArkaPlanGorevi &g, BellekTablo sonuc) {
        if (!g.hata) // a failed load keeps the rows
            liste_ = std::move(sonuc);
        izgara_->setEnabled(true);
        kabuk_.setMesgul(Mesgul::Duyurular, false);
        // Emitted after the busy mark is cleared, on success and failure alike.
        emit yuklendi();
    };
    SekmeYukle(yuklemeler_, this, hazirla, govde, bitir);
}
