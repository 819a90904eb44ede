#pragma once

#include <QImage>
#include <QSizeF>

#include <optional>

// A page's millimetres in pixels: round(mm x PPI / 25.4 x zoom / 100), at
// most the largest size a window may have.
inline constexpr int kMostPixels = (1 << 24) - 1;
int PixelsFor(double millimetres, double ppi, int zoom);
// The pixels per inch a page made now takes: the screen's logical dots per
// inch, 96 without a screen.
double ScreenPpi();

// The size a picture was scanned at, in millimetres, from the resolution its
// file records (a JPEG's JFIF density, a PNG's pHYs); nothing when it records
// none, which Qt reads as its default resolution, so that a scan at exactly
// that resolution counts as recording none.
std::optional<QSizeF> RecordedSizeMm(const QImage &picture);
