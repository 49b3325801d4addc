/*
 * Builds the order detail window and fills it from the server. Yukle fetches the lines and the
 * footer inside one oturum_.cagir call, formats the money columns and moves the lines into sepet_,
 * the table the grid was set up over. SepetHesapla then recomputes the totals and shows them with
 * the footer. TekrarSiparisVer asks the user, then hands the chosen row indices to
 * SatirlariSepeteEkle. That function looks each item up again and adds it to the basket with one
 * server call per row, gathering a reason for each row that did not go.
 */
#include "orders/ayrinti_siparis.h"

#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/kabuk/istemcioturumu.h"
#include "app/kabuk/mesajkutusu.h"
#include "orders/siparissatirlari.h"
#include "ortak/bicim.h"
#include "remote/proxim.h"
#include "remote/uzakhata.h"
#include "widgets/izgara/exceleaktar.h"
#include "widgets/izgara/veriizgarasi.h"

using namespace Qt::StringLiterals;

Tayrinti_siparis::Tayrinti_siparis(IstemciOturumu &oturum, int idno, QWidget *ust)
    : QDialog(ust)
    , oturum_(oturum)
    , idno_(idno)
    , izgara_(new VeriIzgarasi(this))
    , altPanel_(new SiparisAltPaneli(this))
{
    setObjectName(u"ayrinti_siparis"_s);
    setWindowTitle(u"Sipariş Ayrıntısı"_s);
    izgara_->setObjectName(u"ayrintiIzgarasi"_s);
    // sepet_ is handed to the grid setup here while it is still empty; Yukle later moves the
    // loaded lines into this same member.
    SiparisIzgarasiniKur(*izgara_, SatirListesi::Ayrinti, sepet_);
    // Lets eventFilter recompute the column widths whenever the grid is resized.
    izgara_->installEventFilter(this);

    tekrar_ = altPanel_->dugmeEkle(u"Tekrar Sipariş Ver"_s, u"tekrarSiparis"_s);
    QPushButton *excel = altPanel_->dugmeEkle(u"Excel Kaydet"_s, u"excelKaydet"_s);
    QPushButton *kapat = altPanel_->dugmeEkle(u"Kapat"_s, u"kapat"_s);
    connect(tekrar_, &QPushButton::clicked, this, &Tayrinti_siparis::TekrarSiparisVer);
    connect(excel, &QPushButton::clicked, this, [this] { ExceleAktar(izgara_); });
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);

    auto *duzen = new QVBoxLayout(this);
    duzen->addWidget(izgara_, 1);
    duzen->addWidget(altPanel_);
}

bool Tayrinti_siparis::Yukle()
{
    const int carino = oturum_.sbilgi().CARINO();
    BellekTablo satirlar;
    std::optional<TSiparisDipAyrinti> dip;
    // Both requests share one call, so yuklendi is false if either could not be made.
    const bool yuklendi = oturum_.cagir([&](TServerMethods1Client &p) {
        satirlar = p.SiparisAyrintisi(carino, idno_);
        // The order alone says whose footer it is.
        dip = p.SiparisAytintisiDip(0, idno_);
    });
    // On failure sepet_ and asagi_ keep what they held (nothing on a first load), yet SepetHesapla
    // still runs and shows totals for that.
    if (yuklendi) {
        ParaBicimiUygula(satirlar);
        sepet_ = std::move(satirlar);
        // A missing footer leaves asagi_ as it was; a present one is first passed through
        // GorunenDip for the session's customer type.
        if (dip)
            asagi_.Kopyala(GorunenDip(*dip, oturum_.sbilgi().MusteriTipi()));
    }
    SepetHesapla();
    return yuklendi;
}

void Tayrinti_siparis::SepetHesapla()
{
    // Totals come from sepet_ alone, so they must be recomputed after every change to it.
    toplam_ = SiparisToplamlariniHesapla(sepet_);
    altPanel_->toplamlariGoster(toplam_);
    altPanel_->dipGoster(asagi_);
    PencereyiYerlestir(this);
}

void Tayrinti_siparis::TekrarSiparisVer()
{
    // With no lines nothing is asked and nothing is sent.
    if (sepet_.bos())
        return;
    QList<qsizetype> hangileri = SecilenSatirlar(*izgara_);
    // The question is worded before hangileri is filled, so it can tell a selection from the whole
    // order; with no selection and 12 lines it names 12, and hangileri becomes 0 to 11.
    const QString soru = hangileri.isEmpty()
        ? u"Siparişin %1 satırı bugünkü fiyatlarla sepete eklensin mi ?"_s.arg(sepet_.satirSayisi())
        : u"Seçili %1 satır bugünkü fiyatlarla sepete eklensin mi ?"_s.arg(hangileri.size());
    if (hangileri.isEmpty()) {
        for (qsizetype i = 0; i < sepet_.satirSayisi(); ++i)
            hangileri << i;
    }
    if (!SoruSor(soru))
        return;
    const TekrarSiparisSonucu sonuc = SatirlariSepeteEkle(oturum_, sepet_, hangileri);
    // The basket change is signalled only when at least one row was added.
    if (sonuc.eklenen > 0)
        emit sepetDegisti();
    const QString eklendi = u"%1 satır sepete eklendi."_s.arg(sonuc.eklenen);
    // With no failures, the added count is shown only when it is above zero; otherwise the warning
    // lists the count followed by each failure on its own line.
    if (sonuc.eklenemeyenler.isEmpty()) {
        if (sonuc.eklenen > 0)
            BilgiMesajiGoster(eklendi);
        return;
    }
    UyariMesajiGoster(eklendi + u"\nEklenemeyenler:\n"_s + sonuc.eklenemeyenler.join(u'\n'));
}

TekrarSiparisSonucu SatirlariSepeteEkle(IstemciOturumu &oturum, const BellekTablo &satirlar,
                                        const QList<qsizetype> &hangileri)
{
    const TSonucBilgisi &sbilgi = oturum.sbilgi();
    // A case-sensitive "BDM" anywhere in the account code switches every row to cost pricing
    // below.
    const bool bdm = sbilgi.carikod().contains(u"BDM"_s, Qt::CaseSensitive);
    const Kurlar kurlar = oturum.kurlar();
    const auto alan = [&](qsizetype satir, QStringView ad) {
        return satirlar.deger(satir, satirlar.kolonIndeksi(ad));
    };
    TekrarSiparisSonucu sonuc;
    // All rows go through one cagir; a rethrown connection error leaves the loop, so later rows
    // are neither added nor listed as failed.
    oturum.cagir([&](TServerMethods1Client &p) {
        for (const qsizetype satir : hangileri) {
            const int stokno = alan(satir, u"STOK_STOKNO").toInt();
            const QString barkod = alan(satir, u"BARKOD").toString();
            // kimlik is "BARKOD STOKADI" from the order line and prefixes each failure entry.
            const QString kimlik = barkod + u' ' + alan(satir, u"STOKADI").toString();
            const auto eklenemedi = [&](const QString &neden) {
                sonuc.eklenemeyenler << kimlik + u": "_s + neden;
            };
            try {
                // Today's row of the item, as the stock list would show it.
                const QString kod =
                    barkod.trimmed().size() >= 3 ? barkod : alan(satir, u"FINISHKOD").toString();
                // The search key is the barcode when it has at least 3 characters after trimming
                // (the untrimmed text is sent), otherwise FINISHKOD; a barcode " 12 " trims to 2
                // characters and so falls back to FINISHKOD.
                const BellekTablo stok = p.StokAraTezmar(kod, oturum.bilgiKopyasi());
                // Only the search row with the order line's STOK_STOKNO counts; a negative index
                // means today's results do not contain that item.
                const qsizetype s = stok.ara(stok.kolonIndeksi(u"STOK_STOKNO"), stokno);
                if (s < 0) {
                    eklenemedi(u"artık satışta değil"_s);
                    continue;
                }
                const auto deger = [&](QStringView ad) {
                    return stok.deger(s, stok.kolonIndeksi(ad));
                };
                const int kampanya = deger(u"K").toInt();
                double fiyat = deger(u"FIYAT").toDouble();
                // A campaign row (K above zero) goes in with no discount; otherwise the stock
                // row's INDIRIM applies.
                const double indirim = kampanya > 0 ? 0.0 : deger(u"INDIRIM").toDouble();
                // For a BDM account the price is replaced by the cost read from MALIYET with the
                // session's rates; an unreadable cost skips the row with its reason.
                if (bdm) {
                    const std::optional<double> maliyet =
                        MaliyetFiyati(deger(u"MALIYET").toString(), kurlar);
                    if (!maliyet) {
                        eklenemedi(u"maliyet fiyatı okunamadı"_s);
                        continue;
                    }
                    fiyat = *maliyet;
                }
                // Barcode, name, VAT and price come from today's stock row, but the quantity is
                // the one originally ordered; only an answer of 1 counts as added.
                const int eklendi = p.SepetEkle(
                    oturum.bilgiKopyasi(), sbilgi.CARINO(), stokno, deger(u"BARKOD").toString(),
                    deger(u"ADI").toString(), alan(satir, u"MIKTAR").toDouble(),
                    deger(u"KDV").toDouble(), fiyat, indirim, sbilgi.Sirano(), kampanya);
                if (eklendi == 1)
                    ++sonuc.eklenen;
                else
                    eklenemedi(u"sunucu eklemedi"_s);
            } catch (const UzakHata &h) {
                // Any other remote error is recorded with its own message, and the loop moves on
                // to the next row.
                if (h.tur() == UzakHata::Tur::Baglanti)
                    throw; // the rest cannot go either
                eklenemedi(h.mesaj());
            }
        }
    });
    return sonuc;
}

bool Tayrinti_siparis::eventFilter(QObject *nesne, QEvent *olay)
{
    // Every resize of the grid recomputes its column widths; the event still goes on to QDialog.
    if (nesne == izgara_ && olay->type() == QEvent::Resize)
        izgara_->kolonGenislikleriniAyarla(30);
    return QDialog::eventFilter(nesne, olay);
}
