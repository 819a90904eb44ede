/*
 * Builds the print register's SQL from a RegisterFilter and reads and writes what it shows. A
 * filter's period becomes half-open bounds at local midnights, counted in the solar (Jalali)
 * calendar. Each statement joins two parts with `union all`: confirmed prints from PrintLog, and
 * claims from PrintClaim older than the connection's claim window, shown as unconfirmed rows.
 * SetRegisterList gives a ChequeList that statement; TotalsOfList, RegisterCsv and SaveRegisterCsv
 * then read the list to its end. MarkLeafSpoiled checks and inserts a SpoiledLeaf mark inside one
 * write-locked transaction, and FindSpoiledLeaf does the check.
 */
#include "domain/printing/registerbook.h"

#include "data/apperror.h"
#include "data/database.h"
#include "domain/cheques/chequelist.h"
#include "domain/printing/printregister.h"
#include "wording/amounts.h"
#include "wording/conversions.h"
#include "wording/isolated.h"
#include "wording/persianorder.h"

#include <QCalendar>
#include <QSaveFile>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// One Jalali calendar, built on first use and shared by every solar date conversion below; C++
// makes a function's static local initialise once, even with several threads.
const QCalendar &Solar()
{
    static const QCalendar solar(QCalendar::System::Jalali);
    return solar;
}

// Rows read when the list opens: a screenful and more, at once.
constexpr int kFirstRegisterRows = 200;

// The conditions of one part of the list, the print's or the claim's; each
// part takes them on its own columns, so that no comparison runs over two
// tables' texts that may differ in collation, and a print's time is
// compared as written, by its index.
QString Conditions(const Dialect &d, const RegisterFilter &f, const QString &time, const QString &user,
                   const QString &printer, const QString &number)
{
    // Each set field of the filter adds one condition and the parts are joined with "and"; a
    // filter with nothing set gives an empty string, which Where turns into no where clause at
    // all.
    QStringList parts;
    if (f.from.isValid())
        parts << time + u">="_s + d.timeLiteral(f.from);
    if (f.to.isValid())
        parts << time + u"<"_s + d.timeLiteral(f.to);
    if (!f.user.isEmpty())
        parts << user + u"="_s + d.text(f.user);
    if (!f.printer.isEmpty())
        parts << printer + u"="_s + d.text(f.printer);
    if (!f.chequeNumber.isEmpty()) {
        // Typed as it is found, not as a pattern.
        QString typed;
        // Each of the pattern's special characters and the escape character itself gets a '!'
        // before it. For example "12_3" becomes "12!_3", matched as `like '%12!_3%' escape '!'`,
        // so '_' matches only an underscore.
        for (const QChar c : f.chequeNumber) {
            if (c == u'!' || c == u'%' || c == u'_' || c == u'[')
                typed += u'!';
            typed += c;
        }
        parts << number + u" like "_s + d.text(u'%' + typed + u'%') + u" escape '!'"_s;
    }
    return parts.join(u" and "_s);
}

QString Where(const QString &conditions)
{
    return conditions.isEmpty() ? QString() : u"where "_s + conditions;
}

QString PrintConditions(const Dialect &d, const RegisterFilter &f)
{
    // The print's own time column is compared bare, with no expression around it, so the PrintTime
    // index can serve both the bounds and the list's order.
    return Conditions(d, f, u"L.[PrintTime]"_s, u"L.[UserName]"_s, u"L.[PrinterName]"_s, u"L.[shoomarehch]"_s);
}

// The claims older than the claim window: prints begun and never confirmed.
QString ClaimConditions(const Dialect &d, const RegisterFilter &f, int claimSeconds)
{
    // Only claims at least `claimSeconds` old are kept. A younger claim is a print still under way
    // and appears in neither the list nor the totals. The claim's time goes through
    // clockTimeExpression before it meets the filter's bounds, and its cheque number comes from
    // the cheque table, since a claim stores none.
    QString claimed = d.secondsSinceExpression(u"C.[ClaimTime]"_s) + u">="_s + QString::number(claimSeconds);
    const QString more = Conditions(d, f, d.clockTimeExpression(u"C.[ClaimTime]"_s), u"C.[UserName]"_s,
                                    u"C.[PrinterName]"_s, u"K.[shoomarehch]"_s);
    return more.isEmpty() ? claimed : claimed + u" and "_s + more;
}

QStringList DistinctNames(Query &q, const QString &column)
{
    // `column` is put into the statement as it is given; the only callers pass the two fixed
    // column names below.
    q.select({u"Select Distinct ["_s + column + u"] from [PrintLog] where ["_s + column + u"] is not null"_s});
    QStringList names;
    for (q.first(); !q.eof(); q.next()) {
        const QString name = q.asString(column);
        // Empty names are dropped, and a name already collected is not added a second time.
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    q.close();
    // The stable sort with PersianLess keeps names that compare equal in the order the database
    // returned them.
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return PersianLess(a, b); });
    return names;
}

} // namespace

RegisterFilter RegisterFilter::forPeriod(Period period, QDate today, QDate first, QDate last)
{
    RegisterFilter filter;
    QDate start;
    QDate end; // the first day after the period
    switch (period) {
    case Period::All:
        // All sets no bound: the filter comes back with every field empty and invalid.
        return filter;
    case Period::Today:
        start = today;
        end = today.addDays(1);
        break;
    case Period::ThisWeek:
        // Saturday is the week's first day; Qt counts it 6.
        start = today.addDays(-(today.dayOfWeek() % 7 + 1) % 7);
        end = start.addDays(7);
        break;
    case Period::ThisMonth: {
        const QCalendar::YearMonthDay day = Solar().partsFromDate(today);
        // The month starts on day 1 of today's solar month and ends after that month's own length,
        // so a short month is handled too.
        start = Solar().dateFromParts(day.year, day.month, 1);
        end = start.addDays(Solar().daysInMonth(day.month, day.year));
        break;
    }
    case Period::Days:
        start = first;
        // An invalid `first` leaves the start open and an invalid `last` leaves the end open.
        // Otherwise the end is the midnight after `last`, so the last day counts whole.
        end = last.isValid() ? last.addDays(1) : QDate();
        break;
    }
    // Bounds are set only for valid dates; an unset one stays an invalid QDateTime, which
    // Conditions reads as no bound.
    if (start.isValid())
        filter.from = QDateTime(start, QTime(0, 0));
    if (end.isValid())
        filter.to = QDateTime(end, QTime(0, 0));
    return filter;
}

QString SolarDateText(QDate date)
{
    if (!date.isValid())
        return QString();
    const QCalendar::YearMonthDay day = Solar().partsFromDate(date);
    // Year padded to four digits, month and day to two, so the texts sort and compare as the dates
    // do.
    return u"%1/%2/%3"_s.arg(day.year, 4, 10, QChar(u'0'))
        .arg(day.month, 2, 10, QChar(u'0'))
        .arg(day.day, 2, 10, QChar(u'0'));
}

QDate DateFromSolarText(const QString &text)
{
    // Split on '/' after trimming; exactly three integer parts are needed. Unpadded parts parse
    // too, and a month or day the solar calendar lacks makes dateFromParts return an invalid date.
    const QStringList parts = text.trimmed().split(u'/');
    if (parts.size() != 3)
        return {};
    bool ok[3] = {};
    const int year = parts[0].toInt(&ok[0]);
    const int month = parts[1].toInt(&ok[1]);
    const int day = parts[2].toInt(&ok[2]);
    if (!ok[0] || !ok[1] || !ok[2] || year < 1 || year > 9999)
        return {};
    return Solar().dateFromParts(year, month, day);
}

QString PeriodText(const RegisterFilter &filter)
{
    const QString from = SolarDateText(filter.from.date());
    // The end is the first moment after the period: its midnight ends the day before.
    const QDate last = filter.to.time() == QTime(0, 0) ? filter.to.date().addDays(-1) : filter.to.date();
    // Without an end `to` stays empty. A filter from forPeriod for one day has from and to a day
    // apart at midnight, so `last` equals the start day and the one-day heading is chosen.
    const QString to = filter.to.isValid() ? SolarDateText(last) : QString();
    if (from.isEmpty() && to.isEmpty())
        return u"همهٔ چاپ‌ها"_s;
    if (to.isEmpty())
        return u"از %1"_s.arg(from);
    if (from.isEmpty())
        return u"تا %1"_s.arg(to);
    if (from == to)
        return u"روز %1"_s.arg(from);
    return u"از %1 تا %2"_s.arg(from, to);
}

QStringList RegisterListStatement(const Dialect &d, const RegisterFilter &f, int claimSeconds)
{
    // Newest first, by the prints' index on their time: the first rows come
    // before the rest are read, and the claims, few, are merged in.
    return {
        u"Select L.[LogID] as [LogID],L.[code] as [code],L.[shoomarehch] as [shoomarehch],"_s
        u"L.[mablaghch] as [mablaghch],K.[tarikh] as [tarikh],K.[sharh] as [sharh],K.[esmcode] as [esmcode],"_s
        u"L.[PrintTime] as [PrintTime],L.[UserName] as [UserName],L.[MachineName] as [MachineName],"_s
        u"L.[PrinterName] as [PrinterName],L.[Title] as [Title],"_s
        u"case when exists(Select 1 from [PrintLog] P where P.[code]=L.[code] and P.[LogID]<L.[LogID])"_s
        u" then 1 else 0 end as [Reprint],0 as [Unconfirmed],"_s
        u"S.[Reason] as [SpoiledReason],S.[Serial] as [SpoiledSerial]"_s,
        u"from [PrintLog] L"_s,
        u"left join [checkk] K on K.[code]=L.[code]"_s,
        u"left join [SpoiledLeaf] S on S.[LogID]=L.[LogID]"_s,
        Where(PrintConditions(d, f)),
        u"union all"_s,
        u"Select 0,C.[code],K.[shoomarehch],K.[mablaghch],K.[tarikh],K.[sharh],K.[esmcode],"_s
            + d.clockTimeExpression(u"C.[ClaimTime]"_s)
            + u",C.[UserName],C.[MachineName],C.[PrinterName],NULL,0,1,NULL,NULL"_s,
        u"from [PrintClaim] C left join [checkk] K on K.[code]=C.[code]"_s,
        Where(ClaimConditions(d, f, claimSeconds)),
        u"order by [PrintTime] desc,[LogID] desc"_s,
    };
}

QStringList RegisterTotalsStatement(const Dialect &d, const RegisterFilter &f, int claimSeconds)
{
    // Uses the same two parts and the same conditions as the list, so the counts match the rows
    // the list shows. Each claim counts as one unconfirmed row and never as spoiled. A print
    // counts as spoiled when a mark joins to it.
    return {
        u"Select count(*) as [Rows],sum(R.[mablaghch]) as [Total],sum(R.[Spoiled]) as [Spoiled],"_s
        u"sum(R.[Unconfirmed]) as [Unconfirmed] from ("_s,
        u"Select L.[mablaghch] as [mablaghch],case when S.[LogID] is null then 0 else 1 end as [Spoiled],"_s
        u"0 as [Unconfirmed]"_s,
        u"from [PrintLog] L left join [SpoiledLeaf] S on S.[LogID]=L.[LogID]"_s,
        Where(PrintConditions(d, f)),
        u"union all"_s,
        u"Select K.[mablaghch],0,1"_s,
        u"from [PrintClaim] C left join [checkk] K on K.[code]=C.[code]"_s,
        Where(ClaimConditions(d, f, claimSeconds)),
        u") R"_s,
    };
}

void SetRegisterList(ChequeList &list, const RegisterFilter &filter)
{
    using namespace RegisterColumn;
    // The list is closed before its statement and columns are replaced.
    list.close();
    list.setText(RegisterListStatement(list.connection().dialect(), filter,
                                       list.connection().waits().claimSeconds));
    // Both column sets name only columns that RegisterListStatement selects.
    list.setKeptFields({LogId, Code, Number, Date, Amount, Payee, Person, Time, User, Machine, Printer, Template,
                        Reprint, Unconfirmed, SpoiledReason, SpoiledSerial},
                       {LogId, Code, Amount, Reprint, Unconfirmed});
    list.setRequiredFields({});
    list.setFirstBlock(kFirstRegisterRows);
}

RegisterTotals ReadRegisterTotals(Query &q, const RegisterFilter &filter)
{
    q.select(RegisterTotalsStatement(q.connection().dialect(), filter, q.connection().waits().claimSeconds));
    RegisterTotals totals;
    // An aggregate without grouping returns exactly one row, even when nothing matches; sums are
    // then NULL while the count is 0.
    q.first();
    totals.rows = q.asInteger(u"Rows"_s);
    totals.amount = q.asFloat(u"Total"_s);
    totals.spoiled = q.asInteger(u"Spoiled"_s);
    totals.unconfirmed = q.asInteger(u"Unconfirmed"_s);
    q.close();
    return totals;
}

RegisterTotals TotalsOfList(ChequeList &list)
{
    using namespace RegisterColumn;
    // Reads every remaining row first, so the counts cover the whole list and not only the first
    // block.
    list.fetchAll();
    RegisterTotals totals;
    totals.rows = list.rowsRead();
    totals.amount = list.sum(Amount);
    const int spoiled = list.fieldIndex(SpoiledReason);
    const int unconfirmed = list.fieldIndex(Unconfirmed);
    for (int row = 0; row < list.rowsRead(); ++row) {
        // A row counts as spoiled when its reason is not NULL, and as unconfirmed when its flag is
        // not 0, as in RegisterTotalsStatement.
        totals.spoiled += list.valueAt(row, spoiled).isNull() ? 0 : 1;
        totals.unconfirmed += list.valueAt(row, unconfirmed).toInt() != 0 ? 1 : 0;
    }
    return totals;
}

QString TotalsText(const RegisterTotals &totals)
{
    QString text = u"%1 چاپ، جمع %2 ریال"_s.arg(totals.rows).arg(AmountForReading(totals.amount));
    // The spoiled and unconfirmed parts are added only when their counts are above zero.
    if (totals.spoiled > 0)
        text += u"؛ %1 برگهٔ باطل"_s.arg(totals.spoiled);
    if (totals.unconfirmed > 0)
        text += u"؛ %1 نامعلوم"_s.arg(totals.unconfirmed);
    return text;
}

QStringList RegisterUsers(Query &q)
{
    return DistinctNames(q, u"UserName"_s);
}

QStringList RegisterPrinters(Query &q)
{
    return DistinctNames(q, u"PrinterName"_s);
}

QString PrintStateText(bool reprint, bool unconfirmed, const QVariant &spoiledReason)
{
    // Unconfirmed is checked first, then the spoil mark, then the reprint flag. A claim row
    // carries no mark, so it always reads as unconfirmed.
    if (unconfirmed)
        return u"نامعلوم"_s;
    if (!spoiledReason.isNull())
        return u"باطل: "_s + spoiledReason.toString();
    return reprint ? u"چاپ دوباره"_s : u"چاپ"_s;
}

QString PrintTimeText(const QVariant &stored)
{
    // A NULL stored time gives an empty text rather than a date.
    if (stored.isNull())
        return QString();
    return SolarDateTimeText(ReadStoredTime(stored));
}

QString ShortTimeText(const QVariant &stored)
{
    if (stored.isNull())
        return QString();
    const QDateTime time = ReadStoredTime(stored);
    // The date as SolarDateText gives it, then the time as 24-hour hours and minutes, with no
    // seconds.
    return SolarDateText(time.date()) + u' ' + time.toString(u"HH:mm"_s);
}

// ---------------------------------------------------------------------------

QStringList SpoiledReasons()
{
    // Five fixed reasons, offered in this order.
    return {u"گیر کردن کاغذ"_s, u"کج رفتن برگه"_s, u"چاپ با الگوی نادرست"_s, u"جابه‌جا افتادن نوشته‌ها"_s,
            u"خط‌خوردگی یا پارگی برگه"_s};
}

namespace {

// Reads the row the query stands on; the caller must have moved to a row first.
SpoiledLeaf ReadLeaf(const Query &q)
{
    SpoiledLeaf leaf;
    leaf.logId = q.asInteger(u"LogID"_s);
    leaf.reason = q.asString(u"Reason"_s);
    leaf.serial = q.asString(u"Serial"_s);
    leaf.user = q.asString(u"UserName"_s);
    leaf.machine = q.asString(u"MachineName"_s);
    leaf.marked = ReadStoredTime(q.value(u"MarkTime"_s));
    return leaf;
}

QString SpoiledLeafStatement(qint64 logId)
{
    // The id is written as a number, so the statement needs no quoting.
    return u"Select * from [SpoiledLeaf] where [LogID]="_s + QString::number(logId);
}

} // namespace

std::optional<SpoiledLeaf> FindSpoiledLeaf(Query &q, qint64 logId)
{
    // The unique key on LogID allows at most one row; with none the optional stays empty. The
    // query is closed either way.
    q.select({SpoiledLeafStatement(logId)});
    std::optional<SpoiledLeaf> leaf;
    if (q.recordCount() > 0) {
        q.first();
        leaf = ReadLeaf(q);
    }
    q.close();
    return leaf;
}

SpoilResult MarkLeafSpoiled(Query &q, qint64 logId, const QString &reason, const QString &serial)
{
    // Runs of whitespace collapse to single spaces before the checks, so a reason of spaces alone
    // is refused, and the limit counts the simplified text. All three checks come before the lock
    // is taken.
    const QString why = reason.simplified();
    if (why.isEmpty())
        throw AppError(u"دلیل باطل شدن برگه را بنویسید."_s);
    if (why.size() > kMostSpoiledReasonLength)
        throw AppError(u"دلیل باطل شدن برگه بیش از %1 حرف است."_s.arg(kMostSpoiledReasonLength));
    if (serial.trimmed().size() > kMostSpoiledSerialLength)
        throw AppError(u"سریال برگه بیش از %1 حرف است."_s.arg(kMostSpoiledSerialLength));
    Connection &con = q.connection();
    // Read again under the lock: of two users marking one leaf, the second
    // finds the first's mark.
    Transaction transaction(con, Transaction::WriteLock);
    SpoilResult result;
    // A mark found here, under the lock, is returned as it stands with AlreadyMarked, and nothing
    // is written.
    if (std::optional<SpoiledLeaf> leaf = FindSpoiledLeaf(q, logId)) {
        result.outcome = SpoilResult::AlreadyMarked;
        result.mark = *leaf;
        return result;
    }
    // The print must exist in PrintLog. Without this check a mark could be written for a LogID
    // that no print has.
    q.select({u"Select [LogID] from [PrintLog] where [LogID]="_s + QString::number(logId)});
    const bool inRegister = q.recordCount() > 0;
    q.close();
    if (!inRegister)
        throw AppError(u"این چاپ در دفتر چاپ نیست؛ برگه باطل نشد."_s);
    // The stored MarkTime comes from the database's now expression, while the returned mark takes
    // this machine's clock, so the two can differ slightly.
    con.execute(InsertSpoiledLeafStatement(con.dialect(), logId, why, serial.trimmed(), ThisMachine(), ThisUser()));
    transaction.commit();
    // The returned mark is built from the same trimmed and simplified values that were inserted.
    result.mark.logId = logId;
    result.mark.reason = why;
    result.mark.serial = serial.trimmed();
    result.mark.user = ThisUser();
    result.mark.machine = ThisMachine();
    result.mark.marked = QDateTime::currentDateTime();
    return result;
}

QString SpoiledLeafText(const SpoiledLeaf &leaf, const QDateTime &printed)
{
    QString why = leaf.reason;
    // The serial is added only when present, and goes through Isolated.
    if (!leaf.serial.isEmpty())
        why += u"، سریال "_s + Isolated(leaf.serial);
    return u"برگهٔ چاپ %1 باطل شد (%2)"_s.arg(SolarDateTimeText(printed), why);
}

QString AlreadySpoiledMessage(const SpoiledLeaf &leaf)
{
    return u"این برگه را «%1» در «%2» %3 باطل کرده است (%4)؛ بار دیگر ثبت نشد."_s.arg(
        Isolated(leaf.user), Isolated(leaf.machine), SolarDateTimeText(leaf.marked), leaf.reason);
}

QString SpoiledCodesStatement()
{
    // From the few marks to their prints, never the other way round: a
    // cheque printed thousands of times costs one seek of the index.
    return u"Select L.[code] from [SpoiledLeaf] S inner join [PrintLog] L on L.[LogID]=S.[LogID]"
           u" where L.[LogID]=(Select Max(P.[LogID]) from [PrintLog] P where P.[code]=L.[code])"_s;
}

QSet<qint64> SpoiledCodes(Query &q)
{
    q.select({SpoiledCodesStatement()});
    QSet<qint64> codes;
    // A cheque with several qualifying rows appears once in the set.
    for (q.first(); !q.eof(); q.next())
        codes.insert(q.asInteger(u"code"_s));
    q.close();
    return codes;
}

QString InsertSpoiledLeafStatement(const Dialect &dialect, qint64 logId, const QString &reason,
                                   const QString &serial, const QString &machine, const QString &user)
{
    // An empty serial is stored as NULL and not as an empty text; MarkTime is the database's own
    // now.
    return u"Insert into [SpoiledLeaf]([LogID],[Reason],[Serial],[MarkTime],[MachineName],[UserName]) values("_s
        + QString::number(logId) + u","_s + dialect.text(reason) + u","_s
        + (serial.isEmpty() ? u"NULL"_s : dialect.text(serial)) + u","_s + dialect.nowExpression() + u","_s
        + dialect.text(machine) + u","_s + dialect.text(user) + u")"_s;
}

QStringList CreatePrintLogIndexStatements()
{
    // The code and LogID index serves the Reprint test and the newest-print lookup; the PrintTime
    // index serves the bounds and the newest-first order.
    return {u"CREATE INDEX [IX_PrintLog_code] ON [PrintLog]([code],[LogID])"_s,
            u"CREATE INDEX [IX_PrintLog_PrintTime] ON [PrintLog]([PrintTime])"_s};
}

QStringList CreateSpoiledLeafTableStatement(const Dialect &dialect)
{
    // One mark per print, whoever marks it: the unique key holds even
    // against a writer that does not take the program's lock.
    if (dialect.kind() == Dialect::SqlServer) {
        // The column lengths, 255 for the reason and 50 for the serial, match
        // kMostSpoiledReasonLength and kMostSpoiledSerialLength. Texts are case-insensitive,
        // Arabic_CI_AS here and NOCASE in the other form.
        return {
        u"CREATE TABLE [dbo].[SpoiledLeaf]("_s,
        u" [SpoilID] [int] IDENTITY(1,1) NOT NULL ,"_s,
        u" [LogID] [int] NOT NULL ,"_s,
        u" [Reason] [nvarchar] (255) COLLATE Arabic_CI_AS NOT NULL ,"_s,
        u" [Serial] [nvarchar] (50) COLLATE Arabic_CI_AS NULL ,"_s,
        u" [MarkTime] [datetime] NOT NULL ,"_s,
        u" [MachineName] [nvarchar] (255) COLLATE Arabic_CI_AS NULL ,"_s,
        u" [UserName] [nvarchar] (255) COLLATE Arabic_CI_AS NULL ,"_s,
        u" CONSTRAINT [UQ_SpoiledLeaf_LogID] UNIQUE ([LogID])"_s,
        u") ON [PRIMARY]"_s,
        };
    }
    return {
        u"CREATE TABLE [SpoiledLeaf]("_s,
        u" [SpoilID] INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL ,"_s,
        u" [LogID] int NOT NULL UNIQUE ,"_s,
        u" [Reason] nvarchar(255) COLLATE NOCASE NOT NULL ,"_s,
        u" [Serial] nvarchar(50) COLLATE NOCASE NULL ,"_s,
        u" [MarkTime] datetime NOT NULL ,"_s,
        u" [MachineName] nvarchar(255) COLLATE NOCASE NULL ,"_s,
        u" [UserName] nvarchar(255) COLLATE NOCASE NULL"_s,
        u")"_s,
    };
}

// ---------------------------------------------------------------------------

namespace {

QString CsvField(const QString &value)
{
    // A field Excel would take for a formula is kept a text.
    QString text = value;
    bool number = false;
    text.toDouble(&number);
    if (!text.isEmpty() && QStringView(u"=+-@").contains(text.front()) && !number)
        text.prepend(u'\'');
    // A field holding a quote, comma, semicolon or line break is wrapped in quotes with its inner
    // quotes doubled: a"b becomes "a""b".
    if (text.contains(u'"') || text.contains(u',') || text.contains(u'\n') || text.contains(u'\r')
        || text.contains(u';')) {
        text.replace(u'"', u"\"\""_s);
        return u'"' + text + u'"';
    }
    return text;
}

} // namespace

QByteArray RegisterCsv(ChequeList &list)
{
    using namespace RegisterColumn;
    list.fetchAll();
    // Twelve headings: the ten fields in order, then the state and the leaf's serial.
    const QStringList heading{u"شماره چک"_s, u"تاریخ چک"_s, u"مبلغ"_s, u"در وجه"_s, u"نام شخص"_s, u"زمان چاپ"_s,
                              u"کاربر"_s, u"رایانه"_s, u"چاپگر"_s, u"الگو"_s, u"وضعیت"_s, u"سریال برگه"_s};
    const QStringList fields{Number, Date, Amount, Payee, Person, Time, User, Machine, Printer, Template};
    QList<int> index;
    for (const QString &field : fields)
        index << list.fieldIndex(field);
    const int reprint = list.fieldIndex(Reprint);
    const int unconfirmed = list.fieldIndex(Unconfirmed);
    const int spoiled = list.fieldIndex(SpoiledReason);
    const int serial = list.fieldIndex(SpoiledSerial);

    QString text;
    QStringList row;
    for (const QString &title : heading)
        row << CsvField(title);
    text += row.join(u',') + u"\r\n"_s;
    for (int r = 0; r < list.rowsRead(); ++r) {
        row.clear();
        for (int c = 0; c < fields.size(); ++c) {
            // A column the list lacks, with fieldIndex below 0, is treated as NULL and gives an
            // empty field.
            const QVariant value = index[c] >= 0 ? list.valueAt(r, index[c]) : QVariant();
            if (value.isNull())
                row << QString();
            else if (fields[c] == Amount)
                row << FloatToText(value.toDouble()); // a number, not grouped
            else if (fields[c] == Time)
                row << CsvField(PrintTimeText(value));
            else
                row << CsvField(value.toString());
        }
        // The state uses the same precedence as the register view: unconfirmed, then spoiled, then
        // reprint.
        row << CsvField(PrintStateText(list.valueAt(r, reprint).toInt() != 0,
                                       list.valueAt(r, unconfirmed).toInt() != 0, list.valueAt(r, spoiled)));
        row << CsvField(list.valueAt(r, serial).toString());
        text += row.join(u',') + u"\r\n"_s;
    }
    // The rows end in CRLF, and the UTF-8 byte-order mark goes before the encoded text.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

void SaveRegisterCsv(ChequeList &list, const QString &file)
{
    const QByteArray bytes = RegisterCsv(list);
    // QSaveFile writes to a temporary file and replaces `file` only on commit. A failed open, a
    // short write or a failed commit leaves any existing file unchanged and reports the error.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw AppError(u"فایل «%1» نوشته نشد: %2"_s.arg(Isolated(file), out.errorString()));
}
