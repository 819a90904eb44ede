/*
 * Prints one cheque interactively and records it. PrintChequeOnce reads the cheque by its code,
 * then refuses or asks the user before anything goes to the printer. It fills the designer to warn
 * of items off the page, prints through the template, and writes a print record only after a
 * printer took the page. Each stop after the refusal sets the attempt's outcome, and every
 * question defaults to No. PrintedLine turns a finished attempt into a one-line message.
 */
#include "print/chequeprinting.h"

#include "app/apperror.h"
#include "app/database.h"
#include "app/forms.h"
#include "print/chequetexts.h"
#include "print/frm_printcheque.h"
#include "print/printerchoice.h"
#include "print/printjob.h"
#include "print/printregister.h"
#include "templates/frm_chequedesign.h"
#include "ui/frm_dlg.h"
#include "ui/formstyle.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kError = u"خطا"_s;
const QString kQuestion = u"سؤال"_s;

// False when the user would rather not print: the register holds the cheque,
// or cannot be read to tell.
bool firstPrintOrAgreed(Query &q, qint64 code)
{
    PastPrints past;
    try {
        // A register that cannot be read is not taken as "never printed": the user is asked, with
        // the error shown and No as the default.
        past = FindPastPrints(q, code);
    } catch (const AppError &e) {
        return ShowDlg(4, kQuestion,
                       u"دفتر چاپ خوانده نشد، پس معلوم نیست این چک پیش از این چاپ شده است یا نه. آیا چاپ شود؟\n"_s
                           + e.message(),
                       DefaultAnswer::No)
            == u"ok"_s;
    }
    // No earlier print: go ahead without a question.
    if (past.count == 0)
        return true;
    // The question names the last time and printer, and adds the total count only when there were
    // two or more prints.
    return ShowDlg(4, kQuestion,
                   u"این چک پیش از این چاپ شده است: آخرین بار %1 با چاپگر «%2»%3. آیا دوباره چاپ شود؟"_s
                       .arg(SolarDateTimeText(past.last), Isolated(past.lastPrinter),
                            past.count > 1 ? u" (%1 بار در همه)"_s.arg(past.count) : QString()),
                   DefaultAnswer::No)
        == u"ok"_s;
}

} // namespace

PrintAttempt PrintChequeOnce(qint64 chequeId, const QString &title, qint64 code, Query &q)
{
    PrintAttempt attempt;
    // The shared query is closed and cleared before the cheque's statement is added, so rows from
    // an earlier statement do not mix in.
    q.close();
    q.clear();
    q.add(ChequeByCodeStatement(code));
    q.open();
    // Read while the cheque's row is the current one. q is handed to FindPastPrints and
    // RegisterPrint later.
    const QVariant amount = FieldOrNull(q, u"mablaghch"_s);
    const ChequeTexts texts = TextsOfCheque(q);
    attempt.chequeNumber = FieldOrNull(q, u"shoomarehch"_s).toString();
    // A refused cheque returns with the attempt's default outcome and nothing printed.
    if (!texts.printable()) {
        ShowDlg(0, kError, texts.refusal);
        return attempt;
    }
    // A caution only asks; any answer other than ok declines.
    if (!texts.caution.isEmpty()
        && ShowDlg(4, kQuestion, texts.caution + u" آیا چاپ شود؟"_s, DefaultAnswer::No) != u"ok"_s) {
        attempt.outcome = PrintAttempt::Declined;
        return attempt;
    }
    if (!firstPrintOrAgreed(q, code)) {
        attempt.outcome = PrintAttempt::Declined;
        return attempt;
    }
    // Checked before the designer is filled, so with no printer there is no designer work and no
    // off-page warning.
    if (frm_PrintCheque->destination().isEmpty()) {
        ShowDlg(0, kError, PrinterChoice::NothingPrintedMessage(QString()));
        attempt.outcome = PrintAttempt::NoPrinter;
        return attempt;
    }

    // Items of the filled cheque that fall off its page are said once.
    FillDesignerWithCheque(chequeId, code);
    frm_ChequeDesign->warnOffThePage();

    // PrintChequeWithTemplate goes through the same print form, so lastDestination afterwards
    // names where this page went.
    const bool printed = PrintChequeWithTemplate(chequeId, code);
    attempt.destination = frm_PrintCheque->lastDestination();
    if (!printed) {
        ShowDlg(0, kError, PrinterChoice::NothingPrintedMessage(attempt.destination));
        attempt.outcome = PrintAttempt::NotTaken;
        return attempt;
    }
    attempt.outcome = PrintAttempt::Printed;

    // Only now: the register holds what is on paper, nothing else.
    try {
        // A failure here leaves the outcome at Printed; only a message tells the user.
        RegisterPrint(q, NewPrintRecord(code, attempt.chequeNumber, amount.toDouble(), chequeId, title,
                                        attempt.destination));
    } catch (const AppError &e) {
        // The cheque is on paper: the user must know it is not on record.
        ShowDlg(0, kError, u"چک با چاپگر «%1» چاپ شد، اما در دفتر چاپ ثبت نشد.\n"_s.arg(Isolated(attempt.destination))
                               + e.message());
    }
    return attempt;
}

QString PrintedLine(const PrintAttempt &attempt)
{
    return u"چک شماره %1 به چاپگر «%2» داده شد."_s.arg(Isolated(attempt.chequeNumber), Isolated(attempt.destination));
}
