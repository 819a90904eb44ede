/*
 * Returns the text between U+2068, the first-strong isolate, and U+2069, the pop directional
 * isolate.
 */
#include "wording/isolated.h"

QString Isolated(const QString &text)
{
    return QChar(0x2068) + text + QChar(0x2069);
}
