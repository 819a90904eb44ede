#pragma once

#include <QFont>
#include <QList>
#include <QSize>
#include <QString>

// One column of the cheque grid, in display order.
struct GridColumn
{
    QString field; // a column of checkk, or the computed "Amount"
    QString title;
    QFont titleFont;
    int width = 64;
    bool visible = true;

    bool operator==(const GridColumn &other) const
    {
        return field == other.field && title == other.title && titleFont == other.titleFont
            && width == other.width && visible == other.visible;
    }
};

// The seven columns as designed, then the date and the kind.
QList<GridColumn> DefaultGridColumns();
// A layout saved before a column was added gets it at its end.
QList<GridColumn> WithEveryColumn(QList<GridColumn> columns);

// What each column gets of the grid's `room` beyond the columns' own
// widths: the description and the person's name take it, three parts to
// two (the one of them shown takes all); none where the room is short.
// Indexed as `columns`.
QList<int> SpreadRoom(const QList<GridColumn> &columns, int room);

// The main window's size, kept with its columns; an invalid size for none.
struct WindowState
{
    QSize size;
    bool maximized = false;

    bool operator==(const WindowState &other) const
    {
        return size == other.size && maximized == other.maximized;
    }
};

// Reads a layout written by SaveGridColumns. Returns false, leaving `columns`
// and `window` alone, unless the whole file was read and understood. A file
// without a window's size (written before there was one) leaves `window`.
bool LoadGridColumns(const QString &path, QList<GridColumn> &columns, WindowState *window = nullptr);
// The same from the file's bytes.
bool ParseGridColumns(const QByteArray &bytes, QList<GridColumn> &columns, WindowState *window = nullptr);
// What SaveGridColumns writes.
QByteArray GridColumnsText(const QList<GridColumn> &columns, const WindowState &window = {});
// Replaces any earlier file. Throws AppError with the reason on failure.
void SaveGridColumns(const QString &path, const QList<GridColumn> &columns, const WindowState &window = {});

// The layout file is Columns.dbg in the program's folder. Where that cannot
// be written (an installed copy the user may not write to), the layout goes
// to the user's own settings folder instead, and is read from there while it
// is the newer of the two.
QString UserColumnLayoutFile();
bool LoadColumnLayout(const QString &exeDir, QList<GridColumn> &columns, WindowState *window = nullptr);
// Throws AppError, with the reasons for both places, when neither can be
// written.
void SaveColumnLayout(const QString &exeDir, const QList<GridColumn> &columns, const WindowState &window = {});
