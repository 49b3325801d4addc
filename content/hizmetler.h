#pragma once

#include <QObject>

class Dosyalar;
class IstemciOturumu;
class Kabuk;
class SanalPos;
class Tmailform;

// The distributor's services beside ordering: the "Dosyalar" tab (documents to download), the
// "Sanal Pos" tab (the online payment page), and two entries of the header's menu: the web site,
// whose caption is its address, and "Mail Gönder".
class Hizmetler final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Hizmetler)

public:
    // Fills the two pages and takes the two menu entries; a child of the Kabuk.
    Hizmetler(IstemciOturumu &oturum, Kabuk &kabuk);

    Dosyalar *dosyalar() const { return dosyalar_; }
    SanalPos *sanalPos() const { return sanalPos_; }

    // The web-site entry: the site in the desktop's browser, then the focus back in the search box.
    void WebAdresiniAc();
    // "Mail Gönder": the mail form, modal, made for this one use.
    void MailGonder();

signals:
    // The mail form is about to be shown (tests and screenshots look at it).
    void mailFormuAciliyor(Tmailform *form);

private:
    IstemciOturumu &oturum_;
    Kabuk &kabuk_;
    Dosyalar *dosyalar_;
    SanalPos *sanalPos_;
};

// The web-site entry's caption: the address without its scheme and its final slash.
QString WebAdresiBasligi(const QString &adres);
