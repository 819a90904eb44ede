#pragma once

#include "domain/cheques/columnlayout.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QSet>

class QTimer;

class ChequeList;

// The grid's view of the cheque list: one row per fetched cheque, the
// columns of the layout, and the computed amount in groups of three.
class ChequeListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ChequeListModel(ChequeList &list, QObject *parent = nullptr);
    ~ChequeListModel() override;

    // Shows the list as it is now; a list not yet read to its end is read
    // on, a block at a time while the program is idle.
    void setColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &columns() const { return m_columns; }
    // Call after the list was opened, closed or sorted.
    void reload();
    bool isReading() const;
    // The cheques in the print register: their rows are tinted.
    void setPrinted(const QSet<qint64> &codes);
    bool isPrinted(int row) const;
    // The cheques whose last printed leaf was spoiled: tinted apart, as
    // waiting for a new leaf.
    void setSpoiled(const QSet<qint64> &codes);
    bool isSpoiled(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // True for a cell whose text is a number: read left to right in the
    // right-to-left grid, so that a sign stays before its digits, and never
    // shown cut.
    static constexpr int NumberRole = Qt::UserRole + 1;

Q_SIGNALS:
    // The list has been read to its end, or has broken off with `error`.
    void listRead();
    void readFailed(const QString &error);

protected:
    ChequeList &list() const { return m_list; }
    // The list's field shown in the column, -1 for none.
    int fieldOf(int column) const { return m_fieldIndex.value(column, -1); }

private:
    void readOn();

    ChequeList &m_list;
    QList<GridColumn> m_columns;
    QList<int> m_fieldIndex; // per column, the list's field, -1 for none
    int m_codeField = -1;
    QSet<qint64> m_printed;
    QSet<qint64> m_spoiled;
    QTimer *m_reading;
};

// The tint of a cheque already printed, in the list and in its legend.
QColor PrintedRowColour();
// The tint of a spoiled leaf, in the main list and in the register.
QColor SpoiledRowColour();

// The amount column's text: the amount in groups of three, its sign and
// fraction kept ("1,500.5").
QString AmountCellText(const QVariant &mablaghch);
