#pragma once
// A query's result, navigated by position. Opened static (the default), it
// is a snapshot read whole at Open, as the editors and reports expect.
// Opened as a keyset on "select * FROM <view>" of a list view, it reads the
// rows a page at a time as they are asked for (see Keyset.h), so a list of
// any size opens at once; other queries get the snapshot.

#include "platform/ado/Keyset.h"
#include "platform/ado/Variant.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace ado {

class Connection;

enum CursorType { adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3 };
enum LockType { adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3 };

class Recordset;

// The rows of a snapshot, row-major in blocks of rows: growing never moves
// the cells read so far, and a large result costs no copy of itself.
class Rows {
public:
    Rows() = default;
    Rows(Rows&& o) noexcept { *this = std::move(o); }
    Rows& operator=(Rows&& o) noexcept
    {
        m_blocks = std::move(o.m_blocks);
        m_columns = o.m_columns;
        m_count = std::exchange(o.m_count, 0);
        return *this;
    }

    const Variant& at(long row, int column) const
    {
        return m_blocks[size_t(row) >> kShift][(size_t(row) & kMask) * m_columns + size_t(column)];
    }
    long count() const { return m_count; }
    int columns() const { return int(m_columns); }
    void clear() { reset(m_columns); }
    // Empty, for rows of that many columns.
    void reset(size_t columns);

    // Filling, a row at a time: where the next row's cells go, then that row
    // counted. `first` is the first block's room, in cells.
    std::vector<Variant>& nextRow(size_t first);
    void rowDone() { ++m_count; }
    // The same column of the row before the one being filled (count() > 0).
    const Variant& above(int column) const;

private:
    friend class Recordset;
    static constexpr int kShift = 10;  // 1 024 rows a block
    static constexpr size_t kMask = (size_t(1) << kShift) - 1;
    std::vector<std::vector<Variant>> m_blocks;
    size_t m_columns = 0;
    long m_count = 0;
};

// One column of the current row.
class Field {
public:
    Field(const Recordset* rs, int column) : m_rs(rs), m_column(column) {}
    QString Name() const;
    const Variant& Value() const;
    operator const Variant&() const { return Value(); }

private:
    const Recordset* m_rs;
    int m_column;
};

class Recordset {
public:
    Recordset() = default;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;
    Recordset(Recordset&& other) noexcept { *this = std::move(other); }
    Recordset& operator=(Recordset&& other) noexcept;
    ~Recordset();

    void Open(const QString& sql, Connection& conn, int cursorType = adOpenStatic, int lockType = adLockOptimistic,
              long options = -1);
    void Close();
    int State() const { return m_open ? 1 : 0; }

    long RecordCount() const;
    bool Eof() const { return !m_open || m_pos >= RecordCount(); }
    bool Bof() const { return !m_open || m_pos < 0 || RecordCount() == 0; }
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    // 1-based position of the current row; setting it moves there.
    long Bookmark() const;
    void setBookmark(long bookmark);

    int FieldCount() const { return int(m_names.size()); }
    Field Fields(int index) const;
    Field Fields(const QString& name) const;  // name ignores case
    const Variant& operator()(int index) const { return Fields(index).Value(); }
    const Variant& operator()(const QString& name) const { return Fields(name).Value(); }
    QStringList FieldNames() const { return m_names; }

    // Direct access for grids and reports: row r (0-based), column c. A
    // reference stays good until the next call (a keyset may drop the page).
    const Variant& at(long row, int column) const;
    QString Source() const { return m_source; }
    // Every row, for a reader that keeps them after the recordset is done
    // with; the recordset is left closed. A snapshot's rows are handed over
    // without a copy; a keyset's are read and copied.
    Rows TakeRows();

    // True when the database changed (here or in another program) since the
    // rows were read; a list reads them again only then.
    bool Changed() const;
    // The other recordset reads the very same rows (a keyset opened again
    // on an unchanged database), so a grid showing one may keep what it shows.
    bool SameRows(const Recordset& other) const;
    // Why rows of a keyset could not be read (see Keyset::failure); null
    // while every row asked for was read.
    const AdoError* Failure() const { return m_keyset ? m_keyset->failure() : nullptr; }

    // Who shows the recordset hears when code moves it, when it is opened or
    // closed (Reshaped), and when a keyset's first estimate of its count
    // gives way to the exact count (Counted: the rows read before may move).
    enum class Change { Moved, Reshaped, Counted };
    int Watch(std::function<void(Change)> watcher);
    void Unwatch(int id);

private:
    friend class Field;
    void requireOpen() const;
    void requireCurrent() const;
    int columnIndex(const QString& name) const;
    void notify(Change c);
    void dropKeyset();

    bool m_open = false;
    QString m_source;
    QStringList m_names;
    QHash<QString, int> m_byName;  // name as written and lower-cased -> column
    Rows m_rows;                   // a snapshot's
    long m_rowCount = 0;
    long m_pos = 0;
    std::shared_ptr<detail::Keyset> m_keyset;
    int m_keysetListener = 0;
    Connection* m_conn = nullptr;
    sqlite3* m_db = nullptr;
    unsigned long long m_session = 0;
    detail::Stamp m_stamp;
    std::map<int, std::function<void(Change)>> m_watchers;
    int m_nextWatcher = 1;
};

using RecordsetPtr = std::shared_ptr<Recordset>;

}  // namespace ado
