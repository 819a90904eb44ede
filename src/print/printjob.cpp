#include "print/printjob.h"

#include "print/chequepage.h"
#include "print/chequeprinter.h"
#include "print/frm_printcheque.h"
#include "print/storedcheque.h"
#include "report/reportpage.h"

bool PrintChequeWithTemplate(qint64 chequeId, qint64 code)
{
    Query &q = frm_PrintCheque->q;
    const StoredCheque cheque = ReadCheque(q, code);
    return ChequePrinter::instance().print(ChequePageFor(q, chequeId, cheque, ReportPage::ScreenPpi()));
}
