/*
 * Runs the print register dialog: filters at the top build a RegisterFilter, the grid shows the
 * ChequeList member Register through a RegisterModel, and buttons mark a leaf spoiled or send the
 * rows shown to the default printer, a PDF or a CSV file. showRegister refreshes the name lists
 * and period days, reads once through btn_ShowClick, then runs modally. q and Register share one
 * connection, so every reread and done() first close Register and reload the model. The filter of
 * a successful read is kept in m_shown, and the report's period text comes from it. The buttons
 * follow the current row and the row count through currentRowChanged.
 */
#include "windows/frm_printregister.h"

#include "data/apperror.h"
#include "domain/printing/printerchoice.h"
#include "domain/printing/printregister.h"
#include "domain/printing/registermodel.h"
#include "domain/printing/registerreport.h"
#include "report/reportprinter.h"
#include "windows/dialogs/filechooser.h"
#include "windows/dialogs/frm_dlg.h"
#include "windows/dialogs/frm_spoiledleaf.h"
#include "windows/formstyle.h"
#include "windows/widgets/celldelegate.h"
#include "windows/widgets/dateentry.h"
#include "windows/widgets/maskededit.h"
#include "windows/widgets/maskedentry.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

Tfrm_PrintRegister *frm_PrintRegister = nullptr;

namespace {

// The date mask with no digits typed; a field holding it counts as no day, and the open end of a
// period is shown as it.
const QString kEmptyDate = u"____/__/__"_s;

QLabel *Caption(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

MaskedEdit *DateEdit(QWidget *parent, const QString &name)
{
    auto *edit = new MaskedEdit(parent);
    edit->setObjectName(name);
    // Typed and read as the year comes first: left to right.
    edit->setLayoutDirection(Qt::LeftToRight);
    edit->setAlignment(Qt::AlignCenter);
    edit->setFixedWidth(90);
    // Each key the edit reports is handed to TypeDateKey through a LineEditBox wrapper, so every
    // date field here types the same way.
    QObject::connect(edit, &MaskedEdit::keyDown, edit, [edit](int key) {
        LineEditBox box(edit);
        TypeDateKey(box, key);
    });
    return edit;
}

// The day a date field names: none for an empty field, nothing at all for
// a field that holds something else.
std::optional<QDate> TypedDay(const QString &text)
{
    // An invalid QDate inside the optional means an open end; an empty optional means text that is
    // not a date.
    if (text.isEmpty() || text == kEmptyDate)
        return QDate();
    const QDate day = DateFromSolarText(text);
    if (!day.isValid())
        return std::nullopt;
    return day;
}

} // namespace

// The query and the register list are built on the same connection, which is why the list is
// closed before q is used.
Tfrm_PrintRegister::Tfrm_PrintRegister(Connection &con, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      q(con), Register(con)
{
    buildControls();
}

Tfrm_PrintRegister::~Tfrm_PrintRegister()
{
    // The grid's model reads the list, a member that goes before the
    // window's children do.
    DBGrid1->setModel(nullptr);
    // Deleted here rather than by its parent: children go only in the base destructor, after the
    // Register member the model reads has already been destroyed.
    delete m_model;
}

void Tfrm_PrintRegister::buildControls()
{
    SetUpForm(this, u"frm_PrintRegister"_s);
    setWindowTitle(u"دفتر چاپ"_s);

    auto *filters = new QGroupBox(u"جستجو در دفتر"_s, this);
    cmb_Period = new QComboBox(filters);
    cmb_Period->setObjectName(u"cmb_Period"_s);
    // In the order of PeriodChoice.
    cmb_Period->addItems({u"همه"_s, u"امروز"_s, u"این هفته"_s, u"این ماه"_s, u"از تاریخ تا تاریخ"_s});
    edt_From = DateEdit(filters, u"edt_From"_s);
    edt_To = DateEdit(filters, u"edt_To"_s);
    cmb_User = new QComboBox(filters);
    cmb_User->setObjectName(u"cmb_User"_s);
    cmb_User->setMinimumWidth(130);
    cmb_Printer = new QComboBox(filters);
    cmb_Printer->setObjectName(u"cmb_Printer"_s);
    cmb_Printer->setMinimumWidth(160);
    edt_Number = new QLineEdit(filters);
    edt_Number->setObjectName(u"edt_Number"_s);
    edt_Number->setMaxLength(kMostChequeNumberLength);
    btn_Show = new QPushButton(QIcon(u":/buttons/search.png"_s), u"نمایش"_s, filters);
    btn_Show->setObjectName(u"btn_Show"_s);
    btn_Show->setDefault(true);

    auto *grid = new QGridLayout(filters);
    grid->addWidget(Caption(u"دوره:"_s, cmb_Period, filters), 0, 0);
    grid->addWidget(cmb_Period, 0, 1);
    grid->addWidget(Caption(u"از:"_s, edt_From, filters), 0, 2);
    grid->addWidget(edt_From, 0, 3);
    grid->addWidget(Caption(u"تا:"_s, edt_To, filters), 0, 4);
    grid->addWidget(edt_To, 0, 5);
    grid->addWidget(Caption(u"شماره چک:"_s, edt_Number, filters), 0, 6);
    grid->addWidget(edt_Number, 0, 7);
    grid->addWidget(Caption(u"کاربر:"_s, cmb_User, filters), 1, 0);
    grid->addWidget(cmb_User, 1, 1);
    grid->addWidget(Caption(u"چاپگر:"_s, cmb_Printer, filters), 1, 2);
    // The printer box spans columns 3 to 5, beneath both date fields.
    grid->addWidget(cmb_Printer, 1, 3, 1, 3);
    grid->addWidget(btn_Show, 1, 7);
    // Extra width goes to an empty column after the Show button, so the fields keep their sizes.
    grid->setColumnStretch(8, 1);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    SetUpListGrid(DBGrid1, QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    m_model = new RegisterModel(Register, this);
    DBGrid1->setModel(m_model);
    // Column c takes the width listed for it, in the model's column order.
    const QList<GridColumn> columns = RegisterModel::Columns();
    for (int c = 0; c < columns.size(); ++c)
        DBGrid1->setColumnWidth(c, columns[c].width);
    // Raised while the model reads the list in blocks, after btn_ShowClick has returned.
    connect(m_model, &ChequeListModel::readFailed, this, [](const QString &error) {
        ShowDlg(0, u"خطا"_s, u"دفتر چاپ تا پایان خوانده نشد.\n"_s + error);
    });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &Tfrm_PrintRegister::currentRowChanged);
    // A reload resets the model, which can change the rows without a row change being signalled,
    // so the buttons are updated on a reset too.
    connect(m_model, &QAbstractItemModel::modelReset, this, &Tfrm_PrintRegister::currentRowChanged);

    lbl_Totals = new QLabel(this);
    lbl_Totals->setObjectName(u"lbl_Totals"_s);
    // Totals and feedback carry printer names, user names and typed reasons; plain text keeps them
    // from being read as markup.
    lbl_Totals->setTextFormat(Qt::PlainText);
    lbl_Feedback = new QLabel(this);
    lbl_Feedback->setObjectName(u"lbl_Feedback"_s);
    lbl_Feedback->setTextFormat(Qt::PlainText);
    lbl_Feedback->setWordWrap(true);

    btn_Spoil = new QPushButton(u"باطل کردن برگه…"_s, this);
    btn_Spoil->setObjectName(u"btn_Spoil"_s);
    btn_Report = new QPushButton(QIcon(u":/buttons/print.png"_s), u"چاپ فهرست"_s, this);
    btn_Report->setObjectName(u"btn_Report"_s);
    btn_Pdf = new QPushButton(u"فهرست در PDF"_s, this);
    btn_Pdf->setObjectName(u"btn_Pdf"_s);
    btn_Csv = new QPushButton(u"خروجی CSV"_s, this);
    btn_Csv->setObjectName(u"btn_Csv"_s);
    btn_Close = new QPushButton(u"بستن"_s, this);
    btn_Close->setObjectName(u"btn_Close"_s);
    // Enter on a button presses it; elsewhere it shows the register.
    for (QPushButton *button : {btn_Spoil, btn_Report, btn_Pdf, btn_Csv, btn_Close})
        button->setAutoDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btn_Spoil);
    buttons->addStretch();
    buttons->addWidget(btn_Report);
    buttons->addWidget(btn_Pdf);
    buttons->addWidget(btn_Csv);
    buttons->addWidget(btn_Close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(filters);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(lbl_Totals);
    layout->addWidget(lbl_Feedback);
    layout->addLayout(buttons);

    // Used by focusNextPrevChild in place of the widgets' creation order.
    m_tabOrder = {cmb_Period, edt_From, edt_To, edt_Number, cmb_User, cmb_Printer, btn_Show, DBGrid1,
                  btn_Spoil, btn_Report, btn_Pdf, btn_Csv, btn_Close};

    connect(cmb_Period, &QComboBox::currentIndexChanged, this, &Tfrm_PrintRegister::periodChanged);
    connect(btn_Show, &QPushButton::clicked, this, &Tfrm_PrintRegister::btn_ShowClick);
    connect(btn_Spoil, &QPushButton::clicked, this, &Tfrm_PrintRegister::btn_SpoilClick);
    connect(btn_Report, &QPushButton::clicked, this, &Tfrm_PrintRegister::btn_ReportClick);
    connect(btn_Pdf, &QPushButton::clicked, this, &Tfrm_PrintRegister::btn_PdfClick);
    connect(btn_Csv, &QPushButton::clicked, this, &Tfrm_PrintRegister::btn_CsvClick);
    connect(btn_Close, &QPushButton::clicked, this, &QDialog::reject);

    // One spoiled-leaf dialog, made once and reused for each mark.
    m_spoiled = new Tfrm_SpoiledLeaf(this);
    // Called directly because cmb_Period already holds index 0 (All) before its signal is
    // connected; this fills and disables the date fields.
    periodChanged();
    resize(1180, 600);
}

bool Tfrm_PrintRegister::focusNextPrevChild(bool next)
{
    // The shared order is tried first; only if FocusNextInOrder declines does Qt's own order
    // apply.
    return FocusNextInOrder(m_tabOrder, next) || QDialog::focusNextPrevChild(next);
}

void Tfrm_PrintRegister::done(int result)
{
    // The rest of a long list is not read for nobody: the connection is
    // free for the others at once.
    Register.close();
    // Reloaded after each close so the model takes the closed list's state.
    m_model->reload();
    QDialog::done(result);
}

void Tfrm_PrintRegister::periodChanged()
{
    // Only the typed period lets the dates be edited; each other period shows its days read-only.
    const bool typed = cmb_Period->currentIndex() == Days;
    edt_From->setEnabled(typed);
    edt_To->setEnabled(typed);
    if (typed) {
        // An emptied field is given the bare mask so typing starts in the right places.
        if (edt_From->text().isEmpty())
            edt_From->setText(kEmptyDate);
        if (edt_To->text().isEmpty())
            edt_To->setText(kEmptyDate);
        return;
    }
    // The period's own days, to be seen and then changed.
    const RegisterFilter period = RegisterFilter::forPeriod(RegisterFilter::Period(cmb_Period->currentIndex()),
                                                            QDate::currentDate());
    edt_From->setText(period.from.isValid() ? SolarDateText(period.from.date()) : kEmptyDate);
    // The period's end is exclusive, so the field shows the day before it; for this month, an end
    // on the first of next month shows as the month's last day. An invalid end shows the empty
    // mask.
    edt_To->setText(period.to.isValid() ? SolarDateText(period.to.date().addDays(-1)) : kEmptyDate);
}

void Tfrm_PrintRegister::fillNameLists()
{
    const auto fill = [](QComboBox *combo, const QStringList &names) {
        // Index 0 is the "all" entry, so only a real name is remembered, by text.
        const QString chosen = combo->currentIndex() > 0 ? combo->currentText() : QString();
        combo->clear();
        combo->addItem(u"همه"_s);
        combo->addItems(names);
        // A name no longer listed gives findText -1, and max turns that into 0, "all"; a user
        // still listed stays chosen even if its index moved.
        combo->setCurrentIndex(std::max(0, combo->findText(chosen)));
    };
    try {
        fill(cmb_User, RegisterUsers(q));
        fill(cmb_Printer, RegisterPrinters(q));
    } catch (const AppError &) {
        // The list itself says why the register cannot be read.
    }
}

void Tfrm_PrintRegister::showRegister()
{
    // Frees the shared connection so the name lists can be read on q.
    lbl_Feedback->clear();
    Register.close();
    m_model->reload();
    fillNameLists();
    if (cmb_Period->currentIndex() != Days)
        periodChanged(); // a period of days that may have moved on since
    // Shows the dialog even when this read fails; the failure has already been told.
    btn_ShowClick();
    DBGrid1->setFocus();
    // Within a small screen.
    if (const QScreen *room = screen()) {
        // Clamped to the screen's free area less 16 by 48 pixels: on a free area of 1024×728 the
        // 1180×600 window becomes 1008×600.
        const QSize most = room->availableGeometry().size() - QSize(16, 48);
        resize(std::min(width(), most.width()), std::min(height(), most.height()));
    }
    exec();
}

std::optional<RegisterFilter> Tfrm_PrintRegister::typedFilter()
{
    const int period = cmb_Period->currentIndex();
    RegisterFilter filter;
    if (period == Days) {
        const std::optional<QDate> first = TypedDay(edt_From->text());
        const std::optional<QDate> last = TypedDay(edt_To->text());
        // From is checked before To, so only the first bad field is reported and focused.
        for (auto [day, edit] : {std::pair{first, edt_From}, std::pair{last, edt_To}}) {
            if (!day) {
                ShowDlg(0, u"خطا"_s, u"تاریخ «%1» درست نیست؛ آن را به شکل 1405/09/22 بنویسید."_s.arg(edit->text()));
                edit->setFocus();
                return std::nullopt;
            }
        }
        // Only two real days can be out of order; an open end on either side passes.
        if (first->isValid() && last->isValid() && *first > *last) {
            ShowDlg(0, u"خطا"_s, u"تاریخ آغاز پس از تاریخ پایان است."_s);
            edt_From->setFocus();
            return std::nullopt;
        }
        // first or last may be an invalid QDate here, leaving that end of the range open.
        filter = RegisterFilter::forPeriod(RegisterFilter::Period::Days, QDate::currentDate(), *first, *last);
    } else {
        filter = RegisterFilter::forPeriod(RegisterFilter::Period(period), QDate::currentDate());
    }
    // Index 0, "all", leaves the user and printer unset.
    if (cmb_User->currentIndex() > 0)
        filter.user = cmb_User->currentText();
    if (cmb_Printer->currentIndex() > 0)
        filter.printer = cmb_Printer->currentText();
    filter.chequeNumber = edt_Number->text().trimmed();
    return filter;
}

bool Tfrm_PrintRegister::btn_ShowClick()
{
    const std::optional<RegisterFilter> filter = typedFilter();
    if (!filter)
        return false;
    // The totals first: the list, read in blocks, holds the connection
    // until its last row is in.
    Register.close();
    m_model->reload();
    try {
        // An AppError from the totals, the list setup or the open lands in the catch, which leaves
        // the list closed and the totals blank.
        const RegisterTotals totals = ReadRegisterTotals(q, *filter);
        SetRegisterList(Register, *filter);
        Register.open();
        m_model->reload();
        lbl_Totals->setText(PeriodText(*filter) + u": "_s + TotalsText(totals));
    } catch (const AppError &e) {
        Register.close();
        m_model->reload();
        lbl_Totals->clear();
        ShowDlg(0, u"خطا"_s, u"دفتر چاپ خوانده نشد.\n"_s + e.message());
        return false;
    }
    // Kept only after a successful read, so the printed list's period always matches the rows in
    // the grid.
    m_shown = *filter;
    if (m_model->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_model->index(0, 0));
    return true;
}

void Tfrm_PrintRegister::currentRowChanged()
{
    const int row = DBGrid1->currentIndex().row();
    // A row with no positive log id cannot be marked spoiled.
    const bool leaf = row >= 0 && row < m_model->rowCount() && m_model->logId(row) > 0;
    btn_Spoil->setEnabled(leaf && !m_model->isSpoiledLeaf(row));
    const bool rows = m_model->rowCount() > 0;
    btn_Report->setEnabled(rows);
    btn_Pdf->setEnabled(rows);
    btn_Csv->setEnabled(rows);
}

QString Tfrm_PrintRegister::printDescription(int row) const
{
    // Finds the column by field name on each call; an unknown field gives column -1, an invalid
    // index, and so an empty text.
    const auto cell = [this, row](const QString &field) {
        const int column = [&] {
            const QList<GridColumn> columns = m_model->columns();
            for (int c = 0; c < columns.size(); ++c) {
                if (columns[c].field == field)
                    return c;
            }
            return -1;
        }();
        return m_model->index(row, column).data().toString();
    };
    return u"چک شماره %1 به مبلغ %2 ریال، چاپ %3 با چاپگر «%4» به دست «%5»"_s.arg(
        Isolated(cell(RegisterColumn::Number)), cell(u"Amount"_s), cell(RegisterColumn::Time),
        Isolated(cell(RegisterColumn::Printer)), Isolated(cell(RegisterColumn::User)));
}

void Tfrm_PrintRegister::btn_SpoilClick()
{
    const int row = DBGrid1->currentIndex().row();
    // Also reached as a public method, so the button's state is checked again here.
    if (!btn_Spoil->isEnabled() || row < 0)
        return;
    // Taken before the dialog, since the reread below replaces the rows.
    const qint64 logId = m_model->logId(row);
    QString reason;
    QString serial;
    if (!m_spoiled->ask(printDescription(row), reason, serial))
        return;
    SpoilResult result;
    try {
        result = MarkLeafSpoiled(q, logId, reason, serial);
    } catch (const AppError &e) {
        ShowDlg(0, u"خطا"_s, u"برگه باطل نشد.\n"_s + e.message());
        return;
    }
    // An existing mark is told with its own details instead of being overwritten.
    if (result.outcome == SpoilResult::AlreadyMarked)
        ShowDlg(1, u"پیام"_s, AlreadySpoiledMessage(result.mark));
    else
        lbl_Feedback->setText(u"برگهٔ این چاپ باطل شد: "_s + result.mark.reason);
    // Shown again with the mark, the same print chosen.
    if (!btn_ShowClick())
        return;
    // The printed row is found again by log id; if the filter no longer shows it, the first row
    // set by btn_ShowClick stays current.
    for (int r = 0; r < m_model->rowCount(); ++r) {
        if (m_model->logId(r) == logId) {
            DBGrid1->setCurrentIndex(m_model->index(r, 0));
            break;
        }
    }
}

void Tfrm_PrintRegister::btn_ReportClick()
{
    if (!btn_Report->isEnabled())
        return;
    // The register report goes only to the system default printer; with none, the PDF button is
    // suggested.
    const QString printer = PrinterChoice::systemDefault();
    if (printer.isEmpty()) {
        ShowDlg(0, u"خطا"_s, u"این رایانه چاپگر پیش‌فرضی ندارد؛ فهرست را در PDF ذخیره کنید."_s);
        return;
    }
    try {
        // Prints the rows already read in Register, titled by the filter they were read with; a
        // count of zero pages is told as nothing printed on that printer.
        if (PrintRegisterReport(Register, PeriodText(m_shown), PrinterNamed(printer), QDate::currentDate()) == 0) {
            ShowDlg(0, u"خطا"_s, PrinterChoice::NothingPrintedMessage(printer));
            return;
        }
    } catch (const AppError &e) {
        ShowDlg(0, u"خطا"_s, u"فهرست چاپ نشد.\n"_s + e.message());
        return;
    }
    lbl_Feedback->setText(u"فهرست به چاپگر «%1» داده شد."_s.arg(Isolated(printer)));
}

void Tfrm_PrintRegister::btn_PdfClick()
{
    if (!btn_Pdf->isEnabled())
        return;
    // The suggested name carries today's solar date with dashes for slashes, which cannot stand in
    // a file name: 1405/09/22 gives دفتر چاپ 1405-09-22.pdf.
    const QString file = ChooseFileToSave(this, u"RegisterPdfChooser"_s, u"ذخیره فهرست دفتر چاپ به صورت PDF"_s,
                                          u"PDF (*.pdf)"_s, u"pdf"_s,
                                          u"دفتر چاپ %1.pdf"_s.arg(SolarDateText(QDate::currentDate()).replace(u'/', u'-')));
    // An empty name means the chooser was cancelled.
    if (file.isEmpty())
        return;
    try {
        // A report of zero pages means the PDF file was not written.
        if (PrintRegisterReport(Register, PeriodText(m_shown), PdfPrinter(file), QDate::currentDate()) == 0) {
            ShowDlg(0, u"خطا"_s, u"پرونده «%1» نوشته نشد."_s.arg(Isolated(QDir::toNativeSeparators(file))));
            return;
        }
    } catch (const AppError &e) {
        ShowDlg(0, u"خطا"_s, u"فهرست نوشته نشد.\n"_s + e.message());
        return;
    }
    lbl_Feedback->setText(u"فهرست در «%1» ذخیره شد."_s.arg(Isolated(QDir::toNativeSeparators(file))));
}

void Tfrm_PrintRegister::btn_CsvClick()
{
    if (!btn_Csv->isEnabled())
        return;
    const QString file = ChooseFileToSave(this, u"RegisterCsvChooser"_s, u"خروجی دفتر چاپ برای حسابداری"_s,
                                          u"CSV (*.csv)"_s, u"csv"_s,
                                          u"دفتر چاپ %1.csv"_s.arg(SolarDateText(QDate::currentDate()).replace(u'/', u'-')));
    if (file.isEmpty())
        return;
    try {
        SaveRegisterCsv(Register, file);
    } catch (const AppError &e) {
        // The error's own message is shown without a heading.
        ShowDlg(0, u"خطا"_s, e.message());
        return;
    }
    lbl_Feedback->setText(u"فهرست در «%1» ذخیره شد."_s.arg(Isolated(QDir::toNativeSeparators(file))));
}
