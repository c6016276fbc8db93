/*
 * Starts a Python helper script with this process's pid as its argument and talks to it one line
 * at a time: each order goes to its stdin and each answer comes back as one JSON object per stdout
 * line. The constructor reads the first line and keeps whether it holds "listo" true. pedir
 * refuses while that is false; otherwise it lets pending events run, writes the order and waits
 * for the answer through leer. The destructor closes stdin and gives the script 5 s to end before
 * killing it.
 */
#include "support/LectorPantalla.h"

#include "support/PantallaVirtual.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace testsupport {

namespace {

// Debian's python3 holds pyatspi; another one first in PATH may not.
QString python()
{
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                 : QStringLiteral("python3");
}

}  // namespace

bool EnBusAccesible() { return qEnvironmentVariable("DJ_BUS_ACCESIBLE") == QLatin1String("1"); }

void ExpectPassesOnTheBus(const QString& filter)
{
    // Lines of the child's output starting with "BUS: " are echoed into this run's log.
    ExpectHijoAprobado(CorrerEnPantallaVirtual("DJ_BUS_ACCESIBLE", filter), QStringLiteral("BUS: "));
}

LectorPantalla::LectorPantalla()
{
    // Only stderr is forwarded, so the script's messages show in the test output while stdout
    // stays reserved for answers.
    m_p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_p.start(python(),
              {QStringLiteral(DJ_SOURCE_DIR "/tests/support/lector_pantalla.py"),
               QString::number(QCoreApplication::applicationPid())});
    if (!m_p.waitForStarted(10000)) return;
    // A missing or non-true "listo" leaves m_listo false, so every later pedir returns an error at
    // once.
    m_listo = leer().value(QStringLiteral("listo")).toBool();
}

LectorPantalla::~LectorPantalla()
{
    m_p.closeWriteChannel();
    const QDeadlineTimer fin(5000);
    // Events keep running while the script ends, bounded by the 5 s deadline.
    while (m_p.state() != QProcess::NotRunning && !fin.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        m_p.waitForFinished(20);
    }
    if (m_p.state() != QProcess::NotRunning) {
        m_p.kill();
        m_p.waitForFinished(2000);
    }
}

QJsonObject LectorPantalla::leer()
{
    const QDeadlineTimer fin(30000);
    // Stops on a whole line, on the script exiting, or after 30 s.
    while (!m_p.canReadLine() && m_p.state() == QProcess::Running && !fin.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        m_p.waitForReadyRead(10);
    }
    // A partial line without its newline also counts as no answer.
    if (!m_p.canReadLine()) return {{QStringLiteral("error"), QStringLiteral("the reader gave no answer")}};
    // Text that is not valid JSON yields an empty object.
    return QJsonDocument::fromJson(m_p.readLine()).object();
}

QJsonObject LectorPantalla::pedir(const QString& orden)
{
    if (!m_listo) return {{QStringLiteral("error"), QStringLiteral("the reader is not running")}};
    // The events of the last step reach the bus before the question.
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    m_p.write((orden + QLatin1Char('\n')).toUtf8());
    return leer();
}

}  // namespace testsupport
