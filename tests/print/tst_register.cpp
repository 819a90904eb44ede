// The print register and the claims on a SQLite file, without the program:
// a claim, its confirmation into the register, a dropped claim, and what a
// claim left by a run that stopped counts as.

#include "app/database.h"
#include "app/preparation.h"
#include "print/printclaim.h"
#include "print/printregister.h"

#include "../common/testsupport.h"

#include <QGuiApplication>
#include <QTemporaryDir>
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

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_file;
    std::unique_ptr<Connection> m_con;
    std::unique_ptr<Query> m_q;
};

void TestRegister::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_file = m_dir->filePath(u"cheques.db"_s);
    WriteSampleDatabase(m_file, 3);
    m_con = std::make_unique<Connection>();
    m_con->setConnectionString(u"Provider=SQLite;Data Source="_s + m_file);
    m_q = std::make_unique<Query>(*m_con);
    QCOMPARE(PrepareDatabase(*m_q, m_dir->path() + u'/'), PrepareOutcome::Done);
}

void TestRegister::cleanup()
{
    m_q.reset();
    m_con.reset();
    m_dir.reset();
}

void TestRegister::claimBecomesTheRegisterRow()
{
    QCOMPARE(FindPrintState(*m_q, 2).known(), 0);
    QCOMPARE(ClaimCheque(*m_q, 2, 0, u"pdf"_s).outcome, ClaimResult::Claimed);
    // Our own claim is no print under way elsewhere; were this run to stop
    // now, it would be a print never confirmed.
    QVERIFY(!FindPrintState(*m_q, 2).claims.printingNow);
    QCOMPARE(FindPrintState(*m_q, 2).claims.unconfirmed, 1);

    ConfirmClaim(*m_q, NewPrintRecord(2, u"n2"_s, 1500000, 3, u"t"_s, u"pdf"_s));
    const PrintState state = FindPrintState(*m_q, 2);
    QCOMPARE(state.past.count, 1);
    QCOMPARE(state.past.lastPrinter, u"pdf"_s);
    QCOMPARE(state.claims.unconfirmed, 0);
    QCOMPARE(PrintedCodes(*m_q), QSet<qint64>{2});
    QCOMPARE(sqliteColumn(m_file, u"select count(*) from PrintClaim"_s).value(0).toInt(), 0);

    // Printed once: a claim that knows of no print is refused.
    QCOMPARE(ClaimCheque(*m_q, 2, 0, u"pdf"_s).outcome, ClaimResult::PrintedMeanwhile);
    QCOMPARE(ClaimCheque(*m_q, 2, 1, u"pdf"_s).outcome, ClaimResult::Claimed);
}

void TestRegister::droppedClaimLeavesNothing()
{
    QCOMPARE(ClaimCheque(*m_q, 1, 0, u"pdf"_s).outcome, ClaimResult::Claimed);
    DropClaim(*m_q, 1);
    QCOMPARE(sqliteColumn(m_file, u"select count(*) from PrintClaim"_s).value(0).toInt(), 0);
    QCOMPARE(FindPrintState(*m_q, 1).known(), 0);
    QVERIFY(PrintedCodes(*m_q).isEmpty());
}

void TestRegister::claimOfAStoppedRunIsAPrintNeverConfirmed()
{
    // Another run's claim: under way while it is young, a print never
    // confirmed once it is older than the claim window.
    sqliteExec(m_file, {InsertClaimStatement(Dialect(Dialect::Sqlite), 3, u"pc-2"_s, u"ali"_s, u"other"_s, u"p"_s)});
    std::optional<ClaimHolder> holder = FindPrintState(*m_q, 3).claims.printingNow;
    QVERIFY(holder);
    QCOMPARE(holder->machine, u"pc-2"_s);
    QCOMPARE(ClaimCheque(*m_q, 3, 0, u"pdf"_s).outcome, ClaimResult::PrintingElsewhere);

    sqliteExec(m_file, {u"update PrintClaim set ClaimTime=datetime(ClaimTime, '-1 hour')"_s});
    const PrintState state = FindPrintState(*m_q, 3);
    QVERIFY(!state.claims.printingNow);
    QCOMPARE(state.claims.unconfirmed, 1);
    QCOMPARE(state.known(), 1);
    QVERIFY(UnconfirmedText(*state.claims.lastUnconfirmed).contains(u"ali"_s));
    // Agreed to as printed before, it is claimed.
    QCOMPARE(ClaimCheque(*m_q, 3, 1, u"pdf"_s).outcome, ClaimResult::Claimed);
}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    TestRegister test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_register.moc"
