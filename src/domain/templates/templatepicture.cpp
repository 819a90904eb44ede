/*
 * Finds, prepares and stores the picture printed behind a cheque template. FindTemplatePicture
 * looks first for the copy in the ChequePicture table, then for files on disk, and writes a file
 * it finds back into the table. The statement builders give that table's SQL for each dialect.
 * KeptPicture decides which bytes a newly chosen picture is stored as, and ScannedLeafSizeMm and
 * MissingPictureMessage turn a picture, or a search that failed, into a size or a message.
 */
#include "domain/templates/templatepicture.h"

#include "data/paths.h"
#include "domain/printing/chequepage.h"
#include "report/pageunits.h"

#include "data/apperror.h"
#include "data/database.h"
#include "wording/isolated.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

QString PictureFileName(const QString &path)
{
    // Cuts at the last '/' and then at the last '\', so "C:\pics/a\b.jpg" gives "b.jpg". A path
    // with neither separator comes back whole.
    return path.section(u'/', -1).section(u'\\', -1);
}

QStringList CreateChequePictureTableStatement(const Dialect &dialect)
{
    // The SQL Server form names the dbo schema and a collation. Every other dialect gets plain
    // types and a blob column.
    if (dialect.kind() == Dialect::SqlServer) {
        return {
            u"CREATE TABLE [dbo].[ChequePicture]("_s,
            u" [ChID] [int] NOT NULL PRIMARY KEY ,"_s,
            u" [FileName] [nvarchar] (255) COLLATE Arabic_CI_AS NULL ,"_s,
            u" [Picture] [varbinary] (max) NOT NULL"_s,
            u") ON [PRIMARY]"_s,
        };
    }
    return {
        u"CREATE TABLE [ChequePicture]("_s,
        u" [ChID] int NOT NULL PRIMARY KEY ,"_s,
        u" [FileName] nvarchar(255) NULL ,"_s,
        u" [Picture] blob NOT NULL"_s,
        u")"_s,
    };
}

QString DeleteChequePictureStatement(qint64 chequeId)
{
    return u"Delete from [ChequePicture] where [ChID]="_s + QString::number(chequeId);
}

QStringList InsertChequePictureStatement(const Dialect &dialect, qint64 chequeId, const QString &fileName,
                                         const QByteArray &bytes)
{
    return {u"Insert into [ChequePicture]([ChID],[FileName],[Picture])"_s,
            u"values("_s + QString::number(chequeId) + u","_s + dialect.text(fileName) + u","_s + dialect.bytes(bytes)
                + u")"_s};
}

bool HasPictureTable(Query &q)
{
    return HasTable(q, kPictureTable);
}

namespace {

// Judged from the reader recognising the format and reporting a valid size. Empty bytes are never
// a picture.
bool IsPicture(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    return reader.canRead() && reader.size().isValid();
}

} // namespace

TemplatePicture FindTemplatePicture(Query &q, qint64 chequeId, const QString &imagePath,
                                    const QString &programFolder)
{
    TemplatePicture picture;
    bool table = true;
    try {
        // A stored row whose Picture is empty does not count as found, and the search moves on to
        // the files.
        q.select({u"Select [Picture] from [ChequePicture] where [ChID]="_s + QString::number(chequeId)});
        if (!q.isEmpty()) {
            picture.bytes = q.value(u"Picture"_s).toByteArray();
            if (picture.found())
                return picture;
        }
    } catch (const DatabaseError &) {
        // A database without the table (made before it, by a user who may
        // not add tables): the files alone.
        table = HasPictureTable(q);
        // The query failed even though the table exists, so the database is unreadable and the
        // error goes to the caller. Only a missing table falls through, with `table` false so that
        // nothing is written.
        if (table)
            throw;
    }
    QStringList candidates;
    if (!imagePath.trimmed().isEmpty())
        candidates << imagePath;
    // The second place is the program folder joined with the path's bare file name. When imagePath
    // already points into that folder, both candidates give the same native path, and the check
    // below tries it only once.
    if (const QString name = PictureFileName(imagePath); !name.isEmpty() && !programFolder.isEmpty())
        candidates << QDir(programFolder).filePath(name);
    for (const QString &path : std::as_const(candidates)) {
        const QString shown = QDir::toNativeSeparators(path);
        if (picture.lookedAt.contains(shown))
            continue;
        picture.lookedAt << shown;
        // A regular file of a picture's size only: a path naming a pipe
        // would hold the list for ever.
        const QByteArray bytes = ReadRegularFile(path, kMostPictureBytes).value_or(QByteArray());
        if (!IsPicture(bytes))
            continue;
        picture.bytes = bytes;
        picture.foundAt = shown;
        break;
    }
    // Replaces any stored row inside one transaction. Any AppError is swallowed, so the picture is
    // still returned.
    if (picture.found() && table) {
        // Kept for every other machine; one that cannot write shows it all
        // the same.
        try {
            Transaction transaction(q.connection());
            q.run({DeleteChequePictureStatement(chequeId)});
            q.run(InsertChequePictureStatement(q.connection().dialect(), chequeId, PictureFileName(imagePath), picture.bytes));
            transaction.commit();
        } catch (const AppError &) {
        }
    }
    q.close();
    return picture;
}

QByteArray KeptPicture(const QByteArray &bytes, const QSizeF &millimetres)
{
    if (!IsPicture(bytes))
        return {};
    // A picture of up to 3 MiB (3,145,728 bytes) is kept exactly as chosen.
    constexpr qsizetype kLarge = 3 * 1024 * 1024;
    if (bytes.size() <= kLarge)
        return bytes;
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // No more pixels than 300 dots per inch of the template need.
    const QSize most(std::max(1, int(std::lround(millimetres.width() / 25.4 * 300))),
                     std::max(1, int(std::lround(millimetres.height() / 25.4 * 300))));
    const QSize size = reader.size();
    // The picture is only ever shrunk, never enlarged. A 4000 × 2000 scan is scaled to 2008 × 1004
    // for the template above.
    if (size.width() > most.width() || size.height() > most.height())
        reader.setScaledSize(size.scaled(most, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        return bytes.size() <= kLarge ? bytes : QByteArray();
    image.setDotsPerMeterX(11811); // 300 dots per inch
    image.setDotsPerMeterY(11811);
    QByteArray kept;
    QBuffer out(&kept);
    out.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB32).save(&out, "JPEG", 90);
    return kept;
}

std::optional<QSize> ScannedLeafSizeMm(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    const std::optional<QSizeF> recorded = RecordedSizeMm(QImageReader(&buffer).read());
    const auto fits = [](double mm) { return mm >= kLeastPageMm && mm <= kMostPageMm; };
    // Both sides must lie within kLeastPageMm..kMostPageMm; otherwise there is no size. Each side
    // is then rounded with qRound, so 169.6 mm becomes 170.
    if (!recorded || !fits(recorded->width()) || !fits(recorded->height()))
        return std::nullopt;
    return QSize(qRound(recorded->width()), qRound(recorded->height()));
}

QString MissingPictureMessage(const TemplatePicture &picture)
{
    QStringList places;
    for (const QString &path : picture.lookedAt)
        places << Isolated(path);
    // When no file was tried, the message says that the template has no picture. Otherwise it
    // names every file tried, each isolated for bidirectional text.
    return picture.lookedAt.isEmpty()
        ? u"این فرم چک تصویری ندارد."_s
        : u"تصویر این فرم چک پیدا نشد؛ جاهایی که جستجو شد: %1"_s.arg(places.join(u"، "_s));
}
