/*
 * Asks why a printed leaf is void, and for its serial if the user has it. The reason comes from an
 * editable list of stock reasons or is typed in; the serial is optional. ask resets the fields,
 * shows the description of the print and runs the dialog modally. The overridden accept keeps the
 * dialog open while the reason is blank, so ask returns true only with a non-empty reason.
 */
#include "windows/dialogs/frm_spoiledleaf.h"

#include "domain/printing/registerbook.h"
#include "windows/dialogs/frm_dlg.h"
#include "windows/formstyle.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

Tfrm_SpoiledLeaf::Tfrm_SpoiledLeaf(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    SetUpForm(this, u"frm_SpoiledLeaf"_s);
    setWindowTitle(u"باطل کردن برگه"_s);

    lbl_Print = new QLabel(this);
    lbl_Print->setObjectName(u"lbl_Print"_s);
    // Plain text, so the description of the print is never read as markup.
    lbl_Print->setTextFormat(Qt::PlainText);
    lbl_Print->setWordWrap(true);
    cmb_Reason = new QComboBox(this);
    cmb_Reason->setObjectName(u"cmb_Reason"_s);
    cmb_Reason->setEditable(true);
    // A typed reason is not added to the list, so each ask offers only the stock reasons.
    cmb_Reason->setInsertPolicy(QComboBox::NoInsert);
    cmb_Reason->addItems(SpoiledReasons());
    cmb_Reason->lineEdit()->setMaxLength(kMostSpoiledReasonLength);
    edt_Serial = new QLineEdit(this);
    edt_Serial->setObjectName(u"edt_Serial"_s);
    edt_Serial->setMaxLength(kMostSpoiledSerialLength);
    edt_Serial->setLayoutDirection(Qt::LeftToRight); // a leaf's serial is digits
    auto *hint = new QLabel(u"برگهٔ باطل در دفتر چاپ می‌ماند و چاپ بعدی این چک آن را یادآوری می‌کند؛ "
                            u"چیزی از دفتر پاک نمی‌شود."_s, this);
    hint->setWordWrap(true);
    btn_Ok = new QPushButton(u"ثبت"_s, this);
    btn_Ok->setObjectName(u"btn_Ok"_s);
    btn_Ok->setDefault(true);
    btn_Cancel = new QPushButton(u"انصراف"_s, this);
    btn_Cancel->setObjectName(u"btn_Cancel"_s);
    connect(btn_Ok, &QPushButton::clicked, this, &Tfrm_SpoiledLeaf::accept);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(u"دلیل:"_s, cmb_Reason);
    form->addRow(u"سریال برگه (اگر دارید):"_s, edt_Serial);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_Ok);
    buttons->addWidget(btn_Cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbl_Print);
    layout->addLayout(form);
    layout->addWidget(hint);
    layout->addLayout(buttons);
    // The window is 440 pixels wide and as tall as its layout asks.
    resize(440, sizeHint().height());
}

void Tfrm_SpoiledLeaf::accept()
{
    // simplified collapses whitespace, so a reason made only of spaces counts as empty. The dialog
    // stays open with the focus on the reason.
    if (cmb_Reason->currentText().simplified().isEmpty()) {
        ShowDlg(0, u"خطا"_s, u"دلیل باطل شدن برگه را بنویسید."_s);
        cmb_Reason->setFocus();
        return;
    }
    QDialog::accept();
}

bool Tfrm_SpoiledLeaf::ask(const QString &print, QString &reason, QString &serial)
{
    lbl_Print->setText(print);
    // The fields are reset on every call, so an earlier answer never carries over into the next
    // leaf.
    cmb_Reason->setCurrentIndex(0);
    edt_Serial->clear();
    cmb_Reason->setFocus();
    // On cancel, reason and serial are left as the caller passed them.
    if (exec() != QDialog::Accepted)
        return false;
    // The reason is returned in the same simplified form that accept checked. The serial may be
    // empty.
    reason = cmb_Reason->currentText().simplified();
    serial = edt_Serial->text().trimmed();
    return true;
}
