// What start-up does with the journals a killed, a live or a foreign writer
// left: it acts only on a whole journal of a dead group, only on the
// temporary files the program made beside the targets it names, and a pair
// of files ends both old or both new. Every case looks at every file of the
// folders before and after.
#include "platform/errors/Error.h"
#include "platform/text/NewFile.h"
#include "platform/text/TextFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QByteArray idOf(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return "-";
    return QByteArray::number(quint64(st.st_dev)) + ':' + QByteArray::number(quint64(st.st_ino));
}

// The journal's text as the program writes it: a head, the state, one line
// per file, and the SHA-256 of all that.
QByteArray journalText(bool confirmed, const QList<QList<QByteArray>>& files)
{
    QByteArray text = "dj7351 diario 2\n";
    text += confirmed ? "confirmado\n" : "preparando\n";
    for (const auto& f : files)
        text += "archivo " + f[0].toPercentEncoding() + ' ' + f[1].toPercentEncoding() + ' ' + f[2] + ' ' + f[3] + '\n';
    return text + "suma " + QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex() + '\n';
}

// Every file under the folder: its bytes (or where a link points) and its inode.
QMap<QString, QByteArray> snapshot(const QString& root)
{
    QMap<QString, QByteArray> all;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        const QFileInfo info(p);
        const QString key = QDir(root).relativeFilePath(p);
        if (info.isSymLink())
            all[key] = "link " + QFile::encodeName(info.symLinkTarget());
        else if (info.isDir())
            all[key] = "folder";
        else
            all[key] = idOf(p) + ' ' + readAll(p);
    }
    return all;
}

// A program folder with its database and a journal, and the clerk's folder
// with an earlier pair, the new pair under the program's temporary names,
// and files of the clerk's own.
struct Folders {
    QTemporaryDir root;
    QString programa = QDir(root.path()).filePath("programa");
    QString salida = QDir(root.path()).filePath("salida");
    QString otra = QDir(root.path()).filePath("otra");
    QString dj = QDir(salida).filePath("DJ20060500123.txt");
    QString gui = QDir(salida).filePath("Gui20060500123.txt");
    QString djTemp = QDir(salida).filePath(".DJ20060500123.txt.0123abcd.nuevo");
    QString guiTemp = QDir(salida).filePath(".Gui20060500123.txt.89abcdef.nuevo");
    QString journal = QDir(programa).filePath(".dj7351-00000000cafe0001.diario");
    QString lock = QDir(programa).filePath(".dj7351-00000000cafe0001.bloqueo");

    Folders()
    {
        for (const QString& f : {programa, salida, otra}) QDir().mkpath(f);
        writeFile(QDir(programa).filePath("dj7351.mdb"), "la base de datos");
        writeFile(dj, "DJ anterior");
        writeFile(gui, "Gui anterior");
        writeFile(djTemp, "DJ nueva");
        writeFile(guiTemp, "Gui nueva");
        writeFile(QDir(salida).filePath("notas.txt"), "del empleado");
        writeFile(QDir(otra).filePath("planilla.txt"), "de otro empleado");
    }
    QList<QList<QByteArray>> pair(bool confirmed) const
    {
        auto e = [&](const QString& temp, const QString& target) -> QList<QByteArray> {
            return {QFile::encodeName(temp), QFile::encodeName(target), confirmed ? idOf(temp) : "-",
                    confirmed ? idOf(target) : "-"};
        };
        return {e(djTemp, dj), e(guiTemp, gui)};
    }
    void recover() const { text::FinishInterruptedGroups(programa); }
};

// What start-up changed, told apart: the pair (old, new or mixed), the
// program's own temporary files removed, and anything else touched.
struct Outcome {
    QString pair;  // "anterior", "nueva", "mixta", "dañada"
    int touched = 0;
    int tempsLeft = 0;
    bool journalLeft = false;
};

Outcome compare(const Folders& f, const QMap<QString, QByteArray>& before)
{
    const QMap<QString, QByteArray> after = snapshot(f.root.path());
    Outcome o;
    const QByteArray dj = readAll(f.dj), gui = readAll(f.gui);
    if (dj == "DJ anterior" && gui == "Gui anterior")
        o.pair = "anterior";
    else if (dj == "DJ nueva" && gui == "Gui nueva")
        o.pair = "nueva";
    else if ((dj == "DJ nueva" || dj == "DJ anterior") && (gui == "Gui nueva" || gui == "Gui anterior"))
        o.pair = "mixta";
    else
        o.pair = "dañada";
    const QStringList pairNames{QStringLiteral("salida/DJ20060500123.txt"),
                                QStringLiteral("salida/Gui20060500123.txt")};
    const QStringList temps{QStringLiteral("salida/.DJ20060500123.txt.0123abcd.nuevo"),
                            QStringLiteral("salida/.Gui20060500123.txt.89abcdef.nuevo")};
    QSet<QString> names(before.keyBegin(), before.keyEnd());
    for (auto it = after.keyBegin(); it != after.keyEnd(); ++it) names.insert(*it);
    for (const QString& n : names) {
        if (pairNames.contains(n)) continue;  // judged as a pair above
        if (temps.contains(n)) {
            if (after.contains(n)) {
                ++o.tempsLeft;
                if (after[n] != before.value(n)) ++o.touched;
            }
            continue;
        }
        if (n == QDir(f.root.path()).relativeFilePath(f.journal)) {
            o.journalLeft = after.contains(n);
            if (o.journalLeft && after[n] != before.value(n)) ++o.touched;
            continue;
        }
        if (n == QDir(f.root.path()).relativeFilePath(f.lock)) continue;
        if (after.value(n, "<none>") != before.value(n, "<none>")) {
            ++o.touched;
            std::cout << "touched: " << n.toStdString() << "\n";
        }
    }
    return o;
}

Outcome recoverWith(const Folders& f, const QByteArray& journal)
{
    writeFile(f.journal, journal);
    const auto before = snapshot(f.root.path());
    f.recover();
    return compare(f, before);
}

}  // namespace

// The two sound journals: a confirmed one is finished, a preparing one
// undone; either way nothing is left and nothing else is touched.
TEST(Journal, AWholeJournalOfADeadGroupIsFinishedOrUndone)
{
    struct Row {
        bool confirmed;
        const char* pair;
    };
    for (const Row r : {Row{true, "nueva"}, Row{false, "anterior"}}) {
        SCOPED_TRACE(r.pair);
        Folders f;
        writeFile(f.lock, "");  // its owner's lock, no longer held
        const Outcome o = recoverWith(f, journalText(r.confirmed, f.pair(r.confirmed)));
        EXPECT_EQ(o.pair, r.pair);
        EXPECT_EQ(o.touched, 0);
        EXPECT_EQ(o.tempsLeft, 0);
        EXPECT_FALSE(o.journalLeft);
        EXPECT_EQ(QDir(f.programa).entryList(QDir::Files | QDir::Hidden), QStringList{"dj7351.mdb"});
    }
}

// What a power cut or a damaged disk leaves: the journal cut at every byte.
// None verifies, so each is left alone with everything it names.
TEST(Journal, ACutJournalIsLeftAloneAtEveryByte)
{
    int cases = 0, touched = 0, mixed = 0, actedOn = 0;
    for (bool confirmed : {true, false}) {
        // One folder for every cut: a cut that touched anything fails the test anyway.
        Folders f;
        const QByteArray whole = journalText(confirmed, f.pair(confirmed));
        for (qsizetype n = 0; n < whole.size(); ++n) {
            const Outcome o = recoverWith(f, whole.left(n));
            ++cases;
            touched += o.touched;
            mixed += o.pair != "anterior";
            actedOn += o.tempsLeft != 2 || !o.journalLeft;
        }
    }
    std::printf("cut journals %d: files touched %d, pairs changed %d, journals acted on %d\n", cases, touched, mixed,
                actedOn);
    EXPECT_GT(cases, 400);
    EXPECT_EQ(touched, 0);
    EXPECT_EQ(mixed, 0);
    EXPECT_EQ(actedOn, 0);
}

// Random bytes in place of a journal, after a whole one, or one byte of a
// whole one changed: none verifies.
TEST(Journal, AJournalCarryingOtherBytesIsLeftAlone)
{
    QRandomGenerator random(7351);
    int cases = 0, touched = 0, changed = 0;
    auto randomBytes = [&](int n) {
        QByteArray b(n, '\0');
        for (char& c : b) c = char(random.bounded(256));
        return b;
    };
    Folders f;  // shared: a journal that touched anything fails the test anyway
    auto tryOne = [&](const QByteArray& journal) {
        const Outcome o = recoverWith(f, journal);
        ++cases;
        touched += o.touched;
        changed += o.pair != "anterior" || o.tempsLeft != 2;
    };
    const QByteArray whole = journalText(true, f.pair(true));
    for (int i = 0; i < 200; ++i) tryOne(randomBytes(int(random.bounded(600))));
    for (int i = 0; i < 50; ++i) tryOne(whole + randomBytes(1 + i));
    for (qsizetype at = 0; at < whole.size(); ++at) {
        QByteArray j = whole;
        j[at] = char(j[at] ^ (1 + random.bounded(255)));
        tryOne(j);
    }
    std::printf("journals with other bytes %d: files touched %d, pairs or temporaries changed %d\n", cases, touched,
                changed);
    EXPECT_EQ(touched, 0);
    EXPECT_EQ(changed, 0);
}

// Whole journals (their checksum verifies) that name what the program did
// not make: nothing of what they name is touched.
TEST(Journal, AJournalNamingWhatTheProgramDidNotMakeIsLeftAlone)
{
    struct Row {
        const char* what;
        std::function<QByteArray(Folders&)> journal;
    };
    auto enc = [](const QString& p) { return QFile::encodeName(p); };
    const Row rows[] = {
        {"a clerk's file as the temporary file",
         [&](Folders& f) {
             return journalText(false, {{enc(QDir(f.salida).filePath("notas.txt")), enc(f.dj), "-", "-"}});
         }},
        {"the database as the target",
         [&](Folders& f) {
             const QString fake = QDir(f.programa).filePath(".dj7351.mdb.0123abcd.nuevo");
             writeFile(fake, "otra base");
             const QString db = QDir(f.programa).filePath("dj7351.mdb");
             return journalText(true, {{enc(fake), enc(db), idOf(fake), idOf(db)}});
         }},
        {"the database's own temporary name, unconfirmed",
         [&](Folders& f) {
             const QString fake = QDir(f.programa).filePath(".dj7351.mdb.0123abcd.nuevo");
             writeFile(fake, "otra base");
             return journalText(false, {{enc(fake), enc(QDir(f.programa).filePath("dj7351.mdb")), "-", "-"}});
         }},
        {"a temporary file in another folder than its target",
         [&](Folders& f) {
             const QString target = QDir(f.otra).filePath("planilla.txt");
             return journalText(true, {{enc(f.djTemp), enc(target), idOf(f.djTemp), idOf(target)}});
         }},
        {"relative paths",
         [&](Folders& f) {
             QDir::setCurrent(f.root.path());
             return journalText(true,
                                {{"salida/.DJ20060500123.txt.0123abcd.nuevo", "salida/DJ20060500123.txt",
                                  idOf(f.djTemp), idOf(f.dj)}});
         }},
        {"a path through \"..\"",
         [&](Folders& f) {
             const QString temp = QDir(f.otra).filePath(".planilla.txt.0123abcd.nuevo");
             writeFile(temp, "reemplazo");
             return journalText(
                 true,
                 {{enc(f.salida + "/../otra/.planilla.txt.0123abcd.nuevo"), enc(f.salida + "/../otra/planilla.txt"),
                   idOf(temp), idOf(QDir(f.otra).filePath("planilla.txt"))}});
         }},
        {"a temporary name not of the program's pattern",
         [&](Folders& f) {
             const QString temp = QDir(f.salida).filePath(".DJ20060500123.txt.copia");
             writeFile(temp, "del empleado");
             return journalText(false, {{enc(temp), enc(f.dj), "-", "-"}});
         }},
        {"a temporary file that is a link",
         [&](Folders& f) {
             QFile::remove(f.djTemp);
             QFile::link(QDir(f.salida).filePath("notas.txt"), f.djTemp);
             return journalText(false, {{enc(f.djTemp), enc(f.dj), "-", "-"}});
         }},
        {"another journal as the target",
         [&](Folders& f) {
             const QString other = QDir(f.salida).filePath(".dj7351-00000000beef0002.diario");
             const QString temp = QDir(f.salida).filePath("..dj7351-00000000beef0002.diario.0123abcd.nuevo");
             writeFile(other, "otro diario");
             writeFile(temp, "reemplazo");
             return journalText(true, {{enc(temp), enc(other), idOf(temp), idOf(other)}});
         }},
        {"files that changed since it was confirmed (a later save)",
         [&](Folders& f) {
             const QByteArray j = journalText(true, f.pair(true));
             // The same bytes, another file (the old one kept, so its inode is not reused).
             QFile::link(f.dj, QDir(f.otra).filePath("DJ guardada"));
             const QString later = QDir(f.salida).filePath("DJ posterior");
             writeFile(later, "DJ anterior");
             QFile::remove(f.dj);
             QFile::rename(later, f.dj);
             return j;
         }},
        {"a journal of an earlier version of the program",
         [&](Folders& f) {
             return "dj7351 archivos 1\nconfirmado\n" + enc(QDir(f.salida).filePath("notas.txt")).toPercentEncoding()
                 + ' ' + enc(f.dj).toPercentEncoding() + '\n';
         }},
    };
    const QString cwd = QDir::currentPath();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Folders f;
        const QByteArray j = r.journal(f);
        const Outcome o = recoverWith(f, j);
        QDir::setCurrent(cwd);
        EXPECT_EQ(o.touched, 0);
        EXPECT_EQ(o.pair, "anterior");
        EXPECT_EQ(readAll(QDir(f.programa).filePath("dj7351.mdb")), "la base de datos");
    }
}

// A child that writes a pair through a group and waits before it commits,
// or writes pairs on command; each reply is one line on standard output.
TEST(JournalChild, DISABLED_WritesPairsOnCommand)
{
    const QString out = qEnvironmentVariable("DJ_PAR_SALIDA");
    const QString journals = qEnvironmentVariable("DJ_PAR_DIARIOS");
    const QByteArray tag = qgetenv("DJ_PAR_MARCA");
    ASSERT_FALSE(out.isEmpty());
    // A slow disk: the other writer has time to come in between the renames.
    text::SetBetweenRenamesHook([] { ::usleep(QRandomGenerator::global()->bounded(5000u)); });
    std::string line;
    std::printf("@ ready\n");
    std::fflush(stdout);
    while (std::getline(std::cin, line)) {
        const bool pause = line.starts_with("pausa ");
        const QByteArray round = QByteArray::fromStdString(pause ? line.substr(6) : line);
        try {
            text::FileGroup group(journals);
            // Big enough that two writers' files are on disk at once.
            for (const char* name : {"DJ20060500123.txt", "Gui20060500123.txt"}) {
                text::TextFile f(group, QDir(out).filePath(QString::fromLatin1(name)));
                for (int i = 0; i < 500; ++i) f.WriteLine(QString::fromLatin1(tag + ' ' + round));
                f.Close();
            }
            if (pause) {
                std::printf("@ prepared\n");
                std::fflush(stdout);
                std::getline(std::cin, line);
            }
            group.Commit();
            std::printf("@ ok %s\n", round.constData());
        } catch (const std::exception& e) {
            std::printf("@ error %s\n", e.what());
        } catch (...) {
            std::printf("@ error\n");
        }
        std::fflush(stdout);
    }
}

namespace {

struct Writer {
    QProcess p;
    Writer(const QString& out, const QString& journals, const QString& tag)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DJ_PAR_SALIDA", out);
        env.insert("DJ_PAR_DIARIOS", journals);
        env.insert("DJ_PAR_MARCA", tag);
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", "--gtest_filter=JournalChild.DISABLED_WritesPairsOnCommand"});
        EXPECT_EQ(reply(), "ready");
    }
    ~Writer()
    {
        p.closeWriteChannel();
        if (!p.waitForFinished(10000)) p.kill();
    }
    void say(const QByteArray& line)
    {
        p.write(line + '\n');
        p.waitForBytesWritten(10000);
    }
    // The child's next reply; its test runner's own lines are passed over.
    QByteArray reply()
    {
        for (;;) {
            while (!p.canReadLine())
                if (!p.waitForReadyRead(20000)) return "<no reply>";
            const QByteArray line = p.readLine().trimmed();
            if (line.startsWith("@ ")) return line.mid(2);
        }
    }
};

// "tag round" of the file's first line.
QByteArray declarationIn(const QString& path)
{
    const QByteArray all = readAll(path);
    return all.left(all.indexOf('\r'));
}

}  // namespace

// A second instance starts while the first has its pair on disk and has
// not committed: the start leaves everything of the live group alone, and
// the first then commits as if nothing had happened.
TEST(Journal, ALiveGroupIsNeverRecoveredAndCommitsAfterAnotherStart)
{
    QTemporaryDir journals, out;
    Writer first(out.path(), journals.path(), "A");
    int rounds = 0, touched = 0, failed = 0;
    for (int round = 0; round < 10; ++round) {
        first.say("pausa " + QByteArray::number(round));
        ASSERT_EQ(first.reply(), "prepared");
        const auto before = snapshot(journals.path()), beforeOut = snapshot(out.path());
        ASSERT_FALSE(before.isEmpty());  // its journal and lock
        text::FinishInterruptedGroups(journals.path());
        touched += before != snapshot(journals.path());
        touched += beforeOut != snapshot(out.path());
        first.say("commit");
        const QByteArray said = first.reply();
        failed += said != "ok " + QByteArray::number(round);
        EXPECT_EQ(said, "ok " + QByteArray::number(round));
        EXPECT_EQ(declarationIn(QDir(out.path()).filePath("DJ20060500123.txt")), "A " + QByteArray::number(round));
        ++rounds;
    }
    std::printf("starts during a live export %d: its files touched %d, exports failed %d\n", rounds, touched, failed);
    EXPECT_EQ(touched, 0);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(QDir(journals.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"DJ20060500123.txt", "Gui20060500123.txt"}));
}

// Two instances write the same two names into one folder at once, round
// after round, while a third starts up: each pair is one writer's round.
TEST(Journal, TwoWritersOfTheSameNamesLeaveOneDeclarationsPair)
{
    QTemporaryDir journals, out;
    Writer a(out.path(), journals.path(), "A"), b(out.path(), journals.path(), "B");
    int rounds = 0, mixed = 0, failed = 0;
    for (int round = 0; round < 50; ++round) {
        const QByteArray n = QByteArray::number(round);
        // Both pairs on disk, then both commits at once.
        a.say("pausa " + n);
        b.say("pausa " + n);
        failed += a.reply() != "prepared";
        failed += b.reply() != "prepared";
        a.say("commit");
        b.say("commit");
        text::FinishInterruptedGroups(journals.path());
        failed += a.reply() != "ok " + n;
        failed += b.reply() != "ok " + n;
        const QByteArray dj = declarationIn(QDir(out.path()).filePath("DJ20060500123.txt"));
        const QByteArray gui = declarationIn(QDir(out.path()).filePath("Gui20060500123.txt"));
        EXPECT_TRUE(dj == "A " + n || dj == "B " + n) << dj.constData();
        mixed += dj != gui;
        ++rounds;
    }
    std::printf("rounds of two writers %d: mixed pairs %d, failed writes %d\n", rounds, mixed, failed);
    EXPECT_EQ(mixed, 0);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"DJ20060500123.txt", "Gui20060500123.txt"}));
}

// Saving over a symbolic link writes the file it names, beside it, and the
// link stays a link; a dangling link is written through when its folder
// exists and refused with a message otherwise.
TEST(Journal, ALinkIsWrittenThroughAndStaysALink)
{
    struct Row {
        const char* what;
        QString target;
        bool exists;
        long error;
    };
    QTemporaryDir dir, elsewhere;
    // Another file system where there is one (the new file is made beside the one it replaces).
    QTemporaryDir shm(QStringLiteral("/dev/shm/dj7351-XXXXXX"));
    const QString link = QDir(dir.path()).filePath("DJ20060500123.txt");
    const Row rows[] = {
        {"same folder", QDir(dir.path()).filePath("real.txt"), true, 0},
        {"another folder", QDir(elsewhere.path()).filePath("real.txt"), true, 0},
        {"another file system", QDir(shm.isValid() ? shm.path() : elsewhere.path()).filePath("otro.txt"), true, 0},
        {"dangling, its folder there", QDir(elsewhere.path()).filePath("nuevo.txt"), false, 0},
        {"dangling, its folder missing", QDir(elsewhere.path()).filePath("no-existe/nuevo.txt"), false, 76},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System))
            QFile::remove(QDir(dir.path()).filePath(name));
        if (r.exists) writeFile(r.target, "anterior\r\n");
        ASSERT_TRUE(QFile::link(r.target, link));
        long error = 0;
        QString message;
        try {
            text::TextFile f(link);
            f.WriteLine("nueva");
            f.Close();
        } catch (const platform::Error& e) {
            error = e.Number;
            message = e.Description;
        }
        EXPECT_EQ(error, r.error) << message.toStdString();
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), r.target);
        if (r.error == 0) {
            EXPECT_EQ(readAll(r.target), "nueva\r\n");
        } else {
            EXPECT_TRUE(message.contains("apunta a")) << message.toStdString();
            EXPECT_FALSE(QFile::exists(r.target));
        }
        // Nothing left beside the link or the file it names.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(),
                  r.target.startsWith(dir.path()) ? 2 : 1);
    }
}
