/*
 * Keeps this machine's printer choice and each printer's offset in the user settings. It also
 * words the offset and the nothing-printed messages for the user. Offsets are rounded to tenths of
 * a millimetre both when stored and when read. effective falls back to the system's default when
 * nothing is chosen or the chosen printer is no longer installed.
 */
#include "domain/printing/printerchoice.h"

#include "data/platform.h"
#include "wording/isolated.h"

#include <QPrinterInfo>
#include <QSettings>
#include <QUrl>

#include <cmath>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kPrinterKey = u"printer/name"_s;

// A printer's name may hold the settings' group separator.
QString offsetKey(const QString &printer)
{
    // Percent-encoding turns a name like a/b into a%2Fb, so the name stays one key rather than
    // nested groups.
    return u"offsets/"_s + QString::fromLatin1(QUrl::toPercentEncoding(printer));
}

double tenths(double millimetres)
{
    // 1.26 gives 12.6, rounds to 13, and returns 1.3. Halves round away from zero, so -1.25 gives
    // -1.3.
    return std::round(millimetres * 10) / 10;
}

} // namespace

namespace PrinterChoice {

QStringList installedPrinters()
{
    return QPrinterInfo::availablePrinterNames();
}

QString systemDefault()
{
    return QPrinterInfo::defaultPrinterName();
}

QString chosen()
{
    return UserSettings()->value(kPrinterKey).toString();
}

void setChosen(const QString &printer)
{
    const auto settings = UserSettings();
    if (printer.isEmpty())
        settings->remove(kPrinterKey);
    else
        settings->setValue(kPrinterKey, printer);
}

QString effective()
{
    const QString picked = chosen();
    // A chosen printer that has been uninstalled stays stored, but it is ignored until it is
    // installed again.
    if (!picked.isEmpty() && installedPrinters().contains(picked))
        return picked;
    return systemDefault();
}

QPointF offset(const QString &printer)
{
    const QPointF stored = UserSettings()->value(offsetKey(printer)).toPointF();
    return {tenths(stored.x()), tenths(stored.y())};
}

void setOffset(const QString &printer, QPointF millimetres)
{
    const auto settings = UserSettings();
    const QPointF rounded(tenths(millimetres.x()), tenths(millimetres.y()));
    // A zero offset removes the key, and offset() then reads the missing value as (0, 0).
    if (rounded.isNull())
        settings->remove(offsetKey(printer));
    else
        settings->setValue(offsetKey(printer), rounded);
}

QString OffsetText(QPointF millimetres)
{
    // Only positive values get an explicit plus, so 0 is written 0.0 and -1.5 keeps its own minus.
    const auto signedMm = [](double v) { return (v > 0 ? u"+"_s : QString()) + QString::number(v, 'f', 1); };
    return u"%1 افقی، %2 عمودی میلیمتر"_s.arg(signedMm(millimetres.x()), signedMm(millimetres.y()));
}

QString NothingPrintedMessage(const QString &destination)
{
    return destination.isEmpty() ? u"هیچ چاپگری روی این رایانه نصب نیست؛ چیزی چاپ نشد."_s
                                 : u"چاپگر «%1» صفحه را نپذیرفت؛ چیزی چاپ نشد."_s.arg(Isolated(destination));
}

} // namespace PrinterChoice
