#pragma once

#include <QAbstractItemView>
#include <QStyledItemDelegate>

class QTableView;

// Cuts a text too long for its cell before the style sees it: the style's
// own cut draws the shortened text higher than a whole one, so that a
// column of names read ragged. A number is never cut, since a cut amount
// reads as another amount: it shows #### until its column is wide enough,
// and it is laid out left to right so that its sign stays before it.
class CellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

// A read-only list of rows as the program's grids show it: Tahoma 13 pixels,
// whole rows chosen, each cell cut by CellDelegate, rows as tall as their
// text, titles centred; Tab leaves the grid, the arrows move in it.
void SetUpListGrid(QTableView *grid, QAbstractItemView::SelectionMode selection);
