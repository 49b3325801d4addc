/*
 * Presents a BellekTablo to Qt views as a flat table whose columns come from the declared
 * IzgaraKolonu list, or from every field of the table when that list is empty. kolonlariEsle
 * builds the working column list and the parallel tabloKolonlari_ map from model column to table
 * column, and caches the row count. The model listens to the bound table and turns each
 * notification into a reset, a row insert or a dataChanged. Rows are addressed by their table
 * index throughout, so a proxy above the model maps view rows back to table rows. Sorting compares
 * raw stored values instead of the display text.
 */
#include "widgets/izgara/izgaramodeli.h"

#include <QCollator>
#include <QThread>

#include "widgets/izgara/hucrebicimi.h"

using namespace Qt::StringLiterals;

// Holds the collator used for text comparisons in karsilastir.
struct IzgaraModeli::Siralayici
{
    QCollator harmanlayici;
    Siralayici()
    {
        harmanlayici.setCaseSensitivity(Qt::CaseInsensitive);
        // Numeric mode compares runs of digits by value, so "a2" sorts before "a10".
        harmanlayici.setNumericMode(true);
    }
};

IzgaraModeli::IzgaraModeli(QObject *ust)
    : QAbstractTableModel(ust)
    , siralayici_(std::make_unique<Siralayici>())
{
}

IzgaraModeli::~IzgaraModeli()
{
    // Stops the table from calling tablodanHaber after this object is gone.
    if (tablo_)
        tablo_->dinlemeyiBirak(dinleyiciNo_);
}

void IzgaraModeli::kolonlariAyarla(QList<IzgaraKolonu> kolonlar)
{
    beginResetModel();
    // The declared list is kept apart from kolonlar_ so that a later rebind to another table can
    // infer columns afresh when nothing was declared.
    bildirilenKolonlar_ = std::move(kolonlar);
    kolonlariEsle();
    endResetModel();
}

int IzgaraModeli::kolonIndeksi(QStringView alan) const
{
    for (int i = 0; i < kolonlar_.size(); ++i) {
        if (alan.compare(kolonlar_[i].alan, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void IzgaraModeli::tabloyaBagla(BellekTablo *tablo)
{
    // Rebinding the same table would register a second listener and reset for nothing.
    if (tablo == tablo_)
        return;
    beginResetModel();
    // The old table must stop notifying before the pointer moves on.
    if (tablo_)
        tablo_->dinlemeyiBirak(dinleyiciNo_);
    tablo_ = tablo;
    if (tablo_)
        dinleyiciNo_ = tablo_->dinle([this](const TabloDegisikligi &d) { tablodanHaber(d); });
    kolonlariEsle();
    endResetModel();
}

int IzgaraModeli::tabloKolonu(int i) const
{
    return i >= 0 && i < tabloKolonlari_.size() ? tabloKolonlari_[i] : -1;
}

void IzgaraModeli::kolonlariEsle()
{
    // Declared columns are used as given; only an empty declaration falls back to one plain column
    // per table field.
    kolonlar_ = bildirilenKolonlar_;
    if (kolonlar_.isEmpty() && tablo_) {
        for (const KolonTanimi &t : tablo_->kolonlar()) {
            IzgaraKolonu k;
            k.alan = t.ad;
            kolonlar_.append(k);
        }
    }
    tabloKolonlari_.clear();
    for (IzgaraKolonu &k : kolonlar_) {
        const int t = tablo_ ? tablo_->kolonIndeksi(k.alan) : -1;
        // tabloKolonlari_ stays index-aligned with kolonlar_; -1 marks a field the table does not
        // have, and every reader checks for it.
        tabloKolonlari_.append(t);
        if (t < 0 || k.tur != KolonTuru::Metin || !bildirilenKolonlar_.isEmpty())
            continue;
        // Undeclared columns take their kind and alignment from the field.
        switch (depolamaTuru(tablo_->kolon(t).tip)) {
        case Depolama::Tamsayi32:
        case Depolama::Tamsayi64:
        case Depolama::Ondalik:
            k.tur = KolonTuru::Sayi;
            k.hizalama = Qt::AlignRight;
            break;
        case Depolama::Zaman:
            k.tur = KolonTuru::Tarih;
            break;
        default:
            break;
        }
    }
    // A bound but closed table shows no rows; the count is cached and only changed here and in
    // tablodanHaber.
    satirSayisi_ = tablo_ && tablo_->acik() ? static_cast<int>(tablo_->satirSayisi()) : 0;
}

void IzgaraModeli::tablodanHaber(const TabloDegisikligi &degisiklik)
{
    // A worker may fill a table only while no grid listens to it.
    Q_ASSERT(QThread::currentThread() == thread());
    switch (degisiklik.tur) {
    case TabloDegisikligi::Tur::Sifirlandi:
        beginResetModel();
        kolonlariEsle();
        endResetModel();
        break;
    case TabloDegisikligi::Tur::SatirDegisti: {
        // A change to a row beyond the cached count has not been announced as inserted yet, so no
        // signal is sent for it.
        const int satir = static_cast<int>(degisiklik.satir);
        if (satir < satirSayisi_)
            emit dataChanged(index(satir, 0), index(satir, columnCount() - 1));
        break;
    }
    case TabloDegisikligi::Tur::SatirEklendi:
        // A new row is always taken as appended at the end: with 5 rows it is inserted at position
        // 5 and the count becomes 6.
        beginInsertRows({}, satirSayisi_, satirSayisi_);
        ++satirSayisi_;
        endInsertRows();
        break;
    case TabloDegisikligi::Tur::BicimDegisti:
        // Only the displayed text depends on the format, so only DisplayRole is reported, and an
        // empty table sends nothing.
        if (satirSayisi_ > 0)
            emit dataChanged(index(0, 0), index(satirSayisi_ - 1, columnCount() - 1),
                             {Qt::DisplayRole});
        break;
    case TabloDegisikligi::Tur::Yokoluyor:
        beginResetModel();
        // The table is going away, so it is dropped without unregistering, and the reset leaves an
        // empty model.
        tablo_ = nullptr;
        kolonlariEsle();
        endResetModel();
        break;
    }
}

QString IzgaraModeli::bicim(int kolon) const
{
    const IzgaraKolonu &k = kolonlar_[kolon];
    // The column's own pattern wins; without one the table field's display format is used, or an
    // empty pattern when the field is missing.
    if (!k.bicim.isEmpty() || !tablo_)
        return k.bicim;
    const int t = tabloKolonlari_[kolon];
    return t >= 0 ? tablo_->kolon(t).gorunumBicimi : QString();
}

// Takes a table row, not a view row.
QString IzgaraModeli::hucreMetni(int satir, int kolon) const
{
    if (!tablo_ || kolon < 0 || kolon >= kolonlar_.size())
        return {};
    const int t = tabloKolonlari_[kolon];
    if (t < 0)
        return {};
    const IzgaraKolonu &k = kolonlar_[kolon];
    // An icon column shows the meaning of its code when one is declared; an unknown code or a null
    // value falls through to the formatted value.
    if (k.tur == KolonTuru::Ikon && !tablo_->bosMu(satir, t)) {
        const auto anlam = k.ikonMetinleri.constFind(static_cast<int>(tablo_->tamsayi(satir, t)));
        if (anlam != k.ikonMetinleri.cend())
            return *anlam;
    }
    return ::hucreMetni(*tablo_, satir, t, bicim(kolon));
}

int IzgaraModeli::karsilastir(int satirA, int satirB, int kolon) const
{
    const int t = tabloKolonu(kolon);
    // Rows compare equal when there is no table or the field is missing, which leaves their order
    // to the sorter.
    if (!tablo_ || t < 0)
        return 0;
    const bool bosA = tablo_->bosMu(satirA, t);
    const bool bosB = tablo_->bosMu(satirB, t);
    if (bosA || bosB)
        return int(bosB) - int(bosA);
    auto isaret = [](auto a, auto b) { return a < b ? -1 : (b < a ? 1 : 0); };
    switch (depolamaTuru(tablo_->kolon(t).tip)) {
    case Depolama::Tamsayi32:
    case Depolama::Tamsayi64:
    case Depolama::Mantiksal:
        return isaret(tablo_->tamsayi(satirA, t), tablo_->tamsayi(satirB, t));
    case Depolama::Ondalik:
        return isaret(tablo_->sayi(satirA, t), tablo_->sayi(satirB, t));
    case Depolama::Zaman:
        return isaret(tablo_->zamanDamgasi(satirA, t), tablo_->zamanDamgasi(satirB, t));
    case Depolama::Metin:
        return siralayici_->harmanlayici.compare(tablo_->metinGorunumu(satirA, t),
                                                 tablo_->metinGorunumu(satirB, t));
    case Depolama::Ikili:
        // Binary data has no order, so such rows compare equal.
        return 0;
    }
    return 0;
}

int IzgaraModeli::rowCount(const QModelIndex &ust) const
{
    // A flat table: only the invisible root has children.
    return ust.isValid() ? 0 : satirSayisi_;
}

int IzgaraModeli::columnCount(const QModelIndex &ust) const
{
    return ust.isValid() ? 0 : static_cast<int>(kolonlar_.size());
}

QVariant IzgaraModeli::data(const QModelIndex &indeks, int rol) const
{
    if (!tablo_ || !indeks.isValid())
        return {};
    const int satir = indeks.row();
    const int kolon = indeks.column();
    const IzgaraKolonu &k = kolonlar_[kolon];
    const int t = tabloKolonlari_[kolon];
    switch (rol) {
    case Qt::DisplayRole:
        switch (k.tur) {
        case KolonTuru::Ikon:
        case KolonTuru::OnayKutusu:
        case KolonTuru::Resim:
            // These kinds are drawn by the delegate from other roles, so they carry no text.
            return {};
        case KolonTuru::Dugme:
            // A button without its own caption shows the cell's value.
            return k.dugmeMetni.isEmpty() ? hucreMetni(satir, kolon) : k.dugmeMetni;
        default:
            return hucreMetni(satir, kolon);
        }
    case Qt::DecorationRole:
        if (k.tur == KolonTuru::Ikon && t >= 0 && !tablo_->bosMu(satir, t))
            return k.ikonlar.value(static_cast<int>(tablo_->tamsayi(satir, t)));
        return {};
    case Qt::CheckStateRole:
        if (k.tur == KolonTuru::OnayKutusu && t >= 0)
            return tablo_->mantiksal(satir, t) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::ToolTipRole:
        // Icons carry their meaning as a tooltip.
        if (k.tur == KolonTuru::Ikon)
            return hucreMetni(satir, kolon);
        if (!k.ipucuAlani.isEmpty()) {
            const int i = tablo_->kolonIndeksi(k.ipucuAlani);
            const QString ipucu = i >= 0 ? tablo_->metin(satir, i) : QString();
            if (!ipucu.isEmpty())
                return QString(k.ipucuOneki + ipucu);
        }
        return {};
    case Qt::TextAlignmentRole:
        // The declared horizontal alignment is always combined with vertical centring.
        return QVariant::fromValue(k.hizalama | Qt::AlignVCenter);
    case HamDegerRolu:
        return t >= 0 ? tablo_->deger(satir, t) : QVariant();
    case TabloSatiriRolu:
        // Equal to the view row only in this model; a proxy above it maps the index, so this role
        // yields the table row for any view row.
        return satir;
    default:
        return {};
    }
}

QVariant IzgaraModeli::headerData(int bolum, Qt::Orientation yon, int rol) const
{
    // Row headers and out-of-range sections fall back to the base class.
    if (yon != Qt::Horizontal || bolum < 0 || bolum >= kolonlar_.size())
        return QAbstractTableModel::headerData(bolum, yon, rol);
    if (rol == Qt::DisplayRole)
        return kolonlar_[bolum].gorunenBaslik();
    return {};
}

Qt::ItemFlags IzgaraModeli::flags(const QModelIndex &indeks) const
{
    if (!indeks.isValid())
        return Qt::NoItemFlags;
    // No ItemIsEditable: cells are read-only.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
