// A register's editor whose stored row another instance changed or deleted
// after "modificar" read it: the save writes nothing, says so under the
// editor's caption and shows the stored row; a save that changes nothing
// does not write over the other's change either.
#include "vessel_price_fixture.h"

#include "core/FormLista.h"
#include "core/General.h"
#include "core/controls/ctlNumero.h"
#include "platform/ado/Connection.h"
#include "platform/forms/Toolbar.h"
#include "registers/frmEditarEmbarcacion.h"
#include "registers/frmEditarEmpresa.h"
#include "registers/frmEditarPrecio.h"
#include "registers/frmEmbarcaciones.h"
#include "registers/frmEmpresas.h"
#include "registers/frmPrecios.h"
#include "ui/MDIPrincipal.h"

#include <QLineEdit>
#include <functional>

using namespace vptest;

namespace {

// Opens a register's editor through its list and "modificar", lets a second connection, otra,
// change or delete the stored row, then clicks "aceptar" on the editor's toolbar and checks the
// messages, the stored row and the editor's fields. SetUp stores one company, one vessel and one
// price before opening otra on the same database folder. registros() describes each of the three
// registers through lambdas and SQL strings; modificar opens the list and returns the editor,
// throwing when either is missing. guardado and mostrado put the stored and the shown values in
// one "first|second" shape with decimal points, so each test compares them directly and against
// the expected strings.
class Overtaken : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        testsupport::insertVessel(7, QStringLiteral("123"), QStringLiteral("DON JUAN"));
        testsupport::insertCompany(3, 30708123451LL, QStringLiteral("PESQUERA SUR"));
        insertPrice(1, 1.5, QStringLiteral("2006-04-01"));
        otra.Open(General::BuildConnectionString(db.folder()));
    }
    ado::Connection otra;  // the other instance

    // One register: how the clerk changes a field, the other instance's
    // change of another one, and both as stored ("clerk's|other's") and as
    // the editor shows them.
    struct Registro {
        const char* nombre;
        QAction* MDIPrincipal::*menu;
        std::function<forms::Form*()> editor;
        std::function<void(Overtaken&, forms::Form&)> cambiar;
        std::function<QString(forms::Form&)> mostrado;
        const char* otro;
        const char* guardado;
        const char* borrar;
        const char* antes;    // as stored before either change
        const char* delOtro;  // after the other's change
        const char* tituloBorrada;
        QString cambiada, borrada;
    };
    static std::vector<Registro> registros()
    {
        return {
            {"empresa", &MDIPrincipal::op_empresas, [] { return forms::Form::Existing<frmEditarEmpresa>(); },
             [](Overtaken& t, forms::Form& f) {
                 t.type(static_cast<frmEditarEmpresa&>(f).txt_RSocial, QStringLiteral("pesquera norte"));
             },
             [](forms::Form& f) {
                 auto& e = static_cast<frmEditarEmpresa&>(f);
                 return e.txt_RSocial->text() + u'|' + e.txt_DomicilioFiscal->text();
             },
             "update LNV_PES_TB_EMPRESAS set PEMP_DOM_FISCAL = 'MITRE 5'",
             "select PEMP_RSOCIAL || '|' || PEMP_DOM_FISCAL from LNV_PES_TB_EMPRESAS",
             "delete from LNV_PES_TB_EMPRESAS", "PESQUERA SUR|RIVADAVIA 100", "PESQUERA SUR|MITRE 5",
             "Modificar Empresa",
             QStringLiteral("La empresa fue modificada en otra ventana. Se muestran los datos guardados."),
             QStringLiteral("La empresa ya no existe: fue borrada en otra ventana.")},
            {"embarcación", &MDIPrincipal::op_Embarcaciones,
             [] { return forms::Form::Existing<frmEditarEmbarcacion>(); },
             [](Overtaken& t, forms::Form& f) {
                 t.type(static_cast<frmEditarEmbarcacion&>(f).txt_nombre, QStringLiteral("don pedro"));
             },
             [](forms::Form& f) {
                 auto& e = static_cast<frmEditarEmbarcacion&>(f);
                 return e.txt_nombre->text() + u'|' + QString::number(e.txt_Eslora->Value());
             },
             "update LNV_PES_TB_EMBARCACIONES set PBAR_ESLORA = 33.5",
             "select PBAR_NOMBRE || '|' || PBAR_ESLORA from LNV_PES_TB_EMBARCACIONES",
             "delete from LNV_PES_TB_EMBARCACIONES", "DON JUAN|0.0", "DON JUAN|33.5", "Modificar Embarcación",
             QStringLiteral("La embarcación fue modificada en otra ventana. Se muestran los datos guardados."),
             QStringLiteral("La embarcación ya no existe: fue borrada en otra ventana.")},
            {"valor banquina", &MDIPrincipal::op_Precios, [] { return forms::Form::Existing<frmEditarPrecio>(); },
             [](Overtaken& t, forms::Form& f) {
                 t.type(static_cast<frmEditarPrecio&>(f).txtDisposicion, QStringLiteral("Disp. 12/06"));
             },
             [](forms::Form& f) {
                 auto& e = static_cast<frmEditarPrecio&>(f);
                 return e.txtDisposicion->text() + u'|' + QString::number(e.txt_precio->Value());
             },
             "update LNV_PES_TB_PRECIOS_LEY7351 set PPRE_VALOR = 7.25",
             "select coalesce(PPRE_DISPOSICION, '') || '|' || PPRE_VALOR from LNV_PES_TB_PRECIOS_LEY7351",
             "delete from LNV_PES_TB_PRECIOS_LEY7351", "|1.5", "|7.25", "Modificar Valor Banquina",
             QStringLiteral("El valor banquina fue modificado en otra ventana. Se muestran los datos guardados."),
             QStringLiteral("El valor banquina ya no existe: fue borrado en otra ventana.")},
        };
    }

    // Takes the last FormLista found among the open forms, then the editor that "modificar"
    // opened.
    forms::Form& modificar(const Registro& r)
    {
        triggerMenu(main->*r.menu);
        FormLista* lista = nullptr;
        for (forms::Form* w : forms::Form::Forms())
            if (auto* l = qobject_cast<FormLista*>(w)) lista = l;
        if (!lista) throw std::runtime_error("no list");
        click(lista->tlbMonedas, QStringLiteral("modificar"));
        forms::Form* e = r.editor();
        if (!e) throw std::runtime_error("no editor");
        return *e;
    }
    static QString guardado(const Registro& r)
    {
        // As text with a point: what the other instance stored, whatever the locale.
        return rows(QString::fromUtf8(r.guardado)).value(0).replace(u',', u'.');
    }
    static QString mostrado(const Registro& r, forms::Form& e) { return r.mostrado(e).replace(u',', u'.'); }
    // Finds the editor's toolbar by its object name "toolbar".
    static forms::Toolbar* toolbar(forms::Form& e) { return e.findChild<forms::Toolbar*>(QStringLiteral("toolbar")); }
};

TEST_F(Overtaken, ASaveOverARowChangedElsewhereWritesNothingAndShowsTheStoredRow)
{
    for (const Registro& r : registros()) {
        // Each register runs once with the clerk's edit and once with none, since a save with
        // nothing changed must not write over the other's change either.
        for (bool cambia : {true, false}) {
            SCOPED_TRACE(std::string(r.nombre) + (cambia ? ", the clerk changes a field" : ", nothing changed"));
            // Puts back the values every other-instance update changes, since the previous round's
            // second save stored the changed one.
            exec(QStringLiteral("update LNV_PES_TB_EMBARCACIONES set PBAR_ESLORA = 0"));
            exec(QStringLiteral("update LNV_PES_TB_EMPRESAS set PEMP_DOM_FISCAL = 'RIVADAVIA 100'"));
            exec(QStringLiteral("update LNV_PES_TB_PRECIOS_LEY7351 set PPRE_VALOR = 1.5"));
            forms::Form& e = modificar(r);
            if (cambia) r.cambiar(*this, e);
            otra.Execute(QString::fromUtf8(r.otro));
            boxes.clear();
            click(toolbar(e), "aceptar");
            ASSERT_EQ(boxes.messages().size(), 1u);
            EXPECT_EQ(boxes.messages()[0].prompt, r.cambiada);
            EXPECT_EQ(boxes.messages()[0].title, QString::fromUtf8(r.tituloBorrada));
            // The stored row still holds the other's change alone: the save wrote neither field.
            EXPECT_EQ(guardado(r), QString::fromUtf8(r.delOtro)) << "nothing written";
            ASSERT_EQ(r.editor(), &e) << "the editor stays open";
            EXPECT_EQ(mostrado(r, e), QString::fromUtf8(r.delOtro));
            // The row now kept is the stored one: saved again, it goes through.
            r.cambiar(*this, e);
            boxes.clear();
            click(toolbar(e), "aceptar");
            EXPECT_EQ(prompts(), QStringList());
            EXPECT_EQ(r.editor(), nullptr);
            // Only the other's field is compared: it must survive this second save.
            EXPECT_EQ(guardado(r).section(u'|', 1), QString::fromUtf8(r.delOtro).section(u'|', 1));
            testsupport::UnloadAllWindows();
            // Restores the fields the clerk types into, so the next round starts from the same
            // stored row.
            exec(QStringLiteral("update LNV_PES_TB_EMBARCACIONES set PBAR_NOMBRE = 'DON JUAN'"));
            exec(QStringLiteral("update LNV_PES_TB_EMPRESAS set PEMP_RSOCIAL = 'PESQUERA SUR'"));
            exec(QStringLiteral("update LNV_PES_TB_PRECIOS_LEY7351 set PPRE_DISPOSICION = null"));
        }
    }
}

TEST_F(Overtaken, ASaveOverARowDeletedElsewhereWritesNothingAndSaysSo)
{
    for (const Registro& r : registros()) {
        SCOPED_TRACE(r.nombre);
        forms::Form& e = modificar(r);
        // Each test starts from a fresh fixture and each register deletes only its own table, so
        // every register's row is still as SetUp stored it.
        EXPECT_EQ(guardado(r), QString::fromUtf8(r.antes));
        r.cambiar(*this, e);
        // Taken before the delete, to show the editor keeps what the clerk typed rather than
        // reloading.
        const QString tecleado = r.mostrado(e);
        otra.Execute(QString::fromUtf8(r.borrar));
        boxes.clear();
        click(toolbar(e), "aceptar");
        ASSERT_EQ(boxes.messages().size(), 1u);
        EXPECT_EQ(boxes.messages()[0].prompt, r.borrada);
        EXPECT_EQ(boxes.messages()[0].title, QString::fromUtf8(r.tituloBorrada));
        // The failed save must not insert the deleted row again; the select over the table returns
        // no rows.
        EXPECT_EQ(rows(QString::fromUtf8(r.guardado)), QStringList()) << "nothing inserted again";
        ASSERT_EQ(r.editor(), &e) << "the editor stays open";
        EXPECT_EQ(r.mostrado(e), tecleado);
        testsupport::UnloadAllWindows();
    }
}

}  // namespace
