/*
 * Lists the account's order lines, or one item's lines, in a grid bound to bakiyesepet_, with
 * Excel export and a close button. The caller runs Getir to load, Goster to place the window and
 * then exec. Getir swaps in the new table only when the server call succeeds.
 */
#include "orders/tumsiparisler.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/kabuk/istemcioturumu.h"
#include "orders/siparissatirlari.h"
#include "ortak/bicim.h"
#include "remote/proxim.h"
#include "widgets/izgara/exceleaktar.h"
#include "widgets/izgara/veriizgarasi.h"

using namespace Qt::StringLiterals;

Ttumsiparisler::Ttumsiparisler(IstemciOturumu &oturum, int stokno, QWidget *ust)
    : QDialog(ust)
    , oturum_(oturum)
    , stokno_(stokno)
    , izgara_(new VeriIzgarasi(this))
{
    setObjectName(u"tumsiparisler"_s);
    setWindowTitle(u"Sipariş Hareketleri"_s);
    izgara_->setObjectName(u"tumSiparislerIzgarasi"_s);
    SiparisIzgarasiniKur(*izgara_, SatirListesi::TumSiparisler, bakiyesepet_);
    // The filter is installed on the grid itself, so eventFilter sees the grid's own resizes and
    // refits the columns.
    izgara_->installEventFilter(this);
    // Customer types 1 and 2 also see ELDEKI, and type 3 loses DURUM. Other types keep the
    // defaults of SatirListesi::TumSiparisler.
    const int tip = oturum.sbilgi().MusteriTipi();
    if (tip == 1 || tip == 2)
        KolonuAc(*izgara_, u"ELDEKI", true);
    if (tip == 3)
        KolonuAc(*izgara_, u"DURUM", false);

    auto *excel = new QPushButton(u"Excel Kaydet"_s, this);
    excel->setObjectName(u"excelKaydet"_s);
    auto *kapat = new QPushButton(u"Kapat"_s, this);
    kapat->setObjectName(u"kapat"_s);
    for (QPushButton *d : {excel, kapat}) {
        d->setMinimumSize(130, 36);
        d->setAutoDefault(false);
    }
    connect(excel, &QPushButton::clicked, this, [this] { ExceleAktar(izgara_); });
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(excel);
    dugmeler->addWidget(kapat);

    auto *duzen = new QVBoxLayout(this);
    duzen->addWidget(izgara_, 1);
    duzen->addLayout(dugmeler);
}

bool Ttumsiparisler::Getir()
{
    const int carino = oturum_.sbilgi().CARINO();
    BellekTablo satirlar;
    // When klondaCagir returns false, the table keeps whatever it held. Loading into a local first
    // means the table changes only once, on the move at the end.
    if (!oturum_.klondaCagir(
            [&](TServerMethods1Client &p) { satirlar = p.TumSiparislerVer(carino, stokno_); }))
        return false;
    ParaBicimiUygula(satirlar);
    bakiyesepet_ = std::move(satirlar);
    return true;
}

void Ttumsiparisler::Goster()
{
    PencereyiYerlestir(this);
}

bool Ttumsiparisler::eventFilter(QObject *nesne, QEvent *olay)
{
    // The columns fill the grid's width.
    if (nesne == izgara_ && olay->type() == QEvent::Resize)
        izgara_->kolonGenislikleriniAyarla(30);
    return QDialog::eventFilter(nesne, olay);
}
