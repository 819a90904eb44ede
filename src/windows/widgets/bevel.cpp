/*
 * Paints a two-pixel sunken line, dark on the edge and light beside it, down the left side or
 * across the top.
 */
#include "windows/widgets/bevel.h"

#include <QPainter>

void Bevel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    // Any edge other than LeftLine is drawn as a top line.
    if (m_edge == LeftLine) {
        painter.setPen(shadow);
        painter.drawLine(0, 0, 0, height() - 1);
        painter.setPen(light);
        painter.drawLine(1, 0, 1, height() - 1);
    } else {
        painter.setPen(shadow);
        painter.drawLine(0, 0, width() - 1, 0);
        painter.setPen(light);
        painter.drawLine(0, 1, width() - 1, 1);
    }
}
