/*
 * Carries a cheque page's placed texts onto the designer's labels. Each label is paired with its
 * item's stored name. For each text found, the label's direction, alignment, font, colour, text
 * and fitting are set before the label is moved into place.
 */
#include "windows/widgets/chequelabels.h"

#include "domain/printing/chequepage.h"
#include "windows/widgets/reportlabel.h"

using namespace Qt::Literals::StringLiterals;

std::array<std::pair<QString, ReportLabel *>, 8> ItemLabels::byItem() const
{
    return {{
        {u"DigitDate"_s, DigitDate},
        {u"AlphaDate"_s, AlphaDate},
        {u"DigitAmount"_s, DigitAmount},
        {u"AlphaAmount"_s, AlphaAmount},
        {u"Payment"_s, Payment},
        {u"AlphaAmountToman"_s, AlphaAmountToman},
        {u"PayeeNationalId"_s, PayeeNationalId},
        {u"Purpose"_s, Purpose},
    }};
}

void ShowOnLabel(const PlacedText *text, ReportLabel *label)
{
    // A hidden text empties the label but still gives it its style and place; a missing text only
    // empties it.
    if (!text || !text->visible) {
        label->setText(QString());
        if (!text)
            return;
    }
    label->setBidiMode(text->rightToLeft ? BidiMode::RightToLeft : BidiMode::LeftToRight);
    // The label keeps the edge the text is anchored at.
    label->setTextAlignment(text->anchoredRight == text->rightToLeft ? TextAlignment::Left : TextAlignment::Right);
    label->setLabelFont(text->unfitted);
    label->setColor(text->color);
    if (text->visible) {
        label->setText(text->text);
        if (text->fitted())
            label->setFitting(text->font, text->lines, text->secondLine, text->lineBoxes[0].top() - text->field.top());
    }
    // A right-anchored label's right edge meets the box's: box right 300 and label width 120 give
    // x = 181.
    label->move(text->anchoredRight ? text->box.right() + 1 - label->width() : text->box.left(), text->field.top());
}

void ShowPageOnLabels(const ChequePage &page, const ItemLabels &labels)
{
    for (const auto &[item, label] : labels.byItem())
        ShowOnLabel(page.text(item), label);
}
