/*
 * Maps cheque templates between the Cheque and ChequeItems tables (plus the optional item-fields
 * and picture tables) and TemplateRecord. Free functions build every SQL statement as text, and
 * BuiltInTemplates supplies the rows that seeding writes. TemplateStore runs load, save, move,
 * remove and the seeding through one shared Query. Each select replaces that query's current
 * result, so a value has to be read before the next statement runs. Writes go inside a Transaction
 * that is committed only after every statement succeeds.
 */
#include "domain/templates/templatestore.h"

#include "domain/templates/templatepicture.h"

#include "data/database.h"

#include <algorithm>
#include <array>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

// The second line of the built-in forms' amounts in words: a line of their
// Tahoma 12 and a little room.
constexpr int kSecondLineGap = 22;

} // namespace

// Built once on the first call and kept for the whole run. Seeding depends on the order: entry 0
// is the blank template, and bank template i is given ShowOrder i.
const QList<BuiltInTemplate> &BuiltInTemplates()
{
    static const QString digitDate = u"**/**/**"_s;
    static const QString alphaDate = u"********تاریخ به حروف"_s;
    static const QString digitAmount = u"***,***,*** مبلغ به عدد"_s;
    static const QString alphaAmount = u"مبلغ حروفی ***************************"_s;
    static const QString alphaAmountToman = u"مبلغ حروفی ************************(تومان)"_s;
    static const QString payment = u"در وجه*************************"_s;
    // An item's field: its length, and a second line that far below, or
    // none; the smallest size where it is not the usual one.
    struct Field
    {
        int length;
        int secondLine = 0;
        int floorPercent = kDefaultFloorPercent;
    };
    // Each row of `at` is {left, right, top}. The six items always come in this order, with bidi
    // mode 0 for the two digit items and 1 for the rest. For the first template, DigitDate gets
    // left 485, right 549, top 33 and field length 120.
    const auto items = [&](std::array<std::array<int, 3>, 6> at, std::array<Field, 6> fields) {
        const auto field = [&fields](int i) {
            return ItemField{fields[i].length, fields[i].secondLine, fields[i].floorPercent};
        };
        return QList<SeedItem>{
            {u"DigitDate"_s, at[0][0], at[0][1], at[0][2], 0, digitDate, field(0)},
            {u"AlphaDate"_s, at[1][0], at[1][1], at[1][2], 1, alphaDate, field(1)},
            {u"DigitAmount"_s, at[2][0], at[2][1], at[2][2], 0, digitAmount, field(2)},
            {u"AlphaAmount"_s, at[3][0], at[3][1], at[3][2], 1, alphaAmount, field(3)},
            {u"AlphaAmountToman"_s, at[4][0], at[4][1], at[4][2], 1, alphaAmountToman, field(4)},
            {u"Payment"_s, at[5][0], at[5][1], at[5][2], 1, payment, field(5)},
        };
    };
    // ItemLeft, ItemRight, ItemTop of each item, in design-page pixels, and
    // its field: the box or the dotted line drawn for it on the picture.
    // The words run from their right edge to 20 pixels (5 mm) short of the
    // cheque's left edge, the amount in words on two lines where the form
    // has room for the second; where it has not, it may be set smaller:
    // twelve digits in words take Pasargad's one line in Windows' Tahoma
    // at 53% of its size.
    static const QList<BuiltInTemplate> templates{
        {u"جدید"_s, QString(),
         items({{{485, 549, 33}, {414, 553, 51}, {47, 202, 85}, {168, 464, 129}, {146, 448, 271},
                 {307, 543, 177}}},
               {{{120}, {380}, {200}, {444, kSecondLineGap}, {428, kSecondLineGap}, {523}}})},
        {u"ملت 1"_s, u"Mellat1.jpg"_s,
         items({{{490, 556, 31}, {409, 573, 54}, {43, 216, 85}, {148, 478, 128}, {235, 585, 273},
                 {291, 561, 175}}},
               {{{120}, {380}, {200}, {458, kSecondLineGap}, {565, kSecondLineGap}, {541}}})},
        {u"ملت 2"_s, u"Mellat2.jpg"_s,
         items({{{485, 551, 33}, {392, 556, 57}, {61, 234, 105}, {164, 494, 133}, {98, 448, 271},
                 {296, 566, 182}}},
               {{{120}, {380}, {200}, {474, kSecondLineGap}, {428, kSecondLineGap}, {546}}})},
        {u"پاسارگاد"_s, u"pasargad.jpg"_s,
         items({{{475, 541, 53}, {357, 521, 77}, {83, 256, 250}, {152, 482, 130}, {197, 547, 278},
                 {276, 546, 169}}},
               {{{120}, {380}, {200}, {462, 0, 50}, {527, 0, 60}, {526}}})},
    };
    return templates;
}

// Linear search that returns the first item with that name. The pointer points into `items` and
// goes stale once that list changes.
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
    // The header row is read in full before the items' select replaces it.
    q.select({LoadChequeStatement(chequeId)});
    if (q.isEmpty())
        return std::nullopt;
    // A number beyond an int (SQLite keeps any) is read as the int nearest
    // it, far off any page as it was, never wrapped round onto one.
    const auto whole = [&q](const QString &field) {
        // For example, 5,000,000,000 becomes 2,147,483,647.
        return int(std::clamp<qint64>(q.asInteger(field), std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max()));
    };
    TemplateRecord record;
    record.id = chequeId;
    record.title = q.asString(u"Title"_s);
    record.imagePath = q.asString(u"ImagePath"_s);
    record.width = whole(u"ImageWidth"_s);
    record.height = whole(u"ImageHeight"_s);
    record.orientation = whole(u"Orientation"_s);

    q.select({LoadChequeItemsStatement(chequeId)});
    for (q.first(); !q.eof(); q.next()) {
        TemplateItem item;
        item.chequeId = chequeId;
        item.name = q.asString(u"ItemName"_s);
        item.left = whole(u"ItemLeft"_s);
        item.right = whole(u"ItemRight"_s);
        item.top = whole(u"ItemTop"_s);
        item.visibility = whole(u"ItemVisibility"_s);
        item.alignment = whole(u"ItemAlignment"_s);
        item.bidiMode = whole(u"ItemBidiMode"_s);
        item.fontName = q.asString(u"ItemFontName"_s);
        item.fontStyle = whole(u"ItemFontStyle"_s);
        item.fontSize = whole(u"ItemFontSize"_s);
        item.fontColor = whole(u"ItemFontColor"_s);
        item.caption = q.asString(u"ItemCaption"_s);
        record.items.append(item);
    }
    // Must run after the items are read, since it matches fields to them by name.
    ReadItemFields(q, record);
    q.close();
    return record;
}

bool HasItemFieldsTable(Query &q)
{
    return HasTable(q, kItemFieldsTable);
}

void ReadItemFields(Query &q, TemplateRecord &record)
{
    try {
        // When this select fails, the table's existence decides the outcome. With the table
        // present, the failure is real and is rethrown. With it absent, every item keeps whatever
        // field it already had.
        q.select({LoadItemFieldsStatement(record.id)});
    } catch (const DatabaseError &) {
        // A database without the table (made before it, by a user who may
        // not add tables): every item takes its caption's box.
        if (HasItemFieldsTable(q))
            throw;
        return;
    }
    for (q.first(); !q.eof(); q.next()) {
        const QString name = q.asString(u"ItemName"_s);
        ItemField field;
        field.length = int(q.asInteger(u"FieldLength"_s));
        field.secondLine = int(q.asInteger(u"SecondLine"_s));
        const QVariant floor = q.value(u"FloorPercent"_s);
        // A NULL FloorPercent falls back to the default. A row is applied to every item with that
        // name, duplicates included.
        field.floorPercent = floor.isNull() ? kDefaultFloorPercent : floor.toInt();
        for (TemplateItem &item : record.items) {
            if (item.name == name)
                item.field = field;
        }
    }
}

QFont StoredFont(const TemplateItem &item)
{
    QFont font(item.fontName);
    ApplyFontStyle(font, item.fontStyle);
    // A size of 0 or below leaves QFont's default. A stored size of 5000 is set as 400.
    if (item.fontSize > 0)
        font.setPointSize(std::min(item.fontSize, kMostFontPoints)); // Qt's painting fails far beyond it
    return font;
}

QStringList CreateChequeTableStatement(const Dialect &dialect)
{
    // Both forms let the database number ChID, which is why save looks a new template's id up
    // again by title.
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

QStringList TemplateListStatement()
{
    // Leaves out ChID 1, the first row that seeding inserts into a newly made table (the blank
    // template).
    return {u"Select * from [Cheque]"_s, u"where [ChID]<>1"_s, u"order by [ShowOrder]"_s};
}

QStringList NeighbourTemplateStatement(bool down, qint64 showOrder)
{
    const QString order = QString::number(showOrder);
    // With orders 1, 3 and 5 and showOrder 3, down selects the row at 5. When there is no
    // neighbour, the subquery is NULL, the comparison matches no row, and the result is empty.
    return {u"Select * from Cheque where [ShowOrder]="_s,
            down ? u" (Select Min([ShowOrder]) from [Cheque] where [ShowOrder]>"_s + order + u")"_s
                 : u" (Select Max([ShowOrder]) from [Cheque] where [ShowOrder]<"_s + order + u")"_s};
}

QStringList SetShowOrderStatement(qint64 showOrder, qint64 chequeId)
{
    return {u"Update [Cheque] Set [ShowOrder]="_s + QString::number(showOrder),
            u"where [ChID]="_s + QString::number(chequeId)};
}

QString DeleteTemplateItemsStatement(qint64 chequeId)
{
    return u"Delete from [ChequeItems] where ChID="_s + QString::number(chequeId);
}

QString DeleteTemplateStatement(qint64 chequeId)
{
    return u"Delete from [Cheque] where ChID="_s + QString::number(chequeId);
}

QStringList InsertBlankTemplateStatement(const Dialect &dialect)
{
    // No ShowOrder is written, so the blank template's place is NULL.
    return {
        u"Insert into [Cheque]([Title],[ImagePath],[ImageWidth],[ImageHeight],[Orientation])"_s,
        u"values("_s + dialect.text(BuiltInTemplates().first().title) + u","_s
            + dialect.text(QString()) + u",170,85,0)"_s,
    };
}

QStringList InsertBankTemplateStatement(const Dialect &dialect, const QString &title,
                                        const QString &picturePath, int showOrder)
{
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
    // Every seeded item is visible and set in Tahoma 12. Its field is not written here; seedFields
    // writes it.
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

std::optional<TemplateRecord> TemplateStore::load(qint64 chequeId)
{
    return LoadTemplate(m_q, chequeId);
}

qint64 TemplateStore::save(const TemplateRecord &record, bool *fieldsKept)
{
    const Dialect dialect = m_q.connection().dialect();
    // Everything below happens under this lock; nothing counts until commit.
    Transaction transaction(m_q.connection(), Transaction::WriteLock);
    qint64 id = record.id;
    if (id == 0) {
        // The title was free when it was asked for; another user may have
        // saved it since. Looked up again under the write lock.
        m_q.select({ChequeByTitleStatement(dialect, record.title)});
        if (!m_q.isEmpty())
            throw TitleTaken(u"الگویی با عنوان «%1» همین حالا از جای دیگری ذخیره شد؛ چیزی از آن بازنویسی "
                             u"نشد. فرم را با عنوان دیگری ذخیره کنید."_s.arg(record.title));
        m_q.select({MaxShowOrderStatement()});
        const QVariant highest = m_q.isEmpty() ? QVariant() : m_q.valueAt(0, 0);
        // A NULL maximum (an empty table) gives place 1; a maximum of 4 gives 5.
        const int showOrder = highest.toString().isEmpty() ? 1 : highest.toInt() + 1;
        m_q.run(InsertChequeStatement(dialect, record.title, record.imagePath, record.width, record.height,
                                      record.orientation, showOrder));
        m_q.select({ChequeByTitleStatement(dialect, record.title)});
        // Reads the id that the database just gave the inserted row.
        id = m_q.asInteger(u"ChID"_s);
    }
    // Runs for a new template too, rewriting the values it was inserted with.
    m_q.run(UpdateChequeStatement(dialect, record.imagePath, record.width, record.height, record.orientation, id));
    // Every item row is replaced, not updated. Each copy gets the resolved id, so `record` itself
    // stays unchanged.
    m_q.run({DeleteChequeItemsStatement(id)});
    for (TemplateItem item : record.items) {
        item.chequeId = id;
        InsertChequeItem(item);
    }
    const bool fields = HasItemFieldsTable(m_q);
    if (fields) {
        m_q.run({DeleteItemFieldsStatement(id)});
        QStringList written;
        // Backwards: of a name stored twice the later row holds.
        for (auto item = record.items.crbegin(); item != record.items.crend(); ++item) {
            if (!item->field || written.contains(item->name))
                continue;
            m_q.run(InsertItemFieldStatement(dialect, id, item->name, *item->field));
            written << item->name;
        }
    }
    // An empty picture leaves the stored one alone, as does a database without the table.
    if (!record.picture.isEmpty() && HasPictureTable(m_q)) {
        m_q.run({DeleteChequePictureStatement(id)});
        m_q.run(InsertChequePictureStatement(dialect, id, PictureFileName(record.imagePath),
                                             record.picture));
    }
    transaction.commit();
    m_q.close();
    // Set only after the commit succeeds.
    if (fieldsKept)
        *fieldsKept = fields;
    return id;
}

bool TemplateStore::hasFieldsTable()
{
    return HasItemFieldsTable(m_q);
}

void TemplateStore::InsertChequeItem(const TemplateItem &item)
{
    m_q.run(InsertChequeItemStatement(m_q.connection().dialect(), item));
}

bool TemplateStore::move(qint64 chequeId, const QVariant &showOrder, bool down)
{
    // A template whose place is NULL or empty cannot move.
    if (showOrder.isNull() || showOrder.toString().isEmpty())
        return false;
    const qint64 s = showOrder.toLongLong();
    m_q.select(NeighbourTemplateStatement(down, s));
    if (m_q.isEmpty() || m_q.valueAt(0, 0).toString().isEmpty())
        return false; // already first, or last
    m_q.first();
    // Both the neighbour's id and its place are read before the updates run.
    const qint64 n = m_q.asInteger(u"ChID"_s);
    const qint64 t = m_q.asInteger(u"ShowOrder"_s);
    // Both places change, or neither.
    Transaction transaction(m_q.connection());
    // The two places are swapped. With this template at 3 and the neighbour (ChID 9) at 5, moving
    // down gives ChID 9 the place 3 and this template the place 5.
    m_q.run(SetShowOrderStatement(s, n));
    m_q.run(SetShowOrderStatement(t, chequeId));
    transaction.commit();
    return true;
}

void TemplateStore::remove(qint64 chequeId)
{
    Transaction transaction(m_q.connection());
    // Rows that hang off the template go first, with the optional tables only where they exist,
    // and then its items and its header, all in one transaction.
    if (HasItemFieldsTable(m_q))
        m_q.run({DeleteItemFieldsStatement(chequeId)});
    if (HasPictureTable(m_q))
        m_q.run({DeleteChequePictureStatement(chequeId)});
    m_q.run({DeleteTemplateItemsStatement(chequeId)});
    m_q.run({DeleteTemplateStatement(chequeId)});
    transaction.commit();
}

void TemplateStore::seed(bool makeChequeTable, bool makeItemsTable, const QList<BuiltInTemplate> &templates,
                         const QString &pictureFolder, const std::function<void()> &beforeBankTemplates)
{
    // With neither table missing, nothing is done, and the callback never runs.
    if (!makeChequeTable && !makeItemsTable)
        return;
    const Dialect dialect = m_q.connection().dialect();
    const auto seedItems = [&](const BuiltInTemplate &cheque) {
        m_q.select({ChequeIdByTitleStatement(dialect, cheque.title)});
        // A title not found gives id 0.
        const qint64 id = m_q.isEmpty() ? 0 : m_q.asInteger(u"ChID"_s);
        for (const SeedItem &item : cheque.items)
            m_q.run(InsertSeedItemStatement(dialect, id, item));
    };
    Transaction transaction(m_q.connection());
    if (makeChequeTable) {
        m_q.run(CreateChequeTableStatement(dialect));
        // Only the blank template is inserted with the table. The bank templates come only when
        // the items table is being made.
        m_q.run(InsertBlankTemplateStatement(dialect));
    }
    if (makeItemsTable) {
        m_q.run(CreateChequeItemsTableStatement(dialect));
        // `templates` must not be empty here. Its first entry's items go to the row found by that
        // entry's title.
        seedItems(templates[0]);
        if (beforeBankTemplates)
            beforeBankTemplates();
        for (int i = 1; i < templates.size(); ++i) {
            // The path is plain concatenation, so `pictureFolder` must end with a separator:
            // "C:/app/" + "Mellat1.jpg". Place i gives the bank templates 1, 2 and 3.
            m_q.run(InsertBankTemplateStatement(dialect, templates[i].title, pictureFolder + templates[i].pictureFile, i));
            seedItems(templates[i]);
        }
    }
    transaction.commit();
    m_q.close();
}

void TemplateStore::seedFields(const QList<BuiltInTemplate> &templates)
{
    const Dialect dialect = m_q.connection().dialect();
    Transaction transaction(m_q.connection());
    // The new table is made first, so that LoadTemplate's field read below finds it.
    m_q.run(CreateItemFieldsTableStatement(dialect));
    for (const BuiltInTemplate &cheque : templates) {
        m_q.select({ChequeIdByTitleStatement(dialect, cheque.title)});
        if (m_q.isEmpty())
            continue;
        // The id is read as the argument before LoadTemplate's own selects replace the result.
        const std::optional<TemplateRecord> stored = LoadTemplate(m_q, m_q.asInteger(u"ChID"_s));
        if (!stored)
            continue;
        const auto asSeeded = [&stored](const SeedItem &seed) {
            const TemplateItem *item = stored->item(seed.name);
            // A template passes only when every seeded item is still found by name at its seeded
            // left, right and top. Items the user added do not stop it.
            return item && item->left == seed.left && item->right == seed.right && item->top == seed.top;
        };
        if (!std::all_of(cheque.items.cbegin(), cheque.items.cend(), asSeeded))
            continue;
        for (const SeedItem &seed : cheque.items)
            m_q.run(InsertItemFieldStatement(dialect, stored->id, seed.name, seed.field));
    }
    transaction.commit();
    m_q.close();
}
