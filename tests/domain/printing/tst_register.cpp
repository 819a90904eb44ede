// The print register and the claims on a SQLite file, without the program:
// a claim, its confirmation into the register, a dropped claim, and what a
// claim left by a run that stopped counts as.

#include "domain/printing/printclaim.h"
#include "domain/printing/printregister.h"

#include "common/prepareddatabase.h"

#include <QGuiApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestRegister : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void claimBecomesTheRegisterRow();
    void droppedClaimLeavesNothing();
    void claimOfAStoppedRunIsAPrintNeverConfirmed();
    void withoutTheMarksTableAPrintStillAsks();
    void claimStatementsInTsql();
    void registerStatementsInTsql();

private:
    PreparedDatabase m_db;
    Query *query() const { return m_db.q.get(); }
};

void TestRegister::init()
{
    m_db.make();
}

void TestRegister::cleanup()
{
    m_db.drop();
}

void TestRegister::claimBecomesTheRegisterRow()
{
    QCOMPARE(FindPrintState(*query(), 2).known(), 0);
    QCOMPARE(ClaimCheque(*query(), 2, 0, u"pdf"_s).outcome, ClaimResult::Claimed);
    // Our own claim is no print under way elsewhere; were this run to stop
    // now, it would be a print never confirmed.
    QVERIFY(!FindPrintState(*query(), 2).claims.printingNow);
    QCOMPARE(FindPrintState(*query(), 2).claims.unconfirmed, 1);

    ConfirmClaim(*query(), NewPrintRecord(2, u"n2"_s, 1500000, 3, u"t"_s, u"pdf"_s));
    const PrintState state = FindPrintState(*query(), 2);
    QCOMPARE(state.past.count, 1);
    QCOMPARE(state.past.lastPrinter, u"pdf"_s);
    QCOMPARE(state.claims.unconfirmed, 0);
    QCOMPARE(PrintedCodes(*query()), QSet<qint64>{2});
    QCOMPARE(sqliteColumn(m_db.file, u"select count(*) from PrintClaim"_s).value(0).toInt(), 0);

    // Printed once: a claim that knows of no print is refused.
    QCOMPARE(ClaimCheque(*query(), 2, 0, u"pdf"_s).outcome, ClaimResult::PrintedMeanwhile);
    QCOMPARE(ClaimCheque(*query(), 2, 1, u"pdf"_s).outcome, ClaimResult::Claimed);
}

void TestRegister::droppedClaimLeavesNothing()
{
    QCOMPARE(ClaimCheque(*query(), 1, 0, u"pdf"_s).outcome, ClaimResult::Claimed);
    DropClaim(*query(), 1);
    QCOMPARE(sqliteColumn(m_db.file, u"select count(*) from PrintClaim"_s).value(0).toInt(), 0);
    QCOMPARE(FindPrintState(*query(), 1).known(), 0);
    QVERIFY(PrintedCodes(*query()).isEmpty());
}

void TestRegister::claimOfAStoppedRunIsAPrintNeverConfirmed()
{
    // Another run's claim: under way while it is young, a print never
    // confirmed once it is older than the claim window.
    sqliteExec(m_db.file, {InsertClaimStatement(Dialect(Dialect::Sqlite), 3, u"pc-2"_s, u"ali"_s, u"other"_s, u"p"_s)});
    std::optional<ClaimHolder> holder = FindPrintState(*query(), 3).claims.printingNow;
    QVERIFY(holder);
    QCOMPARE(holder->machine, u"pc-2"_s);
    QCOMPARE(ClaimCheque(*query(), 3, 0, u"pdf"_s).outcome, ClaimResult::PrintingElsewhere);

    sqliteExec(m_db.file, {u"update PrintClaim set ClaimTime=datetime(ClaimTime, '-1 hour')"_s});
    const PrintState state = FindPrintState(*query(), 3);
    QVERIFY(!state.claims.printingNow);
    QCOMPARE(state.claims.unconfirmed, 1);
    QCOMPARE(state.known(), 1);
    QVERIFY(UnconfirmedText(*state.claims.lastUnconfirmed).contains(u"ali"_s));
    // Agreed to as printed before, it is claimed.
    QCOMPARE(ClaimCheque(*query(), 3, 1, u"pdf"_s).outcome, ClaimResult::Claimed);
}

// A database where the spoiled leaves' table could not be made (a user
// without the right to make tables) has no marks: its prints ask and claim
// as before.
void TestRegister::withoutTheMarksTableAPrintStillAsks()
{
    sqliteExec(m_db.file, {u"drop table SpoiledLeaf"_s});
    ConfirmClaim(*query(), NewPrintRecord(2, u"n2"_s, 1500000, 3, u"t"_s, u"pdf"_s));
    const PrintState state = FindPrintState(*query(), 2);
    QCOMPARE(state.known(), 1);
    QVERIFY(!state.lastSpoiled);
    QVERIFY(PrintedBeforeText(state).contains(u"pdf"_s));
    QCOMPARE(ClaimCheque(*query(), 2, 1, u"pdf"_s).outcome, ClaimResult::Claimed);
}

void TestRegister::claimStatementsInTsql()
{
    const Dialect d(Dialect::SqlServer);
    QCOMPARE(ClaimsOfChequeStatement(d, 7),
             u"Select [ClaimID],[ClaimTime],[MachineName],[UserName],[Session],DATEDIFF(second, [ClaimTime], GETDATE())"
             u" as [Age] from [PrintClaim] where [code]=7 order by [ClaimID] desc"_s);
    QCOMPARE(InsertClaimStatement(d, 7, u"ACC-2"_s, u"مریم"_s, u"s-1"_s, u"HP 'A'"_s),
             u"Insert into [PrintClaim]([code],[ClaimTime],[MachineName],[UserName],[Session],[PrinterName]) "
             u"values(7,GETDATE(),N'ACC-2',N'مریم',N's-1',N'HP ''A''')"_s);
    QCOMPARE(DeleteClaimStatement(d, 7, u"s-1"_s), u"Delete from [PrintClaim] where [code]=7 and [Session]=N's-1'"_s);
    QCOMPARE(DeleteClaimsOfChequeStatement(7), u"Delete from [PrintClaim] where [code]=7"_s);
}

void TestRegister::registerStatementsInTsql()
{
    PrintRecord r;
    r.code = 12;
    r.chequeNumber = u"556'7"_s;
    r.amount = 1500000;
    r.chequeId = 3;
    r.title = u"ملت 2"_s;
    r.printer = u"HP LaserJet"_s;
    r.time = QDateTime(QDate(2026, 12, 10), QTime(9, 5, 7));
    r.machine = u"ACC-PC"_s;
    r.user = u"sara"_s;
    QCOMPARE(InsertPrintRecordStatement(Dialect(Dialect::SqlServer), r),
             (QStringList{u"Insert into [PrintLog]([code],[shoomarehch],[mablaghch],[ChID],[Title],[PrinterName],"
                          u"[PrintTime],[MachineName],[UserName])"_s,
                          u"values(12,N'556''7',1500000,3,N'ملت 2',N'HP LaserJet','2026-12-10T09:05:07',N'ACC-PC',"
                          u"N'sara')"_s}));
    QCOMPARE(PrintsOfChequeStatement(12), u"Select * from [PrintLog] where [code]=12 order by [LogID] desc"_s);
    QCOMPARE(SolarDateTimeText(r.time), u"1405/09/19 ساعت 09:05"_s);
}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    TestRegister test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_register.moc"
