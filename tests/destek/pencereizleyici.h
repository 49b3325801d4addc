#pragma once

#include <functional>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class QDialog;
class QWidget;

// Watches the modal dialogs as they open, on a timer of the UI thread, while the code under test
// waits in them, and acts on each once:
//  - a MesajKutusu, as soon as it is ready for keys, is recorded as "Title: text" and handed to
//    `mesaj`; without one it is answered Tamam, or `soruCevabi` when it asks ("Soru");
//  - another dialog is recorded by its caption and handed to `pencere` (left alone without one);
//  - dialogs the test drives itself (yokSay, or their object name in `yokSayilanlar`) are
//    neither recorded nor touched.
class PencereIzleyici final : public QObject
{
public:
    PencereIzleyici();

    void yokSay(QDialog *pencere) { gorulen_ << pencere; }

    QStringList gorulenler;
    int soruCevabi = 7; // Hayır
    std::function<void(QDialog *)> mesaj;
    std::function<void(QDialog *)> pencere;
    QStringList yokSayilanlar;

private:
    void bak();

    QTimer zamanlayici_;
    QList<QPointer<QDialog>> gorulen_;
};

// With DOTEZMAR_EKRAN_GORUNTULERI set to a folder, saves the window there as <ad>.png after a
// moment that lets its pictures, grids and tickers settle (docs/screenshots are made this way,
// under Xvfb); otherwise does nothing.
void EkranGoruntusuAl(QWidget *w, const char *ad);
