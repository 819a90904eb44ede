/*
 * Checks the program's message dialog through ShowDlg: it is made on first use under the main
 * window, its kind picks the buttons, captions and picture, every way of closing gives a fixed
 * answer, it is centred over the main window each time, it drags only by its background and
 * picture, and its text box grows or scrolls to show a whole message. Each interaction runs inside
 * onNextModal, which acts on the next modal window and sets the flag it returns once it has run.
 * Qt's file chooser, fonts and translations are checked alongside.
 */
#include "app/application.h"
#include "app/forms.h"
#include "windows/dialogs/frm_dlg.h"
#include "windows/frm_main.h"

#include "common/testsupport.h"

#include <QAbstractProxyModel>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontInfo>
#include <QTemporaryDir>
#include "windows/dialogs/filechooser.h"
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

using namespace Qt::Literals::StringLiterals;

namespace {

// Button captions are compared exactly, leading space included.
const QString kOk = u" تائيد"_s;
const QString kYes = u" بله"_s;
const QString kNo = u" خير"_s;

QImage imageOf(const QLabel *label)
{
    // The label's pixmap as an image, so pictures are compared pixel by pixel.
    return label->pixmap().toImage();
}

} // namespace

class TestDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileChooserDetailsReadLeftToRight();
    void tahomaAndQtsOwnTextsInPersian();
    void initTestCase();
    void cleanupTestCase();

    void createdOnFirstUse();
    void kinds_data();
    void kinds();
    void answers_data();
    void answers();
    void centredOverTheMainWindowEveryTime();
    void dragsByBackgroundAndPictureOnly();
    void messageShowsWhole_data();
    void messageShowsWhole();

private:
    ProgramFolder m_folder;
};

void TestDialog::initTestCase()
{
    // Installs a reporter that discards every message.
    SetErrorReporter([](const QString &) {});
    // Only the main window: the dialog must make itself on first use.
    frm_main = new Tfrm_main({m_folder.exeDir, m_folder.parentDir});
    // The main window is placed on screen, since the dialog's position is measured against it.
    frm_main->move(200, 150);
    frm_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm_main));
}

void TestDialog::cleanupTestCase()
{
    DestroyForms();
}

void TestDialog::createdOnFirstUse()
{
    // Before any ShowDlg the dialog does not exist yet.
    QVERIFY(!frm_Dlg);
    auto seen = onNextModal([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Return); });
    QCOMPARE(ShowDlg(1, u"اطلاعات"_s, u"x"_s), u"ok"_s);
    QVERIFY(*seen);
    QVERIFY(frm_Dlg);
    QCOMPARE(frm_Dlg->parentWidget(), frm_main);
    // Once answered, the dialog is hidden but kept, at its designed size and right to left.
    QCOMPARE(frm_Dlg->size(), QSize(381, 166));
    QCOMPARE(frm_Dlg->layoutDirection(), Qt::RightToLeft);
    QVERIFY(frm_Dlg->isHidden());
}

void TestDialog::kinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("okCaption");
    QTest::addColumn<int>("okLeft");
    QTest::addColumn<bool>("cancelShown");
    QTest::addColumn<QString>("picture");
    // One button: centred, (381 div 2) - (89 div 2) = 146.
    QTest::newRow("error") << 0 << kOk << 146 << false << u"Image_error"_s;
    QTest::newRow("information") << 1 << kOk << 146 << false << u"Image_info"_s;
    // Two buttons: Yes at 96 and No at 192, leaving a gap after the 89-pixel Yes button.
    QTest::newRow("question") << 2 << kYes << 96 << true << u"Image_question"_s;
    QTest::newRow("alert") << 3 << kOk << 146 << false << u"Image_alert"_s;
    QTest::newRow("yes or no") << 4 << kYes << 96 << true << u"Image_alert"_s;
}

void TestDialog::kinds()
{
    QFETCH(int, kind);
    QFETCH(QString, okCaption);
    QFETCH(int, okLeft);
    QFETCH(bool, cancelShown);
    QFETCH(QString, picture);

    // Show a two-button kind first, so nothing of it may show through.
    {
        auto seen = onNextModal([](QWidget *modal) { modal->close(); });
        ShowDlg(4, u"a"_s, u"b"_s);
    }
    bool focusOnOk = false;
    // Starts as the opposite of what is expected, so the check fails if the handler never runs.
    bool cancelVisible = !cancelShown;
    auto seen = onNextModal([&](QWidget *) {
        focusOnOk = QApplication::focusWidget() == frm_Dlg->btn_ok;
        cancelVisible = frm_Dlg->btn_cansel->isVisible();
        frm_Dlg->close();
    });
    // Closing by the window's close box answers cancel for every kind, one button or two.
    QCOMPARE(ShowDlg(kind, u"caption"_s, u"message"_s), u"cancel"_s); // the close box
    QVERIFY(*seen);
    QVERIFY(focusOnOk);
    QCOMPARE(cancelVisible, cancelShown);
    QCOMPARE(frm_Dlg->windowTitle(), u"caption"_s);
    QCOMPARE(frm_Dlg->mem_message->toPlainText(), u"message"_s);
    QCOMPARE(frm_Dlg->btn_ok->text(), okCaption);
    QCOMPARE(frm_Dlg->btn_ok->x(), okLeft);
    QCOMPARE(frm_Dlg->btn_cansel->text(), kNo);
    QCOMPARE(frm_Dlg->btn_cansel->x(), 192);
    // The logo must show the same pixels as the hidden picture named for this kind.
    QCOMPARE(imageOf(frm_Dlg->img_logo), imageOf(frm_Dlg->findChild<QLabel *>(picture)));
    QCOMPARE(frm_Dlg->img_logo->size(), QSize(89, 89));
}

void TestDialog::tahomaAndQtsOwnTextsInPersian()
{
    // The templates were measured in Tahoma: the program has it, here too.
    QCOMPARE(QFontInfo(QFont(u"Tahoma"_s)).family(), u"Tahoma"_s);
    QFont bold(u"Tahoma"_s);
    bold.setBold(true);
    QVERIFY(QFontInfo(bold).bold());
    // Qt's standard buttons and dialogs speak Persian.
    QVERIFY(QCoreApplication::translate("QPlatformTheme", "Cancel") != u"Cancel"_s);
    QVERIFY(QCoreApplication::translate("QFontDialog", "Select Font") != u"Select Font"_s);
}

void TestDialog::fileChooserDetailsReadLeftToRight()
{
    QTemporaryDir folder;
    QFile file(folder.filePath(u"چک ملت.jpg"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1234, 'x'));
    file.close();
    QFileDialog chooser;
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    // The chooser is made readable right to left; names stay as they are, but the details must
    // read left to right.
    MakeReadableRightToLeft(chooser);
    chooser.setDirectory(folder.path());
    QAbstractProxyModel *model = chooser.proxyModel();
    QVERIFY(model);
    const auto cell = [&](int column) -> QString {
        const auto *files = static_cast<QFileSystemModel *>(model->sourceModel());
        const QModelIndex inFolder = model->mapFromSource(files->index(folder.path()));
        return model->index(0, column, inFolder).data().toString();
    };
    // The file system model fills in the background, so the test waits for the first row.
    QTRY_VERIFY(!cell(0).isEmpty());
    QCOMPARE(cell(0), u"چک ملت.jpg"_s); // the name as it is
    // The size column must begin with U+202A, the left-to-right embedding mark, and show a KiB
    // size: 1234 bytes.
    QVERIFY2(cell(1).startsWith(QChar(0x202A)) && cell(1).contains(u"KiB"_s), qPrintable(cell(1)));
}

void TestDialog::answers_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("answer");
    QTest::newRow("yes") << 4 << u"ok"_s << u"ok"_s;
    QTest::newRow("no") << 4 << u"no"_s << u"cancel"_s;
    QTest::newRow("escape") << 4 << u"escape"_s << u"cancel"_s;
    QTest::newRow("enter on a question") << 4 << u"enter"_s << u"ok"_s;
    QTest::newRow("enter on an error") << 0 << u"enter"_s << u"ok"_s;
    QTest::newRow("close box") << 0 << u"close"_s << u"cancel"_s;
    // Tab moves focus from Yes to No, so Enter then answers cancel.
    QTest::newRow("tab then enter") << 4 << u"tab enter"_s << u"cancel"_s;
    // Every kind closes with Escape, and never says Yes.
    for (int kind = 0; kind <= 4; ++kind)
        QTest::addRow("escape on kind %d", kind) << kind << u"escape"_s << u"cancel"_s;
}

void TestDialog::answers()
{
    QFETCH(int, kind);
    QFETCH(QString, action);
    QFETCH(QString, answer);
    // Each action is carried out on the dialog while it is showing modally.
    auto seen = onNextModal([action](QWidget *modal) {
        if (action == u"ok"_s)
            QTest::mouseClick(frm_Dlg->btn_ok, Qt::LeftButton);
        else if (action == u"no"_s)
            QTest::mouseClick(frm_Dlg->btn_cansel, Qt::LeftButton);
        else if (action == u"escape"_s)
            QTest::keyClick(modal, Qt::Key_Escape);
        else if (action == u"enter"_s)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else if (action == u"tab enter"_s) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else
            modal->close();
    });
    QCOMPARE(ShowDlg(kind, u"سؤال"_s, u"?"_s), answer);
    QVERIFY(*seen);
}

void TestDialog::centredOverTheMainWindowEveryTime()
{
    // Two rounds: the dialog is dragged away in the first and must come back centred in the
    // second.
    for (int round = 0; round < 2; ++round) {
        QPoint centre;
        auto seen = onNextModal([&](QWidget *modal) {
            centre = modal->frameGeometry().center();
            modal->move(modal->pos() + QPoint(120, 80)); // dragged away
            modal->close();
        });
        ShowDlg(1, u"i"_s, u"m"_s);
        QVERIFY(*seen);
        // A tolerance of two pixels in total allows for rounding when centring.
        QVERIFY2((centre - frm_main->frameGeometry().center()).manhattanLength() <= 2,
                 qPrintable(u"%1,%2"_s.arg(centre.x()).arg(centre.y())));
    }
}

void TestDialog::dragsByBackgroundAndPictureOnly()
{
    // prepare and show put the dialog up without ShowDlg, so it can be dragged while not modal.
    frm_Dlg->prepare(0, u"e"_s, u"m"_s);
    frm_Dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm_Dlg));
    const auto drag = [](QWidget *on, QPoint from, QPoint by) {
        QTest::mousePress(on, Qt::LeftButton, {}, from);
        QTest::mouseMove(on, from + by);
        QTest::mouseRelease(on, Qt::LeftButton, {}, from + by);
    };

    QPoint start = frm_Dlg->pos();
    // The point lies below the text box, on the bare background.
    drag(frm_Dlg, QPoint(8, 140), QPoint(30, 20)); // the background
    QCOMPARE(frm_Dlg->pos(), start + QPoint(30, 20));
    // Once the button is released the dialog is no longer dragging.
    QVERIFY(!frm_Dlg->dragging());

    start = frm_Dlg->pos();
    drag(frm_Dlg->img_logo, QPoint(40, 40), QPoint(-15, 10)); // the picture
    QCOMPARE(frm_Dlg->pos(), start + QPoint(-15, 10));

    start = frm_Dlg->pos();
    // Neither dragging in the text nor dragging on a button may move the window.
    drag(frm_Dlg->mem_message->viewport(), QPoint(20, 20), QPoint(40, 40)); // the text
    drag(frm_Dlg->btn_ok, QPoint(10, 10), QPoint(40, 40)); // a button
    QCOMPARE(frm_Dlg->pos(), start);
    frm_Dlg->hide();
}

void TestDialog::messageShowsWhole_data()
{
    QTest::addColumn<int>("sentences");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("one line") << 0 << false;
    QTest::newRow("a batch's question") << 8 << false;
    QTest::newRow("more than a screen") << 600 << true;
}

void TestDialog::messageShowsWhole()
{
    QFETCH(int, sentences);
    QFETCH(bool, scrolls);
    QString message;
    // Numbered lines, each a separate sentence, put before the question.
    for (int i = 0; i < sentences; ++i)
        message += u"چک شماره %1 پیش از این چاپ شده است.\n"_s.arg(1000 + i);
    message += u"آیا دوباره چاپ شود؟"_s;
    if (sentences == 0)
        message = u"آیا دوباره چاپ شود؟"_s;
    frm_Dlg->prepare(4, u"سؤال"_s, message);
    frm_Dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm_Dlg));
    const QRect screen = frm_Dlg->screen()->availableGeometry();
    const QPlainTextEdit *box = frm_Dlg->mem_message;
    if (sentences == 0) {
        // A one-line question keeps the designed size and text box.
        QCOMPARE(frm_Dlg->size(), QSize(381, 166)); // as designed
        QCOMPARE(box->geometry(), QRect(16, 16, 249, 89));
    }
    // Nothing to scroll: every line of it is in sight, and no bar shows.
    QCOMPARE(box->verticalScrollBar()->maximum() > 0, scrolls);
    QTRY_COMPARE(box->verticalScrollBar()->isVisible(), scrolls);
    QCOMPARE(box->horizontalScrollBar()->maximum(), 0);
    // However long the message, the window never grows past the screen's free area.
    QVERIFY(frm_Dlg->width() <= screen.width() && frm_Dlg->height() <= screen.height());
    // Both buttons under the text, side by side, inside the window.
    for (const QPushButton *button : {frm_Dlg->btn_ok, frm_Dlg->btn_cansel}) {
        QVERIFY(button->isVisible());
        QVERIFY(frm_Dlg->rect().contains(button->geometry()));
        QVERIFY(button->y() > box->geometry().bottom());
    }
    QVERIFY(frm_Dlg->btn_ok->geometry().right() < frm_Dlg->btn_cansel->x());
    // The picture stays at the right, beside the text.
    QVERIFY(frm_Dlg->img_logo->x() > box->geometry().right());
    QVERIFY(frm_Dlg->rect().contains(frm_Dlg->img_logo->geometry()));
    frm_Dlg->hide();
}

int main(int argc, char *argv[])
{
    // Runs under the program's own application class rather than a plain QApplication.
    ChequeApplication app(argc, argv);
    TestDialog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dialog.moc"
