/*
 * Adapts a QLineEdit to the EditBox interface that masked-entry routines use for text, caret and
 * selection.
 */
#include "windows/widgets/maskedentry.h"

#include <QLineEdit>

QString LineEditBox::text() const
{
    return m_edit->text();
}

void LineEditBox::setText(const QString &text)
{
    m_edit->setText(text);
    // The caret goes back to 0; callers that need another place call setSelStart afterwards.
    m_edit->setCursorPosition(0);
}

int LineEditBox::selStart() const
{
    // With a selection this is its left end, otherwise the caret.
    return m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
}

void LineEditBox::setSelStart(int position)
{
    m_edit->deselect();
    m_edit->setCursorPosition(position);
}

int LineEditBox::selLength() const
{
    return int(m_edit->selectedText().size());
}

QString LineEditBox::selText() const
{
    return m_edit->selectedText();
}

void LineEditBox::setSelText(const QString &text)
{
    const int start = selStart();
    QString whole = m_edit->text();
    whole.replace(start, selLength(), text);
    m_edit->setText(whole);
    // The caret ends just after the inserted text.
    m_edit->setCursorPosition(start + int(text.size()));
}
