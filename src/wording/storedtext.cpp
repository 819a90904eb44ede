/*
 * Prepares stored texts for display and for comparison. isBreak and isUnseen sort characters by
 * their Unicode category, and the three public functions act on that sorting.
 */
#include "wording/storedtext.h"

#include <algorithm>

namespace {

bool isBreak(QChar c)
{
    const QChar::Category category = c.category();
    return category == QChar::Other_Control || category == QChar::Separator_Line
        || category == QChar::Separator_Paragraph;
}

bool isUnseen(QChar c)
{
    return c.isSpace() || isBreak(c) || c.category() == QChar::Other_Format;
}

} // namespace

QString OnOneLine(const QString &text)
{
    QString line = text;
    // Each break becomes one blank, so the text keeps its length and every other character.
    for (QChar &c : line) {
        if (isBreak(c))
            c = u' ';
    }
    return line;
}

bool ShowsNothing(const QString &text)
{
    // An empty text also counts as showing nothing.
    return std::all_of(text.cbegin(), text.cend(), isUnseen);
}

QString WordKey(const QString &text)
{
    QString key;
    key.reserve(text.size());
    for (const QChar c : text) {
        if (isUnseen(c))
            continue;
        // The yeh and alef maksura forms both map to the same Persian yeh.
        switch (c.unicode()) {
        case 0x064A: // Arabic yeh
        case 0x0649: // alef maksura
            key += QChar(0x06CC);
            break;
        case 0x0643: // Arabic kaf
            key += QChar(0x06A9);
            break;
        default:
            key += c;
        }
    }
    return key;
}
