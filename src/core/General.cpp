/*
 * Holds the program's start-up and its SQL text helpers. Run creates the application; Start calls
 * Main and turns a platform::Error into a logged, displayed error and exit status 1. Main builds
 * the connection string from AppPath, opens and checks the shared connection once, then shows the
 * main window. The connection string and an optional folder override live in function-local
 * statics. SetAppPath must therefore run before Main for the database to be looked for in that
 * folder.
 */
#include "core/General.h"

#include "core/de1.h"
#include "core/schema/Database.h"
#include "platform/ado/AdoError.h"
#include "platform/errors/Error.h"
#include "platform/errors/Log.h"
#include "platform/forms/Application.h"
#include "platform/forms/MsgBox.h"
#include "platform/text/NewFile.h"
#include "platform/text/Text.h"

#include <QCoreApplication>
#include <QDir>

namespace General {
namespace {

// A function-local static is built on first use, so it exists before any caller reads it.
QString& connectionString()
{
    static QString s;
    return s;
}

QString& appPathOverride()
{
    static QString s;
    return s;
}

}  // namespace

QString DatabasePassword() { return QStringLiteral("kRw461bT"); }
QString DatabaseFileName() { return QStringLiteral("dj7351.mdb"); }

// folder and file name are joined with a backslash; AppPath gives native separators.
QString BuildConnectionString(const QString& folder)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Jet OLEDB:Database Password=") + DatabasePassword()
        + QStringLiteral(";Data Source=") + folder + QStringLiteral("\\") + DatabaseFileName()
        + QStringLiteral(";Persist Security Info=false");
}

QString ConnectionString() { return connectionString(); }

QString AppPath()
{
    // A non-empty override wins; setting it to empty goes back to the executable's folder.
    if (!appPathOverride().isEmpty()) return appPathOverride();
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

void SetAppPath(const QString& folder)
{
    appPathOverride() = folder;
    // Every file the program writes keeps its journal where start-up looks.
    text::SetJournalFolder(folder);
}

void Main(const std::function<void()>& showMainWindow)
{
    connectionString() = BuildConnectionString(AppPath());
    ado::Connection& conn = de1::conn();
    // Only a closed connection is opened and checked. A later call reuses the open one and does no
    // more than show the window.
    if (conn.State() == ado::adStateClosed) {
        conn.Open(connectionString(), QString(), QString(), -1);
        try {
            schema::CheckDatabase(conn);
        } catch (const ado::AdoError& e) {
            // The connection is closed before the error is rethrown, so a later Main finds it
            // closed and tries again from the start.
            const ado::AdoError named = conn.ConDanoNombrado(e);
            conn.Close();
            throw named;
        } catch (...) {
            conn.Close();
            throw;
        }
        // Enabled only after the schema check has passed.
        conn.UseWriteAheadLog();
        // An export killed half-way is finished (or undone) before the clerk looks at its files.
        text::FinishInterruptedGroups(AppPath());
    }
    if (showMainWindow) showMainWindow();
}

int Start(const std::function<void()>& showMainWindow)
{
    try {
        Main(showMainWindow);
    } catch (const platform::Error& e) {
        platform::LogError(QStringLiteral("Inicio rechazado en General::Main (%1)").arg(AppPath()), e);
        forms::ShowError(e.Number, e.Description);
        return 1;
    }
    return 0;
}

int Run(int argc, char** argv, const std::function<void()>& showMainWindow)
{
    forms::Application app(argc, argv);
    // A failed start returns its status without entering the event loop.
    if (const int status = Start(showMainWindow)) return status;
    return app.exec();
}

QString DuplicarComillas(const QString& s)
{
    QString out;
    out.reserve(s.size() + 2);
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        // A quote is doubled: it's becomes it''s.
        if (c == u'\'') {
            out += QLatin1String("''");
        } else if (c.isNull()) {
            // A pasted NUL would end the statement's text in the middle of the literal.
        } else if (c.isSurrogate()) {
            // Half a pair has no UTF-8 form; a whole pair (an emoji) is kept.
            if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
                out += c;
                // Both halves of the pair are copied, and i skips past the low half.
                out += s[++i];
            }
        } else {
            out += c;
        }
    }
    return out;
}

QString TextoSQL(const QString& s, VacioSQL vacio)
{
    // With NullSiVacio a blank or whitespace-only text becomes the bare word null; otherwise even
    // an empty text is quoted.
    if (vacio == NullSiVacio && text::Trim(s).isEmpty()) return QStringLiteral("null");
    return QStringLiteral("'") + DuplicarComillas(s) + QStringLiteral("'");
}

}  // namespace General
