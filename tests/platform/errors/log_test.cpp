// The log of trapped errors and refused start-ups: what a record holds
// (the step, the clerk's message, the engine's text, the statement), the
// database key kept out, and the file kept small.
#include "core/General.h"
#include "core/controls/ctlNumero.h"
#include "core/de1.h"
#include "platform/ado/AdoError.h"
#include "platform/ado/Connection.h"
#include "platform/errors/Log.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/Toolbar.h"
#include "platform/forms/Trap.h"
#include "registers/frmEditarPrecio.h"
#include "registers/frmPrecios.h"
#include "support/Fixtures.h"
#include "support/LogFolder.h"
#include "support/MainWindowTest.h"
#include "support/Places.h"
#include "support/StartupFixture.h"
#include "ui/MDIPrincipal.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>
#include <unistd.h>

namespace {

using testsupport::LogFolder;

// Matches the stamp that opens every record: date, a T, time to the millisecond, any suffix
// without spaces, then one space; later tests build their record patterns on this pattern.
const QRegularExpression kStamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\S* "));

class TrappedInAWindow : public testsupport::MainWindowTest {
protected:
    TrappedInAWindow() : MainWindowTest(false, QDate(2006, 5, 15)) {}
    LogFolder log;
};

// A save refused inside the engine must show the clerk one plain message and leave one log record
// carrying the trapped step, that message, the engine's own text and the statement.
TEST_F(TrappedInAWindow, AnEngineFailureIsLoggedWithItsStepEngineTextAndStatement)
{
    // The trigger makes the engine abort every insert into the prices table with its own message,
    // so the failure comes from the engine and not from the form's checks.
    testsupport::exec(QStringLiteral("create trigger rechazo before insert on LNV_PES_TB_PRECIOS_LEY7351 "
                                     "begin select raise(abort, 'precio rechazado por el motor'); end"));
    frmPrecios& list = openFromMenu<frmPrecios>(main->op_Precios);
    click(list.tlbMonedas, "nuevo");
    frmEditarPrecio& e = window<frmEditarPrecio>();
    choose(e.cbo_Especies, QStringLiteral("ABADEJO"));
    // The amount is typed with a decimal comma, as the clerk types it.
    type(e.txt_precio, QStringLiteral("7,125"));
    click(e.toolbar, "aceptar");

    // The clerk sees only the error number and the generic rule message; the engine's text is
    // expected in the log alone, after "motor:".
    const QString shown = QStringLiteral("Error -2147467259: La operación viola una regla de la base de datos.");
    ASSERT_EQ(prompts(), QStringList{shown});
    // The aborted insert leaves the table empty.
    EXPECT_EQ(testsupport::count(QStringLiteral("select count(*) from LNV_PES_TB_PRECIOS_LEY7351")), 0);
    const QStringList lines = log.lines();
    // One failure, one line: a second line would mean the record was split or logged twice.
    ASSERT_EQ(lines.size(), 1) << log.text().toStdString();
    const QString& line = lines[0];
    EXPECT_TRUE(kStamp.match(line).hasMatch()) << line.toStdString();
    // The step is written as the function, then its source file with a line number in parentheses,
    // then a colon.
    EXPECT_TRUE(line.contains(
        QRegularExpression(QStringLiteral("frmEditarPrecio::InsertarPrecio\\(\\) \\(frmEditarPrecio\\.cpp:\\d+\\): "))))
        << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral(": ") + shown)) << line.toStdString();
    // The engine's text is followed by the engine's name and, after it, its code.
    EXPECT_TRUE(line.contains(QStringLiteral(" | motor: precio rechazado por el motor (SQLite ")))
        << line.toStdString();
    // Only the start of the statement is checked, up to the opening of its column list.
    EXPECT_TRUE(line.contains(QStringLiteral(" | sentencia: insert into LNV_PES_TB_PRECIOS_LEY7351 (")))
        << line.toStdString();
}

// What the application's notify does with an error that escapes a handler.
class Ventana : public forms::Form {};

// DeliverTrapped runs a handler for a receiver and an event; when the handler throws, it must
// return false, show one box and log one record naming the receiver, its window and the event.
TEST(LogNotify, AnErrorEscapingAHandlerIsLoggedWithTheReceiverAndTheEvent)
{
    LogFolder log;
    testsupport::MsgBoxRecorder boxes;
    auto& w = forms::Form::Instance<Ventana>();
    w.setObjectName(QStringLiteral("frmPrueba"));
    auto* button = new QPushButton(&w);
    button->setObjectName(QStringLiteral("cmdPrueba"));
    QEvent press(QEvent::MouseButtonPress);

    // Arguments in order: error number, the clerk's message, the statement, and the cause; the
    // engine's text is set apart on Motor.
    ado::AdoError engine(ado::adErrGeneric, QStringLiteral("El disco está lleno."),
                         QStringLiteral("update T set A = 1"), ado::Causa::Llena);
    engine.Motor = QStringLiteral("database or disk is full (SQLite 13)");
    // Both cases show the same error number; only the database error adds the engine and statement
    // detail, so the other case expects an empty tail.
    const struct {
        const char* what;
        std::function<void()> raise;
        const char* shown;
        const char* detail;
    } cases[] = {
        {"a database error", [&] { throw engine; }, "Error -2147467259: El disco está lleno.",
         " | motor: database or disk is full (SQLite 13) | sentencia: update T set A = 1"},
        {"any other exception", [] { throw std::runtime_error("fuera de rango"); }, "Error -2147467259: fuera de rango",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        // Counting lines before each case lets the loop check that exactly one record was added
        // per case.
        const int before = int(log.lines().size());
        // The handler throws before it can return true, so a false result means DeliverTrapped
        // caught the exception.
        EXPECT_FALSE(forms::DeliverTrapped(button, &press, [&]() -> bool {
            c.raise();
            return true;
        }));
        EXPECT_EQ(boxes.prompts(), QStringList{QString::fromUtf8(c.shown)});
        const QStringList lines = log.lines();
        ASSERT_EQ(lines.size(), before + 1);
        // endsWith checks the whole tail of the record: the notify step, the button's class and
        // name, its form, the event type, the shown message and any detail.
        EXPECT_TRUE(lines.last().endsWith(
            QStringLiteral(
                "QApplication::notify: QPushButton \"cmdPrueba\" en frmPrueba, evento QEvent::MouseButtonPress: ")
            + QString::fromUtf8(c.shown) + QString::fromUtf8(c.detail)))
            << lines.last().toStdString();
    }
    // Closes the form opened through Instance.
    w.Unload();
}

class LogStartup : public testsupport::StartupFixture {
protected:
    LogFolder log;
};

TEST_F(LogStartup, ARefusedStartUpIsLoggedWithItsFolderAndCauseAndNeverTheKey)
{
    // missing stays empty, so the database file is not found; notADb gets a text file under the
    // database's file name.
    QTemporaryDir missing, notADb;
    {
        QFile f(QDir(notADb.path()).filePath(QStringLiteral("dj7351.mdb")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Plain text under the database's name makes the engine refuse it as encrypted or not a
        // database, the second case below.
        f.write("Esto no es una base de datos, es un texto cualquiera de prueba.");
    }
    const struct {
        QString folder;
        const char* record;
    } cases[] = {
        {missing.path(), ": Error -2147467259: No se pudo encontrar el archivo '"},
        {notADb.path(),
         ": Error -2147217843: No es una contraseña válida, o el archivo no es una base de datos del "
         "sistema. | motor: file is encrypted or is not a database (SQLite 26)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        testsupport::MsgBoxRecorder boxes;
        // Start with an empty body must refuse and return 1, showing exactly one message box.
        General::SetAppPath(c.folder);
        const int before = int(log.lines().size());
        EXPECT_EQ(General::Start([] {}), 1);
        EXPECT_EQ(boxes.messages().size(), 1u);
        const QStringList lines = log.lines();
        ASSERT_EQ(lines.size(), before + 1);
        // The record names General::Main as the step and the folder tried in parentheses.
        EXPECT_TRUE(lines.last().contains(QStringLiteral("Inicio rechazado en General::Main (") + c.folder + u')'))
            << lines.last().toStdString();
        EXPECT_TRUE(lines.last().contains(QString::fromUtf8(c.record))) << lines.last().toStdString();
    }
    // Checked over every record written, not just the last one.
    EXPECT_FALSE(log.text().contains(General::DatabasePassword()));
}

// Whatever a failure carries, the key is written as asterisks: in its
// statement, or the whole connection string in its text.
TEST(LogKey, TheDatabaseKeyNeverReachesTheLog)
{
    LogFolder log;
    testsupport::TempDb db;  // opens de1.conn with the program's key
    testsupport::MsgBoxRecorder boxes;
    const QString key = General::DatabasePassword();
    // Two ways the key can reach a failure: as a literal inside a statement the engine rejects,
    // since NO_EXISTE has no table, and as the whole connection string carried in an error's text.
    const std::function<void()> steps[] = {
        [&] { de1::conn().Execute(QStringLiteral("select '%1' from NO_EXISTE").arg(key)); },
        [&] { throw platform::Error(platform::ErrInvalidCall, General::BuildConnectionString(db.folder())); },
    };
    // Atrapar returns false for each step, because each one throws.
    for (const auto& step : steps) EXPECT_FALSE(forms::Atrapar(step));
    const QStringList lines = log.lines();
    ASSERT_EQ(lines.size(), 2) << log.text().toStdString();
    // The key inside the statement is replaced by asterisks while the rest of the statement stays
    // as written.
    EXPECT_TRUE(lines[0].contains(QStringLiteral("sentencia: select '********' from NO_EXISTE")))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("Jet OLEDB:Database Password=********;"))) << lines[1].toStdString();
    // Nowhere in the file, in any form, does the plain key remain.
    EXPECT_FALSE(log.text().contains(key));
    // The clerk's own message is not the log's business.
    EXPECT_EQ(boxes.messages().size(), 2u);
}

TEST(LogFile, StaysUnderItsLimitWithOneOlderFileAndWholeRecords)
{
    LogFolder log;
    // Each record carries a thousand x's, so a few hundred records are enough to pass the file's
    // limit more than once.
    const QString big(1000, u'x');
    constexpr int kRecords = 700;  // about 700 KB: the file turns over twice
    for (int i = 0; i < kRecords; ++i)
        platform::LogError(QStringLiteral("registro %1").arg(i), platform::Error(platform::ErrInvalidCall, big));

    const QString path = platform::LogFilePath(), older = path + QStringLiteral(".1");
    EXPECT_LE(QFileInfo(path).size(), platform::LogFileLimit);
    EXPECT_LE(QFileInfo(older).size(), platform::LogFileLimit);
    // Only the current file, one older file and the lock file exist: turning over replaces the
    // older file instead of keeping a further one.
    EXPECT_EQ(
        QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files),
        (QStringList{QStringLiteral("dj7351.log"), QStringLiteral("dj7351.log.1"), QStringLiteral("dj7351.log.lock")}));
    // The newest records in the file, the ones just before them in the older one, each on a line of its own.
    const QStringList now = log.lines(), before = LogFolder::read(older).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(now.isEmpty());
    ASSERT_FALSE(before.isEmpty());
    // ErrInvalidCall is written as "Error 5"; the record must end right after the thousand x's, so
    // a record cut short or merged with the next fails to match.
    const QRegularExpression record(QStringLiteral("registro (\\d+): Error 5: x{1000}$"));
    // number also checks that each line starts with a stamp, so a line without one fails here too.
    auto number = [&](const QString& line) {
        const auto m = record.match(line);
        EXPECT_TRUE(m.hasMatch() && kStamp.match(line).hasMatch()) << line.left(80).toStdString();
        return m.captured(1).toInt();
    };
    // Within each file the record numbers rise by exactly one from line to line: no gap, no
    // repeat, no reordering.
    for (const QStringList* lines : {&now, &before})
        for (qsizetype i = 1; i < lines->size(); ++i) EXPECT_EQ(number((*lines)[i]), number((*lines)[i - 1]) + 1);
    // The very last record written, number 699, is the newest line of the current file.
    EXPECT_EQ(number(now.last()), kRecords - 1);
    // The older file ends just before the current one begins, so no record is lost when the file
    // turns over.
    EXPECT_EQ(number(now.first()), number(before.last()) + 1);
}

// A disk that fills up under the log: a record the disk cannot take
// whole leaves nothing of itself, and the next one starts its own line.
TEST(LogFile, AFullDiskLeavesNoRecordCutAndNoneRunIntoTheNext)
{
    // A 64 KB disk fills within a few dozen records; where mounting one is not allowed, the test
    // is skipped rather than failed.
    testsupport::SmallDisk disk(64 * 1024);
    if (!disk.ok()) GTEST_SKIP() << "this system does not let the test mount a small disk";
    LogFolder log(disk.folder());
    // Lengths that end inside a page of the disk and that span several.
    const int lengths[] = {100, 900, 2500, 5000, 333};
    // Lengths cycle every five records, so a record's number alone gives the count of x's it must
    // carry.
    auto length = [&](int i) { return lengths[i % 5]; };
    int next = 0;
    // Record 0 is written with the disk empty, so the file holds at least one whole line before
    // the disk fills.
    platform::LogError(QStringLiteral("registro %1").arg(next),
                       platform::Error(platform::ErrInvalidCall, QString(length(next), u'x')));
    ++next;
    // For each amount of room left free (none, then 4096, then 8192 bytes), the disk is filled to
    // it, 30 records are tried, and the disk is emptied again.
    for (qint64 room : {0, 4096, 8192}) {
        SCOPED_TRACE(room);
        disk.fill(room);
        for (int k = 0; k < 30; ++k, ++next)
            platform::LogError(QStringLiteral("registro %1").arg(next),
                               platform::Error(platform::ErrInvalidCall, QString(length(next), u'x')));
        disk.empty();
    }
    // Written with room again; if a cut record had left no line break, this record would run into
    // it on the last line.
    platform::LogError(QStringLiteral("registro final"),
                       platform::Error(platform::ErrInvalidCall, QStringLiteral("y")));

    const QString text = log.text();
    ASSERT_TRUE(text.endsWith(u'\n'));
    // Whole lines: one stamp, one record.
    const QString stamp = kStamp.pattern().chopped(1);
    const QRegularExpression record(stamp + QStringLiteral(" registro (\\d+): Error 5: (x*)$"));
    const QStringList lines = log.lines();
    ASSERT_GE(lines.size(), 2);
    int whole = 0, cut = 0, last = -1;
    // Every line but the last must be one whole record whose x count fits its number; numbers
    // rise, but gaps are allowed for records the disk refused.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const auto m = record.match(lines[i]);
        if (!m.hasMatch() || m.captured(2).size() != length(m.captured(1).toInt())) {
            ADD_FAILURE() << "not one whole record: " << lines[i].left(120).toStdString();
            ++cut;
            continue;
        }
        EXPECT_GT(m.captured(1).toInt(), last);
        last = m.captured(1).toInt();
        ++whole;
    }
    if (!QRegularExpression(stamp + QStringLiteral(" registro final: Error 5: y$")).match(lines.last()).hasMatch()) {
        ADD_FAILURE() << "the last record ran into another: " << lines.last().left(120).toStdString();
        ++cut;
    }
    // Refused records are those tried but neither whole nor cut: next minus whole minus cut.
    std::printf("a full disk: %d records written whole, %d refused by the disk, %d cut or run into another\n", whole,
                next - whole - cut, cut);
    // If every record were written whole, the disk never filled and the test proved nothing.
    EXPECT_GT(next - whole, 0) << "the disk never filled";
}

// A record longer than the file may hold is cut, visibly, on a whole
// character; the next one is a record of its own.
TEST(LogFile, ARecordLongerThanTheLimitIsShortenedWithAMark)
{
    LogFolder log;
    const struct {
        const char* what;
        QString text;
    } cases[] = {
        {"one byte a character", QString(1024 * 1024, u'x')},
        {"two bytes a character", QString(1024 * 1024, u'ñ')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the file first makes the long record the first line in it.
        QFile::remove(platform::LogFilePath());
        platform::LogError(QStringLiteral("largo"), platform::Error(platform::ErrInvalidCall, c.text));
        platform::LogError(QStringLiteral("siguiente"),
                           platform::Error(platform::ErrInvalidCall, QStringLiteral("corto")));
        QFile f(platform::LogFilePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The first line, its line break included, fits within LogRecordLimit.
        EXPECT_LE(bytes.indexOf('\n') + 1, platform::LogRecordLimit);
        // A strict UTF-8 decode of the whole file reports an error if the cut split a character.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString read = utf8(bytes);
        EXPECT_FALSE(utf8.hasError());
        const QStringList lines = read.split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 2);
        EXPECT_TRUE(lines[0].contains(QStringLiteral(" largo: Error 5: ") + c.text.left(100)));
        // The mark gives the record's length before the cut: the 16 ASCII bytes of "largo: Error
        // 5: " plus the text's UTF-8 bytes, 16 + 1048576 = 1048592 for x and 16 + 2097152 =
        // 2097168 for ñ.
        EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" [registro recortado: tenía %1 bytes]")
                                          .arg(QStringLiteral("largo: Error 5: ").size() + c.text.toUtf8().size())))
            << lines[0].right(80).toStdString();
        EXPECT_TRUE(lines[1].endsWith(QStringLiteral(" siguiente: Error 5: corto")));
    }
}

// A key holding a line break is masked before the record is made one line.
TEST(LogKey, AKeyWithALineBreakIsMaskedToo)
{
    LogFolder log;
    // Keys with a line break inside, a CR LF pair, and a break at the very start.
    const QString keys[] = {QStringLiteral("clave\nsecreta"), QStringLiteral("otra\r\nclave"), QStringLiteral("\nfin")};
    for (const QString& key : keys) {
        // Each key is registered for masking before the record that carries it is logged.
        platform::HideInLog(key);
        platform::LogError(QStringLiteral("paso"),
                           platform::Error(platform::ErrInvalidCall, QStringLiteral("Password=") + key + u';'));
    }
    const QStringList lines = log.lines();
    ASSERT_EQ(lines.size(), 3) << log.text().toStdString();
    for (qsizetype i = 0; i < 3; ++i) {
        // Each character of the key, line breaks included, becomes one asterisk: "clave\nsecreta"
        // has 13 characters and gives 13 asterisks, "otra\r\nclave" gives 11, "\nfin" gives 4.
        EXPECT_TRUE(
            lines[i].endsWith(QStringLiteral("paso: Error 5: Password=") + QString(keys[i].size(), u'*') + u';'))
            << lines[i].toStdString();
    }
    EXPECT_FALSE(log.text().contains(QStringLiteral("secreta")));
    // Not even a written backslash-n is left, so the breaks were masked with the key and not
    // written out as escapes.
    EXPECT_FALSE(log.text().contains(QStringLiteral("\\n")));
}

// One of the two instances of the next test: waits for the word, then
// logs its records as fast as it can.
TEST(LogChild, DISABLED_LogsItsRecords)
{
    // Pointing XDG_DATA_HOME at the parent's folder makes both children write the log file the
    // parent reads.
    qputenv("XDG_DATA_HOME", qgetenv("DJ_LOG_FOLDER"));
    const QString go = qEnvironmentVariable("DJ_LOG_GO"), who = qEnvironmentVariable("DJ_LOG_CHILD");
    const int records = qEnvironmentVariableIntValue("DJ_LOG_RECORDS");
    // "listo" tells the parent this child is ready; stdout goes to a pipe, so it is flushed at
    // once.
    std::printf("listo\n");
    std::fflush(stdout);
    while (!QFile::exists(go)) ::usleep(50);
    for (int i = 0; i < records; ++i)
        platform::LogError(QStringLiteral("hijo %1 registro %2").arg(who).arg(i),
                           platform::Error(platform::ErrInvalidCall, QString(1000, u'y')));
}

// Two instances meet a full log at the same moment, many times over: one
// of them turns it over, the full file becomes the older one whole, and
// every record of both is in the new file, whole.
TEST(LogFile, TwoInstancesTurningItOverAtOnceNeverLoseTheOlderFile)
{
    LogFolder log;
    const QString path = platform::LogFilePath(), older = path + QStringLiteral(".1");
    // The go file "ya" is created in the log folder once both children are ready.
    const QString go = QDir(log.folder()).filePath(QStringLiteral("ya"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A file short of its limit by less than one record.
    QByteArray full;
    // Lines of about 940 bytes are added until the file is within 1200 bytes of the limit, so it
    // ends short of the limit by more than 200 bytes and less than one child record of about 1040.
    for (int i = 0; full.size() < platform::LogFileLimit - 1200; ++i)
        full += "2006-05-15T10:00:00.000 anterior " + QByteArray::number(i) + ": " + QByteArray(900, 'z') + '\n';
    ASSERT_LE(full.size(), platform::LogFileLimit - 200);
    constexpr int kRounds = 50, kEach = 5;
    // The stamp pattern already ends in its space, so "hijo" follows it directly.
    const QRegularExpression record(kStamp.pattern()
                                    + QStringLiteral("hijo ([ab]) registro (\\d+): Error 5: y{1000}$"));
    int lost = 0, cut = 0, missing = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        // Each round starts from the full file alone, with no older file and no go file left over.
        for (const QString& f : {path, older, go}) QFile::remove(f);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(full);
        }
        // Both children run this same test binary with only the disabled child test enabled.
        QProcess children[2];
        for (int c = 0; c < 2; ++c) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("DJ_LOG_FOLDER"), log.folder());
            env.insert(QStringLiteral("DJ_LOG_GO"), go);
            env.insert(QStringLiteral("DJ_LOG_CHILD"), c ? QStringLiteral("b") : QStringLiteral("a"));
            env.insert(QStringLiteral("DJ_LOG_RECORDS"), QString::number(kEach));
            children[c].setProcessEnvironment(env);
            // The children's stderr is thrown away; their stdout is read for "listo".
            children[c].setStandardErrorFile(QProcess::nullDevice());
            children[c].start(
                QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=LogChild.*")});
        }
        for (QProcess& child : children) {
            ASSERT_TRUE(child.waitForStarted());
            while (!child.readAllStandardOutput().contains("listo")) ASSERT_TRUE(child.waitForReadyRead(20000));
        }
        // Creating the go file releases both waiting children together.
        QFile(go).open(QIODevice::WriteOnly);
        for (QProcess& child : children) {
            ASSERT_TRUE(child.waitForFinished(20000));
            ASSERT_EQ(child.exitCode(), 0);
        }
        // The older file must be the full file byte for byte; anything else counts as lost.
        if (LogFolder::read(older).toUtf8() != full) ++lost;
        int seen[2] = {0, 0};
        // The new file must hold only the children's records, so any line that does not match is
        // counted as cut.
        for (const QString& line : log.lines()) {
            const auto m = record.match(line);
            if (!m.hasMatch()) {
                ++cut;
                continue;
            }
            // Index 0 counts child a, 1 child b; each child's records must appear in order from 0.
            int& n = seen[m.captured(1) == QLatin1String("b")];
            EXPECT_EQ(m.captured(2).toInt(), n);
            ++n;
        }
        // Each round both children write kEach records, so ten are expected; fewer matching lines
        // count as missing.
        missing += 2 * kEach - seen[0] - seen[1];
    }
    std::printf("%d rounds of two instances turning the log over at once: older file lost %d, records cut %d, "
                "records missing %d\n",
                kRounds, lost, cut, missing);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(cut, 0);
    EXPECT_EQ(missing, 0);
}

}  // namespace
