// Stored values of any kind, read by both readers: the one over a SQLite
// file and the one over ODBC (here SQLite's own ODBC driver, which hands long
// texts over in parts as FreeTDS does). Both give every cell as it was
// stored: the same NULLs, numbers, texts whole to their last letter, NULs
// and all, and bytes. A file that is not a database is refused, not read.

#include "data/apperror.h"
#include "data/odbcreader.h"
#include "data/resultreader.h"

#include "fuzzsupport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QString>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sql.h>
#include <sqlext.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

using Kind = ResultReader::Kind;

struct Input
{
    const uint8_t *data;
    size_t size;
    size_t at = 0;
    bool empty() const { return at >= size; }
    uint8_t byte() { return at < size ? data[at++] : 0; }
    template <typename T> T number()
    {
        unsigned char bytes[sizeof(T)] = {};
        for (unsigned char &b : bytes)
            b = byte();
        T v;
        std::memcpy(&v, bytes, sizeof v);
        return v;
    }
};

struct Cell
{
    bool null = true;
    qint64 integer = 0;
    double real = 0;
    QByteArray bytes; // UTF-8 text, or the blob
};

struct Place
{
    QTemporaryDir dir{QDir::tempPath() + u"/fuzz_readers-XXXXXX"_s};
    QString file = dir.filePath(u"t.db"_s);
    QString anyFile = dir.filePath(u"any.db"_s);
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
};

Place *place = nullptr;

// A text of letters from the input, long enough at times to come over ODBC
// in several parts: Persian, a letter outside the first plane (a pair of
// surrogates, which a part may split), a NUL, a joiner.
QString TextFrom(Input &in)
{
    static const char16_t letters[] = {u'a', u'7', 0x06A9, 0x06CC, 0x064A, 0x200C, u' ', 0x2028, 0xFEFF};
    const int low = in.byte();
    const int length = low | (in.byte() & 0x07) << 8; // up to 2047 letters
    const uint8_t seed = in.byte();
    QString text;
    for (int i = 0; i < length; ++i) {
        const uint8_t given = in.byte();
        const uint8_t pick = uint8_t(seed + i * (given | 1));
        if (given == 0xFF) // rare, so that most long texts are compared whole
            text += QChar(0);
        else if (pick % 13 == 0)
            text += QString::fromUcs4(U"\U0001F600", 1);
        else
            text += QChar(letters[pick % (sizeof letters / sizeof letters[0])]);
    }
    return text;
}

void Must(int rc, sqlite3 *db)
{
    FUZZ_CHECK(rc == SQLITE_OK || rc == SQLITE_DONE, QString::fromUtf8(sqlite3_errmsg(db)));
}

// What each reader gives of a cell, the way the list and the templates read it.
Cell Read(const ResultReader &reader, int column)
{
    Cell cell;
    cell.null = reader.isNull(column);
    if (cell.null)
        return cell;
    switch (reader.readKind(column)) {
    case Kind::Integer:
        cell.integer = reader.integer(column);
        break;
    case Kind::Real:
        cell.real = reader.real(column);
        break;
    case Kind::Blob:
        cell.bytes = reader.blob(column);
        break;
    default: {
        const std::string_view text = reader.utf8(column);
        cell.bytes = QByteArray(text.data(), qsizetype(text.size()));
        break;
    }
    }
    (void)reader.value(column);
    return cell;
}

std::vector<std::vector<Cell>> ReadAll(ResultReader &reader, const std::vector<Kind> &kinds)
{
    FUZZ_CHECK(reader.columnCount() == int(kinds.size()), QString::number(reader.columnCount()));
    for (int c = 0; c < reader.columnCount(); ++c)
        reader.readAs(c, kinds[std::size_t(c)]);
    std::vector<std::vector<Cell>> rows;
    while (reader.next()) {
        rows.emplace_back();
        for (int c = 0; c < reader.columnCount(); ++c)
            rows.back().push_back(Read(reader, c));
    }
    return rows;
}

// Bytes that are not a database, or are one broken anywhere: a reason, or rows.
void ReadAnyFile(Input &in)
{
    QFile file(place->anyFile);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate), place->anyFile);
    file.write(reinterpret_cast<const char *>(in.data + in.at), qint64(in.size - in.at));
    file.close();
    for (const QString &statement : {u"select * from sqlite_master"_s, u"select * from [Checkk]"_s}) {
        try {
            const std::unique_ptr<ResultReader> reader = ReadSqliteFile(place->anyFile, statement, 0);
            while (reader->next()) {
                for (int c = 0; c < reader->columnCount(); ++c)
                    (void)reader->value(c);
            }
        } catch (const DatabaseError &e) {
            FUZZ_CHECK(!e.message().isEmpty(), statement);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    place = new Place;
    FUZZ_CHECK(place->dir.isValid(), place->dir.path());
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &place->env);
    SQLSetEnvAttr(place->env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, place->env, &place->dbc);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in{data, size};
    if (in.byte() % 8 == 0) {
        ReadAnyFile(in);
        return 0;
    }
    // A database of its own each time: the ODBC driver keeps what it read of
    // a table that another connection has since made again.
    QFile::remove(place->file);
    sqlite3 *db = nullptr;
    Must(sqlite3_open(place->file.toUtf8().constData(), &db), db);
    const auto closing = qScopeGuard([db] { sqlite3_close_v2(db); });

    // Columns of each kind a cheque's table has, in an order the input picks.
    static const std::pair<Kind, const char *> kinds[] = {
        {Kind::Integer, "int"}, {Kind::Real, "float"}, {Kind::Text, "nvarchar(50)"}, {Kind::Blob, "varbinary"}};
    std::vector<Kind> columns;
    QByteArray create = "create table t(";
    const int count = 1 + in.byte() % 4;
    for (int c = 0; c < count; ++c) {
        const auto &[kind, declared] = kinds[in.byte() % 4];
        columns.push_back(kind);
        create += (c ? ", c" : "c") + QByteArray::number(c) + ' ' + declared;
    }
    create += ')';
    Must(sqlite3_exec(db, create.constData(), nullptr, nullptr, nullptr), db);

    std::vector<std::vector<Cell>> stored;
    const QByteArray insert =
        "insert into t values(" + QByteArray("?,").repeated(count - 1) + "?)";
    sqlite3_stmt *statement = nullptr;
    Must(sqlite3_prepare_v2(db, insert.constData(), -1, &statement, nullptr), db);
    while (!in.empty() && stored.size() < 8) {
        std::vector<Cell> row;
        for (int c = 0; c < count; ++c) {
            Cell cell;
            cell.null = in.byte() % 5 == 0;
            if (cell.null) {
                sqlite3_bind_null(statement, c + 1);
            } else if (columns[std::size_t(c)] == Kind::Integer) {
                cell.integer = in.number<qint64>();
                sqlite3_bind_int64(statement, c + 1, cell.integer);
            } else if (columns[std::size_t(c)] == Kind::Real) {
                cell.real = in.number<double>();
                if (!std::isfinite(cell.real))
                    cell.real = 0; // SQLite keeps no NaN
                sqlite3_bind_double(statement, c + 1, cell.real);
            } else if (columns[std::size_t(c)] == Kind::Text) {
                cell.bytes = TextFrom(in).toUtf8();
                sqlite3_bind_text(statement, c + 1, cell.bytes.constData(), int(cell.bytes.size()), SQLITE_TRANSIENT);
            } else {
                const int length = in.byte();
                const int times = 1 + in.byte() % 40;
                cell.bytes = QByteArray(length * times, char(in.byte()));
                sqlite3_bind_blob(statement, c + 1, cell.bytes.constData(), int(cell.bytes.size()), SQLITE_TRANSIENT);
            }
            row.push_back(cell);
        }
        Must(sqlite3_step(statement), db);
        sqlite3_reset(statement);
        stored.push_back(row);
    }
    sqlite3_finalize(statement);

    // SQLite's ODBC driver ends a text at its first NUL, as SQL Server's
    // drivers do not, and passes a float through its text of 15 digits:
    // there, that driver is what is read, not the reader.
    const auto same = [&](const std::vector<std::vector<Cell>> &read, const char *reader, bool cutAtNul) {
        FUZZ_CHECK(read.size() == stored.size(), QString::fromLatin1(reader));
        for (std::size_t r = 0; r < read.size(); ++r) {
            for (std::size_t c = 0; c < columns.size(); ++c) {
                const Cell &a = read[r][c];
                Cell b = stored[r][c];
                if (cutAtNul && columns[c] == Kind::Text && b.bytes.contains('\0'))
                    b.bytes.truncate(b.bytes.indexOf('\0'));
                const QString where = u"%1, row %2, column %3"_s.arg(QLatin1StringView(reader)).arg(r).arg(c);
                FUZZ_CHECK(a.null == b.null, where);
                FUZZ_CHECK(a.integer == b.integer, where);
                const bool sameReal = std::bit_cast<quint64>(a.real) == std::bit_cast<quint64>(b.real)
                    || (cutAtNul && std::abs(a.real - b.real) <= 1e-14 * std::max(std::abs(a.real), std::abs(b.real)))
                    || (cutAtNul && std::abs(a.real - b.real) < 1e-300);
                FUZZ_CHECK(sameReal, where + u": "_s + QString::number(a.real, 'g', 17) + u" for "_s
                                         + QString::number(b.real, 'g', 17));
                FUZZ_CHECK(a.bytes == b.bytes, where + u": "_s + QString::number(a.bytes.size()) + u" of "_s
                                                   + QString::number(b.bytes.size()) + u" bytes"_s);
            }
        }
    };
    const std::unique_ptr<ResultReader> file = ReadSqliteFile(place->file, u"select * from t"_s, 0);
    same(ReadAll(*file, columns), "SQLite", false);
    const QString line = u"Driver=SQLite3;Database="_s + place->file;
    const SQLRETURN rc = SQLDriverConnectW(place->dbc, nullptr,
                                           const_cast<SQLWCHAR *>(reinterpret_cast<const SQLWCHAR *>(line.utf16())),
                                           SQLSMALLINT(line.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    FUZZ_CHECK(SQL_SUCCEEDED(rc), u"no SQLite ODBC driver: "_s + line);
    const auto disconnecting = qScopeGuard([] { SQLDisconnect(place->dbc); });
    const std::unique_ptr<ResultReader> odbc = ReadOdbc(place->dbc, u"select * from t"_s, 10);
    same(ReadAll(*odbc, columns), "ODBC", true);
    return 0;
}
