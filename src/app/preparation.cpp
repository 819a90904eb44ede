/*
 * Holds the built-in cheque templates and the SQL statements that store them. PrepareDatabase
 * reads the table catalogue and refuses a database without a checkk table. It creates any missing
 * Cheque or ChequeItems table inside one transaction, seeding the blank template and then each
 * bank template with its items and picture. The print-log and print-claim tables are made
 * afterwards, each on its own, and any failure there is swallowed.
 */
#include "app/preparation.h"

#include "print/printclaim.h"
#include "print/printregister.h"
#include "templates/templateitem.h"
#include "templates/templatestore.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <array>

using namespace Qt::Literals::StringLiterals;

// Built once and kept for the program's life. Entry 0 is the blank template, which has no picture,
// and every later entry is a bank template whose picture file name goes in the second field.
const QList<BuiltInTemplate> &BuiltInTemplates()
{
    static const QString digitDate = u"**/**/**"_s;
    static const QString alphaDate = u"********تاریخ به حروف"_s;
    static const QString digitAmount = u"***,***,*** مبلغ به عدد"_s;
    static const QString alphaAmount = u"مبلغ حروفی ***************************"_s;
    static const QString alphaAmountToman = u"مبلغ حروفی ************************(تومان)"_s;
    static const QString payment = u"در وجه*************************"_s;
    // Each row of `at` gives left, right and top, in the fixed order DigitDate, AlphaDate,
    // DigitAmount, AlphaAmount, AlphaAmountToman, Payment. For the first bank template, DigitDate
    // gets left 490, right 556 and top 31. The fifth value is the item's bidi mode: 0 for the two
    // digit items, 1 for the rest.
    const auto items = [&](std::array<std::array<int, 3>, 6> at) {
        return QList<SeedItem>{
            {u"DigitDate"_s, at[0][0], at[0][1], at[0][2], 0, digitDate},
            {u"AlphaDate"_s, at[1][0], at[1][1], at[1][2], 1, alphaDate},
            {u"DigitAmount"_s, at[2][0], at[2][1], at[2][2], 0, digitAmount},
            {u"AlphaAmount"_s, at[3][0], at[3][1], at[3][2], 1, alphaAmount},
            {u"AlphaAmountToman"_s, at[4][0], at[4][1], at[4][2], 1, alphaAmountToman},
            {u"Payment"_s, at[5][0], at[5][1], at[5][2], 1, payment},
        };
    };
    // ItemLeft, ItemRight, ItemTop of each item, in design-page pixels.
    static const QList<BuiltInTemplate> templates{
        {u"جدید"_s, QString(),
         items({{{485, 549, 33}, {414, 553, 51}, {47, 202, 85}, {168, 464, 129}, {146, 448, 271},
                 {307, 543, 177}}})},
        {u"ملت 1"_s, u"Mellat1.jpg"_s,
         items({{{490, 556, 31}, {409, 573, 54}, {43, 216, 85}, {148, 478, 128}, {235, 585, 273},
                 {291, 561, 175}}})},
        {u"ملت 2"_s, u"Mellat2.jpg"_s,
         items({{{485, 551, 33}, {392, 556, 57}, {61, 234, 105}, {164, 494, 133}, {98, 448, 271},
                 {296, 566, 182}}})},
        {u"پاسارگاد"_s, u"pasargad.jpg"_s,
         items({{{475, 541, 53}, {357, 521, 77}, {83, 256, 250}, {152, 482, 130}, {197, 547, 278},
                 {276, 546, 169}}})},
    };
    return templates;
}

QString CatalogStatement(const Dialect &dialect)
{
    return dialect.catalogQuery();
}

QStringList InsertBlankTemplateStatement(const Dialect &dialect)
{
    // Stores the blank template under the first built-in title, with an empty image path, size 170
    // by 85 and orientation 0. ShowOrder is left out, so the column's default applies.
    return {
        u"Insert into [Cheque]([Title],[ImagePath],[ImageWidth],[ImageHeight],[Orientation])"_s,
        u"values("_s + dialect.text(BuiltInTemplates().first().title) + u","_s
            + dialect.text(QString()) + u",170,85,0)"_s,
    };
}

QStringList InsertBankTemplateStatement(const Dialect &dialect, const QString &title,
                                        const QString &picturePath, int showOrder)
{
    // showOrder is the template's index in BuiltInTemplates, so the bank templates get 1, 2 and 3
    // after the blank one.
    return {
        u"Insert into [Cheque]([Title],[ImagePath],[ImageWidth],[ImageHeight],[Orientation],[ShowOrder])"_s,
        u"values("_s + dialect.text(title) + u","_s + dialect.text(picturePath) + u",170,85,0,"_s
            + QString::number(showOrder) + u")"_s,
    };
}

QString ChequeIdByTitleStatement(const Dialect &dialect, const QString &title)
{
    return u"Select ChID from [Cheque] where [Title]="_s + dialect.text(title);
}

QStringList InsertSeedItemStatement(const Dialect &dialect, qint64 chequeId, const SeedItem &item)
{
    // Only the position, bidi mode and caption come from the seed. Every item is visible and uses
    // Tahoma at size 12.
    TemplateItem row;
    row.chequeId = chequeId;
    row.name = item.name;
    row.left = item.left;
    row.right = item.right;
    row.top = item.top;
    row.visibility = 1;
    row.bidiMode = item.bidiMode;
    row.fontName = u"Tahoma"_s;
    row.fontSize = 12;
    row.fontColor = -16777208; // the system's window-text colour
    row.caption = item.caption;
    return InsertChequeItemStatement(dialect, row);
}

namespace {

void run(Query &q, const QStringList &lines)
{
    // Closing first drops any result still held from the previous statement.
    q.close();
    q.setText(lines);
    q.execSQL();
}

void seedItems(Query &q, const BuiltInTemplate &cheque)
{
    const Dialect dialect = q.connection().dialect();
    q.close();
    q.setText({ChequeIdByTitleStatement(dialect, cheque.title)});
    q.open();
    // When the title is not found, the id is 0 and the items are still inserted, under cheque id
    // 0.
    const qint64 id = q.isEmpty() ? 0 : q.asInteger(u"ChID"_s);
    for (const SeedItem &item : cheque.items)
        run(q, InsertSeedItemStatement(dialect, id, item));
}

} // namespace

PrepareOutcome PrepareDatabase(Query &q, const QString &exeDir)
{
    const Dialect dialect = q.connection().dialect();
    bool cheque = false, chequeItems = false, checkk = false, printLog = false, printClaim = false;
    try {
        q.close();
        q.setText({CatalogStatement(dialect)});
        q.open();
        // Names are matched case-sensitively here, so a table stored as "cheque" is not counted as
        // "Cheque".
        for (q.first(); !q.eof(); q.next()) {
            const QString name = q.asString(u"name"_s);
            cheque = cheque || name == u"Cheque"_s;
            chequeItems = chequeItems || name == u"ChequeItems"_s;
            checkk = checkk || name == u"checkk"_s;
            printLog = printLog || name == u"PrintLog"_s;
            printClaim = printClaim || name == u"PrintClaim"_s;
        }
    } catch (const AppError &) {
        // A failed catalogue read reports Done, not ForeignDatabase, so start-up goes on.
        return PrepareOutcome::Done; // no catalogue: nothing is checked or made
    }
    // A database without checkk is left untouched: no table is made in it.
    if (!checkk)
        return PrepareOutcome::ForeignDatabase;

    // All or nothing: a start cut short (a kill, a full disk) leaves either
    // no template tables, so that the next start makes them whole, or
    // everything. SQL Server and SQLite both take DDL in a transaction.
    Connection &con = q.connection();
    try {
        const QList<BuiltInTemplate> &templates = BuiltInTemplates();
        // A transaction is opened only when there is something to create. The same test guards the
        // commit, so the two always match.
        if (!cheque || !chequeItems)
            con.beginTrans();
        if (!cheque) {
            run(q, CreateChequeTableStatement(dialect));
            run(q, InsertBlankTemplateStatement(dialect));
        }
        if (!chequeItems) {
            run(q, CreateChequeItemsTableStatement(dialect));
            // If the Cheque table already existed, the blank template's id is looked up in that
            // existing table.
            seedItems(q, templates[0]);
            // This runs inside the try, so a picture that cannot be written rolls back the new
            // tables. Pictures written before the failure stay on disk.
            ExtractBankImages(exeDir);
            for (int i = 1; i < templates.size(); ++i) {
                // The directory and file name are joined with no separator, so exeDir must already
                // end with one.
                run(q, InsertBankTemplateStatement(dialect, templates[i].title,
                                                   exeDir + templates[i].pictureFile, i));
                seedItems(q, templates[i]);
            }
        }
        if (!cheque || !chequeItems)
            con.commitTrans();
    } catch (const AppError &) {
        // Nothing of it stays; start-up goes on without a word.
        q.close();
        try {
            // A failed rollback is ignored here; Connection::rollbackTrans ends the session in
            // that case.
            con.rollbackTrans();
        } catch (const AppError &) {
        }
    }
    // The print register is ours alone: made whether or not the templates
    // could be, and its failure is as silent.
    try {
        // Each print table is tried on its own, so one failing does not stop the other.
        if (!printLog)
            run(q, CreatePrintLogTableStatement(dialect));
    } catch (const AppError &) {
    }
    try {
        if (!printClaim)
            run(q, CreatePrintClaimTableStatement(dialect));
    } catch (const AppError &) {
    }
    return PrepareOutcome::Done;
}

void ExtractBankImages(const QString &exeDir)
{
    // Entries without a picture, and files already present, are skipped, so an existing picture is
    // never overwritten.
    for (const BuiltInTemplate &cheque : BuiltInTemplates()) {
        if (cheque.pictureFile.isEmpty())
            continue;
        const QString target = exeDir + cheque.pictureFile;
        if (QFileInfo::exists(target))
            continue;
        // The picture is read from the program's Qt resources.
        QFile source(u":/cheques/"_s + cheque.pictureFile);
        if (!source.open(QIODevice::ReadOnly))
            throw AppError(u"Built-in picture missing: "_s + cheque.pictureFile);
        const QByteArray bytes = source.readAll();
        // Written beside it and renamed into place when whole: a kill leaves
        // no picture rather than a part of one.
        QSaveFile file(target);
        // If no temporary file can be made beside the target, the write fails instead of writing
        // the target in place.
        file.setDirectWriteFallback(false);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()
            || !file.commit()) {
            // The error text is taken before cancelWriting discards the temporary file.
            const QString error = file.errorString();
            file.cancelWriting();
            throw AppError(u"Cannot write \"%1\". %2"_s.arg(target, error));
        }
    }
}
