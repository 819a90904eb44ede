/*
 * Measures and draws one-line report texts so that their vertical placement follows the Windows
 * font metrics on every system. WindowsEms reads the ascent and descent from the font's OS/2 table
 * once per family and style. LineMetricsOf scales these to pixels, falling back to Qt's metrics
 * when the table gives none. TextExtent and DrawTextLine use those metrics to size and place a
 * line. ReportLabel refits its geometry whenever its text or font changes, and paints through
 * DrawLabelText.
 */
#include "report/reportlabel.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>
#include <QtEndian>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// A font's ascent and descent in ems as Windows reads them, from the font's
// OS/2 table; zero where the table is missing.
std::pair<double, double> WindowsEms(const QFont &font)
{
    // Cache keyed by family and style name. A font with no usable table is cached as zeros too, so
    // each key is read only once.
    static QHash<QString, std::pair<double, double>> known;
    const QRawFont raw = QRawFont::fromFont(font);
    const QString key = raw.familyName() + u'|' + raw.styleName();
    if (const auto found = known.constFind(key); found != known.cend())
        return *found;
    std::pair<double, double> ems{0, 0};
    const QByteArray os2 = raw.fontTable("OS/2");
    // The table must hold at least 78 bytes for both unsigned big-endian 16-bit reads at 74 and
    // 76; dividing by units per em gives ems.
    if (os2.size() >= 78 && raw.unitsPerEm() > 0) {
        const auto *data = reinterpret_cast<const uchar *>(os2.constData());
        ems = {qFromBigEndian<quint16>(data + 74) / raw.unitsPerEm(), qFromBigEndian<quint16>(data + 76) / raw.unitsPerEm()};
    }
    known.insert(key, ems);
    return ems;
}

} // namespace

LineMetrics LineMetricsOf(const QFont &font, const QPaintDevice *device)
{
    const QFontMetricsF metrics = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    const auto [ascent, descent] = WindowsEms(font);
    // A zero ascent means no table value was read, so Qt's own metrics are used.
    if (ascent <= 0)
        return {metrics.ascent(), metrics.descent()};
    // Ems become pixels at the font's pixel size, or at its point size scaled by the device's DPI:
    // 12 pt at 96 dpi is a 16-pixel em.
    const double em = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * metrics.fontDpi() / 72.0;
    return {ascent * em, descent * em};
}

ReportLabel::ReportLabel(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_font = font();
    // Fitted once at construction, so even a label with no text has a line's size.
    fit();
}

QSize ReportLabel::TextExtent(const QString &text, const QFont &font, const QPaintDevice *device)
{
    const QFontMetricsF metrics = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    const QString measured = text.isEmpty() ? u" "_s : text;
    const LineMetrics line = LineMetricsOf(font, device);
    // Width is the font's advance and height is the Windows ascent plus descent, each rounded up.
    // E.g. 0.9 and 0.2 ems at 16 px gives ceil(17.6) = 18.
    return QSize(int(std::ceil(metrics.horizontalAdvance(measured))), int(std::ceil(line.ascent + line.descent)));
}

bool ReportLabel::keepsRightEdge() const
{
    if (m_bidi == BidiMode::RightToLeft)
        return m_alignment == TextAlignment::Left;
    return m_alignment == TextAlignment::Right;
}

void ReportLabel::fit()
{
    const QSize extent = TextExtent(m_text, m_font, this);
    if (keepsRightEdge()) {
        // The right edge is computed in 64 bits so a far-out position does not overflow. E.g. x
        // 380, width 120 and a new text 150 wide puts x at 350.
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
    fit();
}

void ReportLabel::setLabelFont(const QFont &font)
{
    m_font = font;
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
    // Any mode other than LeftToRight sets the widget's layout direction to right to left.
    setLayoutDirection(readsRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    update();
}

void ReportLabel::setTextAlignment(TextAlignment alignment)
{
    // A new alignment only repaints; the geometry follows the new edge rule at the next fit.
    m_alignment = alignment;
    update();
}

void ReportLabel::setBackground(const QColor &color)
{
    m_background = color;
    // An invalid colour makes the label transparent again.
    setAttribute(Qt::WA_TranslucentBackground, !color.isValid());
    update();
}

void ReportLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_background.isValid())
        painter.fillRect(rect(), m_background);
    DrawLabelText(painter, rect(), m_text, m_font, m_color, readsRightToLeft());
}

void DrawLabelText(QPainter &painter, const QRectF &box, const QString &text, const QFont &font,
                   const QColor &color, bool rightToLeft)
{
    painter.setFont(font);
    painter.setPen(color);
    // AlignAbsolute stops left and right from flipping with the direction, so right-to-left text
    // is really drawn from the box's right edge.
    QTextOption option(Qt::AlignTop | Qt::AlignAbsolute | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft));
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    DrawTextLine(painter, box, text, option);
}

void DrawTextLine(QPainter &painter, const QRectF &box, const QString &text, const QTextOption &option)
{
    QTextLayout layout(text, painter.font(), painter.device());
    // The font's own advances, not those a system rounds for its screen or
    // printer: Windows' and FreeType's roundings part a long line by a
    // tenth of a millimetre on paper.
    QTextOption designed = option;
    designed.setUseDesignMetrics(true);
    layout.setTextOption(designed);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // When no line can be made, nothing is drawn.
    if (!line.isValid()) {
        layout.endLayout();
        return;
    }
    // The line gets the box's width, so right alignment lands on the box's right edge.
    line.setLineWidth(box.width());
    layout.endLayout();
    const double ascent = LineMetricsOf(painter.font(), painter.device()).ascent;
    // Keeps the baseline at the top plus the font's own ascent, whatever a taller fallback does to
    // line.ascent(). E.g. ascent 15 and line ascent 18 draws at top − 3, leaving the baseline 15
    // below the top.
    line.draw(&painter, QPointF(box.left(), box.top() + ascent - line.ascent()));
}
