// The "Guías de Tránsito" tab of the declaration editor: the guides listed,
// their deposited total and the credit, deletion with its two questions,
// and the reload when the guide editor hands the focus back.
#include "guias_fixture.h"

#include "core/controls/ctlNumero.h"
#include "core/de1.h"
#include "declarations/Renglones.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/TabbedDialog.h"
#include "platform/forms/Toolbar.h"
#include "ui/MDIPrincipal.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace guiastest;

namespace {

// Fixture for the guides tab, adding two counts the tests compare: the rows the grid loaded and
// the guides stored in the table.
class GuiasTab : public GuiasTest {
protected:
    // Counts what the tab's grid holds, which changes only when the tab reloads; the stored table
    // can differ from it.
    int rows() const { return m_ed->grilla_guias->model()->rowCount(); }
    // Counts every stored guide, whatever declaration it belongs to.
    long guides() const { return count(QStringLiteral("select count(*) from LNV_PES_TB_GUIAS_TRANSPORTE")); }
};

TEST_F(GuiasTab, TheCreditIsHalfTheDepositsRoundedToTheEvenCent)
{
    // Each case gives the deposits of the guides to insert, the total and credit as the tab shows
    // them (comma decimals), and the keys of the enabled guide buttons joined by commas.
    struct Case {
        std::vector<double> depositos;
        const char* total;
        const char* credito;
        const char* botones;
    };
    // Worked numbers: 100.00 + 50.25 = 150.25, half is 75.125, shown as 75,12; 0.75 gives 0.375,
    // shown as 0,38. With no guides only "nuevo" is enabled.
    const Case cases[] = {
        {{}, "0,00", "0,00", "nuevo"},
        {{100.00, 50.25}, "150,25", "75,12", "nuevo,modificar,eliminar"},  // 75.125 to the even cent
        {{10.00, 5.00}, "15,00", "7,50", "nuevo,modificar,eliminar"},
        {{0.75}, "0,75", "0,38", "nuevo,modificar,eliminar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        // Each case starts from an empty guides table.
        de1::conn().Execute(QStringLiteral("delete from LNV_PES_TB_GUIAS_TRANSPORTE"));
        int i = 0;
        // The pre-increment numbers the guides G1, G2 and so on, so their numbers are distinct.
        for (double d : c.depositos) insertGuide({.nro = QStringLiteral("G%1").arg(++i), .valor = d});
        // Another declaration's guide counts for nothing here.
        insertDeclaration(QStringLiteral("20123456786012320060400"), 2006, 4, QStringLiteral("123"), 20123456786LL);
        // Its 999 would show in the total if the tab summed every guide rather than those of the
        // open declaration.
        insertGuide({.nroDJ = QStringLiteral("20123456786012320060400"), .nro = QStringLiteral("OTRA"), .valor = 999});
        openGuias();
        // The grid has one row per deposit, so the other declaration's guide is not listed either.
        EXPECT_EQ(rows(), int(c.depositos.size()));
        EXPECT_EQ(shown(ed().nroTotalDepGuias), QString::fromLatin1(c.total));
        EXPECT_EQ(shown(ed().nroAfavorL7351), QString::fromLatin1(c.credito));
        EXPECT_EQ(enabledButtons(ed().tlb_guias), QString::fromLatin1(c.botones));
        EXPECT_TRUE(ed().grilla_guias->isEnabled());
        if (c.depositos.size() == 2) testsupport::Screenshot(ed().subWindow(), QStringLiteral("editor-guias"));
        // The editor is closed, and deferred deletions are flushed, so the next case opens a new
        // editor with nothing left over from this one.
        click(ed().toolbar, QStringLiteral("salir"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Removes the guides and the extra declaration, so the next case can insert the same
        // declaration again.
        de1::conn().Execute(QStringLiteral("delete from LNV_PES_TB_GUIAS_TRANSPORTE"));
        de1::conn().Execute(
            QStringLiteral("delete from LNV_PES_TB_CAB_DDJJ7351 where PCDJ_NRO = '20123456786012320060400'"));
    }
    // Message boxes are collected across every case, and none of them may show any.
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(GuiasTab, TheGridShowsTheGuidesUnderTheirCaptions)
{
    insertGuide({.nro = QStringLiteral("0012 A"), .cajones = 120, .kilos = 1400, .total = 1544, .valor = 61.76});
    openGuias();
    forms::DataGrid* grid = ed().grilla_guias;
    QStringList shownCaptions;
    // Only columns with a positive width count as shown; zero-width columns still take an index,
    // which is why the texts below skip indexes.
    for (int c = 0; c < grid->ColumnCount(); ++c)
        if (grid->Columns(c).Width() > 0) shownCaptions << grid->Columns(c).Caption();
    EXPECT_EQ(
        shownCaptions.join(QLatin1Char('|')),
        QStringLiteral(
            "Nro. Guia|Fecha|Puerto|Destino|Provincia|Planta Procesadora|Total Cajones|Total Kilos|Total|Alícuota|Depositado"));
    // Values not passed to insertGuide come from the fixture's defaults, such as the date, port
    // and province checked here.
    EXPECT_EQ(grid->Text(1), QStringLiteral("0012 A"));
    EXPECT_EQ(grid->Text(2), QStringLiteral("10/05/2006"));
    EXPECT_EQ(grid->Text(4), QStringLiteral("PUERTO MADRYN"));
    EXPECT_EQ(grid->Text(8), QStringLiteral("CHUBUT"));
    EXPECT_EQ(grid->Text(14), QStringLiteral("61,76"));
}

TEST_F(GuiasTab, DeletingAsksTwiceAndEitherNoKeepsTheGuide)
{
    // The apostrophe in the number tests how the delete handles quotes. The detail line must go
    // with the guide.
    insertGuide({.nro = QStringLiteral("O'HARA 1"), .valor = 40});
    insertGuideLine(QStringLiteral("O'HARA 1"), 1, 1, 10, 100, 1, 100);
    insertGuide({.nro = QStringLiteral("G2"), .fecha = QStringLiteral("2006-05-11"), .valor = 10});
    // Answers are queued and each message box takes the next one. guidesLeft is the stored count
    // expected after that attempt.
    struct Case {
        std::deque<int> answers;
        long guidesLeft;
    };
    // The cases run in order on one open tab. A No at either question deletes nothing. Only the
    // third case, Yes then Yes, deletes the selected guide.
    const Case cases[] = {
        {{forms::vbNo}, 2},
        {{forms::vbYes, forms::vbNo}, 2},
        {{forms::vbYes, forms::vbYes}, 1},
    };
    openGuias();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guidesLeft);
        boxes.clear();
        for (int a : c.answers) boxes.answer(a);
        click(ed().tlb_guias, QStringLiteral("eliminar"));
        const auto& answers = boxes;
        // The message count must equal the answers given, so a No to the first question means the
        // second is never asked.
        ASSERT_EQ(answers.messages().size(), c.answers.size());
        const char* questions[] = {
            "¿Está seguro que desea borrar la guía de tránsito seleccionada?",
            "Al borrar la guía, se borrará el detalle de la misma ¿Desea eliminarla de todos modos?"};
        for (size_t i = 0; i < c.answers.size(); ++i) {
            EXPECT_EQ(answers.messages()[i].prompt, QString::fromUtf8(questions[i]));
            // The style is the sum of the Yes/No buttons flag and the question icon flag.
            EXPECT_EQ(answers.messages()[i].style, forms::vbYesNo + forms::vbQuestion);
            EXPECT_EQ(answers.messages()[i].title, QStringLiteral("Borrar guía de tránsito"));
        }
        EXPECT_EQ(guides(), c.guidesLeft);
    }
    // The first row went, quote and lines included; the list and totals follow.
    EXPECT_EQ(storedGuide(QStringLiteral("O'HARA 1")), QString());
    EXPECT_EQ(count(QStringLiteral("select count(*) from LNV_PES_TB_GUIAS_DET")), 0);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(ed().grilla_guias->Text(1), QStringLiteral("G2"));
    // Only G2's 10 remains. Its credit is half of that, 5,00.
    EXPECT_EQ(shown(ed().nroTotalDepGuias), QStringLiteral("10,00"));
    EXPECT_EQ(shown(ed().nroAfavorL7351), QStringLiteral("5,00"));
}

// What another window did to the guide since the tab read it: a guide
// already deleted gets the documented refusal; one changed, or under a
// declaration deleted, is told apart and stays as stored. Either way the
// reload after the attempt shows what is stored.
TEST_F(GuiasTab, AGuideChangedOrDeletedElsewhereIsNotDeletedAndTheTabShowsWhatIsStored)
{
    // Each case gives the SQL run behind the tab's back, the third message with its style, and
    // what must be left stored and shown afterwards.
    struct Case {
        const char* what;
        const char* elsewhere;
        QString message;
        int style;
        long guidesLeft;
        const char* credit;
        const char* buttons;
    };
    // Deleted: every guide is gone, so the tab reloads empty. Changed: the value becomes 12, so
    // the reload shows one guide with a credit of 6,00.
    const Case cases[] = {
        {"deleted", "delete from LNV_PES_TB_GUIAS_TRANSPORTE",
         QStringLiteral("No se puede borrar la guía seleccionada"), forms::vbInformation, 0, "0,00", "nuevo"},
        {"changed", "update LNV_PES_TB_GUIAS_TRANSPORTE set PGTR_VALOR = 12", Renglones::kGuiaCambiada,
         forms::vbExclamation, 1, "6,00", "nuevo,modificar,eliminar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        de1::conn().Execute(QStringLiteral("delete from LNV_PES_TB_GUIAS_TRANSPORTE"));
        insertGuide({.nro = QStringLiteral("G1"), .valor = 10});
        openGuias();
        // Runs after the tab has read the guide, so the tab holds a copy that no longer matches
        // what is stored.
        de1::conn().Execute(QString::fromLatin1(c.elsewhere));
        boxes.clear();
        // Two Yes answers get past both questions. The third message is the outcome of the attempt
        // itself.
        boxes.answer(forms::vbYes);
        boxes.answer(forms::vbYes);
        click(ed().tlb_guias, QStringLiteral("eliminar"));
        ASSERT_EQ(boxes.messages().size(), 3u);
        EXPECT_EQ(boxes.messages()[2].prompt, c.message);
        EXPECT_EQ(boxes.messages()[2].style, c.style);
        EXPECT_EQ(boxes.messages()[2].title, QStringLiteral("Borrar guía de tránsito"));
        EXPECT_EQ(guides(), c.guidesLeft);
        // The grid's rows equal the stored count, which shows that the tab reloaded after the
        // attempt.
        EXPECT_EQ(rows(), int(c.guidesLeft));
        EXPECT_EQ(shown(ed().nroAfavorL7351), QString::fromLatin1(c.credit));
        EXPECT_EQ(enabledButtons(ed().tlb_guias), QString::fromLatin1(c.buttons));
    }
}

TEST_F(GuiasTab, ComingBackFromTheGuideEditorShowsWhatItSaved)
{
    openGuias();
    // Opens the guide editor. The next check shows that it comes to the front.
    nuevaGuia();
    EXPECT_EQ(MDIPrincipal::Instance().mdiArea()->activeSubWindow(), g().subWindow());
    insertGuide({.nro = QStringLiteral("G1"), .valor = 30.5});  // as the guide editor would have stored it
    EXPECT_EQ(rows(), 0) << "no reload while the guide editor is in front";
    // Bringing the declaration editor back to the front triggers the reload. Settle lets the
    // queued events run first.
    MDIPrincipal::Instance().mdiArea()->setActiveSubWindow(ed().subWindow());
    testsupport::Settle();
    EXPECT_EQ(rows(), 1);
    // Half of the 30.5 deposited.
    EXPECT_EQ(shown(ed().nroAfavorL7351), QStringLiteral("15,25"));
    EXPECT_EQ(enabledButtons(ed().tlb_guias), QStringLiteral("nuevo,modificar,eliminar"));
}

TEST_F(GuiasTab, ANewDeclarationInTheOpenEditorCarriesNoCreditOfTheOneBefore)
{
    insertGuide({.nro = QStringLiteral("G1"), .valor = 30});
    openGuias();
    // Half of the 30 deposited, set before the editor switches to a new declaration.
    ASSERT_EQ(shown(ed().nroAfavorL7351), QStringLiteral("15,00"));
    open(1);  // "nuevo" on the list while the editor is open
    // The new declaration has no guides, so the credit, the total and the grid all start from
    // zero.
    EXPECT_EQ(shown(ed().nroAfavorL7351), QStringLiteral("0,00"));
    EXPECT_EQ(shown(ed().nroTotalDepGuias), QStringLiteral("0,00"));
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(enabledButtons(ed().tlb_guias), QStringLiteral("nuevo"));
}

}  // namespace
