#include "content/dosyalar.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

#include "app/kabuk/acici.h"
#include "app/kabuk/kabuk.h"
#include "app/kabuk/mesajkutusu.h"
#include "content/belgekaydi.h"
#include "remote/proxim.h"
#include "remote/sunucubaglantisi.h"
#include "remote/uzakhata.h"
#include "resources/kaynaklar.h"
#include "widgets/izgara/veriizgarasi.h"

using namespace Qt::StringLiterals;

namespace {

const QString indirAlani = u"INDIR"_s; // the button column, bound to no field

QList<IzgaraKolonu> dosyaKolonlari()
{
    const QHash<int, QString> turler = {{0, u"Diğer"_s}, {1, u"Access"_s}, {2, u"Resim"_s},
                                        {3, u"Word"_s},  {4, u"PDF"_s},    {5, u"PowerPoint"_s},
                                        {6, u"Excel"_s}};
    return {
        kolon(u"SIRANO"_s).gizli(),
        kolon(u"TUR"_s, u"Tür"_s)
            .ikonlu(DosyaTuruSimgeleri(), turler)
            .ikonBoyutunda(32)
            .genislikle(79),
        kolon(u"ACIKLAMA"_s, u"Dosya Açıklama"_s).genislikle(522).kaydirarak(),
        kolon(u"DOSYAYOL"_s).gizli(),
        kolon(u"ILERI"_s, u" "_s).turunde(KolonTuru::IlerlemeCubugu).genislikle(250),
        kolon(indirAlani, u"İndir"_s)
            .dugme({}, Simge(u"indir"_s))
            .ikonBoyutunda(32)
            .genislikle(113),
    };
}

// The table as the tab keeps it: the list's columns, TUR and ILERI among them (added when the
// server left them out), TUR set from DOSYAYOL and ILERI 0.
BellekTablo dosyaTablosu(const BellekTablo &liste)
{
    QList<KolonTanimi> kolonlar = liste.kolonlar();
    for (const QString &ad : {u"TUR"_s, u"ILERI"_s}) {
        if (liste.kolonIndeksi(ad) < 0)
            kolonlar.append(KolonTanimi(ad, DbxTipi::Int32));
    }
    BellekTablo t;
    t.yenidenTanimla(kolonlar);
    const int yol = liste.kolonIndeksi(u"DOSYAYOL");
    for (qsizetype satir = 0; satir < liste.satirSayisi(); ++satir) {
        t.satirEkle();
        for (int k = 0; k < liste.kolonSayisi(); ++k)
            t.yaz(k, liste.deger(satir, k));
        t.yaz(u"TUR", DosyaTuru(liste.metin(satir, yol)));
        t.yaz(u"ILERI", 0);
        t.kaydet();
    }
    t.ilk();
    return t;
}

// What a download brought back to the UI thread.
struct IndirmeSonucu
{
    QString hata; // shown as it is
    QString yol; // the file written; empty when there was nothing to write
};

// The download itself, on a worker: the call, the check of the length, the file.
IndirmeSonucu indir(ArkaPlanGorevi &g, int sirano, const QString &klasor,
                    const AkisIlerlemesi &ilerleme)
{
    try {
        g.baglanti().Open(); // one attempt, no retries
    } catch (const UzakHata &h) {
        return {h.mesaj(), {}};
    }
    qint64 boyut = 0;
    QString adi;
    QByteArray icerik;
    try {
        TServerMethods1Client proxy(g.baglanti());
        icerik = proxy.BelgeIndir(sirano, boyut, adi, ilerleme);
    } catch (const UzakHata &h) {
        return {u"Hata: UzakHata: "_s + h.mesaj(), {}};
    }
    if (boyut == 0)
        return {}; // nothing to write, nothing to say
    // The reader keeps a stream only when its length is the announced one.
    if (icerik.size() != boyut)
        return {u"Belge eksik indirildi"_s, {}};
    const BelgeKaydi kayit = BelgeyiYaz(klasor, GuvenliDosyaAdi(adi), icerik);
    if (!kayit.hata.isEmpty())
        return {u"Hata: DosyaHatasi: "_s + kayit.hata, {}};
    return {{}, kayit.yol};
}

} // namespace

Dosyalar::Dosyalar(Kabuk &kabuk, QWidget *ust)
    : QWidget(ust)
    , kabuk_(kabuk)
    , izgara_(new VeriIzgarasi(this))
{
    setObjectName(u"dosyalar"_s);
    izgara_->setObjectName(u"cxGrid3"_s);
    izgara_->kolonlariAyarla(dosyaKolonlari());
    IzgaraAyarlari a = ListeAyarlari();
    a.altBilgi = false;
    a.satirYuksekligi = 58;
    a.baslikYuksekligi = 40;
    a.suzgecDugmeleri = false;
    a.yazi = PikselYazisi(u"Tahoma"_s, 15);
    izgara_->ayarlariUygula(a);
    izgara_->tabloyaBagla(&dosyatable_);
    connect(izgara_, &VeriIzgarasi::dugmeTiklandi, this,
            [this](qsizetype satir, const QString &alan) {
                if (alan == indirAlani)
                    Indir(satir);
            });

    auto *duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(izgara_);
}

void Dosyalar::ListeyiYukle()
{
    if (indirmeYapiliyor_ || dosyatable_.acik() || yukleme_.suruyor())
        return;
    const auto hazirla = [this] {
        kabuk_.setMesgul(Mesgul::Dosyalar, true);
        izgara_->setEnabled(false);
        izgara_->tabloyuAyir();
        izgara_->guncellemeyiBaslat();
    };
    const auto govde = [](ArkaPlanGorevi &g) -> BellekTablo {
        if (!g.baglan())
            return {};
        TServerMethods1Client proxy(g.baglanti());
        return dosyaTablosu(proxy.DosyaListesi2());
    };
    const auto bitir = [this](const ArkaPlanGorevi &g, BellekTablo sonuc) {
        // After a failure the table stays closed: the next show of the tab tries again.
        if (!g.hata) {
            dosyatable_ = std::move(sonuc);
            kabuk_.setRozet(Sekme::Dosyalar, int(dosyatable_.satirSayisi()));
        }
        izgara_->tabloyaBagla(&dosyatable_);
        izgara_->guncellemeyiBitir();
        izgara_->setEnabled(true);
        kabuk_.setMesgul(Mesgul::Dosyalar, false);
    };
    SekmeYukle(yukleme_, this, hazirla, govde, bitir);
}

void Dosyalar::Indir(qsizetype satir)
{
    if (indirmeYapiliyor_ || satir < 0 || satir >= dosyatable_.satirSayisi())
        return;
    izgara_->satiraOdaklan(satir);
    const int sirano =
        static_cast<int>(dosyatable_.tamsayi(satir, dosyatable_.kolonIndeksi(u"SIRANO")));
    const QString aciklama = dosyatable_.metin(satir, dosyatable_.kolonIndeksi(u"ACIKLAMA"));
    if (!SoruSor(u"Belge: "_s + aciklama + u"\r\n"_s + u"İndirmek İstiyor musunuz ?"_s))
        return;

    indirmeYapiliyor_ = true;
    ilerlemeYaz(sirano, 0);
    // Progress goes to the UI thread once per new percent; the check that the tab is still
    // there is made there.
    const QPointer<Dosyalar> hedef(this);
    const auto govde = [sirano, hedef, klasor = IndirmeKlasoru()](ArkaPlanGorevi &g) {
        int son = -1;
        const auto ilerleme = [&son, sirano, hedef](int yuzde) {
            if (yuzde == son)
                return;
            son = yuzde;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [hedef, sirano, yuzde] {
                    if (hedef)
                        hedef->ilerlemeYaz(sirano, yuzde);
                },
                Qt::QueuedConnection);
        };
        return indir(g, sirano, klasor, ilerleme);
    };
    ArkaPlandaCalistir(this, {}, govde, [this](const ArkaPlanGorevi &, IndirmeSonucu sonuc) {
        indirmeBitti(sonuc.hata, sonuc.yol);
    });
}

void Dosyalar::ilerlemeYaz(int sirano, int yuzde)
{
    if (!dosyatable_.bul(u"SIRANO", sirano) || !dosyatable_.duzenle())
        return;
    dosyatable_.yaz(u"ILERI", yuzde);
    dosyatable_.kaydet();
}

void Dosyalar::indirmeBitti(const QString &hata, const QString &yol)
{
    indirmeYapiliyor_ = false;
    if (!hata.isEmpty()) {
        HataMesajiGoster(hata);
        return;
    }
    if (yol.isEmpty())
        return;
    emit belgeKaydedildi(yol);
    MesajSesiCal(MesajTuru::Bilgi);
    // A document opens in its viewer; anything else is shown in its folder, never run.
    MasaustundeAc(QUrl::fromLocalFile(DosyaTuru(yol) != 0 ? yol : QFileInfo(yol).path()));
}
