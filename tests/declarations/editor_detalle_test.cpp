// The "Detalle" tab of the declaration editor, driven through its controls:
// the dock price in force, the lines' checks, numbering, insert, update and
// delete, the header totals and the tab rule.
#include "editor_fixture.h"
#include "support/LocaleRun.h"

#include "core/General.h"
#include "core/controls/ctlNumero.h"
#include "core/de1.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/TabbedDialog.h"
#include "platform/forms/Toolbar.h"
#include "platform/text/Text.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

using namespace editortest;

namespace {

// Species of the tests, beside the reference ones (which have no price here).
constexpr int kVarios = 901;  // several prices: the latest on or before the date is in force
// Its 0.80 price is in force from 2005-03-01 and its 0.90 price from 2006-05-02. May 2006
// therefore still uses the old price, and July uses the new one.
constexpr int kViejo = 902;   // an old price and one taking effect the day after
// Its only price starts on 2006-06-01, so a May declaration does not list it and a July one offers
// it at 3.00.
constexpr int kFuturo = 903;  // only a price not yet in force
// Has no price row at all. It is still offered, at 0, with the warning shown in red.
constexpr int kSinPrecio = 904;

// The combo is driven by these visible texts: choose() picks an item by its text, while offered()
// checks the item data against the codes above.
const QString kVariosTxt = QStringLiteral("ESPECIE VARIOS PRECIOS");
const QString kViejoTxt = QStringLiteral("ESPECIE PRECIO VIEJO");
const QString kFuturoTxt = QStringLiteral("ESPECIE SOLO FUTURO");
const QString kSinPrecioTxt = QStringLiteral("ESPECIE SIN PRECIO");

// Adds four species and their dock prices on top of what EditorTest sets up. Every test here works
// on the declaration numbered kNro.
class DetalleTest : public EditorTest {
protected:
    void SetUp() override
    {
        // The base setup runs first so that its database exists before the species and prices go
        // in.
        EditorTest::SetUp();
        insertSpecies(kVarios, kVariosTxt);
        insertSpecies(kViejo, kViejoTxt);
        insertSpecies(kFuturo, kFuturoTxt);
        insertSpecies(kSinPrecio, kSinPrecioTxt);
        // For May 2006 the first day is 2006-05-01, and the latest of these prices on or before it
        // is 1.50 "DISP A2". For July the latest is 2.00 "DISP A3".
        insertPrice(kVarios, 1.00, QStringLiteral("2006-01-01"), QStringLiteral("DISP A1"));
        insertPrice(kVarios, 1.50, QStringLiteral("2006-05-01"), QStringLiteral("DISP A2"));
        insertPrice(kVarios, 2.00, QStringLiteral("2006-07-01"), QStringLiteral("DISP A3"));
        insertPrice(kViejo, 0.80, QStringLiteral("2005-03-01"), QStringLiteral("DISP B1"));
        insertPrice(kViejo, 0.90, QStringLiteral("2006-05-02"), QStringLiteral("DISP B2"));
        insertPrice(kFuturo, 3.00, QStringLiteral("2006-06-01"), QStringLiteral("DISP C1"));
    }

    // The declaration of May 2006 at 2 %, opened from the list on its "Detalle" tab.
    void openDetalle(const QString& estado = QStringLiteral("N"), int mes = 5)
    {
        // A header is inserted only when none exists for kNro. Tests that insert their own header
        // first (with interest, lines or stale totals) keep it, and estado and mes are then
        // ignored.
        if (!count(QStringLiteral("select count(*) from LNV_PES_TB_CAB_DDJJ7351 where PCDJ_NRO = '%1'").arg(kNro)))
            insertDeclaration(kNro, 2006, mes, QStringLiteral("123"), 20123456786LL, estado, 2);
        // Opens the editor on the declaration's record, as a click on the list would.
        open(2, recordOf(kNro));
        // The tab is selected only when the tab rule has enabled it. Otherwise the editor stays on
        // the tab it opened on.
        if (ed().SSTab1->TabEnabled(frmEditarDJ::TabDetalle)) ed().SSTab1->setTab(frmEditarDJ::TabDetalle);
        testsupport::Settle();
    }

    // Counts the rows the grid shows, not what is stored. lines() reads the stored rows.
    int rows() const { return m_ed->grilla_detalle->model()->rowCount(); }
    void clickRow(int row) { clickCell(ed().grilla_detalle, row, 3); }
    // Looks for the species code in the item data of each combo entry, so the check works whatever
    // the entry's text is.
    bool offered(int especie) const
    {
        for (int i = 0; i < m_ed->cbo_Especies->ListCount(); ++i)
            if (m_ed->cbo_Especies->ItemData(i) == especie) return true;
        return false;
    }
    // A line as the user enters it; the amount is what the box computes.
    void addLine(const QString& especie, const QString& kg, const QString& precio)
    {
        // "nuevo" must come first: it loads the species list offered for a new line.
        click(ed().tlb_detalle, QStringLiteral("nuevo"));
        choose(ed().cbo_Especies, especie);
        // typeAndLeave lets each box's leave handling run, so the amount box computes the product.
        // The typed price replaces the dock price that came with the species.
        typeAndLeave(ed().txt_kg, kg);
        typeAndLeave(ed().txt_precio, precio);
        click(ed().tlb_detalle, QStringLiteral("aceptar"));
    }
    // The stored lines, in line-number order, as "number:species kgxprice=total". The numbers come
    // from QString::arg of doubles, so 15.0 reads "15" and 12.50 reads "12.5".
    QString lines() const
    {
        QStringList all;
        ado::Recordset rs;
        rs.Open(
            QStringLiteral("select PDDJ_NRO, PTES_ID, PDDJ_KG, PDDJ_PRECIO, PDDJ_TOTAL from LNV_PES_TB_DET_DDJJ7351 "
                           "where PCDJ_NRO = '%1' order by PDDJ_NRO")
                .arg(kNro),
            de1::conn());
        // Each column is read by position, following the select's column order.
        for (; !rs.Eof(); rs.MoveNext())
            all << QStringLiteral("%1:%2 %3x%4=%5")
                       .arg(rs(0).integer())
                       .arg(rs(1).integer())
                       .arg(rs(2).toDouble())
                       .arg(rs(3).toDouble())
                       .arg(rs(4).toDouble());
        // With no stored lines this is the empty string that the tests compare with QString().
        return all.join(QLatin1Char(' '));
    }
    QString totals() const
    {
        // Sales total, tax amount and total due, joined by the database itself. The expected
        // strings such as "625.0 12.5 13.6" are therefore in its point-decimal text, whatever the
        // locale.
        return text::CStr(scalar(QStringLiteral("select PCDJ_MTOVTAS || ' ' || PCDJ_IMPORTE || ' ' || PCDJ_TOTAL "
                                                "from LNV_PES_TB_CAB_DDJJ7351 where PCDJ_NRO = '%1'")
                                     .arg(kNro)));
    }
    // Keys of the enabled buttons 1 to 5, in toolbar order. Only "nuevo" shows with no lines,
    // "nuevo,modificar,eliminar" while browsing lines, and "aceptar,cancelar" while a line is
    // being entered.
    QString enabledButtons() const
    {
        QStringList on;
        for (int i = 1; i <= 5; ++i)
            if (m_ed->tlb_detalle->Buttons(i).Enabled()) on << m_ed->tlb_detalle->Buttons(i).Key();
        return on.join(QLatin1Char(','));
    }
};

// ---------------------------------------------------------------- price in force

TEST_F(DetalleTest, EachSpeciesIsOfferedWithTheDockPriceInForceOnTheFirstDayOfTheMonth)
{
    // The expected "price reference" text for each species in one declared month.
    struct Case {
        int mes;
        const char* varios;  // price shown, reference
        const char* viejo;
        const char* futuro;  // nullptr: not offered
    };
    // May and July show the effect of a price that starts on the day after the first of May, and
    // of a price that starts in June.
    for (const Case c : {Case{5, "1,5000 DISP A2", "0,8000 DISP B1", nullptr},
                         Case{7, "2,0000 DISP A3", "0,9000 DISP B2", "3,0000 DISP C1"}}) {
        SCOPED_TRACE(c.mes);
        // Deleting the headers makes openDetalle insert a fresh declaration for this case's month.
        // Without it, the May header would be found and kept.
        de1::conn().Execute(QStringLiteral("delete from LNV_PES_TB_CAB_DDJJ7351"));
        openDetalle(QStringLiteral("N"), c.mes);
        // "nuevo" fills the species list for the month, and choosing a species then puts its price
        // in force in the price box.
        click(ed().tlb_detalle, QStringLiteral("nuevo"));
        // Joins the price box text with the reference label, for example "1,5000 DISP A2".
        auto priceOf = [this](const QString& especie) {
            choose(ed().cbo_Especies, especie);
            return shown(ed().txt_precio) + QLatin1Char(' ') + ed().lbl_Precio->text();
        };
        EXPECT_EQ(priceOf(kVariosTxt), QString::fromLatin1(c.varios));
        // With a price found, the reference label keeps the application's usual text color. The
        // missing-price case below turns it red.
        EXPECT_EQ(ed().lbl_Precio->palette().color(QPalette::WindowText),
                  QApplication::palette().color(QPalette::ButtonText));
        EXPECT_EQ(priceOf(kViejoTxt), QString::fromLatin1(c.viejo));
        // kFuturo's only price starts on 2006-06-01, so it is listed for July and not for May.
        EXPECT_EQ(offered(kFuturo), c.futuro != nullptr);
        if (c.futuro) {
            EXPECT_EQ(priceOf(kFuturoTxt), QString::fromLatin1(c.futuro));
        }
        // No price row at all: offered at 0 with the warning in red.
        EXPECT_EQ(priceOf(kSinPrecioTxt), QStringLiteral("0,0000 No está cargado el Valor Banquina"));
        EXPECT_EQ(ed().lbl_Precio->palette().color(QPalette::WindowText), QColor(Qt::red));
        // Species 99 and 0 carry no reference.
        EXPECT_EQ(priceOf(QStringLiteral("Sin Pesca")), QStringLiteral("0,0000 "));
        EXPECT_EQ(priceOf(QStringLiteral("OTRAS ESPECIES")), QStringLiteral("0,0000 "));
        // The line is cancelled and the editor closed. Processing the deferred deletes removes the
        // closed editor before the next month opens another one.
        click(ed().tlb_detalle, QStringLiteral("cancelar"));
        click(ed().toolbar, QStringLiteral("salir"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A species with code 99 stays in the list only while it has no dock price row.
TEST_F(DetalleTest, Species99NeverTakesADockPriceAndLeavesTheListOnceItHasOne)
{
    openDetalle();
    EXPECT_TRUE(offered(99));
    // The price goes in after the editor loaded its list, so the list changes only when the
    // species are loaded again.
    insertPrice(99, 5.00, QStringLiteral("2006-01-01"), QStringLiteral("DISP X"));
    click(ed().tlb_detalle, QStringLiteral("nuevo"));
    click(ed().tlb_detalle, QStringLiteral("cancelar"));  // reloads the species
    // The species with prices stay in the list, so only code 99 was dropped.
    EXPECT_FALSE(offered(99));
    EXPECT_TRUE(offered(kVarios));
}

// ---------------------------------------------------------------- one line

TEST_F(DetalleTest, ALineNeedsASpeciesKilogramsAndAPrice)
{
    // numberFocus points at the numeric box that should hold the focus after the message. A null
    // pointer stands for the species combo.
    struct Case {
        const char* especie;  // nullptr: none chosen
        const char* kg;
        const char* precio;
        const char* message;
        ctlNumero* frmEditarDJ::*numberFocus;  // nullptr: the species combo
    };
    // The checks run as species, then kilograms, then price: each case is valid up to the field it
    // breaks. Both an empty value and a zero value are refused, for kilograms and for price alike.
    const Case cases[] = {
        {nullptr, "10", "1", "Seleccione la especie capturada", nullptr},
        {"ESPECIE SIN PRECIO", "", "1", "Ingrese los kilogramos capturados", &frmEditarDJ::txt_kg},
        {"ESPECIE SIN PRECIO", "0", "1", "Ingrese los kilogramos capturados", &frmEditarDJ::txt_kg},
        {"ESPECIE SIN PRECIO", "10", "", "Ingrese el precio por kilo", &frmEditarDJ::txt_precio},
        {"ESPECIE SIN PRECIO", "10", "0,0000", "Ingrese el precio por kilo", &frmEditarDJ::txt_precio},
    };
    openDetalle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        click(ed().tlb_detalle, QStringLiteral("nuevo"));
        if (c.especie) choose(ed().cbo_Especies, QString::fromUtf8(c.especie));
        // type() does not leave the box. The values as typed reach the accept check without any
        // leave-time processing.
        type(ed().txt_kg, QString::fromLatin1(c.kg));
        type(ed().txt_precio, QString::fromLatin1(c.precio));
        // Clearing the boxes first means only the messages of this accept are seen. The check
        // looks at the last of them.
        boxes.clear();
        click(ed().tlb_detalle, QStringLiteral("aceptar"));
        ASSERT_GE(boxes.messages().size(), 1u);
        EXPECT_EQ(boxes.messages().back().prompt, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes.messages().back().style, forms::vbInformation);
        EXPECT_EQ(boxes.messages().back().title, QStringLiteral("Modificar Declaración Jurada"));
        // Focus goes back to the field the message names, so the clerk can correct it there.
        EXPECT_EQ(focused(), c.numberFocus ? static_cast<QWidget*>(ed().*c.numberFocus) : ed().cbo_Especies);
        EXPECT_EQ(enabledButtons(), QStringLiteral("aceptar,cancelar")) << "still entering the line";
        EXPECT_EQ(lines(), QString());
        // Cancelling returns the section to browsing, so every case starts from "nuevo".
        click(ed().tlb_detalle, QStringLiteral("cancelar"));
    }
}

TEST_F(DetalleTest, AnAmountThatIsNotKilogramsTimesPriceIsQuestionedAndAlwaysStoredAsTheProduct)
{
    struct Case {
        const char* kg;
        const char* precio;
        const char* typedAmount;  // nullptr: the amount the box computed
        int answer;               // to the question, if one comes
        bool asked;
        const char* stored;  // empty: nothing stored
    };
    // 10 × 1,25 = 12,5 and 10 × 0,057 = 0,57 fit in cents, so no question comes. 10 × 1,2341 =
    // 12,341 has a third decimal, so it is asked: "No" stores 12.34, and "Yes" stores nothing so
    // the amount can be corrected. A typed 12 against 12,5 is asked too, and 12.5 is stored, not
    // 12.
    const Case cases[] = {
        {"10", "1,25", nullptr, forms::vbNo, false, "1:904 10x1.25=12.5"},
        {"10", "1,2341", nullptr, forms::vbNo, true, "1:904 10x1.2341=12.34"},
        {"10", "1,2341", nullptr, forms::vbYes, true, ""},
        {"10", "1,25", "12", forms::vbNo, true, "1:904 10x1.25=12.5"},
        {"10", "0,057", nullptr, forms::vbNo, false, "1:904 10x0.057=0.57"},
    };
    openDetalle();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kg) + " x " + c.precio + (c.typedAmount ? " typed " : "")
                     + (c.answer == forms::vbYes ? " yes" : ""));
        click(ed().tlb_detalle, QStringLiteral("nuevo"));
        choose(ed().cbo_Especies, kSinPrecioTxt);
        typeAndLeave(ed().txt_kg, QString::fromLatin1(c.kg));
        typeAndLeave(ed().txt_precio, QString::fromLatin1(c.precio));
        if (c.typedAmount) type(ed().txt_MtoTotal, QString::fromLatin1(c.typedAmount));
        boxes.clear();
        // Queues the answer the question box returns when it appears.
        if (c.asked) boxes.answer(c.answer);
        click(ed().tlb_detalle, QStringLiteral("aceptar"));
        if (c.asked) {
            ASSERT_EQ(boxes.messages().size(), 1u);
            EXPECT_EQ(boxes.messages()[0].prompt,
                      QStringLiteral(
                          "El Monto Total no coincide con el producto  Kg.Capturados * Precio\r\n¿Desea corregirlo?"));
            EXPECT_EQ(boxes.messages()[0].style, forms::vbYesNo + forms::vbInformation);
            EXPECT_EQ(boxes.messages()[0].title, QStringLiteral("Modificar Declaración Jurada"));
        } else {
            EXPECT_TRUE(boxes.messages().empty()) << prompts().join(QLatin1Char('|')).toStdString();
        }
        EXPECT_EQ(lines(), QString::fromLatin1(c.stored));
        // An empty expectation means the clerk chose to correct the amount. The editor then stays
        // in entry mode with the focus on the amount box.
        if (!*c.stored) {
            EXPECT_EQ(focused(), ed().txt_MtoTotal);
            EXPECT_EQ(enabledButtons(), QStringLiteral("aceptar,cancelar"));
            click(ed().tlb_detalle, QStringLiteral("cancelar"));
        } else {
            // Deleting the stored line leaves the declaration empty, so the next case's line is
            // numbered 1 again.
            click(ed().tlb_detalle, QStringLiteral("eliminar"));
            click(ed().tlb_detalle, QStringLiteral("aceptar"));
        }
        // If a line were left behind, the next case would start from a wrong state, so the test
        // stops here.
        ASSERT_EQ(lines(), QString());
    }
}

// ---------------------------------------------------------------- numbering and totals

TEST_F(DetalleTest, LinesAreNumberedFromTheHighestStoredPlusOne)
{
    openDetalle();
    EXPECT_EQ(rows(), 0);
    // An empty declaration can only start a new line, and its sales total shows as zero.
    EXPECT_EQ(enabledButtons(), QStringLiteral("nuevo"));
    EXPECT_EQ(shown(ed().txt_MtoGralVtas), QStringLiteral("0,00"));
    addLine(kVariosTxt, QStringLiteral("10"), QStringLiteral("1,5"));
    addLine(kViejoTxt, QStringLiteral("20"), QStringLiteral("0,8"));
    addLine(kSinPrecioTxt, QStringLiteral("1"), QStringLiteral("3"));
    // The numbers run 1, 2, 3, and the totals are 10 × 1,5 = 15, 20 × 0,8 = 16 and 1 × 3 = 3.
    EXPECT_EQ(lines(), QStringLiteral("1:901 10x1.5=15 2:902 20x0.8=16 3:904 1x3=3"));
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(enabledButtons(), QStringLiteral("nuevo,modificar,eliminar"));

    // The last line deleted: its number is given again.
    clickRow(2);
    EXPECT_EQ(ed().txt_renglon->text(), QStringLiteral("3"));
    click(ed().tlb_detalle, QStringLiteral("eliminar"));
    click(ed().tlb_detalle, QStringLiteral("aceptar"));
    addLine(kSinPrecioTxt, QStringLiteral("2"), QStringLiteral("3"));
    EXPECT_EQ(lines(), QStringLiteral("1:901 10x1.5=15 2:902 20x0.8=16 3:904 2x3=6"));

    // A line in the middle deleted: its number is not reused.
    clickRow(1);
    EXPECT_EQ(ed().cbo_Especies->Text(), kViejoTxt);
    click(ed().tlb_detalle, QStringLiteral("eliminar"));
    click(ed().tlb_detalle, QStringLiteral("aceptar"));
    addLine(kViejoTxt, QStringLiteral("5"), QStringLiteral("1"));
    EXPECT_EQ(lines(), QStringLiteral("1:901 10x1.5=15 3:904 2x3=6 4:902 5x1=5"));
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(QLatin1Char('|')).toStdString();
    // 15 + 6 + 5 = 26.
    EXPECT_EQ(shown(ed().txt_MtoGralVtas), QStringLiteral("26,00"));
    testsupport::Screenshot(ed().subWindow(), QStringLiteral("editor-detalle"));
}

// Sales total, tax amount (halves to even) and total due follow every
// change, in the header row and in the header's boxes.
TEST_F(DetalleTest, TheHeaderTotalsFollowInsertUpdateAndDeleteOfTheLastLine)
{
    // The header is inserted before openDetalle, so the interest set next is kept.
    insertDeclaration(kNro, 2006, 5, QStringLiteral("123"), 20123456786LL, QStringLiteral("N"), 2);
    de1::conn().Execute(QStringLiteral("update LNV_PES_TB_CAB_DDJJ7351 set PCDJ_INTERESES = 1.1"));
    openDetalle();
    addLine(kSinPrecioTxt, QStringLiteral("100"), QStringLiteral("6,25"));
    // 100 × 6,25 = 625. 2 % of 625 is 12.5, and the total due is 12.5 + 1.1 of interest = 13.6.
    EXPECT_EQ(totals(), QStringLiteral("625.0 12.5 13.6"));
    EXPECT_EQ(shown(ed().txt_TotalGralVtas) + QLatin1Char(' ') + shown(ed().txt_Importe) + QLatin1Char(' ')
                  + shown(ed().txt_TotalAdeudado),
              QStringLiteral("625,00 12,50 13,60"));

    // Modifies the line that is on screen, which is the only line.
    click(ed().tlb_detalle, QStringLiteral("modificar"));
    typeAndLeave(ed().txt_kg, QStringLiteral("1"));
    click(ed().tlb_detalle, QStringLiteral("aceptar"));
    EXPECT_EQ(lines(), QStringLiteral("1:904 1x6.25=6.25"));
    // With the tax rounded to 0.12, the total due is 0.12 + 1.1 = 1.22.
    EXPECT_EQ(totals(), QStringLiteral("6.25 0.12 1.22")) << "2 % of 6,25 is 0,125: the half goes to the even cent";
    EXPECT_EQ(shown(ed().txt_Importe), QStringLiteral("0,12"));

    click(ed().tlb_detalle, QStringLiteral("eliminar"));
    click(ed().tlb_detalle, QStringLiteral("aceptar"));
    // With no lines left, sales and tax are zero and only the 1.1 of interest is due.
    EXPECT_EQ(totals(), QStringLiteral("0.0 0.0 1.1"));
    EXPECT_EQ(shown(ed().txt_TotalGralVtas), QStringLiteral("0,00"));
    EXPECT_EQ(enabledButtons(), QStringLiteral("nuevo"));
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(QLatin1Char('|')).toStdString();
}

// Another instance holding the database past the wait: the line and the
// header totals stay as stored, the clerk is told, and what was typed stays
// on screen to be accepted again once the database is free.
TEST_F(DetalleTest, ASaveThatCannotGetTheDatabaseStoresNothingAndKeepsWhatWasTyped)
{
    insertDeclaration(kNro, 2006, 5, QStringLiteral("123"), 20123456786LL, QStringLiteral("N"), 2);
    openDetalle();
    addLine(kSinPrecioTxt, QStringLiteral("100"), QStringLiteral("6,25"));
    // Shortens the busy wait, so a save facing the locked database gives up quickly.
    de1::conn().setBusyTimeout(200);
    struct Row {
        const char* key;
        const char* kg;
        const char* linesAfter;
        const char* totalsAfter;
    };
    const Row rows[] = {
        {"nuevo", "10", "1:904 100x6.25=625 2:901 10x1.5=15", "640.0 12.8 12.8"},
        {"modificar", "3", "1:904 3x6.25=18.75 2:901 10x1.5=15", "33.75 0.68 0.68"},
        {"eliminar", nullptr, "2:901 10x1.5=15", "15.0 0.3 0.3"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        const QString linesBefore = lines(), totalsBefore = totals();
        const QString shownBefore = shown(ed().txt_TotalGralVtas);
        click(ed().tlb_detalle, QString::fromLatin1(r.key));
        if (QLatin1String(r.key) == QLatin1String("nuevo")) choose(ed().cbo_Especies, kVariosTxt);
        if (r.kg) typeAndLeave(ed().txt_kg, QString::fromLatin1(r.kg));
        const QString typed = shown(ed().txt_kg), renglon = ed().txt_renglon->text();

        // A second connection to the same database, with a transaction open, stands for the other
        // instance holding it.
        ado::Connection other;
        other.Open(General::BuildConnectionString(db.folder()));
        other.BeginTrans();
        boxes.clear();
        click(ed().tlb_detalle, QStringLiteral("aceptar"));
        // The save fails with exactly this one message.
        EXPECT_EQ(prompts(),
                  QStringList{QStringLiteral("Error -2147467259: La base de datos está en uso por otra ventana o "
                                             "programa. Espere un momento y vuelva a intentarlo.")});
        EXPECT_EQ(lines(), linesBefore);
        EXPECT_EQ(totals(), totalsBefore);
        // What was typed and the line number stay on screen, and the section stays in its mode.
        EXPECT_EQ(shown(ed().txt_kg), typed);
        EXPECT_EQ(ed().txt_renglon->text(), renglon);
        EXPECT_EQ(shown(ed().txt_TotalGralVtas), shownBefore);
        EXPECT_EQ(enabledButtons(), QStringLiteral("aceptar,cancelar")) << "still in its mode";

        // Once the other transaction ends, the same "aceptar" saves what is still on screen.
        other.RollbackTrans();
        boxes.clear();
        click(ed().tlb_detalle, QStringLiteral("aceptar"));
        EXPECT_TRUE(prompts().isEmpty()) << prompts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(lines(), QString::fromLatin1(r.linesAfter));
        EXPECT_EQ(totals(), QString::fromLatin1(r.totalsAfter));
    }
}

// A line keeps what it has stored unless the clerk changes it: a dock price
// of three decimals survives a change of the kilograms alone. The grid shows
// prices with two decimals, the price box with its four.
TEST_F(DetalleTest, ModifyingOnlyTheKilogramsKeepsTheStoredPrice)
{
    insertDeclaration(kNro, 2006, 5, QStringLiteral("123"), 20123456786LL, QStringLiteral("N"), 2);
    // The stored price 3.456 has three decimals, which differs from kVarios' May dock price of
    // 1.50.
    insertLine(kNro, 1, kVarios, 1000, 3.456, 3456);
    openDetalle();
    EXPECT_EQ(ed().grilla_detalle->Text(5), QStringLiteral("3,46"));
    EXPECT_EQ(shown(ed().txt_precio), QStringLiteral("3,4560"));
    click(ed().tlb_detalle, QStringLiteral("modificar"));
    EXPECT_FALSE(ed().cbo_Especies->isEnabled()) << "the species of a line never changes";
    // 1300,75 × 3,456 = 4495,392, so the stored total is 4495.39 and the price stays 3.456.
    typeAndLeave(ed().txt_kg, QStringLiteral("1300,75"));
    // 3,456 x 1300,75 has a third decimal: the amount question stays.
    boxes.answer(forms::vbNo);
    click(ed().tlb_detalle, QStringLiteral("aceptar"));
    EXPECT_EQ(prompts().size(), 1);
    EXPECT_EQ(lines(), QStringLiteral("1:901 1300.75x3.456=4495.39"));
    EXPECT_EQ(ed().grilla_detalle->Text(5), QStringLiteral("3,46"));
    EXPECT_EQ(shown(ed().txt_precio), QStringLiteral("3,4560"));
    // Accepted untouched, nothing of it changes.
    boxes.clear();
    // Accepting with nothing changed asks again, because 4495.39 still differs from the product
    // 4495,392. A "No" stores the same values.
    click(ed().tlb_detalle, QStringLiteral("modificar"));
    boxes.answer(forms::vbNo);
    click(ed().tlb_detalle, QStringLiteral("aceptar"));
    EXPECT_EQ(lines(), QStringLiteral("1:901 1300.75x3.456=4495.39"));
}

// The header totals a line moves come from what is stored: a rate picked on
// screen and not saved, or totals another window made stale, are not used.
TEST_F(DetalleTest, ALineRecomputesTheHeaderFromTheStoredRateNotTheScreen)
{
    insertDeclaration(kNro, 2006, 5, QStringLiteral("123"), 20123456786LL, QStringLiteral("N"), 2);
    // Stale totals (500, 10, 11) and an interest of 1 are stored before the editor opens.
    exec(QStringLiteral("update LNV_PES_TB_CAB_DDJJ7351 set PCDJ_INTERESES = 1, PCDJ_MTOVTAS = 500, "
                        "PCDJ_IMPORTE = 10, PCDJ_TOTAL = 11"));
    openDetalle();
    ed().SSTab1->setTab(frmEditarDJ::TabCabecera);
    click(ed().tlb_cabecera, QStringLiteral("modificar"));
    // The 4 % rate is picked on screen and then cancelled, so 2 % stays stored.
    choose(ed().cbo_Alicuota, QStringLiteral("4%"));
    click(ed().tlb_cabecera, QStringLiteral("cancelar"));
    ed().SSTab1->setTab(frmEditarDJ::TabDetalle);
    testsupport::Settle();
    addLine(kVariosTxt, QStringLiteral("10"), QStringLiteral("1,5"));
    // 10 × 1,5 = 15 at the stored 2 % gives 0.3, plus 1 of interest gives 1.3. Neither the stale
    // 500 of sales nor the 4 % on screen enters the result.
    EXPECT_EQ(totals(), QStringLiteral("15.0 0.3 1.3"));
    EXPECT_EQ(shown(ed().txt_Importe), QStringLiteral("0,30"));
    EXPECT_EQ(shown(ed().txt_TotalAdeudado), QStringLiteral("1,30"));
}

TEST_F(DetalleTest, CancelarPutsBackTheStoredLineAndWritesNothing)
{
    insertDeclaration(kNro, 2006, 5, QStringLiteral("123"), 20123456786LL, QStringLiteral("N"), 2);
    insertLine(kNro, 1, kVarios, 10, 1.5, 15);
    insertLine(kNro, 2, kViejo, 20, 0.8, 16);
    openDetalle();
    clickRow(1);
    click(ed().tlb_detalle, QStringLiteral("modificar"));
    typeAndLeave(ed().txt_kg, QStringLiteral("999"));
    click(ed().tlb_detalle, QStringLiteral("cancelar"));
    EXPECT_EQ(ed().txt_renglon->text(), QStringLiteral("2"));
    EXPECT_EQ(shown(ed().txt_kg), QStringLiteral("20,00"));
    EXPECT_EQ(ed().cbo_Especies->Text(), kViejoTxt);
    EXPECT_EQ(enabledButtons(), QStringLiteral("nuevo,modificar,eliminar"));

    // A delete that is cancelled leaves both lines stored.
    click(ed().tlb_detalle, QStringLiteral("eliminar"));
    click(ed().tlb_detalle, QStringLiteral("cancelar"));
    EXPECT_EQ(lines(), QStringLiteral("1:901 10x1.5=15 2:902 20x0.8=16"));

    // A cancelled new line shows the first line again.
    click(ed().tlb_detalle, QStringLiteral("nuevo"));
    // A new line has no number on screen until it is accepted.
    EXPECT_EQ(ed().txt_renglon->text(), QString());
    click(ed().tlb_detalle, QStringLiteral("cancelar"));
    EXPECT_EQ(ed().txt_renglon->text(), QStringLiteral("1"));
    EXPECT_EQ(ed().cbo_Especies->Text(), kVariosTxt);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(QLatin1Char('|')).toStdString();
}

// With no stored line to show again, cancelling a new line clears the combo, the boxes and the
// reference label.
TEST_F(DetalleTest, CancelarOfANewLineWithoutLinesEmptiesTheFields)
{
    openDetalle();
    click(ed().tlb_detalle, QStringLiteral("nuevo"));
    choose(ed().cbo_Especies, kVariosTxt);
    typeAndLeave(ed().txt_kg, QStringLiteral("5"));
    click(ed().tlb_detalle, QStringLiteral("cancelar"));
    EXPECT_EQ(ed().cbo_Especies->ListIndex(), -1);
    EXPECT_EQ(shown(ed().txt_kg) + shown(ed().txt_precio) + ed().lbl_Precio->text(), QString());
    EXPECT_EQ(enabledButtons(), QStringLiteral("nuevo"));
}

// ---------------------------------------------------------------- one line per species

TEST_F(DetalleTest, NuevoOffersOnlySpeciesWithoutALine)
{
    openDetalle();
    // The list size and the code of its last item are taken before any line exists, then the
    // editor is closed so the lines can be stored beneath it.
    const int all = ed().cbo_Especies->ListCount();
    const int last = ed().cbo_Especies->ItemData(all - 1);
    click(ed().toolbar, QStringLiteral("salir"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    insertLine(kNro, 1, kVarios, 1, 1.5, 1.5);
    insertLine(kNro, 2, last, 1, 1, 1);

    openDetalle();
    click(ed().tlb_detalle, QStringLiteral("nuevo"));
    EXPECT_FALSE(offered(kVarios));
    EXPECT_FALSE(offered(last)) << "the last item of the list too";
    // Exactly the two species that have lines are missing from the list.
    EXPECT_EQ(ed().cbo_Especies->ListCount(), all - 2);
    click(ed().tlb_detalle, QStringLiteral("cancelar"));
    // After cancelling, the full list is back, as browsing lines needs.
    EXPECT_EQ(ed().cbo_Especies->ListCount(), all);

    addLine(kViejoTxt, QStringLiteral("1"), QStringLiteral("0,8"));
    EXPECT_EQ(ed().cbo_Especies->ListCount(), all) << "after the insert the whole list is back";
}

// A species another window gave a line since this one read the lines: the
// refusal names it under the editor's caption, as every "Ya existe" does,
// and the section shows the stored lines, browsing.
TEST_F(DetalleTest, ASecondLineOfOneSpeciesIsRefusedUnderTheEditorsCaption)
{
    // The line is stored after the editor read the lines, so the editor does not know of it.
    openDetalle();
    insertLine(kNro, 1, kVarios, 1, 1.5, 1.5);  // as another window would have stored it
    boxes.clear();
    addLine(kVariosTxt, QStringLiteral("10"), QStringLiteral("1,5"));
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.messages()[0].prompt,
              QStringLiteral("Ya existe un renglón de la especie ESPECIE VARIOS PRECIOS en la declaración jurada. Se "
                             "muestran los datos guardados."));
    // The refusal's title is the editor's caption, not the "Modificar Declaración Jurada" title of
    // the field checks.
    EXPECT_EQ(boxes.messages()[0].title, ed().Caption());
    // The refused line is not stored, and the grid shows the one stored line while browsing.
    EXPECT_EQ(lines(), QStringLiteral("1:901 1x1.5=1.5"));
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(enabledButtons(), QStringLiteral("nuevo,modificar,eliminar"));
}

// ---------------------------------------------------------------- the tab rule

TEST_F(DetalleTest, TheLinesTabIsClosedForAStateWithoutSalesWhileThereAreNoLines)
{
    struct Case {
        const char* id;
        bool withoutLinesOpen;
    };
    // Without lines only "N" opens the tab. With lines every state opens it.
    const Case cases[] = {{"N", true}, {"S", false}, {"M", false}, {"D", false}, {"R", false}, {"V", false}};
    for (const Case& c : cases) {
        for (bool withLines : {false, true}) {
            SCOPED_TRACE(std::string(c.id) + (withLines ? " with lines" : " without lines"));
            // Deleting the headers lets each combination start from a freshly inserted header with
            // its own state.
            de1::conn().Execute(QStringLiteral("delete from LNV_PES_TB_CAB_DDJJ7351"));
            insertDeclaration(kNro, 2006, 5, QStringLiteral("123"), 20123456786LL, QString::fromLatin1(c.id), 2);
            if (withLines) insertLine(kNro, 1, kVarios, 1, 1.5, 1.5);
            open(2, recordOf(kNro));
            // The rule is read as the editor opens, before any tab is chosen.
            EXPECT_EQ(ed().SSTab1->TabEnabled(frmEditarDJ::TabDetalle), withLines || c.withoutLinesOpen);
            click(ed().toolbar, QStringLiteral("salir"));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

TEST_F(DetalleTest, DeletingTheLastLineOfAStateWithoutSalesClosesTheTabAtOnce)
{
    // State "D" with one line: the tab is open while that line exists.
    insertDeclaration(kNro, 2006, 5, QStringLiteral("123"), 20123456786LL, QStringLiteral("D"), 2);
    insertLine(kNro, 1, kVarios, 1, 1.5, 1.5);
    openDetalle();
    // Tab 1 is the detail tab that openDetalle selected.
    ASSERT_EQ(ed().SSTab1->Tab(), 1);
    click(ed().tlb_detalle, QStringLiteral("eliminar"));
    click(ed().tlb_detalle, QStringLiteral("aceptar"));
    EXPECT_FALSE(ed().SSTab1->TabEnabled(frmEditarDJ::TabDetalle));
    // The editor moves off the tab as soon as the delete is accepted.
    EXPECT_NE(ed().SSTab1->Tab(), 1);
    EXPECT_EQ(lines(), QString());
}

// A declaration made in this window gets its lines once its header is saved.
TEST_F(DetalleTest, ANewDeclarationTakesLinesAfterItsHeaderIsSaved)
{
    // The declaration is new in this window, and accepting its header saves it and enables the
    // detail tab.
    fillValidHeader();
    click(ed().tlb_cabecera, QStringLiteral("aceptar"));
    ASSERT_TRUE(ed().SSTab1->TabEnabled(frmEditarDJ::TabDetalle));
    ed().SSTab1->setTab(frmEditarDJ::TabDetalle);
    testsupport::Settle();
    addLine(kVariosTxt, QStringLiteral("10"), QStringLiteral("1,5"));
    EXPECT_EQ(lines(), QStringLiteral("1:901 10x1.5=15"));
    // The tax of 0.45 on sales of 15 comes from the rate the filled header saved. With no
    // interest, the total due equals the tax.
    EXPECT_EQ(totals(), QStringLiteral("15.0 0.45 0.45"));
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(QLatin1Char('|')).toStdString();
}

// ---------------------------------------------------------------- a point locale

// The same typing under a locale with a decimal point: SQL and totals agree.
TEST_F(DetalleTest, CLocale_ALineAndItsTotalsUnderAPointLocale)
{
    // This test runs only in the child process that ExpectPassesUnderC starts.
    SKIP_UNLESS_C_LOCALE();
    insertDeclaration(kNro, 2006, 5, QStringLiteral("123"), 20123456786LL, QStringLiteral("N"), 2);
    de1::conn().Execute(QStringLiteral("update LNV_PES_TB_CAB_DDJJ7351 set PCDJ_INTERESES = 1.1"));
    openDetalle();
    // 1000 × 6.25 = 6250. 2 % is 125, and 125 + 1.1 = 126.1, with the same values in the SQL as
    // under a comma locale.
    addLine(kSinPrecioTxt, QStringLiteral("1000"), QStringLiteral("6.25"));
    EXPECT_EQ(lines(), QStringLiteral("1:904 1000x6.25=6250"));
    EXPECT_EQ(totals(), QStringLiteral("6250.0 125.0 126.1"));
    // Under this locale the boxes show point decimals with comma grouping.
    EXPECT_EQ(shown(ed().txt_TotalGralVtas) + QLatin1Char(' ') + shown(ed().txt_Importe),
              QStringLiteral("6,250.00 125.00"));
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(QLatin1Char('|')).toStdString();
}

TEST(DetalleUnderC, TheCLocaleCasesPassInAChildProcess)
{
    // Runs every CLocale_ test of this fixture in a child process, where SKIP_UNLESS_C_LOCALE lets
    // it run, and expects them all to pass.
    testsupport::ExpectPassesUnderC(QStringLiteral("DetalleTest.CLocale_*"));
}

}  // namespace

// The stored line's own species stays selectable for its modification even
// when its only dock price takes effect after the declared month.
TEST_F(DetalleTest, ALineOfASpeciesPricedOnlyLaterIsModifiedAndNotOfferedForANewLine)
{
    insertDeclaration(kNro, 2006, 5, QStringLiteral("123"), 20123456786LL, QStringLiteral("N"), 2);
    // kFuturo has no price in force in May, yet this stored line still shows its species.
    insertLine(kNro, 1, kFuturo, 10, 1.5, 15);
    openDetalle();
    EXPECT_EQ(ed().cbo_Especies->Text(), kFuturoTxt) << "the line shows its species";

    click(ed().tlb_detalle, QStringLiteral("modificar"));
    typeAndLeave(ed().txt_kg, QStringLiteral("20"));
    click(ed().tlb_detalle, QStringLiteral("aceptar"));
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(QLatin1Char('|')).toStdString();
    // The price is kept and only the kilograms change: 20 × 1,5 = 30, and 2 % of that is 0.6.
    EXPECT_EQ(lines(), QStringLiteral("1:903 20x1.5=30"));
    EXPECT_EQ(totals(), QStringLiteral("30.0 0.6 0.6"));

    click(ed().tlb_detalle, QStringLiteral("nuevo"));
    // For a new line, the species stays out of the list because it has no price in force in May.
    EXPECT_FALSE(offered(kFuturo));
    click(ed().tlb_detalle, QStringLiteral("cancelar"));
    // Cancelling shows the stored line again, species included.
    EXPECT_EQ(ed().cbo_Especies->Text(), kFuturoTxt);
}

// A real message box leaves the editor inactive once it closes: the species
// the clerk then picks is priced all the same.
TEST_F(DetalleTest, TheFirstSpeciesChosenAfterTheSpeciesMessageGetsItsPrice)
{
    openDetalle();
    click(ed().tlb_detalle, QStringLiteral("nuevo"));
    // Accepting without a species brings the species message through the test's message box.
    click(ed().tlb_detalle, QStringLiteral("aceptar"));
    ASSERT_EQ(prompts(), QStringList{QStringLiteral("Seleccione la especie capturada")});
    // The window is left as a real message box leaves it, with nothing holding the focus.
    leaveWindowsInactive();
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    // The pick the list's popup makes, the editor still inactive.
    pick(ed().cbo_Especies, kVariosTxt);
    // The species is priced from May's dock price even though the editor is inactive.
    EXPECT_EQ(shown(ed().txt_precio) + QLatin1Char(' ') + ed().lbl_Precio->text(), QStringLiteral("1,5000 DISP A2"));
}
