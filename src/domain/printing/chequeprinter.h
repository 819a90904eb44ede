#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

class ReportPrintJob;
struct ChequePage;

// Where the program's pages go: the printer chosen on this machine (the
// system's default unless another was picked), with its offset, or a PDF
// file set in its place. One for the program; the print form shows each
// page it is given.
class ChequePrinter
{
public:
    static ChequePrinter &instance();
    // As at start-up: no PDF file, nothing printed, nobody told.
    void startOver() { *this = ChequePrinter(); }

    // Where the next page goes: the PDF file when one is set, else the
    // printer chosen on this machine; empty when there is none.
    QString destination() const;
    // Where the last job went: a printer's name, or the PDF file.
    QString lastDestination() const { return m_lastDestination; }
    void setOutputFile(const QString &pdfFile) { m_outputFile = pdfFile; }
    QString outputFile() const { return m_outputFile; }

    // A job on the destination with its offset; it prints nothing when
    // there is no printer.
    std::unique_ptr<ReportPrintJob> openJob();
    // One page, once, with the picture under it when one is given (a proof
    // on plain paper). False when nothing was printed.
    bool print(const ChequePage &page, const QImage &picture = {});
    // Single pages handed over since start-up.
    int pagesPrinted() const { return m_printed; }

    // Told of every page printed or prepared, to show it.
    void setPageShown(std::function<void(const ChequePage &)> shown) { m_shown = std::move(shown); }
    void show(const ChequePage &page) const;

private:
    QString m_outputFile;
    QString m_lastDestination;
    int m_printed = 0;
    std::function<void(const ChequePage &)> m_shown;
};
