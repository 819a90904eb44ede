#pragma once

#include "data/database.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

class Dialect;
class Query;

// The register of printed cheques, the table PrintLog in the accounting
// database: one row for every page handed to a printer.
// The longest cheque number the register's column holds.
inline constexpr int kMostChequeNumberLength = 255;

struct PrintRecord
{
    qint64 code = 0; // the cheque
    QString chequeNumber; // its shoomarehch
    double amount = 0;
    qint64 chequeId = 0; // the template
    QString title;
    QString printer;
    QDateTime time;
    QString machine;
    QString user;
};

QStringList InsertPrintRecordStatement(const Dialect &dialect, const PrintRecord &record);
// Every print of the cheque, the latest first.
QString PrintsOfChequeStatement(qint64 code);

// A print of the cheque `code` with the template `chequeId` now, by the
// machine and user this program runs as.
PrintRecord NewPrintRecord(qint64 code, const QString &chequeNumber, double amount, qint64 chequeId,
                           const QString &title, const QString &printer);

struct PastPrints
{
    int count = 0;
    QDateTime last;
    QString lastPrinter;
    qint64 lastLogId = 0;
};
// Throws DatabaseError when the register cannot be read.
PastPrints FindPastPrints(Query &q, qint64 code);
// Every cheque the register holds a print of. Throws DatabaseError when the
// register cannot be read.
QString PrintedCodesStatement();
QSet<qint64> PrintedCodes(Query &q);
// Throws DatabaseError when the row cannot be written.
void RegisterPrint(Query &q, const PrintRecord &record);

// Who prints, as the register names them.
QString ThisMachine();
QString ThisUser();
// A datetime as SQL Server or SQLite hands it back, in either's text form.
QDateTime ReadStoredTime(const QVariant &stored);

// "1405/09/19 ساعت 14:05": the day in the solar calendar the users keep.
QString SolarDateTimeText(const QDateTime &time);

// The register's table, as each engine spells it.
QStringList CreatePrintLogTableStatement(const Dialect &dialect);
