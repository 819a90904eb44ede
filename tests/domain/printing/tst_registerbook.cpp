// The register as the accountant reads it, on a SQLite file of 100,000
// prints without the program: the filters, the count and the sum, a spoiled
// leaf marked once and asked about, the CSV and the A4 report read back.

#include "domain/cheques/chequelist.h"
#include "domain/printing/printclaim.h"
#include "domain/printing/printregister.h"
#include "domain/printing/registerbook.h"
#include "domain/printing/registerreport.h"
#include "report/reportprinter.h"

#include "common/prepareddatabase.h"
#include "fixtures/printfixture.h"

#include <QPrinter>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Lets RegisterFilter serve as a QTest data column in filters_data.
Q_DECLARE_METATYPE(RegisterFilter)

namespace {

// The day the tests stand on: Sunday 13 December 2026, 1405/09/22; its week
// began on Saturday the 12th, its solar month on 22 November (1405/09/01)
// and ends on 21 December.
const QDate kToday(2026, 12, 13);

// The prints around the day's edges, after 100,000 of a year before.
struct Print
{
    qint64 code;
    QString number;
    QString time;
    QString user;
    QString printer;
    // Kept as text so it is pasted unquoted into the insert; this lets 123456789012345, beyond
    // 32-bit range, reach the table.
    QString amount;
};

// The times sit one second apart around midnight on both sides of the days, the week and the
// month, to test that each range is half-open. Code 3's number holds a percent sign, to test LIKE
// escaping.
const QList<Print> &EdgePrints()
{
    static const QList<Print> prints{
        {1, u"100-1"_s, u"2026-12-11T23:59:59"_s, u"sara"_s, u"HP"_s, u"1000"_s},
        {1, u"100-1"_s, u"2026-12-12T00:00:00"_s, u"sara"_s, u"HP"_s, u"2000"_s},
        {2, u"200-2"_s, u"2026-12-12T23:59:59"_s, u"سارا"_s, u"PDF"_s, u"123456789012345"_s},
        {1, u"100-1"_s, u"2026-12-13T00:00:00"_s, u"ali"_s, u"HP"_s, u"1500000"_s},
        {3, u"55%1"_s, u"2026-12-13T23:59:59"_s, u"ali"_s, u"HP"_s, u"7"_s},
        {3, u"55%1"_s, u"2026-12-14T00:00:00"_s, u"ali"_s, u"PDF"_s, u"9"_s},
    };
    return prints;
}

// Bulk rows come 300 seconds apart from the start of the bulk year. 100,000 of them cover
// 30,000,000 seconds, about 347 days, so all of them end before the edge prints.
constexpr int kBulk = 100000;

} // namespace

class TestRegisterBook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The database is built once for every test, because 100,000 rows per test would be slow.
    // Tests that add claims or spoiled marks delete them themselves.
    void initTestCase();
    void cleanupTestCase();

    void filters_data();
    void filters();
    void listOpensWithItsFirstRowsOnly();
    void periods_data();
    void periods();
    void solarDatesTyped_data();
    void solarDatesTyped();
    void claimNeverConfirmedIsUnknown();
    void spoiledLeafIsMarkedOnceAndAsked();
    void csvReadsBack();
    void reportPrintsRowsSumAndPages();
    void statementsInTsql();

private:
    PreparedDatabase m_db;
    Query &q() const { return *m_db.q; }
    void restoreSpoiled();
};

void TestRegisterBook::initTestCase()
{
    m_db.make();
    // A year of prints of cheques the package no longer lists, one every
    // five minutes, ending the year before.
    QStringList setup{
        u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
        u"INSERT INTO PrintLog(code,shoomarehch,mablaghch,ChID,Title,PrinterName,PrintTime,MachineName,UserName) "
        u"SELECT 1000+i%%5000,'b'||i,i,2,'ملت 1','bulk-printer',"
        u"strftime('%Y-%m-%dT%H:%M:%S','2025-01-01','+'||(i*300)||' seconds'),'pc-b','bulk' FROM n"_s.arg(kBulk)};
    // Turns the doubled percent signs back into SQLite's modulo once arg has filled in kBulk.
    // Codes then cycle through 1000 + i % 5000, numbers are b1, b2 and so on, and amounts equal i.
    setup.first().replace(u"%%"_s, u"%"_s);
    // Each edge print goes in with its own code, number, time, user and printer, all under
    // chequebook 2, so codes 1 to 3 are cheques the package lists.
    for (const Print &p : EdgePrints()) {
        setup << u"INSERT INTO PrintLog(code,shoomarehch,mablaghch,ChID,Title,PrinterName,PrintTime,MachineName,"
                 u"UserName) values(%1,'%2',%3,2,'ملت 1','%4','%5','pc-1','%6')"_s.arg(p.code)
                     .arg(p.number, p.amount, p.printer, p.time, p.user);
    }
    // The payee as the accounts write it, a comma and a quote in it.
    setup << u"UPDATE checkk SET sharh='شرکت \"آلفا\", و شرکا' WHERE code=2"_s;
    sqliteExec(m_db.file, setup);
    // Proves the recursive statement made every bulk row, plus the six edge prints.
    QCOMPARE(sqliteColumn(m_db.file, u"select count(*) from PrintLog"_s).value(0).toInt(),
             kBulk + EdgePrints().size());
}

void TestRegisterBook::cleanupTestCase()
{
    m_db.drop();
}

void TestRegisterBook::filters_data()
{
    QTest::addColumn<RegisterFilter>("filter");
    QTest::addColumn<QStringList>("times"); // of the rows, newest first
    QTest::addColumn<double>("sum");

    // An invalid QDate leaves that side of the range open, as hp and upTo use.
    const auto days = [](QDate first, QDate last) {
        return RegisterFilter::forPeriod(RegisterFilter::Period::Days, kToday, first, last);
    };
    // Only the two prints inside the half-open day count: 1500000 + 7 = 1500007. The last second
    // before midnight and the next midnight are left out.
    QTest::newRow("today: from its midnight to the next")
        << RegisterFilter::forPeriod(RegisterFilter::Period::Today, kToday)
        << QStringList{u"2026-12-13T23:59:59"_s, u"2026-12-13T00:00:00"_s} << 1500007.0;
    // 2000 + 123456789012345 = 123456789014345.
    QTest::newRow("one day typed")
        << days(QDate(2026, 12, 12), QDate(2026, 12, 12))
        << QStringList{u"2026-12-12T23:59:59"_s, u"2026-12-12T00:00:00"_s} << 123456789014345.0;
    // The five prints from Saturday's midnight on, including the next day's midnight: 2000 +
    // 123456789012345 + 1500000 + 7 + 9 = 123456790514361. The second before Saturday is left out.
    QTest::newRow("this week: from Saturday")
        << RegisterFilter::forPeriod(RegisterFilter::Period::ThisWeek, kToday)
        << QStringList{u"2026-12-14T00:00:00"_s, u"2026-12-13T23:59:59"_s, u"2026-12-13T00:00:00"_s,
                       u"2026-12-12T23:59:59"_s, u"2026-12-12T00:00:00"_s}
        << 123456790514361.0;
    RegisterFilter ali;
    ali.user = u"ali"_s;
    // With no period, every print by that user counts: 1500000 + 7 + 9 = 1500016. The bulk rows
    // have another user.
    QTest::newRow("a user") << ali
                            << QStringList{u"2026-12-14T00:00:00"_s, u"2026-12-13T23:59:59"_s,
                                           u"2026-12-13T00:00:00"_s}
                            << 1500016.0;
    RegisterFilter persian = RegisterFilter::forPeriod(RegisterFilter::Period::ThisMonth, kToday);
    persian.user = u"سارا"_s;
    QTest::newRow("a user in Persian, this month") << persian << QStringList{u"2026-12-12T23:59:59"_s}
                                                    << 123456789012345.0;
    // An open end with HP only: 1000 + 2000 + 1500000 + 7 = 1503007. The PDF prints and the bulk
    // printer's rows are left out.
    RegisterFilter hp = days(QDate(2026, 12, 11), QDate());
    hp.printer = u"HP"_s;
    QTest::newRow("a printer, from a day on")
        << hp
        << QStringList{u"2026-12-13T23:59:59"_s, u"2026-12-13T00:00:00"_s, u"2026-12-12T00:00:00"_s,
                       u"2026-12-11T23:59:59"_s}
        << 1503007.0;
    // The percent is matched literally. Only 55%1 holds "5%", giving 7 + 9 = 16; read as a
    // wildcard, it would also match every bulk number with a 5 in it.
    RegisterFilter number;
    number.chequeNumber = u"5%"_s;
    QTest::newRow("a cheque number with a percent, as typed")
        << number << QStringList{u"2026-12-14T00:00:00"_s, u"2026-12-13T23:59:59"_s} << 16.0;
    // Ends before any print, so no rows and a sum of 0.
    RegisterFilter upTo = days(QDate(), QDate(2024, 12, 31));
    QTest::newRow("nothing before the register") << upTo << QStringList{} << 0.0;
}

void TestRegisterBook::filters()
{
    QFETCH(RegisterFilter, filter);
    QFETCH(QStringList, times);
    QFETCH(double, sum);

    ChequeList list(m_db.q->connection());
    SetRegisterList(list, filter);
    list.open();
    // open reads only a first block of rows, so every row is fetched before they are compared.
    list.fetchAll();
    QStringList read;
    for (int row = 0; row < list.rowsRead(); ++row)
        read << list.valueAt(row, list.fieldIndex(RegisterColumn::Time)).toString();
    QCOMPARE(read, times);

    // The totals come from their own query. They must agree with the list's row count and with
    // TotalsOfList, which sums the fetched rows.
    const RegisterTotals totals = ReadRegisterTotals(q(), filter);
    QCOMPARE(totals.rows, qint64(times.size()));
    // 123456790514361 is below 2^53, so the double holds it exactly.
    QCOMPARE(totals.amount, sum);
    QCOMPARE(TotalsOfList(list).amount, sum);
}

void TestRegisterBook::listOpensWithItsFirstRowsOnly()
{
    ChequeList list(m_db.q->connection());
    SetRegisterList(list, {});
    list.open();
    // Newest first; the rest read later, a block at a time.
    QVERIFY(list.rowsRead() < 1000);
    QVERIFY(!list.isComplete());
    // The newest print is cheque 3 at the last edge time.
    QCOMPARE(list.valueAt(0, list.fieldIndex(RegisterColumn::Number)).toString(), u"55%1"_s);
    // Row 0 is cheque 3's second print and counts as a reprint; row 1 is its first print.
    QCOMPARE(list.valueAt(0, list.fieldIndex(RegisterColumn::Reprint)).toInt(), 1);
    QCOMPARE(list.valueAt(1, list.fieldIndex(RegisterColumn::Reprint)).toInt(), 0);
    // The cheque as the package lists it beside the print.
    QCOMPARE(list.valueAt(3, list.fieldIndex(RegisterColumn::Payee)).toString(), u"شرکت \"آلفا\", و شرکا"_s);
    list.fetchAll();
    QCOMPARE(list.rowsRead(), kBulk + EdgePrints().size());
    const RegisterTotals totals = ReadRegisterTotals(q(), {});
    QCOMPARE(totals.rows, qint64(kBulk + EdgePrints().size()));
    // Over all 100,006 rows, the separate totals still match the list's own sum.
    QCOMPARE(totals.amount, TotalsOfList(list).amount);
}

void TestRegisterBook::periods_data()
{
    QTest::addColumn<int>("period");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    QTest::addColumn<QString>("said"); // in a report's heading

    const auto at = [](int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); };
    using P = RegisterFilter::Period;
    // Each end is midnight: to is the day after, so the range is half-open.
    QTest::newRow("today") << int(P::Today) << kToday << at(2026, 12, 13) << at(2026, 12, 14)
                           << u"روز 1405/09/22"_s;
    // A week runs from Saturday to the next Saturday; a Saturday opens its own week.
    QTest::newRow("a Saturday's week is its own") << int(P::ThisWeek) << QDate(2026, 12, 12) << at(2026, 12, 12)
                                                 << at(2026, 12, 19) << u"از 1405/09/21 تا 1405/09/27"_s;
    QTest::newRow("a Friday's week began on Saturday") << int(P::ThisWeek) << QDate(2026, 12, 18)
                                                       << at(2026, 12, 12) << at(2026, 12, 19)
                                                       << u"از 1405/09/21 تا 1405/09/27"_s;
    // to is the midnight after the month's last day.
    QTest::newRow("the solar month") << int(P::ThisMonth) << kToday << at(2026, 11, 22) << at(2026, 12, 22)
                                     << u"از 1405/09/01 تا 1405/09/30"_s;
    // In a leap year Esfand has 30 days, so the month ends the day before Nowruz, and to is Nowruz
    // itself.
    QTest::newRow("Esfand of a leap year, to Nowruz") << int(P::ThisMonth) << QDate(2025, 3, 20)
                                                      << at(2025, 2, 19) << at(2025, 3, 21)
                                                      << u"از 1403/12/01 تا 1403/12/30"_s;
    // Both ends are invalid QDateTimes, meaning no bounds at all.
    QTest::newRow("all") << int(P::All) << kToday << QDateTime() << QDateTime() << u"همهٔ چاپ‌ها"_s;
}

void TestRegisterBook::periods()
{
    QFETCH(int, period);
    QFETCH(QDate, today);
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    QFETCH(QString, said);
    // The period is carried as an int column and cast back here.
    const RegisterFilter filter = RegisterFilter::forPeriod(RegisterFilter::Period(period), today);
    QCOMPARE(filter.from, from);
    QCOMPARE(filter.to, to);
    QCOMPARE(PeriodText(filter), said);
}

void TestRegisterBook::solarDatesTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("a day") << u"1405/09/22"_s << kToday;
    QTest::newRow("Nowruz") << u"1404/01/01"_s << QDate(2025, 3, 21);
    QTest::newRow("Esfand 30 of a leap year") << u"1403/12/30"_s << QDate(2025, 3, 20);
    // Esfand of a common year has 29 days, so day 30 gives an invalid date.
    QTest::newRow("Esfand 30 of a common year") << u"1404/12/30"_s << QDate();
    QTest::newRow("month 13") << u"1405/13/01"_s << QDate();
    // Unfilled mask places give an invalid date rather than a partial one.
    QTest::newRow("holes left") << u"1405/__/__"_s << QDate();
    QTest::newRow("empty") << QString() << QDate();
}

void TestRegisterBook::solarDatesTyped()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(DateFromSolarText(text), date);
    // The round trip runs only for valid dates, and it expects SolarDateText to write the same
    // zero-padded text that was typed.
    if (date.isValid())
        QCOMPARE(SolarDateText(date), text);
}

void TestRegisterBook::claimNeverConfirmedIsUnknown()
{
    const Dialect sqlite(Dialect::Sqlite);
    // Two claims come from another session. Only the first is then aged by an hour; the second
    // stays young.
    sqliteExec(m_db.file, {InsertClaimStatement(sqlite, 2, u"pc-9"_s, u"reza"_s, u"other"_s, u"HP"_s),
                           InsertClaimStatement(sqlite, 3, u"pc-9"_s, u"reza"_s, u"other-2"_s, u"HP"_s),
                           u"update PrintClaim set ClaimTime=datetime(ClaimTime, '-1 hour') where code=2"_s});
    RegisterFilter reza;
    reza.user = u"reza"_s;
    ChequeList list(m_db.q->connection());
    SetRegisterList(list, reza);
    list.open();
    list.fetchAll();
    // The claim an hour old was never confirmed; the young one is a print
    // under way, not yet in the register.
    QCOMPARE(list.rowsRead(), 1);
    // Only the aged claim, cheque 2, is listed. A claim younger than the window is left out.
    QCOMPARE(list.valueAt(0, list.fieldIndex(RegisterColumn::Code)).toLongLong(), 2);
    // The arguments are not-spoiled, the unconfirmed flag from the row and no spoiled reason;
    // together they give the unknown state.
    QCOMPARE(PrintStateText(false, list.valueAt(0, list.fieldIndex(RegisterColumn::Unconfirmed)).toInt() != 0,
                            QVariant()),
             u"نامعلوم"_s);
    const RegisterTotals totals = ReadRegisterTotals(q(), reza);
    QCOMPARE(totals.unconfirmed, 1);
    QVERIFY(TotalsText(totals).contains(u"1 نامعلوم"_s));
    list.close();
    // The claims are deleted after the list closes, so later tests on the shared database see
    // none.
    sqliteExec(m_db.file, {u"delete from PrintClaim"_s});
}

void TestRegisterBook::spoiledLeafIsMarkedOnceAndAsked()
{
    // Packs every register row into one string, to prove after marking that no PrintLog row
    // changed.
    const QString dump = u"select group_concat(LogID||'|'||code||'|'||shoomarehch||'|'||mablaghch||'|'||PrintTime"
                         u"||'|'||UserName, ';') from PrintLog"_s;
    const QString before = sqliteColumn(m_db.file, dump).value(0).toString();
    // The newest print of cheque 1 is the one at today's midnight. In today's list it is row 1,
    // after cheque 3's print at the day's last second.
    const qint64 logId = sqliteColumn(m_db.file, u"select max(LogID) from PrintLog where code=1"_s).value(0).toLongLong();

    QVERIFY(!FindPrintState(q(), 1).lastSpoiled);
    // A reason of only spaces is refused, and so is a LogID with no print.
    QVERIFY_THROWS_EXCEPTION(AppError, MarkLeafSpoiled(q(), logId, u"  "_s, QString()));
    QVERIFY_THROWS_EXCEPTION(AppError, MarkLeafSpoiled(q(), 999999999, u"گیر کردن کاغذ"_s, QString()));
    // The serial is stored trimmed, as the check on the second result shows.
    const SpoilResult first = MarkLeafSpoiled(q(), logId, u"گیر کردن کاغذ"_s, u" 123456 "_s);
    QCOMPARE(first.outcome, SpoilResult::Marked);

    // Another user, on a connection of their own, marks the same leaf.
    Connection other;
    // A second connection to the same file stands for another user, apart from m_db's connection.
    other.setConnectionString(u"Provider=SQLite;Data Source="_s + m_db.file);
    Query otherQuery(other);
    const SpoilResult second = MarkLeafSpoiled(otherQuery, logId, u"کج رفتن برگه"_s, QString());
    // The second mark is turned away and handed the first mark's reason and serial; the first mark
    // stays.
    QCOMPARE(second.outcome, SpoilResult::AlreadyMarked);
    QCOMPARE(second.mark.reason, u"گیر کردن کاغذ"_s);
    QCOMPARE(second.mark.serial, u"123456"_s);
    QVERIFY(AlreadySpoiledMessage(second.mark).contains(u"گیر کردن کاغذ"_s));
    // Even past the program's lock, the leaf keeps one mark.
    QVERIFY(!QSqlQuery(u"insert into SpoiledLeaf(LogID,Reason,MarkTime) values(%1,'x','2026-12-13')"_s.arg(logId),
                       other.database())
                 .isActive());
    QCOMPARE(sqliteColumn(m_db.file, u"select count(*) from SpoiledLeaf"_s).value(0).toInt(), 1);
    QCOMPARE(sqliteColumn(m_db.file, dump).value(0).toString(), before);

    // Shown in the register, and counted.
    RegisterFilter today = RegisterFilter::forPeriod(RegisterFilter::Period::Today, kToday);
    ChequeList list(m_db.q->connection());
    SetRegisterList(list, today);
    list.open();
    list.fetchAll();
    QCOMPARE(PrintStateText(false, false, list.valueAt(1, list.fieldIndex(RegisterColumn::SpoiledReason))),
             u"باطل: گیر کردن کاغذ"_s);
    QCOMPARE(list.valueAt(1, list.fieldIndex(RegisterColumn::SpoiledSerial)).toString(), u"123456"_s);
    list.close();
    // Today's totals count the marked leaf.
    QCOMPARE(ReadRegisterTotals(q(), today).spoiled, 1);

    // The cheque waits for a new leaf: tinted, and its next print names it.
    QCOMPARE(SpoiledCodes(q()), QSet<qint64>{1});
    const PrintState state = FindPrintState(q(), 1);
    QVERIFY(state.lastSpoiled);
    const QString asked = PrintedBeforeText(state);
    QVERIFY2(asked.contains(u"باطل شد (گیر کردن کاغذ، سریال"_s) && asked.contains(u"123456"_s), qPrintable(asked));
    // Cheque 1 has three prints among the edge prints.
    QCOMPARE(state.known(), 3);

    restoreSpoiled();
}

void TestRegisterBook::restoreSpoiled()
{
    // Removes the marks, so later tests on the shared database see none.
    sqliteExec(m_db.file, {u"delete from SpoiledLeaf"_s});
}

void TestRegisterBook::csvReadsBack()
{
    ChequeList list(m_db.q->connection());
    SetRegisterList(list, RegisterFilter::forPeriod(RegisterFilter::Period::Days, kToday, QDate(2026, 12, 12),
                                                    QDate(2026, 12, 12)));
    list.open();
    const QString file = m_db.dir->filePath(u"register.csv"_s);
    SaveRegisterCsv(list, file);
    QFile read(file);
    QVERIFY(read.open(QIODevice::ReadOnly));
    const QByteArray bytes = read.readAll();
    // The file opens with a UTF-8 byte order mark, and its lines end in CRLF.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(u"\r\n"_s);
    QCOMPARE(lines.size(), 4); // the heading, two rows, and the end of the last
    QCOMPARE(lines[0], u"شماره چک,تاریخ چک,مبلغ,در وجه,نام شخص,زمان چاپ,کاربر,رایانه,چاپگر,الگو,وضعیت,سریال برگه"_s);
    // Date and person are read from the database, so the expected row does not depend on the
    // fixture's values.
    const QString tarikh = sqliteColumn(m_db.file, u"select tarikh from checkk where code=2"_s).value(0).toString();
    const QString person = sqliteColumn(m_db.file, u"select esmcode from checkk where code=2"_s).value(0).toString();
    // The payee is quoted because it holds a comma, with its inner quotes doubled. The print time
    // is written in the solar calendar with hour and minute.
    QCOMPARE(lines[1], u"200-2,%1,123456789012345,\"شرکت \"\"آلفا\"\", و شرکا\",%2,1405/09/21 ساعت 23:59,سارا,pc-1,"
                       u"PDF,ملت 1,چاپ,"_s.arg(tarikh, person));
    // Cheque 1 was printed before at the day's edge, so this row is marked as a reprint.
    QVERIFY2(lines[2].startsWith(u"100-1,"_s) && lines[2].contains(u",2000,"_s) && lines[2].contains(u"چاپ دوباره"_s),
             qPrintable(lines[2]));
    QCOMPARE(lines[3], QString());

    // A file that cannot be written is said, and nothing is left half.
    QVERIFY_THROWS_EXCEPTION(AppError, SaveRegisterCsv(list, m_db.dir->filePath(u"no/such/folder/r.csv"_s)));
}

void TestRegisterBook::reportPrintsRowsSumAndPages()
{
    // The prints of cheques 1000 to 1099: a hundred rows, three A4 pages.
    RegisterFilter bulk;
    // Bulk rows i = 1 to 100 fall from 300 s to 30,000 s past midnight. The end one second after
    // the last gives a hundred rows, numbered b1 to b100, with amounts summing to 5,050.
    bulk.from = QDateTime(QDate(2025, 1, 1), QTime(0, 0));
    bulk.to = QDateTime(QDate(2025, 1, 1), QTime(8, 20, 1));
    ChequeList list(m_db.q->connection());
    SetRegisterList(list, bulk);
    list.open();
    const QString file = m_db.dir->filePath(u"register.pdf"_s);
    // The report returns the number of pages it printed.
    QCOMPARE(PrintRegisterReport(list, PeriodText(bulk), PdfPrinter(file), kToday), 3);

    const QList<PdfPage> pages = ReadPdf(file);
    QCOMPARE(pages.size(), 3);
    QString all;
    for (int page = 0; page < pages.size(); ++page) {
        // A4 upright.
        QVERIFY(qAbs(pages[page].size.width() - 210 * kPointsPerMm) < 1);
        QVERIFY(qAbs(pages[page].size.height() - 297 * kPointsPerMm) < 1);
        QStringList words;
        for (const PdfWord &word : pages[page].words) {
            words << word.text;
            // Nothing off the page.
            QVERIFY(word.box.left() >= 0 && word.box.right() <= pages[page].size.width());
        }
        const QString text = words.join(u' ');
        // The page's number of the pages, at its foot.
        QStringList foot;
        for (const PdfWord &word : pages[page].words) {
            // The foot is every word whose top lies below 280 mm.
            if (word.box.top() > 280 * kPointsPerMm)
                foot << word.text;
        }
        QVERIFY2(foot.contains(QString::number(page + 1)) && foot.contains(u"3"_s), qPrintable(foot.join(u' ')));
        QVERIFY(text.contains(u"1405/09/22"_s)); // the day it was made
        // Pages are joined with newlines, so section can split the text page by page below.
        all += text + u'\n';
    }
    // Every row, the newest first; the sum of 1 to 100 on the last page only.
    for (int i = 1; i <= 100; ++i)
        QVERIFY2(all.contains(u"b%1 "_s.arg(i)), qPrintable(QString::number(i)));
    QVERIFY(all.indexOf(u"b100 "_s) < all.indexOf(u"b1 "_s));
    // Sections 0 to 1 are the first two pages, where the sum must not appear.
    QVERIFY(!all.section(u'\n', 0, 1).contains(u"5,050"_s));
    QVERIFY(all.section(u'\n', 2).contains(u"5,050"_s));
    QVERIFY(all.section(u'\n', 2).contains(u"100"_s));
}

void TestRegisterBook::statementsInTsql()
{
    RegisterFilter filter = RegisterFilter::forPeriod(RegisterFilter::Period::Today, kToday);
    filter.user = u"مریم"_s;
    filter.chequeNumber = u"1_'"_s;
    // 120 is the claim window in seconds; it appears in the DATEDIFF test below.
    const QString text = RegisterListStatement(Dialect(Dialect::SqlServer), filter, 120).join(u"\n"_s);
    // The user is written as a Unicode N'' literal. In the number, the underscore is escaped with
    // ! and the quote is doubled inside a contains-LIKE.
    QVERIFY(text.contains(u"L.[PrintTime]>='2026-12-13T00:00:00' and L.[PrintTime]<'2026-12-14T00:00:00' and "
                          u"L.[UserName]=N'مریم' and L.[shoomarehch] like N'%1!_''%' escape '!'"_s));
    QVERIFY(text.contains(u"where DATEDIFF(second, C.[ClaimTime], GETDATE())>=120 and C.[ClaimTime]>="_s));
    // Ordering by LogID after time keeps prints with equal times in a fixed order.
    QVERIFY(text.endsWith(u"\norder by [PrintTime] desc,[LogID] desc"_s));
    // An empty serial is written as NULL, not as an empty string.
    QCOMPARE(InsertSpoiledLeafStatement(Dialect(Dialect::SqlServer), 7, u"گیر کردن کاغذ"_s, QString(), u"PC"_s,
                                        u"ali"_s),
             u"Insert into [SpoiledLeaf]([LogID],[Reason],[Serial],[MarkTime],[MachineName],[UserName]) "
             u"values(7,N'گیر کردن کاغذ',NULL,GETDATE(),N'PC',N'ali')"_s);
}

// QTEST_MAIN builds the application object and runs every slot.
QTEST_MAIN(TestRegisterBook)
#include "tst_registerbook.moc"
