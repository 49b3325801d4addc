#pragma once

#include <QValidator>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// What the search box lets through: upper case with the Turkish letters folded to plain Latin
// (ortak/metin.h), so a search text, typed or pasted, is written as the server's index is.
class AramaKutusuDogrulayici final : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &metin, int &konum) const override;
};

// The search strip under the header: the search box `araedit`, "Ara", "Temizle", and the places
// the shell adds beside them. While a search runs (mesgul) the box and "Ara" take no input.
class AramaSeridi final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AramaSeridi)

public:
    explicit AramaSeridi(QWidget *ust = nullptr);

    QLineEdit *araedit() const { return araedit_; }
    QPushButton *araButonu() const { return ara_; }
    QPushButton *temizleButonu() const { return temizle_; }

    QString metin() const;
    // Puts a text into the box and starts its search (an opening advertisement does).
    void ara(const QString &metin);
    void temizle();

    bool mesgul() const { return mesgul_; }
    void setMesgul(bool mesgul);
    // The focus into the box with its text selected (only while no search runs).
    void odaklan();

signals:
    // Enter or "Ara" while no search runs.
    void araIstendi(const QString &metin);
    // "Temizle" while no search runs.
    void temizleIstendi();

private:
    QLineEdit *araedit_;
    QPushButton *ara_;
    QPushButton *temizle_;
    bool mesgul_ = false;
};
