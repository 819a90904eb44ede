/*
 * Presents a ChequeList to Qt views as a table. The constructor gives the list a growth callback,
 * so rows read after opening are announced through beginInsertRows and endInsertRows, and a
 * zero-interval timer reads further blocks while the event loop is idle. setColumns maps each
 * layout column to the list's field index once, so data() only looks up cached indices. It has to
 * run again, through reload, after the list is opened, closed or sorted. Printed and spoiled code
 * sets tint rows by their code field, and spoiled takes precedence.
 */
#include "domain/cheques/chequelistmodel.h"

#include "data/apperror.h"
#include "domain/cheques/chequelist.h"
#include "wording/amounts.h"
#include "wording/conversions.h"

#include <QTimer>

using namespace Qt::Literals::StringLiterals;

QColor PrintedRowColour()
{
    return QColor(214, 236, 214);
}

QColor SpoiledRowColour()
{
    return QColor(246, 214, 206);
}

QString AmountCellText(const QVariant &mablaghch)
{
    if (mablaghch.isNull())
        return QString();
    return AmountForReading(mablaghch.toDouble());
}

namespace {
// Rows read each time the program is idle: a few milliseconds' worth, so
// that the window answers while a long list comes in.
constexpr int kRowsPerStep = 20000;
}

ChequeListModel::ChequeListModel(ChequeList &list, QObject *parent)
    : QAbstractTableModel(parent), m_list(list), m_reading(new QTimer(this))
{
    // The list passes the new rows' range and a join step. Join must run between begin and end, so
    // views see the row count change only inside the insertion bracket.
    m_list.setGrowth([this](int first, int last, const std::function<void()> &join) {
        beginInsertRows({}, first, last);
        join();
        endInsertRows();
    });
    // An interval of 0 fires whenever the event loop has nothing else waiting, so each block is
    // read between the user's own events.
    m_reading->setInterval(0);
    connect(m_reading, &QTimer::timeout, this, &ChequeListModel::readOn);
}

ChequeListModel::~ChequeListModel()
{
    // Clearing the callback keeps a later fetch on the list from calling into this model once it
    // is gone.
    m_list.setGrowth({});
}

bool ChequeListModel::isReading() const
{
    return m_list.isOpen() && !m_list.isComplete();
}

void ChequeListModel::readOn()
{
    // fetchMore returns true while rows remain, which keeps the timer running. On false the list
    // is complete: the timer stops and listRead is emitted. An AppError stops the timer as well
    // and reports its message instead.
    try {
        if (m_list.fetchMore(kRowsPerStep))
            return;
    } catch (const AppError &e) {
        m_reading->stop();
        Q_EMIT readFailed(e.message());
        return;
    }
    m_reading->stop();
    Q_EMIT listRead();
}

void ChequeListModel::setPrinted(const QSet<qint64> &codes)
{
    m_printed = codes;
    // Every cell is announced, since any row's tint and tooltip may change. With no rows,
    // index(rowCount() - 1, …) would be invalid, so nothing is emitted.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void ChequeListModel::setSpoiled(const QSet<qint64> &codes)
{
    m_spoiled = codes;
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

bool ChequeListModel::isSpoiled(int row) const
{
    // The empty-set test avoids reading the code cell for each painted row when nothing is
    // spoiled. A NULL code reads as 0 through toLongLong.
    return m_codeField >= 0 && !m_spoiled.isEmpty()
        && m_spoiled.contains(m_list.valueAt(row, m_codeField).toLongLong());
}

bool ChequeListModel::isPrinted(int row) const
{
    return m_codeField >= 0 && !m_printed.isEmpty()
        && m_printed.contains(m_list.valueAt(row, m_codeField).toLongLong());
}

void ChequeListModel::setColumns(const QList<GridColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    m_fieldIndex.clear();
    for (const GridColumn &column : m_columns) {
        // The layout's Amount column has no field of its own. It shows mablaghch, which data()
        // formats through AmountCellText.
        const QString field = column.field.compare(u"Amount"_s, Qt::CaseInsensitive) == 0
            ? u"mablaghch"_s
            : column.field;
        // Only an open list is asked for indices. A closed one gives -1, so data() returns nothing
        // for that column.
        m_fieldIndex.append(m_list.isOpen() ? m_list.fieldIndex(field) : -1);
    }
    m_codeField = m_list.isOpen() ? m_list.fieldIndex(u"code"_s) : -1;
    endResetModel();
    // A list read to its end meanwhile (by a sort, or by a statement on the
    // connection) is still announced by the next step, after this call.
    if (isReading())
        m_reading->start();
    else if (!m_list.isOpen())
        m_reading->stop();
}

void ChequeListModel::reload()
{
    setColumns(m_columns);
}

int ChequeListModel::rowCount(const QModelIndex &parent) const
{
    // Only rows already joined to the list are counted, so the count grows as readOn brings in
    // blocks.
    return parent.isValid() || !m_list.isOpen() ? 0 : m_list.rowsRead();
}

int ChequeListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ChequeListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_list.isOpen())
        return {};
    // Spoiled is tested first, so a cheque both printed and spoiled shows the spoiled tint and
    // tooltip.
    if (role == Qt::BackgroundRole || role == Qt::ToolTipRole) {
        if (isSpoiled(index.row())) {
            return role == Qt::ToolTipRole ? QVariant(u"برگهٔ چاپ‌شدهٔ این چک باطل شد؛ چاپ نو می‌خواهد"_s)
                                           : QVariant(SpoiledRowColour());
        }
        if (!isPrinted(index.row()))
            return {};
        if (role == Qt::ToolTipRole)
            return u"این چک پیش از این چاپ شده است"_s;
        return PrintedRowColour();
    }
    // Decided by the layout's field name, so an Amount column is aligned and flagged as a number
    // even when its cell is NULL.
    const bool amount = m_columns.value(index.column()).field.compare(u"Amount"_s, Qt::CaseInsensitive) == 0;
    if (role == NumberRole)
        return amount;
    // Where a right-to-left grid starts its texts, the amount's own right edge.
    if (role == Qt::TextAlignmentRole && amount)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    // value() with a default of -1 also covers a column beyond the cached map.
    const int field = m_fieldIndex.value(index.column(), -1);
    if (field < 0)
        return {};
    const QVariant value = m_list.valueAt(index.row(), field);
    // A NULL amount shows as an empty cell, never as 0.
    if (amount)
        return AmountCellText(value);
    return value.isNull() ? QString() : value.toString();
}

QVariant ChequeListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections outside the layout fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns[section].title;
    if (role == Qt::FontRole)
        return m_columns[section].titleFont;
    return {};
}
