/*
 * Converts between text and numbers without any locale. StrToInt and TextToFloat accept only ASCII
 * digits with an optional sign, and each refusal throws ConvertError quoting the text. TextToFloat
 * checks the whole shape by hand before it hands the digits to std::from_chars. FloatToText builds
 * its text from the digits and exponent printed by snprintf. Both sides use kDecimalSeparator
 * where a dot would stand.
 */
#include "wording/conversions.h"

#include "data/apperror.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

[[noreturn]] void throwNotInteger(const QString &text)
{
    throw ConvertError(u"«%1» عدد صحیح معتبری نیست"_s.arg(text));
}

[[noreturn]] void throwNotNumber(const QString &text)
{
    throw ConvertError(u"«%1» عدد معتبری نیست"_s.arg(text));
}

} // namespace

qint64 StrToInt(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    // One leading sign is allowed; an empty text, or a sign alone, is refused.
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size())
        throwNotInteger(text);

    // Accumulate towards the negative side, which holds one more value.
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        if (!isAsciiDigit(text[i]))
            throwNotInteger(text);
        const int digit = text[i].unicode() - u'0';
        // Before each step, value * 10 - digit must stay at or above the lowest qint64. For
        // "-9223372036854775808" the last step, from -922337203685477580 with digit 8, lands
        // exactly on that minimum.
        if (value < (lowest + digit) / 10)
            throwNotInteger(text);
        value = value * 10 - digit;
    }
    if (!negative) {
        // Without a minus sign the minimum has no positive counterpart, so "9223372036854775808"
        // is refused here.
        if (value == lowest)
            throwNotInteger(text);
        value = -value;
    }
    return value;
}

QString FloatToText(double value)
{
    if (std::isnan(value))
        return u"NAN"_s;
    if (std::isinf(value))
        return value > 0 ? u"INF"_s : u"-INF"_s;
    if (value == 0)
        return u"0"_s;

    // Round to fifteen significant digits once; every decision below is taken
    // on the rounded digits, so 999999999999999.9 becomes "1E15".
    char buffer[40];
    // %.14e prints one digit before the point and fourteen after it, fifteen significant digits in
    // all, rounded by snprintf.
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    const QString printed = QString::fromLatin1(buffer);
    const qsizetype ePos = printed.indexOf(u'e');
    // digits holds the significant digits without the point; trailing zeros are then cut, keeping
    // at least one.
    QString digits = printed.left(ePos).remove(u'.');
    const int exponent = printed.mid(ePos + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);

    QString text = value < 0 ? u"-"_s : QString();
    // Exponent form is used from 1E15 up and below 1E-5: 1234500000000000 has digits "12345" and
    // exponent 15, giving 1, the separator, 2345 and E15.
    if (exponent >= 15 || exponent < -5) {
        text += digits[0];
        if (digits.size() > 1)
            text += kDecimalSeparator + digits.mid(1);
        text += u'E' + QString::number(exponent);
    } else if (exponent >= 0) {
        // An exponent e means e + 1 integer digits. For 1500 the digits are "15" and the exponent
        // 3, so two zeros are padded to give "1500". For 12.5 the digits "125" with exponent 1
        // split into "12" and "5" around the separator.
        const qsizetype integerDigits = exponent + 1;
        if (digits.size() <= integerDigits) {
            text += digits + QString(integerDigits - digits.size(), u'0');
        } else {
            text += digits.left(integerDigits) + kDecimalSeparator + digits.mid(integerDigits);
        }
    } else {
        // Small values get a leading zero and -exponent - 1 zeros after the separator: 0.00123 has
        // exponent -3, giving 0, the separator, 00 and 123.
        text += u'0' + QString(kDecimalSeparator) + QString(-exponent - 1, u'0') + digits;
    }
    return text;
}

double TextToFloat(const QString &text)
{
    // Check the shape first, so that nothing the number parser would tolerate
    // (blanks, "inf", hexadecimal, other digits) slips through.
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    const qsizetype mantissaStart = i;
    int mantissaDigits = 0;
    while (i < n && isAsciiDigit(text[i])) {
        ++i;
        ++mantissaDigits;
    }
    if (i < n && text[i] == kDecimalSeparator) {
        ++i;
        while (i < n && isAsciiDigit(text[i])) {
            ++i;
            ++mantissaDigits;
        }
    }
    // At least one digit must stand in the integer part or in the fraction, so "." and "-" are
    // refused while ".5" and "5." pass.
    if (mantissaDigits == 0)
        throwNotNumber(text);
    if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        const qsizetype exponentStart = i;
        while (i < n && isAsciiDigit(text[i]))
            ++i;
        // An exponent marker needs at least one digit after its optional sign, so "1E" and "1E+"
        // are refused.
        if (i == exponentStart)
            throwNotNumber(text);
    }
    if (i != n)
        throwNotNumber(text);

    // The text is plain ASCII now; from_chars reads it without any locale.
    QByteArray ascii = text.mid(mantissaStart).toLatin1();
    ascii.replace(char(kDecimalSeparator.unicode()), '.');
    double value = 0;
    const auto [end, error] = std::from_chars(ascii.cbegin(), ascii.cend(), value);
    // An exponent out of range, such as "1E400", makes from_chars report result_out_of_range and
    // is refused too.
    if (error != std::errc() || end != ascii.cend())
        throwNotNumber(text);
    return text.startsWith(u'-') ? -value : value;
}
