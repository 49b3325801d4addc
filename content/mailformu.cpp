/*
 * Runs the modal mail dialog and sends its contents to the server on a worker. Gonder checks both
 * fields, disables the Gönder button and hands copies of the inputs to a background body. That
 * body uses the dialog's own connection clone, fetches the account's record and calls the mail
 * method; the finish reports the result and re-enables the button. While the button is disabled,
 * reject and closeEvent refuse to close the dialog, so con_ outlives the running body.
 */
#include "content/mailformu.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/kabuk/arkaplan.h"
#include "app/kabuk/mesajkutusu.h"
#include "remote/proxim.h"
#include "remote/sunucubaglantisi.h"

using namespace Qt::StringLiterals;

namespace {

bool tirnakGerekir(const QString &satir)
{
    // A field needs quotes when any of its characters is a control character, a space, a comma, a
    // quote or DEL.
    return std::any_of(satir.cbegin(), satir.cend(), [](QChar c) {
        return c.unicode() <= u' ' || c == u',' || c == u'"' || c.unicode() == 0x7f;
    });
}

// The message's lines as the memo holds them: a final line break starts no line of its own.
QStringList satirlar(QString metin)
{
    // Only one final newline is dropped: "a\nb\n" gives the lines a and b, while an empty text
    // gives one empty line.
    if (metin.endsWith(u'\n'))
        metin.chop(1);
    return metin.split(u'\n');
}

} // namespace

QString VirgulluMetin(const QStringList &satirlar)
{
    QStringList parcalar;
    parcalar.reserve(satirlar.size());
    // Quotes are doubled inside a quoted field: the lines a b, c and x"y give "a b",c,"x""y". An
    // empty line stays an empty field.
    for (const QString &s : satirlar) {
        if (tirnakGerekir(s))
            parcalar.append(u'"' + QString(s).replace(u'"', u"\"\""_s) + u'"');
        else
            parcalar.append(s);
    }
    return parcalar.join(u',');
}

Tmailform::Tmailform(const SunucuBaglantisi &bagc, const TSonucBilgisi &sbilgi, QWidget *ust)
    : QDialog(ust)
    , con_(bagc.kapaliKlon())
    , baslik_(new QLineEdit)
    , konu_(new QPlainTextEdit)
    , gonder_(new QPushButton(u"Gönder"_s))
    , kapat_(new QPushButton(u"Kapat"_s))
{
    Bilgim_.Kopyala(sbilgi);
    setObjectName(u"mailform"_s);
    setWindowTitle(u"Mail Gönder"_s);
    setFixedSize(671, 451);
    baslik_->setObjectName(u"baslik"_s);
    baslik_->setFixedWidth(560);
    konu_->setObjectName(u"konu"_s);
    konu_->setFixedSize(560, 324);
    konu_->setLineWrapMode(QPlainTextEdit::NoWrap);
    konu_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    konu_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    gonder_->setObjectName(u"gonder"_s);
    kapat_->setObjectName(u"kapat"_s);
    for (QPushButton *d : {gonder_, kapat_}) {
        d->setAutoDefault(false);
        d->setMinimumSize(110, 34);
        d->setCursor(Qt::PointingHandCursor);
    }

    auto *alanlar = new QGridLayout;
    alanlar->setHorizontalSpacing(10);
    alanlar->setVerticalSpacing(10);
    const auto etiket = [](const QString &metin) {
        auto *l = new QLabel(metin);
        l->setAlignment(Qt::AlignRight | Qt::AlignTop);
        return l;
    };
    alanlar->addWidget(etiket(u"Konu:"_s), 0, 0);
    alanlar->addWidget(baslik_, 0, 1, Qt::AlignLeft);
    alanlar->addWidget(etiket(u"Mail:"_s), 1, 0);
    alanlar->addWidget(konu_, 1, 1, Qt::AlignLeft);
    alanlar->setColumnStretch(1, 1);

    auto *alt = new QHBoxLayout;
    alt->addWidget(gonder_);
    alt->addStretch();
    alt->addWidget(kapat_);

    auto *duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(20, 20, 20, 14);
    duzen->addLayout(alanlar);
    duzen->addStretch();
    duzen->addLayout(alt);

    connect(gonder_, &QPushButton::clicked, this, &Tmailform::Gonder);
    connect(kapat_, &QPushButton::clicked, this, &Tmailform::reject);
    baslik_->setFocus(Qt::OtherFocusReason);
    if (ust) // centred on the main window
        move(ust->geometry().center() - rect().center());
}

Tmailform::~Tmailform() = default;

bool Tmailform::gonderiliyor() const
{
    // The Gönder button's enabled state is the sending flag: Gonder disables it and only the
    // finish enables it again.
    return !gonder_->isEnabled();
}

void Tmailform::Gonder()
{
    if (gonderiliyor())
        return;
    // A field that is blank after trimming counts as empty; it is selected and focused before the
    // warning.
    if (baslik_->text().trimmed().isEmpty()) {
        baslik_->selectAll();
        baslik_->setFocus(Qt::OtherFocusReason);
        UyariMesajiGoster(u"Lütfen Başlık Giriniz !"_s);
        return;
    }
    if (konu_->toPlainText().trimmed().isEmpty()) {
        konu_->selectAll();
        konu_->setFocus(Qt::OtherFocusReason);
        UyariMesajiGoster(u"Lütfen Konu Giriniz !"_s);
        return;
    }
    gonder_->setEnabled(false);
    // The body has its own copies; the dialog's connection is its alone while it runs ("Kapat"
    // does nothing meanwhile).
    SunucuBaglantisi *con = con_.get();
    const auto govde = [con, idsi = Bilgim_.BILGISAYARID(), baslik = baslik_->text(),
                        konu = VirgulluMetin(satirlar(konu_->toPlainText()))](ArkaPlanGorevi &) {
        // A failed connection ends the body with false, before any server call.
        if (!BaglantiKur(*con, 1))
            return false;
        bool tamam = false;
        try {
            TServerMethods1Client proxy(*con);
            const TMobilCariBilgisi c = nesneVeyaBos(proxy.MobilCariBilgisiGetir(0, idsi));
            // The password stays with the dealer: the server writes the mail from the account's
            // own record.
            proxy.MailGonserCariNormal(idsi, baslik, c.CARIADI(), c.ADRES1(), c.ADRES2(), c.ILCE(),
                                       c.SEHIR(), c.TEL1(), c.FAX1(), c.VERGIDAIRESI(), c.VERGINO(),
                                       c.YETKILI(), c.KULLANICIADI(), QString(), c.MAIL(),
                                       QString(), konu);
            tamam = true;
        } catch (const std::exception &) {
            tamam = false;
        }
        // Reached after success and after a caught exception alike, so the connection is closed on
        // both outcomes.
        con->Close();
        return tamam;
    };
    ArkaPlandaCalistir(this, {}, govde, [this](const ArkaPlanGorevi &, bool tamam) {
        if (tamam)
            BilgiMesajiGoster(u"Mail Gönderildi !"_s);
        else
            HataMesajiGoster(u"Mail Göndermede Hata\r\nLütfen Tekrar Deneyin !"_s);
        // Re-enabling ends the sending state, which lets the dialog close again.
        gonder_->setEnabled(true);
        emit gonderimBitti(tamam);
    });
}

void Tmailform::reject()
{
    if (!gonderiliyor())
        QDialog::reject();
}

void Tmailform::closeEvent(QCloseEvent *olay)
{
    if (gonderiliyor())
        olay->ignore();
    else
        QDialog::closeEvent(olay);
}
