/*
 * Turns a reader's current cell into a QVariant, and implements the reader over a SQLite file with
 * SQLite's C library. The SQLite reader opens its own read-only connection and prepares the
 * statement in its constructor, giving each result column a kind from its declared type. next()
 * then steps the statement, and the typed getters read the current row straight from SQLite, valid
 * until the following step. Connection and statement are released together, whether construction
 * fails or the reader is destroyed.
 */
#include "data/resultreader.h"

#include "data/apperror.h"

#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

QVariant ResultReader::value(int column) const
{
    // A NULL cell and a skipped column both give an invalid QVariant.
    if (isNull(column))
        return {};
    switch (readKind(column)) {
    case Kind::Skip:
        return {};
    case Kind::Integer:
        return QVariant(integer(column));
    case Kind::Real:
        return QVariant(real(column));
    case Kind::Blob:
        return QVariant(blob(column));
    case Kind::Decimal:
    case Kind::Text:
        break;
    }
    // Decimal and Text both arrive as UTF-8, so a decimal keeps its exact digits as a QString.
    const std::string_view text = utf8(column);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

namespace {

// Sorts a declared SQL type by substrings, tested in this order. "BIGINT" gives Integer,
// "DECIMAL(18,3)" or "SMALLMONEY" gives Real, and "VARBINARY" gives Blob; anything else is Text. A
// column with no declared type, such as an expression, passes a null pointer here, which makes an
// empty QByteArray and so Text.
ResultReader::Kind KindOfDeclaredType(const char *declared)
{
    const QByteArray type = QByteArray(declared).toUpper();
    if (type.contains("INT") || type == "BIT")
        return ResultReader::Kind::Integer;
    for (const char *number : {"DEC", "NUM", "REAL", "FLOA", "DOUB", "MONEY"}) {
        if (type.contains(number))
            return ResultReader::Kind::Real;
    }
    if (type.contains("BLOB") || type.contains("BINARY"))
        return ResultReader::Kind::Blob;
    return ResultReader::Kind::Text;
}

class SqliteFileReader final : public ResultReader
{
public:
    SqliteFileReader(const QString &file, const QString &statement, int busyMilliseconds)
    {
        // Even when opening fails, SQLite may hand back a handle that carries the error message;
        // only without a handle is the message built here.
        const int opened = sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
        if (opened != SQLITE_OK)
            fail(m_db ? QString() : u"Cannot open "_s + file);
        // Sets how long a step waits on a locked database before it gives up.
        sqlite3_busy_timeout(m_db, busyMilliseconds);
        const QByteArray sql = statement.toUtf8();
        if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &m_statement, nullptr) != SQLITE_OK)
            fail();
        const int count = sqlite3_column_count(m_statement);
        for (int i = 0; i < count; ++i) {
            addColumn(QString::fromUtf8(sqlite3_column_name(m_statement, i)),
                      KindOfDeclaredType(sqlite3_column_decltype(m_statement, i)));
        }
    }
    ~SqliteFileReader() override { release(); }
    SqliteFileReader(const SqliteFileReader &) = delete;
    SqliteFileReader &operator=(const SqliteFileReader &) = delete;

    bool next() override
    {
        // SQLITE_ROW means a row is ready and SQLITE_DONE means the end; any other code is an
        // error and is thrown with the connection's message.
        const int step = sqlite3_step(m_statement);
        if (step == SQLITE_ROW)
            return true;
        if (step != SQLITE_DONE)
            throw DatabaseError(error_());
        return false;
    }
    bool isNull(int column) const override
    {
        return readKind(column) == Kind::Skip || sqlite3_column_type(m_statement, column) == SQLITE_NULL;
    }
    qint64 integer(int column) const override { return sqlite3_column_int64(m_statement, column); }
    double real(int column) const override { return sqlite3_column_double(m_statement, column); }
    std::string_view utf8(int column) const override
    {
        // The text is asked for before its byte count, so the count is that of the UTF-8 form. A
        // NULL cell gives an empty view.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
        return text ? std::string_view(text, std::size_t(sqlite3_column_bytes(m_statement, column)))
                    : std::string_view();
    }
    QByteArray blob(int column) const override
    {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_statement, column));
        // A zero-length blob may come back as a null pointer with size 0, which makes an empty
        // QByteArray.
        return QByteArray(data, sqlite3_column_bytes(m_statement, column));
    }

private:
    QString error_() const { return QString::fromUtf8(sqlite3_errmsg(m_db)); }
    void release()
    {
        // Both calls take null handles, and the members are reset afterwards, so release may run
        // more than once.
        sqlite3_finalize(m_statement);
        sqlite3_close_v2(m_db);
        m_statement = nullptr;
        m_db = nullptr;
    }
    // A constructor that throws runs no destructor: let go first.
    [[noreturn]] void fail(const QString &why = {})
    {
        // The message is read before release, because it lives on the connection that release
        // closes.
        const QString error = why.isEmpty() ? error_() : why;
        release();
        throw DatabaseError(error);
    }

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statement = nullptr;
};

} // namespace

std::unique_ptr<ResultReader> ReadSqliteFile(const QString &file, const QString &statement, int busyMilliseconds)
{
    return std::make_unique<SqliteFileReader>(file, statement, busyMilliseconds);
}
