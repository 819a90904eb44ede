/*
 * Builds a QFont sized in pixels rather than points, optionally bold.
 */
#include "report/pixelfont.h"

QFont PixelFont(const QString &family, int pixels, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}
