#pragma once

#include <optional>

#include <QDate>
#include <QDateTime>
#include <QWidget>

#include "ortak/bellektablo.h"
#include "ortak/cariekstre.h"
#include "widgets/izgara/izgarakolonu.h"

class IstemciOturumu;
class Kabuk;
class QCheckBox;
class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;
class Tayrinti_fatura;
class Tayrinti_tahsilat;
class VeriIzgarasi;
class YuklemeSirasi;
struct AltBilgi;
struct YazdirilacakBelge;

// What a movement's document is, by its type name: exactly "Tediye" or "Tahsilat" is a collection
// or payment; any other name with "Fatura" in it (case-sensitive) an invoice; the rest none.
enum class HareketCinsi
{
    Yok,
    Fatura,
    Tahsilat,
};
HareketCinsi HareketTuru(const QString &turAdi);

// The statement grid's columns.
QList<IzgaraKolonu> EkstreKolonlari();

// The footer under "Bakiye" and "D" for the sums of the rows shown: the balance as plain number
// text (no grouping, as many decimals as it has) and its side ("B", "A" or a blank).
struct EkstreAltBilgisi
{
    QString bakiye;
    QString isaret;
};
EkstreAltBilgisi EkstreAltBilgisiHesapla(const EkstreToplami &toplam);

// The statement's dates: either end may be open; both open is the whole statement.
struct TarihAraligi
{
    QDate ilk, son;
    bool tumu() const { return !ilk.isValid() && !son.isValid(); }
    bool operator==(const TarihAraligi &) const = default;
};

// The "Cari Ekstre" tab: the account's movements in the server's order with their running
// balance, loaded in the background every time the tab is shown; a date range kept for the run;
// "Hareket İncele" (and a double-click) opens the focused movement's invoice or collection; the
// statement printed or saved as PDF.
class CariEkstre final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CariEkstre)

public:
    // Fills the statement tab's page.
    CariEkstre(IstemciOturumu &oturum, Kabuk &kabuk);
    ~CariEkstre() override;

    BellekTablo &ekstre() { return EKSTRE_; }
    VeriIzgarasi *izgara() const { return izgara_; }
    QMenu *popekstre() const { return popekstre_; }
    // Shown when a load failed: what the list shows instead.
    QLabel *uyari() const { return uyari_; }
    QCheckBox *ilkSecili() const { return ilkSecili_; }
    QCheckBox *sonSecili() const { return sonSecili_; }
    QDateEdit *ilkTarih() const { return ilkTarih_; }
    QDateEdit *sonTarih() const { return sonTarih_; }
    QPushButton *listeleDugmesi() const { return listele_; }
    QPushButton *yazdirDugmesi() const { return yazdir_; }

    TarihAraligi aralik() const;
    // Fetches the statement of the session's account for the chosen dates.
    void EkstreYukle();
    // The focused movement's document; nothing when no row is focused or it has none.
    void HareketIncele();
    void FaturaGoster(int idno);
    void TahsilatGoster(int idno);
    YazdirilacakBelge yazdirilacakBelge() const;

signals:
    // A load has finished, whether or not it succeeded.
    void yuklendi();
    // A document window is about to be shown (tests and screenshots look at it).
    void faturaAciliyor(Tayrinti_fatura *pencere);
    void tahsilatAciliyor(Tayrinti_tahsilat *pencere);

private:
    // What a load asks for; the rows shown answer one such request.
    struct Istek
    {
        int carino = 0;
        TarihAraligi aralik;
        bool operator==(const Istek &) const = default;
    };
    QWidget *tarihCubugu();
    void altBilgiyiYaz(AltBilgi &bilgi) const;
    EkstreToplami gorunenToplam() const;
    void temizle();

    IstemciOturumu &oturum_;
    Kabuk &kabuk_;
    BellekTablo EKSTRE_;
    VeriIzgarasi *izgara_;
    QMenu *popekstre_;
    QLabel *uyari_;
    QCheckBox *ilkSecili_ = nullptr;
    QCheckBox *sonSecili_ = nullptr;
    QDateEdit *ilkTarih_ = nullptr;
    QDateEdit *sonTarih_ = nullptr;
    QPushButton *listele_ = nullptr;
    QPushButton *yazdir_ = nullptr;
    std::unique_ptr<YuklemeSirasi> yuklemeler_;
    std::optional<Istek> gosterilen_;
    QDateTime yuklenme_;
};
