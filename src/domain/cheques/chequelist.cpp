/*
 * Holds a query's result in memory, column by column, and gives it row by row in an order that can
 * be sorted. open() reads a first block of rows through a ResultReader, keeping only the wanted
 * columns, and leaves the reader with the connection as a pending read. fetchMore, fetchAll, and
 * anything that needs every row (recordCount, sort, sum) read on and join the new rows. Rows stay
 * in reading order; m_order maps each shown position to a stored row, so sorting moves only
 * indices.
 */
#include "domain/cheques/chequelist.h"

#include "wording/persianorder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <numeric>

using namespace Qt::Literals::StringLiterals;

// --- a column ---------------------------------------------------------------

std::string_view ChequeList::Column::textOf(std::size_t row) const
{
    // Texts lie end to end in one buffer, and ends keeps where each row stops. For "ab", NULL, "c"
    // the buffer is "abc" and ends is 2, 2, 3, so row 2 starts at 2 and is one byte long.
    const std::uint32_t begin = row == 0 ? 0 : ends[row - 1];
    return std::string_view(text.data() + begin, ends[row] - begin);
}

void ChequeList::Column::appendNull()
{
    // Each row also gets a slot in its kind's own vector, so stored row i is index i in nulls and
    // in integers, reals or ends alike. A NULL text has zero length.
    nulls.push_back(true);
    if (kind == Integer)
        integers.push_back(0);
    else if (kind == Real)
        reals.push_back(0);
    else
        ends.push_back(std::uint32_t(text.size()));
}

void ChequeList::Column::appendInteger(qint64 v)
{
    nulls.push_back(false);
    integers.push_back(v);
}

void ChequeList::Column::appendReal(double v)
{
    nulls.push_back(false);
    reals.push_back(v);
}

void ChequeList::Column::appendText(const char *utf8, std::size_t size)
{
    nulls.push_back(false);
    text.append(utf8, size);
    ends.push_back(std::uint32_t(text.size()));
}

void ChequeList::Column::reserve(std::size_t rows)
{
    nulls.reserve(rows);
    if (kind == Integer)
        integers.reserve(rows);
    else if (kind == Real)
        reals.reserve(rows);
    else
        ends.reserve(rows);
}

// --- opening ----------------------------------------------------------------

ChequeList::~ChequeList()
{
    close();
}

void ChequeList::close()
{
    // The pending read is cleared only when a reader exists, since only open() with rows still
    // unread sets one.
    if (m_reader) {
        m_reader.reset();
        m_connection->setPendingRead({});
    }
    m_open = false;
    m_columns.clear();
    m_source.clear();
    m_read = 0;
    m_rows = 0;
    m_order.clear();
    // shrink_to_fit gives the memory of a large list's order back instead of only emptying it.
    m_order.shrink_to_fit();
    m_current = -1;
}

void ChequeList::open()
{
    close();
    // Opens the connection again when it was closed, as every query does.
    std::unique_ptr<ResultReader> reader = m_connection->read(text());
    QStringList names;
    for (int i = 0; i < reader->columnCount(); ++i)
        names << reader->columnName(i);
    // Required columns are checked before anything is stored. A missing one throws, and the local
    // reader is freed with it.
    for (const QString &required : m_required) {
        if (!names.contains(required, Qt::CaseInsensitive))
            throw DatabaseError(u"Field not found: "_s + required);
    }
    prepareColumns(*reader);
    m_reader = std::move(reader);
    try {
        // A negative first block counts as 0, which readRows takes as no limit, so the whole
        // result is read here. A result that ends within the block drops the reader, and no
        // pending read is set.
        if (readRows(std::size_t(std::max(m_firstBlock, 0))))
            m_reader.reset();
    } catch (...) {
        // A failed first read drops the reader and every row read so far.
        close();
        throw;
    }
    m_rows = m_read;
    m_order.resize(m_rows);
    std::iota(m_order.begin(), m_order.end(), std::uint32_t(0));
    m_open = true;
    m_current = m_rows == 0 ? -1 : 0;
    // The connection is given fetchAll for the rows still unread; close() and readAndJoin clear it
    // again.
    if (m_reader)
        m_connection->setPendingRead([this] { fetchAll(); });
}

bool ChequeList::fetchMore(int rows)
{
    if (!m_reader)
        return false;
    // At least one row is read, since 0 would mean the whole rest.
    readAndJoin(std::size_t(std::max(rows, 1)));
    return m_reader != nullptr;
}

void ChequeList::fetchAll()
{
    if (m_reader)
        readAndJoin(0);
}

// Reads up to `rows` more rows (0 reads to the end) and makes them visible. New rows are appended
// to m_order in stored order, after whatever order a sort left. When m_growth is set, it receives
// the first and last new shown positions and join, and decides when join runs: with 100 rows shown
// and 150 read, it gets 100 and 149.
void ChequeList::readAndJoin(std::size_t rows)
{
    bool ended = true;
    std::exception_ptr failure;
    try {
        ended = readRows(rows);
    } catch (const AppError &) {
        // A result that breaks off halfway: the rows read so far stay on
        // screen, the read ends, and whoever asked for more is told.
        failure = std::current_exception();
    }
    // The reader is dropped after a failure as well, so fetchMore reports no more rows instead of
    // reading from a broken result.
    if (ended || failure) {
        m_reader.reset();
        m_connection->setPendingRead({});
    }
    const auto join = [this] {
        const std::size_t from = m_rows;
        m_order.resize(m_read);
        std::iota(m_order.begin() + std::ptrdiff_t(from), m_order.end(), std::uint32_t(from));
        m_rows = m_read;
        if (m_current < 0)
            m_current = 0;
    };
    if (m_read != m_rows) {
        if (m_growth)
            m_growth(int(m_rows), int(m_read) - 1, join);
        else
            join();
    }
    if (failure)
        std::rethrow_exception(failure);
}

// Columns not in m_kept are set to Skip, so the reader fetches nothing for them. Decimal is kept
// as Real, and a text column named in m_numbers is read as Real through the reader's conversion.
// m_source keeps each kept column's index in the result.
void ChequeList::prepareColumns(ResultReader &reader)
{
    using Kind = ResultReader::Kind;
    // Which result columns are kept, and as what; the others are not read.
    for (int i = 0; i < reader.columnCount(); ++i) {
        const QString name = reader.columnName(i);
        if (!m_kept.contains(name, Qt::CaseInsensitive)) {
            reader.readAs(i, Kind::Skip);
            continue;
        }
        Column column;
        column.name = name;
        switch (reader.declaredKind(i)) {
        case Kind::Integer:
            column.kind = Column::Integer;
            break;
        case Kind::Real:
        case Kind::Decimal: // sorted and shown as a number
            column.kind = Column::Real;
            break;
        default:
            column.kind = m_numbers.contains(name, Qt::CaseInsensitive) ? Column::Real : Column::Text;
        }
        reader.readAs(i, column.kind == Column::Integer ? Kind::Integer
                         : column.kind == Column::Real  ? Kind::Real
                                                        : Kind::Text);
        m_columns.push_back(std::move(column));
        m_source.push_back(i);
    }
}

// Returns true once the result has ended; `rows` 0 reads to the end. m_read counts stored rows and
// m_rows only the joined ones, so rows read here stay out of sight until they are joined.
bool ChequeList::readRows(std::size_t rows)
{
    ResultReader &reader = *m_reader;
    for (std::size_t n = 0; rows == 0 || n < rows; ++n) {
        if (!reader.next())
            return true;
        for (std::size_t c = 0; c < m_columns.size(); ++c) {
            Column &column = m_columns[c];
            const int i = m_source[c];
            if (reader.isNull(i)) {
                column.appendNull();
            } else if (column.kind == Column::Integer) {
                column.appendInteger(reader.integer(i));
            } else if (column.kind == Column::Real) {
                column.appendReal(reader.real(i));
            } else {
                const std::string_view text = reader.utf8(i);
                column.appendText(text.data(), text.size());
            }
        }
        ++m_read;
    }
    return false;
}

// --- reading ----------------------------------------------------------------

void ChequeList::requireOpen() const
{
    if (!m_open)
        throw DatabaseError(u"Operation not allowed on a closed dataset"_s);
}

int ChequeList::recordCount()
{
    requireOpen();
    // The count covers every row, so the rest of the result is read first.
    fetchAll();
    return int(m_rows);
}

void ChequeList::setRecNo(int row)
{
    requireOpen();
    // `row` is a shown position, checked against joined rows only.
    if (row < 0 || row >= int(m_rows))
        throw DatabaseError(u"Row out of range: "_s + QString::number(row));
    m_current = row;
}

QStringList ChequeList::fieldNames() const
{
    QStringList names;
    for (const Column &column : m_columns)
        names << column.name;
    return names;
}

int ChequeList::fieldIndex(const QString &name) const
{
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        // Only kept columns are searched, case is ignored, and the first match wins.
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

int ChequeList::requireField(const QString &name) const
{
    requireOpen();
    const int index = fieldIndex(name);
    if (index < 0)
        throw DatabaseError(u"Field not found: "_s + name);
    return index;
}

// `row` is a shown position, turned into a stored row through m_order. Neither index is checked
// here; value() checks the field and the current row before calling.
QVariant ChequeList::valueAt(int row, int field) const
{
    const Column &column = m_columns[std::size_t(field)];
    const std::size_t stored = m_order[std::size_t(row)];
    if (column.isNull(stored))
        return {};
    switch (column.kind) {
    case Column::Integer:
        return QVariant(column.integers[stored]);
    case Column::Real:
        return QVariant(column.reals[stored]);
    case Column::Text:
        break;
    }
    const std::string_view text = column.textOf(stored);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QVariant ChequeList::value(const QString &field) const
{
    const int index = requireField(field);
    if (m_current < 0)
        throw DatabaseError(u"No current row"_s);
    return valueAt(m_current, index);
}

qint64 ChequeList::asInteger(const QString &field) const
{
    const QVariant v = value(field);
    // A NULL cell reads as 0.
    return v.isNull() ? 0 : v.toLongLong();
}

// --- sorting ----------------------------------------------------------------

void ChequeList::sort(const QString &field, Qt::SortOrder order)
{
    // The name is checked before fetchAll, so an unknown field fails without reading the rest of
    // the result.
    requireField(field);
    fetchAll();
    const Column &column = m_columns[std::size_t(requireField(field))];
    const bool descending = order == Qt::DescendingOrder;
    if (column.kind == Column::Text)
        sortByText(column, descending);
    else
        sortByNumber(column, descending);
    // After sorting, the current row is the first shown one.
    m_current = m_rows == 0 ? -1 : 0;
}

double ChequeList::sum(const QString &field)
{
    requireField(field);
    fetchAll();
    const Column &column = m_columns[std::size_t(requireField(field))];
    double total = 0;
    // A total needs no order, so stored rows are walked directly. NULL cells and text columns add
    // nothing.
    for (std::size_t row = 0; row < m_rows; ++row) {
        if (column.isNull(row))
            continue;
        if (column.kind == Column::Integer)
            total += double(column.integers[row]);
        else if (column.kind == Column::Real)
            total += column.reals[row];
    }
    return total;
}

void ChequeList::sortByNumber(const Column &column, bool descending)
{
    // Keys next to their rows, so that the sort walks memory in order.
    struct Keyed
    {
        double key;
        std::uint32_t row;
    };
    // keyed follows the current shown order, and the stable sort keeps that order among equal
    // keys. Sorting by one field and then another therefore leaves the first order within each tie
    // of the second.
    std::vector<Keyed> keyed(m_rows);
    // Minus infinity puts NULL before any number when ascending.
    const double nullKey = -std::numeric_limits<double>::infinity(); // NULL first
    for (std::size_t i = 0; i < m_rows; ++i) {
        const std::uint32_t row = m_order[i];
        const double key = column.isNull(row) ? nullKey
            : column.kind == Column::Integer ? double(column.integers[row])
                                             : column.reals[row];
        keyed[i] = {key, row};
    }
    // Descending by the same key the other way round: still stable, NULL last.
    std::stable_sort(keyed.begin(), keyed.end(), [descending](const Keyed &a, const Keyed &b) {
        return descending ? b.key < a.key : a.key < b.key;
    });
    for (std::size_t i = 0; i < m_rows; ++i)
        m_order[i] = keyed[i].row;
}

void ChequeList::sortByText(const Column &column, bool descending)
{
    // Every row's key once, then plain byte comparisons; the first eight
    // bytes travel with the row and settle most comparisons on their own.
    std::string keys;
    keys.reserve(column.text.size() * 2);
    // keyEnds is indexed by stored row, like Column::ends, and a NULL row gets a zero-length key.
    std::vector<std::uint32_t> keyEnds(m_rows);
    for (std::size_t row = 0; row < m_rows; ++row) {
        if (!column.isNull(row))
            AppendPersianSortKey(column.textOf(row), keys);
        keyEnds[row] = std::uint32_t(keys.size());
    }
    struct Keyed
    {
        std::uint64_t prefix; // NULL below every text, the empty text included
        std::uint32_t row;
    };
    std::vector<Keyed> keyed(m_rows);
    for (std::size_t i = 0; i < m_rows; ++i) {
        const std::uint32_t row = m_order[i];
        std::uint64_t prefix = 0;
        if (!column.isNull(row)) {
            const std::uint32_t begin = row == 0 ? 0 : keyEnds[row - 1];
            const std::uint32_t size = keyEnds[row] - begin;
            // Seven key bytes are packed high to low and padded with zeros, so comparing the
            // integers compares the bytes. A key of size 2 gives k0, k1 and five zeros, then 3. A
            // key of size 10 gives its first seven bytes, then 8, and leaves its last three bytes
            // to rest(). Any text gives a last byte of at least 1, so only NULL has prefix 0.
            for (std::uint32_t b = 0; b < 7; ++b)
                prefix = (prefix << 8) | (b < size ? std::uint8_t(keys[begin + b]) : 0);
            // The last byte: the length so far, so "a" stays before "a\0...".
            prefix = (prefix << 8) | (std::min<std::uint32_t>(size, 7) + 1);
        }
        keyed[i] = {prefix, row};
    }
    const auto rest = [&](std::uint32_t row) {
        const std::uint32_t begin = row == 0 ? 0 : keyEnds[row - 1];
        const std::uint32_t size = keyEnds[row] - begin;
        return size <= 7 ? std::string_view() : std::string_view(keys.data() + begin + 7, size - 7);
    };
    const auto before = [&](const Keyed &a, const Keyed &b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        // A last byte of 7 or less means a key of at most six bytes, held whole in the prefix, so
        // equal prefixes are equal keys. A last byte of 8 means seven bytes or more, and the bytes
        // after the seventh decide.
        if (a.prefix == 0 || (a.prefix & 0xFF) <= 7)
            return false; // NULLs, or keys shorter than the prefix: equal
        // string_view compares bytes as unsigned char, the same way the prefix does.
        return rest(a.row) < rest(b.row);
    };
    std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed &a, const Keyed &b) {
        // Descending swaps the arguments, so ties keep their present order and NULLs go last.
        return descending ? before(b, a) : before(a, b);
    });
    for (std::size_t i = 0; i < m_rows; ++i)
        m_order[i] = keyed[i].row;
}
