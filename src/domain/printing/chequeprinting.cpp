#include "domain/printing/chequeprinting.h"

#include "data/apperror.h"
#include "data/database.h"
#include "domain/cheques/chequetexts.h"
#include "domain/cheques/storedcheque.h"
#include "domain/printing/chequepage.h"
#include "domain/printing/chequeprinter.h"
#include "domain/printing/printclaim.h"
#include "domain/printing/printerchoice.h"
#include "domain/printing/printquestions.h"
#include "domain/printing/printregister.h"
#include "report/pageunits.h"
#include "wording/isolated.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// What the register says of the cheque, as one question's clause: when and
// where it was printed, and a print begun and never confirmed.
// False when the user would rather not print: the register holds the cheque,
// or cannot be read to tell. `state` receives what was read.
bool firstPrintOrAgreed(Query &q, qint64 code, PrintState &state, PrintQuestions &questions)
{
    try {
        state = FindPrintState(q, code);
    } catch (const AppError &e) {
        questions.tell(u"دفتر چاپ خوانده نشد، پس معلوم نیست این چک پیش از این چاپ شده است یا نه؛ چیزی چاپ نشد.\n"_s
                               + e.message());
        return false;
    }
    if (state.claims.printingNow) {
        questions.tell(PrintingElsewhereMessage(*state.claims.printingNow));
        return false;
    }
    if (state.known() == 0)
        return true;
    return questions.ask(PrintedBeforeText(state) + u". آیا دوباره چاپ شود؟"_s, true);
}

} // namespace

bool PrintChequeWithTemplate(Query &q, qint64 chequeId, qint64 code)
{
    const StoredCheque cheque = ReadCheque(q, code);
    return ChequePrinter::instance().print(ChequePageFor(q, chequeId, cheque, ScreenPpi()));
}

PrintAttempt PrintChequeOnce(qint64 chequeId, const QString &title, qint64 code, Query &q, PrintQuestions &questions)
{
    PrintAttempt attempt;
    const StoredCheque cheque = ReadCheque(q, code);
    const ChequeTexts texts = cheque.texts();
    attempt.chequeNumber = cheque.number.toString();
    if (!texts.printable()) {
        questions.tell(texts.refusal);
        return attempt;
    }
    if (!texts.caution.isEmpty()
        && !questions.ask(texts.caution + u" آیا چاپ شود؟"_s, true)) {
        attempt.outcome = PrintAttempt::Declined;
        return attempt;
    }
    PrintState state;
    if (!firstPrintOrAgreed(q, code, state, questions)) {
        attempt.outcome = state.claims.printingNow ? PrintAttempt::Claimed : PrintAttempt::Declined;
        return attempt;
    }
    if (ChequePrinter::instance().destination().isEmpty()) {
        questions.tell(PrinterChoice::NothingPrintedMessage(QString()));
        attempt.outcome = PrintAttempt::NoPrinter;
        return attempt;
    }

    ChequePage page;
    try {
        page = ChequePageFor(q, chequeId, cheque, ScreenPpi());
    } catch (const AppError &e) {
        questions.tell(e.message());
        return attempt;
    }
    // The page goes out only with the cheque claimed: another user who
    // pressed print on it meanwhile is printing it, or has.
    ClaimResult claim;
    try {
        claim = ClaimCheque(q, code, state.known(), ChequePrinter::instance().destination());
    } catch (const AppError &e) {
        questions.tell(u"چک برای چاپ در دفتر چاپ گرفته نشد؛ چیزی چاپ نشد.\n"_s + e.message());
        attempt.outcome = PrintAttempt::Claimed;
        return attempt;
    }
    if (claim.outcome != ClaimResult::Claimed) {
        questions.tell(claim.outcome == ClaimResult::PrintingElsewhere
                               ? PrintingElsewhereMessage(claim.holder)
                               : u"این چک در همین میان از جای دیگری چاپ شد؛ چیزی چاپ نشد."_s);
        attempt.outcome = PrintAttempt::Claimed;
        return attempt;
    }

    const bool printed = ChequePrinter::instance().print(page);
    attempt.destination = ChequePrinter::instance().lastDestination();
    if (!printed) {
        try {
            DropClaim(q, code);
        } catch (const AppError &) {
            // left as a print never confirmed: the next print asks
        }
        questions.tell(PrinterChoice::NothingPrintedMessage(attempt.destination));
        attempt.outcome = PrintAttempt::NotTaken;
        return attempt;
    }
    attempt.outcome = PrintAttempt::Printed;

    // Only now: the register holds what is on paper, nothing else.
    try {
        ConfirmClaim(q, NewPrintRecord(code, attempt.chequeNumber, cheque.mablaghch.toDouble(), chequeId, title,
                                       attempt.destination));
    } catch (const AppError &e) {
        // The cheque is on paper: the user must know it is not on record.
        questions.tell(u"چک با چاپگر «%1» چاپ شد، اما در دفتر چاپ ثبت نشد.\n"_s.arg(Isolated(attempt.destination))
                               + e.message());
    }
    return attempt;
}

QString PrintedLine(const PrintAttempt &attempt)
{
    return u"چک شماره %1 به چاپگر «%2» داده شد."_s.arg(Isolated(attempt.chequeNumber), Isolated(attempt.destination));
}
