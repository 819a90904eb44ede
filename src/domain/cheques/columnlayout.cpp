/*
 * Keeps the grid's column layout (field, title, title font, width, visibility) and an optional
 * window size, and moves them to and from a JSON file. ParseGridColumns accepts a file only when
 * its format tag, its version and every column and window value pass their checks. Any failure
 * leaves the caller's columns and window as they were. Saving goes to Columns.dbg beside the
 * program, and only when that fails to the user's own folder. Loading prefers the user's copy when
 * it is at least as new. WithEveryColumn and SpreadRoom fit a loaded layout to the default fields
 * and to the width on hand.
 */
#include "domain/cheques/columnlayout.h"

#include "data/apperror.h"
#include "data/platform.h"
#include "report/pixelfont.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kFormat = u"chequeprint-columns"_s;
constexpr int kVersion = 1;

// A title font as Qt writes it, of a size a header can show. A font that
// reads back otherwise than it was read (a spacing of some millions) is no
// font anyone chose.
bool readTitleFont(const QString &text, QFont &font)
{
    QFont read, again;
    // The font is read, written back and read again, and both readings must be equal. A
    // description Qt accepts but does not reproduce is refused.
    if (!read.fromString(text) || !again.fromString(read.toString()) || again != read)
        return false;
    // The size is in pixels when one is set, otherwise in points, and must lie above 0 and at most
    // 200. A letter or word spacing beyond ±100 is refused too.
    const double size = read.pixelSize() > 0 ? read.pixelSize() : read.pointSizeF();
    if (!(size > 0 && size <= 200) || std::abs(read.letterSpacing()) > 100 || std::abs(read.wordSpacing()) > 100)
        return false;
    font = read;
    return true;
}

} // namespace

QList<GridColumn> DefaultGridColumns()
{
    const QFont titleFont = PixelFont(u"Tahoma"_s, 13, true);
    return {
        {u"shoomarehch"_s, u"شماره چک"_s, titleFont, 64, true},
        {u"bank"_s, u"بانک"_s, titleFont, 85, true},
        {u"shhesab"_s, u"شماره حساب"_s, titleFont, 91, true},
        {u"sharh"_s, u"شرح"_s, titleFont, 156, true},
        {u"esmcode"_s, u"نام شخص"_s, titleFont, 85, true},
        {u"status"_s, u"وضعیت"_s, titleFont, 70, true},
        {u"Amount"_s, u"مبلغ"_s, titleFont, 150, true},
        {u"tarikh"_s, u"تاریخ"_s, titleFont, 84, true},
        {u"kind"_s, u"نوع"_s, titleFont, 56, true},
    };
}

QList<int> SpreadRoom(const QList<GridColumn> &columns, int room)
{
    // One entry per column, 0 for every column given no extra width.
    QList<int> extra(columns.size(), 0);
    int used = 0;
    int sharh = -1, esmcode = -1;
    // Only visible columns count toward the used width, and only a visible sharh or esmcode column
    // can receive spare room.
    for (int i = 0; i < columns.size(); ++i) {
        if (!columns[i].visible)
            continue;
        used += columns[i].width;
        if (columns[i].field.compare(u"sharh"_s, Qt::CaseInsensitive) == 0)
            sharh = i;
        else if (columns[i].field.compare(u"esmcode"_s, Qt::CaseInsensitive) == 0)
            esmcode = i;
    }
    // Example: a room of 900 against the defaults' 841 leaves 59. With both columns shown, esmcode
    // gets 59*2/5 = 23 and sharh the remaining 36, so the integer division loses no pixel.
    const int spare = room - used;
    if (spare <= 0)
        return extra;
    if (sharh >= 0 && esmcode >= 0) {
        extra[esmcode] = spare * 2 / 5;
        extra[sharh] = spare - extra[esmcode];
    } else if (sharh >= 0 || esmcode >= 0) {
        // With only one of the two shown, the other index is -1, so max picks the shown one and it
        // takes all the spare room.
        extra[std::max(sharh, esmcode)] = spare;
    }
    return extra;
}

QList<GridColumn> WithEveryColumn(QList<GridColumn> columns)
{
    // Fields match without case. A default field missing from the given layout is appended at its
    // end with its default title, width and visibility, so such a layout still offers it.
    for (const GridColumn &column : DefaultGridColumns()) {
        const bool there = std::any_of(columns.cbegin(), columns.cend(), [&](const GridColumn &c) {
            return c.field.compare(column.field, Qt::CaseInsensitive) == 0;
        });
        if (!there)
            columns.append(column);
    }
    return columns;
}

bool LoadGridColumns(const QString &path, QList<GridColumn> &columns, WindowState *window)
{
    QFile file(path);
    // A file that cannot be opened or read gives false, as one that does not parse does.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    return ParseGridColumns(bytes, columns, window);
}

bool ParseGridColumns(const QByteArray &bytes, QList<GridColumn> &columns, WindowState *window)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // A parse error, or a top level that is not an object, refuses the whole file.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject root = document.object();
    if (root.value(u"format"_s).toString() != kFormat || root.value(u"version"_s).toInt() != kVersion
        || !root.value(u"columns"_s).isArray()) {
        return false;
    }
    QList<GridColumn> read;
    for (const QJsonValue &value : root.value(u"columns"_s).toArray()) {
        const QJsonObject o = value.toObject();
        // All five keys must be present with the right JSON type. One bad column refuses the file;
        // it is not skipped.
        if (!o.value(u"field"_s).isString() || !o.value(u"title"_s).isString()
            || !o.value(u"font"_s).isString() || !o.value(u"width"_s).isDouble()
            || !o.value(u"visible"_s).isBool()) {
            return false;
        }
        GridColumn column;
        column.field = o.value(u"field"_s).toString();
        column.title = o.value(u"title"_s).toString();
        if (column.field.isEmpty() || !readTitleFont(o.value(u"font"_s).toString(), column.titleFont))
            return false;
        // A width that does not convert becomes -1, which the range check below refuses.
        column.width = o.value(u"width"_s).toInt(-1);
        // A shown column too narrow to see or wider than any screen is no
        // layout anyone made: the file is left unapplied.
        constexpr int kWidest = 4000;
        if (column.width < 0 || column.width > kWidest)
            return false;
        column.visible = o.value(u"visible"_s).toBool();
        // A hidden column may keep a width under 4; only a shown one must be at least 4 wide.
        if (column.visible && column.width < 4)
            return false;
        read.append(column);
    }
    // An empty columns array is refused, so the grid is never left without columns.
    if (read.isEmpty())
        return false;
    // The window's size is optional; one no screen could show is ignored
    // with the rest of the file.
    WindowState state;
    // A window object, when present, must be complete and measure 1 to 20000 on each side, or the
    // whole file is refused.
    if (root.contains(u"window"_s)) {
        const QJsonObject o = root.value(u"window"_s).toObject();
        if (!o.value(u"width"_s).isDouble() || !o.value(u"height"_s).isDouble() || !o.value(u"maximized"_s).isBool())
            return false;
        state.size = QSize(o.value(u"width"_s).toInt(-1), o.value(u"height"_s).toInt(-1));
        state.maximized = o.value(u"maximized"_s).toBool();
        constexpr int kLargest = 20000;
        if (state.size.width() <= 0 || state.size.height() <= 0 || state.size.width() > kLargest
            || state.size.height() > kLargest) {
            return false;
        }
    }
    // The outputs are written only here, after every check has passed. The window is written only
    // when the caller asked for it and the file had one, since a default QSize is invalid.
    columns = read;
    if (window && state.size.isValid())
        *window = state;
    return true;
}

QByteArray GridColumnsText(const QList<GridColumn> &columns, const WindowState &window)
{
    QJsonArray list;
    for (const GridColumn &column : columns) {
        list.append(QJsonObject{
            {u"field"_s, column.field},
            {u"title"_s, column.title},
            {u"font"_s, column.titleFont.toString()},
            {u"width"_s, column.width},
            {u"visible"_s, column.visible},
        });
    }
    QJsonObject root{{u"format"_s, kFormat}, {u"version"_s, kVersion}, {u"columns"_s, list}};
    // An invalid size writes no window key, which the parser accepts as absent.
    if (window.size.isValid()) {
        root.insert(u"window"_s, QJsonObject{{u"width"_s, window.size.width()},
                                             {u"height"_s, window.size.height()},
                                             {u"maximized"_s, window.maximized}});
    }
    return QJsonDocument(root).toJson();
}

void SaveGridColumns(const QString &path, const QList<GridColumn> &columns, const WindowState &window)
{
    // Written aside and renamed, so that a failed write leaves the old file.
    // Every byte written and flushed before the old file is replaced: a
    // buffered write that failed (a full disk) would otherwise be committed
    // as an empty file.
    QSaveFile file(path);
    const QByteArray bytes = GridColumnsText(columns, window);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()
        || file.error() != QFileDevice::NoError || !file.commit()) {
        const QString error = file.errorString();
        file.cancelWriting();
        throw AppError(u"Cannot write \"%1\". %2"_s.arg(path, error));
    }
}

QString UserColumnLayoutFile()
{
    const QString folder = UserFilesFolder();
    // Empty when there is no user folder. Loading and saving then use only the file beside the
    // program.
    return folder.isEmpty() ? QString() : folder + u"/Columns.dbg"_s;
}

bool LoadColumnLayout(const QString &exeDir, QList<GridColumn> &columns, WindowState *window)
{
    // exeDir must end with a separator, since the file name is appended to it directly.
    const QFileInfo beside(exeDir + u"Columns.dbg"_s);
    const QString own = UserColumnLayoutFile();
    if (!own.isEmpty()) {
        const QFileInfo ownFile(own);
        // The user's copy is used when it is a file and is either the only one or at least as new
        // as the one beside the program. If it does not parse, the one beside the program is read
        // instead.
        if (ownFile.isFile() && (!beside.isFile() || ownFile.lastModified() >= beside.lastModified())
            && LoadGridColumns(own, columns, window)) {
            return true;
        }
    }
    return LoadGridColumns(beside.filePath(), columns, window);
}

void SaveColumnLayout(const QString &exeDir, const QList<GridColumn> &columns, const WindowState &window)
{
    const QString own = UserColumnLayoutFile();
    try {
        // Only a failure to write beside the program sends the layout to the user's folder. When
        // both writes fail, the error carries both messages.
        SaveGridColumns(exeDir + u"Columns.dbg"_s, columns, window);
    } catch (const AppError &besideError) {
        if (own.isEmpty())
            throw;
        try {
            if (!QDir().mkpath(QFileInfo(own).path()))
                throw AppError(u"Cannot make the folder \"%1\"."_s.arg(QDir::toNativeSeparators(QFileInfo(own).path())));
            SaveGridColumns(own, columns, window);
        } catch (const AppError &ownError) {
            throw AppError(besideError.message() + u'\n' + ownError.message());
        }
        return;
    }
    // Written where it belongs: an older copy of the user's own must not be
    // read in its place.
    if (!own.isEmpty() && QFileInfo::exists(own))
        QFile::remove(own);
}
