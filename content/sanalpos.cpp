/*
 * Opens the distributor's payment page for the session's account. OdemeSayfasiniAc asks the server
 * for the balance over a cloned connection, builds the address with OdemeAdresi and hands it to
 * adresiAc, which starts the desktop's browser. adres_ keeps the last address so that the "open
 * again" button can reuse it. The button and the info label appear only after the browser has been
 * started.
 */
#include "content/sanalpos.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/kabuk/acici.h"
#include "app/kabuk/istemcioturumu.h"
#include "app/kabuk/kabuk.h"
#include "app/kabuk/mesajkutusu.h"
#include "remote/kurulum.h"
#include "remote/proxim.h"
#include "remote/sunucubaglantisi.h"

using namespace Qt::StringLiterals;

QUrl OdemeAdresi(const QString &portal, int carino, const QString &firmasi, const QString &bakiye)
{
    // The portal is encoded first and the query is appended as bytes, so values that are already
    // percent-encoded are not encoded a second time; carino 42 becomes "carino=42".
    QByteArray adres = QUrl(portal).toEncoded();
    if (!adres.endsWith('/'))
        adres += '/';
    adres += "mirelkart.html?carino=" + QByteArray::number(carino) +
        "&sube=DORUN&firmasi=" + QUrl::toPercentEncoding(firmasi) +
        "&bakiye=" + QUrl::toPercentEncoding(bakiye);
    // StrictMode rejects a malformed result instead of repairing it, so a bad portal gives an
    // invalid URL.
    return QUrl::fromEncoded(adres, QUrl::StrictMode);
}

SanalPos::SanalPos(IstemciOturumu &oturum, Kabuk &kabuk, QWidget *ust)
    : QWidget(ust)
    , oturum_(oturum)
    , kabuk_(kabuk)
    , bilgi_(new QLabel(this))
    , tekrarAc_(new QPushButton(u"Ödeme Sayfasını Tekrar Aç"_s, this))
{
    setObjectName(u"sanalkart"_s);
    bilgi_->setAlignment(Qt::AlignCenter);
    bilgi_->setWordWrap(true);
    tekrarAc_->setCursor(Qt::PointingHandCursor);
    tekrarAc_->hide();
    connect(tekrarAc_, &QPushButton::clicked, this, &SanalPos::adresiAc);
    auto *duzen = new QVBoxLayout(this);
    duzen->addStretch();
    duzen->addWidget(bilgi_);
    duzen->addWidget(tekrarAc_, 0, Qt::AlignHCenter);
    duzen->addStretch();
}

void SanalPos::OdemeSayfasiniAc()
{
    const TSonucBilgisi &sbilgi = oturum_.sbilgi();
    // On the UI thread, which keeps painting while it waits; any failure is no balance.
    QString bakiye;
    kabuk_.setMesgul(Mesgul::SanalPos, true);
    // A clone of the session's connection, closed here after the call when it connected, so the
    // call does not go over the session's own connection.
    const std::unique_ptr<SunucuBaglantisi> con = oturum_.klon();
    if (BaglantiKur(*con, 0)) {
        try {
            TServerMethods1Client proxy(*con);
            bakiye = proxy.CariDurumVer(sbilgi.CARINO());
        } catch (const std::exception &) {
            bakiye.clear();
        }
        con->Close();
    }
    // The busy mark is cleared before any message box, on every path.
    kabuk_.setMesgul(Mesgul::SanalPos, false);
    // Without a balance the user is told and sent to the stock list, rather than being left on the
    // payment tab.
    if (bakiye.isEmpty()) {
        HataMesajiGoster(u"Bağlantı Hatası \r\nLütfen Sonra Tekrar Deneyiniz !"_s);
        kabuk_.sekmeyeGec(Sekme::StokListesi);
        return;
    }
    adres_ = OdemeAdresi(Kurulum().bayiPortali, sbilgi.CARINO(), sbilgi.CariAdi(), bakiye);
    adresiAc();
}

void SanalPos::adresiAc()
{
    // When the browser cannot be started, the label is cleared and the reopen button hidden, so no
    // earlier success text remains.
    if (!MasaustundeAc(adres_)) {
        bilgi_->clear();
        tekrarAc_->hide();
        UyariMesajiGoster(
            u"Sisteminiz Güvenli Değil\r\nÖdeme Alamıyoruz !\r\nLütfen Windows'u güncelleyiniz"_s);
        return;
    }
    bilgi_->setText(u"Ödeme sayfası tarayıcınızda açıldı."_s);
    tekrarAc_->show();
}
