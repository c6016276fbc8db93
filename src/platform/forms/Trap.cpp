/*
 * Wraps a handler's step in a try/catch for platform::Error, logs each failure under a step name
 * (the caller's source location or a given paso), and chooses what is shown. A Conflicto appears
 * in its own words under its title, a damaged-database error once per action, and anything else
 * through ShowError. The variants differ only in which errors run a caller's handler, pass on up,
 * or are only logged. The transaction variants build an ado::Transaccion before the step and reach
 * Commit only when the step returns.
 */
#include "platform/forms/Trap.h"

#include "platform/ado/Connection.h"
#include "platform/errors/Error.h"
#include "platform/errors/Log.h"
#include "platform/forms/MsgBox.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace forms {

namespace {

// The caller as the log names it: "void frmEditarDJ::Guardar() (frmEditarDJ.cpp:120)".
QString stepAt(const std::source_location& where)
{
    // Builds "function (file.cpp:line)"; QFileInfo::fileName drops the directory of the source
    // path.
    return QString::fromUtf8(where.function_name()) + QStringLiteral(" (")
        + QFileInfo(QString::fromUtf8(where.file_name())).fileName() + u':' + QString::number(where.line()) + u')';
}

void logged(const platform::Error& e, const QString& paso) { platform::LogError(paso, e); }
void logged(const platform::Error& e, const std::source_location& where) { logged(e, stepAt(where)); }

bool danada(const platform::Error& e)
{
    // Errors that are not ado::AdoError cast to null and count as not damaged.
    const auto* a = dynamic_cast<const ado::AdoError*>(&e);
    return a && a->causa == ado::Causa::Danada;
}

// A damaged file is told once per action: the other steps of the same
// click that meet it only log it. The action ends when control is back in
// the event loop.
void mostrarDano(const platform::Error& e)
{
    static bool dicho = false;
    if (dicho) return;
    dicho = true;
    ShowError(e.Number, e.Description);
    // Posted once the message is closed: its own event loop is no end of the action.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [] { dicho = false; }, Qt::QueuedConnection);
    else
        dicho = false;
}

// A conflict with another window is told in its own words; every other
// failure as "Error " + number + ": " + text.
void mostrar(const platform::Error& e, const QString& paso)
{
    // Every shown error is logged first, whichever message follows.
    logged(e, paso);
    if (const auto* c = dynamic_cast<const platform::Conflicto*>(&e))
        MsgBox(e.Description, vbExclamation, c->Titulo.isEmpty() ? AppTitle() : c->Titulo);
    else if (danada(e))
        mostrarDano(e);
    else
        ShowError(e.Number, e.Description);
}
void mostrar(const platform::Error& e, const std::source_location& where) { mostrar(e, stepAt(where)); }

bool atrapar(const std::function<void()>& step, const QString& paso)
{
    try {
        step();
        return true;
    } catch (const platform::Error& e) {
        mostrar(e, paso);
        return false;
    }
}

}  // namespace

bool Atrapar(const std::function<void()>& step, std::source_location where)
{
    try {
        step();
        return true;
    } catch (const platform::Error& e) {
        mostrar(e, where);
        return false;
    }
}

bool Atrapar(const std::function<void()>& step, long numero, const std::function<void()>& siNumero,
             std::source_location where)
{
    try {
        step();
        return true;
    } catch (const platform::Error& e) {
        // A matching number runs siNumero without logging the error.
        if (e.Number == numero)
            siNumero();
        else
            mostrar(e, where);
        return false;
    }
}

bool Atrapar(const std::function<void()>& step, ado::Causa causa, const std::function<void()>& siCausa,
             std::source_location where)
{
    try {
        step();
        return true;
    } catch (const ado::AdoError& e) {
        // A matching cause is logged and then handed to siCausa instead of a message.
        if (e.causa == causa) {
            logged(e, where);
            siCausa();
        } else
            mostrar(e, where);
        return false;
    } catch (const platform::Error& e) {
        mostrar(e, where);
        return false;
    }
}

bool Ignorar(const std::function<void()>& step, std::source_location where)
{
    try {
        step();
        return true;
    } catch (const platform::Conflicto& e) {
        mostrar(e, where);
        return false;
    } catch (const platform::Error& e) {
        logged(e, where);
        return false;
    }
}

bool IgnorarSalvo(const std::function<void()>& step, ado::Causa causa, std::source_location where)
{
    try {
        step();
        return true;
    } catch (const ado::AdoError& e) {
        // Rethrown unlogged, so the damage reaches an outer trap that shows it.
        if (e.causa == causa) throw;
        logged(e, where);
        return false;
    } catch (const platform::Error& e) {
        logged(e, where);
        return false;
    }
}

bool Ignorar(const std::function<void()>& step, ado::Causa mostrar, bool& mostrado, std::source_location where)
{
    try {
        step();
        return true;
    } catch (const ado::AdoError& e) {
        logged(e, where);
        // Every error is logged; only the given cause is shown, and only while the caller-owned
        // flag is false, which this sets before showing.
        if (e.causa == mostrar && !mostrado) {
            mostrado = true;
            ShowError(e.Number, e.Description);
        }
        return false;
    } catch (const platform::Error& e) {
        logged(e, where);
        return false;
    }
}

bool AtraparEnTransaccion(ado::Connection& conn, const std::function<void()>& step, std::source_location where)
{
    return Atrapar(
        [&] {
            // A throw from step skips Commit, and unwinding destroys the transaction before
            // Atrapar's handler shows the message.
            ado::Transaccion t(conn);
            step();
            t.Commit();
        },
        where);
}

// paso is passed by reference all the way to mostrar, so the log reads the value it holds at the
// throw; SeccionLineas::Guardar rewrites it before each procedure.
bool Atrapar(const std::function<void()>& step, const QString& paso) { return atrapar(step, paso); }

bool AtraparEnTransaccion(ado::Connection& conn, const std::function<void()>& step, const QString& paso)
{
    return atrapar(
        [&] {
            ado::Transaccion t(conn);
            step();
            t.Commit();
        },
        paso);
}

}  // namespace forms
