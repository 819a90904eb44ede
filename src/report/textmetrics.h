#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSize>
#include <QString>

class QPaintDevice;
class QPainter;
class QTextOption;

// Text on a page as it is measured and drawn, on screen and on paper alike.

// The stored encodings of an item's reading direction and alignment.
enum class BidiMode { LeftToRight = 0, RightToLeft = 1, RightToLeftNoAlign = 2, RightToLeftReadingOnly = 3 };
enum class TextAlignment { Left = 0, Right = 1, Center = 2 };

// The box a text needs in a font: one line, a blank when empty.
QSize TextExtent(const QString &text, const QFont &font, const QPaintDevice *device = nullptr);

// How wide a line of text is in a font, in the pixels of the screen it is
// measured on: the widest of the label's box, the line as the screen draws
// it, and the line as paper prints it. A screen sets a font in whole pixels,
// paper in any size; where the two differ, a text that fits by this measure
// fits on both.
double TextLineWidth(const QString &text, const QFont &font);

// Where a line of a font sits, in a device's pixels: its ascent and descent
// as Windows reads them from the font (the OS/2 table's), on every system.
// The templates were placed on Windows; and a font whose tables disagree,
// as Wine's Tahoma's do, would otherwise put its line 3 pixels in 16 lower
// on Windows than on Debian, where FreeType reads another table.
struct LineMetrics
{
    double ascent;
    double descent;
};
LineMetrics LineMetricsOf(const QFont &font, const QPaintDevice *device = nullptr);

// Draws one line of text into `box` as `option` aligns it, in the painter's
// font and pen, its baseline where that font alone puts it. A character the
// font lacks is drawn from a fallback font; a taller fallback (Wine's Tahoma
// has no zero-width non-joiner, common in Persian names) must not push the
// line down on the cheque, nor clip it on screen.
void DrawTextLine(QPainter &painter, const QRectF &box, const QString &text, const QTextOption &option);

// Draws a label's text into its box on screen, from the box's right edge when
// it reads right to left and from its left edge otherwise.
void DrawLabelText(QPainter &painter, const QRectF &box, const QString &text, const QFont &font,
                   const QColor &color, bool rightToLeft);
