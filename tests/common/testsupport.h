#pragma once

// Small fixtures shared by the tests: a program folder in a temporary
// directory, real SQLite databases, and answers to modal windows.

#include "data/database.h"
#include "data/platform.h"
#include "tools/sampledata.h"

#include <QKeyEvent>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStandardPaths>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

// A folder tree like an installation: <root>/Apps/Cheque/ holds the program's
// files, <root>/Apps/ is the folder above it.
struct ProgramFolder
{
    QTemporaryDir root;
    QString parentDir;
    QString exeDir;

    ProgramFolder()
    {
        QDir(root.path()).mkpath(QStringLiteral("Apps/Cheque"));
        // The user's own files (the chosen printer, a column layout that
        // cannot be written beside the program) in Qt's test folder, which
        // Windows honours too, emptied for each test.
        QStandardPaths::setTestModeEnabled(true);
        // Qt's own file dialogs, which a test can drive, where the program
        // would show Windows' own.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        clearUserFiles();
        parentDir = QDir::toNativeSeparators(root.path() + QStringLiteral("/Apps/"));
        exeDir = QDir::toNativeSeparators(root.path() + QStringLiteral("/Apps/Cheque/"));
    }

    ~ProgramFolder() { clearUserFiles(); }

    // A test may leave a file where the folder belongs.
    static void clearUserFiles()
    {
        const QString folder = UserFilesFolder();
        if (QFileInfo(folder).isDir())
            QDir(folder).removeRecursively();
        else
            QFile::remove(folder);
    }

    void writeDatabaseTxt(const QByteArray &content) const
    {
        QFile file(parentDir + QStringLiteral("Database.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QString fallbackDatabase() const { return exeDir + QStringLiteral("ZarvelCheque.db"); }
};

// Runs statements on a SQLite file outside the program's connection.
// Types text as a keyboard would, letter by letter, any letters: Qt Test's
// own typing takes ASCII only.
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
        QCoreApplication::sendEvent(widget, &release);
    }
}

inline void sqliteExec(const QString &file, const QStringList &statements)
{
    const QString name = QStringLiteral("test-setup");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        // One transaction: a statement each would sync the file each time.
        QVERIFY2(db.transaction(), qPrintable(db.lastError().text()));
        QSqlQuery query(db);
        for (const QString &statement : statements)
            QVERIFY2(query.exec(statement), qPrintable(query.lastError().text() + u' ' + statement));
        query.finish();
        QVERIFY2(db.commit(), qPrintable(db.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

inline QVariantList sqliteColumn(const QString &file, const QString &statement)
{
    QVariantList values;
    const QString name = QStringLiteral("test-read");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(statement)) {
                while (query.next())
                    values.append(query.value(0));
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return values;
}

// The first modal window that opens gets `act`; the call that opens it then
// goes on. Returns a flag that tells whether one did open.
// The controls Tab (or Shift+Tab) reaches from `start`, in turn, each by its
// object name (an editable list's own edit by the list's), until the focus
// comes back to `start` or after `most` presses.
inline QStringList TabWalk(QWidget *start, bool back = false, int most = 40)
{
    const auto named = [](QWidget *widget) -> QString {
        if (!widget)
            return QStringLiteral("(none)");
        if (widget->objectName().isEmpty() && widget->parentWidget())
            return widget->parentWidget()->objectName();
        return widget->objectName();
    };
    start->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(start->window()))
        return {QStringLiteral("(the window did not become active)")};
    start->setFocus(Qt::TabFocusReason);
    QStringList walked;
    for (int i = 0; i < most; ++i) {
        QWidget *focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : start, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget *now = QApplication::focusWidget();
        if (now == start)
            break;
        walked << named(now);
    }
    return walked;
}

inline std::shared_ptr<bool> onNextModal(std::function<void(QWidget *)> act, const QString &objectName = {})
{
    auto seen = std::make_shared<bool>(false);
    auto timer = new QTimer;
    timer->setInterval(10);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, seen, act, ticks, objectName] {
        if (++*ticks > 3000) { // nothing opened within half a minute
            timer->stop();
            timer->deleteLater();
            return;
        }
        QWidget *modal = QApplication::activeModalWidget();
        if (!objectName.isEmpty()) {
            modal = nullptr;
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (window->objectName() == objectName && window->isVisible() && window->isModal())
                    modal = window;
            }
        }
        if (!modal || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        *seen = true;
        act(modal);
    });
    timer->start();
    return seen;
}

#ifdef Q_OS_LINUX
// While it lives, no file this process writes grows past `bytes`: a write
// beyond fails as on a full disk (EFBIG, the signal ignored).
class FullDisk
{
public:
    explicit FullDisk(qint64 bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_was);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit full = m_was;
        full.rlim_cur = rlim_t(bytes);
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_was);
        std::signal(SIGXFSZ, m_handler);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

private:
    rlimit m_was{};
    void (*m_handler)(int) = nullptr;
};
#endif
