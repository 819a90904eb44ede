#include "domain/preparation.h"

#include "domain/cheques/sayadfields.h"
#include "domain/printing/printclaim.h"
#include "domain/printing/printregister.h"
#include "domain/printing/registerbook.h"
#include "domain/templates/templateitem.h"
#include "domain/templates/templatepicture.h"
#include "domain/templates/templatestore.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <array>

using namespace Qt::Literals::StringLiterals;

QString CatalogStatement(const Dialect &dialect)
{
    return dialect.catalogQuery();
}


PrepareOutcome PrepareDatabase(Query &q, const QString &exeDir, QString *templatesFailure)
{
    const Dialect dialect = q.connection().dialect();
    bool cheque = false, chequeItems = false, checkk = false, printLog = false, printClaim = false,
         chequeSayad = false, spoiledLeaf = false, itemFields = false, pictures = false;
    try {
        q.select({CatalogStatement(dialect)});
        for (q.first(); !q.eof(); q.next()) {
            // Our tables as SQL Server's collation compares names: an engine
            // may list them in another case, and a table taken for missing
            // would be made again, and refused, on every start. The
            // package's table is known by its exact name alone.
            const QString name = q.asString(u"name"_s);
            const auto is = [&name](const QString &table) { return name.compare(table, Qt::CaseInsensitive) == 0; };
            cheque = cheque || is(u"Cheque"_s);
            chequeItems = chequeItems || is(u"ChequeItems"_s);
            checkk = checkk || name == u"checkk"_s;
            printLog = printLog || is(u"PrintLog"_s);
            printClaim = printClaim || is(u"PrintClaim"_s);
            chequeSayad = chequeSayad || is(u"ChequeSayad"_s);
            spoiledLeaf = spoiledLeaf || is(u"SpoiledLeaf"_s);
            itemFields = itemFields || is(kItemFieldsTable);
            pictures = pictures || is(kPictureTable);
        }
    } catch (const AppError &) {
        return PrepareOutcome::Done; // no catalogue: nothing is checked or made
    }
    if (!checkk)
        return PrepareOutcome::ForeignDatabase;

    // All or nothing: a start cut short (a kill, a full disk) leaves either
    // no template tables, so that the next start makes them whole, or
    // everything. SQL Server and SQLite both take DDL in a transaction.
    try {
        TemplateStore(q).seed(!cheque, !chequeItems, BuiltInTemplates(), exeDir,
                              [&exeDir] { ExtractBankImages(exeDir); });
    } catch (const AppError &e) {
        // Nothing of it stays; start-up goes on, and without the tables the
        // caller says why no cheque can be printed.
        if (templatesFailure && (!cheque || !chequeItems))
            *templatesFailure = e.message();
    }
    // The items' fields: a database made before them gets them, and the
    // built-in templates left as they were get the fields of their pictures.
    try {
        if (!itemFields)
            TemplateStore(q).seedFields(BuiltInTemplates());
    } catch (const AppError &) {
        // Every template then takes its captions' boxes.
    }
    // The templates' pictures, kept for every machine on the database.
    try {
        if (!pictures)
            q.run(CreateChequePictureTableStatement(dialect));
    } catch (const AppError &) {
        // Each machine then looks for the files, as before.
    }
    // The print register is ours alone: made whether or not the templates
    // could be, and its failure is as silent.
    try {
        if (!printLog)
            q.run(CreatePrintLogTableStatement(dialect));
    } catch (const AppError &) {
    }
    try {
        if (!printClaim)
            q.run(CreatePrintClaimTableStatement(dialect));
    } catch (const AppError &) {
    }
    try {
        if (!chequeSayad)
            q.run(CreateChequeSayadTableStatement(dialect));
    } catch (const AppError &) {
    }
    try {
        if (!spoiledLeaf) {
            q.run(CreateSpoiledLeafTableStatement(dialect));
            for (const QString &index : CreatePrintLogIndexStatements())
                q.run({index});
        }
    } catch (const AppError &) {
    }
    return PrepareOutcome::Done;
}

void ExtractBankImages(const QString &exeDir)
{
    for (const BuiltInTemplate &cheque : BuiltInTemplates()) {
        if (cheque.pictureFile.isEmpty())
            continue;
        const QString target = exeDir + cheque.pictureFile;
        if (QFileInfo::exists(target))
            continue;
        QFile source(u":/cheques/"_s + cheque.pictureFile);
        if (!source.open(QIODevice::ReadOnly))
            throw AppError(u"Built-in picture missing: "_s + cheque.pictureFile);
        const QByteArray bytes = source.readAll();
        // Written beside it and renamed into place when whole: a kill leaves
        // no picture rather than a part of one.
        QSaveFile file(target);
        file.setDirectWriteFallback(false);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()
            || !file.commit()) {
            const QString error = file.errorString();
            file.cancelWriting();
            throw AppError(u"Cannot write \"%1\". %2"_s.arg(target, error));
        }
    }
}
