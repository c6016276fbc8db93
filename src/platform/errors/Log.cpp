#include "platform/errors/Log.h"

#include "platform/errors/Error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcErrores, "dj7351.errores", QtWarningMsg)

namespace platform {
namespace {

QMutex& lock()
{
    static QMutex m;
    return m;
}

QStringList& secrets()
{
    static QStringList s;
    return s;
}

QtMessageHandler& previous()
{
    static QtMessageHandler h = nullptr;
    return h;
}

QString hidden(QString text)
{
    for (const QString& s : secrets()) text.replace(s, QString(s.size(), u'*'));
    return text;
}

// One record, one line.
QString oneLine(QString s)
{
    s.replace(u'\r', QLatin1String("\\r"));
    s.replace(u'\n', QLatin1String("\\n"));
    return s;
}

// The text cut to `limit` bytes of UTF-8, never inside a character, with a
// mark that says how long it was.
QString shortened(const QString& text, qsizetype limit)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() <= limit) return text;
    const QByteArray mark = QStringLiteral(" [registro recortado: tenía %1 bytes]").arg(bytes.size()).toUtf8();
    qsizetype keep = std::max<qsizetype>(0, limit - mark.size());
    while (keep > 0 && (uchar(bytes[keep]) & 0xC0) == 0x80) --keep;
    return QString::fromUtf8(bytes.left(keep) + mark);
}

// Held while a record is appended: another instance turning the file over
// in between would otherwise throw away the older file, or have its record
// cut by this one's undoing of a failed write. Released when the
// descriptor closes, and by the system when the process dies.
class LogLock {
public:
    explicit LogLock(const QByteArray& path) : m_fd(::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        // Without it (a folder that refuses the lock file) the record is still written.
        if (m_fd >= 0)
            while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {}
    }
    ~LogLock()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    LogLock(const LogLock&) = delete;
    LogLock& operator=(const LogLock&) = delete;

private:
    int m_fd;
};

int openLog(const QByteArray& file)
{
    return ::open(file.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
}

qint64 sizeOf(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? qint64(st.st_size) : -1;
}

// Appends the record whole, or leaves the file as it was: one write of the
// whole line, and a write the disk could not take all of is taken back.
void appendToFile(const QByteArray& record)
{
    const QString path = LogFilePath();
    if (path.isEmpty()) return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray file = QFile::encodeName(path);
    const LogLock held(file + ".lock");
    int fd = openLog(file);
    if (fd < 0) return;
    qint64 before = sizeOf(fd);
    // Measured under the lock: another instance may have just turned it over.
    if (before > 0 && before + record.size() > LogFileLimit
        && ::rename(file.constData(), (file + ".1").constData()) == 0) {
        ::close(fd);
        fd = openLog(file);
        if (fd < 0) return;
        before = sizeOf(fd);
    }
    if (before < 0) {
        ::close(fd);
        return;
    }
    ssize_t n;
    do n = ::write(fd, record.constData(), size_t(record.size()));
    while (n < 0 && errno == EINTR);
    if (n != ssize_t(record.size()) && ::ftruncate(fd, off_t(before)) != 0) {
        // Nothing more can be done for a file that can neither grow nor shrink.
    }
    ::close(fd);
}

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const bool ours = context.category && qstrcmp(context.category, lcErrores().categoryName()) == 0;
    if (!ours) {
        if (previous()) previous()(type, context, message);
        return;
    }
    QMutexLocker locker(&lock());
    // The key first: a key holding a line break is found only before the
    // record is made one line.
    const QString stamp = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
    const QString text = shortened(oneLine(hidden(message)), LogRecordLimit - stamp.toUtf8().size() - 2);
    appendToFile((stamp + QLatin1Char(' ') + text).toUtf8() + '\n');
    if (previous()) previous()(type, context, text);
}

}  // namespace

QString LogFilePath()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return dir.isEmpty() ? QString() : QDir(dir).filePath(QStringLiteral("dj7351.log"));
}

void InstallLog()
{
    QMutexLocker locker(&lock());
    static bool installed = false;
    if (installed) return;
    installed = true;
    previous() = qInstallMessageHandler(handler);
}

void HideInLog(const QString& secret)
{
    if (secret.isEmpty()) return;
    QMutexLocker locker(&lock());
    if (!secrets().contains(secret)) secrets().append(secret);
}

void LogError(const QString& step, const Error& e)
{
    InstallLog();
    QString line = step + QStringLiteral(": Error ") + QString::number(e.Number) + QStringLiteral(": ") + e.Description;
    if (const QString engine = e.EngineText(); !engine.isEmpty()) line += QStringLiteral(" | motor: ") + engine;
    if (const QString sql = e.Statement(); !sql.isEmpty()) line += QStringLiteral(" | sentencia: ") + sql;
    qCWarning(lcErrores).noquote() << line;
}

}  // namespace platform
