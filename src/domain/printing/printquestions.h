#pragma once

#include <QString>

// What printing asks and tells the user, implemented by the window that
// prints (the template list shows its message dialogs); a test answers it
// in code. Print logic never opens a dialog itself.
class PrintQuestions
{
public:
    virtual ~PrintQuestions() = default;
    // A question of yes or no; true for yes. `noByDefault`: Enter answers no.
    virtual bool ask(const QString &question, bool noByDefault) = 0;
    // Something the user must know before the print goes on.
    virtual void warn(const QString &message) = 0;
    // Why nothing (or not everything) was printed.
    virtual void tell(const QString &message) = 0;
};
