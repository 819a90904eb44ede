#pragma once

#include <QtGlobal>

// The print of the cheque `code` with the template `chequeId`, on the
// print form's connection (see the function of the same name that takes
// its query).
bool PrintChequeWithTemplate(qint64 chequeId, qint64 code);
