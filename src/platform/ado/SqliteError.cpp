/*
 * Turns an SQLite result code and the engine's message into an AdoError with a provider-style
 * number, a Spanish text and a cause, and keeps the engine's own message and code in Motor and
 * Codigo. translated tests exact extended constraint codes first, then the primary code, then
 * message texts. A mutex-guarded set records handles whose file was found damaged; sqliteError and
 * conDanoNombrado fill it, danoVisto and DanoVisto read it, and olvidarDano removes one handle.
 */
#include "platform/ado/SqliteError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QStringList>
#include <cerrno>
#include <fcntl.h>
#include <sqlcipher/sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace ado::detail {
namespace {

// The name after "no such table: " and the like in SQLite's message.
QString nameAfter(const QString& msg, const QString& prefix)
{
    const qsizetype at = msg.indexOf(prefix);
    // A message without the prefix gives an empty name.
    return at < 0 ? QString() : msg.mid(at + prefix.size()).trimmed();
}

AdoError damaged(const QString& sql) { return Danada(sql); }

QMutex& damageLock()
{
    static QMutex m;
    return m;
}

// The handles whose file was found damaged, until they close.
QSet<sqlite3*>& damagedHandles()
{
    // Shared by all threads; every access takes damageLock.
    static QSet<sqlite3*> s;
    return s;
}

// Why the database's folder cannot be written, naming it; empty when it can
// (then the file itself is read-only). `err` is the system's reason when the
// engine kept one.
QString readOnlyFolder(sqlite3* db, int err)
{
    const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
    // A database with no file name has no folder to explain, so the caller reports only that it is
    // read-only.
    if (!file || !*file) return {};
    const QString folder = QDir::toNativeSeparators(QFileInfo(QFile::decodeName(file)).absolutePath());
    const QByteArray dir = QFile::encodeName(QFileInfo(QFile::decodeName(file)).absolutePath());
    struct statvfs fs {};
    // Either the engine's errno says a read-only file system, or statvfs reports the folder's file
    // system mounted read-only.
    if (err == EROFS || (statvfs(dir.constData(), &fs) == 0 && (fs.f_flag & ST_RDONLY)))
        return QStringLiteral("la carpeta '%1' está en un disco de sólo lectura").arg(folder);
    // AT_EACCESS tests writing with the process's effective ids.
    if (err == EACCES || err == EPERM || faccessat(AT_FDCWD, dir.constData(), W_OK, AT_EACCESS) != 0)
        return QStringLiteral("no se puede escribir en la carpeta '%1'").arg(folder);
    return {};
}

AdoError readOnly(sqlite3* db, int err, const QString& sql)
{
    const QString why = readOnlyFolder(db, err);
    return AdoError(adErrGeneric,
                    QStringLiteral("No se puede actualizar: la base de datos es de sólo lectura")
                        + (why.isEmpty() ? QStringLiteral(".") : QStringLiteral(", porque ") + why + u'.'),
                    sql, Causa::SoloLectura);
}

bool readOnlyErrno(int err) { return err == EROFS || err == EACCES || err == EPERM; }

AdoError translated(sqlite3* db, int rc, const QString& sql, const QString& msg)
{
    // Picks the foreign-key text: a delete breaks a parent with children, anything else lacks a
    // parent row.
    const bool isDelete = sql.trimmed().startsWith(QLatin1String("delete"), Qt::CaseInsensitive);
    switch (rc) {
    // The exact constraint codes are matched before the primary switch, where all of them share
    // SQLITE_CONSTRAINT.
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return AdoError(adErrGeneric,
                        QStringLiteral("Los cambios solicitados en la tabla no se realizaron correctamente porque "
                                       "crearían valores duplicados en el índice, clave principal o relación."),
                        sql, Causa::Duplicado);
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return AdoError(adErrGeneric,
                        isDelete ? QStringLiteral("No se puede eliminar o modificar el registro porque hay registros "
                                                  "relacionados en otra tabla.")
                                 : QStringLiteral("No se puede agregar o modificar el registro porque se necesita un "
                                                  "registro relacionado en otra tabla."),
                        sql);
    case SQLITE_CONSTRAINT_NOTNULL:
        return AdoError(adErrGeneric,
                        QStringLiteral("No se puede dejar vacío el campo %1: es obligatorio.")
                            .arg(nameAfter(msg, QStringLiteral("failed: "))),
                        sql);
    case SQLITE_CONSTRAINT_CHECK:
        return AdoError(adErrGeneric, QStringLiteral("Un valor no cumple la regla de validación de la tabla."), sql);
    default: break;
    }
    // The rest by their primary code: the extended ones (a busy snapshot, a
    // read-only file, a damaged index) mean the same to the clerk.
    switch (rc & 0xff) {
    case SQLITE_MISMATCH:
        return AdoError(-2147217913, QStringLiteral("No coinciden los tipos de datos en la expresión."), sql);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return AdoError(adErrGeneric,
                        QStringLiteral("La base de datos está en uso por otra ventana o programa. "
                                       "Espere un momento y vuelva a intentarlo."),
                        sql, Causa::Ocupada);
    // The engine's saved errno tells which folder reason applies, if any.
    case SQLITE_READONLY: return readOnly(db, db ? sqlite3_system_errno(db) : 0, sql);
    case SQLITE_FULL: return AdoError(adErrGeneric, QStringLiteral("El disco está lleno."), sql, Causa::Llena);
    case SQLITE_NOTADB:
        return AdoError(
            -2147217843,
            QStringLiteral("No es una contraseña válida, o el archivo no es una base de datos del sistema."), sql);
    case SQLITE_CORRUPT: return damaged(sql);
    case SQLITE_CANTOPEN: {
        // Its journal cannot be made beside it: the folder is read-only.
        const QString why = readOnlyFolder(db, db ? sqlite3_system_errno(db) : 0);
        if (!why.isEmpty())
            return AdoError(adErrGeneric, QStringLiteral("No se puede abrir la base de datos, porque ") + why + u'.',
                            sql, Causa::SoloLectura);
        return AdoError(adErrGeneric, QStringLiteral("No se puede abrir el archivo de la base de datos."), sql);
    }
    case SQLITE_NOMEM: return AdoError(-2147024882, QStringLiteral("No hay memoria suficiente."), sql);
    default: break;
    }
    // A damaged schema page is reported as a plain error with this text.
    if (msg.contains(QLatin1String("malformed"))) return damaged(sql);
    // Constraint kinds not matched above.
    if ((rc & 0xff) == SQLITE_CONSTRAINT)
        return AdoError(adErrGeneric, QStringLiteral("La operación viola una regla de la base de datos."), sql);
    if ((rc & 0xff) == SQLITE_IOERR) {
        // A disk that turned read-only, or filled up, under a running program.
        const int err = db ? sqlite3_system_errno(db) : 0;
        if (readOnlyErrno(err)) return readOnly(db, err, sql);
        // EDQUOT counts a full quota as a full disk.
        if (err == ENOSPC || err == EDQUOT)
            return AdoError(adErrGeneric, QStringLiteral("El disco está lleno."), sql, Causa::Llena);
        return AdoError(adErrGeneric, QStringLiteral("Error de lectura o escritura en el disco."), sql);
    }
    if (msg.startsWith(QLatin1String("no such table: ")))
        return AdoError(-2147217865,
                        QStringLiteral("No se encuentra la tabla o consulta de entrada '%1'.")
                            .arg(nameAfter(msg, QStringLiteral("no such table: "))),
                        sql);
    if (msg.startsWith(QLatin1String("no such column: ")))
        return AdoError(
            -2147217904,
            QStringLiteral("No se reconoce el campo '%1'.").arg(nameAfter(msg, QStringLiteral("no such column: "))),
            sql);
    // Both texts mean the statement could not be parsed.
    if (msg.contains(QLatin1String("syntax error")) || msg.contains(QLatin1String("incomplete input")))
        return AdoError(-2147217900, QStringLiteral("Error de sintaxis en la instrucción SQL."), sql);
    // Anything else keeps only the engine's text, in Motor.
    return AdoError(adErrGeneric, QStringLiteral("Error no especificado de la base de datos."), sql);
}

}  // namespace

AdoError sqliteError(sqlite3* db, int rc, const QString& sql)
{
    // With no handle the message is empty and Motor falls back to the generic text for the code.
    const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
    AdoError e = translated(db, rc, sql, msg);
    // For example "no such table: x (SQLite 1)".
    e.Motor = (msg.isEmpty() ? QString::fromUtf8(sqlite3_errstr(rc)) : msg) + QStringLiteral(" (SQLite %1)").arg(rc);
    e.Codigo = rc;
    // The handle is remembered so DanoVisto reports the damage later.
    if (db && e.causa == Causa::Danada) {
        QMutexLocker locker(&damageLock());
        damagedHandles().insert(db);
    }
    return e;
}

bool danoVisto(sqlite3* db)
{
    QMutexLocker locker(&damageLock());
    // A null handle is never counted as damaged.
    return db && damagedHandles().contains(db);
}

void olvidarDano(sqlite3* db)
{
    QMutexLocker locker(&damageLock());
    damagedHandles().remove(db);
}

AdoError conDanoNombrado(sqlite3* db, const AdoError& e)
{
    // Only a plain SQLITE_ERROR with no clearer cause is checked; every other error comes back
    // unchanged.
    if (!db || e.causa != Causa::Otra || (e.Codigo & 0xff) != SQLITE_ERROR) return e;
    sqlite3_stmt* stmt = nullptr;
    // If prepare fails, the loop is skipped and its failure is recorded below like a failed step.
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
    QStringList found;
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW)
        found << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    if (rc != SQLITE_DONE) found << QString::fromUtf8(sqlite3_errmsg(db)) + QStringLiteral(" (SQLite %1)").arg(rc);
    sqlite3_finalize(stmt);
    // A check that could not run for a cause of its own (busy, out of
    // memory, the disk) proves nothing about the file.
    const int primary = rc & 0xff;
    // Example: a busy check (primary SQLITE_BUSY) is unread and returns e; a corrupt one names the
    // damage.
    const bool unread =
        rc != SQLITE_DONE && primary != SQLITE_ERROR && primary != SQLITE_CORRUPT && primary != SQLITE_NOTADB;
    // A single row reading "ok" is the only healthy answer; anything else, even an empty result,
    // counts as damage.
    if (unread || found == QStringList{QStringLiteral("ok")}) return e;
    AdoError named = damaged(e.Sql);
    // The original engine text is kept, followed by the check's findings cut to 500 characters.
    named.Motor = e.Motor + QStringLiteral("; quick_check: ") + found.join(QStringLiteral("; ")).left(500);
    named.Codigo = e.Codigo;
    QMutexLocker locker(&damageLock());
    damagedHandles().insert(db);
    return named;
}

}  // namespace ado::detail

namespace ado {

AdoError Danada(const QString& sql)
{
    return AdoError(adErrGeneric, QStringLiteral("La base de datos está dañada."), sql, Causa::Danada);
}

bool DanoVisto()
{
    QMutexLocker locker(&detail::damageLock());
    // True when any handle in the process has been found damaged and not yet forgotten.
    return !detail::damagedHandles().isEmpty();
}

}  // namespace ado
