/*
 * Runs the quick order dialog: typed, pasted or file-read lines are parsed with HizliListeOku,
 * looked up in a background run and kept in satirlar_, and the table, the summary and the basket
 * button are all rebuilt from that list. Each background run has three steps: hazirla marks the
 * dialog busy, govde works only on copies captured at the call and talks to the server, and bitir
 * takes the result back into satirlar_. While a run is busy the buttons and the table are off, so
 * satirlar_ keeps its rows until bitir. The table writes back only quantity edits and item
 * choices.
 */
#include "catalog/hizlisiparisu.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/kabuk/arkaplan.h"
#include "app/kabuk/istemcioturumu.h"
#include "app/kabuk/mesajkutusu.h"
#include "catalog/tablodosyasi.h"
#include "ortak/bicim.h"
#include "remote/proxim.h"
#include "remote/uzakhata.h"
#include "resources/kaynaklar.h"

using namespace Qt::StringLiterals;

namespace {

// The table's columns in display order. The header labels in the constructor follow this order,
// and KolonSayisi, the last value, is the number of columns the table is made with.
enum Kolon
{
    SatirKolonu,
    KodKolonu,
    MiktarKolonu,
    DurumKolonu,
    UrunKolonu,
    AdiKolonu,
    MarkaKolonu,
    NetKolonu,
    KdvDahilKolonu,
    StokKolonu,
    KolonSayisi
};

// An added line or a server refusal outranks the lookup state. A refused line therefore reads
// "Eklenemedi: " with the server's message until its quantity is edited.
QString durumMetni(const HizliSatir &s)
{
    if (s.eklendi)
        return u"Sepete eklendi"_s;
    if (!s.hata.isEmpty())
        return u"Eklenemedi: "_s + s.hata;
    switch (s.durum()) {
    case HizliDurum::Bulundu:
        return u"Bulundu"_s;
    case HizliDurum::Bulunamadi:
        return u"Bulunamadı"_s;
    case HizliDurum::BirdenCok:
        return u"%1 ürün eşleşti: seçiniz"_s.arg(s.adaylar.size());
    case HizliDurum::MiktarGecersiz:
        return u"Miktar geçersiz"_s;
    }
    return {};
}

// A refused line gets the same colour as a code that was not found or an invalid quantity; only
// found lines and lines with several matches get colours of their own.
QColor durumRengi(const HizliSatir &s)
{
    if (!s.hata.isEmpty())
        return QColor(242, 222, 222);
    switch (s.durum()) {
    case HizliDurum::Bulundu:
        return QColor(223, 240, 216);
    case HizliDurum::BirdenCok:
        return QColor(252, 248, 227);
    case HizliDurum::Bulunamadi:
    case HizliDurum::MiktarGecersiz:
        break;
    }
    return QColor(242, 222, 222);
}

QString stokDurumu(int durum)
{
    static const QString adlar[] = {u"Yok"_s,   u"Var"_s,          u"Telefon Açınız"_s,
                                    u"Yolda"_s, u"Özel Sipariş"_s, u"Tedarik Sürecinde"_s};
    // durum indexes the names directly. For example, 1 gives "Var", while -1 or 6 fall outside the
    // six names and give an empty text.
    return durum >= 0 && durum < int(std::size(adlar)) ? adlar[durum] : QString();
}

QTableWidgetItem *hucre(const QString &metin, Qt::Alignment hiza = Qt::AlignLeft)
{
    auto *h = new QTableWidgetItem(metin);
    // Enabled and selectable but not editable: every cell is read-only unless the caller adds
    // Qt::ItemIsEditable, as satiriGoster does for the quantity.
    h->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    h->setTextAlignment(hiza | Qt::AlignVCenter);
    return h;
}

// The lines as the text box shows them: code, tab, quantity.
QString listeMetni(const QList<HizliSatir> &satirlar)
{
    QStringList metin;
    for (const HizliSatir &s : satirlar)
        metin << s.kod + u'\t' + s.miktarMetni;
    return metin.join(u'\n');
}

// What a check in the background brings back.
struct Denetim
{
    QList<HizliSatir> satirlar;
    // Set through KodlariAra's pointer when the server lacked the batch method and each code was
    // searched alone.
    bool tekTek = false;
    // The UzakHata message. When it is set, satirlar is left empty and not used.
    QString hata;
};

QPushButton *dugme(const QString &baslik, const QString &ipucu, const QKeySequence &kisayol,
                   QWidget *ust)
{
    auto *d = new QPushButton(baslik, ust);
    d->setShortcut(kisayol);
    // The tooltip shows the hint followed by the shortcut as the platform writes it, e.g. "Kodları
    // ara (Ctrl+Return)".
    d->setToolTip(u"%1 (%2)"_s.arg(ipucu, kisayol.toString(QKeySequence::NativeText)));
    d->setMinimumHeight(32);
    return d;
}

} // namespace

// Builds the text box, the four action buttons plus Close, the result table and the summary, and
// lays them out top to bottom. Sepete Ekle starts off, and only ozetiYaz turns it on.
THizliSiparis::THizliSiparis(IstemciOturumu &oturum, QWidget *ust)
    : QDialog(ust)
    , oturum_(oturum)
    , metin_(new QPlainTextEdit(this))
    , tablo_(new QTableWidget(0, KolonSayisi, this))
    , ozet_(new QLabel(this))
{
    setObjectName(u"hizliSiparis"_s);
    setWindowTitle(u"Hızlı Sipariş"_s);
    resize(1100, 680);

    auto *aciklama = new QLabel(
        u"Her satıra bir ürün kodu ve miktarı yazın ya da yapıştırın (örnek: 0986494104 2). "
        "Miktar yazılmazsa 1 alınır; Excel'den kopyalanan iki sütun da olur."_s,
        this);
    aciklama->setWordWrap(true);
    metin_->setObjectName(u"hizliMetin"_s);
    metin_->setPlaceholderText(u"FR-10001 2\n0 986 494 104;5\n8691000000028"_s);
    // Tab moves focus instead of entering a tab, so typed lines use spaces or semicolons; tabs in
    // pasted text still arrive as cells.
    metin_->setTabChangesFocus(true);
    metin_->setMaximumHeight(160);

    kontrol_ = dugme(u"Kontrol Et"_s, u"Kodları ara"_s, QKeySequence(u"Ctrl+Return"_s), this);
    kontrol_->setObjectName(u"kontrolEt"_s);
    dosya_ = dugme(u"Dosya Aç..."_s, u"CSV ya da Excel (.xlsx) listesi aç"_s,
                   QKeySequence(QKeySequence::Open), this);
    dosya_->setObjectName(u"dosyaAc"_s);
    temizle_ = dugme(u"Temizle"_s, u"Listeyi boşalt"_s, QKeySequence(u"Ctrl+L"_s), this);
    sepeteEkle_ = dugme(u"Sepete Ekle"_s, u"Bulunan satırları sepete ekle"_s,
                        QKeySequence(u"Ctrl+S"_s), this);
    sepeteEkle_->setObjectName(u"sepeteEkle"_s);
    sepeteEkle_->setEnabled(false);
    auto *kapat = new QPushButton(u"Kapat"_s, this);
    kapat->setToolTip(u"Pencereyi kapat (Esc)"_s);
    // With autoDefault off, no button becomes the dialog's default, so Return presses none of
    // them; the check runs on Ctrl+Return instead.
    for (QPushButton *d : {kontrol_, dosya_, temizle_, sepeteEkle_, kapat})
        d->setAutoDefault(false);
    connect(kontrol_, &QPushButton::clicked, this, &THizliSiparis::Kontrol);
    connect(dosya_, &QPushButton::clicked, this, &THizliSiparis::DosyaAc);
    // Clear empties both the text and the lines, so a later Kontrol does not bring the old lines
    // back.
    connect(temizle_, &QPushButton::clicked, this, [this] {
        metin_->clear();
        satirlar_.clear();
        satirlariGoster();
        metin_->setFocus();
    });
    connect(sepeteEkle_, &QPushButton::clicked, this, &THizliSiparis::SepeteEkle);
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);

    tablo_->setObjectName(u"hizliTablo"_s);
    tablo_->setHorizontalHeaderLabels({u"Satır"_s, u"Kod"_s, u"Miktar"_s, u"Durum"_s,
                                       u"Ürün Kodu"_s, u"Açıklama"_s, u"Marka"_s, u"Net Fiyatı"_s,
                                       u"KDV Dahil Fiyat"_s, u"Stok"_s});
    tablo_->verticalHeader()->hide();
    tablo_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo_->setAlternatingRowColors(true);
    tablo_->setWordWrap(false);
    tablo_->horizontalHeader()->setSectionResizeMode(AdiKolonu, QHeaderView::Stretch);
    // Editing may start from any key, but hucre makes every cell read-only except the quantity, so
    // only quantities take edits.
    tablo_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    tablo_->setToolTip(u"Miktarı düzeltmek için hücresine yazın (F2)"_s);
    // A quantity corrected in the table counts at once.
    connect(tablo_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *h) {
        const int satir = h->row();
        // Edits to other columns, rows past the list and text equal to the stored quantity are
        // ignored.
        if (h->column() != MiktarKolonu || satir >= satirlar_.size() ||
            satirlar_[satir].miktarMetni == h->text())
            return;
        satirlar_[satir].miktarMetni = h->text();
        // Clearing hata lets the line show its lookup state again, since durumMetni and durumRengi
        // check hata before the state.
        satirlar_[satir].hata.clear();
        // satiriGoster blocks the table's signals, so rewriting the row does not fire this handler
        // again.
        satiriGoster(satir);
        ozetiYaz();
    });
    ozet_->setObjectName(u"hizliOzet"_s);

    auto *ust_dugmeler = new QHBoxLayout;
    ust_dugmeler->addWidget(kontrol_);
    ust_dugmeler->addWidget(dosya_);
    ust_dugmeler->addWidget(temizle_);
    ust_dugmeler->addStretch();
    auto *alt = new QHBoxLayout;
    alt->addWidget(ozet_, 1);
    alt->addWidget(sepeteEkle_);
    alt->addWidget(kapat);
    auto *duzen = new QVBoxLayout(this);
    duzen->addWidget(aciklama);
    duzen->addWidget(metin_);
    duzen->addLayout(ust_dugmeler);
    duzen->addWidget(tablo_, 1);
    duzen->addLayout(alt);
    metin_->setFocus();
}

// Sepete Ekle is always switched off here, and only ozetiYaz may turn it back on. The table is
// re-enabled before ozetiYaz runs, because ozetiYaz checks tablo_->isEnabled().
void THizliSiparis::setMesgul(bool mesgul, const QString &ne)
{
    for (QWidget *w : {static_cast<QWidget *>(kontrol_), static_cast<QWidget *>(dosya_),
                       static_cast<QWidget *>(temizle_), static_cast<QWidget *>(tablo_)})
        w->setEnabled(!mesgul);
    metin_->setReadOnly(mesgul);
    sepeteEkle_->setEnabled(false);
    if (mesgul)
        ozet_->setText(ne);
    else
        ozetiYaz();
}

void THizliSiparis::Kontrol()
{
    denetle(HizliListeOku(metin_->toPlainText()));
}

void THizliSiparis::denetle(QList<HizliSatir> satirlar)
{
    // An empty list clears the table and warns without starting a run.
    if (satirlar.isEmpty()) {
        satirlar_.clear();
        satirlariGoster();
        UyariMesajiGoster(u"Listede ürün kodu yok"_s);
        return;
    }
    // The line count is captured now, because satirlar is moved into govde next.
    const auto hazirla = [this, n = satirlar.size()] {
        setMesgul(true, u"%1 satır kontrol ediliyor..."_s.arg(n));
    };
    // The body receives the lines, the account number and a copy of the session info by value, so
    // while it runs it reads nothing from the dialog or the session.
    const auto govde = [satirlar = std::move(satirlar), carino = oturum_.sbilgi().CARINO(),
                        bilgi = oturum_.bilgiKopyasi()](ArkaPlanGorevi &g) mutable -> Denetim {
        Denetim d;
        // Without a connection, an empty Denetim with no message comes back.
        if (!g.baglan())
            return d;
        try {
            TServerMethods1Client proxy(g.baglanti());
            // HizliListeyiDenetle passes every code to this lookup in one list. KodlariAra splits
            // it into calls of hizliParcaBoyu codes (1200 codes make three calls: 500, 500 and
            // 200) and sets d.tekTek if it falls back to one search per code.
            HizliListeyiDenetle(satirlar, [&](const QStringList &kodlar) {
                return KodlariAra(proxy, carino, bilgi, kodlar, &d.tekTek);
            });
            d.satirlar = std::move(satirlar);
        } catch (const UzakHata &h) {
            d.hata = h.mesaj();
        }
        return d;
    };
    const auto bitir = [this](const ArkaPlanGorevi &g, Denetim d) {
        // The lines are replaced only when both the task and the lookup succeeded. Otherwise the
        // table shows the previous lines again and the error is reported.
        if (!g.hata && d.hata.isEmpty()) {
            satirlar_ = std::move(d.satirlar);
            tekTek_ = d.tekTek;
        }
        setMesgul(false);
        satirlariGoster();
        if (!d.hata.isEmpty())
            HataMesajiGoster(d.hata);
        // denetlendi is emitted whether or not the check succeeded.
        emit denetlendi();
    };
    ArkaPlandaCalistir(this, hazirla, govde, bitir);
}

void THizliSiparis::DosyaAc()
{
    QFileDialog secici(this, u"Sipariş Listesi Aç"_s,
                       QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                       u"Listeler (*.csv *.txt *.xlsx);;Tüm Dosyalar (*)"_s);
    secici.setObjectName(u"listeDosyasi"_s);
    secici.setFileMode(QFileDialog::ExistingFile);
    secici.setOption(QFileDialog::DontUseNativeDialog);
    // Cancelling, or choosing no file, leaves the list as it is.
    if (secici.exec() != QDialog::Accepted || secici.selectedFiles().isEmpty())
        return;
    DosyaYukle(secici.selectedFiles().constFirst());
}

void THizliSiparis::DosyaYukle(const QString &yol)
{
    QString hata;
    // On failure TabloDosyasiOku gives no rows and puts its message in hata; the message is shown
    // and the current list is kept.
    const std::optional<QList<QStringList>> satirlar = TabloDosyasiOku(yol, &hata);
    if (!satirlar) {
        HataMesajiGoster(hata);
        return;
    }
    // The file's cells are checked as they are; the text shows them.
    QList<HizliSatir> liste = HizliListeOku(*satirlar);
    // The lines are written to the text box first, so a later Kontrol re-reads the same codes and
    // quantities from the text.
    metin_->setPlainText(listeMetni(liste));
    denetle(std::move(liste));
}

void THizliSiparis::AdaySec(int satir, int sira)
{
    if (satir < 0 || satir >= satirlar_.size())
        return;
    HizliSatir &s = satirlar_[satir];
    // A sira outside the matches, such as -1 from the combo's "Seçiniz..." entry, clears the
    // choice and leaves the line unresolved again.
    s.secilen = sira >= 0 && sira < s.adaylar.size() ? sira : -1;
    satiriGoster(satir);
    ozetiYaz();
}

void THizliSiparis::SepeteEkle()
{
    // The run starts only if at least one found line has not yet been added.
    const bool eklenecekVar = std::any_of(satirlar_.cbegin(), satirlar_.cend(), [](const auto &s) {
        return !s.eklendi && s.durum() == HizliDurum::Bulundu;
    });
    if (!eklenecekVar) {
        UyariMesajiGoster(u"Sepete eklenecek satır yok"_s);
        return;
    }
    const auto hazirla = [this] { setMesgul(true, u"Sepete ekleniyor..."_s); };
    // The body works on a copy of satirlar_ and returns it with eklendi and hata set. With no
    // connection, the copy comes back unchanged and nothing counts as added.
    const auto govde = [satirlar = satirlar_,
                        bilgi = oturum_.bilgiKopyasi()](ArkaPlanGorevi &g) mutable {
        if (g.baglan()) {
            TServerMethods1Client proxy(g.baglanti());
            HizliSepeteEkle(proxy, bilgi, satirlar);
        }
        return satirlar;
    };
    const auto bitir = [this](const ArkaPlanGorevi &, QList<HizliSatir> satirlar) {
        qsizetype eklenen = 0;
        // The returned copy is taken only if its size matches satirlar_. Added lines are then
        // removed and counted: 5 lines with 3 added leave 2 lines, and the report says 3 added and
        // 2 kept. Otherwise satirlar_ stays as it is and 0 is reported.
        if (satirlar.size() == satirlar_.size()) {
            eklenen = satirlar.removeIf([](const HizliSatir &s) { return s.eklendi; });
            satirlar_ = std::move(satirlar);
        }
        // What was not added stays, to be corrected and added again.
        metin_->setPlainText(listeMetni(satirlar_));
        setMesgul(false);
        satirlariGoster();
        // The basket is reloaded only when at least one line went in.
        if (eklenen > 0)
            emit sepetDegisti();
        const QString rapor = u"%1 satır sepete eklendi."_s.arg(eklenen);
        if (satirlar_.isEmpty())
            BilgiMesajiGoster(rapor);
        else
            UyariMesajiGoster(rapor +
                              u"\n%1 satır eklenmedi; listede duruyor."_s.arg(satirlar_.size()));
        emit eklemeBitti();
    };
    ArkaPlandaCalistir(this, hazirla, govde, bitir);
}

void THizliSiparis::satirlariGoster()
{
    // Blocks itemChanged while every cell is rebuilt, so the rebuild is not taken for a quantity
    // edit.
    const QSignalBlocker sessiz(tablo_);
    tablo_->clearContents();
    tablo_->setRowCount(int(satirlar_.size()));
    for (int i = 0; i < satirlar_.size(); ++i)
        satiriGoster(i);
    tablo_->resizeColumnsToContents();
    // The choice of several items is as wide as a code; its list opens wider.
    tablo_->setColumnWidth(UrunKolonu, std::clamp(tablo_->columnWidth(UrunKolonu), 110, 170));
    // The code column is capped at 200 pixels, however long a code is.
    tablo_->setColumnWidth(KodKolonu, std::min(tablo_->columnWidth(KodKolonu), 200));
    tablo_->horizontalHeader()->setSectionResizeMode(AdiKolonu, QHeaderView::Stretch);
    ozetiYaz();
}

void THizliSiparis::satiriGoster(int satir)
{
    const QSignalBlocker sessiz(tablo_);
    const HizliSatir &s = satirlar_[satir];
    const auto sag = Qt::AlignRight;
    tablo_->setItem(satir, SatirKolonu, hucre(QString::number(s.satirNo), sag));
    tablo_->setItem(satir, KodKolonu, hucre(s.kod));
    // An empty quantity is shown as 1, the value HizliMiktarOku gives it. The stored text stays
    // empty until the cell is edited.
    auto *miktar = hucre(s.miktarMetni.isEmpty() ? u"1"_s : s.miktarMetni, sag);
    miktar->setFlags(miktar->flags() | Qt::ItemIsEditable);
    tablo_->setItem(satir, MiktarKolonu, miktar);
    auto *durum = hucre(durumMetni(s));
    durum->setBackground(durumRengi(s));
    tablo_->setItem(satir, DurumKolonu, durum);

    // Any combo left from an earlier showing of the row is removed first, so a row that now has
    // one match shows plain text.
    tablo_->removeCellWidget(satir, UrunKolonu);
    const HizliAday *a = s.aday();
    if (s.adaylar.size() > 1) {
        // Several items share the code: the dealer picks one here.
        auto *secim = new QComboBox;
        secim->setObjectName(u"aday%1"_s.arg(satir));
        secim->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        secim->setMinimumContentsLength(10);
        secim->view()->setMinimumWidth(420);
        secim->addItem(u"Seçiniz..."_s);
        for (const HizliAday &aday : s.adaylar)
            secim->addItem(u"%1 - %2 (%3)"_s.arg(aday.kod, aday.adi, aday.marka));
        // Entry 0 is "Seçiniz...", so candidate secilen sits at secilen + 1 and a secilen of -1
        // shows the prompt. The activated handler subtracts the 1 again.
        secim->setCurrentIndex(s.secilen + 1);
        connect(secim, &QComboBox::activated, this,
                [this, satir](int sira) { AdaySec(satir, sira - 1); });
        tablo_->setCellWidget(satir, UrunKolonu, secim);
        // An empty read-only item under the combo replaces any code text the cell held before.
        tablo_->setItem(satir, UrunKolonu, hucre({}));
    } else {
        tablo_->setItem(satir, UrunKolonu, hucre(a ? a->kod : QString()));
    }
    // a is null for a line with no match or no choice yet, so all item columns stay empty.
    tablo_->setItem(satir, AdiKolonu, hucre(a ? a->adi : QString()));
    tablo_->setItem(satir, MarkaKolonu, hucre(a ? a->marka : QString()));
    tablo_->setItem(satir, NetKolonu, hucre(a ? SayiBicimle(a->net, ParaBicimi) : QString(), sag));
    tablo_->setItem(satir, KdvDahilKolonu,
                    hucre(a ? SayiBicimle(a->kdvDahil, ParaBicimi) : QString(), sag));
    auto *stok = hucre(a ? stokDurumu(a->durum) : QString());
    if (a)
        stok->setIcon(StokDurumSimgeleri().value(a->durum));
    tablo_->setItem(satir, StokKolonu, stok);
}

void THizliSiparis::ozetiYaz()
{
    // One count per HizliDurum, indexed by its underlying value 0..3 in declaration order; another
    // state would need another slot here.
    int sayilar[4] = {};
    for (const HizliSatir &s : std::as_const(satirlar_))
        ++sayilar[int(s.durum())];
    QString metin =
        u"Bulunan: %1    Bulunamayan: %2    Birden çok eşleşen: %3    Miktarı geçersiz: %4"_s
            .arg(sayilar[int(HizliDurum::Bulundu)])
            .arg(sayilar[int(HizliDurum::Bulunamadi)])
            .arg(sayilar[int(HizliDurum::BirdenCok)])
            .arg(sayilar[int(HizliDurum::MiktarGecersiz)]);
    if (tekTek_)
        metin += u"\n(Sunucu toplu aramayı bilmiyor: kodlar tek tek arandı.)"_s;
    // A list with no lines shows no summary at all.
    ozet_->setText(satirlar_.isEmpty() ? QString() : metin);
    // Sepete Ekle is on only when there is at least one found line and the table is enabled;
    // setMesgul disables the table while a run is busy.
    sepeteEkle_->setEnabled(sayilar[int(HizliDurum::Bulundu)] > 0 && tablo_->isEnabled());
}
