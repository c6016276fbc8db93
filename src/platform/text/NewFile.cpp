#include "platform/text/NewFile.h"

#include "platform/errors/Error.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace text {
namespace {

QString native(const QString& path) { return QDir::toNativeSeparators(path); }
QString folderOf(const QString& path) { return native(QFileInfo(path).absolutePath()); }

// Why a file could not be written, in the clerk's words, and that the old
// file (if any) is as it was.
platform::Error fileError(int err, const QString& path)
{
    const QString untouched = QFileInfo::exists(path)
        ? QStringLiteral(" El archivo '%1' no se modificó.").arg(native(path))
        : QStringLiteral(" El archivo '%1' no se creó.").arg(native(path));
    switch (err) {
    case ENOSPC:
    case EDQUOT: return platform::Error(platform::ErrDiskFull, QStringLiteral("El disco está lleno.") + untouched);
    case EROFS:
        return platform::Error(platform::ErrPermissionDenied,
                               platform::ErrorText(platform::ErrPermissionDenied)
                                   + QStringLiteral(": la carpeta '%1' está en un sistema de archivos de sólo lectura.")
                                         .arg(folderOf(path))
                                   + untouched);
    case EACCES:
    case EPERM:
        return platform::Error(
            platform::ErrPermissionDenied,
            platform::ErrorText(platform::ErrPermissionDenied)
                + QStringLiteral(": no se puede crear un archivo en la carpeta '%1' (es de sólo lectura o no tiene "
                                 "permiso).")
                      .arg(folderOf(path)));
    case ENOENT:
    case ENOTDIR:
        return platform::Error(platform::ErrPathNotFound,
                               platform::ErrorText(platform::ErrPathNotFound)
                                   + QStringLiteral(": la carpeta '%1' no existe.").arg(folderOf(path)));
    case EISDIR: return platform::RuntimeError(platform::ErrPathFileAccess);
    case EFBIG:
        return platform::Error(platform::ErrDeviceIO,
                               platform::ErrorText(platform::ErrDeviceIO)
                                   + QStringLiteral(": el archivo no cabe en el disco.") + untouched);
    default:
        return platform::Error(platform::ErrDeviceIO,
                               platform::ErrorText(platform::ErrDeviceIO) + QStringLiteral(" (%1).").arg(err)
                                   + untouched);
    }
}

QString temporaryNameFor(const QString& path)
{
    const QFileInfo info(path);
    return info.absoluteDir().filePath(QStringLiteral(".%1.%2.nuevo")
                                           .arg(info.fileName())
                                           .arg(QRandomGenerator::system()->generate(), 8, 16, QChar(u'0')));
}

// The file a path names: a symbolic link is followed to the file it names,
// which need not exist yet. A link whose folder is missing is refused.
QString finalPath(const QString& given)
{
    QString path = QFileInfo(given).absoluteFilePath();
    if (given.isEmpty()) return path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            if (hops > 0 && !QFileInfo(path).absoluteDir().exists())
                throw platform::Error(platform::ErrPathNotFound,
                                      platform::ErrorText(platform::ErrPathNotFound)
                                          + QStringLiteral(": el enlace '%1' apunta a '%2', cuya carpeta no existe.")
                                                .arg(native(QFileInfo(given).absoluteFilePath()), native(path)));
            return path;
        }
        char target[4096];
        const ssize_t n = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
        if (n <= 0 || size_t(n) >= sizeof target) break;
        path = QDir::cleanPath(
            QDir(QFileInfo(path).absolutePath()).absoluteFilePath(QFile::decodeName(QByteArray(target, n))));
    }
    throw platform::Error(platform::ErrPathNotFound,
                          platform::ErrorText(platform::ErrPathNotFound)
                              + QStringLiteral(": el enlace '%1' no lleva a ningún archivo.")
                                    .arg(native(QFileInfo(given).absoluteFilePath())));
}

// The rename itself is on disk only once its folder is synced. File systems
// that cannot sync a folder say EINVAL; nothing more can be done there.
int syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int rc = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return rc;
}

// Exclusive locks on folders, taken in one order (device, then inode) so
// that two instances locking the same folders never wait on each other.
// The lock is the folder's own (flock), so it takes no file and dies with
// the process. A file system that cannot lock a folder gives no lock.
class FolderLocks {
public:
    explicit FolderLocks(const QStringList& folders)
    {
        struct Held {
            dev_t dev;
            ino_t ino;
            int fd;
        };
        std::vector<Held> held;
        for (const QString& folder : folders) {
            const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            struct stat st {};
            if (fd < 0 || ::fstat(fd, &st) != 0) {
                if (fd >= 0) ::close(fd);
                m_ok = false;
                continue;
            }
            held.push_back({st.st_dev, st.st_ino, fd});
        }
        std::sort(held.begin(), held.end(),
                  [](const Held& a, const Held& b) { return std::tie(a.dev, a.ino) < std::tie(b.dev, b.ino); });
        for (size_t i = 0; i < held.size(); ++i) {
            if (i > 0 && held[i].dev == held[i - 1].dev && held[i].ino == held[i - 1].ino) {
                ::close(held[i].fd);
                continue;
            }
            int rc;
            while ((rc = ::flock(held[i].fd, LOCK_EX)) != 0 && errno == EINTR) {}
            if (rc != 0) m_ok = false;
            m_fds.push_back(held[i].fd);
        }
    }
    ~FolderLocks()
    {
        for (int fd : m_fds) ::close(fd);
    }
    FolderLocks(const FolderLocks&) = delete;
    FolderLocks& operator=(const FolderLocks&) = delete;
    bool ok() const { return m_ok; }

private:
    std::vector<int> m_fds;
    bool m_ok = true;
};

// ---- The journal
//
// Its exact text, each line ending in "\n":
//   dj7351 diario 2
//   preparando | confirmado
//   archivo <temporary> <target> <temporary's id> <old target's id>   (one per file)
//   suma <SHA-256 of every byte before this line, lower-case hex>
// Paths are percent-encoded; an id is "device:inode", or "-" when unknown
// (preparing) or when there was no old file. Nothing else verifies.

constexpr char kJournalHead[] = "dj7351 diario 2";
const QString kJournalPrefix = QStringLiteral(".dj7351-");
const QString kJournalSuffix = QStringLiteral(".diario");
const QString kLockSuffix = QStringLiteral(".bloqueo");
constexpr qint64 kJournalMax = 256 * 1024;

QByteArray idOf(const struct stat& st)
{
    return QByteArray::number(quint64(st.st_dev)) + ':' + QByteArray::number(quint64(st.st_ino));
}

// The id of what is at `path` itself (a link is not followed); "-" when nothing is.
QByteArray idAt(const QByteArray& path)
{
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0 ? idOf(st) : QByteArray("-");
}

bool isRegularFile(const QByteArray& path)
{
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

struct JournalEntry {
    QByteArray temp, target, tempId, oldId;
};

QByteArray journalText(const std::vector<JournalEntry>& entries, bool confirmed)
{
    QByteArray text = kJournalHead;
    text += confirmed ? "\nconfirmado\n" : "\npreparando\n";
    for (const JournalEntry& e : entries)
        text += "archivo " + e.temp.toPercentEncoding() + ' ' + e.target.toPercentEncoding() + ' ' + e.tempId + ' '
            + e.oldId + '\n';
    return text + "suma " + QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex() + '\n';
}

// A path recovery may act on: absolute, with no "." or ".." step, no empty
// step and no NUL.
bool plainAbsolute(const QByteArray& path)
{
    if (!path.startsWith('/') || path.endsWith('/') || path.contains('\0')) return false;
    for (const QByteArray& step : path.mid(1).split('/'))
        if (step.isEmpty() || step == "." || step == "..") return false;
    return true;
}

QByteArray folderPart(const QByteArray& path) { return path.left(path.lastIndexOf('/')); }
QByteArray namePart(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

// A file the program never replaces through a journal: the database (and the
// engine's files beside it) and the journals themselves.
bool forbiddenTarget(const QByteArray& name)
{
    const QString n = QFile::decodeName(name);
    return n.startsWith(QStringLiteral("dj7351.mdb"), Qt::CaseInsensitive) || n.startsWith(kJournalPrefix)
        || n.startsWith(u'.' + kJournalPrefix);
}

bool isId(const QByteArray& id)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{1,20}:[0-9]{1,20}$"));
    return re.match(QString::fromLatin1(id)).hasMatch();
}

// The journal's entries when the whole text verifies and names only what the
// program itself made; nothing otherwise.
std::optional<std::pair<bool, std::vector<JournalEntry>>> parseJournal(const QByteArray& text)
{
    if (!text.endsWith('\n')) return std::nullopt;
    const qsizetype sumAt = text.lastIndexOf('\n', text.size() - 2) + 1;
    if (sumAt <= 0) return std::nullopt;
    const QByteArray body = text.left(sumAt);
    if (text.mid(sumAt) != "suma " + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() + '\n')
        return std::nullopt;
    QList<QByteArray> lines = body.split('\n');
    lines.removeLast();  // after the last "\n"
    if (lines.size() < 3 || lines[0] != kJournalHead) return std::nullopt;
    if (lines[1] != "preparando" && lines[1] != "confirmado") return std::nullopt;
    const bool confirmed = lines[1] == "confirmado";
    static const QRegularExpression hexName(QStringLiteral("^[0-9a-f]{8}\\.nuevo$"));
    std::vector<JournalEntry> entries;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QList<QByteArray> f = lines[i].split(' ');
        if (f.size() != 5 || f[0] != "archivo") return std::nullopt;
        JournalEntry e{QByteArray::fromPercentEncoding(f[1]), QByteArray::fromPercentEncoding(f[2]), f[3], f[4]};
        // One spelling only, so that what was hashed is what is acted on.
        if (e.temp.toPercentEncoding() != f[1] || e.target.toPercentEncoding() != f[2]) return std::nullopt;
        if (!plainAbsolute(e.temp) || !plainAbsolute(e.target)) return std::nullopt;
        if (folderPart(e.temp) != folderPart(e.target) || forbiddenTarget(namePart(e.target))) return std::nullopt;
        const QByteArray ownPrefix = '.' + namePart(e.target) + '.';
        const QByteArray tempName = namePart(e.temp);
        if (!tempName.startsWith(ownPrefix)
            || !hexName.match(QString::fromLatin1(tempName.mid(ownPrefix.size()))).hasMatch())
            return std::nullopt;
        if (confirmed ? !isId(e.tempId) || (e.oldId != "-" && !isId(e.oldId)) : e.tempId != "-" || e.oldId != "-")
            return std::nullopt;
        entries.push_back(e);
    }
    return std::make_pair(confirmed, entries);
}

QByteArray readJournal(const QString& path, bool& readable)
{
    readable = false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat st {};
    QByteArray text;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kJournalMax) {
        text.resize(qsizetype(st.st_size));
        qsizetype got = 0;
        while (got < text.size()) {
            const ssize_t n = ::read(fd, text.data() + got, size_t(text.size() - got));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += n;
        }
        readable = got == text.size();
    }
    ::close(fd);
    return text;
}

// A dead group's journal acted on. True when nothing of it is left to do.
bool recoverJournal(const QString& journal)
{
    bool readable = false;
    const QByteArray text = readJournal(journal, readable);
    if (!readable) return !QFileInfo::exists(journal) && !QFileInfo(journal).isSymLink();
    const auto parsed = parseJournal(text);
    if (!parsed) return false;  // cut, foreign or damaged: left alone
    const auto& [confirmed, entries] = *parsed;
    QStringList folders;
    for (const JournalEntry& e : entries) folders << QFile::decodeName(folderPart(e.target));
    folders.removeDuplicates();

    if (!confirmed) {
        for (const JournalEntry& e : entries)
            if (isRegularFile(e.temp)) ::unlink(e.temp.constData());
        for (const QString& folder : folders) syncFolder(folder);
        return true;
    }
    // Another instance placing files in these folders finishes first.
    const FolderLocks locks(folders);
    // Each file is still to be placed over the file it replaces, or already
    // in place; anything else means the files changed since (a later save),
    // and then nothing is renamed.
    bool ours = true;
    for (const JournalEntry& e : entries) {
        const bool pending = isRegularFile(e.temp) && idAt(e.temp) == e.tempId && idAt(e.target) == e.oldId;
        const bool placed = idAt(e.temp) == "-" && idAt(e.target) == e.tempId;
        if (!pending && !placed) ours = false;
    }
    bool finished = true;
    for (const JournalEntry& e : entries) {
        if (!isRegularFile(e.temp) || idAt(e.temp) != e.tempId) continue;
        if (!ours)
            ::unlink(e.temp.constData());
        else if (::rename(e.temp.constData(), e.target.constData()) != 0)
            finished = false;
    }
    for (const QString& folder : folders)
        if (syncFolder(folder) != 0) finished = false;
    return finished;
}

}  // namespace

// ---------------------------------------------------------------- NewFile

namespace {
QString& journalFolderOverride()
{
    static QString folder;
    return folder;
}

std::function<void()>& betweenRenames()
{
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void SetJournalFolder(const QString& folder) { journalFolderOverride() = folder; }

void SetBetweenRenamesHook(std::function<void()> hook) { betweenRenames() = std::move(hook); }

QString JournalFolder()
{
    return journalFolderOverride().isEmpty() ? QCoreApplication::applicationDirPath() : journalFolderOverride();
}

NewFile::NewFile(const QString& path) : NewFile(path, true) {}

NewFile::NewFile(const QString& path, bool createNow) : m_path(finalPath(path))
{
    if (path.isEmpty() || !QFileInfo(m_path).absoluteDir().exists()) fail(ENOENT);
    if (QFileInfo(m_path).isDir()) fail(EISDIR);
    m_temp = temporaryNameFor(m_path);
    if (createNow) create();
}

void NewFile::create()
{
    m_fd = ::open(QFile::encodeName(m_temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (m_fd < 0) fail(errno);
    // The new file keeps the permissions of the one it replaces.
    struct stat old {};
    if (::stat(QFile::encodeName(m_path).constData(), &old) == 0) ::fchmod(m_fd, old.st_mode & 07777);
}

NewFile::~NewFile() { Discard(); }

void NewFile::fail(int err)
{
    const platform::Error e = fileError(err, m_path);
    Discard();
    throw e;
}

void NewFile::Discard()
{
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (!m_placed && !m_temp.isEmpty()) ::unlink(QFile::encodeName(m_temp).constData());
    m_temp.clear();
}

void NewFile::Write(const char* data, qsizetype size)
{
    if (m_fd < 0 || m_prepared) throw platform::RuntimeError(platform::ErrBadFileName);
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, size_t(size));
        if (n < 0 && errno == EINTR) continue;
        // A write that takes nothing and names no cause is a full disk.
        if (n <= 0) fail(n < 0 ? errno : ENOSPC);
        data += n;
        size -= n;
    }
}

void NewFile::Prepare()
{
    if (m_prepared) return;
    if (m_fd < 0) throw platform::RuntimeError(platform::ErrBadFileName);
    // A file system that writes late reports a full disk here, not at write.
    if (::fsync(m_fd) != 0) fail(errno);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR) fail(errno);
    m_prepared = true;
}

void NewFile::place()
{
    if (!m_prepared) throw platform::RuntimeError(platform::ErrBadFileName);
    if (::rename(QFile::encodeName(m_temp).constData(), QFile::encodeName(m_path).constData()) != 0) fail(errno);
    m_placed = true;
}

void NewFile::Commit()
{
    Prepare();
    place();
    if (const int err = syncFolder(QFileInfo(m_path).absolutePath())) throw fileError(err, m_path);
}

// ---------------------------------------------------------------- FileGroup

struct FileGroup::Entry : JournalEntry {};

FileGroup::FileGroup(const QString& journalFolder) : m_folder(QFileInfo(journalFolder).absoluteFilePath()) {}

FileGroup::~FileGroup()
{
    if (m_confirmed && !m_done) {
        // Confirmed but not all in place: the journal and the temporary files
        // stay for start-up to finish.
        for (auto& f : m_files) f->m_temp.clear();
        release(false);
    } else if (!m_done) {
        discard();
    }
}

// The group's lock file exists only while locked by its owner: it is made
// and locked while the journal folder itself is locked, which start-up takes
// too before it looks for journals.
void FileGroup::lock()
{
    const FolderLocks folder({m_folder});
    for (int attempt = 0; attempt < 16 && m_lock < 0; ++attempt) {
        const QString id = QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QChar(u'0'));
        m_lockPath = QDir(m_folder).filePath(kJournalPrefix + id + kLockSuffix);
        m_journal = QDir(m_folder).filePath(kJournalPrefix + id + kJournalSuffix);
        m_lock = ::open(QFile::encodeName(m_lockPath).constData(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (m_lock < 0 && errno != EEXIST) throw fileError(errno, m_lockPath);
    }
    if (m_lock < 0) throw fileError(EEXIST, m_lockPath);
    if (::flock(m_lock, LOCK_EX | LOCK_NB) != 0 && errno != ENOLCK && errno != EOPNOTSUPP) {
        const int err = errno;
        release(true);
        throw fileError(err, m_lockPath);
    }
}

void FileGroup::release(bool removeLock)
{
    if (m_lock < 0) return;
    if (removeLock) ::unlink(QFile::encodeName(m_lockPath).constData());
    ::close(m_lock);
    m_lock = -1;
}

void FileGroup::discard()
{
    for (auto& f : m_files) f->Discard();
    if (!m_journal.isEmpty()) ::unlink(QFile::encodeName(m_journal).constData());
    release(true);
    m_done = true;
}

// Written whole or not at all, like any other file: a journal is either
// the one before or the one after.
void FileGroup::writeJournal(const std::vector<Entry>& entries, bool confirmed)
{
    std::vector<JournalEntry> plain(entries.begin(), entries.end());
    NewFile journal(m_journal);
    journal.Write(journalText(plain, confirmed));
    journal.Commit();
}

NewFile& FileGroup::Add(const QString& path)
{
    // Named in the journal first, so that no temporary file is ever unknown to it.
    auto file = std::unique_ptr<NewFile>(new NewFile(path, false));
    try {
        if (m_lock < 0) lock();
        m_files.push_back(std::move(file));
        std::vector<Entry> entries;
        for (const auto& f : m_files)
            entries.push_back({{QFile::encodeName(f->TemporaryPath()), QFile::encodeName(f->Path()), "-", "-"}});
        writeJournal(entries, false);
        m_files.back()->create();
    } catch (...) {
        discard();
        throw;
    }
    return *m_files.back();
}

void FileGroup::Commit()
{
    if (m_files.empty()) {
        discard();
        return;
    }
    QStringList folders;
    try {
        QSet<QString> made;
        for (auto& f : m_files) {
            f->Prepare();
            made.insert(QFileInfo(f->TemporaryPath()).absolutePath());
        }
        // The temporary files' names on disk too, before the journal counts on them.
        for (const QString& folder : made)
            if (const int err = syncFolder(folder)) throw fileError(err, QDir(folder).filePath(QString()));
        folders = made.values();
    } catch (...) {
        discard();
        throw;
    }
    // Another instance writing into these folders places its files before
    // or after ours, never between them.
    const FolderLocks turn(folders);
    try {
        std::vector<Entry> entries;
        for (const auto& f : m_files) {
            const QByteArray temp = QFile::encodeName(f->TemporaryPath()), target = QFile::encodeName(f->Path());
            entries.push_back({{temp, target, idAt(temp), idAt(target)}});
        }
        writeJournal(entries, true);
    } catch (...) {
        discard();
        throw;
    }
    // From here the new files are the written ones: a failure now leaves
    // the journal for start-up to finish what is left.
    m_confirmed = true;
    for (auto& f : m_files) {
        if (&f != &m_files.front() && betweenRenames()) betweenRenames()();
        f->place();
    }
    for (const QString& folder : folders)
        if (const int err = syncFolder(folder)) throw fileError(err, QDir(folder).filePath(QString()));
    m_done = true;
    ::unlink(QFile::encodeName(m_journal).constData());
    syncFolder(m_folder);
    release(true);
}

// ---------------------------------------------------------------- start-up

void FinishInterruptedGroups(const QString& journalFolder)
{
    const QString folder = QFileInfo(journalFolder).absoluteFilePath();
    const QDir dir(folder);
    static const QRegularExpression own(
        QStringLiteral("^\\.?\\.dj7351-([0-9a-f]{8,16})\\.(?:diario|bloqueo|diario\\.[0-9a-f]{8}\\.nuevo)$"));
    struct Dead {
        QString id;
        int lock;
    };
    std::vector<Dead> dead;
    {
        // No group is between making its lock file and locking it meanwhile.
        const FolderLocks scanning({folder});
        if (!scanning.ok()) return;
        QSet<QString> ids;
        for (const QString& name : dir.entryList({u'*' + kJournalPrefix + u'*'},
                                                 QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks))
            if (const auto m = own.match(name); m.hasMatch()) ids.insert(m.captured(1));
        for (const QString& id : ids) {
            const QByteArray lockPath = QFile::encodeName(dir.filePath(kJournalPrefix + id + kLockSuffix));
            const int fd = ::open(lockPath.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0) {
                // A group makes its lock file first and removes it last.
                if (errno == ENOENT) dead.push_back({id, -1});
                continue;
            }
            struct stat held {};
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &held) != 0 || idOf(held) != idAt(lockPath)) {
                ::close(fd);  // alive, or gone meanwhile
                continue;
            }
            dead.push_back({id, fd});
        }
    }
    bool changed = false;
    for (const Dead& d : dead) {
        const QString journal = dir.filePath(kJournalPrefix + d.id + kJournalSuffix);
        const bool finished = recoverJournal(journal);
        // The journal's own temporary files: the journal before them stands.
        const QRegularExpression journalTemp(
            QStringLiteral("^\\.\\.dj7351-%1\\.diario\\.[0-9a-f]{8}\\.nuevo$").arg(d.id));
        for (const QString& name : dir.entryList({u'.' + kJournalPrefix + d.id + u'*'},
                                                 QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks))
            if (journalTemp.match(name).hasMatch() && isRegularFile(QFile::encodeName(dir.filePath(name))))
                changed |= ::unlink(QFile::encodeName(dir.filePath(name)).constData()) == 0;
        if (finished) {
            changed = true;
            ::unlink(QFile::encodeName(journal).constData());
            if (d.lock >= 0) ::unlink(QFile::encodeName(dir.filePath(kJournalPrefix + d.id + kLockSuffix)).constData());
        }
        if (d.lock >= 0) ::close(d.lock);
    }
    if (changed) syncFolder(folder);
}

}  // namespace text
