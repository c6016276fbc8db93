/*
 * Test helpers for the guides tab. Free functions write guide headers and guide lines straight
 * through de1::conn() and read them back as flat strings that tests compare with expected text.
 * GuiasTest drives the declaration editor and the guide editor the way a clerk does. SetUp stores
 * a declaration under kNro, and openGuias must run before nuevaGuia or modificarGuia, because both
 * click the guides toolbar of ed(). fillHeader, setDate and addLine then act on the guide window
 * that g() looks up.
 */
#include "guias_fixture.h"

#include "core/controls/ctlNumero.h"
#include "core/de1.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/TabbedDialog.h"
#include "platform/forms/Toolbar.h"
#include "platform/text/Text.h"

#include <QLineEdit>
#include <QStringList>

namespace guiastest {

namespace {
// 'g' with 15 significant digits writes whole values without a decimal point (1000.0 gives "1000")
// and keeps fractional amounts such as 1.05 intact in SQL text and in read-back strings.
QString n(double v) { return QString::number(v, 'g', 15); }
}  // namespace

// The first arg call fills %1 to %3 in one pass, and each later single arg fills the lowest
// placeholder still left (%4 to %7). The five amounts are not placeholders: they are appended as
// one comma-joined list before the closing parenthesis.
void insertGuide(const Guia& g)
{
    de1::conn().Execute(
        QStringLiteral(
            "insert into LNV_PES_TB_GUIAS_TRANSPORTE (PCDJ_NRO, PGTR_NRO, PGTR_FECHA, PPTO_ID, GLOC_ID, GPRO_ID, "
            "PGTR_PLANTAPROCESADORA, PGTR_CAJONES, PGTR_KGS, PGTR_TOTAL, PGTR_ALICUOTA, PGTR_VALOR) "
            "values ('%1', %2, '%3', %4, %5, %6, %7, ")
            .arg(g.nroDJ, q(g.nro), g.fecha)
            .arg(g.puerto)
            .arg(g.localidad)
            .arg(g.provincia)
            .arg(q(g.planta))
        + QStringList{n(g.cajones), n(g.kilos), n(g.total), n(g.alicuota), n(g.valor)}.join(QStringLiteral(", "))
        + QStringLiteral(")"));
}

// %4 takes the four amounts joined by commas, so four placeholders produce the seven values the
// column list needs.
void insertGuideLine(const QString& guia, int renglon, int especie, double cajones, double kg, double precio,
                     double total)
{
    de1::conn().Execute(
        QStringLiteral(
            "insert into LNV_PES_TB_GUIAS_DET (PGTR_NRO, PDGT_NRO, PTES_ID, PDGT_CAJONES, PDGT_KGS, PDGT_PRECIO, "
            "PDGT_TOTAL) values (%1, %2, %3, %4)")
            .arg(q(guia))
            .arg(renglon)
            .arg(especie)
            .arg(QStringList{n(cajones), n(kg), n(precio), n(total)}.join(QStringLiteral(", "))));
}

// Returns the twelve selected columns in select order, joined by '|'. Doubles go through the same
// 15-digit format as n(), so a stored 1000 reads back as "1000".
QString storedGuide(const QString& nro)
{
    ado::Recordset rs;
    rs.Open(
        QStringLiteral(
            "select PCDJ_NRO, PGTR_NRO, PGTR_FECHA, PPTO_ID, GLOC_ID, GPRO_ID, PGTR_PLANTAPROCESADORA, PGTR_CAJONES, "
            "PGTR_KGS, PGTR_TOTAL, PGTR_ALICUOTA, PGTR_VALOR from LNV_PES_TB_GUIAS_TRANSPORTE where PGTR_NRO = %1")
            .arg(q(nro)),
        de1::conn());
    // An empty string means no guide has that number, while any stored row yields eleven '|'
    // separators.
    if (rs.Eof()) return QString();
    QStringList f;
    // 12 is the number of columns in the select above.
    for (int i = 0; i < 12; ++i) {
        const ado::Variant& v = rs(i);
        f << (v.type() == ado::Variant::Type::Double ? QString::number(v.toDouble(), 'g', 15) : text::CStr(v));
    }
    return f.join(QLatin1Char('|'));
}

QString storedGuideLines(const QString& nro)
{
    QStringList all;
    ado::Recordset rs;
    rs.Open(QStringLiteral(
                "select PDGT_NRO, PTES_ID, PDGT_CAJONES, PDGT_KGS, PDGT_PRECIO, PDGT_TOTAL from LNV_PES_TB_GUIAS_DET "
                "where PGTR_NRO = %1 order by PDGT_NRO")
                .arg(q(nro)),
            de1::conn());
    for (; !rs.Eof(); rs.MoveNext())
        all << QStringLiteral("%1:%2 %3c %4x%5=%6")
                   .arg(rs(0).integer())
                   .arg(rs(1).integer())
                   .arg(rs(2).toDouble())
                   .arg(rs(3).toDouble())
                   .arg(rs(4).toDouble())
                   .arg(rs(5).toDouble());
    // A guide without lines yields an empty string.
    return all.join(QLatin1Char(' '));
}

// ---------------------------------------------------------------- fixture

void GuiasTest::SetUp()
{
    // The base setup runs first; the declaration for 2006-05 is then stored under kNro, so every
    // guides test starts with it.
    EditorTest::SetUp();
    insertDeclaration(kNro, 2006, 5, QStringLiteral("123"), 20123456786LL, QStringLiteral("N"), 2);
}

frmEditarDJ& GuiasTest::openGuias()
{
    // Opens the editor on the kNro record and moves to the guides tab, settling before the window
    // is returned to the caller.
    open(2, recordOf(kNro));
    ed().SSTab1->setTab(frmEditarDJ::TabGuias);
    testsupport::Settle();
    return ed();
}

frmEditarGuias& GuiasTest::nuevaGuia()
{
    // Relies on the editor opened by openGuias; the new guide window is then found through g().
    click(ed().tlb_guias, QStringLiteral("nuevo"));
    return g();
}

frmEditarGuias& GuiasTest::modificarGuia()
{
    click(ed().tlb_guias, QStringLiteral("modificar"));
    return g();
}

// Looks the window up on every call instead of keeping a pointer, so each step sees the guide
// window that is open at that moment.
frmEditarGuias& GuiasTest::g() const { return window<frmEditarGuias>(); }

void GuiasTest::fillHeader(const QString& nro, const QString& planta)
{
    // Starts a new header and then picks port, province and locality in that order before typing
    // the plant.
    click(g().tlb_cabecera, QStringLiteral("nuevo"));
    type(g().txt_NroGuia, nro);
    choose(g().cbo_Puertos, QStringLiteral("PUERTO MADRYN"));
    choose(g().cbo_provincias, QStringLiteral("CHUBUT"));
    choose(g().cbo_localidades, QStringLiteral("PUERTO MADRYN"));
    type(g().txt_PlantaProcesadora, planta);
}

void GuiasTest::setDate(QDate d)
{
    // Focus goes to the picker before its value is set.
    focusOn(g().dtp_FechaG);
    g().dtp_FechaG->setValue(d);
    testsupport::Settle(1);
}

void GuiasTest::addLine(const QString& especie, const QString& cajones, const QString& kg, const QString& precio)
{
    click(g().tlb_detalle, QStringLiteral("nuevo"));
    choose(g().cbo_Especies, especie);
    typeAndLeave(g().txt_cajones, cajones);
    typeAndLeave(g().txt_kg, kg);
    // An empty precio leaves the price field as the window fills it; lineas_log_test passes
    // QString() here.
    if (!precio.isEmpty()) typeAndLeave(g().txt_precio, precio);
    click(g().tlb_detalle, QStringLiteral("aceptar"));
}

QString GuiasTest::enabledButtons(forms::Toolbar* tb) const
{
    QStringList on;
    // Buttons are indexed from 1 to Count inclusive.
    for (int i = 1; i <= tb->Count(); ++i)
        if (tb->Buttons(i).Enabled()) on << tb->Buttons(i).Key();
    // Keys of the enabled buttons in toolbar order, for example "nuevo,salir"; an empty string
    // when none is enabled.
    return on.join(QLatin1Char(','));
}

}  // namespace guiastest
