// The one road of a header's or a register's save: the kept row checked in
// the save's transaction against what another connection stored since.
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/FilaGuardada.h"
#include "platform/text/Text.h"
#include "support/Support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using forms::Guardado;

class FilaGuardadaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.filePath(QStringLiteral("t.mdb"));
        conn.Create(path, QStringLiteral("clave"));
        conn.Execute(QStringLiteral("create table t (id integer primary key, v text not null, w text)"));
        conn.Execute(QStringLiteral("insert into t values (1, 'a', 'x')"));
        otra.Open(QStringLiteral("Jet OLEDB:Database Password=clave;Data Source=") + path);
        fila.Clave(QStringLiteral("select id, v, w from t where id = 1"));
        fila.Leer(conn);
    }
    QString stored(const QString& col)
    {
        ado::Recordset rs;
        rs.Open(QStringLiteral("select ") + col + QStringLiteral(" from t where id = 1"), conn);
        return rs.Eof() ? QStringLiteral("<gone>") : text::CStr(rs(0));
    }
    Guardado save(const QString& v)
    {
        shown.clear();
        return forms::GuardarFila(
            conn, fila, mensajes,
            [&] { conn.Execute(QStringLiteral("update t set v = '") + v + QStringLiteral("' where id = 1")); },
            [&] { shown = fila.Existe() ? text::CStr(fila(QStringLiteral("V"))) : QStringLiteral("<gone>"); });
    }

    QTemporaryDir dir;
    QString path;
    ado::Connection conn, otra;
    forms::FilaGuardada fila;
    const forms::MensajesFila mensajes{QStringLiteral("Modificar T"), QStringLiteral("T cambiada."),
                                       QStringLiteral("T borrada.")};
    QString shown;
};

TEST_F(FilaGuardadaTest, WritesWhenTheStoredRowIsTheOneKeptAndShowsWhatIsStored)
{
    testsupport::MsgBoxRecorder boxes;
    EXPECT_EQ(save(QStringLiteral("b")), Guardado::Hecho);
    EXPECT_EQ(stored(QStringLiteral("v")), QStringLiteral("b"));
    EXPECT_EQ(shown, QStringLiteral("b"));
    EXPECT_TRUE(boxes.messages().empty());
    // The row now kept is the stored one: a second save goes through too.
    EXPECT_EQ(save(QStringLiteral("c")), Guardado::Hecho);
    EXPECT_EQ(stored(QStringLiteral("v")), QStringLiteral("c"));
}

// Another connection changed a column this save does not even write, or
// deleted the row: nothing written, the message under the editor's caption,
// the stored row shown and kept, so that the next save goes through.
TEST_F(FilaGuardadaTest, RefusesARowChangedOrDeletedElsewhere)
{
    struct Caso {
        const char* otro;
        const char* mensaje;
        const char* mostrado;
    } casos[] = {
        {"update t set w = 'y' where id = 1", "T cambiada.", "a"},
        {"update t set v = 'z' where id = 1", "T cambiada.", "z"},
        {"delete from t where id = 1", "T borrada.", "<gone>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.otro);
        conn.Execute(QStringLiteral("delete from t"));
        conn.Execute(QStringLiteral("insert into t values (1, 'a', 'x')"));
        fila.Leer(conn);
        otra.Execute(QString::fromUtf8(c.otro));
        const QString antes = stored(QStringLiteral("v || '/' || w"));
        testsupport::MsgBoxRecorder boxes;
        EXPECT_EQ(save(QStringLiteral("b")), Guardado::Conflicto);
        EXPECT_EQ(stored(QStringLiteral("v || '/' || w")), antes);
        ASSERT_EQ(boxes.messages().size(), 1u);
        EXPECT_EQ(boxes.messages()[0].prompt, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(boxes.messages()[0].title, QStringLiteral("Modificar T"));
        EXPECT_EQ(shown, QString::fromUtf8(c.mostrado));
        if (fila.Existe()) {
            EXPECT_EQ(save(QStringLiteral("b")), Guardado::Hecho);
            EXPECT_EQ(stored(QStringLiteral("v")), QStringLiteral("b"));
        }
    }
}

// The editor's own save moved a derived column: the stored row is kept and
// the header save goes through; a column this save does not derive, changed
// elsewhere, is not taken in and the header save is still refused.
TEST_F(FilaGuardadaTest, OwnDerivedChangesAreKeptOthersStillRefuse)
{
    const QStringList derivadas{QStringLiteral("W")};
    struct Caso {
        const char* otro;
        bool tomada;
        Guardado despues;
    } casos[] = {
        {"update t set w = 'suyo' where id = 1", true, Guardado::Hecho},
        {"update t set v = 'z', w = 'suyo' where id = 1", false, Guardado::Conflicto},
        {"delete from t where id = 1", false, Guardado::Conflicto},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.otro);
        conn.Execute(QStringLiteral("delete from t"));
        conn.Execute(QStringLiteral("insert into t values (1, 'a', 'x')"));
        fila.Leer(conn);
        otra.Execute(QString::fromUtf8(c.otro));
        EXPECT_EQ(fila.LeerDerivadas(conn, derivadas), c.tomada);
        testsupport::MsgBoxRecorder boxes;
        EXPECT_EQ(save(QStringLiteral("b")), c.despues);
    }
}

// A failed statement rolls the save back and leaves the screen as typed.
TEST_F(FilaGuardadaTest, AFailedWriteStoresNothingAndShowsNothing)
{
    testsupport::MsgBoxRecorder boxes;
    shown = QStringLiteral("typed");
    const Guardado g = forms::GuardarFila(
        conn, fila, mensajes,
        [&] {
            conn.Execute(QStringLiteral("update t set v = 'b' where id = 1"));
            conn.Execute(QStringLiteral("update t set v = null where id = 1"));
        },
        [&] { shown = QStringLiteral("shown"); });
    EXPECT_EQ(g, Guardado::Fallido);
    EXPECT_EQ(stored(QStringLiteral("v")), QStringLiteral("a"));
    EXPECT_EQ(shown, QStringLiteral("typed"));
    EXPECT_EQ(boxes.messages().size(), 1u);
}

// A duplicate the database finds runs the editor's own words after the
// rollback (where it may look up what is taken), not the general message.
TEST_F(FilaGuardadaTest, ADuplicateFoundByTheDatabaseRunsTheEditorsOwnWordsAfterTheRollback)
{
    conn.Execute(QStringLiteral("create unique index t_v on t (v)"));
    conn.Execute(QStringLiteral("insert into t values (2, 'b', null)"));
    testsupport::MsgBoxRecorder boxes;
    QString visto;
    const Guardado g = forms::GuardarFila(
        conn, fila, mensajes,
        [&] {
            conn.Execute(QStringLiteral("update t set w = 'y' where id = 1"));
            conn.Execute(QStringLiteral("update t set v = 'b' where id = 1"));
        },
        nullptr, ado::Causa::Duplicado, [&] { visto = stored(QStringLiteral("v || '/' || w")); });
    EXPECT_EQ(g, Guardado::Fallido);
    EXPECT_EQ(visto, QStringLiteral("a/x")) << "looked up after the rollback";
    EXPECT_EQ(stored(QStringLiteral("v || '/' || w")), QStringLiteral("a/x"));
    EXPECT_TRUE(boxes.messages().empty());
    // Any other failure keeps the general message.
    EXPECT_EQ(forms::GuardarFila(
                  conn, fila, mensajes, [&] { conn.Execute(QStringLiteral("update t set v = null where id = 1")); },
                  nullptr, ado::Causa::Duplicado, [&] { visto = QStringLiteral("dup"); }),
              Guardado::Fallido);
    EXPECT_EQ(boxes.messages().size(), 1u);
}

// The kept columns as a record takes them: nulls as empty, 0 or no date.
TEST_F(FilaGuardadaTest, KeptColumnsAsARecordTakesThem)
{
    conn.Execute(QStringLiteral("create table d (id integer primary key, f DATE, n real, s text)"));
    conn.Execute(QStringLiteral("insert into d values (1, '2006-05-15', 2.5, 'x'), (2, null, null, null)"));
    forms::FilaGuardada llena, vacia;
    llena.Clave(QStringLiteral("select * from d where id = 1"));
    vacia.Clave(QStringLiteral("select * from d where id = 2"));
    ASSERT_TRUE(llena.Leer(conn));
    ASSERT_TRUE(vacia.Leer(conn));
    EXPECT_EQ(llena.Fecha(QStringLiteral("F")), QDate(2006, 5, 15));
    EXPECT_EQ(llena.Numero(QStringLiteral("n")), 2.5);
    EXPECT_EQ(llena.Texto(QStringLiteral("s")), QStringLiteral("x"));
    EXPECT_FALSE(vacia.Fecha(QStringLiteral("f")).isValid());
    EXPECT_EQ(vacia.Numero(QStringLiteral("n")), 0.0);
    EXPECT_EQ(vacia.Texto(QStringLiteral("s")), QString());
}

// A new row has nothing kept: the write names its key and the row stored
// is kept afterwards.
TEST_F(FilaGuardadaTest, ANewRowIsKeptOnceStored)
{
    forms::FilaGuardada nueva;
    EXPECT_EQ(forms::GuardarFila(
                  conn, nueva, mensajes,
                  [&] {
                      conn.Execute(QStringLiteral("insert into t values (2, 'n', null)"));
                      nueva.Clave(QStringLiteral("select id, v, w from t where id = 2"));
                  },
                  nullptr),
              Guardado::Hecho);
    ASSERT_TRUE(nueva.Existe());
    EXPECT_EQ(text::CStr(nueva(QStringLiteral("v"))), QStringLiteral("n"));
    EXPECT_TRUE(nueva(QStringLiteral("w")).isNull());
    EXPECT_TRUE(nueva(QStringLiteral("nope")).isEmpty());
}

}  // namespace
