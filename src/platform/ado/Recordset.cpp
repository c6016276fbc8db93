/*
 * Opens a query's result either as a keyset that reads pages on demand or as a snapshot read whole
 * into Rows at Open, then moves a position over it and reads cells by row and column. at() sends
 * each read to the keyset or to the Rows blocks, and Field reads through its recordset's current
 * position. The snapshot path sets the members only after every row was stepped, so a failed
 * prepare or step leaves the recordset closed. Watchers registered with Watch hear Moved, Reshaped
 * and Counted from the moving, opening and closing methods and from the keyset's listener.
 */
#include "platform/ado/Recordset.h"

#include "platform/ado/Connection.h"
#include "platform/ado/JetSql.h"
#include "platform/ado/SqliteError.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <sqlcipher/sqlite3.h>

namespace ado {
namespace {

// Error 3704, thrown by Open when the connection is closed, by Close on a closed recordset and by
// requireOpen.
AdoError closedError()
{
    return AdoError(3704, QStringLiteral("No se permite realizar la operación si el objeto está cerrado."));
}

// Error 3021, thrown when the position lies outside 0 to RecordCount() - 1.
AdoError noCurrentRecord()
{
    return AdoError(3021,
                    QStringLiteral("BOF o EOF es True, o el actual registro se eliminó; la operación solicitada "
                                   "requiere un registro actual."));
}

// Column by lower-cased name, keeping the first column of a repeated name
// as the provider does; the names as written find the same column without
// lower-casing the name asked for on every read of a row.
QHash<QString, int> nameIndex(const QStringList& names)
{
    QHash<QString, int> byName;
    // Walking backwards lets the first column of a repeated name overwrite later ones: names
    // {"Id","id"} insert "id"->1, then "id"->0.
    for (int c = int(names.size()) - 1; c >= 0; --c) byName.insert(names[c].toLower(), c);
    // Continuing {"Id","id"}: "Id" is added pointing at column 0; "id" is already present and is
    // skipped.
    for (const QString& n : names)
        if (!byName.contains(n)) byName.insert(n, byName.value(n.toLower()));
    return byName;
}

// Whether a stored text is these UTF-8 bytes, compared only while they are
// ASCII: any other byte counts as a difference, and the text is read anew.
bool sameAscii(const QString& text, const char* s, int n)
{
    // Byte count against UTF-16 length decides equality only for ASCII text, where one byte is one
    // unit; the loop rejects anything else.
    if (text.size() != n) return false;
    const QChar* u = text.constData();
    for (int i = 0; i < n; ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80 || u[i].unicode() != char16_t(s[i])) return false;
    return true;
}

struct Statement {
    sqlite3_stmt* p = nullptr;
    // Finalizes on scope exit, so a throw after prepare does not leak the statement; finalizing
    // null is a no-op in SQLite.
    ~Statement() { sqlite3_finalize(p); }
};

}  // namespace

QString Field::Name() const
{
    // Only needs an open recordset, not a current row.
    m_rs->requireOpen();
    return m_rs->m_names[m_column];
}

const Variant& Field::Value() const
{
    // Needs a current row; it reads column m_column at m_pos.
    m_rs->requireCurrent();
    return m_rs->at(m_rs->m_pos, m_column);
}

void Recordset::Open(const QString& sql, Connection& conn, int cursorType, int, long)
{
    // Reopening an open recordset is error 3705, carrying the SQL.
    if (m_open)
        throw AdoError(3705, QStringLiteral("No se permite realizar la operación si el objeto está abierto."), sql);
    if (conn.State() != adStateOpen) throw closedError();
    sqlite3* db = conn.handle();
    if (cursorType == adOpenKeyset) {
        // Keyset::Open yields nothing for a query it does not take, and that query falls through
        // to the snapshot below.
        if (auto keyset = detail::Keyset::Open(JetToSqlite(sql), conn)) {
            m_keyset = std::move(keyset);
            // The listener captures this, so dropKeyset must unlisten it before the object goes
            // away or moves.
            m_keysetListener = m_keyset->listen([this] { notify(Change::Counted); });
            m_names = m_keyset->names();
            m_byName = nameIndex(m_names);
            m_stamp = m_keyset->stamp();
            m_source = sql;
            m_conn = &conn;
            m_db = db;
            m_session = conn.Session();
            m_pos = 0;
            m_open = true;
            notify(Change::Reshaped);
            return;
        }
    }
    // Taken before the rows are read, so Changed compares against the database as it was when
    // reading began.
    const detail::Stamp stamp = detail::CurrentStamp(db);
    const QByteArray text = JetToSqlite(sql).toUtf8();
    Statement stmt;
    // A text holding no statement also leaves stmt.p null and is treated as a failure.
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt.p, nullptr) != SQLITE_OK || !stmt.p)
        throw detail::sqliteError(db, sqlite3_extended_errcode(db), sql);

    const int columns = sqlite3_column_count(stmt.p);
    QStringList names;
    std::vector<bool> dateColumn(size_t(columns), false);
    for (int c = 0; c < columns; ++c) {
        names << detail::ColumnName(stmt.p, c);
        // The declared type is checked once per column, so text cells of a date column are read
        // through ReadCell as dates.
        dateColumn[size_t(c)] = detail::IsDateType(sqlite3_column_decltype(stmt.p, c));
    }
    QHash<QString, int> byName = nameIndex(names);

    Rows cells;
    cells.reset(size_t(columns));
    // Room for the rows of an editor's grid from the start.
    const size_t first = std::clamp(size_t(columns) * 512, size_t(2048), size_t(16384));
    int rc;
    while ((rc = sqlite3_step(stmt.p)) == SQLITE_ROW) {
        std::vector<Variant>& row = cells.nextRow(first);
        for (int c = 0; c < columns; ++c) {
            // Integers, floats and nulls are stored directly; `continue` inside the switch moves
            // to the next column. Text and blobs of a date column go through ReadCell; the rest
            // reach the text code below.
            switch (sqlite3_column_type(stmt.p, c)) {
            case SQLITE_INTEGER: row.emplace_back(static_cast<long long>(sqlite3_column_int64(stmt.p, c))); continue;
            case SQLITE_FLOAT: row.emplace_back(sqlite3_column_double(stmt.p, c)); continue;
            case SQLITE_NULL: row.push_back(Variant::Null()); continue;
            default:
                if (dateColumn[size_t(c)]) {
                    row.push_back(detail::ReadCell(stmt.p, c, true));
                    continue;
                }
            }
            const char* s = reinterpret_cast<const char*>(sqlite3_column_text(stmt.p, c));
            const int n = sqlite3_column_bytes(stmt.p, c);
            // A text repeated down a column (a number, a port, a name) shares
            // the previous row's string instead of a heap copy of its own.
            if (cells.count() > 0) {
                const Variant& above = cells.above(c);
                if (above.type() == Variant::Type::Text && sameAscii(above.text(), s, n)) {
                    // Copying the QString shares its data through Qt's implicit sharing instead of
                    // decoding again.
                    QString shared = above.text();
                    row.emplace_back(std::move(shared));
                    continue;
                }
            }
            row.emplace_back(QString::fromUtf8(s, n));
        }
        // Counted only after all its cells are in, so count() never includes a half-filled row.
        cells.rowDone();
    }
    // A step error ends the loop before any member is touched.
    if (rc != SQLITE_DONE) throw detail::sqliteError(db, sqlite3_extended_errcode(db), sql);

    m_source = sql;
    m_names = std::move(names);
    m_byName = std::move(byName);
    m_rows = std::move(cells);
    m_rowCount = m_rows.count();
    m_pos = 0;
    m_stamp = stamp;
    m_conn = &conn;
    m_db = db;
    m_session = conn.Session();
    m_open = true;
    notify(Change::Reshaped);
}

Recordset::~Recordset() { dropKeyset(); }

Recordset& Recordset::operator=(Recordset&& o) noexcept
{
    if (this == &o) return *this;
    // Drops this object's own keyset listener before taking over o's state.
    dropKeyset();
    m_open = std::exchange(o.m_open, false);
    m_source = std::move(o.m_source);
    m_names = std::move(o.m_names);
    m_byName = std::move(o.m_byName);
    m_rows = std::move(o.m_rows);
    m_rowCount = std::exchange(o.m_rowCount, 0);
    m_pos = std::exchange(o.m_pos, 0);
    auto keyset = o.m_keyset;
    // o's listener captures &o, so it is removed before the keyset is listened to again with this.
    o.dropKeyset();
    m_keyset = std::move(keyset);
    if (m_keyset) m_keysetListener = m_keyset->listen([this] { notify(Change::Counted); });
    m_conn = o.m_conn;
    m_db = o.m_db;
    m_session = o.m_session;
    m_stamp = o.m_stamp;
    m_watchers = std::move(o.m_watchers);
    m_nextWatcher = o.m_nextWatcher;
    return *this;
}

void Recordset::dropKeyset()
{
    if (m_keyset) m_keyset->unlisten(m_keysetListener);
    m_keyset.reset();
    m_keysetListener = 0;
}

// A keyset answers with its own count; a snapshot answers with the count cached at Open.
long Recordset::RecordCount() const { return m_keyset ? m_keyset->count() : m_rowCount; }

const Variant& Recordset::at(long row, int column) const
{
    if (m_keyset) return m_keyset->at(row, column);
    return m_rows.at(row, column);
}

Rows Recordset::TakeRows()
{
    Rows rows;
    if (!m_open) return rows;
    if (m_keyset) {
        rows.reset(size_t(m_names.size()));
        const long n = RecordCount();
        for (long r = 0; r < n; ++r) {
            // The first block's room is columns times the rows, capped at 1 024 rows: 3 columns
            // and 100 rows give 300 cells.
            std::vector<Variant>& row = rows.nextRow(rows.m_columns * size_t(std::min(n, 1L << Rows::kShift)));
            for (int c = 0; c < int(rows.m_columns); ++c) row.push_back(at(r, c));
            rows.rowDone();
        }
    } else {
        // A snapshot's blocks are moved out, not copied.
        rows = std::move(m_rows);
    }
    // Close clears what is left and tells watchers Reshaped; a closed recordset instead returns
    // empty Rows without notifying.
    Close();
    return rows;
}

void Rows::reset(size_t columns)
{
    m_blocks.clear();
    m_columns = columns;
    m_count = 0;
}

std::vector<Variant>& Rows::nextRow(size_t first)
{
    // A new block starts at every multiple of 1 024 rows: rows 0, 1 024, 2 048 and so on.
    if ((size_t(m_count) & kMask) == 0) {
        m_blocks.emplace_back();
        // The first block grows as an editor's grid needs; the next ones are whole from the start.
        m_blocks.back().reserve(m_count == 0 ? std::min(first, m_columns << kShift) : m_columns << kShift);
    }
    return m_blocks.back();
}

const Variant& Rows::above(int column) const
{
    const std::vector<Variant>& block = m_blocks.back();
    // The first row of a block has the last row of the block before above it.
    if (block.size() >= m_columns) return block[block.size() - m_columns];
    // Fewer cells than columns means the current row opens this block, so the previous row is the
    // last one of the block before.
    const std::vector<Variant>& before = m_blocks[m_blocks.size() - 2];
    return before[before.size() - m_columns + size_t(column)];
}

bool Recordset::Changed() const
{
    // A closed recordset, a missing connection, or a connection opened again since (another
    // session) always counts as changed.
    if (!m_open || !m_conn || m_conn->Session() != m_session) return true;
    return !(detail::CurrentStamp(m_db) == m_stamp);
}

bool Recordset::SameRows(const Recordset& other) const
{
    // Only keysets compare; two snapshots never count as the same rows.
    return m_open && other.m_open && m_keyset && m_keyset == other.m_keyset;
}

int Recordset::Watch(std::function<void(Change)> watcher)
{
    m_watchers.emplace(m_nextWatcher, std::move(watcher));
    // Ids start at 1 and only grow, so an id is never handed out twice.
    return m_nextWatcher++;
}

void Recordset::Unwatch(int id) { m_watchers.erase(id); }

void Recordset::notify(Change c)
{
    if (m_watchers.empty()) return;
    // The copy keeps iteration valid when a watcher unwatches itself or another; a watcher removed
    // mid-loop is still called this once.
    const auto watchers = m_watchers;  // a watcher may unwatch
    for (const auto& [id, w] : watchers) w(c);
}

void Recordset::Close()
{
    if (!m_open) throw closedError();
    m_open = false;
    m_rows.clear();
    m_names.clear();
    m_byName.clear();
    m_rowCount = 0;
    m_pos = 0;
    dropKeyset();
    notify(Change::Reshaped);
}

void Recordset::requireOpen() const
{
    if (!m_open) throw closedError();
}

void Recordset::requireCurrent() const
{
    requireOpen();
    // The position is -1 after stepping back from the first row, or RecordCount() after stepping
    // past the last.
    if (m_pos < 0 || m_pos >= RecordCount()) throw noCurrentRecord();
}

void Recordset::MoveFirst()
{
    requireOpen();
    // Allowed on an empty recordset: the position becomes 0 and Eof() is true.
    m_pos = 0;
    notify(Change::Moved);
}

void Recordset::MoveLast()
{
    requireOpen();
    // With no rows there is no last row to move to.
    if (RecordCount() == 0) throw noCurrentRecord();
    m_pos = RecordCount() - 1;
    notify(Change::Moved);
}

void Recordset::MoveNext()
{
    requireOpen();
    // Stepping may reach RecordCount() (EOF) but never go past it.
    if (m_pos >= RecordCount()) throw noCurrentRecord();
    ++m_pos;
    notify(Change::Moved);
}

void Recordset::MovePrevious()
{
    requireOpen();
    // Stepping back may reach -1 (BOF) but never go below it.
    if (m_pos < 0) throw noCurrentRecord();
    --m_pos;
    notify(Change::Moved);
}

long Recordset::Bookmark() const
{
    requireCurrent();
    // Bookmarks are 1-based: position 0 is bookmark 1.
    return m_pos + 1;
}

void Recordset::setBookmark(long bookmark)
{
    requireOpen();
    if (bookmark < 1 || bookmark > RecordCount())
        throw AdoError(3001,
                       QStringLiteral("Los argumentos son de tipo incorrecto, están fuera del intervalo "
                                      "aceptable o están en conflicto con otros."));
    m_pos = bookmark - 1;
    notify(Change::Moved);
}

int Recordset::columnIndex(const QString& name) const
{
    requireOpen();
    // The name as asked is tried first, then lower-cased: "ID" falls back to "id".
    auto it = m_byName.constFind(name);
    if (it == m_byName.constEnd()) it = m_byName.constFind(name.toLower());
    if (it == m_byName.constEnd())
        throw AdoError(3265,
                       QStringLiteral("No se encontró el elemento '%1' en la colección que corresponde al "
                                      "nombre o al ordinal solicitado.")
                           .arg(name));
    return it.value();
}

Field Recordset::Fields(int index) const
{
    requireOpen();
    if (index < 0 || index >= FieldCount())
        throw AdoError(3265,
                       QStringLiteral("No se encontró el elemento %1 en la colección que corresponde al "
                                      "nombre o al ordinal solicitado.")
                           .arg(index));
    return Field(this, index);
}

// columnIndex throws 3265 for an unknown name.
Field Recordset::Fields(const QString& name) const { return Field(this, columnIndex(name)); }

}  // namespace ado
