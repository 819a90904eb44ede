#pragma once

#include <QString>

#include <array>
#include <utility>

class ReportLabel;
struct ChequePage;
struct PlacedText;

// The labels of a cheque's eight texts on a page, one to an item.
struct ItemLabels
{
    ReportLabel *DigitDate = nullptr;
    ReportLabel *AlphaDate = nullptr;
    ReportLabel *DigitAmount = nullptr;
    ReportLabel *AlphaAmount = nullptr;
    ReportLabel *Payment = nullptr;
    ReportLabel *AlphaAmountToman = nullptr;
    ReportLabel *PayeeNationalId = nullptr;
    ReportLabel *Purpose = nullptr;

    // Each label with its item's stored name.
    std::array<std::pair<QString, ReportLabel *>, 8> byItem() const;
};

// Shows a placed text on a label: its lines, font, colour, direction and
// box; a null or hidden one as an empty text. The label's own visibility is
// the caller's.
void ShowOnLabel(const PlacedText *text, ReportLabel *label);

// Shows each of the page's texts on its item's label.
void ShowPageOnLabels(const ChequePage &page, const ItemLabels &labels);
