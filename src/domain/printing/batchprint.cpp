#include "domain/printing/batchprint.h"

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
#include "domain/templates/templatestore.h"
#include "report/pageunits.h"
#include "report/reportprinter.h"
#include "wording/isolated.h"

using namespace Qt::Literals::StringLiterals;

namespace {

struct Planned
{
    qint64 code = 0;
    QString number;
    double amount = 0;
    QString refusal;
    QString caution; // what the user must agree to
    QString printedBefore; // when and where, when it was
    int known = 0; // prints and prints never confirmed, as the user is told
};

// The cheque's page with the batch's template; its refusal when it has one.
ChequePage pageOf(const TemplateRecord &record, const ChequeTexts &texts, QString *refusal)
{
    if (!texts.printable()) {
        *refusal = texts.refusal;
        return {};
    }
    ChequePage page = MakeChequePage(record, texts, ScreenPpi());
    *refusal = page.refusal();
    return page;
}

Planned plan(Query &q, qint64 code, const TemplateRecord &record)
{
    Planned p;
    p.code = code;
    // One cheque that cannot be read is left out and named; the others go.
    StoredCheque cheque;
    try {
        cheque = ReadCheque(q, code);
    } catch (const AppError &e) {
        p.number = u"با کد %1"_s.arg(code);
        p.refusal = u"چک از پایگاه داده خوانده نشد: "_s + e.message();
        return p;
    }
    p.number = cheque.number.toString();
    p.amount = cheque.mablaghch.toDouble();
    const ChequeTexts texts = cheque.texts();
    p.caution = texts.caution;
    pageOf(record, texts, &p.refusal);
    if (!p.refusal.isEmpty())
        return p;
    try {
        const PrintState state = FindPrintState(q, code);
        if (state.claims.printingNow) {
            p.refusal = PrintingElsewhereMessage(*state.claims.printingNow);
            return p;
        }
        p.printedBefore = PrintedBeforeText(state);
        p.known = state.known();
    } catch (const AppError &e) {
        // Without the register no claim can be made either.
        p.refusal = u"دفتر چاپ خوانده نشد: "_s + e.message();
    }
    return p;
}

// Which of the planned cheques go to paper, as the user decides: one
// question, before any page, for those printed before or of a status that
// wants a yes; those refused are listed in it.
QList<Planned> chooseToPrint(const QList<Planned> &planned, PrintQuestions &questions)
{
    QStringList refused, asked;
    QList<Planned> fine, all;
    for (const Planned &p : planned) {
        if (!p.refusal.isEmpty()) {
            refused << u"چک %1: %2"_s.arg(p.number, p.refusal);
            continue;
        }
        all << p;
        QStringList why;
        if (!p.caution.isEmpty())
            why << p.caution;
        if (!p.printedBefore.isEmpty())
            why << p.printedBefore + u'.';
        if (why.isEmpty())
            fine << p;
        else
            asked << u"چک %1: %2"_s.arg(p.number, why.join(u" "_s));
    }
    if (refused.isEmpty() && asked.isEmpty())
        return fine;
    // The question first, then the cheques it is about: in a long batch
    // the lists scroll, the question must not.
    QString lists;
    if (!refused.isEmpty())
        lists += u"\n\nاین چک ها چاپ نمی شوند:\n"_s + refused.join(u'\n');
    if (!asked.isEmpty()) {
        lists += u"\n\nاین چک ها تنها اگر بخواهید چاپ می شوند:\n"_s + asked.join(u'\n');
        const QString question = u"آیا این ها هم چاپ شوند؟ با «بله» %1 چک و با «خیر» %2 چک چاپ می شود."_s
                                     .arg(all.size())
                                     .arg(fine.size());
        return questions.ask(question + lists, true) ? all : fine;
    }
    if (fine.isEmpty()) {
        questions.tell(u"هیچ چکی برای چاپ نمانده است."_s + lists);
        return {};
    }
    return questions.ask(u"آیا %1 چک دیگر چاپ شوند؟"_s.arg(fine.size()) + lists, false) ? fine : QList<Planned>();
}

} // namespace

BatchResult PrintChequeBatch(qint64 chequeId, const QString &title, const QList<qint64> &codes, Query &q,
                             PrintQuestions &questions, const BatchProgress &beforePage)
{
    BatchResult result;
    // The template first: whether each cheque fits it is part of the plan.
    std::optional<TemplateRecord> record;
    try {
        record = LoadTemplate(q, chequeId);
    } catch (const AppError &e) {
        questions.tell(u"فرم چک خوانده نشد؛ چیزی چاپ نشد.\n"_s + e.message());
        return result;
    }
    if (!record) {
        questions.tell(MissingTemplateMessage());
        return result;
    }
    QList<Planned> planned;
    for (qint64 code : codes)
        planned << plan(q, code, *record);
    const QList<Planned> toPrint = chooseToPrint(planned, questions);
    if (toPrint.isEmpty())
        return result;

    ChequePrinter &print = ChequePrinter::instance();
    const std::unique_ptr<ReportPrintJob> job = print.openJob();
    result.destination = print.lastDestination();
    if (result.destination.isEmpty()) {
        questions.tell(PrinterChoice::NothingPrintedMessage(QString()));
        return result;
    }
    // Each cheque is claimed just before its page: one another user claimed
    // meanwhile is left out, and named at the end.
    QList<const Planned *> onPaper;
    QStringList skipped;
    const auto dropClaims = [&] {
        for (const Planned *p : std::as_const(onPaper)) {
            try {
                DropClaim(q, p->code);
            } catch (const AppError &) {
                // left as a print never confirmed: the next print asks
            }
        }
    };
    for (const Planned &p : toPrint) {
        if (beforePage && !beforePage(int(onPaper.size()), int(toPrint.size()), p.number)) {
            result.cancelled = true;
            break;
        }
        ChequePage page;
        try {
            // Read again: changed since it was checked, it stays off the paper.
            QString refusal;
            page = pageOf(*record, ReadCheque(q, p.code).texts(), &refusal);
            if (!refusal.isEmpty())
                continue;
        } catch (const AppError &) {
            continue;
        }
        try {
            const ClaimResult claim = ClaimCheque(q, p.code, p.known, result.destination);
            if (claim.outcome == ClaimResult::PrintingElsewhere) {
                skipped << u"چک %1: %2"_s.arg(p.number, PrintingElsewhereMessage(claim.holder));
                result.skipped << p.code;
                continue;
            }
            if (claim.outcome == ClaimResult::PrintedMeanwhile) {
                skipped << u"چک %1: در همین میان از جای دیگری چاپ شد"_s.arg(p.number);
                result.skipped << p.code;
                continue;
            }
        } catch (const AppError &e) {
            skipped << u"چک %1: برای چاپ گرفته نشد: %2"_s.arg(p.number, e.message());
            result.skipped << p.code;
            continue;
        }
        print.show(page);
        if (!job->addPage(page.frame, page.reportTexts())) {
            try {
                DropClaim(q, p.code);
            } catch (const AppError &) {
            }
            break;
        }
        onPaper << &p;
    }
    const auto saySkipped = [&] {
        if (!skipped.isEmpty())
            questions.tell(u"این چک ها چاپ نشدند:\n"_s + skipped.join(u'\n'));
    };
    if (onPaper.isEmpty() || !job->finish()) {
        dropClaims();
        if (!onPaper.isEmpty() || (!result.cancelled && skipped.isEmpty()))
            questions.tell(PrinterChoice::NothingPrintedMessage(result.destination));
        saySkipped();
        return result;
    }

    QStringList unregistered;
    for (const Planned *p : onPaper) {
        result.printed << p->code;
        try {
            ConfirmClaim(q, NewPrintRecord(p->code, p->number, p->amount, chequeId, title, result.destination));
        } catch (const AppError &e) {
            unregistered << p->number + u": "_s + e.message();
        }
    }
    if (!unregistered.isEmpty()) {
        questions.tell(u"این چک ها چاپ شدند، اما در دفتر چاپ ثبت نشدند:\n"_s + unregistered.join(u'\n'));
    }
    saySkipped();
    return result;
}
