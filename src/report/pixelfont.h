#pragma once

#include <QFont>
#include <QString>

// A font of the given family and character height in pixels, as the forms
// give their fonts.
QFont PixelFont(const QString &family, int pixels, bool bold = false);
