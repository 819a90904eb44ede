#pragma once

#include "domain/printing/printregister.h"
#include "domain/printing/registerbook.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

class Dialect;
class Query;

// Two users may open one cheque at once. Before its page goes out, a cheque
// is claimed in the table PrintClaim, in one short transaction under the
// lock a template save takes; the claim becomes the print's register row
// once the printer has taken the page, and goes when it has not. A claim
// younger than the connection's claim window is a print under way; an older
// one is a print begun and never confirmed (the program or its machine
// stopped meanwhile), which counts as printed before.

struct ClaimHolder
{
    QString machine;
    QString user;
    QDateTime since;
};

// What the claims of one cheque say, this program's own claims aside from
// "printing now" (it prints one cheque at a time).
struct Claims
{
    std::optional<ClaimHolder> printingNow;
    int unconfirmed = 0;
    std::optional<ClaimHolder> lastUnconfirmed;
};

// The register and the claims of a cheque, as the user is told of them.
struct PrintState
{
    PastPrints past;
    Claims claims;
    // The last print's leaf, when it was found spoiled.
    std::optional<SpoiledLeaf> lastSpoiled;
    // What the user is asked about: prints and prints never confirmed.
    int known() const { return past.count + claims.unconfirmed; }
};

// What the register tells of a cheque's earlier prints, in the one wording
// the question, the template list and a batch share; empty for none. A
// print begun and never confirmed may have printed, no more.
QString PrintedBeforeText(const PrintState &state);

// This run of the program, as its claims name it.
QString ClaimSession();

QString ClaimsOfChequeStatement(const Dialect &dialect, qint64 code);
QString InsertClaimStatement(const Dialect &dialect, qint64 code, const QString &machine, const QString &user,
                             const QString &session, const QString &printer);
QString DeleteClaimStatement(const Dialect &dialect, qint64 code, const QString &session);
QString DeleteClaimsOfChequeStatement(qint64 code);

// Throws DatabaseError when the register or the claims cannot be read.
Claims FindClaims(Query &q, qint64 code);
PrintState FindPrintState(Query &q, qint64 code);

struct ClaimResult
{
    enum Outcome { Claimed, PrintingElsewhere, PrintedMeanwhile };
    Outcome outcome = Claimed;
    ClaimHolder holder; // who is printing it, when PrintingElsewhere
};

// Claims the cheque for this run, unless another is printing it now, or the
// register and the unconfirmed claims now hold more than the `known` the
// user was told of and agreed to. Throws DatabaseError when the claim cannot
// be made (nothing is then claimed).
ClaimResult ClaimCheque(Query &q, qint64 code, int known, const QString &printer);
// The page went out: the register row is written and the cheque's claims go,
// in one transaction. Throws DatabaseError; the claim then stays, and the
// cheque counts as printed and never confirmed.
void ConfirmClaim(Query &q, const PrintRecord &record);
// The page did not go out. Throws DatabaseError.
void DropClaim(Query &q, qint64 code);

// The messages the user reads.
QString PrintingElsewhereMessage(const ClaimHolder &holder);
QString UnconfirmedText(const ClaimHolder &holder);

// The table of claims, as each engine spells it.
QStringList CreatePrintClaimTableStatement(const Dialect &dialect);
