/*
 * Checks a payee's national ID by its check digit. CheckedNationalId turns typed digits into ASCII
 * digits, picks the ten-digit or eleven-digit rule by how many digits there are, and throws
 * AppError when the ID fails. The two validators expect ASCII digits, which Digit assumes when it
 * subtracts '0'.
 */
#include "wording/nationalid.h"

#include "data/apperror.h"

using namespace Qt::Literals::StringLiterals;

namespace {

int Digit(const QString &digits, int at)
{
    return digits.at(at).unicode() - u'0';
}

} // namespace

bool IsValidNationalCode(const QString &tenDigits)
{
    if (tenDigits.size() != 10)
        return false;
    // A code of one digit repeated passes the sum, but none was ever issued.
    if (tenDigits.count(tenDigits.front()) == 10)
        return false;
    // Weights run from 10 down to 2 over the first nine digits. For 0076229645 the sum is 182 and
    // 182 % 11 = 6, so the check is 11 - 6 = 5, the last digit.
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += Digit(tenDigits, i) * (10 - i);
    const int rest = sum % 11;
    const int check = Digit(tenDigits, 9);
    return rest < 2 ? check == rest : check == 11 - rest;
}

bool IsValidLegalEntityId(const QString &elevenDigits)
{
    if (elevenDigits.size() != 11)
        return false;
    // The six digits of the entity's serial are never all zero.
    if (elevenDigits.mid(3, 6) == u"000000"_s)
        return false;
    static constexpr int kWeights[] = {29, 27, 23, 19, 17};
    // Each digit is raised by the tenth digit plus 2 before it is weighted, and the weights repeat
    // every five digits. For 10380284790, 11 is added to each digit, the sum is 3432 and 3432 % 11
    // = 0, which matches the last digit.
    const int plus = Digit(elevenDigits, 9) + 2;
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += (Digit(elevenDigits, i) + plus) * kWeights[i % 5];
    int check = sum % 11;
    if (check == 10)
        check = 0;
    return Digit(elevenDigits, 10) == check;
}

QString CheckedNationalId(const QString &typed)
{
    QString digits;
    // Only the ends are trimmed, so a blank or hyphen inside the ID throws.
    for (const QChar c : typed.trimmed()) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            digits += c;
        else if (u >= 0x06F0 && u <= 0x06F9)
            digits += QChar(u'0' + (u - 0x06F0));
        else if (u >= 0x0660 && u <= 0x0669)
            digits += QChar(u'0' + (u - 0x0660));
        else
            throw AppError(u"شناسه ملی تنها رقم دارد"_s);
    }
    // Empty text gives zero digits and reaches the last throw.
    if (digits.size() == 10) {
        if (!IsValidNationalCode(digits))
            throw AppError(u"کد ملی درست نیست (رقم کنترل آن نمی خواند)"_s);
        return digits;
    }
    if (digits.size() == 11) {
        if (!IsValidLegalEntityId(digits))
            throw AppError(u"شناسه ملی حقوقی درست نیست (رقم کنترل آن نمی خواند)"_s);
        return digits;
    }
    throw AppError(u"شناسه ملی باید ده رقم (کد ملی) یا یازده رقم (شناسه ملی حقوقی) باشد"_s);
}
