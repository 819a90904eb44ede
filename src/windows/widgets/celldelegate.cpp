#include "windows/widgets/celldelegate.h"

#include "domain/cheques/chequelistmodel.h"

#include <QApplication>
#include <QStyle>

void CellDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QWidget *view = option->widget;
    const QStyle *style = view ? view->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    int room = option->rect.width() - 2 * margin - 1;
    if (option->features & QStyleOptionViewItem::HasDecoration)
        room -= option->decorationSize.width() + margin;
    const bool number = index.data(ChequeListModel::NumberRole).toBool();
    if (number)
        option->direction = Qt::LeftToRight;
    if (option->fontMetrics.horizontalAdvance(option->text) <= room)
        return;
    if (number) {
        const int hash = std::max(1, option->fontMetrics.horizontalAdvance(u'#'));
        option->text = QString(std::max(0, room) / hash, u'#');
    } else {
        option->text = option->fontMetrics.elidedText(option->text, Qt::ElideRight, std::max(0, room));
    }
}
