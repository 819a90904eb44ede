/*
 * Builds and runs the PrintLog statements, and reads a cheque's past prints and the set of printed
 * cheque codes. Each record is stamped with this machine, this user and the current time. Times
 * are written as ISO text and read back in either engine's form, then shown in the Jalali
 * calendar.
 */
#include "domain/printing/printregister.h"

#include "data/database.h"
#include "wording/conversions.h"

#include <QCalendar>
#include <QSysInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

// ISO 8601 with the T: SQL Server reads it alike whatever its date format
// setting, and SQLite keeps it as written.
const QString kTimeFormat = u"yyyy-MM-ddTHH:mm:ss"_s;

} // namespace

QString ThisMachine()
{
    return QSysInfo::machineHostName();
}

QString ThisUser()
{
    // USERNAME is read first, then USER; the result is empty when neither is set.
    return qEnvironmentVariable("USERNAME", qEnvironmentVariable("USER"));
}

QDateTime ReadStoredTime(const QVariant &stored)
{
    QString text = stored.toString().trimmed();
    // After trimming only the date-time separator is left as a space. Text shaped like yyyy-MM-dd
    // HH:mm:ss.zzz thus becomes the second format below.
    text.replace(u' ', u'T');
    for (const QString &format : {kTimeFormat, u"yyyy-MM-ddTHH:mm:ss.zzz"_s, u"yyyy-MM-ddTHH:mm"_s}) {
        const QDateTime time = QDateTime::fromString(text, format);
        if (time.isValid())
            return time;
    }
    // Used when no text format matches, for example when the driver already hands back a datetime
    // value.
    return stored.toDateTime();
}

QStringList InsertPrintRecordStatement(const Dialect &dialect, const PrintRecord &r)
{
    // These are two lines. ConfirmClaim joins them into one statement, and RegisterPrint hands the
    // list to q.run. The time goes through Quoted in kTimeFormat rather than dialect.text.
    return {
        u"Insert into [PrintLog]([code],[shoomarehch],[mablaghch],[ChID],[Title],[PrinterName],[PrintTime],"
        u"[MachineName],[UserName])"_s,
        u"values("_s + QString::number(r.code) + u","_s + dialect.text(r.chequeNumber) + u","_s
            + FloatToText(r.amount) + u","_s + QString::number(r.chequeId) + u","_s + dialect.text(r.title)
            + u","_s + dialect.text(r.printer) + u","_s + Quoted(r.time.toString(kTimeFormat)) + u","_s
            + dialect.text(r.machine) + u","_s + dialect.text(r.user) + u")"_s,
    };
}

QString PrintsOfChequeStatement(qint64 code)
{
    return u"Select * from [PrintLog] where [code]="_s + QString::number(code) + u" order by [LogID] desc"_s;
}

PrintRecord NewPrintRecord(qint64 code, const QString &chequeNumber, double amount, qint64 chequeId,
                           const QString &title, const QString &printer)
{
    PrintRecord record;
    record.code = code;
    record.chequeNumber = chequeNumber;
    record.amount = amount;
    record.chequeId = chequeId;
    record.title = title;
    record.printer = printer;
    record.time = QDateTime::currentDateTime();
    record.machine = ThisMachine();
    record.user = ThisUser();
    return record;
}

PastPrints FindPastPrints(Query &q, qint64 code)
{
    q.select({PrintsOfChequeStatement(code)});
    PastPrints past;
    // LogID descending makes the first row the latest print, so last, lastPrinter and lastLogId
    // all describe it.
    past.count = q.recordCount();
    if (past.count > 0) {
        q.first();
        past.last = ReadStoredTime(q.value(u"PrintTime"_s));
        past.lastPrinter = q.asString(u"PrinterName"_s);
        past.lastLogId = q.asInteger(u"LogID"_s);
    }
    return past;
}

QString PrintedCodesStatement()
{
    return u"Select Distinct [code] from [PrintLog]"_s;
}

QSet<qint64> PrintedCodes(Query &q)
{
    q.select({PrintedCodesStatement()});
    QSet<qint64> codes;
    codes.reserve(q.recordCount());
    // Distinct in the statement already leaves one row per code; the set only makes lookups cheap.
    for (q.first(); !q.eof(); q.next())
        codes.insert(q.asInteger(u"code"_s));
    return codes;
}

void RegisterPrint(Query &q, const PrintRecord &record)
{
    q.run(InsertPrintRecordStatement(q.connection().dialect(), record));
}

QString SolarDateTimeText(const QDateTime &time)
{
    // A time that could not be read shows as a question mark instead of an invalid date.
    if (!time.isValid())
        return u"؟"_s;
    const QCalendar solar(QCalendar::System::Jalali);
    const QCalendar::YearMonthDay day = solar.partsFromDate(time.date());
    // The year is padded to 4 digits and the month and day to 2. The clock time is taken from the
    // QDateTime unchanged.
    return u"%1/%2/%3 ساعت %4"_s.arg(day.year, 4, 10, QChar(u'0'))
        .arg(day.month, 2, 10, QChar(u'0'))
        .arg(day.day, 2, 10, QChar(u'0'))
        .arg(time.toString(u"HH:mm"_s));
}

QStringList CreatePrintLogTableStatement(const Dialect &dialect)
{
    // As for the claim table, every non-SqlServer kind gets the SQLite-style spelling.
    if (dialect.kind() == Dialect::SqlServer) {
        return {
        u"CREATE TABLE [dbo].[PrintLog]("_s,
        u" [LogID] [int] IDENTITY(1,1) NOT NULL ,"_s,
        u" [code] [int] NOT NULL ,"_s,
        u" [shoomarehch] [nvarchar] (255) COLLATE Arabic_CI_AS NULL ,"_s,
        u" [mablaghch] [decimal] (18, 3) NULL ,"_s,
        u" [ChID] [int] NULL ,"_s,
        u" [Title] [nvarchar] (50) COLLATE Arabic_CI_AS NULL ,"_s,
        u" [PrinterName] [nvarchar] (255) COLLATE Arabic_CI_AS NULL ,"_s,
        u" [PrintTime] [datetime] NULL ,"_s,
        u" [MachineName] [nvarchar] (255) COLLATE Arabic_CI_AS NULL ,"_s,
        u" [UserName] [nvarchar] (255) COLLATE Arabic_CI_AS NULL"_s,
        u") ON [PRIMARY]"_s,
        };
    }
    return {
        u"CREATE TABLE [PrintLog]("_s,
        u" [LogID] INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL ,"_s,
        u" [code] int NOT NULL ,"_s,
        u" [shoomarehch] nvarchar(255) COLLATE NOCASE NULL ,"_s,
        u" [mablaghch] decimal(18,3) NULL ,"_s,
        u" [ChID] int NULL ,"_s,
        u" [Title] nvarchar(50) COLLATE NOCASE NULL ,"_s,
        u" [PrinterName] nvarchar(255) COLLATE NOCASE NULL ,"_s,
        u" [PrintTime] datetime NULL ,"_s,
        u" [MachineName] nvarchar(255) COLLATE NOCASE NULL ,"_s,
        u" [UserName] nvarchar(255) COLLATE NOCASE NULL"_s,
        u")"_s,
    };
}
