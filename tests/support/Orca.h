#pragma once
// The screen reader itself, Orca, listening to this process: what it hands
// to speech is read back as text, so that a test hears what a blind clerk
// would hear.
//
// A parent test runs the cases named Orca_* again in a child under its own
// X server and session bus (xvfb-run, dbus-run-session); the child starts a
// window manager, speech-dispatcher with an output module that writes each
// phrase to a file instead of a sound card, and Orca.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class QWidget;

namespace testsupport {

bool EnOrca();

#define SKIP_UNLESS_UNDER_ORCA()                                                                                       \
    do {                                                                                                               \
        if (!::testsupport::EnOrca()) GTEST_SKIP() << "runs in the child process started with Orca";                   \
    } while (0)

// Runs the matching cases in a child with Orca; they must pass. Where Orca
// cannot start there, the child skips with its reason and so does this test.
void ExpectPassesUnderOrca(const QString& filter);

class Orca {
public:
    Orca();  // starts everything and waits until Orca speaks
    ~Orca();
    // Empty when Orca is speaking; else why it could not start.
    QString fallo() const { return m_fallo; }

    // A key held about 100 ms, as a hand presses it.
    void tecla(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier);
    // What Orca said since the last question, once it says every one of
    // `esperado` (case ignored) or after a bounded wait; then until it has
    // been quiet a moment, so that the next question starts clean.
    QString oir(const QStringList& esperado);
    // Forgets what was said so far, once Orca has caught up with the events.
    void olvidar();

private:
    QString nuevo();
    qint64 trabajo() const;
    QString empezar();
    QTemporaryDir m_dir;
    QProcess m_wm, m_voz, m_orca;
    qint64 m_leido = 0;
    QString m_fallo;
};

}  // namespace testsupport
