/*
 * Turns a ReportPage's millimetre values into an on-screen box, and the page into what printing
 * needs. Writing the width or the length, or the zoom, calls resizeBox, which recomputes the pixel
 * size and emits boxResized. The free functions read the page through FrameOf and ReportTextsOf.
 * Screen painting, printing and PDF output therefore take the same frame and the same per-line
 * texts from the page's visible ReportLabel children.
 */
#include "windows/widgets/reportpage.h"

#include "windows/widgets/reportlabel.h"

#include <QPainter>
#include <QPrinter>
#include <QWidget>

#include <algorithm>
#include <cmath>

static_assert(kMostPixels == QWIDGETSIZE_MAX, "a page is never larger than a widget may be");

ReportPage::ReportPage(QWidget *parent)
    : QWidget(parent)
{
    // The PPI is read once here, so a later change of the screen's DPI does not alter the page's
    // pixel size.
    m_ppi = logicalDpiX();
    setAutoFillBackground(false);
    resizeBox();
}

void ReportPage::setPageValue(int index, double millimetres)
{
    // std::array::at throws std::out_of_range for an index outside the seven values.
    m_values.at(index) = millimetres;
    // Only the width and the length change the box; margins and column space are stored without a
    // resize.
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
    // Negative sizes are clamped to 0 pixels. For example, 210 mm at 96 PPI and 100% zoom is 210 x
    // 96 / 25.4 ≈ 793.7, so the box is 794 pixels wide.
    resize(std::max(0, PixelsFor(m_values[Width], m_ppi, m_zoom)),
           std::max(0, PixelsFor(m_values[Length], m_ppi, m_zoom)));
    Q_EMIT boxResized();
}

void ReportPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(160, 160, 160));
    // The frame is drawn one pixel in from the right and the bottom so that it stays inside
    // rect(); clientRect() leaves exactly this line out.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

PageFrame FrameOf(const ReportPage &page)
{
    return {page.pageValue(ReportPage::Width), page.pageValue(ReportPage::Length), page.orientation(), page.ppi()};
}

QPageLayout ReportPageLayout(const ReportPage &page)
{
    return ReportPageLayout(FrameOf(page));
}

QList<ReportText> ReportTextsOf(const ReportPage &page)
{
    QList<ReportText> texts;
    // Only direct children are read, so a label nested inside another widget is not included;
    // hidden labels are skipped.
    for (const ReportLabel *label : page.findChildren<ReportLabel *>(Qt::FindDirectChildrenOnly)) {
        if (label->isHidden())
            continue;
        const QStringList lines = label->lines();
        const QList<QRect> boxes = label->lineBoxes();
        for (int i = 0; i < lines.size(); ++i) {
            // Each line becomes its own text with its own box, so a fitted label on three lines
            // gives three texts.
            texts.append({lines[i], label->shownFont(), label->color(), boxes[i], label->keepsRightEdge(),
                          label->readsRightToLeft(), label->background()});
        }
    }
    return texts;
}

void PaintReportLabels(QPainter &painter, const ReportPage &page, double unitsPerPixel, bool backgrounds)
{
    PaintReportTexts(painter, ReportTextsOf(page), FrameOf(page), unitsPerPixel, backgrounds);
}

bool PrintReport(const ReportPage &page, std::unique_ptr<QPrinter> printer, QPointF offset, const QImage &picture)
{
    ReportPrintJob job(std::move(printer), offset);
    // Because of the &&, finish() is not called when addPage fails, and the result is then false.
    return job.addPage(FrameOf(page), ReportTextsOf(page), picture) && job.finish();
}

bool PrintReportToPdf(const ReportPage &page, const QString &file, const QImage &picture)
{
    // A zero offset is passed, and PdfPrinter gives the printer for the file.
    return PrintReport(page, PdfPrinter(file), {}, picture);
}
