/*
 * Installs a dialog handler on the watcher that fills and submits the login form, rejects the
 * opening advert, and forwards other dialogs.
 */
#include "tests/e2e/acilis.h"

#include <QLineEdit>
#include <QPushButton>

#include "app/girisformu.h"
#include "content/acilisreklamu.h"
#include "tests/destek/pencereizleyici.h"

void AcilisiGec(PencereIzleyici &izleyici, const QString &adi, const QString &sifre,
                const std::function<void(QDialog *)> &digeri)
{
    // digeri is captured by reference, so the caller's later reassignments take effect; removeLast
    // drops the entry just recorded.
    izleyici.pencere = [&izleyici, adi, sifre, &digeri](QDialog *d) {
        if (auto *g = qobject_cast<Tgirisform *>(d)) {
            izleyici.gorulenler.removeLast();
            g->adi()->setText(adi);
            g->sifre()->setText(sifre);
            g->girisButonu()->click();
        } else if (qobject_cast<Tacilisreklam *>(d)) {
            izleyici.gorulenler.removeLast();
            d->reject();
        } else if (digeri) {
            digeri(d);
        }
    };
}
