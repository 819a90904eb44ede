#pragma once

#include "data/resultreader.h"

// A statement over an ODBC connection that is already open (the SQLHDBC that
// Qt's ODBC driver holds). Text is read as UTF-16 and joined across partial
// reads before decoding, so that no letter is ever cut, whatever the driver
// declares of the column's width. Numbers are read as numbers; NULL stays
// NULL and the empty text stays empty.
// A statement that gets no answer in `seconds` ends with the driver's error.
std::unique_ptr<ResultReader> ReadOdbc(void *connectionHandle, const QString &statement, int seconds);

// Bounds every statement the connection runs from now on, Qt's as well as
// ours, at `seconds`; false when the driver does not take it.
bool BoundOdbcStatements(void *connectionHandle, int seconds);
