#pragma once

#include <array>
#include <functional>
#include <memory>

#include <QDate>
#include <QImage>
#include <QWidget>

#include "app/kabuk/gorunum.h"
#include "app/kabuk/sekme.h"
#include "remote/baglantiu.h"

#ifdef DOTEZMAR_EKRAN
#error                                                                                             \
    "A screen sees the shell through Kabuk and IstemciOturumu (app/kabuk/), never the main window."
#endif

class AramaSeridi;
class IstemciOturumu;
class Kabuk;
class Katalog;
class MesgulAnimasyonu;
class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMovie;
class QPushButton;
class QToolButton;
class SayfaKontrolu;
class SunucuBaglantisi;
class TMarqueeItem;
class TRealTimeMarquee;
struct Ekranlar;

// The main window: header, search strip, the eleven tabs, the status legend and the bottom
// strip, for the whole run. It owns the session (IstemciOturumu) and hands it, with its Kabuk,
// to the screens of the tabs (app/ekranlar.cpp), which fill the pages and own their tables.
// Creating it does the start-up.
class TForm1 final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm1)

public:
    // The login: shown modally with the session record to fill; false ends the program.
    using GirisAdimi = std::function<bool(SunucuBaglantisi &bagc, TSonucBilgisi &sbilgi)>;

    // giris: the login step (the login dialog when empty); bugun: the date the seasonal look
    // is chosen by.
    explicit TForm1(GirisAdimi giris = {}, QDate bugun = QDate::currentDate(),
                    QWidget *ust = nullptr);
    ~TForm1() override;

    // Shows the window maximised on the stock list with the focus in the search box.
    void Goster();

    // The header labels from the session record.
    void BaslikYaz();
    // Applies the rules of the logged-in customer's type (once after login).
    void MusteriTipiKurallariniUygula();
    // Asks whether to quit; Yes ends the program at once with exit code 0.
    void FormCloseQuery(bool &CanClose);

    IstemciOturumu &oturum() const { return *oturum_; }
    TSonucBilgisi &sbilgi();
    SunucuBaglantisi &bagc();
    Kabuk &kabuk() const { return *kabuk_; }
    Gorunum gorunum() const { return renkler_.gorunum; }
    const GorunumRenkleri &renkler() const { return renkler_; }

    // The screens of the tabs.
    const Ekranlar &ekranlar() const { return *ekranlar_; }
    // The stock and basket tabs and the basket line editor's road.
    Katalog *katalog() const;

    // --- The parts the screens work with ---
    SayfaKontrolu *sayfaKontrolu() const { return sayfalar_; }
    QWidget *sayfa(Sekme sekme) const;
    void setRozet(Sekme sekme, int sayi);
    void setSekmeBasligi(Sekme sekme, const QString &baslik);
    void sekmeyeGec(Sekme sekme);
    bool sekmeGorunurMu(Sekme sekme) const;

    AramaSeridi *aramaSeridi() const { return aramaSeridi_; }
    QLineEdit *araedit() const;
    QPushButton *araButonu() const;
    QPushButton *temizleButonu() const;
    QPushButton *musteritus() const { return musteritus_; }
    QLabel *kurEtiketi() const { return kurlar_; }
    MesgulAnimasyonu *animasyon(Mesgul hangisi) const;
    QLabel *afis() const { return afis_; }
    // Shows an animated banner (GIF bytes) in the header; bytes that are no picture change nothing.
    void afisGoster(const QByteArray &resim);
    // The two places of the bottom strip: the picture strip (72 pixels) above the news line
    // (51 pixels).
    QFrame *resimSeridiYeri() const { return resimSeridiYeri_; }
    QFrame *kayanYaziYeri() const { return kayanYaziYeri_; }
    // The news line (filled and started by the start-up content) and the picture strip.
    TRealTimeMarquee *kayanyazi() const { return kayanyazi_; }
    TRealTimeMarquee *RealTimeMarquee1() const { return RealTimeMarquee1_; }

    QAction *mailGonderEylemi() const { return mailGonder_; }
    QAction *sifreDegistirEylemi() const { return sifreDegistir_; }
    QAction *webAdresiEylemi() const { return webAdresi_; }
    QAction *hizliSiparisEylemi() const { return hizliSiparis_; }
    QAction *cikisEylemi() const { return cikis_; }

signals:
    // A tab page was shown: its screen loads its data.
    void sekmeGosterildi(Sekme sekme);

protected:
    void closeEvent(QCloseEvent *olay) override;

private:
    void FormCreate(const GirisAdimi &giris, QDate bugun);
    void formuKur();
    QWidget *baslikSeridi();
    QWidget *aramaSeridiniKur();
    QWidget *durumSeridi();
    QWidget *altSerit();
    void RealTimeMarquee1DrawItem(TRealTimeMarquee *sender, TMarqueeItem *item, QImage &bitmap);
    void gorunumUygula(Gorunum gorunum);

    IstemciOturumu *oturum_;
    Kabuk *kabuk_ = nullptr;
    std::unique_ptr<Ekranlar> ekranlar_;
    GorunumRenkleri renkler_;

    QLabel *kullaniciLabel_ = nullptr;
    QLabel *firmaLabel_ = nullptr;
    QLabel *temsilciLabel_ = nullptr;
    QLabel *afis_ = nullptr;
    QToolButton *menubuton_ = nullptr;
    QAction *mailGonder_ = nullptr;
    QAction *sifreDegistir_ = nullptr;
    QAction *webAdresi_ = nullptr;
    QAction *hizliSiparis_ = nullptr;
    QAction *cikis_ = nullptr;
    AramaSeridi *aramaSeridi_ = nullptr;
    QPushButton *musteritus_ = nullptr;
    QLabel *kurlar_ = nullptr;
    std::array<MesgulAnimasyonu *, MesgulSayisi> animasyonlar_ {};
    SayfaKontrolu *sayfalar_ = nullptr;
    QFrame *resimSeridiYeri_ = nullptr;
    QFrame *kayanYaziYeri_ = nullptr;
    TRealTimeMarquee *kayanyazi_ = nullptr;
    TRealTimeMarquee *RealTimeMarquee1_ = nullptr;
    QMovie *afisResmi_ = nullptr; // the banner the start-up content sent
    QImage seritResmi_; // the hidden picture the picture strip scrolls: 5000 × 100, 24-bit
};

// The application title (taskbar) and the window caption.
QString UygulamaBasligi();
QString PencereBasligi();
