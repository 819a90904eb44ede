#pragma once

#include <QString>
#include <QVariant>

// The texts one cheque puts on paper, made once from its stored values,
// so that the preview, the print button and the print job agree on them
// and on whether the cheque may be printed at all.
struct ChequeTexts
{
    QString digitDate; // the date as stored
    QString alphaDate;
    QString groupedAmount; // "1,500,000"
    QString digitAmount;
    QString rialWords;
    QString tomanWords;
    QString payee;
    // Kept by this program, not by the accounting package: empty prints
    // nothing. The ID in ASCII digits once checked.
    QString payeeNationalId;
    QString purpose; // «بابت»
    // Why the cheque must not be printed, in Persian, naming the field; empty
    // when it may be. A refused cheque has no texts for the refused field.
    QString refusal;
    // What the user must agree to before paper, in Persian: a cheque already
    // passed, cashed, spent or deposited. Empty when nothing.
    QString caution;

    bool printable() const { return refusal.isEmpty(); }
};

// A stored date as the words are made from it: year/month/day with a month
// and a day of one or two digits ("1403/7/5") becomes date text
// ("1403/07/05"); anything else is returned as it is.
QString ReadableChequeDate(const QString &stored);

// The years a cheque may be dated in, solar: 1921 to 2121.
inline constexpr int kFirstChequeYear = 1300;
inline constexpr int kLastChequeYear = 1499;

// The texts of a stored cheque, and whether it may go to paper: refused when
// it is a received cheque (`kind`), void (`status`), of no amount, for no
// payee (bearer cheques are no longer lawful; a payee of only invisible
// characters is none), or when its date or amount cannot be written out or
// its year is no cheque's; a cautioned one goes only when the user says so.
ChequeTexts MakeChequeTexts(const QVariant &tarikh, const QVariant &mablaghch, const QVariant &sharh,
                            const QVariant &kind, const QVariant &status);

// The text of the amount in digits, framed so that nothing can be written
// before or after it.
QString DigitAmountCaption(const QString &groupedAmount);
