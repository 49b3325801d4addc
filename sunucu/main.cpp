// dotezmar-sunucu: serves the dealer client, fills a demo database, and
// carries the operator's administration commands.
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <pthread.h>
#include <thread>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include "sunucu/dagitici.h"
#include "sunucu/demo/demoveri.h"
#include "sunucu/hesaplar.h"
#include "sunucu/hizmetler.h"
#include "sunucu/katalog.h"
#include "sunucu/katalogbellegi.h"
#include "sunucu/pdfbelgesi.h"
#include "sunucu/postalar.h"
#include "sunucu/restsunucusu.h"
#include "sunucu/sema.h"
#include "sunucu/veritabani.h"
#include "sunucu/vitrin.h"
#include "sunucu/yontemler.h"

using namespace Qt::StringLiterals;

namespace {

const QString varsayilanVeritabani = u"dotezmar.sqlite"_s;

void yaz(const QString &metin)
{
    std::fputs(qPrintable(metin + u'\n'), stdout);
}

int hata(const QString &metin)
{
    std::fputs(qPrintable(u"dotezmar-sunucu: "_s + metin + u'\n'), stderr);
    return 1;
}

QCommandLineOption veritabaniSecenegi()
{
    return {u"veritabani"_s,
            u"SQLite dosyası ya da postgresql://kullanici:sifre@makine:port/veritabani adresi "
            "(varsayılan: DOTEZMAR_VERITABANI ortam değişkeni, o da yoksa %1)."_s.arg(
                varsayilanVeritabani),
            u"DOSYA|URL"_s};
}

QString veritabaniAdresi(const QCommandLineParser &p)
{
    if (p.isSet(u"veritabani"_s))
        return p.value(u"veritabani"_s);
    const QString ortam = qEnvironmentVariable("DOTEZMAR_VERITABANI");
    return ortam.isEmpty() ? varsayilanVeritabani : ortam;
}

std::unique_ptr<Veritabani> hazirVeritabani(const QString &adres)
{
    auto vt = veritabaniAc(adres);
    semayiGuncelle(*vt);
    return vt;
}

// --- serving ---

int sun(const QStringList &argumanlar)
{
    QCommandLineParser p;
    p.setApplicationDescription(
        u"Bayi istemcisine DataSnap REST üzerinden hizmet verir.\n"
        "Diğer komutlar: 'dotezmar-sunucu demo-veri --help', 'dotezmar-sunucu yonet --help'."_s);
    p.addHelpOption();
    const SunucuAyarlari v;
    p.addOptions({
        {u"dinle"_s, u"Dinlenecek adres ve port (varsayılan: %1:%2)."_s.arg(v.adres).arg(v.port),
         u"ADRES:PORT"_s},
        veritabaniSecenegi(),
        {u"govde-siniri"_s,
         u"İstek gövdesi için en çok bayt; fazlası 413 (varsayılan: %1)."_s.arg(v.govdeSiniri),
         u"BAYT"_s},
        {u"baslik-siniri"_s,
         u"İstek başlıkları için en çok bayt; fazlası 431 (varsayılan: %1)."_s.arg(v.baslikSiniri),
         u"BAYT"_s},
        {u"okuma-suresi"_s,
         u"Bir isteğin okunurken susabileceği saniye (varsayılan: %1)."_s.arg(v.okumaSuresi),
         u"SANİYE"_s},
        {u"yazma-suresi"_s,
         u"Bir yanıtın istemciyi bekleyebileceği saniye (varsayılan: %1)."_s.arg(v.yazmaSuresi),
         u"SANİYE"_s},
        {u"canli-tutma-suresi"_s,
         u"Boşta bir bağlantının açık tutulduğu saniye (varsayılan: %1)."_s.arg(v.canliTutmaSuresi),
         u"SANİYE"_s},
        {u"baglanti-siniri"_s,
         u"Aynı anda yürütülen çağrı, her biri bir iş parçacığında; veritabanı bağlantısı da bu "
         "kadar (varsayılan: %1)."_s.arg(v.baglantiSiniri),
         u"SAYI"_s},
        {u"bekleyen-siniri"_s,
         u"Bunun üstünde açık tutulabilecek bağlantı (okunan, sıra bekleyen, boşta); fazlası "
         "hemen 503 alır (varsayılan: %1)."_s.arg(v.bekleyenSiniri),
         u"SAYI"_s},
        {u"adres-siniri"_s,
         u"Bir istemci adresinden açık bağlantı; fazlası 503, 0 sınırsız (varsayılan: %1). "
         "Aynı makinedeki bir ters vekilin arkasında 0 verin."_s.arg(v.adresSiniri),
         u"SAYI"_s},
        {u"sertifika"_s,
         u"HTTPS için PEM sertifika zinciri (--anahtar ile birlikte; yoksa düz HTTP)."_s,
         u"DOSYA"_s},
        {u"anahtar"_s, u"HTTPS için sertifikanın PEM özel anahtarı."_s, u"DOSYA"_s},
        {u"sessiz"_s, u"İstek başına günlük satırı yazma."_s},
        {u"guncelleme-dosyasi"_s,
         u"İstemcinin kurulum paketi: %1 adresinden sunulur."_s.arg(
             QLatin1StringView(guncellemeYolu)),
         u"DOSYA"_s},
        {u"posta-sunucusu"_s,
         u"İstek ve mesajları gönderen SMTP sunucusu (smtp://makine:587, smtps://makine:465); "
         "yoksa postalar yalnızca saklanır ('yonet istekler')."_s,
         u"URL"_s},
        {u"posta-kullanici"_s,
         u"SMTP kullanıcı adı; şifresi DOTEZMAR_POSTA_SIFRE ortam değişkeninden okunur "
         "ve yalnızca TLS üzerinden gönderilir."_s,
         u"AD"_s},
        {u"posta-gonderen"_s, u"Postaların gönderen adresi."_s, u"ADRES"_s},
        {u"posta-alici"_s, u"İsteklerin gideceği adres (birden çok kez verilebilir)."_s,
         u"ADRES"_s},
        {u"oturum-suresi"_s,
         u"Kullanılmayan bir oturumun kapandığı dakika (varsayılan: %1)."_s.arg(
             GuvenlikAyarlari {}.oturumSuresi.count()),
         u"DAKİKA"_s},
        {u"arama-veritabaninda"_s,
         u"Stok aramasını bellekteki katalog kopyası yerine veritabanında yap (bellek az "
         "olduğunda; bkz. docs/siparis.md)."_s},
        {u"eski-istemci-girisi"_s,
         u"Şifreyi kendisi karşılaştıran eski istemciler için: BuyukGetir şifreyi gönderir ve "
         "oturumsuz bir çağrı, kaydının ya da bilgisayarının kullanıcısı adına çalışır. "
         "Bilgisayar kimliğini bilen herkes o kullanıcı olabilir; yalnızca eski istemciler "
         "güncellenene kadar kullanın (bkz. docs/sunucu.md)."_s},
        {u"demo-odeme-sayfasi"_s,
         u"Tanıtım için bayi portalının ödeme sayfası yerine %1 adresinde gelen bilgileri "
         "gösteren bir sayfa sunar."_s.arg(QLatin1StringView(odemeSayfasiYolu))},
    });
    p.process(argumanlar);

    SunucuAyarlari ayarlar;
    if (p.isSet(u"dinle"_s)) {
        const QString dinle = p.value(u"dinle"_s);
        const qsizetype iki = dinle.lastIndexOf(u':');
        bool tamam = false;
        const int port = dinle.mid(iki + 1).toInt(&tamam);
        if (iki <= 0 || !tamam || port < 0 || port > 65535)
            return hata(u"--dinle ADRES:PORT biçiminde olmalı (ör. 127.0.0.1:8099)"_s);
        ayarlar.adres = dinle.left(iki);
        if (ayarlar.adres.startsWith(u'[') && ayarlar.adres.endsWith(u']'))
            ayarlar.adres = ayarlar.adres.mid(1, ayarlar.adres.size() - 2);
        ayarlar.port = port;
    }
    const auto sayi = [&](const QString &ad, auto &hedef, long long enAz) {
        if (!p.isSet(ad))
            return true;
        bool tamam = false;
        const long long d = p.value(ad).toLongLong(&tamam);
        if (!tamam || d < enAz)
            return false;
        hedef = static_cast<std::remove_reference_t<decltype(hedef)>>(d);
        return true;
    };
    if (!sayi(u"govde-siniri"_s, ayarlar.govdeSiniri, 1) ||
        !sayi(u"baslik-siniri"_s, ayarlar.baslikSiniri, 256) ||
        !sayi(u"okuma-suresi"_s, ayarlar.okumaSuresi, 1) ||
        !sayi(u"yazma-suresi"_s, ayarlar.yazmaSuresi, 1) ||
        !sayi(u"canli-tutma-suresi"_s, ayarlar.canliTutmaSuresi, 0) ||
        !sayi(u"baglanti-siniri"_s, ayarlar.baglantiSiniri, 1) ||
        !sayi(u"bekleyen-siniri"_s, ayarlar.bekleyenSiniri, 0) ||
        !sayi(u"adres-siniri"_s, ayarlar.adresSiniri, 0))
        return hata(u"sınır ve süre seçenekleri pozitif tamsayı olmalı"_s);
    ayarlar.gunluk = !p.isSet(u"sessiz"_s);
    ayarlar.sertifika = p.value(u"sertifika"_s);
    ayarlar.anahtar = p.value(u"anahtar"_s);
    ayarlar.demoOdemeSayfasi = p.isSet(u"demo-odeme-sayfasi"_s);
    if (p.isSet(u"guncelleme-dosyasi"_s)) {
        const QFileInfo paket(p.value(u"guncelleme-dosyasi"_s));
        if (!paket.isFile() || !paket.isReadable())
            return hata(u"kurulum paketi okunamıyor: %1"_s.arg(paket.filePath()));
        ayarlar.guncellemeDosyasi = paket.absoluteFilePath();
    }
    PostaAyarlari posta;
    posta.sunucu = p.value(u"posta-sunucusu"_s);
    posta.kullanici = p.value(u"posta-kullanici"_s);
    posta.sifre = qEnvironmentVariable("DOTEZMAR_POSTA_SIFRE");
    posta.gonderen = p.value(u"posta-gonderen"_s);
    posta.alicilar = p.values(u"posta-alici"_s);
    if (const std::optional<QString> postaHatasi = posta.hata())
        return hata(*postaHatasi);
    GuvenlikAyarlari guvenlik;
    guvenlik.eskiIstemciGirisi = p.isSet(u"eski-istemci-girisi"_s);
    if (p.isSet(u"oturum-suresi"_s)) {
        bool tamam = false;
        const int dakika = p.value(u"oturum-suresi"_s).toInt(&tamam);
        if (!tamam || dakika < 1)
            return hata(u"--oturum-suresi pozitif bir tamsayı (dakika) olmalı"_s);
        guvenlik.oturumSuresi = std::chrono::minutes(dakika);
    }

    const QString adres = veritabaniAdresi(p);
    try {
        auto vt = hazirVeritabani(adres); // created and migrated before the first request
        if (guvenlik.eskiIstemciGirisi) {
            std::fprintf(stderr,
                         "dotezmar-sunucu: UYARI: eski istemci girişi açık; şifreler "
                         "BuyukGetir ile gönderiliyor\n");
        } else if (const qint64 silinen = eskiSifreleriSil(*vt); silinen > 0) {
            std::fprintf(stderr,
                         "dotezmar-sunucu: eski istemciler için saklanan %lld şifre silindi\n",
                         silinen);
        }
        // A catalogue loaded without its search index (by an older server or
        // another program) gets one before the first search.
        if (katalogDiziniEksik(*vt)) {
            std::fprintf(stderr, "dotezmar-sunucu: katalog arama dizini kuruluyor\n");
            katalogDiziniKur(*vt);
        }
    } catch (const VtHatasi &h) {
        return hata(QString::fromStdString(h.what()));
    }

    // SIGTERM and SIGINT are taken by one thread that stops the server; the
    // others never see them.
    sigset_t sinyaller;
    sigemptyset(&sinyaller);
    sigaddset(&sinyaller, SIGTERM);
    sigaddset(&sinyaller, SIGINT);
    pthread_sigmask(SIG_BLOCK, &sinyaller, nullptr);

    VtHavuzu havuz(adres, ayarlar.baglantiSiniri);
    Dagitici dagitici(&havuz, guvenlik);
    // The stock search answers from memory once the catalogue is read (in the
    // background: the store answers meanwhile).
    std::unique_ptr<KatalogBellegi> katalog;
    if (!p.isSet(u"arama-veritabaninda"_s))
        katalog = std::make_unique<KatalogBellegi>(adres);
    yontemleriKaydet(dagitici, katalog.get());
    std::unique_ptr<PostaGonderici> gonderici;
    if (posta.etkin())
        gonderici = std::make_unique<PostaGonderici>(posta, havuz);
    RestSunucusu sunucu(ayarlar, dagitici);
    if (!sunucu.bagla())
        return hata(sunucu.hata());

    std::thread bekci([&] {
        int sinyal = 0;
        sigwait(&sinyaller, &sinyal);
        std::fprintf(stderr, "dotezmar-sunucu: %s alındı, duruyor\n",
                     sinyal == SIGTERM ? "SIGTERM" : "SIGINT");
        sunucu.durdur();
    });
    std::fprintf(stderr, "dotezmar-sunucu: %s://%s:%d/datasnap/rest/ dinleniyor, veritabanı %s\n",
                 ayarlar.sertifika.isEmpty() ? "http" : "https", qPrintable(ayarlar.adres),
                 sunucu.port(), qPrintable(postgresAdresiMi(adres) ? u"PostgreSQL"_s : adres));
    sunucu.calistir();
    // Stopped by a signal: the watcher has returned. Stopped otherwise: wake it.
    pthread_kill(bekci.native_handle(), SIGTERM);
    bekci.join();
    std::fprintf(stderr, "dotezmar-sunucu: durdu\n");
    return 0;
}

// --- demo data ---

int demoVeri(const QStringList &argumanlar)
{
    QCommandLineParser p;
    p.setApplicationDescription(
        u"Boş bir veritabanını tanıtım verisiyle doldurur: katalog, bayiler, temsilciler, "
        "siparişler, ekstre, belgeler, duyurular. Aynı tohum aynı veriyi verir."_s);
    p.addHelpOption();
    const DemoAyarlari v;
    p.addOptions({
        veritabaniSecenegi(),
        {u"tohum"_s, u"Rastgele üretecin tohumu (varsayılan: %1)."_s.arg(v.tohum), u"N"_s},
        {u"stok"_s, u"Katalogdaki kalem sayısı (varsayılan: %1)."_s.arg(v.stokSayisi), u"N"_s},
    });
    p.process(argumanlar);

    DemoAyarlari ayarlar;
    bool tamam = true;
    if (p.isSet(u"tohum"_s))
        ayarlar.tohum = p.value(u"tohum"_s).toULongLong(&tamam);
    if (!tamam)
        return hata(u"--tohum negatif olmayan bir tamsayı olmalı"_s);
    if (p.isSet(u"stok"_s))
        ayarlar.stokSayisi = p.value(u"stok"_s).toInt(&tamam);
    if (!tamam || ayarlar.stokSayisi < demoEnAzStok || ayarlar.stokSayisi > 10'000'000)
        return hata(u"--stok %1 ile 10000000 arasında olmalı"_s.arg(demoEnAzStok));

    const QString adres = veritabaniAdresi(p);
    try {
        auto vt = hazirVeritabani(adres);
        QElapsedTimer sure;
        sure.start();
        demoVeriUret(*vt, ayarlar,
                     [](const QString &adim) { std::fprintf(stderr, "  %s\n", qPrintable(adim)); });
        yaziOnbellekleriniBosalt(); // the pictures and documents are drawn
        yaz(u"Tanıtım verisi hazır (%1 kalem, %2 sn)."_s.arg(ayarlar.stokSayisi)
                .arg(sure.elapsed() / 1000.0, 0, 'f', 1));
        yaz(u"Tanıtım hesapları (bilgisayar kimliği / kullanıcı / şifre):"_s);
        for (const DemoHesabi &h : demoHesaplari())
            yaz(u"  %1  %2 / %3  (%4)"_s.arg(h.bilgisayarId, -22)
                    .arg(h.kullanici, h.sifre, h.aciklama));
    } catch (const std::exception &h) {
        // The store, a picture or a document could not be written.
        return hata(QString::fromStdString(h.what()));
    }
    return 0;
}

// --- administration ---

// One request of the outbox: the header line, then its fields.
QString istekSatiri(const IstekOzeti &i)
{
    const IstekFormu &f = i.form;
    QString durum;
    if (!i.gonderildi.isEmpty())
        durum = u"gönderildi %1"_s.arg(i.gonderildi);
    else if (i.deneme > 0)
        durum = u"gönderilemedi (%1 deneme): %2"_s.arg(i.deneme).arg(i.sonHata);
    else
        durum = u"saklanıyor"_s;
    QString satir = u"#%1  %2  %3  [%4]\n"_s.arg(i.no).arg(i.tarih, f.baslik, durum);
    satir += u"    bilgisayar: %1  %2\n"_s.arg(f.idsi.isEmpty() ? u"-"_s : f.idsi,
                                               i.kayitliKullanici.isEmpty()
                                                   ? u"(kayıtlı değil)"_s
                                                   : u"(kayıtlı: %1)"_s.arg(i.kayitliKullanici));
    satir += u"    firma: %1 | yetkili: %2 | kullanıcı: %3 | şifre: %4 | mail: %5\n"_s.arg(
        f.firmaadi, f.yetkili, f.kullaniciadi,
        f.sifreOzeti.isEmpty() ? u"-"_s : u"istendi (istek-kaydet uygular)"_s, f.mail);
    if (!f.oturumKullanicisi.isEmpty())
        satir += u"    gönderen oturum: %1\n"_s.arg(f.oturumKullanicisi);
    const QString adres = QStringList {f.adres1, f.adres2}.join(u' ').trimmed();
    satir += u"    adres: %1, %2/%3 | tel: %4 | fax: %5\n"_s.arg(adres, f.ilce, f.sehir, f.telefon,
                                                                 f.fax);
    satir += u"    vergi: %1 %2 | kargo: %3"_s.arg(f.vd, f.vn, f.kargoambar);
    if (f.konu)
        satir += u"\n    mesaj: %1"_s.arg(QString(*f.konu).replace(u'\n', u"\n           "_s));
    return satir;
}

// The operator's document commands; nullopt when the command is none of them.
std::optional<int> belgeKomutu(Veritabani &vt, const QStringList &a)
{
    if (a.first() == u"belgeler" && a.size() == 1) {
        for (const BelgeOzeti &b : belgeler(vt))
            yaz(u"#%1  %2  %3  (%4 bayt)"_s.arg(b.sirano).arg(b.aciklama, b.adi).arg(b.boyut));
        return 0;
    }
    if (a.first() == u"belge-ekle" && (a.size() == 3 || a.size() == 4)) {
        QFile dosya(a[1]);
        if (!QFileInfo(dosya).isFile() || !dosya.open(QIODevice::ReadOnly))
            return hata(u"%1 okunamıyor"_s.arg(a[1]));
        const QString adi = a.size() == 4 ? a[3] : QFileInfo(dosya).fileName();
        const qint64 no = belgeEkle(vt, {a[2], adi, {}}, dosya);
        yaz(u"%1 numaralı belge eklendi: %2 (%3 bayt)."_s.arg(no).arg(adi).arg(dosya.size()));
        return 0;
    }
    if (a.first() == u"belge-sil" && a.size() == 2) {
        bool tamam = false;
        const qint64 no = a[1].toLongLong(&tamam);
        if (!tamam || !belgeSil(vt, no))
            return hata(u"%1 numaralı belge yok"_s.arg(a[1]));
        yaz(u"%1 numaralı belge silindi."_s.arg(no));
        return 0;
    }
    return std::nullopt;
}

int yonet(const QStringList &argumanlar)
{
    QCommandLineParser p;
    p.setApplicationDescription(
        u"Yönetim komutları:\n"
        "  kullanicilar                              kullanıcıları ve kayıtlı bilgisayarlarını "
        "listeler\n"
        "  katalog-dizini                            kataloğun arama dizinini yeniden kurar "
        "(katalog dışarıdan yüklendikten sonra)\n"
        "  bilgisayar-kaydet KULLANICI KIMLIK [NOT]  bir bilgisayarı kullanıcıya kaydeder\n"
        "  bilgisayar-sil KIMLIK                     bir bilgisayarın kaydını siler\n"
        "  istemci-surumu [N]                        beklenen istemci sürümünü gösterir ya da "
        "ayarlar\n"
        "  sifre KULLANICI SIFRE                     kullanıcının şifresini değiştirir\n"
        "  aktif KULLANICI 1|0                       kullanıcının girişini açar ya da kapatır\n"
        "  istekler [SAYI]                           son istek ve mesajları listeler (varsayılan "
        "50)\n"
        "  istek-kaydet NO [KULLANICI]               isteği gönderen bilgisayarı kullanıcıya "
        "kaydeder\n"
        "                                            (kullanıcı verilmezse istekteki kullanıcı "
        "adı)\n"
        "                                            ve istekte şifre varsa onu kullanıcının "
        "şifresi "
        "yapar\n"
        "  belgeler                                  bayilerin indirebildiği belgeleri listeler\n"
        "  belge-ekle DOSYA ACIKLAMA [AD]            bir belge ekler (AD: bayinin kaydedeceği "
        "dosya adı,\n"
        "                                            verilmezse dosyanın adı)\n"
        "  belge-sil NO                              bir belgeyi kaldırır\n"_s +
        vitrinKomutlariYardimi());
    p.addHelpOption();
    p.addOption(veritabaniSecenegi());
    p.addPositionalArgument(u"komut"_s, u"Yukarıdaki komutlardan biri."_s);
    p.process(argumanlar);
    const QStringList a = p.positionalArguments();
    if (a.isEmpty())
        p.showHelp(1);
    const QString komut = a.first();
    const auto sayiDogru = [&](qsizetype enAz, qsizetype enCok) {
        return a.size() - 1 >= enAz && a.size() - 1 <= enCok;
    };

    try {
        auto vt = hazirVeritabani(veritabaniAdresi(p));
        if (komut == u"katalog-dizini" && sayiDogru(0, 0)) {
            QElapsedTimer sure;
            sure.start();
            katalogDiziniKur(*vt);
            yaz(u"Katalog arama dizini kuruldu (%1 sn)."_s.arg(sure.elapsed() / 1000.0, 0, 'f', 1));
        } else if (komut == u"kullanicilar" && sayiDogru(0, 0)) {
            for (const KullaniciOzeti &k : kullanicilar(*vt)) {
                yaz(u"%1  tip %2  %3  %4 %5  bilgisayarlar: %6"_s.arg(k.adi, -12)
                        .arg(k.musteriTipi)
                        .arg(k.aktif ? u"aktif "_s : u"kapalı"_s, k.carikod, k.cariadi,
                             k.bilgisayarlar.isEmpty() ? u"-"_s : k.bilgisayarlar.join(u", "_s)));
            }
        } else if (komut == u"bilgisayar-kaydet" && sayiDogru(2, 3)) {
            const auto onceki = bilgisayarKaydet(*vt, a[1], a[2], a.value(3));
            yaz(onceki ? u"%1 bilgisayarı %2 kullanıcısından alınıp %3 kullanıcısına kaydedildi."_s
                             .arg(a[2], *onceki, a[1])
                       : u"%1 bilgisayarı %2 kullanıcısına kaydedildi."_s.arg(a[2], a[1]));
        } else if (komut == u"bilgisayar-sil" && sayiDogru(1, 1)) {
            if (!bilgisayarSil(*vt, a[1]))
                return hata(u"%1 kayıtlı bir bilgisayar değil"_s.arg(a[1]));
            yaz(u"%1 bilgisayarının kaydı silindi."_s.arg(a[1]));
        } else if (komut == u"istemci-surumu" && sayiDogru(0, 1)) {
            if (a.size() == 2) {
                bool tamam = false;
                const int surum = a[1].toInt(&tamam);
                if (!tamam)
                    return hata(u"sürüm bir tamsayı olmalı"_s);
                istemciSurumuAyarla(*vt, surum);
            }
            yaz(u"Beklenen istemci sürümü: %1"_s.arg(istemciSurumu(*vt)));
        } else if (komut == u"sifre" && sayiDogru(2, 2)) {
            sifreAyarla(*vt, a[1], a[2]);
            yaz(u"%1 kullanıcısının şifresi değişti."_s.arg(a[1]));
        } else if (komut == u"aktif" && sayiDogru(2, 2) && (a[2] == u"1" || a[2] == u"0")) {
            aktifAyarla(*vt, a[1], a[2] == u"1");
            yaz(u"%1 kullanıcısı %2."_s.arg(a[1], a[2] == u"1" ? u"girebilir"_s : u"giremez"_s));
        } else if (komut == u"istekler" && sayiDogru(0, 1)) {
            bool tamam = true;
            const int sayi = a.size() == 2 ? a[1].toInt(&tamam) : 50;
            if (!tamam || sayi < 1)
                return hata(u"sayı pozitif bir tamsayı olmalı"_s);
            for (const IstekOzeti &i : istekler(*vt, sayi))
                yaz(istekSatiri(i));
        } else if (komut == u"istek-kaydet" && sayiDogru(1, 2)) {
            bool tamam = false;
            const qint64 no = a[1].toLongLong(&tamam);
            if (!tamam)
                return hata(u"istek numarası bir tamsayı olmalı"_s);
            const IstekKaydi k = istekKaydet(*vt, no, a.value(2));
            yaz(k.onceki
                    ? u"%1 numaralı isteğin bilgisayarı %2 kullanıcısından alınıp %3 kullanıcısına kaydedildi."_s
                          .arg(a[1], *k.onceki, k.kullanici)
                    : u"%1 numaralı isteğin bilgisayarı %2 kullanıcısına kaydedildi."_s.arg(
                          a[1], k.kullanici));
            if (k.sifreDegisti)
                yaz(u"%1 kullanıcısının şifresi isteğe göre değişti."_s.arg(k.kullanici));
        } else if (vitrinKomutu(*vt, a, yaz)) {
            // the showcase: news line, banner, announcements, rates, new and campaign items
        } else if (const std::optional<int> sonuc = belgeKomutu(*vt, a)) {
            return *sonuc;
        } else {
            return hata(
                u"bilinmeyen komut ya da eksik/fazla argüman: %1 (bkz. 'dotezmar-sunucu yonet --help')"_s
                    .arg(a.join(u' ')));
        }
    } catch (const VtHatasi &h) {
        return hata(QString::fromStdString(h.what()));
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const QString komut = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QCoreApplication uygulama(argc, argv);
    QCoreApplication::setApplicationName(u"dotezmar-sunucu"_s);
    QStringList a = uygulama.arguments();
    if (komut == u"demo-veri") {
        a.removeAt(1);
        return demoVeri(a);
    }
    if (komut == u"yonet") {
        a.removeAt(1);
        return yonet(a);
    }
    return sun(a);
}
