// The guide editor's frame and header, driven through its controls: opening
// for a new and a stored guide, the checks, the insert with its duplicate
// refusal, the update, the destination lists, keys and closing.
#include "guias_fixture.h"
#include "support/LocaleRun.h"
#include "support/Places.h"

#include "core/controls/ctlNumero.h"
#include "core/de1.h"
#include "declarations/Renglones.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/TabbedDialog.h"
#include "platform/forms/Toolbar.h"
#include "platform/text/Text.h"
#include "ui/MDIPrincipal.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace guiastest;

namespace {

const QString kNueva = QStringLiteral("Nueva Guía de Tránsito de Pescados y Mariscos");
const QString kModificar = QStringLiteral("Modificar Guía de Tránsito de Pescados y Mariscos");

// Adds to GuiasTest a header accept that reports its message, a reader for a combo's entries and a
// query for the stored localities of one province; g(), ed(), boxes, click, type and choose come
// from GuiasTest and are used here as the guide editor, the declaration editor, the message
// recorder and the control drivers.
class GuiaCabecera : public GuiasTest {
protected:
    // Presses the header's "aceptar" and returns the one message it showed ("" for none).
    QString aceptar()
    {
        // Clearing first means the result reflects only this press, so a message left by an
        // earlier step is never returned.
        boxes.clear();
        click(g().tlb_cabecera, QStringLiteral("aceptar"));
        // A press is expected to show at most one message; if it showed more, the test fails here
        // but the last one is still returned.
        EXPECT_LE(boxes.messages().size(), 1u);
        // An empty QString for no message lets a test write EXPECT_EQ(aceptar(), QString()) for a
        // save that went through.
        return boxes.messages().empty() ? QString() : boxes.messages().back().prompt;
    }
    QStringList items(forms::ComboBox* cbo) const
    {
        QStringList all;
        // Entries are read by index from 0 to ListCount()-1, so a comparison with localitiesOf
        // checks the order as well as the contents.
        for (int i = 0; i < cbo->ListCount(); ++i) all << cbo->List(i);
        return all;
    }
    QStringList localitiesOf(int provincia) const
    {
        QStringList all;
        ado::Recordset rs;
        // Ordered by description so the result can be compared entry by entry with a combo listing
        // those localities; the id goes into the SQL through arg as an int.
        rs.Open(QStringLiteral(
                    "select GLOC_DESCRIPCION from LNV_GLB_TB_LOCALIDADES where GPRO_ID = %1 order by GLOC_DESCRIPCION")
                    .arg(provincia),
                de1::conn());
        // Column 0 of each row is read until Eof, so a province with no localities gives an empty
        // list.
        for (; !rs.Eof(); rs.MoveNext()) all << text::CStr(rs(0));
        return all;
    }
    // Shared by the two locale variants below, which differ only in the credit text they expect.
    void expectAmountsSurviveModificar(const QString& credito);
};

TEST_F(GuiaCabecera, ANewGuideReachesDetalleOnlyOnceItsHeaderIsStored)
{
    openGuias();
    nuevaGuia();
    EXPECT_EQ(g().Caption(), kNueva);
    // Before the header is stored the lines tab stays closed and the header frame is locked until
    // "nuevo"; the defaults are the fixture's today, the 4% rate and a zero deposit in the
    // decimal-comma format.
    EXPECT_FALSE(g().SSTab1->TabEnabled(frmEditarGuias::TabDetalle));
    EXPECT_EQ(enabledButtons(g().tlb_cabecera), QStringLiteral("nuevo,eliminar"));
    EXPECT_FALSE(g().frm_cab->isEnabled());
    EXPECT_EQ(g().dtp_FechaG->Date(), QDate(2006, 5, 15));
    EXPECT_EQ(g().cbo_Alicuota->Text(), QStringLiteral("4%"));
    EXPECT_EQ(shown(g().txt_Depositado), QStringLiteral("0,00"));

    fillHeader(QStringLiteral("g-1 b"));
    EXPECT_EQ(g().txt_NroGuia->text(), QStringLiteral("G-1 B")) << "typed in capitals";
    // Once the header is filled, "nuevo" is no longer offered and the only ways on are accepting
    // or cancelling.
    EXPECT_EQ(enabledButtons(g().tlb_cabecera), QStringLiteral("eliminar,aceptar,cancelar"));
    testsupport::Screenshot(g().subWindow(), QStringLiteral("guia-cabecera"));
    EXPECT_EQ(aceptar(), QString());

    // storedGuide joins the row's fields with '|', beginning with the declaration number kNro; the
    // number and the plant are stored in capitals.
    EXPECT_EQ(storedGuide(QStringLiteral("G-1 B")),
              kNro + QStringLiteral("|G-1 B|15/05/2006|10|44|26|PLANTA DEL SUR|0|0|0|4|0"));
    // A stored header opens the Detalle tab and locks the header again, leaving only modificar and
    // eliminar.
    EXPECT_TRUE(g().SSTab1->TabEnabled(frmEditarGuias::TabDetalle));
    EXPECT_EQ(enabledButtons(g().tlb_cabecera), QStringLiteral("modificar,eliminar"));
    EXPECT_FALSE(g().frm_cab->isEnabled());
    // The number is now the key of the lines and totals.
    click(g().tlb_cabecera, QStringLiteral("modificar"));
    EXPECT_FALSE(g().txt_NroGuia->isEnabled());
    type(g().txt_PlantaProcesadora, QStringLiteral("otra planta"));
    EXPECT_EQ(aceptar(), QString());
    EXPECT_EQ(count(QStringLiteral("select count(*) from LNV_PES_TB_GUIAS_TRANSPORTE")), 1)
        << "the second aceptar updates";
    // Field 6 of the stored row is the plant, which the test then reads to see the update.
    EXPECT_EQ(storedGuide(QStringLiteral("G-1 B")).section(QLatin1Char('|'), 6, 6), QStringLiteral("OTRA PLANTA"));
}

TEST_F(GuiaCabecera, TheChecksRunInOrderAndKeepTheHeaderOpen)
{
    openGuias();
    nuevaGuia();
    click(g().tlb_cabecera, QStringLiteral("nuevo"));
    // The fills pile up, each step adding to what the earlier ones typed, so the array order is
    // the order in which the header runs its checks.
    struct Step {
        std::function<void()> fill;
        const char* message;
    };
    const Step steps[] = {
        {[] {}, "Ingrese el Nro. de Guía"},
        {[this] { type(g().txt_NroGuia, QStringLiteral("   ")); }, "Ingrese el Nro. de Guía"},
        {[this] { type(g().txt_NroGuia, QStringLiteral(" g1 ")); }, "Seleccione el puerto de procedencia"},
        {[this] { choose(g().cbo_Puertos, QStringLiteral("RAWSON")); }, "Seleccione la localidad destino"},
        // A province chosen narrows the localities and leaves none selected.
        {[this] { choose(g().cbo_provincias, QStringLiteral("CHUBUT")); }, "Seleccione la localidad destino"},
        {[this] {
             choose(g().cbo_localidades, QStringLiteral("PUERTO MADRYN"));
             // Choosing the locality also selects its province, so the province is cleared
             // afterwards to reach the province check on its own.
             g().cbo_provincias->setListIndex(-1);
         },
         "Seleccione la provincia destino"},
        {[this] { choose(g().cbo_localidades, QStringLiteral("PUERTO MADRYN")); }, "Ingrese la Planta Procesadora"},
        {[this] { type(g().txt_PlantaProcesadora, QStringLiteral("  ")); }, "Ingrese la Planta Procesadora"},
        {[this] {
             type(g().txt_PlantaProcesadora, QStringLiteral(" planta "));
             // With the plant filled, clearing the rate leaves only the last check failing.
             g().cbo_Alicuota->setListIndex(-1);
         },
         "Seleccione la alícuota consignada en la Guía de Tránsito"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.message);
        s.fill();
        EXPECT_EQ(aceptar(), QString::fromUtf8(s.message));
        ASSERT_FALSE(boxes.messages().empty());
        // Every refusal here is an information box titled with the new-guide caption, keeps the
        // header editable and writes no row.
        EXPECT_EQ(boxes.messages().back().style, forms::vbInformation);
        EXPECT_EQ(boxes.messages().back().title, kNueva);
        EXPECT_EQ(enabledButtons(g().tlb_cabecera), QStringLiteral("eliminar,aceptar,cancelar"));
        EXPECT_EQ(count(QStringLiteral("select count(*) from LNV_PES_TB_GUIAS_TRANSPORTE")), 0);
    }
    // The last refusal leaves focus on the rate combo, ready for the choice that follows.
    EXPECT_EQ(focused(), g().cbo_Alicuota);
    choose(g().cbo_Alicuota, QStringLiteral("4%"));
    EXPECT_EQ(aceptar(), QString());
    // Blanks around the number and the plant are not stored.
    EXPECT_EQ(storedGuide(QStringLiteral("G1")).section(QLatin1Char('|'), 1, 6),
              QStringLiteral("G1|15/05/2006|12|44|26|PLANTA"));
}

TEST_F(GuiaCabecera, EachCheckFocusesItsField)
{
    openGuias();
    nuevaGuia();
    click(g().tlb_cabecera, QStringLiteral("nuevo"));
    // With nothing typed the first check fails and puts focus on the number; each later press
    // moves focus to the next missing field.
    aceptar();
    EXPECT_EQ(focused(), g().txt_NroGuia);
    type(g().txt_NroGuia, QStringLiteral("G1"));
    aceptar();
    EXPECT_EQ(focused(), g().cbo_Puertos);
    choose(g().cbo_Puertos, QStringLiteral("RAWSON"));
    aceptar();
    EXPECT_EQ(focused(), g().cbo_localidades);
    choose(g().cbo_localidades, QStringLiteral("PUERTO MADRYN"));
    aceptar();
    EXPECT_EQ(focused(), g().txt_PlantaProcesadora);
}

TEST_F(GuiaCabecera, AProvinceNarrowsTheLocalitiesAndALocalitySelectsItsProvince)
{
    openGuias();
    nuevaGuia();
    click(g().tlb_cabecera, QStringLiteral("nuevo"));
    // Taken before any province narrows the list, so it counts every locality.
    const int all = g().cbo_localidades->ListCount();
    // Precondition: the whole list must be longer than the one province's list, or the narrowing
    // below could not be seen.
    ASSERT_GT(all, localitiesOf(26).size());

    // A locality picked from the whole list selects its province and narrows nothing.
    choose(g().cbo_localidades, QStringLiteral("MAR DEL PLATA"));
    EXPECT_EQ(g().cbo_provincias->Text(), QStringLiteral("BUENOS AIRES"));
    EXPECT_EQ(g().cbo_localidades->ListCount(), all);
    EXPECT_EQ(g().cbo_localidades->Text(), QStringLiteral("MAR DEL PLATA"));

    // A province replaces the list with its own localities, in the order localitiesOf returns, and
    // clears the selection.
    choose(g().cbo_provincias, QStringLiteral("CHUBUT"));
    EXPECT_EQ(items(g().cbo_localidades), localitiesOf(26));
    EXPECT_EQ(g().cbo_localidades->ListIndex(), -1);
    // Picking within the narrowed list keeps both the list and the province as they were.
    choose(g().cbo_localidades, QStringLiteral("PUERTO MADRYN"));
    EXPECT_EQ(g().cbo_provincias->Text(), QStringLiteral("CHUBUT"));
    EXPECT_EQ(items(g().cbo_localidades), localitiesOf(26));
}

TEST_F(GuiaCabecera, ANumberStoredInAnotherDeclarationIsRefusedAndTheHeaderStaysOpen)
{
    // A second declaration's number, of the same 23 characters as kNro, which is why the checks
    // below compare left(23).
    const QString otra = QStringLiteral("20123456786012320060400");
    insertDeclaration(otra, 2006, 4, QStringLiteral("123"), 20123456786LL);
    // The clashing guide belongs to that other declaration, so the uniqueness holds across
    // declarations.
    insertGuide({.nroDJ = otra, .nro = QStringLiteral("G-7")});
    openGuias();
    nuevaGuia();
    // The number typed in lower case still clashes, since it is stored in capitals.
    fillHeader(QStringLiteral("g-7"));
    EXPECT_EQ(aceptar(), QStringLiteral("Ya existe una Guía de tránsito con el número ingresado"));
    // A duplicate is refused with an exclamation box, unlike the information boxes of missing
    // fields.
    EXPECT_EQ(boxes.messages().back().style, forms::vbExclamation);
    EXPECT_EQ(boxes.messages().back().title, kNueva);
    EXPECT_EQ(enabledButtons(g().tlb_cabecera), QStringLiteral("eliminar,aceptar,cancelar"));
    EXPECT_EQ(focused(), g().txt_NroGuia);
    EXPECT_FALSE(g().SSTab1->TabEnabled(frmEditarGuias::TabDetalle));
    // The clashing row still belongs to the other declaration; nothing of this header overwrote
    // it.
    EXPECT_EQ(storedGuide(QStringLiteral("G-7")).left(23), otra);

    // Corrected, the same header goes in as a new guide.
    type(g().txt_NroGuia, QStringLiteral("g-8"));
    EXPECT_EQ(aceptar(), QString());
    EXPECT_EQ(storedGuide(QStringLiteral("G-8")).left(23), kNro);
    EXPECT_TRUE(g().SSTab1->TabEnabled(frmEditarGuias::TabDetalle));
}

// A run of quotes in the number and the plant is stored as typed, and the
// update finds the guide by that number.
TEST_F(GuiaCabecera, ARunOfQuotesInTheNumberAndThePlantIsStoredAsTyped)
{
    openGuias();
    nuevaGuia();
    // The quotes go in as typed; only the letters turn to capitals.
    fillHeader(QStringLiteral("g''1'"), QStringLiteral("la ''costa'''"));
    EXPECT_EQ(aceptar(), QString());
    const QString nro = QStringLiteral("G''1'");
    EXPECT_EQ(storedGuide(nro).section(QLatin1Char('|'), 1, 1), nro);
    EXPECT_EQ(storedGuide(nro).section(QLatin1Char('|'), 6, 6), QStringLiteral("LA ''COSTA'''"));

    // The update has to find the row by the quoted number, and it changes only the plant.
    click(g().tlb_cabecera, QStringLiteral("modificar"));
    type(g().txt_PlantaProcesadora, QStringLiteral("o''neill"));
    EXPECT_EQ(aceptar(), QString());
    EXPECT_EQ(storedGuide(nro).section(QLatin1Char('|'), 6, 6), QStringLiteral("O''NEILL"));
}

// Only a uniqueness violation is a duplicate: a database another instance
// holds, a read-only file or disk, says what happened, stores nothing and keeps
// the header open as typed.
TEST_F(GuiaCabecera, AnInsertTheDatabaseCannotTakeSaysWhyAndKeepsTheHeaderOpen)
{
    using testsupport::UnwritableDatabase;
    openGuias();
    nuevaGuia();
    fillHeader(QStringLiteral("g-9"));
    const QString guias = QStringLiteral("select count(*) from LNV_PES_TB_GUIAS_TRANSPORTE");
    // Each kind of unwritable place is tried against the same filled header; place lives for one
    // pass only, and the save after the loop expects writing to work again.
    for (UnwritableDatabase::Kind kind : UnwritableDatabase::kinds) {
        SCOPED_TRACE(int(kind));
        UnwritableDatabase place(kind, db.folder());
        // GTEST_SKIP ends the whole test, not only this pass.
        if (!place.ok()) GTEST_SKIP() << "this system cannot make a file read-only";
        // The text shown is the place's own Message(), titled with the application title rather
        // than the editor caption.
        EXPECT_EQ(aceptar(), place.Message());
        EXPECT_EQ(boxes.messages().back().title, QStringLiteral("Sistema Caladero Ley 7351"));
        EXPECT_EQ(enabledButtons(g().tlb_cabecera), QStringLiteral("eliminar,aceptar,cancelar"));
        EXPECT_FALSE(g().SSTab1->TabEnabled(frmEditarGuias::TabDetalle));
        EXPECT_EQ(g().txt_NroGuia->text(), QStringLiteral("G-9"));
    }
    // No pass of the loop left a row behind.
    EXPECT_EQ(count(guias), 0);
    EXPECT_EQ(aceptar(), QString());
    EXPECT_EQ(storedGuide(QStringLiteral("G-9")).left(23), kNro);
    EXPECT_TRUE(g().SSTab1->TabEnabled(frmEditarGuias::TabDetalle));
}

TEST_F(GuiaCabecera, AStoredGuideOpensWithItsValuesAndOnlyModificar)
{
    insertGuide({.nro = QStringLiteral("G5"),
                 .fecha = QStringLiteral("2006-05-03"),
                 .puerto = 12,
                 .localidad = 3,
                 .provincia = 6,
                 .planta = QStringLiteral("FRIGORIFICO"),
                 .cajones = 12,
                 .kilos = 340.5,
                 .total = 704.93,
                 .valor = 28.2});
    openGuias();
    // The stored ids are expected back as the combos' texts and the amounts in the locale's
    // format.
    modificarGuia();
    EXPECT_EQ(g().Caption(), kModificar);
    EXPECT_EQ(g().txt_NroGuia->text(), QStringLiteral("G5"));
    EXPECT_FALSE(g().txt_NroGuia->isEnabled());
    EXPECT_EQ(g().dtp_FechaG->Date(), QDate(2006, 5, 3));
    EXPECT_EQ(g().cbo_Puertos->Text(), QStringLiteral("RAWSON"));
    EXPECT_EQ(g().cbo_localidades->Text(), QStringLiteral("MAR DEL PLATA"));
    EXPECT_EQ(g().cbo_provincias->Text(), QStringLiteral("BUENOS AIRES"));
    EXPECT_EQ(g().txt_PlantaProcesadora->text(), QStringLiteral("FRIGORIFICO"));
    EXPECT_EQ(shown(g().txt_CajonesTotales), QStringLiteral("12,00"));
    EXPECT_EQ(shown(g().txt_KilosTotales), QStringLiteral("340,50"));
    EXPECT_EQ(shown(g().txt_TotalGral), QStringLiteral("704,93"));
    EXPECT_EQ(shown(g().txt_Depositado), QStringLiteral("28,20")) << "the stored deposit, not one computed again";
    EXPECT_EQ(g().cbo_Alicuota->Text(), QStringLiteral("4%"));
    EXPECT_TRUE(g().SSTab1->TabEnabled(frmEditarGuias::TabDetalle));
    EXPECT_EQ(enabledButtons(g().tlb_cabecera), QStringLiteral("modificar,eliminar"));
    // Opening a stored guide asks nothing, not even about values it cannot match.
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(GuiaCabecera, AGuideDatedAfterTodayOpensAsStoredAndANewOneStopsAtToday)
{
    // The guide's date lies after the fixture's today, the latest a new guide may take.
    insertGuide({.nro = QStringLiteral("G5"), .fecha = QStringLiteral("2006-05-20")});
    openGuias();
    modificarGuia();
    // A stored date past that limit is shown as stored, with no message.
    EXPECT_EQ(g().dtp_FechaG->Date(), QDate(2006, 5, 20));
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(QStringLiteral(" | ")).toStdString();
    // "nuevo" on the declaration's guides toolbar reuses the same editor and resets both the limit
    // and the date to today.
    click(ed().tlb_guias, QStringLiteral("nuevo"));
    EXPECT_EQ(g().dtp_FechaG->MaxDate(), QDate(2006, 5, 15));
    EXPECT_EQ(g().dtp_FechaG->Date(), QDate(2006, 5, 15));
}

TEST_F(GuiaCabecera, ARateThatMatchesNoItemIsLeftUnselectedAndAskedFor)
{
    // Rate 3 matches no entry of the rate combo.
    insertGuide({.nro = QStringLiteral("G5"), .alicuota = 3});
    openGuias();
    modificarGuia();
    EXPECT_EQ(g().cbo_Alicuota->ListIndex(), -1);
    click(g().tlb_cabecera, QStringLiteral("modificar"));
    // A later save therefore fails the rate check, as if no rate had been chosen.
    EXPECT_EQ(aceptar(), QStringLiteral("Seleccione la alícuota consignada en la Guía de Tránsito"));
}

TEST_F(GuiaCabecera, AnotherOperationKeepsWhatItDoesNotSet)
{
    insertGuide({.nro = QStringLiteral("G5"), .planta = QStringLiteral("FRIGORIFICO")});
    openGuias();
    // The address of the editor opened for G5, compared after "nuevo" to show the same window is
    // reused.
    frmEditarGuias* first = &modificarGuia();
    click(ed().tlb_guias, QStringLiteral("nuevo"));
    EXPECT_EQ(&g(), first) << "one guide editor";
    EXPECT_EQ(MDIPrincipal::Instance().mdiArea()->activeSubWindow(), g().subWindow());
    EXPECT_EQ(g().Caption(), kNueva);
    // isEnabledTo ignores the locked frame, so this only shows the number field is editable again
    // for a new guide.
    EXPECT_TRUE(g().txt_NroGuia->isEnabledTo(g().frm_cab));
    EXPECT_FALSE(g().SSTab1->TabEnabled(frmEditarGuias::TabDetalle));
    // A new guide starts with the previous guide's number and plant still on screen.
    EXPECT_EQ(g().txt_NroGuia->text(), QStringLiteral("G5"));
    EXPECT_EQ(g().txt_PlantaProcesadora->text(), QStringLiteral("FRIGORIFICO"));
    EXPECT_EQ(enabledButtons(g().tlb_cabecera), QStringLiteral("nuevo,eliminar"));
}

TEST_F(GuiaCabecera, ALocalityOutsideTheListAnEarlierProvinceLeftIsStillShown)
{
    insertGuide({.nro = QStringLiteral("G5"), .localidad = 3, .provincia = 6});
    openGuias();
    nuevaGuia();
    // Choosing a province and cancelling leaves the locality list narrowed to that province's
    // localities.
    click(g().tlb_cabecera, QStringLiteral("nuevo"));
    choose(g().cbo_provincias, QStringLiteral("CHUBUT"));
    click(g().tlb_cabecera, QStringLiteral("cancelar"));
    // Back on the declaration's guides tab, so modificarGuia opens the stored guide in the same
    // editor.
    ed().SSTab1->setTab(frmEditarDJ::TabGuias);
    modificarGuia();
    // The stored locality is shown even though the narrowed list does not hold it, together with
    // its own province.
    EXPECT_EQ(g().cbo_localidades->Text(), QStringLiteral("MAR DEL PLATA"));
    EXPECT_EQ(g().cbo_provincias->Text(), QStringLiteral("BUENOS AIRES"));
}

TEST_F(GuiaCabecera, CancelarLeavesTheEditedValuesOnScreenUnsaved)
{
    insertGuide({.nro = QStringLiteral("G5"), .planta = QStringLiteral("FRIGORIFICO")});
    openGuias();
    modificarGuia();
    click(g().tlb_cabecera, QStringLiteral("modificar"));
    type(g().txt_PlantaProcesadora, QStringLiteral("otra"));
    click(g().tlb_cabecera, QStringLiteral("cancelar"));
    // Cancelling locks the header again but leaves the typed text on screen; the stored plant is
    // unchanged.
    EXPECT_EQ(g().txt_PlantaProcesadora->text(), QStringLiteral("OTRA"));
    EXPECT_EQ(enabledButtons(g().tlb_cabecera), QStringLiteral("modificar,eliminar"));
    EXPECT_EQ(storedGuide(QStringLiteral("G5")).section(QLatin1Char('|'), 6, 6), QStringLiteral("FRIGORIFICO"));
}

TEST_F(GuiaCabecera, TheRateRecomputesTheDepositShownAndATypedDepositIsStored)
{
    insertGuide({.nro = QStringLiteral("G5"), .total = 1234.57, .valor = 0});
    insertGuideLine(QStringLiteral("G5"), 1, 1, 1, 1, 1234.57, 1234.57);
    openGuias();
    modificarGuia();
    click(g().tlb_cabecera, QStringLiteral("modificar"));
    // Choosing the rate recomputes the shown deposit from the stored total: 4% of 1234,57 is
    // 49,3828, shown as 49,38.
    choose(g().cbo_Alicuota, QStringLiteral("4%"));
    EXPECT_EQ(shown(g().txt_Depositado), QStringLiteral("49,38"));
    type(g().txt_Depositado, QStringLiteral("50,1"));
    EXPECT_EQ(aceptar(), QString());
    // The typed deposit overrides the computed one and is stored as 50.1, with a decimal point.
    EXPECT_EQ(storedGuide(QStringLiteral("G5")).section(QLatin1Char('|'), 11, 11), QStringLiteral("50.1"));
}

TEST_F(GuiaCabecera, OnlyTheNumberAndThePlantTakeCapitalsAndEnterChangesNothing)
{
    openGuias();
    nuevaGuia();
    // Non-ASCII letters are turned to capitals as well: ñandú becomes ÑANDÚ.
    fillHeader(QStringLiteral("g-1"), QStringLiteral("planta ñandú"));
    EXPECT_EQ(g().txt_PlantaProcesadora->text(), QStringLiteral("PLANTA ÑANDÚ"));
    type(g().txt_Depositado, QStringLiteral("12"));
    // Return on the number and keypad Enter on the plant; neither saves nor changes the fields or
    // buttons.
    QTest::keyClick(g().txt_NroGuia, Qt::Key_Return);
    QTest::keyClick(g().txt_PlantaProcesadora, Qt::Key_Enter);
    // Settle lets queued events run before the checks, so a deferred reaction to the keys would be
    // seen.
    testsupport::Settle();
    EXPECT_EQ(g().txt_NroGuia->text(), QStringLiteral("G-1"));
    EXPECT_EQ(enabledButtons(g().tlb_cabecera), QStringLiteral("eliminar,aceptar,cancelar"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from LNV_PES_TB_GUIAS_TRANSPORTE")), 0);
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(GuiaCabecera, OnlySalirClosesTheWindow)
{
    openGuias();
    nuevaGuia();
    // Closing the sub-window directly is ignored: the editor still exists and is shown.
    g().subWindow()->close();
    testsupport::Settle();
    ASSERT_NE(forms::Form::Existing<frmEditarGuias>(), nullptr);
    EXPECT_TRUE(g().isVisible());
    for (const char* key : {"aceptar", "cancelar"}) {
        // Neither aceptar nor cancelar on the main toolbar closes the editor.
        click(g().toolbar, QString::fromLatin1(key));
        ASSERT_NE(forms::Form::Existing<frmEditarGuias>(), nullptr) << key;
    }
    click(g().toolbar, QStringLiteral("salir"));
    // The editor is removed by a deferred delete, so posted deletions are flushed before Existing
    // is asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(forms::Form::Existing<frmEditarGuias>(), nullptr);
    EXPECT_EQ(count(QStringLiteral("select count(*) from LNV_PES_TB_GUIAS_TRANSPORTE")), 0);
}

// The deposit typed on a new guide is stored, also when the editor still
// shows the totals of the guide it was last opened on.
TEST_F(GuiaCabecera, ADepositTypedOnANewGuideIsStoredInAFreshOrAReusedEditor)
{
    struct Caso {
        const char* nombre;
        bool reusado;
    } casos[] = {{"fresh", false}, {"reused after G5", true}};
    insertGuide({.nro = QStringLiteral("G5"), .total = 1234.57, .valor = 49.38});
    insertGuideLine(QStringLiteral("G5"), 1, 1, 1, 1, 1234.57, 1234.57);
    openGuias();
    // Numbers start at G6 so neither pass clashes with G5 or with the other.
    int n = 6;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ed().SSTab1->setTab(2);
        if (c.reusado) {
            // The reused case first opens G5, so the editor still shows its total of 1.234,57 when
            // the new guide starts.
            modificarGuia();
            ASSERT_EQ(shown(g().txt_TotalGral), QStringLiteral("1.234,57"));
        }
        nuevaGuia();
        const QString nro = QStringLiteral("G%1").arg(n++);
        fillHeader(nro, QStringLiteral("PLANTA"));
        type(g().txt_Depositado, QStringLiteral("25"));
        EXPECT_EQ(aceptar(), QString());
        EXPECT_EQ(storedGuide(nro).section(QLatin1Char('|'), 11, 11), QStringLiteral("25"));
        // After the save the deposit box shows the typed value, not one computed from G5's total.
        EXPECT_EQ(shown(g().txt_Depositado), QStringLiteral("25,00"));
        click(g().toolbar, QStringLiteral("salir"));
        // Flushing the deferred delete makes each pass open the editor anew.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Another connection changed or deleted the guide after the editor read it:
// the header's save writes nothing, says why under the caption and shows
// the stored guide; saved again, it goes through.
TEST_F(GuiaCabecera, AHeaderSaveOvertakenByAnotherConnectionIsRefusedAndShowsTheStoredGuide)
{
    struct Caso {
        const char* otro;
        QString mensaje;
        QString planta;  // shown afterwards
        QDate fecha;
    } casos[] = {
        {"update LNV_PES_TB_GUIAS_TRANSPORTE set PGTR_FECHA = '2006-05-02'", Renglones::kCabeceraGuiaCambiada,
         QStringLiteral("FRIGORIFICO"), QDate(2006, 5, 2)},
        {"update LNV_PES_TB_GUIAS_TRANSPORTE set PGTR_PLANTAPROCESADORA = 'AJENA'", Renglones::kCabeceraGuiaCambiada,
         QStringLiteral("AJENA"), QDate(2006, 5, 3)},
        {"update LNV_PES_TB_GUIAS_TRANSPORTE set GLOC_ID = 1", Renglones::kCabeceraGuiaCambiada,
         QStringLiteral("FRIGORIFICO"), QDate(2006, 5, 3)},
        {"delete from LNV_PES_TB_GUIAS_TRANSPORTE", Renglones::kGuiaBorrada, QStringLiteral("NUEVA"), QDate()},
    };
    // A second connection with the same connection string, so the changes come from outside the
    // editor's own connection.
    ado::Connection otra;
    otra.Open(de1::conn().ConnectionString());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.otro);
        // Each case starts from a single freshly inserted G5.
        exec(QStringLiteral("delete from LNV_PES_TB_GUIAS_TRANSPORTE"));
        insertGuide({.nro = QStringLiteral("G5"),
                     .fecha = QStringLiteral("2006-05-03"),
                     .localidad = 3,
                     .provincia = 6,
                     .planta = QStringLiteral("FRIGORIFICO")});
        openGuias();
        modificarGuia();
        click(g().tlb_cabecera, QStringLiteral("modificar"));
        type(g().txt_PlantaProcesadora, QStringLiteral("nueva"));
        // The outside change comes after the editor read the guide and after the clerk typed.
        otra.Execute(QString::fromLatin1(c.otro));
        // Snapshot of the row before the save; empty for the deletion case.
        const QString antes = storedGuide(QStringLiteral("G5"));
        boxes.clear();
        click(g().tlb_cabecera, QStringLiteral("aceptar"));
        ASSERT_EQ(boxes.messages().size(), 1u);
        EXPECT_EQ(boxes.messages()[0].prompt, c.mensaje);
        EXPECT_EQ(boxes.messages()[0].title, kModificar);
        EXPECT_EQ(storedGuide(QStringLiteral("G5")), antes);
        // The stored plant replaces the typed one, except after a deletion, where the typed NUEVA
        // stays.
        EXPECT_EQ(g().txt_PlantaProcesadora->text(), c.planta);
        // A deleted guide has nothing more to show or save, so the case stops here.
        if (antes.isEmpty()) continue;
        EXPECT_EQ(g().dtp_FechaG->Date(), c.fecha);
        EXPECT_EQ(enabledButtons(g().tlb_cabecera), QStringLiteral("modificar,eliminar")) << "locked, as stored";
        // A second edit starts from the stored guide, so its save meets no conflict.
        click(g().tlb_cabecera, QStringLiteral("modificar"));
        type(g().txt_PlantaProcesadora, QStringLiteral("nueva"));
        EXPECT_EQ(aceptar(), QString());
        EXPECT_EQ(storedGuide(QStringLiteral("G5")).section(QLatin1Char('|'), 6, 6), QStringLiteral("NUEVA"));
    }
}

// The guide reaches the editor as the grid's texts, in the locale's
// number format; saving it unchanged must store the very amounts.
void GuiaCabecera::expectAmountsSurviveModificar(const QString& credito)
{
    // Amounts with decimals, and some of over a thousand, so the grouping separator and decimal
    // mark of the grid's texts both matter.
    insertGuide({.nro = QStringLiteral("G5"), .cajones = 1012.5, .kilos = 1340.25, .total = 1234.57, .valor = 49.38});
    insertGuideLine(QStringLiteral("G5"), 1, 1, 1012.5, 1340.25, 0.9211, 1234.57);
    const QString before = storedGuide(QStringLiteral("G5"));
    openGuias();
    // The credit the declaration shows, 24,69, equals half of the stored deposit 49,38.
    EXPECT_EQ(shown(ed().nroAfavorL7351), credito);
    modificarGuia();
    click(g().tlb_cabecera, QStringLiteral("modificar"));
    EXPECT_EQ(aceptar(), QString());
    // Saving unchanged must write the same row, so the texts read back in the locale's format give
    // the very amounts stored.
    EXPECT_EQ(storedGuide(QStringLiteral("G5")), before);
}

TEST_F(GuiaCabecera, AStoredGuideSavedUnchangedKeepsItsAmounts)
{
    expectAmountsSurviveModificar(QStringLiteral("24,69"));
}

TEST_F(GuiaCabecera, CLocale_AStoredGuideSavedUnchangedKeepsItsAmounts)
{
    // SKIP_UNLESS_C_LOCALE skips this test unless it runs in the C locale, where amounts show a
    // decimal point.
    SKIP_UNLESS_C_LOCALE();
    expectAmountsSurviveModificar(QStringLiteral("24.69"));
}

TEST(GuiaCabeceraUnderC, TheCLocaleCasesPassInAChildProcess)
{
    // Runs the CLocale_ tests in a child process and expects them to pass, keeping their locale
    // apart from this process.
    testsupport::ExpectPassesUnderC(QStringLiteral("GuiaCabecera.CLocale_*"));
}

TEST_F(GuiaCabecera, TheEditorLiesInsideASmallMainWindowAndScrolls)
{
    MDIPrincipal& main = MDIPrincipal::Instance();
    main.showNormal();
    // A main window of 640 by 420, smaller than the editor's natural size.
    main.resize(640, 420);
    testsupport::Settle();
    openGuias();
    nuevaGuia();
    const QRect area = main.mdiArea()->viewport()->rect();
    // The editor's sub-window must lie wholly inside the MDI viewport.
    EXPECT_TRUE(area.contains(g().subWindow()->geometry()));
    // The editor keeps at least its minimum height and is scrolled rather than shrunk.
    EXPECT_GE(g().height(), g().minimumSizeHint().height()) << "scrolled, never squeezed";
    testsupport::Screenshot(&main, QStringLiteral("guia-en-ventana-chica"));
}

}  // namespace
