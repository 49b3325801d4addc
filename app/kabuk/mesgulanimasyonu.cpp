/*
 * Draws the "mesgul" SVG resource into the widget's fixed 22 by 22 pixels and repaints whenever
 * the renderer signals a new frame. It starts hidden; showing sets 20 frames per second and hiding
 * sets zero, so the animation only advances while visible.
 */
#include "app/kabuk/mesgulanimasyonu.h"

#include <QPainter>
#include <QSvgRenderer>

#include "resources/kaynaklar.h"

using namespace Qt::StringLiterals;

MesgulAnimasyonu::MesgulAnimasyonu(QWidget *ust)
    : QWidget(ust)
    , cizici_(new QSvgRenderer(ResimYolu(u"mesgul"_s), this))
{
    setFixedSize(sizeHint());
    cizici_->setFramesPerSecond(0);
    connect(cizici_, &QSvgRenderer::repaintNeeded, this, qOverload<>(&QWidget::update));
    hide();
}

void MesgulAnimasyonu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    cizici_->render(&p, rect());
}

void MesgulAnimasyonu::showEvent(QShowEvent *olay)
{
    QWidget::showEvent(olay);
    cizici_->setFramesPerSecond(20);
}

void MesgulAnimasyonu::hideEvent(QHideEvent *olay)
{
    QWidget::hideEvent(olay);
    cizici_->setFramesPerSecond(0);
}
