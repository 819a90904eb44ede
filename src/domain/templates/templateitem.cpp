/*
 * Holds the fixed list of template item names and their captions, and the conversions between
 * stored integers and fonts, colours and layout enums. It also builds the SQL text for loading and
 * saving templates, their items and the items' fields. Numbers are put into statements with
 * QString::number, and text values go through the dialect's text function. KeepUnchanged is
 * applied to an item before it is saved, so that values the user did not touch are written back
 * exactly as loaded.
 */
#include "domain/templates/templateitem.h"

#include <QGuiApplication>
#include <QPalette>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

const QStringList &ItemNames()
{
    // Must stay parallel to ItemCaptions, index for index, with as many entries as kItemCount;
    // ItemCaption relies on the shared index.
    static const QStringList names{u"DigitDate"_s, u"AlphaDate"_s, u"DigitAmount"_s,
                                   u"AlphaAmount"_s, u"AlphaAmountToman"_s, u"Payment"_s,
                                   u"PayeeNationalId"_s, u"Purpose"_s};
    return names;
}

const QStringList &ItemCaptions()
{
    static const QStringList captions{u"تاریخ به عدد"_s, u"تاریخ به حروف"_s, u"مبلغ به عدد"_s,
                                      u"مبلغ به حروف(ریال)"_s, u"مبلغ به حروف(تومان)"_s, u"در وجه"_s,
                                      u"شناسه ملی گیرنده"_s, u"بابت"_s};
    return captions;
}

bool IsLaterItem(const QString &itemName)
{
    return itemName == u"PayeeNationalId"_s || itemName == u"Purpose"_s;
}

QString ItemCaption(const QString &itemName)
{
    const qsizetype i = ItemNames().indexOf(itemName);
    // An unknown name is returned as its own caption, so the lookup never goes out of range.
    return i < 0 ? itemName : ItemCaptions()[i];
}

BidiMode DecodeBidiMode(int stored)
{
    return stored >= 0 && stored <= 3 ? BidiMode(stored) : BidiMode::LeftToRight;
}

TextAlignment DecodeAlignment(int stored)
{
    return stored >= 0 && stored <= 2 ? TextAlignment(stored) : TextAlignment::Left;
}

void ApplyFontStyle(QFont &font, int stored)
{
    // Bits 1, 2, 4 and 8 map to bold, italic, underline and strike-out; for example 17 reads as
    // bold alone.
    font.setBold(stored & 1);
    font.setItalic(stored & 2);
    font.setUnderline(stored & 4);
    font.setStrikeOut(stored & 8);
}

int EncodeFontStyle(const QFont &font)
{
    // The inverse of ApplyFontStyle: a bold italic font encodes as 3.
    return (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0)
        | (font.strikeOut() ? 8 : 0);
}

QColor DecodeColor(int stored)
{
    const quint32 value = quint32(stored);
    // Only a top byte of exactly 0xFF selects a system colour; any other top byte is ignored by
    // the decoding below.
    if ((value >> 24) == 0xFF) {
        // The system colours the templates use; anything else reads as text.
        const QPalette palette = QGuiApplication::palette();
        switch (value & 0xFF) {
        case 5: return palette.color(QPalette::Base); // window background
        case 15: return palette.color(QPalette::Button);
        case 18: return palette.color(QPalette::ButtonText);
        default: return palette.color(QPalette::WindowText);
        }
    }
    // Red is the low byte: 0x00336699 decodes to red 0x99, green 0x66 and blue 0x33.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

int EncodeColor(const QColor &color)
{
    // Alpha is dropped and the top byte is always 0, so a colour saved here never reads back as a
    // system colour.
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

int FontPoints(const QFont &font, double ppi)
{
    // pointSize is -1 for a font set in pixels, which is then converted: 16 px at 96 ppi gives 16
    // × 72 / 96 = 12 points.
    if (font.pointSize() > 0)
        return font.pointSize();
    return int(std::lround(font.pixelSize() * 72.0 / ppi));
}

QString LoadChequeStatement(qint64 chequeId)
{
    return u"Select * from [Cheque] where [ChID]="_s + QString::number(chequeId);
}

QString LoadChequeItemsStatement(qint64 chequeId)
{
    return u"Select * from [ChequeItems] where ChID="_s + QString::number(chequeId);
}

QString MaxShowOrderStatement()
{
    // Over an empty table, Max yields NULL in SQL rather than 0.
    return u"Select Max([ShowOrder]) from [Cheque]"_s;
}

QStringList InsertChequeStatement(const Dialect &dialect, const QString &title, const QString &imagePath,
                                  int width, int height, int orientation, int showOrder)
{
    // Returned as two lines: the column list, then the values in the same order.
    return {
        u"Insert into [Cheque]([Title],[ImagePath],[ImageWidth],[ImageHeight],[Orientation],[ShowOrder])"_s,
        u"values("_s + dialect.text(title) + u","_s + dialect.text(imagePath) + u","_s
            + QString::number(width) + u","_s + QString::number(height) + u","_s
            + QString::number(orientation) + u","_s + QString::number(showOrder) + u")"_s,
    };
}

QString ChequeByTitleStatement(const Dialect &dialect, const QString &title)
{
    return u"Select * from [Cheque] where [Title]="_s + dialect.text(title);
}

QStringList UpdateChequeStatement(const Dialect &dialect, const QString &imagePath, int width, int height,
                                  int orientation, qint64 chequeId)
{
    // Title and ShowOrder are left as they are; only the picture path, its dimensions and the
    // orientation change.
    return {
        u"Update [Cheque]"_s,
        u"Set [ImagePath]="_s + dialect.text(imagePath) + u" , "_s,
        u"    [ImageWidth]="_s + QString::number(width) + u" , "_s,
        u"    [ImageHeight]="_s + QString::number(height) + u" , "_s,
        u"    [Orientation]="_s + QString::number(orientation),
        u"where [ChID]="_s + QString::number(chequeId),
    };
}

QString DeleteChequeItemsStatement(qint64 chequeId)
{
    return u"Delete from [ChequeItems] where [ChID]="_s + QString::number(chequeId);
}

QStringList InsertChequeItemStatement(const Dialect &dialect, const TemplateItem &item)
{
    const auto n = [](qint64 v) { return QString::number(v); };
    // The columns follow TemplateItem's member order. The item's field is not written here but
    // goes to its own table through InsertItemFieldStatement.
    return {
        u"insert into [ChequeItems](ChID,ItemName,ItemLeft,ItemRight,ItemTop,ItemVisibility,ItemAlignment,ItemBidiMode,ItemFontName,ItemFontStyle,ItemFontSize,ItemFontColor,ItemCaption)"_s,
        u"Values("_s + n(item.chequeId) + u","_s + dialect.text(item.name) + u","_s + n(item.left)
            + u","_s + n(item.right) + u","_s + n(item.top) + u","_s + n(item.visibility) + u","_s
            + n(item.alignment) + u","_s + n(item.bidiMode) + u","_s + dialect.text(item.fontName)
            + u","_s + n(item.fontStyle) + u","_s + n(item.fontSize) + u","_s + n(item.fontColor)
            + u","_s + dialect.text(item.caption) + u")"_s,
    };
}

TemplateItem KeepUnchanged(TemplateItem now, const TemplateItem &loaded, const ItemChanges &changes)
{
    // The font colour is not among these, so it is always saved as it stands now.
    if (!changes.font) {
        now.fontName = loaded.fontName;
        now.fontSize = loaded.fontSize;
        now.fontStyle = loaded.fontStyle;
    }
    if (!changes.place) {
        now.left = loaded.left;
        now.top = loaded.top;
        now.right = loaded.right;
    }
    // An item left as it was keeps what it had, a field or none; one
    // changed keeps its field as shown, which its new box would not give.
    if (!changes.font && !changes.place && !changes.field)
        now.field = loaded.field;
    return now;
}

QStringList CreateItemFieldsTableStatement(const Dialect &dialect)
{
    // SQL Server gets the dbo schema, an Arabic case-insensitive collation and the PRIMARY
    // filegroup; any other dialect gets NOCASE and no filegroup.
    if (dialect.kind() == Dialect::SqlServer) {
        return {
        u"CREATE TABLE [dbo].[ChequeItemFields]("_s,
        u" [ChID] [int] NOT NULL ,"_s,
        u" [ItemName] [nvarchar] (50) COLLATE Arabic_CI_AS NOT NULL ,"_s,
        u" [FieldLength] [int] NOT NULL ,"_s,
        u" [SecondLine] [int] NULL ,"_s,
        u" [FloorPercent] [int] NULL ,"_s,
        u" PRIMARY KEY ([ChID],[ItemName])"_s,
        u") ON [PRIMARY]"_s,
        };
    }
    return {
        u"CREATE TABLE [ChequeItemFields]("_s,
        u" [ChID] int NOT NULL ,"_s,
        u" [ItemName] nvarchar(50) COLLATE NOCASE NOT NULL ,"_s,
        u" [FieldLength] int NOT NULL ,"_s,
        u" [SecondLine] int NULL ,"_s,
        u" [FloorPercent] int NULL ,"_s,
        u" PRIMARY KEY ([ChID],[ItemName])"_s,
        u")"_s,
    };
}

QString LoadItemFieldsStatement(qint64 chequeId)
{
    return u"Select * from [ChequeItemFields] where [ChID]="_s + QString::number(chequeId);
}

QString DeleteItemFieldsStatement(qint64 chequeId)
{
    return u"Delete from [ChequeItemFields] where [ChID]="_s + QString::number(chequeId);
}

QStringList InsertItemFieldStatement(const Dialect &dialect, qint64 chequeId, const QString &itemName,
                                     const ItemField &field)
{
    const auto n = [](qint64 v) { return QString::number(v); };
    // SecondLine and FloorPercent may be NULL in the table, but this insert always writes values.
    // The key on ChID and ItemName allows one row per item of a template.
    return {
        u"Insert into [ChequeItemFields]([ChID],[ItemName],[FieldLength],[SecondLine],[FloorPercent])"_s,
        u"values("_s + n(chequeId) + u","_s + dialect.text(itemName) + u","_s + n(field.length) + u","_s
            + n(field.secondLine) + u","_s + n(field.floorPercent) + u")"_s,
    };
}
