// The one predicate of what a cheque puts on paper, on its own: the stored
// values in, the six texts or the reason for refusing out.

#include "domain/cheques/chequetexts.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Each data row varies one stored value and holds the others fixed, so a failure points at the one
// input that decides whether the cheque prints.
class TestChequeTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void amountsDecidedOnTheirExactValue_data();
    void amountsDecidedOnTheirExactValue();
    void refusedOrAskedBeforePaper_data();
    void refusedOrAskedBeforePaper();
    void linesOneBlankApart();
    void payeeIsOneLine();
    void yearsNoChequeHasRefused_data();
    void yearsNoChequeHasRefused();
};

void TestChequeTexts::amountsDecidedOnTheirExactValue_data()
{
    // The amount column is a QVariant so that decimal text and doubles go through the same
    // MakeChequeTexts call, as different database drivers hand them over.
    QTest::addColumn<QVariant>("mablaghch");
    QTest::addColumn<QString>("grouped"); // empty when refused
    QTest::addColumn<QString>("refusal"); // a part of the reason

    // Refused rows add the amount, grouped and in guillemets, before this shared reason, as rows
    // 37, 45 and 52 show, and the test only asks that the reason contains it.
    const QString notWhole = u"مبلغ چک باید عددی صحیح و نامنفی باشد"_s;
    // A decimal as SQL Server's ODBC road hands it: its exact text.
    QTest::newRow("whole decimal text") << QVariant(u"1500000.000"_s) << u"1,500,000"_s << QString();
    // Fifteen digits is the longest whole amount accepted; row 39 shows a sixteenth digit refused
    // for its length, not for being fractional.
    QTest::newRow("fifteen digits, whole") << QVariant(u"123456789012345.000"_s) << u"123,456,789,012,345"_s
                                           << QString();
    // Read as its exact text, the fraction .999 is seen and the amount is refused as not whole,
    // quoted as 999,999,999,999,999.999.
    QTest::newRow("fifteen nines and a fraction, which a double makes 1E15")
        << QVariant(u"999999999999999.999"_s) << QString() << u"«999,999,999,999,999.999»: "_s + notWhole;
    QTest::newRow("sixteen digits of text") << QVariant(u"1000000000000000.000"_s) << QString()
                                            << u"بیش از پانزده رقم"_s;
    QTest::newRow("negative decimal text") << QVariant(u"-5.000"_s) << QString() << notWhole;
    // Leading zeros fall away in the grouping: 0007.000 groups as 7.
    QTest::newRow("leading zeros") << QVariant(u"0007.000"_s) << u"7"_s << QString();
    // A double: fifteen significant digits would round the fraction away.
    QTest::newRow("fifteen digits and a half, a double")
        << QVariant(123456789012345.5) << QString() << u"«123,456,789,012,345.5»: "_s + notWhole;
    // A double that differs from a whole number only in its last bits is taken as whole and prints
    // as 1,234,567.
    QTest::newRow("a whole double with noise") << QVariant(1234567.0000000002) << u"1,234,567"_s << QString();
    // Refused amounts read grouped, their fraction kept.
    QTest::newRow("a half, a double") << QVariant(1500.5) << QString() << u"«1,500.5»"_s;
    // A double read from SQLite: never in exponent form, its sign kept.
    QTest::newRow("sixteen digits, a double")
        << QVariant(1e15) << QString() << u"«1,000,000,000,000,000»: مبلغ چک بیش از پانزده رقم است"_s;
    // A negative double keeps its sign in the quoted amount, -1,500,000, ahead of the not-whole
    // reason.
    QTest::newRow("negative, a double") << QVariant(-1500000.0) << QString() << u"«-1,500,000»: "_s + notWhole;
    // Text with no number is refused with the same reason; which quoted amount goes before it is
    // not pinned here.
    QTest::newRow("text that is no number") << QVariant(u"abc"_s) << QString() << notWhole;
}

void TestChequeTexts::amountsDecidedOnTheirExactValue()
{
    QFETCH(QVariant, mablaghch);
    QFETCH(QString, grouped);
    QFETCH(QString, refusal);
    // Date, payee, a paid kind and an open status are fixed and accepted, so only the amount can
    // refuse or allow the cheque.
    const ChequeTexts texts = MakeChequeTexts(u"1403/07/15"_s, mablaghch, u"payee"_s, u"پرداختی"_s, u"پاس نشده"_s);
    QCOMPARE(texts.groupedAmount, grouped);
    if (refusal.isEmpty()) {
        // A printable cheque must carry both the rial and the toman wording; on failure the
        // refusal is printed as the message.
        QVERIFY2(texts.printable(), qPrintable(texts.refusal));
        QVERIFY(!texts.rialWords.isEmpty() && !texts.tomanWords.isEmpty());
    } else {
        QVERIFY2(texts.refusal.contains(refusal), qPrintable(texts.refusal));
        // A refused amount leaves the digits and both wordings empty, so no half-filled amount
        // text reaches paper.
        QVERIFY(texts.rialWords.isEmpty() && texts.tomanWords.isEmpty() && texts.digitAmount.isEmpty());
    }
}

// The refusal is matched by its start and the caution exactly, so a row can leave the tail of a
// reason unpinned.
void TestChequeTexts::refusedOrAskedBeforePaper_data()
{
    QTest::addColumn<QVariant>("mablaghch");
    QTest::addColumn<QVariant>("sharh");
    QTest::addColumn<QVariant>("kind");
    QTest::addColumn<QVariant>("status");
    QTest::addColumn<QString>("refusal"); // the start of the reason, empty when printable
    QTest::addColumn<QString>("caution"); // empty when nothing is asked

    const QVariant amount(1500000), payee(u"شرکت آریا"_s), paid(u"پرداختی"_s), open(u"پاس نشده"_s);
    // A null QVariant typed as QString, as a NULL column reads, unlike an empty string.
    const QVariant none(QMetaType::fromType<QString>());
    QTest::newRow("an ordinary cheque") << amount << payee << paid << open << QString() << QString();
    // Missing kind and status refuse nothing and ask nothing.
    QTest::newRow("no kind, no status") << amount << payee << none << none << QString() << QString();
    QTest::newRow("an amount of 0") << QVariant(0) << payee << paid << open << u"چاپ نمی شود — مبلغ «0»: مبلغ چک صفر است"_s
                                    << QString();
    // A NULL amount is quoted as 0 like the zero row, but only its start is checked.
    QTest::newRow("a NULL amount") << none << payee << paid << open << u"چاپ نمی شود — مبلغ «0»"_s << QString();
    // A payee of one blank counts as empty.
    QTest::newRow("an empty payee, a bearer cheque")
        << amount << QVariant(u" "_s) << paid << open << u"چاپ نمی شود — در وجه: نام گیرنده خالی است"_s << QString();
    QTest::newRow("a NULL payee") << amount << none << paid << open << u"چاپ نمی شود — در وجه"_s << QString();
    QTest::newRow("a received cheque") << amount << payee << QVariant(u"دریافتی"_s) << open
                                       << u"چاپ نمی شود — نوع «دریافتی»"_s << QString();
    QTest::newRow("a void cheque") << amount << payee << paid << QVariant(u"باطل شده"_s)
                                   << u"چاپ نمی شود — وضعیت «باطل شده»"_s << QString();
    // These four statuses still print; each only sets a caution that names the status as stored.
    for (const QString &status : {u"پاس شده"_s, u"پاس نقدی"_s, u"خرج شده"_s, u"به حساب گذاشته شده"_s}) {
        QTest::newRow(qPrintable(u"asked: "_s + status))
            << amount << payee << paid << QVariant(status) << QString() << u"وضعیت این چک «%1» است."_s.arg(status);
    }
    // As stored by other keyboards and other programs.
    QTest::newRow("a payee of only invisible characters")
        << amount << QVariant(u"\u200c\u200b\u200f \u2028"_s) << paid << open
        << u"چاپ نمی شود — در وجه: نام گیرنده خالی است"_s << QString();
    // The Arabic-yeh spelling is still recognised as received and is quoted as stored.
    QTest::newRow("received, with the Arabic yeh") << amount << payee << QVariant(u"دريافتي"_s) << open
                                                   << u"چاپ نمی شود — نوع «دريافتي»"_s << QString();
    // A trailing joiner and blank do not hide the kind; only the start is checked because the
    // quoted form is not pinned.
    QTest::newRow("received, with a joiner and a blank") << amount << payee << QVariant(u"دریافتی\u200d "_s) << open
                                                         << u"چاپ نمی شود — نوع"_s << QString();
    QTest::newRow("void, with a ZWNJ") << amount << payee << paid << QVariant(u"باطل\u200cشده"_s)
                                       << u"چاپ نمی شود — وضعیت «باطل\u200cشده»"_s << QString();
    QTest::newRow("spent, with a ZWNJ") << amount << payee << paid << QVariant(u"خرج\u200cشده"_s) << QString()
                                        << u"وضعیت این چک «خرج\u200cشده» است."_s;
    // A status outside the refused and asked lists prints with no caution.
    QTest::newRow("a draft is printed") << amount << payee << paid << QVariant(u"حواله"_s) << QString() << QString();
}

// The one predicate the preview, the print button and the batch share.
void TestChequeTexts::refusedOrAskedBeforePaper()
{
    QFETCH(QVariant, mablaghch);
    QFETCH(QVariant, sharh);
    QFETCH(QVariant, kind);
    QFETCH(QVariant, status);
    QFETCH(QString, refusal);
    QFETCH(QString, caution);
    const ChequeTexts texts = MakeChequeTexts(u"1403/07/15"_s, mablaghch, sharh, kind, status);
    // Printable rows need an empty refusal; refused rows compare only the start.
    QVERIFY2(refusal.isEmpty() ? texts.printable() : texts.refusal.startsWith(refusal), qPrintable(texts.refusal));
    QCOMPARE(texts.caution, caution);
    // Any refusal that mentions the amount must leave the amount texts empty.
    if (texts.refusal.contains(u"مبلغ"_s))
        QVERIFY(texts.rialWords.isEmpty() && texts.digitAmount.isEmpty());
    if (texts.printable())
        QVERIFY(!texts.rialWords.isEmpty() && !texts.alphaDate.isEmpty());
}

// The wording's "یکصد  ریال" goes on paper as "یکصد ریال"; so does a payee
// typed with two blanks.
void TestChequeTexts::linesOneBlankApart()
{
    // An amount of 100 rial reads as ten toman; the payee has a double blank inside and a blank at
    // its end.
    const ChequeTexts texts = MakeChequeTexts(u"1403/07/15"_s, 100, u"شرکت  آریا "_s, u"پرداختی"_s, u"پاس نشده"_s);
    QVERIFY(texts.printable());
    QCOMPARE(texts.rialWords, u"×یکصد ریال×"_s);
    QCOMPARE(texts.tomanWords, u"×ده تومان×"_s);
    // Runs of blanks become one, but the payee is not trimmed: its trailing blank stays.
    QCOMPARE(texts.payee, u"شرکت آریا "_s);
    QVERIFY(!texts.alphaDate.contains(u"  "_s));
}

// Qt breaks a line at a line or paragraph separator, and a field holds one
// line: the payee would print only up to it.
void TestChequeTexts::payeeIsOneLine()
{
    // Line and paragraph separators, CR LF, a tab and an embedded NUL each become one blank, so
    // the payee reads as one line of single-spaced words.
    const ChequeTexts texts = MakeChequeTexts(u"1403/07/15"_s, 100, u"شرکت\u2028آریا\u2029و\r\nشرکا\tبا\0مسئولیت"_s,
                                              u"پرداختی"_s, u"پاس نشده"_s);
    QVERIFY(texts.printable());
    QCOMPARE(texts.payee, u"شرکت آریا و شرکا با مسئولیت"_s);
}

// Years from 1300 to 1499 inclusive are accepted; the rows test each bound and the value just
// beyond it.
void TestChequeTexts::yearsNoChequeHasRefused_data()
{
    QTest::addColumn<QString>("tarikh");
    QTest::addColumn<bool>("printable");
    QTest::newRow("year 0000, which has no words") << u"0000/01/01"_s << false;
    QTest::newRow("1900, the Gregorian year typed") << u"1900/01/01"_s << false;
    QTest::newRow("1299") << u"1299/12/29"_s << false;
    QTest::newRow("1300, the first") << u"1300/01/01"_s << true;
    QTest::newRow("1499, the last") << u"1499/12/29"_s << true;
    QTest::newRow("1500") << u"1500/01/01"_s << false;
}

void TestChequeTexts::yearsNoChequeHasRefused()
{
    QFETCH(QString, tarikh);
    QFETCH(bool, printable);
    const ChequeTexts texts = MakeChequeTexts(tarikh, 100, u"شرکت آریا"_s, u"پرداختی"_s, u"پاس نشده"_s);
    QCOMPARE(texts.printable(), printable);
    // A refused year names the date as typed and the accepted range, and leaves the date in words
    // empty.
    if (!printable) {
        QVERIFY2(texts.refusal.startsWith(u"چاپ نمی شود — تاریخ «"_s + tarikh + u"»: سال چک باید میان 1300 و 1499"_s),
                 qPrintable(texts.refusal));
        QVERIFY(texts.alphaDate.isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestChequeTexts)
#include "tst_chequetexts.moc"
