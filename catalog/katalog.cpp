/*
 * Puts the stock list and basket views into the shell's tabs and turns a product chosen in the
 * stock list into a basket line through the line editor. A product already in the basket opens its
 * existing line; any other product opens a new one. The editor's accepted values go to the server
 * through SepetEkle or SepetGuncelle, and the basket view is reloaded after an update and after a
 * successful add. The product's picture is fetched on the session's connection before the editor
 * opens, and the quick order dialog is opened from the basket view or the menu.
 */
#include "catalog/katalog.h"

#include <QAction>
#include <QImage>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/kabuk/istemcioturumu.h"
#include "app/kabuk/kabuk.h"
#include "app/kabuk/mesajkutusu.h"
#include "catalog/hizlisiparisu.h"
#include "catalog/sepetgorunumu.h"
#include "catalog/stokayarintiu.h"
#include "catalog/stoklistesi.h"
#include "ortak/bicim.h"
#include "remote/proxim.h"
#include "remote/sunucubaglantisi.h"
#include "remote/uzakhata.h"
#include "widgets/izgara/veriizgarasi.h"

using namespace Qt::StringLiterals;

namespace {

// Yeniler and Kampanya keep their own source; Stok and any other list map to SatirKaynagi::Stok.
SatirKaynagi satirKaynagi(UrunListesi liste)
{
    switch (liste) {
    case UrunListesi::Yeniler:
        return SatirKaynagi::Yeniler;
    case UrunListesi::Kampanya:
        return SatirKaynagi::Kampanya;
    case UrunListesi::Stok:
        break;
    }
    return SatirKaynagi::Stok;
}

} // namespace

Katalog::Katalog(IstemciOturumu &oturum, Kabuk &kabuk)
    : QObject(&kabuk)
    , oturum_(oturum)
    , kabuk_(kabuk)
{
    stokListesi_ = new StokListesi(oturum, kabuk);
    kabuk.sayfa(Sekme::StokListesi)->layout()->addWidget(stokListesi_);
    sepet_ = new SepetGorunumu(oturum, kabuk, this);
    kabuk.sayfa(Sekme::Sepet)->layout()->addWidget(sepet_);

    VeriIzgarasi *stokIzgarasi = stokListesi_->izgara();
    // Activating a grid row and the list's add request both open the grid's focused row from the
    // stock table.
    const auto stoktanAc = [this, stokIzgarasi] {
        UrunSatiriniAc(stokListesi_->stok(), stokIzgarasi->odakliSatir(), UrunListesi::Stok);
    };
    connect(stokIzgarasi, &VeriIzgarasi::etkinlestirildi, this, stoktanAc);
    connect(stokListesi_, &StokListesi::sepeteEkleIstendi, this, stoktanAc);

    connect(sepet_, &SepetGorunumu::hizliSiparisIstendi, this, &Katalog::HizliSiparisAc);
    // The keyboard road between the two tabs.
    for (const auto &[tus, sekme] : {std::pair {Qt::CTRL | Qt::Key_1, Sekme::StokListesi},
                                     std::pair {Qt::CTRL | Qt::Key_2, Sekme::Sepet}}) {
        // The shortcuts belong to the main window, so Ctrl+1 and Ctrl+2 switch tabs whichever
        // widget in it has focus.
        auto *kisayol = new QShortcut(QKeySequence(tus), kabuk.pencere());
        connect(kisayol, &QShortcut::activated, this, [this, sekme] { kabuk_.sekmeyeGec(sekme); });
    }
    // The shell may return no action for this menu entry, so the action is connected only when it
    // exists.
    if (QAction *menu = kabuk.menuEylemi(MenuOgesi::HizliSiparis))
        connect(menu, &QAction::triggered, this, &Katalog::HizliSiparisAc);

    // When the session applies the account-type rules, both views apply them again.
    connect(&oturum, &IstemciOturumu::kurallarUygulandi, this, [this] {
        stokListesi_->musteriTipiKurallariniUygula();
        sepet_->musteriTipiKurallariniUygula();
    });
    // Staff now act for another account: its basket, an empty stock list, the search box.
    connect(&oturum, &IstemciOturumu::cariDegisti, this, [this] {
        stokListesi_->Temizle();
        sepet_->SepetiYukle();
    });
}

void Katalog::UrunSatiriniAc(BellekTablo &kaynak, qsizetype satir, UrunListesi liste)
{
    // A row outside the source table does nothing.
    if (satir < 0 || satir >= kaynak.satirSayisi())
        return;
    const int stokno = static_cast<int>(kaynak.tamsayi(satir, kaynak.kolonIndeksi(u"STOK_STOKNO")));
    // Makes the row current, because YeniSatir and editoruAc read the product from the current
    // row.
    kaynak.satiraGit(satir);

    const BellekTablo &sepet = sepet_->sepet();
    // The basket is loaded before it is searched, so a basket that is not yet loaded is not taken
    // as lacking the product.
    if (!sepet.acik())
        SepetiYukle();
    // A product already in the basket: its line is changed, not doubled.
    const qsizetype sepetSatiri = sepet.ara(sepet.kolonIndeksi(u"STOKNO"), stokno);
    // ara gives a negative index when no basket line has the stock number.
    if (sepetSatiri >= 0) {
        SatirDuzenle(static_cast<int>(sepet.tamsayi(sepetSatiri, sepet.kolonIndeksi(u"SIRANO"))));
        return;
    }
    YeniSatir(kaynak, liste, stokno);
}

void Katalog::SatirDuzenle(int sirano)
{
    BellekTablo &sepet = sepet_->sepet();
    // bul moves the basket table's current row to the line with this SIRANO, and editoruAc then
    // reads that row. If no such line exists, nothing opens.
    if (!sepet.bul(u"SIRANO", sirano))
        return;
    editoruAc(sepet, SatirKaynagi::SepetSatiri);
}

void Katalog::YeniSatir(BellekTablo &kaynak, UrunListesi liste, int stokno)
{
    const qsizetype gecerli = kaynak.gecerliSatir();
    // The current row is used when it already holds the product; otherwise the table is searched,
    // and if no row has the stock number the editor does not open.
    if (kaynak.tamsayi(gecerli, kaynak.kolonIndeksi(u"STOK_STOKNO")) != stokno &&
        !kaynak.bul(u"STOK_STOKNO", stokno))
        return;
    editoruAc(kaynak, satirKaynagi(liste));
}

void Katalog::editoruAc(const BellekTablo &kaynak, SatirKaynagi nereden)
{
    const TSonucBilgisi &oturum = oturum_.sbilgi();
    const bool bdm = oturum.carikod().contains(u"BDM"_s, Qt::CaseSensitive);
    const std::optional<EditorDegerleri> degerler =
        EditorDegerleriniHesapla(kaynak, nereden, bdm, oturum_.kurlar());
    // When no editor values can be computed, the row's MALIYET text is reported as not a valid
    // price and the editor does not open.
    if (!degerler) {
        const QString maliyet =
            kaynak.metin(kaynak.gecerliSatir(), kaynak.kolonIndeksi(u"MALIYET"));
        HataMesajiGoster(u"'%1' geçerli bir fiyat değil"_s.arg(maliyet));
        return;
    }
    const int sirano =
        static_cast<int>(kaynak.tamsayi(kaynak.gecerliSatir(), kaynak.kolonIndeksi(u"SIRANO")));

    Tstokayarinti editor(kabuk_.pencere());
    ResimYukle(degerler->stokno, editor);
    editor.doldur(*degerler, oturum.MusteriTipi() == 1 || oturum.MusteriTipi() == 2);
    // Emitted before exec, so receivers can reach the editor while it is open. The pointer refers
    // to a local object that ends when this call returns.
    emit editorAciliyor(&editor);
    if (editor.exec() != QDialog::Accepted)
        return;

    const QString adetMetni = editor.adet()->text().trimmed();
    const std::optional<double> miktar = SayiOku(adetMetni);
    // A quantity that does not read as a number, or is zero or negative, is refused and nothing is
    // sent.
    if (!miktar || *miktar <= 0) {
        HataMesajiGoster(u"'%1' geçerli bir tamsayı değil"_s.arg(adetMetni));
        return;
    }
    const double fiyat = editor.birimfiyat()->deger();
    const double indirim = editor.indoran()->deger();
    if (nereden == SatirKaynagi::SepetSatiri) {
        // The update uses the basket line's SIRANO read above, and the basket is reloaded whatever
        // the server answered.
        SatirGuncelle(sirano, *miktar, fiyat, indirim);
        SepetiYukle();
    } else {
        // The modal editor kept the source table as it was: its current row is the product.
        SatirEkle(kaynak, *miktar, fiyat, indirim);
    }
}

bool Katalog::SatirEkle(const BellekTablo &kaynak, double miktar, double fiyat, double indirim)
{
    const qsizetype satir = kaynak.gecerliSatir();
    const auto alan = [&](QStringView ad) { return kaynak.kolonIndeksi(ad); };
    TSonucBilgisi bilgim = oturum_.bilgiKopyasi();
    const TSonucBilgisi &oturum = oturum_.sbilgi();
    int sonuc = 0;
    oturum_.cagir([&](TServerMethods1Client &p) {
        sonuc = p.SepetEkle(bilgim, oturum.CARINO(),
                            static_cast<int>(kaynak.tamsayi(satir, alan(u"STOK_STOKNO"))),
                            kaynak.metin(satir, alan(u"BARKOD")), kaynak.metin(satir, alan(u"ADI")),
                            miktar, double(kaynak.tamsayi(satir, alan(u"KDV"))), fiyat, indirim,
                            oturum.Sirano(), static_cast<int>(kaynak.tamsayi(satir, alan(u"K"))));
    });
    // The server answers 1 for success; any other answer leaves the basket view as it was.
    if (sonuc != 1)
        return false;
    SepetiYukle();
    return true;
}

bool Katalog::SatirGuncelle(int sirano, double miktar, double fiyat, double indirim)
{
    const BellekTablo &sepet = sepet_->sepet();
    const qsizetype satir = sepet.ara(sepet.kolonIndeksi(u"SIRANO"), sirano);
    // A SIRANO that is no longer in the loaded basket sends nothing.
    if (satir < 0)
        return false;
    const auto alan = [&](QStringView ad) { return sepet.kolonIndeksi(ad); };
    TSonucBilgisi bilgim = oturum_.bilgiKopyasi();
    const TSonucBilgisi &oturum = oturum_.sbilgi();
    int sonuc = 0;
    oturum_.cagir([&](TServerMethods1Client &p) {
        sonuc = p.SepetGuncelle(bilgim, oturum.CARINO(), 0, sepet.metin(satir, alan(u"BARKOD")),
                                sepet.metin(satir, alan(u"STOKADI")), miktar,
                                double(sepet.tamsayi(satir, alan(u"KDV"))), fiyat, indirim,
                                oturum.Sirano(), sirano);
    });
    return sonuc == 1;
}

void Katalog::ResimYukle(int stokno, Tstokayarinti &editor)
{
    SunucuBaglantisi &bagc = oturum_.bagc();
    // Without a connection the editor opens without a picture, and no error is shown.
    if (!BaglantiKur(bagc, 1))
        return;
    try {
        TServerMethods1Client proxy(bagc);
        qint64 boy = 0;
        const QByteArray resim = proxy.ResimVer5(stokno, boy);
        // A picture whose size does not match what the server announced is dropped.
        if (boy != 0 && resim.size() == boy) {
            QImage jpeg;
            // Bytes that do not decode as JPEG become an exception and are reported by the handler
            // below.
            if (!jpeg.loadFromData(resim, "JPEG"))
                throw std::runtime_error("EJPEG: resim çözülemedi");
            editor.setResim(jpeg);
        }
    } catch (const UzakHata &h) {
        HataMesajiGoster(u"UzakHata: "_s + h.mesaj());
    } catch (const std::exception &h) {
        HataMesajiGoster(QString::fromUtf8(h.what()));
    }
    // The connection is closed both after a picture is set and after an error is reported.
    bagc.Close();
}

void Katalog::SepetiYukle()
{
    sepet_->SepetiYukle();
}

void Katalog::HizliSiparisAc()
{
    // The dialog is created only when hizliSiparis_ is null. With WA_DeleteOnClose, closing the
    // dialog deletes it, and a change of account closes it.
    if (!hizliSiparis_) {
        hizliSiparis_ = new THizliSiparis(oturum_, kabuk_.pencere());
        hizliSiparis_->setAttribute(Qt::WA_DeleteOnClose);
        // Lines added in the dialog reload the basket view.
        connect(hizliSiparis_, &THizliSiparis::sepetDegisti, this, &Katalog::SepetiYukle);
        // Staff who now act for another account start a new list for it.
        connect(&oturum_, &IstemciOturumu::cariDegisti, hizliSiparis_, &QDialog::close);
    }
    // show keeps the dialog modeless; raise and activateWindow bring an already open dialog to the
    // front.
    hizliSiparis_->show();
    hizliSiparis_->raise();
    hizliSiparis_->activateWindow();
}
