/*
 * Presents the print register list as grid rows: fixed bold columns, values read from the list by
 * field name, and a background and tooltip that mark spoiled leaves and prints never confirmed. A
 * field the list lacks reads as a null QVariant, so the id accessors then give 0. The state column
 * is composed from three other fields rather than read.
 */
#include "domain/printing/registermodel.h"

#include "domain/cheques/chequelist.h"
#include "domain/printing/registerbook.h"

using namespace Qt::Literals::StringLiterals;

QColor UnconfirmedRowColour()
{
    return QColor(248, 236, 196);
}

RegisterModel::RegisterModel(ChequeList &list, QObject *parent) : ChequeListModel(list, parent)
{
    // The columns are set once here, and data() finds each cell's field through them by column
    // index.
    setColumns(Columns());
}

QList<GridColumn> RegisterModel::Columns()
{
    using namespace RegisterColumn;
    QFont bold(u"Tahoma"_s);
    bold.setPixelSize(11);
    bold.setBold(true);
    const auto column = [&bold](const QString &field, const QString &title, int width) {
        return GridColumn{field, title, bold, width, true};
    };
    return {
        column(Number, u"شماره چک"_s, 80),      column(Date, u"تاریخ چک"_s, 80),
        column(u"Amount"_s, u"مبلغ"_s, 115),    column(Payee, u"در وجه"_s, 150),
        column(Person, u"نام شخص"_s, 110),      column(Time, u"زمان چاپ"_s, 118),
        column(StateField, u"وضعیت"_s, 130),    column(User, u"کاربر"_s, 70),
        column(Machine, u"رایانه"_s, 80),       column(Printer, u"چاپگر"_s, 130),
        column(Template, u"الگو"_s, 80),        column(SpoiledSerial, u"سریال برگه"_s, 90),
    };
}

QVariant RegisterModel::value(int row, const QString &field) const
{
    // fieldIndex is negative for a field the list does not hold, and that case returns a null
    // QVariant instead of reading at a bad index.
    const int index = list().fieldIndex(field);
    return index >= 0 ? list().valueAt(row, index) : QVariant();
}

qint64 RegisterModel::logId(int row) const
{
    return value(row, RegisterColumn::LogId).toLongLong();
}

qint64 RegisterModel::code(int row) const
{
    return value(row, RegisterColumn::Code).toLongLong();
}

bool RegisterModel::isSpoiledLeaf(int row) const
{
    return !value(row, RegisterColumn::SpoiledReason).isNull();
}

QVariant RegisterModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !list().isOpen())
        return {};
    const int row = index.row();
    const bool unconfirmed = value(row, RegisterColumn::Unconfirmed).toInt() != 0;
    if (role == Qt::BackgroundRole) {
        // The spoiled tint is tested first, so a row that is both spoiled and unconfirmed shows
        // the spoiled colour.
        if (isSpoiledLeaf(row))
            return SpoiledRowColour();
        return unconfirmed ? QVariant(UnconfirmedRowColour()) : QVariant();
    }
    // The tooltip is the same for every column of an unconfirmed row and empty for every other
    // row.
    if (role == Qt::ToolTipRole) {
        if (unconfirmed)
            return u"چاپ این چک آغاز شد و هرگز تأیید نشد: شاید برگه‌ای چاپ شده باشد"_s;
        return {};
    }
    // An out-of-range column gives a default GridColumn with an empty field, which matches neither
    // test below and falls through to the base class.
    const QString field = columns().value(index.column()).field;
    if (role == Qt::DisplayRole && field == RegisterColumn::Time)
        return ShortTimeText(value(row, RegisterColumn::Time));
    // StateField is not a list field, so its text is built from the reprint flag, the unconfirmed
    // flag and the spoiled reason of the row.
    if (role == Qt::DisplayRole && field == StateField) {
        return PrintStateText(value(row, RegisterColumn::Reprint).toInt() != 0, unconfirmed,
                              value(row, RegisterColumn::SpoiledReason));
    }
    return ChequeListModel::data(index, role);
}
