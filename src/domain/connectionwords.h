#pragma once

#include "data/database.h"

#include <QString>
#include <QStringList>

// The line under the splash while start-up connects: to which database on
// which server, or which file.
QString ConnectingLine(const QString &connectionString);

// What the empty list says when start-up did not connect: Persian
// paragraphs a user can act on, then the driver's own words, apart.
struct NotConnected
{
    QStringList paragraphs;
    QString driverText;

    // As rich text: each Persian paragraph right to left, the driver's words
    // left to right, every text escaped.
    QString html() const;
    QString plainText() const;
};

// Start-up read `connectionString` from `settingsFile` (or, `settingsRead`
// false, found none there and tried the database beside the program), and
// the connection failed with `error`.
NotConnected ExplainNotConnected(const ConnectionError &error, const QString &connectionString,
                                 const QString &settingsFile, bool settingsRead);
// The settings file is there and could not be read.
NotConnected ExplainUnreadableSettings(const QString &settingsFile, const QString &error);
