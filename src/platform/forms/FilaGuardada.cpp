/*
 * Keeps a stored row read by a select and checks it against the database before a save, so that
 * another window's change or deletion is refused rather than overwritten. Leer fills the column
 * names, the values and the existence flag from the one private reader. Verificar and
 * LeerDerivadas read the same select again and compare the result with what was kept. The save
 * routine runs Verificar and the caller's write in one transaction, then reads the row again and
 * calls the display callback, even after a conflict.
 */
#include "platform/forms/FilaGuardada.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/errors/Error.h"
#include "platform/forms/Trap.h"
#include "platform/text/Text.h"

#include <optional>

namespace forms {

namespace {

// One reading of the select, with the values in column order; existe stays false when it returned
// no row.
struct Leida {
    QStringList nombres;
    std::vector<ado::Variant> valores;
    bool existe = false;
};

Leida leer(ado::Connection& conn, const QString& sql)
{
    Leida l;
    ado::Recordset rs;
    rs.Open(sql, conn, ado::adOpenStatic, ado::adLockOptimistic);
    l.nombres = rs.FieldNames();
    // With no row the names are still filled but no values are kept.
    if (rs.Eof()) return l;
    l.existe = true;
    l.valores.reserve(size_t(rs.FieldCount()));
    for (int i = 0; i < rs.FieldCount(); ++i) l.valores.push_back(rs(i));
    return l;
}

}  // namespace

bool FilaGuardada::Leer(ado::Connection& conn)
{
    Leida l = leer(conn, m_sql);
    m_nombres = std::move(l.nombres);
    m_valores = std::move(l.valores);
    m_existe = l.existe;
    return m_existe;
}

void FilaGuardada::Olvidar()
{
    m_nombres.clear();
    m_valores.clear();
    m_existe = false;
}

const ado::Variant& FilaGuardada::operator()(const QString& columna) const
{
    // A function-level static, so the reference returned for a missing column stays valid after
    // the call.
    static const ado::Variant vacio;
    if (!m_existe) return vacio;
    // The search is linear and bounded by both lists, and the first name that matches wins.
    for (qsizetype i = 0; i < m_nombres.size() && size_t(i) < m_valores.size(); ++i)
        if (m_nombres[i].compare(columna, Qt::CaseInsensitive) == 0) return m_valores[size_t(i)];
    return vacio;
}

QString FilaGuardada::Texto(const QString& columna) const
{
    const ado::Variant& v = (*this)(columna);
    return v.isNull() || v.isEmpty() ? QString() : text::CStr(v);
}

double FilaGuardada::Numero(const QString& columna) const
{
    const ado::Variant& v = (*this)(columna);
    return v.isNull() || v.isEmpty() ? 0.0 : text::CDbl(v);
}

QDate FilaGuardada::Fecha(const QString& columna) const
{
    const ado::Variant& v = (*this)(columna);
    // A text value is cut to its first ten characters, so a time written after the date is dropped
    // before parsing.
    if (v.type() == ado::Variant::Type::Date) return v.date();
    // A date stored as text that the engine did not type: its ISO form.
    return v.isNull() || v.isEmpty() ? QDate()
                                     : QDate::fromString(text::CStr(v).left(10), QStringLiteral("yyyy-MM-dd"));
}

void FilaGuardada::Verificar(ado::Connection& conn, const QString& cambiada, const QString& borrada) const
{
    if (!m_existe) return;
    const Leida ahora = leer(conn, m_sql);
    // A deleted row is reported before a changed one, and values are compared as whole vectors in
    // column order.
    if (!ahora.existe) throw platform::Conflicto(borrada);
    if (ahora.valores != m_valores) throw platform::Conflicto(cambiada);
}

void ActualizarFila(ado::Connection& conn, const QString& sql, const QString& borrada)
{
    long cambiadas = 0;
    conn.Execute(sql, &cambiadas);
    // An update that affects no row is taken as a deleted row.
    if (cambiadas == 0) throw platform::Conflicto(borrada);
}

bool FilaGuardada::LeerDerivadas(ado::Connection& conn, const QStringList& derivadas)
{
    if (!m_existe) return false;
    Leida ahora = leer(conn, m_sql);
    // The column names must match in order, or the value positions would not line up.
    if (!ahora.existe || ahora.nombres != m_nombres) return false;
    for (qsizetype i = 0; i < m_nombres.size() && size_t(i) < m_valores.size(); ++i)
        if (!derivadas.contains(m_nombres[i], Qt::CaseInsensitive) && ahora.valores[size_t(i)] != m_valores[size_t(i)])
            return false;
    // All values are replaced, derived ones included; the names stay as they were.
    m_valores = std::move(ahora.valores);
    return true;
}

namespace {

Guardado guardar(ado::Connection& conn, FilaGuardada& fila, const MensajesFila& mensajes,
                 const std::function<void()>& escribir, const std::function<void()>& mostrar,
                 std::optional<ado::Causa> causa, const std::function<void()>& siCausa, std::source_location where)
{
    // Set in the catch so that a false result from Atrapar can be told apart from any other
    // failure.
    bool conflicto = false;
    const auto paso = [&] {
        // Commit is reached only when both Verificar and escribir return; a throw leaves the
        // transaction uncommitted.
        ado::Transaccion t(conn);
        try {
            fila.Verificar(conn, mensajes.cambiada, mensajes.borrada);
            escribir();
        } catch (platform::Conflicto& c) {
            conflicto = true;
            c.Titulo = mensajes.titulo;
            throw;
        }
        t.Commit();
    };
    const bool hecho = causa ? Atrapar(paso, *causa, siCausa, where) : Atrapar(paso, where);
    // A failure that is not a conflict returns at once: no reading again, and the screen is left
    // as typed.
    if (!hecho && !conflicto) return Guardado::Fallido;
    const Guardado g = hecho ? Guardado::Hecho : Guardado::Conflicto;
    // A new row whose write set no key has nothing to read again.
    if (fila.Clave().isEmpty()) return g;
    // What is stored now, this save's or the other window's.
    if (!Atrapar([&] { fila.Leer(conn); }, where)) return g;
    if (mostrar) mostrar();
    return g;
}

}  // namespace

Guardado GuardarFila(ado::Connection& conn, FilaGuardada& fila, const MensajesFila& mensajes,
                     const std::function<void()>& escribir, const std::function<void()>& mostrar,
                     std::source_location where)
{
    return guardar(conn, fila, mensajes, escribir, mostrar, std::nullopt, nullptr, where);
}

Guardado GuardarFila(ado::Connection& conn, FilaGuardada& fila, const MensajesFila& mensajes,
                     const std::function<void()>& escribir, const std::function<void()>& mostrar, ado::Causa causa,
                     const std::function<void()>& siCausa, std::source_location where)
{
    return guardar(conn, fila, mensajes, escribir, mostrar, causa, siCausa, where);
}

}  // namespace forms
