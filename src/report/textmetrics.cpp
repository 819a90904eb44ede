/*
 * Measures and draws single lines of text so that a label sits the same on screen and on paper.
 * LineMetricsOf takes ascent and descent from the font's Windows metrics, which WindowsEms caches
 * per font, and falls back to Qt's metrics. TextExtent and DrawTextLine both use it, so a box's
 * height and the baseline drawn in that box agree. TextLineWidth takes the widest of three
 * measures, and DrawLabelText is DrawTextLine with the alignment chosen by reading direction.
 */
#include "report/textmetrics.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>
#include <QtEndian>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// A font's ascent and descent in ems as Windows reads them, from the font's
// OS/2 table; zero where the table is missing.
std::pair<double, double> WindowsEms(const QFont &font)
{
    // Ems do not depend on size, so one entry per family and style serves every size. Zeros are
    // cached too, so a font without the table is not read again.
    static QHash<QString, std::pair<double, double>> known;
    const QRawFont raw = QRawFont::fromFont(font);
    const QString key = raw.familyName() + u'|' + raw.styleName();
    if (const auto found = known.constFind(key); found != known.cend())
        return *found;
    std::pair<double, double> ems{0, 0};
    const QByteArray os2 = raw.fontTable("OS/2");
    // Bytes 74 to 77 hold the two big-endian 16-bit values, so the table needs at least 78 bytes.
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
    // A zero ascent, from a missing table, falls back to Qt's own metrics for the device.
    if (ascent <= 0)
        return {metrics.ascent(), metrics.descent()};
    // The em is in device pixels: the pixel size if set, otherwise points times dpi over 72. For
    // example, 12 pt at 96 dpi gives 16 px, and an ascent of 0.9 em gives 14.4 px.
    const double em = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * metrics.fontDpi() / 72.0;
    return {ascent * em, descent * em};
}

QSize TextExtent(const QString &text, const QFont &font, const QPaintDevice *device)
{
    const QFontMetricsF metrics = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    const QString measured = text.isEmpty() ? u" "_s : text;
    const LineMetrics line = LineMetricsOf(font, device);
    // Ceilings keep the box at least as large as the text; a width of 40.2 becomes 41.
    return QSize(int(std::ceil(metrics.horizontalAdvance(measured))), int(std::ceil(line.ascent + line.descent)));
}

double TextLineWidth(const QString &text, const QFont &font)
{
    // Lays out one unwrapped line with design metrics, as DrawTextLine does. An invalid line
    // counts as width 0.
    const auto laidOut = [&text](const QFont &f) {
        QTextLayout layout(text, f);
        QTextOption option;
        option.setUseDesignMetrics(true);
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        const double width = line.isValid() ? line.naturalTextWidth() : 0;
        layout.endLayout();
        return width;
    };
    // Paper as a printer sets it: at 1200 dots per inch, where a size in
    // points is whole enough; a screen rounds it to its pixels.
    static const QImage paper = [] {
        QImage device(1, 1, QImage::Format_ARGB32);
        // 47244 dots per metre times 0.0254 is about 1200 dots per inch.
        device.setDotsPerMeterX(47244);
        device.setDotsPerMeterY(47244);
        return device;
    }();
    const QFontMetricsF screen(font);
    QFont printed = font;
    // A 16 px font at 96 dpi becomes 12 pt, so paper measures the same height the screen shows.
    if (font.pixelSize() > 0)
        printed.setPointSizeF(font.pixelSize() * 72.0 / screen.fontDpi());
    const QFontMetricsF onPaper(printed, &paper);
    // Scales back to screen pixels: an advance of 500 at 1200 dpi gives 500 × 96 / 1200 = 40.
    const double paperWidth = onPaper.horizontalAdvance(text) * screen.fontDpi() / onPaper.fontDpi();
    return std::max({screen.horizontalAdvance(text), laidOut(font), paperWidth});
}

void DrawLabelText(QPainter &painter, const QRectF &box, const QString &text, const QFont &font,
                   const QColor &color, bool rightToLeft)
{
    painter.setFont(font);
    painter.setPen(color);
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
    if (!line.isValid()) {
        layout.endLayout();
        return;
    }
    // Giving the line the box's width lets right alignment put the text's end on the box's right
    // edge.
    line.setLineWidth(box.width());
    layout.endLayout();
    const double ascent = LineMetricsOf(painter.font(), painter.device()).ascent;
    // Moves the line so its baseline is at the box top plus the painter font's own ascent. If that
    // ascent is 13 and a taller fallback makes the layout's ascent 16, the line is drawn 3 above
    // the top and its baseline lands at top + 13.
    line.draw(&painter, QPointF(box.left(), box.top() + ascent - line.ascent()));
}
