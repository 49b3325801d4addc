/*
 * Shows the rows of a collection or payment document in a grid with an Excel export and a close
 * button. The grid gets its fixed columns and is bound to TAH_ in the constructor. doldur replaces
 * TAH_ by move, and EnIyile then applies the money format to it, so doldur must come before
 * EnIyile.
 */
#include "orders/ayrinti_tahsilat.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "orders/evrakizgarasi.h"
#include "ortak/bicim.h"
#include "widgets/izgara/exceleaktar.h"
#include "widgets/izgara/veriizgarasi.h"

using namespace Qt::StringLiterals;

QList<IzgaraKolonu> TahsilatKolonlari()
{
    // The caption is the name itself.
    const auto alan = [](QString ad, int genislik) {
        // Every column is also offered in the column chooser, including the three hidden ones
        // below.
        return kolon(ad, ad).genislikle(genislik).seciciye();
    };
    return {
        alan(u"Tarih"_s, 74).turunde(KolonTuru::Tarih),
        alan(u"Türü"_s, 214),
        alan(u"Cins"_s, 179),
        alan(u"Vade"_s, 74).turunde(KolonTuru::Tarih),
        alan(u"Tutar"_s, 107).sayi(),
        alan(u"Açıklama"_s, 354),
        alan(u"EvrakNo"_s, 123).gizli(),
        alan(u"Ref"_s, 179).gizli(),
        alan(u"Saat"_s, 39).gizli(),
    };
}

Tayrinti_tahsilat::Tayrinti_tahsilat(QWidget *ust)
    : QDialog(ust)
    , izgara_(new VeriIzgarasi(this))
    , excel_(new QPushButton(u"Excel Kaydet"_s, this))
{
    setObjectName(u"Tayrinti_tahsilat"_s);
    setWindowTitle(u"Evrak Ayrıntı"_s);
    izgara_->setObjectName(u"cxGridTahsilat"_s);
    izgara_->kolonlariAyarla(TahsilatKolonlari());
    IzgaraAyarlari a = EvrakIzgarasiAyarlari();
    // Starts from the shared document-grid settings with the footer row switched off.
    a.altBilgi = false;
    izgara_->ayarlariUygula(a);
    izgara_->tabloyaBagla(&TAH_);

    auto *kapat = new QPushButton(u"Kapat"_s, this);
    kapat->setObjectName(u"kapat"_s);
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    excel_->setObjectName(u"excelKaydet"_s);
    connect(excel_, &QPushButton::clicked, this, [this] { ExceleAktar(izgara_); });
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addWidget(excel_);
    dugmeler->addStretch();
    dugmeler->addWidget(kapat);
    for (QPushButton *d : {kapat, excel_})
        d->setMinimumSize(130, 34);

    auto *duzen = new QVBoxLayout(this);
    duzen->addWidget(izgara_, 1);
    duzen->addLayout(dugmeler);
    // Its designed size, centred on the window that opens it.
    resize(1064, 529);
    // Without ust the window keeps its default position.
    if (ust)
        move(ust->geometry().center() - rect().center());
}

void Tayrinti_tahsilat::doldur(BellekTablo tah)
{
    TAH_ = std::move(tah);
}

void Tayrinti_tahsilat::EnIyile()
{
    ParaBicimiUygula(TAH_);
}
