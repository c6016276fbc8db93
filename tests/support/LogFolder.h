#pragma once
// The program's log pointed at a folder of the test for the holder's
// lifetime, and read back.

#include "platform/errors/Log.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

class LogFolder {
public:
    LogFolder() : m_old(qgetenv("XDG_DATA_HOME")) { qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.path())); }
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
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
};

}  // namespace testsupport
