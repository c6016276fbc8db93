// What every list window does the same way: a row is only a key, read
// again when the clerk acts on it; a row its record cannot take is named
// to the clerk and nothing opens; and the dock-price list at size, which
// reads only the rows it shows and still counts every row.
#include "vessel_price_fixture.h"

#include "core/FormLista.h"
#include "core/General.h"
#include "core/de1.h"
#include "declarations/Renglones.h"
#include "declarations/frmDDJJ.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Toolbar.h"
#include "registers/frmEmbarcaciones.h"
#include "registers/frmEmpresas.h"
#include "registers/frmPrecios.h"
#include "ui/MDIPrincipal.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <functional>

using namespace vptest;

namespace {

// Checks how the company, vessel, price and declaration lists behave when the clerk acts on a row:
// each test opens a list through a menu action, clicks its toolbar buttons and reads the message
// boxes captured in boxes. openList fires the menu item and returns the first FormLista among the
// open forms, so every round closes its forms before opening the next list. In the first test a
// second connection, otra, changes or deletes rows between the list's read and the click. The
// price-list fixture fills 100000 prices in SetUp, so the size test starts from a large table.
class RegisterLists : public RegisterTest {
protected:
    // Throws rather than returning a null reference when the menu item opened no list, so a failed
    // menu stops the test at once.
    FormLista& openList(QAction* item)
    {
        triggerMenu(item);
        for (forms::Form* f : forms::Form::Forms())
            if (auto* lista = qobject_cast<FormLista*>(f)) return *lista;
        throw std::runtime_error("no list open");
    }
};

// Another instance changes the selected row after the list read it, then
// deletes it: "modificar" hands on the stored row, never the grid's texts;
// "modificar" and "borrar" on a deleted row say so (no question asked),
// and the list reads itself again.
TEST_F(RegisterLists, ARowIsReadByItsKeyWhenTheClerkActsOnIt)
{
    // Empties the four tables and inserts one row in each, so every case and button starts with
    // exactly one row; the declaration number begins with the company's number 30708123451, and
    // declaration headers are deleted before companies and vessels, as in the remove scripts.
    auto fill = [] {
        for (const char* t : {"LNV_PES_TB_CAB_DDJJ7351", "LNV_PES_TB_EMPRESAS", "LNV_PES_TB_EMBARCACIONES",
                              "LNV_PES_TB_PRECIOS_LEY7351"})
            exec(QStringLiteral("delete from ") + QString::fromLatin1(t));
        testsupport::insertVessel(7, QStringLiteral("123"), QStringLiteral("DON JUAN"));
        testsupport::insertCompany(3, 30708123451LL, QStringLiteral("PESQUERA SUR"));
        testsupport::insertDeclaration({.nro = QStringLiteral("30708123451012320060500")});
        exec(QStringLiteral("insert into LNV_PES_TB_PRECIOS_LEY7351 (PTES_ID, PPRE_VALOR, PPRE_FVIGENCIA) "
                            "values (1, 1.5, '2006-04-01')"));
    };
    // Opened on the same database folder as the application, so its statements reach the rows the
    // list already read.
    ado::Connection otra;  // the other instance
    otra.Open(General::BuildConnectionString(db.folder()));
    // menu is a pointer to an MDIPrincipal member, applied with main->*; handed reads the changed
    // field from the record the list form keeps after "modificar"; remove holds statements
    // separated by ';', run one by one at the split below.
    const struct {
        QAction* MDIPrincipal::*menu;
        const char* change;
        std::function<QString(FormLista&)> handed;  // the changed field of the record handed to the editor
        const char* stored;
        const char* remove;
        QString gone;
    } cases[] = {
        {&MDIPrincipal::op_empresas, "update LNV_PES_TB_EMPRESAS set PEMP_RSOCIAL = 'PESQUERA NORTE'",
         [](FormLista& f) { return static_cast<frmEmpresas&>(f).mEmpresa->RSocial; }, "PESQUERA NORTE",
         "delete from LNV_PES_TB_CAB_DDJJ7351;delete from LNV_PES_TB_EMPRESAS",
         QStringLiteral("La empresa ya no existe: fue borrada en otra ventana.")},
        {&MDIPrincipal::op_Embarcaciones, "update LNV_PES_TB_EMBARCACIONES set PBAR_ESLORA = 21.5",
         [](FormLista& f) { return QString::number(static_cast<frmEmbarcaciones&>(f).mEmbarcacion->Eslora); }, "21.5",
         "delete from LNV_PES_TB_CAB_DDJJ7351;delete from LNV_PES_TB_EMBARCACIONES",
         QStringLiteral("La embarcación ya no existe: fue borrada en otra ventana.")},
        {&MDIPrincipal::op_Precios, "update LNV_PES_TB_PRECIOS_LEY7351 set PPRE_VALOR = 2.25",
         [](FormLista& f) { return QString::number(static_cast<frmPrecios&>(f).mPrecio->valor); }, "2.25",
         "delete from LNV_PES_TB_PRECIOS_LEY7351",
         QStringLiteral("El valor banquina ya no existe: fue borrado en otra ventana.")},
        {&MDIPrincipal::op_DDJJ, "update LNV_PES_TB_CAB_DDJJ7351 set PCDJ_INTERESES = 12.34",
         [](FormLista& f) { return QString::number(static_cast<frmDDJJ&>(f).mCabDDJJ->Intereses); }, "12.34",
         "delete from LNV_PES_TB_CAB_DDJJ7351", Renglones::kDeclaracionBorrada},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Each case runs twice: the "modificar" round first edits a changed row and then deletes
        // it, while the "borrar" round only deletes it; both end by clicking on a row that no
        // longer exists.
        for (const char* boton : {"modificar", "borrar"}) {
            SCOPED_TRACE(boton);
            fill();
            FormLista& f = openList(main->*c.menu);
            // Precondition: the single row is selected, otherwise the disabled buttons checked at
            // the end would prove nothing.
            ASSERT_TRUE(f.tlbMonedas->Buttons(QStringLiteral("modificar")).Enabled());
            boxes.clear();
            // boton is a const char*; comparing through string_view compares the text, where
            // comparing the pointers would only compare addresses.
            if (boton == std::string_view("modificar")) {
                otra.Execute(QString::fromUtf8(c.change));
                click(f.tlbMonedas, QStringLiteral("modificar"));
                EXPECT_EQ(boxes.prompts(), QStringList());
                // The grid still shows the old value, so getting the other instance's value here
                // proves the record was read again by its key when the button was clicked.
                EXPECT_EQ(c.handed(f), QString::fromUtf8(c.stored));
                EXPECT_EQ(forms::Form::Forms().size(), 2u) << "the editor opens";
                // The clerk closes it; the list shows again.
                for (forms::Form* w : forms::Form::Forms())
                    if (w != &f) w->Unload();
                // Lets pending events run so the list is active again before the delete round.
                testsupport::Settle();
            }
            for (const QString& sql : QString::fromUtf8(c.remove).split(u';')) otra.Execute(sql);
            boxes.clear();
            click(f.tlbMonedas, QString::fromLatin1(boton));
            // Exactly one box, a message and not a question, even for "borrar", which would
            // otherwise ask before deleting.
            ASSERT_EQ(boxes.messages().size(), 1u) << "no question, the row is gone";
            EXPECT_EQ(boxes.messages()[0].prompt, c.gone);
            EXPECT_EQ(boxes.messages()[0].title, f.Caption());
            // The list read itself again: the row is no longer offered.
            EXPECT_EQ(f.grilla()->Row(), -1);
            EXPECT_FALSE(f.tlbMonedas->Buttons(QStringLiteral("modificar")).Enabled());
            EXPECT_FALSE(f.tlbMonedas->Buttons(QStringLiteral("borrar")).Enabled());
            testsupport::UnloadAllWindows();
            // Runs deferred deletes so forms unloaded here are destroyed before the next round's
            // openList looks through the open forms.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// No table reset between cases: each change stays in place, so the last case still has the third
// case's Multa 'x' and also fixes that "Año" is the field named when both are bad.
TEST_F(RegisterLists, ARowTheRecordCannotTakeIsNamedAndNothingOpens)
{
    testsupport::insertVessel(7, QStringLiteral("123"), QStringLiteral("DON JUAN"));
    testsupport::insertCompany(3, 30708123451LL, QStringLiteral("PESQUERA SUR"));
    testsupport::insertDeclaration({.nro = QStringLiteral("30708123451012320060500")});
    exec(QStringLiteral("insert into LNV_PES_TB_PRECIOS_LEY7351 (PTES_ID, PPRE_VALOR, PPRE_FVIGENCIA) "
                        "values (1, 1.5, '2006-04-01')"));
    const struct {
        QAction* MDIPrincipal::*menu;
        const char* change;
        const char* message;
    } cases[] = {
        {&MDIPrincipal::op_empresas, "update LNV_PES_TB_EMPRESAS set PEMP_NROIB = '12-3'",
         "No se puede modificar la empresa seleccionada porque el dato \"Nro.Ingresos Brutos\" (12-3) no es un número "
         "válido."},
        {&MDIPrincipal::op_Precios, "update LNV_PES_TB_PRECIOS_LEY7351 set PPRE_VALOR = 'uno'",
         "No se puede modificar el valor banquina seleccionado porque el dato \"Valor Banquina\" (uno) no es un número "
         "válido."},
        {&MDIPrincipal::op_DDJJ, "update LNV_PES_TB_CAB_DDJJ7351 set PCDJ_MULTA = 'x'",
         "No se puede modificar la declaración jurada seleccionada porque el dato \"Multa\" (x) no es un número "
         "válido."},
        {&MDIPrincipal::op_DDJJ, "update LNV_PES_TB_CAB_DDJJ7351 set PCDJ_ANIO = 99999",
         "No se puede modificar la declaración jurada seleccionada porque el dato \"Año\" (99999) no es un número "
         "válido."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        exec(QString::fromUtf8(c.change));
        FormLista& f = openList(main->*c.menu);
        boxes.clear();
        click(f.tlbMonedas, QStringLiteral("modificar"));
        ASSERT_EQ(boxes.messages().size(), 1u);
        EXPECT_EQ(boxes.messages()[0].prompt, QString::fromUtf8(c.message));
        // Each message carries style 64 and the list's caption; the comparisons here fix both.
        EXPECT_EQ(boxes.messages()[0].style, 64);
        EXPECT_EQ(boxes.messages()[0].title, f.Caption());
        EXPECT_EQ(forms::Form::Forms().size(), 1u) << "no editor opens";
        // The clerk carries on in the list.
        EXPECT_EQ(f.grilla()->Row(), 0);
        click(f.tlbMonedas, QStringLiteral("salir"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Closing through "salir" and running deferred deletes must leave the main menus enabled
        // again.
        EXPECT_TRUE(menusEnabled());
    }
}

// 100 000 prices over the species, a day for each round of them.
class PriceListAtSize : public RegisterTest {
protected:
    static constexpr long kPrecios = 100000;
    void SetUp() override
    {
        RegisterTest::SetUp();
        // n counts i from 0 to 99999 (kPrecios rows), s numbers the species other than 99 as k =
        // 0..m-1 by id, and c holds m; row i goes to species i % m, value 1 + i % 7 and date
        // 2000-01-01 plus i / m days. With m species, i = m + 2 gives species k = 2 on 2000-01-02
        // with value 1 + (m + 2) % 7.
        exec(QStringLiteral(
                 "insert into LNV_PES_TB_PRECIOS_LEY7351 (PTES_ID, PPRE_VALOR, PPRE_FVIGENCIA, PPRE_DISPOSICION) "
                 "with recursive n(i) as (select 0 union all select i + 1 from n where i < %1), "
                 "s(id, k) as (select PTES_ID, (select count(*) from LNV_PES_TB_ESPECIES o where o.PTES_ID < "
                 "e.PTES_ID and o.PTES_ID <> 99) from LNV_PES_TB_ESPECIES e where PTES_ID <> 99), "
                 "c(m) as (select count(*) from s) "
                 "select s.id, 1 + i % 7, date('2000-01-01', '+' || (i / c.m) || ' days'), 'DISP ' || i "
                 "from n, c join s on s.k = i % c.m")
                 .arg(kPrecios - 1));
    }
    // The first and last rows in the list's order, read whole.
    static QString storedRow(bool last)
    {
        // With last false the order is newest date first, then description and id ascending, which
        // the list shows first; with last true every direction is reversed, giving the list's last
        // row. The test reads the result as "id|description", the same shape shownRow builds from
        // grid columns 0 and 2.
        return rows(QStringLiteral("select PPRE_ID, PTES_DESCRIPCION from PES_VW_PRECIOS_LEY7351 order by "
                                   "PPRE_FVIGENCIA %1, PTES_DESCRIPCION %2, PPRE_ID %2 limit 1")
                        .arg(last ? QStringLiteral("") : QStringLiteral("DESC"),
                             last ? QStringLiteral("DESC") : QStringLiteral("")))
            .value(0);
    }
    static QString shownRow(frmPrecios& f) { return f.grillaPrecios->Text(0) + u'|' + f.grillaPrecios->Text(2); }
};

TEST_F(PriceListAtSize, ReadsOnlyTheRowsItShowsAndCountsEveryOne)
{
    frmPrecios& f = RegisterTest::openList<frmPrecios>(main->op_Precios);
    ASSERT_TRUE(f.adoPrecios->Recordset);
    ado::Recordset again;
    // A keyset read of the same Source gives every row, and SameRows checks the list's recordset
    // against it even though the grid only draws one screen.
    again.Open(f.adoPrecios->Recordset->Source(), de1::conn(), ado::adOpenKeyset);
    EXPECT_TRUE(f.adoPrecios->Recordset->SameRows(again)) << "the list read every row";
    // One row, the first, is selected on opening.
    EXPECT_EQ(f.grillaPrecios->SelBookmarks().Count(), 1);
    EXPECT_EQ(shownRow(f), storedRow(false));

    // The count that follows the first screen ends at the true count.
    QElapsedTimer t;
    t.start();
    while (f.adoPrecios->Recordset->RecordCount() != kPrecios && t.elapsed() < 10000) testsupport::Settle(1);
    EXPECT_EQ(f.adoPrecios->Recordset->RecordCount(), kPrecios);
    // The grid's model must report the full count, not just the rows read so far.
    EXPECT_EQ(f.grillaPrecios->model()->rowCount(), kPrecios);

    // Ctrl+End jumps to row kPrecios - 1 (99999), forcing the list to reach its last row.
    QTest::keyClick(f.grillaPrecios, Qt::Key_End, Qt::ControlModifier);
    testsupport::Settle(1);
    EXPECT_EQ(f.grillaPrecios->Row(), kPrecios - 1);
    EXPECT_EQ(shownRow(f), storedRow(true));
    click(f.tlbMonedas, QStringLiteral("modificar"));
    ASSERT_TRUE(f.mPrecio);
    // The record handed on for editing carries the id taken from the stored last row, so
    // "modificar" read that row by its key.
    EXPECT_EQ(QString::number(f.mPrecio->IdPrecio), storedRow(true).section(u'|', 0, 0));
}

}  // namespace
