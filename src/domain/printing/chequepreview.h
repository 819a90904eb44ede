#pragma once

#include "domain/cheques/sayadfields.h"
#include "domain/printing/chequepage.h"

#include <QString>

#include <optional>

class Query;
struct TemplateRecord;

// What the template list shows of a cheque before it is printed: the page
// the print would make, why it will not print, and what is worth knowing
// before paper when it will.
struct ChequePreview
{
    // None when the cheque could not be read, or there is no template.
    std::optional<ChequePage> page;
    QString refusal; // why it will not print; empty when it may
    QString notice; // a missing picture, cautions, a print elsewhere or before
    QString pdfName; // what a PDF of it is called at first
    bool read = false; // the cheque was read

    // The line over the preview: the refusal, else the notice; for several
    // cheques printed together, that first, then the first cheque's line.
    QString stateLine(int chequesTogether) const;
};

// The preview of the cheque `code` on `record` at `ppi`. `typed` stands for
// the cheque's stored national ID and purpose when given (what is typed
// under a single cheque, checked as it is typed). `pictureMissing` says
// where the template's picture was looked for, when it was not found.
ChequePreview PreviewCheque(Query &q, qint64 code, const std::optional<TemplateRecord> &record, double ppi,
                            const std::optional<SayadFields> &typed, const QString &pictureMissing);

// The name a PDF of a cheque is offered under: its number and its date
// ("cheque-970640-1403-07-15.pdf"), with nothing a file name cannot hold.
QString PdfFileName(const QString &chequeNumber, const QString &date);
