// Two users, one cheque: a cheque is claimed before its page goes out, so
// that two presses of print on one cheque, on two machines, give one page.
// The other user is told who is printing it; a claim left by a program that
// died makes the next print ask; a page the printer refused leaves no claim.

#include "app/application.h"
#include "app/forms.h"
#include "data/database.h"
#include "domain/printing/batchprint.h"
#include "domain/printing/printclaim.h"
#include "domain/printing/printregister.h"
#include "windows/frm_designedchequelist.h"
#include "windows/frm_main.h"
#include "windows/frm_printcheque.h"

#include "fixtures/listfixture.h"
#include "fixtures/otheruser.h"
#include "fixtures/printfixture.h"
#include "fixtures/printingprogram.h"

#include <QLabel>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

class TestClaims : public QObject, protected PrintingProgram
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void theSecondUserIsToldWhoIsPrinting();
    void racingClaimsOneWins();
    void aClaimLeftByADeadProgramAsks();
    void aRefusedPageLeavesNoClaim();
    void aBatchLeavesOutWhatIsClaimedElsewhere();

private:
    QString connection() const { return frm_main->Con.connectionString(); }
    int claims() const { return sqliteColumn(db(), u"select count(*) from PrintClaim"_s).value(0).toInt(); }
    // Presses print in the template list on `code` with the fixture template.
    void printOnce(qint64 code);
};

void TestClaims::init()
{
    startPrinting();
    AddFixtureTemplate(db(), u"fixture"_s, 120, 60, 0);
    frm_DesignedChequeList->RefreshTemplates();
}

void TestClaims::cleanup()
{
    m_program.stop();
}

void TestClaims::printOnce(qint64 code)
{
    PrintWithTemplate(code, u"fixture"_s);
}

// Another user presses print on the same cheque and holds its claim while
// the page goes out: here nothing is printed, nothing is asked, and the
// line says who is printing it. Once that print is confirmed, a print here
// asks as after any print.
void TestClaims::theSecondUserIsToldWhoIsPrinting()
{
    OtherUser other(connection(), 1);
    QCOMPARE(other.say(u"claim 0"_s), u"claimed"_s);
    const QString told = PrintingElsewhereMessage({ThisMachine(), ThisUser(), {}});

    DialogAnswers answers(DialogAnswers::Yes);
    QString line;
    WithTemplateList(1, [&] {
        Tfrm_DesignedChequeList *list = frm_DesignedChequeList;
        const QAbstractItemModel *model = list->DBGrid1->model();
        list->DBGrid1->setCurrentIndex(model->index(model->rowCount() - 1, 0));
        line = list->lbl_PrintState->text();
        QTest::mouseClick(list->btn_Print, Qt::LeftButton);
    });
    QVERIFY2(line.contains(told), qPrintable(line));
    QCOMPARE(answers.seen().size(), 1);
    QCOMPARE(answers.seen().first().kind, 0);
    QCOMPARE(answers.seen().first().message, told);
    QVERIFY(!QFile::exists(pdf()));
    QCOMPARE(registered(), 0);

    QCOMPARE(other.say(u"confirm"_s), u"confirmed"_s);
    QCOMPARE(registered(), 1);
    QCOMPARE(claims(), 0);
    answers.setAnswer(DialogAnswers::No);
    printOnce(1);
    QCOMPARE(answers.seen().size(), 2);
    QCOMPARE(answers.seen().last().kind, 4); // printed before: asked, and no
    QVERIFY(!QFile::exists(pdf()));
    QCOMPARE(registered(), 1);
}

// Two programs claim one cheque at the same moment, three times over:
// exactly one of them may print it each time.
void TestClaims::racingClaimsOneWins()
{
    for (qint64 code : {2, 3, 4}) {
        OtherUser first(connection(), code), second(connection(), code);
        QCOMPARE(first.say(u"ready"_s), u"ready"_s);
        QCOMPARE(second.say(u"ready"_s), u"ready"_s);
        first.send(u"claim 0"_s);
        second.send(u"claim 0"_s);
        QStringList outcomes{first.answer(), second.answer()};
        outcomes.sort();
        QCOMPARE(outcomes, (QStringList{u"claimed"_s, u"elsewhere"_s}));
        QCOMPARE(sqliteColumn(db(), u"select count(*) from PrintClaim where code=%1"_s.arg(code)), QVariantList{1});
    }
}

// A program that claimed a cheque and died before its page was confirmed
// leaves the claim: once the claim is older than a print takes, the next
// print counts it as printed before and asks, saying it was never
// confirmed; a yes prints it and the register then has it.
void TestClaims::aClaimLeftByADeadProgramAsks()
{
    {
        OtherUser other(connection(), 1);
        QCOMPARE(other.say(u"claim 0"_s), u"claimed"_s);
        other.kill();
    }
    QCOMPARE(claims(), 1);
    ConnectionWaits waits = frm_main->Con.waits();
    waits.claimSeconds = 0; // every claim of another run is old by now
    frm_main->Con.setWaits(waits);

    DialogAnswers answers(DialogAnswers::No);
    printOnce(1);
    QCOMPARE(answers.seen().size(), 1);
    const DialogAnswers::Seen asked = answers.seen().first();
    QCOMPARE(asked.kind, 4);
    QVERIFY(asked.noIsDefault);
    QVERIFY2(asked.message.contains(u"هرگز تأیید نشد"_s) && asked.message.contains(ThisMachine()),
             qPrintable(asked.message));
    // It may have printed; it is not said to have.
    QVERIFY2(asked.message.startsWith(u"شاید این چک پیش از این چاپ شده باشد: "_s), qPrintable(asked.message));
    QVERIFY(!asked.message.contains(u"چاپ شده است"_s));
    QVERIFY(!QFile::exists(pdf()));
    QCOMPARE(claims(), 1);

    answers.setAnswer(DialogAnswers::Yes);
    printOnce(1);
    QCOMPARE(ReadPdf(pdf()).size(), 1);
    QCOMPARE(registered(), 1);
    QCOMPARE(claims(), 0); // the print it stood for is on record now
}

void TestClaims::aRefusedPageLeavesNoClaim()
{
    frm_PrintCheque->setOutputFile(m_program.folder->exeDir + u"no such folder/out.pdf"_s);
    DialogAnswers answers(DialogAnswers::Yes);
    printOnce(1);
    QCOMPARE(answers.seen().size(), 1);
    QCOMPARE(answers.seen().first().kind, 0); // the printer did not take it
    QCOMPARE(registered(), 0);
    QCOMPARE(claims(), 0);
    // And the cheque prints at once when the printer takes it.
    frm_PrintCheque->setOutputFile(pdf());
    printOnce(1);
    QCOMPARE(answers.seen().size(), 1);
    QCOMPARE(registered(), 1);
}

// A batch claims each cheque just before its page: one another user is
// printing is left out, named at the end, and the rest print.
void TestClaims::aBatchLeavesOutWhatIsClaimedElsewhere()
{
    OtherUser other(connection(), 2);
    QCOMPARE(other.say(u"ready"_s), u"ready"_s);
    const qint64 id = sqliteColumn(db(), u"select ChID from Cheque where Title='fixture'"_s).value(0).toLongLong();
    DialogAnswers answers(DialogAnswers::Yes);
    bool claimed = false;
    BatchResult result = PrintChequeBatch(id, u"fixture"_s, {1, 2, 4}, frm_DesignedChequeList->q, *frm_DesignedChequeList,
                                          [&](int done, int, const QString &) {
                                              // Claimed elsewhere after the plan, before its page.
                                              if (done == 1 && !claimed)
                                                  claimed = other.say(u"claim 0"_s) == u"claimed"_s;
                                              return true;
                                          });
    QVERIFY(claimed);
    QCOMPARE(result.printed, (QList<qint64>{1, 4}));
    QCOMPARE(result.skipped, QList<qint64>{2});
    QCOMPARE(ReadPdf(pdf()).size(), 2);
    QCOMPARE(sqliteColumn(db(), u"select code from PrintLog order by code"_s), (QVariantList{1, 4}));
    QCOMPARE(sqliteColumn(db(), u"select code from PrintClaim"_s), QVariantList{2}); // the other user's
    QCOMPARE(answers.seen().size(), 1);
    QVERIFY2(answers.seen().first().message.contains(PrintingElsewhereMessage({ThisMachine(), ThisUser(), {}})),
             qPrintable(answers.seen().first().message));
}

int main(int argc, char *argv[])
{
    if (IsOtherUser(argc, argv))
        return OtherUserMain(argc, argv);
    // No real printer, whatever this machine has: the tests print to PDF.
    qputenv("CUPS_SERVER", QByteArray("/nonexistent/cups.sock"));
    ChequeApplication app(argc, argv);
    TestClaims test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_claims.moc"
