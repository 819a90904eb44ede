#pragma once

#include "domain/printing/registerbook.h"

#include <QDate>
#include <QString>

#include <memory>

class ChequeList;
class QPrinter;

// The register list (read to its end first) as an A4 report in Persian, for
// the accounts: the title, the period, a row per print, the sum under the
// last row, the page's number of the pages on each, and the day it was made
// in the solar calendar. Returns the pages printed; 0 when the printer did
// not take them.
int PrintRegisterReport(ChequeList &list, const QString &period, std::unique_ptr<QPrinter> printer, QDate today);
