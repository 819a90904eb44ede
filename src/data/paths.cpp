#include "data/paths.h"

#include <QRegularExpression>

#include "data/apperror.h"
#include "data/database.h"
#include "data/platform.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

using namespace Qt::Literals::StringLiterals;

int LastCharPos(QChar c, const QString &text)
{
    for (qsizetype i = text.size(); i >= 1; --i) {
        if (text[i - 1] == c)
            return int(i);
    }
    return 0;
}

QString ExeDirOf(const QString &programPath, QChar separator)
{
    return programPath.left(LastCharPos(separator, programPath));
}

QString ParentDirOf(const QString &exeDir, QChar separator)
{
    // Scan back from the character before the final separator.
    const QString head = exeDir.left(exeDir.size() - 1);
    const int previous = LastCharPos(separator, head);
    if (previous == 0)
        return exeDir; // a drive's root, or no folder at all
    return exeDir.left(previous - 1) + exeDir.mid(exeDir.size() - 1);
}

QString ExeDir()
{
    return ExeDirOf(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()));
}

QString ParentDir()
{
    return ParentDirOf(ExeDir());
}

std::optional<QString> ReadFirstLine(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(u"Cannot open file \"%1\". %2"_s.arg(path, file.errorString()));
    // Notepad's "Unicode": UTF-16 with its mark, in either byte order. Its
    // line breaks are two bytes, so the whole file is read as text first.
    const QByteArray start = file.peek(2);
    if (start == QByteArrayLiteral("\xFF\xFE") || start == QByteArrayLiteral("\xFE\xFF")) {
        const QByteArray bytes = file.read(1024 * 1024);
        if (file.error() != QFileDevice::NoError)
            throw AppError(u"Cannot read file \"%1\". %2"_s.arg(path, file.errorString()));
        const QString text = SettingsText(bytes);
        const qsizetype end = text.indexOf(QRegularExpression(u"[\r\n]"_s));
        return end < 0 ? text : text.left(end);
    }
    QByteArray line;
    char c;
    while (file.getChar(&c) && c != '\n' && c != '\r')
        line.append(c);
    if (file.error() != QFileDevice::NoError)
        throw AppError(u"Cannot read file \"%1\". %2"_s.arg(path, file.errorString()));
    return SettingsText(line);
}

QString SettingsText(const QByteArray &bytes)
{
    // A mark saved twice (an editor that adds one to a file that had one)
    // is no part of the text either: the line would not be read.
    const auto withoutMarks = [](QString text) {
        qsizetype marks = 0;
        while (marks < text.size() && text[marks] == QChar(0xFEFF))
            ++marks;
        return text.remove(0, marks);
    };
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return withoutMarks(utf16(bytes.mid(2)));
    }
    // Notepad writes UTF-8 with a byte-order mark, which is no part of the
    // text; a file written by anything else in UTF-8 is read as such too.
    const QByteArray bom("\xEF\xBB\xBF");
    const QByteArray body = bytes.startsWith(bom) ? bytes.mid(bom.size()) : bytes;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(body);
    if (!utf8.hasError() || bytes.startsWith(bom))
        return withoutMarks(text);
    return withoutMarks(SystemCodePageText(bytes));
}

QString FallbackConnectionString(const QString &exeDir)
{
    return u"Provider=SQLite;Data Source="_s + exeDir + u"ZarvelCheque.db"_s;
}

std::optional<QByteArray> ReadRegularFile(const QString &path, qint64 most, FileProblem *problem)
{
    const auto fail = [problem](FileProblem why) -> std::optional<QByteArray> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    if (problem)
        *problem = FileProblem::None;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return fail(FileProblem::Missing);
    if (!info.isFile())
        return fail(FileProblem::NotAFile);
    if (info.size() > most)
        return fail(FileProblem::TooLarge);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(FileProblem::Unreadable);
    QByteArray bytes = file.read(most + 1); // it may have grown since
    if (bytes.size() > most)
        return fail(FileProblem::TooLarge);
    if (file.error() != QFileDevice::NoError)
        return fail(FileProblem::Unreadable);
    return bytes;
}
