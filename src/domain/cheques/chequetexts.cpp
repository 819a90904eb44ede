#include "domain/cheques/chequetexts.h"

#include "data/apperror.h"
#include "wording/amounts.h"
#include "wording/conversions.h"
#include "wording/dates.h"
#include "wording/storedtext.h"

#include <QRegularExpression>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kRefused = u"چاپ نمی شود — "_s;

QString refusal(const QString &field, const QString &value, const QString &why)
{
    return kRefused + field + (value.isEmpty() ? QString() : u" «"_s + value + u'»') + u": "_s + why;
}

} // namespace

QString ReadableChequeDate(const QString &stored)
{
    // ASCII digits only, as in date text: other digits are not read.
    static const QRegularExpression shape(u"^([0-9]{4})/([0-9]{1,2})/([0-9]{1,2})$"_s);
    const QRegularExpressionMatch match = shape.match(stored);
    if (!match.hasMatch())
        return stored;
    return match.captured(1) + u'/' + match.captured(2).rightJustified(2, u'0') + u'/'
        + match.captured(3).rightJustified(2, u'0');
}

ChequeTexts MakeChequeTexts(const QVariant &tarikh, const QVariant &mablaghch, const QVariant &sharh,
                            const QVariant &kind, const QVariant &status)
{
    ChequeTexts texts;
    // Cheques are dated in full: «1403/07/15», not «1403/7/15» as stored.
    texts.digitDate = ReadableChequeDate(tarikh.toString());
    // A payee is one line: a stored line break would print only its first.
    texts.payee = OnOneLine(sharh.toString());

    // Whose cheque it is and what became of it come first, compared as the
    // words are meant, not as another keyboard spelled them.
    const QString kindWord = kind.toString().trimmed();
    const QString statusWord = status.toString().trimmed();
    const QString kindKey = WordKey(kindWord);
    const QString statusKey = WordKey(statusWord);
    const auto statusIs = [&statusKey](const QString &word) { return statusKey == WordKey(word); };
    if (kindKey == WordKey(u"دریافتی"_s)) {
        texts.refusal = refusal(u"نوع"_s, kindWord, u"چک دریافتی را صادرکننده آن چاپ می کند"_s);
    } else if (statusIs(u"باطل شده"_s)) {
        texts.refusal = refusal(u"وضعیت"_s, statusWord, u"چک باطل شده چاپ نمی شود"_s);
    } else if (statusIs(u"پاس شده"_s) || statusIs(u"پاس نقدی"_s) || statusIs(u"خرج شده"_s)
               || statusIs(u"به حساب گذاشته شده"_s)) {
        texts.caution = u"وضعیت این چک «%1» است."_s.arg(statusWord);
    }

    const QString date = ReadableChequeDate(texts.digitDate);
    try {
        texts.alphaDate = DateToWords(date); // says which part is wrong
        // Words for any year are made, but no cheque is dated in year 0 or
        // five centuries on: such a date is a fault in the stored row.
        const int year = date.left(4).toInt();
        if (year < kFirstChequeYear || year > kLastChequeYear) {
            texts.alphaDate.clear();
            throw AppError(u"سال چک باید میان %1 و %2 باشد"_s.arg(kFirstChequeYear).arg(kLastChequeYear));
        }
    } catch (const AppError &e) {
        texts.refusal = refusal(u"تاریخ"_s, texts.digitDate, e.message());
    }

    // A stored amount that is no number is refused like a fraction, never
    // printed as 0.
    bool isNumber = true;
    double amount = mablaghch.isNull() ? 0.0 : mablaghch.toDouble(&isNumber);
    QString shown = isNumber ? FloatToText(amount) : mablaghch.toString();
    QString amountRefusal;
    const QString notWhole = u"مبلغ چک باید عددی صحیح و نامنفی باشد"_s;
    // Whole or not is decided on the exact stored value before any wording,
    // which reads fifteen significant digits: 123456789012345.5 would
    // otherwise print as 123,456,789,012,346. A decimal read from SQL Server
    // comes as its text, exact to its last digit.
    static const QRegularExpression decimal(u"^(-?)0*([0-9]*)(?:\\.([0-9]*))?$"_s);
    const QRegularExpressionMatch exact = mablaghch.typeId() == QMetaType::QString
        ? decimal.match(mablaghch.toString().trimmed()) : QRegularExpressionMatch();
    if (exact.hasMatch() && !mablaghch.toString().trimmed().isEmpty()) {
        const QString whole = exact.captured(2);
        const bool fraction = exact.captured(3).contains(QRegularExpression(u"[1-9]"_s));
        shown = mablaghch.toString().trimmed();
        if (fraction || (!exact.captured(1).isEmpty() && !whole.isEmpty()))
            amountRefusal = notWhole;
        else if (whole.size() > 15)
            amountRefusal = u"مبلغ چک بیش از پانزده رقم است"_s;
        else
            shown = whole.isEmpty() ? u"0"_s : whole;
        amount = shown.toDouble();
    } else if (isNumber && std::isfinite(amount) && std::abs(amount - std::round(amount)) > 1e-6) {
        amountRefusal = notWhole;
        shown = QString::number(amount, 'f', 3).remove(QRegularExpression(u"\\.?0+$"_s));
    }
    if (amountRefusal.isEmpty() && (!isNumber || !std::isfinite(amount))) {
        amountRefusal = notWhole;
    } else if (amountRefusal.isEmpty()) {
        try {
            if (amount == 0)
                throw AppError(u"مبلغ چک صفر است"_s);
            texts.groupedAmount = GroupDigitsText(shown, u',');
            texts.digitAmount = DigitAmountCaption(texts.groupedAmount);
            texts.rialWords = AmountToRialWords(texts.groupedAmount);
            texts.tomanWords = AmountToTomanWords(texts.groupedAmount);
        } catch (const AppError &e) {
            texts.groupedAmount.clear();
            texts.digitAmount.clear();
            texts.rialWords.clear();
            texts.tomanWords.clear();
            amountRefusal = e.message();
        }
    }
    if (!amountRefusal.isEmpty() && texts.refusal.isEmpty()) {
        // A double of sixteen digits would read «1E15».
        const bool exponent = shown.contains(u'E', Qt::CaseInsensitive) && isNumber && std::isfinite(amount);
        texts.refusal = refusal(u"مبلغ"_s, exponent ? AmountForReading(amount) : GroupedForReading(shown, u','),
                                amountRefusal);
    }
    if (ShowsNothing(texts.payee) && texts.refusal.isEmpty())
        texts.refusal = refusal(u"در وجه"_s, QString(), u"نام گیرنده خالی است؛ چک در وجه حامل پذیرفته نیست"_s);
    // On the line, words stand one blank apart.
    for (QString *line : {&texts.alphaDate, &texts.rialWords, &texts.tomanWords, &texts.payee})
        *line = OneBlankBetweenWords(*line);
    return texts;
}

QString DigitAmountCaption(const QString &groupedAmount)
{
    return u"×"_s + groupedAmount + u"/"_s + u"ــــ"_s;
}
