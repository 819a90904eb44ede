/*
 * Drives the main cheque window's search and grid inside a running program: a test ticks filter
 * boxes, types into the edits, clicks the search button BitBtn2, then checks the statement sent,
 * the reports raised and the rows shown. Expected counts come from querying the same SQLite file
 * directly, through db(), sqliteColumn and CountLike. init starts the program before each test and
 * cleanup stops it, so each test starts from a fresh 60-cheque list, and tests may damage or
 * refill the file freely. Sort tests read the list's rows in their current order through column()
 * and compare them with orders built here. The last test reads the same file through ODBC and
 * compares it cell by cell.
 */
#include "app/application.h"
#include "app/forms.h"
#include "domain/cheques/chequelistmodel.h"
#include "domain/cheques/search.h"
#include "windows/dialogs/frm_dlg.h"
#include "windows/frm_designedchequelist.h"
#include "windows/frm_main.h"
#include "windows/widgets/maskededit.h"
#include "wording/amounts.h"
#include "wording/persianorder.h"

#include "common/host.h"
#include "common/runningprogram.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTableView>

#include <numeric>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Filter text for the bank box; the expected statement wraps it in % wildcards.
const QString kMellat = u"ملت"_s;
// The status condition the statement gets when only the status box is ticked and its value is left
// as it is.
const QString kNotPassed = u"پاس نشده"_s;

// Rows of a text column where `pattern` matches, counted by SQLite itself
// with the pattern bound, not written into the statement.
int CountLike(const QString &db, const QString &column, const QString &pattern)
{
    // Stays -1 when the file cannot be opened or the query fails, so a failure never passes as
    // zero matches.
    int count = -1;
    {
        // The inner scope destroys `con` before removeDatabase, which Qt warns about when a
        // connection to the removed name is still alive.
        QSqlDatabase con = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"count-like"_s);
        con.setDatabaseName(db);
        if (con.open()) {
            QSqlQuery query(con);
            // Only the column name is written into the text; the pattern is bound, so quotes,
            // brackets and wildcards in it reach LIKE as data.
            query.prepare(u"select count(*) from checkk where [%1] like ?"_s.arg(column));
            query.addBindValue(pattern);
            if (query.exec() && query.next())
                count = query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(u"count-like"_s);
    return count;
}

} // namespace

class TestSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void searchSendsItsStatement_data();
    void searchSendsItsStatement();
    void hostileTextsMatchAsPatterns_data();
    void hostileTextsMatchAsPatterns();
    void untickedFilterIsIgnored();
    void amountTypedThroughTheMask();
    void emptyAmountLeavesTheList();
    void failedSearchEmptiesTheGrid_data();
    void failedSearchEmptiesTheGrid();
    void sortByAmountAsNumbers();
    void sortByNameInPersianOrder();
    void sortKeepsTheOrderOfEqualKeys();
    void textSortAgreesWithTheKeys();
    void titleClickOnAClosedList();
    void searchOpensTheConnectionAgain();
    void odbcGivesTheSameList();

private:
    // The SQLite file the running program reads; tests change it with sqliteExec and count in it
    // directly.
    QString db() const { return m_program.folder->fallbackDatabase(); }
    QString lastListStatement() const;
    QList<QVariant> column(const QString &field) const;

    RunningProgram m_program;
    // These alias the running program's lists, so they show what the program recorded during the
    // test.
    QStringList &m_reports = m_program.reports;
    QStringList &m_statements = m_program.statements;
};

void TestSearch::init()
{
    // Started with 60; unfiltered searches later expect 60 rows.
    m_program.start(60);
}

void TestSearch::cleanup()
{
    m_program.stop();
}

QString TestSearch::lastListStatement() const
{
    // Walks from the newest statement backwards, so the last list select wins; an empty string
    // means no list select was sent.
    for (auto it = m_statements.crbegin(); it != m_statements.crend(); ++it) {
        if (it->startsWith(u"Select * from [checkk]"_s))
            return *it;
    }
    return {};
}

// Values come in the list's current row order, so after a title click they show the sort.
QList<QVariant> TestSearch::column(const QString &field) const
{
    QList<QVariant> values;
    ChequeList &list = frm_main->Checkk;
    const int index = list.fieldIndex(field);
    for (int row = 0; row < list.recordCount(); ++row)
        values << list.valueAt(row, index);
    return values;
}

void TestSearch::searchSendsItsStatement_data()
{
    QTest::addColumn<QString>("ticks");
    QTest::addColumn<QString>("statement");
    QTest::newRow("none") << QString() << u"Select * from [checkk]"_s;
    // Relation index 1 gives `>=`, and the amount reaches the statement without the grouping
    // commas the edit shows.
    QTest::newRow("bank and amount")
        << u"bank amount"_s << u"Select * from [checkk]\r\nWhere [bank] like '%"_s + kMellat + u"%' and [mablaghch]>=1500000"_s;
    QTest::newRow("status untouched")
        << u"status"_s << u"Select * from [checkk]\r\nWhere [status] = '"_s + kNotPassed + u"'"_s;
}

void TestSearch::searchSendsItsStatement()
{
    QFETCH(QString, ticks);
    QFETCH(QString, statement);
    Tfrm_main *w = frm_main;
    if (ticks.contains(u"bank"_s)) {
        w->chk_bank->setChecked(true);
        w->cmb_bank->setEditText(kMellat);
    }
    if (ticks.contains(u"amount"_s)) {
        w->chk_mablaghch->setChecked(true);
        w->cmb_relation->setCurrentIndex(1);
        // Typed one key at a time so every digit passes through the mask.
        for (char digit : QByteArray("1500000"))
            QTest::keyClick(w->edt_mablaghch, digit);
        QCOMPARE(w->edt_mablaghch->text(), u"1,500,000"_s);
    }
    if (ticks.contains(u"status"_s))
        w->chk_status->setChecked(true);
    QTest::mouseClick(w->BitBtn2, Qt::LeftButton);
    QCOMPARE(lastListStatement(), statement);
    QVERIFY(m_reports.isEmpty());
    // What the grid shows is what the database finds.
    const QString where = statement.contains(u"Where "_s) ? statement.section(u"Where "_s, 1) : u"1=1"_s;
    QCOMPARE(w->listModel()->rowCount(),
             sqliteColumn(db(), u"select count(*) from checkk where "_s + where).value(0).toInt());
}

void TestSearch::hostileTextsMatchAsPatterns_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("quote") << u"'"_s;
    QTest::newRow("statement breaking out") << u"x'; drop table checkk; --"_s;
    QTest::newRow("brackets") << u"[a]"_s;
    QTest::newRow("comment") << u"/* -- */"_s;
    QTest::newRow("percent") << u"%"_s;
    QTest::newRow("underscore") << u"_"_s;
    QTest::newRow("pattern inside") << u"a_c"_s;
}

void TestSearch::hostileTextsMatchAsPatterns()
{
    QFETCH(QString, text);
    const auto add = [this](const QString &sharh) {
        // Quotes are doubled only to keep this insert valid; the stored text is exactly `sharh`.
        sqliteExec(db(), {u"insert into checkk(sharh,status) values('%1','x')"_s.arg(QString(sharh).replace(u"'"_s, u"''"_s))});
    };
    // The text's own row guarantees at least one match; the other rows are there for wildcards to
    // reach, e.g. "a_c" also matches "abc".
    add(text);
    add(u"abc"_s);
    add(u"a'b"_s);
    add(QString());
    Tfrm_main *w = frm_main;
    w->chk_sharh->setChecked(true);
    w->edt_sharh->setText(text);
    QTest::mouseClick(w->BitBtn2, Qt::LeftButton);
    QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join(u'\n')));
    QVERIFY(w->Checkk.isOpen());
    // The same text inside % is counted by SQLite, so % and _ act as wildcards in both and the two
    // counts must agree.
    QCOMPARE(w->listModel()->rowCount(), CountLike(db(), u"sharh"_s, u"%"_s + text + u"%"_s));
    QVERIFY(w->listModel()->rowCount() >= 1);
    // Nothing but the one select was run.
    QCOMPARE(sqliteColumn(db(), u"select count(*) from sqlite_master where name='checkk'"_s).value(0).toInt(), 1);
}

void TestSearch::untickedFilterIsIgnored()
{
    Tfrm_main *w = frm_main;
    w->chk_sharh->setChecked(true);
    w->edt_sharh->setText(u"nothing like this"_s);
    // Unticked after typing: the text stays in the box but must not reach the statement.
    w->chk_sharh->setChecked(false);
    QTest::mouseClick(w->BitBtn2, Qt::LeftButton);
    QCOMPARE(lastListStatement(), u"Select * from [checkk]"_s);
    QCOMPARE(w->listModel()->rowCount(), 60);
    QCOMPARE(w->edt_sharh->text(), u"nothing like this"_s);
}

void TestSearch::amountTypedThroughTheMask()
{
    MaskedEdit *edit = frm_main->edt_mablaghch;
    frm_main->chk_mablaghch->setChecked(true);
    // Letters, minus and dot are dropped: the digits 123456 show as "123,456", and Backspace
    // removes the last digit, leaving "12,345".
    QTest::keyClicks(edit, u"12a34-5.6"_s);
    QCOMPARE(edit->text(), u"123,456"_s);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), u"12,345"_s);
}

void TestSearch::emptyAmountLeavesTheList()
{
    Tfrm_main *w = frm_main;
    // Sorted first so the rejected search can be seen to keep the order.
    w->DBGrid1TitleClick(6); // sorted by amount: the order must survive
    const QList<QVariant> before = column(u"code"_s);
    // Cleared so that any statement the rejected search sent would show up.
    m_statements.clear();
    w->chk_mablaghch->setChecked(true);
    QString said;
    // Answers the next frm_Dlg with Return, keeping its message.
    onNextModal([&said](QWidget *) {
        said = frm_Dlg->mem_message->toPlainText();
        QTest::keyClick(frm_Dlg->btn_ok, Qt::Key_Return);
    }, u"frm_Dlg"_s);
    QTest::mouseClick(w->BitBtn2, Qt::LeftButton);
    QCOMPARE(said, u"مبلغ را وارد کنید"_s);
    QVERIFY(m_reports.isEmpty());
    // No statement at all: the empty amount stops the search before any query, and the list stays
    // open in its sorted order.
    QVERIFY(m_statements.isEmpty());
    QVERIFY(w->Checkk.isOpen());
    QCOMPARE(column(u"code"_s), before);
}

void TestSearch::failedSearchEmptiesTheGrid_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("no cheque table") << u"alter table checkk rename to gone"_s;
    // The search must not succeed with an empty bank column.
    QTest::newRow("no bank column") << u"alter table checkk drop column bank"_s;
    // Even a column the grid does not show must make the search fail.
    QTest::newRow("no column the grid leaves out") << u"alter table checkk drop column kfakcode"_s;
}

void TestSearch::failedSearchEmptiesTheGrid()
{
    QFETCH(QString, damage);
    Tfrm_main *w = frm_main;
    // Damages the file under the running program before the search.
    sqliteExec(db(), {damage});
    QString said;
    onNextModal([&said](QWidget *dialog) {
        said = dialog->windowTitle() + u'|' + frm_Dlg->mem_message->toPlainText();
        QTest::mouseClick(frm_Dlg->btn_ok, Qt::LeftButton);
    }, u"frm_Dlg"_s);
    QTest::mouseClick(w->BitBtn2, Qt::LeftButton);
    // Title and message joined with '|' so one comparison checks both.
    QCOMPARE(said, u"خطا|ارتباط با پایگاه داده با شکست مواجه گردید"_s);
    QVERIFY(!w->Checkk.isOpen());
    QCOMPARE(w->listModel()->rowCount(), 0);

    // Printing now fails on the closed list and opens nothing.
    QTest::mouseClick(w->btn_Print, Qt::LeftButton);
    // One report from printing on the closed list, and the designed-list window stays hidden.
    QCOMPARE(m_reports.size(), 1);
    QVERIFY(!frm_DesignedChequeList->isVisible());

    // Without the connection, printing says so instead.
    w->Con.close();
    QString told;
    onNextModal([&told](QWidget *) {
        told = frm_Dlg->mem_message->toPlainText();
        QTest::mouseClick(frm_Dlg->btn_ok, Qt::LeftButton);
    }, u"frm_Dlg"_s);
    QTest::mouseClick(w->btn_Print, Qt::LeftButton);
    QCOMPARE(told, u"ارتباط با پایگاه داده برقرار نمی باشد"_s);
    // Still one report: without the connection a dialog is shown instead.
    QCOMPARE(m_reports.size(), 1);
}

void TestSearch::sortByAmountAsNumbers()
{
    Tfrm_main *w = frm_main;
    // As text "100" would sort before "99"; as numbers 99 comes first, which the check on 99 and
    // 100 below tests.
    sqliteExec(db(), {u"insert into checkk(mablaghch,status) values(NULL,'x')"_s,
                      u"insert into checkk(mablaghch,status) values(99,'x')"_s,
                      u"insert into checkk(mablaghch,status) values(100,'x')"_s});
    QTest::mouseClick(w->BitBtn2, Qt::LeftButton);
    // Shown and exposed so header clicks land on real section positions.
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QHeaderView *header = w->DBGrid1->horizontalHeader();
    // -1 means no sort indicator, i.e. the rows are in the database's order.
    QCOMPARE(header->sortIndicatorSection(), -1); // the database's order
    const int amount = 6;
    QCOMPARE(w->listModel()->columns()[amount].field, u"Amount"_s);
    const auto click = [&](int section) {
        // Clicks the middle of the section, halfway down the header.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                                 header->height() / 2));
    };
    // Ascending with NULL first, descending with NULL last, and ascending
    // again after another column.
    const QList<std::pair<int, Qt::SortOrder>> clicks{
        {amount, Qt::AscendingOrder}, {amount, Qt::DescendingOrder}, {1, Qt::AscendingOrder},
        {amount, Qt::AscendingOrder}};
    for (const auto &[section, order] : clicks) {
        click(section);
        QCOMPARE(header->sortIndicatorSection(), section);
        QCOMPARE(header->sortIndicatorOrder(), order);
        // Every sort puts the current row back at 0.
        QCOMPARE(w->DBGrid1->currentIndex().row(), 0);
        if (section != amount)
            continue;
        const QList<QVariant> amounts = column(u"mablaghch"_s);
        const bool up = order == Qt::AscendingOrder;
        QVERIFY((up ? amounts.first() : amounts.last()).isNull());
        // Ascending, the NULL at index 0 is skipped by starting at 2; descending, the NULL at the
        // end is left out.
        for (int i = up ? 2 : 1; i < amounts.size() - (up ? 0 : 1); ++i) {
            const double before = amounts[i - 1].toDouble(), here = amounts[i].toDouble();
            QVERIFY2(up ? before <= here : before >= here, qPrintable(QString::number(i)));
        }
        // 99 comes before 100 exactly when the order is ascending.
        QCOMPARE(amounts.indexOf(QVariant(99.0)) < amounts.indexOf(QVariant(100.0)), up);
    }
    // A search shows the database's order again.
    QTest::mouseClick(w->BitBtn2, Qt::LeftButton);
    // A new search clears the indicator, so the next amount click starts ascending again.
    QCOMPARE(header->sortIndicatorSection(), -1);
    click(amount);
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    QVERIFY(m_reports.isEmpty());
}

void TestSearch::sortByNameInPersianOrder()
{
    // Letters as their code points: kaf and Arabic kaf, yeh and Arabic yeh
    // take the same place and keep their order.
    const QStringList names = {
        u"\u06AF"_s, u"\u06A9"_s, u"\u06CC"_s, u"\u0628"_s, u"\u067E"_s, u"\u0698"_s, u"\u0632"_s,
        u"\u0686"_s, u"\u062C"_s, u"\u0627"_s, u"\u0622"_s, u"\u0643"_s, u"\u064A"_s, u"z"_s, u"1"_s,
    };
    // Deleting first leaves only these 16 rows to sort.
    QStringList inserts{u"delete from checkk"_s};
    for (const QString &name : names)
        inserts << u"insert into checkk(esmcode,status) values('%1','x')"_s.arg(name);
    inserts << u"insert into checkk(esmcode,status) values(NULL,'x')"_s;
    sqliteExec(db(), inserts);
    QTest::mouseClick(frm_main->BitBtn2, Qt::LeftButton);
    // Column 4 sorts by esmcode, the field read back below.
    frm_main->DBGrid1TitleClick(4);
    QStringList sorted;
    for (const QVariant &v : column(u"esmcode"_s))
        sorted << (v.isNull() ? u"NULL"_s : v.toString());
    // U+0643 stays after U+06A9 and U+064A after U+06CC: equal places keep the insertion order.
    QCOMPARE(sorted, (QStringList{u"NULL"_s, u"1"_s, u"z"_s, u"\u0622"_s, u"\u0627"_s, u"\u0628"_s, u"\u067E"_s,
                                  u"\u062C"_s, u"\u0686"_s, u"\u0632"_s, u"\u0698"_s, u"\u06A9"_s, u"\u0643"_s,
                                  u"\u06AF"_s, u"\u06CC"_s, u"\u064A"_s}));
}

void TestSearch::sortKeepsTheOrderOfEqualKeys()
{
    Tfrm_main *w = frm_main;
    w->DBGrid1TitleClick(6); // by amount first
    const QList<QVariant> byAmount = column(u"code"_s);
    // A stable sort by bank keeps rows of the same bank in the amount order from the first click.
    w->DBGrid1TitleClick(1); // then by bank: within a bank, still by amount
    const QList<QVariant> banks = column(u"bank"_s);
    const QList<QVariant> codes = column(u"code"_s);
    // Only neighbours with the same bank are checked; across banks the order is free.
    for (int i = 1; i < codes.size(); ++i) {
        if (banks[i] == banks[i - 1])
            QVERIFY(byAmount.indexOf(codes[i - 1]) < byAmount.indexOf(codes[i]));
    }
    // All 60 rows are still there after both sorts.
    QVERIFY(banks.size() == 60);
}

void TestSearch::textSortAgreesWithTheKeys()
{
    // Many names from few letters, with long shared beginnings, blanks,
    // empty texts and NULLs: the sort must agree with a plain stable sort
    // on the whole keys, whatever the shortcut it takes.
    const QStringList letters = {u"\u0634"_s, u"\u0631"_s, u"\u06A9"_s, u"\u0643"_s, u" "_s, u"\u200C"_s, u"a"_s};
    // Fixed seed, so every run sorts the same names.
    QRandomGenerator random(20261210);
    QStringList inserts{u"delete from checkk"_s};
    QList<std::optional<QString>> names;
    for (int i = 0; i < 1500; ++i) {
        std::optional<QString> name;
        // About one name in 20 stays NULL.
        if (random.bounded(20) != 0) {
            // Half the names share a leading word and a space; then 0 to 11 letters, among them a
            // space, U+200C and both forms of kaf.
            QString text = random.bounded(2) ? u"\u0634\u0631\u06A9\u062A "_s : QString();
            for (int n = random.bounded(12); n > 0; --n)
                text += letters[random.bounded(int(letters.size()))];
            name = text;
        }
        names << name;
        // Codes are i + 1, so each row's code maps back to its index in `names`.
        inserts << u"insert into checkk(code,esmcode,status) values(%1,%2,'x')"_s.arg(i + 1).arg(
            name ? u"'"_s + *name + u"'"_s : u"NULL"_s);
    }
    sqliteExec(db(), inserts);
    QTest::mouseClick(frm_main->BitBtn2, Qt::LeftButton);
    frm_main->DBGrid1TitleClick(4);

    QList<int> expected(names.size());
    std::iota(expected.begin(), expected.end(), 0);
    // NULL sorts before any text, and two NULLs are equal; other names compare by PersianSortKey,
    // and stable_sort leaves ties in index order, as the grid must.
    std::stable_sort(expected.begin(), expected.end(), [&names](int a, int b) {
        if (!names[a] || !names[b])
            return !names[a] && names[b];
        return PersianSortKey(*names[a]) < PersianSortKey(*names[b]);
    });
    QList<QVariant> codes = column(u"code"_s);
    QCOMPARE(codes.size(), expected.size());
    for (int i = 0; i < codes.size(); ++i)
        QCOMPARE(codes[i].toInt(), expected[i] + 1);
}

void TestSearch::titleClickOnAClosedList()
{
    frm_main->Checkk.close();
    // Closed list and reloaded model: the grid shows nothing, and a title click on it must raise
    // one report and leave the list closed.
    frm_main->listModel()->reload();
    frm_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm_main));
    QHeaderView *header = frm_main->DBGrid1->horizontalHeader();
    // Clicks 5 pixels into the first section's title.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(0) + 5, 5));
    QCOMPARE(m_reports.size(), 1);
    QVERIFY(!frm_main->Checkk.isOpen());
}

void TestSearch::searchOpensTheConnectionAgain()
{
    // Closed on purpose: the search must open it again and find all 60 rows.
    frm_main->Con.close();
    QTest::mouseClick(frm_main->BitBtn2, Qt::LeftButton);
    QVERIFY(frm_main->Con.isOpen());
    QCOMPARE(frm_main->listModel()->rowCount(), 60);
    QVERIFY(m_reports.isEmpty());
}

void TestSearch::odbcGivesTheSameList()
{
    // The same file through ODBC, where the list is read through Qt SQL.
    Connection odbc;
    // The same file named in its host form for the SQLite3 ODBC driver.
    odbc.setConnectionString(u"Driver=SQLite3;Database="_s + HostPath(db()));
    try {
        odbc.open();
    } catch (const DatabaseError &e) {
        QSKIP(qPrintable(u"no SQLite ODBC driver here: "_s + e.message()));
    }
    // An empty sqliteFile shows this connection is not treated as a direct SQLite file.
    QVERIFY(odbc.sqliteFile().isEmpty());
    ChequeList list(odbc);
    // Same kept and number fields as the window's list, so both lists have the same columns and
    // treat amounts alike.
    list.setKeptFields(frm_main->Checkk.keptFields(), frm_main->Checkk.numberFields());
    list.setText({u"Select * from [checkk]"_s});
    list.open();
    ChequeList &direct = frm_main->Checkk;
    QCOMPARE(list.fieldNames(), direct.fieldNames());
    QCOMPARE(list.recordCount(), direct.recordCount());
    // Both lists are sorted by the same field; each cell must agree in being NULL and in its text.
    for (const QString &field : {u"mablaghch"_s, u"esmcode"_s}) {
        list.sort(field);
        direct.sort(field);
        for (int row = 0; row < list.recordCount(); ++row) {
            for (const QString &name : list.fieldNames()) {
                const QVariant a = list.valueAt(row, list.fieldIndex(name));
                const QVariant b = direct.valueAt(row, direct.fieldIndex(name));
                QVERIFY2(a.isNull() == b.isNull() && a.toString() == b.toString(),
                         qPrintable(u"%1 %2: %3 / %4"_s.arg(row).arg(name, a.toString(), b.toString())));
            }
        }
    }
}

int main(int argc, char *argv[])
{
    // The application object lives for the whole run, before qExec calls init for the first test.
    ChequeApplication app(argc, argv);
    TestSearch test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_search.moc"
