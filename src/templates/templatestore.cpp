/*
 * Reads a template through one shared Query: first its Cheque row, then each of its ChequeItems
 * rows, closing the query before each statement and leaving it closed at the end. It also builds a
 * QFont from an item's stored family, style and size, and gives the CREATE TABLE text for both
 * tables in SQL Server's spelling or the other dialect's. The column names created are the ones
 * LoadTemplate reads.
 */
#include "templates/templatestore.h"

#include "app/database.h"

using namespace Qt::Literals::StringLiterals;

// A linear search that returns the first item of that name. The pointer points into items and
// stays valid only while items is not changed.
const TemplateItem *TemplateRecord::item(const QString &name) const
{
    for (const TemplateItem &i : items) {
        if (i.name == name)
            return &i;
    }
    return nullptr;
}

std::optional<TemplateRecord> LoadTemplate(Query &q, qint64 chequeId)
{
    // Closing first resets a query the caller may have left open, so setText takes effect.
    q.close();
    q.setText({LoadChequeStatement(chequeId)});
    q.open();
    // With no Cheque row the items query is never run.
    if (q.isEmpty())
        return std::nullopt;
    TemplateRecord record;
    record.id = chequeId;
    record.title = q.asString(u"Title"_s);
    record.imagePath = q.asString(u"ImagePath"_s);
    // The stored integers are narrowed to int.
    record.width = int(q.asInteger(u"ImageWidth"_s));
    record.height = int(q.asInteger(u"ImageHeight"_s));
    record.orientation = int(q.asInteger(u"Orientation"_s));

    q.close();
    q.setText({LoadChequeItemsStatement(chequeId)});
    q.open();
    // Reads a coordinate column of the current row as an int.
    const auto place = [&q](const QString &field) { return int(q.asInteger(field)); };
    // Walks every row from the first until eof, appending items in the order the database returns
    // them.
    for (q.first(); !q.eof(); q.next()) {
        TemplateItem item;
        item.chequeId = chequeId;
        item.name = q.asString(u"ItemName"_s);
        item.left = place(u"ItemLeft"_s);
        item.right = place(u"ItemRight"_s);
        item.top = place(u"ItemTop"_s);
        item.visibility = int(q.asInteger(u"ItemVisibility"_s));
        item.alignment = int(q.asInteger(u"ItemAlignment"_s));
        item.bidiMode = int(q.asInteger(u"ItemBidiMode"_s));
        item.fontName = q.asString(u"ItemFontName"_s);
        item.fontStyle = int(q.asInteger(u"ItemFontStyle"_s));
        item.fontSize = int(q.asInteger(u"ItemFontSize"_s));
        item.fontColor = int(q.asInteger(u"ItemFontColor"_s));
        item.caption = q.asString(u"ItemCaption"_s);
        record.items.append(item);
    }
    // The query is left closed, ready for the next statement.
    q.close();
    return record;
}

QFont StoredFont(const TemplateItem &item)
{
    // The family is set first, then the style; a size of 0 or less keeps QFont's default size.
    QFont font(item.fontName);
    ApplyFontStyle(font, item.fontStyle);
    if (item.fontSize > 0)
        font.setPointSize(item.fontSize);
    return font;
}

QStringList CreateChequeTableStatement(const Dialect &dialect)
{
    // SQL Server gets the dbo schema, IDENTITY keys, bracketed types and the Arabic_CI_AS
    // collation.
    if (dialect.kind() == Dialect::SqlServer) {
        return {
        u"CREATE TABLE [dbo].[Cheque]("_s,
        u" [ChID] [int] IDENTITY(1,1) NOT NULL ,"_s,
        u" [Title] [nvarchar] (50) COLLATE Arabic_CI_AS NOT NULL ,"_s,
        u" [ImagePath] [nvarchar] (255) COLLATE Arabic_CI_AS NULL ,"_s,
        u" [ImageHeight] [int] NULL ,"_s,
        u" [ImageWidth] [int] NULL ,"_s,
        u" [Orientation] [int] NULL ,"_s,
        u" [ShowOrder] [int] NULL"_s,
        u") ON [PRIMARY]"_s,
        };
    }
    // Other engines get INTEGER PRIMARY KEY AUTOINCREMENT and NOCASE collation. Each string is one
    // line of a single statement.
    return {
        u"CREATE TABLE [Cheque]("_s,
        u" [ChID] INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL ,"_s,
        u" [Title] nvarchar(50) COLLATE NOCASE NOT NULL ,"_s,
        u" [ImagePath] nvarchar(255) COLLATE NOCASE NULL ,"_s,
        u" [ImageHeight] int NULL ,"_s,
        u" [ImageWidth] int NULL ,"_s,
        u" [Orientation] int NULL ,"_s,
        u" [ShowOrder] int NULL"_s,
        u")"_s,
    };
}

QStringList CreateChequeItemsTableStatement(const Dialect &dialect)
{
    // ChID ties each item row to its Cheque row; the items are read back by it.
    if (dialect.kind() == Dialect::SqlServer) {
        return {
        u"CREATE TABLE [dbo].[ChequeItems]("_s,
        u" [ItemID] [int] IDENTITY(1,1) NOT NULL ,"_s,
        u" [ChID] [int] NOT NULL ,"_s,
        u" [ItemName] [nvarchar] (50) COLLATE Arabic_CI_AS NOT NULL ,"_s,
        u" [ItemVisibility] [bit] NULL ,"_s,
        u" [ItemBidiMode] [int] NULL ,"_s,
        u" [ItemAlignment] [int] NULL ,"_s,
        u" [ItemCaption] [nvarchar] (255) COLLATE Arabic_CI_AS NULL ,"_s,
        u" [ItemLeft] [int] NULL ,"_s,
        u" [ItemTop] [int] NULL ,"_s,
        u" [ItemRight] [int] NULL ,"_s,
        u" [ItemFontName] [nvarchar] (50) COLLATE Arabic_CI_AS NULL ,"_s,
        u" [ItemFontStyle] [int] NULL ,"_s,
        u" [ItemFontSize] [int] NULL ,"_s,
        u" [ItemFontColor] [int] NULL"_s,
        u") ON [PRIMARY]"_s,
        };
    }
    // Same columns and order as the SQL Server form, in the other dialect's spelling.
    return {
        u"CREATE TABLE [ChequeItems]("_s,
        u" [ItemID] INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL ,"_s,
        u" [ChID] int NOT NULL ,"_s,
        u" [ItemName] nvarchar(50) COLLATE NOCASE NOT NULL ,"_s,
        u" [ItemVisibility] bit NULL ,"_s,
        u" [ItemBidiMode] int NULL ,"_s,
        u" [ItemAlignment] int NULL ,"_s,
        u" [ItemCaption] nvarchar(255) COLLATE NOCASE NULL ,"_s,
        u" [ItemLeft] int NULL ,"_s,
        u" [ItemTop] int NULL ,"_s,
        u" [ItemRight] int NULL ,"_s,
        u" [ItemFontName] nvarchar(50) COLLATE NOCASE NULL ,"_s,
        u" [ItemFontStyle] int NULL ,"_s,
        u" [ItemFontSize] int NULL ,"_s,
        u" [ItemFontColor] int NULL"_s,
        u")"_s,
    };
}
