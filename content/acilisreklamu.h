#pragma once

#include <QDialog>
#include <QString>

class MesgulAnimasyonu;
class QLabel;
class QPushButton;

// The opening advertisements, one at a time (`Tacilisreklam`): the title, the picture and its
// position "i / n", with previous and next (the buttons, Left and Right) and "Kapat". A click on
// the picture closes it with OK when the advertisement has a jump (arama()); any other key, and
// "Kapat", close it with Cancel. Each position is loaded in the background on a connection of
// its own; previous and next wait while one loads.
class Tacilisreklam final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Tacilisreklam)

public:
    // adet: the number of advertisements the start-up content reported. Loads the first.
    explicit Tacilisreklam(int adet, QWidget *ust = nullptr);

    int adet() const { return adet_; }
    int sirasi() const { return sirasi_; }
    // The jump of the advertisement shown.
    QString arama() const { return arama_; }
    bool yukleniyor() const { return yukleniyor_; }

    QLabel *baslik() const { return baslik_; }
    QLabel *resim() const { return resim_; }
    QLabel *konum() const { return konum_; }
    QPushButton *oncekiDugmesi() const { return onceki_; }
    QPushButton *sonrakiDugmesi() const { return sonraki_; }
    QPushButton *kapatDugmesi() const { return kapat_; }

    void Onceki();
    void Sonraki();
    // Loads position i (1-based); title, picture, jump and position change only when it loaded.
    void REsimGoster(int i);

signals:
    // A load has finished, whether or not it succeeded.
    void yuklendi();

protected:
    void keyPressEvent(QKeyEvent *olay) override;
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void konumuYaz();

    QLabel *baslik_;
    QLabel *resim_;
    QPushButton *onceki_;
    QPushButton *sonraki_;
    MesgulAnimasyonu *animasyon_;
    QLabel *konum_;
    QPushButton *kapat_;
    int adet_;
    int sirasi_ = 1;
    QString arama_;
    bool yukleniyor_ = false;
};
