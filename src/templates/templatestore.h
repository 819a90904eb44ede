#pragma once

#include "templates/templateitem.h"

#include <QList>
#include <QString>

#include <optional>

class Query;

// A template as stored: its Cheque row and its ChequeItems rows, as read.
struct TemplateRecord
{
    qint64 id = 0;
    QString title;
    QString imagePath;
    int width = 0; // millimetres
    int height = 0;
    int orientation = 0; // 0 fed horizontally, 1 vertically
    QList<TemplateItem> items; // in the order read; names the program does not know included

    // The stored item of that name; null when the template has none.
    const TemplateItem *item(const QString &name) const;
};

// Reads the template `chequeId`; nothing when there is no such template.
// AppError when the database cannot be read.
std::optional<TemplateRecord> LoadTemplate(Query &q, qint64 chequeId);

// The tables of the templates, as each engine spells them.
QStringList CreateChequeTableStatement(const Dialect &dialect);
QStringList CreateChequeItemsTableStatement(const Dialect &dialect);

// A stored item's font: its family, style and size in points (a size of 0
// leaves the default size).
QFont StoredFont(const TemplateItem &item);
