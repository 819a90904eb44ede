/*
 * Draws a push button's label with its icon and text centred together as one block. Every other
 * element, and any button without both an icon and a text, is left to the base style.
 */
#include "windows/widgets/buttonstyle.h"

#include <QPainter>
#include <QStyleOptionButton>

void ButtonStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                              const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (element != CE_PushButtonLabel || !button || button->icon.isNull() || button->text.isEmpty()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    constexpr int gap = 6;
    const QRect r = button->rect;
    const QSize icon = button->iconSize;
    const int textWidth = button->fontMetrics.horizontalAdvance(button->text);
    const int total = icon.width() + gap + textWidth;
    // The block starts half the leftover width in, or at the left edge when it is wider than the
    // button. Example: width 100, icon 16, text 40 gives total 62 and left x + 19.
    const int left = r.x() + std::max(0, (r.width() - total) / 2);
    const bool rightToLeft = button->direction == Qt::RightToLeft;
    // Right to left puts the icon after the text, keeping it on the reading side.
    const QRect iconRect(rightToLeft ? left + textWidth + gap : left, r.y() + (r.height() - icon.height()) / 2,
                         icon.width(), icon.height());
    const QRect textRect(rightToLeft ? left : left + icon.width() + gap, r.y(), textWidth, r.height());
    const bool enabled = button->state & State_Enabled;
    const QIcon::Mode mode = enabled ? QIcon::Normal : QIcon::Disabled;
    // The pixmap is asked for at the device's pixel ratio so dense screens get a sharp icon; a
    // disabled button gets the disabled mode.
    painter->drawPixmap(iconRect, button->icon.pixmap(icon, painter->device()->devicePixelRatio(), mode));
    proxy()->drawItemText(painter, textRect, Qt::AlignCenter | Qt::TextShowMnemonic, button->palette, enabled,
                          button->text, QPalette::ButtonText);
}
