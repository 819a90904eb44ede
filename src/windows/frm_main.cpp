#include "windows/frm_main.h"

#include "data/paths.h"
#include "domain/cheques/chequelistmodel.h"
#include "domain/cheques/search.h"
#include "domain/preparation.h"
#include "domain/printing/printregister.h"
#include "domain/printing/registerbook.h"
#include "windows/dialogs/errorreport.h"
#include "windows/dialogs/frm_dlg.h"
#include "windows/dialogs/frm_splash.h"
#include "windows/formstyle.h"
#include "windows/widgets/keycodes.h"
#include "windows/widgets/celldelegate.h"
#include "windows/widgets/maskededit.h"
#include "windows/widgets/maskedentry.h"
#include "windows/widgets/placed.h"
#include "wording/amounts.h"
#include "wording/conversions.h"
#include "wording/persianorder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

Tfrm_main *frm_main = nullptr;


Tfrm_main::Tfrm_main(const ProgramFolders &folders, QWidget *parent, const ConnectingNotice &connecting, List list)
    : QWidget(parent), m_folders(folders)
{
    buildControls();
    FormCreate(connecting, list);
}

void Tfrm_main::openListLater()
{
    if (!m_listHeldBack)
        return;
    m_listHeldBack = false;
    if (Con.isOpen())
        openListAndFilters();
}

Tfrm_main::~Tfrm_main()
{
    // The grid's model reads the list, a member that goes before the
    // window's children do.
    DBGrid1->setModel(nullptr);
    delete m_model;
}

void Tfrm_main::buildControls()
{
    SetUpForm(this, u"frm_main"_s);
    setWindowTitle(u"چاپ چک: ویرایش 7"_s);
    // Opens at its designed size, which is also its least; larger, the grid
    // shows more cheques.
    resize(735, 430);
    setMinimumSize(735, 430);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);

    GroupBox1 = Placed<QGroupBox>(this, u"GroupBox1"_s, {8, 8, 719, 414});
    GroupBox1->setTitle(u"لیست چک ها"_s);
    QWidget *box = GroupBox1;

    // Each check box lies under the entry field of its row, which covers the
    // left part of it: created first, so the field stays on top.
    chk_shoomarehch = PlacedCheckBox(box, u"chk_shoomarehch"_s, u"شماره چک"_s, {497, 21, 194, 17});
    chk_bank = PlacedCheckBox(box, u"chk_bank"_s, u"بانک"_s, {497, 48, 163, 17});
    chk_shhesab = PlacedCheckBox(box, u"chk_shhesab"_s, u"شماره حساب"_s, {497, 75, 208, 17});
    chk_esmcode = PlacedCheckBox(box, u"chk_esmcode"_s, u"نام شخص"_s, {232, 21, 191, 17});
    chk_status = PlacedCheckBox(box, u"chk_status"_s, u"وضعیت"_s, {232, 48, 179, 17});
    chk_mablaghch = PlacedCheckBox(box, u"chk_mablaghch"_s, u"مبلغ"_s, {232, 75, 233, 17});
    chk_sharh = PlacedCheckBox(box, u"chk_sharh"_s, u"شرح"_s, {252, 102, 413, 17});

    edt_shoomarehch = Placed<QLineEdit>(box, u"edt_shoomarehch"_s, {497, 21, 121, 21});
    cmb_bank = Placed<QComboBox>(box, u"cmb_bank"_s, {497, 48, 121, 21});
    cmb_shhesab = Placed<QComboBox>(box, u"cmb_shhesab"_s, {497, 75, 121, 21});
    cmb_esmcode = Placed<QComboBox>(box, u"cmb_esmcode"_s, {232, 21, 121, 21});
    for (QComboBox *combo : {cmb_bank, cmb_shhesab, cmb_esmcode}) {
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
    }

    cmb_status = Placed<QComboBox>(box, u"cmb_status"_s, {232, 48, 121, 21});
    cmb_status->addItems({u"حواله"_s, u"خرج شده"_s, u"پاس نشده"_s, u"به حساب گذاشته شده"_s,
                          u"پاس نقدی"_s, u"پاس شده"_s, u"باطل شده"_s});
    cmb_status->setCurrentIndex(2);

    edt_mablaghch = Placed<MaskedEdit>(box, u"edt_mablaghch"_s, {232, 75, 121, 21});
    // Amounts read from left to right, whatever the window's direction.
    edt_mablaghch->setLayoutDirection(Qt::LeftToRight);
    edt_mablaghch->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(edt_mablaghch, &MaskedEdit::keyDown, this, [this](int key) {
        LineEditBox edit(edt_mablaghch);
        HandleAmountKey(edit, key, u',');
    });
    cmb_relation = Placed<QComboBox>(box, u"cmb_relation"_s, {353, 75, 70, 21});
    cmb_relation->addItems({u"برابر"_s, u"بیشتر از"_s, u"کمتر از"_s});
    cmb_relation->setCurrentIndex(0);

    edt_sharh = Placed<QLineEdit>(box, u"edt_sharh"_s, {232, 102, 386, 21});
    // A typed name stays as typed ("زهرا" must not become "زهرا حسینی" and
    // find one cheque of three): the lists' values are offered, not written in.
    for (QComboBox *list : {cmb_bank, cmb_shhesab, cmb_esmcode}) {
        if (list->completer())
            list->completer()->setCompletionMode(QCompleter::PopupCompletion);
    }
    // Longer than any column searched: a pasted page of text had made a
    // pattern the database refuses, and the list was emptied.
    for (QLineEdit *edit : {edt_shoomarehch, edt_sharh, cmb_bank->lineEdit(), cmb_shhesab->lineEdit(),
                            cmb_esmcode->lineEdit()})
        edit->setMaxLength(kMostFilterLength);

    for (QWidget *field : std::initializer_list<QWidget *>{
             edt_shoomarehch, cmb_bank, cmb_shhesab, cmb_esmcode, cmb_status, edt_mablaghch,
             cmb_relation, edt_sharh}) {
        field->setEnabled(false);
    }
    box->installEventFilter(this);
    wireFilter(chk_shoomarehch, {edt_shoomarehch});
    wireFilter(chk_bank, {cmb_bank});
    // A bank chosen: its accounts are offered first.
    connect(cmb_bank, &QComboBox::currentTextChanged, this, &Tfrm_main::offerAccountsOfBank);
    connect(chk_bank, &QCheckBox::toggled, this, &Tfrm_main::offerAccountsOfBank);
    wireFilter(chk_shhesab, {cmb_shhesab});
    wireFilter(chk_sharh, {edt_sharh});
    wireFilter(chk_esmcode, {cmb_esmcode});
    wireFilter(chk_status, {cmb_status});
    wireFilter(chk_mablaghch, {edt_mablaghch, cmb_relation});

    btn_Print = Placed<QPushButton>(box, u"btn_Print"_s, {12, 82, 104, 41});
    btn_Print->setText(u"چاپ"_s);
    btn_Print->setIcon(QIcon(u":/buttons/print.png"_s));
    btn_Print->setIconSize({24, 24});
    BitBtn2 = Placed<QPushButton>(box, u"BitBtn2"_s, {122, 81, 104, 41});
    BitBtn2->setText(u"جستجو"_s);
    BitBtn2->setIcon(QIcon(u":/buttons/search.png"_s));
    BitBtn2->setIconSize({24, 24});
    btn_Register = Placed<QPushButton>(box, u"btn_Register"_s, {12, 36, 104, 41});
    btn_Register->setText(u"دفتر چاپ"_s);
    btn_Register->setIcon(QIcon(u":/buttons/register.png"_s));
    btn_Register->setIconSize({24, 24});
    btn_Register->setToolTip(u"چک‌های چاپ‌شده و برگه‌های باطل (Ctrl+L)"_s);

    Label1 = Placed<QLabel>(box, u"Label1"_s, {252, 131, 257, 16});
    Label1->setText(u"برای مرتب سازی بر روی عنواین کلیک کنید"_s);
    Label1->setFont(PixelFont(u"Tahoma"_s, 13, true));
    QPalette purple = Label1->palette();
    purple.setColor(QPalette::WindowText, QColor(128, 0, 128));
    Label1->setPalette(purple);
    // Sized to its text and anchored at its right edge, where it is read from.
    const int labelRight = Label1->geometry().right();
    Label1->adjustSize();
    Label1->move(labelRight - Label1->width() + 1, Label1->y());

    DBGrid1 = Placed<QTableView>(box, u"DBGrid1"_s, {12, 153, 695, 232});
    // Several cheques, with Ctrl and Shift, are printed together.
    SetUpListGrid(DBGrid1, QAbstractItemView::ExtendedSelection);
    DBGrid1->horizontalHeader()->setMinimumSectionSize(8);
    DBGrid1->horizontalHeader()->setSectionsMovable(true);
    m_model = new ChequeListModel(Checkk, this);
    DBGrid1->setModel(m_model);
    Checkk.setRequiredFields(CheckkColumns());
    // More than a maximised window shows; the rest is read while it is idle.
    Checkk.setFirstBlock(500);
    connect(m_model, &ChequeListModel::listRead, this, &Tfrm_main::listChanged);
    connect(m_model, &ChequeListModel::readFailed, this, [this](const QString &error) {
        showCount();
        ReportError(u"فهرست چک ها تا پایان خوانده نشد.\n"_s + error);
    });
    setGridColumns(DefaultGridColumns());

    QHeaderView *titles = DBGrid1->horizontalHeader();
    titles->setSortIndicatorShown(true);
    titles->setSortIndicator(-1, Qt::AscendingOrder); // no order until a title is clicked

    // The grid gives up its last 16 pixels to the line under it.
    lbl_Count = Placed<QLabel>(box, u"lbl_Count"_s, {12, 387, 695, 16});
    lbl_Count->setTextFormat(Qt::RichText);
    lbl_Count->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);

    // Row by row from the right; the buttons after the filters they act
    // on, the grid last. An editable list's own edit takes its place.
    m_tabOrder = {chk_shoomarehch, edt_shoomarehch, chk_esmcode, cmb_esmcode, chk_bank, cmb_bank, chk_status,
                 cmb_status, chk_shhesab, cmb_shhesab, chk_mablaghch, cmb_relation, edt_mablaghch, chk_sharh,
                 edt_sharh, BitBtn2, btn_Register, btn_Print, DBGrid1};

    for (QWidget *control : std::initializer_list<QWidget *>{
             chk_shoomarehch, chk_bank, chk_shhesab, chk_esmcode, chk_status, chk_mablaghch, chk_sharh,
             edt_shoomarehch, cmb_bank, cmb_shhesab, cmb_esmcode, cmb_status, edt_mablaghch, cmb_relation,
             edt_sharh, Label1}) {
        m_fromRight.append({control, control->pos()});
    }

    DBGrid1->installEventFilter(this);
    lbl_NotConnected = new QLabel(DBGrid1->viewport());
    lbl_NotConnected->setObjectName(u"lbl_NotConnected"_s);
    lbl_NotConnected->setTextFormat(Qt::RichText);
    lbl_NotConnected->setAlignment(Qt::AlignCenter);
    // The driver's words can be copied for whoever looks after the server.
    lbl_NotConnected->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lbl_NotConnected->setWordWrap(true);
    lbl_NotConnected->setStyleSheet(u"color: #a00000;"_s);
    lbl_NotConnected->hide();
    // Enter on a focused button presses it, as Space does.
    btn_Print->setAutoDefault(true);
    BitBtn2->setAutoDefault(true);
    btn_Register->setAutoDefault(true);
    connect(btn_Print, &QPushButton::clicked, this, &Tfrm_main::btn_PrintClick);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrm_main::BitBtn2Click);
    connect(btn_Register, &QPushButton::clicked, this, &Tfrm_main::btn_RegisterClick);
    auto *registerKey = new QAction(this);
    registerKey->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    registerKey->setShortcutContext(Qt::WindowShortcut);
    connect(registerKey, &QAction::triggered, this, &Tfrm_main::btn_RegisterClick);
    addAction(registerKey);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &Tfrm_main::DBGrid1TitleClick);
    // A column the user narrows below what it was given gives that up.
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (!m_spreading && column < m_spread.size())
            m_spread[column] = size - ownWidth(column);
    });

    // The print button starts with the focus.
    btn_Print->setFocus();
}

void Tfrm_main::wireFilter(QCheckBox *box, std::initializer_list<QWidget *> fields)
{
    const QList<QWidget *> targets(fields);
    for (QWidget *field : targets) {
        m_filterOf.insert(field, box);
        // Enter in a filter field searches, as the search button does.
        field->installEventFilter(this);
        if (auto *combo = qobject_cast<QComboBox *>(field); combo && combo->lineEdit())
            combo->lineEdit()->installEventFilter(this);
    }
    connect(box, &QCheckBox::toggled, this, [targets](bool ticked) {
        // Nothing is cleared: a text left in an unticked field is used again.
        for (QWidget *field : targets)
            field->setEnabled(ticked);
        if (ticked)
            targets.first()->setFocus();
    });
}

QList<GridColumn> Tfrm_main::gridColumns() const
{
    const QHeaderView *header = DBGrid1->horizontalHeader();
    const QList<GridColumn> &logical = m_model->columns();
    QList<GridColumn> shown;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int index = header->logicalIndex(visual);
        GridColumn column = logical[index];
        column.visible = !header->isSectionHidden(index);
        if (column.visible)
            column.width = ownWidth(index);
        shown.append(column);
    }
    return shown;
}

void Tfrm_main::setGridColumns(const QList<GridColumn> &columns)
{
    // The list keeps what the grid shows, and the code the print needs.
    QStringList kept{u"code"_s};
    for (const GridColumn &column : columns)
        kept << (column.field.compare(u"Amount"_s, Qt::CaseInsensitive) == 0 ? u"mablaghch"_s : column.field);
    Checkk.setKeptFields(kept, {u"mablaghch"_s});
    QHeaderView *header = DBGrid1->horizontalHeader();
    m_model->setColumns(columns);
    // The model's order is the display order: undo any earlier moves.
    for (int logical = 0; logical < header->count(); ++logical)
        header->moveSection(header->visualIndex(logical), logical);
    m_spread = QList<int>(columns.size(), 0);
    for (int i = 0; i < columns.size(); ++i) {
        header->resizeSection(i, columns[i].width);
        header->setSectionHidden(i, !columns[i].visible);
    }
    spreadColumns();
}

void Tfrm_main::spreadColumns()
{
    QHeaderView *header = DBGrid1->horizontalHeader();
    QList<GridColumn> own = m_model->columns();
    if (m_spread.size() != own.size())
        return;
    for (int i = 0; i < own.size(); ++i) {
        own[i].visible = !header->isSectionHidden(i);
        own[i].width = ownWidth(i);
    }
    // Room for the vertical scroll bar is kept whether it shows or not, so
    // that its coming does not bring a horizontal one.
    const int room = DBGrid1->contentsRect().width()
        - DBGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, DBGrid1);
    m_spread = SpreadRoom(own, room);
    const QScopedValueRollback spreading(m_spreading, true);
    for (int i = 0; i < own.size(); ++i) {
        if (own[i].visible && header->sectionSize(i) != own[i].width + m_spread[i])
            header->resizeSection(i, own[i].width + m_spread[i]);
    }
}

int Tfrm_main::ownWidth(int column) const
{
    // A column the user narrowed below what it was given gives that up
    // first; it never comes out narrower than a column can be.
    const QHeaderView *header = DBGrid1->horizontalHeader();
    return std::max(header->minimumSectionSize(), header->sectionSize(column) - m_spread.value(column));
}

QSize Tfrm_main::openingSize() const
{
    int columns = 0;
    for (const GridColumn &column : gridColumns()) {
        if (column.visible)
            columns += column.width;
    }
    const int grid = columns + 2 * DBGrid1->frameWidth()
        + DBGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, DBGrid1);
    // Twenty rows or so under the filters.
    return {735 + std::max(0, grid - 695), 560};
}

void Tfrm_main::FormCreate(const ConnectingNotice &connecting, List list)
{
    // 1. The column layout; any failure leaves the columns as designed.
    QList<GridColumn> columns = DefaultGridColumns();
    if (LoadColumnLayout(m_folders.exeDir, columns, &m_startState))
        setGridColumns(WithEveryColumn(columns));
    {
        QSize size = (m_startState.size.isValid() ? m_startState.size : openingSize()).expandedTo(minimumSize());
        if (const QScreen *on = screen())
            size = size.boundedTo(on->availableGeometry().size()).expandedTo(minimumSize());
        resize(size);
        placeControls(); // a hidden window hears of its size only when shown
    }

    // 2. The connection settings.
    const QString settingsFile = m_folders.parentDir + u"Database.txt"_s;
    std::optional<QString> settings;
    try {
        settings = ReadFirstLine(settingsFile);
    } catch (const AppError &e) {
        ReportError(e.message());
        showNotConnected(ExplainUnreadableSettings(settingsFile, e.message()));
        return; // not connected for this run
    }
    const bool settingsRead = settings && !settings->isEmpty();
    const QString connectionString = settingsRead ? *settings : FallbackConnectionString(m_folders.exeDir);

    // 3. and 4. Connect and prepare; no message box, but an empty list must
    // not pass for a database without cheques.
    Con.close();
    Con.setConnectionString(connectionString);
    if (connecting && Con.isOdbc())
        connecting(ConnectingLine(connectionString));
    try {
        Con.open();
        PrepareDatabase();
        if (m_ended)
            return;
    } catch (const ConnectionError &e) {
        showNotConnected(ExplainNotConnected(e, connectionString, settingsFile, settingsRead));
    } catch (const AppError &e) {
        if (!Con.isOpen()) {
            showNotConnected(ExplainNotConnected(ConnectionError(e.message(), ConnectFailure::Other), connectionString,
                                                 settingsFile, settingsRead));
        }
    }

    // 5. The list and the filter lists. Held back, the list waits for the
    // windows made after this one: until its last row is read its result
    // holds the connection, and the first of them to read would read all
    // of a million rows first.
    if (list == List::Later)
        m_listHeldBack = true;
    else if (Con.isOpen())
        openListAndFilters();
}

QStringList Tfrm_main::CheckkColumns()
{
    return {u"code"_s, u"fakcode"_s, u"faknum"_s, u"esmcode"_s, u"kind"_s, u"shoomarehch"_s,
            u"bank"_s, u"tarikh"_s, u"sharh"_s, u"shhesab"_s, u"mablaghch"_s, u"tarikhvoorod"_s,
            u"bankhesab"_s, u"status"_s, u"ashkhas_table"_s, u"f_ashkhas_table"_s, u"kfakcode"_s};
}

void Tfrm_main::PrepareDatabase()
{
    QString templatesFailure;
    if (::PrepareDatabase(q, m_folders.exeDir, &templatesFailure) == PrepareOutcome::ForeignDatabase) {
        ShowDlg(0, u"خطا"_s, u"پایگاه داده مربوط به نرم افزار حسابداری شرکت زرول نمی باشد"_s);
        m_ended = true;
        return;
    }
    // Cheques can be looked at, but none printed: said once, with why.
    if (!templatesFailure.isEmpty()) {
        ShowDlg(3, u"هشدار"_s,
                u"فرم‌های چک در پایگاه داده ساخته نشد، پس هیچ چکی چاپ نمی شود. شاید پایگاه داده فقط‌خواندنی است "
                u"یا جای خالی دیسک تمام شده است؛ پس از رفع آن، برنامه را دوباره باز کنید.\n"_s
                    + templatesFailure);
    }
}

void Tfrm_main::openListAndFilters()
{
    // The filters' lists first: once the list's first rows are in, its
    // result holds the connection until the last row is read.
    QString failure;
    try {
        fillFilterLists();
    } catch (const AppError &e) {
        failure = e.message();
    }
    try {
        Checkk.close();
        Checkk.setText({ListStatement()});
        Checkk.open();
        listOpened();
    } catch (const AppError &e) {
        m_model->reload();
        showCount();
        // Nothing to filter in a list that does not open.
        for (QComboBox *combo : {cmb_bank, cmb_shhesab, cmb_esmcode})
            combo->clear();
        m_allAccounts.clear();
        m_accountsOfBank.clear();
        failure = e.message();
    }
    // What failed first, in Persian; the driver's own words after it.
    if (!failure.isEmpty())
        ReportError(u"فهرست چک ها یا فهرست های جستجو باز نشد.\n"_s + failure);
}

void Tfrm_main::fillFilterLists()
{
    const std::pair<QComboBox *, QString> lists[] = {
        {cmb_bank, u"Select Distinct([Bank]) from [Checkk]"_s},
        {cmb_shhesab, u"Select Distinct([shhesab]) from [Checkk]"_s},
        {cmb_esmcode, u"Select Distinct([esmcode]) from [Checkk]"_s},
    };
    for (const auto &[combo, statement] : lists) {
        FillComboFromQuery(q, statement, 0, combo);
        // Found by eye in Persian order, whatever order the database has.
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        std::stable_sort(items.begin(), items.end(),
                         [](const QString &a, const QString &b) { return PersianLess(a, b); });
        combo->clear();
        combo->addItems(items);
        // Rows with room for the dots and marks above and below the letters.
        const QSize row(0, combo->fontMetrics().height() * 3 / 2);
        for (int i = 0; i < combo->count(); ++i)
            combo->setItemData(i, row, Qt::SizeHintRole);
        combo->setCurrentIndex(-1);
    }
    m_allAccounts.clear();
    for (int i = 0; i < cmb_shhesab->count(); ++i)
        m_allAccounts << cmb_shhesab->itemText(i);
    m_accountsOfBank.clear();
    try {
        q.select({u"Select Distinct [bank], [shhesab] from [Checkk]"_s});
        for (q.first(); !q.eof(); q.next())
            m_accountsOfBank[q.asString(u"bank"_s)] << q.asString(u"shhesab"_s);
        q.close();
    } catch (const AppError &) {
        m_accountsOfBank.clear(); // the accounts are offered as they are
    }
    offerAccountsOfBank();
}

void Tfrm_main::offerAccountsOfBank()
{
    const QString bank = chk_bank->isChecked() ? cmb_bank->currentText().trimmed() : QString();
    QStringList first, rest;
    for (const QString &account : std::as_const(m_allAccounts)) {
        bool ofBank = false;
        if (!bank.isEmpty()) {
            for (auto it = m_accountsOfBank.cbegin(); it != m_accountsOfBank.cend() && !ofBank; ++it)
                ofBank = it.key().contains(bank, Qt::CaseInsensitive) && it.value().contains(account);
        }
        (ofBank ? first : rest) << account;
    }
    const QStringList offered = first + rest;
    QStringList now;
    for (int i = 0; i < cmb_shhesab->count(); ++i)
        now << cmb_shhesab->itemText(i);
    if (now == offered)
        return;
    const QString typed = cmb_shhesab->currentText();
    const QVariant row = cmb_shhesab->count() > 0 ? cmb_shhesab->itemData(0, Qt::SizeHintRole) : QVariant();
    QSignalBlocker quiet(cmb_shhesab);
    cmb_shhesab->clear();
    cmb_shhesab->addItems(offered);
    for (int i = 0; i < cmb_shhesab->count(); ++i)
        cmb_shhesab->setItemData(i, row, Qt::SizeHintRole);
    cmb_shhesab->setCurrentIndex(-1);
    cmb_shhesab->setEditText(typed);
}

void Tfrm_main::listOpened()
{
    m_model->reload();
    selectFirstRow();
    // The register is read once the list is (it would read the list to its
    // end first); until then the line under the grid says it is reading.
    if (m_model->isReading())
        showCount();
    else
        listChanged();
}

void Tfrm_main::selectFirstRow()
{
    if (m_model->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_model->index(0, DBGrid1->horizontalHeader()->logicalIndex(0)));
}

void Tfrm_main::listChanged()
{
    // A register that cannot be read marks nothing; the print itself asks
    // the register again and says so.
    try {
        m_model->setPrinted(Con.isOpen() ? PrintedCodes(q) : QSet<qint64>());
    } catch (const AppError &) {
        m_model->setPrinted({});
    }
    try {
        m_model->setSpoiled(Con.isOpen() ? SpoiledCodes(q) : QSet<qint64>());
    } catch (const AppError &) {
        m_model->setSpoiled({});
    }
    showCount();
}

void Tfrm_main::showCount()
{
    if (!Checkk.isOpen()) {
        lbl_Count->clear();
        return;
    }
    if (m_model->isReading()) {
        // Counted and totalled once the last row is in.
        lbl_Count->setText(u"%1 چک تا کنون؛ ادامه فهرست در حال خواندن است…"_s.arg(Checkk.rowsRead()).toHtmlEscaped());
        return;
    }
    const int count = Checkk.rowsRead();
    int printed = 0;
    int spoiled = 0;
    for (int row = 0; row < count; ++row) {
        spoiled += m_model->isSpoiled(row);
        printed += m_model->isPrinted(row) && !m_model->isSpoiled(row);
    }
    // The printed ones named in their rows' tint, which says what it means.
    QString text = u"%1 چک"_s.arg(count).toHtmlEscaped();
    if (printed > 0) {
        text += u" (<span style=\"background-color:%1\">%2 چاپ شده</span>)"_s.arg(
            PrintedRowColour().name()).arg(printed);
    }
    if (spoiled > 0) {
        text += u" (<span style=\"background-color:%1\">%2 برگهٔ باطل</span>)"_s.arg(
            SpoiledRowColour().name()).arg(spoiled);
    }
    if (Checkk.fieldIndex(u"mablaghch"_s) >= 0)
        text += u"، جمع مبلغ %1 ریال"_s.arg(AmountForReading(Checkk.sum(u"mablaghch"_s)));
    lbl_Count->setText(text);
}

void Tfrm_main::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeControls();
}

void Tfrm_main::placeControls()
{
    const int wider = std::max(0, width() - 735);
    const int taller = std::max(0, height() - 430);
    GroupBox1->setGeometry(8, 8, 719 + wider, 414 + taller);
    for (const auto &[control, designed] : std::as_const(m_fromRight))
        control->move(designed.x() + wider, designed.y());
    DBGrid1->setGeometry(12, 153, 695 + wider, 232 + taller);
    lbl_Count->setGeometry(12, 387 + taller, 695 + wider, 16);
    spreadColumns();
    if (lbl_NotConnected && lbl_NotConnected->isVisible())
        lbl_NotConnected->setGeometry(DBGrid1->viewport()->rect().adjusted(16, 16, -16, -16));
}

WindowState Tfrm_main::keptWindowState() const
{
    const bool maximized = isMaximized();
    return {maximized ? normalGeometry().size() : size(), maximized};
}

bool Tfrm_main::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) { // DBGrid1KeyDown
        const int key = PlatformKeyCode(*static_cast<QKeyEvent *>(event));
        if (key == 13 || key == 32) {
            btn_PrintClick();
            return true;
        }
    }
    if (watched == GroupBox1 && event->type() == QEvent::MouseButtonPress)
        return tickFilterUnder(static_cast<QMouseEvent *>(event)->position().toPoint());
    if (event->type() == QEvent::KeyPress && watched != DBGrid1) {
        auto *field = qobject_cast<QWidget *>(watched);
        if (field && !m_filterOf.contains(field) && field->parentWidget() && m_filterOf.contains(field->parentWidget()))
            field = field->parentWidget(); // an editable list's own edit
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (m_filterOf.contains(field) && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            BitBtn2Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool Tfrm_main::tickFilterUnder(const QPoint &inGroupBox)
{
    // A field left unticked takes no clicks: the press reaches the box.
    for (auto it = m_filterOf.cbegin(); it != m_filterOf.cend(); ++it) {
        QWidget *field = it.key();
        if (field->isEnabled() || !field->geometry().contains(inGroupBox))
            continue;
        it.value()->setChecked(true);
        field->setFocus(Qt::MouseFocusReason);
        return true;
    }
    return false;
}

void Tfrm_main::BitBtn2Click()
{
    ChequeSearch search;
    if (chk_shoomarehch->isChecked())
        search.number = edt_shoomarehch->text();
    if (chk_bank->isChecked())
        search.bank = cmb_bank->currentText();
    if (chk_shhesab->isChecked())
        search.account = cmb_shhesab->currentText();
    if (chk_sharh->isChecked())
        search.description = edt_sharh->text();
    if (chk_esmcode->isChecked())
        search.person = cmb_esmcode->currentText();
    if (chk_status->isChecked())
        search.status = cmb_status->currentText();
    if (chk_mablaghch->isChecked()) {
        if (QString(edt_mablaghch->text()).remove(u',').trimmed().isEmpty()) {
            ShowDlg(0, u"خطا"_s, u"مبلغ را وارد کنید"_s);
            edt_mablaghch->setFocus();
            return;
        }
        search.amount = {cmb_relation->currentIndex(), edt_mablaghch->text()};
    }
    // An amount that is no number fails here, and the list stays as it is.
    const QStringList statement = SearchStatement(SearchCondition(Con.dialect(), search));

    try {
        Checkk.close();
        Checkk.setText(statement);
        Checkk.open();
    } catch (const AppError &) {
        Checkk.close();
        m_model->reload();
        showCount();
        m_sortColumn = -1;
        DBGrid1->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        ShowDlg(0, u"خطا"_s, u"ارتباط با پایگاه داده با شکست مواجه گردید"_s);
        return;
    }
    // The rows come in the database's order: no sort is shown.
    m_sortColumn = -1;
    DBGrid1->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    listOpened();
    lbl_NotConnected->hide(); // connected again
}

void Tfrm_main::showNotConnected(const NotConnected &why)
{
    lbl_NotConnected->setText(why.html());
    lbl_NotConnected->setGeometry(DBGrid1->viewport()->rect().adjusted(16, 16, -16, -16));
    lbl_NotConnected->show();
}

void Tfrm_main::DBGrid1TitleClick(int column)
{
    const QString field = m_model->columns().value(column).field;
    const Qt::SortOrder order = column == m_sortColumn && m_sortOrder == Qt::AscendingOrder
        ? Qt::DescendingOrder
        : Qt::AscendingOrder;
    // Amounts sort as the numbers they are, not as their grouped text.
    Checkk.sort(field.compare(u"Amount"_s, Qt::CaseInsensitive) == 0 ? u"mablaghch"_s : field, order);
    m_sortColumn = column;
    m_sortOrder = order;
    m_model->reload();
    DBGrid1->horizontalHeader()->setSortIndicator(column, order);
    selectFirstRow();
}

void Tfrm_main::btn_PrintClick()
{
    if (!Con.isOpen()) {
        ShowDlg(0, u"خطا"_s, u"ارتباط با پایگاه داده برقرار نمی باشد"_s);
        return;
    }
    // A closed list (a failed search) throws here, and the list does not open.
    qint64 code = 0;
    if (Checkk.recordCount() > 0) {
        const QModelIndex current = DBGrid1->currentIndex();
        Checkk.setRecNo(current.isValid() ? current.row() : 0);
        code = Checkk.asInteger(u"code"_s);
    }
    const QList<qint64> codes = selectedCodes();
    Q_EMIT printRequested(codes.size() > 1 ? codes : QList<qint64>{code});
    listChanged(); // what was printed meanwhile is marked
}

void Tfrm_main::btn_RegisterClick()
{
    if (!Con.isOpen()) {
        ShowDlg(0, u"خطا"_s, u"ارتباط با پایگاه داده برقرار نمی باشد"_s);
        return;
    }
    Q_EMIT registerRequested();
    listChanged(); // the leaves marked spoiled meanwhile are tinted
}

QList<qint64> Tfrm_main::selectedCodes() const
{
    QList<int> rows;
    for (const QModelIndex &index : DBGrid1->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end()); // the list's order, not the order of the clicks
    QList<qint64> codes;
    const int code = Checkk.fieldIndex(u"code"_s);
    for (int row : rows)
        codes << Checkk.valueAt(row, code).toLongLong();
    return codes;
}

void Tfrm_main::setVisible(bool visible)
{
    if (visible && !m_shownBefore) {
        m_shownBefore = true;
        if (m_startState.maximized)
            setWindowState(windowState() | Qt::WindowMaximized);
        FormShow();
    }
    QWidget::setVisible(visible);
}

void Tfrm_main::FormShow()
{
    // The window appears once the splash screen has closed.
    if (m_splashOnFirstShow && frm_Splash)
        frm_Splash->ShowSplash();
}

void Tfrm_main::closeEvent(QCloseEvent *event)
{
    FormClose();
    QWidget::closeEvent(event);
}

void Tfrm_main::FormClose()
{
    // The window closes even when the layout cannot be saved: the user is
    // told, and nothing else is lost.
    try {
        SaveColumnLayout(m_folders.exeDir, gridColumns(), keptWindowState());
    } catch (const AppError &e) {
        ReportError(u"چیدمان ستون های فهرست ذخیره نشد.\n"_s + e.message());
    }
}

bool Tfrm_main::focusNextPrevChild(bool next)
{
    return FocusNextInOrder(m_tabOrder, next) || QWidget::focusNextPrevChild(next);
}
