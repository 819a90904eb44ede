// On Windows a file is chosen in Windows' own dialog (Explorer's, with the
// Desktop and Downloads, in the system's language), not Qt's. Needs Qt's
// windows platform, which alone offers the system's dialogs.

#include "app/application.h"
#include "windows/dialogs/frm_chequeimage.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace Qt::Literals::StringLiterals;

class TestNativeDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pictureChosenInWindowsOwnDialog();
};

#ifdef Q_OS_WIN
namespace {
// The first shown window of this thread of Windows' dialog class.
BOOL CALLBACK findDialog(HWND window, LPARAM found)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (IsWindowVisible(window) && QString::fromWCharArray(name) == u"#32770"_s) {
        *reinterpret_cast<HWND *>(found) = window;
        return FALSE;
    }
    return TRUE;
}
} // namespace
#endif

void TestNativeDialogs::pictureChosenInWindowsOwnDialog()
{
#ifndef Q_OS_WIN
    QSKIP("Windows' own dialog is there only on Windows; elsewhere Qt's is used, as the window tests show");
#else
    if (QGuiApplication::platformName() != u"windows"_s)
        QSKIP("Windows' own dialogs come with Qt's windows platform only");
    HWND seen = nullptr;
    bool qtsOwn = false;
    QTimer poll;
    QElapsedTimer clock;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        HWND found = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), findDialog, reinterpret_cast<LPARAM>(&found));
        if (found && !seen) {
            seen = found;
            PostMessageW(found, WM_COMMAND, IDCANCEL, 0);
        }
        // None in ten seconds: Qt's own dialog, closed so that the test ends.
        if (!seen && clock.elapsed() > 10000) {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                qtsOwn = true;
                modal->close();
            }
        }
    });
    clock.start();
    poll.start(100);
    const QString chosen = ChoosePictureFile(nullptr);
    poll.stop();
    QVERIFY(!qtsOwn);
    QVERIFY2(seen, qPrintable(u"no dialog of Windows' own class in %1 ms"_s.arg(clock.elapsed())));
    QCOMPARE(chosen, QString());
#endif
}

int main(int argc, char *argv[])
{
    ChequeApplication app(argc, argv);
    TestNativeDialogs test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_nativedialogs.moc"
