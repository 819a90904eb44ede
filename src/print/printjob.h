#pragma once

#include <QtGlobal>

// Reads the cheque `code` and prints it with the template `chequeId` on a
// page of the template's size, where the program's pages go. A cheque that
// must not be printed is refused with AppError before anything is printed.
// False when no printer took the page.
bool PrintChequeWithTemplate(qint64 chequeId, qint64 code);
