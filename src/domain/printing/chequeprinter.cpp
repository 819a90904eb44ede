/*
 * One shared printer for cheque pages. `print` first hands the page to the `m_shown` callback. It
 * then opens a job toward the output file when one is set, else toward the chosen printer, adds
 * the single page and finishes. `openJob` keeps the destination it used in `m_lastDestination`,
 * and each page that is both added and finished is counted in `m_printed`.
 */
#include "domain/printing/chequeprinter.h"

#include "domain/printing/chequepage.h"
#include "domain/printing/printerchoice.h"
#include "report/reportprinter.h"

#include <QPrinter>

ChequePrinter &ChequePrinter::instance()
{
    static ChequePrinter printer;
    return printer;
}

QString ChequePrinter::destination() const
{
    return m_outputFile.isEmpty() ? PrinterChoice::effective() : m_outputFile;
}

std::unique_ptr<ReportPrintJob> ChequePrinter::openJob()
{
    m_lastDestination = destination();
    // A set output file wins over the printer choice; an empty choice gives the job no printer.
    std::unique_ptr<QPrinter> printer = !m_outputFile.isEmpty() ? PdfPrinter(m_outputFile)
                                      : m_lastDestination.isEmpty() ? nullptr
                                                                    : PrinterNamed(m_lastDestination);
    // The offset is looked up by the destination's name, a file's included.
    return std::make_unique<ReportPrintJob>(std::move(printer), PrinterChoice::offset(m_lastDestination));
}

bool ChequePrinter::print(const ChequePage &page, const QImage &picture)
{
    show(page);
    const std::unique_ptr<ReportPrintJob> job = openJob();
    // `finish` runs only after `addPage` succeeds.
    const bool printed = job->addPage(page.frame, page.reportTexts(), picture) && job->finish();
    if (printed)
        ++m_printed;
    return printed;
}

void ChequePrinter::show(const ChequePage &page) const
{
    // With no callback set, nothing is shown.
    if (m_shown)
        m_shown(page);
}
