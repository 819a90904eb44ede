#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QImage>
#include <QPointF>
#include <QPageLayout>
#include <QString>

#include <memory>

class QPainter;
class QPrinter;

// The printing half of the report engine. A report page goes to paper as one
// page of exactly its width across and its length down, margins 0, with only
// its labels on it: the pictures on the page are there for the screen.

// A page to print: its width across and length down in millimetres, how it
// is handed to the printer, and the pixels per inch its texts are placed in.
struct PageFrame
{
    double width = 0;
    double length = 0;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double ppi = 96;
};

// The layout handed to the printer. A landscape page is the same page turned
// onto a medium of length x width, so what is painted is still width x length.
QPageLayout ReportPageLayout(const PageFrame &page);

// One line of text on a page, in design-page pixels: its box, and the edge
// of the box it is drawn from whatever the device's font metrics.
struct ReportText
{
    QString text;
    QFont font; // as on screen
    QColor color;
    QRect box;
    bool fromRight = false;
    bool rightToLeft = false;
    QColor background; // none when invalid
};

// A label's screen font as it is set on paper: a font sized in screen pixels
// becomes the same height in points, so a text is as large on paper as on the
// page shown at 100 %.
QFont PaperFont(const QFont &font, double ppi);

// Paints the texts, `unitsPerPixel` device units to one design-page pixel.
// A text starts at its box's left edge, or ends at its right edge when it is
// right-anchored, whatever the device's font metrics. Without `backgrounds`
// the texts' backgrounds are left out, as over a picture of the paper, where
// white is no ink.
void PaintReportTexts(QPainter &painter, const QList<ReportText> &texts, const PageFrame &page,
                      double unitsPerPixel, bool backgrounds = true);

// Pages of one size and orientation handed to a printer as one job, one
// copy, no dialog. `offset` (millimetres, right and down) moves everything
// drawn, texts and a proof's picture alike, never the page itself: it makes
// up for where a printer feeds the paper.
class ReportPrintJob
{
public:
    explicit ReportPrintJob(std::unique_ptr<QPrinter> printer, QPointF offset = {});
    ~ReportPrintJob();
    ReportPrintJob(const ReportPrintJob &) = delete;
    ReportPrintJob &operator=(const ReportPrintJob &) = delete;

    // The page's texts; with a picture, the picture first, stretched over
    // the whole page and moved by the offset as the texts are, so that a
    // proof shows the texts where they fall on the form. False when the
    // printer cannot take the page.
    bool addPage(const PageFrame &page, const QList<ReportText> &texts, const QImage &picture = {});
    // A new page of the report page's size and orientation to draw on
    // freely, in device units (unitsPerMillimetre() to the millimetre) from
    // its top left corner, the offset applied; null when the printer cannot
    // take it. Valid until the next page. Not scaled to millimetres, so that
    // fonts keep their sizes in points.
    QPainter *beginPage(const PageFrame &page);
    // Hands the pages over. False when the printer did not take them.
    bool finish();
    int pages() const { return m_pages; }
    double unitsPerMillimetre() const;

private:
    bool startPage(const PageFrame &page);

    std::unique_ptr<QPrinter> m_printer;
    QPointF m_offset;
    std::unique_ptr<QPainter> m_painter;
    int m_pages = 0;
    bool m_failed = false;
};

// A printer for the installed printer of that name, or for a PDF file; null
// when there is no such printer.
std::unique_ptr<QPrinter> PrinterNamed(const QString &printerName);
std::unique_ptr<QPrinter> PdfPrinter(const QString &file);
