#include "core/schema/Database.h"

#include "core/General.h"
#include "platform/ado/AdoError.h"
#include "platform/ado/Connection.h"

#include "platform/ado/Recordset.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace schema {
namespace {

QString script(const QString& name)
{
    QFile f(QStringLiteral(":/schema/") + name);
    if (!f.open(QIODevice::ReadOnly))
        throw ado::AdoError(ado::adErrGeneric, QStringLiteral("Falta el guión de la base de datos '%1'.").arg(name));
    return QString::fromUtf8(f.readAll());
}

QString upgradeStep(int version) { return QStringLiteral("upgrades/%1.sql").arg(version, 4, 10, QLatin1Char('0')); }

int storedVersion(ado::Connection& conn)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("PRAGMA user_version"), conn);
    return int(rs(0).toDouble());
}

ado::AdoError notOurs()
{
    return ado::AdoError(
        -2147217843, QStringLiteral("No es una contraseña válida, o el archivo no es una base de datos del sistema."));
}

ado::AdoError newer()
{
    return ado::AdoError(ado::adErrGeneric,
                         QStringLiteral("La base de datos fue creada por una versión más nueva del programa. "
                                        "Ábrala con esa versión o con una posterior."));
}

struct Objeto {
    bool vista;
    QString nombre;  // in upper case
};

// Every table and view of the schema, in the order schema.sql makes them.
const QList<Objeto>& objetos()
{
    static const QList<Objeto> all = [] {
        static const QRegularExpression created(QStringLiteral("CREATE\\s+(TABLE|VIEW)\\s+(\\w+)"),
                                                QRegularExpression::CaseInsensitiveOption);
        QList<Objeto> found;
        for (auto m = created.globalMatch(script(QStringLiteral("schema.sql"))); m.hasNext();) {
            const auto match = m.next();
            found.append({match.captured(1).toUpper() == QLatin1String("VIEW"), match.captured(2).toUpper()});
        }
        return found;
    }();
    return all;
}

// The tables and views the file holds, by kind.
QSet<QString> presentes(ado::Connection& conn, bool vistas)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT name FROM sqlite_master WHERE type = '%1'")
                .arg(vistas ? QStringLiteral("view") : QStringLiteral("table")),
            conn);
    QSet<QString> names;
    for (; !rs.Eof(); rs.MoveNext()) names.insert(rs(0).text().toUpper());
    return names;
}

// A file with none of the schema's tables is someone else's (or none at all).
bool esDelSistema(ado::Connection& conn)
{
    const QSet<QString> tablas = presentes(conn, false);
    for (const Objeto& o : objetos())
        if (!o.vista && tablas.contains(o.nombre)) return true;
    return false;
}

// Names the first table or view of the schema the file lacks.
void comprobarCompleta(ado::Connection& conn)
{
    const QSet<QString> tablas = presentes(conn, false), vistas = presentes(conn, true);
    for (const Objeto& o : objetos()) {
        if ((o.vista ? vistas : tablas).contains(o.nombre)) continue;
        throw ado::AdoError(-2147217865,
                            (o.vista ? QStringLiteral("Falta la vista %1 en la base de datos: el archivo está "
                                                      "incompleto o dañado.")
                                     : QStringLiteral("Falta la tabla %1 en la base de datos: el archivo está "
                                                      "incompleto o dañado."))
                                .arg(o.nombre));
    }
}

}  // namespace

int SchemaVersion()
{
    static const int version =
        int(QDir(QStringLiteral(":/schema/upgrades")).entryList({QStringLiteral("*.sql")}, QDir::Files).size());
    return version;
}

void CheckDatabase(ado::Connection& conn)
{
    if (storedVersion(conn) > SchemaVersion()) throw newer();
    if (!esDelSistema(conn)) throw notOurs();
    if (storedVersion(conn) == SchemaVersion()) {
        comprobarCompleta(conn);
        return;
    }
    // All the steps or none: a file is never left between two versions, nor
    // given a version its tables do not have.
    ado::Transaccion t(conn);
    // Read again under the write lock: another instance may have upgraded it meanwhile.
    const int version = storedVersion(conn);
    if (version > SchemaVersion()) throw newer();
    for (int step = version + 1; step <= SchemaVersion(); ++step) conn.Execute(script(upgradeStep(step)));
    conn.Execute(QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion()));
    comprobarCompleta(conn);
    t.Commit();
}

void CreateDatabase(const QString& folder, bool sample)
{
    const QString path = QDir(folder).filePath(General::DatabaseFileName());
    ado::Connection conn;
    conn.Create(path, General::DatabasePassword());
    try {
        // One transaction: a few hundred rows, one write to disk.
        QString all = QStringLiteral("BEGIN;\n") + script(QStringLiteral("schema.sql")) + QStringLiteral(";\n")
            + script(QStringLiteral("reference-data.sql")) + QStringLiteral(";\n");
        if (sample) all += script(QStringLiteral("sample-data.sql")) + QStringLiteral(";\n");
        all += QStringLiteral("PRAGMA user_version = %1;\n").arg(SchemaVersion());
        conn.Execute(all + QStringLiteral("COMMIT;"));
    } catch (...) {
        conn.Close();
        QFile::remove(path);  // a half-made database is worse than none
        throw;
    }
}

}  // namespace schema
