// What Orca itself says to a clerk who works the editors with the keyboard:
// every field by its label and value when it takes the focus, the toolbar
// buttons by their captions, each combo's new item and each change of a
// date (a day up and down, a year up, a whole date typed).
#include "declarations/frmDDJJ.h"
#include "declarations/frmEditarDJ.h"
#include "declarations/frmEditarGuias.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/TabbedDialog.h"
#include "platform/forms/Toolbar.h"
#include "registers/frmEditarEmbarcacion.h"
#include "registers/frmEditarEmpresa.h"
#include "registers/frmEditarPrecio.h"
#include "registers/frmEmbarcaciones.h"
#include "registers/frmEmpresas.h"
#include "registers/frmPrecios.h"
#include "support/Fixtures.h"
#include "support/MainWindowTest.h"
#include "support/Orca.h"
#include "support/Support.h"
#include "ui/MDIPrincipal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QTabBar>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace {

using testsupport::Orca;

// Normalises a label or value before it is compared with what Orca said. It replaces "º" with "o",
// trims whitespace, then strips any number of trailing dots and colons; for example " Nº CUIT: "
// becomes "No CUIT". A string that is empty or only punctuation comes back empty.
QString sinPunto(QString s)
{
    // Orca reads the ordinal sign of "Nº" as the letter it stands for.
    s.replace(QStringLiteral("º"), QStringLiteral("o"));
    // Trimming comes first so that a space after a colon does not hide the colon from the loop
    // below.
    s = s.trimmed();
    while (s.endsWith(QLatin1Char('.')) || s.endsWith(QLatin1Char(':'))) s.chop(1);
    return s;
}

// Fixture whose helpers walk an editor with Tab and compare what Orca reports with the focused
// control's own label and value.
class OrcaOye : public testsupport::MainWindowTest {
protected:
    OrcaOye() : MainWindowTest(true) {}

    // Tallies for one editor. Each pair holds the controls tried and how many of them Orca spoke
    // correctly; oirEditor prints them and checks only the first two.
    struct Cuenta {
        // campos counts every focused control that is not a QToolButton, so tab bars and other
        // buttons land here too.
        int campos = 0, campos_dichos = 0;
        int botones = 0, botones_dichos = 0;
        int combos = 0, combos_dichos = 0;
        int fechas = 0, fechas_dichas = 0;
    };

    // Polls in Settle(1) steps until focus leaves antes or 8000 ms pass. It does not fail on
    // timeout; the caller checks whether focus moved.
    static void esperarFoco(QWidget* antes)
    {
        const QDeadlineTimer fin(8000);
        while (QApplication::focusWidget() == antes && !fin.hasExpired()) testsupport::Settle(1);
    }
    // The change a key makes reaches the control once Orca has let it through.
    static void esperarCambio(const std::function<bool()>& hecho)
    {
        // Uses the same 8-second budget and returns quietly on timeout; oirCambio then tests the
        // value again itself.
        const QDeadlineTimer fin(8000);
        while (!hecho() && !fin.hasExpired()) testsupport::Settle(1);
    }

    // What the clerk should hear of the control that has the focus.
    static QStringList esperado(QWidget* w)
    {
        // The first entry is always the normalised accessible name, even when it is empty;
        // recorrer counts an empty first entry as a failure.
        QStringList e{sinPunto(w->accessibleName())};
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            // For buttons the caption stands in when there is no accessible name, and no value is
            // expected.
            if (e.front().isEmpty()) e.front() = b->text();
            return e;
        }
        // For a tab bar only the current tab's title is expected, with "&" mnemonic markers
        // removed; the accessible name is ignored.
        if (auto* t = qobject_cast<QTabBar*>(w)) return {t->tabText(t->currentIndex()).remove(QLatin1Char('&'))};
        QString valor;
        if (auto* c = qobject_cast<forms::ComboBox*>(w)) valor = c->Text();
        if (auto* d = qobject_cast<QDateEdit*>(w)) valor = d->text();
        if (auto* t = qobject_cast<QLineEdit*>(w)) valor = t->text();
        // A value is expected only when it is non-empty after normalising, so an empty field needs
        // only its label to be spoken.
        if (!sinPunto(valor).isEmpty()) e << sinPunto(valor);
        return e;
    }

    // Once round the window with Tab; the combos and dates met are kept.
    void recorrer(Orca& orca, const char* editor, Cuenta& n, QList<QWidget*>& controles)
    {
        // The lap starts and ends at the control that was focused when the editor opened.
        // ASSERT_NE returns from this function on failure.
        QWidget* inicio = QApplication::focusWidget();
        ASSERT_NE(inicio, nullptr);
        orca.olvidar();
        QWidget* w = inicio;
        // Tab is pressed at most 80 times, so a tab order that never comes back to inicio ends
        // here without a failure.
        for (int i = 0; i < 80; ++i) {
            orca.tecla(w, Qt::Key_Tab);
            esperarFoco(w);
            // If focus has not moved within the wait, the walk stops here instead of pressing Tab
            // on the same control again.
            ASSERT_NE(QApplication::focusWidget(), w) << "Tab did not leave " << w->objectName().toStdString();
            w = QApplication::focusWidget();
            const QStringList e = esperado(w);
            const QString dicho = orca.oir(e);
            // A control passes only if its label is non-empty and every expected part appears
            // somewhere in Orca's text, ignoring case. For example, {"Razon social", "PESQUERA"}
            // passes on "razon social edit pesquera" but fails if either part is missing.
            bool bien = !e.front().isEmpty();
            for (const QString& parte : e) bien = bien && dicho.contains(parte, Qt::CaseInsensitive);
            // Only a QToolButton counts as a toolbar button; every other control counts as a
            // field.
            const bool boton = qobject_cast<QToolButton*>(w) != nullptr;
            ++(boton ? n.botones : n.campos);
            if (bien) ++(boton ? n.botones_dichos : n.campos_dichos);
            EXPECT_TRUE(bien) << editor << ": " << w->objectName().toStdString() << " expected \""
                              << e.join(QStringLiteral("\" and \"")).toStdString() << "\", Orca said \""
                              << dicho.toStdString() << "\"";
            // Combos and date edits are stored once each, in the order first met, for cambiar to
            // exercise afterwards.
            if ((qobject_cast<forms::ComboBox*>(w) || qobject_cast<QDateEdit*>(w)) && !controles.contains(w))
                controles << w;
            // Reaching inicio ends the lap; inicio itself has already been checked and counted on
            // this last pass.
            if (w == inicio) break;
        }
    }

    // A key that changes the control, and what Orca says of its new value.
    bool oirCambio(Orca& orca, QWidget* w, Qt::Key k, const std::function<QString()>& valor)
    {
        // The value before the key is kept so that the wait can detect a change; the getter is
        // called again each time rather than cached.
        const QString antes = valor();
        orca.tecla(w, k);
        esperarCambio([&] { return valor() != antes; });
        // A key that leaves the text unchanged is reported as its own failure and Orca is not
        // consulted. The caller has already counted the attempt, so only the spoken tally stays
        // short.
        if (valor() == antes) {
            ADD_FAILURE() << w->objectName().toStdString() << ": the key changed nothing";
            return false;
        }
        const QString dicho = orca.oir({valor()});
        // Only the new value is checked here, not the label.
        const bool bien = dicho.contains(valor(), Qt::CaseInsensitive);
        EXPECT_TRUE(bien) << w->objectName().toStdString() << " now \"" << valor().toStdString() << "\", Orca said \""
                          << dicho.toStdString() << "\"";
        return bien;
    }

    void cambiar(Orca& orca, QList<QWidget*> controles, Cuenta& n)
    {
        bool primeraFecha = true;
        for (QWidget* w : controles) {
            // Controls hidden or disabled since the walk are skipped without being counted.
            if (!w->isVisible() || !w->isEnabled()) continue;
            // Where the walk ended there is no focus change for Orca to tell.
            QWidget* antes = QApplication::focusWidget();
            // Focus already counts as being there when the control itself or one of its children
            // holds it.
            const bool yaEstaba = antes && (antes == w || w->isAncestorOf(antes));
            w->setFocus(Qt::TabFocusReason);
            esperarCambio([&] { return w->hasFocus(); });
            // The result of oir on the label is discarded; only the value changes below are
            // checked.
            if (yaEstaba)
                orca.olvidar();
            else
                orca.oir({sinPunto(w->accessibleName())});
            if (auto* c = qobject_cast<forms::ComboBox*>(w)) {
                // A combo with fewer than two items cannot change, so it is not counted.
                if (c->ListCount() < 2) continue;
                ++n.combos;
                // Down moves to the next item unless the current one is last. For example, index 4
                // of 5 items gives Up, and index -1 gives Down.
                const Qt::Key k = c->currentIndex() + 1 < c->ListCount() ? Qt::Key_Down : Qt::Key_Up;
                if (oirCambio(orca, c, k, [c] { return c->Text(); })) ++n.combos_dichos;
            } else if (auto* d = qobject_cast<QDateEdit*>(w)) {
                const auto texto = [d] { return d->text(); };
                // The day down and up, on the first date the year up and down,
                // each where the date's limits allow it.
                const auto paso = [&](QDateTimeEdit::Section seccion, Qt::Key k) {
                    // signo turns the key into +1 or -1 and serves for both days and years.
                    const int signo = k == Qt::Key_Up ? 1 : -1;
                    const QDate destino =
                        seccion == QDateTimeEdit::YearSection ? d->date().addYears(signo) : d->date().addDays(signo);
                    // A step that would leave the date's range is skipped uncounted, because the
                    // key would not change the text and oirCambio would report a failure.
                    if (destino < d->minimumDate() || destino > d->maximumDate()) return;
                    // A day step is also skipped when it would cross into another month, such as
                    // Down on 1 May or Up on 31 May.
                    if (seccion == QDateTimeEdit::DaySection && destino.month() != d->date().month()) return;
                    d->setCurrentSection(seccion);
                    ++n.fechas;
                    if (oirCambio(orca, d, k, texto)) ++n.fechas_dichas;
                };
                // A day section does not step past its month.
                const bool bajaPrimero = d->date() > d->minimumDate() && d->date().day() > 1;
                paso(QDateTimeEdit::DaySection, bajaPrimero ? Qt::Key_Down : Qt::Key_Up);
                paso(QDateTimeEdit::DaySection, bajaPrimero ? Qt::Key_Up : Qt::Key_Down);
                // Only the first date visited gets the year steps and the typing; std::exchange
                // returns the old flag and clears it.
                if (!std::exchange(primeraFecha, false)) continue;
                // Down then Up returns to the starting year when both are in range (2006 → 2005 →
                // 2006). If the Down step is skipped, Up leaves the date at 2007.
                paso(QDateTimeEdit::YearSection, Qt::Key_Down);
                paso(QDateTimeEdit::YearSection, Qt::Key_Up);
                // A whole date typed over the one shown.
                const QDate otra = d->date().addDays(d->date().addDays(-3) >= d->minimumDate() ? -3 : 3);
                // The digits go in day, month, year order; the EXPECT_EQ below checks that the
                // editor read them that way.
                const QString cifras = otra.toString(QStringLiteral("ddMMyyyy"));
                ++n.fechas;
                // Every digit but the last is typed unchecked. The last one goes through
                // oirCambio, so the spoken value is compared only once the date is complete.
                for (qsizetype i = 0; i + 1 < cifras.size(); ++i)
                    orca.tecla(d, Qt::Key(Qt::Key_0 + cifras[i].digitValue()));
                if (oirCambio(orca, d, Qt::Key(Qt::Key_0 + cifras.back().digitValue()), texto)) ++n.fechas_dichas;
                EXPECT_EQ(d->date(), otra);
            }
        }
    }

    // The declaration editor on a stored declaration with one guide.
    frmEditarDJ& abrirDeclaracionConGuia()
    {
        // The same number ties the guide row below to the declaration inserted with it.
        const QString nro = QStringLiteral("30708123451012320060500");
        testsupport::insertDeclaration({.nro = nro});
        // Adds one guide, numbered 000123, to that declaration.
        testsupport::exec(QStringLiteral("insert into LNV_PES_TB_GUIAS_TRANSPORTE (PCDJ_NRO, PGTR_NRO, PGTR_FECHA, "
                                         "PPTO_ID, GLOC_ID, GPRO_ID, PGTR_PLANTAPROCESADORA, PGTR_CAJONES, PGTR_KGS, "
                                         "PGTR_TOTAL, PGTR_ALICUOTA, PGTR_VALOR) values ('%1', '000123', "
                                         "'2006-05-10', 10, 44, 26, 'PLANTA DEL SUR', 0, 0, 0, 3, 0)")
                              .arg(nro));
        click(openFromMenu<frmDDJJ>(main->op_DDJJ).tlbMonedas, QStringLiteral("modificar"));
        return window<frmEditarDJ>();
    }
    frmEditarGuias& abrirGuia()
    {
        frmEditarDJ& ed = abrirDeclaracionConGuia();
        // Settle lets the tab change take effect before the guides toolbar is clicked.
        ed.SSTab1->setTab(frmEditarDJ::TabGuias);
        testsupport::Settle();
        click(ed.tlb_guias, QStringLiteral("modificar"));
        return window<frmEditarGuias>();
    }

    void oirEditor(const char* editor, const std::function<void()>& abrir)
    {
        Orca orca;
        // A non-empty fallo() skips the test with that text as the reason instead of failing it.
        if (!orca.fallo().isEmpty()) GTEST_SKIP() << orca.fallo().toStdString();
        // The recorder lives for the whole walk and all the changes.
        testsupport::MsgBoxRecorder mensajes;
        abrir();
        Cuenta n;
        QList<QWidget*> controles;
        // The walk must come first, because cambiar works only on the controls that recorrer
        // collected.
        recorrer(orca, editor, n, controles);
        cambiar(orca, controles, n);
        // The summary is printed whatever passed, so the numbers can be read across editors.
        std::printf("ORCA: %s: fields spoken with label and value on focus %d/%d, toolbar buttons named %d/%d, "
                    "combo changes spoken %d/%d, date changes spoken %d/%d\n",
                    editor, n.campos_dichos, n.campos, n.botones_dichos, n.botones, n.combos_dichos, n.combos,
                    n.fechas_dichas, n.fechas);
        // Only fields and toolbar buttons must have been met; an editor with no combos or dates
        // still passes.
        EXPECT_GT(n.campos, 0);
        EXPECT_GT(n.botones, 0);
    }
};

// Each editor with an Orca of its own, so that they run side by side.
TEST_F(OrcaOye, CompanyEditor) { testsupport::ExpectPassesUnderOrca(QStringLiteral("OrcaOye.Orca_CompanyEditor")); }
// Each of these runs the Orca_ test of the same suffix by its full gtest name, so the two names
// must stay in step.
TEST_F(OrcaOye, VesselEditor) { testsupport::ExpectPassesUnderOrca(QStringLiteral("OrcaOye.Orca_VesselEditor")); }
TEST_F(OrcaOye, DockPriceEditor) { testsupport::ExpectPassesUnderOrca(QStringLiteral("OrcaOye.Orca_DockPriceEditor")); }
TEST_F(OrcaOye, DeclarationHeader)
{
    testsupport::ExpectPassesUnderOrca(QStringLiteral("OrcaOye.Orca_DeclarationHeader"));
}
TEST_F(OrcaOye, SalesLines) { testsupport::ExpectPassesUnderOrca(QStringLiteral("OrcaOye.Orca_SalesLines")); }
TEST_F(OrcaOye, GuideEditor) { testsupport::ExpectPassesUnderOrca(QStringLiteral("OrcaOye.Orca_GuideEditor")); }
TEST_F(OrcaOye, GuideLines) { testsupport::ExpectPassesUnderOrca(QStringLiteral("OrcaOye.Orca_GuideLines")); }
TEST_F(OrcaOye, PaymentSlips) { testsupport::ExpectPassesUnderOrca(QStringLiteral("OrcaOye.Orca_PaymentSlips")); }

// Without Orca these tests are skipped, so they do nothing in an ordinary run.
TEST_F(OrcaOye, Orca_CompanyEditor)
{
    SKIP_UNLESS_UNDER_ORCA();
    oirEditor("company", [&] {
        // The editor's reference is discarded; the walk starts from whatever holds the focus
        // afterwards.
        click(openFromMenu<frmEmpresas>(main->op_empresas).tlbMonedas, QStringLiteral("modificar"));
        window<frmEditarEmpresa>();
    });
}

TEST_F(OrcaOye, Orca_VesselEditor)
{
    SKIP_UNLESS_UNDER_ORCA();
    oirEditor("vessel", [&] {
        click(openFromMenu<frmEmbarcaciones>(main->op_Embarcaciones).tlbMonedas, QStringLiteral("modificar"));
        window<frmEditarEmbarcacion>();
    });
}

TEST_F(OrcaOye, Orca_DockPriceEditor)
{
    SKIP_UNLESS_UNDER_ORCA();
    oirEditor("dock price", [&] {
        // Unlike the others, this editor is opened through "nuevo", on a new entry.
        click(openFromMenu<frmPrecios>(main->op_Precios).tlbMonedas, QStringLiteral("nuevo"));
        window<frmEditarPrecio>();
    });
}

TEST_F(OrcaOye, Orca_DeclarationHeader)
{
    SKIP_UNLESS_UNDER_ORCA();
    oirEditor("declaration header", [&] {
        // A stored declaration, its header unlocked.
        testsupport::insertDeclaration({.nro = QStringLiteral("30708123451012320060500")});
        click(openFromMenu<frmDDJJ>(main->op_DDJJ).tlbMonedas, QStringLiteral("modificar"));
        click(window<frmEditarDJ>().tlb_cabecera, QStringLiteral("modificar"));
    });
}

TEST_F(OrcaOye, Orca_SalesLines)
{
    SKIP_UNLESS_UNDER_ORCA();
    oirEditor("sales lines", [&] {
        testsupport::insertDeclaration({.nro = QStringLiteral("30708123451012320060500")});
        click(openFromMenu<frmDDJJ>(main->op_DDJJ).tlbMonedas, QStringLiteral("modificar"));
        frmEditarDJ& ed = window<frmEditarDJ>();
        // Tab 1 is chosen by number, where the other tests use named tab constants.
        ed.SSTab1->setTab(1);
        testsupport::Settle();
        click(ed.tlb_detalle, QStringLiteral("nuevo"));
    });
}

TEST_F(OrcaOye, Orca_GuideEditor)
{
    SKIP_UNLESS_UNDER_ORCA();
    // The guide editor's header toolbar is put in modify mode before the walk.
    oirEditor("guide editor", [&] { click(abrirGuia().tlb_cabecera, QStringLiteral("modificar")); });
}

TEST_F(OrcaOye, Orca_GuideLines)
{
    SKIP_UNLESS_UNDER_ORCA();
    oirEditor("guide lines", [&] {
        frmEditarGuias& g = abrirGuia();
        // Switches to the detail tab and clicks "nuevo" there, so the walk covers the line fields.
        g.SSTab1->setTab(frmEditarGuias::TabDetalle);
        testsupport::Settle();
        click(g.tlb_detalle, QStringLiteral("nuevo"));
    });
}

TEST_F(OrcaOye, Orca_PaymentSlips)
{
    SKIP_UNLESS_UNDER_ORCA();
    oirEditor("payment slips", [&] {
        // Uses the declaration with one guide, then the payments tab's "nuevo" button.
        frmEditarDJ& ed = abrirDeclaracionConGuia();
        ed.SSTab1->setTab(frmEditarDJ::TabPagos);
        testsupport::Settle();
        click(ed.tlb_BoletadePago, QStringLiteral("nuevo"));
    });
}

}  // namespace
