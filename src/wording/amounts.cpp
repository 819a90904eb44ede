/*
 * Converts cheque amounts between grouped text, plain digit text and Persian words, and formats
 * database amounts for reading. Every conversion headed for a cheque goes through wholeAmountText,
 * which formats the double with FloatToText. It refuses with AppError anything not whole and
 * non-negative. Grouped input is stripped with RemoveCharButLast and parsed with TextToFloat
 * before it is checked, so a text that is not a number fails there with ConvertError. The reading
 * formats, GroupedForReading and AmountForReading, keep signs and fractions and never throw.
 */
#include "wording/amounts.h"

#include "data/apperror.h"
#include "wording/conversions.h"
#include "wording/numberwords.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kFrame = u"×"_s;
const QString kRial = u" ریال"_s;
const QString kToman = u" تومان"_s;
const QString kJoiner = u" و "_s;
constexpr QChar kSeparator = u',';

// The plain text of a whole, non-negative amount. Decided on the text, not on
// the double, so that a value such as 1234567.0000000002 that reads back as
// "1234567" still counts as whole.
QString wholeAmountText(double value)
{
    // Sixteen digits and more: whole (a double that large has no fraction),
    // but too long to be worded; its text would be "1E15" or "1.2E19".
    if (std::isfinite(value) && value >= 1e15)
        throw AppError(u"مبلغ چک بیش از پانزده رقم است"_s);
    // A fraction below 1e-5 comes out in exponent form, such as "1E-7" for 1e-7, and the "E-" test
    // refuses it as not whole.
    const QString text = FloatToText(value);
    if (!std::isfinite(value) || text.startsWith(u'-') || text.contains(kDecimalSeparator)
        || text.contains(u"E-"_s)) {
        throw AppError(u"مبلغ چک باید عددی صحیح و نامنفی باشد"_s);
    }
    return text;
}

} // namespace

QString RemoveCharButLast(QString text, QChar c, int *removed)
{
    int count = 0;
    // The loop stops before the last character, so that one is never removed. After a removal i
    // stays where it is, so a whole run of c goes: ",1,,2," with ',' gives "12," and a count of 3.
    for (qsizetype i = 0; i < text.size() - 1;) {
        if (text[i] == c) {
            text.remove(i, 1);
            ++count;
        } else {
            ++i;
        }
    }
    if (removed)
        *removed = count;
    return text;
}

QString GroupInThrees(const QString &text, QChar c, int *inserted)
{
    QString grouped;
    int count = 0;
    // Walks back from the end three characters at a time, so the leftmost group is the short one:
    // "1234567" is cut into 567, 234 and 1 and gives "1,234,567" with 2 inserted.
    for (qsizetype end = text.size(); end > 0; end -= 3) {
        const qsizetype start = std::max<qsizetype>(0, end - 3);
        // A separator goes before every group but the rightmost, so an empty text gives an empty
        // result and 0 inserted.
        if (!grouped.isEmpty()) {
            grouped.prepend(c);
            ++count;
        }
        grouped.prepend(text.mid(start, end - start));
    }
    if (inserted)
        *inserted = count;
    return grouped;
}

double StripCharToFloat(const QString &text, QChar c)
{
    return TextToFloat(RemoveCharButLast(text, c));
}

QString StripGroupSeparators(const QString &text, QChar c)
{
    // A round trip through a double: "1,234" gives "1234", and sixteen digits or more come back in
    // FloatToText's exponent form.
    return FloatToText(StripCharToFloat(text, c));
}

QString GroupDigits(double value, QChar c)
{
    return GroupInThrees(wholeAmountText(value), c);
}

QString GroupDigitsText(const QString &text, QChar c)
{
    // A text that is not a number throws ConvertError from TextToFloat before the whole-amount
    // check is reached.
    return GroupDigits(TextToFloat(text), c);
}

QString AmountToRialWords(const QString &groupedAmount)
{
    // An empty field gives empty words rather than an error.
    if (groupedAmount.isEmpty())
        return QString();
    const QString plain = wholeAmountText(StripCharToFloat(groupedAmount, kSeparator));
    return kFrame + NumberToWords(plain) + kRial + kFrame;
}

QString AmountToTomanWords(const QString &groupedAmount)
{
    if (groupedAmount.isEmpty())
        return QString();
    const QString plain = wholeAmountText(StripCharToFloat(groupedAmount, kSeparator));
    QString body;
    // A single digit is all rials: "5" is worded as five rials, with no tomans.
    if (plain.size() == 1) {
        body = NumberToWords(plain) + kRial;
    } else {
        // The last digit is the rials and the rest the tomans: "12345" gives 1234 tomans and 5
        // rials, and a last digit of 0 adds no rial part.
        const QChar rials = plain.back();
        body = NumberToWords(plain.chopped(1)) + kToman;
        if (rials != u'0')
            body += kJoiner + NumberToWords(QString(rials)) + kRial;
    }
    return kFrame + body + kFrame;
}

QString GroupedForReading(const QString &number, QChar c)
{
    // Only an optional minus, ASCII digits and an optional dot fraction match; "1E20" or "1,234"
    // is returned unchanged.
    static const QRegularExpression plain(u"^(-?)([0-9]+)(\\.[0-9]+)?$"_s);
    const QRegularExpressionMatch match = plain.match(number);
    if (!match.hasMatch())
        return number;
    return match.captured(1) + GroupInThrees(match.captured(2), c) + match.captured(3);
}

QString OneBlankBetweenWords(const QString &line)
{
    QString one;
    one.reserve(line.size());
    for (const QChar c : line) {
        // A blank is dropped only when the result already ends in one, so single blanks at either
        // end stay.
        if (c == u' ' && one.endsWith(u' '))
            continue;
        one += c;
    }
    return one;
}

QString AmountForReading(double value)
{
    if (!std::isfinite(value))
        return FloatToText(value);
    const double size = std::fabs(value);
    // whole counts the integer digits: 12345.678 has 5 and gets clamp(10, 0, 3) = 3 decimals, 1e13
    // has 14 and gets 1, and from 15 digits on it gets none.
    const int whole = size < 1 ? 1 : int(std::floor(std::log10(size))) + 1;
    QString text = QString::number(value, 'f', std::clamp(15 - whole, 0, 3));
    if (text.contains(u'.')) {
        // Zeros are cut only when there is a dot, so "1200" keeps its own zeros: "12.500" becomes
        // "12.5" and "12.000" becomes "12".
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    // A small negative that rounds to zero, such as -0.0001, prints as "-0.000", is cut to "-0"
    // and is shown as 0.
    if (text == u"-0"_s)
        text = u"0"_s;
    return GroupedForReading(text, u',');
}
