#include "print/storedcheque.h"

#include "app/database.h"

using namespace Qt::Literals::StringLiterals;

ChequeTexts StoredCheque::texts() const
{
    ChequeTexts made = MakeChequeTexts(tarikh, mablaghch, sharh, kind, status);
    ApplySayadFields(made, sayad);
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
    if (cheque.found) {
        cheque.number = q.value(u"shoomarehch"_s);
        cheque.tarikh = q.value(u"tarikh"_s);
        cheque.mablaghch = q.value(u"mablaghch"_s);
        cheque.sharh = q.value(u"sharh"_s);
        cheque.kind = q.value(u"kind"_s);
        cheque.status = q.value(u"status"_s);
        cheque.esmcode = q.fieldIndex(u"esmcode"_s) >= 0 ? q.value(u"esmcode"_s) : QVariant();
        cheque.sayad = ReadSayadFields(q, code, cheque.esmcode);
    }
    return cheque;
}
