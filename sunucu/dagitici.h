#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <QByteArray>
#include <QString>

#include "ortak/bellektablo.h"
#include "remote/metotlar.h"
#include "remote/nesnejson.h"
#include "sunucu/restyolu.h"
#include "sunucu/veritabani.h"
#include "sunucu/yetki.h"

// The dispatcher: finds the method a request names in the shared method
// list, binds the inputs from the path and the body by the parameters'
// declared kinds, runs the method and writes the reply in the order the
// list gives (out-parameters, then the result).

// A failure a method reports to its caller: answered as 500 {"error": ...}.
class MetotHatasi : public std::runtime_error
{
public:
    explicit MetotHatasi(const QString &ileti);
};

// An input value after binding. Null stays null; the readers below give
// "", 0 or false for it, as the original server's methods saw it.
// Objects are kept as their JSON text until the method reads them.
struct NesneJsonu
{
    std::string metin;
};
using Girdi = std::variant<std::monostate, QString, qint64, double, bool, NesneJsonu>;

// A stream too large to hold, read piece by piece while the reply is sent: boyut bytes in all,
// parca() giving the next piece (empty at the end). It runs after the method has returned, so it
// takes what it needs itself (a store connection per piece), and a reply whose pieces do not add
// up to boyut is broken off. Only as the last output of a method.
struct AkisKaynagi
{
    qint64 boyut = 0;
    std::function<QByteArray()> parca;
};

// A value its method wrote as JSON already (a table put together without a
// BellekTablo in between).
struct HazirJson
{
    std::string metin;
};

// An output value: null, a scalar, stream bytes, a table, an object, JSON or a stream read as
// it is sent.
using Cikti = std::variant<std::monostate, QString, qint64, double, bool, QByteArray, BellekTablo,
                           Nesne, HazirJson, AkisKaynagi>;

// One call: the bound inputs, the outputs the method writes, and the store.
class Cagri
{
public:
    Cagri(const Metot &metot, std::vector<Girdi> girdiler, VtHavuzu *havuz,
          IstekBaglami baglam = {}, GuvenlikAyarlari guvenlik = {});

    const Metot &metot() const { return metot_; }
    // The method's name, for messages.
    QString metotAdi() const;

    // Inputs by parameter name.
    QString metin(std::string_view ad) const;
    qint64 tamsayi(std::string_view ad) const;
    double ondalik(std::string_view ad) const;
    bool mantiksal(std::string_view ad) const;
    // An object input; nullopt when the caller sent null. An object of
    // another class, or one that cannot be read, is a MetotHatasi.
    template<class T> std::optional<T> nesne(std::string_view ad) const
    {
        std::optional<Nesne> n = nesneGirdisi(ad, nesneSinifi<T>);
        return n ? std::optional<T>(std::get<T>(std::move(*n))) : std::nullopt;
    }

    // Out-parameters by name, and the result.
    void ciktiYaz(std::string_view ad, Cikti deger);
    void sonucYaz(Cikti deger);
    const std::vector<Cikti> &ciktilar() const { return ciktilar_; }

    // A connection of the store, borrowed for this call on first use.
    Veritabani &vt();
    // The store's connections, for a stream that reads after the call (AkisKaynagi).
    VtHavuzu *havuz() const { return havuz_; }

    // Rights (sunucu/yetki.h). The caller: the user of the request's session; a MetotHatasi
    // (logged) when there is none.
    const Arayan &arayan();
    // The caller when there is one, else null (for the methods a stranger may call too).
    const Arayan *arayanVarsa();
    // A MetotHatasi (logged) unless the request carries a session.
    void oturumGerekli();
    // carino when the caller may act for that account, else a MetotHatasi (logged).
    int cariIcin(int carino);
    // A MetotHatasi (logged) unless the caller is staff (type 1 or 2).
    void personelGerekli();
    const IstekBaglami &baglam() const { return baglam_; }
    const GuvenlikAyarlari &guvenlik() const { return guvenlik_; }

    // A login opened a session: its token goes back in the reply's session header.
    void oturumAcildi(std::string belirtec) { acilanOturum_ = std::move(belirtec); }
    const std::string &acilanOturum() const { return acilanOturum_; }

private:
    const Girdi &girdi(std::string_view ad) const;
    std::optional<Nesne> nesneGirdisi(std::string_view ad, std::string_view sinif) const;
    std::optional<Arayan> eskiIstemciArayani();
    bool adsizEskiIstemciCagrisi();

    const Metot &metot_;
    std::vector<Girdi> girdiler_; // by parameter index; outputs hold null
    std::vector<Cikti> ciktilar_; // in reply order
    VtHavuzu *havuz_;
    std::optional<VtHavuzu::Odunc> vt_;
    IstekBaglami baglam_;
    GuvenlikAyarlari guvenlik_;
    std::optional<std::optional<Arayan>> arayan_; // resolved on first use
    std::string acilanOturum_;
};

using MetotIsleyici = std::function<void(Cagri &)>;

// A reply ready to send.
struct Yanit
{
    int durum = 200;
    std::string govde;
    std::string icerikTuru = "application/json";
    // A session the call opened (a login): sent back as Pragma: dssession=<oturum>. Empty: the
    // endpoint sends back the request's own session id.
    std::string oturum;
    // A body made as it is sent (a stream too large to hold): after govde, the pieces akis gives,
    // each asked for when the connection has taken the one before, up to an empty one (the end).
    // What it throws breaks the transfer off.
    std::function<std::string()> akis {};
};

class Dagitici
{
public:
    explicit Dagitici(VtHavuzu *havuz, GuvenlikAyarlari guvenlik = {});

    // Puts a method into service. A method of the list that has none
    // answers an error naming it.
    void kaydet(MetotNo no, MetotIsleyici isleyici);

    // Runs the call of a parsed request line; govde is the request body
    // (ignored for GET and DELETE), jsonIste the "json=true" query switch.
    Yanit cagir(const RestYolu &yol, std::string_view fiil, std::string_view govde, bool jsonIste,
                const IstekBaglami &baglam = {}) const;

    // Binds the inputs of a method as the endpoint does; throws MetotHatasi.
    // Exposed for the tests and the fuzz target.
    static std::vector<Girdi> girdileriBagla(const Metot &metot,
                                             const std::vector<std::optional<QString>> &yoldan,
                                             std::string_view govde);

private:
    Yanit sunucuMetodu(const RestYolu &yol, std::string_view fiil, std::string_view govde,
                       bool jsonIste, const IstekBaglami &baglam) const;
    Yanit yonetimMetodu(const RestYolu &yol) const;

    VtHavuzu *havuz_;
    GuvenlikAyarlari guvenlik_;
    std::vector<MetotIsleyici> isleyiciler_; // by MetotNo
};

// 500 {"error": ileti}
Yanit hataYaniti(const QString &ileti, int durum = 500);
