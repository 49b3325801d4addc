/*
 * Shows one invoice: a grid of its lines, a panel of header fields, a column of totals, and
 * buttons to close, export to Excel or print. doldur only stores the lines (with money
 * formatting), the totals table and the account caption; EnIyile must follow to fill both panels,
 * fit the columns and size the window. sigdir keeps the columns spread over the grid's full width;
 * it runs when the grid is resized and when its columns change, and reuses best-fit widths cached
 * in enIyiGenislikler_ until one of those clears them. Printing reads the panels' labels as they
 * stand, so it reflects the last EnIyile.
 */
#include "orders/ayrinti_fatura.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include "orders/evrakizgarasi.h"
#include "orders/evrakyazdir.h"
#include "ortak/bicim.h"
#include "remote/baglantiu.h"
#include "widgets/izgara/exceleaktar.h"
#include "widgets/izgara/hucrebicimi.h"
#include "widgets/izgara/veriizgarasi.h"

using namespace Qt::StringLiterals;

namespace {

// The header's fields and the totals' fields, in the panel's order.
const char16_t *const bilgiAlanlari[] = {u"STOKHAR_HAREKETTARIHI", u"STOKHAR_HAREKETTIPI2",
                                         u"SATICIADI", u"EVRAKNO", u"STOKHAR_VADE"};
// Each title labels the field at the same index in bilgiAlanlari, and each total title the field
// at the same index in toplamAlanlari; the loops below run i from 0 to 4 over both arrays of a
// pair.
const char16_t *const bilgiBasliklari[] = {u"Tarih:", u"Evrak Cinsi:", u"Temsilci:", u"Evrak No:",
                                           u"Vade (Gün):"};
const char16_t *const toplamAlanlari[] = {u"TOPLAM", u"TOPLAMINDIRIM", u"MATRAH", u"KDVTUTAR",
                                          u"KDVDAHIL"};
const char16_t *const toplamBasliklari[] = {u"Toplam:", u"İndirim Toplam:", u"Ara Toplam:",
                                            u"Vergi:", u"Genel Toplam:"};

} // namespace

// Visible columns come first in the listed order; the hidden ones after them stay in the grid but
// take no width.
QList<IzgaraKolonu> FaturaKolonlari()
{
    const auto metin = [](QString alan, QString baslik) {
        return kolon(std::move(alan), std::move(baslik)).seciciye();
    };
    const auto sayi = [](QString alan, QString baslik) {
        return kolon(std::move(alan), std::move(baslik)).sayi().seciciye();
    };
    return {
        metin(u"OEMNO"_s, u"Oem No"_s).altta(AltToplam::Sayi),
        metin(u"STOKADI"_s, u"Açıklama"_s),
        metin(u"FINISHKOD"_s, u"Finish Kod"_s),
        metin(u"MARKA"_s, u"Marka"_s),
        metin(u"MODEL"_s, u"Model"_s),
        metin(u"ANAGRUP"_s, u"Ana Grup"_s),
        metin(u"BIRIM"_s, u"Birim"_s),
        sayi(u"STOKHAR_MIKTAR"_s, u"Miktar"_s).altta(AltToplam::Toplam),
        sayi(u"STOKHAR_TLBIRIMFIYATI"_s, u"Birim Fiyat"_s),
        sayi(u"STOKHAR_TLTUTAR"_s, u"Tutar"_s),
        sayi(u"STOKHAR_INDIRIM1"_s, u"%İnd1 "_s),
        sayi(u"STOKHAR_INDIRIM2"_s, u"%İnd2"_s),
        sayi(u"KDV"_s, u"Kdv"_s),
        sayi(u"STOKHAR_TOPLAMINDIRIM"_s, u"İndirim Tutarı"_s),
        sayi(u"STOKHAR_TOPLAMMASRAF"_s, u"Masraf Toplamı"_s),
        sayi(u"STOKHAR_NETTLBIRIMFIYATI"_s, u"Net Birim Fiyat"_s),
        sayi(u"STOKHAR_NETTLTUTAR"_s, u"Net Tutar"_s),
        metin(u"OZELKOD"_s, u"Özel Kod"_s).gizli(),
        metin(u"BARKOD"_s, u"Barkod"_s).gizli(),
        metin(u"STOKHAR_HAREKETTARIHI"_s, u"Tarih"_s).gizli().turunde(KolonTuru::Tarih),
        metin(u"STOKHAR_HAREKETTIPI2"_s, u"Türü"_s).gizli(),
        metin(u"EVRAKNO"_s, u"Evrak No"_s).gizli(),
        sayi(u"STOKHAR_TLVERGI"_s, u"Vergi"_s).gizli(),
        metin(u"IRSALIYEEVRAKNO"_s, u"İrsaliye No"_s).gizli(),
        metin(u"STOKHAR_IRSTARIHI"_s, u"İrsaliye Tarihi"_s).gizli().turunde(KolonTuru::Tarih),
        metin(u"SATIRACIKLMASI"_s, u"Açıklama"_s).gizli(),
        metin(u"STOKHAR_SAAT"_s, u"Saat"_s).gizli(),
        metin(u"STOKHAR_VADE"_s, u"Vade(Gün)"_s).gizli().hizala(Qt::AlignRight),
        metin(u"SIPARISEVRAKNO"_s, u"Sipariş EvrakNo"_s).gizli(),
        metin(u"SIPARISTARIHI"_s, u"Sipariş Tarihi"_s).gizli().turunde(KolonTuru::Tarih),
        metin(u"IRSALIYETIP2"_s, u"İrsaliye Tipi"_s).gizli(),
    };
}

Tayrinti_fatura::Tayrinti_fatura(QWidget *ust)
    : QDialog(ust)
    , izgara_(new VeriIzgarasi(this))
{
    setObjectName(u"Tayrinti_fatura"_s);
    setWindowTitle(u"Evrak Ayrıntısı"_s);
    izgara_->setObjectName(u"cxGridFatura"_s);
    izgara_->kolonlariAyarla(FaturaKolonlari());
    IzgaraAyarlari a = EvrakIzgarasiAyarlari();
    // No record count in this grid's footer.
    a.altBilgideKayitSayisi = false;
    izgara_->ayarlariUygula(a);
    // The grid is bound to the fatura_ member, which doldur later refills by move assignment.
    izgara_->tabloyaBagla(&fatura_);
    // Lets eventFilter see the grid's resizes and refit the columns.
    izgara_->installEventFilter(this);
    connect(izgara_, &VeriIzgarasi::kolonlarDegisti, this, [this] {
        // A different column set makes the cached widths useless; emptying the cache makes sigdir
        // measure again.
        enIyiGenislikler_.clear();
        sigdir();
    });

    auto *duzen = new QVBoxLayout(this);
    duzen->addWidget(izgara_, 1);
    duzen->addWidget(altPanel());
}

QWidget *Tayrinti_fatura::altPanel()
{
    auto *panel = new QWidget(this);
    auto *grup = new QGroupBox(u"Evrak Bilgileri"_s, panel);
    grup->setObjectName(u"evrakBilgileri"_s);
    auto *form = new QFormLayout(grup);
    // Index 3 holds the document number, which yazdirilacakBelge reads for the print title.
    for (int i = 0; i < 5; ++i) {
        bilgiler_[i] = new QLabel(grup);
        bilgiler_[i]->setObjectName(u"bilgi%1"_s.arg(i));
        // What the document says, as it says it: no markup, no accelerators.
        bilgiler_[i]->setTextFormat(Qt::PlainText);
        bilgiler_[i]->setMinimumWidth(220);
        form->addRow(QString::fromUtf16(bilgiBasliklari[i]), bilgiler_[i]);
    }

    auto *toplamlar = new QGridLayout;
    toplamlar->setVerticalSpacing(2);
    for (int i = 0; i < 5; ++i) {
        auto *baslik = new QLabel(QString::fromUtf16(toplamBasliklari[i]), panel);
        baslik->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Zero until EnIyile writes the server's totals.
        toplamlar_[i] = new QLabel(SayiBicimle(0, ParaBicimi), panel);
        toplamlar_[i]->setObjectName(u"toplam%1"_s.arg(i));
        toplamlar_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        toplamlar_[i]->setMinimumWidth(130);
        toplamlar->addWidget(baslik, i, 0);
        toplamlar->addWidget(toplamlar_[i], i, 1);
    }
    // Index 4 is the grand total, shown in bold.
    QFont kalin = toplamlar_[4]->font();
    kalin.setBold(true);
    toplamlar_[4]->setFont(kalin);

    auto *kapat = new QPushButton(u"Kapat"_s, panel);
    kapat->setObjectName(u"kapat"_s);
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    excel_ = new QPushButton(u"Excel Kaydet"_s, panel);
    excel_->setObjectName(u"excelKaydet"_s);
    connect(excel_, &QPushButton::clicked, this, [this] { ExceleAktar(izgara_); });
    // The document is built when printing is asked for, from the panels' texts at that moment.
    yazdir_ = YazdirDugmesi(this, [this] { return yazdirilacakBelge(); });
    auto *dugmeler = new QVBoxLayout;
    for (QPushButton *d : {kapat, excel_, yazdir_}) {
        d->setMinimumSize(130, 34);
        dugmeler->addWidget(d);
    }
    dugmeler->addStretch();

    auto *duzen = new QHBoxLayout(panel);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(grup);
    duzen->addStretch(1);
    duzen->addLayout(toplamlar);
    duzen->addSpacing(24);
    duzen->addLayout(dugmeler);
    return panel;
}

void Tayrinti_fatura::doldur(BellekTablo fatura, BellekTablo alt, const TSonucBilgisi &oturum)
{
    ParaBicimiUygula(fatura);
    fatura_ = std::move(fatura);
    alt_ = std::move(alt);
    // Kept for the printed document's "Cari:" line, as "name (code)".
    cari_ = u"%1 (%2)"_s.arg(oturum.CariAdi(), oturum.carikod());
}

void Tayrinti_fatura::EnIyile()
{
    // Forces a fresh best-fit for the newly loaded lines.
    enIyiGenislikler_.clear();
    sigdir();

    // The header as the last line loaded shows it; an invoice without lines has none.
    const qsizetype son = fatura_.satirSayisi() - 1;
    for (int i = 0; i < 5; ++i) {
        const int k = fatura_.kolonIndeksi(bilgiAlanlari[i]);
        bilgiler_[i]->setText(son >= 0 && k >= 0 ? hucreMetni(fatura_, son, k, {}) : QString());
    }
    // The totals as the server computed them; without its row, zero.
    for (int i = 0; i < 5; ++i) {
        const int k = alt_.kolonIndeksi(toplamAlanlari[i]);
        // Only the first row of the totals table is read.
        const double deger = !alt_.bos() && k >= 0 ? alt_.sayi(0, k) : 0.0;
        toplamlar_[i]->setText(SayiBicimle(deger, ParaBicimi));
    }

    // 40 pixels from the screen's left edge, its width less 80, its height less 150.
    const QScreen *ekran = parentWidget() ? parentWidget()->screen() : screen();
    if (ekran) {
        const QRect alan = ekran->geometry();
        resize(alan.width() - 80, alan.height() - 150);
        move(alan.left() + 40, alan.top() + 75);
    }
}

void Tayrinti_fatura::sigdir()
{
    // Measure once: the grid fits its columns to content, then each visible column's width is
    // cached by its index.
    if (enIyiGenislikler_.isEmpty()) {
        izgara_->enIyiSigdir();
        for (const int k : izgara_->gorunurKolonlar())
            enIyiGenislikler_.insert(k, izgara_->kolonGenisligi(izgara_->kolonAlani(k)));
    }
    int toplam = 0;
    for (const int g : std::as_const(enIyiGenislikler_))
        toplam += g;
    const QTableView *gorunum = izgara_->gorunum();
    const int kullanilabilir = gorunum->viewport()->width();
    // When the columns already fill the viewport or overflow it, their best-fit widths stay as
    // they are; a zero total also keeps the division below from dividing by zero.
    if (toplam <= 0 || kullanilabilir <= toplam)
        return;
    // Wider than their content: the room shared in proportion, the last column takes the rest.
    izgara_->guncellemeyiBaslat();
    int kalan = kullanilabilir;
    const QList<int> kolonlar = izgara_->gorunurKolonlar();
    for (qsizetype i = 0; i < kolonlar.size(); ++i) {
        const int k = kolonlar[i];
        // Best widths 100, 200 and 100 (total 400) in a 1000-pixel viewport become 250 and 500,
        // and the last takes the remaining 250; with 100, 100, 100 the truncated 333 and 333 leave
        // 334 for the last.
        const int genislik = i + 1 == kolonlar.size()
            ? kalan
            : int(qint64(enIyiGenislikler_.value(k)) * kullanilabilir / toplam);
        izgara_->kolonGenisliginiAyarla(izgara_->kolonAlani(k), genislik);
        kalan -= genislik;
    }
    izgara_->guncellemeyiBitir();
}

bool Tayrinti_fatura::eventFilter(QObject *nesne, QEvent *olay)
{
    // The event is not consumed: the base class still decides what is returned.
    if (nesne == izgara_ && olay->type() == QEvent::Resize)
        sigdir();
    return QDialog::eventFilter(nesne, olay);
}

YazdirilacakBelge Tayrinti_fatura::yazdirilacakBelge() const
{
    YazdirilacakBelge belge;
    // Read from the label, so it is the number the last EnIyile showed; without one the title is
    // just "Fatura".
    const QString evrakNo = bilgiler_[3]->text();
    belge.baslik = evrakNo.isEmpty() ? u"Fatura"_s : u"Fatura "_s + evrakNo;
    // The suggested file name is the title.
    belge.dosyaAdi = belge.baslik;
    belge.bilgiler.append({u"Cari:"_s, cari_});
    for (int i = 0; i < 5; ++i)
        belge.bilgiler.append({QString::fromUtf16(bilgiBasliklari[i]), bilgiler_[i]->text()});
    // A currency invoice says in what and at which rate.
    const int kur = fatura_.kolonIndeksi(u"KUR_KURSIMGE");
    const int kurTl = fatura_.kolonIndeksi(u"STOKHAR_KURTL");
    // The currency and rate come from the first line; nothing is added for an empty symbol or
    // "TL", and the rate is printed with four decimals.
    if (!fatura_.bos() && kur >= 0 && kurTl >= 0 && !fatura_.metin(0, kur).isEmpty() &&
        fatura_.metin(0, kur) != u"TL")
        belge.bilgiler.append(
            {u"Döviz:"_s,
             u"%1, kur %2"_s.arg(fatura_.metin(0, kur),
                                 SayiBicimle(fatura_.sayi(0, kurTl), u"#,##0.0000"))});
    // The printed lines are the grid's own, as it currently shows them.
    belge.izgara = izgara_;
    for (int i = 0; i < 5; ++i)
        belge.toplamlar.append({QString::fromUtf16(toplamBasliklari[i]), toplamlar_[i]->text()});
    return belge;
}
