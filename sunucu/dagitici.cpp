/*
 * Routes a parsed REST request either to the admin ping or to a registered server method, binds
 * path and body values into typed inputs, runs the handler on a Cagri and writes its outputs as
 * {"result":[...]} or as raw bytes. Cagri holds the state of one call: inputs by parameter index,
 * outputs in reply order with the result last, a store connection borrowed on first use and a
 * caller resolved once. Its rights helpers resolve the caller from the session, and fall back to
 * an old client's own inputs when the settings allow. MetotHatasi and VtHatasi thrown anywhere
 * below cagir become 500 {"error":...} replies. A last output holding AkisKaynagi turns into a
 * reply whose body goes on piece by piece after the handler has returned.
 */
#include "sunucu/dagitici.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include "remote/jsonyazici.h"
#include "remote/tablojson.h"
#include "remote/uzakhata.h"
#include "sunucu/oturumlar.h"

using namespace Qt::StringLiterals;

namespace {

// The view is read with its explicit size, so names need no terminating null; each byte becomes
// one Latin-1 character.
QString adiMetin(std::string_view ad)
{
    return QString::fromLatin1(ad.data(), static_cast<qsizetype>(ad.size()));
}

// Always throws, so a switch case that ends in this call never falls into the next case.
[[noreturn]] void gecersiz(const Metot &m, const Parametre &p, const QString &neden)
{
    throw MetotHatasi(u"%1: '%2' parametresi %3"_s.arg(adiMetin(m.ad), adiMetin(p.ad), neden));
}

// Integer text as the URL form carries it: decimal digits with an optional
// sign, or true/false.
std::optional<qint64> tamsayiCoz(const QString &metin)
{
    if (metin.compare(u"true"_s, Qt::CaseInsensitive) == 0)
        return 1;
    if (metin.compare(u"false"_s, Qt::CaseInsensitive) == 0)
        return 0;
    bool tamam = false;
    // Base 10 only, and a failed parse gives nullopt: "-7" gives -7, while "1.5" or "12abc" give
    // nullopt.
    const qint64 deger = metin.toLongLong(&tamam, 10);
    return tamam ? std::optional(deger) : std::nullopt;
}

std::optional<double> ondalikCoz(const QString &metin)
{
    bool tamam = false;
    const double deger = metin.toDouble(&tamam); // "." as the decimal separator
    // A parse that yields NaN or an infinity is refused as well, so only finite doubles reach a
    // method.
    return tamam && std::isfinite(deger) ? std::optional(deger) : std::nullopt;
}

std::optional<bool> mantiksalCoz(const QString &metin)
{
    if (metin.compare(u"true"_s, Qt::CaseInsensitive) == 0)
        return true;
    if (metin.compare(u"false"_s, Qt::CaseInsensitive) == 0)
        return false;
    // Any other integer text counts as true when it is nonzero: "2" gives true and "0" gives
    // false.
    if (const auto sayi = tamsayiCoz(metin))
        return *sayi != 0;
    return std::nullopt;
}

Girdi tamsayiDenetle(const Metot &m, const Parametre &p, std::optional<qint64> deger)
{
    // A failed parse arrives here as nullopt, so the text and JSON binders share one message.
    if (!deger)
        gecersiz(m, p, u"bir tamsayı olmalı"_s);
    // Only Tamsayi is held to 32 bits; Tamsayi64 takes the whole qint64 range. For example,
    // 3000000000 binds as Tamsayi64 but is refused as Tamsayi.
    if (p.tur == Tur::Tamsayi &&
        (*deger < std::numeric_limits<qint32>::min() ||
         *deger > std::numeric_limits<qint32>::max()))
        gecersiz(m, p, u"32 bitlik tamsayı sınırlarının dışında"_s);
    return *deger;
}

// A value given as text (a path segment, or a JSON string).
Girdi metindenBagla(const Metot &m, const Parametre &p, const QString &metin)
{
    // Each case either returns or ends in gecersiz. Because jsondanBagla sends every JSON string
    // here, a string given for an object parameter is also refused by the Nesne case.
    switch (p.tur) {
    case Tur::Metin:
        return metin;
    case Tur::Tamsayi:
    case Tur::Tamsayi64:
        return tamsayiDenetle(m, p, tamsayiCoz(metin));
    case Tur::Ondalik:
        if (const auto d = ondalikCoz(metin))
            return *d;
        gecersiz(m, p, u"bir sayı olmalı (ondalık ayırıcı nokta)"_s);
    case Tur::Mantiksal:
        if (const auto b = mantiksalCoz(metin))
            return *b;
        gecersiz(m, p, u"true ya da false olmalı"_s);
    case Tur::Nesne:
        gecersiz(m, p, u"bir nesne; istek gövdesinde JSON olarak gönderilmeli"_s);
    default:
        gecersiz(m, p, u"bu sunucunun REST ucundan verilemeyen bir türde"_s);
    }
}

// The text of a JSON number as a string parameter gets it.
QString sayiMetni(double d)
{
    // Whole numbers below 9e15 in magnitude are held exactly by a double and print without a
    // fraction: 3.0 gives "3". Other values print with 17 significant digits, so 0.1 gives
    // "0.10000000000000001".
    if (std::floor(d) == d && std::fabs(d) < 9.0e15)
        return QString::number(static_cast<qint64>(d));
    return QString::number(d, 'g', 17);
}

Girdi jsondanBagla(const Metot &m, const Parametre &p, const QJsonValue &v)
{
    // JSON null, or an absent value, leaves the input null, the same as an input that is not given
    // at all.
    if (v.isNull() || v.isUndefined())
        return {};
    // Strings take the text path whatever the parameter type, so "42" binds to an integer exactly
    // as a path segment would.
    if (v.isString())
        return metindenBagla(m, p, v.toString());
    switch (p.tur) {
    case Tur::Metin:
        if (v.isDouble())
            return sayiMetni(v.toDouble());
        if (v.isBool())
            return v.toBool() ? u"true"_s : u"false"_s;
        gecersiz(m, p, u"bir metin olmalı"_s);
    case Tur::Tamsayi:
    case Tur::Tamsayi64:
        // true and false bind to an integer parameter as 1 and 0.
        if (v.isBool())
            return qint64(v.toBool() ? 1 : 0);
        if (v.isDouble()) {
            const double d = v.toDouble();
            // Values with a fraction, or beyond about the qint64 range, are refused before
            // conversion: 2.5 is refused, while 7.0 binds as 7 and then meets the 32-bit check.
            if (std::floor(d) != d || std::fabs(d) > 9.2e18)
                gecersiz(m, p, u"bir tamsayı olmalı"_s);
            return tamsayiDenetle(m, p, v.toInteger());
        }
        gecersiz(m, p, u"bir tamsayı olmalı"_s);
    case Tur::Ondalik:
        if (v.isDouble())
            return v.toDouble();
        if (v.isBool())
            return v.toBool() ? 1.0 : 0.0;
        gecersiz(m, p, u"bir sayı olmalı"_s);
    case Tur::Mantiksal:
        if (v.isBool())
            return v.toBool();
        // Any nonzero number is true and 0 is false.
        if (v.isDouble())
            return v.toDouble() != 0;
        gecersiz(m, p, u"true ya da false olmalı"_s);
    case Tur::Nesne:
        // The object is kept as compact JSON text and parsed only when the method reads it through
        // nesneGirdisi with its expected class.
        if (v.isObject())
            return NesneJsonu {
                QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact).toStdString()};
        gecersiz(m, p,
                 u"bir nesne ({\"type\":...,\"id\":...,\"fields\":{...}}) ya da null olmalı"_s);
    default:
        gecersiz(m, p, u"bu sunucunun REST ucundan verilemeyen bir türde"_s);
    }
}

// Each Cikti alternative maps to one writer call. HazirJson text is inserted as it stands, and
// AkisKaynagi writes null here.
void ciktiYaz(JsonYazici &y, const Cikti &c)
{
    std::visit(
        [&y](const auto &d) {
            using T = std::decay_t<decltype(d)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                y.bos();
            else if constexpr (std::is_same_v<T, QString>)
                y.metin(d);
            else if constexpr (std::is_same_v<T, qint64>)
                y.tamsayi(d);
            else if constexpr (std::is_same_v<T, double>)
                y.ondalik(d);
            else if constexpr (std::is_same_v<T, bool>)
                y.mantiksal(d);
            else if constexpr (std::is_same_v<T, QByteArray>)
                y.baytlar(std::string_view(d.constData(), size_t(d.size())));
            else if constexpr (std::is_same_v<T, BellekTablo>)
                tabloYaz(y, d);
            else if constexpr (std::is_same_v<T, HazirJson>)
                y.ham(d.metin);
            else if constexpr (std::is_same_v<T, Nesne>)
                nesneYaz(y, d);
            else
                y.bos(); // a stream read as it is sent is written by akisliYanit
        },
        c);
}

// The bytes of a stream as the rest of a reply's JSON text, a piece at a time: the byte values
// of each piece of the source, then the end of the reply. Pieces that do not add up to the size
// announced are an error: the client sees a broken reply, never a wrong one.
struct AkisMetni
{
    // The source of the pieces. It is read only when the connection asks for more.
    AkisKaynagi kaynak;
    // A running count of the bytes emitted, compared with kaynak.boyut in both directions.
    qint64 gonderilen = 0;
    // Set once the closing text has been returned, so every later call returns empty and the
    // connection stops.
    bool bitti = false;

    std::string operator()()
    {
        if (bitti)
            return {};
        const QByteArray parca = kaynak.parca();
        // An empty piece ends the source. Only then is the total compared: with boyut 10 and 6
        // bytes read, this throws instead of closing the JSON.
        if (parca.isEmpty()) {
            if (gonderilen != kaynak.boyut)
                throw std::runtime_error("akış eksik: " + std::to_string(kaynak.boyut) +
                                         " bayt bildirildi, " + std::to_string(gonderilen) +
                                         " okundu");
            bitti = true;
            // Closes the byte array that akisliYanit opened with "[", then the result array, then
            // the object.
            return "]]}";
        }
        // A comma separates this piece's byte values from those of the previous piece. The first
        // piece gets none.
        std::string metin = gonderilen > 0 ? "," : "";
        gonderilen += parca.size();
        // Checked after adding but before writing, so the piece that crosses boyut throws and none
        // of its bytes are sent.
        if (gonderilen > kaynak.boyut)
            throw std::runtime_error("akış fazla: " + std::to_string(kaynak.boyut) +
                                     " bayt bildirildi");
        JsonYazici::baytSayilariEkle(metin,
                                     std::string_view(parca.constData(), size_t(parca.size())));
        return metin;
    }
};

// A reply whose last output is read as it is sent: the outputs before it now, the bytes as the
// connection takes them.
Yanit akisliYanit(const std::vector<Cikti> &ciktilar, int durum)
{
    // The outputs before the stream are written normally. The loop bound i + 1 < size skips the
    // last output, and the byte array it needs is opened by hand.
    JsonYazici y(256);
    y.nesneBasla().anahtar("result").diziBasla();
    for (std::size_t i = 0; i + 1 < ciktilar.size(); ++i)
        ciktiYaz(y, ciktilar[i]);
    y.ham("[");
    Yanit yanit;
    yanit.durum = durum;
    yanit.govde = y.al();
    // sunucuMetodu comes here only when the last output holds AkisKaynagi, so std::get finds it.
    yanit.akis = AkisMetni {std::get<AkisKaynagi>(ciktilar.back())};
    return yanit;
}

} // namespace

// The message is stored as std::string, which cagir turns back into QString with fromStdString.
MetotHatasi::MetotHatasi(const QString &ileti)
    : std::runtime_error(ileti.toStdString())
{
}

// ciktilar_ starts with one null slot per output, so outputs a method never writes go out as null.
Cagri::Cagri(const Metot &metot, std::vector<Girdi> girdiler, VtHavuzu *havuz, IstekBaglami baglam,
             GuvenlikAyarlari guvenlik)
    : metot_(metot)
    , girdiler_(std::move(girdiler))
    , ciktilar_(static_cast<size_t>(metot.ciktiSayisi()))
    , havuz_(havuz)
    , baglam_(std::move(baglam))
    , guvenlik_(guvenlik)
{
}

QString Cagri::metotAdi() const
{
    return adiMetin(metot_.ad);
}

// girdiler_ is indexed like metot_.parametreler. Only input-direction parameters match, so asking
// for an output name throws logic_error, which cagir does not catch.
const Girdi &Cagri::girdi(std::string_view ad) const
{
    for (size_t i = 0; i < metot_.parametreler.size(); ++i) {
        if (metot_.parametreler[i].ad == ad && metot_.parametreler[i].yon == Yon::Girdi)
            return girdiler_[i];
    }
    throw std::logic_error("no input parameter " + std::string(ad) + " in " +
                           std::string(metot_.ad));
}

QString Cagri::metin(std::string_view ad) const
{
    const Girdi &g = girdi(ad);
    // Null, or a value of another type, gives the empty default instead of an error. The readers
    // below do the same.
    return std::holds_alternative<QString>(g) ? std::get<QString>(g) : QString();
}

qint64 Cagri::tamsayi(std::string_view ad) const
{
    const Girdi &g = girdi(ad);
    return std::holds_alternative<qint64>(g) ? std::get<qint64>(g) : 0;
}

double Cagri::ondalik(std::string_view ad) const
{
    const Girdi &g = girdi(ad);
    return std::holds_alternative<double>(g) ? std::get<double>(g) : 0.0;
}

bool Cagri::mantiksal(std::string_view ad) const
{
    const Girdi &g = girdi(ad);
    return std::holds_alternative<bool>(g) && std::get<bool>(g);
}

std::optional<Nesne> Cagri::nesneGirdisi(std::string_view ad, std::string_view sinif) const
{
    const Girdi &g = girdi(ad);
    if (!std::holds_alternative<NesneJsonu>(g))
        return std::nullopt;
    try {
        return nesneOku(std::get<NesneJsonu>(g).metin, sinif);
    } catch (const UzakHata &h) {
        // The reader's own words (the JSON parser's among them) go to the
        // log, without the control characters a sender could forge lines
        // with; the caller gets the server's.
        QString neden = h.mesaj();
        // Other_Control covers line feed and carriage return, so replacing it keeps sender text
        // from starting new log lines.
        for (QChar &c : neden) {
            if (c.category() == QChar::Other_Control)
                c = u'?';
        }
        qWarning("%s: '%s' parametresi okunamadı: %s", metot_.ad.data(), std::string(ad).c_str(),
                 qPrintable(neden));
        // The client's message names only the method and the parameter, not the reader's detail.
        throw MetotHatasi(
            u"%1: '%2' parametresi okunamadı"_s.arg(adiMetin(metot_.ad), adiMetin(ad)));
    }
}

// sira counts only output-direction parameters, so it matches the slot order of ciktilar_. With
// (in a, out b, in c, out d), the name "d" lands in slot 1.
void Cagri::ciktiYaz(std::string_view ad, Cikti deger)
{
    int sira = 0;
    for (const Parametre &p : metot_.parametreler) {
        if (p.yon != Yon::Cikti)
            continue;
        if (p.ad == ad) {
            ciktilar_[static_cast<size_t>(sira)] = std::move(deger);
            return;
        }
        ++sira;
    }
    throw std::logic_error("no out-parameter " + std::string(ad) + " in " + std::string(metot_.ad));
}

void Cagri::sonucYaz(Cikti deger)
{
    if (metot_.sonuc == Tur::Yok)
        throw std::logic_error(std::string(metot_.ad) + " has no result");
    // The result always takes the last slot.
    ciktilar_.back() = std::move(deger);
}

Veritabani &Cagri::vt()
{
    // A call with no pool fails as a method error, which the client sees.
    if (!havuz_)
        throw MetotHatasi(u"Sunucunun veritabanı yok"_s);
    // The connection is borrowed on first use and kept for the rest of the call, so a call that
    // never touches the store borrows none.
    if (!vt_)
        vt_.emplace(havuz_->al());
    return **vt_;
}

const Arayan *Cagri::arayanVarsa()
{
    // The outer optional marks whether the caller is resolved yet, and the inner one whether a
    // caller was found. The lookup and its fallback therefore run at most once per call, even when
    // they find nobody.
    if (!arayan_) {
        std::optional<Arayan> a = oturumArayani(vt(), baglam_.oturum, guvenlik_.oturumSuresi);
        // The old-client inputs are tried only when the settings allow it and the session gave no
        // caller.
        if (!a && guvenlik_.eskiIstemciGirisi)
            a = eskiIstemciArayani();
        arayan_ = std::move(a);
    }
    return *arayan_ ? &**arayan_ : nullptr;
}

const Arayan &Cagri::arayan()
{
    // The method name and the client address are logged before the call is refused.
    if (!arayanVarsa()) {
        qWarning("oturumsuz çağrı geri çevrildi: %s, adres %s", metot_.ad.data(),
                 baglam_.adres.c_str());
        throw MetotHatasi(
            u"%1: oturum açılmamış ya da oturumun süresi dolmuş; lütfen programa yeniden giriş "
            "yapın"_s.arg(adiMetin(metot_.ad)));
    }
    return **arayan_;
}

namespace {

// The inputs with which an old client's call names who calls: its session record, else its
// computer identifier.
bool eskiIstemciGirdisi(const Parametre &p)
{
    // Matches an input of class TSonucBilgisi, or one named idsi or _idsi.
    return p.yon == Yon::Girdi &&
        (p.sinif == sinif::TSonucBilgisi || p.ad == "idsi" || p.ad == "_idsi");
}

} // namespace

// What an old client's call names: the user of its session record, else the user its
// computer identifier is registered for. Never the record's account or type.
std::optional<Arayan> Cagri::eskiIstemciArayani()
{
    // Parameters are tried in declaration order. A null record or an empty id is passed over, but
    // the first one present decides the answer, even when the lookup finds nobody.
    for (const Parametre &p : metot_.parametreler) {
        if (!eskiIstemciGirdisi(p))
            continue;
        if (p.sinif == sinif::TSonucBilgisi) {
            // An unreadable record throws MetotHatasi here, and that error escapes from
            // arayanVarsa.
            if (const std::optional<TSonucBilgisi> kayit = nesne<TSonucBilgisi>(p.ad))
                return kullaniciArayani(vt(), kayit->Sirano());
        } else if (const QString id = metin(p.ad); !id.isEmpty()) {
            return bilgisayarArayani(vt(), id);
        }
    }
    return std::nullopt;
}

// An old client's call that names nobody (SepetVer's account number alone, KayanYaziGetir) is
// taken as it always was, where the installation serves such clients.
bool Cagri::adsizEskiIstemciCagrisi()
{
    // True only when the settings allow old clients, no caller was resolved, and the method
    // declares none of the inputs that name a caller. Resolving the caller may borrow a store
    // connection.
    return guvenlik_.eskiIstemciGirisi && !arayanVarsa() &&
        std::none_of(metot_.parametreler.begin(), metot_.parametreler.end(), eskiIstemciGirdisi);
}

void Cagri::oturumGerekli()
{
    // An anonymous old-client call passes. Any other call without a caller is refused by arayan().
    if (!adsizEskiIstemciCagrisi())
        arayan();
}

int Cagri::cariIcin(int carino)
{
    // For an anonymous old-client call, the account number is returned without a rights check.
    if (adsizEskiIstemciCagrisi())
        return carino;
    const Arayan &a = arayan();
    if (!cariyeYetkili(vt(), a, carino)) {
        qWarning("yetkisiz çağrı: %s, kullanıcı %d, cari %d", metot_.ad.data(), a.kullaniciNo,
                 carino);
        throw MetotHatasi(u"%1: bu cari için işlem yetkiniz yok"_s.arg(adiMetin(metot_.ad)));
    }
    return carino;
}

void Cagri::personelGerekli()
{
    const Arayan &a = arayan();
    // A caller who is not staff is logged with the user number and type, then refused.
    if (!a.personel()) {
        qWarning("yetkisiz çağrı: %s, kullanıcı %d (tip %d)", metot_.ad.data(), a.kullaniciNo,
                 a.musteriTipi);
        throw MetotHatasi(u"%1: bu işlem için yetkiniz yok"_s.arg(adiMetin(metot_.ad)));
    }
}

// One empty handler slot per MetotNo. sunucuMetodu answers an empty slot as "not in service".
Dagitici::Dagitici(VtHavuzu *havuz, GuvenlikAyarlari guvenlik)
    : havuz_(havuz)
    , guvenlik_(guvenlik)
    , isleyiciler_(static_cast<size_t>(MetotNo::Sayi))
{
}

void Dagitici::kaydet(MetotNo no, MetotIsleyici isleyici)
{
    // Registering the same method again replaces the earlier handler.
    isleyiciler_[static_cast<size_t>(no)] = std::move(isleyici);
}

std::vector<Girdi> Dagitici::girdileriBagla(const Metot &metot,
                                            const std::vector<std::optional<QString>> &yoldan,
                                            std::string_view govde)
{
    // One slot per parameter, outputs included, so index i lines up with Cagri::girdi.
    std::vector<Girdi> girdiler(metot.parametreler.size());
    // Maps the k-th input to its parameter index.
    std::vector<size_t> girdiSirasi;
    for (size_t i = 0; i < metot.parametreler.size(); ++i) {
        if (metot.parametreler[i].yon == Yon::Girdi)
            girdiSirasi.push_back(i);
    }

    // Values from the body: either {"_parameters":[...]} filling the inputs
    // left after the path, or the whole body as the next single input.
    std::vector<QJsonValue> govdeden;
    if (!govde.empty()) {
        QJsonParseError hata {};
        const QJsonDocument belge = QJsonDocument::fromJson(
            QByteArray::fromRawData(govde.data(), static_cast<qsizetype>(govde.size())), &hata);
        // Only an object whose single key is _parameters, holding an array, counts as a list.
        // {"_parameters":[...],"x":1} is taken as one object input.
        const bool parametreDizisi = hata.error == QJsonParseError::NoError && belge.isObject() &&
            belge.object().size() == 1 && belge.object().value(u"_parameters"_s).isArray();
        if (parametreDizisi) {
            const QJsonArray dizi = belge.object().value(u"_parameters"_s).toArray();
            govdeden.assign(dizi.begin(), dizi.end());
        } else if (hata.error == QJsonParseError::NoError) {
            govdeden.push_back(belge.isObject() ? QJsonValue(belge.object())
                                                : QJsonValue(belge.array()));
        } else {
            // A bare JSON scalar ("ABC", 42, true) or plain text.
            const QByteArray sarili = "[" + QByteArray(govde.data(), qsizetype(govde.size())) + "]";
            const QJsonDocument tek = QJsonDocument::fromJson(sarili, &hata);
            // "1,2" wrapped gives two elements, so it is kept as the text "1,2".
            if (hata.error == QJsonParseError::NoError && tek.array().size() == 1)
                govdeden.push_back(tek.array().first());
            else
                govdeden.push_back(QString::fromUtf8(govde.data(), qsizetype(govde.size())));
        }
    }

    const size_t verilen = yoldan.size() + govdeden.size();
    // Too many values is an error, but fewer is allowed. With three inputs, two path values plus
    // two body values make four and fail.
    if (verilen > girdiSirasi.size())
        throw MetotHatasi(
            u"Server method TServerMethods1.%1 consumed only %2 input parameters out of %3."_s
                .arg(adiMetin(metot.ad))
                .arg(girdiSirasi.size())
                .arg(verilen));
    for (size_t k = 0; k < girdiSirasi.size(); ++k) {
        const size_t i = girdiSirasi[k];
        const Parametre &p = metot.parametreler[i];
        // Path values fill the first inputs in order, and body values continue after them. A path
        // value of nullopt leaves its input null.
        if (k < yoldan.size()) {
            if (yoldan[k])
                girdiler[i] = metindenBagla(metot, p, *yoldan[k]);
        } else if (k - yoldan.size() < govdeden.size()) {
            girdiler[i] = jsondanBagla(metot, p, govdeden[k - yoldan.size()]);
        }
        // Inputs not given stay null.
    }
    return girdiler;
}

Yanit Dagitici::cagir(const RestYolu &yol, std::string_view fiil, std::string_view govde,
                      bool jsonIste, const IstekBaglami &baglam) const
{
    // Class names compare without regard to case.
    try {
        if (yol.sinif.compare(u"DSAdmin"_s, Qt::CaseInsensitive) == 0)
            return yonetimMetodu(yol);
        if (yol.sinif.compare(u"TServerMethods1"_s, Qt::CaseInsensitive) == 0)
            return sunucuMetodu(yol, fiil, govde, jsonIste, baglam);
        return hataYaniti(
            u"%1.%2 method not found in the server method list"_s.arg(yol.sinif, yol.metot));
    } catch (const MetotHatasi &h) {
        // The text of a method error goes to the client as it stands.
        return hataYaniti(QString::fromStdString(h.what()));
    } catch (const VtHatasi &h) {
        // Store details go only to the log; the client gets a general message. Other exception
        // types leave cagir uncaught.
        qWarning("veritabanı hatası: %s", h.what());
        return hataYaniti(u"Sunucuda veritabanı hatası oluştu, lütfen tekrar deneyin."_s);
    }
}

Yanit Dagitici::yonetimMetodu(const RestYolu &yol) const
{
    // The cheap call a client makes to see that the server is there.
    if (yol.metot.compare(u"GetPlatformName"_s, Qt::CaseInsensitive) == 0)
        return {200,
                JsonYazici()
                    .nesneBasla()
                    .anahtar("result")
                    .diziBasla()
                    .metin(u"Linux")
                    .diziBitir()
                    .nesneBitir()
                    .al(),
                "application/json",
                {}};
    // Any other admin method is answered as not found.
    return hataYaniti(u"DSAdmin.%1 method not found in the server method list"_s.arg(yol.metot));
}

Yanit Dagitici::sunucuMetodu(const RestYolu &yol, std::string_view fiil, std::string_view govde,
                             bool jsonIste, const IstekBaglami &baglam) const
{
    const QByteArray ad = yol.metot.toUtf8();
    // The name is looked up by its UTF-8 bytes.
    const Metot *m = metotBul(std::string_view(ad.constData(), size_t(ad.size())));
    if (!m)
        return hataYaniti(
            u"TServerMethods1.%1 method not found in the server method list"_s.arg(yol.metot));
    const MetotIsleyici &isleyici = isleyiciler_[static_cast<size_t>(m->no)];
    // A method that is in the list but has no handler gets its own message, apart from an unknown
    // name.
    if (!isleyici)
        return hataYaniti(
            u"TServerMethods1.%1 bu sunucuda henüz hizmette değil"_s.arg(adiMetin(m->ad)));

    // Only POST and PUT bind from the body; every other verb binds from the path alone.
    const bool govdeli = fiil == "POST" || fiil == "PUT";
    // Binding throws before the handler runs, so a bad input never reaches the method.
    Cagri cagri(*m, girdileriBagla(*m, yol.parametreler, govdeli ? govde : std::string_view {}),
                havuz_, baglam, guvenlik_);
    isleyici(cagri);

    // A stream as the last output wins over every other reply form, and is checked before
    // yalnizAkisDoner.
    if (!cagri.ciktilar().empty() && std::holds_alternative<AkisKaynagi>(cagri.ciktilar().back()))
        return akisliYanit(cagri.ciktilar(), yol.basariDurumu);
    Yanit yanit;
    yanit.durum = yol.basariDurumu;
    yanit.oturum = cagri.acilanOturum();
    // A method whose only output is a stream sends raw bytes unless json=true was asked. If that
    // output is not a QByteArray, the body is empty but still typed octet-stream.
    if (m->yalnizAkisDoner() && !jsonIste) {
        const Cikti &akis = cagri.ciktilar().back();
        if (const auto *b = std::get_if<QByteArray>(&akis))
            yanit.govde.assign(b->constData(), size_t(b->size()));
        yanit.icerikTuru = "application/octet-stream";
        return yanit;
    }
    // Otherwise every output, nulls included, is written in list order.
    JsonYazici y(256);
    y.nesneBasla().anahtar("result").diziBasla();
    for (const Cikti &c : cagri.ciktilar())
        ciktiYaz(y, c);
    y.diziBitir().nesneBitir();
    yanit.govde = y.al();
    return yanit;
}

Yanit hataYaniti(const QString &ileti, int durum)
{
    // Nothing else goes into the body, so the client sees only {"error": ileti}.
    return {durum,
            JsonYazici().nesneBasla().anahtar("error").metin(ileti).nesneBitir().al(),
            "application/json",
            {}};
}
