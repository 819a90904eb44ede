#pragma once

// The machine under the test. Run natively, that is all there is. Run as a
// Windows program under Wine, the drivers behind ODBC (unixODBC's) are the
// host's and open host paths, and the host's tools (poppler's) cannot be
// waited for from inside Wine: the test asks the host to run them instead,
// through a folder that tests/wine/hosttools watches.

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#ifdef Q_OS_WIN
// Wine's own calls, which Windows does not have.
inline FARPROC WineCall(const char *name)
{
    return GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name);
}
#endif

// Whether the test runs as a Windows program under Wine.
inline bool UnderWine()
{
#ifdef Q_OS_WIN
    return WineCall("wine_get_unix_file_name") != nullptr;
#else
    return false;
#endif
}

// The name the host gives a file: under Wine its Unix path, elsewhere the
// path itself.
inline QString HostPath(const QString &path)
{
#ifdef Q_OS_WIN
    using UnixName = char *(__cdecl *)(const wchar_t *);
    const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void *>(WineCall("wine_get_unix_file_name")));
    if (!unixName)
        return path; // Windows itself
    const std::wstring dos = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdWString();
    char *name = unixName(dos.c_str());
    if (!name)
        return path;
    const QString host = QString::fromUtf8(name);
    HeapFree(GetProcessHeap(), 0, name);
    return host;
#else
    return path;
#endif
}

// The other way round: the path by which the test reaches a file the host
// names.
inline QString PathOfHostFile(const QString &hostPath)
{
#ifdef Q_OS_WIN
    using DosName = wchar_t *(__cdecl *)(const char *);
    const auto dosName = reinterpret_cast<DosName>(reinterpret_cast<void *>(WineCall("wine_get_dos_file_name")));
    if (!dosName)
        return hostPath;
    wchar_t *name = dosName(hostPath.toUtf8().constData());
    if (!name)
        return hostPath;
    const QString path = QString::fromWCharArray(name);
    HeapFree(GetProcessHeap(), 0, name);
    return path;
#else
    return hostPath;
#endif
}

// Runs a tool of the host (pdftotext, pdftoppm, pdfimages) and returns what
// it wrote to its standard output, or nothing when it failed or did not end
// in time. Files among the arguments are given by HostPath.
inline std::optional<QByteArray> RunHostTool(const QString &program, const QStringList &arguments,
                                             int timeoutMs = 60000)
{
    const QString broker = qEnvironmentVariable("CHEQUEPRINT_HOST_TOOLS");
    if (broker.isEmpty()) {
        QProcess run;
        run.start(program, arguments);
        if (!run.waitForFinished(timeoutMs) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
            return std::nullopt;
        return run.readAllStandardOutput();
    }
    // A request is the program and its arguments, each ended by a NUL; the
    // answer is its output, then its exit status once the output is whole.
    static std::atomic<int> counter{0};
    const QString stem = QDir(broker).filePath(
        QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid()).arg(++counter));
    QSaveFile request(stem + QStringLiteral(".req"));
    if (!request.open(QIODevice::WriteOnly))
        return std::nullopt;
    for (const QString &part : QStringList{program} + arguments)
        request.write(part.toUtf8() + '\0');
    if (!request.commit())
        return std::nullopt;
    const QString status = stem + QStringLiteral(".rc");
    const QDeadlineTimer deadline(timeoutMs);
    while (!QFileInfo::exists(status)) {
        if (deadline.hasExpired())
            return std::nullopt;
        QThread::msleep(20);
    }
    QFile statusFile(status), output(stem + QStringLiteral(".out"));
    if (!statusFile.open(QIODevice::ReadOnly) || !output.open(QIODevice::ReadOnly))
        return std::nullopt;
    const bool succeeded = statusFile.readAll().trimmed() == "0";
    const QByteArray text = output.readAll();
    statusFile.close();
    output.close();
    QFile::remove(status);
    QFile::remove(stem + QStringLiteral(".out"));
    if (!succeeded)
        return std::nullopt;
    return text;
}
