#pragma once

#include "report/reportprinter.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class Query;
class ReportLabel;
struct ChequeTexts;
struct StoredCheque;
struct TemplateRecord;

// One text of a cheque as it goes to paper, in design-page pixels. `box` is
// where the text stands on the page; a text drawn from its right edge ends
// at the box's right edge whatever the printer's font metrics, one drawn
// from its left edge starts at its left.
struct PlacedText
{
    QString item; // the item's stored name
    QString text;
    QFont font; // as on screen
    QColor color;
    QRect box;
    bool fromRight = false;
    bool rightToLeft = false;
    bool visible = true;
};

// A cheque's page: its size and how it is fed, and its texts at their places.
struct ChequePage
{
    PageFrame frame;
    QString picture; // the template's picture file, for a proof
    QList<PlacedText> texts; // the template's items of the six, in their stored order

    const PlacedText *text(const QString &item) const;
    // The captions of the shown texts that do not lie wholly on the page.
    QStringList offThePage() const;
    // The shown texts as the printer draws them, each over white: on a page
    // without its picture white is no ink, and over a form nothing else
    // shows through a text.
    QList<ReportText> reportTexts() const;
};

// The four items printed from their right edge and read right to left; the
// two digit items start at their left.
bool PrintedFromRight(const QString &item);

// The text a cheque puts in an item; empty for an item of another name.
QString ItemText(const ChequeTexts &texts, const QString &itemName);

// The page of a template filled with a cheque's texts: one pure function
// for the print, the batch, the proof and the PDF. An item reads as it was
// placed: one stored right to left ends where the template says
// (`ItemRight`), one stored left to right starts at `ItemLeft`; items of
// other names are left out, and a hidden item is there but not shown.
// `ppi` is the design page's pixels per inch.
ChequePage MakeChequePage(const TemplateRecord &record, const ChequeTexts &texts, double ppi);
// The template's page with each item's own caption, as the designer shows it
// before any cheque: where a calibration page puts its crosses.
ChequePage TemplatePage(const TemplateRecord &record, double ppi);

// The warning that items fall off the page, naming them by their captions.
QString OffThePageWarning(const QStringList &captions);

// Shows a placed text on a label: its text, font, colour, direction and box;
// a null or hidden one as an empty text. The label's own visibility is the
// caller's.
void ShowOnLabel(const PlacedText *text, ReportLabel *label);

// A template that is not there when its cheque is printed.
QString MissingTemplateMessage();

// The page of the template `chequeId` filled with the cheque. Refused with
// AppError, before anything is printed, when the cheque must not be printed
// (its amount or its date cannot be written out, ...) or the template is
// not there.
ChequePage ChequePageFor(Query &q, qint64 chequeId, const StoredCheque &cheque, double ppi);
