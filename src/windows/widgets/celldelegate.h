#pragma once

#include <QStyledItemDelegate>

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
