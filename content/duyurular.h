#pragma once

#include <QWidget>

#include "app/kabuk/arkaplan.h"
#include "ortak/bellektablo.h"

class Kabuk;
class VeriIzgarasi;

// The "Duyurular" tab: the opening advertisements as a list of pictures, loaded every time the
// tab is shown (AcilisEkranlarVer); a double-click on one does what the advertisement says.
class Duyurular final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Duyurular)

public:
    explicit Duyurular(Kabuk &kabuk, QWidget *ust = nullptr);

    VeriIzgarasi *izgara() const { return izgara_; }
    // One row per announcement: RESIM (the picture's bytes; empty when its text held none),
    // BASLIK, ARAMA.
    const BellekTablo &liste() const { return liste_; }

    void Yukle();

signals:
    // A double-click on an announcement: its jump code, as it came.
    void atlamaIstendi(const QString &arama);
    // A load has finished (also a failed one).
    void yuklendi();

private:
    Kabuk &kabuk_;
    VeriIzgarasi *izgara_;
    BellekTablo liste_;
    YuklemeSirasi yuklemeler_;
};
