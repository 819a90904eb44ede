#pragma once

#include "data/database.h"

#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The main window's list of cheques: the rows of its statement kept on the
// client, to be shown, sorted and picked from.
//
// A list may be read in blocks: the first block when it opens, so that a
// window can show its first rows at once, the rest later. Until the last row
// is read the result stays open on the connection, which can run nothing
// else meanwhile (an ODBC connection serves one result at a time, and a
// SQLite reader keeps writers out of the file): whatever next uses the
// connection reads the list to its end first.
//
// Only the columns asked for are kept (what the grid shows and the print
// needs), numbers as numbers and texts in one UTF-8 block per column, so that
// a million cheques take little memory and little time. Rows come through the
// connection's own reader, never through Qt SQL: Qt's SQLite driver makes a
// QVariant of every cell, which alone takes longer than the whole list may,
// and its ODBC driver loses Persian letters.
class ChequeList
{
public:
    explicit ChequeList(Connection &connection) : m_connection(&connection) {}
    ~ChequeList();
    ChequeList(const ChequeList &) = delete;
    ChequeList &operator=(const ChequeList &) = delete;

    Connection &connection() const { return *m_connection; }

    // The columns to keep, by name, without case; the others are read past.
    // Those named in `numbers` are kept as numbers whatever type the driver
    // reports (an ODBC driver may hand a decimal over as text).
    void setKeptFields(const QStringList &fields, const QStringList &numbers = {})
    {
        m_kept = fields;
        m_numbers = numbers;
    }
    QStringList keptFields() const { return m_kept; }
    // Columns the result must have, kept or not: without one the list does
    // not open.
    void setRequiredFields(const QStringList &fields) { m_required = fields; }
    QStringList numberFields() const { return m_numbers; }

    void close();
    void clear() { m_lines.clear(); }
    void add(const QString &line) { m_lines.append(line); }
    void setText(const QStringList &lines) { m_lines = lines; }
    QString text() const { return m_lines.join(u"\r\n"); }

    // Rows read when the list opens; 0 reads them all.
    void setFirstBlock(int rows) { m_firstBlock = rows; }
    // Called when rows read after the opening join the list: `join` makes
    // rows first..last part of it, so that a model can announce them around.
    using Growth = std::function<void(int first, int last, const std::function<void()> &join)>;
    void setGrowth(Growth growth) { m_growth = std::move(growth); }

    // Sends the statement and reads the first block; throws DatabaseError.
    void open();
    bool isOpen() const { return m_open; }
    bool isComplete() const { return !m_reader; }
    // Reads up to `rows` more rows; false once the list is complete.
    bool fetchMore(int rows);
    void fetchAll();

    // Every row of the list, read to its end first. Throws when closed, as
    // asking a closed list does.
    int recordCount();
    // The rows read so far.
    int rowsRead() const { return int(m_rows); }
    bool isEmpty() const { return rowsRead() == 0; }
    int recNo() const { return m_current; } // 0-based; -1 without rows
    void setRecNo(int row);

    // The kept columns the statement returned, in the result's order.
    QStringList fieldNames() const;
    int fieldIndex(const QString &name) const; // -1 when not kept or absent
    // The value in display order; NULL as an invalid QVariant.
    QVariant valueAt(int row, int field) const;
    QVariant value(const QString &field) const; // of the current row
    qint64 asInteger(const QString &field) const; // NULL reads as 0

    // Stable on every row (read to the end first): ascending with NULL first, or descending
    // with NULL last; numbers as numbers, texts in Persian alphabetical
    // order. The first row becomes current.
    void sort(const QString &field, Qt::SortOrder order = Qt::AscendingOrder);
    // The sum of a kept number column over every row (read to the end
    // first), NULL counting as 0.
    double sum(const QString &field);

private:
    struct Column
    {
        enum Kind { Integer, Real, Text };
        QString name;
        Kind kind = Text;
        std::vector<qint64> integers;
        std::vector<double> reals;
        std::string text; // every row's text, one after the other
        std::vector<std::uint32_t> ends; // where each row's text ends
        std::vector<bool> nulls;

        bool isNull(std::size_t row) const { return nulls[row]; }
        std::string_view textOf(std::size_t row) const;
        void appendNull();
        void appendInteger(qint64 v);
        void appendReal(double v);
        void appendText(const char *utf8, std::size_t size);
        void reserve(std::size_t rows);
    };

    void requireOpen() const;
    int requireField(const QString &name) const;
    void prepareColumns(ResultReader &reader);
    // Reads up to `rows` rows (all when 0) into the columns; true when the
    // result has ended.
    bool readRows(std::size_t rows);
    void readAndJoin(std::size_t rows);
    void sortByNumber(const Column &column, bool descending);
    void sortByText(const Column &column, bool descending);

    Connection *m_connection;
    QStringList m_kept;
    QStringList m_numbers;
    QStringList m_required;
    QStringList m_lines;
    bool m_open = false;
    std::vector<Column> m_columns;
    std::unique_ptr<ResultReader> m_reader; // while rows are left to read
    std::vector<int> m_source; // per kept column, the result's column
    int m_firstBlock = 0;
    Growth m_growth;
    std::size_t m_read = 0; // rows in the columns
    std::size_t m_rows = 0; // rows joined to the list
    std::vector<std::uint32_t> m_order; // display row -> fetched row
    int m_current = -1;
};
