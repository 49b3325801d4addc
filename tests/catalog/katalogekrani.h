#pragma once

#include <algorithm>

#include <QString>

#include "app/kabuk/istemcioturumu.h"
#include "catalog/katalog.h"
#include "catalog/sepetgorunumu.h"
#include "catalog/stoklistesi.h"
#include "tests/catalog/katalogfiksturu.h"
#include "tests/destek/sahtekabuk.h"
#include "tests/destek/sunucuortami.h"

// A session of the fixture: the dealer (user 1, account 1) by default, with the computer and
// password with which OturumuAc logs it in.
inline TSonucBilgisi FiksturOturumu(int kullanici = 1, int musteriTipi = 0,
                                    const QString &carikod = {})
{
    const QString adlar[] = {QStringLiteral("BAYI"), QStringLiteral("TEMSILCI"),
                             QStringLiteral("BDM")};
    TSonucBilgisi b;
    b.setSirano(kullanici);
    b.setCARINO(1);
    b.setADI(adlar[std::clamp(kullanici, 1, 3) - 1]);
    b.setBILGISAYARID(QStringLiteral("PC-%1").arg(kullanici));
    b.setSIFRE(QStringLiteral("S"));
    b.setCariAdi(QStringLiteral("ÇAĞ OTO"));
    b.setcarikod(carikod.isEmpty() ? QStringLiteral("120.34.0001") : carikod);
    b.setMusteriTipi(musteriTipi);
    b.setVarmi(true);
    b.setAKTIF(1);
    return b;
}

// The catalogue screen alone: the server program over the catalogue fixture, the client
// pointed at it, the screen on a stub shell, logged in as `kayit`.
struct KatalogEkrani
{
    explicit KatalogEkrani(const TSonucBilgisi &kayit = FiksturOturumu())
        : katalog(new Katalog(oturum, kabuk))
    {
        OturumuAc(oturum, kayit);
    }
    AramaSeridi *serit() const { return kabuk.aramaSeridi(); }
    BellekTablo &stok() const { return katalog->stokListesi()->stok(); }
    BellekTablo &sepet() const { return katalog->sepetGorunumu()->sepet(); }

    SunucuSureci sunucu {katalogKur};
    IstemciOrtami ortam {sunucu.port()};
    IstemciOturumu oturum;
    SahteKabuk kabuk;
    Katalog *katalog; // a child of the shell
};
