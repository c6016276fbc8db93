#include "support/Orca.h"

#include "support/PantallaVirtual.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

namespace testsupport {

namespace {

void esperar(int ms)
{
    const QDeadlineTimer fin(ms);
    while (!fin.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

bool escribir(const QString& path, const QString& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) == text.toUtf8().size();
}

void terminar(QProcess& p)
{
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(2000);
    }
}

}  // namespace

bool EnOrca() { return qEnvironmentVariable("DJ_ORCA") == QLatin1String("1"); }

void ExpectPassesUnderOrca(const QString& filter)
{
    const HijoEnPantalla h = CorrerEnPantallaVirtual("DJ_ORCA", filter);
    // Where Orca could not start, the child said why and skipped.
    const qsizetype skip = h.salida.indexOf(QLatin1String("ORCA-SKIP: "));
    if (h.terminado && skip >= 0)
        GTEST_SKIP() << h.salida.mid(skip, h.salida.indexOf(QLatin1Char('\n'), skip) - skip).toStdString();
    ExpectHijoAprobado(h, QStringLiteral("ORCA"));
}

Orca::Orca()
{
    m_fallo = empezar();
    if (!m_fallo.isEmpty()) std::printf("ORCA-SKIP: %s\n", qPrintable(m_fallo));
    std::fflush(stdout);
}

Orca::~Orca()
{
    terminar(m_orca);
    terminar(m_voz);
    terminar(m_wm);
}

QString Orca::empezar()
{
    const QString modulo = QStringLiteral("/usr/lib/speech-dispatcher-modules/sd_generic");
    for (const char* p : {"orca", "speech-dispatcher", "openbox"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(p)).isEmpty())
            return QStringLiteral("%1 is not installed (scripts/install-deps installs it)").arg(QLatin1String(p));
    if (!QFileInfo::exists(modulo)) return QStringLiteral("speech-dispatcher's generic module is missing");
    if (!m_dir.isValid()) return QStringLiteral("no temporary folder");
    const QString d = m_dir.path();
    const QString cfg = d + QStringLiteral("/cfg/speech-dispatcher");
    QDir().mkpath(cfg + QStringLiteral("/modules"));
    QDir().mkpath(d + QStringLiteral("/run"));
    QDir().mkpath(d + QStringLiteral("/data"));
    QFile::setPermissions(d + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Each phrase becomes a line of habla.txt; no sound card is needed, the
    // audio library is given its null driver.
    escribir(cfg + QStringLiteral("/speechd.conf"),
             QStringLiteral("LogLevel 2\nLogDir \"%1\"\nAddModule \"archivo\" \"sd_generic\" \"archivo.conf\"\n"
                            "DefaultModule archivo\nDefaultLanguage \"es\"\nAudioOutputMethod \"libao\"\n")
                 .arg(d));
    escribir(cfg + QStringLiteral("/modules/archivo.conf"),
             QStringLiteral("GenericExecuteSynth \"printf '%s\\\\n' \\'$DATA\\' >> %1/habla.txt\"\n"
                            "GenericLanguage \"es\" \"es\" \"utf-8\"\nAddVoice \"es\" \"MALE1\" \"archivo\"\n"
                            "DefaultVoice \"archivo\"\n")
                 .arg(d));
    escribir(d + QStringLiteral("/.libao"), QStringLiteral("default_driver=null\n"));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), d);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), d + QStringLiteral("/cfg"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), d + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), d + QStringLiteral("/run"));
    for (QProcess* p : {&m_wm, &m_voz, &m_orca}) {
        p->setProcessEnvironment(env);
        p->setStandardOutputFile(d + QStringLiteral("/salida.txt"), QIODevice::Append);
        p->setStandardErrorFile(d + QStringLiteral("/salida.txt"), QIODevice::Append);
    }
    m_wm.start(QStringLiteral("openbox"), {});
    m_voz.start(QStringLiteral("speech-dispatcher"),
                {QStringLiteral("-C"), cfg, QStringLiteral("-t"), QStringLiteral("0"), QStringLiteral("-s")});
    const QString socket = d + QStringLiteral("/run/speech-dispatcher/speechd.sock");
    const QDeadlineTimer voz(15000);
    while (!QFileInfo::exists(socket) && m_voz.state() != QProcess::NotRunning && !voz.hasExpired()) esperar(50);
    if (!QFileInfo::exists(socket)) return QStringLiteral("speech-dispatcher did not start");
    // Orca refuses to start beside any other Orca of the same user, which it
    // finds by name with pgrep (and --replace kills them): each test's Orca
    // has a display and a bus of its own, so it is shown none.
    QDir().mkpath(d + QStringLiteral("/bin"));
    escribir(d + QStringLiteral("/bin/pgrep"), QStringLiteral("#!/bin/sh\nexit 1\n"));
    QFile::setPermissions(d + QStringLiteral("/bin/pgrep"), QFile::ReadOwner | QFile::ExeOwner);
    QProcessEnvironment solo = env;
    solo.insert(QStringLiteral("PATH"), d + QStringLiteral("/bin:") + env.value(QStringLiteral("PATH")));
    m_orca.setProcessEnvironment(solo);
    QStringList args;
    // Orca's own trace, to find why it says what it says (slows it down).
    if (qEnvironmentVariableIsSet("DJ_ORCA_TRAZA"))
        args << QStringLiteral("--debug-file=") + qEnvironmentVariable("DJ_ORCA_TRAZA");
    m_orca.start(QStringLiteral("orca"), args);
    // Orca's first words ("Lector de pantalla activado") say it is listening.
    const QDeadlineTimer orca(30000);
    while (QFileInfo(d + QStringLiteral("/habla.txt")).size() == 0 && m_orca.state() != QProcess::NotRunning
           && !orca.hasExpired())
        esperar(50);
    if (QFileInfo(d + QStringLiteral("/habla.txt")).size() == 0)
        return QStringLiteral("Orca did not speak within 30 s of starting");
    esperar(1000);
    olvidar();
    return {};
}

QString Orca::nuevo()
{
    QFile f(m_dir.path() + QStringLiteral("/habla.txt"));
    if (!f.open(QIODevice::ReadOnly) || f.size() <= m_leido) return {};
    f.seek(m_leido);
    const QByteArray b = f.readAll();
    const qsizetype fin = b.lastIndexOf('\n');
    if (fin < 0) return {};
    m_leido += fin + 1;
    return QString::fromUtf8(b.left(fin + 1));
}

// Orca's processor time so far, in clock ticks (-1 when unknown).
qint64 Orca::trabajo() const
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(m_orca.processId()));
    if (m_orca.state() == QProcess::NotRunning || !f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray stat = f.readAll();
    // The fields after the command name: utime and stime are its 12th and 13th.
    const QList<QByteArray> campos = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return campos.size() > 12 ? campos[11].toLongLong() + campos[12].toLongLong() : -1;
}

void Orca::olvidar()
{
    // A window that opens floods Orca with events, which it works through
    // silently for seconds before it speaks of the next key; it is caught
    // up once it stops using the processor.
    const QDeadlineTimer tope(30000);
    qint64 antes = trabajo();
    for (int quieto = 0; quieto < 4 && !tope.hasExpired();) {
        esperar(100);
        const qint64 ahora = trabajo();
        quieto = ahora == antes ? quieto + 1 : 0;
        antes = ahora;
    }
    nuevo();
}

void Orca::tecla(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m)
{
    QTest::keyPress(w, k, m);
    esperar(100);
    QTest::keyRelease(w, k, m);
}

QString Orca::oir(const QStringList& esperado)
{
    QString dicho;
    auto completo = [&] {
        for (const QString& e : esperado)
            if (!dicho.contains(e, Qt::CaseInsensitive)) return false;
        return true;
    };
    // Bounded: a loaded machine delays Orca, a fault silences it.
    const QDeadlineTimer fin(20000);
    QElapsedTimer reloj;
    reloj.start();
    while (!fin.hasExpired()) {
        esperar(40);
        dicho += nuevo();
        if (completo()) break;
    }
    if (reloj.elapsed() > 4000)
        std::printf("ORCA-SLOW: %lld ms for %s\n", reloj.elapsed(), qPrintable(esperado.join(QLatin1Char('|'))));
    // Quiet for a moment: the rest of this step's speech belongs to it.
    QDeadlineTimer calma(250);
    const QDeadlineTimer tope(3000);
    while (!calma.hasExpired() && !tope.hasExpired()) {
        esperar(40);
        const QString mas = nuevo();
        if (!mas.isEmpty()) {
            dicho += mas;
            calma.setRemainingTime(250);
        }
    }
    return dicho.simplified();
}

}  // namespace testsupport
