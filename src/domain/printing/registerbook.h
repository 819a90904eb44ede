#pragma once

#include "data/database.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class ChequeList;
class Dialect;
class Query;

// The print register as the accountant reads it: every page handed to a
// printer, newest first, with the cheque it carried and who printed it where;
// the prints begun and never confirmed beside them; and the leaves found
// spoiled, each a mark of its own beside the print it spoiled (the register
// itself is never changed).

// The prints a register list shows. Times are the printing machine's clock,
// as the register keeps them: a day runs from its midnight to the next.
struct RegisterFilter
{
    QDateTime from; // inclusive; invalid for no start
    QDateTime to; // exclusive; invalid for no end
    QString user; // exactly; empty for every user
    QString printer; // exactly; empty for every printer
    QString chequeNumber; // a part of it; empty for every cheque

    enum class Period { All, Today, ThisWeek, ThisMonth, Days };
    // The period around `today`: its day, its week (from Saturday, as the
    // Persian week runs), its solar month; or the days `first` to `last`,
    // both whole, either invalid for no bound there.
    static RegisterFilter forPeriod(Period period, QDate today, QDate first = {}, QDate last = {});
};

// "1405/09/22": a day in the solar calendar; empty for an invalid one.
QString SolarDateText(QDate date);
// The day a solar date text ("1405/09/22") names; invalid for anything else.
QDate DateFromSolarText(const QString &text);
// The period as a report's heading says it: "از 1405/09/01 تا 1405/09/30".
QString PeriodText(const RegisterFilter &filter);

// The columns of a register list.
namespace RegisterColumn {
inline const QString LogId = QStringLiteral("LogID"); // 0 for a print never confirmed
inline const QString Code = QStringLiteral("code");
inline const QString Number = QStringLiteral("shoomarehch");
inline const QString Date = QStringLiteral("tarikh");
inline const QString Amount = QStringLiteral("mablaghch");
inline const QString Payee = QStringLiteral("sharh");
inline const QString Person = QStringLiteral("esmcode");
inline const QString Time = QStringLiteral("PrintTime");
inline const QString User = QStringLiteral("UserName");
inline const QString Machine = QStringLiteral("MachineName");
inline const QString Printer = QStringLiteral("PrinterName");
inline const QString Template = QStringLiteral("Title");
inline const QString Reprint = QStringLiteral("Reprint"); // 1 when the cheque was printed before
inline const QString Unconfirmed = QStringLiteral("Unconfirmed"); // 1 for a print never confirmed
inline const QString SpoiledReason = QStringLiteral("SpoiledReason"); // NULL unless the leaf was spoiled
inline const QString SpoiledSerial = QStringLiteral("SpoiledSerial");
} // namespace RegisterColumn

// The list's statement, newest first. Claims younger than `claimSeconds`
// are prints under way, not shown.
QStringList RegisterListStatement(const Dialect &dialect, const RegisterFilter &filter, int claimSeconds);
QStringList RegisterTotalsStatement(const Dialect &dialect, const RegisterFilter &filter, int claimSeconds);

// Makes `list` the register's list for the filter: its statement, its
// columns, and the first rows read when it opens.
void SetRegisterList(ChequeList &list, const RegisterFilter &filter);

struct RegisterTotals
{
    qint64 rows = 0;
    double amount = 0; // of every row shown
    qint64 spoiled = 0;
    qint64 unconfirmed = 0;
};
// Throws DatabaseError.
RegisterTotals ReadRegisterTotals(Query &q, const RegisterFilter &filter);
// The same of a list, read to its end first.
RegisterTotals TotalsOfList(ChequeList &list);
// "12 چاپ، جمع 45,000,000 ریال؛ 1 برگهٔ باطل؛ 1 نامعلوم"
QString TotalsText(const RegisterTotals &totals);

// The users and the printers the register names, in Persian order, to
// filter by. Throws DatabaseError.
QStringList RegisterUsers(Query &q);
QStringList RegisterPrinters(Query &q);

// A row's state as the register shows it: «چاپ», «چاپ دوباره»,
// «نامعلوم» (a print never confirmed), or «باطل: reason».
QString PrintStateText(bool reprint, bool unconfirmed, const QVariant &spoiledReason);
// "1405/09/22 ساعت 14:05" of a stored time.
QString PrintTimeText(const QVariant &stored);
// "1405/09/22 14:05": the same as a narrow column holds it.
QString ShortTimeText(const QVariant &stored);

// ---------------------------------------------------------------------------
// Spoiled leaves

// The reasons offered; the user may write another.
QStringList SpoiledReasons();

struct SpoiledLeaf
{
    qint64 logId = 0;
    QString reason;
    QString serial; // the leaf's serial, when the user has it
    QString user;
    QString machine;
    QDateTime marked;
};

struct SpoilResult
{
    enum Outcome { Marked, AlreadyMarked };
    Outcome outcome = Marked;
    SpoiledLeaf mark; // the mark that stands
};

// The longest reason and serial the marks keep.
inline constexpr int kMostSpoiledReasonLength = 255;
inline constexpr int kMostSpoiledSerialLength = 50;

// Marks the leaf of the print `logId` spoiled, once: under the write lock,
// a leaf another user marked meanwhile keeps that mark. Throws AppError for
// an empty reason or a print the register does not hold, DatabaseError when
// the mark cannot be written (nothing is then written).
SpoilResult MarkLeafSpoiled(Query &q, qint64 logId, const QString &reason, const QString &serial);
// The mark on the print, if any. Throws DatabaseError.
std::optional<SpoiledLeaf> FindSpoiledLeaf(Query &q, qint64 logId);
// "برگهٔ چاپ 1405/09/22 ساعت 14:05 باطل شد (گیر کردن کاغذ، سریال 123456)"
QString SpoiledLeafText(const SpoiledLeaf &leaf, const QDateTime &printed);
QString AlreadySpoiledMessage(const SpoiledLeaf &leaf);
// The cheques whose last print spoiled its leaf: they wait for a new one.
QString SpoiledCodesStatement();
QSet<qint64> SpoiledCodes(Query &q);

QString InsertSpoiledLeafStatement(const Dialect &dialect, qint64 logId, const QString &reason,
                                   const QString &serial, const QString &machine, const QString &user);
QStringList CreateSpoiledLeafTableStatement(const Dialect &dialect);
// A cheque's prints, and the newest prints, found without reading the whole
// register: made with the marks' table, on a register that may be long.
QStringList CreatePrintLogIndexStatements();

// ---------------------------------------------------------------------------
// For the accounts

// The whole list (read to its end) as CSV in UTF-8 with a byte-order mark,
// so that Excel opens it with its Persian intact: a heading row, then a row
// per print, amounts as plain numbers, times in solar dates.
QByteArray RegisterCsv(ChequeList &list);
// Written whole or not at all; throws AppError with the reason.
void SaveRegisterCsv(ChequeList &list, const QString &file);
