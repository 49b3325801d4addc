// The services screens alone on a stub shell: the documents tab with its downloads, the payment
// page, the web-site entry and the mail form, against the server program over a fixture (or a
// scripted server where a reply must be shaped or held back).
#include <thread>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include "app/kabuk/acici.h"
#include "app/kabuk/aramaseridi.h"
#include "app/kabuk/arkaplan.h"
#include "app/kabuk/istemcioturumu.h"
#include "app/kabuk/mesajkutusu.h"
#include "content/belgekaydi.h"
#include "content/dosyalar.h"
#include "content/hizmetler.h"
#include "content/mailformu.h"
#include "content/sanalpos.h"
#include "ortak/cariekstre.h"
#include "remote/sunucubaglantisi.h"
#include "sunucu/ekstre.h"
#include "sunucu/hesaplar.h"
#include "sunucu/hizmetler.h"
#include "sunucu/postalar.h"
#include "sunucu/sema.h"
#include "sunucu/sifreler.h"
#include "tests/content/ornekbaytlar.h"
#include "tests/destek/pencereizleyici.h"
#include "tests/destek/sahtekabuk.h"
#include "tests/destek/sunucuortami.h"
#include "tests/remote/testsunucusu.h"
#include "widgets/izgara/veriizgarasi.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The answer the window watcher gives to every question in the download tests, so that the
// confirmation for "İndir" goes on to the transfer.
constexpr int evet = MesajSonucu::Evet;
// Upper bound in milliseconds for each qWaitFor, QTRY and signal wait below; a wait that reaches
// it makes the check fail instead of hanging the run.
constexpr int uzunBekleme = 60000; // a loaded machine under the sanitizers

// The documents of the fixture, in list order. Some carry names a careless or hostile server
// could send; one has lost a piece of its content.
struct OrnekBelge
{
    // Shown in the ACIKLAMA column and quoted in the download question, "Belge: %1".
    QString aciklama;
    // Stored in the dosyayol column; its last extension alone decides the TUR code the list shows,
    // as in "FIYAT.XLSX" giving 6.
    QString dosyayol;
    // Stored in the adi column; the download reduces it to a plain name in the download folder, so
    // "../../.profile" is saved as "profile".
    QString adi;
    // Byte count of the generated content, which also sets how many 1024-byte progress steps a
    // download shows.
    qsizetype boyut;
    // The TUR code the list is expected to show for dosyayol, matching the dosyaTuru cases.
    int tur;
};
// A function-local static, built on first use, so every call returns the same list; its row
// numbers are the ones the tests pass to indir, such as 2 for "../../.profile" and 5 for the empty
// one.
const QList<OrnekBelge> &ornekBelgeler()
{
    // "Bozuk" is three pieces of belgeParcaBoyutu long so that hizmetKur can remove one piece and
    // leave a gap; "Boş" has zero bytes.
    static const QList<OrnekBelge> b {
        {u"Ürün Kataloğu"_s, u"belgeler/urun-katalogu.pdf"_s, u"Ürün Kataloğu.pdf"_s, 2500, 4},
        {u"Fiyat Listesi"_s, u"FIYAT.XLSX"_s, u"Fiyat Listesi.xlsx"_s, 2048, 6},
        {u"Arşiv"_s, u"yedek/arsiv.tar.gz"_s, u"../../.profile"_s, 10, 0},
        {u"Kurulum"_s, u"belgeler\\BENIOKU"_s, u"a/b\\c:d?.pdf"_s, 5, 0},
        {u"Bozuk"_s, u"bozuk.doc"_s, u"bozuk.doc"_s, 3 * belgeParcaBoyutu, 3},
        {u"Boş"_s, u"bos.ppt"_s, u"bos.ppt"_s, 0, 5},
        {u"Logo"_s, u"logo.PNG"_s, u"Logo.png"_s, 1000, 2},
    };
    return b;
}
// Row index of "Bozuk" in ornekBelgeler, the document whose piece with sira 1 hizmetKur deletes.
constexpr qsizetype bozukSatir = 4;

// Content of a row, seeded with row+1, so row 0 uses seed 1; the same call feeds both what the
// server stores and what a test expects on disk.
QByteArray belgeIcerigi(qsizetype satir)
{
    return ornekBaytlar(ornekBelgeler()[satir].boyut, int(satir) + 1);
}

// A dealer (ALI of account 9, password "S") on the registered computer WD-1, another account
// (10), movements of both, and the documents.
void hizmetKur(Veritabani &vt)
{
    // The schema must exist before any of the inserts below.
    semayiGuncelle(vt);
    // Account 10 exists so that a session record naming it can be refused by the server in
    // sanalPosSunucudan.
    vt.degistir("INSERT INTO cariler (carino, carikod, cariadi, yetkili, adres1, il, tel1) VALUES "
                "(9, '120.01.0009', 'ÇAĞ OTO', 'ÖMER', 'SANAYİ SİT. 4', 'İSTANBUL', '0212 1'), "
                "(10, '120.01.0010', 'EGE PARÇA', 'AYLİN', 'LİMAN CAD. 1', 'İZMİR', '0232 1')");
    // Account 9's balance is 15000.17 − 2654.50 = 12345.67, which sanalPosSunucudan expects as
    // BakiyeSayisi(1234567); account 10's 99999 must never reach account 9's page.
    vt.degistir("INSERT INTO cari_hareketler (carino, tarih, turadi, borc, alacak) VALUES "
                "(9, '2024-03-01', 'FATURA', 15000.17, 0), (9, '2024-03-05', 'TAHSİLAT', 0, "
                "2654.50), (10, '2024-03-01', 'FATURA', 99999, 0)");
    // The password is kept as a hash at the Tanitim cost, while oturumKaydi carries the plain "S".
    vt.degistir("INSERT INTO kullanicilar (sirano, adi, sifre, mail, carino, musteri_tipi, aktif) "
                "VALUES (3, 'ALI', ?, 'ali@x.example', 9, 0, 1)",
                sifreOzeti(u"S"_s, SifreMaliyeti::Tanitim));
    // The computer id matches BILGISAYARID in oturumKaydi; the mail tests expect it as the first
    // input.
    bilgisayarKaydet(vt, u"ALI"_s, u"WD-1"_s);
    for (qsizetype i = 0; i < ornekBelgeler().size(); ++i) {
        const OrnekBelge &b = ornekBelgeler()[i];
        // belgeEkle reads the content from a device, so the bytes are wrapped in a read-only
        // buffer.
        QBuffer icerik;
        icerik.setData(belgeIcerigi(i));
        icerik.open(QIODevice::ReadOnly);
        // Added under the placeholder path "gecici", then overwritten below with the row's own
        // path and name.
        const qint64 no = belgeEkle(vt, {b.aciklama, u"gecici"_s, {}}, icerik);
        // Written as a server might have them, past the operator's checks.
        vt.degistir("UPDATE dosyalar SET dosyayol = ?, adi = ? WHERE sirano = ?", b.dosyayol, b.adi,
                    no);
        // Only the "Bozuk" row loses its piece with sira 1, so its transfer breaks off partway.
        if (i == bozukSatir)
            vt.degistir("DELETE FROM dosya_parcalari WHERE dosya_no = ? AND sira = 1", no);
    }
}

// A session record for ALI of account 9 on WD-1, built on the client side without asking the
// server.
TSonucBilgisi oturumKaydi()
{
    TSonucBilgisi b;
    b.setSirano(3);
    b.setCARINO(9);
    b.setADI(u"ALI"_s);
    // The plain password; the mail tests check that it is never sent.
    b.setSIFRE(u"S"_s);
    // Unlike the server's 'ÇAĞ OTO', this name holds &, #, + and Turkish letters, so the payment
    // address shows whether each one is percent-encoded.
    b.setCariAdi(u"ÇAĞ & OĞLU #1 + Ltd. Şti."_s);
    b.setcarikod(u"120.01.0009"_s);
    b.setMusteriTipi(0);
    b.setBILGISAYARID(u"WD-1"_s);
    b.setVarmi(true);
    b.setAKTIF(1);
    return b;
}

// The screens on a stub shell, the client pointed at the server on `port`.
struct Ekran
{
    // Members are built in declaration order (ortam, oturum, kabuk, hizmetler), so oturum and
    // kabuk exist before Hizmetler is given them.
    explicit Ekran(int port)
        : ortam(port)
        , hizmetler(new Hizmetler(oturum, kabuk))
    {
        // Opens the session with the fixed record; each screen then works as account 9.
        OturumuAc(oturum, oturumKaydi());
    }
    // Hizmetler owns the documents screen; the tests reach it only through this.
    Dosyalar *dosyalar() const { return hizmetler->dosyalar(); }
    // The in-memory table behind the documents grid; it stays closed until a load succeeds.
    BellekTablo &tablo() const { return dosyalar()->dosyatable(); }
    // Shows the documents tab (again) and lets its load end.
    void dosyalariGoster()
    {
        // Moving to the stock list first makes the move to Dosyalar a new show even when that tab
        // is already active, which is what triggers a load.
        kabuk.sekmeyeGec(Sekme::StokListesi);
        kabuk.sekmeyeGec(Sekme::Dosyalar);
        // Waits for the load started by the show to end before the test reads the table.
        ArkaPlanGorevleriniBitir();
    }
    // "İndir" on a row; true once the download has ended (messages answered by the watcher).
    bool indir(qsizetype satir)
    {
        // Indir asks its question synchronously through the watcher, so by the time it returns
        // either nothing started or a download is running.
        dosyalar()->Indir(satir);
        // False only when the download is still running after uzunBekleme.
        return QTest::qWaitFor([this] { return !dosyalar()->indirmeYapiliyorMu(); }, uzunBekleme);
    }
    // Hidden files are listed too, so a stray ".profile" would show; names come sorted, which the
    // expected lists rely on.
    QStringList indirilenler() const
    {
        return QDir(ortam.belgeler())
            .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // An unreadable or missing file gives an empty array, just as an empty file does.
    QByteArray dosya(const QString &ad) const
    {
        QFile f(QDir(ortam.belgeler()).filePath(ad));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The ILERI column of a row, the progress the grid shows for it, from 0 to 100.
    int ileri(qsizetype satir) const
    {
        return int(tablo().tamsayi(satir, tablo().kolonIndeksi(u"ILERI")));
    }

    // The client's folders for this test, among them the download folder and the home folder.
    IstemciOrtami ortam;
    IstemciOturumu oturum;
    SahteKabuk kabuk;
    // Raw pointer without delete, since the shell owns and frees it.
    Hizmetler *hizmetler; // a child of the shell
};

// What would have been opened with the desktop's programs.
class Acilanlar
{
public:
    // Installs a hook in place of the desktop opener and keeps the previous one; the hook records
    // each address and returns sonuc as it is at the moment of the call.
    Acilanlar()
        : eski_(AcmaKancasiKur([this](const QUrl &adres) {
            // Each address is appended in call order, which the tests compare as whole lists.
            adresler << adres;
            // Read on each call, so setting sonuc after construction still takes effect.
            return sonuc;
        }))
    {
    }
    // Puts back the previous hook; nested instances therefore have to end in the reverse order
    // they were made.
    ~Acilanlar() { AcmaKancasiKur(std::move(eski_)); }
    // Copying is refused because the hook captures this.
    Acilanlar(const Acilanlar &) = delete;
    Acilanlar &operator=(const Acilanlar &) = delete;

    // Every address the program tried to open, folders included.
    QList<QUrl> adresler;
    bool sonuc = true; // whether the desktop could open it

private:
    // The hook in place before this one, restored by the destructor.
    AcmaKancasi eski_;
};

// The ILERI values a row is given, in order.
class IlerlemeKaydi
{
public:
    // Subscribes to the table and records the row's ILERI after each row change, so a sequence
    // such as 0, 40, 81, 100 can be compared.
    explicit IlerlemeKaydi(BellekTablo &t)
        : t_(t)
        , no_(t.dinle([this](const TabloDegisikligi &d) {
            // Only row changes count; other kinds of table change add nothing.
            if (d.tur == TabloDegisikligi::Tur::SatirDegisti)
                degerler << int(t_.tamsayi(d.satir, t_.kolonIndeksi(u"ILERI")));
        }))
    {
    }
    // Ends the subscription with the number dinle gave back, so the lambda is not called on a
    // destroyed object.
    ~IlerlemeKaydi() { t_.dinlemeyiBirak(no_); }
    // Copying is refused because the listener captures this.
    IlerlemeKaydi(const IlerlemeKaydi &) = delete;
    IlerlemeKaydi &operator=(const IlerlemeKaydi &) = delete;

    // The ILERI values in the order the rows changed, across every row of the table.
    QList<int> degerler;

private:
    // Held by reference; the table must outlive the recorder.
    BellekTablo &t_;
    // The subscription number that dinlemeyiBirak needs.
    BellekTablo::DinleyiciNo no_;
};

// A reply of a scripted server: the outputs as JSON.
std::string sonucJsonu(const QJsonArray &ciktilar)
{
    // Wraps the outputs as {"result":[...]} in compact JSON, the shape the client reads a reply
    // in.
    return QJsonDocument(QJsonObject {{u"result"_s, ciktilar}})
        .toJson(QJsonDocument::Compact)
        .toStdString();
}

// Each byte becomes a number from 0 to 255; casting to unsigned char first keeps a byte such as
// 0xFF at 255 rather than −1.
QJsonArray baytDizisi(const QByteArray &b)
{
    QJsonArray d;
    for (const char c : b)
        d.append(int(static_cast<unsigned char>(c)));
    return d;
}

// Two documents as a server that sends only the columns it must.
const std::string ikiBelge =
    R"({"result":[{"table":[["SIRANO",6,0,0,0,4,4,0,true,false,0,false,false],)"
    R"(["ACIKLAMA",26,1,0,0,256,255,0,true,false,0,false,false],)"
    R"(["DOSYAYOL",26,2,0,0,256,255,0,true,false,0,false,false]],)"
    R"("SIRANO":[1,2],"ACIKLAMA":["Katalog","Liste"],"DOSYAYOL":["k.pdf","l.XLS"]}]})";

// The inputs a scripted server received for a method, the last time.
QJsonArray girdiler(const TestSunucusu &s, const std::string &metot)
{
    // Keeps the last matching request's "_parameters"; with no match the array stays empty.
    QJsonArray son;
    for (const TestSunucusu::Istek &i : s.istekler()) {
        if (i.metot == metot)
            son = QJsonDocument::fromJson(QByteArray::fromStdString(i.govde))
                      .object()
                      .value(u"_parameters"_s)
                      .toArray();
    }
    return son;
}

// Counts the requests for one method; each comparison adds 0 or 1.
int istekSayisi(const TestSunucusu &s, const std::string &metot)
{
    int n = 0;
    for (const TestSunucusu::Istek &i : s.istekler())
        n += i.metot == metot;
    return n;
}

// Holds a scripted method's reply back until birak().
class Bekletici
{
public:
    // Runs on the server's thread inside a method handler; it marks the request as arrived, then
    // sleeps in 5 ms steps until birak() or until the server stops.
    void bekle(const TestSunucusu &s)
    {
        geldi_ = true;
        // Checking calisiyor() lets the server shut down even when a test ends without calling
        // birak().
        while (!birakildi_ && s.calisiyor())
            std::this_thread::sleep_for(5ms);
    }
    // Read by the test thread to know that the request has reached the handler.
    bool geldi() const { return geldi_; }
    // Lets the held handler write its reply.
    void birak() { birakildi_ = true; }

private:
    // Atomic because the server's thread writes it and the test thread reads it.
    std::atomic<bool> geldi_ {false};
    // Atomic for the same reason: the test thread sets it while the handler polls it.
    std::atomic<bool> birakildi_ {false};
};

} // namespace

// QtTest calls the private slots in declaration order: initTestCase once, then init before each
// test and each data row.
class HizmetEkranlariTesti final : public QObject
{
    Q_OBJECT

    QStringList sesler_;

private slots:
    // Runs once before all tests, setting global hooks that every test relies on.
    void initTestCase()
    {
        // The Turkish locale sets how numbers and letters are handled across all tests.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        // A server that cannot be reached fails at once instead of after 5.5 s.
        beklemeKancasiKur([](std::chrono::milliseconds) {});
        // As the program does: a worker's connection message is shown on the UI thread.
        BaglantiMesajiKancasiniKur();
        // Sounds are recorded instead of played, so a test can check which ones went off.
        MesajSesiCaliciKur([this](const QString &ses) { sesler_ << ses; });
    }
    // Clears the recorded sounds so each test sees only its own.
    void init() { sesler_.clear(); }

    // --- rules ---

    void dosyaTuru_data()
    {
        // The path as the server sends it, with either kind of separator.
        QTest::addColumn<QString>("yol");
        QTest::addColumn<int>("tur");
        QTest::newRow("pdf in lower case") << u"belgeler/katalog.pdf"_s << 4;
        QTest::newRow("PDF, mixed case") << u"K.PdF"_s << 4;
        QTest::newRow("xlsx") << u"a.xlsx"_s << 6;
        QTest::newRow("xls") << u"a.XLS"_s << 6;
        QTest::newRow("bmp") << u"a.bmp"_s << 2;
        QTest::newRow("png") << u"a.png"_s << 2;
        QTest::newRow("jpg") << u"a.jpg"_s << 2;
        // Only listed extensions get a code; "jpeg" falls to 0 although "jpg" gives 2.
        QTest::newRow("jpeg is not on the list") << u"a.jpeg"_s << 0;
        QTest::newRow("doc") << u"a.doc"_s << 3;
        QTest::newRow("docx") << u"a.DOCX"_s << 3;
        QTest::newRow("ppt") << u"a.ppt"_s << 5;
        QTest::newRow("pptx") << u"a.pptx"_s << 5;
        QTest::newRow("mdb") << u"a.mdb"_s << 1;
        // The code comes from the text after the last dot, so ".gz" counts and ".pdf" does not.
        QTest::newRow("only the last extension") << u"yedek.pdf.tar.gz"_s << 0;
        QTest::newRow("no extension") << u"BENIOKU"_s << 0;
        // A dot in a folder name is no extension; only the part after the last separator is looked
        // at.
        QTest::newRow("a dot in a folder only") << u"C:\\belge.ler\\BENIOKU"_s << 0;
        QTest::newRow("Windows path") << u"C:\\belgeler\\Liste.xlsx"_s << 6;
        // An empty path gives 0.
        QTest::newRow("empty") << QString() << 0;
    }
    void dosyaTuru()
    {
        QFETCH(QString, yol);
        // QTEST compares against the "tur" column of the current row.
        QTEST(DosyaTuru(yol), "tur");
    }

    void guvenliDosyaAdi_data()
    {
        // A name as the server sends it, possibly with folders or refused characters.
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("guvenli");
        QTest::newRow("plain") << u"Ürün Kataloğu.pdf"_s << u"Ürün Kataloğu.pdf"_s;
        // Folders are dropped and leading dots stripped, so "../../.profile" becomes "profile".
        QTest::newRow("climbs out") << u"../../.profile"_s << u"profile"_s;
        QTest::newRow("absolute") << u"/etc/passwd"_s << u"passwd"_s;
        QTest::newRow("Windows path") << u"C:\\Windows\\evil.exe"_s << u"evil.exe"_s;
        // Each refused character becomes one underscore, so the `?"` in `c?"d` gives `c__d`.
        QTest::newRow("refused characters") << u"a:b*c?\"d<e>f|g.pdf"_s << u"a_b_c__d_e_f_g.pdf"_s;
        QTest::newRow("control characters") << u"ş\u0001\nx.txt"_s << u"ş__x.txt"_s;
        // Blanks and dots at both ends are trimmed, so the trailing ". " goes.
        QTest::newRow("blanks and dots at the ends") << u"  rapor.pdf. "_s << u"rapor.pdf"_s;
        // A name left empty after trimming falls back to "belge", as do a folder and an empty
        // string.
        QTest::newRow("only dots") << u".."_s << u"belge"_s;
        QTest::newRow("a folder") << u"belgeler/"_s << u"belge"_s;
        QTest::newRow("empty") << QString() << u"belge"_s;
    }
    void guvenliDosyaAdi()
    {
        QFETCH(QString, ad);
        QTEST(GuvenliDosyaAdi(ad), "guvenli");
    }

    // 300 'ğ' are 600 UTF-8 bytes; the name must come out at 200 bytes or less with the extension
    // kept.
    void uzunAdKisalir()
    {
        // Cutting keeps the end, so the result still closes with "ğ.pdf".
        const QString ad = GuvenliDosyaAdi(QString(300, u'ğ') + u".pdf"_s);
        QVERIFY(ad.toUtf8().size() <= 200);
        QVERIFY(ad.endsWith(u"ğ.pdf"_s));
        // A letter outside the BMP is never cut in half.
        const QString yildizlar = GuvenliDosyaAdi(QString(150, u'x') + u"😀"_s.repeated(30));
        QVERIFY(yildizlar.toUtf8().size() <= 200);
        // A high surrogate at the end would be half of a letter.
        QVERIFY(!yildizlar.back().isHighSurrogate());
    }

    void virgulluMetin_data()
    {
        QTest::addColumn<QStringList>("satirlar");
        QTest::addColumn<QString>("metin");
        // Lines are joined with commas; a line with a blank, comma, tab or double quote is put in
        // quotes.
        QTest::newRow("a word, then two words")
            << QStringList {u"Merhaba"_s, u"iyi günler"_s} << u"Merhaba,\"iyi günler\""_s;
        QTest::newRow("comma") << QStringList {u"a,b"_s} << u"\"a,b\""_s;
        // Inside quotes each double quote is doubled, so "acil" becomes ""acil"".
        QTest::newRow("double quotes doubled")
            << QStringList {u"\"acil\" dedi"_s} << u"\"\"\"acil\"\" dedi\""_s;
        QTest::newRow("tab") << QStringList {u"a\tb"_s, u"c"_s} << u"\"a\tb\",c"_s;
        // An empty line gives an empty field between two commas.
        QTest::newRow("empty line") << QStringList {u"a"_s, QString(), u"b"_s} << u"a,,b"_s;
        // Turkish letters alone need no quotes.
        QTest::newRow("Turkish letters alone") << QStringList {u"ÇĞİÖŞÜ"_s} << u"ÇĞİÖŞÜ"_s;
    }
    void virgulluMetin()
    {
        QFETCH(QStringList, satirlar);
        QTEST(VirgulluMetin(satirlar), "metin");
    }

    void odemeAdresi_data()
    {
        QTest::addColumn<QString>("portal");
        QTest::addColumn<QString>("firma");
        QTest::addColumn<QString>("bakiye");
        QTest::addColumn<QByteArray>("adres");
        // Blank, &, #, + and the comma are all percent-encoded, so "12.345,67" reaches the page as
        // 12.345%2C67 and the & in the name cannot start a new parameter.
        QTest::newRow("ampersand, hash, plus, Turkish letters")
            << u"https://bayi.example/odeme/"_s << u"ÇAĞ & OĞLU #1 + Ltd. Şti."_s << u"12.345,67"_s
            << QByteArray("https://bayi.example/odeme/mirelkart.html?carino=9&sube=DORUN&firmasi="
                          "%C3%87A%C4%9E%20%26%20O%C4%9ELU%20%231%20%2B%20Ltd.%20%C5%9Eti."
                          "&bakiye=12.345%2C67");
        // A portal without a final slash gets one before mirelkart.html; % becomes %25 and "
        // becomes %22.
        QTest::newRow("no final slash, quotes and percent")
            << u"https://bayi.example"_s << u"Öz \"Yıldız\" 100%"_s << u"-5,00"_s
            << QByteArray("https://bayi.example/mirelkart.html?carino=9&sube=DORUN&firmasi="
                          "%C3%96z%20%22Y%C4%B1ld%C4%B1z%22%20100%25&bakiye=-5%2C00");
    }
    void odemeAdresi()
    {
        QFETCH(QString, portal);
        QFETCH(QString, firma);
        QFETCH(QString, bakiye);
        // The account number is passed as 9 to every row.
        const QUrl adres = OdemeAdresi(portal, 9, firma, bakiye);
        // The encoded form must match byte for byte.
        QTEST(adres.toEncoded(), "adres");
        // Every value reaches the page whole.
        const QUrlQuery sorgu(adres);
        // Decoding each value back gives the original text.
        QCOMPARE(sorgu.queryItemValue(u"firmasi"_s, QUrl::FullyDecoded), firma);
        QCOMPARE(sorgu.queryItemValue(u"bakiye"_s, QUrl::FullyDecoded), bakiye);
        QCOMPARE(sorgu.queryItemValue(u"carino"_s), u"9"_s);
        QCOMPARE(sorgu.queryItemValue(u"sube"_s), u"DORUN"_s);
    }

    void webAdresiBasligi_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QString>("baslik");
        // The scheme and the final slash are dropped for the menu title.
        QTest::newRow("https and slash")
            << u"https://www.tezmar.example/"_s << u"www.tezmar.example"_s;
        // The scheme is recognised whatever its case.
        QTest::newRow("HTTP") << u"HTTP://tezmar.example"_s << u"tezmar.example"_s;
        // Without a scheme only the final slash goes; the path stays.
        QTest::newRow("no scheme") << u"www.tezmar.example/bayi/"_s << u"www.tezmar.example/bayi"_s;
    }
    void webAdresiBasligi()
    {
        QFETCH(QString, adres);
        QTEST(WebAdresiBasligi(adres), "baslik");
    }

    // --- the documents tab ---

    // Loaded when first shown, with the file-type codes of its paths; loaded once: a document
    // added later shows only in the next run.
    void dosyaListesi()
    {
        // A real server process, its database filled by hizmetKur.
        SunucuSureci sunucu(hizmetKur);
        Ekran e(sunucu.port());
        // Nothing is loaded before the tab is first shown.
        QVERIFY(!e.tablo().acik());
        e.dosyalariGoster();
        // Seven rows, one per fixture document, in the same order.
        QCOMPARE(e.tablo().satirSayisi(), ornekBelgeler().size());
        for (qsizetype i = 0; i < ornekBelgeler().size(); ++i) {
            QCOMPARE(e.tablo().metin(i, e.tablo().kolonIndeksi(u"ACIKLAMA")),
                     ornekBelgeler()[i].aciklama);
            // TUR is derived from the path on the client, not read from the server.
            QCOMPARE(e.tablo().tamsayi(i, e.tablo().kolonIndeksi(u"TUR")), ornekBelgeler()[i].tur);
            // Every row starts at zero progress.
            QCOMPARE(e.ileri(i), 0);
        }
        // The tab's badge shows the row count, 7.
        QCOMPARE(e.kabuk.rozet(Sekme::Dosyalar), int(ornekBelgeler().size()));
        QVERIFY(!e.kabuk.mesgul(Mesgul::Dosyalar));
        // The grid is usable again once the load has ended.
        QVERIFY(e.dosyalar()->izgara()->isEnabled());

        QBuffer yeni;
        yeni.setData("x");
        yeni.open(QIODevice::ReadOnly);
        // Written straight into the server's database, past the client.
        belgeEkle(*sunucu.vt(), {u"Yeni"_s, u"yeni.pdf"_s, {}}, yeni);
        e.dosyalariGoster();
        // Still seven rows: a second show does not reload an open table.
        QCOMPARE(e.tablo().satirSayisi(), ornekBelgeler().size());
    }

    // A failed load leaves the table closed, so the next show of the tab tries again; a server
    // that leaves out TUR and ILERI gets them added.
    void basarisizYuklemeTekrarlanir()
    {
        TestSunucusu s;
        // Every list request fails with status 500.
        s.metot("DosyaListesi2", [](const httplib::Request &, httplib::Response &c) {
            c.status = 500;
            c.set_content(R"({"error":"geçici"})", "application/json");
        });
        Ekran e(s.port());
        PencereIzleyici c;
        e.dosyalariGoster();
        // The failure is reported once, as a connection message.
        QCOMPARE(c.gorulenler,
                 QStringList {u"Hata: Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"_s});
        // A closed table is what makes the next show try again.
        QVERIFY(!e.tablo().acik());

        // Now the list succeeds with only SIRANO, ACIKLAMA and DOSYAYOL.
        s.cevap("DosyaListesi2", ikiBelge);
        e.dosyalariGoster();
        QCOMPARE(e.tablo().satirSayisi(), 2);
        // The missing TUR is added and filled from "l.XLS", giving 6.
        QCOMPARE(e.tablo().tamsayi(1, e.tablo().kolonIndeksi(u"TUR")), 6);
        QCOMPARE(e.ileri(1), 0);
        // One failed request and one that succeeded.
        QCOMPARE(istekSayisi(s, "DosyaListesi2"), 2);
    }

    // After "Evet" the row shows the progress of every 1024-byte block, the file on disk is the
    // server's, and the desktop opens it.
    void indirme_data()
    {
        // Row to download, its expected ILERI values, and the name it is saved under.
        QTest::addColumn<qsizetype>("satir");
        QTest::addColumn<QList<int>>("ilerleme");
        QTest::addColumn<QString>("ad");
        // Progress is bytes received over the size, cut to a whole number: 1024/2500 gives 40,
        // 2048/2500 gives 81, then 100.
        QTest::newRow("2500 bytes")
            << qsizetype(0) << QList<int> {0, 40, 81, 100} << u"Ürün Kataloğu.pdf"_s;
        // 1024/2048 gives 50 and 2048 gives 100; the empty read that follows adds no further
        // value.
        QTest::newRow("2048 bytes: the empty last read")
            << qsizetype(1) << QList<int> {0, 50, 100} << u"Fiyat Listesi.xlsx"_s;
        // 1000 bytes fit in one block, so the row goes straight from 0 to 100.
        QTest::newRow("a picture") << qsizetype(6) << QList<int> {0, 100} << u"Logo.png"_s;
    }
    void indirme()
    {
        QFETCH(qsizetype, satir);
        QFETCH(QString, ad);
        SunucuSureci sunucu(hizmetKur);
        Ekran e(sunucu.port());
        e.dosyalariGoster();
        // The watcher answers every question from now on with "Evet".
        PencereIzleyici c;
        c.soruCevabi = evet;
        Acilanlar acilan;
        // The signal carries the full path of the saved file.
        QSignalSpy kaydedildi(e.dosyalar(), &Dosyalar::belgeKaydedildi);
        // Made after the list has loaded, so only the download's row changes are recorded.
        IlerlemeKaydi kayit(e.tablo());

        QVERIFY(e.indir(satir));
        // The one message is the question; a saved document gets no message of its own.
        QCOMPARE(c.gorulenler,
                 QStringList {u"Soru: Belge: %1\r\nİndirmek İstiyor musunuz ?"_s.arg(
                     ornekBelgeler()[satir].aciklama)});
        // QTEST compares against the "ilerleme" column.
        QTEST(kayit.degerler, "ilerleme");
        // Exactly one file, under the name derived from adi.
        QCOMPARE(e.indirilenler(), QStringList {ad});
        QCOMPARE(e.dosya(ad), belgeIcerigi(satir));
        const QString yol = QDir(e.ortam.belgeler()).filePath(ad);
        QCOMPARE(kaydedildi.size(), 1);
        QCOMPARE(kaydedildi[0][0].toString(), yol);
        QCOMPARE(acilan.adresler, QList<QUrl> {QUrl::fromLocalFile(yol)});
        // The question's sound first, then the information sound for the finished download.
        QCOMPARE(sesler_, (QStringList {u"dialog-question"_s, u"dialog-information"_s}));
        // Readable, never executable.
        QCOMPARE(QFile::permissions(yol) & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther),
                 QFile::Permissions());
    }

    // "Hayır" starts nothing and leaves the row as it was.
    void hayirDenirse()
    {
        SunucuSureci sunucu(hizmetKur);
        Ekran e(sunucu.port());
        e.dosyalariGoster();
        PencereIzleyici c;
        c.soruCevabi = evet;
        Acilanlar acilan;
        // A first download takes row 0 to 100.
        QVERIFY(e.indir(0));
        QCOMPARE(e.ileri(0), 100);

        // From here the question is answered with "Hayır".
        c.soruCevabi = MesajSonucu::Hayir;
        c.gorulenler.clear();
        acilan.adresler.clear();
        // Made after the first download, so only changes from the refused one would be recorded.
        IlerlemeKaydi kayit(e.tablo());
        QVERIFY(e.indir(0));
        QCOMPARE(c.gorulenler.size(), 1);
        QVERIFY(c.gorulenler[0].startsWith(u"Soru: "_s));
        // No row change at all, not even a reset to 0.
        QCOMPARE(kayit.degerler, QList<int>());
        QCOMPARE(e.ileri(0), 100);
        // Only the file of the first download is there.
        QCOMPARE(e.indirilenler(), QStringList {u"Ürün Kataloğu.pdf"_s});
        QVERIFY(acilan.adresler.isEmpty());
    }

    // The server's file name is reduced to a plain name in the download folder; a file of that
    // name already there is kept and the document takes the next free name; what is not a
    // document is shown in its folder, not opened.
    void sunucununAdinaGuvenilmez()
    {
        SunucuSureci sunucu(hizmetKur);
        Ekran e(sunucu.port());
        e.dosyalariGoster();
        PencereIzleyici c;
        c.soruCevabi = evet;
        Acilanlar acilan;
        const QDir klasor(e.ortam.belgeler());
        {
            // A file already under the first document's name, whose content must survive.
            QFile eski(klasor.filePath(u"Ürün Kataloğu.pdf"_s));
            QVERIFY(eski.open(QIODevice::WriteOnly));
            eski.write("eski");
        }

        // Row 2 has no document extension once reduced to "profile", so its folder is opened
        // rather than the file.
        QVERIFY(e.indir(2)); // "../../.profile"
        QVERIFY(e.indir(3)); // "a/b\c:d?.pdf"
        // The name is taken, so the document is saved as "(2)"; the next download of the same row
        // gives "(3)".
        QVERIFY(e.indir(0));
        QVERIFY(e.indir(0));
        // Sorted by name, as indirilenler lists them.
        QCOMPARE(e.indirilenler(),
                 (QStringList {u"c_d_.pdf"_s, u"profile"_s, u"Ürün Kataloğu (2).pdf"_s,
                               u"Ürün Kataloğu (3).pdf"_s, u"Ürün Kataloğu.pdf"_s}));
        QCOMPARE(e.dosya(u"profile"_s), belgeIcerigi(2));
        QCOMPARE(e.dosya(u"c_d_.pdf"_s), belgeIcerigi(3));
        // The file that was there first is untouched.
        QCOMPARE(e.dosya(u"Ürün Kataloğu.pdf"_s), QByteArray("eski"));
        QCOMPARE(e.dosya(u"Ürün Kataloğu (3).pdf"_s), belgeIcerigi(0));
        // Nothing was written outside the download folder, neither in the home folder nor two
        // levels up.
        QVERIFY(!QFile::exists(QDir(e.ortam.ev()).filePath(u".profile"_s)));
        QVERIFY(!QFile::exists(klasor.filePath(u"../../.profile"_s)));
        // The folder for "profile" first, then each document in the order downloaded.
        QCOMPARE(acilan.adresler,
                 (QList<QUrl> {QUrl::fromLocalFile(klasor.path()),
                               QUrl::fromLocalFile(klasor.filePath(u"c_d_.pdf"_s)),
                               QUrl::fromLocalFile(klasor.filePath(u"Ürün Kataloğu (2).pdf"_s)),
                               QUrl::fromLocalFile(klasor.filePath(u"Ürün Kataloğu (3).pdf"_s))}));
        // Four downloads, four questions, and no error.
        QCOMPARE(c.gorulenler.size(), 4); // the questions, and nothing else
    }

    // A reply the server breaks off is reported and leaves nothing on disk, temporary files
    // included.
    void yaridaKesilenAktarim()
    {
        SunucuSureci sunucu(hizmetKur);
        Ekran e(sunucu.port());
        e.dosyalariGoster();
        PencereIzleyici c;
        c.soruCevabi = evet;
        Acilanlar acilan;
        // The broken row's stream ends where its deleted piece would start.
        QVERIFY(e.indir(bozukSatir));
        QCOMPARE(c.gorulenler.size(), 2);
        // The remote error comes wrapped in two "Hata: " prefixes.
        QVERIFY2(c.gorulenler[1].startsWith(u"Hata: Hata: UzakHata: "_s),
                 qPrintable(c.gorulenler[1]));
        // No file is left behind, temporary ones included.
        QCOMPARE(e.indirilenler(), QStringList());
        QVERIFY(acilan.adresler.isEmpty());
        // The row keeps the progress reached before the break.
        QVERIFY(e.ileri(bozukSatir) < 100);
    }

    // A stream shorter or longer than the size the server announced is said to be incomplete;
    // nothing is written and the row keeps the last progress reached.
    void eksikVeFazlaAktarim_data()
    {
        QTest::addColumn<qsizetype>("gonderilen");
        QTest::addColumn<int>("ileri");
        // Only 1024 of the announced 2500 bytes arrive, so the row stays at 40.
        QTest::newRow("short") << qsizetype(1024) << 40;
        // 2600 bytes against 2500 announced; the row has reached 100 and keeps it.
        QTest::newRow("long") << qsizetype(2600) << 100;
    }
    void eksikVeFazlaAktarim()
    {
        QFETCH(qsizetype, gonderilen);
        TestSunucusu s;
        s.cevap("DosyaListesi2", ikiBelge);
        // The reply gives the size 2500, the name "k.pdf" and the bytes as numbers.
        s.cevap("BelgeIndir", sonucJsonu({2500, u"k.pdf"_s, baytDizisi(ornekBaytlar(gonderilen))}));
        Ekran e(s.port());
        e.dosyalariGoster();
        PencereIzleyici c;
        c.soruCevabi = evet;
        Acilanlar acilan;
        QVERIFY(e.indir(0));
        QCOMPARE(c.gorulenler.size(), 2);
        // Too few or too many bytes give the same message.
        QCOMPARE(c.gorulenler[1], u"Hata: Belge eksik indirildi"_s);
        QCOMPARE(e.indirilenler(), QStringList());
        QVERIFY(acilan.adresler.isEmpty());
        QTEST(e.ileri(0), "ileri");
        // The download asks for SIRANO 1, row 0 of ikiBelge.
        QCOMPARE(girdiler(s, "BelgeIndir"), QJsonArray {1});
    }

    // An empty document writes nothing and says nothing.
    void bosBelge()
    {
        SunucuSureci sunucu(hizmetKur);
        Ekran e(sunucu.port());
        e.dosyalariGoster();
        PencereIzleyici c;
        c.soruCevabi = evet;
        Acilanlar acilan;
        // Row 5 has zero bytes.
        QVERIFY(e.indir(5));
        // Only the question; no error or information.
        QCOMPARE(c.gorulenler.size(), 1); // the question
        QCOMPARE(e.indirilenler(), QStringList());
        QVERIFY(acilan.adresler.isEmpty());
        // Only the question's sound; the information sound of a saved file does not go off.
        QVERIFY(sesler_ == QStringList {u"dialog-question"_s});
    }

    // While a download runs, "İndir" does nothing, the window goes on, and afterwards the next
    // download starts normally.
    void ikinciIndirmeBekler()
    {
        TestSunucusu s;
        Bekletici bekletici;
        s.cevap("DosyaListesi2", ikiBelge);
        // The handler holds its reply until birak(), keeping the download running.
        s.metot("BelgeIndir", [&](const httplib::Request &, httplib::Response &c) {
            bekletici.bekle(s);
            // Three bytes, matching the announced size 3, so the held download ends complete.
            c.set_content(sonucJsonu({3, u"k.pdf"_s, QJsonArray {1, 2, 3}}), "application/json");
        });
        Ekran e(s.port());
        e.dosyalariGoster();
        PencereIzleyici c;
        c.soruCevabi = evet;
        Acilanlar acilan;

        // Called directly, since indir() would wait for the end.
        e.dosyalar()->Indir(0);
        QVERIFY(e.dosyalar()->indirmeYapiliyorMu());
        // Waits until the request has reached the server, so the download is really in flight.
        QTRY_VERIFY_WITH_TIMEOUT(bekletici.geldi(), uzunBekleme);
        // The window's timers run meanwhile, and a second "İndir" asks nothing.
        int tik = 0;
        // A 1 ms timer that ticks at least three times shows the event loop keeps running during
        // the transfer.
        QTimer zamanlayici;
        connect(&zamanlayici, &QTimer::timeout, this, [&tik] { ++tik; });
        zamanlayici.start(1);
        QTRY_VERIFY_WITH_TIMEOUT(tik >= 3, uzunBekleme);
        // A second "İndir" during the transfer asks no question and starts nothing.
        e.dosyalar()->Indir(1);
        QCOMPARE(c.gorulenler.size(), 1);
        QVERIFY(e.dosyalar()->indirmeYapiliyorMu());

        // Releasing the handler lets the first download finish.
        bekletici.birak();
        QTRY_VERIFY_WITH_TIMEOUT(!e.dosyalar()->indirmeYapiliyorMu(), uzunBekleme);
        QCOMPARE(e.indirilenler(), QStringList {u"k.pdf"_s});
        // Only the first click reached the server.
        QCOMPARE(istekSayisi(s, "BelgeIndir"), 1);
        // After the first download ends, row 1 goes through question and request as usual.
        QVERIFY(e.indir(1));
        QCOMPARE(c.gorulenler.size(), 2);
        QCOMPARE(istekSayisi(s, "BelgeIndir"), 2);
    }

    // A connection that cannot be opened is reported, and downloads work again afterwards.
    void baglantiAcilamazsa()
    {
        // Held by pointer so the server can be stopped partway through the test.
        auto sunucu = std::make_unique<SunucuSureci>(hizmetKur);
        Ekran e(sunucu->port());
        e.dosyalariGoster();
        // Stops the server after the list has loaded, so the download has nothing to connect to.
        sunucu.reset();
        PencereIzleyici c;
        c.soruCevabi = evet;
        QVERIFY(e.indir(0));
        // The question, then the error.
        QCOMPARE(c.gorulenler.size(), 2);
        QVERIFY(c.gorulenler[1].startsWith(u"Hata: "_s));
        // A connection failure does not say "Belge eksik indirildi".
        QVERIFY(!c.gorulenler[1].contains(u"eksik"_s));
        QCOMPARE(e.indirilenler(), QStringList());
        // The failed attempt leaves no download marked as running.
        QVERIFY(!e.dosyalar()->indirmeYapiliyorMu());
        QVERIFY(e.indir(1));
        // Two more messages: the question asked again and the new error.
        QCOMPARE(c.gorulenler.size(), 4); // asked again
    }

    // --- the payment page ---

    // Every show asks the balance of the account and opens the page with it.
    void sanalPos()
    {
        TestSunucusu s;
        // The scripted balance, already formatted as text.
        s.cevap("CariDurumVer", sonucJsonu({u"12.345,67"_s}));
        Ekran e(s.port());
        PencereIzleyici c;
        Acilanlar acilan;
        e.kabuk.sekmeyeGec(Sekme::SanalPos);
        // A page that opens shows no message.
        QCOMPARE(c.gorulenler, QStringList());
        // The balance is asked for account 9, the session's CARINO.
        QCOMPARE(girdiler(s, "CariDurumVer"), QJsonArray {9});
        // The company name comes from the session record's CariAdi, not from the server.
        const QByteArray beklenen =
            "https://bayi.dotezmar.example/odeme/mirelkart.html?carino=9&sube=DORUN&firmasi="
            "%C3%87A%C4%9E%20%26%20O%C4%9ELU%20%231%20%2B%20Ltd.%20%C5%9Eti.&bakiye=12.345%2C67";
        QCOMPARE(acilan.adresler.size(), 1);
        QCOMPARE(acilan.adresler[0].toEncoded(), beklenen);
        // The tab stays active after the page opens.
        QCOMPARE(e.kabuk.aktifSekme(), Sekme::SanalPos);
        QVERIFY(!e.kabuk.mesgul(Mesgul::SanalPos));

        // A different balance, to show that the next show asks again.
        s.cevap("CariDurumVer", sonucJsonu({u"-1,00"_s}));
        e.kabuk.sekmeyeGec(Sekme::Dosyalar);
        e.kabuk.sekmeyeGec(Sekme::SanalPos);
        // Each show sends a new request; nothing is cached.
        QCOMPARE(istekSayisi(s, "CariDurumVer"), 2);
        QCOMPARE(QUrlQuery(acilan.adresler.last()).queryItemValue(u"bakiye"_s, QUrl::FullyDecoded),
                 u"-1,00"_s);
    }

    // Against the server: the page gets the session's account's balance; a record that names
    // another account gets none (the server refuses it), and the tab says so.
    void sanalPosSunucudan()
    {
        SunucuSureci sunucu(hizmetKur);
        // The balance the server's database holds for account 9.
        const QString bakiye = BakiyeSayisi(cariBakiyesi(*sunucu.vt(), 9));
        // 15000.17 − 2654.50 = 12345.67, compared as the integer 1234567.
        QCOMPARE(bakiye, BakiyeSayisi(1234567));
        Ekran e(sunucu.port());
        PencereIzleyici c;
        Acilanlar acilan;
        e.kabuk.sekmeyeGec(Sekme::SanalPos);
        QCOMPARE(c.gorulenler, QStringList());
        QCOMPARE(acilan.adresler.size(), 1);
        QCOMPARE(QUrlQuery(acilan.adresler[0]).queryItemValue(u"bakiye"_s, QUrl::FullyDecoded),
                 bakiye);

        // The session record now names account 10 while the session still belongs to ALI.
        e.oturum.sbilgi().setCARINO(10);
        e.kabuk.sekmeyeGec(Sekme::Dosyalar);
        e.kabuk.sekmeyeGec(Sekme::SanalPos);
        // The refusal appears as a connection error.
        QCOMPARE(c.gorulenler,
                 QStringList {u"Hata: Bağlantı Hatası \r\nLütfen Sonra Tekrar Deneyiniz !"_s});
        // On failure the shell goes back to the stock list.
        QCOMPARE(e.kabuk.aktifSekme(), Sekme::StokListesi);
        // No second address was opened.
        QCOMPARE(acilan.adresler.size(), 1);
    }

    void bakiyeAlinamazsa_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("govde");
        // A reply that succeeds but carries an empty balance counts as a failure.
        QTest::newRow("empty balance") << 200 << uR"({"result":[""]})"_s;
        // A server error gives the same message.
        QTest::newRow("server error") << 500 << uR"({"error":"yok"})"_s;
    }
    // Without a balance: the message, and back to the stock list.
    void bakiyeAlinamazsa()
    {
        QFETCH(int, durum);
        QFETCH(QString, govde);
        TestSunucusu s;
        // Both values are captured by reference; the server is destroyed before them at the end of
        // the test.
        s.metot("CariDurumVer", [&](const httplib::Request &, httplib::Response &c) {
            c.status = durum;
            c.set_content(govde.toStdString(), "application/json");
        });
        Ekran e(s.port());
        PencereIzleyici c;
        Acilanlar acilan;
        e.kabuk.sekmeyeGec(Sekme::SanalPos);
        // Both rows give the same message.
        QCOMPARE(c.gorulenler,
                 QStringList {u"Hata: Bağlantı Hatası \r\nLütfen Sonra Tekrar Deneyiniz !"_s});
        QCOMPARE(e.kabuk.aktifSekme(), Sekme::StokListesi);
        // Nothing is opened without a balance.
        QVERIFY(acilan.adresler.isEmpty());
    }

    void tarayiciYoksa()
    {
        TestSunucusu s;
        s.cevap("CariDurumVer", sonucJsonu({u"0,00"_s}));
        Ekran e(s.port());
        PencereIzleyici c;
        Acilanlar acilan;
        // The desktop reports that it could not open the address.
        acilan.sonuc = false;
        e.kabuk.sekmeyeGec(Sekme::SanalPos);
        // A page the desktop cannot open gives this warning.
        QCOMPARE(c.gorulenler,
                 QStringList {u"Uyarı: Sisteminiz Güvenli Değil\r\nÖdeme Alamıyoruz "
                              "!\r\nLütfen Windows'u güncelleyiniz"_s});
        // The opening was still tried once.
        QCOMPARE(acilan.adresler.size(), 1);
    }

    // --- the web site ---

    void webSitesi()
    {
        // An unused port: the web entry needs no server.
        Ekran e(BosPort());
        Acilanlar acilan;
        // The menu entry's title comes from WebAdresiBasligi.
        QAction *web = e.kabuk.menuEylemi(MenuOgesi::WebAdresi);
        QCOMPARE(web->text(), u"www.dotezmar.example"_s);
        // The window must be shown and active for the focus checks below.
        e.kabuk.pencere()->show();
        QVERIFY(QTest::qWaitForWindowActive(e.kabuk.pencere()));
        QLineEdit *ara = e.kabuk.aramaSeridi()->araedit();
        ara->setText(u"FREN"_s);
        web->trigger();
        // The address opens with https.
        QCOMPARE(acilan.adresler, QList<QUrl> {QUrl(u"https://www.dotezmar.example"_s)});
        // Focus returns to the search field with its text selected.
        QCOMPARE(QApplication::focusWidget(), ara);
        QCOMPARE(ara->selectedText(), u"FREN"_s);
    }

    // --- the mail form ---

    // Sent through the server, which keeps it with the account's own details; several messages
    // one after another; the dialog stays open.
    void mailGonderilir()
    {
        SunucuSureci sunucu(hizmetKur);
        Ekran e(sunucu.port());
        PencereIzleyici c;
        // The form is built directly on the session's connection and record.
        Tmailform form(e.oturum.bagc(), e.oturum.sbilgi());
        QCOMPARE(form.windowTitle(), u"Mail Gönder"_s);
        form.show();
        form.baslik()->setText(u"Sipariş durumu"_s);
        // Two lines, one with a comma and quotes, to check how the message is joined.
        form.konu()->setPlainText(u"Merhaba\niyi günler, \"acil\"\n"_s);
        QSignalSpy bitti(&form, &Tmailform::gonderimBitti);
        form.gonderDugmesi()->click();
        // The send button is off while the send runs.
        QVERIFY(!form.gonderDugmesi()->isEnabled());
        QVERIFY(bitti.wait(uzunBekleme));
        // The signal's argument is true for a sent message.
        QCOMPARE(bitti[0][0].toBool(), true);
        QCOMPARE(c.gorulenler, QStringList {u"Bilgi: Mail Gönderildi !"_s});
        // On again when the send ends, and the dialog stays open.
        QVERIFY(form.gonderDugmesi()->isEnabled());
        QVERIFY(form.isVisible());

        form.baslik()->setText(u"İkinci"_s);
        form.gonderDugmesi()->click();
        QVERIFY(bitti.wait(uzunBekleme));

        // The messages the server stored, in the order sent.
        const std::vector<IstekOzeti> giden = istekler(*sunucu.vt());
        QCOMPARE(giden.size(), size_t(2));
        const IstekFormu &f = giden[0].form;
        QCOMPARE(f.baslik, u"Sipariş durumu"_s);
        // The trailing newline adds no empty field; the second line is quoted and its quotes
        // doubled.
        QCOMPARE(f.konu, std::optional<QString>(u"Merhaba,\"iyi günler, \"\"acil\"\"\""_s));
        QCOMPARE(f.idsi, u"WD-1"_s);
        // The company name comes from the server's record, 'ÇAĞ OTO', not from the session's
        // CariAdi.
        QCOMPARE(f.firmaadi, u"ÇAĞ OTO"_s);
        QCOMPARE(f.kullaniciadi, u"ALI"_s);
        QCOMPARE(f.oturumKullanicisi, u"ALI"_s); // the session's user
        // The password field stays empty.
        QCOMPARE(f.sifre, QString());
        QCOMPARE(giden[1].form.baslik, u"İkinci"_s);
    }

    void mailDenetlenir_data()
    {
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("konu");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("odak");
        // A subject of blanks counts as empty and is checked before the message.
        QTest::newRow("subject of blanks, checked first")
            << u"   "_s << QString() << u"Uyarı: Lütfen Başlık Giriniz !"_s << u"baslik"_s;
        // Blanks, newlines and tabs alone count as no message.
        QTest::newRow("message of blanks")
            << u"Konu"_s << u" \n\t\n"_s << u"Uyarı: Lütfen Konu Giriniz !"_s << u"konu"_s;
    }
    void mailDenetlenir()
    {
        QFETCH(QString, baslik);
        QFETCH(QString, konu);
        QFETCH(QString, mesaj);
        QFETCH(QString, odak);
        TestSunucusu s;
        Ekran e(s.port());
        PencereIzleyici c;
        Tmailform form(e.oturum.bagc(), e.oturum.sbilgi());
        form.show();
        // The form must be active for its focus to be read.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.baslik()->setText(baslik);
        form.konu()->setPlainText(konu);
        form.gonderDugmesi()->click();
        // One warning and no other message.
        QCOMPARE(c.gorulenler, QStringList {mesaj});
        QVERIFY(form.focusWidget());
        // Focus moves to the field named by objectName.
        QCOMPARE(form.focusWidget()->objectName(), odak);
        QVERIFY(form.gonderDugmesi()->isEnabled());
        // A refused form sends nothing.
        QCOMPARE(istekSayisi(s, "MailGonserCariNormal"), 0);
    }

    // While a send runs, "Kapat", Escape and the close box do nothing. The password the
    // account's details carry is not sent.
    void gonderirkenKapanmaz()
    {
        TestSunucusu s;
        Bekletici bekletici;
        // The account's details as the server returns them, a password among them.
        QJsonObject alanlar {{u"FCARIADI"_s, u"ÇAĞ OTO"_s},
                             {u"FADRES1"_s, u"SANAYİ"_s},
                             {u"FKULLANICIADI"_s, u"ALI"_s},
                             {u"FSIFRE"_s, u"GİZLİ"_s},
                             {u"FMAIL"_s, u"ali@x.example"_s}};
        // The typed object the client reads the account's details from.
        s.cevap("MobilCariBilgisiGetir",
                sonucJsonu({QJsonObject {{u"type"_s, u"mobilstokunit.TMobilCariBilgisi"_s},
                                         {u"id"_s, 1},
                                         {u"fields"_s, alanlar}}}));
        // The send is held on the server until birak().
        s.metot("MailGonserCariNormal", [&](const httplib::Request &, httplib::Response &c) {
            bekletici.bekle(s);
            c.set_content(sonucJsonu({1}), "application/json");
        });
        Ekran e(s.port());
        PencereIzleyici c;
        Tmailform form(e.oturum.bagc(), e.oturum.sbilgi());
        form.show();
        form.baslik()->setText(u"Konu"_s);
        form.konu()->setPlainText(u"tek"_s);
        form.gonderDugmesi()->click();
        // Waits until the send has reached the server.
        QTRY_VERIFY_WITH_TIMEOUT(bekletici.geldi(), uzunBekleme);
        // "Kapat", Escape and close() are all refused while the send runs.
        form.kapatDugmesi()->click();
        QTest::keyClick(&form, Qt::Key_Escape);
        // close() returns false when the close is refused.
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());
        QVERIFY(!form.gonderDugmesi()->isEnabled());

        // Made before the release so the end signal cannot be missed.
        QSignalSpy bitti(&form, &Tmailform::gonderimBitti);
        bekletici.birak();
        QVERIFY(bitti.wait(uzunBekleme));
        QCOMPARE(c.gorulenler, QStringList {u"Bilgi: Mail Gönderildi !"_s});
        const QJsonArray g = girdiler(s, "MailGonserCariNormal");
        // Seventeen inputs, placed by position.
        QCOMPARE(g.size(), 17);
        QCOMPARE(g[0].toString(), u"WD-1"_s);
        QCOMPARE(g[2].toString(), u"ÇAĞ OTO"_s);
        QCOMPARE(g[12].toString(), u"ALI"_s);
        // FSIFRE was in the details but is not forwarded.
        QCOMPARE(g[13].toString(), QString()); // no password
        QCOMPARE(g[14].toString(), u"ali@x.example"_s);
        QCOMPARE(g[15].toString(), QString());
        QCOMPARE(g[16].toString(), u"tek"_s);
        // The details were asked with 0 and the computer id.
        QCOMPARE(girdiler(s, "MobilCariBilgisiGetir"), (QJsonArray {0, u"WD-1"_s}));

        // Once the send has ended, "Kapat" closes the dialog.
        form.kapatDugmesi()->click();
        QVERIFY(!form.isVisible());
    }

    void mailGonderilemezse_data()
    {
        QTest::addColumn<bool>("sunucuVar");
        QTest::addColumn<QStringList>("mesajlar");
        // The scripted server has no such method, so the call fails.
        QTest::newRow("the call fails")
            << true << QStringList {u"Hata: Mail Göndermede Hata\r\nLütfen Tekrar Deneyin !"_s};
        // With no server, the connection message comes before the send error.
        QTest::newRow("no connection")
            << false
            << QStringList {u"Hata: Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"_s,
                            u"Hata: Mail Göndermede Hata\r\nLütfen Tekrar Deneyin !"_s};
    }
    void mailGonderilemezse()
    {
        QFETCH(bool, sunucuVar);
        TestSunucusu s;
        // BosPort when the row wants no server.
        Ekran e(sunucuVar ? s.port() : BosPort());
        PencereIzleyici c;
        Tmailform form(e.oturum.bagc(), e.oturum.sbilgi());
        form.show();
        form.baslik()->setText(u"Konu"_s);
        form.konu()->setPlainText(u"mesaj"_s);
        QSignalSpy bitti(&form, &Tmailform::gonderimBitti);
        form.gonderDugmesi()->click();
        QVERIFY(bitti.wait(uzunBekleme));
        // The signal's argument is false for a failed send.
        QCOMPARE(bitti[0][0].toBool(), false);
        QTEST(c.gorulenler, "mesajlar");
        // The button comes back so the user can try again.
        QVERIFY(form.gonderDugmesi()->isEnabled());
        QVERIFY(form.isVisible());
    }

    // The menu entry opens the dialog modally, made for this one use.
    void menudenAcilir()
    {
        Ekran e(BosPort());
        PencereIzleyici c;
        QSignalSpy aciliyor(e.hizmetler, &Hizmetler::mailFormuAciliyor);
        // Clicks "kapat" inside the dialog so that its modal run ends and the test goes on.
        c.pencere = [](QDialog *d) { d->findChild<QPushButton *>(u"kapat"_s)->click(); };
        e.kabuk.menuEylemi(MenuOgesi::MailGonder)->trigger();
        // The watcher records the dialog by its title.
        QCOMPARE(c.gorulenler, QStringList {u"Mail Gönder"_s});
        // The dialog was opened exactly once.
        QCOMPARE(aciliyor.size(), 1);
    }
};

// Creates the application object the widgets need and runs every slot of the class.
QTEST_MAIN(HizmetEkranlariTesti)
#include "tst_hizmetekranlari.moc"
