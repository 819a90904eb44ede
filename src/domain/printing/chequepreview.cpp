/*
 * Reads the cheque `code`, with `typed` put over its stored national ID and purpose when given,
 * writes out its texts and, when there is a template, lays out the page a print would make. It
 * keeps one refusal: the texts' own first, else the page's. Only when neither refuses does it
 * gather a notice from a missing picture, the texts' caution and the cheque's print state. Any
 * AppError on the way leaves an empty preview holding only a refusal.
 */
#include "domain/printing/chequepreview.h"

#include "data/apperror.h"
#include "domain/cheques/chequetexts.h"
#include "domain/cheques/storedcheque.h"
#include "domain/printing/printclaim.h"
#include "domain/templates/templatestore.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

QString ChequePreview::stateLine(int chequesTogether) const
{
    // The refusal wins; PreviewCheque gathers a notice only when there is no refusal.
    const QString line = refusal.isEmpty() ? notice : refusal;
    if (chequesTogether <= 1)
        return line;
    // For 3 cheques with an empty line this is the count sentence alone; with a line, that
    // sentence, a space, then the first cheque's line.
    return u"%1 چک با هم چاپ می شوند؛ پیش نمایش، چک اول است."_s.arg(chequesTogether)
        + (line.isEmpty() ? QString() : u" "_s + line);
}

ChequePreview PreviewCheque(Query &q, qint64 code, const std::optional<TemplateRecord> &record, double ppi,
                            const std::optional<SayadFields> &typed, const QString &pictureMissing)
{
    ChequePreview preview;
    try {
        StoredCheque cheque = ReadCheque(q, code);
        if (typed)
            cheque.sayad = *typed;
        const ChequeTexts texts = cheque.texts();
        preview.read = true;
        preview.pdfName = PdfFileName(cheque.number.toString(), texts.digitDate);
        preview.refusal = texts.refusal;
        // The page the print would make; a text that does not fit refuses
        // it here, before any paper.
        if (record) {
            preview.page = MakeChequePage(*record, texts, ppi);
            // The texts' refusal is kept when set, so the page's refusal only fills an empty one.
            if (preview.refusal.isEmpty())
                preview.refusal = preview.page->refusal();
        }
        if (preview.refusal.isEmpty()) {
            QStringList said;
            if (!pictureMissing.isEmpty())
                said << pictureMissing;
            if (!texts.caution.isEmpty())
                said << texts.caution;
            // The print state is read only when the cheque may print, so a refused one shows no
            // claim or earlier print.
            const PrintState state = FindPrintState(q, code);
            if (state.claims.printingNow)
                said << PrintingElsewhereMessage(*state.claims.printingNow) + u'.';
            if (const QString before = PrintedBeforeText(state); !before.isEmpty())
                said << before + u'.';
            preview.notice = said.join(u' ');
        }
    } catch (const AppError &e) {
        // Nothing of a cheque shown before may stay on show, nor be printed.
        preview = ChequePreview();
        preview.refusal = u"چاپ نمی شود — چک از پایگاه داده خوانده نشد: "_s + e.message();
    }
    return preview;
}

QString PdfFileName(const QString &chequeNumber, const QString &date)
{
    // Only what every file system takes: "1403/07/15" becomes 1403-07-15.
    QString name = u"cheque"_s;
    for (const QString &part : {chequeNumber.trimmed(), date.trimmed()}) {
        if (part.isEmpty())
            continue;
        QString safe = part;
        // Each forbidden character, space or control character becomes '-', one for one, so " 970
        // 640 " trims to "970 640" and becomes "970-640".
        for (QChar &c : safe) {
            if (u"\\/:*?\"<>|"_s.contains(c) || c.isSpace() || c.unicode() < 32)
                c = u'-';
        }
        name += u'-' + safe;
    }
    return name + u".pdf"_s;
}
