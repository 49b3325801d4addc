#pragma once

#include <functional>

#include <QString>

class PencereIzleyici;
class QDialog;

// Gets a test past the start-up: the login dialog is answered with `adi` and `sifre` and the
// opening advertisements are closed, neither of them recorded among the windows seen; every
// other dialog goes to `digeri`, which the test may reassign as it goes.
void AcilisiGec(PencereIzleyici &izleyici, const QString &adi, const QString &sifre,
                const std::function<void(QDialog *)> &digeri);
