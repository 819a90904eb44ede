#pragma once

#include <QString>

// Texts stored by the accounting package, read as the user who typed them
// means them. What a database keeps is not always what a keyboard makes:
// pasted line separators, invisible joiners and marks, the Arabic letters
// of another keyboard layout.

// The text with every line or paragraph break, tab and control character
// (NUL included) made a blank: a payee is one line on a cheque, and Qt
// would break a line at U+2028 and print only the first.
QString OnOneLine(const QString &text);

// True when nothing in the text would show: only blanks, control
// characters and format characters (ZWNJ, ZWJ, ZWSP, direction marks).
bool ShowsNothing(const QString &text);

// The key a word is compared by: Arabic yeh and kaf as their Persian
// letters, with no blanks, joiners or marks, so that «دريافتي», «دریافتی »
// and «باطل‌شده» match «دریافتی» and «باطل شده». Never shown.
QString WordKey(const QString &text);
