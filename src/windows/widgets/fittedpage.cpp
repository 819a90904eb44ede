/*
 * Draws a report page scaled to fit the widget: a white ground, the picture stretched over the
 * client area from a cached pixmap, the labels through the report painter, and a grey frame. A red
 * notice from the picture is laid over the result. scale() and pageRect() give the factor and the
 * centred box that paintEvent draws in.
 */
#include "windows/widgets/fittedpage.h"

#include "report/reportprinter.h"
#include "windows/widgets/picturebox.h"
#include "windows/widgets/reportpage.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMargin = 8;

} // namespace

FittedPage::FittedPage(const ReportPage *page, const PictureBox *picture, QWidget *parent)
    : QWidget(parent), m_page(page), m_picture(picture)
{
}

double FittedPage::scale() const
{
    const QSize page = m_page->size();
    if (page.isEmpty())
        return 1;
    // The room leaves kMargin pixels on each side and is at least one pixel. Example: widget 400
    // wide, page 800 wide gives across = 384 / 800 = 0.48.
    const double across = double(std::max(1, width() - 2 * kMargin)) / page.width();
    const double down = double(std::max(1, height() - 2 * kMargin)) / page.height();
    // The 1.0 in the minimum keeps a small page at its own size.
    return std::min({1.0, across, down});
}

QRectF FittedPage::pageRect() const
{
    const double f = scale();
    const QSizeF size(m_page->width() * f, m_page->height() * f);
    // Whole pixels, so that the frame and the picture's edge stay sharp.
    return QRectF(std::floor((width() - size.width()) / 2), std::floor((height() - size.height()) / 2),
                  size.width(), size.height());
}

void FittedPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_page->size().isEmpty())
        return;
    const double f = scale();
    const QRectF box = pageRect();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(box.topLeft());
    // From here on, coordinates are design-page pixels.
    painter.scale(f, f);

    painter.fillRect(QRect(QPoint(0, 0), m_page->size()), Qt::white);
    const QRect client = m_page->clientRect();
    const QImage &image = m_picture->image();
    if (!image.isNull() && !client.isEmpty()) {
        // The picture at the size it shows, made again only when that
        // changes: cheque pictures are large, the shown size small.
        const QSize shown = (QSizeF(client.size()) * f * devicePixelRatioF()).toSize().expandedTo({1, 1});
        // cacheKey changes when the image is replaced, so a new picture of the same size is still
        // rescaled.
        if (m_scaled.size() != shown || m_scaledFrom != image.cacheKey()) {
            m_scaled = QPixmap::fromImage(image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            m_scaledFrom = image.cacheKey();
        }
        painter.drawPixmap(QRectF(client), m_scaled, QRectF(m_scaled.rect()));
    }
    PaintReportLabels(painter, *m_page, 1.0);
    painter.setPen(QPen(QColor(160, 160, 160), 0));
    painter.setBrush(Qt::NoBrush);
    // A cosmetic pen offset by half a pixel keeps the one-pixel frame on whole pixels inside the
    // page.
    painter.drawRect(QRectF(0.5, 0.5, m_page->width() - 1, m_page->height() - 1));

    if (!m_picture->notice().isEmpty()) {
        // The notice is drawn unscaled, in widget pixels inset 12 from the page box, so its text
        // keeps a readable size.
        painter.resetTransform();
        painter.setPen(QColor(170, 0, 0));
        painter.drawText(box.adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, m_picture->notice());
    }
}
