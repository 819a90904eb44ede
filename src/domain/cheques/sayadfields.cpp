/*
 * Builds the statements for the ChequeSayad table and reads, saves and applies each cheque's
 * national ID and purpose. ReadSayadFields reads the cheque's own row. When that row has no ID, it
 * takes the ID of the same person's highest-coded cheque that has one and marks it as offered.
 * SaveSayadFields normalises a valid ID, then deletes and re-inserts the row inside one
 * transaction. ApplySayadFields puts the fields into the cheque's printed texts, refusing the
 * cheque when its ID fails the check.
 */
#include "domain/cheques/sayadfields.h"

#include "data/apperror.h"
#include "data/database.h"
#include "domain/cheques/chequetexts.h"
#include "domain/templates/templateitem.h"
#include "wording/nationalid.h"
#include "wording/storedtext.h"

using namespace Qt::Literals::StringLiterals;

QStringList CreateChequeSayadTableStatement(const Dialect &dialect)
{
    // SQL Server gets the dbo schema, Arabic_CI_AS collation and the PRIMARY filegroup. Any other
    // dialect gets the same four columns with NOCASE collation.
    if (dialect.kind() == Dialect::SqlServer) {
        return {
        u"CREATE TABLE [dbo].[ChequeSayad]("_s,
        u" [code] [int] NOT NULL ,"_s,
        u" [esmcode] [nvarchar] (255) COLLATE Arabic_CI_AS NULL ,"_s,
        u" [NationalId] [nvarchar] (20) COLLATE Arabic_CI_AS NULL ,"_s,
        u" [Purpose] [nvarchar] (255) COLLATE Arabic_CI_AS NULL"_s,
        u") ON [PRIMARY]"_s,
        };
    }
    return {
        u"CREATE TABLE [ChequeSayad]("_s,
        u" [code] int NOT NULL ,"_s,
        u" [esmcode] nvarchar(255) COLLATE NOCASE NULL ,"_s,
        u" [NationalId] nvarchar(20) COLLATE NOCASE NULL ,"_s,
        u" [Purpose] nvarchar(255) COLLATE NOCASE NULL"_s,
        u")"_s,
    };
}

QString SayadOfChequeStatement(qint64 code)
{
    return u"Select [NationalId],[Purpose] from [ChequeSayad] where [code]="_s + QString::number(code);
}

QString OfferedNationalIdStatement(const Dialect &dialect, const QString &esmcode)
{
    // The subquery picks the highest code among the person's rows whose ID is not empty. For
    // example, with rows code 5 'A', code 9 '' and code 7 'B', Max gives 7 and the result is 'B'.
    // NULL IDs drop out as well, since NULL<>'' is never true.
    return u"Select [NationalId] from [ChequeSayad] where [code]=(Select Max([code]) from [ChequeSayad] where [esmcode]="_s
        + dialect.text(esmcode) + u" and [NationalId]<>'')"_s;
}

QStringList DeleteSayadStatement(qint64 code)
{
    return {u"Delete from [ChequeSayad] where [code]="_s + QString::number(code)};
}

QStringList InsertSayadStatement(const Dialect &dialect, qint64 code, const QString &esmcode,
                                 const SayadFields &fields)
{
    // An ID that is blank after trimming is written as NULL, so the offered-ID lookup never
    // returns it. The purpose is written as given, even when it is empty.
    return {
        u"Insert into [ChequeSayad]([code],[esmcode],[NationalId],[Purpose])"_s,
        u"values("_s + QString::number(code) + u","_s + dialect.text(esmcode) + u","_s
            + (fields.nationalId.trimmed().isEmpty() ? u"NULL"_s : dialect.text(fields.nationalId.trimmed())) + u","_s + dialect.text(fields.purpose) + u")"_s,
    };
}

namespace {

bool HasSayadTable(Query &q)
{
    q.select({q.connection().dialect().catalogQuery()});
    for (q.first(); !q.eof(); q.next()) {
        // The table name is compared without case, since the catalogue may list it in another
        // case.
        if (q.asString(u"name"_s).compare(u"ChequeSayad"_s, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

SayadFields ReadSayadFields(Query &q, qint64 code, const QVariant &esmcode)
{
    SayadFields fields;
    try {
        q.select({SayadOfChequeStatement(code)});
    } catch (const DatabaseError &) {
        // No table (a database the preparation could not add it to, for a
        // user without the right to): no fields, and the cheque prints as
        // it always did. Any other failure is the print's to report.
        if (HasSayadTable(q))
            throw;
        return fields;
    }
    if (!q.eof()) {
        fields.nationalId = q.asString(u"NationalId"_s);
        fields.purpose = q.asString(u"Purpose"_s);
    }
    // The fallback runs only when the cheque has no ID of its own and a non-empty person code is
    // known.
    if (fields.nationalId.isEmpty() && !esmcode.isNull() && !esmcode.toString().isEmpty()) {
        q.select({OfferedNationalIdStatement(q.connection().dialect(), esmcode.toString())});
        if (!q.eof()) {
            fields.nationalId = q.asString(u"NationalId"_s);
            // A matched row whose ID is empty leaves idOffered false.
            fields.idOffered = !fields.nationalId.isEmpty();
        }
    }
    return fields;
}

void SaveSayadFields(Query &q, qint64 code, const QVariant &esmcode, const SayadFields &fields)
{
    // A good ID is kept in ASCII digits, as it prints; a wrong one as typed,
    // so that nothing typed is lost (it is refused before paper).
    SayadFields stored = fields;
    try {
        if (!stored.nationalId.trimmed().isEmpty())
            stored.nationalId = CheckedNationalId(stored.nationalId);
    } catch (const AppError &) {
    }
    // The delete makes the insert a replacement, so repeated saves do not pile up rows for one
    // code. The commit comes only after both statements.
    Transaction transaction(q.connection(), Transaction::WriteLock);
    q.run(DeleteSayadStatement(code));
    q.run(InsertSayadStatement(q.connection().dialect(), code, esmcode.toString(), stored));
    transaction.commit();
}

void ApplySayadFields(ChequeTexts &texts, const SayadFields &fields)
{
    // The purpose is set even when there is no ID to check.
    texts.purpose = OnOneLine(fields.purpose).trimmed();
    if (fields.nationalId.trimmed().isEmpty())
        return;
    try {
        texts.payeeNationalId = CheckedNationalId(fields.nationalId);
    } catch (const AppError &e) {
        // The first refusal wins: a reason set earlier by MakeChequeTexts is kept.
        if (texts.refusal.isEmpty())
            texts.refusal = ItemCaption(u"PayeeNationalId"_s) + u": "_s + e.message();
    }
}
