/*
 * Builds a cheque's printable page from a stored template. MakePage walks the template's items and
 * keeps only those named in ItemNames. For each kept item it sets a text, font, colour and a pixel
 * box anchored at the stored left or right edge. MakeChequePage takes the texts from a ChequeTexts
 * through ItemText, while TemplatePage uses each item's caption. ChequePageFor checks that the
 * cheque is printable and loads its template before building. The resulting ChequePage is read by
 * item name, checked against its page rectangle, turned into ReportText entries for the printer,
 * or put on a screen label through ShowOnLabel.
 */
#include "print/chequepage.h"

#include "app/apperror.h"
#include "print/chequetexts.h"
#include "print/storedcheque.h"
#include "report/reportlabel.h"
#include "report/reportpage.h"
#include "templates/templatestore.h"

#include <algorithm>
#include <functional>

using namespace Qt::Literals::StringLiterals;

// True for the five names whose text is placed by its right edge and laid out right to left. Every
// other name, DigitDate and DigitAmount included, is placed by its left edge.
bool PrintedFromRight(const QString &item)
{
    return item == u"AlphaDate"_s || item == u"Payment"_s || item == u"AlphaAmount"_s
        || item == u"AlphaAmountToman"_s || item == u"Purpose"_s;
}

const PlacedText *ChequePage::text(const QString &item) const
{
    // Linear search in stored order. MakePage keeps at most one entry per name, so the first match
    // is the only one.
    for (const PlacedText &t : texts) {
        if (t.item == item)
            return &t;
    }
    return nullptr;
}

QStringList ChequePage::offThePage() const
{
    const QRect page(0, 0, ReportPage::PixelsFor(frame.width, frame.ppi, 100),
                     ReportPage::PixelsFor(frame.length, frame.ppi, 100));
    QStringList captions;
    // Walks ItemNames rather than texts, so captions come out in that list's order. Hidden texts
    // and names absent from the page are never reported, and a box only partly outside the page
    // still counts.
    for (const QString &name : ItemNames()) {
        const PlacedText *t = text(name);
        if (t && t->visible && !page.contains(t->box))
            captions << ItemCaption(name);
    }
    return captions;
}

QList<ReportText> ChequePage::reportTexts() const
{
    QList<ReportText> shown;
    for (const PlacedText &t : texts) {
        if (t.visible)
            shown.append({t.text, t.font, t.color, t.box, t.fromRight, t.rightToLeft, QColor(Qt::white)});
    }
    return shown;
}

// Maps each of the eight item names to its field of the cheque's texts: AlphaAmount gets the rial
// words, AlphaAmountToman the toman words and Payment the payee.
QString ItemText(const ChequeTexts &texts, const QString &itemName)
{
    if (itemName == u"DigitDate"_s)
        return texts.digitDate;
    if (itemName == u"AlphaDate"_s)
        return texts.alphaDate;
    if (itemName == u"DigitAmount"_s)
        return texts.digitAmount;
    if (itemName == u"AlphaAmount"_s)
        return texts.rialWords;
    if (itemName == u"AlphaAmountToman"_s)
        return texts.tomanWords;
    if (itemName == u"Payment"_s)
        return texts.payee;
    if (itemName == u"PayeeNationalId"_s)
        return texts.payeeNationalId;
    if (itemName == u"Purpose"_s)
        return texts.purpose;
    return {};
}

namespace {

// Shared by the cheque page and the template page, which differ only in textOf. Boxes are measured
// in the item's font with no device, so their size does not depend on ppi, which only goes into
// the frame.
ChequePage MakePage(const TemplateRecord &record, const std::function<QString(const TemplateItem &)> &textOf,
                    double ppi)
{
    ChequePage page;
    // A stored orientation of 1 is landscape; any other value is portrait.
    page.frame = {double(record.width), double(record.height),
                  record.orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait, ppi};
    page.picture = record.imagePath;
    // A stored place far beyond any page (a bad row) is read as the edge of
    // the possible, so that no sum of places overflows.
    static constexpr int kFar = 1000000;
    const auto place = [](int v) { return std::clamp(v, -kFar, kFar); };
    for (const TemplateItem &item : record.items) {
        // A template row whose name is not in ItemNames never reaches the page.
        if (!ItemNames().contains(item.name))
            continue;
        PlacedText placed;
        placed.item = item.name;
        placed.text = textOf(item);
        placed.font = StoredFont(item);
        placed.color = DecodeColor(item.fontColor);
        placed.visible = item.visibility == 1;
        placed.fromRight = PrintedFromRight(item.name);
        // Direction follows the placing edge: an item placed from the right is also laid out right
        // to left.
        placed.rightToLeft = placed.fromRight;

        const QSize extent = ReportLabel::TextExtent(placed.text, placed.font);
        const BidiMode bidi = DecodeBidiMode(item.bidiMode);
        const TextAlignment alignment = DecodeAlignment(item.alignment);
        // Same rule as ReportLabel::keepsRightEdge: right to left with Left alignment keeps the
        // right edge, otherwise Right alignment does. Only the RightToLeft code counts as right to
        // left here; the other right-to-left codes take the left-to-right rule. E.g. right edge
        // 500 and text 120 wide gives left 380.
        const bool keepsRight = bidi == BidiMode::RightToLeft ? alignment == TextAlignment::Left
                                                              : alignment == TextAlignment::Right;
        int left = place(item.left);
        if (keepsRight) {
            left = place(item.right) - extent.width();
        } else if (bidi == BidiMode::RightToLeft) {
            // Right to left but aligned otherwise: the template's caption
            // ended at ItemRight, and the text starts where it started.
            left = place(item.right) - ReportLabel::TextExtent(item.caption, placed.font).width();
        }
        // Only the left edge moves. The top is the stored top, and the size is always the text's
        // own extent, not the stored field.
        placed.box = QRect(left, place(item.top), extent.width(), extent.height());
        // A name stored twice: the later row holds, as it always did.
        const auto same = std::find_if(page.texts.begin(), page.texts.end(),
                                       [&](const PlacedText &t) { return t.item == item.name; });
        // Replacing in place keeps the first row's position in the list while taking the later
        // row's values.
        if (same != page.texts.end())
            *same = placed;
        else
            page.texts.append(placed);
    }
    return page;
}

} // namespace

ChequePage MakeChequePage(const TemplateRecord &record, const ChequeTexts &texts, double ppi)
{
    return MakePage(record, [&texts](const TemplateItem &item) { return ItemText(texts, item.name); }, ppi);
}

ChequePage TemplatePage(const TemplateRecord &record, double ppi)
{
    return MakePage(record, [](const TemplateItem &item) { return item.caption; }, ppi);
}

QString OffThePageWarning(const QStringList &captions)
{
    return u"این قلم ها بیرون از چک هستند و روی کاغذ چاپ نمی شوند یا بریده می شوند: "_s + captions.join(u"، "_s);
}

void ShowOnLabel(const PlacedText *text, ReportLabel *label)
{
    // The text and font are set before the move, so label->width() is already refitted. E.g. a box
    // whose right() is 499 and a label 120 wide puts the label at x 380.
    label->setText(text && text->visible ? text->text : QString());
    if (!text)
        return;
    label->setBidiMode(text->rightToLeft ? BidiMode::RightToLeft : BidiMode::LeftToRight);
    // Left alignment with a right-to-left mode makes the label keep its right edge; with left to
    // right it keeps its left edge.
    label->setTextAlignment(TextAlignment::Left);
    label->setLabelFont(text->font);
    label->setColor(text->color);
    label->move(text->fromRight ? text->box.right() + 1 - label->width() : text->box.left(), text->box.top());
}

QString MissingTemplateMessage()
{
    return u"فرم چک در پایگاه داده پیدا نشد؛ شاید کاربر دیگری آن را حذف کرده است."_s;
}

ChequePage ChequePageFor(Query &q, qint64 chequeId, const StoredCheque &cheque, double ppi)
{
    // Refused before the template is read: a wrong amount or an unreadable
    // date never reaches the page, nor does a template's placeholder.
    const ChequeTexts texts = cheque.texts();
    if (!texts.printable())
        throw AppError(texts.refusal);
    const std::optional<TemplateRecord> record = LoadTemplate(q, chequeId);
    if (!record)
        throw AppError(MissingTemplateMessage());
    return MakeChequePage(*record, texts, ppi);
}
