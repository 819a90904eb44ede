#pragma once

#include "domain/templates/templateitem.h"
#include "report/reportprinter.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class Query;
struct ChequeTexts;
struct StoredCheque;
struct TemplateItem;
struct TemplateRecord;

// One text of a cheque as it goes to paper, in design-page pixels, fitted
// to its field. A text anchored at its right edge ends there, one anchored
// at its left starts there, whatever the printer's font metrics; a text
// longer than its field is set smaller, down to its floor, then on the
// field's second line where it has one. One that still does not fit, or
// lies off the page, says why in `overflow`, and its page is refused.
struct PlacedText
{
    QString item; // the item's stored name
    QString text; // whole
    QStringList lines; // as set: the text, or its two lines
    QFont font; // as set on screen: the item's, or smaller to fit
    QColor color;
    QRect box; // around its lines
    QList<QRect> lineBoxes;
    QRect field; // the stretch its first line may take, at that line's height
    int secondLine = 0; // the second line's distance below the first; 0: none
    bool anchoredRight = false; // grows to the left
    bool fromRight = false; // drawn from its right edge
    bool rightToLeft = false;
    bool visible = true;
    QString overflow; // why it cannot go to paper; empty when it can
    QFont unfitted; // the item's own font

    // Set smaller than its item's font, or on two lines.
    bool fitted() const { return lines.size() > 1 || font != unfitted; }
};

// A cheque's page: its size and how it is fed, and its texts at their places.
// The sizes a cheque's page may have, in millimetres, across and down.
inline constexpr int kLeastPageMm = 10;
inline constexpr int kMostPageMm = 1000;

// Why a page of this size must not be drawn; empty when it may.
QString PageSizeRefusal(const PageFrame &frame);

struct ChequePage
{
    PageFrame frame;
    QString picture; // the template's picture file, for a proof
    QList<PlacedText> texts; // the template's items of the six, in their stored order

    const PlacedText *text(const QString &item) const;
    // Why the page must not go to paper, in Persian: a size no cheque has,
    // every shown text that does not fit its field or lies off the page, by
    // name, or no text shown at all. Empty when it may.
    QString refusal() const;
    // The shown texts as the printer draws them, a line each, each over
    // white: on a page without its picture white is no ink, and over a form
    // nothing else shows through a text.
    QList<ReportText> reportTexts() const;
};

// The four items printed from their right edge and read right to left; the
// two digit items start at their left.
bool PrintedFromRight(const QString &item);

// The text a cheque puts in an item; empty for an item of another name.
QString ItemText(const ChequeTexts &texts, const QString &itemName);

// The page of a template filled with a cheque's texts: one pure function
// for the print, the batch, the proof, the PDF and the preview. An item
// reads as it was placed: one stored right to left ends where the template
// says (`ItemRight`), one stored left to right starts at `ItemLeft`; each
// is fitted to its field; items of other names are left out, and a hidden
// item is there but not shown. `ppi` is the design page's pixels per inch.
ChequePage MakeChequePage(const TemplateRecord &record, const ChequeTexts &texts, double ppi);
// The template's page with each item's own caption, as the designer shows it
// before any cheque: where a calibration page puts its crosses.
ChequePage TemplatePage(const TemplateRecord &record, double ppi);
// The template's page with each item's text as `textOf` gives it: the
// designer's, with its sample texts.
ChequePage PageWithTexts(const TemplateRecord &record, const std::function<QString(const TemplateItem &)> &textOf,
                         double ppi);

// The field an item takes where its template keeps none: the box its
// caption had when saved, from the edge its text is anchored at.
ItemField DefaultField(const TemplateItem &item);

// A text set to fit `room` pixels: in its font on one line; else smaller,
// in whole screen pixels down to the field's floor (only a little smaller
// where the field has a second line); else on the two lines, from its own
// size down to the floor. `excess` is by how much it is too long at its
// floor, 0 when it fits.
struct Fitting
{
    QFont font;
    QStringList lines;
    double excess = 0;
};
Fitting FitText(const QString &text, const QFont &font, double room, const ItemField &field);

// A template that is not there when its cheque is printed.
QString MissingTemplateMessage();

// The page of the template `chequeId` filled with the cheque. Refused with
// AppError, before anything is printed, when the cheque must not be printed
// (its amount or its date cannot be written out, ...), a text of it does not
// fit its field or the cheque, or the template is not there.
ChequePage ChequePageFor(Query &q, qint64 chequeId, const StoredCheque &cheque, double ppi);
