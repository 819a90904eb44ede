/*
 * Builds the SQL for the PrintClaim table and runs the claim cycle around one printed page.
 * FindPrintState reads the register and the claims so the user can be asked; ClaimCheque reads
 * them again under a write lock and inserts this run's claim; then ConfirmClaim turns the claim
 * into a PrintLog row, or DropClaim removes it. Claims are sorted by their age against the
 * connection's claim window, and by the session string that every claim of this run shares. Values
 * enter the statements through QString::number or dialect.text.
 */
#include "domain/printing/printclaim.h"

#include "data/database.h"
#include "wording/isolated.h"

#include <QUuid>

using namespace Qt::Literals::StringLiterals;

QString ClaimSession()
{
    // Made on the first call and kept for the whole process, so every claim this run inserts
    // carries the same session, and DeleteClaimStatement can remove this run's claims alone.
    static const QString session = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return session;
}

QString ClaimsOfChequeStatement(const Dialect &dialect, qint64 code)
{
    // The database computes Age from its own clock, so the claim window never depends on this
    // machine's time. Newest first, so in FindClaims the first match of each kind is the latest.
    return u"Select [ClaimID],[ClaimTime],[MachineName],[UserName],[Session],"_s
        + dialect.secondsSinceExpression(u"[ClaimTime]"_s) + u" as [Age] from [PrintClaim] where [code]="_s
        + QString::number(code) + u" order by [ClaimID] desc"_s;
}

QString InsertClaimStatement(const Dialect &dialect, qint64 code, const QString &machine, const QString &user,
                             const QString &session, const QString &printer)
{
    return u"Insert into [PrintClaim]([code],[ClaimTime],[MachineName],[UserName],[Session],[PrinterName]) values("_s
        + QString::number(code) + u","_s + dialect.nowExpression() + u","_s + dialect.text(machine) + u","_s
        + dialect.text(user) + u","_s + dialect.text(session) + u","_s + dialect.text(printer) + u")"_s;
}

QString DeleteClaimStatement(const Dialect &dialect, qint64 code, const QString &session)
{
    return u"Delete from [PrintClaim] where [code]="_s + QString::number(code) + u" and [Session]="_s
        + dialect.text(session);
}

QString DeleteClaimsOfChequeStatement(qint64 code)
{
    return u"Delete from [PrintClaim] where [code]="_s + QString::number(code);
}

Claims FindClaims(Query &q, qint64 code)
{
    // The window is in seconds, like Age, so the two compare directly.
    const int window = q.connection().waits().claimSeconds;
    q.select({ClaimsOfChequeStatement(q.connection().dialect(), code)});
    Claims claims;
    for (q.first(); !q.eof(); q.next()) {
        const ClaimHolder holder{q.asString(u"MachineName"_s), q.asString(u"UserName"_s),
                                 ReadStoredTime(q.value(u"ClaimTime"_s))};
        // Newest first. This run's own claim is never a print elsewhere: it
        // prints one cheque at a time, so one left over was never confirmed.
        const bool own = q.asString(u"Session"_s) == ClaimSession();
        // A worked case with a 60-second window and rows newest first: own session at age 5 counts
        // as unconfirmed and becomes lastUnconfirmed; another session at age 10 becomes
        // printingNow and is not counted; another at age 3600 raises unconfirmed to 2.
        if (!own && q.asInteger(u"Age"_s) < window) {
            if (!claims.printingNow)
                claims.printingNow = holder;
            continue;
        }
        if (!claims.lastUnconfirmed)
            claims.lastUnconfirmed = holder;
        ++claims.unconfirmed;
    }
    return claims;
}

PrintState FindPrintState(Query &q, qint64 code)
{
    PrintState state;
    state.past = FindPastPrints(q, code);
    state.claims = FindClaims(q, code);
    // The spoiled-leaf lookup needs a LogID, so it runs only when at least one print is
    // registered. Errors from FindPastPrints or FindClaims still propagate.
    if (state.past.count > 0) {
        try {
            state.lastSpoiled = FindSpoiledLeaf(q, state.past.lastLogId);
        } catch (const DatabaseError &) {
            // A database whose marks' table could not be made has no marks;
            // the print still asks as after any print.
        }
    }
    return state;
}

ClaimResult ClaimCheque(Query &q, qint64 code, int known, const QString &printer)
{
    Connection &con = q.connection();
    // The commit below is reached only on the Claimed branch; the other two return without
    // inserting anything.
    Transaction transaction(con, Transaction::WriteLock);
    ClaimResult result;
    // Read again under the lock: what another user did since the user was
    // asked counts now, and nobody can claim in between.
    // The counts only: nothing in this transaction may fail for a table
    // the print does not need.
    PrintState state;
    state.past = FindPastPrints(q, code);
    state.claims = FindClaims(q, code);
    // The read is finished before the insert runs on the same connection.
    q.close();
    if (state.claims.printingNow) {
        result.outcome = ClaimResult::PrintingElsewhere;
        result.holder = *state.claims.printingNow;
    } else if (state.known() > known) {
        result.outcome = ClaimResult::PrintedMeanwhile;
    } else {
        con.execute(InsertClaimStatement(con.dialect(), code, ThisMachine(), ThisUser(), ClaimSession(), printer));
        transaction.commit();
    }
    return result;
}

void ConfirmClaim(Query &q, const PrintRecord &record)
{
    Connection &con = q.connection();
    q.close();
    Transaction transaction(con);
    // Both lines of the register insert are joined into one statement. The delete removes every
    // claim of the cheque, other sessions' stale ones included, so the register row replaces them
    // all.
    for (const QString &statement : {InsertPrintRecordStatement(con.dialect(), record).join(u"\r\n"_s),
                                     DeleteClaimsOfChequeStatement(record.code)}) {
        con.execute(statement);
    }
    transaction.commit();
}

void DropClaim(Query &q, qint64 code)
{
    q.close();
    // Only this session's claims of the cheque go, in no transaction; other users' claims stay.
    q.connection().execute(DeleteClaimStatement(q.connection().dialect(), code, ClaimSession()));
}

QString PrintingElsewhereMessage(const ClaimHolder &holder)
{
    return u"این چک هم اکنون در «%1» به دست «%2» در حال چاپ است"_s.arg(Isolated(holder.machine),
                                                                        Isolated(holder.user));
}

QString UnconfirmedText(const ClaimHolder &holder)
{
    return u"چاپ این چک %1 در «%2» به دست «%3» آغاز شد و هرگز تأیید نشد"_s.arg(
        SolarDateTimeText(holder.since), Isolated(holder.machine), Isolated(holder.user));
}

QString PrintedBeforeText(const PrintState &state)
{
    // Returns an empty string when there are no past prints and no unconfirmed claims.
    QStringList parts;
    if (state.past.count > 0) {
        // A total-count clause is added only when there is more than one print; with a count of 1
        // it is left out.
        parts << u"این چک پیش از این چاپ شده است: آخرین بار %1 با چاپگر «%2»%3"_s.arg(
            SolarDateTimeText(state.past.last), Isolated(state.past.lastPrinter),
            state.past.count > 1 ? u" (%1 بار در همه)"_s.arg(state.past.count) : QString());
        if (state.lastSpoiled)
            parts << SpoiledLeafText(*state.lastSpoiled, state.past.last);
    }
    if (state.claims.lastUnconfirmed) {
        const QString unconfirmed = UnconfirmedText(*state.claims.lastUnconfirmed);
        // The unconfirmed clause gets a "may have been printed" lead only when no registered print
        // came before it.
        parts << (parts.isEmpty() ? u"شاید این چک پیش از این چاپ شده باشد: "_s + unconfirmed : unconfirmed);
    }
    return parts.join(u"؛ "_s);
}

QStringList CreatePrintClaimTableStatement(const Dialect &dialect)
{
    // Any dialect kind other than SqlServer gets the second spelling, with AUTOINCREMENT and
    // NOCASE.
    if (dialect.kind() == Dialect::SqlServer) {
        return {
        u"CREATE TABLE [dbo].[PrintClaim]("_s,
        u" [ClaimID] [int] IDENTITY(1,1) NOT NULL ,"_s,
        u" [code] [int] NOT NULL ,"_s,
        u" [ClaimTime] [datetime] NOT NULL ,"_s,
        u" [MachineName] [nvarchar] (255) COLLATE Arabic_CI_AS NULL ,"_s,
        u" [UserName] [nvarchar] (255) COLLATE Arabic_CI_AS NULL ,"_s,
        u" [Session] [nvarchar] (64) COLLATE Arabic_CI_AS NOT NULL ,"_s,
        u" [PrinterName] [nvarchar] (255) COLLATE Arabic_CI_AS NULL"_s,
        u") ON [PRIMARY]"_s,
        };
    }
    return {
        u"CREATE TABLE [PrintClaim]("_s,
        u" [ClaimID] INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL ,"_s,
        u" [code] int NOT NULL ,"_s,
        u" [ClaimTime] datetime NOT NULL ,"_s,
        u" [MachineName] nvarchar(255) COLLATE NOCASE NULL ,"_s,
        u" [UserName] nvarchar(255) COLLATE NOCASE NULL ,"_s,
        u" [Session] nvarchar(64) COLLATE NOCASE NOT NULL ,"_s,
        u" [PrinterName] nvarchar(255) COLLATE NOCASE NULL"_s,
        u")"_s,
    };
}
