/*
 * Exercises the cheque template designer, the title dialog and the picture dialog end to end
 * against a sample SQLite database written into a temporary program folder. init and cleanup give
 * each test case fresh forms and a fresh database. Modal dialogs are answered by callbacks queued
 * with onNextModal before the call that opens them, and the callbacks are nested so that each
 * dialog arms the answer to the one that follows it. Outcomes are checked on the designer's
 * widgets and by reading the database file directly through column(). Anything passed to the error
 * reporter is gathered in m_reports, so a test can assert whether an error was raised.
 */
#include "app/application.h"
#include "app/forms.h"
#include "domain/templates/templateitem.h"
#include "windows/dialogs/frm_chequeimage.h"
#include "windows/dialogs/frm_chequetitle.h"
#include "windows/dialogs/frm_dlg.h"
#include "windows/frm_chequedesign.h"
#include "windows/frm_main.h"
#include "windows/widgets/maskededit.h"
#include "windows/widgets/picturebox.h"
#include "windows/widgets/reportlabel.h"
#include "windows/widgets/reportpage.h"
#include "windows/widgets/spinedit.h"
#include "wording/amounts.h"
#include "wording/dates.h"

#include "common/testsupport.h"
#include "fixtures/designerfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QImageReader>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include "windows/widgets/pagescroller.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Titles of the sample templates 1, 2 and 3, as the rows of titleDialog_data map typed titles to
// IDs.
const QString kBlank = u"جدید"_s;
const QString kMellat1 = u"ملت 1"_s;
const QString kMellat2 = u"ملت 2"_s;

// Answers the warning that items lie off the page, then the title dialog
// and the message after the save as answerTitle does.
struct WarnedSave
{
    // Holds "window title|message" of the first dialog. It is a shared pointer so that the copy
    // captured by the callback and the copy returned to the test fill the same string.
    std::shared_ptr<QString> warning;
    // Doubly indirect because answerTitle's result only exists once the warning callback has run.
    // The outer pointer is shared at once, and the inner one is assigned later.
    std::shared_ptr<std::shared_ptr<QString>> said;
    // Gives an empty string until the warning has been answered and the title answers armed.
    QString saidText() const { return *said ? **said : QString(); }
};

WarnedSave answerWarningThenTitle(const QString &title)
{
    // Both pointers are allocated before the callback is queued, so the by-value capture and the
    // returned struct share them.
    WarnedSave answers{std::make_shared<QString>(), std::make_shared<std::shared_ptr<QString>>()};
    onNextModal([answers, title](QWidget *modal) {
        *answers.warning = modal->windowTitle() + u'|' + frm_Dlg->mem_message->toPlainText();
        *answers.said = answerTitle(title); // armed before the warning goes
        // OK dismisses the warning and lets the save go on to the title dialog that answerTitle
        // has just armed.
        QTest::mouseClick(frm_Dlg->btn_ok, Qt::LeftButton);
    }, u"frm_Dlg"_s);
    return answers;
}

// Types into a widget with the keyboard, one key per character.
void type(QWidget *widget, const QString &keys)
{
    // toLatin1 gives 0 for characters outside Latin-1, so callers pass plain digits only.
    for (QChar c : keys)
        QTest::keyClick(widget, c.toLatin1());
}

} // namespace

// QtTest suite: each private slot is one test case, run between init and cleanup. The rows of a
// case come from its _data slot.
class TestTemplates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void loadSendsItsFourStatements();
    void loadPlacesTheItems();
    void storedEncodingsRoundTrip();
    void missingPictureGivesABlankOne();
    void newTemplateListPosition_data();
    void newTemplateListPosition();
    void savingUnderAnotherTitleOverwritesIt();
    void newTitleMakesACopy();
    void placesOffThePageSurvive();
    void itemOfASwitchedOffGroupIsStoredHidden();
    void failedSaveLeavesTheTemplateAsItWas();
    void unknownOrientationSavesBackAsIs();
    void anotherTemplatesTitleAsks_data();
    void anotherTemplatesTitleAsks();
    void ownTitleAsksNothing();

    void titleDialog_data();
    void titleDialog();
    void emptyTitleIsRefused();
    void typingReplacesTheOfferedTitle_data();
    void typingReplacesTheOfferedTitle();
    void dialogsTabInReadingOrder();
    void pictureDialogWithoutPicture();
    void pictureDialogChoosesAFile();
    void pictureDialogOffersTheTemplatesSize();
    void chosenPictureTravelsWithTheTemplate();
    void pictureDialogProposesTheScannedSize_data();
    void pictureDialogProposesTheScannedSize();

    void surfaceCentresThePage_data();
    void surfaceCentresThePage();
    void orientationSwapsOnlyThePictures();
    void visibilityGroups();
    void typedDateFillsWordsOnlyWhenValid();
    void typedAmountFillsBothWordings();
    void emptyPayee();
    void refusedAmountKeepsTheWords();
    void dragMovesOnlyTheDraggedItem();
    void pressOnThePictureMovesNothing();
    void fontButtonKeepsTheAnchor();
    void newTemplateRoundTrip();

private:
    // The database every SQL check reads, opened as a file apart from the designer's connection,
    // so the checks see what was committed.
    QString db() const { return m_folder->fallbackDatabase(); }
    // First column of each row the statement returns, in result order.
    QVariantList column(const QString &statement) const { return sqliteColumn(db(), statement); }

    // Every message given to the error reporter during the current test, emptied in init.
    QStringList m_reports;
    // Owns the temporary program folder; it is reset last so that the forms are gone before their
    // files go.
    std::unique_ptr<ProgramFolder> m_folder;
};

void TestTemplates::init()
{
    // The reporter is set before the forms are created, so errors raised while they open are
    // caught too.
    m_reports.clear();
    SetErrorReporter([this](const QString &message) { m_reports << message; });
    m_folder = std::make_unique<ProgramFolder>();
    // The sample database must exist before CreateForms opens its connection over it.
    WriteSampleDatabase(db(), 5);
    CreateForms({m_folder->exeDir, m_folder->parentDir});
    // Every test relies on an open connection; a failure here stops the test before any form is
    // used.
    QVERIFY(frm_main->Con.isOpen());
}

void TestTemplates::cleanup()
{
    // Forms are destroyed first, closing the connection while the folder still exists.
    DestroyForms();
    // Clears the reporter so the lambda capturing this cannot outlive the test object's case.
    SetErrorReporter({});
    m_folder.reset();
}

void TestTemplates::loadSendsItsFourStatements()
{
    // The first load found the picture beside the program and kept it.
    frm_ChequeDesign->LoadCheque(3);
    // The statement log receives the text of each SQL statement the connection runs. Only the
    // second load is logged, and the log is detached at once so no later statement is appended.
    QStringList log;
    frm_main->Con.setStatementLog([&log](const QString &text) { log << text; });
    frm_ChequeDesign->LoadCheque(3);
    frm_main->Con.setStatementLog({});
    // Header, items, item fields, then the stored picture, each keyed by ChID 3.
    QCOMPARE(log, (QStringList{LoadChequeStatement(3), LoadChequeItemsStatement(3), LoadItemFieldsStatement(3),
                               u"Select [Picture] from [ChequePicture] where [ChID]=3"_s}));
}

void TestTemplates::loadPlacesTheItems()
{
    // Template 2 holds kMellat1 with a picture beside the program and a 170 × 85 size.
    frm_ChequeDesign->LoadCheque(2);
    Tfrm_ChequeDesign *d = frm_ChequeDesign;
    QCOMPARE(d->chequeTitle(), kMellat1);
    QCOMPARE(d->imagePath(), m_folder->exeDir + u"Mellat1.jpg"_s);
    QCOMPARE(d->edt_Width->currentValue(), 170);
    QCOMPARE(d->edt_Length->currentValue(), 85);
    // Page pixels follow millimetres at 96 per inch: 170 / 25.4 × 96 ≈ 642.5, shown as 643, and 85
    // gives 321.3, shown as 321.
    QCOMPARE(d->DQR->size(), QSize(643, 321));
    QCOMPARE(d->Img_Cheque->geometry(), QRect(0, 0, 643, 321));
    // The picture keeps the file's own pixel size and is only scaled to the page widget.
    QCOMPARE(d->Img_Cheque->image().size(), QSize(1944, 954));
    QCOMPARE(d->cmb_page->currentIndex(), 0);
    // Left-to-right items by their left edge, right-to-left ones by their right.
    QCOMPARE(d->lbl_DigitDate->pos(), QPoint(490, 31));
    QCOMPARE(d->lbl_DigitAmount->pos(), QPoint(43, 85));
    // right() is inclusive, so +1 gives the right edge a right-to-left item is anchored by.
    QCOMPARE(d->lbl_Payment->geometry().right() + 1, 561);
    QCOMPARE(d->lbl_Payment->y(), 175);
    QCOMPARE(d->lbl_AlphaAmountToman->geometry().right() + 1, 585);
    QCOMPARE(d->lbl_AlphaDate->text(), u"********تاریخ به حروف"_s);
    QCOMPARE(d->lbl_AlphaDate->bidiMode(), BidiMode::RightToLeft);
    QCOMPARE(d->lbl_DigitDate->labelFont().family(), u"Tahoma"_s);
    QCOMPARE(d->lbl_DigitDate->labelFont().pointSize(), 12);
    // The sample row's colour comes out as the palette's window-text colour.
    QCOMPARE(d->lbl_DigitDate->color(), QGuiApplication::palette().color(QPalette::WindowText));
}

void TestTemplates::storedEncodingsRoundTrip()
{
    // A template of our own with every encoding the columns allow.
    sqliteExec(db(), {
        u"insert into Cheque(Title, ImagePath, ImageWidth, ImageHeight, Orientation, ShowOrder) values('enc', '', 150, 70, 1, 9)"_s,
        u"insert into ChequeItems(ChID,ItemName,ItemLeft,ItemRight,ItemTop,ItemVisibility,ItemAlignment,ItemBidiMode,ItemFontName,ItemFontStyle,ItemFontSize,ItemFontColor,ItemCaption) values "
        u"(5,'DigitDate',10,60,5,1,1,0,'B Nazanin',5,14,255,'a'),"
        u"(5,'AlphaDate',20,300,25,0,0,1,'Tahoma',16,10,-16777208,'b'),"
        u"(5,'DigitAmount',30,90,45,1,2,2,'Tahoma',15,11,3355443,'c'),"
        u"(5,'AlphaAmount',40,400,65,null,7,3,'Tahoma',2,9,0,'d'),"
        u"(5,'AlphaAmountToman',-50,200,1000,1,0,9,'Tahoma',8,12,-16777208,'e'),"
        u"(5,'Payment',60,500,85,1,0,1,'Tahoma',0,12,-16777208,'f'),"
        u"(5,'Other',0,0,0,1,0,0,'Tahoma',0,12,0,'skipped')"_s,
    });
    // With four sample templates, the inserted header becomes ChID 5, which the items rows name.
    Tfrm_ChequeDesign *d = frm_ChequeDesign;
    d->LoadCheque(5);
    // Style 5 comes back as bold and underline only, so those are the 1 and 4 bits. Colour 255
    // reads as pure red.
    QFont date = d->lbl_DigitDate->labelFont();
    QCOMPARE(date.family(), u"B Nazanin"_s); // as stored, installed or not
    QVERIFY(date.bold() && date.underline() && !date.italic() && !date.strikeOut());
    QCOMPARE(d->lbl_DigitDate->color(), QColor(255, 0, 0));
    // Alignment code 1 is read as right alignment.
    QCOMPARE(d->lbl_DigitDate->textAlignment(), TextAlignment::Right);
    QFont words = d->lbl_AlphaDate->labelFont();
    QVERIFY(!words.bold() && !words.italic() && !words.underline() && !words.strikeOut()); // style 16
    QVERIFY(!d->chk_AlphaDate->isChecked());
    QVERIFY(!d->chk_AlphaAmount->isChecked()); // NULL visibility loads as hidden
    QCOMPARE(d->lbl_AlphaAmount->textAlignment(), TextAlignment::Left); // 7 reads as 0
    QCOMPARE(d->lbl_AlphaAmountToman->bidiMode(), BidiMode::LeftToRight); // 9 reads as 0
    // Bidi code 2 is read as right-to-left without alignment.
    QCOMPARE(d->lbl_DigitAmount->bidiMode(), BidiMode::RightToLeftNoAlign);
    // A negative left edge and a top far below the page are loaded unchanged.
    QCOMPARE(d->lbl_AlphaAmountToman->pos(), QPoint(-50, 1000));

    // One comma-joined string per item in name order. NULL visibility is coalesced to 0, so the
    // snapshots before and after the save can be compared as text.
    const QString rows = u"select ItemName || ',' || ItemTop || ',' || coalesce(ItemVisibility, 0) || ',' || ItemAlignment "
                         u"|| ',' || ItemBidiMode || ',' || ItemFontName || ',' || ItemFontStyle || ',' || "
                         u"ItemFontSize || ',' || ItemFontColor || ',' || ItemCaption from ChequeItems "
                         u"where ChID = 5 and ItemName <> 'Other' order by ItemName"_s;
    // Snapshot taken before the save rewrites the rows.
    QVariantList before = column(rows);
    const WarnedSave answers = answerWarningThenTitle(u"enc"_s); // the toman item lies at 1000
    d->SaveCheque();
    // The warning's window title comes first, before the bar.
    QVERIFY2(answers.warning->startsWith(u"هشدار|"_s), qPrintable(*answers.warning));
    QCOMPARE(answers.saidText(), u"اطلاعات|ثبت انجام شد"_s);
    // Same query after the save, compared with the adjusted snapshot below.
    QVariantList after = column(rows);
    // What was stored comes back as it was, the unread style bit 16 of an
    // untouched font included, but for the visibility a NULL stood for.
    QStringList expected;
    // Rows become strings so replaceInStrings can adjust the expected ones.
    for (const QVariant &row : before)
        expected << row.toString();
    QStringList got;
    for (const QVariant &row : after)
        got << row.toString();
    // Out-of-range codes were read as 0, and are saved so.
    expected.replaceInStrings(u"AlphaAmount,65,0,7,"_s, u"AlphaAmount,65,0,0,"_s);
    expected.replaceInStrings(u"AlphaAmountToman,1000,1,0,9,"_s, u"AlphaAmountToman,1000,1,0,0,"_s);
    QCOMPARE(got, expected);
    // Each item keeps the edge it is anchored by.
    QCOMPARE(column(u"select ItemLeft from ChequeItems where ChID = 5 and ItemName = 'DigitAmount'"_s).value(0).toInt(), 30);
    // Payment has bidi code 1, right-to-left, so its right edge 500 is what is stored.
    QCOMPARE(column(u"select ItemRight from ChequeItems where ChID = 5 and ItemName = 'Payment'"_s).value(0).toInt(), 500);
    // A row of a name this program does not know is kept as it was read.
    QCOMPARE(column(u"select count(*) from ChequeItems where ChID = 5"_s).value(0).toInt(), 7);
    QCOMPARE(column(u"select ItemLeft || ',' || ItemTop || ',' || ItemCaption from ChequeItems "
                    u"where ChID = 5 and ItemName = 'Other'"_s),
             QVariantList{u"0,0,skipped"_s});
}

void TestTemplates::missingPictureGivesABlankOne()
{
    // Template 3 is pointed at a file that cannot exist, with a 150 × 70 size.
    sqliteExec(db(), {u"update Cheque set ImagePath = '/nowhere/x.jpg', ImageWidth = 150, ImageHeight = 70 where ChID = 3"_s});
    frm_ChequeDesign->LoadCheque(3);
    // The call reports the failed read by returning false.
    QCOMPARE(frm_ChequeDesign->LoadChequePicture(u"/nowhere/x.jpg"_s), false);
    const QImage blank = frm_ChequeDesign->Img_Cheque->image();
    // The blank picture takes the stored width and height as its pixel size and is filled white.
    QCOMPARE(blank.size(), QSize(150, 70));
    QCOMPARE(blank.pixelColor(75, 35), QColor(Qt::white));
    // The blank picture still covers the whole page widget.
    QCOMPARE(frm_ChequeDesign->Img_Cheque->size(), frm_ChequeDesign->DQR->size());
    // The items were loaded all the same.
    QCOMPARE(frm_ChequeDesign->lbl_DigitDate->pos(), QPoint(485, 33));
}

void TestTemplates::newTemplateListPosition_data()
{
    // true empties the database down to template 1 first.
    QTest::addColumn<bool>("onlyBuiltIn");
    QTest::addColumn<int>("position");
    // Only template 1 is left, so the new one's ShowOrder is 1.
    QTest::newRow("only the blank template") << true << 1;
    // With the sample data the new template comes fourth.
    QTest::newRow("after the largest") << false << 4;
}

void TestTemplates::newTemplateListPosition()
{
    QFETCH(bool, onlyBuiltIn);
    QFETCH(int, position);
    // Both tables are trimmed so no items remain for deleted headers.
    if (onlyBuiltIn)
        sqliteExec(db(), {u"delete from Cheque where ChID > 1"_s, u"delete from ChequeItems where ChID > 1"_s});
    // Template 1 loaded and saved under a new title makes a new row.
    frm_ChequeDesign->LoadCheque(1);
    // Arms the title dialog and the success message before SaveCheque opens them.
    answerTitle(u"new one"_s);
    frm_ChequeDesign->SaveCheque();
    QCOMPARE(column(u"select ShowOrder from Cheque where Title = 'new one'"_s), QVariantList{position});
    // A new template gets one row for each of the six known items.
    QCOMPARE(column(u"select count(*) from ChequeItems where ChID = (select ChID from Cheque where Title = 'new one')"_s),
             QVariantList{6});
}

void TestTemplates::savingUnderAnotherTitleOverwritesIt()
{
    // Snapshot of template 2's items, to prove they are untouched.
    const QVariantList mellat1 = column(u"select * from ChequeItems where ChID = 2 order by ItemID"_s);
    frm_ChequeDesign->LoadCheque(2);
    frm_ChequeDesign->lbl_DigitDate->move(100, 10);
    // The title, then yes to replacing the template that has it.
    onNextModal([](QWidget *) {
        // Armed inside the title callback, so it answers the replace question that follows the
        // title.
        onNextModal([](QWidget *) {
            // The innermost answer dismisses the success message with Return.
            onNextModal([](QWidget *) { QTest::keyClick(frm_Dlg->btn_ok, Qt::Key_Return); }, u"frm_Dlg"_s);
            QTest::mouseClick(frm_Dlg->btn_ok, Qt::LeftButton);
        }, u"frm_Dlg"_s);
        // kMellat2 is template 3's title, which makes the save ask about replacing it.
        frm_ChequeTitle->edt_Title->setText(kMellat2);
        QTest::mouseClick(frm_ChequeTitle->BitBtn1, Qt::LeftButton);
    }, u"frm_ChequeTitle"_s);
    frm_ChequeDesign->SaveCheque();
    // Still four templates: ChID 3 was overwritten in place.
    QCOMPARE(column(u"select count(*) from Cheque"_s), QVariantList{4});
    // ChID 3 now carries template 2's picture path and ShowOrder 2 under the title kMellat2.
    QCOMPARE(column(u"select ImagePath || ',' || ShowOrder || ',' || Title from Cheque where ChID = 3"_s),
             QVariantList{m_folder->exeDir + u"Mellat1.jpg,2,"_s + kMellat2});
    // The moved item lands in ChID 3's rows.
    QCOMPARE(column(u"select ItemLeft || ',' || ItemTop from ChequeItems where ChID = 3 and ItemName = 'DigitDate'"_s),
             QVariantList{u"100,10"_s});
    // The template that was loaded keeps its rows as they were.
    QCOMPARE(column(u"select * from ChequeItems where ChID = 2 order by ItemID"_s), mellat1);
    // The designer now shows the template it saved to.
    QCOMPARE(frm_ChequeDesign->chequeTitle(), kMellat2);
}

void TestTemplates::newTitleMakesACopy()
{
    frm_ChequeDesign->LoadCheque(2);
    // An apostrophe in the payee checks the quoting of the item insert.
    frm_ChequeDesign->edt_payment->setText(u"O'Neil"_s);
    // Quotes in the title check the header insert the same way.
    answerTitle(u"copy 'of' it"_s);
    frm_ChequeDesign->SaveCheque();
    // The lookup doubles each quote as SQL requires; the copy is ChID 5 with ShowOrder 4.
    QCOMPARE(column(u"select ChID || ',' || ShowOrder from Cheque where Title = 'copy ''of'' it'"_s),
             QVariantList{u"5,4"_s});
    QCOMPARE(column(u"select ItemCaption from ChequeItems where ChID = 5 and ItemName = 'Payment'"_s),
             QVariantList{u"O'Neil"_s});
    // The source template keeps its six items and its title.
    QCOMPARE(column(u"select count(*) from ChequeItems where ChID = 2"_s), QVariantList{6});
    QCOMPARE(column(u"select Title from Cheque where ChID = 2"_s), QVariantList{kMellat1});
}

void TestTemplates::placesOffThePageSurvive()
{
    frm_ChequeDesign->LoadCheque(4);
    // Both items are moved past the page's edges, one to the left and below, one to the right and
    // above.
    frm_ChequeDesign->lbl_DigitAmount->move(-40, 900);
    frm_ChequeDesign->lbl_Payment->move(2000, -7);
    const int paymentWidth = frm_ChequeDesign->lbl_Payment->width();
    // The warning must name both displaced items before the save goes on.
    const WarnedSave answers = answerWarningThenTitle(u"پاسارگاد"_s);
    frm_ChequeDesign->SaveCheque();
    QVERIFY(answers.warning->contains(u"مبلغ به عدد"_s) && answers.warning->contains(u"در وجه"_s));
    // Loading another template in between makes the second load of template 4 read everything back
    // from the database.
    frm_ChequeDesign->LoadCheque(1);
    frm_ChequeDesign->LoadCheque(4);
    QCOMPARE(frm_ChequeDesign->lbl_DigitAmount->pos(), QPoint(-40, 900));
    QCOMPARE(frm_ChequeDesign->lbl_Payment->pos(), QPoint(2000, -7));
    // Payment is stored by its right edge, which is its left plus its width.
    QCOMPARE(column(u"select ItemRight from ChequeItems where ChID = 4 and ItemName = 'Payment'"_s),
             QVariantList{2000 + paymentWidth});
}

void TestTemplates::itemOfASwitchedOffGroupIsStoredHidden()
{
    frm_ChequeDesign->LoadCheque(2);
    // Turns off the amount group while the digit item's own box stays checked.
    frm_ChequeDesign->chk_Amount->setChecked(false);
    QVERIFY(frm_ChequeDesign->chk_DigitAmount->isChecked());
    answerTitle(kMellat1);
    frm_ChequeDesign->SaveCheque();
    // All three amount items are stored hidden, whatever their own boxes say.
    QCOMPARE(column(u"select ItemName from ChequeItems where ChID = 2 and ItemVisibility = 0 order by ItemName"_s),
             (QVariantList{u"AlphaAmount"_s, u"AlphaAmountToman"_s, u"DigitAmount"_s}));
    // Turns the group back on after the assertions.
    frm_ChequeDesign->chk_Amount->setChecked(true);
}

void TestTemplates::failedSaveLeavesTheTemplateAsItWas()
{
    // The last item insert fails, after the header was updated and the
    // old items deleted.
    sqliteExec(db(), {u"create trigger refuse before insert on ChequeItems when new.ItemName = 'Payment' "
                      u"begin select raise(abort, 'disk full'); end"_s});
    // Snapshots of headers and items, compared after the failed save.
    const QVariantList header = column(u"select * from Cheque order by ChID"_s);
    const QVariantList items = column(u"select ItemID || ItemLeft || ItemCaption from ChequeItems order by ItemID"_s);
    frm_ChequeDesign->LoadCheque(2);
    // Shown so the test can check that the designer stays open after the error.
    frm_ChequeDesign->show();
    // Changes the header as well as an item, so both updates must be undone.
    frm_ChequeDesign->edt_Width->setCurrentValue(171);
    frm_ChequeDesign->lbl_DigitDate->move(1, 1);

    onNextModal([](QWidget *) {
        frm_ChequeTitle->edt_Title->setText(kMellat1);
        QTest::mouseClick(frm_ChequeTitle->BitBtn1, Qt::LeftButton);
    }, u"frm_ChequeTitle"_s);
    QString said;
    // Captures the error dialog's window title and message, then dismisses it.
    onNextModal([&said](QWidget *modal) {
        said = modal->windowTitle() + u'|' + frm_Dlg->mem_message->toPlainText();
        QTest::keyClick(frm_Dlg->btn_ok, Qt::Key_Return);
    }, u"frm_Dlg"_s);
    frm_ChequeDesign->SaveCheque();

    // The error dialog carries the trigger's message.
    QVERIFY2(said.startsWith(u"خطا|"_s) && said.contains(u"disk full"_s), qPrintable(said));
    QVERIFY(frm_ChequeDesign->isVisible());
    // Headers and items equal their snapshots: the whole save was undone, not only the failing
    // insert.
    QCOMPARE(column(u"select * from Cheque order by ChID"_s), header);
    QCOMPARE(column(u"select ItemID || ItemLeft || ItemCaption from ChequeItems order by ItemID"_s), items);
    // The connection is usable again afterwards.
    sqliteExec(db(), {u"drop trigger refuse"_s});
    answerTitle(kMellat1);
    frm_ChequeDesign->SaveCheque();
    QCOMPARE(column(u"select ImageWidth from Cheque where ChID = 2"_s), QVariantList{171});
}

void TestTemplates::unknownOrientationSavesBackAsIs()
{
    // Orientation 2 matches no entry of the page combo.
    sqliteExec(db(), {u"update Cheque set Orientation = 2 where ChID = 3"_s});
    frm_ChequeDesign->LoadCheque(3);
    // An unmatched code leaves the combo with no selection.
    QCOMPARE(frm_ChequeDesign->cmb_page->currentIndex(), -1);
    answerTitle(kMellat2);
    frm_ChequeDesign->SaveCheque();
    // The combo's index, -1, is what is written back.
    QCOMPARE(column(u"select Orientation from Cheque where ChID = 3"_s), QVariantList{-1});
}

void TestTemplates::anotherTemplatesTitleAsks_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("yes replaces it") << u"yes"_s;
    QTest::newRow("no goes back to the title") << u"no"_s;
    QTest::newRow("Enter is no") << u"enter"_s;
}

// A new design saved under the title of another template: asked whether to
// replace it, No by default; No goes back to the title, selected.
void TestTemplates::anotherTemplatesTitleAsks()
{
    QFETCH(QString, answer);
    // Snapshot of template 2's items, compared when the question is answered No.
    const QString mellat = u"select ItemLeft || ItemCaption from ChequeItems where ChID = 2 order by ItemID"_s;
    const QVariantList before = column(mellat);
    // Template 1 is loaded, so the title typed below belongs to a different template.
    frm_ChequeDesign->LoadCheque(1);
    frm_ChequeDesign->show();
    frm_ChequeDesign->lbl_Payment->move(7, 7);

    QString asked, offered, selected, saved;
    bool noIsDefault = false;
    // Nested order: the title dialog, then the question, then either the success message or the
    // title dialog again.
    onNextModal([&](QWidget *) {
        onNextModal([&](QWidget *dialog) {
            asked = dialog->windowTitle() + u'|' + frm_Dlg->mem_message->toPlainText();
            // Records whether the cancel button is the dialog's default.
            noIsDefault = frm_Dlg->btn_cansel->isDefault();
            if (answer == u"yes"_s) {
                onNextModal([&](QWidget *) {
                    saved = frm_Dlg->mem_message->toPlainText();
                    QTest::keyClick(frm_Dlg->btn_ok, Qt::Key_Return);
                }, u"frm_Dlg"_s);
                // Yes replaces template 2 and leads to the success message armed just above.
                QTest::mouseClick(frm_Dlg->btn_ok, Qt::LeftButton);
                return;
            }
            // A No answer brings the title dialog back. Its text and selection are recorded, then
            // it is cancelled to end the save.
            onNextModal([&](QWidget *) {
                offered = frm_ChequeTitle->edt_Title->text();
                selected = frm_ChequeTitle->edt_Title->selectedText();
                QTest::mouseClick(frm_ChequeTitle->BitBtn2, Qt::LeftButton);
            }, u"frm_ChequeTitle"_s);
            if (answer == u"no"_s)
                QTest::mouseClick(frm_Dlg->btn_cansel, Qt::LeftButton);
            else
                QTest::keyClick(frm_Dlg, Qt::Key_Return);
        }, u"frm_Dlg"_s);
        frm_ChequeTitle->edt_Title->setText(kMellat1);
        QTest::mouseClick(frm_ChequeTitle->BitBtn1, Qt::LeftButton);
    }, u"frm_ChequeTitle"_s);
    frm_ChequeDesign->SaveCheque();

    QCOMPARE(asked, u"سؤال|فرم چکی با عنوان «ملت 1» وجود دارد. جایگزین شود؟"_s);
    QVERIFY(noIsDefault);
    if (answer == u"yes"_s) {
        QCOMPARE(saved, u"ثبت انجام شد"_s);
        QCOMPARE(column(u"select ItemLeft from ChequeItems where ChID = 2 and ItemName = 'Payment'"_s),
                 QVariantList{7});
    } else {
        QCOMPARE(offered, kMellat1);
        QCOMPARE(selected, kMellat1);
        QCOMPARE(column(mellat), before);
        QVERIFY(frm_ChequeDesign->isVisible());
    }
    // Four templates in every case: Yes overwrites template 2 in place instead of adding one.
    QCOMPARE(column(u"select count(*) from Cheque"_s), QVariantList{4});
}

// A template saved under its own title is saved without a question.
void TestTemplates::ownTitleAsksNothing()
{
    frm_ChequeDesign->LoadCheque(2);
    frm_ChequeDesign->show();
    frm_ChequeDesign->lbl_Payment->move(9, 9);
    // Only the title and the success message appear; the result holds the message text once it is
    // shown.
    const auto said = answerTitle(kMellat1);
    frm_ChequeDesign->SaveCheque();
    QCOMPARE(*said, u"اطلاعات|ثبت انجام شد"_s);
    QCOMPARE(column(u"select ItemLeft from ChequeItems where ChID = 2 and ItemName = 'Payment'"_s), QVariantList{9});
}

void TestTemplates::titleDialog_data()
{
    // current is passed to the dialog, shown is what its field must offer, typed replaces it, and
    // id is the template found for the typed title, 0 for none.
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("id");
    // The blank template's title is not offered. Typing kMellat2 finds template 3.
    QTest::newRow("the blank template shows nothing") << kBlank << QString() << kMellat2 << qint64(3);
    // An unknown title gives ID 0.
    QTest::newRow("another shows its title") << kMellat1 << kMellat1 << u"fresh"_s << qint64(0);
    QTest::newRow("the blank template's title") << kMellat1 << kMellat1 << kBlank << qint64(1);
    // The row inserted by the test is the fifth template, so its title finds ID 5.
    QTest::newRow("a quote in the title") << u"x"_s << u"x"_s << u"it's"_s << qint64(5);
    // Spaces alone are accepted and match no template.
    QTest::newRow("blanks are a title") << u"x"_s << u"x"_s << u"  "_s << qint64(0);
}

void TestTemplates::titleDialog()
{
    QFETCH(QString, current);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(qint64, id);
    // Adds a title with a quote so the dialog's lookup must handle it.
    sqliteExec(db(), {u"insert into Cheque(Title) values('it''s')"_s});
    QString offered;
    int offCentre = -1;
    onNextModal([&](QWidget *) {
        // Distance between the two frames' centres, in pixels along both axes.
        offCentre = (frm_ChequeTitle->frameGeometry().center() - frm_main->frameGeometry().center()).manhattanLength();
        offered = frm_ChequeTitle->edt_Title->text();
        frm_ChequeTitle->edt_Title->setText(typed);
        QTest::mouseClick(frm_ChequeTitle->BitBtn1, Qt::LeftButton);
    });
    TChequeTitle answer;
    AskChequeTitle(current, answer);
    QCOMPARE(offered, shown);
    QVERIFY(offCentre >= 0 && offCentre <= 2); // centred over the main window
    QVERIFY(answer.Selected);
    QCOMPARE(answer.Title, typed);
    QCOMPARE(answer.ID, id);

    // Cancelling leaves Selected false, keeps the passed title and clears the ID.
    onNextModal([](QWidget *) { QTest::mouseClick(frm_ChequeTitle->BitBtn2, Qt::LeftButton); });
    AskChequeTitle(u"kept"_s, answer);
    QVERIFY(!answer.Selected);
    QCOMPARE(answer.Title, u"kept"_s);
    QCOMPARE(answer.ID, 0);
}

void TestTemplates::typingReplacesTheOfferedTitle_data()
{
    QTest::addColumn<QString>("how"); // how the field is come to before typing
    QTest::newRow("typed at once") << u"none"_s;
    QTest::newRow("a click into it first") << u"click"_s;
    QTest::newRow("Tab away and back") << u"tab"_s;
}

// The title offered is replaced by what is typed, never added to: «صیاد
// ملت» and a click and «1» had made «صیاد ملیملت 1».
void TestTemplates::typingReplacesTheOfferedTitle()
{
    QFETCH(QString, how);
    onNextModal([how](QWidget *) {
        QLineEdit *field = frm_ChequeTitle->edt_Title;
        if (how == u"click"_s) {
            // A click in the middle of the field, before typing.
            QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
        } else if (how == u"tab"_s) {
            // Tab leaves the field, and Shift+Tab from whichever widget took focus must land back
            // on it.
            QTest::keyClick(field, Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            QVERIFY(field->hasFocus());
        }
        QTest::keyClicks(field, QStringLiteral("Melli 2"));
        // Cancelled after typing; the field's text is read once the dialog has closed.
        QTest::mouseClick(frm_ChequeTitle->BitBtn2, Qt::LeftButton);
    });
    TChequeTitle answer;
    AskChequeTitle(u"صیاد ملت"_s, answer);
    QCOMPARE(frm_ChequeTitle->edt_Title->text(), u"Melli 2"_s);
}

// The title and picture dialogs: Tab from the right, the field or the size
// first, then the buttons; Shift+Tab back.
void TestTemplates::dialogsTabInReadingOrder()
{
    QStringList title, titleBack, picture;
    onNextModal([&](QWidget *) {
        // Focus order from the title field, forwards and then backwards with the flag set.
        title = TabWalk(frm_ChequeTitle->edt_Title);
        titleBack = TabWalk(frm_ChequeTitle->edt_Title, true);
        QTest::mouseClick(frm_ChequeTitle->BitBtn2, Qt::LeftButton);
    });
    TChequeTitle answer;
    AskChequeTitle(u"t"_s, answer);
    onNextModal([&](QWidget *) {
        // The picture dialog's walk starts at the length field.
        picture = TabWalk(frm_ChequeImage->edt_Length);
        QTest::mouseClick(frm_ChequeImage->BitBtn2, Qt::LeftButton);
    }, u"frm_ChequeImage"_s);
    QString path;
    int width = 0, height = 0;
    AskChequeImage(path, width, height);
    QCOMPARE(title, (QStringList{u"BitBtn1"_s, u"BitBtn2"_s}));
    QCOMPARE(titleBack, (QStringList{u"BitBtn2"_s, u"BitBtn1"_s}));
    QCOMPARE(picture, (QStringList{u"edt_Width"_s, u"BitBtn1"_s, u"BitBtn2"_s}));
}

void TestTemplates::emptyTitleIsRefused()
{
    QString said;
    bool stillOpen = false;
    onNextModal([&](QWidget *) {
        // Cleared so OK is pressed with no title.
        frm_ChequeTitle->edt_Title->clear();
        onNextModal([&](QWidget *modal) {
            said = modal->windowTitle() + u'|' + frm_Dlg->mem_message->toPlainText();
            QTest::keyClick(frm_Dlg->btn_ok, Qt::Key_Return);
        }, u"frm_Dlg"_s);
        // OK on an empty field raises the error armed above instead of closing.
        QTest::mouseClick(frm_ChequeTitle->BitBtn1, Qt::LeftButton);
        // Read after the error is dismissed: the dialog must still be open.
        stillOpen = frm_ChequeTitle->isVisible();
        // Cancel finally closes it so AskChequeImage's sibling call returns.
        QTest::mouseClick(frm_ChequeTitle->BitBtn2, Qt::LeftButton);
    });
    TChequeTitle answer;
    AskChequeTitle(kMellat1, answer);
    QCOMPARE(said, u"خطا|عنوان مشخص نشده است"_s);
    QVERIFY(stillOpen);
    QVERIFY(!answer.Selected);
}

void TestTemplates::pictureDialogWithoutPicture()
{
    QString path = u"old"_s;
    int width = 1, height = 2;
    onNextModal([](QWidget *) {
        // Size typed without choosing a picture.
        frm_ChequeImage->edt_Width->setCurrentValue(175);
        frm_ChequeImage->edt_Length->setCurrentValue(80);
        // The question that follows OK is answered with the cancel button, which goes on without a
        // picture.
        onNextModal([](QWidget *) { QTest::mouseClick(frm_Dlg->btn_cansel, Qt::LeftButton); }, u"frm_Dlg"_s);
        QTest::mouseClick(frm_ChequeImage->BitBtn1, Qt::LeftButton);
    }, u"frm_ChequeImage"_s);
    // Accepted: the path is cleared and the typed size returned.
    QVERIFY(AskChequeImage(path, width, height));
    QCOMPARE(path, QString());
    QCOMPARE(width, 175);
    QCOMPARE(height, 80);

    // Cancelled: nothing is given back, and the size is offered again.
    QSize offered;
    // Reopened, the dialog must offer the size accepted last time.
    onNextModal([&](QWidget *) {
        offered = {frm_ChequeImage->edt_Width->currentValue(), frm_ChequeImage->edt_Length->currentValue()};
        QTest::mouseClick(frm_ChequeImage->BitBtn2, Qt::LeftButton);
    }, u"frm_ChequeImage"_s);
    path = u"old"_s;
    // Cancel returns false and leaves the caller's path as it was.
    QVERIFY(!AskChequeImage(path, width, height));
    QCOMPARE(path, u"old"_s);
    QCOMPARE(offered, QSize(175, 80));
}

namespace {

// Types the file's path into the chooser's name field, as a user would, and
// accepts it.
void ChooseFile(QFileDialog *files, const QString &path)
{
    // The name field of Qt's own widget-based file dialog, filled as if typed.
    files->findChild<QLineEdit *>(u"fileNameEdit"_s)->setText(path);
    // Waits until the dialog has taken the typed path as its selection.
    QTRY_COMPARE(QFileInfo(files->selectedFiles().value(0)), QFileInfo(path));
    // Accepts the chooser directly, as its open button would.
    static_cast<QDialog *>(files)->done(QDialog::Accepted);
}

} // namespace

void TestTemplates::pictureDialogChoosesAFile()
{
    const QString picture = m_folder->exeDir + u"Mellat2.jpg"_s;
    bool backInTheDialog = false;
    onNextModal([&](QWidget *) {
        // First the chooser is cancelled: back to the dialog.
        onNextModal([](QWidget *) { QTest::mouseClick(frm_Dlg->btn_ok, Qt::LeftButton); }, u"frm_Dlg"_s);
        // The chooser is cancelled, which must lead back to the picture dialog.
        onNextModal([](QWidget *chooser) { static_cast<QDialog *>(chooser)->reject(); }, u"PictureChooser"_s);
        QTest::mouseClick(frm_ChequeImage->BitBtn1, Qt::LeftButton);
        // Read right after the cancelled chooser.
        backInTheDialog = frm_ChequeImage->isVisible();
        // A second round opens the chooser again, this time choosing the file.
        onNextModal([](QWidget *) { QTest::mouseClick(frm_Dlg->btn_ok, Qt::LeftButton); }, u"frm_Dlg"_s);
        onNextModal([picture](QWidget *chooser) {
            auto *files = static_cast<QFileDialog *>(chooser);
            QVERIFY(files->nameFilters().join(u' ').contains(u"*.jpg"_s));
            QVERIFY(files->nameFilters().join(u' ').contains(u"*.png"_s));
            QVERIFY(files->nameFilters().join(u' ').contains(u"*.bmp"_s));
            // The chooser carries a label named preview.
            QVERIFY(files->findChild<QLabel *>(u"preview"_s));
            ChooseFile(files, picture);
        }, u"PictureChooser"_s);
        QTest::mouseClick(frm_ChequeImage->BitBtn1, Qt::LeftButton);
    }, u"frm_ChequeImage"_s);
    QString path;
    int width = 0, height = 0;
    QVERIFY(AskChequeImage(path, width, height));
    QVERIFY(backInTheDialog);
    QCOMPARE(QFileInfo(path), QFileInfo(picture));
}

// The picture dialog offers the template's size, which a picture without a
// recorded resolution keeps: not the 120 × 60 it was made with.
void TestTemplates::pictureDialogOffersTheTemplatesSize()
{
    Tfrm_ChequeDesign *d = frm_ChequeDesign;
    d->LoadCheque(2);
    d->edt_Width->setCurrentValue(170);
    d->edt_Length->setCurrentValue(85);
    QSize offered;
    onNextModal([&offered](QWidget *) {
        offered = {frm_ChequeImage->edt_Width->currentValue(), frm_ChequeImage->edt_Length->currentValue()};
        QTest::mouseClick(frm_ChequeImage->BitBtn2, Qt::LeftButton);
    }, u"frm_ChequeImage"_s);
    // The designer's button opens the picture dialog, which is cancelled.
    QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
    QCOMPARE(offered, QSize(170, 85));
    // Cancelling leaves the designer's size unchanged.
    QCOMPARE(QSize(d->edt_Width->currentValue(), d->edt_Length->currentValue()), QSize(170, 85));
}

// A scan chosen in the designer is kept with the template: another
// machine, its program elsewhere, shows it once the scan's file is gone.
void TestTemplates::chosenPictureTravelsWithTheTemplate()
{
    QTemporaryDir scans, elsewhere;
    // 11811 dots per metre is 300 per inch, so 1992 × 945 pixels is about 169 × 80 mm.
    QImage scan(1992, 945, QImage::Format_RGB32);
    scan.fill(QColor(200, 230, 210));
    scan.setDotsPerMeterX(11811);
    scan.setDotsPerMeterY(11811);
    const QString picture = scans.filePath(u"sayad-scan.png"_s);
    QVERIFY(scan.save(picture));
    // The blank template, which has no picture of its own.
    frm_ChequeDesign->LoadCheque(1);
    onNextModal([&](QWidget *) {
        onNextModal([](QWidget *) { QTest::mouseClick(frm_Dlg->btn_ok, Qt::LeftButton); }, u"frm_Dlg"_s);
        onNextModal([picture](QWidget *chooser) { ChooseFile(static_cast<QFileDialog *>(chooser), picture); },
                    u"PictureChooser"_s);
        QTest::mouseClick(frm_ChequeImage->BitBtn1, Qt::LeftButton);
    }, u"frm_ChequeImage"_s);
    // Opens the picture dialog from the designer; the nested answers choose the scan.
    QTest::mouseClick(frm_ChequeDesign->BitBtn1, Qt::LeftButton);
    QCOMPARE(QFileInfo(frm_ChequeDesign->imagePath()), QFileInfo(picture));
    // The designer shows the scan at its own pixel size.
    QCOMPARE(frm_ChequeDesign->Img_Cheque->image().size(), QSize(1992, 945));
    answerTitle(u"صیاد"_s);
    frm_ChequeDesign->SaveCheque();
    const qint64 id = sqliteColumn(db(), u"select ChID from Cheque where Title='صیاد'"_s).value(0).toLongLong();
    // Greater than the four sample templates, so a new row was made.
    QVERIFY(id > 4);
    QFile kept(picture);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // The stored bytes are exactly the file's bytes.
    QCOMPARE(sqliteColumn(db(), u"select Picture from ChequePicture where ChID=%1"_s.arg(id)).value(0).toByteArray(),
             kept.readAll());
    kept.close();

    // The scan's file is removed and the program folder moved, so no path on disk can supply the
    // picture.
    QVERIFY(QFile::remove(picture));
    frm_ChequeDesign->setProgramFolder(elsewhere.path());
    // Loading another template first forces a real reload of the new one.
    frm_ChequeDesign->LoadCheque(2);
    frm_ChequeDesign->LoadCheque(id);
    // No notice is shown: the picture came from the database.
    QCOMPARE(frm_ChequeDesign->Img_Cheque->notice(), QString());
    QCOMPARE(frm_ChequeDesign->Img_Cheque->image().size(), QSize(1992, 945));
    // Restores the program folder for the rest of the test.
    frm_ChequeDesign->setProgramFolder(m_folder->exeDir);
}

void TestTemplates::pictureDialogProposesTheScannedSize_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("dotsPerInch"); // 0: none recorded
    QTest::addColumn<QSize>("proposed");
    // 1992 / 300 × 25.4 ≈ 168.7 mm gives 169; 945 / 300 × 25.4 ≈ 80.0 gives 80.
    QTest::newRow("PNG at 300 dpi") << u"png"_s << 300 << QSize(169, 80);
    QTest::newRow("JPEG at 300 dpi") << u"jpg"_s << 300 << QSize(169, 80);
    // 1992 / 200 × 25.4 ≈ 253.0 and 945 / 200 × 25.4 ≈ 120.0.
    QTest::newRow("JPEG at 200 dpi") << u"jpg"_s << 200 << QSize(253, 120);
    QTest::newRow("no resolution: the size typed") << u"png"_s << 0 << QSize(175, 85);
    // At 1 dpi the width would be about 50.6 metres, so the typed size is kept.
    QTest::newRow("1 dpi, 50 metres: the size typed") << u"png"_s << 1 << QSize(175, 85);
    // At 10,000 dpi the width would be about 5 mm, so the typed size is kept.
    QTest::newRow("10,000 dpi, 5 mm: the size typed") << u"png"_s << 10000 << QSize(175, 85);
}

// A leaf scanned at 300 dpi, 1,992 x 945 pixels, is 168.7 x 80.0 mm: the
// dialog proposes the template's size from the picture's own resolution.
void TestTemplates::pictureDialogProposesTheScannedSize()
{
    QFETCH(QString, format);
    QFETCH(int, dotsPerInch);
    QFETCH(QSize, proposed);
    QImage scan(1992, 945, QImage::Format_RGB32);
    scan.fill(Qt::white);
    if (dotsPerInch > 0) {
        // dots per inch over 0.0254 m per inch: 300 gives 11811.
        scan.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
        scan.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
    }
    const QString picture = m_folder->exeDir + u"scan."_s + format;
    QVERIFY(scan.save(picture));
    // No value is read back when no resolution was written.
    const std::optional<QSizeF> read = RecordedSizeMm(QImageReader(picture).read());
    QCOMPARE(read.has_value(), dotsPerInch > 0);
    // The 300 dpi rows check the millimetre size before it is rounded.
    if (dotsPerInch == 300) {
        QVERIFY2(std::abs(read->width() - 168.7) < 0.05 && std::abs(read->height() - 80.0) < 0.05,
                 qPrintable(u"%1 x %2"_s.arg(read->width()).arg(read->height())));
    }

    onNextModal([&](QWidget *) {
        // The typed size, which the proposal replaces only when the resolution is believable.
        frm_ChequeImage->edt_Width->setCurrentValue(175);
        frm_ChequeImage->edt_Length->setCurrentValue(85);
        onNextModal([](QWidget *) { QTest::mouseClick(frm_Dlg->btn_ok, Qt::LeftButton); }, u"frm_Dlg"_s);
        onNextModal([picture](QWidget *chooser) { ChooseFile(static_cast<QFileDialog *>(chooser), picture); },
                    u"PictureChooser"_s);
        QTest::mouseClick(frm_ChequeImage->BitBtn1, Qt::LeftButton);
    }, u"frm_ChequeImage"_s);
    QString path;
    int width = 0, height = 0;
    QVERIFY(AskChequeImage(path, width, height));
    QCOMPARE(QFileInfo(path), QFileInfo(picture));
    // The proposed size is what the accepted dialog hands back.
    QCOMPARE(QSize(width, height), proposed);
}

void TestTemplates::surfaceCentresThePage_data()
{
    QTest::addColumn<int>("boxWidth");
    QTest::addColumn<int>("left");
    // The page is 454 wide, so (800 − 454) / 2 = 173.
    QTest::newRow("wide box") << 800 << 173;
    // A box narrower than the page puts it at 0 instead of a negative left.
    QTest::newRow("narrow box") << 400 << 0;
}

void TestTemplates::surfaceCentresThePage()
{
    QFETCH(int, boxWidth);
    QFETCH(int, left);
    Tfrm_ChequeDesign *d = frm_ChequeDesign;
    d->show(); // a hidden scroll box hears of its size only when shown
    QVERIFY(QTest::qWaitForWindowExposed(d));
    d->edt_Width->setCurrentValue(120);
    d->edt_Length->setCurrentValue(60);
    // 120 mm is 453.5 pixels, shown as 454, and 60 mm is 226.8, shown as 227.
    QCOMPARE(d->DQR->size(), QSize(454, 227));
    d->scb->resize(boxWidth, 329);
    QCOMPARE(d->DQR->x(), left);
    // 329 / 2 − 227 / 2 = 164 − 113 = 51 with integer division.
    QCOMPARE(d->DQR->y(), 329 / 2 - 227 / 2);
    // A cleared size is a size of 0, and the picture follows it.
    d->edt_Width->findChild<QLineEdit *>()->clear();
    QCOMPARE(d->DQR->width(), 0);
    // The picture widget follows the page down to zero width.
    QCOMPARE(d->Img_Cheque->width(), 0);
}

void TestTemplates::orientationSwapsOnlyThePictures()
{
    Tfrm_ChequeDesign *d = frm_ChequeDesign;
    d->LoadCheque(2);
    const QSize page = d->DQR->size();
    // Index 1 shows img1 and hides img0; index 0 reverses this.
    d->cmb_page->setCurrentIndex(1);
    QVERIFY(!d->img0->isVisibleTo(d) && d->img1->isVisibleTo(d));
    d->cmb_page->setCurrentIndex(0);
    QVERIFY(d->img0->isVisibleTo(d) && !d->img1->isVisibleTo(d));
    // Switching back and forth changes neither the page's size nor the picture's geometry.
    QCOMPARE(d->DQR->size(), page);
    QCOMPARE(d->Img_Cheque->geometry(), QRect(QPoint(0, 0), page));
}

void TestTemplates::visibilityGroups()
{
    // In the right-to-left panel a check box's indicator is at its right end.
    const auto click = [](QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 8, box->height() / 2)); };
    Tfrm_ChequeDesign *d = frm_ChequeDesign;
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    // Hides the words item by its own box.
    click(d->chk_AlphaDate);
    QVERIFY(!d->lbl_AlphaDate->isVisible());
    // Turning the group off disables both its item boxes and hides both items.
    click(d->chk_Date);
    QVERIFY(!d->chk_DigitDate->isEnabled() && !d->chk_AlphaDate->isEnabled());
    QVERIFY(!d->lbl_DigitDate->isVisible() && !d->lbl_AlphaDate->isVisible());
    click(d->chk_Date);
    // Exactly those whose own box is still on come back.
    QVERIFY(d->lbl_DigitDate->isVisible());
    QVERIFY(!d->lbl_AlphaDate->isVisible());
    // The amount group hides its three items only; the payee is separate.
    click(d->chk_Amount);
    for (auto *l : {d->lbl_DigitAmount, d->lbl_AlphaAmount, d->lbl_AlphaAmountToman})
        QVERIFY(!l->isVisible());
    QVERIFY(d->lbl_Payment->isVisible());
    // The payee has a box of its own.
    click(d->chk_Payment);
    QVERIFY(!d->lbl_Payment->isVisible());
}

void TestTemplates::typedDateFillsWordsOnlyWhenValid()
{
    Tfrm_ChequeDesign *d = frm_ChequeDesign;
    d->LoadCheque(2);
    d->show();
    // An empty field shows only the mask.
    QCOMPARE(d->edt_Date->text(), u"____/__/__"_s);
    // Words and right edge as loaded, compared later.
    const QString stored = d->lbl_AlphaDate->text();
    const int right = d->lbl_AlphaDate->geometry().right();
    d->edt_Date->setFocus();
    d->edt_Date->selectAll();
    type(d->edt_Date, u"140211"_s); // year and month only
    // The digit item mirrors a partial date while the words stay as loaded.
    QCOMPARE(d->lbl_DigitDate->text(), u"1402/11/__"_s);
    QCOMPARE(d->lbl_AlphaDate->text(), stored);
    type(d->edt_Date, u"05"_s);
    QCOMPARE(d->lbl_DigitDate->text(), u"1402/11/05"_s);
    // A complete valid date is written out in words.
    QCOMPARE(d->lbl_AlphaDate->text(), u"پنجم بهمن یک هزار و چهارصد و دو "_s);
    QCOMPARE(d->lbl_AlphaDate->geometry().right(), right); // grew to the left
    // The digit date stays anchored by its left edge at 490.
    QCOMPARE(d->lbl_DigitDate->x(), 490);

    // A date of the right shape but a wrong day: said at the field, and the
    // words of the date before it are gone.
    d->edt_Date->selectAll();
    // Right shape, but day 31 is refused for month 07.
    type(d->edt_Date, u"14020731"_s);
    QCOMPARE(d->lbl_DigitDate->text(), u"1402/07/31"_s);
    QCOMPARE(d->lbl_AlphaDate->text(), stored);
    // The error is told in the field's tool tip.
    QVERIFY2(d->edt_Date->toolTip().contains(u"روز اشتباه است"_s), qPrintable(d->edt_Date->toolTip()));
    // Nothing went to the error reporter.
    QVERIFY(m_reports.isEmpty());
}

void TestTemplates::typedAmountFillsBothWordings()
{
    Tfrm_ChequeDesign *d = frm_ChequeDesign;
    d->LoadCheque(2);
    d->show();
    d->edt_Money->setFocus();
    type(d->edt_Money, u"1250000"_s);
    // Thousands separators are added while typing.
    QCOMPARE(d->edt_Money->text(), u"1,250,000"_s);
    // The digit item wraps the amount in its frame.
    QCOMPARE(d->lbl_DigitAmount->text(), u"×1,250,000/ــــ"_s);
    QCOMPARE(d->lbl_AlphaAmount->text(), AmountToRialWords(u"1,250,000"_s));
    QCOMPARE(d->lbl_AlphaAmountToman->text(), AmountToTomanWords(u"1,250,000"_s));
    // The digit amount keeps its left edge, the rial words their right edge.
    QCOMPARE(d->lbl_DigitAmount->x(), 43);
    QCOMPARE(d->lbl_AlphaAmount->geometry().right() + 1, 478);
    // Emptied: the frame alone; the words stay.
    d->edt_Money->selectAll();
    // Backspace over the whole selection empties the field.
    QTest::keyClick(d->edt_Money, Qt::Key_Backspace);
    QCOMPARE(d->lbl_DigitAmount->text(), u"×/ــــ"_s);
    QCOMPARE(d->lbl_AlphaAmount->text(), AmountToRialWords(u"1,250,000"_s));
}

void TestTemplates::emptyPayee()
{
    Tfrm_ChequeDesign *d = frm_ChequeDesign;
    d->LoadCheque(2);
    // Setting text first makes the clear an actual change.
    d->edt_payment->setText(u"x"_s);
    d->edt_payment->clear();
    QCOMPARE(d->lbl_Payment->text(), QString());
    // An empty item is sized as a single space, keeping a height to grab.
    QCOMPARE(d->lbl_Payment->size(), TextExtent(u" "_s, d->lbl_Payment->labelFont(), d->lbl_Payment));
    // It keeps its right edge at 561.
    QCOMPARE(d->lbl_Payment->geometry().right() + 1, 561);
}

void TestTemplates::refusedAmountKeepsTheWords()
{
    Tfrm_ChequeDesign *d = frm_ChequeDesign;
    d->LoadCheque(2);
    const QString rial = d->lbl_AlphaAmount->text();
    const QString toman = d->lbl_AlphaAmountToman->text();
    d->show();
    d->edt_Money->setFocus();
    // Sixteen digits: beyond what the wording writes.
    type(d->edt_Money, u"1000000000000000"_s);
    // The words are those of the fifteen digits typed before it.
    QCOMPARE(d->lbl_AlphaAmount->text(), AmountToRialWords(u"100,000,000,000,000"_s));
    // The refusal was given to the error reporter.
    QVERIFY(!m_reports.isEmpty());
    // The digit item still shows all sixteen digits.
    QVERIFY(d->lbl_DigitAmount->text().contains(u"1,000,000,000,000,000"_s));
    QVERIFY(d->lbl_AlphaAmount->text() != rial);
    QVERIFY(d->lbl_AlphaAmountToman->text() != toman);
}

void TestTemplates::dragMovesOnlyTheDraggedItem()
{
    Tfrm_ChequeDesign *d = frm_ChequeDesign;
    d->LoadCheque(2);
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QList<QPoint> before;
    // Positions in the order of ItemNames; index 2 is the dragged item.
    for (const QString &name : ItemNames())
        before << d->itemLabel(name)->pos();
    ReportLabel *dragged = d->lbl_DigitAmount;
    const QPoint grip(5, 5);
    // Press at a grip 5 pixels into the label.
    QTest::mousePress(dragged, Qt::LeftButton, {}, grip);
    // Moves are reported in the label's coordinates as it stands.
    QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(30, 12)), dragged->mapToGlobal(QPointF(grip + QPoint(30, 12))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dragged, &move);
    // The second move is 10 left of the grip in the label's new coordinates, so the net move is 30
    // − 10 = 20 right and 12 down.
    QMouseEvent again(QEvent::MouseMove, QPointF(grip + QPoint(-10, 0)), dragged->mapToGlobal(QPointF(grip + QPoint(-10, 0))),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dragged, &again);
    QTest::mouseRelease(dragged, Qt::LeftButton, {}, grip);
    QCOMPARE(dragged->pos(), before[2] + QPoint(20, 12));
    // Every other item stays where it was.
    for (int i = 0; i < ItemNames().size(); ++i) {
        if (i != 2)
            QCOMPARE(d->itemLabel(ItemNames()[i])->pos(), before[i]);
    }
    // The picture behind the items stays at the page's origin.
    QCOMPARE(d->Img_Cheque->pos(), QPoint(0, 0));
    // After the release a move does nothing.
    QMouseEvent after(QEvent::MouseMove, QPointF(50, 50), dragged->mapToGlobal(QPointF(50, 50)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(dragged, &after);
    QCOMPARE(dragged->pos(), before[2] + QPoint(20, 12));
}

void TestTemplates::pressOnThePictureMovesNothing()
{
    Tfrm_ChequeDesign *d = frm_ChequeDesign;
    d->LoadCheque(2);
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    const QPoint label = d->lbl_Payment->pos();
    // A press and drag on the picture, not on an item.
    QTest::mousePress(d->Img_Cheque, Qt::LeftButton, {}, QPoint(20, 300));
    QTest::mouseMove(d->Img_Cheque, QPoint(200, 200));
    QTest::mouseRelease(d->Img_Cheque, Qt::LeftButton, {}, QPoint(200, 200));
    // The picture keeps covering the page, and the payee item stays put.
    QCOMPARE(d->Img_Cheque->geometry(), QRect(QPoint(0, 0), d->DQR->size()));
    QCOMPARE(d->lbl_Payment->pos(), label);
}

void TestTemplates::fontButtonKeepsTheAnchor()
{
    Tfrm_ChequeDesign *d = frm_ChequeDesign;
    d->LoadCheque(2);
    d->show();
    const int right = d->lbl_Payment->geometry().right();
    // The font dialog is answered with a bold 20 point font.
    onNextModal([](QWidget *modal) {
        auto *dialog = qobject_cast<QFontDialog *>(modal);
        QVERIFY(dialog);
        QFont font(u"DejaVu Sans"_s, 20);
        font.setBold(true);
        font.setStyleName(u"Bold"_s); // the dialog picks its style by name
        dialog->setCurrentFont(font);
        dialog->accept();
    });
    // This button opens the font dialog for the payee item, as the checks below show.
    QTest::mouseClick(d->BitBtn6, Qt::LeftButton);
    QVERIFY(d->lbl_Payment->labelFont().bold());
    // Its right edge, the anchor of a right-to-left item, is unchanged.
    QCOMPARE(d->lbl_Payment->geometry().right(), right);
    // Bold alone is stored as style 1, with size 20.
    QCOMPARE(d->itemAsSaved(u"Payment"_s, 2).fontStyle, 1);
    QCOMPARE(d->itemAsSaved(u"Payment"_s, 2).fontSize, 20);
    // Cancelled: nothing changes. Its sample reads in Persian.
    const QFont now = d->lbl_Payment->labelFont();
    QStringList samples;
    // The texts of every line edit in the dialog, among them its sample.
    onNextModal([&samples](QWidget *modal) {
        for (const QLineEdit *edit : modal->findChildren<QLineEdit *>())
            samples << edit->text();
        static_cast<QDialog *>(modal)->reject();
    });
    QTest::mouseClick(d->BitBtn6, Qt::LeftButton);
    // A cancelled dialog leaves the font as it was.
    QCOMPARE(d->lbl_Payment->labelFont(), now);
    QVERIFY2(samples.contains(u"چاپ چک 1,500"_s), qPrintable(samples.join(u'|')));
    // The stock sample text is not used.
    QVERIFY(!samples.contains(QFontDatabase::writingSystemSample(QFontDatabase::Any)));
}

void TestTemplates::newTemplateRoundTrip()
{
    Tfrm_ChequeDesign *d = frm_ChequeDesign;
    d->LoadCheque(1);
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    // A size from the picture dialog, no picture.
    onNextModal([](QWidget *) {
        frm_ChequeImage->edt_Width->setCurrentValue(160);
        frm_ChequeImage->edt_Length->setCurrentValue(75);
        // Escape on the question answers it with cancel: the size is kept without a picture.
        onNextModal([](QWidget *) { QTest::keyClick(frm_Dlg->btn_cansel, Qt::Key_Escape); }, u"frm_Dlg"_s);
        QTest::mouseClick(frm_ChequeImage->BitBtn1, Qt::LeftButton);
    }, u"frm_ChequeImage"_s);
    // The designer's button opens the picture dialog answered above.
    QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
    // The page is sized from 160 × 75 mm.
    QCOMPARE(d->DQR->size(), QSize(PixelsFor(160, 96, 100), PixelsFor(75, 96, 100)));
    QCOMPARE(d->imagePath(), QString());
    // The payee text is the part before the first asterisk.
    d->edt_payment->setText(u"در وجه*************************"_s.section(u'*', 0, 0));
    // Clicks the toman box off at its indicator, which sits at the right end.
    QTest::mouseClick(d->chk_AlphaAmountToman, Qt::LeftButton, {},
                      QPoint(d->chk_AlphaAmountToman->width() - 8, d->chk_AlphaAmountToman->height() / 2));
    d->lbl_DigitDate->move(400, 20);

    // The title and success message are armed before the save.
    auto said = answerTitle(u"Tejarat"_s);
    // This button saves and then closes the designer.
    QTest::mouseClick(d->BitBtn7, Qt::LeftButton);
    QCOMPARE(*said, u"اطلاعات|ثبت انجام شد"_s);
    QVERIFY(!d->isVisible()); // closed after the save
    QCOMPARE(d->chequeTitle(), u"Tejarat"_s);
    // The new template is ChID 5, 160 × 75, fourth in the list, with no picture path.
    QCOMPARE(column(u"select ChID || ',' || ImageWidth || ',' || ImageHeight || ',' || ShowOrder || ',' || ImagePath from Cheque where Title = 'Tejarat'"_s),
             QVariantList{u"5,160,75,4,"_s});

    // Loading it again into a designer that shows something else.
    d->LoadCheque(2);
    // Reloaded after another template so every value comes from the database.
    d->LoadCheque(5);
    QCOMPARE(d->lbl_DigitDate->pos(), QPoint(400, 20));
    QCOMPARE(d->lbl_Payment->text(), u"در وجه*************************"_s.section(u'*', 0, 0));
    QVERIFY(!d->chk_AlphaAmountToman->isChecked());
    QCOMPARE(d->edt_Width->currentValue(), 160);
    // With no picture, a blank one of the stored size is made.
    QCOMPARE(d->Img_Cheque->image().size(), QSize(160, 75));
}

int main(int argc, char *argv[])
{
    // The application object exists before any test creates widgets.
    ChequeApplication app(argc, argv);
    TestTemplates test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_templates.moc"
