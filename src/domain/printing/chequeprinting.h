#pragma once

#include <QString>

class PrintQuestions;
class Query;

// One press of the print button as the user meets it, around the print job:
// a cheque that must not be printed is refused before any paper, a cheque the
// register already holds is printed again only when the user says so, the
// page goes to the printer chosen on this machine only with the cheque claimed
// for it (no other user prints it at the same time), and each page handed
// over is registered once.
struct PrintAttempt
{
    enum Outcome {
        Printed,
        Refused, // the amount or the date cannot be written out, or a text does not fit
        Declined, // printed before, and the user said no
        NoPrinter,
        NotTaken, // the printer did not take the page
        Claimed, // another user is printing it now, or printed it meanwhile
    };
    Outcome outcome = Refused;
    QString destination; // the printer (or PDF file) the page went to
    QString chequeNumber;
};

// Asks and tells the user through `questions`: every outcome but Printed and
// Declined is told. `title` is the template's, for the register.
PrintAttempt PrintChequeOnce(qint64 chequeId, const QString &title, qint64 code, Query &q, PrintQuestions &questions);

// Reads the cheque `code` and prints it with the template `chequeId` on a
// page of the template's size, where the program's pages go, asking
// nothing and registering nothing. A cheque that must not be printed is
// refused with AppError before anything is printed. False when no printer
// took the page.
bool PrintChequeWithTemplate(Query &q, qint64 chequeId, qint64 code);

// The one line the template list shows after a print.
QString PrintedLine(const PrintAttempt &attempt);
