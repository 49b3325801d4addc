/*
 * Wires the distributor's service pages and menu entries into the shell. The two page widgets are
 * created and placed in their tab pages, and the shell's tab-shown signal starts the matching
 * load. The two menu actions are bound to WebAdresiniAc and MailGonder.
 */
#include "content/hizmetler.h"

#include <QAction>
#include <QLayout>
#include <QUrl>

#include "app/kabuk/acici.h"
#include "app/kabuk/aramaseridi.h"
#include "app/kabuk/istemcioturumu.h"
#include "app/kabuk/kabuk.h"
#include "content/dosyalar.h"
#include "content/mailformu.h"
#include "content/sanalpos.h"
#include "remote/kurulum.h"

using namespace Qt::StringLiterals;

QString WebAdresiBasligi(const QString &adres)
{
    QString baslik = adres.trimmed();
    for (const QString &sema : {u"https://"_s, u"http://"_s}) {
        if (baslik.startsWith(sema, Qt::CaseInsensitive))
            baslik.remove(0, sema.size());
    }
    if (baslik.endsWith(u'/'))
        baslik.chop(1);
    return baslik;
}

Hizmetler::Hizmetler(IstemciOturumu &oturum, Kabuk &kabuk)
    : QObject(&kabuk)
    , oturum_(oturum)
    , kabuk_(kabuk)
    , dosyalar_(new Dosyalar(kabuk))
    , sanalPos_(new SanalPos(oturum, kabuk))
{
    // Adding the widget to the page's layout reparents it, since it was created without a parent.
    kabuk.sayfa(Sekme::Dosyalar)->layout()->addWidget(dosyalar_);
    kabuk.sayfa(Sekme::SanalPos)->layout()->addWidget(sanalPos_);
    connect(&kabuk, &Kabuk::sekmeGosterildi, this, [this](Sekme sekme) {
        if (sekme == Sekme::Dosyalar)
            dosyalar_->ListeyiYukle();
        else if (sekme == Sekme::SanalPos)
            sanalPos_->OdemeSayfasiniAc();
    });

    QAction *web = kabuk.menuEylemi(MenuOgesi::WebAdresi);
    web->setText(WebAdresiBasligi(Kurulum().webAdresi));
    connect(web, &QAction::triggered, this, &Hizmetler::WebAdresiniAc);
    connect(kabuk.menuEylemi(MenuOgesi::MailGonder), &QAction::triggered, this,
            &Hizmetler::MailGonder);
}

void Hizmetler::WebAdresiniAc()
{
    MasaustundeAc(QUrl(Kurulum().webAdresi.trimmed()));
    kabuk_.aramaSeridi()->odaklan();
}

void Hizmetler::MailGonder()
{
    // Built on the stack, so the form lives only until exec returns.
    Tmailform form(oturum_.bagc(), oturum_.sbilgi(), kabuk_.pencere());
    emit mailFormuAciliyor(&form);
    form.exec();
}
