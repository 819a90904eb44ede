#include "domain/printing/chequepage.h"

#include "data/apperror.h"
#include "domain/cheques/chequetexts.h"
#include "domain/cheques/storedcheque.h"
#include "domain/templates/templatestore.h"
#include "report/pageunits.h"
#include "report/textmetrics.h"
#include "wording/amounts.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

using namespace Qt::Literals::StringLiterals;

bool PrintedFromRight(const QString &item)
{
    return item == u"AlphaDate"_s || item == u"Payment"_s || item == u"AlphaAmount"_s
        || item == u"AlphaAmountToman"_s || item == u"Purpose"_s;
}

const PlacedText *ChequePage::text(const QString &item) const
{
    for (const PlacedText &t : texts) {
        if (t.item == item)
            return &t;
    }
    return nullptr;
}

QString PageSizeRefusal(const PageFrame &frame)
{
    const auto fits = [](double mm) { return mm >= kLeastPageMm && mm <= kMostPageMm; };
    if (fits(frame.width) && fits(frame.length))
        return {};
    return u"چاپ نمی شود — اندازه فرم چک %1 × %2 میلیمتر است؛ طول و ارتفاع چک باید میان %3 و %4 میلیمتر باشد."_s
        .arg(AmountForReading(frame.width), AmountForReading(frame.length))
        .arg(kLeastPageMm)
        .arg(kMostPageMm);
}

QString ChequePage::refusal() const
{
    // A page of a size no printer has took minutes and gigabytes to draw.
    if (const QString size = PageSizeRefusal(frame); !size.isEmpty())
        return size;
    QStringList reasons;
    for (const PlacedText &t : texts) {
        if (t.visible && !t.overflow.isEmpty())
            reasons << t.overflow;
    }
    // A blank page sent and registered would be a leaf spoiled for nothing.
    if (std::none_of(texts.cbegin(), texts.cend(), [](const PlacedText &t) { return t.visible; }))
        reasons << u"چاپ نمی شود — هیچ قلمی از این فرم چک نمایش داده نمی شود؛ در طراحی فرم چک، قلم‌ها را روشن کنید."_s;
    return reasons.join(u' ');
}

QList<ReportText> ChequePage::reportTexts() const
{
    QList<ReportText> shown;
    for (const PlacedText &t : texts) {
        if (!t.visible)
            continue;
        for (int i = 0; i < t.lines.size(); ++i)
            shown.append({t.lines[i], t.font, t.color, t.lineBoxes[i], t.fromRight, t.rightToLeft, QColor(Qt::white)});
    }
    return shown;
}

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

// A font's size in the screen's pixels, fractions kept.
double PixelsOf(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * QFontMetricsF(font).fontDpi() / 72.0;
}

QFont InPixels(const QFont &font, int pixels)
{
    QFont smaller = font;
    smaller.setPixelSize(pixels);
    return smaller;
}

// The text cut after as many of its words as fit `room`, the rest on the
// second line; nothing when not even its first word fits, or all do.
QStringList BrokenInTwo(const QStringList &words, const QFont &font, double room)
{
    int first = 0;
    while (first < words.size() && TextLineWidth(words.mid(0, first + 1).join(u' '), font) <= room)
        ++first;
    if (first == 0 || first == words.size())
        return {};
    return {words.mid(0, first).join(u' '), words.mid(first).join(u' ')};
}

QString Millimetres(double pixels, double ppi)
{
    return QString::number(std::ceil(pixels * 25.4 / ppi * 10) / 10, 'f', 1);
}

ChequePage MakePage(const TemplateRecord &record, const std::function<QString(const TemplateItem &)> &textOf,
                    double ppi)
{
    ChequePage page;
    page.frame = {double(record.width), double(record.height),
                  record.orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait, ppi};
    page.picture = record.imagePath;
    const QRect paper(0, 0, PixelsFor(page.frame.width, ppi, 100),
                      PixelsFor(page.frame.length, ppi, 100));
    // A stored place far beyond any page (a bad row) is read as the edge of
    // the possible, so that no sum of places overflows.
    static constexpr int kFar = 1000000;
    const auto place = [](qint64 v) { return int(std::clamp<qint64>(v, -kFar, kFar)); };
    for (const TemplateItem &item : record.items) {
        if (!ItemNames().contains(item.name))
            continue;
        PlacedText placed;
        placed.item = item.name;
        placed.text = textOf(item);
        placed.unfitted = StoredFont(item);
        placed.font = placed.unfitted;
        placed.color = DecodeColor(item.fontColor);
        placed.visible = item.visibility == 1;
        placed.fromRight = PrintedFromRight(item.name);
        placed.rightToLeft = placed.fromRight;

        // Where the text is anchored, as it always was placed.
        const QSize extent = TextExtent(placed.text, placed.font);
        const BidiMode bidi = DecodeBidiMode(item.bidiMode);
        const TextAlignment alignment = DecodeAlignment(item.alignment);
        placed.anchoredRight = bidi == BidiMode::RightToLeft ? alignment == TextAlignment::Left
                                                              : alignment == TextAlignment::Right;
        int left = place(item.left);
        if (placed.anchoredRight) {
            left = place(item.right) - extent.width();
        } else if (bidi == BidiMode::RightToLeft) {
            // Right to left but aligned otherwise: the template's caption
            // ended at ItemRight, and the text starts where it started.
            left = place(item.right) - TextExtent(item.caption, placed.font).width();
        }
        const int anchor = placed.anchoredRight ? left + extent.width() : left;
        const int top = place(item.top);
        // A kept field is read within reason, as a stored place is.
        ItemField field = item.field.value_or(DefaultField(item));
        field.secondLine = std::clamp(field.secondLine, 0, kFar);
        field.floorPercent = std::clamp(field.floorPercent, 1, 100);
        // No length (a row whose right edge is not past its left): the
        // text may take the cheque up to its edge.
        const int length = field.length > 0 ? std::min(field.length, 2 * kFar)
                                            : std::max(0, placed.anchoredRight ? anchor - paper.left()
                                                                               : paper.right() + 1 - anchor);
        placed.field = placed.anchoredRight ? QRect(anchor - length, top, length, extent.height())
                                            : QRect(anchor, top, length, extent.height());
        placed.secondLine = field.secondLine;

        // Fitted only where it shows: a hidden text is not on paper.
        placed.lines = {placed.text};
        int shift = 0; // a smaller font keeps the line's baseline
        QString overflow;
        const double room = std::min<double>(placed.field.width(), placed.anchoredRight ? anchor - paper.left()
                                                                                        : paper.right() + 1 - anchor);
        if (placed.visible && !placed.text.isEmpty() && TextLineWidth(placed.text, placed.font) > room) {
            const Fitting fit = FitText(placed.text, placed.font, std::max(0.0, room), field);
            placed.font = fit.font;
            placed.lines = fit.lines;
            shift = int(std::lround(LineMetricsOf(placed.unfitted).ascent - LineMetricsOf(fit.font).ascent));
            if (room <= 0) {
                overflow = u"«%1» بیرون از چک است."_s.arg(ItemCaption(item.name));
            } else if (fit.excess > 0) {
                overflow = room < placed.field.width()
                    ? u"«%1» از لبه چک بیرون می‌زند، حتی با کوچک‌ترین قلم %2 میلی‌متر."_s
                    : u"«%1» در جای خود روی چک جا نمی‌شود؛ حتی با کوچک‌ترین قلم %2 میلی‌متر از آن بلندتر است."_s;
                overflow = overflow.arg(ItemCaption(item.name), Millimetres(fit.excess, ppi));
            }
        }
        for (int i = 0; i < placed.lines.size(); ++i) {
            const int width = placed.lines.size() == 1 && placed.font == placed.unfitted
                ? extent.width()
                : TextExtent(placed.lines[i], placed.font).width();
            const QRect line(placed.anchoredRight ? anchor - width : anchor, top + shift + i * field.secondLine,
                             width, TextExtent(placed.lines[i], placed.font).height());
            placed.lineBoxes.append(line);
            placed.box = placed.box.isNull() ? line : placed.box.united(line);
            if (overflow.isEmpty() && !placed.text.isEmpty() && !paper.contains(line))
                overflow = u"«%1» بیرون از چک است."_s.arg(ItemCaption(item.name));
        }
        placed.overflow = overflow;
        // A name stored twice: the later row holds, as it always did.
        const auto same = std::find_if(page.texts.begin(), page.texts.end(),
                                       [&](const PlacedText &t) { return t.item == item.name; });
        if (same != page.texts.end())
            *same = placed;
        else
            page.texts.append(placed);
    }
    return page;
}

} // namespace

ItemField DefaultField(const TemplateItem &item)
{
    const qint64 length = std::clamp<qint64>(qint64(item.right) - item.left, 0, std::numeric_limits<int>::max());
    return {int(length), 0, kDefaultFloorPercent};
}

Fitting FitText(const QString &text, const QFont &font, double room, const ItemField &field)
{
    if (TextLineWidth(text, font) <= room)
        return {font, {text}, 0};
    // Smaller sizes in whole pixels, which the screen draws as paper prints
    // them, down to the floor.
    const double pixels = PixelsOf(font);
    const int floor = std::max(1, int(std::lround(pixels * field.floorPercent / 100.0)));
    QList<QFont> sizes{font};
    for (int n = int(std::ceil(pixels)) - 1; n >= floor; --n)
        sizes << InPixels(font, n);
    // Where the form has a second line, a text set much smaller on one line
    // reads worse than one on two.
    const int twoLinesFirst = field.secondLine > 0 ? std::max(floor, int(std::lround(pixels * 0.85))) : floor;
    for (const QFont &f : std::as_const(sizes).mid(1)) {
        if (f.pixelSize() >= twoLinesFirst && TextLineWidth(text, f) <= room)
            return {f, {text}, 0};
    }
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    if (field.secondLine > 0) {
        for (const QFont &f : std::as_const(sizes)) {
            const QStringList two = BrokenInTwo(words, f, room);
            if (!two.isEmpty() && TextLineWidth(two[1], f) <= room)
                return {f, two, 0};
        }
    }
    // Too long even at its floor: shown so, and by how much.
    const QFont smallest = sizes.last();
    if (field.secondLine > 0) {
        const QStringList two = BrokenInTwo(words, smallest, room);
        if (!two.isEmpty())
            return {smallest, two, TextLineWidth(two[1], smallest) - room};
    }
    return {smallest, {text}, TextLineWidth(text, smallest) - room};
}

ChequePage MakeChequePage(const TemplateRecord &record, const ChequeTexts &texts, double ppi)
{
    return MakePage(record, [&texts](const TemplateItem &item) { return ItemText(texts, item.name); }, ppi);
}

ChequePage TemplatePage(const TemplateRecord &record, double ppi)
{
    return MakePage(record, [](const TemplateItem &item) { return item.caption; }, ppi);
}

ChequePage PageWithTexts(const TemplateRecord &record, const std::function<QString(const TemplateItem &)> &textOf,
                         double ppi)
{
    return MakePage(record, textOf, ppi);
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
    ChequePage page = MakeChequePage(*record, texts, ppi);
    // Never a text cut, off its field or off the cheque.
    if (const QString refusal = page.refusal(); !refusal.isEmpty())
        throw AppError(refusal);
    return page;
}
