#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class Dialect;
class Query;
struct ChequeTexts;

// What the Sayad cheque asks for and the accounting package does not keep:
// the payee's national ID and what the cheque is for («بابت»). Kept per
// cheque in ChequeSayad, with the cheque's person (esmcode), so that an ID
// typed once for a person is offered for that person's later cheques.
struct SayadFields
{
    QString nationalId; // as typed; checked when the texts are made
    QString purpose;
    // The ID is not this cheque's own but the one last typed for its person.
    bool idOffered = false;

    bool operator==(const SayadFields &other) const
    {
        return nationalId == other.nationalId && purpose == other.purpose;
    }
};

QStringList CreateChequeSayadTableStatement(const Dialect &dialect);
QString SayadOfChequeStatement(qint64 code);
// The ID of the person's cheque with the highest code that has one.
QString OfferedNationalIdStatement(const Dialect &dialect, const QString &esmcode);
QStringList DeleteSayadStatement(qint64 code);
QStringList InsertSayadStatement(const Dialect &dialect, qint64 code, const QString &esmcode,
                                 const SayadFields &fields);

// The cheque's fields, its person's last ID offered where it has none of its
// own (an empty ID is stored as none). A database
// without the table reads as no fields. AppError when it cannot be read.
SayadFields ReadSayadFields(Query &q, qint64 code, const QVariant &esmcode);
// Replaces the cheque's row in one transaction; AppError when refused.
void SaveSayadFields(Query &q, qint64 code, const QVariant &esmcode, const SayadFields &fields);

// The fields as texts on paper: the ID checked and in ASCII digits, the
// purpose trimmed. A wrong ID refuses the cheque, saying why, unless it was
// refused already.
void ApplySayadFields(ChequeTexts &texts, const SayadFields &fields);
