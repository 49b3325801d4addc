#pragma once

#include <QWidget>

#include "app/kabuk/arkaplan.h"
#include "ortak/bellektablo.h"

class Kabuk;
class VeriIzgarasi;

// The "Dosyalar" tab: the documents the distributor publishes, with an icon for each file type,
// each row's download progress and its "İndir" button. The list is loaded once per run, when the
// tab is first shown and loading succeeds. A download runs on a worker with a connection of its
// own while the window goes on; its progress shows in the row, and the document is written to
// the desktop (or Documents) folder and opened when it is one of the known document types.
class Dosyalar final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Dosyalar)

public:
    // Its loads and downloads run on clones of the session's main connection (ArkaPlandaCalistir).
    explicit Dosyalar(Kabuk &kabuk, QWidget *ust = nullptr);

    BellekTablo &dosyatable() { return dosyatable_; }
    VeriIzgarasi *izgara() const { return izgara_; }
    // A download runs (_indirmeyapiliyormu): no second one, no reload of the list.
    bool indirmeYapiliyorMu() const { return indirmeYapiliyor_; }

    // The tab was shown: loads the list unless it is loaded, being loaded, or a download runs.
    void ListeyiYukle();
    // "İndir" on row satir of dosyatable: asks, then downloads. Nothing while a download runs.
    void Indir(qsizetype satir);

signals:
    // A document was written (before it is opened).
    void belgeKaydedildi(const QString &yol);

private:
    void ilerlemeYaz(int sirano, int yuzde);
    // Shows what the download came to: an error, or the file written (opened).
    void indirmeBitti(const QString &hata, const QString &yol);

    Kabuk &kabuk_;
    BellekTablo dosyatable_;
    VeriIzgarasi *izgara_;
    YuklemeSirasi yukleme_;
    bool indirmeYapiliyor_ = false;
};
