/*
 * Reads one cheque of checkk with its Sayad fields and turns it into printable texts, or refuses
 * it with a reason. SayadFieldsEdit keeps the fields as last read, so that save writes only what
 * changed.
 */
#include "domain/cheques/storedcheque.h"

#include "data/apperror.h"
#include "data/database.h"
#include "domain/printing/printregister.h"
#include "wording/isolated.h"
#include "wording/storedtext.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

ChequeTexts StoredCheque::texts() const
{
    ChequeTexts made = MakeChequeTexts(tarikh, mablaghch, sharh, kind, status);
    ApplySayadFields(made, sayad);
    // A print the register cannot hold is not sent: it would be on paper
    // and nowhere on record, its claim left behind.
    const QString shown = number.toString();
    const bool unseen = std::any_of(shown.cbegin(), shown.cend(), [](QChar c) {
        return c.category() == QChar::Other_Control;
    });
    if (found && (unseen || shown.size() > kMostChequeNumberLength)) {
        // In its own order inside the Persian line, and short enough that
        // the line can wrap round it.
        const QString readable = Isolated(OnOneLine(shown).left(20) + (shown.size() > 20 ? u"…"_s : QString()));
        made.refusal = u"چاپ نمی شود — شماره چک «%1»: در دفتر چاپ ثبت نمی شود، چون %2. شماره را در برنامه حسابداری "
                       u"درست کنید."_s.arg(readable, unseen ? u"نویسه‌ای نادیدنی دارد"_s
                                                             : u"بیش از %1 نویسه است"_s.arg(kMostChequeNumberLength));
    }
    // This check comes after the number check, so its refusal replaces any refusal set above. Two
    // or more rows also empty the texts, so nothing of either row reaches the page.
    if (!found) {
        made.refusal = u"چاپ نمی شود — کد «%1»: این چک دیگر در پایگاه داده نیست؛ شاید پس از خواندن فهرست "
                       u"پاک شده است"_s.arg(code);
    } else if (rows > 1) {
        // Which row's texts these are cannot be told: none are shown.
        made = ChequeTexts{};
        made.refusal = u"چاپ نمی شود — کد «%1»: %2 چک در فهرست این کد را دارند و معلوم نیست کدام چاپ شود؛ "
                       u"کد هر چک را در برنامه حسابداری یکتا کنید"_s.arg(code).arg(rows);
    }
    return made;
}

QString ChequeByCodeStatement(qint64 code)
{
    return u"Select * from [checkk] where [checkk].[code]="_s + QString::number(code);
}

StoredCheque ReadCheque(Query &q, qint64 code)
{
    q.select({ChequeByCodeStatement(code)});
    StoredCheque cheque;
    cheque.code = code;
    cheque.found = !q.eof();
    // The count is kept for texts(), where more than one row refuses the print.
    cheque.rows = q.recordCount();
    if (cheque.found) {
        cheque.number = q.value(u"shoomarehch"_s);
        cheque.tarikh = q.value(u"tarikh"_s);
        cheque.mablaghch = q.value(u"mablaghch"_s);
        cheque.sharh = q.value(u"sharh"_s);
        cheque.kind = q.value(u"kind"_s);
        cheque.status = q.value(u"status"_s);
        // The person is read only where the column exists. Otherwise it stays null, and
        // ReadSayadFields offers no earlier ID.
        cheque.esmcode = q.fieldIndex(u"esmcode"_s) >= 0 ? q.value(u"esmcode"_s) : QVariant();
        cheque.sayad = ReadSayadFields(q, code, cheque.esmcode);
    }
    return cheque;
}

void SayadFieldsEdit::load(Query &q, qint64 code)
{
    m_code = code;
    // Everything is reset first, so a failed read or code 0 leaves empty fields, and save does
    // nothing for code 0.
    m_loaded = {};
    m_esmcode = {};
    if (code == 0)
        return;
    try {
        const StoredCheque cheque = ReadCheque(q, code);
        m_loaded = cheque.sayad;
        m_esmcode = cheque.esmcode;
    } catch (const AppError &) {
    }
}

void SayadFieldsEdit::save(Query &q, const SayadFields &typed)
{
    // The comparison ignores idOffered, so an offered ID left untouched equals what was loaded and
    // writes no row.
    if (m_code == 0 || typed == m_loaded)
        return;
    SaveSayadFields(q, m_code, m_esmcode, typed);
    // This is updated only after the save succeeds; a throw leaves what was read.
    m_loaded = typed;
}
