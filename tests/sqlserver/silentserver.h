#pragma once

// A SQL Server that takes the login and then says nothing: the test's own
// relay to the real engine, which passes the login through and swallows
// the first statement and everything after it, as a server that hangs (or a
// network that drops everything) would.

#include <QByteArray>
#include <QHostAddress>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <memory>

class SilentAfterLogin : public QThread
{
public:
    SilentAfterLogin(const QString &host, quint16 port) : m_host(host), m_port(port)
    {
        start();
        m_ready.acquire();
    }
    ~SilentAfterLogin() override
    {
        quit();
        wait();
    }
    quint16 port() const { return m_listening; }

protected:
    void run() override
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        m_listening = server.serverPort();
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
            while (QTcpSocket *client = server.nextPendingConnection())
                relay(client);
        });
        m_ready.release();
        exec();
    }

private:
    void relay(QTcpSocket *client)
    {
        auto *upstream = new QTcpSocket(client);
        upstream->connectToHost(m_host, m_port);
        auto silent = std::make_shared<bool>(false);
        auto pending = std::make_shared<QByteArray>();
        QObject::connect(upstream, &QTcpSocket::readyRead, client, [=] {
            const QByteArray answer = upstream->readAll();
            if (!*silent)
                client->write(answer);
        });
        QObject::connect(client, &QTcpSocket::readyRead, upstream, [=] {
            pending->append(client->readAll());
            // TDS packets: a type, a status, then the length, big-endian.
            while (pending->size() >= 8) {
                const int length = (quint8(pending->at(2)) << 8) | quint8(pending->at(3));
                if (length < 8 || pending->size() < length)
                    break;
                const QByteArray packet = pending->left(length);
                pending->remove(0, length);
                const quint8 type = quint8(packet.at(0));
                // A batch, a call or a transaction request: the login is over.
                if (type == 0x01 || type == 0x03 || type == 0x0E)
                    *silent = true;
                if (!*silent)
                    upstream->write(packet);
            }
        });
    }

    QString m_host;
    quint16 m_port;
    quint16 m_listening = 0;
    QSemaphore m_ready;
};
