/*
 * Edits a printer's stored offset in millimetres, the shift applied to what is printed on a
 * cheque, and can print a calibration page meanwhile. edit loads the stored offset into two spin
 * boxes. Each calibration click first stores the typed offset, so the page reflects it, then calls
 * the caller's printing function. On closing, the typed offset is kept on OK and the earlier one
 * restored otherwise, so a calibration never leaves a cancelled value stored.
 */
#include "windows/dialogs/frm_printeroffset.h"

#include "data/apperror.h"

#include "domain/printing/printerchoice.h"
#include "windows/dialogs/frm_dlg.h"
#include "windows/formstyle.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// A signed offset from -50 to 50 millimetres in steps of 0.1, shown with one decimal.
QDoubleSpinBox *millimetres(QWidget *parent, const QString &name)
{
    auto *edit = new QDoubleSpinBox(parent);
    edit->setObjectName(name);
    edit->setRange(-50, 50);
    edit->setDecimals(1);
    edit->setSingleStep(0.1);
    edit->setLayoutDirection(Qt::LeftToRight); // a signed number reads left to right
    // ASCII digits and a point, as on the cheque, whatever the system's
    // language: a Persian Windows would show and expect its own digits.
    edit->setLocale(QLocale::c());
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

} // namespace

// Laid out by Qt layouts, 420 wide and as tall as its contents need.
Tfrm_PrinterOffset::Tfrm_PrinterOffset(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    SetUpForm(this, u"frm_PrinterOffset"_s);
    setWindowTitle(u"جابجایی چاپگر"_s);

    lbl_Printer = new QLabel(this);
    lbl_Printer->setObjectName(u"lbl_Printer"_s);
    lbl_Printer->setTextFormat(Qt::PlainText);
    lbl_Printer->setWordWrap(true);
    edt_OffsetX = millimetres(this, u"edt_OffsetX"_s);
    edt_OffsetY = millimetres(this, u"edt_OffsetY"_s);
    auto *hint = new QLabel(u"اگر متن ها روی چک جلوتر از جای خود چاپ می شوند، جابجایی را به همان اندازه "
                            u"با علامت منفی وارد کنید. راست و پایین مثبت است."_s, this);
    hint->setWordWrap(true);
    lbl_Calibrated = new QLabel(this);
    lbl_Calibrated->setObjectName(u"lbl_Calibrated"_s);
    lbl_Calibrated->setTextFormat(Qt::PlainText);
    lbl_Calibrated->setWordWrap(true);
    btn_Calibrate = new QPushButton(u"چاپ صفحه اندازه گیری"_s, this);
    btn_Calibrate->setObjectName(u"btn_Calibrate"_s);
    btn_Ok = new QPushButton(u"تائید"_s, this);
    btn_Ok->setObjectName(u"btn_Ok"_s);
    btn_Ok->setDefault(true);
    btn_Cancel = new QPushButton(u"انصراف"_s, this);
    btn_Cancel->setObjectName(u"btn_Cancel"_s);
    connect(btn_Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(u"افقی، میلیمتر (به راست):"_s, edt_OffsetX);
    form->addRow(u"عمودی، میلیمتر (به پایین):"_s, edt_OffsetY);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btn_Calibrate);
    buttons->addStretch();
    buttons->addWidget(btn_Ok);
    buttons->addWidget(btn_Cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbl_Printer);
    layout->addLayout(form);
    layout->addWidget(hint);
    layout->addWidget(lbl_Calibrated);
    layout->addLayout(buttons);
    resize(420, sizeHint().height());
}

// The offset as typed now, x to the right and y downward.
QPointF Tfrm_PrinterOffset::typed() const
{
    return {edt_OffsetX->value(), edt_OffsetY->value()};
}

bool Tfrm_PrinterOffset::edit(const QString &printer, const std::function<bool()> &calibrate)
{
    // Kept to restore on cancel, since calibrating stores the typed offset.
    const QPointF before = PrinterChoice::offset(printer);
    lbl_Printer->setText(u"چاپگر: "_s + Isolated(printer));
    edt_OffsetX->setValue(before.x());
    edt_OffsetY->setValue(before.y());
    lbl_Calibrated->clear();
    // Counts the pages sent during this one call, starting from 0 each time.
    int pages = 0;
    // Captures this call's locals by reference, so the connection must not outlive the call.
    const QMetaObject::Connection printing = connect(btn_Calibrate, &QPushButton::clicked, this, [&] {
        // The page shows, and is moved by, the offset as it is typed now.
        PrinterChoice::setOffset(printer, typed());
        try {
            // A false return means the printer refused the page; the count and the text stay as
            // they were.
            if (!calibrate()) {
                ShowDlg(0, u"خطا"_s, u"صفحه اندازه گیری چاپ نشد: چاپگر «%1» آن را نپذیرفت."_s.arg(Isolated(printer)));
                return;
            }
        } catch (const AppError &e) {
            ShowDlg(0, u"خطا"_s, u"صفحه اندازه گیری چاپ نشد. "_s + e.message());
            return;
        }
        // A page of its own on every click: each one said.
        ++pages;
        // The first page gives the singular sentence; from the second on, the count is given.
        lbl_Calibrated->setText(pages == 1
            ? u"صفحه اندازه‌گیری به چاپگر «%1» داده شد."_s.arg(Isolated(printer))
            : u"صفحه اندازه‌گیری %1 بار به چاپگر «%2» داده شد."_s.arg(pages).arg(Isolated(printer)));
        // The line wraps: the window grows to show it whole.
        resize(width(), std::max(height(), sizeHint().height()));
    });
    // exec blocks while calibration clicks run the handler above.
    const bool kept = exec() == QDialog::Accepted;
    // Disconnected before the locals go away; otherwise a later click would use them, and each
    // call would add another handler.
    disconnect(printing);
    // Writes the offset either way: the typed one on OK, the earlier one otherwise, undoing any
    // value a calibration stored.
    PrinterChoice::setOffset(printer, kept ? typed() : before);
    return kept;
}
