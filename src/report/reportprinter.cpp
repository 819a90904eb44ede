#include "report/reportprinter.h"

#include "report/textmetrics.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextOption>

#include <cmath>

QPageLayout ReportPageLayout(const PageFrame &page)
{
    const double width = page.width;
    const double length = page.length;
    const bool landscape = page.orientation == QPageLayout::Landscape;
    // ExactMatch: a cheque a millimetre off a standard paper stays a cheque.
    const QPageSize medium(landscape ? QSizeF(length, width) : QSizeF(width, length), QPageSize::Millimeter,
                           QString(), QPageSize::ExactMatch);
    QPageLayout layout(medium, page.orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

QFont PaperFont(const QFont &font, double ppi)
{
    QFont paper = font;
    if (font.pixelSize() > 0)
        paper.setPointSizeF(font.pixelSize() * 72.0 / ppi);
    return paper;
}

void PaintReportTexts(QPainter &painter, const QList<ReportText> &texts, const PageFrame &page,
                      double unitsPerPixel, bool backgrounds)
{
    const auto boxOf = [unitsPerPixel](const ReportText &text) {
        return QRectF(text.box.x() * unitsPerPixel, text.box.y() * unitsPerPixel,
                      text.box.width() * unitsPerPixel, text.box.height() * unitsPerPixel);
    };
    // Every background before any text: where boxes overlap, a label's
    // background must not wipe out a neighbour's text.
    for (const ReportText &text : texts) {
        if (backgrounds && text.background.isValid())
            painter.fillRect(boxOf(text), text.background);
    }
    // Room enough that no text is clipped by its box.
    const double room = 2.0 * (page.width + page.length) / 25.4 * page.ppi * unitsPerPixel;
    for (const ReportText &text : texts) {
        if (text.text.isEmpty())
            continue;
        const QRectF box = boxOf(text);
        const QRectF textBox = text.fromRight ? QRectF(box.right() - room, box.top(), room, room)
                                              : QRectF(box.left(), box.top(), room, room);
        // Absolute: for right-to-left text Qt would otherwise read "right" as the start.
        QTextOption option(Qt::AlignTop | Qt::AlignAbsolute | (text.fromRight ? Qt::AlignRight : Qt::AlignLeft));
        option.setTextDirection(text.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        option.setWrapMode(QTextOption::NoWrap);
        painter.setFont(PaperFont(text.font, page.ppi));
        painter.setPen(text.color);
        DrawTextLine(painter, textBox, text.text, option);
    }
}

namespace {

// Gives the printer the page of the layout, or says it cannot. Qt's Windows
// printer refuses a whole layout whose size is not one of the driver's own
// papers, as a cheque's never is, yet takes the same size through
// setPageSize when the driver accepts sizes of the user's; the margins the
// printer needs are left to it, since full-page mode measures every place
// from the paper's corner whatever the margins.
bool TakePageLayout(QPrinter &printer, const QPageLayout &layout)
{
    printer.setFullPage(true);
    if (printer.setPageLayout(layout))
        return true;
    if (!printer.setPageSize(layout.pageSize()) || !printer.setPageOrientation(layout.orientation()))
        return false;
    printer.setPageMargins(layout.margins(), layout.units());
    const QSizeF wanted = layout.fullRect(QPageLayout::Millimeter).size();
    const QSizeF taken = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    return std::abs(wanted.width() - taken.width()) < 0.5 && std::abs(wanted.height() - taken.height()) < 0.5;
}

} // namespace

ReportPrintJob::ReportPrintJob(std::unique_ptr<QPrinter> printer, QPointF offset)
    : m_printer(std::move(printer)), m_offset(offset)
{
}

ReportPrintJob::~ReportPrintJob()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

double ReportPrintJob::unitsPerMillimetre() const
{
    return m_printer->resolution() / 25.4;
}

bool ReportPrintJob::startPage(const PageFrame &page)
{
    if (m_failed || !m_printer)
        return false;
    if (!m_painter) {
        m_printer->setCopyCount(1);
        m_painter = std::make_unique<QPainter>();
        if (!TakePageLayout(*m_printer, ReportPageLayout(page)) || !m_painter->begin(m_printer.get())) {
            m_failed = true;
            return false;
        }
    } else if (!m_printer->newPage()) {
        m_failed = true;
        return false;
    }
    m_painter->resetTransform();
    ++m_pages;
    return true;
}

bool ReportPrintJob::addPage(const PageFrame &page, const QList<ReportText> &texts, const QImage &picture)
{
    if (!startPage(page))
        return false;
    QPainter &painter = *m_painter;
    const double perMm = unitsPerMillimetre();
    // The picture moves with the texts: held against a blank cheque, a proof
    // must show each text where the cheque will have it, inside its box.
    painter.translate(m_offset * perMm);
    if (!picture.isNull())
        painter.drawImage(QRectF(0, 0, page.width * perMm, page.length * perMm), picture);
    PaintReportTexts(painter, texts, page, m_printer->resolution() / page.ppi, picture.isNull());
    return true;
}

QPainter *ReportPrintJob::beginPage(const PageFrame &page)
{
    if (!startPage(page))
        return nullptr;
    m_painter->translate(m_offset * unitsPerMillimetre());
    return m_painter.get();
}

bool ReportPrintJob::finish()
{
    if (m_failed || !m_painter)
        return false;
    return m_painter->end();
}

std::unique_ptr<QPrinter> PrinterNamed(const QString &printerName)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!printer->isValid())
        return nullptr;
    return printer;
}

std::unique_ptr<QPrinter> PdfPrinter(const QString &file)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    return printer;
}
