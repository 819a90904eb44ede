#pragma once

#include "data/database.h"
#include "data/paths.h"
#include "domain/cheques/chequelist.h"
#include "domain/cheques/columnlayout.h"
#include "domain/connectionwords.h"

#include <QHash>
#include <QWidget>

#include <functional>

class ChequeListModel;
class MaskedEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The main window: the accounting package's cheques, their filters and the
// way into printing. Its creation runs start-up; closing it ends the program.
// The longest text a filter takes.
inline constexpr int kMostFilterLength = 255;

class Tfrm_main : public QWidget
{
    Q_OBJECT

public:
    // Told, before the connection is opened, a line saying where it goes,
    // when that may take a while (a server, not a file).
    using ConnectingNotice = std::function<void(const QString &line)>;

    // The list opens at once, unless `listLater`: then with openListLater,
    // once the other windows have read what they read at start-up.
    enum class List { Now, Later };
    explicit Tfrm_main(const ProgramFolders &folders, QWidget *parent = nullptr,
                       const ConnectingNotice &connecting = {}, List list = List::Now);
    ~Tfrm_main() override;
    // Opens the list held back by List::Later; nothing otherwise.
    void openListLater();

    Connection Con;
    Query q{Con};
    ChequeList Checkk{Con};

    QGroupBox *GroupBox1;
    QCheckBox *chk_shoomarehch;
    QLineEdit *edt_shoomarehch;
    QCheckBox *chk_bank;
    QComboBox *cmb_bank;
    QCheckBox *chk_shhesab;
    QComboBox *cmb_shhesab;
    QCheckBox *chk_esmcode;
    QComboBox *cmb_esmcode;
    QCheckBox *chk_status;
    QComboBox *cmb_status;
    QCheckBox *chk_mablaghch;
    MaskedEdit *edt_mablaghch;
    QComboBox *cmb_relation;
    QCheckBox *chk_sharh;
    QLineEdit *edt_sharh;
    QPushButton *btn_Print;
    QPushButton *BitBtn2;
    // «دفتر چاپ», also Ctrl+L: the cheques printed, and the leaves spoiled.
    QPushButton *btn_Register;
    QLabel *Label1;
    QTableView *DBGrid1;
    // Under the sort hint: how many cheques the list holds and their total.
    QLabel *lbl_Count = nullptr;

    const ProgramFolders &folders() const { return m_folders; }
    // True when start-up found a database that is not the accounting
    // package's: the message was shown and the program is to end.
    bool endedAtStartup() const { return m_ended; }
    // The grid's columns as they stand now, in display order.
    QList<GridColumn> gridColumns() const;
    void setGridColumns(const QList<GridColumn> &columns);
    ChequeListModel *listModel() const { return m_model; }

    static QString ListStatement() { return QStringLiteral("Select * from [Checkk]"); }
    // Every column of the accounting package's cheque table that the list
    // binds; a table without one of them is not opened.
    static QStringList CheckkColumns();
    // Over the empty list when start-up could not connect: that it is not
    // connected, and the driver's reason.
    QLabel *lbl_NotConnected = nullptr;
    // The codes of the selected cheques, in the list's order.
    QList<qint64> selectedCodes() const;

    // The splash screen comes first when the window is first shown; the
    // program asks for it, tests mostly do not.
    void setSplashOnFirstShow(bool splash) { m_splashOnFirstShow = splash; }
    void setVisible(bool visible) override;

    void btn_PrintClick();
    void BitBtn2Click();
    void btn_RegisterClick();
    // A first click sorts ascending, a second on the same title descending.
    void DBGrid1TitleClick(int column);
    // The window's size and whether it is maximised, as kept with the columns.
    WindowState keptWindowState() const;

Q_SIGNALS:
    // The print button's press: the chosen cheque's code (0 for none), or
    // the codes of the cheques selected together, in the list's order.
    void printRequested(const QList<qint64> &codes);
    // The register's window is asked for.
    void registerRequested();

protected:
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showNotConnected(const NotConnected &why);
    // Gives the grid's spare width to the columns that take it.
    void spreadColumns();
    // A column's own width: its section's, less what it was given.
    int ownWidth(int column) const;
    // The size the window opens at without a kept one: its columns shown whole.
    QSize openingSize() const;
    void FormCreate(const ConnectingNotice &connecting, List list = List::Now);
    void FormClose();
    void FormShow();
    void PrepareDatabase();
    void openListAndFilters();
    void selectFirstRow();
    // After the list changed: its count and total, and which cheques are in
    // the print register.
    void listChanged();
    void listOpened();
    void fillFilterLists();
    // The account list: the accounts of the banks the bank filter names
    // first, the others after them.
    void offerAccountsOfBank();
    void showCount();
    void placeControls();
    void buildControls();
    void wireFilter(QCheckBox *box, std::initializer_list<QWidget *> fields);
    // Ticks the filter whose field, unticked, the press landed on.
    bool tickFilterUnder(const QPoint &inGroupBox);

    ProgramFolders m_folders;
    QHash<QWidget *, QCheckBox *> m_filterOf; // each filter field's tick
    ChequeListModel *m_model = nullptr;
    // The filters and their hint keep their distance from the right edge,
    // where reading starts, when the window grows; the grid takes the room.
    QList<std::pair<QWidget *, QPoint>> m_fromRight;
    WindowState m_startState;
    // Per column of the model, the spare width it was given; a column's own
    // width, the one kept, is its section's less this.
    QList<int> m_spread;
    bool m_spreading = false; // the sections are being sized to share the room
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_ended = false;
    bool m_splashOnFirstShow = false;
    bool m_shownBefore = false;
    // The controls in the order Tab walks them.
    QList<QWidget *> m_tabOrder;
    bool m_listHeldBack = false;
    // Each bank's accounts, to offer those of the bank chosen first.
    QHash<QString, QStringList> m_accountsOfBank;
    QStringList m_allAccounts;
};

// The one main window, made at start-up.
extern Tfrm_main *frm_main;
