/*
 * Builds the main window and runs start-up. formuKur stacks the header, the search strip, the tab
 * control, the status legend and the bottom strip from top to bottom. It runs first, so the pages
 * and widgets already exist when the constructor wraps the window in AnaPencereKabugu and creates
 * the screens with the session and that shell. FormCreate then applies the seasonal look, fills
 * the session record with machine details, runs the login and applies the customer-type rules.
 * Screens reach the window only through the shell, which forwards tab, badge, busy, banner and
 * menu calls to TForm1; a tab index from SayfaKontrolu is relayed as a Sekme signal to the shell.
 */
#include "app/unit1.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMovie>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ekranlar.h"
#include "app/girisformu.h"
#include "app/kabuk/aramaseridi.h"
#include "app/kabuk/istemcioturumu.h"
#include "app/kabuk/kabuk.h"
#include "app/kabuk/mesajkutusu.h"
#include "app/kabuk/mesgulanimasyonu.h"
#include "app/kullanicikayitu.h"
#include "app/sekmeler.h"
#include "app/utils/cikis.h"
#include "app/utils/sistem.h"
#include "remote/kimlik/bilgisayarid.h"
#include "remote/sunucubaglantisi.h"
#include "resources/kaynaklar.h"
#include "widgets/kayanyazi/realtimemarquee.h"

using namespace Qt::StringLiterals;

namespace {

// One tab: the page's object name, its caption (a '\n' splits it into two lines) and the icon name
// passed to Simge.
struct SekmeTanimi
{
    QString ad;
    QString baslik;
    QString simge;
};

// The position of each entry is the tab's index, and the code converts Sekme to and from that
// index with plain casts, so this order has to follow the Sekme enum. SekmeSayisi fixes the
// length, so an extra entry fails to compile.
const std::array<SekmeTanimi, SekmeSayisi> &sekmeTanimlari()
{
    // A function-local static, built on the first call and shared by every later call.
    static const std::array<SekmeTanimi, SekmeSayisi> t {{
        {u"sstoklistesi"_s, u"Stok\nListesi"_s, u"sekme-stok"_s},
        {u"ssepet"_s, u"Sepet"_s, u"sekme-sepet"_s},
        {u"sonceki"_s, u"Sipariş\nDurumları"_s, u"sekme-siparis"_s},
        {u"sccariekstre"_s, u"Cari Ekstre"_s, u"sekme-ekstre"_s},
        {u"syeniler"_s, u"Yeni\nStoklar"_s, u"sekme-yeni"_s},
        {u"skampanyali"_s, u"Kampanyalı"_s, u"sekme-kampanya"_s},
        {u"sTabSheetduyuru"_s, u"Duyurular"_s, u"sekme-duyuru"_s},
        {u"sTabbakiyeler"_s, u"Bakiyeler"_s, u"sekme-bakiye"_s},
        {u"sTabSheet2"_s, u"Orjinal\nFiyatlar"_s, u"sekme-fiyat"_s},
        {u"tabdosyalar"_s, u"Dosyalar"_s, u"sekme-dosya"_s},
        {u"sanalkart"_s, u"Sanal Pos"_s, u"sekme-sanalpos"_s},
    }};
    return t;
}

// Renders the named SVG into a transparent pixmap that has olcek times the pixels but reports
// boyut as its logical size. For example, 405×70 at a ratio of 1.5 gives a 608×105 buffer that
// still lays out as 405×70, so it stays sharp on scaled screens.
QPixmap svgResmi(const QString &ad, QSize boyut, qreal olcek)
{
    QPixmap resim(boyut * olcek);
    resim.setDevicePixelRatio(olcek);
    resim.fill(Qt::transparent);
    QSvgRenderer cizici(ResimYolu(ad));
    QPainter p(&resim);
    p.setRenderHint(QPainter::Antialiasing);
    cizici.render(&p, QRectF(QPointF(0, 0), QSizeF(boyut)));
    return resim;
}

// The main window as the screens see it.
class AnaPencereKabugu final : public Kabuk
{
public:
    // A signal-to-signal connection: every tab the form reports as shown is re-emitted as the
    // shell's own sekmeGosterildi.
    explicit AnaPencereKabugu(TForm1 *form)
        : Kabuk(form)
        , form_(form)
    {
        connect(form, &TForm1::sekmeGosterildi, this, &Kabuk::sekmeGosterildi);
    }

    QWidget *pencere() const override { return form_; }
    QWidget *sayfa(Sekme sekme) const override { return form_->sayfa(sekme); }
    void setRozet(Sekme sekme, int sayi) override { form_->setRozet(sekme, sayi); }
    int rozet(Sekme sekme) const override
    {
        // Reads the count from the tab button itself, which holds the badge, so there is no second
        // copy that could drift out of step.
        return form_->sayfaKontrolu()->dugme(int(sekme))->rozet();
    }
    void setSekmeBasligi(Sekme sekme, const QString &baslik) override
    {
        form_->setSekmeBasligi(sekme, baslik);
    }
    void sekmeyeGec(Sekme sekme) override { form_->sekmeyeGec(sekme); }
    Sekme aktifSekme() const override { return Sekme(form_->sayfaKontrolu()->aktifSekme()); }
    bool sekmeGorunurMu(Sekme sekme) const override { return form_->sekmeGorunurMu(sekme); }
    void setMesgul(Mesgul hangisi, bool mesgul) override
    {
        // The busy state is simply whether that slot's animation widget is visible.
        form_->animasyon(hangisi)->setVisible(mesgul);
    }
    AramaSeridi *aramaSeridi() const override { return form_->aramaSeridi(); }
    void setKurMetni(const QString &metin) override { form_->kurEtiketi()->setText(metin); }
    void setAfis(const QByteArray &resim) override { form_->afisGoster(resim); }
    TRealTimeMarquee *kayanYazi() const override { return form_->kayanyazi(); }
    QAction *menuEylemi(MenuOgesi oge) const override
    {
        // Only these three menu actions are handed to the screens. Any other value returns
        // nullptr, and the password and exit actions stay with the window.
        switch (oge) {
        case MenuOgesi::MailGonder:
            return form_->mailGonderEylemi();
        case MenuOgesi::WebAdresi:
            return form_->webAdresiEylemi();
        case MenuOgesi::HizliSiparis:
            return form_->hizliSiparisEylemi();
        }
        return nullptr;
    }

private:
    TForm1 *form_;
};

} // namespace

QString UygulamaBasligi()
{
    return u"TEZMAR Otomotiv Online Sipariş Programı  (Doruna)"_s;
}

QString PencereBasligi()
{
    return u"TEZMAR Otomotiv Online Sipariş Programı (Doruna)"_s;
}

// The session is parented to the window, so Qt deletes it along with the window. FormCreate runs
// last because a failed login ends the program from inside it.
TForm1::TForm1(GirisAdimi giris, QDate bugun, QWidget *ust)
    : QWidget(ust)
    , oturum_(new IstemciOturumu(this))
{
    setObjectName(u"Form1"_s);
    formuKur();
    kabuk_ = new AnaPencereKabugu(this);
    // EkranlariKur receives the session and the shell, not the window. The header's #error keeps
    // screen code from including unit1.h.
    ekranlar_ = std::make_unique<Ekranlar>(EkranlariKur(*oturum_, *kabuk_));
    connect(oturum_, &IstemciOturumu::cariDegisti, this, &TForm1::BaslikYaz);
    // The button only raises the shell's request; the button stays hidden until the customer-type
    // rules show it.
    connect(musteritus_, &QPushButton::clicked, kabuk_, &Kabuk::baskaCariSecIstendi);
    // An empty std::function tests false, so a default-constructed GirisAdimi falls back to the
    // login form.
    FormCreate(giris ? giris : GirisAdimi(GirisFormuIleGir), bugun);
}

TForm1::~TForm1() = default;

TSonucBilgisi &TForm1::sbilgi()
{
    return oturum_->sbilgi();
}

SunucuBaglantisi &TForm1::bagc()
{
    return oturum_->bagc();
}

Katalog *TForm1::katalog() const
{
    return ekranlar_->katalog;
}

QLineEdit *TForm1::araedit() const
{
    return aramaSeridi_->araedit();
}

QPushButton *TForm1::araButonu() const
{
    return aramaSeridi_->araButonu();
}

QPushButton *TForm1::temizleButonu() const
{
    return aramaSeridi_->temizleButonu();
}

void TForm1::FormCreate(const GirisAdimi &giris, QDate bugun)
{
    // gorunumUygula touches sayfalar_, so it can only run after formuKur; the date picks the look.
    gorunumUygula(MevsimselGorunum(bugun));
    // Message dialogs carry their own size-15 font (MesajKutusu).
    setWindowIconText(UygulamaBasligi()); // what the taskbar shows
    setWindowTitle(PencereBasligi());
    oturum_->setKurlar({}); // 1.0 until the start-up content has the day's rates

    TSonucBilgisi &sbilgi = oturum_->sbilgi();
    // Resets the record before stamping the machine name, user, IP and machine id on it, so the
    // login step receives those fields already filled.
    sbilgi = TSonucBilgisi();
    sbilgi.setBilgiSayarAdi(BilgisayarAdiAl());
    sbilgi.setBilgisayarKullanici(KullaniciAdiAl());
    sbilgi.setIcip(IpAdresiAl());
    sbilgi.setBILGISAYARID(BilgisayarIdAl());

    // Login: a cancelled or failed login, or one that left no server address, ends the program.
    if (!giris(oturum_->bagc(), sbilgi) || sbilgi.Disip().trimmed().isEmpty()) {
        ProgramiBitir(0);
        return;
    }
    // The header comes from the session alone, so it is written at once, also when the server
    // cannot be reached; the screens start their start-up loads when the rules are applied.
    BaslikYaz();
    MusteriTipiKurallariniUygula();
}

// An empty array changes nothing. Otherwise the bytes are wrapped in a buffer so that QMovie can
// detect the format itself.
void TForm1::afisGoster(const QByteArray &resim)
{
    if (resim.isEmpty())
        return;
    auto *veri = new QBuffer(this);
    veri->setData(resim);
    auto *film = new QMovie(veri, QByteArray(), this);
    if (!film->isValid()) {
        // An invalid picture frees the movie and the buffer again, and whatever the label showed
        // before stays.
        delete film;
        delete veri;
        return; // the placeholder stays
    }
    // Handing the buffer to the movie means deleting the movie also frees the bytes, as happens at
    // the next banner.
    veri->setParent(film);
    film->setScaledSize(afis_->size());
    afis_->setMovie(film);
    film->start();
    // The old movie is deleted only after the label has switched to the new one, so the label
    // never points at a freed movie.
    delete afisResmi_;
    afisResmi_ = film;
}

void TForm1::Goster()
{
    // Selects the stock list before the window appears.
    sekmeyeGec(Sekme::StokListesi);
    // The whole work area, also where no window manager maximises (a bare X server).
    if (QScreen *ekran = screen())
        setGeometry(ekran->availableGeometry());
    showMaximized();
    activateWindow();
    // Puts the keyboard in the search box, so typing can start right away.
    aramaSeridi_->araedit()->setFocus(Qt::OtherFocusReason);
}

// Also connected to cariDegisti, so the header follows a change of customer. For example, a
// representative name N, phone P and mail M give "N Telefonu: P email: M".
void TForm1::BaslikYaz()
{
    const TSonucBilgisi &sbilgi = oturum_->sbilgi();
    kullaniciLabel_->setText(sbilgi.ADI());
    firmaLabel_->setText(sbilgi.CariAdi());
    temsilciLabel_->setText(sbilgi.SaticiAdi() + u" Telefonu: "_s + sbilgi.SaticiTelefon() +
                            u" email: "_s + sbilgi.SaticiMail());
}

// Session rules are applied first, and then the window reads the same rules for the two items it
// owns: the other-customer button and the Kampanyali tab. A hidden tab cannot be made active.
void TForm1::MusteriTipiKurallariniUygula()
{
    oturum_->kurallariUygula(); // the screens apply the rules of their grids
    const MusteriTipiKurallari &kurallar = oturum_->kurallar();
    musteritus_->setVisible(kurallar.baskaCariSecGorunur());
    sayfalar_->setSekmeGorunur(int(Sekme::Kampanyali), kurallar.kampanyaSekmesiGorunur());
}

void TForm1::FormCloseQuery(bool &CanClose)
{
    // CanClose is never set to true, so closing never proceeds normally: the answer Evet ends the
    // process inside ProgramiBitir, and any other answer keeps the window open.
    CanClose = false;
    if (MesajKutusu(u"Programdan Çıkmak İstiyor musunuz ?"_s, MesajTuru::Soru, EvetHayirDugmeleri,
                    0, Dugme::Evet) == MesajSonucu::Evet)
        ProgramiBitir(0); // at once: nothing is closed or saved
}

// Every close passes through here, whether from the title bar or the Çıkış action (which calls
// close()), so each one is confirmed.
void TForm1::closeEvent(QCloseEvent *olay)
{
    bool kapat = false;
    FormCloseQuery(kapat);
    olay->setAccepted(kapat);
}

QWidget *TForm1::sayfa(Sekme sekme) const
{
    return sayfalar_->sayfa(int(sekme));
}

void TForm1::setRozet(Sekme sekme, int sayi)
{
    sayfalar_->setRozet(int(sekme), sayi);
}

void TForm1::setSekmeBasligi(Sekme sekme, const QString &baslik)
{
    sayfalar_->setBaslik(int(sekme), baslik);
}

void TForm1::sekmeyeGec(Sekme sekme)
{
    sayfalar_->setAktifSekme(int(sekme));
}

bool TForm1::sekmeGorunurMu(Sekme sekme) const
{
    return sayfalar_->sekmeGorunurMu(int(sekme));
}

MesgulAnimasyonu *TForm1::animasyon(Mesgul hangisi) const
{
    // One slot per Mesgul value, indexed by its underlying number; all of them are created in
    // aramaSeridiniKur.
    return animasyonlar_[std::size_t(hangisi)];
}

void TForm1::gorunumUygula(Gorunum gorunum)
{
    // The colours are stored before anything repaints, because BaslikZemini reads them from the
    // form on each paint. update() then redraws the header in the new look.
    renkler_ = Renkler(gorunum);
    setStyleSheet(StilSayfasi(renkler_));
    sayfalar_->setRenkler(renkler_);
    update();
}

// --- The form ---

void TForm1::formuKur()
{
    // The form-wide font, 13-pixel bold Tahoma, is inherited by child widgets unless the style
    // sheet overrides it.
    QFont yazi(u"Tahoma"_s);
    yazi.setPixelSize(13);
    yazi.setBold(true);
    setFont(yazi);
    setWindowIcon(Simge(u"sekme-sepet"_s));
    // Without this attribute a plain QWidget would not paint the style sheet's background.
    setAttribute(Qt::WA_StyledBackground);

    sayfalar_ = new SayfaKontrolu;
    // Tabs are added in table order, so the index of each page equals its Sekme value.
    for (const SekmeTanimi &t : sekmeTanimlari())
        sayfalar_->sekmeEkle(t.ad, t.baslik, Simge(t.simge));
    connect(sayfalar_, &SayfaKontrolu::sekmeGosterildi, this,
            [this](int sira) { emit sekmeGosterildi(Sekme(sira)); });

    auto *ana = new QVBoxLayout(this);
    ana->setContentsMargins(0, 0, 0, 0);
    ana->setSpacing(0);
    ana->addWidget(baslikSeridi());
    ana->addWidget(aramaSeridiniKur());
    auto *sayfaKenari = new QVBoxLayout;
    sayfaKenari->setContentsMargins(6, 6, 6, 0);
    sayfaKenari->addWidget(sayfalar_);
    // Stretch 1 gives the pages all the spare height; every other strip has a fixed height.
    ana->addLayout(sayfaKenari, 1);
    ana->addWidget(durumSeridi());
    ana->addWidget(altSerit());
}

namespace {

// The header's background: the look's gradient, with frost on the right in winter.
class BaslikZemini final : public QWidget
{
public:
    // Keeps a pointer to the form rather than a copy of the colours, so a change of look only
    // needs a repaint.
    explicit BaslikZemini(const TForm1 *form)
        : form_(form)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const GorunumRenkleri &r = form_->renkler();
        QPainter p(this);
        QLinearGradient zemin(0, 0, 0, height());
        zemin.setColorAt(0, r.baslikUst);
        zemin.setColorAt(1, r.baslikAlt);
        p.fillRect(rect(), zemin);
        p.setPen(r.kenar);
        // A one-pixel border line along the bottom edge.
        p.drawLine(0, height() - 1, width(), height() - 1);
        if (r.gorunum == Gorunum::Kis)
            karTanecikleri(p, r);
    }

private:
    // Fourteen flakes at fixed positions derived from their index, so repaints don't flicker. x
    // runs from a third of the width up to 520 pixels short of the right edge, and qMax keeps the
    // modulus at 1 or more on narrow windows. For example, at a width of 1500, x0 is 500 and the
    // range is 480: flake 1 sits at 597 and flake 5 at 505. At height 72, y is 10 plus (i·37 mod
    // 52). The size runs from 4 to 10 and alpha from 40 to 89.
    void karTanecikleri(QPainter &p, const GorunumRenkleri &r)
    {
        p.setRenderHint(QPainter::Antialiasing);
        const int x0 = width() / 3;
        for (int i = 0; i < 14; ++i) {
            const qreal x = x0 + (i * 97) % qMax(1, width() - x0 - 520);
            const qreal y = 10 + (i * 37) % (height() - 20);
            const qreal boy = 4 + (i * 5) % 7;
            QColor renk = r.vurgu;
            renk.setAlpha(40 + (i * 13) % 50);
            p.setPen(QPen(renk, 1.3, Qt::SolidLine, Qt::RoundCap));
            // Three strokes rotated by 0, 60 and 120 degrees make six arms, with two short barbs
            // at 55 per cent along the positive end of each stroke. save and restore undo the
            // translate and rotate after each stroke.
            for (int kol = 0; kol < 3; ++kol) {
                p.save();
                p.translate(x, y);
                p.rotate(kol * 60);
                p.drawLine(QPointF(-boy, 0), QPointF(boy, 0));
                p.drawLine(QPointF(boy * 0.55, 0), QPointF(boy * 0.8, -boy * 0.25));
                p.drawLine(QPointF(boy * 0.55, 0), QPointF(boy * 0.8, boy * 0.25));
                p.restore();
            }
        }
    }

    const TForm1 *form_;
};

// The object name is set only when one is given, so style sheet rules can target it by that name.
QLabel *etiket(const QString &metin, const QString &ad = {})
{
    auto *l = new QLabel(metin);
    if (!ad.isEmpty())
        l->setObjectName(ad);
    return l;
}

} // namespace

QWidget *TForm1::baslikSeridi()
{
    auto *serit = new BaslikZemini(this);
    serit->setObjectName(u"baslik"_s);
    serit->setFixedHeight(72);

    auto *tablo = new QGridLayout;
    tablo->setContentsMargins(0, 0, 0, 0);
    tablo->setHorizontalSpacing(6);
    tablo->setVerticalSpacing(2);
    kullaniciLabel_ = etiket({}, u"kullaniciLabel"_s);
    firmaLabel_ = etiket({}, u"firmaLabel"_s);
    temsilciLabel_ = etiket({}, u"temsilciLabel"_s);
    // Caption and value pairs, placed down two grid columns in this order.
    const std::pair<QString, QLabel *> satirlar[] = {
        {u"Kullanıcı: "_s, kullaniciLabel_},
        {u"Firma: "_s, firmaLabel_},
        {u"Temsilci: "_s, temsilciLabel_},
    };
    int satir = 0;
    for (const auto &[baslik, deger] : satirlar) {
        auto *b = etiket(baslik, u"baslikEtiketi"_s);
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Value labels can be selected with the mouse, so their text can be copied.
        deger->setTextInteractionFlags(Qt::TextSelectableByMouse);
        tablo->addWidget(b, satir, 0);
        tablo->addWidget(deger, satir, 1);
        ++satir;
    }
    // The captions take about a tenth of the width.
    tablo->setColumnStretch(0, 1);
    tablo->setColumnStretch(1, 9);

    afis_ = new QLabel;
    afis_->setObjectName(u"afis"_s);
    afis_->setFixedSize(405, 70);
    // The SVG placeholder, rendered at the screen's pixel ratio, stays until afisGoster brings a
    // valid picture.
    afis_->setPixmap(svgResmi(u"afis"_s, afis_->size(), devicePixelRatioF()));

    menubuton_ = new QToolButton;
    menubuton_->setObjectName(u"menubuton"_s);
    menubuton_->setIcon(Simge(u"menu"_s));
    menubuton_->setIconSize({40, 40});
    menubuton_->setFixedSize(56, 56);
    // A click opens the menu at once instead of needing the arrow.
    menubuton_->setPopupMode(QToolButton::InstantPopup);
    menubuton_->setCursor(Qt::PointingHandCursor);
    menubuton_->setToolTip(u"Menü"_s);
    auto *menu = new QMenu(menubuton_);
    menu->setObjectName(u"anaMenu"_s);
    mailGonder_ = menu->addAction(u"Mail Gönder"_s);
    menu->addSeparator();
    sifreDegistir_ = menu->addAction(u"Şifre Değiştirme İsteği"_s);
    menu->addSeparator();
    webAdresi_ = menu->addAction(QString());
    menu->addSeparator();
    // Its shortcut works anywhere in the window, the menu closed.
    hizliSiparis_ = menu->addAction(u"Hızlı Sipariş"_s);
    hizliSiparis_->setShortcut(QKeySequence(u"Ctrl+H"_s));
    addAction(hizliSiparis_);
    menu->addSeparator();
    cikis_ = menu->addAction(u"Çıkış"_s);
    menubuton_->setMenu(menu);
    connect(cikis_, &QAction::triggered, this, &QWidget::close);
    // The request dialog runs modally and is destroyed when unique_ptr goes out of scope after
    // exec returns.
    connect(sifreDegistir_, &QAction::triggered, this, [this] {
        const std::unique_ptr<Tkullanicikayit> istek =
            Tkullanicikayit::Ac(this, oturum_->bagc(), oturum_->sbilgi());
        istek->exec();
    });

    auto *duzen = new QHBoxLayout(serit);
    duzen->setContentsMargins(8, 1, 8, 1);
    duzen->setSpacing(10);
    duzen->addLayout(tablo, 1);
    duzen->addWidget(afis_);
    duzen->addWidget(menubuton_);
    return serit;
}

QWidget *TForm1::aramaSeridiniKur()
{
    auto *serit = new QWidget;
    serit->setObjectName(u"aramaSeridi"_s);
    serit->setAttribute(Qt::WA_StyledBackground);
    serit->setFixedHeight(35);

    auto *simge = new QLabel;
    simge->setPixmap(Simge(u"ara"_s).pixmap(22, 22));

    aramaSeridi_ = new AramaSeridi;
    musteritus_ = new QPushButton(u"Başka Cari Seç"_s);
    musteritus_->setObjectName(u"musteritus"_s);
    // Stays hidden until MusteriTipiKurallariniUygula decides its visibility.
    musteritus_->hide();
    musteritus_->setFixedHeight(27);
    musteritus_->setCursor(Qt::PointingHandCursor);
    kurlar_ = new QLabel(u"Kurlar"_s);
    kurlar_->setObjectName(u"kurlabel"_s);

    auto *duzen = new QHBoxLayout(serit);
    duzen->setContentsMargins(8, 2, 8, 2);
    duzen->setSpacing(6);
    duzen->addWidget(simge);
    duzen->addWidget(aramaSeridi_);
    duzen->addWidget(musteritus_);
    duzen->addSpacing(12);
    duzen->addWidget(kurlar_);
    // One busy animation per Mesgul slot, in that order, placed after the rates label.
    for (std::size_t i = 0; i < animasyonlar_.size(); ++i) {
        animasyonlar_[i] = new MesgulAnimasyonu;
        duzen->addWidget(animasyonlar_[i]);
    }
    duzen->addStretch();
    return serit;
}

QWidget *TForm1::durumSeridi()
{
    auto *serit = new QWidget;
    serit->setObjectName(u"durumSeridi"_s);
    serit->setAttribute(Qt::WA_StyledBackground);
    serit->setFixedHeight(27);
    auto *duzen = new QHBoxLayout(serit);
    duzen->setContentsMargins(10, 0, 10, 0);
    duzen->setSpacing(2);
    duzen->addWidget(etiket(u"Durum Açıklaması:    "_s, u"durumBasligi"_s));
    // The legend order is not code order. Each code is looked up in the stock-status icons, and a
    // code that is missing yields an empty icon, which gives a blank pixmap.
    const std::pair<int, QString> aciklamalar[] = {
        {1, u" Stok mevcut  "_s},      {2, u" Telefon Açınız  "_s}, {3, u" Yolda  "_s},
        {5, u" Tedarik Sürecinde "_s}, {4, u" Özel Sipariş  "_s},   {0, u" Yok  "_s},
    };
    const QHash<int, QIcon> simgeler = StokDurumSimgeleri();
    for (const auto &[kod, metin] : aciklamalar) {
        auto *simge = new QLabel;
        simge->setPixmap(simgeler.value(kod).pixmap(18, 18));
        duzen->addWidget(simge);
        duzen->addWidget(etiket(metin));
    }
    duzen->addStretch();
    return serit;
}

QWidget *TForm1::altSerit()
{
    auto *serit = new QFrame;
    serit->setObjectName(u"altSerit"_s);
    // 125 is the two places (72 + 51) plus the one-pixel top and bottom margins.
    serit->setFixedHeight(125);
    auto *duzen = new QVBoxLayout(serit);
    duzen->setContentsMargins(0, 1, 0, 1);
    duzen->setSpacing(0);

    // The scrolling picture strip and the news line take these two places; both scroll on the
    // same light blue in 24-pixel Arial, 5 per cent of the width apart.
    const auto kayanSerit = [](const QString &ad) {
        auto *m = new TRealTimeMarquee;
        m->setObjectName(ad);
        m->setColor(QColor(212, 225, 242));
        QFont yazi(u"Arial"_s);
        yazi.setPixelSize(24);
        m->setFont(yazi);
        m->setSpacing(5);
        return m;
    };

    resimSeridiYeri_ = new QFrame;
    resimSeridiYeri_->setObjectName(u"RealTimeMarquee1Yeri"_s);
    resimSeridiYeri_->setFixedHeight(72);
    auto *resimDuzeni = new QHBoxLayout(resimSeridiYeri_);
    resimDuzeni->setContentsMargins(0, 0, 0, 0);
    // The strip picture is filled with the strip's background colour before the SVG is drawn over
    // it. The scope below ends the painter before the image is used.
    seritResmi_ = QImage(5000, 100, QImage::Format_RGB888);
    seritResmi_.fill(QColor(212, 225, 242));
    {
        QPainter p(&seritResmi_);
        p.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer(ResimYolu(u"resimseridi"_s)).render(&p);
    }
    RealTimeMarquee1_ = kayanSerit(u"RealTimeMarquee1"_s);
    RealTimeMarquee1_->setOnDrawItem(
        [this](TRealTimeMarquee *sender, TMarqueeItem *item, QImage &bitmap) {
            RealTimeMarquee1DrawItem(sender, item, bitmap);
        });
    // A single owner-drawn item, so the marquee takes its picture from RealTimeMarquee1DrawItem.
    RealTimeMarquee1_->Items().Add()->setStyle(TMarqueeStyle::msOwnerDraw);
    RealTimeMarquee1_->setActive(true);
    resimDuzeni->addWidget(RealTimeMarquee1_);

    kayanYaziYeri_ = new QFrame;
    kayanYaziYeri_->setObjectName(u"kayanyaziYeri"_s);
    kayanYaziYeri_->setFixedHeight(51);
    auto *yaziDuzeni = new QHBoxLayout(kayanYaziYeri_);
    yaziDuzeni->setContentsMargins(0, 0, 0, 0);
    kayanyazi_ = kayanSerit(u"kayanyazi"_s); // still until the start-up content fills it
    yaziDuzeni->addWidget(kayanyazi_);

    duzen->addWidget(resimSeridiYeri_);
    duzen->addWidget(kayanYaziYeri_);
    return serit;
}

// The picture strip scrolls the hidden picture, endlessly.
void TForm1::RealTimeMarquee1DrawItem(TRealTimeMarquee *, TMarqueeItem *, QImage &bitmap)
{
    // QImage is implicitly shared, so this assignment shares the picture's data instead of copying
    // 5000×100 pixels on every draw.
    bitmap = seritResmi_;
}
