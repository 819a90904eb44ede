/*
 * Sends error text to a reporter held in a function-local static, or shows a modal, right-to-left
 * critical message box when none is set.
 */
#include "windows/dialogs/errorreport.h"

#include "windows/dialogs/frm_splash.h"

#include <QApplication>
#include <QMessageBox>

using namespace Qt::Literals::StringLiterals;

namespace {

ErrorReporter &reporter()
{
    static ErrorReporter current;
    return current;
}

} // namespace

void ReportError(const QString &message)
{
    if (reporter()) {
        reporter()(message);
        return;
    }
    // SplashMakesWay is called before the modal box opens.
    SplashMakesWay();
    QMessageBox box(QMessageBox::Critical, u"خطا"_s, message,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setLayoutDirection(Qt::RightToLeft);
    box.exec();
}

ErrorReporter SetErrorReporter(ErrorReporter replacement)
{
    // Moving the reporter out returns it so the caller can restore it later.
    ErrorReporter previous = std::move(reporter());
    reporter() = std::move(replacement);
    return previous;
}
