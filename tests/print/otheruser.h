#pragma once

// Another user of the same database, in a process of its own: the test
// binary started again with --other-user claims, confirms or holds on a
// cheque when told, one command a line ("ready", "claim KNOWN", "confirm").

#include "app/database.h"
#include "print/printclaim.h"
#include "print/printregister.h"

#include <QCoreApplication>
#include <QProcess>

#include <iostream>
#include <string>

class OtherUser
{
public:
    OtherUser(const QString &connection, qint64 code)
    {
        m_process.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--other-user"), connection, QString::number(code)});
    }
    ~OtherUser()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    void send(const QString &command) { m_process.write((command + u'\n').toUtf8()); }
    QString answer()
    {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(60000))
                return QStringLiteral("no answer: ") + QString::fromLocal8Bit(m_process.readAllStandardError());
        }
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
    QString say(const QString &command)
    {
        send(command);
        return answer();
    }
    // Dies as a machine switched off would: nothing of ours runs after.
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
};

inline bool IsOtherUser(int argc, char *argv[])
{
    return argc == 4 && qstrcmp(argv[1], "--other-user") == 0;
}

// The other user's program: claims, confirms or waits as the test says.
inline int OtherUserMain(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Connection con;
    con.setConnectionString(QString::fromLocal8Bit(argv[2]));
    const qint64 code = QByteArray(argv[3]).toLongLong();
    Query q(con);
    try {
        con.open();
    } catch (const AppError &e) {
        std::cerr << e.message().toStdString() << std::endl;
        return 1;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        const QString command = QString::fromStdString(line).trimmed();
        QString said;
        try {
            if (command == QStringLiteral("ready")) {
                said = QStringLiteral("ready");
            } else if (command.startsWith(QStringLiteral("claim"))) {
                const ClaimResult claim =
                    ClaimCheque(q, code, command.section(u' ', 1).toInt(), QStringLiteral("other printer"));
                said = claim.outcome == ClaimResult::Claimed         ? QStringLiteral("claimed")
                    : claim.outcome == ClaimResult::PrintingElsewhere ? QStringLiteral("elsewhere")
                                                                      : QStringLiteral("meanwhile");
            } else if (command == QStringLiteral("confirm")) {
                ConfirmClaim(q, NewPrintRecord(code, QStringLiteral("n"), 0, 0, QStringLiteral("other"), QStringLiteral("other printer")));
                said = QStringLiteral("confirmed");
            }
        } catch (const AppError &e) {
            said = QStringLiteral("error ") + e.message();
        }
        std::cout << said.toStdString() << std::endl;
    }
    return 0;
}
