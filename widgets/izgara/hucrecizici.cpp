/*
 * Item delegate that draws grid cells by their column kind. Text kinds use the style's normal item
 * drawing, with optional wrapping and a shaded search match. Icon, check box, progress bar, push
 * button and picture kinds first get a bare background from zeminCiz. Left clicks inside a
 * button's area become dugmeTiklandi. Pictures are decoded once per table row and column and kept
 * in resimler_, which is cleared on every model reset. odakCercevesi_ decides whether focus frames
 * are drawn.
 */
#include "widgets/izgara/hucrecizici.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "widgets/izgara/izgaramodeli.h"

namespace {

const IzgaraKolonu *kolonu(const IzgaraModeli *model, const QModelIndex &indeks)
{
    const int k = indeks.column();
    // A column outside the model's range gives nullptr, which paint treats as plain text.
    return k >= 0 && k < model->columnCount() ? &model->kolon(k) : nullptr;
}

QStyle *stil(const QStyleOptionViewItem &secenek)
{
    return secenek.widget ? secenek.widget->style() : QApplication::style();
}

} // namespace

HucreCizici::HucreCizici(IzgaraModeli *model, QObject *ust)
    : QStyledItemDelegate(ust)
    , model_(model)
{
    // After a reset the same table row numbers may hold other records, so cached pictures are
    // dropped.
    connect(model, &QAbstractItemModel::modelReset, this, [this] { resimler_.clear(); });
}

// Only one cell is shaded at a time; a length of 0 or less turns the shading off.
void HucreCizici::aramaVurgusu(const QModelIndex &hucre, int uzunluk)
{
    aramaHucresi_ = hucre;
    aramaUzunlugu_ = uzunluk;
}

// Draws only the selection and hover background: text, icon and check features are stripped, so
// the caller can paint its own content on top.
void HucreCizici::zeminCiz(QPainter *ressam, const QStyleOptionViewItem &secenek,
                           const QModelIndex &indeks) const
{
    QStyleOptionViewItem zemin = secenek;
    initStyleOption(&zemin, indeks);
    zemin.text.clear();
    zemin.icon = QIcon();
    zemin.features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration |
                        QStyleOptionViewItem::HasCheckIndicator);
    if (!odakCercevesi_)
        zemin.state &= ~QStyle::State_HasFocus;
    stil(secenek)->drawControl(QStyle::CE_ItemViewItem, &zemin, ressam, secenek.widget);
}

QRect HucreCizici::dugmeAlani(const QRect &hucre) const
{
    // A 3 px inset shared by paint and editorEvent, so the clickable area matches the drawn
    // button.
    return hucre.adjusted(3, 3, -3, -3);
}

QPixmap HucreCizici::resim(const QModelIndex &indeks) const
{
    // The table row goes in the bits above 16 and the column in the low 16; row 5, column 2 gives
    // (5 << 16) | 2 = 327682. The key uses the table row, not the view row, so a record keeps its
    // key wherever it is shown.
    const quint64 anahtar = (quint64(indeks.data(IzgaraModeli::TabloSatiriRolu).toInt()) << 16) |
        quint64(indeks.column());
    if (QPixmap *p = resimler_.object(anahtar))
        return *p;
    QPixmap p;
    p.loadFromData(indeks.data(IzgaraModeli::HamDegerRolu).toByteArray());
    // The cache owns the new copy. A failed decode is cached too, as a null pixmap, so the same
    // bad data is not decoded again.
    resimler_.insert(anahtar, new QPixmap(p));
    return p;
}

void HucreCizici::paint(QPainter *ressam, const QStyleOptionViewItem &secenek,
                        const QModelIndex &indeks) const
{
    const IzgaraKolonu *kolon = kolonu(model_, indeks);
    const KolonTuru tur = kolon ? kolon->tur : KolonTuru::Metin;
    const QRect hucre = secenek.rect;
    QStyle *s = stil(secenek);

    switch (tur) {
    case KolonTuru::Metin:
    case KolonTuru::Sayi:
    case KolonTuru::Tarih: {
        QStyleOptionViewItem metin = secenek;
        initStyleOption(&metin, indeks);
        if (!odakCercevesi_)
            metin.state &= ~QStyle::State_HasFocus;
        if (kolon && kolon->kaydir)
            metin.features |= QStyleOptionViewItem::WrapText;
        s->drawControl(QStyle::CE_ItemViewItem, &metin, ressam, secenek.widget);
        if (aramaUzunlugu_ > 0 && indeks == aramaHucresi_) {
            // Shade the matched beginning of the text.
            const QRect metinAlani =
                s->subElementRect(QStyle::SE_ItemViewItemText, &metin, secenek.widget);
            const QFontMetrics olcu(metin.font);
            const int bosluk =
                s->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, secenek.widget) + 1;
            // x depends on alignment. For right alignment with a text width of 80, a right edge of
            // 200 and bosluk 3, x = 200 - 3 - 80 = 117, and the shade covers the first eslesen
            // pixels from there.
            const int tamami = olcu.horizontalAdvance(metin.text);
            const int eslesen = olcu.horizontalAdvance(metin.text.left(aramaUzunlugu_));
            int x = metinAlani.left() + bosluk;
            if (metin.displayAlignment & Qt::AlignRight)
                x = metinAlani.right() - bosluk - tamami;
            else if (metin.displayAlignment & Qt::AlignHCenter)
                x = metinAlani.center().x() - tamami / 2;
            QColor vurgu = secenek.palette.color(QPalette::Highlight);
            // Partial alpha keeps the text readable under the shade.
            vurgu.setAlpha(90);
            const int boy = olcu.height();
            ressam->fillRect(QRect(x, metinAlani.center().y() - boy / 2, eslesen, boy), vurgu);
        }
        return;
    }
    case KolonTuru::Ikon: {
        zeminCiz(ressam, secenek, indeks);
        const QIcon ikon = indeks.data(Qt::DecorationRole).value<QIcon>();
        if (!ikon.isNull()) {
            // The icon side is the smallest of the column's icon size and the cell's height and
            // width less 4 px.
            const int kenar = std::min({kolon->ikonBoyutu, hucre.height() - 4, hucre.width() - 4});
            const QRect yer(hucre.center().x() - kenar / 2, hucre.center().y() - kenar / 2, kenar,
                            kenar);
            ikon.paint(ressam, yer, Qt::AlignCenter);
        }
        return;
    }
    case KolonTuru::OnayKutusu: {
        zeminCiz(ressam, secenek, indeks);
        QStyleOptionViewItem kutu = secenek;
        const int kenar = s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, secenek.widget);
        kutu.rect =
            QRect(hucre.center().x() - kenar / 2, hucre.center().y() - kenar / 2, kenar, kenar);
        // The state is built fresh with only enabled and on or off, so selection and hover do not
        // change the box.
        kutu.state = QStyle::State_Enabled |
            (indeks.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On
                                                                    : QStyle::State_Off);
        s->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &kutu, ressam, secenek.widget);
        return;
    }
    case KolonTuru::IlerlemeCubugu: {
        zeminCiz(ressam, secenek, indeks);
        QStyleOptionProgressBar cubuk;
        // The vertical inset max(3, (h - 20) / 2) centres a bar of about 20 px. A 30 px cell gives
        // an inset of 5 and a 20 px bar; a 24 px cell gives an inset of 3 and an 18 px bar.
        cubuk.rect = hucre.adjusted(3, std::max(3, (hucre.height() - 20) / 2), -3,
                                    -std::max(3, (hucre.height() - 20) / 2));
        cubuk.minimum = 0;
        cubuk.maximum = 100;
        // The value is truncated to int, then clamped, so 104.7 shows as 100% and -2 as 0%.
        cubuk.progress = std::clamp(
            static_cast<int>(indeks.data(IzgaraModeli::HamDegerRolu).toDouble()), 0, 100);
        cubuk.text = QString::number(cubuk.progress) + u'%';
        cubuk.textVisible = true;
        cubuk.textAlignment = Qt::AlignCenter;
        cubuk.state = QStyle::State_Enabled | QStyle::State_Horizontal;
        cubuk.palette = secenek.palette;
        cubuk.fontMetrics = secenek.fontMetrics;
        s->drawControl(QStyle::CE_ProgressBar, &cubuk, ressam, secenek.widget);
        return;
    }
    case KolonTuru::Dugme: {
        zeminCiz(ressam, secenek, indeks);
        QStyleOptionButton dugme;
        dugme.rect = dugmeAlani(hucre);
        dugme.text = indeks.data(Qt::DisplayRole).toString();
        dugme.icon = kolon->dugmeSimgesi;
        // The icon is kept at least 8 px shorter than the button.
        const int kenar = std::min(kolon->ikonBoyutu, dugme.rect.height() - 8);
        dugme.iconSize = QSize(kenar, kenar);
        dugme.state = QStyle::State_Enabled | QStyle::State_Raised;
        dugme.palette = secenek.palette;
        dugme.fontMetrics = secenek.fontMetrics;
        s->drawControl(QStyle::CE_PushButton, &dugme, ressam, secenek.widget);
        return;
    }
    case KolonTuru::Resim: {
        zeminCiz(ressam, secenek, indeks);
        const QPixmap p = resim(indeks);
        if (!p.isNull()) {
            // The picture is scaled into the cell less 2 px on each side, keeping its aspect
            // ratio, and centred.
            const QSize boyut = p.size().scaled(hucre.size() - QSize(4, 4), Qt::KeepAspectRatio);
            QRect yer(QPoint(), boyut);
            yer.moveCenter(hucre.center());
            // save and restore keep the smooth-scaling hint from carrying over to later cells.
            ressam->save();
            ressam->setRenderHint(QPainter::SmoothPixmapTransform);
            ressam->drawPixmap(yer, p);
            ressam->restore();
        }
        return;
    }
    }
}

// Only a left-button release inside a button cell's area emits the signal and is consumed; every
// other event goes to the base class.
bool HucreCizici::editorEvent(QEvent *olay, QAbstractItemModel *model,
                              const QStyleOptionViewItem &secenek, const QModelIndex &indeks)
{
    const IzgaraKolonu *kolon = kolonu(model_, indeks);
    if (kolon && kolon->tur == KolonTuru::Dugme && olay->type() == QEvent::MouseButtonRelease) {
        const auto *fare = static_cast<QMouseEvent *>(olay);
        if (fare->button() == Qt::LeftButton &&
            dugmeAlani(secenek.rect).contains(fare->position().toPoint())) {
            emit dugmeTiklandi(indeks);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(olay, model, secenek, indeks);
}
