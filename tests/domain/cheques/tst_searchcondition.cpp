// The search's condition and statement, built without the program.

#include "data/database.h"
#include "domain/cheques/search.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kMellat = u"ملت"_s;
const QString kNotPassed = u"پاس نشده"_s;

} // namespace

class TestSearchCondition : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void conditionInTsql_data();
    void conditionInTsql();
};

void TestSearchCondition::conditionInTsql_data()
{
    QTest::addColumn<ChequeSearch>("search");
    QTest::addColumn<QString>("condition");
    // A search with nothing set gives an empty condition, and so no Where line.
    ChequeSearch none;
    QTest::newRow("nothing ticked") << none << QString();
    ChequeSearch example;
    example.bank = kMellat;
    // The amount is a relation code and its text: 1 gives >=, 2 gives <=, and the commas are
    // dropped, 1,500,000 becoming 1500000.
    example.amount = {1, u"1,500,000"_s};
    QTest::newRow("bank and amount")
        << example << u"Where [bank] like N'%ملت%' and [mablaghch]>=1500000"_s.mid(6);
    ChequeSearch all;
    all.number = u"12"_s;
    all.bank = u"b"_s;
    all.account = u"a"_s;
    all.description = u"d"_s;
    all.person = u"p"_s;
    all.status = kNotPassed;
    all.amount = {2, u"7,000"_s};
    // Fields join with "and" in one fixed order whatever order they are set in; status is matched
    // exactly, the other texts with LIKE between percent signs.
    QTest::newRow("all seven, in their order")
        << all
        << u"[shoomarehch] like N'%12%' and [bank] like N'%b%' and [shhesab] like N'%a%' and [sharh] like N'%d%' and [esmcode] like N'%p%' and [status] = N'"_s
               + kNotPassed + u"' and [mablaghch]<=7000"_s;
    ChequeSearch quoted;
    quoted.description = u"O'Neil"_s;
    quoted.amount = {7, u"5"_s}; // an unknown relation compares for equality
    QTest::newRow("quotes doubled") << quoted << u"[sharh] like N'%O''Neil%' and [mablaghch]=5"_s;
    ChequeSearch blank;
    // An empty QString still counts as set and gives a LIKE of two percent signs.
    blank.person = QString();
    blank.number = u" 7 "_s; // not trimmed
    QTest::newRow("empty and blank texts") << blank
                                           << u"[shoomarehch] like N'% 7 %' and [esmcode] like N'%%'"_s;
}

void TestSearchCondition::conditionInTsql()
{
    QFETCH(ChequeSearch, search);
    QFETCH(QString, condition);
    QCOMPARE(SearchCondition(Dialect(Dialect::SqlServer), search), condition);
    const QStringList statement = SearchStatement(condition);
    QCOMPARE(statement.first(), u"Select * from [checkk]"_s);
    // The statement is one line with no condition, or two with the Where line after the select.
    QCOMPARE(statement.size(), condition.isEmpty() ? 1 : 2);
    if (!condition.isEmpty())
        QCOMPARE(statement.last(), u"Where "_s + condition);
}

QTEST_GUILESS_MAIN(TestSearchCondition)

#include "tst_searchcondition.moc"
