/*
 * Asks the title a template is saved under and looks that title up in the database. AskChequeTitle
 * fills the one start-up dialog with the current title and runs it modally. It returns the typed
 * title with the id of the template that already has it, or 0. The edit's event filter and
 * showEvent work together so the offered title is selected on first entry, by Tab or by the first
 * click, and typing replaces it.
 */
#include "windows/dialogs/frm_chequetitle.h"

#include "domain/templates/templateitem.h"
#include "windows/dialogs/frm_dlg.h"
#include "windows/formstyle.h"

#include <QGroupBox>
#include <QLabel>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

Tfrm_ChequeTitle *frm_ChequeTitle = nullptr;

// Only a title hint with CustomizeWindowHint is given, so no close button is requested; Escape
// still rejects.
Tfrm_ChequeTitle::Tfrm_ChequeTitle(Connection &connection, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint), q(connection)
{
    SetUpForm(this, u"frm_ChequeTitle"_s);
    setWindowTitle(u"عنوان چک"_s);
    setFixedSize(455, 94);

    auto *frame = new QGroupBox(u"عنوان چک"_s, this);
    frame->setGeometry(8, 4, 439, 82);
    auto *label = new QLabel(u"عنوان"_s, frame);
    label->setGeometry(384, 30, 45, 21);
    edt_Title = new QLineEdit(frame);
    edt_Title->setObjectName(u"edt_Title"_s);
    edt_Title->setGeometry(180, 30, 200, 23);
    // Titles longer than 50 characters cannot be typed.
    edt_Title->setMaxLength(50);
    edt_Title->installEventFilter(this);
    BitBtn1 = new QPushButton(u"تائید"_s, frame);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn1->setGeometry(94, 26, 80, 30);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(u"انصراف"_s, frame);
    BitBtn2->setObjectName(u"BitBtn2"_s);
    BitBtn2->setGeometry(8, 26, 80, 30);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrm_ChequeTitle::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrm_ChequeTitle::BitBtn1Click()
{
    // The title is not trimmed: a title of blanks is a title.
    if (edt_Title->text().isEmpty()) {
        ShowDlg(0, u"خطا"_s, u"عنوان مشخص نشده است"_s);
        return;
    }
    try {
        // The first matching row's ChID becomes the found id; no row gives 0, meaning no template
        // has the title yet.
        q.select({ChequeByTitleStatement(q.connection().dialect(), edt_Title->text())});
        ID = q.isEmpty() ? 0 : q.asInteger(u"ChID"_s);
        accept();
    } catch (const AppError &) {
        reject(); // as cancelled: nothing is saved
    }
}

void AskChequeTitle(const QString &currentTitle, TChequeTitle &answer)
{
    // Set to a cancelled answer first: when the dialog is not accepted the caller gets the current
    // title unchanged, id 0 and Selected false.
    answer.ID = 0;
    answer.Title = currentTitle;
    answer.Selected = false;
    // The blank template's title is never offered for a new design.
    frm_ChequeTitle->edt_Title->setText(currentTitle == u"جدید"_s ? QString() : currentTitle);
    if (frm_ChequeTitle->exec() == QDialog::Accepted) {
        answer.Title = frm_ChequeTitle->edt_Title->text();
        answer.ID = frm_ChequeTitle->foundId();
        answer.Selected = true;
    }
}

void Tfrm_ChequeTitle::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Typing replaces the title offered.
    edt_Title->setFocus();
    edt_Title->selectAll();
    // Marks the title as untouched, so the first click selects it all.
    m_offered = true;
    if (const QWidget *main = MainWindow())
        CentreOver(this, main);
}

bool Tfrm_ChequeTitle::eventFilter(QObject *watched, QEvent *event)
{
    // Only the title edit is watched. The first mouse release after showing selects everything,
    // unless that click dragged out a selection of its own. Any key press, or that first release,
    // ends the offer.
    if (watched == edt_Title) {
        switch (event->type()) {
        case QEvent::FocusIn:
            // Entered again by Tab or Shift+Tab: the title, whole.
            if (static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
                edt_Title->selectAll();
            break;
        case QEvent::MouseButtonRelease:
            if (m_offered && !edt_Title->hasSelectedText())
                edt_Title->selectAll();
            m_offered = false;
            break;
        case QEvent::KeyPress:
            m_offered = false;
            break;
        default:
            break;
        }
    }
    // Events are never consumed here, so the edit still handles every click and key itself.
    return QDialog::eventFilter(watched, event);
}
