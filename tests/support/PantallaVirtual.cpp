/*
 * Runs this same test executable again as a child under xvfb-run and dbus-run-session, limited by
 * a gtest filter, and keeps its merged output and exit state in a HijoEnPantalla.
 * ExpectHijoAprobado then turns that record into expectations on the parent's test.
 */
#include "support/PantallaVirtual.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>
#include <cstdio>
#include <gtest/gtest.h>

namespace testsupport {

HijoEnPantalla CorrerEnPantallaVirtual(const char* marca, const QString& filtro)
{
    HijoEnPantalla h;
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    const QString dbus = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    if (xvfb.isEmpty() || dbus.isEmpty()) {
        ADD_FAILURE() << "xvfb-run or dbus-run-session is missing: run scripts/install-deps";
        // Returns the default record, which ExpectHijoAprobado fails as not finished.
        return h;
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The value "1" is what the child's own checks compare against.
    env.insert(QString::fromLatin1(marca), QStringLiteral("1"));
    // Makes Qt in the child draw on the X server that xvfb-run starts.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_ACCESSIBILITY"), QStringLiteral("1"));
    // No desktop around: the bus's own launcher must not look for one.
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    env.remove(QStringLiteral("DISPLAY"));
    child.setProcessEnvironment(env);
    // Merged so that salida keeps both channels in their order.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // -a picks a free server number so parallel runs do not collide; "--" ends dbus-run-session's
    // options before the command.
    child.start(xvfb,
                {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x1024x24"), dbus,
                 QStringLiteral("--"), QCoreApplication::applicationFilePath(),
                 QStringLiteral("--gtest_filter=") + filtro});
    // The limit is 540000 ms, nine minutes; past it terminado stays false.
    h.terminado = child.waitForFinished(540000);
    h.salida = QString::fromLocal8Bit(child.readAll());
    h.normal = child.exitStatus() == QProcess::NormalExit;
    h.codigo = child.exitCode();
    return h;
}

void ExpectHijoAprobado(const HijoEnPantalla& h, const QString& eco)
{
    for (const QString& line : h.salida.split(QLatin1Char('\n')))
        if (line.startsWith(eco)) std::printf("%s\n", qPrintable(line));
    const std::string out = h.salida.toStdString();
    EXPECT_TRUE(h.terminado) << "the child test process did not finish\n" << out;
    EXPECT_TRUE(h.normal) << out;
    EXPECT_EQ(h.codigo, 0) << out;
    // A filter matching no case still makes gtest print PASSED, which "Running 0 tests" catches;
    // any skipped case also fails.
    EXPECT_FALSE(h.salida.contains(QLatin1String("[  SKIPPED ]"))) << out;
    EXPECT_TRUE(h.salida.contains(QLatin1String("[  PASSED  ]"))) << out;
    EXPECT_FALSE(h.salida.contains(QLatin1String("Running 0 tests"))) << out;
}

}  // namespace testsupport
