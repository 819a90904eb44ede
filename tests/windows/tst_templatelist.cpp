/*
 * Qt Test suite that drives the cheque template list window and the main window's print path
 * against the program's SQLite database. Before each test, init starts a RunningProgram and sends
 * printed pages to a PDF file; cleanup stops the program afterwards. Most tests first change the
 * database with sqliteExec. They then open the list through WithTemplateList, giving a cheque code
 * and a lambda that runs while the window is open. The lambda records widget states into locals,
 * and the test asserts on those after the window closes, together with database rows read by
 * sqliteColumn and the program's recorded statements and reports. DialogAnswers and onNextModal
 * answer the modal dialogs the code raises, so no test waits on a person.
 */
#include "app/application.h"
#include "app/forms.h"
#include "domain/cheques/chequelistmodel.h"
#include "domain/preparation.h"
#include "domain/templates/templateitem.h"
#include "windows/dialogs/frm_dlg.h"
#include "windows/frm_chequedesign.h"
#include "windows/frm_designedchequelist.h"
#include "windows/frm_main.h"
#include "windows/frm_printcheque.h"
#include "windows/widgets/fittedpage.h"
#include "windows/widgets/picturebox.h"
#include "windows/widgets/reportlabel.h"
#include "windows/widgets/reportpage.h"
#include "wording/amounts.h"
#include "wording/dates.h"

#include "common/runningprogram.h"
#include "fixtures/listfixture.h"
#include "fixtures/printfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QCursor>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include "windows/widgets/pagescroller.h"
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

// Each private slot is a Qt Test case. Every case writes its findings into locals inside the
// window's lambda and asserts only after WithTemplateList returns.
class TestTemplateList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before every test function and cleanup after it, so each case starts and
    // stops its own RunningProgram.
    void init();
    void cleanup();

    void withoutChequeNoPrintingAndNoPreview();
    void onlyTheBuiltInTemplate();
    void previewFollowsTheCurrentRow();
    void unreadChequeLeavesNothingToPrint();
    void movesReturnTheOrder();
    void templateWithoutListPositionNeverMoves();
    void failedMoveKeepsTheOrderAndSaysSo();
    void deleteAsksAndNoKeepsIt();
    void failedDeleteChangesNothing();
    void newStartsFromTheBuiltInTemplate();
    void spaceOnThePrintButtonPrintsOnce();
    void activationMovesThePointerOntoPrint();
    void resizingFollowsTheAnchors();
    void previewShowsTheWholeChequeAsOnPaper();
    void builtInPicturesHoldTheirTexts_data();
    void builtInPicturesHoldTheirTexts();
    void nationalIdTypedOnceIsOfferedAndCheckedBeforePaper();
    void enterInTheFieldsGoesOnAndPrintsNothing();
    void keyboardOnlyFromFilterToPaper();
    void enterPrintsAndNeverReorders();
    void tabWalksTheListInReadingOrder();

    void mainPrintWithoutConnection();
    void mainPrintPassesTheSelectedCheque_data();
    void mainPrintPassesTheSelectedCheque();
    void mainPrintWithAnEmptyList();
    void mainPrintWithAClosedList();

private:
    // Every sqliteExec and sqliteColumn call in the tests targets this path, the fallback database
    // in the running program's folder.
    QString db() const { return m_program.folder->fallbackDatabase(); }
    // Reads column 0 of every grid row in display order. Tests compare these lists before and
    // after a move or delete to see the order the window shows.
    QStringList titles() const;
    QString currentTitle() const;

    // The running program owns the lists of report messages and executed SQL statements. The two
    // references below are bound to those lists when the test object is built, so they always read
    // the current program's lists.
    RunningProgram m_program;
    QStringList &m_reports = m_program.reports;
    QStringList &m_statements = m_program.statements;
};

void TestTemplateList::init()
{
    // The argument's meaning is defined by RunningProgram; every test starts from this same call.
    m_program.start(5);
    // Print output goes to out.pdf next to the executable, so pagesPrinted can be counted without
    // a physical printer.
    frm_PrintCheque->setOutputFile(m_program.folder->exeDir + u"out.pdf"_s);
}

void TestTemplateList::cleanup()
{
    m_program.stop();
}

QStringList TestTemplateList::titles() const
{
    QStringList list;
    // Reads the list window's grid model directly, so the result shows the rows as loaded, whether
    // or not the window is visible.
    const QAbstractItemModel *model = frm_DesignedChequeList->DBGrid1->model();
    for (int row = 0; row < model->rowCount(); ++row)
        list << model->index(row, 0).data().toString();
    return list;
}

QString TestTemplateList::currentTitle() const
{
    // Returns an empty string when the grid has no current index, because an invalid index yields
    // an empty QVariant.
    return frm_DesignedChequeList->DBGrid1->currentIndex().data().toString();
}

void TestTemplateList::withoutChequeNoPrintingAndNoPreview()
{
    // The date label's text is read before the window opens, so the test can check that nothing
    // was written into the preview.
    const QString placeholder = frm_DesignedChequeList->lbl_DigitDate->text();
    // print starts true and the others start false, so a lambda that never ran makes every check
    // fail instead of passing by default.
    bool print = true, edit = false, del = false, moves = false, fresh = false;
    // Code 0 opens the list with no cheque. Editing, deleting, moving and creating templates must
    // still work, but printing must not.
    WithTemplateList(0, [&] {
        auto *list = frm_DesignedChequeList;
        print = list->btn_Print->isEnabled();
        edit = list->btn_Edit->isEnabled();
        del = list->btn_Del->isEnabled();
        // Row 2 is made current before the move buttons are read; the test expects both buttons to
        // be enabled there.
        list->DBGrid1->setCurrentIndex(list->DBGrid1->model()->index(2, 0));
        moves = list->btn_GoUp->isEnabled() && list->btn_goDown->isEnabled();
        fresh = list->btn_New->isEnabled();
    });
    QVERIFY(!print);
    QVERIFY(edit && del && moves && fresh);
    QCOMPARE(frm_DesignedChequeList->lbl_DigitDate->text(), placeholder);
    // No recorded statement may touch the cheque table or fetch a template row by ChID, which
    // shows that the window loaded no cheque and no preview.
    for (const QString &statement : std::as_const(m_statements)) {
        QVERIFY2(!statement.contains(u"[checkk]"_s), qPrintable(statement));
        QVERIFY2(!statement.startsWith(u"Select * from [Cheque] where [ChID]="_s), qPrintable(statement));
    }
}

void TestTemplateList::onlyTheBuiltInTemplate()
{
    // Items are deleted before their templates, leaving only ChID 1. RefreshTemplates reloads the
    // grid from the changed tables.
    sqliteExec(db(), {u"delete from ChequeItems where ChID<>1"_s, u"delete from Cheque where ChID<>1"_s});
    frm_DesignedChequeList->RefreshTemplates();
    // rows starts at -1, so a lambda that never ran cannot look like an empty list.
    int rows = -1;
    QList<bool> enabled;
    WithTemplateList(1, [&] {
        auto *list = frm_DesignedChequeList;
        rows = list->DBGrid1->model()->rowCount();
        for (QPushButton *b : {list->btn_Edit, list->btn_Del, list->btn_Print, list->btn_GoUp, list->btn_goDown, list->btn_New})
            enabled << b->isEnabled();
    });
    // The grid lists no row here, although the built-in template with ChID 1 is still in the
    // table; the other queries in this file also skip ChID 1.
    QCOMPARE(rows, 0);
    // The flags follow the order of the button list above: Edit, Del, Print, GoUp, goDown, New.
    // Only New stays enabled.
    QCOMPARE(enabled, (QList<bool>{false, false, false, false, false, true}));
}

void TestTemplateList::previewFollowsTheCurrentRow()
{
    // The test assumes three user templates, in ShowOrder, which matches the grid rows.
    const QVariantList ids = sqliteColumn(db(), u"select ChID from Cheque where ChID<>1 order by ShowOrder"_s);
    QCOMPARE(ids.size(), 3);
    // Gives cheque 2 a date and an amount, so its preview has an amount in words to compare.
    sqliteExec(db(), {u"update checkk set tarikh='1402/01/15', mablaghch=1500000 where code=2"_s});
    QStringList seen;
    WithTemplateList(2, [&] {
        auto *list = frm_DesignedChequeList;
        // The rows are visited out of order (2, 0, 1), so the preview must follow each change of
        // current row, not only a move to the next one.
        for (int row : {2, 0, 1}) {
            list->DBGrid1->setCurrentIndex(list->DBGrid1->model()->index(row, 0));
            // Each entry joins the title, the page width and length, and the amount in words. The
            // expected list below is built from the database in the same shape.
            seen << u"%1 %2x%3 %4"_s.arg(list->chequeTitle())
                        .arg(list->DQR->pageValue(ReportPage::Width))
                        .arg(list->DQR->pageValue(ReportPage::Length))
                        .arg(list->lbl_AlphaAmount->text());
        }
    });
    QStringList expected;
    for (int row : {2, 0, 1}) {
        const QString where = u" from Cheque where ChID=%1"_s.arg(ids[row].toLongLong());
        // Width and length come from ImageWidth and ImageHeight. The words come from the grouped
        // text "1,500,000", which is the 1500000 stored above.
        expected << u"%1 %2x%3 %4"_s.arg(sqliteColumn(db(), u"select Title"_s + where).value(0).toString())
                        .arg(sqliteColumn(db(), u"select ImageWidth"_s + where).value(0).toInt())
                        .arg(sqliteColumn(db(), u"select ImageHeight"_s + where).value(0).toInt())
                        .arg(AmountToRialWords(u"1,500,000"_s));
    }
    QCOMPARE(seen, expected);
    // Moving between templates must raise no report.
    QVERIFY(m_reports.isEmpty());
}

// The cheque cannot be read when another template is chosen: the preview
// had kept the previous texts with «چاپ» enabled.
void TestTemplateList::unreadChequeLeavesNothingToPrint()
{
    // sharh is set so that a payee would appear if stale texts were kept.
    sqliteExec(db(), {u"update checkk set tarikh='1402/01/15', mablaghch=1500000, sharh='Arya' where code=2"_s});
    bool printableFirst = false, printableAfter = true;
    QString state, payee;
    WithTemplateList(2, [&] {
        auto *list = frm_DesignedChequeList;
        list->DBGrid1->setCurrentIndex(list->DBGrid1->model()->index(0, 0));
        printableFirst = list->btn_Print->isEnabled();
        // Renaming the cheque table inside the open window makes the next read of the cheque fail
        // when the current row changes.
        sqliteExec(db(), {u"alter table checkk rename to gone"_s});
        list->DBGrid1->setCurrentIndex(list->DBGrid1->model()->index(1, 0));
        printableAfter = list->btn_Print->isEnabled();
        state = list->lbl_PrintState->text();
        // The payee label's text counts only while it is visible; a hidden label reads as empty.
        payee = list->lbl_Payment->isVisible() ? list->lbl_Payment->text() : QString();
        // The table is renamed back before the lambda ends, so the PrintLog check and later
        // cleanup run against a complete database.
        sqliteExec(db(), {u"alter table gone rename to checkk"_s});
    });
    QVERIFY(printableFirst);
    QVERIFY(!printableAfter);
    QVERIFY2(state.startsWith(u"چاپ نمی شود — چک از پایگاه داده خوانده نشد"_s), qPrintable(state));
    QCOMPARE(payee, QString());
    // The failed read must not have written a print log row.
    QCOMPARE(sqliteColumn(db(), u"select count(*) from PrintLog"_s), QVariantList{0});
}

// Under the preview: a wrong ID refuses the cheque on the line over it as it
// is typed; a good one shows in ASCII digits, is kept when the window
// closes, and is offered for the person's next cheque; «بابت» stays with
// its own cheque.
void TestTemplateList::nationalIdTypedOnceIsOfferedAndCheckedBeforePaper()
{
    // Gives every cheque the same date and amount, with the kind and status of cheque 1. Cheques 2
    // and 3 share payee code p1, and cheque 4 has p2, so an ID can be offered to the same person
    // and withheld from another.
    sqliteExec(db(), {u"update checkk set tarikh='1402/01/15', mablaghch=1500000, "
                      u"kind=(select kind from checkk where code=1), status=(select status from checkk where code=1)"_s,
                      u"update checkk set esmcode='p1' where code in (2, 3)"_s,
                      u"update checkk set esmcode='p2' where code=4"_s});
    // The first template in ShowOrder is the one at grid row 0, which look() selects.
    const qint64 first = sqliteColumn(db(), u"select ChID from Cheque where ChID<>1 order by ShowOrder"_s).value(0).toLongLong();
    // Adds a national ID item and a purpose item to that template, so the preview shows their
    // labels and the window shows their edit fields.
    sqliteExec(db(), {u"insert into ChequeItems(ChID,ItemName,ItemVisibility,ItemBidiMode,ItemAlignment,ItemCaption,"
                      u"ItemLeft,ItemTop,ItemRight,ItemFontName,ItemFontStyle,ItemFontSize,ItemFontColor) values"
                      u"(%1,'PayeeNationalId',1,0,0,'id',40,200,0,'Tahoma',0,12,0),"
                      u"(%1,'Purpose',1,1,0,'purpose',0,220,400,'Tahoma',0,12,0)"_s.arg(first)});
    // The list is reloaded so the new items take part in the preview.
    frm_DesignedChequeList->RefreshTemplates();

    // A snapshot of the two inputs, the ID tooltip, the print state line, the two preview labels
    // and whether printing is allowed.
    struct Seen
    {
        QString id, purpose, idTip, state, shownId, shownPurpose;
        bool printable = false;
    };
    // Reselects row 0 each time, so every snapshot describes the same template whichever cheque is
    // open.
    const auto look = [] {
        auto *list = frm_DesignedChequeList;
        list->DBGrid1->setCurrentIndex(list->DBGrid1->model()->index(0, 0));
        return Seen{list->edt_PayeeNationalId->text(), list->edt_Purpose->text(),
                    list->edt_PayeeNationalId->toolTip(),
                    list->lbl_PrintState->isVisible() ? list->lbl_PrintState->text() : QString(),
                    !list->lbl_PayeeNationalId->isHidden() ? list->lbl_PayeeNationalId->text() : QString(),
                    !list->lbl_Purpose->isHidden() ? list->lbl_Purpose->text() : QString(),
                    list->btn_Print->isEnabled()};
    };

    Seen wrong, right;
    WithTemplateList(2, [&] {
        auto *list = frm_DesignedChequeList;
        list->DBGrid1->setCurrentIndex(list->DBGrid1->model()->index(0, 0));
        // The test expects this ten-digit value to be refused as typed: the state line names the
        // ID item and printing is disabled.
        QTest::keyClicks(list->edt_PayeeNationalId, u"0076229646"_s);
        wrong = look();
        // Selecting all first makes the typed text replace the refused ID rather than add to it.
        list->edt_PayeeNationalId->selectAll();
        // Typed in Persian digits; the preview and the saved row must show the ASCII form
        // 0076229645.
        typeText(list->edt_PayeeNationalId, u"۰۰۷۶۲۲۹۶۴۵"_s);
        typeText(list->edt_Purpose, u"اجاره"_s);
        right = look();
    });
    // The refusal line begins with the caption of the PayeeNationalId item, which tells which
    // field stopped the cheque.
    QVERIFY2(wrong.state.startsWith(ItemCaption(u"PayeeNationalId"_s)), qPrintable(wrong.state));
    QVERIFY(!wrong.printable);
    QVERIFY2(right.state.isEmpty(), qPrintable(right.state));
    QVERIFY(right.printable);
    QCOMPARE(right.shownId, u"0076229645"_s);
    QCOMPARE(right.shownPurpose, u"اجاره"_s);
    // A single ChequeSayad row holds cheque code, payee code, ID and purpose, which shows the
    // values were kept when the window closed.
    QCOMPARE(sqliteColumn(db(), u"select code || '|' || esmcode || '|' || NationalId || '|' || Purpose from ChequeSayad"_s),
             QVariantList{u"2|p1|0076229645|اجاره"_s});

    Seen next, other, again;
    // Cheque 3 shares payee p1 with cheque 2, cheque 4 has payee p2, and cheque 2 is reopened last
    // to see its own saved values.
    WithTemplateList(3, [&] { next = look(); });
    WithTemplateList(4, [&] { other = look(); });
    WithTemplateList(2, [&] { again = look(); });
    QCOMPARE(next.id, u"0076229645"_s); // offered: the same person
    // An offered ID carries a tooltip. The saved ID of cheque 2 itself shows none, as the check on
    // again.idTip below expects.
    QVERIFY(!next.idTip.isEmpty());
    QCOMPARE(next.shownId, u"0076229645"_s);
    QCOMPARE(next.purpose, QString()); // «بابت» is the cheque's own
    QCOMPARE(other.id, QString());
    QCOMPARE(again.id, u"0076229645"_s);
    QVERIFY(again.idTip.isEmpty());
    QCOMPARE(again.purpose, u"اجاره"_s);
    // Looking changed nothing.
    QCOMPARE(sqliteColumn(db(), u"select count(*) from ChequeSayad"_s), QVariantList{1});
    QVERIFY(m_reports.isEmpty());
}

void TestTemplateList::enterInTheFieldsGoesOnAndPrintsNothing()
{
    // Cheque 1 gets a date and an amount, so printing is enabled before any key is pressed.
    sqliteExec(db(), {u"update checkk set tarikh='1402/01/15', mablaghch=1500000 where code=1"_s});
    QStringList focus;
    int printed = -1;
    WithTemplateList(1, [&] {
        auto *list = frm_DesignedChequeList;
        list->DBGrid1->setCurrentIndex(list->DBGrid1->model()->index(0, 0));
        // The state line is shown on failure, because it says why printing is disabled.
        QVERIFY2(list->btn_Print->isEnabled(), qPrintable(list->lbl_PrintState->text()));
        list->edt_PayeeNationalId->setFocus();
        QTest::keyClicks(list->edt_PayeeNationalId, u"0076229645"_s);
        // Return in the ID field only moves focus on. Enter on the keypad in the purpose field
        // then moves focus to Print, and no page is printed by either key.
        QTest::keyClick(list->edt_PayeeNationalId, Qt::Key_Return);
        focus << list->focusWidget()->objectName();
        QTest::keyClick(list->edt_Purpose, Qt::Key_Enter);
        focus << list->focusWidget()->objectName();
        printed = frm_PrintCheque->pagesPrinted();
    });
    QCOMPARE(focus, (QStringList{u"edt_Purpose"_s, u"btn_Print"_s}));
    QCOMPARE(printed, 0);
    // The typed ID is saved for cheque 1 even though nothing was printed.
    QCOMPARE(sqliteColumn(db(), u"select NationalId from ChequeSayad where code=1"_s), QVariantList{u"0076229645"_s});
}

void TestTemplateList::movesReturnTheOrder()
{
    // The three templates a, b, c are named by their starting order; the expected steps are
    // written in those letters.
    const QStringList start = titles();
    QCOMPARE(start.size(), 3);
    const QString a = start[0], b = start[1], c = start[2];
    QStringList steps;
    WithTemplateList(1, [&] {
        auto *list = frm_DesignedChequeList;
        list->DBGrid1->setCurrentIndex(list->DBGrid1->model()->index(0, 0));
        // Three moves down, then three up. The third down at the bottom and the third up at the
        // top must change nothing.
        for (QPushButton *button : {list->btn_goDown, list->btn_goDown, list->btn_goDown, list->btn_GoUp,
                                    list->btn_GoUp, list->btn_GoUp}) {
            QTest::mouseClick(button, Qt::LeftButton);
            steps << titles().join(u',') + u'|' + currentTitle();
        }
    });
    // Worked trace: from a,b,c with a current, down gives b,a,c and then b,c,a, and a stays
    // current throughout. The extra down keeps b,c,a, and the ups retrace b,a,c and then a,b,c.
    const auto at = [](const QStringList &order, const QString &current) { return order.join(u',') + u'|' + current; };
    QCOMPARE(steps, (QStringList{at({b, a, c}, a), at({b, c, a}, a), at({b, c, a}, a), at({b, a, c}, a),
                                 at({a, b, c}, a), at({a, b, c}, a)}));
    // After the round trip the stored ShowOrder values are back to 1, 2, 3 with no gaps.
    QCOMPARE(sqliteColumn(db(), u"select ShowOrder from Cheque where ChID<>1 order by ShowOrder"_s),
             (QVariantList{1, 2, 3}));
    // The neighbour below is found by the smallest ShowOrder greater than the current one. The
    // statement is matched exactly, including its CR LF line break.
    QVERIFY(m_statements.contains(u"Select * from Cheque where [ShowOrder]=\r\n (Select Min([ShowOrder]) from [Cheque] where [ShowOrder]>1)"_s));
    QVERIFY(m_reports.isEmpty());
}

void TestTemplateList::failedMoveKeepsTheOrderAndSaysSo()
{
    // The second of the two updates fails: the first is rolled back.
    sqliteExec(db(), {u"create trigger keep before update on Cheque when new.ShowOrder = 2"
                      u" begin select raise(abort, 'order kept'); end"_s});
    const QStringList start = titles();
    WithTemplateList(1, [&] {
        auto *list = frm_DesignedChequeList;
        list->DBGrid1->setCurrentIndex(list->DBGrid1->model()->index(0, 0));
        QTest::mouseClick(list->btn_goDown, Qt::LeftButton);
    });
    // Both the grid and the stored values must show the starting order. The stored check orders by
    // ChID and so assumes ChIDs rise with ShowOrder.
    QCOMPARE(titles(), start);
    QCOMPARE(sqliteColumn(db(), u"select ShowOrder from Cheque where ChID<>1 order by ChID"_s),
             (QVariantList{1, 2, 3}));
    // The failure reaches the user as exactly one report. It starts with the fixed message and
    // carries the database's own error text.
    QCOMPARE(m_reports.size(), 1);
    QVERIFY2(m_reports[0].startsWith(u"ترتیب فرم های چک تغییر نکرد.\n"_s), qPrintable(m_reports[0]));
    QVERIFY2(m_reports[0].contains(u"order kept"_s), qPrintable(m_reports[0]));
}

void TestTemplateList::templateWithoutListPositionNeverMoves()
{
    const QStringList start = titles();
    // The second template loses its list position. SQLite sorts NULL before any number in
    // ascending order, so after the refresh it comes first.
    sqliteExec(db(), {u"update Cheque set ShowOrder=NULL where Title='%1'"_s.arg(start[1])});
    frm_DesignedChequeList->RefreshTemplates();
    const QStringList order = titles(); // the one without a place comes first
    QCOMPARE(order, (QStringList{start[1], start[0], start[2]}));
    QStringList steps;
    WithTemplateList(1, [&] {
        auto *list = frm_DesignedChequeList;
        const auto select = [list](int row) { list->DBGrid1->setCurrentIndex(list->DBGrid1->model()->index(row, 0)); };
        // Down then up on the template without a position must leave both the order and the
        // current row alone.
        select(0);
        QTest::mouseClick(list->btn_goDown, Qt::LeftButton);
        QTest::mouseClick(list->btn_GoUp, Qt::LeftButton);
        steps << titles().join(u',') + u'|' + currentTitle();
        select(1); // the first with a place: nothing above it to exchange with
        QTest::mouseClick(list->btn_GoUp, Qt::LeftButton);
        steps << titles().join(u',') + u'|' + currentTitle();
    });
    // The first step keeps start[1] current; the second keeps start[0] current. The order never
    // changes.
    QCOMPARE(steps, (QStringList{order.join(u',') + u'|' + start[1], order.join(u',') + u'|' + start[0]}));
    // The position stays NULL, so no move wrote a number into it.
    QCOMPARE(sqliteColumn(db(), u"select ShowOrder is null from Cheque where Title='%1'"_s.arg(start[1])).value(0).toInt(), 1);
}

void TestTemplateList::deleteAsksAndNoKeepsIt()
{
    const QStringList start = titles();
    // The ChID is taken before deletion, so the item and template rows can be checked afterwards.
    const qint64 id = sqliteColumn(db(), u"select ChID from Cheque where Title='%1'"_s.arg(start[1])).value(0).toLongLong();
    QStringList afterEnter, afterNo, afterYes;
    QString currentAfterYes;
    // DialogAnswers answers every question raised while it lives; setAnswer changes the answer for
    // the following questions.
    DialogAnswers answers(DialogAnswers::Enter);
    WithTemplateList(1, [&] {
        auto *list = frm_DesignedChequeList;
        list->DBGrid1->setCurrentIndex(list->DBGrid1->model()->index(1, 0));
        QTest::mouseClick(list->btn_Del, Qt::LeftButton); // Enter: the default, No
        afterEnter = titles();
        answers.setAnswer(DialogAnswers::No);
        QTest::mouseClick(list->btn_Del, Qt::LeftButton);
        afterNo = titles();
        answers.setAnswer(DialogAnswers::Yes);
        QTest::mouseClick(list->btn_Del, Qt::LeftButton);
        afterYes = titles();
        currentAfterYes = currentTitle();
    });
    // Each of the three clicks raised the same question: kind 4, the question caption with the
    // template's title, and No as the default.
    QCOMPARE(answers.seen().size(), 3);
    for (const DialogAnswers::Seen &asked : answers.seen()) {
        QCOMPARE(asked.kind, 4);
        QCOMPARE(asked.caption + u'|' + asked.message, u"سؤال|فرم چک «%1» حذف شود؟"_s.arg(start[1]));
        QVERIFY(asked.noIsDefault);
    }
    QCOMPARE(afterEnter, start);
    QCOMPARE(afterNo, start);
    QCOMPARE(afterYes, (QStringList{start[0], start[2]}));
    // After the delete, the row that was above the deleted one becomes current.
    QCOMPARE(currentAfterYes, start[0]);
    // Both the template's items and the template row are gone.
    QCOMPARE(sqliteColumn(db(), u"select count(*) from ChequeItems where ChID=%1"_s.arg(id)).value(0).toInt(), 0);
    QCOMPARE(sqliteColumn(db(), u"select count(*) from Cheque where ChID=%1"_s.arg(id)).value(0).toInt(), 0);
}

// A delete the database refuses leaves the template whole, and says so.
void TestTemplateList::failedDeleteChangesNothing()
{
    // The trigger refuses every delete on Cheque, so the template delete fails after its items
    // were already deleted.
    sqliteExec(db(), {u"create trigger keep before delete on Cheque begin select raise(abort, 'kept'); end"_s});
    const QStringList start = titles();
    const QString items = u"select count(*) from ChequeItems"_s;
    const int before = sqliteColumn(db(), items).value(0).toInt();
    DialogAnswers yes(DialogAnswers::Yes);
    // With no row chosen, the delete acts on the current row at opening, start[0], as the error
    // message checked below shows.
    WithTemplateList(1, [&] { QTest::mouseClick(frm_DesignedChequeList->btn_Del, Qt::LeftButton); });
    // The items' delete went through before the template's failed: rolled back.
    QCOMPARE(sqliteColumn(db(), items).value(0).toInt(), before);
    QCOMPARE(titles(), start);
    // Two dialogs were answered: the delete question and then the error dialog.
    QCOMPARE(yes.seen().size(), 2);
    const DialogAnswers::Seen &said = yes.seen()[1];
    QCOMPARE(said.caption, u"خطا"_s);
    QVERIFY2(said.message.startsWith(u"فرم چک «%1» حذف نشد.\n"_s.arg(start[0])) && said.message.contains(u"kept"_s),
             qPrintable(said.message));
    // The failure is shown in the dialog only, not as a report.
    QVERIFY(m_reports.isEmpty());
}

void TestTemplateList::newStartsFromTheBuiltInTemplate()
{
    // The designer must open preloaded from the built-in template with ChID 1.
    const QString builtIn = sqliteColumn(db(), u"select Title from Cheque where ChID=1"_s).value(0).toString();
    const QString added = u"added"_s;
    QString designerTitle;
    QStringList after;
    QString current;
    WithTemplateList(1, [&] {
        // Registered before the click, because the designer opens modally and the click returns
        // only after it closes.
        onNextModal([&](QWidget *) {
            designerTitle = frm_ChequeDesign->chequeTitle();
            // Saved behind the designer's back, as another user might.
            AddFixtureTemplate(db(), added, 120, 60, 0);
            frm_ChequeDesign->close();
        }, u"frm_ChequeDesign"_s);
        QTest::mouseClick(frm_DesignedChequeList->btn_New, Qt::LeftButton);
        after = titles();
        current = currentTitle();
    });
    // After the designer closes, the list reloads, shows the externally added template as the
    // fourth and last row, and makes it current.
    QCOMPARE(designerTitle, builtIn);
    QCOMPARE(after.size(), 4);
    QCOMPARE(after.last(), added);
    QCOMPARE(current, added);
}

void TestTemplateList::spaceOnThePrintButtonPrintsOnce()
{
    int bySpace = -1, byClick = -1, byEnter = -1;
    bool focused = false;
    // Yes answers the question raised by printing a cheque that was already printed; two such
    // questions are expected.
    DialogAnswers answers(DialogAnswers::Yes); // "print it again?"
    WithTemplateList(4, [&] {
        auto *button = frm_DesignedChequeList->btn_Print;
        // The Print button must take focus when the list opens for a printable cheque, without any
        // test action.
        QTRY_VERIFY(button->hasFocus());
        focused = true;
        // Each count is a difference from the page total just before the action, so every way of
        // pressing prints exactly one page.
        int before = frm_PrintCheque->pagesPrinted();
        QTest::keyClick(button, Qt::Key_Space);
        bySpace = frm_PrintCheque->pagesPrinted() - before;
        before = frm_PrintCheque->pagesPrinted();
        QTest::mouseClick(button, Qt::LeftButton);
        byClick = frm_PrintCheque->pagesPrinted() - before;
        before = frm_PrintCheque->pagesPrinted();
        QTest::keyClick(button, Qt::Key_Return);
        byEnter = frm_PrintCheque->pagesPrinted() - before;
    });
    QVERIFY(focused);
    QCOMPARE(bySpace, 1);
    QCOMPARE(byClick, 1);
    QCOMPARE(byEnter, 1);
    QCOMPARE(answers.seen().size(), 2);
    QVERIFY(m_reports.isEmpty());
}

void TestTemplateList::activationMovesThePointerOntoPrint()
{
    QPoint expected, pointer;
    WithTemplateList(3, [&] {
        auto *l = frm_DesignedChequeList;
        // The target is the Print button's top-left in window coordinates, summed through the
        // group box and panel positions, plus 40 pixels in each direction.
        expected = QPoint(l->x() + l->GroupBox1->x() + l->Panel1->x() + l->btn_Print->x() + 40,
                          l->y() + l->GroupBox1->y() + l->Panel1->y() + l->btn_Print->y() + 40);
        // QTRY_COMPARE polls, because the pointer may move after the window is shown.
        QTRY_COMPARE(QCursor::pos(), expected);
        pointer = QCursor::pos();
    });
    QCOMPARE(pointer, expected);
}

void TestTemplateList::resizingFollowsTheAnchors()
{
    QList<QRect> boxes;
    QPoint page;
    QSize scroll, pageSize;
    WithTemplateList(3, [&] {
        auto *l = frm_DesignedChequeList;
        // processEvents lets the layout apply the new size before any geometry is read.
        l->resize(1107, 626);
        QApplication::processEvents();
        boxes << l->GroupBox1->geometry() << l->Panel1->geometry() << l->Panel2->geometry()
              << l->btn_Print->geometry();
        page = l->DQR->pos();
        scroll = l->scb->size();
        pageSize = l->DQR->size();
        // The window is returned to 907 x 426 before it closes.
        l->resize(907, 426);
    });
    // These rectangles are the expected anchored positions at 1107 x 626.
    QCOMPARE(boxes[0], QRect(8, 8, 1091, 610));
    QCOMPARE(boxes[1].width(), 215);
    QCOMPARE(boxes[2], QRect(223, 15, 852, 582));
    QCOMPARE(boxes[3], QRect(16, 239, 184, 42));
    // The page is centred in the scroller and clamped at 0 when larger. For example, a scroller
    // 800 wide holding a page 600 wide puts the page at x = 400 - 300 = 100.
    QCOMPARE(page, QPoint(std::max(0, scroll.width() / 2 - pageSize.width() / 2),
                          std::max(0, scroll.height() / 2 - pageSize.height() / 2)));
}

// The preview fits the cheque to the room it has, whole and centred, and
// draws it at 100 % when there is room for that; its texts are where the
// paper has them.
void TestTemplateList::previewShowsTheWholeChequeAsOnPaper()
{
    // 240 x 110 mm: wider and taller than the preview at the window's size.
    const qint64 id = AddFixtureTemplate(db(), u"wide"_s, 240, 110, 0);
    // One font for every item of the new template, so the ink counts below measure text drawn in a
    // known font.
    sqliteExec(db(), {u"update ChequeItems set ItemFontName='Tahoma', ItemFontSize=12 where ChID=%1"_s.arg(id)});
    // AddCheque returns the new cheque's code, which then opens the list.
    const qint64 code = AddCheque(db(), u"1403/09/21"_s, 1500000, u"payee"_s);
    double fitted = 0, full = 0;
    QRectF fittedPage;
    QRect room;
    QList<QRect> labels;
    QList<int> inked;
    // The list is reloaded so the new template appears; it is expected as the last row.
    frm_DesignedChequeList->RefreshTemplates();
    WithTemplateList(code, [&] {
        auto *list = frm_DesignedChequeList;
        const QAbstractItemModel *model = list->DBGrid1->model();
        list->DBGrid1->setCurrentIndex(model->index(model->rowCount() - 1, 0));
        QCOMPARE(currentTitle(), u"wide"_s);
        FittedPage *view = list->FittedPreview;
        QVERIFY(view->isVisible());
        // At the window's size the scale must fall between 0.5 and 1, the page rectangle must lie
        // inside the view, and the page's centre must sit within one pixel of the view's centre
        // horizontally.
        fitted = view->scale();
        fittedPage = view->pageRect();
        room = view->rect();

        list->resize(1400, 800);
        QApplication::processEvents();
        // At 1400 x 800 there is room, so the scale must be exactly 1.0.
        full = view->scale();
        // Each text's ink inside its label's box on the page.
        const QImage shown = view->grab().toImage();
        const QPoint at = view->pageRect().topLeft().toPoint();
        for (const ReportLabel *label : {list->lbl_DigitDate, list->lbl_AlphaDate, list->lbl_DigitAmount,
                                         list->lbl_AlphaAmount, list->lbl_Payment, list->lbl_AlphaAmountToman}) {
            const QRect box = label->geometry().translated(at);
            labels << box;
            int ink = 0;
            // Counts pixels darker than gray 128 inside each label box; every label must hold more
            // than 20 of them.
            for (int y = box.top(); y <= box.bottom(); ++y) {
                for (int x = box.left(); x <= box.right(); ++x)
                    ink += qGray(shown.pixel(x, y)) < 128;
            }
            inked << ink;
        }
        // Restores the window size before it closes.
        list->resize(907, 426);
    });
    QVERIFY2(fitted < 1 && fitted > 0.5, qPrintable(QString::number(fitted)));
    QVERIFY(QRectF(room).contains(fittedPage));
    QVERIFY(std::abs(fittedPage.center().x() - room.center().x()) <= 1);
    QCOMPARE(full, 1.0);
    for (int i = 0; i < inked.size(); ++i)
        QVERIFY2(inked[i] > 20, qPrintable(QString::number(i)));
    QVERIFY(m_reports.isEmpty());
}

void TestTemplateList::builtInPicturesHoldTheirTexts_data()
{
    QTest::addColumn<QString>("title");
    // One data row per built-in template that has a picture file. The row is named after the file
    // and carries the template's title.
    for (const BuiltInTemplate &cheque : BuiltInTemplates()) {
        if (!cheque.pictureFile.isEmpty())
            QTest::newRow(qPrintable(cheque.pictureFile)) << cheque.title;
    }
}

// Each text of a long cheque, in the preview, lies clear of the picture's
// ink; the word items have their dotted line under their whole field (and
// its second line), the digit items a box round theirs.
void TestTemplateList::builtInPicturesHoldTheirTexts()
{
    QFETCH(QString, title);
    // The longest date in words, a ten-digit amount, a name with a
    // zero-width non-joiner (a fallback font's glyph on Wine's Tahoma).
    sqliteExec(db(), {u"update checkk set tarikh='1408/12/28', mablaghch=1250000000,"
                      u" sharh='شرکت بازرگانی نوین\u200cاندیشان پارس' where code=3"_s});
    // Faults are collected rather than failing at the first one, so a run reports every misplaced
    // item of the picture together.
    QStringList faults;
    WithTemplateList(3, [&] {
        auto *list = frm_DesignedChequeList;
        const QAbstractItemModel *model = list->DBGrid1->model();
        // Selects the row whose title matches the data row; currentTitle then confirms that one
        // was found.
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() == title)
                list->DBGrid1->setCurrentIndex(model->index(row, 0));
        }
        QCOMPARE(currentTitle(), title);
        // Grayscale, so qGray below reads a single darkness value per pixel.
        const QImage picture = list->Img_Cheque->image().convertToFormat(QImage::Format_Grayscale8);
        QVERIFY(!picture.isNull());
        // As on paper: the picture covers the page, the texts at their places on it.
        const double sx = double(picture.width()) / list->DQR->width();
        const double sy = double(picture.height()) / list->DQR->height();
        // The share of the columns (or rows) of a strip, in design pixels, that
        // hold ink.
        const auto inked = [&](QRectF strip, bool alongRows) {
            // The strip is scaled, rounded out to whole pixels and clipped to the picture, so
            // strips at the edge read only real pixels.
            const QRect at = QRectF(strip.x() * sx, strip.y() * sy, strip.width() * sx, strip.height() * sy)
                                 .toAlignedRect() & picture.rect();
            int hits = 0;
            const int length = alongRows ? at.height() : at.width();
            // With alongRows false, each column of the strip counts when any pixel in it is darker
            // than gray 140. A strip 100 columns wide with 70 such columns gives 0.7. An empty
            // strip gives 0.
            for (int i = 0; i < length; ++i) {
                bool ink = false;
                for (int j = 0; j < (alongRows ? at.width() : at.height()) && !ink; ++j) {
                    const int x = alongRows ? at.left() + j : at.left() + i;
                    const int y = alongRows ? at.top() + i : at.top() + j;
                    ink = qGray(picture.pixel(x, y)) < 140;
                }
                hits += ink;
            }
            return length ? double(hits) / length : 0.0;
        };
        const std::pair<QString, ReportLabel *> items[] = {
            {u"DigitDate"_s, list->lbl_DigitDate},     {u"AlphaDate"_s, list->lbl_AlphaDate},
            {u"DigitAmount"_s, list->lbl_DigitAmount}, {u"AlphaAmount"_s, list->lbl_AlphaAmount},
            {u"AlphaAmountToman"_s, list->lbl_AlphaAmountToman}, {u"Payment"_s, list->lbl_Payment},
        };
        const BuiltInTemplate &cheque = *std::find_if(BuiltInTemplates().cbegin(), BuiltInTemplates().cend(),
                                                      [&title](const BuiltInTemplate &t) { return t.title == title; });
        // Each item must be shown, carry text and sit directly on the page widget, since its
        // geometry is read as page coordinates.
        for (const auto &[name, label] : items) {
            QVERIFY2(!label->isHidden() && !label->text().isEmpty(), qPrintable(name));
            QVERIFY(label->parentWidget() == list->DQR);
            // Any inked column under any line of the text is a fault, so the text must lie wholly
            // on blank paper.
            for (const QRect &line : label->lineBoxes()) {
                if (inked(line, false) > 0)
                    faults << name + u": ink under the text"_s;
            }
            // The field as the picture must show it: from the text's
            // anchored edge, on the line the item stands on, and the next.
            const ItemField field = std::find_if(cheque.items.cbegin(), cheque.items.cend(),
                                                 [&name](const SeedItem &i) { return i.name == name; })->field;
            const bool digits = name.startsWith(u"Digit"_s);
            const QRectF text = label->geometry();
            const double height = TextExtent(QString(), label->labelFont()).height();
            // Digit items are anchored at their left edge and word items at their right, so a word
            // field starts field.length to the left of the text's right edge.
            const double left = digits ? text.left() : text.right() - field.length;
            if (digits) {
                // Boxed means four strips are each more than 60 % inked: 6 pixels above and 6
                // below across the field's width, and 8 pixels to the left and to the right across
                // the text's height.
                const bool boxed = inked({left, text.top() - 6, double(field.length), 6}, false) > 0.6
                    && inked({left, text.top() + height, double(field.length), 6}, false) > 0.6
                    && inked({left - 8, text.top(), 8, height}, true) > 0.6
                    && inked({left + field.length, text.top(), 8, height}, true) > 0.6;
                if (!boxed)
                    faults << name + u": no box round its field"_s;
                continue;
            }
            // A word field with a positive secondLine is checked on two lines, the second lower by
            // secondLine. Each line is checked in a 4-pixel strip just under the text height.
            for (int line = 0; line < (field.secondLine > 0 ? 2 : 1); ++line) {
                const double under = text.top() + line * field.secondLine + height;
                // All along, up to its far end.
                if (inked({left, under, double(field.length), 4}, false) < 0.3
                    || inked({left, under, field.length / 8.0, 4}, false) < 0.3)
                    faults << name + u": no line under its field, line %1"_s.arg(line + 1);
            }
        }
    });
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; "_s)));
}

void TestTemplateList::mainPrintWithoutConnection()
{
    // Closing the main window's connection makes the print button refuse before the template list
    // is built.
    frm_main->Con.close();
    // WindowWatch counts how many times the named window opens.
    WindowWatch list(u"frm_DesignedChequeList"_s);
    QString said;
    onNextModal([&said](QWidget *dialog) {
        // The dialog's title and message are kept, and OK closes it so the click below returns.
        said = dialog->windowTitle() + u'|' + frm_Dlg->mem_message->toPlainText();
        QTest::mouseClick(frm_Dlg->btn_ok, Qt::LeftButton);
    }, u"frm_Dlg"_s);
    QTest::mouseClick(frm_main->btn_Print, Qt::LeftButton);
    QCOMPARE(said, u"خطا|ارتباط با پایگاه داده برقرار نمی باشد"_s);
    QCOMPARE(list.opened(), 0);
}

void TestTemplateList::mainPrintPassesTheSelectedCheque_data()
{
    // A positive key value is pressed on the grid itself; the three branches below decode this
    // encoding.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("key"); // 0: a click on the print button; below 0: a key on it
    QTest::newRow("button, first row") << 0 << 0;
    QTest::newRow("button, fourth row") << 3 << 0;
    QTest::newRow("Enter in the grid") << 2 << int(Qt::Key_Return);
    QTest::newRow("Space in the grid") << 4 << int(Qt::Key_Space);
    QTest::newRow("Enter on the print button") << 1 << -int(Qt::Key_Return);
}

void TestTemplateList::mainPrintPassesTheSelectedCheque()
{
    QFETCH(int, row);
    QFETCH(int, key);
    QTableView *grid = frm_main->DBGrid1;
    // The chosen row becomes current in the main grid before printing starts.
    grid->setCurrentIndex(grid->model()->index(row, 0));
    qint64 code = -1;
    // The list opens modally; its cheque code is read there, and Cancel closes it without
    // printing.
    onNextModal([&code](QWidget *) {
        code = frm_DesignedChequeList->checkkCode();
        QTest::mouseClick(frm_DesignedChequeList->btn_Cancel, Qt::LeftButton);
    }, u"frm_DesignedChequeList"_s);
    if (key == 0)
        QTest::mouseClick(frm_main->btn_Print, Qt::LeftButton);
    else if (key < 0)
        QTest::keyClick(frm_main->btn_Print, Qt::Key(-key));
    else
        QTest::keyClick(grid, Qt::Key(key));
    // The list must receive the code of the cheque at the chosen row of the main window's table.
    QCOMPARE(code, frm_main->Checkk.valueAt(row, frm_main->Checkk.fieldIndex(u"code"_s)).toLongLong());
}

void TestTemplateList::mainPrintWithAnEmptyList()
{
    // With every cheque deleted, the table is closed and reopened and the list model reloaded, so
    // the grid shows no rows.
    sqliteExec(db(), {u"delete from checkk"_s});
    frm_main->Checkk.close();
    frm_main->Checkk.open();
    frm_main->listModel()->reload();
    qint64 code = -1;
    bool printing = true;
    onNextModal([&](QWidget *) {
        code = frm_DesignedChequeList->checkkCode();
        printing = frm_DesignedChequeList->btn_Print->isEnabled();
        QTest::mouseClick(frm_DesignedChequeList->btn_Cancel, Qt::LeftButton);
    }, u"frm_DesignedChequeList"_s);
    // Return on the empty grid still opens the list, with code 0 and printing disabled.
    QTest::keyClick(frm_main->DBGrid1, Qt::Key_Return);
    QCOMPARE(code, 0);
    QVERIFY(!printing);
}

void TestTemplateList::mainPrintWithAClosedList()
{
    // With the table closed, the print button gives one report and the list never opens.
    frm_main->Checkk.close();
    frm_main->listModel()->reload();
    WindowWatch list(u"frm_DesignedChequeList"_s);
    QTest::mouseClick(frm_main->btn_Print, Qt::LeftButton);
    QCOMPARE(m_reports.size(), 1);
    QCOMPARE(list.opened(), 0);
}

// Without the mouse: a filter ticked and typed, the search, Tab to the grid,
// Enter there and in the template list: one page, one row in the register.
void TestTemplateList::keyboardOnlyFromFilterToPaper()
{
    DialogAnswers answers(DialogAnswers::Yes); // any caution before paper
    Tfrm_main *w = frm_main;
    // The window must be shown and active, because key clicks follow keyboard focus.
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // The filter text is cheque 2's number, so the search leaves one row.
    const QString number = sqliteColumn(db(), u"select shoomarehch from checkk where code=2"_s).value(0).toString();
    w->chk_shoomarehch->setFocus(Qt::TabFocusReason);
    // Space ticks the filter's check box, and the test expects focus to move into its edit field.
    QTest::keyClick(w->chk_shoomarehch, Qt::Key_Space);
    QVERIFY(w->edt_shoomarehch->hasFocus());
    QTest::keyClicks(w->edt_shoomarehch, number);
    QTest::keyClick(w->edt_shoomarehch, Qt::Key_Return);
    QCOMPARE(w->listModel()->rowCount(), 1);
    // Tab is pressed until the grid has focus. The bound of 30 stops an endless loop if the tab
    // chain never reaches it.
    for (int tabs = 0; tabs < 30 && !w->DBGrid1->hasFocus(); ++tabs)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(w->DBGrid1->hasFocus());

    const int pages = frm_PrintCheque->pagesPrinted();
    bool printFocused = false;
    // Inside the list, Print must hold focus; Return prints and Escape closes the window.
    onNextModal([&printFocused](QWidget *) {
        QTRY_VERIFY(frm_DesignedChequeList->btn_Print->hasFocus());
        printFocused = true;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }, u"frm_DesignedChequeList"_s);
    QTest::keyClick(w->DBGrid1, Qt::Key_Return);
    QVERIFY(printFocused);
    // QTRY waits for the list to close before the page and the log row are counted.
    QTRY_VERIFY(!frm_DesignedChequeList->isVisible());
    QCOMPARE(frm_PrintCheque->pagesPrinted() - pages, 1);
    // One print log row for cheque 2 matches the one page printed.
    QCOMPARE(sqliteColumn(db(), u"select count(*) from PrintLog where code=2"_s).value(0).toInt(), 1);
    QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join(u'\n')));
}

// Enter prints, wherever it is pressed in the template list but on a button
// of its own; it never moves or opens a template, and for a cheque that
// cannot print it does nothing. Ctrl with an arrow moves, on purpose.
void TestTemplateList::enterPrintsAndNeverReorders()
{
    const QString orderStatement = u"select ChID from Cheque where ChID<>1 order by ShowOrder"_s;
    const QVariantList order = sqliteColumn(db(), orderStatement);
    // A zero amount leaves cheque 3 unprintable, as the first check inside the lambda confirms.
    sqliteExec(db(), {u"update checkk set mablaghch=0 where code=3"_s});
    WindowWatch designer(u"frm_ChequeDesign"_s);
    const int pages = frm_PrintCheque->pagesPrinted();
    bool gridFocused = false;
    WithTemplateList(3, [&] {
        auto *list = frm_DesignedChequeList;
        QVERIFY(!list->btn_Print->isEnabled());
        QTRY_VERIFY(list->DBGrid1->hasFocus());
        gridFocused = true;
        // Return on the grid and on each button except Print and Cancel must print nothing, open
        // no designer and leave the order unchanged.
        for (QWidget *at : std::initializer_list<QWidget *>{list->DBGrid1, list->btn_GoUp, list->btn_goDown,
                                                            list->btn_New, list->btn_Del}) {
            at->setFocus();
            QTest::keyClick(at, Qt::Key_Return);
        }
    });
    QVERIFY(gridFocused);
    QCOMPARE(frm_PrintCheque->pagesPrinted(), pages);
    QCOMPARE(designer.opened(), 0);
    QCOMPARE(sqliteColumn(db(), orderStatement), order);

    // A cheque that prints: Enter on a moving button prints instead.
    DialogAnswers answers(DialogAnswers::Yes);
    WithTemplateList(2, [&] {
        auto *list = frm_DesignedChequeList;
        list->DBGrid1->setCurrentIndex(list->DBGrid1->model()->index(1, 0));
        // The window is activated and awaited, so the key clicks below reach the focused widget.
        list->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(list));
        list->btn_goDown->setFocus();
        // Return on goDown prints the cheque instead of moving, so the order read straight after
        // is unchanged.
        QTest::keyClick(list->btn_goDown, Qt::Key_Return);
        QCOMPARE(sqliteColumn(db(), orderStatement), order);
        list->DBGrid1->setFocus();
        // Ctrl+Down on the grid moves the template at row 1 down one place, exchanging the second
        // and third ChIDs in the stored order.
        QTest::keyClick(list->DBGrid1, Qt::Key_Down, Qt::ControlModifier);
    });
    QCOMPARE(frm_PrintCheque->pagesPrinted() - pages, 1);
    QVariantList moved = order;
    moved.swapItemsAt(1, 2);
    QCOMPARE(sqliteColumn(db(), orderStatement), moved);
    QCOMPARE(designer.opened(), 0);
}

void TestTemplateList::tabWalksTheListInReadingOrder()
{
    QStringList forward, back, order{u"btn_GoUp"_s, u"btn_goDown"_s, u"btn_Print"_s, u"btn_New"_s,
                                     u"btn_Edit"_s, u"btn_Del"_s, u"btn_Cancel"_s, u"edt_PayeeNationalId"_s,
                                     u"edt_Purpose"_s, u"cmb_Printer"_s, u"btn_Offset"_s, u"btn_Proof"_s,
                                     u"btn_Pdf"_s, u"chk_PdfPicture"_s, u"btn_Export"_s, u"btn_Import"_s};
    WithTemplateList(2, [&] {
        // The printer's list and its offset only where there are printers.
        for (QWidget *printers : std::initializer_list<QWidget *>{frm_DesignedChequeList->cmb_Printer,
                                                                  frm_DesignedChequeList->btn_Offset}) {
            // A disabled printer list or offset button is left out of the tab order, so it is
            // removed from the expected names.
            if (!printers->isEnabled())
                order.removeOne(printers->objectName());
        }
        // Tab is walked from the grid in both directions; going back must give the same names in
        // reverse.
        forward = TabWalk(frm_DesignedChequeList->DBGrid1);
        back = TabWalk(frm_DesignedChequeList->DBGrid1, true);
    });
    QCOMPARE(forward, order);
    QCOMPARE(back, QStringList(order.crbegin(), order.crend()));
}

int main(int argc, char *argv[])
{
    // The CUPS client is pointed at a socket that does not exist, so no host printer server is
    // found and the printer list does not depend on the machine.
    qputenv("CUPS_SERVER", QByteArray("/nonexistent/cups.sock"));
    // The application is built before qExec, which then runs every private slot as a test.
    ChequeApplication app(argc, argv);
    TestTemplateList test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_templatelist.moc"
