#pragma once

#include "data/apperror.h"
#include "domain/templates/templateitem.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class Query;

// A template as stored: its Cheque row and its ChequeItems rows, as read.
struct TemplateRecord
{
    qint64 id = 0;
    QString title;
    QString imagePath;
    // A picture chosen since the template was read, to be kept with it;
    // empty: the one kept stays.
    QByteArray picture;
    int width = 0; // millimetres
    int height = 0;
    int orientation = 0; // 0 fed horizontally, 1 vertically
    QList<TemplateItem> items; // in the order read; names the program does not know included

    // The stored item of that name; null when the template has none.
    const TemplateItem *item(const QString &name) const;
};

// One item of a built-in template, as it is seeded.
struct SeedItem
{
    QString name;
    int left;
    int right;
    int top;
    int bidiMode;
    QString caption;
    ItemField field{}; // measured on the template's picture
};

struct BuiltInTemplate
{
    QString title;
    QString pictureFile; // empty for the blank template
    QList<SeedItem> items;
};

// The blank template and the three bank templates, in the order inserted.
const QList<BuiltInTemplate> &BuiltInTemplates();

// A save refused because another user saved a template of that title
// between the title's look-up and the save.
class TitleTaken : public AppError
{
public:
    using AppError::AppError;
};

// Template storage: list, load, save, move, delete and the first seeding,
// through one query; every statement is one of the functions below, so its
// text can be compared. AppError (DatabaseError) when the database fails;
// nothing is ever half written.
class TemplateStore
{
public:
    explicit TemplateStore(Query &q) : m_q(q) {}

    std::optional<TemplateRecord> load(qint64 chequeId);
    // Writes the template's header and its items under the write lock, all
    // or nothing. A new template (`id` 0) is refused with TitleTaken when
    // its title was saved meanwhile, and gets the place after the last.
    // Returns the template's id.
    // Items' fields are kept where the database has their table; without
    // it (a database the program could not add it to) the template is
    // saved as templates were before them, and `fieldsKept` says so.
    qint64 save(const TemplateRecord &record, bool *fieldsKept = nullptr);
    // Swaps the template's place in the list with the one after it (down)
    // or before it; false when it is already last (first), or has no place.
    bool move(qint64 chequeId, const QVariant &showOrder, bool down);
    // The template and its items.
    void remove(qint64 chequeId);
    // One ChequeItems row, as a save inserts each.
    void InsertChequeItem(const TemplateItem &item);
    // Makes the template tables that are missing, in one transaction with
    // the built-in templates; `beforeBankTemplates` runs before the bank
    // templates are inserted (their pictures written). Nothing of it stays when any of it fails.
    void seed(bool makeChequeTable, bool makeItemsTable, const QList<BuiltInTemplate> &templates,
              const QString &pictureFolder, const std::function<void()> &beforeBankTemplates);
    // Makes the table of the items' fields, in one transaction with the
    // fields of the built-in templates that are still as they were seeded
    // (found by title, every item where it was put); a template the user
    // changed keeps the boxes of its captions.
    void seedFields(const QList<BuiltInTemplate> &templates);
    // Whether the database has the table of the items' fields.
    bool hasFieldsTable();

private:
    Query &m_q;
};

// Reads the template `chequeId`; nothing when there is no such template.
// AppError when the database cannot be read.
std::optional<TemplateRecord> LoadTemplate(Query &q, qint64 chequeId);
// The items' fields of the template into its items; none where the
// database has no table for them.
void ReadItemFields(Query &q, TemplateRecord &record);
bool HasItemFieldsTable(Query &q);

// The template list's statements, built where they can be compared.
QStringList TemplateListStatement();
// The template next in the list order after (down) or before (up) `showOrder`.
QStringList NeighbourTemplateStatement(bool down, qint64 showOrder);
QStringList SetShowOrderStatement(qint64 showOrder, qint64 chequeId);
QString DeleteTemplateItemsStatement(qint64 chequeId);
QString DeleteTemplateStatement(qint64 chequeId);

// The statements of the first seeding.
QStringList InsertBlankTemplateStatement(const Dialect &dialect);
QStringList InsertBankTemplateStatement(const Dialect &dialect, const QString &title,
                                        const QString &picturePath, int showOrder);
QString ChequeIdByTitleStatement(const Dialect &dialect, const QString &title);
QStringList InsertSeedItemStatement(const Dialect &dialect, qint64 chequeId, const SeedItem &item);

// The tables of the templates, as each engine spells them.
QStringList CreateChequeTableStatement(const Dialect &dialect);
QStringList CreateChequeItemsTableStatement(const Dialect &dialect);

// A stored item's font: its family, style and size in points (a size of 0
// leaves the default size).
// The largest size an item is set in, in points: a stored size beyond it
// (thousands of points) is read as this.
inline constexpr int kMostFontPoints = 400;

QFont StoredFont(const TemplateItem &item);
