/*
 * Edits a date of the form yyyy/mm/dd one key at a time. The text stays ten characters long, with
 * slashes at places 4 and 7 and '_' for each empty digit place. inMaskShape checks that form;
 * TypeDateKey applies a digit, slash, Backspace or Delete to any EditBox's text and caret.
 */
#include "windows/widgets/dateentry.h"

#include "windows/widgets/keycodes.h"
#include "windows/widgets/maskedentry.h"

#include <QString>

#include <algorithm>

namespace {

bool inMaskShape(const QString &text)
{
    if (text.size() != 10 || text[4] != u'/' || text[7] != u'/')
        return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        const QChar c = text[i];
        if (c != u'_' && !(c >= u'0' && c <= u'9'))
            return false;
    }
    return true;
}

} // namespace

void TypeDateKey(EditBox &edit, int key)
{
    const bool digit = IsDigitKey(key);
    const bool slash = key == kKeySlash || key == kKeyNumpadDivide;
    if (!digit && !slash && key != kKeyBackspace && key != kKeyDelete)
        return;
    QString text = edit.text();
    int p = edit.selStart();
    const int selected = edit.selLength();
    // Text of any other shape is replaced by the empty mask, with the caret at its start.
    if (!inMaskShape(text)) {
        text = kDateMask;
        p = 0;
    } else if (selected > 0) {
        // A selection is emptied first, slashes kept; a digit or slash then goes on from the
        // selection's start.
        for (int i = p; i < std::min(10, p + selected); ++i) {
            if (text[i] != u'/')
                text[i] = u'_';
        }
        if (key == kKeyBackspace || key == kKeyDelete) {
            edit.setText(text);
            edit.setSelStart(p);
            return;
        }
    }

    if (digit) {
        if (p == 4 || p == 7)
            ++p; // over the slash
        // With the caret at 10 a digit is dropped, but the text is still written back.
        if (p < 10) {
            text[p] = QChar::fromLatin1(DigitOfKey(key));
            ++p;
            if (p == 4 || p == 7)
                ++p; // the caret waits at the next part
        }
    } else if (slash) {
        // At a part's first place the caret has just come there: nothing to do.
        if (p != 5 && p != 8 && p != 0) {
            // Example: caret 6 with month "7_" gives start 5, month "07" and caret 8. The year, at
            // start 0, is never padded.
            const int start = p <= 4 ? 0 : p <= 7 ? 5 : 8;
            if (start > 0 && text[start] != u'_' && text[start + 1] == u'_') {
                text[start + 1] = text[start];
                text[start] = u'0';
            }
            p = start == 0 ? 5 : start == 5 ? 8 : 10;
        }
    } else if (key == kKeyBackspace) {
        if (p == 5 || p == 8)
            --p; // back over the slash
        // At the very start Backspace changes nothing.
        if (p > 0) {
            text[p - 1] = u'_';
            --p;
        }
    } else { // Delete
        if (p == 4 || p == 7)
            ++p;
        if (p < 10)
            text[p] = u'_';
    }
    edit.setText(text);
    edit.setSelStart(p);
}
