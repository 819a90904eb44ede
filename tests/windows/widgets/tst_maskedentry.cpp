/*
 * Qt Test cases for the masked date and amount entry: PlatformKeyCode's translation of Qt key
 * events to platform key codes, the date and amount key routines, and the MaskedEdit and
 * LineEditBox widgets that carry them. Widget tests build a Field, whose keyDown handler wraps the
 * edit in a LineEditBox and passes each key to HandleDateKey or HandleAmountKey. They then drive
 * it with real key, mouse, drag and input-method events. Other cases run TypeDateKey or
 * HandleAmountKey on a TextEditState, with no widget. Each expected text records what the routine
 * alone may write, while other edits must leave the text untouched.
 */
#include "windows/widgets/dateentry.h"
#include "windows/widgets/keycodes.h"
#include "windows/widgets/maskededit.h"
#include "windows/widgets/maskedentry.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Short names for the key codes used when dateInReadingOrder turns its typed characters into keys.
constexpr int kBack = kKeyBackspace;
constexpr int kDel = kKeyDelete;
// Same codes that keyCode expects for Shift, Left and the letter A.
constexpr int kShift = 16;
constexpr int kLeft = 37;
constexpr int kLetterA = 65;

// Code of the digit key d, counted from kKeyDigit0; for example, digit(7) is kKeyDigit0 + 7.
int digit(int d) { return kKeyDigit0 + d; }

// A date or amount edit on screen, wired as the windows wire theirs.
struct Field
{
    // Date fields start from kDateMask; amount fields start empty and group with a comma.
    enum Kind { Date, Amount };

    // Builds a visible, focused edit whose every key-down runs the chosen routine on a fresh
    // LineEditBox over it.
    explicit Field(Kind kind)
    {
        // Fixed left-to-right direction keeps caret positions and the mouse test's x = 4 at the
        // left end of the text, whatever the application's direction.
        edit.setLayoutDirection(Qt::LeftToRight);
        // The connection's context is the edit itself, so the handler goes with it; it captures
        // this, so a Field stays where it was built.
        QObject::connect(&edit, &MaskedEdit::keyDown, &edit, [this, kind](int key) {
            LineEditBox box(&edit);
            if (kind == Date)
                HandleDateKey(box, key);
            else
                HandleAmountKey(box, key, u',');
        });
        if (kind == Date)
            edit.setText(kDateMask);
        // Shown and focused so key, shortcut and mouse events behave as on a real field, and
        // height() is laid out for the double-click.
        edit.show();
        edit.setFocus();
    }

    // The widget under test; the tests reach its text, caret and selection directly.
    MaskedEdit edit;
};

} // namespace

class TestMaskedEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keyCode_data();
    void keyCode();

    void digitRowByTheKeyItself_data();
    void digitRowByTheKeyItself();
    void typingADateFillsDayMonthYear();
    void dateInReadingOrder_data();
    void dateInReadingOrder();
    void typingAnAmountRegroups();
    void persianAndKeypadDigitsType();
    void cursorKeysMoveTheCaretOnly();
    void editingShortcutsWriteNothing();
    void mouseSelectsAndTheRoutineSeesIt();
    void dropWritesNothing();
    void inputMethodDigitsGoThroughTheRoutine();
    void lineEditBoxMatchesTheValueEdit();
};

// Rows pair a Qt key, modifiers and text with the platform code PlatformKeyCode must give; -1
// means only that no digit, Backspace or Delete code may come out.
void TestMaskedEntry::keyCode_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");

    const int none = Qt::NoModifier;
    const int pad = Qt::KeypadModifier;
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << none << u"\b"_s << 8;
    QTest::newRow("delete") << int(Qt::Key_Delete) << none << QString() << 46;
    QTest::newRow("digit 0") << int(Qt::Key_0) << none << u"0"_s << 48;
    QTest::newRow("digit 9") << int(Qt::Key_9) << none << u"9"_s << 57;
    // With the keypad modifier, digits map to the keypad range, 96 for 0 through 105 for 9.
    QTest::newRow("keypad 0") << int(Qt::Key_0) << pad << u"0"_s << 96;
    QTest::newRow("keypad 9") << int(Qt::Key_9) << pad << u"9"_s << 105;
    // Persian and Arabic-Indic digits map to the main row's codes, such as Persian 5 giving 53.
    QTest::newRow("Persian 5") << 0x06F5 << none << QString(QChar(0x06F5)) << 53;
    QTest::newRow("Arabic-Indic 3") << 0x0663 << none << QString(QChar(0x0663)) << 51;
    // With Control and no text, the key itself still decides: 7 gives 55.
    QTest::newRow("control digit") << int(Qt::Key_7) << int(Qt::ControlModifier) << QString() << 55;
    // Qt's codes of these keys fall into the groups; the platform's do not.
    QTest::newRow("period") << int(Qt::Key_Period) << none << u"."_s << -1;
    QTest::newRow("grave") << int(Qt::Key_QuoteLeft) << none << u"`"_s << -1;
    QTest::newRow("parenthesis") << int(Qt::Key_ParenLeft) << none << u"("_s << -1;
    QTest::newRow("keypad insert") << int(Qt::Key_Insert) << pad << QString() << -1;
    QTest::newRow("keypad period") << int(Qt::Key_Period) << pad << u"."_s << -1;
    QTest::newRow("exclamation") << int(Qt::Key_Exclam) << int(Qt::ShiftModifier) << u"!"_s << -1;
    QTest::newRow("Persian letter") << 0x06A9 << none << QString(QChar(0x06A9)) << -1;
    QTest::newRow("letter") << int(Qt::Key_A) << none << u"a"_s << 65;
    QTest::newRow("left") << int(Qt::Key_Left) << none << QString() << 37;
    QTest::newRow("shift") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << QString() << 16;
    QTest::newRow("slash") << int(Qt::Key_Slash) << none << u"/"_s << 191;
    QTest::newRow("keypad slash") << int(Qt::Key_Slash) << pad << u"/"_s << 111;
}

void TestMaskedEntry::keyCode()
{
    QFETCH(int, qtKey);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, code);

    // Built without native scan code or virtual key, so only the Qt key, modifiers and text are
    // there to map.
    const QKeyEvent event(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(modifiers), text);
    const int got = PlatformKeyCode(event);
    // A -1 row leaves the exact code open and checks only that it can't be read as a digit,
    // Backspace or Delete.
    if (code >= 0) {
        QCOMPARE(got, code);
    } else {
        QVERIFY2(!IsDigitKey(got) && got != kKeyBackspace && got != kKeyDelete,
                 qPrintable(QString::number(got)));
    }
}

// Shifted or non-QWERTY digit-row keys whose Qt key and text are signs, yet whose position is a
// digit.
void TestMaskedEntry::digitRowByTheKeyItself_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("digit"); // of the key in the digit row
    QTest::newRow("Shift+4") << int(Qt::Key_Dollar) << u"$"_s << 4;
    QTest::newRow("Shift+0") << int(Qt::Key_ParenRight) << u")"_s << 0;
    QTest::newRow("AZERTY 1") << int(Qt::Key_Ampersand) << u"&"_s << 1;
}

void TestMaskedEntry::digitRowByTheKeyItself()
{
    QFETCH(int, qtKey);
    QFETCH(QString, text);
    QFETCH(int, digit);
#ifdef Q_OS_WIN
    // On Windows the native virtual key names the row key, 0x30 plus the digit; for example,
    // Shift+4 carries 0x34.
    const quint32 scanCode = 0, virtualKey = 0x30 + quint32(digit);
#else
    // Elsewhere the scan code marks the row: digit 0 is 19, others are 9 plus the digit, so 4 is
    // 13; the virtual key is only the typed sign.
    const quint32 scanCode = digit == 0 ? 19 : 9 + quint32(digit), virtualKey = text[0].unicode();
#endif
    const QKeyEvent event(QEvent::KeyPress, qtKey, Qt::ShiftModifier, scanCode, virtualKey, 0, text);
    QCOMPARE(PlatformKeyCode(event), kKeyDigit0 + digit);
    // Shift+4 in the amount field is the digit 4.
    Field field(Field::Amount);
    // Caret at the end of "12", so the digit appends and no regrouping happens: Shift+4 gives
    // "124".
    field.edit.setText(u"12"_s);
    field.edit.setCursorPosition(2);
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::ShiftModifier, scanCode, virtualKey, 0, text);
    QApplication::sendEvent(&field.edit, &press);
    QCOMPARE(field.edit.text(), u"12"_s + QString::number(digit));
}

void TestMaskedEntry::typingADateFillsDayMonthYear()
{
    Field field(Field::Date);
    // With the whole mask selected, keys typed day, month, year fill the date; the caret ends at
    // 4, after the year.
    field.edit.selectAll();
    QTest::keyClicks(&field.edit, u"25111400"_s);
    QCOMPARE(field.edit.text(), u"1400/11/25"_s);
    QCOMPARE(field.edit.cursorPosition(), 4);
    // Further digits have no place to go.
    QTest::keyClick(&field.edit, Qt::Key_3);
    QCOMPARE(field.edit.text(), u"1400/11/25"_s);
    QTest::keyClick(&field.edit, Qt::Key_End);
    // Backspace from the end empties the day's last digit into an underscore; the mask stays.
    QTest::keyClick(&field.edit, Qt::Key_Backspace);
    QCOMPARE(field.edit.text(), u"1400/11/2_"_s);
}

void TestMaskedEntry::dateInReadingOrder_data()
{
    // Keys typed: digits, "/" (the main keyboard's), B for Backspace, D for
    // Delete, p for the keypad's "/".
    QTest::addColumn<QString>("before");
    // caret is the selection start and selected its length; caretAfter is the expected selection
    // start afterwards.
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caretAfter");
    QTest::newRow("over the whole date") << u"1399/07/15"_s << 0 << 10 << u"1402/12/30"_s << u"1402/12/30"_s << 10;
    QTest::newRow("from Home, over the year") << u"1399/07/15"_s << 0 << 0 << u"1402"_s << u"1402/07/15"_s << 5;
    QTest::newRow("from Home, on to the day") << u"1402/__/__"_s << 0 << 0 << u"1402/12/30"_s << u"1402/12/30"_s << 10;
    // A slash after one digit pads it with a zero: "7/" becomes "07".
    QTest::newRow("short month and day") << kDateMask << 0 << 0 << u"1402/7/5/"_s << u"1402/07/05"_s << 10;
    QTest::newRow("keypad slash") << kDateMask << 0 << 0 << u"1402p7p"_s << u"1402/07/__"_s << 8;
    QTest::newRow("nothing after the day") << u"1402/12/30"_s << 10 << 0 << u"5/"_s << u"1402/12/30"_s << 10;
    // From 10: two backspaces empty the day, and the third crosses the slash to the month's 2,
    // leaving the caret at 6.
    QTest::newRow("backspace over the slash") << u"1402/12/30"_s << 10 << 0 << u"BBB"_s << u"1402/1_/__"_s << 6;
    QTest::newRow("backspace at the start") << u"1402/12/30"_s << 0 << 0 << u"B"_s << u"1402/12/30"_s << 0;
    // Delete at 4 steps over the slash and empties the month's first digit, leaving the caret at
    // 5.
    QTest::newRow("delete before the slash") << u"1402/12/30"_s << 4 << 0 << u"D"_s << u"1402/_2/30"_s << 5;
    QTest::newRow("delete at the end") << u"1402/12/30"_s << 10 << 0 << u"D"_s << u"1402/12/30"_s << 10;
    QTest::newRow("the month selected, typed over") << u"1402/12/30"_s << 5 << 2 << u"7/"_s << u"1402/07/30"_s << 8;
    // Positions 2 to 7 are cleared to underscores, the slash between kept, and the caret stays at
    // 2.
    QTest::newRow("a selection emptied, slashes kept") << u"1402/12/30"_s << 2 << 5 << u"D"_s << u"14__/__/30"_s << 2;
    // Text that doesn't fit the mask is rebuilt as the mask, and the typed digits fill from the
    // start.
    QTest::newRow("a date of another shape") << u"1403/7/15"_s << 0 << 9 << u"14"_s << u"14__/__/__"_s << 2;
}

void TestMaskedEntry::dateInReadingOrder()
{
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(int, selected);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(int, caretAfter);
    // Works on plain state with TypeDateKey, digits typed in the order they read left to right,
    // unlike the widget tests.
    TextEditState edit(before, caret, selected);
    for (const QChar c : typed) {
        const int key = c == u'/' ? kKeySlash : c == u'p' ? kKeyNumpadDivide : c == u'B' ? kBack
                      : c == u'D' ? kDel : digit(c.digitValue());
        TypeDateKey(edit, key);
    }
    QCOMPARE(edit.text(), after);
    QCOMPARE(edit.selStart(), caretAfter);
}

void TestMaskedEntry::typingAnAmountRegroups()
{
    Field field(Field::Amount);
    // Each digit regroups the whole amount; the caret follows it to the end, 9.
    QTest::keyClicks(&field.edit, u"1234567"_s);
    QCOMPARE(field.edit.text(), u"1,234,567"_s);
    QCOMPARE(field.edit.cursorPosition(), 9);
    // Removing 7 leaves 123456, regrouped as "123,456".
    QTest::keyClick(&field.edit, Qt::Key_Backspace);
    QCOMPARE(field.edit.text(), u"123,456"_s);
    QTest::keyClick(&field.edit, Qt::Key_Home);
    QTest::keyClick(&field.edit, Qt::Key_Delete);
    QCOMPARE(field.edit.text(), u"23,456"_s);
    // Letters and signs are not amounts.
    QTest::keyClicks(&field.edit, u"a-.,"_s);
    QCOMPARE(field.edit.text(), u"23,456"_s);
}

void TestMaskedEntry::persianAndKeypadDigitsType()
{
    Field field(Field::Amount);
    // Persian 1 and 2 and Arabic-Indic 3 come as Qt keys equal to their code points, as in
    // keyCode's rows.
    for (char16_t c : {u'\u06F1', u'\u06F2', u'\u0663'}) {
        QTest::sendKeyEvent(QTest::Click, &field.edit, Qt::Key(c), QString(QChar(c)), Qt::NoModifier);
    }
    QTest::keyClick(&field.edit, Qt::Key_4, Qt::KeypadModifier);
    QCOMPARE(field.edit.text(), u"1,234"_s);
}

void TestMaskedEntry::cursorKeysMoveTheCaretOnly()
{
    Field field(Field::Date);
    field.edit.setText(u"1400/11/25"_s);
    QTest::keyClick(&field.edit, Qt::Key_End);
    QCOMPARE(field.edit.cursorPosition(), 10);
    QTest::keyClick(&field.edit, Qt::Key_Left);
    QCOMPARE(field.edit.cursorPosition(), 9);
    QTest::keyClick(&field.edit, Qt::Key_Home);
    QCOMPARE(field.edit.cursorPosition(), 0);
    QTest::keyClick(&field.edit, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(field.edit.selectedText(), u"1"_s);
    QCOMPARE(field.edit.text(), u"1400/11/25"_s);
}

void TestMaskedEntry::editingShortcutsWriteNothing()
{
    Field field(Field::Date);
    field.edit.setText(u"1400/11/25"_s);
    // Clipboard set to another date so a paste would show up in the text.
    QApplication::clipboard()->setText(u"1399/01/01"_s);

    QTest::keyClick(&field.edit, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(field.edit.selectedText(), u"1400/11/25"_s);
    QTest::keyClick(&field.edit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), u"1400/11/25"_s);
    // Reset after the copy so cut and paste are checked against a text that differs from the
    // field.
    QApplication::clipboard()->setText(u"1399/01/01"_s);
    QTest::keyClick(&field.edit, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(&field.edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&field.edit, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(field.edit.text(), u"1400/11/25"_s);

    // Undo would bring back a text the routine never wrote.
    QTest::keyClick(&field.edit, Qt::Key_End);
    QTest::keyClick(&field.edit, Qt::Key_Backspace);
    QCOMPARE(field.edit.text(), u"1400/11/2_"_s);
    QTest::keyClick(&field.edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field.edit.text(), u"1400/11/2_"_s);
}

void TestMaskedEntry::mouseSelectsAndTheRoutineSeesIt()
{
    Field field(Field::Amount);
    field.edit.setText(u"1,234"_s);
    field.edit.setCursorPosition(5);
    // A double-click near the left edge selects a word in "1,234"; the expected result is computed
    // from that very selection.
    QTest::mouseDClick(&field.edit, Qt::LeftButton, Qt::NoModifier, QPoint(4, field.edit.height() / 2));
    QVERIFY(field.edit.hasSelectedText());
    TextEditState expected(field.edit.text(), field.edit.selectionStart(),
                           int(field.edit.selectedText().size()));
    // The routine run on a copy of the widget's state must match what a real Backspace does, so
    // mouse selections reach the routine.
    HandleAmountKey(expected, kBack, u',');
    QTest::keyClick(&field.edit, Qt::Key_Backspace);
    QCOMPARE(field.edit.text(), expected.text());
    QCOMPARE(field.edit.cursorPosition(), expected.selStart());
}

void TestMaskedEntry::dropWritesNothing()
{
    Field field(Field::Amount);
    field.edit.setText(u"1,234"_s);
    QMimeData mime;
    mime.setText(u"999"_s);
    // A refused drag-enter means the edit won't take the drop.
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&field.edit, &enter);
    QVERIFY(!enter.isAccepted());
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&field.edit, &drop);
    QCOMPARE(field.edit.text(), u"1,234"_s);
}

void TestMaskedEntry::inputMethodDigitsGoThroughTheRoutine()
{
    Field field(Field::Amount);
    field.edit.setText(u"1,234"_s);
    field.edit.setCursorPosition(5);
    QInputMethodEvent event(QString(), {});
    // The commit adds Persian 5 and a letter at the end: the digit goes in and regroups to
    // "12,345", and the letter is dropped.
    event.setCommitString(QString(QChar(0x06F5)) + u"x"_s);
    QApplication::sendEvent(&field.edit, &event);
    QCOMPARE(field.edit.text(), u"12,345"_s);
}

void TestMaskedEntry::lineEditBoxMatchesTheValueEdit()
{
    // The adapter must report and take selections as the value edit does,
    // whichever way the selection was made.
    QLineEdit edit;
    // The adapter must report and change the QLineEdit it wraps.
    LineEditBox box(&edit);
    edit.setText(u"1400/11/25"_s);
    edit.setSelection(6, -4); // made from right to left
    // The backward selection is reported by its left end, 2, and its length, 4.
    QCOMPARE(box.selStart(), 2);
    QCOMPARE(box.selLength(), 4);
    QCOMPARE(box.selText(), u"00/1"_s);
    // Replacing the selection puts the caret after the new text, 2 + 4 = 6, with nothing selected.
    box.setSelText(u"__/_"_s);
    QCOMPARE(edit.text(), u"14__/_1/25"_s);
    QCOMPARE(box.selStart(), 6);
    QCOMPARE(box.selLength(), 0);
    box.setText(u"123"_s);
    QCOMPARE(box.selStart(), 0);
    edit.selectAll();
    // Setting the start over a full selection leaves only a caret there.
    box.setSelStart(2);
    QCOMPARE(box.selLength(), 0);
    QCOMPARE(box.selStart(), 2);
}

QTEST_MAIN(TestMaskedEntry)
#include "tst_maskedentry.moc"
