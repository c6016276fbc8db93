#pragma once
// The program's log pointed at a folder of the test (or the one given) for
// the holder's lifetime, and read back.

#include "platform/errors/Log.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

class LogFolder {
public:
    explicit LogFolder(const QString& folder = {})
        : m_folder(folder.isEmpty() ? m_dir.path() : folder), m_old(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_folder));
    }
    ~LogFolder() { qputenv("XDG_DATA_HOME", m_old); }
    LogFolder(const LogFolder&) = delete;
    LogFolder& operator=(const LogFolder&) = delete;

    static QString read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QString text() const { return read(platform::LogFilePath()); }
    QStringList lines() const { return text().split(u'\n', Qt::SkipEmptyParts); }
    QString folder() const { return m_folder; }

private:
    QTemporaryDir m_dir;
    QString m_folder;
    QByteArray m_old;
};

}  // namespace testsupport
