// The declaration editor's frame and header, driven through its controls:
// opening states, the sixteen checks, numbering, insert then update, the
// state rule, amounts, lookups, keys and closing.
#include "editor_fixture.h"

#include "core/controls/ctlNumero.h"
#include "core/de1.h"
#include "declarations/Renglones.h"
#include "platform/ado/Connection.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/TabbedDialog.h"
#include "platform/forms/Toolbar.h"
#include "platform/text/Text.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>
#include <functional>

using namespace editortest;

namespace {

// Collects the keys of the enabled buttons in toolbar order, joined by commas, so one string
// comparison covers the whole toolbar state. For example, "nuevo,eliminar" means exactly those two
// are enabled and every other button is off; no enabled button gives an empty string. Buttons are
// indexed from 1 through Count().
QString enabledButtons(forms::Toolbar* tb)
{
    QStringList on;
    for (int i = 1; i <= tb->Count(); ++i)
        if (tb->Buttons(i).Enabled()) on << tb->Buttons(i).Key();
    return on.join(QLatin1Char(','));
}

// One character per tab, from index 0: '1' when the tab can be chosen and '0' when it cannot. For
// example, "1000" means only the first tab, the header, is available, and "1011" means only the
// second, the lines tab, is closed.
QString enabledTabs(forms::TabbedDialog* t)
{
    QString s;
    for (int i = 0; i < t->Tabs(); ++i) s += t->TabEnabled(i) ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// The column text is placed into the select unquoted, so callers may pass a whole SQL expression,
// such as several columns joined with ||, and compare one combined string. The value comes back
// through CStr as text; nro defaults to kNro.
QString cell(const QString& column, const QString& nro = kNro)
{
    return text::CStr(
        scalar(QStringLiteral("select %1 from LNV_PES_TB_CAB_DDJJ7351 where PCDJ_NRO = '%2'").arg(column, nro)));
}

// Counts every header row in the table, whatever its number, so a stray insert under an unexpected
// number would still show.
long headers() { return count(QStringLiteral("select count(*) from LNV_PES_TB_CAB_DDJJ7351")); }

using CabeceraTest = EditorTest;

// ---------------------------------------------------------------- opening

TEST_F(CabeceraTest, ANewDeclarationOpensLockedWithOnlyTheHeaderTab)
{
    // Mode 1 opens the editor for a new declaration. Year and month are prefilled, no number
    // exists yet, and the header frame stays locked until "nuevo" is clicked.
    open(1);
    EXPECT_EQ(ed().Caption(), QStringLiteral("Nueva Declaración Jurada"));
    EXPECT_EQ(ed().txt_anio->text(), QStringLiteral("2006"));
    EXPECT_EQ(ed().txt_mes->text(), QStringLiteral("5"));
    EXPECT_TRUE(ed().txt_NroDJ->text().isEmpty());
    EXPECT_EQ(enabledTabs(ed().SSTab1), QStringLiteral("1000"));
    EXPECT_FALSE(ed().frm_cab->isEnabled());
    EXPECT_EQ(enabledButtons(ed().tlb_cabecera), QStringLiteral("nuevo,eliminar"));
    EXPECT_EQ(ed().cbo_EstadosDJ->ListCount(), 6);
    EXPECT_EQ(ed().cbo_Alicuota->ListCount(), 3);

    // "nuevo" unlocks the header frame and swaps the buttons: "nuevo" goes off and "aceptar" and
    // "cancelar" come on.
    click(ed().tlb_cabecera, QStringLiteral("nuevo"));
    EXPECT_TRUE(ed().frm_cab->isEnabled());
    EXPECT_EQ(enabledButtons(ed().tlb_cabecera), QStringLiteral("eliminar,aceptar,cancelar"));
    // On a new declaration the fields that form its number (year, month, vessel and company) must
    // be editable; after an insert they are locked, as later tests check.
    for (QWidget* w :
         std::initializer_list<QWidget*>{ed().txt_anio, ed().txt_mes, ed().frm_Embarcacion, ed().frm_Empresa})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    testsupport::Screenshot(ed().subWindow(), QStringLiteral("editor-nueva"));
}

// The list hands over the grid row; the vessel and company come back from
// the registers by name, the rest as recorded.
TEST_F(CabeceraTest, AnExistingDeclarationOpensWithItsRecordAndTheStateRuleOnTheLinesTab)
{
    // Each state code is paired with the tab mask it should produce. "N" opens all four tabs,
    // while "S" leaves the lines tab closed.
    struct Case {
        const char* estado;
        const char* tabs;
    };
    for (const Case c : {Case{"N", "1111"}, Case{"S", "1011"}}) {
        SCOPED_TRACE(c.estado);
        // Each pass starts with a single header row. The update that follows has no where clause
        // and relies on this.
        de1::conn().Execute(QStringLiteral("delete from LNV_PES_TB_CAB_DDJJ7351"));
        insertDeclaration(kNro, 2006, 5, QStringLiteral("123"), 20123456786LL, QString::fromLatin1(c.estado));
        de1::conn().Execute(QStringLiteral(
            "update LNV_PES_TB_CAB_DDJJ7351 set PCDJ_INTERESES = 1.5, PCDJ_MULTA = 2, PCDJ_TOTAL = 3.5"));
        // The record handed over by the list is overwritten with wrong vessel data, to prove that
        // the editor shows the register's values and not the list's.
        auto cab = recordOf(kNro);
        cab->NroEmb = 999;                       // stale in the list,
        cab->Matricula = QStringLiteral("OLD");  // refreshed from the register
        open(2, cab);
        EXPECT_EQ(ed().Caption(), QStringLiteral("Modificar Declaración Jurada"));
        EXPECT_EQ(ed().txt_NroDJ->text(), kNro);
        EXPECT_EQ(ed().txt_anio->text(), QStringLiteral("2006"));
        EXPECT_EQ(ed().txt_mes->text(), QStringLiteral("5"));
        EXPECT_EQ(ed().cbo_Puertos->Text(), cab->Puerto);
        EXPECT_EQ(ed().cbo_TipoDJ->Text(), cab->TipoDJ);
        EXPECT_EQ(ed().cbo_EstadosDJ->Text(), cab->Estado);
        // The vessel (7, "123", DON JUAN) and the company (3, its CUIT and name) are expected from
        // the registers, not from the overwritten record fields.
        EXPECT_EQ(ed().txt_NroEmb->text(), QStringLiteral("7"));
        EXPECT_EQ(ed().txt_Matricula->text(), QStringLiteral("123"));
        EXPECT_EQ(ed().cbo_barcos->Text(), QStringLiteral("DON JUAN"));
        EXPECT_EQ(ed().txt_NroEmp->text(), QStringLiteral("3"));
        EXPECT_EQ(ed().txt_CUIT->text(), QStringLiteral("20123456786"));
        EXPECT_EQ(ed().cbo_empresas->Text(), QStringLiteral("PEREZ JUAN CARLOS"));
        EXPECT_EQ(ed().cbo_Alicuota->Text(), QStringLiteral("3%"));
        // Amounts are shown with two decimals and a decimal comma, so 1.5 stored in the database
        // reads "1,50".
        EXPECT_EQ(shown(ed().txt_Interes), QStringLiteral("1,50"));
        EXPECT_EQ(shown(ed().txt_Multa), QStringLiteral("2,00"));
        EXPECT_EQ(shown(ed().txt_TotalAdeudado), QStringLiteral("3,50"));
        EXPECT_EQ(ed().txt_NroDoc->text(), QStringLiteral("22333444"));
        EXPECT_EQ(ed().txt_responsable->text(), QStringLiteral("GOMEZ ANA"));
        EXPECT_EQ(ed().cbo_TipoDoc->Text(), cab->TipoDoc);
        EXPECT_EQ(ed().cbo_CaracteresResp->Text(), cab->CaracterResp);
        EXPECT_EQ(enabledTabs(ed().SSTab1), QString::fromLatin1(c.tabs));
        EXPECT_EQ(enabledButtons(ed().tlb_cabecera), QStringLiteral("modificar,eliminar"));
        // Opening an existing declaration must raise no message box at all.
        EXPECT_TRUE(prompts().isEmpty()) << prompts().join(QLatin1Char('|')).toStdString();
        if (c.estado[0] == 'N') testsupport::Screenshot(ed().subWindow(), QStringLiteral("editor-existente"));

        // On a stored declaration "modificar" unlocks the header, but the fields that form the
        // number stay disabled.
        click(ed().tlb_cabecera, QStringLiteral("modificar"));
        EXPECT_TRUE(ed().frm_cab->isEnabled());
        EXPECT_EQ(enabledButtons(ed().tlb_cabecera), QStringLiteral("eliminar,aceptar,cancelar"));
        for (QWidget* w :
             std::initializer_list<QWidget*>{ed().txt_anio, ed().txt_mes, ed().frm_Embarcacion, ed().frm_Empresa})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        // "salir" closes the editor, and flushing the deferred deletes destroys it, so the next
        // pass opens a fresh window.
        click(ed().toolbar, QStringLiteral("salir"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Boats and companies often share a name: the declaration's own comes back,
// not the first of that name in the register.
TEST_F(CabeceraTest, AnExistingDeclarationShowsItsOwnVesselAndCompanyWhenTheirNamesRepeat)
{
    // A second vessel and a second company are added under names that already exist, with their
    // own ids, matrícula and CUIT.
    insertVessel(8, QStringLiteral("456"), QStringLiteral("DON JUAN"));
    insertCompany(4, 30708123451LL, QStringLiteral("PEREZ JUAN CARLOS"));
    // The number is the CUIT (11 digits), the matrícula padded to 4 digits, the year, the 2-digit
    // month and a 2-digit sequence: 30708123451 + 0456 + 2006 + 05 + 00.
    const QString nro = QStringLiteral("30708123451045620060500");
    insertDeclaration(nro, 2006, 5, QStringLiteral("456"), 30708123451LL, QStringLiteral("N"));
    open(2, recordOf(nro));
    EXPECT_EQ(QStringList({ed().txt_NroEmb->text(), ed().txt_Matricula->text(), ed().cbo_barcos->Text()})
                  .join(QLatin1Char(' ')),
              QStringLiteral("8 456 DON JUAN"));
    EXPECT_EQ(
        QStringList({ed().txt_NroEmp->text(), ed().txt_CUIT->text(), ed().cbo_empresas->Text()}).join(QLatin1Char(' ')),
        QStringLiteral("4 30708123451 PEREZ JUAN CARLOS"));
    // The text alone cannot tell two entries with the same name apart. The item data of the
    // selected entry is the register id, so checking for 8 and 4 proves that the declaration's own
    // entries were picked.
    ASSERT_GE(ed().cbo_barcos->ListIndex(), 0);
    ASSERT_GE(ed().cbo_empresas->ListIndex(), 0);
    EXPECT_EQ(ed().cbo_barcos->ItemData(ed().cbo_barcos->ListIndex()), 8);
    EXPECT_EQ(ed().cbo_empresas->ItemData(ed().cbo_empresas->ListIndex()), 4);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(QLatin1Char('|')).toStdString();
}

// ---------------------------------------------------------------- checks

struct Check {
    // name labels the trace; breakIt spoils one field of an otherwise valid header; message is the
    // only prompt expected; focus returns the widget that must hold the focus afterwards.
    const char* name;
    std::function<void(frmEditarDJ&)> breakIt;
    const char* message;
    std::function<QWidget*(frmEditarDJ&)> focus;
};

// FOCUS yields the member widget; SET replaces a text field's contents; NONE clears a combo's
// selection by setting its list index to -1.
#define FOCUS(member) [](frmEditarDJ& e) -> QWidget* { return e.member; }
#define SET(member, value) [](frmEditarDJ& e) { e.member->setText(QStringLiteral(value)); }
#define NONE(member) [](frmEditarDJ& e) { e.member->setListIndex(-1); }

TEST_F(CabeceraTest, TheSixteenChecksStopAtTheFirstFailureWithItsMessageAndFocus)
{
    // The entries cover sixteen distinct messages, one per check. Several entries feed different
    // bad inputs to the same check, for example an empty, non-numeric, two-digit or dotted year.
    // 2147483648 is one past the largest 32-bit signed integer.
    const Check checks[] = {
        {"year empty", SET(txt_anio, ""), "Ingrese el año al que corresponde la Declaración Jurada", FOCUS(txt_anio)},
        {"year not numeric", SET(txt_anio, "2OO6"), "Ingrese el año al que corresponde la Declaración Jurada",
         FOCUS(txt_anio)},
        {"year not four digits", SET(txt_anio, "06"), "Ingrese el año al que corresponde la Declaración Jurada",
         FOCUS(txt_anio)},
        {"year with a separator", SET(txt_anio, "2.006"), "Ingrese el año al que corresponde la Declaración Jurada",
         FOCUS(txt_anio)},
        {"month empty", SET(txt_mes, " "), "Ingrese el mes al que corresponde la Declaración Jurada", FOCUS(txt_mes)},
        {"month decimal", SET(txt_mes, "5,5"), "Ingrese el mes al que corresponde la Declaración Jurada",
         FOCUS(txt_mes)},
        {"month 13", SET(txt_mes, "13"), "Ingrese el mes al que corresponde la Declaración Jurada", FOCUS(txt_mes)},
        {"no type", NONE(cbo_TipoDJ), "Seleccione el tipo de Declaración Jurada", FOCUS(cbo_TipoDJ)},
        {"no port", NONE(cbo_Puertos), "Seleccione el puerto de desembarco", FOCUS(cbo_Puertos)},
        {"no state", NONE(cbo_EstadosDJ), "Seleccione el estado de la embarcación durante el período indicado",
         FOCUS(cbo_EstadosDJ)},
        {"vessel number empty", SET(txt_NroEmb, ""), "Ingrese el nro. de Embarcación", FOCUS(txt_NroEmb)},
        {"vessel number with SQL", SET(txt_NroEmb, "7 OR 1=1"), "Ingrese el nro. de Embarcación", FOCUS(txt_NroEmb)},
        {"vessel number decimal", SET(txt_NroEmb, "7,5"), "Ingrese el nro. de Embarcación", FOCUS(txt_NroEmb)},
        {"vessel number beyond 32 bits", SET(txt_NroEmb, "2147483648"), "Ingrese el nro. de Embarcación",
         FOCUS(txt_NroEmb)},
        {"matrícula blank", SET(txt_Matricula, "   "), "Ingresar la Matrícula de la Embarcación", FOCUS(txt_Matricula)},
        {"no vessel name", NONE(cbo_barcos), "Ingresar el nombre de la Embarcación", FOCUS(cbo_barcos)},
        {"company number empty", SET(txt_NroEmp, ""), "Ingrese el Nº de la Empresa", FOCUS(txt_NroEmp)},
        {"company number signed", SET(txt_NroEmp, "-3"), "Ingrese el Nº de la Empresa", FOCUS(txt_NroEmp)},
        {"CUIT empty", SET(txt_CUIT, ""), "Ingrese el CUIT de la Empresa", FOCUS(txt_CUIT)},
        {"CUIT with dashes", SET(txt_CUIT, "20-12345678-6"), "Ingrese el CUIT de la Empresa", FOCUS(txt_CUIT)},
        {"no company name", NONE(cbo_empresas), "Ingrese la Razón Social de la Empresa", FOCUS(cbo_empresas)},
        {"no document type", NONE(cbo_TipoDoc), "Ingrese el tipo de documento del Responsable", FOCUS(cbo_TipoDoc)},
        {"document number empty", SET(txt_NroDoc, ""), "Ingrese el Nº de documento del Responsable", FOCUS(txt_NroDoc)},
        {"document number pasted with letters", SET(txt_NroDoc, "22.333.444"),
         "Ingrese el Nº de documento del Responsable", FOCUS(txt_NroDoc)},
        {"no capacity", NONE(cbo_CaracteresResp), "Ingrese el caracter del Responsable", FOCUS(cbo_CaracteresResp)},
        {"responsible blank", SET(txt_responsable, "  "), "Ingrese el nombre del Responsable", FOCUS(txt_responsable)},
        {"no rate while NORMAL", NONE(cbo_Alicuota), "Seleccione la alícuota", FOCUS(cbo_Alicuota)},
        {"the first failure wins",
         [](frmEditarDJ& e) {
             // Two fields are broken at once. The type's message is expected, so the type check
             // must run before the rate check, and only the first failure is reported.
             e.cbo_Alicuota->setListIndex(-1);
             e.cbo_TipoDJ->setListIndex(-1);
         },
         "Seleccione el tipo de Declaración Jurada", FOCUS(cbo_TipoDJ)},
    };
    // This first fill confirms that a valid header raises nothing, so any message inside the loop
    // comes from the field broken there.
    fillValidHeader();
    ASSERT_TRUE(prompts().isEmpty()) << prompts().join(QLatin1Char('|')).toStdString();
    for (const Check& c : checks) {
        SCOPED_TRACE(c.name);
        // Each case refills a valid header and clears the recorded boxes, so exactly one field is
        // broken and only that case's message is counted.
        fillValidHeader();
        boxes.clear();
        c.breakIt(ed());
        click(ed().tlb_cabecera, QStringLiteral("aceptar"));
        // Exactly one box: validation stops at the first failure instead of reporting every bad
        // field.
        ASSERT_EQ(boxes.messages().size(), 1u) << prompts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(boxes.messages()[0].prompt, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes.messages()[0].style, forms::vbInformation);
        // The box title is the new editor's caption.
        EXPECT_EQ(boxes.messages()[0].title, QStringLiteral("Nueva Declaración Jurada"));
        EXPECT_EQ(focused(), c.focus(ed()));
        EXPECT_TRUE(ed().frm_cab->isEnabled()) << "the header stays unlocked";
        // A failed check inserts nothing.
        EXPECT_EQ(headers(), 0);
    }
}

TEST_F(CabeceraTest, TheRateIsRequiredOnlyForANormalMonth)
{
    // With the state SIN MOVIMIENTO and no rate chosen, the save is accepted. The rate is stored
    // as 0 and the state as "S".
    fillValidHeader();
    choose(ed().cbo_EstadosDJ, QStringLiteral("SIN MOVIMIENTO"));
    ed().cbo_Alicuota->setListIndex(-1);
    click(ed().tlb_cabecera, QStringLiteral("aceptar"));
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(cell(QStringLiteral("PCDJ_ALICUOTA")), QStringLiteral("0"));
    EXPECT_EQ(cell(QStringLiteral("PEDJ_ID")), QStringLiteral("S"));
    EXPECT_EQ(enabledTabs(ed().SSTab1), QStringLiteral("1011")) << "no lines allowed in that state";
}

// ---------------------------------------------------------------- numbering

TEST_F(CabeceraTest, TheFirstAceptarNumbersAndInsertsTheSecondUpdates)
{
    // The first "aceptar" builds the number from the header, fills it into txt_NroDJ and inserts
    // the row. The header then locks, and all four tabs open.
    fillValidHeader();
    click(ed().tlb_cabecera, QStringLiteral("aceptar"));
    ASSERT_TRUE(prompts().isEmpty()) << prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ed().txt_NroDJ->text(), kNro);
    ASSERT_EQ(headers(), 1);
    EXPECT_EQ(cell(QStringLiteral(
                  "PCDJ_ANIO || '/' || PCDJ_MES || ' ' || PBAR_ID || ' ' || PBAR_MATRICULA || ' ' || PBAR_NOMBRE")),
              QStringLiteral("2006/5 7 123 DON JUAN"));
    EXPECT_EQ(cell(QStringLiteral("PEMP_ID || ' ' || PEMP_CUIT || ' ' || PEMP_RSOCIAL")),
              QStringLiteral("3 20123456786 PEREZ JUAN CARLOS"));
    EXPECT_EQ(cell(QStringLiteral("PCDJ_ALICUOTA || ' ' || PEDJ_ID || ' ' || PCDJ_RESP || ' ' || PCDJ_NRODOC")),
              QStringLiteral("3.0 N GOMEZ ANA 22333444"));
    EXPECT_EQ(cell(QStringLiteral("PCDJ_MTOVTAS || ' ' || PCDJ_IMPORTE || ' ' || PCDJ_TOTAL")),
              QStringLiteral("0.0 0.0 0.0"));
    EXPECT_EQ(enabledTabs(ed().SSTab1), QStringLiteral("1111"));
    EXPECT_EQ(enabledButtons(ed().tlb_cabecera), QStringLiteral("modificar,eliminar"));
    EXPECT_FALSE(ed().frm_cab->isEnabled());

    // After the insert, "modificar" keeps the number-forming fields disabled, so the stored number
    // cannot drift from its parts.
    click(ed().tlb_cabecera, QStringLiteral("modificar"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{ed().txt_anio, ed().txt_mes, ed().frm_Embarcacion, ed().frm_Empresa})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString() << " forms the number: fixed once inserted";
    // Interest typed with a decimal comma is stored as 12.5, and the total follows it because the
    // fine and the tax amount are zero. The lowercase name with a quote is stored in capitals with
    // the quote intact.
    typeAndLeave(ed().txt_Interes, QStringLiteral("12,5"));
    type(ed().txt_responsable, QStringLiteral("o'brien"));
    click(ed().tlb_cabecera, QStringLiteral("aceptar"));
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(headers(), 1);
    EXPECT_EQ(cell(QStringLiteral("PCDJ_INTERESES || ' ' || PCDJ_TOTAL || ' ' || PCDJ_RESP")),
              QStringLiteral("12.5 12.5 O'BRIEN"));
    EXPECT_EQ(ed().txt_NroDJ->text(), kNro);
}

// The existing declarations for matrícula 123 in 2006/05 use sequences 00 and 01, under two
// different companies; the one numbered 05 belongs to June. New saves for company 3, then company
// 2, must get 02 and then 03. So the sequence follows the highest one for that vessel and month,
// regardless of company, and other months are not counted.
TEST_F(CabeceraTest, TheSequenceCountsTheVesselsMonthWhateverTheCompany)
{
    insertCompany(2, 30710456786LL, QStringLiteral("ARMADORES DEL GOLFO S.R.L."));
    // The company with the higher CUIT holds the lower sequence.
    insertDeclaration(QStringLiteral("30710456786012320060500"), 2006, 5, QStringLiteral("123"), 30710456786LL);
    insertDeclaration(QStringLiteral("20123456786012320060501"), 2006, 5, QStringLiteral("123"), 20123456786LL);
    insertDeclaration(QStringLiteral("20123456786012320060605"), 2006, 6, QStringLiteral("123"), 20123456786LL);
    // Each pass saves under a different company number, then closes the editor so that the next
    // fillValidHeader starts a new declaration.
    for (const char* empresa : {"3", "2"}) {
        SCOPED_TRACE(empresa);
        fillValidHeader();
        typeAndLeave(ed().txt_NroEmp, QString::fromLatin1(empresa));
        click(ed().tlb_cabecera, QStringLiteral("aceptar"));
        ASSERT_TRUE(prompts().isEmpty()) << prompts().join(QLatin1Char('|')).toStdString();
        click(ed().toolbar, QStringLiteral("salir"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from LNV_PES_TB_CAB_DDJJ7351 where PCDJ_NRO in "
                                   "('20123456786012320060502', '30710456786012320060503')")),
              2);
}

// Refused by the database (here the vessel left the register meanwhile):
// the error is shown and the declaration stays new, unlocked and on screen.
TEST_F(CabeceraTest, AHeaderTheDatabaseRefusesStaysOnScreenToBeCorrected)
{
    // The same refusal is tried through the header toolbar and through the window toolbar. The
    // first two letters tell "tlb_cabecera" apart from "toolbar".
    for (const char* which : {"tlb_cabecera", "toolbar"}) {
        SCOPED_TRACE(which);
        fillValidHeader();
        // Deleting vessel 7 after the header was filled makes the database refuse the insert.
        de1::conn().Execute(QStringLiteral("delete from LNV_PES_TB_EMBARCACIONES where PBAR_ID = 7"));
        boxes.clear();
        click(which[0] == 't' && which[1] == 'l' ? ed().tlb_cabecera : ed().toolbar, QStringLiteral("aceptar"));
        ASSERT_EQ(boxes.messages().size(), 1u);
        EXPECT_TRUE(boxes.messages()[0].prompt.startsWith(QStringLiteral("Error ")))
            << boxes.messages()[0].prompt.toStdString();
        // A database error is titled with the system name, unlike the validation messages, which
        // carry the editor's caption.
        EXPECT_EQ(boxes.messages()[0].title, QStringLiteral("Sistema Caladero Ley 7351"));
        // m_ed is the editor opened by the fixture; the refusal must leave that same window open.
        EXPECT_EQ(forms::Form::Existing<frmEditarDJ>(), m_ed);
        EXPECT_TRUE(ed().frm_cab->isEnabled());
        EXPECT_EQ(enabledTabs(ed().SSTab1), QStringLiteral("1000"));
        EXPECT_EQ(headers(), 0);
        // The vessel is restored so that the next pass, and the final save, can go through.
        insertVessel(7, QStringLiteral("123"), QStringLiteral("DON JUAN"));
    }
    // Corrected, the same window saves and closes.
    click(ed().toolbar, QStringLiteral("aceptar"));
    // Once corrected, the window's "aceptar" inserts the header and closes the editor.
    EXPECT_EQ(headers(), 1);
    EXPECT_EQ(forms::Form::Existing<frmEditarDJ>(), nullptr);
}

// The window's "aceptar" runs the same checks as the header's. A failure shows one prompt and
// keeps the window open; a valid header is saved and the window closes.
TEST_F(CabeceraTest, TheWindowsAceptarSavesOnlyAValidHeaderAndThenCloses)
{
    fillValidHeader();
    ed().txt_responsable->clear();
    click(ed().toolbar, QStringLiteral("aceptar"));
    EXPECT_EQ(prompts(), QStringList{QStringLiteral("Ingrese el nombre del Responsable")});
    EXPECT_EQ(forms::Form::Existing<frmEditarDJ>(), m_ed);
    type(ed().txt_responsable, QStringLiteral("gomez ana"));
    click(ed().toolbar, QStringLiteral("aceptar"));
    EXPECT_EQ(headers(), 1);
    EXPECT_EQ(forms::Form::Existing<frmEditarDJ>(), nullptr);
}

// Another connection saved the header after this editor read it: neither
// the header's "aceptar" nor the window's writes over it; the clerk reads
// why under the caption and the editor shows the stored header. Totals that
// line saves derive are no conflict.
TEST_F(CabeceraTest, AHeaderSaveOvertakenByAnotherConnectionIsRefusedAndShowsTheStoredHeader)
{
    // The editable header columns are joined with '|' into one string, so a single comparison
    // covers them all. Sections 0 to 9 are fields the clerk edits; the last two, sales and total,
    // are derived.
    const QString fila = QStringLiteral(
        "PPTO_ID || '|' || PTDJ_ID || '|' || PEDJ_ID || '|' || PCDJ_ALICUOTA || '|' || PCDJ_INTERESES || '|' || "
        "PCDJ_MULTA || '|' || PCDJ_RESP || '|' || GTDC_ID || '|' || PCDJ_NRODOC || '|' || PCAR_ID || '|' || "
        "PCDJ_MTOVTAS || '|' || PCDJ_TOTAL");
    const QString cambiada =
        QStringLiteral("La declaración jurada fue modificada en otra ventana. Se muestran los datos guardados.");
    // otro is the SET clause that the second connection runs; nullptr means that connection
    // deletes the row instead. The subqueries take the largest register id that differs from the
    // stored one, which guarantees a real change. An empty mensaje marks the derived-totals case,
    // whose save must succeed.
    struct Caso {
        const char* otro;
        QString mensaje;  // empty: the save goes through
    } casos[] = {
        {"PPTO_ID = (select max(PPTO_ID) from LNV_PES_TB_PUERTOS where PPTO_ID <> LNV_PES_TB_CAB_DDJJ7351.PPTO_ID)",
         cambiada},
        {"PTDJ_ID = (select max(PTDJ_ID) from LNV_PES_TB_TIPOS_DDJJL7351 where PTDJ_ID <> LNV_PES_TB_CAB_DDJJ7351.PTDJ_ID)",
         cambiada},
        {"PEDJ_ID = (select max(PEDJ_ID) from LNV_PES_TB_ESTADOS_DJ7351 where PEDJ_ID <> LNV_PES_TB_CAB_DDJJ7351.PEDJ_ID)",
         cambiada},
        {"PCDJ_ALICUOTA = 4", cambiada},
        {"PCDJ_INTERESES = 12.34", cambiada},
        {"PCDJ_MULTA = 5", cambiada},
        {"PCDJ_RESP = 'OTRO'", cambiada},
        {"PCDJ_NRODOC = 11222333", cambiada},
        {"PCAR_ID = (select max(PCAR_ID) from LNV_PES_TB_CARACTERES_RESP where PCAR_ID <> LNV_PES_TB_CAB_DDJJ7351.PCAR_ID)",
         cambiada},
        {"PCDJ_MTOVTAS = 100, PCDJ_IMPORTE = 3, PCDJ_TOTAL = 3", QString()},
        {nullptr, Renglones::kDeclaracionBorrada},
    };
    // Reads one column of the only header row as a number. There is no where clause; it relies on
    // the delete at the start of each pass.
    const auto stored = [](const QString& columna) {
        return text::CDbl(scalar(QStringLiteral("select %1 from LNV_PES_TB_CAB_DDJJ7351").arg(columna)));
    };
    // A second connection on the same connection string, so the competing change comes from
    // outside the editor's own connection.
    ado::Connection otra;
    otra.Open(de1::conn().ConnectionString());
    for (const char* boton : {"cabecera", "ventana"}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(boton) + ": " + (c.otro ? c.otro : "deleted"));
            exec(QStringLiteral("delete from LNV_PES_TB_CAB_DDJJ7351"));
            insertDeclaration(kNro, 2006, 5, QStringLiteral("123"), 20123456786LL);
            open(2, recordOf(kNro));
            click(ed().tlb_cabecera, QStringLiteral("modificar"));
            // The editor's pending change (fine 7) is typed before the other connection writes,
            // and only saved afterwards.
            typeAndLeave(ed().txt_Multa, QStringLiteral("7"));
            if (c.otro)
                otra.Execute(QStringLiteral("update LNV_PES_TB_CAB_DDJJ7351 set ") + QString::fromLatin1(c.otro));
            else
                otra.Execute(QStringLiteral("delete from LNV_PES_TB_CAB_DDJJ7351"));
            // The snapshot is taken after the other connection's write. If the row still matches
            // it after the click, the editor wrote nothing.
            const QString antes = cell(fila);
            boxes.clear();
            click(QLatin1String(boton) == QLatin1String("ventana") ? ed().toolbar : ed().tlb_cabecera,
                  QStringLiteral("aceptar"));
            // The window's "aceptar" closes the editor on success, so deferred deletes are flushed
            // before checking whether it still exists.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Only derived totals changed elsewhere, so the save must store the fine. The window
            // may already be closed, in which case "salir" is skipped.
            if (c.mensaje.isEmpty()) {
                EXPECT_TRUE(prompts().isEmpty()) << prompts().join(QLatin1Char('|')).toStdString();
                EXPECT_DOUBLE_EQ(stored(QStringLiteral("PCDJ_MULTA")), 7);
                if (forms::Form::Existing<frmEditarDJ>()) click(ed().toolbar, QStringLiteral("salir"));
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                continue;
            }
            // Exactly one prompt, with the expected text; the box title is the editing caption.
            ASSERT_EQ(prompts(), QStringList{c.mensaje});
            EXPECT_EQ(boxes.messages()[0].title, QStringLiteral("Modificar Declaración Jurada"));
            EXPECT_EQ(cell(fila), antes) << "nothing written";
            ASSERT_EQ(forms::Form::Existing<frmEditarDJ>(), m_ed) << "the editor stays open";
            // After a refusal the editor reloads the stored row, so its fields match what the
            // other connection wrote. The deleted case has no row to reload and is skipped.
            if (c.otro) {
                EXPECT_DOUBLE_EQ(ed().txt_Multa->Value(), stored(QStringLiteral("PCDJ_MULTA")));
                EXPECT_DOUBLE_EQ(ed().txt_Interes->Value(), stored(QStringLiteral("PCDJ_INTERESES")));
                EXPECT_EQ(ed().txt_responsable->text(), cell(QStringLiteral("PCDJ_RESP")));
                EXPECT_EQ(ed().cbo_Puertos->ItemData(ed().cbo_Puertos->ListIndex()),
                          cell(QStringLiteral("PPTO_ID")).toInt());
                // Shown as stored, the next save goes through.
                boxes.clear();
                // A second save from the reloaded state must go through and leave the ten editable
                // sections as the other connection stored them. The derived sales and total are
                // left out of that comparison.
                click(ed().tlb_cabecera, QStringLiteral("modificar"));
                click(ed().tlb_cabecera, QStringLiteral("aceptar"));
                EXPECT_TRUE(prompts().isEmpty()) << prompts().join(QLatin1Char('|')).toStdString();
                EXPECT_EQ(cell(fila).section(QLatin1Char('|'), 0, 9), antes.section(QLatin1Char('|'), 0, 9));
            }
            // Every case ends by closing the editor, so the next one starts from a freshly opened
            // window.
            click(ed().toolbar, QStringLiteral("salir"));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// "cancelar" relocks the header and restores the browsing buttons without saving. The typed text
// stays on screen, already in capitals.
TEST_F(CabeceraTest, CancelarLocksTheHeaderAndKeepsWhatWasTyped)
{
    open(1);
    click(ed().tlb_cabecera, QStringLiteral("nuevo"));
    type(ed().txt_responsable, QStringLiteral("gomez"));
    click(ed().tlb_cabecera, QStringLiteral("cancelar"));
    EXPECT_FALSE(ed().frm_cab->isEnabled());
    EXPECT_EQ(enabledButtons(ed().tlb_cabecera), QStringLiteral("nuevo,eliminar"));
    EXPECT_EQ(ed().txt_responsable->text(), QStringLiteral("GOMEZ"));
    EXPECT_EQ(headers(), 0);
}

// Texts go into SQL between quotes with their quotes doubled, and come back intact.
TEST_F(CabeceraTest, ASingleQuoteInsideANameIsStoredIntact)
{
    // Names with single quotes exercise the quoting when saving. The number is 30708123451 + 0777
    // + 2006 + 05 + 00.
    insertVessel(9, QStringLiteral("777"), QStringLiteral("D'ALESSANDRO"));
    insertCompany(4, 30708123451LL, QStringLiteral("O'HIGGINS S.A."));
    fillValidHeader();
    choose(ed().cbo_barcos, QStringLiteral("D'ALESSANDRO"));
    choose(ed().cbo_empresas, QStringLiteral("O'HIGGINS S.A."));
    type(ed().txt_responsable, QStringLiteral("o'brien"));
    click(ed().tlb_cabecera, QStringLiteral("aceptar"));
    ASSERT_TRUE(prompts().isEmpty()) << prompts().join(QLatin1Char('|')).toStdString();
    const QString nro = QStringLiteral("30708123451077720060500");
    EXPECT_EQ(ed().txt_NroDJ->text(), nro);
    EXPECT_EQ(cell(QStringLiteral("PBAR_NOMBRE || '|' || PEMP_RSOCIAL || '|' || PCDJ_RESP"), nro),
              QStringLiteral("D'ALESSANDRO|O'HIGGINS S.A.|O'BRIEN"));
}

// ---------------------------------------------------------------- state rule

TEST_F(CabeceraTest, AStateWithoutLinesIsRefusedWhileTheDeclarationHasLines)
{
    // The declaration is stored with one line, which the state rule must protect.
    insertDeclaration(kNro, 2006, 5, QStringLiteral("123"), 20123456786LL, QStringLiteral("N"));
    insertLine(kNro, 1, 1, 10, 1.05, 10.5);
    open(2, recordOf(kNro));
    click(ed().tlb_cabecera, QStringLiteral("modificar"));
    // Choosing a state that allows no lines is refused the moment it is picked. The combo returns
    // to NORMAL and the focus returns to it.
    choose(ed().cbo_EstadosDJ, QStringLiteral("EN DIQUE"));
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(
        boxes.messages()[0].prompt,
        QStringLiteral(
            "Para declarar SIN MOVIMIENTO o EN DIQUE o EN REPARACION o EN MAREA  o VEDA BIOLOGICA elimine primero el detalle de la Declaracion Jurada"));
    EXPECT_EQ(boxes.messages()[0].style, forms::vbOKOnly);
    EXPECT_EQ(boxes.messages()[0].title, QStringLiteral("Sistema Caladero Ley 7351"));
    EXPECT_EQ(ed().cbo_EstadosDJ->Text(), QStringLiteral("NORMAL"));
    EXPECT_EQ(focused(), ed().cbo_EstadosDJ);
    // Saving after the refusal keeps the stored state "N".
    click(ed().tlb_cabecera, QStringLiteral("aceptar"));
    EXPECT_EQ(cell(QStringLiteral("PEDJ_ID")), QStringLiteral("N"));
}

// The editor last showed a declaration with lines: a new one has none of them.
TEST_F(CabeceraTest, ANewDeclarationInTheOpenEditorMayBeDeclaredWithoutSales)
{
    // The open editor still shows a declaration with a line. fillValidHeader starts a new one, and
    // month 6 gives it a different number, so the old line must not block SIN MOVIMIENTO.
    insertDeclaration(kNro, 2006, 5, QStringLiteral("123"), 20123456786LL, QStringLiteral("N"));
    insertLine(kNro, 1, 1, 10, 1.05, 10.5);
    open(2, recordOf(kNro));
    fillValidHeader();
    typeAndLeave(ed().txt_mes, QStringLiteral("6"));
    choose(ed().cbo_EstadosDJ, QStringLiteral("SIN MOVIMIENTO"));
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ed().cbo_EstadosDJ->Text(), QStringLiteral("SIN MOVIMIENTO"));
    click(ed().tlb_cabecera, QStringLiteral("aceptar"));
    // 20123456786 + 0123 + 2006 + 06 + 00: the first declaration for that vessel in June.
    const QString nuevo = QStringLiteral("20123456786012320060600");
    EXPECT_EQ(ed().txt_NroDJ->text(), nuevo);
    EXPECT_EQ(cell(QStringLiteral("PEDJ_ID"), nuevo), QStringLiteral("S"));
    EXPECT_EQ(enabledTabs(ed().SSTab1), QStringLiteral("1011"));
}

// Without lines, EN DIQUE is accepted at once. The lines tab is closed only when the save stores
// "D".
TEST_F(CabeceraTest, AStateWithoutLinesIsAcceptedWithoutLinesAndClosesTheLinesTabOnSave)
{
    insertDeclaration(kNro, 2006, 5, QStringLiteral("123"), 20123456786LL, QStringLiteral("N"));
    open(2, recordOf(kNro));
    EXPECT_EQ(enabledTabs(ed().SSTab1), QStringLiteral("1111"));
    click(ed().tlb_cabecera, QStringLiteral("modificar"));
    choose(ed().cbo_EstadosDJ, QStringLiteral("EN DIQUE"));
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_EQ(enabledTabs(ed().SSTab1), QStringLiteral("1111")) << "the tab follows at the next save";
    click(ed().tlb_cabecera, QStringLiteral("aceptar"));
    EXPECT_EQ(cell(QStringLiteral("PEDJ_ID")), QStringLiteral("D"));
    EXPECT_EQ(enabledTabs(ed().SSTab1), QStringLiteral("1011"));
}

// ---------------------------------------------------------------- amounts

TEST_F(CabeceraTest, TheTaxAmountRoundsHalvesToEvenAndTheTotalDueAddsInterestAndFine)
{
    // The total due is the tax amount plus 1,10 interest and 2,05 fine, that is importe + 3,15.
    // Halves round to even: 6,25 at 2% gives 0,125, shown as 0,12; 6,75 gives 0,135, shown as
    // 0,14; 18,75 gives 0,375, shown as 0,38. 1.234.567,89 at 4% gives 49.382,7156, shown as
    // 49.382,72. With no rate the amount is 0,00.
    struct Case {
        double ventas;
        const char* tasa;  // nullptr: no rate
        const char* importe;
        const char* total;  // with interest 1,10 and fine 2,05
    };
    const Case cases[] = {
        {6.25, "2%", "0,12", "3,27"},
        {6.75, "2%", "0,14", "3,29"},
        {1000.00, "3%", "30,00", "33,15"},
        {18.75, "2%", "0,38", "3,53"},
        {1234567.89, "4%", "49.382,72", "49.385,87"},
        {1000.00, nullptr, "0,00", "3,15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ventas);
        // One header row per case; the update below has no where clause and relies on it.
        de1::conn().Execute(QStringLiteral("delete from LNV_PES_TB_CAB_DDJJ7351"));
        // The last argument sets the declaration's rate when the case names one, and passes 0 when
        // it does not.
        insertDeclaration(kNro, 2006, 5, QStringLiteral("123"), 20123456786LL, QStringLiteral("N"), c.tasa ? 2 : 0);
        // The sales total is the stored lines'.
        insertLine(kNro, 1, 1, 1, c.ventas, c.ventas);
        de1::conn().Execute(
            QStringLiteral("update LNV_PES_TB_CAB_DDJJ7351 set PCDJ_MTOVTAS = %1").arg(c.ventas, 0, 'f', 2));
        open(2, recordOf(kNro));
        click(ed().tlb_cabecera, QStringLiteral("modificar"));
        if (c.tasa) choose(ed().cbo_Alicuota, QString::fromLatin1(c.tasa));
        typeAndLeave(ed().txt_Interes, QStringLiteral("1,10"));
        typeAndLeave(ed().txt_Multa, QStringLiteral("2,05"));
        focusOn(ed().cbo_Alicuota);  // a field being entered shows no thousands separators
        EXPECT_EQ(shown(ed().txt_Importe), QString::fromLatin1(c.importe));
        EXPECT_EQ(shown(ed().txt_TotalAdeudado), QString::fromUtf8(c.total));
        click(ed().tlb_cabecera, QStringLiteral("aceptar"));
        // The stored tax amount, formatted the way the screen shows it, must equal the displayed
        // one.
        EXPECT_EQ(text::Format(scalar(QStringLiteral("select PCDJ_IMPORTE from LNV_PES_TB_CAB_DDJJ7351")),
                               QStringLiteral("###,###,##0.00")),
                  QString::fromLatin1(c.importe));
        click(ed().toolbar, QStringLiteral("salir"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// ---------------------------------------------------------------- lookups

TEST_F(CabeceraTest, TheVesselAndCompanyAreFoundByNumberMatriculaCuitOrName)
{
    // Vessel 8 shares the name DON JUAN with vessel 7, so a lookup by name must keep the one
    // picked.
    insertVessel(8, QStringLiteral("456"), QStringLiteral("DON JUAN"));  // the same name as vessel 7
    insertCompany(4, 30708123451LL, QStringLiteral("O'HIGGINS S.A."));
    // Each expectation joins three fields with spaces. Two empty spaces, "  ", mean all three
    // fields of that side are empty.
    struct Case {
        const char* how;
        std::function<void(EditorTest&, frmEditarDJ&)> look;
        const char* vessel;   // number, matrícula, name
        const char* company;  // number, CUIT, name
    };
    const Case cases[] = {
        {"vessel by number", [](EditorTest& t, frmEditarDJ& e) { t.typeAndLeave(e.txt_NroEmb, "8"); }, "8 456 DON JUAN",
         "  "},
        {"vessel by matrícula", [](EditorTest& t, frmEditarDJ& e) { t.typeAndLeave(e.txt_Matricula, "123"); },
         "7 123 DON JUAN", "  "},
        {"vessel by name, the second of two",
         [](EditorTest& t, frmEditarDJ& e) {
             // Selecting index 1 and emitting activated acts as a user picking the second DON
             // JUAN, which is expected to be vessel 8.
             t.focusOn(e.cbo_barcos);
             e.cbo_barcos->setCurrentIndex(1);
             emit e.cbo_barcos->activated(1);
         },
         "8 456 DON JUAN", "  "},
        {"company by number", [](EditorTest& t, frmEditarDJ& e) { t.typeAndLeave(e.txt_NroEmp, "4"); }, "  ",
         "4 30708123451 O'HIGGINS S.A."},
        {"company by CUIT", [](EditorTest& t, frmEditarDJ& e) { t.typeAndLeave(e.txt_CUIT, "20123456786"); }, "  ",
         "3 20123456786 PEREZ JUAN CARLOS"},
        {"company by name", [](EditorTest& t, frmEditarDJ& e) { t.choose(e.cbo_empresas, "O'HIGGINS S.A."); }, "  ",
         "4 30708123451 O'HIGGINS S.A."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        open(1);
        click(ed().tlb_cabecera, QStringLiteral("nuevo"));
        c.look(*this, ed());
        EXPECT_TRUE(prompts().isEmpty()) << prompts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(QStringList({ed().txt_NroEmb->text(), ed().txt_Matricula->text(), ed().cbo_barcos->Text()})
                      .join(QLatin1Char(' ')),
                  QString::fromUtf8(c.vessel));
        EXPECT_EQ(QStringList({ed().txt_NroEmp->text(), ed().txt_CUIT->text(), ed().cbo_empresas->Text()})
                      .join(QLatin1Char(' ')),
                  QString::fromUtf8(c.company));
        // When a vessel is selected, its item data, the register id, must agree with the vessel
        // number field.
        if (ed().cbo_barcos->ListIndex() >= 0) {
            EXPECT_EQ(QString::number(ed().cbo_barcos->ItemData(ed().cbo_barcos->ListIndex())),
                      ed().txt_NroEmb->text());
        }
        click(ed().toolbar, QStringLiteral("salir"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The registers number vessels and companies with up to ten digits.
TEST_F(CabeceraTest, TenDigitVesselAndCompanyNumbersAreFoundAndSaved)
{
    // 1234567890 has ten digits, and 2147483647 is the largest 32-bit signed integer; both must be
    // found and saved.
    insertVessel(1234567890, QStringLiteral("456"), QStringLiteral("ANA MARIA"));
    insertCompany(2147483647, 30708123451LL, QStringLiteral("O'HIGGINS S.A."));
    fillValidHeader();
    typeAndLeave(ed().txt_NroEmb, QStringLiteral("1234567890"));
    typeAndLeave(ed().txt_NroEmp, QStringLiteral("2147483647"));
    EXPECT_EQ(ed().txt_Matricula->text() + QLatin1Char(' ') + ed().txt_CUIT->text(), QStringLiteral("456 30708123451"));
    click(ed().tlb_cabecera, QStringLiteral("aceptar"));
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join(QLatin1Char('|')).toStdString();
    // The number is 30708123451 + 0456 + 2006 + 05 + 00, from the found company's CUIT and the
    // found vessel's matrícula.
    EXPECT_EQ(cell(QStringLiteral("PBAR_ID || ' ' || PEMP_ID"), QStringLiteral("30708123451045620060500")),
              QStringLiteral("1234567890 2147483647"));
}

TEST_F(CabeceraTest, ALookupThatFindsNothingSaysSoAndClearsItsFields)
{
    // field points at the line edit to type into; vessel selects which message is expected and
    // which side of the header must be cleared.
    struct Case {
        const char* how;
        QLineEdit* frmEditarDJ::*field;
        const char* typed;
        bool vessel;
    };
    const Case cases[] = {
        {"unknown vessel number", &frmEditarDJ::txt_NroEmb, "99", true},
        {"vessel number with a separator", &frmEditarDJ::txt_NroEmb, "1.234", true},
        {"unknown matrícula", &frmEditarDJ::txt_Matricula, "999", true},
        {"unknown company number", &frmEditarDJ::txt_NroEmp, "99", false},
        {"company number beyond 32 bits", &frmEditarDJ::txt_NroEmp, "2147483648", false},
        {"unknown CUIT", &frmEditarDJ::txt_CUIT, "30708123451", false},
        {"CUIT with a decimal comma", &frmEditarDJ::txt_CUIT, "2012345678,6", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        open(1);
        click(ed().tlb_cabecera, QStringLiteral("nuevo"));
        // A known vessel and company are filled in first, so the test can check that a failed
        // lookup clears only its own side.
        typeAndLeave(ed().txt_NroEmb, QStringLiteral("7"));
        typeAndLeave(ed().txt_NroEmp, QStringLiteral("3"));
        boxes.clear();
        // Numbers with a separator, beyond 32 bits or with a decimal comma are treated as not
        // found, not read as another number.
        typeAndLeave(ed().*c.field, QString::fromLatin1(c.typed));
        ASSERT_EQ(boxes.messages().size(), 1u) << prompts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(boxes.messages()[0].prompt,
                  c.vessel ? QStringLiteral("No se encuentra la embarcación buscada")
                           : QStringLiteral("No se encuentra la empresa buscada"));
        EXPECT_EQ(boxes.messages()[0].style, forms::vbInformation);
        EXPECT_EQ(boxes.messages()[0].title, QStringLiteral("Atención"));
        // A failed vessel lookup clears the number, matrícula and name and moves the focus to the
        // vessel number; the company fields are left as they were.
        if (c.vessel) {
            EXPECT_EQ(ed().txt_NroEmb->text() + ed().txt_Matricula->text(), QString());
            EXPECT_EQ(ed().cbo_barcos->ListIndex(), -1);
            EXPECT_EQ(focused(), ed().txt_NroEmb);
            EXPECT_EQ(ed().txt_CUIT->text(), QStringLiteral("20123456786")) << "the company stays";
        } else {
            EXPECT_EQ(ed().txt_NroEmp->text() + ed().txt_CUIT->text(), QString());
            EXPECT_EQ(ed().cbo_empresas->ListIndex(), -1);
            EXPECT_EQ(ed().txt_Matricula->text(), QStringLiteral("123")) << "the vessel stays";
        }
        click(ed().toolbar, QStringLiteral("salir"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// ---------------------------------------------------------------- keys and closing

TEST_F(CabeceraTest, TypedLettersBecomeCapitalsAndTheDocumentNumberTakesOnlyDigits)
{
    // Letters, accented ones included, are turned into capitals as they are typed. The document
    // number drops every character that is not a digit, and the amount field drops the letter, so
    // "1x5" reads 15.
    open(1);
    click(ed().tlb_cabecera, QStringLiteral("nuevo"));
    type(ed().txt_responsable, QStringLiteral("josé ñandú"));
    EXPECT_EQ(ed().txt_responsable->text(), QStringLiteral("JOSÉ ÑANDÚ"));
    type(ed().txt_NroDoc, QStringLiteral("22a.333 444"));
    EXPECT_EQ(ed().txt_NroDoc->text(), QStringLiteral("22333444"));
    type(ed().txt_Interes, QStringLiteral("1x5"));
    EXPECT_EQ(shown(ed().txt_Interes), QStringLiteral("15"));
}

// Closing the subwindow is refused and the editor stays visible. Only "salir" closes it, and it
// does so without any box.
TEST_F(CabeceraTest, TheCloseBoxIsRefusedAndSalirClosesWithoutAsking)
{
    open(1);
    ed().subWindow()->close();
    testsupport::Settle();
    EXPECT_EQ(forms::Form::Existing<frmEditarDJ>(), m_ed);
    EXPECT_TRUE(ed().isVisible());
    click(ed().toolbar, QStringLiteral("salir"));
    EXPECT_EQ(forms::Form::Existing<frmEditarDJ>(), nullptr);
    EXPECT_TRUE(prompts().isEmpty());
}

// The list calls Operacion on the open editor: one window, reused.
TEST_F(CabeceraTest, OperacionOnTheOpenEditorReusesTheWindow)
{
    // Opening in mode 1 while the editor is open returns the same object and resets it to the
    // new-declaration state: locked header, header tab only.
    insertDeclaration(kNro, 2006, 5, QStringLiteral("123"), 20123456786LL, QStringLiteral("N"));
    frmEditarDJ* first = &open(2, recordOf(kNro));
    frmEditarDJ* again = &open(1);
    EXPECT_EQ(first, again);
    EXPECT_EQ(ed().Caption(), QStringLiteral("Nueva Declaración Jurada"));
    EXPECT_EQ(enabledTabs(ed().SSTab1), QStringLiteral("1000"));
    EXPECT_EQ(enabledButtons(ed().tlb_cabecera), QStringLiteral("nuevo,eliminar"));
    // After the reset, "nuevo" unlocks the number-forming fields again, which the earlier stored
    // declaration had kept locked.
    click(ed().tlb_cabecera, QStringLiteral("nuevo"));
    EXPECT_TRUE(ed().frm_Embarcacion->isEnabled() && ed().txt_anio->isEnabled());
}

}  // namespace
