/*
 * Polls the active modal dialog every 5 ms on the UI thread and acts on each dialog once: a
 * message box is recorded with its text and answered, and any other dialog is recorded by its
 * title and handed to the callback.
 */
#include "tests/destek/pencereizleyici.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

PencereIzleyici::PencereIzleyici()
{
    zamanlayici_.setInterval(5);
    connect(&zamanlayici_, &QTimer::timeout, this, &PencereIzleyici::bak);
    zamanlayici_.start();
}

void PencereIzleyici::bak()
{
    auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    // A handled dialog stays in gorulen_, so one still open on later ticks is not acted on twice.
    if (!d || !d->isVisible() || gorulen_.contains(d) || yokSayilanlar.contains(d->objectName()))
        return;
    if (d->objectName() == u"MesajKutusu"_s) {
        QWidget *odak = QApplication::focusWidget();
        if (!odak || !d->isAncestorOf(odak))
            return; // not ready for keys yet
        gorulen_ << d;
        gorulenler << d->windowTitle() + u": "_s + d->findChild<QLabel *>(u"mesajMetni"_s)->text();
        // Without a handler, a "Soru" box gets soruCevabi (7 by default), and any other box gets
        // 1.
        if (mesaj)
            mesaj(d);
        else
            d->done(d->windowTitle() == u"Soru"_s ? soruCevabi : 1);
        return;
    }
    gorulen_ << d;
    gorulenler << d->windowTitle();
    if (pencere)
        pencere(d);
}

void EkranGoruntusuAl(QWidget *w, const char *ad)
{
    const QString klasor = qEnvironmentVariable("DOTEZMAR_EKRAN_GORUNTULERI");
    if (klasor.isEmpty())
        return;
    QTest::qWait(300);
    w->grab().save(QDir(klasor).filePath(QString::fromLatin1(ad) + u".png"_s));
}
