/*
 * Names the application and installs the program-wide hooks before any window exists. It then
 * shows the main form and runs the event loop, returning the loop's exit code.
 */
#include <QApplication>

#include "app/kabuk/arkaplan.h"
#include "app/kabuk/gorunum.h"
#include "app/kabuk/mesajkutusu.h"
#include "app/unit1.h"
#include "widgets/izgara/exceleaktar.h"

int main(int argc, char *argv[])
{
    QApplication uygulama(argc, argv);
    QApplication::setApplicationName(QStringLiteral("dotezmar"));
    QApplication::setApplicationVersion(QStringLiteral("3"));
    YaziTipiYedekleriniKur();
    QtCevirileriniKur();
    BaglantiMesajiKancasiniKur();
    AgBeklemesiKancalariniKur();
    // The grids' Excel export reports through the program's message dialog.
    ExcelMesajlariniKur(
        {[](QWidget *, const QString &hata) { HataMesajiGoster(hata); },
         [](QWidget *, const QString &soru) { return SoruSor(soru, Dugme::Hayir); }});

    TForm1 Form1;
    Form1.Goster();
    return QApplication::exec();
}
