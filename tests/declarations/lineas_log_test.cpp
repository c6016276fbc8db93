// A line section's failure in the log: the record names the window and the
// documented step the clerk was in, whichever section and step failed.
#include "guias_fixture.h"

#include "core/controls/ctlNumero.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/TabbedDialog.h"
#include "platform/forms/Toolbar.h"
#include "support/LogFolder.h"

#include <functional>

using namespace guiastest;

namespace {

// The species gets a price in force from 2006-01-01, so a line of it can be accepted without
// typing a price.
constexpr int kEspecie = 902;
const QString kEspecieTxt = QStringLiteral("ESPECIE OTRA");

class LineasLog : public GuiasTest {
protected:
    void SetUp() override
    {
        GuiasTest::SetUp();
        insertSpecies(kEspecie, kEspecieTxt);
        insertPrice(kEspecie, 2.00, QStringLiteral("2006-01-01"), QStringLiteral("DISP 4"));
        // Guide G1 exists so lineaDeGuia has a guide to modify.
        insertGuide({.nro = QStringLiteral("G1")});
    }
    void lineaDeVenta()
    {
        open(2, recordOf(kNro));
        ed().SSTab1->setTab(frmEditarDJ::TabDetalle);
        testsupport::Settle();
        click(ed().tlb_detalle, QStringLiteral("nuevo"));
        choose(ed().cbo_Especies, kEspecieTxt);
        typeAndLeave(ed().txt_kg, QStringLiteral("10"));
        click(ed().tlb_detalle, QStringLiteral("aceptar"));
        // cancelar follows aceptar in each helper, so every case ends with the section out of
        // editing.
        click(ed().tlb_detalle, QStringLiteral("cancelar"));
    }
    void lineaDeGuia()
    {
        openGuias();
        modificarGuia();
        g().SSTab1->setTab(frmEditarGuias::TabDetalle);
        testsupport::Settle();
        // One box, 10 kg and no price typed; the price comes from the species.
        addLine(kEspecieTxt, QStringLiteral("1"), QStringLiteral("10"), QString());
        click(g().tlb_detalle, QStringLiteral("cancelar"));
    }
    void boleta()
    {
        open(2, recordOf(kNro));
        ed().SSTab1->setTab(frmEditarDJ::TabPagos);
        testsupport::Settle();
        click(ed().tlb_BoletadePago, QStringLiteral("nuevo"));
        typeAndLeave(ed().txt_ImportePg, QStringLiteral("100"));
        typeAndLeave(ed().nroEfectivo, QStringLiteral("100"));
        click(ed().tlb_BoletadePago, QStringLiteral("aceptar"));
        click(ed().tlb_BoletadePago, QStringLiteral("cancelar"));
    }

    // lines() is counted before each case so only what that case wrote is checked.
    testsupport::LogFolder log;
};

TEST_F(LineasLog, EachFailureNamesTheWindowAndItsStep)
{
    struct Case {
        const char* tabla;  // whose writes the engine refuses
        const char* cuando;
        std::function<void()> accion;
        const char* paso;
    };
    // Both sales-line cases run the same action. Refusing the detail insert fails at
    // InsertarDetalle, while refusing the header update fails later, at RecalcularTotales; the
    // counts after the loop show the detail row is not kept in either case.
    const Case cases[] = {
        {"LNV_PES_TB_DET_DDJJ7351", "insert", [this] { lineaDeVenta(); }, "frmEditarDJ.InsertarDetalle"},
        {"LNV_PES_TB_CAB_DDJJ7351", "update", [this] { lineaDeVenta(); }, "frmEditarDJ.RecalcularTotales"},
        {"LNV_PES_TB_GUIAS_DET", "insert", [this] { lineaDeGuia(); }, "frmEditarGuias.InsertarDetalle"},
        {"LNV_PES_TB_GUIAS_TRANSPORTE", "update", [this] { lineaDeGuia(); }, "frmEditarGuias.RecalcularTotales"},
        {"LNV_PES_TB_PAGOS_DDJJ7351", "insert", [this] { boleta(); }, "frmEditarDJ.InsertarPago"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paso);
        // Each case creates a trigger with the same name, so it is dropped right after the action
        // and before the assertions, leaving the name free for the next case.
        exec(QStringLiteral("create trigger rechazo before %1 on %2 begin select raise(abort, 'rechazado'); end")
                 .arg(QLatin1String(c.cuando), QLatin1String(c.tabla)));
        const qsizetype antes = log.lines().size();
        boxes.clear();
        c.accion();
        exec(QStringLiteral("drop trigger rechazo"));
        // The clerk sees the same single message whichever table refused.
        EXPECT_EQ(prompts(),
                  QStringList{QStringLiteral("Error -2147467259: La operación viola una regla de la base de datos.")});
        const QStringList nuevas = log.lines().mid(antes);
        // Exactly one log line per failure; the full log text is printed when that fails.
        ASSERT_EQ(nuevas.size(), 1) << log.text().toStdString();
        EXPECT_TRUE(nuevas[0].contains(QLatin1String(c.paso) + QStringLiteral(": Error -2147467259: ")))
            << nuevas[0].toStdString();
        // The log line also carries the engine's own abort text after " | motor: ".
        EXPECT_TRUE(nuevas[0].contains(QStringLiteral(" | motor: rechazado"))) << nuevas[0].toStdString();
    }
    // Nothing refused is left stored in any of the three detail tables.
    EXPECT_EQ(count(QStringLiteral("select count(*) from LNV_PES_TB_DET_DDJJ7351")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from LNV_PES_TB_GUIAS_DET")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from LNV_PES_TB_PAGOS_DDJJ7351")), 0);
}

}  // namespace
