/*
 * Forwards to the query-taking overload, using the print form's shared query.
 */
#include "print/printjob.h"

#include "print/chequeprinting.h"
#include "print/frm_printcheque.h"

bool PrintChequeWithTemplate(qint64 chequeId, qint64 code)
{
    return PrintChequeWithTemplate(frm_PrintCheque->q, chequeId, code);
}
