/*
 * Converts millimetres to pixels and reads the size a picture recorded when it was scanned.
 */
#include "report/pageunits.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

double ScreenPpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // The logical DPI is rounded to a whole number.
    return screen ? qRound(screen->logicalDotsPerInchX()) : 96;
}

int PixelsFor(double millimetres, double ppi, int zoom)
{
    // A stored size far beyond any page stays the largest a widget can be,
    // not a number wrapped round.
    const double pixels = millimetres * ppi / 25.4 * zoom / 100.0;
    // A NaN or infinite product gives 0 pixels.
    if (!std::isfinite(pixels))
        return 0;
    return int(std::lround(std::clamp(pixels, -double(kMostPixels), double(kMostPixels))));
}

std::optional<QSizeF> RecordedSizeMm(const QImage &picture)
{
    const QImage unrecorded(1, 1, QImage::Format_RGB32);
    const int x = picture.dotsPerMeterX();
    const int y = picture.dotsPerMeterY();
    if (picture.isNull() || x <= 0 || y <= 0
        || (x == unrecorded.dotsPerMeterX() && y == unrecorded.dotsPerMeterY()))
        return std::nullopt;
    // Each pixel is 1000 / dots-per-metre millimetres. E.g. 2000 pixels at 11811 dots per metre is
    // about 169.3 mm.
    return QSizeF(picture.width() * 1000.0 / x, picture.height() * 1000.0 / y);
}
