/*
 * Checks General::Start against the database file found in the application folder: a sound file
 * starts with 0 and the main-window callback called, while a missing, foreign, keyless, empty,
 * newer, incomplete, damaged or read-only one returns 1 with exactly one message, the connection
 * closed and the file and folder left byte for byte as they were. Each start test goes through
 * StartupTest::start, which points the application path at a temporary folder first. Further tests
 * cover the connection string, the numbering of the schema upgrade files, moving an older file to
 * the write-ahead log, starting beside another writer, and how DuplicarComillas escapes quotes.
 */
#include "core/General.h"
#include "core/de1.h"
#include "core/schema/Database.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/errors/Log.h"
#include "platform/text/Text.h"
#include "support/CommitLoop.h"
#include "support/Places.h"
#include "support/StartupFixture.h"
#include "support/Support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <sqlcipher/sqlite3.h>

namespace {

// The folder is joined to the database file name with a backslash, whatever the platform's
// separator, between the provider part and the closing setting.
TEST(Startup, ConnectionStringHasItsSevenPartsInOrder)
{
    EXPECT_EQ(General::BuildConnectionString(QStringLiteral("/opt/ley7351")),
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Jet OLEDB:Database Password=kRw461bT;"
                             "Data Source=/opt/ley7351\\dj7351.mdb;Persist Security Info=false"));
}

// Every start test derives from testsupport::StartupFixture and runs through the start helper
// below.
class StartupTest : public testsupport::StartupFixture {
protected:
    // Start in the folder; what the user saw and whether the main window came up.
    int start(const QString& folder, testsupport::MsgBoxRecorder& boxes, bool& shown)
    {
        // The path must be set before Start, which opens the database of that folder; shown is
        // reset so that only Start's callback, which runs when the main window comes up, can make
        // it true.
        General::SetAppPath(folder);
        shown = false;
        (void)boxes;
        return General::Start([&] { shown = true; });
    }
};

TEST_F(StartupTest, OpensTheDatabaseOfTheApplicationFolder)
{
    testsupport::TempDb db(false, false);
    testsupport::MsgBoxRecorder boxes;
    bool shown = false;
    EXPECT_EQ(start(db.folder(), boxes, shown), 0);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(boxes.messages().empty());
    // State 1 is the open connection; the failure tests expect 0 after a refused start.
    EXPECT_EQ(de1::conn().State(), 1);
    EXPECT_EQ(General::ConnectionString(), General::BuildConnectionString(db.folder()));
    // A second start keeps the one open connection.
    ado::Connection* before = &de1::conn();
    EXPECT_EQ(start(db.folder(), boxes, shown), 0);
    EXPECT_EQ(before, &de1::conn());
}

TEST_F(StartupTest, ADatabaseThatCannotBeOpenedEndsStartUpWithItsError)
{
    // Three folders: one with no file at all, one whose file was made with another key and holds a
    // table, and one whose file is plain text.
    QTemporaryDir empty;
    QTemporaryDir otherKey;
    {
        ado::Connection c;
        c.Create(QDir(otherKey.path()).filePath(QStringLiteral("dj7351.mdb")), QStringLiteral("otra clave"));
        c.Execute(QStringLiteral("create table T (A integer)"));
    }
    QTemporaryDir notADb;
    {
        QFile f(QDir(notADb.path()).filePath(QStringLiteral("dj7351.mdb")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Esto no es una base de datos, es un texto cualquiera de prueba.");
    }
    const struct {
        QString folder;
        const char* prefix;
    } cases[] = {
        {empty.path(), "Error -2147467259: "},
        {otherKey.path(), "Error -2147217843: "},
        {notADb.path(), "Error -2147217843: "},
    };
    for (const auto& c : cases) {
        testsupport::MsgBoxRecorder boxes;
        bool shown = true;
        // The prefix is streamed into the failure message so a failing case can be told apart.
        EXPECT_EQ(start(c.folder, boxes, shown), 1) << c.prefix;
        EXPECT_FALSE(shown);
        ASSERT_EQ(boxes.messages().size(), 1u);
        EXPECT_TRUE(boxes.messages()[0].prompt.startsWith(QString::fromUtf8(c.prefix)))
            << boxes.messages()[0].prompt.toStdString();
        EXPECT_EQ(boxes.messages()[0].title, QStringLiteral("Sistema Caladero Ley 7351"));
        EXPECT_EQ(de1::conn().State(), 0);
    }
    // Start does not create a database file in a folder that has none.
    EXPECT_FALSE(QFile::exists(QDir(empty.path()).filePath(QStringLiteral("dj7351.mdb"))));
}

// A file that opens but is not the system's is refused before any window
// shows, and is left exactly as it was.
// A database whose folder cannot be written (its permissions, or a disk
// mounted read-only) cannot keep its journal: start-up says it is
// read-only and names the folder, and the main window does not come up.
TEST_F(StartupTest, AReadOnlyFolderOrDiskIsNamedAtStartUp)
{
    struct Row {
        const char* place;
        const char* why;
    };
    // Each reason holds %1, which is replaced by the folder in native separators; for a folder
    // /tmp/x the expected prompt ends in no se puede escribir en la carpeta '/tmp/x'.
    const Row rows[] = {{"read-only folder", "no se puede escribir en la carpeta '%1'"},
                        {"read-only disk", "la carpeta '%1' está en un disco de sólo lectura"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.place);
        testsupport::TempDb db(false, false);
        std::optional<testsupport::SmallDisk> disk;
        QString folder = db.folder();
        if (QLatin1String(r.place) == QLatin1String("read-only disk")) {
            // A small disk of 4 MiB is mounted, the database is copied onto it and the disk is
            // then made read-only; where the system cannot mount one, the test is skipped.
            disk.emplace(4 * 1024 * 1024);
            if (!disk->ok()) GTEST_SKIP() << "this system does not let the test mount a small disk";
            folder = disk->folder();
            ASSERT_TRUE(QFile::copy(db.path(), QDir(folder).filePath(General::DatabaseFileName())));
            ASSERT_TRUE(disk->setReadOnly(true));
        }
        std::optional<testsupport::ReadOnlyFolder> readOnly;
        // The folder itself is made read-only only for the first row, where no disk was mounted.
        if (!disk) {
            readOnly.emplace(folder);
            if (!readOnly->ok()) GTEST_SKIP() << "this system cannot make a folder read-only";
        }
        testsupport::MsgBoxRecorder boxes;
        bool shown = false;
        EXPECT_EQ(start(folder, boxes, shown), 1);
        EXPECT_FALSE(shown);
        // The message is compared whole: the fixed prefix, the reason with the folder, and a
        // closing full stop.
        EXPECT_EQ(boxes.prompts(),
                  QStringList{QStringLiteral("Error -2147467259: No se puede abrir la base de datos, "
                                             "porque ")
                              + QString::fromUtf8(r.why).arg(QDir::toNativeSeparators(folder)) + u'.'});
        EXPECT_EQ(de1::conn().State(), 0);
        // The disk is made writable again before it goes out of scope at the end of the iteration.
        if (disk) disk->setReadOnly(false);
    }
}

TEST_F(StartupTest, AnEmptyOrForeignFileIsRefusedAndLeftUntouched)
{
    // Three files under the program's file name: a zero-length one, an SQLite file without a key
    // holding its own table, and a file made with the program's key but holding only a foreign
    // table.
    const auto fileIn = [](const QTemporaryDir& d) { return QDir(d.path()).filePath(QStringLiteral("dj7351.mdb")); };
    QTemporaryDir zero, plain, foreign;
    QFile(fileIn(zero)).open(QIODevice::WriteOnly);
    {
        sqlite3* db = nullptr;  // an SQLite file without a key, with tables of its own
        ASSERT_EQ(sqlite3_open(QFile::encodeName(fileIn(plain)).constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db,
                               "create table CLIENTES (ID integer, NOMBRE text); insert into CLIENTES values (1, 'A')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    {
        ado::Connection c;  // the program's key, someone else's tables
        c.Create(fileIn(foreign), General::DatabasePassword());
        c.Execute(
            QStringLiteral("create table CLIENTES (ID integer, NOMBRE text); insert into CLIENTES values (1, 'A')"));
    }
    for (const QTemporaryDir* d : {&zero, &plain, &foreign}) {
        SCOPED_TRACE(d->path().toStdString());
        QFile f(fileIn(*d));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The bytes are kept before the start so the check below can show Start wrote nothing to
        // the file.
        const QByteArray before = f.readAll();
        f.close();
        testsupport::MsgBoxRecorder boxes;
        bool shown = true;
        EXPECT_EQ(start(d->path(), boxes, shown), 1);
        EXPECT_FALSE(shown);
        ASSERT_EQ(boxes.messages().size(), 1u);
        EXPECT_EQ(
            boxes.messages()[0].prompt,
            QStringLiteral(
                "Error -2147217843: No es una contraseña válida, o el archivo no es una base de datos del sistema."));
        EXPECT_EQ(de1::conn().State(), 0);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before);
        // Hidden files are included in the listing, so a journal or log file left beside the
        // database would also fail the check.
        EXPECT_EQ(QDir(d->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("dj7351.mdb")});
    }
}

// The file's own statements, schema and rows, and its schema version.
struct Contenido {
    // One line per schema object with its type, name and SQL, then one line per table row with its
    // fields joined by bars.
    QStringList filas;
    int version = 0;
};
// Opens its own connection and walks sqlite_master by name, dumping each table's rows with nulls
// written as the word null, then reads user_version; two results are equal only when schema and
// data both match.
Contenido contenido(const QString& folder)
{
    ado::Connection c;
    c.Open(General::BuildConnectionString(folder));
    Contenido out;
    auto texto = [](const ado::Variant& v) { return v.isNull() ? QStringLiteral("null") : text::CStr(v); };
    ado::Recordset objetos;
    objetos.Open(QStringLiteral("select type, name, sql from sqlite_master order by name"), c);
    for (; !objetos.Eof(); objetos.MoveNext()) {
        out.filas << objetos(0).text() + u' ' + objetos(1).text() + u' ' + texto(objetos(2));
        // Views, indexes and triggers are listed but have no rows to dump.
        if (objetos(0).text() != QLatin1String("table")) continue;
        ado::Recordset filas;
        filas.Open(QStringLiteral("select * from ") + objetos(1).text(), c);
        for (; !filas.Eof(); filas.MoveNext()) {
            QStringList campos;
            for (int i = 0; i < filas.FieldCount(); ++i) campos << texto(filas(i));
            out.filas << objetos(1).text() + u':' + campos.join(u'|');
        }
    }
    ado::Recordset v;
    v.Open(QStringLiteral("PRAGMA user_version"), c);
    out.version = int(v(0).toDouble());
    return out;
}

void setVersion(const QString& folder, int version)
{
    ado::Connection c;
    c.Open(General::BuildConnectionString(folder));
    c.Execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

// A file that cannot be opened reads as an empty array.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A file made before files carried a version holds today's schema: it opens
// as it was, with its rows, and is given its version.
TEST_F(StartupTest, AFileWithoutAVersionOpensUnchangedAndGetsItsVersion)
{
    testsupport::TempDb db(true, false);
    EXPECT_EQ(contenido(db.folder()).version, schema::SchemaVersion()) << "a new file carries the version";
    // Version 0 stands for a file made before files carried a version.
    setVersion(db.folder(), 0);
    const Contenido before = contenido(db.folder());
    // More than 100 lines make sure the before and after comparison runs over a filled file.
    ASSERT_GT(before.filas.size(), 100);
    testsupport::MsgBoxRecorder boxes;
    bool shown = false;
    ASSERT_EQ(start(db.folder(), boxes, shown), 0) << boxes.prompts().join(u'|').toStdString();
    EXPECT_TRUE(shown);
    // The program's connection is closed before contenido opens one of its own.
    de1::conn().Close();
    const Contenido after = contenido(db.folder());
    EXPECT_EQ(after.filas, before.filas);
    EXPECT_EQ(after.version, schema::SchemaVersion());
    EXPECT_GE(schema::SchemaVersion(), 1);
}

// The upgrade steps are numbered one after another from 1: the version is
// the last one's number, and a missing number would stop every upgrade.
TEST(Schema, UpgradeStepsAreNumberedFromOneWithoutGaps)
{
    // The upgrade scripts are read from the resource folder sorted by name; step i+1 must be named
    // with four zero-padded digits, so the twelfth is 0012.sql, and the count must equal
    // SchemaVersion.
    const QStringList steps =
        QDir(QStringLiteral(":/schema/upgrades")).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    ASSERT_EQ(steps.size(), schema::SchemaVersion());
    for (int i = 0; i < steps.size(); ++i)
        EXPECT_EQ(steps[i], QStringLiteral("%1.sql").arg(i + 1, 4, 10, QLatin1Char('0')));
}

// A file of a newer program, or one missing a table or view, is refused
// with what is wrong with it (never blaming the key), and left exactly as
// it was, whatever its version.
TEST_F(StartupTest, ANewerOrIncompleteFileIsRefusedWithItsCauseAndLeftUntouched)
{
    const QString newer =
        QStringLiteral("Error -2147467259: La base de datos fue creada por una versión más nueva del programa. "
                       "Ábrala con esa versión o con una posterior.");
    const struct {
        const char* what;
        const char* change;
        int version;
        QString message;
    } cases[] = {
        {"a newer version", "", schema::SchemaVersion() + 1, newer},
        {"much newer, a view gone", "drop view PES_VW_BOLETA_PAGO", schema::SchemaVersion() + 7, newer},
        {"a view gone", "drop view PES_VW_BOLETA_PAGO", schema::SchemaVersion(),
         QStringLiteral("Error -2147217865: Falta la vista PES_VW_BOLETA_PAGO en la base de datos: el archivo "
                        "está incompleto o dañado.")},
        {"a view gone, no version yet", "drop view PES_VW_EMPRESAS", 0,
         QStringLiteral("Error -2147217865: Falta la vista PES_VW_EMPRESAS en la base de datos: el archivo "
                        "está incompleto o dañado.")},
        {"a table gone", "drop table LNV_PES_TB_GUIAS_DET", schema::SchemaVersion(),
         QStringLiteral("Error -2147217865: Falta la tabla LNV_PES_TB_GUIAS_DET en la base de datos: el archivo "
                        "está incompleto o dañado.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDb db(false, false);
        {
            ado::Connection conn;
            conn.Open(General::BuildConnectionString(db.folder()));
            // Cases with an empty change run no statement and only set the version.
            if (*c.change) conn.Execute(QString::fromUtf8(c.change));
            conn.Execute(QStringLiteral("PRAGMA user_version = %1").arg(c.version));
        }
        const QByteArray before = bytesOf(db.path());
        testsupport::MsgBoxRecorder boxes;
        bool shown = true;
        EXPECT_EQ(start(db.folder(), boxes, shown), 1);
        EXPECT_FALSE(shown);
        EXPECT_EQ(boxes.prompts(), QStringList{c.message});
        EXPECT_EQ(de1::conn().State(), 0);
        // Both the bytes of the file and the folder's listing must be unchanged after the refusal.
        EXPECT_EQ(bytesOf(db.path()), before);
        EXPECT_EQ(QDir(db.folder()).entryList(QDir::Files | QDir::Hidden), QStringList{General::DatabaseFileName()});
    }
}

// Every page of the file damaged in turn: start-up either opens it (the
// page is not read before a window needs it) or says the database is
// damaged, whatever code the engine gave, the unclear "SQL logic error"
// included; only the first page, which the key is checked on, may read as
// a wrong key.
TEST_F(StartupTest, ADamagedFileIsNamedAsDamagedWhateverTheEnginesCode)
{
    testsupport::TempDb db(false, false);
    const QByteArray sound = bytesOf(db.path());
    // The damage offsets assume 1024-byte pages, so the page size is asserted first.
    const qint64 pageSize = 1024;
    {
        ado::Connection c;
        c.Open(General::BuildConnectionString(db.folder()));
        ado::Recordset rs;
        rs.Open(QStringLiteral("PRAGMA page_size"), c);
        ASSERT_EQ(qint64(rs(0).toDouble()), pageSize);
    }
    const QString logPath = platform::LogFilePath();
    int opened = 0, damaged = 0, unclear = 0, otherwise = 0;
    // Page 1 is left out because the key is checked on it; only pages that lie wholly inside the
    // file are damaged.
    for (qint64 page = 2; page * pageSize <= sound.size(); ++page) {
        SCOPED_TRACE(page);
        QByteArray bytes = sound;
        // Sixty-four bytes are overwritten starting a third of the way into the page: for page 2
        // that is offset 1024 + 341 = 1365.
        bytes.replace((page - 1) * pageSize + pageSize / 3, 64, QByteArray(64, '\x5a'));
        {
            QFile f(db.path());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        // The log's size before the start lets the check below search only what this start wrote.
        const qint64 logged = QFileInfo(logPath).size();
        testsupport::MsgBoxRecorder boxes;
        bool shown = false;
        // A start that succeeds had no need of the damaged page; the connection is closed so the
        // next page starts afresh.
        if (start(db.folder(), boxes, shown) == 0) {
            ++opened;
            de1::conn().Close();
            continue;
        }
        if (boxes.prompts() == QStringList{QStringLiteral("Error -2147467259: La base de datos está dañada.")}) {
            ++damaged;
            QFile log(logPath);
            ASSERT_TRUE(log.open(QIODevice::ReadOnly));
            log.seek(logged);
            // The engine's unclear error is counted when it appears in the log even though the
            // user saw the damaged message.
            if (log.readAll().contains("SQL logic error")) ++unclear;
        } else {
            ++otherwise;
            ADD_FAILURE() << boxes.prompts().join(u'|').toStdString();
        }
    }
    std::printf("pages damaged one by one: %d opened, %d named damaged (%d of them from the engine's unclear error), "
                "%d said anything else\n",
                opened, damaged, unclear, otherwise);
    EXPECT_EQ(otherwise, 0);
    // At least one page must have produced the unclear error, or that path was never exercised.
    EXPECT_GT(unclear, 0) << "no page gave the unclear error: the case went untested";
}

// A second instance starts while the first saves one row after another.
TEST_F(StartupTest, StartsWhileAnotherInstanceCommitsInALoop)
{
    testsupport::TempDb db(false, false);
    // The other instance keeps committing an update that changes nothing, each time taking the
    // write lock at once.
    testsupport::CommitLoop other(
        General::BuildConnectionString(db.folder()),
        QStringLiteral("BEGIN IMMEDIATE; update LNV_PES_TB_ESPECIES set PTES_DESCRIPCION = PTES_DESCRIPCION; COMMIT"));
    // The start attempts begin only after waitFor succeeds; otherwise the writer's error is shown.
    ASSERT_TRUE(other.waitFor(3)) << other.error().toStdString();
    int started = 0;
    for (int i = 0; i < 30; ++i) {
        testsupport::MsgBoxRecorder boxes;
        bool shown = false;
        // A start counts only when it returns 0, shows the main window and raises no message.
        if (start(db.folder(), boxes, shown) == 0 && shown && boxes.messages().empty()) ++started;
        // The connection is closed after each attempt so every start opens it again while the
        // writer runs.
        de1::conn().Close();
    }
    EXPECT_EQ(started, 30);
}

// A file made before the program used the write-ahead log is moved to it
// on its first start.
TEST_F(StartupTest, AnOlderFileIsMovedToTheWriteAheadLog)
{
    testsupport::TempDb db(false, false);
    {
        ado::Connection c;
        c.Open(General::BuildConnectionString(db.folder()));
        // Setting the rollback journal imitates a file made before the program used the
        // write-ahead log.
        c.Execute(QStringLiteral("PRAGMA journal_mode = DELETE"));
    }
    testsupport::MsgBoxRecorder boxes;
    bool shown = false;
    ASSERT_EQ(start(db.folder(), boxes, shown), 0);
    ado::Recordset rs;
    rs.Open(QStringLiteral("PRAGMA journal_mode"), de1::conn());
    // The mode is compared in lower case.
    EXPECT_EQ(rs(0).text().toLower(), QStringLiteral("wal"));
}

// Stored exactly as typed: a run of quotes is kept as a run.
TEST(DuplicarComillas, EveryQuoteIsDoubled)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"'", "''"},
        {"''", "''''"},
        {"'''", "''''''"},
        {"O'BRIEN", "O''BRIEN"},
        {"O''BRIEN", "O''''BRIEN"},
        {"O'''BRIEN", "O''''''BRIEN"},
        {"FIN'", "FIN''"},
        {"'A'B''C'", "''A''B''''C''"},
        {"SIN COMILLAS", "SIN COMILLAS"},
        {"AÑO \"2006\"", "AÑO \"2006\""},
        {"PEZ 🐟", "PEZ 🐟"},
    };
    // Each case compares the escaped text with its expected UTF-8 bytes: double quotes, an
    // accented letter and an emoji pass through, and every single quote becomes two.
    for (const auto& c : cases)
        EXPECT_EQ(General::DuplicarComillas(QString::fromUtf8(c.in)).toStdString(), c.out) << c.in;
}

// What no literal can carry is left out, never a cut statement.
TEST(DuplicarComillas, LeavesOutANulAndHalfASurrogatePair)
{
    const QString nul = QStringLiteral("A") + QChar(0) + QStringLiteral("'B");
    // The NUL is dropped while the quote after it is still doubled, giving A''B.
    EXPECT_EQ(General::DuplicarComillas(nul), QStringLiteral("A''B"));
    const QString half = QStringLiteral("A") + QChar(0xD83D) + QStringLiteral("B") + QChar(0xDC1F);
    // A lone high surrogate before B and a lone low surrogate at the end are both dropped, leaving
    // AB.
    EXPECT_EQ(General::DuplicarComillas(half), QStringLiteral("AB"));
}

}  // namespace
