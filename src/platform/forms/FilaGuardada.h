#pragma once
// The stored row an editor works on, kept as the database gave it, read by
// its key (never from a list's texts), and the one road every save of a
// header or a register takes with it:
//
//   1. the editor opens (or "modificar" is pressed): Leer keeps the row;
//   2. the save runs in one transaction that first checks that the stored
//      row still holds what was kept (Verificar), then writes;
//   3. after the commit the row is read again and the editor shows it.
//
// When the row changed or went away in the meantime nothing is written,
// the clerk reads why under the editor's caption and the editor shows the
// stored row (or says it is gone). Another instance's change is never
// written over, not even by a save that changes nothing.

#include "platform/ado/AdoError.h"
#include "platform/ado/Variant.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <source_location>
#include <vector>

namespace ado {
class Connection;
}

namespace forms {

class FilaGuardada {
public:
    // The select that gives the row by its key: every column the editor
    // shows or writes, none that other saves derive (totals).
    void Clave(const QString& sql) { m_sql = sql; }
    const QString& Clave() const { return m_sql; }

    // Reads and keeps the row under the key; false (and nothing kept) when
    // it is not stored. Throws on a database error.
    bool Leer(ado::Connection& conn);
    void Olvidar();

    bool Existe() const { return m_existe; }
    // A kept column by name (case ignored); Empty when not kept.
    const ado::Variant& operator()(const QString& columna) const;
    const std::vector<ado::Variant>& Valores() const { return m_valores; }
    // A kept column as an editor's record takes it: a null text is empty,
    // a null number 0, a null date no date.
    QString Texto(const QString& columna) const;
    double Numero(const QString& columna) const;
    QDate Fecha(const QString& columna) const;

    // Inside the save's transaction: throws platform::Conflicto with
    // `cambiada` when the stored row is not the one kept, with `borrada`
    // when it is gone. Without a kept row (a new one) there is nothing to
    // check.
    void Verificar(ado::Connection& conn, const QString& cambiada, const QString& borrada) const;

    // After this editor's own save of rows from which `derivadas` follow
    // (a guide's lines and its totals): the stored row is kept when it
    // differs from the kept one in those columns alone; a change of any
    // other column, made elsewhere, stays unkept so that the next save is
    // refused. False when the kept row stays as it was.
    bool LeerDerivadas(ado::Connection& conn, const QStringList& derivadas);

private:
    QString m_sql;
    QStringList m_nombres;
    std::vector<ado::Variant> m_valores;
    bool m_existe = false;
};

// What the clerk reads when the kept row was overtaken, under `titulo` (the
// editor's caption).
struct MensajesFila {
    QString titulo;
    QString cambiada;
    QString borrada;
};

// The editor's documented UPDATE of the kept row, inside the save: one that
// reaches no row finds the row gone (a row gone before it was ever read,
// which the editor said when it opened).
void ActualizarFila(ado::Connection& conn, const QString& sql, const QString& borrada);

enum class Guardado { Hecho, Fallido, Conflicto };

// The save's road: in one transaction Verificar, then `escribir` (which may
// set the row's key, for a new one, and returns nothing to the screen);
// after the commit the row is read again and `mostrar` puts it on screen.
// On a conflict nothing is written, the message is shown, the row read again
// and `mostrar` called (fila.Existe() tells whether it is gone). Any other
// failure is trapped as usual and the screen is left as typed.
// A key without a kept row is not read again.
Guardado GuardarFila(ado::Connection& conn, FilaGuardada& fila, const MensajesFila& mensajes,
                     const std::function<void()>& escribir, const std::function<void()>& mostrar,
                     std::source_location where = std::source_location::current());

// As above, but a database error of the given cause (a duplicate the
// database found, say) runs siCausa, after the rollback, instead of the
// general message: the editor's own words, which may look up what is taken.
Guardado GuardarFila(ado::Connection& conn, FilaGuardada& fila, const MensajesFila& mensajes,
                     const std::function<void()>& escribir, const std::function<void()>& mostrar, ado::Causa causa,
                     const std::function<void()>& siCausa,
                     std::source_location where = std::source_location::current());

}  // namespace forms
