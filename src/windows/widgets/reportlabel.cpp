/*
 * Keeps a report label's size and position tied to what it shows. Each setter stores its value and
 * then either refits the widget through fit() or only repaints. fit() measures the one unfitted
 * text, or the fitted lines in the shown font, and resizes from the edge the label keeps.
 * lineBoxes() places each shown line in parent coordinates, and paintEvent draws those same boxes,
 * so the screen matches what ReportTextsOf hands on for printing.
 */
#include "windows/widgets/reportlabel.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

ReportLabel::ReportLabel(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_font = font();
    fit();
}

bool ReportLabel::keepsRightEdge() const
{
    // Under right-to-left reading the sides swap, so here a Left alignment is the one that keeps
    // the right edge.
    if (m_bidi == BidiMode::RightToLeft)
        return m_alignment == TextAlignment::Left;
    return m_alignment == TextAlignment::Right;
}

QList<QRect> ReportLabel::lineBoxes() const
{
    QList<QRect> boxes;
    const QStringList shown = lines();
    const QFont font = shownFont();
    // Every line box has the height of an empty text in the shown font, so all lines measure alike
    // whatever their glyphs.
    const int height = TextExtent(QString(), font, this).height();
    for (int i = 0; i < shown.size(); ++i) {
        // Unfitted, the single line fills the label's whole width, which fit() has already set to
        // the text's extent.
        const int width = m_fitted ? TextExtent(shown[i], font, this).width() : this->width();
        const int left = keepsRightEdge() ? x() + this->width() - width : x();
        // Fitted lines start m_shift below the label's top and step down by m_lineStep: with shift
        // 3 and step 20, the third line stands at y() + 43.
        const int top = m_fitted ? y() + m_shift + i * m_lineStep : y();
        boxes.append(QRect(left, top, width, height));
    }
    return boxes;
}

void ReportLabel::fit()
{
    QSize extent = TextExtent(m_text, m_font, this);
    if (m_fitted) {
        int widest = 0;
        for (const QString &line : std::as_const(m_lines))
            widest = std::max(widest, TextExtent(line, m_shownFont, this).width());
        // The fitted height runs from the top to the bottom of the last line: with 3 lines, shift
        // 2, step 18 and line height 16 it is 2 + 36 + 16 = 54.
        extent = QSize(widest, m_shift + int(m_lines.size() - 1) * m_lineStep
                                   + TextExtent(QString(), m_shownFont, this).height());
    }
    if (keepsRightEdge()) {
        // Summed in 64 bits so that x plus width cannot overflow before the new left edge is taken
        // from it.
        const qint64 right = qint64(x()) + width();
        setGeometry(int(right - extent.width()), y(), extent.width(), extent.height());
    } else {
        resize(extent);
    }
    update();
}

void ReportLabel::setText(const QString &text)
{
    m_text = text;
    m_fitted = false;
    fit();
}

void ReportLabel::setFitting(const QFont &font, const QStringList &lines, int lineStep, int shift)
{
    // An empty list leaves the label unfitted, so it shows its own text in its own font.
    m_fitted = !lines.isEmpty();
    m_shownFont = font;
    m_lines = lines;
    m_lineStep = lineStep;
    // A negative shift counts as 0, so no line starts above the label's top.
    m_shift = std::max(0, shift);
    fit();
}

void ReportLabel::setLabelFont(const QFont &font)
{
    m_font = font;
    m_fitted = false;
    fit();
}

void ReportLabel::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void ReportLabel::setBidiMode(BidiMode mode)
{
    m_bidi = mode;
    // Every mode but LeftToRight reads right to left and sets the widget's layout direction to
    // match.
    setLayoutDirection(readsRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    update();
}

void ReportLabel::setTextAlignment(TextAlignment alignment)
{
    m_alignment = alignment;
    update();
}

void ReportLabel::setBackground(const QColor &color)
{
    m_background = color;
    // Without a valid colour the widget stays translucent and the page shows through it.
    setAttribute(Qt::WA_TranslucentBackground, !color.isValid());
    update();
}

void ReportLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_background.isValid())
        painter.fillRect(rect(), m_background);
    const QStringList shown = lines();
    const QList<QRect> boxes = lineBoxes();
    for (int i = 0; i < shown.size(); ++i)
        DrawLabelText(painter, boxes[i].translated(-pos()), shown[i], shownFont(), m_color, readsRightToLeft());
}
