// The date and amount entries' rules on an edit that is only a value: each
// key as the windows pass it, and the text, caret and selection it leaves.

#include "wording/entryrules.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kBack = kKeyBackspace;
constexpr int kDel = kKeyDelete;
constexpr int kShift = 16;
constexpr int kLeft = 37;
constexpr int kLetterA = 65;

int digit(int d) { return kKeyDigit0 + d; }
int keypad(int d) { return kKeyNumpad0 + d; }

// A row of a key table: the edit before, the key, the edit after.
void addKeyColumns()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caretAfter");
}

} // namespace

class TestEntryRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dateKey_data();
    void dateKey();
    void amountKey_data();
    void amountKey();
};

void TestEntryRules::dateKey_data()
{
    addKeyColumns();

    QTest::newRow("all selected, digit") << u"1399/07/15"_s << 0 << 10 << digit(2) << u"____/__/2_"_s << 9;
    QTest::newRow("second day digit") << u"____/__/2_"_s << 9 << 0 << digit(5) << u"____/__/25"_s << 10;
    QTest::newRow("from the end to the month") << u"____/__/25"_s << 10 << 0 << digit(1) << u"____/1_/25"_s << 6;
    QTest::newRow("second month digit") << u"____/1_/25"_s << 6 << 0 << digit(1) << u"____/11/25"_s << 7;
    QTest::newRow("from the month to the year") << u"____/11/25"_s << 7 << 0 << digit(1) << u"1___/11/25"_s << 1;
    QTest::newRow("after the year") << u"1400/11/25"_s << 4 << 0 << digit(9) << u"1400/11/25"_s << 4;
    QTest::newRow("no hole to the right") << u"1400/11/25"_s << 3 << 0 << digit(5) << u"1400/11/25"_s << 3;
    QTest::newRow("insert shifts right") << u"1399/07/__"_s << 7 << 0 << digit(1) << u"1139/90/7_"_s << 1;
    QTest::newRow("backspace at the end") << u"1400/11/25"_s << 10 << 0 << kBack << u"1400/11/2_"_s << 9;
    QTest::newRow("backspace after a slash") << u"1400/11/__"_s << 8 << 0 << kBack << u"1400/1_/__"_s << 6;
    QTest::newRow("backspace closes up") << u"1400/11/25"_s << 5 << 0 << kBack << u"1401/12/5_"_s << 3;
    QTest::newRow("delete at the start") << u"1400/11/25"_s << 0 << 0 << kDel << u"4001/12/5_"_s << 0;
    QTest::newRow("delete before a slash") << u"1400/11/25"_s << 4 << 0 << kDel << u"1400/12/5_"_s << 5;
    QTest::newRow("all selected, backspace") << u"1400/11/25"_s << 0 << 10 << kBack << u"____/__/__"_s << 8;
    QTest::newRow("all selected, delete") << u"1400/11/25"_s << 0 << 10 << kDel << u"____/__/__"_s << 8;
    QTest::newRow("selection blanked") << u"1400/11/25"_s << 2 << 4 << kBack << u"14__/_1/25"_s << 2;
    QTest::newRow("selection blanked, digit") << u"1400/11/25"_s << 2 << 4 << digit(7) << u"147_/_1/25"_s << 3;
    QTest::newRow("keypad zero") << u"____/__/__"_s << 8 << 0 << keypad(0) << u"____/__/0_"_s << 9;
    QTest::newRow("backspace at the start") << u"1400/11/25"_s << 0 << 0 << kBack << u"1400/11/25"_s << 0;
    QTest::newRow("delete at the end") << u"1400/11/25"_s << 10 << 0 << kDel << u"1400/11/25"_s << 10;
    QTest::newRow("cursor key") << u"1400/11/25"_s << 3 << 2 << kLeft << u"1400/11/25"_s << 3;
    QTest::newRow("letter") << u"1400/11/__"_s << 8 << 0 << kLetterA << u"1400/11/__"_s << 8;
    // A date of another shape, as the print job may write it, gives way to
    // the mask instead of being read past its end.
    QTest::newRow("other shape, digit") << u"1399/7/15"_s << 9 << 0 << digit(5) << u"____/__/5_"_s << 9;
    QTest::newRow("other shape, backspace") << u"1399/7/15"_s << 9 << 0 << kBack << u"____/__/__"_s << 8;
    QTest::newRow("empty, digit") << QString() << 0 << 0 << digit(3) << u"____/__/3_"_s << 9;
}

void TestEntryRules::dateKey()
{
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(int, selected);
    QFETCH(int, key);
    QFETCH(QString, after);
    QFETCH(int, caretAfter);

    TextEditState edit(before, caret, selected);
    HandleDateKey(edit, key);
    QCOMPARE(edit.text(), after);
    QCOMPARE(edit.selStart(), caretAfter);
    QCOMPARE(edit.selLength(), key == kLeft ? selected : 0);
}

void TestEntryRules::amountKey_data()
{
    addKeyColumns();

    QTest::newRow("digit at the end") << u"123"_s << 3 << 0 << digit(4) << u"1,234"_s << 5;
    QTest::newRow("keypad digit") << u"1,234"_s << 5 << 0 << keypad(5) << u"12,345"_s << 6;
    QTest::newRow("digit at the start") << u"123"_s << 0 << 0 << digit(4) << u"4,123"_s << 2;
    QTest::newRow("backspace at the end") << u"1,234"_s << 5 << 0 << kBack << u"123"_s << 3;
    QTest::newRow("backspace after a separator") << u"1,234"_s << 2 << 0 << kBack << u"1,234"_s << 2;
    QTest::newRow("delete regroups") << u"12,345,678"_s << 3 << 0 << kDel << u"1,245,678"_s << 3;
    QTest::newRow("delete drops a group") << u"1,245,678"_s << 3 << 0 << kDel << u"125,678"_s << 2;
    QTest::newRow("delete a separator") << u"1,234"_s << 1 << 0 << kDel << u"1,234"_s << 2;
    QTest::newRow("backspace at the start") << u"1,234"_s << 0 << 0 << kBack << u"1,234"_s << 0;
    QTest::newRow("backspace with selection") << u"1,234"_s << 2 << 1 << kBack << u"134"_s << 1;
    QTest::newRow("digit over selection") << u"1,234"_s << 2 << 3 << digit(9) << u"19"_s << 2;
    QTest::newRow("delete with selection at the end") << u"1,234"_s << 2 << 3 << kDel << u"1,"_s << 2;
    QTest::newRow("leading zero stays") << u"1,234"_s << 0 << 0 << digit(0) << u"01,234"_s << 1;
    QTest::newRow("shift takes the selection") << u"1,234"_s << 2 << 1 << kShift << u"134"_s << 1;
    QTest::newRow("cursor key takes the selection") << u"1,234"_s << 2 << 3 << kLeft << u"1"_s << 1;
    QTest::newRow("trailing separator goes") << u"1,"_s << 2 << 0 << digit(5) << u"15"_s << 2;
    QTest::newRow("trailing separator, backspace") << u"1,"_s << 2 << 0 << kBack << u"1"_s << 1;
    QTest::newRow("delete at the end") << u"1,234"_s << 5 << 0 << kDel << u"1,234"_s << 5;
    QTest::newRow("digit before a trailing separator") << u"500,000,"_s << 2 << 0 << digit(9)
                                                       << u"5,090,000"_s << 4;
    QTest::newRow("cursor key leaving two separators") << u"8,888,"_s << 2 << 3 << kLeft << u"8"_s << 1;
    QTest::newRow("shift after cutting the last groups") << u"1,000,000"_s << 5 << 4 << kShift << u"1,000"_s << 5;
    QTest::newRow("backspace at the start with selection regroups")
        << u"1,234,567"_s << 0 << 3 << kBack << u"34,567"_s << 0;
    QTest::newRow("sixteen digits") << u"100,000,000,000,000"_s << 19 << 0 << digit(0)
                                    << u"1,000,000,000,000,000"_s << 21;
}

void TestEntryRules::amountKey()
{
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(int, selected);
    QFETCH(int, key);
    QFETCH(QString, after);
    QFETCH(int, caretAfter);

    TextEditState edit(before, caret, selected);
    HandleAmountKey(edit, key, u',');
    QCOMPARE(edit.text(), after);
    QCOMPARE(edit.selStart(), caretAfter);
    QCOMPARE(edit.selLength(), 0);
}

QTEST_APPLESS_MAIN(TestEntryRules)
#include "tst_entryrules.moc"
