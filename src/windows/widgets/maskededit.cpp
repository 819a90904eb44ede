/*
 * Makes a line edit read-only towards its own keys while reporting each press as a platform key
 * code. keyPressEvent emits keyDown first, so the window's handler can change the text. It then
 * lets through only movement, selection, copying and window keys, swallows writing keys and
 * ignores the rest so they go on to the parent. Input methods, middle-click paste, drag and drop,
 * and the context menu's writing actions are shut off the same way.
 */
#include "windows/widgets/maskededit.h"

#include "windows/widgets/keycodes.h"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

using namespace Qt::Literals::StringLiterals;

namespace {

// Keys that a read-only edit still acts on: they move the caret, select or
// copy, or they belong to the window (Enter, Escape).
bool passesThrough(const QKeyEvent &event)
{
    // Standard key sequences follow the platform's own bindings, so this list holds on every
    // platform.
    static const QKeySequence::StandardKey keys[] = {
        QKeySequence::MoveToNextChar, QKeySequence::MoveToPreviousChar,
        QKeySequence::MoveToNextWord, QKeySequence::MoveToPreviousWord,
        QKeySequence::MoveToStartOfLine, QKeySequence::MoveToEndOfLine,
        QKeySequence::MoveToStartOfBlock, QKeySequence::MoveToEndOfBlock,
        QKeySequence::MoveToStartOfDocument, QKeySequence::MoveToEndOfDocument,
        QKeySequence::SelectNextChar, QKeySequence::SelectPreviousChar,
        QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord,
        QKeySequence::SelectStartOfLine, QKeySequence::SelectEndOfLine,
        QKeySequence::SelectStartOfBlock, QKeySequence::SelectEndOfBlock,
        QKeySequence::SelectStartOfDocument, QKeySequence::SelectEndOfDocument,
        QKeySequence::SelectAll, QKeySequence::Deselect, QKeySequence::Copy,
    };
    for (QKeySequence::StandardKey key : keys) {
        if (event.matches(key))
            return true;
    }
    // These match by key alone, whatever modifiers are held.
    switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

// Keys that would write into the text if the edit got them.
bool writes(const QKeyEvent &event)
{
    static const QKeySequence::StandardKey keys[] = {
        QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo,
        QKeySequence::Delete, QKeySequence::Backspace, QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfWord, QKeySequence::DeleteEndOfLine,
        QKeySequence::DeleteCompleteLine,
    };
    for (QKeySequence::StandardKey key : keys) {
        if (event.matches(key))
            return true;
    }
    // Any key carrying text counts as writing, so typed characters are accepted and dropped rather
    // than handed to the parent.
    return !event.text().isEmpty() || event.key() == Qt::Key_Backspace
        || event.key() == Qt::Key_Delete || event.key() == Qt::Key_Insert;
}

int digitOfChar(QChar c)
{
    // Each zero starts a block of ten digits: U+06F5 gives 5.
    for (char16_t zero : {u'0', u'\u0660', u'\u06F0'}) {
        if (c.unicode() >= zero && c.unicode() <= zero + 9)
            return c.unicode() - zero;
    }
    return -1;
}

} // namespace

MaskedEdit::MaskedEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setAcceptDrops(false);
    setDragEnabled(false);
    // Keys then arrive as key events, each with its own key code.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void MaskedEdit::keyPressEvent(QKeyEvent *event)
{
    // keyDown is emitted before the edit acts, for every key, including those later ignored, so a
    // handler's text change comes before any caret move here.
    Q_EMIT keyDown(PlatformKeyCode(*event));
    if (passesThrough(*event))
        QLineEdit::keyPressEvent(event);
    else if (writes(*event))
        event->accept();
    else
        event->ignore();
}

void MaskedEdit::inputMethodEvent(QInputMethodEvent *event)
{
    // An input method that still reaches us only gets its digits through,
    // each as the digit key it stands for.
    for (QChar c : event->commitString()) {
        const int digit = digitOfChar(c);
        // Other committed characters are dropped, and the commit string never reaches the text.
        if (digit >= 0)
            Q_EMIT keyDown(kKeyDigit0 + digit);
    }
    event->accept();
}

void MaskedEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button would paste the selection clipboard.
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void MaskedEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // QLineEdit builds the menu, and its writing actions are disabled by object name while copying
    // and selecting stay.
    QMenu *menu = createStandardContextMenu();
    for (QAction *action : menu->actions()) {
        const QString name = action->objectName();
        if (name == u"edit-undo"_s || name == u"edit-redo"_s || name == u"edit-cut"_s
            || name == u"edit-paste"_s || name == u"edit-delete"_s) {
            action->setEnabled(false);
        }
    }
    // popup returns at once, so the menu deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void MaskedEdit::dragEnterEvent(QDragEnterEvent *event)
{
    // Refusing the drag at entry means no move or drop follows over this edit.
    event->ignore();
}

void MaskedEdit::dragMoveEvent(QDragMoveEvent *event)
{
    event->ignore();
}

void MaskedEdit::dropEvent(QDropEvent *event)
{
    event->ignore();
}
