#pragma once

#include <QString>

#include <functional>

// The program's general error report: a message box with the error's text.
void ReportError(const QString &message);

// Replaces the message box, for callers that watch the reports (tests).
// Returns the reporter that was in place.
using ErrorReporter = std::function<void(const QString &)>;
ErrorReporter SetErrorReporter(ErrorReporter reporter);
