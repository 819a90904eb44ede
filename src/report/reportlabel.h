#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QStringList>
#include <QWidget>

class QTextOption;

// The stored encodings of an item's reading direction and alignment.
enum class BidiMode { LeftToRight = 0, RightToLeft = 1, RightToLeftNoAlign = 2, RightToLeftReadingOnly = 3 };
enum class TextAlignment { Left = 0, Right = 1, Center = 2 };

// A text label on a report page that sizes itself to its text on one line (an
// empty text is measured as one blank), or to its text as fitted.
// When its text or font changes it keeps its right edge if its effective
// alignment is right, and its left edge otherwise, so a right-to-left item
// grows to the left; each line stands against the edge it keeps.
class ReportLabel : public QWidget
{
    Q_OBJECT

public:
    explicit ReportLabel(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    // One line, in the label's font.
    void setText(const QString &text);
    QFont labelFont() const { return m_font; }
    void setLabelFont(const QFont &font);
    // Shows the text as fitted to its field: in `font` (the label's own or
    // smaller), on its `lines`, each `lineStep` pixels below the one
    // before, the first `shift` pixels below the label's top so that a
    // smaller font keeps the line's baseline. The label's text and font
    // stay; a new text or font shows unfitted until fitted again.
    void setFitting(const QFont &font, const QStringList &lines, int lineStep, int shift);
    bool isFitted() const { return m_fitted; }
    // The font and lines as shown, and each line's box in the coordinates
    // of the label's parent.
    QFont shownFont() const { return m_fitted ? m_shownFont : m_font; }
    QStringList lines() const { return m_fitted ? m_lines : QStringList{m_text}; }
    QList<QRect> lineBoxes() const;
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    BidiMode bidiMode() const { return m_bidi; }
    void setBidiMode(BidiMode mode);
    TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(TextAlignment alignment);
    // Transparent unless a background colour is given.
    QColor background() const { return m_background; }
    void setBackground(const QColor &color);

    bool keepsRightEdge() const;
    bool readsRightToLeft() const { return m_bidi != BidiMode::LeftToRight; }
    // The box the label's text needs in a font: one line, a blank when empty.
    static QSize TextExtent(const QString &text, const QFont &font, const QPaintDevice *device = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void fit();

    QString m_text;
    QFont m_font;
    bool m_fitted = false;
    QFont m_shownFont;
    QStringList m_lines;
    int m_lineStep = 0;
    int m_shift = 0;
    QColor m_color = Qt::black;
    QColor m_background;
    BidiMode m_bidi = BidiMode::LeftToRight;
    TextAlignment m_alignment = TextAlignment::Left;
};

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
