/*
 * Checks the wording helpers: numbers and Persian digits to words, text to number and back, digit
 * grouping, cheque amounts in rial and toman words, dates in words, Persian sort order and
 * national ID check digits. Each test slot reads a row from its _data table, calls the helper, and
 * compares the text it returns. A row that expects an error runs the call through failure(), which
 * turns whatever was thrown into a string. A row can then expect a plain return, a ConvertError
 * (its text starts with "convert:") or another AppError, whose message it compares.
 */
#include "data/apperror.h"
#include "wording/amounts.h"
#include "wording/conversions.h"
#include "wording/dates.h"
#include "wording/nationalid.h"
#include "wording/numberwords.h"
#include "wording/persianorder.h"

#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kAmountRefused = u"مبلغ چک باید عددی صحیح و نامنفی باشد"_s;
const QString kBadForm = u"تاریخ به فرم صحیح نمی باشد"_s;
const QString kBadDay = u"روز اشتباه است"_s;
const QString kBadMonth = u"ماه اشتباه است"_s;

// What a call threw: "" when it returned, the message of an AppError, or
// "convert:" and the message of a ConvertError.
QString failure(const std::function<void()> &call)
{
    // ConvertError is caught before AppError, so a conversion failure always carries the prefix
    // that the rows look for, while any other AppError is returned bare.
    try {
        call();
    } catch (const ConvertError &e) {
        return u"convert:"_s + e.message();
    } catch (const AppError &e) {
        return e.message();
    }
    // An empty result can only mean the call returned, because rows that expect an error never
    // expect an empty message.
    return QString();
}

QString persianDigits(QString text)
{
    // Only ASCII digits are mapped, each to the code point at the same offset from U+06F0, so "12"
    // becomes U+06F1 U+06F2 and every other character is kept as it is.
    for (QChar &c : text) {
        if (c >= u'0' && c <= u'9')
            c = QChar(0x06F0 + (c.unicode() - u'0'));
    }
    return text;
}

} // namespace

// Each _data slot fills the table for the slot of the same name; the slots without one check a few
// fixed cases directly.
class TestWording : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void amountsForReading_data();
    void amountsForReading();
    void nationalIds_data();
    void nationalIds();
    void numberToWords_data();
    void numberToWords();
    void numberToWordsRefusesNonDigits_data();
    void numberToWordsRefusesNonDigits();
    void wordTablesOutsideTheirKeys();
    void intToWords();

    void strToInt_data();
    void strToInt();
    void floatToText_data();
    void floatToText();
    void textToFloat_data();
    void textToFloat();

    void stripGroupSeparators_data();
    void stripGroupSeparators();
    void groupDigitsText_data();
    void groupDigitsText();
    void amountWords_data();
    void amountWords();
    void amountsRefused_data();
    void amountsRefused();

    void dateToWords_data();
    void dateToWords();
    void dateShapeOnly();
    void dayOfMonthRules();

    void persianOrder_data();
    void persianOrder();
    void persianKeysOfManyTexts();
};

void TestWording::numberToWords_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("words");
    // The exact spacing is part of what is expected: "1000" ends without a blank but "1001" ends
    // with one, and both empty text and "0" give empty text.
    const QString rows[][2] = {
        {u""_s, u""_s},
        {u"0"_s, u""_s},
        {u"7"_s, u"هفت "_s},
        {u"20"_s, u"بیست "_s},
        {u"21"_s, u"بیست و یک "_s},
        {u"30"_s, u"سی "_s},
        {u"100"_s, u"یکصد "_s},
        {u"101"_s, u"یکصد و یک "_s},
        {u"115"_s, u"یکصد و پانزده "_s},
        {u"999"_s, u"نهصد و نود و نه "_s},
        {u"1000"_s, u"یک هزار"_s},
        {u"1001"_s, u"یک هزار و یک "_s},
        {u"1010"_s, u"یک هزار و ده "_s},
        {u"1100"_s, u"یک هزار و یکصد "_s},
        {u"12500"_s, u"دوازده هزار و پانصد "_s},
        {u"100000"_s, u"یکصد هزار"_s},
        {u"1000000"_s, u"یک میلیون"_s},
        {u"1000001"_s, u"یک میلیون و یک "_s},
        {u"2000020000"_s, u"دو میلیارد و بیست هزار"_s},
        {u"1000000000000"_s, u"یک تریلیارد"_s},
        {u"007"_s, u"هفت "_s},
        {u"123456789012345"_s, u"یکصد و بیست و سه تریلیارد و چهارصد و پنجاه و شش میلیارد و هفتصد و هشتاد و نه میلیون و دوازده هزار و سیصد و چهل و پنج "_s},
        // Zeros in front of the highest group add nothing, however many.
        {u"0000000000000000007"_s, u"هفت "_s},
        {u"000001000"_s, u"یک هزار"_s},
    };
    // A row with empty digits cannot have an empty name, so it is named "empty".
    for (const auto &row : rows)
        QTest::newRow(qPrintable(row[0].isEmpty() ? u"empty"_s : row[0])) << row[0] << row[1];
}

void TestWording::numberToWords()
{
    QFETCH(QString, digits);
    QFETCH(QString, words);
    QCOMPARE(NumberToWords(digits), words);
}

void TestWording::numberToWordsRefusesNonDigits_data()
{
    QTest::addColumn<QString>("text");
    // conversion is true when the text must be refused as a ConvertError. It is false for text
    // made only of digits but too long, which must raise a different AppError.
    QTest::addColumn<bool>("conversion");
    QTest::newRow("letter") << u"12a"_s << true;
    QTest::newRow("decimal separator") << u"1.5"_s << true;
    QTest::newRow("exponent form") << u"1E15"_s << true;
    QTest::newRow("Persian digits") << persianDigits(u"12"_s) << true;
    // Past the last scale word a group could only be worded wrongly.
    QTest::newRow("sixteen digits") << u"1000000000000000"_s << false;
}

void TestWording::numberToWordsRefusesNonDigits()
{
    QFETCH(QString, text);
    QFETCH(bool, conversion);
    const QString error = failure([&] { NumberToWords(text); });
    QVERIFY2(!error.isEmpty(), "no error raised");
    // Only the prefix is checked, which tells a conversion error apart from an error about length
    // without depending on the message's wording.
    QCOMPARE(error.startsWith(u"convert:"_s), conversion);
}

void TestWording::wordTablesOutsideTheirKeys()
{
    // These keys are not in the number word table, so each gives empty text, while 100 has a word
    // of its own.
    for (qint64 n : {0, -1, 21, 99, 101, 1000})
        QCOMPARE(NumberWord(n), QString());
    QCOMPARE(NumberWord(100), u"یکصد"_s);
    // These exponents have no scale word. ReverseText reverses the characters one by one,
    // separators included, so "1,234" becomes "432,1".
    for (int e : {0, 1, 15, -3})
        QCOMPARE(ScaleWord(e), QString());
    QCOMPARE(ReverseText(u"1,234"_s), u"432,1"_s);
    QCOMPARE(ReverseText(QString()), QString());
}

void TestWording::intToWords()
{
    QCOMPARE(IntToWords(1399), u"یک هزار و سیصد و نود و نه "_s);
    QCOMPARE(IntToWords(2000), u"دو هزار"_s);
    // Zero gives empty text rather than a word for zero, just as NumberToWords does for "0".
    QCOMPARE(IntToWords(0), QString());
}

void TestWording::strToInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << u"1399"_s << qint64(1399) << true;
    QTest::newRow("leading zeros") << u"007"_s << qint64(7) << true;
    QTest::newRow("plus") << u"+5"_s << qint64(5) << true;
    QTest::newRow("minus") << u"-12"_s << qint64(-12) << true;
    // The two ends of the qint64 range are accepted exactly; the rows one past either end must be
    // refused as overflow and underflow.
    QTest::newRow("lowest") << u"-9223372036854775808"_s << std::numeric_limits<qint64>::min() << true;
    QTest::newRow("highest") << u"9223372036854775807"_s << std::numeric_limits<qint64>::max() << true;
    QTest::newRow("empty") << QString() << qint64(0) << false;
    QTest::newRow("sign alone") << u"-"_s << qint64(0) << false;
    // Blanks on either side, a decimal point, both hexadecimal forms and Persian digits are all
    // refused, not trimmed or translated.
    QTest::newRow("leading blank") << u" 5"_s << qint64(0) << false;
    QTest::newRow("trailing blank") << u"5 "_s << qint64(0) << false;
    QTest::newRow("fraction") << u"1.0"_s << qint64(0) << false;
    QTest::newRow("hexadecimal") << u"0x10"_s << qint64(0) << false;
    QTest::newRow("Delphi hexadecimal") << u"$10"_s << qint64(0) << false;
    QTest::newRow("Persian digit") << persianDigits(u"5"_s) << qint64(0) << false;
    QTest::newRow("overflow") << u"9223372036854775808"_s << qint64(0) << false;
    QTest::newRow("underflow") << u"-9223372036854775809"_s << qint64(0) << false;
}

void TestWording::strToInt()
{
    QFETCH(QString, text);
    QFETCH(qint64, value);
    QFETCH(bool, valid);
    if (valid) {
        QCOMPARE(StrToInt(text), value);
    } else {
        const QString error = failure([&] { StrToInt(text); });
        // A refusal must be a ConvertError whose message quotes the text between « and », so the
        // text it could not read is shown.
        QVERIFY2(error.startsWith(u"convert:"_s), qPrintable(error));
        QVERIFY2(error.contains(u"«"_s + text + u"»"_s), qPrintable(error));
    }
}

void TestWording::floatToText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // Fixed form is used for values from 0.00001 up to 15 digits; 1e15 has sixteen digits and goes
    // to exponent form. 999999999999999.9 rounds to sixteen digits, so it too is written "1E15".
    QTest::newRow("zero") << 0.0 << u"0"_s;
    QTest::newRow("negative zero") << -0.0 << u"0"_s;
    QTest::newRow("whole") << 1234567.0 << u"1234567"_s;
    QTest::newRow("fraction") << 123.5 << u"123.5"_s;
    QTest::newRow("negative") << -1.25 << u"-1.25"_s;
    QTest::newRow("fifteen digits") << 999999999999999.0 << u"999999999999999"_s;
    QTest::newRow("sixteen digits") << 1e15 << u"1E15"_s;
    QTest::newRow("rounds up to sixteen") << 999999999999999.9 << u"1E15"_s;
    QTest::newRow("large with mantissa") << 1.5e16 << u"1.5E16"_s;
    QTest::newRow("negative large") << -2e20 << u"-2E20"_s;
    // At most fifteen significant digits are kept, so 1/3 stops after fifteen 3s and the tiny
    // excess on 1234567 disappears.
    QTest::newRow("fifteen significant") << 1.0 / 3 << u"0.333333333333333"_s;
    QTest::newRow("noise dropped") << 1234567.0000000002 << u"1234567"_s;
    QTest::newRow("smallest fixed") << 0.00001 << u"0.00001"_s;
    QTest::newRow("below fixed") << 0.000001 << u"1E-6"_s;
    QTest::newRow("small with mantissa") << 1.5e-6 << u"1.5E-6"_s;
    QTest::newRow("trailing zeros") << 2.50 << u"2.5"_s;
}

void TestWording::floatToText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    // Besides the expected text, each row must come back unchanged after a round trip through
    // TextToFloat, so exponent form must read back exactly.
    QCOMPARE(FloatToText(value), text);
    // What is written reads back as the value it stands for.
    QCOMPARE(FloatToText(TextToFloat(text)), text);
}

void TestWording::textToFloat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("valid");
    QTest::newRow("whole") << u"12500"_s << 12500.0 << true;
    QTest::newRow("signed fraction") << u"-1.5"_s << -1.5 << true;
    QTest::newRow("plus") << u"+3"_s << 3.0 << true;
    QTest::newRow("exponent") << u"1E15"_s << 1e15 << true;
    QTest::newRow("negative exponent") << u"1.5E-6"_s << 1.5e-6 << true;
    // Leading zeros and a sign are accepted, but thousands separators, blanks, a bare or empty
    // exponent, INF, NAN, hex and out-of-range values are refused.
    QTest::newRow("leading zeros") << u"0012500"_s << 12500.0 << true;
    QTest::newRow("empty") << QString() << 0.0 << false;
    QTest::newRow("thousands separator") << u"1,234"_s << 0.0 << false;
    QTest::newRow("letters") << u"abc"_s << 0.0 << false;
    QTest::newRow("leading blank") << u" 1"_s << 0.0 << false;
    QTest::newRow("trailing blank") << u"1 "_s << 0.0 << false;
    QTest::newRow("two separators") << u"1.2.3"_s << 0.0 << false;
    QTest::newRow("exponent alone") << u"E5"_s << 0.0 << false;
    QTest::newRow("exponent without digits") << u"1E"_s << 0.0 << false;
    QTest::newRow("Persian digits") << persianDigits(u"12"_s) << 0.0 << false;
    QTest::newRow("infinity") << u"INF"_s << 0.0 << false;
    QTest::newRow("not a number") << u"NAN"_s << 0.0 << false;
    QTest::newRow("hexadecimal") << u"0x1A"_s << 0.0 << false;
    QTest::newRow("out of range") << u"1E400"_s << 0.0 << false;
}

void TestWording::textToFloat()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(bool, valid);
    if (valid) {
        QCOMPARE(TextToFloat(text), value);
    } else {
        const QString error = failure([&] { TextToFloat(text); });
        QVERIFY2(error.startsWith(u"convert:"_s), qPrintable(error));
        QVERIFY2(error.contains(u"«"_s + text + u"»"_s), qPrintable(error));
    }
}

void TestWording::stripGroupSeparators_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain");
    QTest::newRow("grouped") << u"1,234,567"_s << u"1234567"_s;
    // Leading zeros are dropped as well as separators, so "007" gives "7", and runs of separators
    // or a separator in front are simply removed.
    QTest::newRow("leading zeros") << u"007"_s << u"7"_s;
    QTest::newRow("adjacent separators") << u"1,,,234"_s << u"1234"_s;
    QTest::newRow("leading separator") << u",5"_s << u"5"_s;
    QTest::newRow("not a number") << u"1,2a"_s << QString();
    // A separator at the end is not stripped; the whole text is refused.
    QTest::newRow("trailing separator stays") << u"1,"_s << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestWording::stripGroupSeparators()
{
    QFETCH(QString, text);
    QFETCH(QString, plain);
    // An empty expected result marks a row that must throw a ConvertError; the null input row is
    // therefore expected to fail too.
    if (plain.isEmpty())
        QVERIFY(failure([&] { StripGroupSeparators(text, u','); }).startsWith(u"convert:"_s));
    else
        QCOMPARE(StripGroupSeparators(text, u','), plain);
}

void TestWording::groupDigitsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("grouped");
    QTest::newRow("zero") << u"0"_s << u"0"_s;
    QTest::newRow("one group") << u"123"_s << u"123"_s;
    QTest::newRow("two groups") << u"1234"_s << u"1,234"_s;
    QTest::newRow("three groups") << u"1234567"_s << u"1,234,567"_s;
    QTest::newRow("leading zeros") << u"0012500"_s << u"12,500"_s;
    QTest::newRow("largest") << u"999999999999999"_s << u"999,999,999,999,999"_s;
    // Text in exponent form is accepted when its value is whole: 1.2345E4 is 12345 and is grouped
    // as "12,345".
    QTest::newRow("whole in exponent form") << u"1.2345E4"_s << u"12,345"_s;
}

void TestWording::groupDigitsText()
{
    QFETCH(QString, text);
    QFETCH(QString, grouped);
    QCOMPARE(GroupDigitsText(text, u','), grouped);
    // GroupDigits works from the number itself. Reading the same text with TextToFloat and
    // grouping with '/' must give the same groups, with '/' wherever ',' was expected.
    QCOMPARE(GroupDigits(TextToFloat(text), u'/'), QString(grouped).replace(u',', u'/'));
}

void TestWording::amountWords_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("rials");
    QTest::addColumn<QString>("tomans");
    // Toman words are the amount divided by ten, with any last digit added as rials. For example
    // "12,345" is 1234 tomans and 5 rials, and "15" is one toman and five rials. Every result is
    // wrapped in × signs, and empty input gives empty text.
    const QString rows[][3] = {
        {u""_s, u""_s, u""_s},
        {u"0"_s, u"× ریال×"_s, u"× ریال×"_s},
        {u"5"_s, u"×پنج  ریال×"_s, u"×پنج  ریال×"_s},
        {u"10"_s, u"×ده  ریال×"_s, u"×یک  تومان×"_s},
        {u"15"_s, u"×پانزده  ریال×"_s, u"×یک  تومان و پنج  ریال×"_s},
        {u"100"_s, u"×یکصد  ریال×"_s, u"×ده  تومان×"_s},
        {u"1,000"_s, u"×یک هزار ریال×"_s, u"×یکصد  تومان×"_s},
        {u"1,250"_s, u"×یک هزار و دویست و پنجاه  ریال×"_s, u"×یکصد و بیست و پنج  تومان×"_s},
        {u"12,500"_s, u"×دوازده هزار و پانصد  ریال×"_s, u"×یک هزار و دویست و پنجاه  تومان×"_s},
        {u"12,345"_s, u"×دوازده هزار و سیصد و چهل و پنج  ریال×"_s, u"×یک هزار و دویست و سی و چهار  تومان و پنج  ریال×"_s},
        {u"1,000,000"_s, u"×یک میلیون ریال×"_s, u"×یکصد هزار تومان×"_s},
        {u"2,000,020,000"_s, u"×دو میلیارد و بیست هزار ریال×"_s, u"×دویست میلیون و دو هزار تومان×"_s},
        // Read by value: leading zeros and missing separators change nothing.
        {u"0012500"_s, u"×دوازده هزار و پانصد  ریال×"_s, u"×یک هزار و دویست و پنجاه  تومان×"_s},
        {u"12500"_s, u"×دوازده هزار و پانصد  ریال×"_s, u"×یک هزار و دویست و پنجاه  تومان×"_s},
        {u"999,999,999,999,999"_s,
         u"×نهصد و نود و نه تریلیارد و نهصد و نود و نه میلیارد و نهصد و نود و نه میلیون و نهصد و نود و نه هزار و نهصد و نود و نه  ریال×"_s,
         u"×نود و نه تریلیارد و نهصد و نود و نه میلیارد و نهصد و نود و نه میلیون و نهصد و نود و نه هزار و نهصد و نود و نه  تومان و نه  ریال×"_s},
    };
    for (const auto &row : rows)
        QTest::newRow(qPrintable(row[0].isEmpty() ? u"empty"_s : row[0])) << row[0] << row[1] << row[2];
}

void TestWording::amountWords()
{
    QFETCH(QString, amount);
    QFETCH(QString, rials);
    QFETCH(QString, tomans);
    // Both readings are computed from the same amount text, and each row gives the expected rial
    // and toman wording.
    QCOMPARE(AmountToRialWords(amount), rials);
    QCOMPARE(AmountToTomanWords(amount), tomans);
}

void TestWording::amountsRefused_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    // A wrong amount in words would be worse than none: these are refused.
    QTest::newRow("negative") << u"-1,500"_s << kAmountRefused;
    QTest::newRow("fraction") << u"12.5"_s << kAmountRefused;
    QTest::newRow("negative fraction") << u"-0.5"_s << kAmountRefused;
    QTest::newRow("tiny fraction") << u"0.000001"_s << kAmountRefused;
    QTest::newRow("not a number") << u"12a"_s << u"convert:"_s;
    QTest::newRow("separator at the end") << u"1,"_s << u"convert:"_s;
    // Whole, but too long: said so, not that it is not whole.
    QTest::newRow("sixteen digits") << u"1,000,000,000,000,000"_s << u"مبلغ چک بیش از پانزده رقم است"_s;
    QTest::newRow("twenty digits") << u"12345678901234567890"_s << u"مبلغ چک بیش از پانزده رقم است"_s;
}

void TestWording::amountsRefused()
{
    QFETCH(QString, amount);
    QFETCH(QString, message);
    // The expected value "convert:" stands for any ConvertError and is matched only by prefix;
    // every other expected message must match in full.
    const auto check = [&](const QString &error) {
        if (message == u"convert:"_s)
            QVERIFY2(error.startsWith(message), qPrintable(error));
        else
            QCOMPARE(error, message);
    };
    check(failure([&] { AmountToRialWords(amount); }));
    check(failure([&] { AmountToTomanWords(amount); }));
    // GroupDigitsText takes plain text: leave the separators out for it.
    const QString plain = QString(amount).remove(u',');
    // Rows that expect a conversion error are skipped here because removing the separators can
    // make them valid: "1," becomes "1", which GroupDigitsText would accept.
    if (message != u"convert:"_s)
        check(failure([&] { GroupDigitsText(plain, u','); }));
}

void TestWording::dateToWords_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("error");
    const QString good[] = {
        u"1399/07/15"_s, u"1400/01/01"_s, u"1399/06/31"_s, u"1399/12/30"_s,
        u"1399/03/23"_s, u"1402/11/05"_s, u"2000/01/21"_s,
    };
    const QString words[] = {
        u"پانزدهم مهر یک هزار و سیصد و نود و نه "_s, u"یکم فروردین یک هزار و چهارصد "_s, u"سی و یکم شهریور یک هزار و سیصد و نود و نه "_s,
        u"سی ام اسفند یک هزار و سیصد و نود و نه "_s, u"بیست و سوم خرداد یک هزار و سیصد و نود و نه "_s, u"پنجم بهمن یک هزار و چهارصد و دو "_s,
        u"بیست و یکم فروردین دو هزار"_s,
    };
    // The two arrays are paired by index, so the count of 7 must match the length of both.
    for (int i = 0; i < 7; ++i)
        QTest::newRow(qPrintable(good[i])) << good[i] << words[i] << QString();
    // Year 0 has no words, so only the day and the month are written, each followed by the blank
    // that comes after the day.
    QTest::newRow("year 0000") << u"0000/01/01"_s << u"یکم فروردین "_s << QString();

    // Day 31 is accepted for month 6 but refused for month 7. In "1399/00/00" the day is refused
    // before the month is looked at, which shows that the day is checked first.
    QTest::newRow("31 in autumn") << u"1399/07/31"_s << QString() << kBadDay;
    QTest::newRow("day 0") << u"1399/01/00"_s << QString() << kBadDay;
    QTest::newRow("day before month") << u"1399/00/00"_s << QString() << kBadDay;
    QTest::newRow("month 0") << u"1399/00/10"_s << QString() << kBadMonth;
    // Day 31 with month 13 gets past the day check, as dayOfMonthRules shows, so the month's
    // refusal is the one reported.
    QTest::newRow("month 13, day 31") << u"1399/13/31"_s << QString() << kBadMonth;
    // Only the exact shape of ten ASCII characters is accepted: a single-digit month, dashes, a
    // trailing blank, Persian digits and empty text all give the form message.
    QTest::newRow("short month") << u"1399/7/15"_s << QString() << kBadForm;
    QTest::newRow("dashes") << u"1399-07-15"_s << QString() << kBadForm;
    QTest::newRow("eleven characters") << u"1399/07/15 "_s << QString() << kBadForm;
    QTest::newRow("Persian digits") << persianDigits(u"1399/07/15"_s) << QString() << kBadForm;
    QTest::newRow("empty") << QString() << QString() << kBadForm;
}

void TestWording::dateToWords()
{
    QFETCH(QString, date);
    QFETCH(QString, words);
    QFETCH(QString, error);
    if (error.isEmpty())
        QCOMPARE(DateToWords(date), words);
    else
        QCOMPARE(failure([&] { DateToWords(date); }), error);
}

void TestWording::dateShapeOnly()
{
    // The shape check looks only at digits and slashes, so month 13 and day 00 pass it;
    // IsDigitChar accepts ASCII digits only, not Persian or Arabic-Indic ones.
    QVERIFY(IsValidDateText(u"1399/13/00"_s));
    QVERIFY(!IsValidDateText(u"1399/1a/00"_s));
    QVERIFY(IsDigitChar(u'0') && IsDigitChar(u'9'));
    QVERIFY(!IsDigitChar(QChar(0x06F5)) && !IsDigitChar(QChar(0x0665)) && !IsDigitChar(u'/'));
}

void TestWording::dayOfMonthRules()
{
    // Day 31 is worded for month 6 and refused for month 12; day 30 in month 12 is accepted, and
    // day 32 is refused in month 1.
    QCOMPARE(DayToWords(31, 6), u"سی و یکم"_s);
    QCOMPARE(DayToWords(30, 12), u"سی ام"_s);
    QCOMPARE(failure([] { DayToWords(31, 12); }), kBadDay);
    QCOMPARE(failure([] { DayToWords(32, 1); }), kBadDay);
    // An out-of-range month is MonthName's to refuse, not DayToWords'.
    QCOMPARE(DayToWords(31, 13), u"سی و یکم"_s);
    QCOMPARE(failure([] { MonthName(13); }), kBadMonth);
    QCOMPARE(MonthName(12), u"اسفند"_s);
}

void TestWording::persianOrder_data()
{
    // Letters as code points; -1: a before b, 0: equal, 1: a after b.
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");
    // Persian letters that Arabic does not have sort in their Persian places: peh right after beh,
    // cheh after jeem, zheh after zain and gaf after kaf.
    QTest::newRow("beh, peh") << u"\u0628"_s << u"\u067E"_s << -1;
    QTest::newRow("peh before yeh") << u"\u067E"_s << u"\u06CC"_s << -1;
    QTest::newRow("jeem, cheh, heh") << u"\u062C"_s << u"\u0686"_s << -1;
    QTest::newRow("cheh before hah") << u"\u0686"_s << u"\u062D"_s << -1;
    QTest::newRow("zain, zheh, seen") << u"\u0698"_s << u"\u0633"_s << -1;
    QTest::newRow("keheh, gaf, lam") << u"\u06AF"_s << u"\u0644"_s << -1;
    QTest::newRow("kaf before gaf") << u"\u06A9"_s << u"\u06AF"_s << -1;
    QTest::newRow("alef madda before alef") << u"\u0622"_s << u"\u0627"_s << -1;
    // The Arabic forms of kaf and yeh compare equal to the Persian letters.
    QTest::newRow("Arabic kaf is kaf") << u"\u0643\u062A"_s << u"\u06A9\u062A"_s << 0;
    QTest::newRow("Arabic yeh is yeh") << u"\u0639\u0644\u064A"_s << u"\u0639\u0644\u06CC"_s << 0;
    // Short vowel marks, tatweel and the zero-width non-joiner are skipped, and presentation forms
    // fold to their base letters, so each pair compares equal.
    QTest::newRow("marks and joiners do not count")
        << u"\u0645\u064E\u0640\u200C\u0646"_s << u"\u0645\u0646"_s << 0;
    QTest::newRow("shaped forms are their letters") << u"\uFEB3\uFEE0\uFE8E\uFEE1"_s << u"\u0633\u0644\u0627\u0645"_s << 0;
    QTest::newRow("shorter first") << u"\u0628"_s << u"\u0628\u0627"_s << -1;
    // The comparison runs character by character: a shorter prefix comes first, and a blank sorts
    // before any letter.
    QTest::newRow("blank before letters") << u"\u0628 \u0627"_s << u"\u0628\u0627"_s << -1;
    // Digits compare by their value whatever their script, and one by one rather than as numbers,
    // so "100" comes before "99". Digits come before Latin, Latin before Persian, and Latin case
    // is ignored.
    QTest::newRow("digits of any script alike") << u"\u06F1\u06F2"_s << u"12"_s << 0;
    QTest::newRow("digits before letters") << u"9"_s << u"a"_s << -1;
    QTest::newRow("Latin before Persian") << u"z"_s << u"\u0622"_s << -1;
    QTest::newRow("Latin without case") << u"Ab"_s << u"aB"_s << 0;
    QTest::newRow("digits by digit, not by number") << u"100"_s << u"99"_s << -1;
    // Characters outside the known alphabets sort after the last Persian letter, and among
    // themselves by code point.
    QTest::newRow("unknown letters last, by code point") << u"\u4E00"_s << u"\u4E01"_s << -1;
    QTest::newRow("after the alphabet") << u"\u06CC"_s << u"\u4E00"_s << -1;
    QTest::newRow("empty first") << QString() << u" "_s << -1;
}

void TestWording::persianOrder()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    // Each pair is checked both ways: for equal texts neither is less, and for ordered ones only
    // the expected direction holds.
    QCOMPARE(PersianLess(a, b), order < 0);
    QCOMPARE(PersianLess(b, a), order > 0);
}

void TestWording::persianKeysOfManyTexts()
{
    // A key made from UTF-8 directly is the key of the text; a broken
    // sequence still gives a key.
    const QString text = u"\u0634\u0631\u06A9\u062A \u0627\u0644\u0628\u0631\u0632 12"_s;
    // The key built straight from UTF-8 bytes must equal the one PersianSortKey builds from the
    // QString, so both can be used to sort the same data.
    const QByteArray utf8 = text.toUtf8();
    std::string key;
    AppendPersianSortKey(std::string_view(utf8.constData(), size_t(utf8.size())), key);
    QVERIFY(key == PersianSortKey(text));
    std::string broken;
    // A lone byte that is not a whole UTF-8 sequence must still produce a key that is not empty,
    // rather than an empty one or a throw.
    AppendPersianSortKey(std::string_view("\xD8", 1), broken);
    QVERIFY(!broken.empty());
}

// A person's national code (ten digits) and a legal entity's national ID
// (eleven), by their check digits; Persian and Arabic-Indic digits read as
// digits and are written back in ASCII.
void TestWording::nationalIds_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("accepted"); // empty: refused
    // Accepted codes come back with surrounding blanks trimmed and any Persian or Arabic-Indic
    // digits written as ASCII.
    QTest::newRow("national code") << u"0076229645"_s << u"0076229645"_s;
    QTest::newRow("another code") << u"1583250689"_s << u"1583250689"_s;
    QTest::newRow("in Persian digits, blanks around")
        << u" \u06F1\u06F5\u06F8\u06F3\u06F2\u06F5\u06F0\u06F6\u06F8\u06F9 "_s << u"1583250689"_s;
    QTest::newRow("in Arabic-Indic digits") << u"\u0660\u0660\u0667\u0666\u0662\u0662\u0669\u0666\u0664\u0665"_s
                                           << u"0076229645"_s;
    QTest::newRow("code, wrong check digit") << u"0076229646"_s << QString();
    QTest::newRow("code, two digits swapped") << u"0076292645"_s << QString();
    // A code made of one digit repeated ten times is refused for every digit.
    for (char d = '0'; d <= '9'; ++d)
        QTest::addRow("ten times %c", d) << QString(10, QLatin1Char(d)) << QString();
    QTest::newRow("legal entity") << u"10380284790"_s << u"10380284790"_s;
    QTest::newRow("legal entity, wrong check digit") << u"10380284791"_s << QString();
    // A legal entity ID must have eleven digits and a right check digit; this row is refused as
    // well.
    QTest::newRow("legal entity, no serial") << u"10100000000"_s << QString();
    // Nine or twelve digits, a dash, a letter and empty text are all refused.
    QTest::newRow("nine digits") << u"007622964"_s << QString();
    QTest::newRow("twelve digits") << u"103802847901"_s << QString();
    QTest::newRow("with a dash") << u"007-622964-5"_s << QString();
    QTest::newRow("letters") << u"00762296a5"_s << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestWording::nationalIds()
{
    QFETCH(QString, typed);
    QFETCH(QString, accepted);
    QString got, refusal;
    try {
        // On a refusal got stays empty, so comparing it with an empty accepted value covers
        // refused rows as well.
        got = CheckedNationalId(typed);
    } catch (const AppError &e) {
        refusal = e.message();
    }
    QCOMPARE(got, accepted);
    // A refusal says why, in Persian.
    QCOMPARE(refusal.isEmpty(), !accepted.isEmpty());
    // The message must contain one of two phrases, so an unrelated AppError does not pass as a
    // refusal.
    if (!refusal.isEmpty())
        QVERIFY2(refusal.contains(u"\u0634\u0646\u0627\u0633\u0647 \u0645\u0644\u06CC"_s)
                     || refusal.contains(u"\u06A9\u062F \u0645\u0644\u06CC"_s),
                 qPrintable(refusal));
}

QTEST_APPLESS_MAIN(TestWording)
void TestWording::amountsForReading_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");
    // Values of sixteen or more digits are written out in full with groups, never in exponent
    // form. 999999999999999.9 rounds up to a full 1,000,000,000,000,000.
    QTest::newRow("a cheque of 10^15") << 1e15 << u"1,000,000,000,000,000"_s;
    QTest::newRow("a total of seventeen digits") << 2.04587751904192E16 << u"20,458,775,190,419,200"_s;
    QTest::newRow("fifteen nines and a fraction") << 999999999999999.9 << u"1,000,000,000,000,000"_s;
    QTest::newRow("negative") << -1500000.0 << u"-1,500,000"_s;
    // A fraction is kept after the grouped whole part, and -0.0 is shown as "0".
    QTest::newRow("a fraction") << 1500.5 << u"1,500.5"_s;
    QTest::newRow("thousandths") << 0.001 << u"0.001"_s;
    QTest::newRow("twelve digits and a fraction") << 123456789012.345 << u"123,456,789,012.345"_s;
    QTest::newRow("zero, and a negative one") << -0.0 << u"0"_s;
}

// Never in exponent form, and a negative amount never loses its sign.
void TestWording::amountsForReading()
{
    QFETCH(double, value);
    QFETCH(QString, shown);
    QCOMPARE(AmountForReading(value), shown);
}

#include "tst_wording.moc"
