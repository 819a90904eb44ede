/*
 * Sizes the widget to the page's width and length, using the screen's dots per inch and the zoom
 * percentage, and paints it as a white sheet with a grey border. Each change of width, length or
 * zoom resizes the widget and emits boxResized().
 */
#include "report/reportpage.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

static_assert(kMostPixels == QWIDGETSIZE_MAX, "a page is never larger than a widget may be");

ReportPage::ReportPage(QWidget *parent)
    : QWidget(parent)
{
    m_ppi = logicalDpiX();
    setAutoFillBackground(false);
    resizeBox();
}

void ReportPage::setPageValue(int index, double millimetres)
{
    m_values.at(index) = millimetres;
    if (index == Width || index == Length)
        resizeBox();
}

void ReportPage::setZoom(int percent)
{
    m_zoom = percent;
    resizeBox();
}

void ReportPage::resizeBox()
{
    // A negative pixel count is clamped to zero.
    resize(std::max(0, PixelsFor(m_values[Width], m_ppi, m_zoom)),
           std::max(0, PixelsFor(m_values[Length], m_ppi, m_zoom)));
    Q_EMIT boxResized();
}

void ReportPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(160, 160, 160));
    // Shrinking the rectangle by one pixel keeps the right and bottom border lines inside the
    // widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
