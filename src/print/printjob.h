#pragma once

#include <QString>

class Query;
class Tfrm_ChequeDesign;
class Tfrm_PrintCheque;
struct ChequePage;
struct StoredCheque;

// The page of the template `chequeId` filled with the cheque, at the design
// page's pixels per inch `ppi`. Refused with AppError, before anything is
// printed, when the cheque must not be printed (its amount or its date
// cannot be written out, ...) or the template is not there.
ChequePage ChequePageFor(Query &q, qint64 chequeId, const StoredCheque &cheque, double ppi);

// Reads the cheque `code` and prints it with the template `chequeId` on a
// page of the template's size, on the printer chosen on this machine. A
// cheque that must not be printed is refused with AppError before anything
// is printed. False when no printer took the page.
bool PrintChequeWithTemplate(qint64 chequeId, qint64 code);

// Shows the template `chequeId` on the designer filled with the cheque
// `code`; a cheque that must not be printed is refused with AppError before
// anything changes.
void FillDesignerWithCheque(qint64 chequeId, qint64 code);
// Sets the print page to the designer's size and orientation and its six
// labels to the designer's, as they stand.
void TransferToPrintPage(const Tfrm_ChequeDesign &design, Tfrm_PrintCheque &print);

// Prints the designer's six labels as they stand, on a page of the designer's
// size and orientation. False when nothing was printed (no printer).
bool PrintDesignedPage(const Tfrm_ChequeDesign &design, Tfrm_PrintCheque &print);
