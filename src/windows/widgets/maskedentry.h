/*
 * Declares the EditBox view of a Qt line edit that masked-entry routines type into.
 */
#pragma once

#include "wording/entryrules.h"

class QLineEdit;

// The same operations on a Qt line edit.
class LineEditBox : public EditBox
{
public:
    explicit LineEditBox(QLineEdit *edit) : m_edit(edit) {}

    QString text() const override;
    void setText(const QString &text) override;
    int selStart() const override;
    void setSelStart(int position) override;
    int selLength() const override;
    QString selText() const override;
    void setSelText(const QString &text) override;

private:
    // The edit is never deleted here, so it must outlive the box.
    QLineEdit *m_edit;
};
