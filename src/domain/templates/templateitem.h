#pragma once

#include "data/database.h"
#include "report/textmetrics.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

// The smallest size a text is set in to fit its field, in per cent of its
// item's size, unless the template says otherwise.
inline constexpr int kDefaultFloorPercent = 70;

// The stretch of the cheque an item's text may take: from the edge the text
// is anchored at, `length` design-page pixels towards the other, and a
// second line `secondLine` pixels below the first where the form has one.
// Kept beside the item's row, in a table of the program's own.
struct ItemField
{
    int length = 0;
    int secondLine = 0; // none
    int floorPercent = kDefaultFloorPercent;

    bool operator==(const ItemField &) const = default;
};

// One positioned text item of a template: one ChequeItems row, its fields in
// the column order of every insert, and its field where one is kept.
struct TemplateItem
{
    qint64 chequeId = 0;
    QString name;
    int left = 0;
    int right = 0;
    int top = 0;
    int visibility = 0;
    int alignment = 0;
    int bidiMode = 0;
    QString fontName;
    int fontStyle = 0;
    int fontSize = 0;
    int fontColor = 0;
    QString caption;
    // None: the box its caption had when it was saved, ItemLeft to ItemRight.
    std::optional<ItemField> field;
};

// The item names, in the order they are saved: the six every template has,
// then the payee's national ID and what the cheque is for, which templates
// made before them have no rows for.
const QStringList &ItemNames();
inline constexpr int kItemCount = 8;
// What the user calls each, in the same order: the designer's captions.
const QStringList &ItemCaptions();
// The national ID and the purpose: hidden where a template has no row for
// them, and saved only when shown or stored before.
bool IsLaterItem(const QString &itemName);
// The caption of an item name; the name itself when it is none of these.
QString ItemCaption(const QString &itemName);

// Stored encodings. An alignment or reading direction outside its range
// reads as 0; of the style only the four known bits are read.
BidiMode DecodeBidiMode(int stored);
TextAlignment DecodeAlignment(int stored);
void ApplyFontStyle(QFont &font, int stored);
int EncodeFontStyle(const QFont &font);
// 0x00BBGGRR, or 0xFF0000nn for the system colour nn.
QColor DecodeColor(int stored);
int EncodeColor(const QColor &color);
// Points, whether the font was given in points or in pixels.
int FontPoints(const QFont &font, double ppi);

// The statements of template storage, built for the dialect they go to.
QString LoadChequeStatement(qint64 chequeId);
QString LoadChequeItemsStatement(qint64 chequeId);
QString MaxShowOrderStatement();
QStringList InsertChequeStatement(const Dialect &dialect, const QString &title, const QString &imagePath,
                                  int width, int height, int orientation, int showOrder);
QString ChequeByTitleStatement(const Dialect &dialect, const QString &title);
QStringList UpdateChequeStatement(const Dialect &dialect, const QString &imagePath, int width, int height,
                                  int orientation, qint64 chequeId);
QString DeleteChequeItemsStatement(qint64 chequeId);
QStringList InsertChequeItemStatement(const Dialect &dialect, const TemplateItem &item);
// The fields of the items, one row an item that has one.
QStringList CreateItemFieldsTableStatement(const Dialect &dialect);
QString LoadItemFieldsStatement(qint64 chequeId);
QString DeleteItemFieldsStatement(qint64 chequeId);
QStringList InsertItemFieldStatement(const Dialect &dialect, qint64 chequeId, const QString &itemName,
                                     const ItemField &field);
inline const QString kItemFieldsTable = QStringLiteral("ChequeItemFields");

// What the user changed of an item since it was loaded.
struct ItemChanges
{
    bool font = false; // family, size or style
    bool place = false; // dragged, nudged or typed
    bool field = false; // its length, second line or smallest size
};

// The item to save: as it stands now, except that what the user did not
// change keeps its stored value exactly. Fonts that are not installed here
// would otherwise come back as their stand-in, and places measured in a
// stand-in font would shift.
TemplateItem KeepUnchanged(TemplateItem now, const TemplateItem &loaded, const ItemChanges &changes);
