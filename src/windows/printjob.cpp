/*
 * Prints a cheque with a template through the print form's own query connection.
 */
#include "windows/printjob.h"

#include "domain/printing/chequeprinting.h"
#include "windows/frm_printcheque.h"

bool PrintChequeWithTemplate(qint64 chequeId, qint64 code)
{
    return PrintChequeWithTemplate(frm_PrintCheque->q, chequeId, code);
}
