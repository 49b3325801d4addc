#pragma once

#include <QDialog>

#include "catalog/hizlisiparis.h"

class IstemciOturumu;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// "Hızlı Sipariş": the dealer pastes or types lines of "code quantity" (or opens a CSV or .xlsx
// file), "Kontrol Et" looks every code up at once and shows each line with its item, price,
// availability and state; of several items for one code he picks one; "Sepete Ekle" puts the
// found lines into the basket and reports what was added and what stays in the list.
class THizliSiparis final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(THizliSiparis)

public:
    explicit THizliSiparis(IstemciOturumu &oturum, QWidget *ust = nullptr);

    QPlainTextEdit *metin() const { return metin_; }
    QTableWidget *tablo() const { return tablo_; }
    QPushButton *kontrolDugmesi() const { return kontrol_; }
    QPushButton *dosyaDugmesi() const { return dosya_; }
    QPushButton *sepeteEkleDugmesi() const { return sepeteEkle_; }
    QLabel *ozet() const { return ozet_; }
    const QList<HizliSatir> &satirlar() const { return satirlar_; }

    // "Kontrol Et": the lines of the text looked up in the background.
    void Kontrol();
    // "Dosya Aç...": a file chosen in the file dialog is read into the list and checked.
    void DosyaAc();
    void DosyaYukle(const QString &yol);
    // Line satir takes item sira of its several matches.
    void AdaySec(int satir, int sira);
    // "Sepete Ekle": the found lines into the basket, in the background.
    void SepeteEkle();

signals:
    void denetlendi();
    // Lines went into the basket: the basket tab reloads.
    void sepetDegisti();
    // An addition has finished and its report been shown.
    void eklemeBitti();

private:
    void denetle(QList<HizliSatir> satirlar);
    void satirlariGoster();
    void satiriGoster(int satir);
    void ozetiYaz();
    void setMesgul(bool mesgul, const QString &ne = {});

    IstemciOturumu &oturum_;
    QPlainTextEdit *metin_;
    QTableWidget *tablo_;
    QPushButton *kontrol_;
    QPushButton *dosya_;
    QPushButton *temizle_;
    QPushButton *sepeteEkle_;
    QLabel *ozet_;
    QList<HizliSatir> satirlar_;
    bool tekTek_ = false; // the server had no batch method: one search per line
};
