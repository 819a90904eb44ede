// Working in the designer: selecting an item, nudging it, typing its place
// in millimetres, choosing its colour; nothing changes that the user did not
// change; closing with changes asks.

#include "app/application.h"
#include "app/forms.h"
#include "windows/dialogs/frm_chequetitle.h"
#include "windows/dialogs/frm_dlg.h"
#include "windows/frm_chequedesign.h"
#include "windows/frm_designedchequelist.h"
#include "windows/frm_main.h"
#include "windows/frm_printcheque.h"
#include "windows/itemselection.h"
#include "windows/widgets/pagescroller.h"
#include "windows/widgets/picturebox.h"
#include "windows/widgets/reportlabel.h"
#include "windows/widgets/reportpage.h"
#include "windows/widgets/spinedit.h"

#include "common/runningprogram.h"
#include "data/apperror.h"
#include "fixtures/designerfixture.h"
#include "fixtures/listfixture.h"
#include "fixtures/printfixture.h"
#include "windows/widgets/maskededit.h"
#include "wording/amounts.h"
#include "wording/dates.h"

#include <QCheckBox>
#include <QSqlError>
#include <QColorDialog>
#include <QDoubleSpinBox>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// Every stored column of a template's items but their row ids, which a save
// makes anew.
const QString kItemRows = u"select ItemName || '|' || ItemLeft || '|' || ItemRight || '|' || ItemTop || '|' || "
                          u"ItemVisibility || '|' || ItemAlignment || '|' || ItemBidiMode || '|' || ItemFontName || "
                          u"'|' || ItemFontStyle || '|' || ItemFontSize || '|' || ItemFontColor || '|' || ItemCaption "
                          u"from ChequeItems where ChID = %1 order by ItemName"_s;

} // namespace

class TestDesigner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void keepUnchangedTakesTheStoredValues();
    void failedLoadOpensNothingToSaveOver();
    void clickSelectsAndTabWalksTheItems();
    void panelTabsInReadingOrder();
    void arrowsNudgeTheSelectedItem_data();
    void arrowsNudgeTheSelectedItem();
    void typedMillimetresAreStored();
    void sampleDateTypedInReadingOrder();
    void sampleWordsOneBlankApart();
    void untouchedTemplatesSaveAsTheyWere_data();
    void untouchedTemplatesSaveAsTheyWere();
    void chosenColourIsStored();
    void nationalIdAndPurposeShownPlacedAndSaved();
    void storedLaterItemsShowOnTheFirstLoad();
    void laterItemsStartInTheTemplatesFont();
    void closingWithChangesAsks_data();
    void closingWithChangesAsks();
    void itemOffThePageIsMarked();
    void fieldSetInThePanelIsSavedAndPrinted();
    void fieldLengthenedByDraggingIsSavedAndPrinted();
    void farAwayPlacesLoadAndSaveAsStored();
    void sameNewTitleFromTwoUsers();
    void lockedDatabaseSaysWhatWasNotSaved();
    void unreadablePictureLeavesTheItems_data();
    void unreadablePictureLeavesTheItems();
    void hugePageDrawsWhatShows_data();
    void hugePageDrawsWhatShows();

private:
    QString db() const { return m_program.folder->fallbackDatabase(); }
    QVariantList column(const QString &statement) const { return sqliteColumn(db(), statement); }
    Tfrm_ChequeDesign *shown(qint64 chequeId);

    RunningProgram m_program;
};

void TestDesigner::init()
{
    // A file another program holds is waited for as the program does, only
    // not for as long.
    ConnectionWaits waits;
    waits.busyMilliseconds = 300;
    Connection::setDefaultWaits(waits);
    m_program.start(5);
}

void TestDesigner::cleanup()
{
    m_program.stop();
}

Tfrm_ChequeDesign *TestDesigner::shown(qint64 chequeId)
{
    Tfrm_ChequeDesign *d = frm_ChequeDesign;
    d->LoadCheque(chequeId);
    d->show();
    return d;
}

// Another program writing the file while a template is opened: the load
// fails, says so, and the designer does not open on the template shown
// before, where a save would have written it over the one chosen.
void TestDesigner::failedLoadOpensNothingToSaveOver()
{
    QVERIFY(frm_ChequeDesign->LoadCheque(2));
    const QString everything = u"select group_concat(c.ChID || c.Title || ifnull(c.ImagePath, '') || i.ItemName "
                               u"|| i.ItemLeft || i.ItemTop, ';') from Cheque c join ChequeItems i on i.ChID = c.ChID"_s;
    const QVariantList before = column(everything);
    bool opened = false;
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"other program"_s);
        other.setDatabaseName(db());
        QVERIFY(other.open());
        QSqlQuery lock(other);
        QVERIFY2(lock.exec(u"BEGIN EXCLUSIVE"_s), qPrintable(lock.lastError().text()));
        DialogAnswers answers(DialogAnswers::Yes);
        const auto designer = onNextModal([](QWidget *w) { w->close(); }, u"frm_ChequeDesign"_s);
        Q_EMIT frm_DesignedChequeList->designRequested(3);
        opened = *designer;
        QCOMPARE(answers.seen().size(), 1);
        QVERIFY2(answers.seen().first().message.startsWith(u"فرم چک خوانده نشد"_s),
                 qPrintable(answers.seen().first().message));
        lock.exec(u"ROLLBACK"_s);
        lock.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase(u"other program"_s);
    QVERIFY(!opened);
    QCOMPARE(column(everything), before);
    // Once the file is free, it opens.
    QVERIFY(frm_ChequeDesign->LoadCheque(3));
}

void TestDesigner::keepUnchangedTakesTheStoredValues()
{
    TemplateItem stored;
    stored.left = 164;
    stored.right = 464;
    stored.top = 129;
    stored.fontName = u"Tahoma"_s;
    stored.fontSize = 12;
    stored.fontStyle = 16;
    TemplateItem now = stored;
    now.left = 178; // measured in a stand-in font
    now.fontName = u"DejaVu Sans"_s;
    now.fontStyle = 0;
    now.caption = u"new"_s;
    const TemplateItem untouched = KeepUnchanged(now, stored, {});
    QCOMPARE(untouched.left, 164);
    QCOMPARE(untouched.fontName, u"Tahoma"_s);
    QCOMPARE(untouched.fontStyle, 16);
    QCOMPARE(untouched.caption, u"new"_s); // the text is the sample's, always
    const TemplateItem moved = KeepUnchanged(now, stored, {false, true});
    QCOMPARE(moved.left, 178);
    QCOMPARE(moved.fontName, u"Tahoma"_s);
    const TemplateItem restyled = KeepUnchanged(now, stored, {true, false});
    QCOMPARE(restyled.fontName, u"DejaVu Sans"_s);
    QCOMPARE(restyled.left, 164);
}

void TestDesigner::clickSelectsAndTabWalksTheItems()
{
    Tfrm_ChequeDesign *d = shown(2);
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QTest::mouseClick(d->lbl_AlphaAmount, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(d->selection->selectedLabel(), d->lbl_AlphaAmount);
    QWidget *frame = d->DQR->findChild<QWidget *>(u"SelectionFrame"_s);
    QVERIFY(frame && frame->isVisible());
    QVERIFY(frame->geometry().contains(d->lbl_AlphaAmount->geometry()));
    QVERIFY(d->selection->lbl_Item->text().contains(u"ریال"_s));
    // Tab: the next items in their order, then out of the page to the
    // chosen item's numbers, the choice kept; Shift+Tab back in starts at
    // the last item; Enter goes from an item to its numbers.
    d->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d));
    d->scb->setFocus();
    QStringList walked;
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(d->scb, Qt::Key_Tab);
        walked << d->selection->selectedLabel()->objectName();
    }
    QCOMPARE(walked, (QStringList{u"lbl_AlphaAmountToman"_s, u"lbl_Payment"_s}));
    QTest::keyClick(d->scb, Qt::Key_Tab);
    QCOMPARE(d->selection->selectedLabel(), d->lbl_Payment);
    QVERIFY(d->selection->edt_ItemX->hasFocus());
    QTest::keyClick(d->selection->edt_ItemX, Qt::Key_Backtab);
    QVERIFY(d->scb->hasFocus());
    QCOMPARE(d->selection->selectedLabel(), d->lbl_Payment);
    QTest::keyClick(d->scb, Qt::Key_Backtab);
    QCOMPARE(d->selection->selectedLabel(), d->lbl_AlphaAmountToman);
    QTest::keyClick(d->scb, Qt::Key_Return);
    QVERIFY(d->selection->edt_ItemX->hasFocus());
    QCOMPARE(d->selection->selectedLabel(), d->lbl_AlphaAmountToman);
    // Entered by Tab from the panel, the page starts at its first item;
    // a hidden item is passed over.
    d->chk_DigitDate->setChecked(false);
    d->BitBtn7->setFocus();
    QTest::keyClick(d->BitBtn7, Qt::Key_Tab);
    QVERIFY(d->scb->hasFocus());
    QCOMPARE(d->selection->selectedLabel(), d->lbl_AlphaDate);
    // Shift+Tab past the first item leaves for the panel.
    QTest::keyClick(d->scb, Qt::Key_Backtab);
    QVERIFY(d->BitBtn7->hasFocus());
    // A click on the page clears it.
    QTest::mouseClick(d->Img_Cheque, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(d->selection->selectedLabel(), nullptr);
    QVERIFY(!frame->isVisible());
    QVERIFY(!d->selection->edt_ItemX->isEnabled());
}

void TestDesigner::panelTabsInReadingOrder()
{
    Tfrm_ChequeDesign *d = shown(2);
    QVERIFY(QTest::qWaitForWindowExposed(d));
    // Rows as they run: sizes, switches, each font beside its colour, the
    // sample, the actions, the page (its six shown items, one Tab each),
    // then the chosen item's numbers.
    QStringList forward{u"edt_Width"_s, u"cmb_page"_s, u"chk_Date"_s, u"chk_DigitDate"_s, u"chk_AlphaDate"_s,
                        u"chk_Amount"_s, u"chk_DigitAmount"_s, u"chk_AlphaAmount"_s, u"chk_AlphaAmountToman"_s,
                        u"chk_Payment"_s, u"chk_PayeeNationalId"_s, u"chk_Purpose"_s};
    const QStringList fonts{u"BitBtn2"_s, u"BitBtn4"_s, u"BitBtn3"_s, u"BitBtn5"_s,
                            u"BitBtn8"_s, u"BitBtn6"_s, u"btn_FontPayeeNationalId"_s, u"btn_FontPurpose"_s};
    for (int i = 0; i < kItemCount; ++i)
        forward << fonts[i] << u"btn_Color"_s + ItemNames()[i];
    forward << u"edt_Date"_s << u"edt_Money"_s << u"edt_payment"_s << u"BitBtn1"_s << u"BitBtn9"_s << u"BitBtn7"_s;
    for (int i = 0; i < 6; ++i)
        forward << u"scb"_s;
    const QStringList numbers{u"edt_ItemX"_s, u"edt_ItemY"_s, u"edt_FieldLength"_s, u"edt_FloorPercent"_s,
                              u"chk_SecondLine"_s};
    QCOMPARE(TabWalk(d->edt_Length, false, 60), forward + numbers);
    QCOMPARE(d->selection->selectedLabel(), d->lbl_Payment);
    // Back: the numbers of the item still chosen, the page from its last
    // item, then the panel backwards.
    QStringList back = numbers;
    std::reverse(back.begin(), back.end());
    QStringList panel = forward.mid(0, forward.size() - 6);
    std::reverse(panel.begin(), panel.end());
    QCOMPARE(TabWalk(d->edt_Length, true, 60), back + QStringList(6, u"scb"_s) + panel);
}

void TestDesigner::arrowsNudgeTheSelectedItem_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QPoint>("by");
    QTest::newRow("left") << int(Qt::Key_Left) << false << QPoint(-1, 0);
    QTest::newRow("right") << int(Qt::Key_Right) << false << QPoint(1, 0);
    QTest::newRow("up") << int(Qt::Key_Up) << false << QPoint(0, -1);
    QTest::newRow("down") << int(Qt::Key_Down) << false << QPoint(0, 1);
    QTest::newRow("Shift+left") << int(Qt::Key_Left) << true << QPoint(-10, 0);
    QTest::newRow("Shift+down") << int(Qt::Key_Down) << true << QPoint(0, 10);
}

void TestDesigner::arrowsNudgeTheSelectedItem()
{
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(QPoint, by);
    Tfrm_ChequeDesign *d = shown(3);
    QTest::mouseClick(d->lbl_DigitAmount, Qt::LeftButton, {}, QPoint(3, 3));
    const QPoint before = d->lbl_DigitAmount->pos();
    const QPoint other = d->lbl_Payment->pos();
    QTest::keyClick(d->scb, Qt::Key(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(d->lbl_DigitAmount->pos(), before + by);
    QCOMPARE(d->lbl_Payment->pos(), other);
    QVERIFY(d->hasChanges());
    const double mm = d->DQR->millimetresPerPixel();
    QVERIFY(std::abs(d->selection->edt_ItemX->value() - (before.x() + by.x()) * mm) < 0.051);
    // Without a selection the arrows move nothing.
    d->selection->select(-1);
    QTest::keyClick(d->scb, Qt::Key(key));
    QCOMPARE(d->lbl_DigitAmount->pos(), before + by);
}

// Selected whole and typed over, the date reads as typed; an impossible
// one says why at the field and leaves no words of the date before it.
void TestDesigner::sampleDateTypedInReadingOrder()
{
    Tfrm_ChequeDesign *d = shown(2);
    QVERIFY(QTest::qWaitForWindowExposed(d));
    const QString own = d->lbl_AlphaDate->text(); // the template's text for the item
    d->edt_Date->setFocus();
    d->edt_Date->selectAll();
    QTest::keyClicks(d->edt_Date, u"1402/12/29"_s);
    QCOMPARE(d->edt_Date->text(), u"1402/12/29"_s);
    QCOMPARE(d->lbl_DigitDate->text(), u"1402/12/29"_s);
    QCOMPARE(d->lbl_AlphaDate->text(), OneBlankBetweenWords(DateToWords(u"1402/12/29"_s)));
    QVERIFY(d->edt_Date->toolTip().isEmpty());

    QTest::keyClick(d->edt_Date, Qt::Key_Home);
    QTest::keyClicks(d->edt_Date, u"14021330"_s);
    QCOMPARE(d->edt_Date->text(), u"1402/13/30"_s);
    QCOMPARE(d->lbl_AlphaDate->text(), own);
    QString reason;
    try {
        DateToWords(u"1402/13/30"_s);
    } catch (const AppError &e) {
        reason = e.message();
    }
    QVERIFY(!reason.isEmpty());
    QCOMPARE(d->edt_Date->toolTip(), reason);
    // Half typed: no words, no reason.
    QTest::keyClick(d->edt_Date, Qt::Key_Backspace);
    QCOMPARE(d->lbl_AlphaDate->text(), own);
    QVERIFY(d->edt_Date->toolTip().isEmpty());
    d->hide(); // changed: closing would ask to save
}

// The wording writes two blanks before the unit; the line on the page has one.
void TestDesigner::sampleWordsOneBlankApart()
{
    Tfrm_ChequeDesign *d = shown(2);
    QVERIFY(AmountToRialWords(u"100"_s).contains(u"  "_s)); // as the wording writes it
    d->edt_Money->setFocus();
    d->edt_Money->selectAll();
    QTest::keyClicks(d->edt_Money, u"12345"_s);
    d->edt_payment->setText(u"شرکت  آریا"_s);
    for (const ReportLabel *label : {d->lbl_AlphaAmount, d->lbl_AlphaAmountToman, d->lbl_Payment})
        QVERIFY2(!label->text().contains(u"  "_s) && !label->text().isEmpty(), qPrintable(label->text()));
    QCOMPARE(d->lbl_AlphaAmount->text(), OneBlankBetweenWords(AmountToRialWords(u"12,345"_s)));
    d->hide(); // changed: closing would ask to save
}

void TestDesigner::typedMillimetresAreStored()
{
    Tfrm_ChequeDesign *d = shown(2);
    const double mm = d->DQR->millimetresPerPixel();
    // A digit item by its left edge, a word item by its right edge.
    d->selection->select(0);
    d->selection->edt_ItemX->setValue(30.0);
    d->selection->edt_ItemY->setValue(12.5);
    d->selection->select(3);
    d->selection->edt_ItemX->setValue(120.3);
    d->selection->edt_ItemY->setValue(33.0);
    const int left = int(std::lround(30.0 / mm)), top = int(std::lround(12.5 / mm));
    const int right = int(std::lround(120.3 / mm)), wordsTop = int(std::lround(33.0 / mm));
    QCOMPARE(d->lbl_DigitDate->pos(), QPoint(left, top));
    QCOMPARE(d->lbl_AlphaAmount->x() + d->lbl_AlphaAmount->width(), right);
    answerTitle(u"ملت 1"_s);
    d->SaveCheque();
    QCOMPARE(column(u"select ItemLeft || ',' || ItemTop from ChequeItems where ChID=2 and ItemName='DigitDate'"_s),
             QVariantList{u"%1,%2"_s.arg(left).arg(top)});
    QCOMPARE(column(u"select ItemRight || ',' || ItemTop from ChequeItems where ChID=2 and ItemName='AlphaAmount'"_s),
             QVariantList{u"%1,%2"_s.arg(right).arg(wordsTop)});
    // And they load back where they were typed.
    d->LoadCheque(1);
    d->LoadCheque(2);
    d->selection->select(3);
    QVERIFY(std::abs(d->selection->edt_ItemX->value() - 120.3) < 0.15);
}

void TestDesigner::untouchedTemplatesSaveAsTheyWere_data()
{
    QTest::addColumn<qint64>("chequeId");
    QTest::addColumn<bool>("fontDialogs"); // OK pressed in every font dialog, nothing changed
    for (qint64 id = 1; id <= 4; ++id) {
        QTest::addRow("template %lld", id) << id << false;
        QTest::addRow("template %lld, font dialogs", id) << id << true;
    }
    // Made in the test: no row for the amount in digits, a row of a name
    // this program does not know, a place beyond an int.
    QTest::addRow("a template of odd rows") << qint64(5) << false;
}

void TestDesigner::untouchedTemplatesSaveAsTheyWere()
{
    QFETCH(qint64, chequeId);
    QFETCH(bool, fontDialogs);
    const QString fieldRows = u"select ItemName || '|' || FieldLength || '|' || SecondLine || '|' || FloorPercent "
                              u"from ChequeItemFields where ChID = %1 order by ItemName"_s.arg(chequeId);
    const QVariantList fields = column(fieldRows);
    const bool odd = chequeId == 5;
    if (odd) {
        sqliteExec(db(), {u"insert into Cheque(Title, ImagePath, ImageWidth, ImageHeight, Orientation, ShowOrder) "
                          u"select 'odd', ImagePath, ImageWidth, ImageHeight, Orientation, 9 from Cheque where ChID=2"_s,
                          u"insert into ChequeItems(ChID,ItemName,ItemLeft,ItemRight,ItemTop,ItemVisibility,ItemAlignment,"
                          u"ItemBidiMode,ItemFontName,ItemFontStyle,ItemFontSize,ItemFontColor,ItemCaption) "
                          u"select 5,ItemName,ItemLeft,ItemRight,ItemTop,ItemVisibility,ItemAlignment,ItemBidiMode,"
                          u"ItemFontName,ItemFontStyle,ItemFontSize,ItemFontColor,ItemCaption from ChequeItems "
                          u"where ChID=2 and ItemName <> 'DigitAmount'"_s,
                          u"insert into ChequeItems(ChID,ItemName,ItemLeft,ItemRight,ItemTop,ItemVisibility,ItemAlignment,"
                          u"ItemBidiMode,ItemFontName,ItemFontStyle,ItemFontSize,ItemFontColor,ItemCaption) "
                          u"values(5,'SayadSerial',12,90,40,1,0,0,'Tahoma',0,12,0,'serial')"_s,
                          u"update ChequeItems set ItemTop=1000000000000000, ItemVisibility=0 "
                          u"where ChID=5 and ItemName='Payment'"_s});
        QCOMPARE(column(u"select max(ChID) from Cheque"_s), QVariantList{5});
        // Opened after another that has the amount in digits where it has.
        QVERIFY(frm_ChequeDesign->LoadCheque(3));
    }
    QVariantList before = column(kItemRows.arg(chequeId));
    const QVariantList header = column(u"select * from Cheque where ChID=%1"_s.arg(chequeId));
    QCOMPARE(before.size(), 6);
    const QString title = column(u"select Title from Cheque where ChID=%1"_s.arg(chequeId)).value(0).toString();
    Tfrm_ChequeDesign *d = shown(chequeId);
    if (fontDialogs) {
        for (QPushButton *button : {d->BitBtn2, d->BitBtn4, d->BitBtn3, d->BitBtn5, d->BitBtn8, d->BitBtn6}) {
            onNextModal([](QWidget *modal) { static_cast<QDialog *>(modal)->accept(); });
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QVERIFY(!d->hasChanges());
    }
    answerTitle(title);
    d->SaveCheque();
    if (odd) {
        // Not added at the last template's place, the unknown row kept, the
        // far place kept far (the nearest int), never wrapped onto the page.
        for (QVariant &row : before)
            row = row.toString().replace(u"|1000000000000000|"_s, u"|2147483647|"_s);
    }
    QCOMPARE(column(kItemRows.arg(chequeId)), before);
    QCOMPARE(column(fieldRows), fields);
    QCOMPARE(column(u"select * from Cheque where ChID=%1"_s.arg(chequeId)), header);
}

void TestDesigner::chosenColourIsStored()
{
    Tfrm_ChequeDesign *d = shown(2);
    onNextModal([](QWidget *modal) {
        auto *dialog = qobject_cast<QColorDialog *>(modal);
        QVERIFY(dialog);
        dialog->setCurrentColor(QColor(0, 0, 200));
        dialog->accept();
    });
    QTest::mouseClick(d->btn_Colors[5], Qt::LeftButton); // Payment
    QCOMPARE(d->lbl_Payment->color(), QColor(0, 0, 200));
    QVERIFY(d->hasChanges());
    answerTitle(u"ملت 1"_s);
    d->SaveCheque();
    // 0x00BBGGRR; the items whose colour was never chosen keep the system
    // colour they were stored with.
    QCOMPARE(column(u"select ItemFontColor from ChequeItems where ChID=2 and ItemName='Payment'"_s),
             QVariantList{0xC80000});
    QCOMPARE(column(u"select distinct ItemFontColor from ChequeItems where ChID=2 and ItemName<>'Payment'"_s),
             QVariantList{-16777208});
    d->LoadCheque(2);
    QCOMPARE(d->lbl_Payment->color(), QColor(0, 0, 200));
    // A cancelled colour dialog changes nothing.
    onNextModal([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
    QTest::mouseClick(d->btn_Colors[0], Qt::LeftButton);
    QVERIFY(!d->hasChanges());
}

// The two later items: hidden in a template made before them, shown by
// their switches, placed, saved as rows of their own, loaded back, and
// saved untouched as they were; a template without them shows none.
void TestDesigner::nationalIdAndPurposeShownPlacedAndSaved()
{
    Tfrm_ChequeDesign *d = shown(2);
    const int id = int(ItemNames().indexOf(u"PayeeNationalId"_s));
    const int purpose = int(ItemNames().indexOf(u"Purpose"_s));
    QVERIFY(d->lbl_PayeeNationalId->isHidden() && d->lbl_Purpose->isHidden());
    QVERIFY(!d->chk_PayeeNationalId->isChecked() && !d->chk_Purpose->isChecked());
    const QPoint firstPlace = d->lbl_PayeeNationalId->pos();

    // On the box, which stands on the right.
    for (QCheckBox *box : {d->chk_PayeeNationalId, d->chk_Purpose})
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 8, box->height() / 2));
    QVERIFY(d->chk_PayeeNationalId->isChecked() && d->chk_Purpose->isChecked());
    QVERIFY(d->lbl_PayeeNationalId->isVisible() && d->lbl_Purpose->isVisible());
    const double mm = d->DQR->millimetresPerPixel();
    d->selection->select(id);
    d->selection->edt_ItemX->setValue(20.0);
    d->selection->edt_ItemY->setValue(50.0);
    d->selection->select(purpose);
    d->selection->edt_ItemX->setValue(150.0); // words by their right edge
    d->selection->edt_ItemY->setValue(58.0);
    const int left = int(std::lround(20.0 / mm)), top = int(std::lround(50.0 / mm));
    const int right = int(std::lround(150.0 / mm)), purposeTop = int(std::lround(58.0 / mm));
    answerTitle(u"ملت 1"_s);
    d->SaveCheque();
    QCOMPARE(column(u"select ItemLeft || ',' || ItemTop || ',' || ItemVisibility || ',' || ItemBidiMode "
                    u"from ChequeItems where ChID=2 and ItemName='PayeeNationalId'"_s),
             QVariantList{u"%1,%2,1,0"_s.arg(left).arg(top)});
    QCOMPARE(column(u"select ItemRight || ',' || ItemTop || ',' || ItemVisibility || ',' || ItemBidiMode "
                    u"from ChequeItems where ChID=2 and ItemName='Purpose'"_s),
             QVariantList{u"%1,%2,1,1"_s.arg(right).arg(purposeTop)});
    QCOMPARE(column(u"select count(*) from ChequeItems where ChID=2"_s), QVariantList{8});

    // Another template, made before them: hidden, at their first place.
    d->LoadCheque(3);
    QVERIFY(d->lbl_PayeeNationalId->isHidden() && !d->chk_PayeeNationalId->isChecked());
    QCOMPARE(d->lbl_PayeeNationalId->pos(), firstPlace);
    // Back: where they were saved; saved untouched, every row as it was.
    d->LoadCheque(2);
    QVERIFY(d->chk_PayeeNationalId->isChecked() && !d->lbl_Purpose->isHidden());
    QCOMPARE(d->lbl_PayeeNationalId->pos(), QPoint(left, top));
    QCOMPARE(d->lbl_Purpose->x() + d->lbl_Purpose->width(), right);
    const QVariantList rows = column(kItemRows.arg(2));
    answerTitle(u"ملت 1"_s);
    d->SaveCheque();
    QCOMPARE(column(kItemRows.arg(2)), rows);
    // Switched off, the rows stay, hidden: the template had them.
    d->LoadCheque(2);
    d->chk_Purpose->setChecked(false);
    answerTitle(u"ملت 1"_s);
    d->SaveCheque();
    QCOMPARE(column(u"select ItemVisibility from ChequeItems where ChID=2 and ItemName='Purpose'"_s), QVariantList{0});
}

// The designer's first template has them stored, one shown, one not.
// The national ID and «بابت», new to a template, start in its own font, not
// in the page's Arial 10 beside its Tahoma 12.
void TestDesigner::laterItemsStartInTheTemplatesFont()
{
    sqliteExec(db(), {u"delete from ChequeItems where ChID=2 and ItemName in ('PayeeNationalId','Purpose')"_s,
                      u"update ChequeItems set ItemFontName='Tahoma', ItemFontSize=13 where ChID=2 and ItemName='Payment'"_s});
    Tfrm_ChequeDesign *d = frm_ChequeDesign;
    d->LoadCheque(2);
    const QFont payee = d->lbl_Payment->labelFont();
    QCOMPARE(payee.family(), u"Tahoma"_s);
    for (ReportLabel *later : {d->lbl_PayeeNationalId, d->lbl_Purpose}) {
        QCOMPARE(later->labelFont().family(), payee.family());
        QCOMPARE(later->labelFont().pointSizeF(), payee.pointSizeF());
        QCOMPARE(later->labelFont().pixelSize(), payee.pixelSize());
    }
}

void TestDesigner::storedLaterItemsShowOnTheFirstLoad()
{
    sqliteExec(db(), {u"insert into ChequeItems(ChID,ItemName,ItemVisibility,ItemBidiMode,ItemAlignment,ItemCaption,"
                      u"ItemLeft,ItemTop,ItemRight,ItemFontName,ItemFontStyle,ItemFontSize,ItemFontColor) values"
                      u"(3,'PayeeNationalId',1,0,0,'id',40,200,0,'Tahoma',0,12,0),"
                      u"(3,'Purpose',0,1,0,'purpose',0,220,400,'Tahoma',0,12,0)"_s});
    Tfrm_ChequeDesign *d = shown(3);
    QVERIFY(d->chk_PayeeNationalId->isChecked() && !d->lbl_PayeeNationalId->isHidden());
    QCOMPARE(d->lbl_PayeeNationalId->pos(), QPoint(40, 200));
    QVERIFY(!d->chk_Purpose->isChecked() && d->lbl_Purpose->isHidden());
}

void TestDesigner::closingWithChangesAsks_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("back, close box") << u"بازگشت به طراحی"_s << false;
    QTest::newRow("discard, Escape") << u"بستن بدون ذخیره"_s << true;
    QTest::newRow("save, close box") << u"ذخیره"_s << false;
    QTest::newRow("back, Escape") << u"بازگشت به طراحی"_s << true;
}

void TestDesigner::closingWithChangesAsks()
{
    QFETCH(QString, answer);
    QFETCH(bool, byEscape);
    const QString row = u"select ItemTop from ChequeItems where ChID=3 and ItemName='Payment'"_s;
    const int top = column(row).value(0).toInt();
    Tfrm_ChequeDesign *d = shown(3);
    // No change: closing asks nothing.
    d->close();
    QVERIFY(!d->isVisible());
    d->show();
    d->selection->select(5);
    d->selection->nudge(0, 7);
    QString asked;
    onNextModal([&asked, answer](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        asked = box->text();
        if (answer == u"ذخیره"_s)
            answerTitle(u"ملت 2"_s);
        for (QAbstractButton *button : box->buttons()) {
            if (button->text() == answer)
                QTest::mouseClick(button, Qt::LeftButton);
        }
    }, u"UnsavedChanges"_s);
    if (byEscape)
        QTest::keyClick(d, Qt::Key_Escape);
    else
        d->close();
    QVERIFY2(asked.contains(u"ذخیره نشده"_s), qPrintable(asked));
    const bool back = answer == u"بازگشت به طراحی"_s;
    QCOMPARE(d->isVisible(), back);
    QCOMPARE(d->hasChanges(), back);
    QCOMPARE(column(row).value(0).toInt(), answer == u"ذخیره"_s ? top + 7 : top);
    if (back) {
        onNextModal([](QWidget *modal) {
            for (QAbstractButton *button : static_cast<QMessageBox *>(modal)->buttons()) {
                if (button->text() == u"بستن بدون ذخیره"_s)
                    QTest::mouseClick(button, Qt::LeftButton);
            }
        }, u"UnsavedChanges"_s);
        d->close();
        QVERIFY(!d->isVisible());
    }
}

void TestDesigner::itemOffThePageIsMarked()
{
    Tfrm_ChequeDesign *d = shown(2);
    QCOMPARE(d->refusal(), QString());
    QVERIFY(!d->lbl_DigitDate->background().isValid());
    d->selection->select(0);
    d->selection->nudge(-600, 0);
    QVERIFY2(d->refusal().contains(u"«تاریخ به عدد» بیرون از چک است."_s), qPrintable(d->refusal()));
    QVERIFY(d->lbl_DigitDate->background().isValid());
    QCOMPARE(d->lbl_DigitDate->toolTip(), u"«تاریخ به عدد» بیرون از چک است."_s);
    // The designer's test print says why, and prints nothing.
    QString said;
    onNextModal([&said](QWidget *modal) {
        said = modal->windowTitle() + u'|' + frm_Dlg->mem_message->toPlainText();
        QTest::mouseClick(frm_Dlg->btn_ok, Qt::LeftButton);
    }, u"frm_Dlg"_s);
    frm_PrintCheque->setOutputFile(m_program.folder->exeDir + u"test.pdf"_s);
    QTest::mouseClick(d->BitBtn9, Qt::LeftButton);
    QVERIFY2(said.startsWith(u"خطا|"_s) && said.contains(u"تاریخ به عدد"_s), qPrintable(said));
    QVERIFY(!QFile::exists(m_program.folder->exeDir + u"test.pdf"_s));
    // Back on the cheque, it prints.
    d->selection->nudge(600, 0);
    QCOMPARE(d->refusal(), QString());
    QTest::mouseClick(d->BitBtn9, Qt::LeftButton);
    QVERIFY(QFile::exists(m_program.folder->exeDir + u"test.pdf"_s));
}

// The amount in words' field, shortened to one line in the panel and
// lengthened with Ctrl+Left: the designer fits the sample as the paper
// would, refuses what cannot fit, and the field is saved beside the
// unchanged row, read back and printed by.
void TestDesigner::fieldSetInThePanelIsSavedAndPrinted()
{
    Tfrm_ChequeDesign *d = shown(2);
    const double mm = d->DQR->millimetresPerPixel();
    const ItemField seeded = BuiltInTemplates()[1].items[3].field;
    QCOMPARE(d->itemField(u"AlphaAmount"_s), seeded);
    d->selection->select(3);
    QCOMPARE(d->selection->edt_FieldLength->value(), std::round(seeded.length * mm * 10) / 10);
    QVERIFY(d->selection->chk_SecondLine->isChecked());
    // The rows' places and fonts; their captions are the samples shown.
    const QString places = u"select ItemName || '|' || ItemLeft || '|' || ItemRight || '|' || ItemTop || '|' || "
                           u"ItemFontName || '|' || ItemFontSize from ChequeItems where ChID = 2 order by ItemName"_s;
    const QVariantList rows = column(places);

    // Twelve digits fit on two lines at the item's own size...
    d->edt_Money->setFocus();
    QTest::keyClicks(d->edt_Money, u"987654321987"_s);
    QCOMPARE(d->refusal(), QString());
    QCOMPARE(d->lbl_AlphaAmount->lines().size(), 2);
    QCOMPARE(d->lbl_AlphaAmount->shownFont(), d->lbl_AlphaAmount->labelFont());
    // ...not on one line of 60 mm.
    d->selection->chk_SecondLine->setChecked(false);
    d->selection->edt_FieldLength->setValue(60);
    const int length = int(std::lround(60 / mm));
    QCOMPARE(d->itemField(u"AlphaAmount"_s), (ItemField{length, 0, seeded.floorPercent}));
    QVERIFY2(d->refusal().startsWith(u"«%1» در جای خود روی چک جا نمی‌شود"_s.arg(ItemCaption(u"AlphaAmount"_s))),
             qPrintable(d->refusal()));
    QVERIFY(d->lbl_AlphaAmount->background().isValid());
    QCOMPARE(d->lbl_AlphaAmount->lines().size(), 1);
    QVERIFY(d->lbl_AlphaAmount->shownFont().pixelSize() < QFontInfo(d->lbl_AlphaAmount->labelFont()).pixelSize());
    // The far edge, to the left, one pixel further.
    d->scb->setFocus();
    QTest::keyClick(d->scb, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(d->itemField(u"AlphaAmount"_s).length, length + 1);
    QTest::keyClick(d->scb, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(d->itemField(u"AlphaAmount"_s).length, length - 9);
    QVERIFY(d->hasChanges());

    // The sample does not fit: said before the save, which goes on.
    QString warned;
    onNextModal([&warned](QWidget *) {
        warned = frm_Dlg->mem_message->toPlainText();
        answerTitle(u"ملت 1"_s);
        QTest::mouseClick(frm_Dlg->btn_ok, Qt::LeftButton);
    }, u"frm_Dlg"_s);
    d->SaveCheque();
    QVERIFY2(warned.contains(ItemCaption(u"AlphaAmount"_s)), qPrintable(warned));
    QCOMPARE(column(places), rows); // the rows where they were
    QCOMPARE(column(u"select FieldLength || '|' || SecondLine from ChequeItemFields where ChID=2 "
                    u"and ItemName='AlphaAmount'"_s),
             QVariantList{u"%1|0"_s.arg(length - 9)});
    d->LoadCheque(3);
    d->LoadCheque(2);
    QCOMPARE(d->itemField(u"AlphaAmount"_s), (ItemField{length - 9, 0, seeded.floorPercent}));

    // On paper, a short amount fits the shorter field; a long one is refused.
    sqliteExec(db(), {u"update checkk set tarikh='1403/07/15', mablaghch=1500000 where code=1"_s,
                      u"update checkk set tarikh='1403/07/15', mablaghch=987654321987 where code=2"_s});
    frm_PrintCheque->setOutputFile(m_program.folder->exeDir + u"field.pdf"_s);
    QVERIFY(PrintChequeWithTemplate(2, 1));
    QString refused;
    try {
        PrintChequeWithTemplate(2, 2);
    } catch (const AppError &e) {
        refused = e.message();
    }
    QVERIFY2(refused.contains(ItemCaption(u"AlphaAmount"_s)), qPrintable(refused));
}

// The payee's field, cut short in the panel, then its far edge dragged
// leftwards over the picture: the long name that did not fit now does, on
// the screen, in the database and on paper, inside the new length.
void TestDesigner::fieldLengthenedByDraggingIsSavedAndPrinted()
{
    const QString name = u"شرکت تولیدی و بازرگانی صنایع غذایی نوین پارس خاورمیانه سهامی"_s;
    Tfrm_ChequeDesign *d = shown(2);
    const double mm = d->DQR->millimetresPerPixel();
    d->edt_payment->setText(name);
    d->selection->select(5);
    QCOMPARE(d->selection->selectedLabel(), d->lbl_Payment);
    d->selection->edt_FieldLength->setValue(40);
    QVERIFY2(d->refusal().contains(ItemCaption(u"Payment"_s)), qPrintable(d->refusal()));

    const int anchor = d->lbl_Payment->x() + d->lbl_Payment->width();
    const int top = d->lbl_Payment->y() + 5;
    const int farEdge = anchor - int(std::lround(40 / mm));
    QCOMPARE(d->Img_Cheque->geometry().topLeft(), QPoint(0, 0));
    QTest::mousePress(d->Img_Cheque, Qt::LeftButton, {}, {farEdge + 2, top});
    QCOMPARE(d->selection->selected(), 5);
    QTest::mouseMove(d->Img_Cheque, {farEdge - 200, top});
    QTest::mouseRelease(d->Img_Cheque, Qt::LeftButton, {}, {farEdge - 200, top});
    const int length = anchor - (farEdge - 200);
    QCOMPARE(d->itemField(u"Payment"_s).length, length);
    QCOMPARE(d->refusal(), QString());
    QVERIFY(d->hasChanges());

    answerTitle(u"ملت 1"_s);
    d->SaveCheque();
    QCOMPARE(column(u"select FieldLength from ChequeItemFields where ChID=2 and ItemName='Payment'"_s),
             QVariantList{length});
    d->LoadCheque(3);
    d->LoadCheque(2);
    QCOMPARE(d->itemField(u"Payment"_s).length, length);

    sqliteExec(db(), {u"update checkk set tarikh='1403/07/15', mablaghch=1500000, sharh='%1' where code=1"_s.arg(name)});
    const QString file = m_program.folder->exeDir + u"dragged.pdf"_s;
    frm_PrintCheque->setOutputFile(file);
    QVERIFY(PrintChequeWithTemplate(2, 1));
    const QList<PdfPage> pages = ReadPdf(file);
    QCOMPARE(pages.size(), 1);
    double left = 1e9, right = -1e9;
    for (const PdfWord &word : pages.first().words) {
        const double middle = word.box.center().y() / kPointsPerMm;
        if (std::abs(middle - (d->lbl_Payment->y() + d->lbl_Payment->height() / 2.0) * mm) < 2) {
            left = std::min(left, word.box.left() / kPointsPerMm);
            right = std::max(right, word.box.right() / kPointsPerMm);
        }
    }
    QVERIFY2(std::abs(right - anchor * mm) < 0.3, qPrintable(QString::number(right)));
    QVERIFY2(left >= (anchor - length) * mm - 0.3 && left < (anchor - int(std::lround(40 / mm))) * mm,
             qPrintable(QString::number(left)));
}

void TestDesigner::farAwayPlacesLoadAndSaveAsStored()
{
    sqliteExec(db(), {u"update ChequeItems set ItemLeft=2147483647, ItemRight=-2147483648, ItemTop=2147483647 "
                      u"where ChID=3 and ItemName in ('DigitDate', 'Payment')"_s});
    const QVariantList before = column(kItemRows.arg(3));
    Tfrm_ChequeDesign *d = shown(3);
    QVERIFY(d->lbl_DigitDate->x() > 100000);
    QVERIFY(d->lbl_Payment->x() < -100000);
    // They lie off the page: the warning first, then the save.
    onNextModal([](QWidget *) {
        answerTitle(u"ملت 2"_s);
        QTest::mouseClick(frm_Dlg->btn_ok, Qt::LeftButton);
    }, u"frm_Dlg"_s);
    d->SaveCheque();
    QCOMPARE(column(kItemRows.arg(3)), before);
}


void TestDesigner::sameNewTitleFromTwoUsers()
{
    const QString title = u"چک مشترک"_s;
    Tfrm_ChequeDesign *d = shown(1);
    // The other user's save lands after the title was found free, before
    // this save takes the database.
    frm_main->Con.setStatementLog([this, title](const QString &text) {
        if (text != u"BEGIN IMMEDIATE"_s)
            return;
        sqliteExec(db(), {u"insert into Cheque(Title,ImagePath,ImageWidth,ImageHeight,Orientation,ShowOrder) "
                          u"values('%1','',100,50,0,9)"_s.arg(title),
                          u"insert into ChequeItems(ChID,ItemName,ItemLeft,ItemRight,ItemTop) "
                          u"select ChID,'Payment',1,2,3 from Cheque where Title='%1'"_s.arg(title)});
    });
    const auto said = answerTitle(title);
    d->SaveCheque();
    frm_main->Con.setStatementLog({});
    QVERIFY2(said->startsWith(u"خطا|"_s) && said->contains(title), qPrintable(*said));
    QVERIFY(d->isVisible());
    QCOMPARE(column(u"select count(*) from Cheque where Title='%1'"_s.arg(title)), QVariantList{1});
    QCOMPARE(column(u"select ItemName || ItemLeft from ChequeItems where ChID=(select ChID from Cheque where "
                    u"Title='%1')"_s.arg(title)),
             QVariantList{u"Payment1"_s});
}

void TestDesigner::lockedDatabaseSaysWhatWasNotSaved()
{
    const QVariantList before = column(kItemRows.arg(2));
    Tfrm_ChequeDesign *d = shown(2);
    d->selection->select(0);
    d->selection->nudge(5, 0);
    // Another program holds the write lock all along.
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"other"_s);
        other.setDatabaseName(db());
        QVERIFY(other.open());
        QSqlQuery lock(other);
        QVERIFY(lock.exec(u"BEGIN IMMEDIATE"_s));
        const auto said = answerTitle(u"ملت 1"_s);
        d->SaveCheque();
        QVERIFY2(said->startsWith(u"خطا|"_s) && said->contains(u"ذخیره نشد"_s) && said->contains(u"ملت 1"_s),
                 qPrintable(*said));
        QVERIFY(d->isVisible() && d->hasChanges());
        QVERIFY(lock.exec(u"ROLLBACK"_s));
        other.close();
    }
    QSqlDatabase::removeDatabase(u"other"_s);
    QCOMPARE(column(kItemRows.arg(2)), before);
    // Once it is free, the same save goes through.
    answerTitle(u"ملت 1"_s);
    d->SaveCheque();
    QVERIFY(!d->hasChanges());
}

void TestDesigner::unreadablePictureLeavesTheItems_data()
{
    QTest::addColumn<QByteArray>("content");
    QFile real(u":/cheques/Mellat1.jpg"_s);
    QVERIFY(real.open(QIODevice::ReadOnly));
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("a text") << QByteArray("not a picture\n");
    QTest::newRow("cut short") << real.read(600);
}

void TestDesigner::unreadablePictureLeavesTheItems()
{
    QFETCH(QByteArray, content);
    const QString picture = column(u"select ImagePath from Cheque where ChID=2"_s).value(0).toString();
    {
        QFile file(picture);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    const QVariantList before = column(kItemRows.arg(2));
    Tfrm_ChequeDesign *d = shown(2);
    // The items are the template's, not the designer's defaults.
    QCOMPARE(d->lbl_DigitDate->pos(), QPoint(490, 31));
    QVERIFY2(d->Img_Cheque->notice().contains(QDir::toNativeSeparators(picture)), qPrintable(d->Img_Cheque->notice()));
    answerTitle(u"ملت 1"_s);
    d->SaveCheque();
    QCOMPARE(column(kItemRows.arg(2)), before);
    // The template list's preview says so too.
    frm_DesignedChequeList->RefreshTemplates();
    QString previewNotice;
    onNextModal([&previewNotice](QWidget *) {
        previewNotice = frm_DesignedChequeList->lbl_PrintState->text();
        frm_DesignedChequeList->close();
    }, u"frm_DesignedChequeList"_s);
    ShowTemplateList(1);
    QVERIFY2(previewNotice.contains(QDir::toNativeSeparators(picture)), qPrintable(previewNotice));
}

void TestDesigner::hugePageDrawsWhatShows_data()
{
    QTest::addColumn<bool>("picture");
    QTest::newRow("with its picture") << true;
    QTest::newRow("picture missing") << false;
}

// A stored size of 20000 x 20000 mm, a page of some 75000 pixels a side: it
// opens, scrolls and draws in the designer and the preview without a bitmap
// of the page's size, which Qt would refuse with a warning (or the machine
// would run out of memory).
void TestDesigner::hugePageDrawsWhatShows()
{
    QFETCH(bool, picture);
    sqliteExec(db(), {u"update Cheque set ImageWidth=20000, ImageHeight=20000 where ChID=2"_s});
    if (!picture)
        sqliteExec(db(), {u"update Cheque set ImagePath='/nonexistent/cheque.jpg' where ChID=2"_s});
    QTest::failOnWarning(QRegularExpression(u"out of memory|too large|[Aa]lloc"_s));
    Tfrm_ChequeDesign *d = shown(2);
    d->resize(900, 600);
    QApplication::processEvents();
    QVERIFY(d->DQR->width() > 70000 && d->DQR->height() > 70000);
    const QSize bounded(4096, 4096);
    QVERIFY(d->Img_Cheque->image().width() <= bounded.width() || picture);
    QVERIFY(!d->grab().isNull());
    for (QScrollBar *bar : d->findChildren<QScrollBar *>())
        bar->setValue(bar->maximum());
    QApplication::processEvents();
    QVERIFY(!d->grab().isNull());
    d->close();

    bool previewed = false;
    onNextModal([&previewed](QWidget *) {
        auto *list = frm_DesignedChequeList;
        list->DBGrid1->setCurrentIndex(list->DBGrid1->model()->index(0, 0));
        previewed = !list->grab().isNull() && list->DQR->width() > 70000;
        list->close();
    }, u"frm_DesignedChequeList"_s);
    ShowTemplateList(1);
    QVERIFY(previewed);
}

int main(int argc, char *argv[])
{
    qputenv("CUPS_SERVER", QByteArray("/nonexistent/cups.sock"));
    ChequeApplication app(argc, argv);
    TestDesigner test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_designer.moc"
