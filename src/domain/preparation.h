#pragma once

#include "data/database.h"
#include "domain/templates/templatestore.h"

#include <QString>
#include <QStringList>


// Every statement of the preparation, built for the dialect it goes to.
QString CatalogStatement(const Dialect &dialect);

enum class PrepareOutcome {
    Done, // as much was done as could be; any failure ends it silently
    ForeignDatabase, // no table named exactly "checkk": the program must end
};

// Checks that the database is the accounting package's, then creates and
// seeds the template tables that are missing. All statements go through `q`.
// The message for a foreign database is the caller's to show. When the
// template tables are missing and could not be made (a read-only file, a
// full disk), why is put in `templatesFailure`, for the caller to say.
PrepareOutcome PrepareDatabase(Query &q, const QString &exeDir, QString *templatesFailure = nullptr);

// Writes the built-in cheque pictures into `exeDir`, never over a file that
// is already there. Throws AppError when one cannot be written.
void ExtractBankImages(const QString &exeDir);
