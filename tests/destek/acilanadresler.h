#pragma once

#include <QList>
#include <QUrl>

// While it lives, what the program would open with the desktop's default program (MasaustundeAc)
// is recorded here instead, and counts as opened.
class AcilanAdresler
{
public:
    AcilanAdresler();
    ~AcilanAdresler();
    AcilanAdresler(const AcilanAdresler &) = delete;
    AcilanAdresler &operator=(const AcilanAdresler &) = delete;

    QList<QUrl> adresler;
};
