/*
 * Reads a cheque row by its code into a StoredCheque and turns it into printable texts. ReadCheque
 * records whether the code was found and how many rows matched. texts() builds the texts from the
 * stored fields, then sets a refusal when the row is gone or the code is not unique.
 */
#include "print/storedcheque.h"

#include "app/database.h"

using namespace Qt::Literals::StringLiterals;

ChequeTexts StoredCheque::texts() const
{
    ChequeTexts made = MakeChequeTexts(tarikh, mablaghch, sharh, kind, status);
    ApplySayadFields(made, sayad);
    // Either refusal replaces any refusal MakeChequeTexts set; a missing row takes precedence over
    // duplicates.
    if (!found) {
        made.refusal = u"چاپ نمی شود — کد «%1»: این چک دیگر در پایگاه داده نیست؛ شاید پس از خواندن فهرست "
                       u"پاک شده است"_s.arg(code);
    } else if (rows > 1) {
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
    cheque.rows = q.recordCount();
    if (cheque.found) {
        cheque.number = q.value(u"shoomarehch"_s);
        cheque.tarikh = q.value(u"tarikh"_s);
        cheque.mablaghch = q.value(u"mablaghch"_s);
        cheque.sharh = q.value(u"sharh"_s);
        cheque.kind = q.value(u"kind"_s);
        cheque.status = q.value(u"status"_s);
        // esmcode is read only where the table has that column; otherwise a null value goes to
        // ReadSayadFields.
        cheque.esmcode = q.fieldIndex(u"esmcode"_s) >= 0 ? q.value(u"esmcode"_s) : QVariant();
        cheque.sayad = ReadSayadFields(q, code, cheque.esmcode);
    }
    return cheque;
}
