// The "Detalle" tab of the guide editor: the guide's lines, one per
// species, with crates, kilograms, price per kilogram and amount, priced
// from the dock price in force at the guide's date. Every line change and
// the guide's totals it moves are stored together.
#include "declarations/PaginaRenglones.h"
#include "declarations/Renglones.h"
#include "declarations/frmEditarGuias.h"

#include "core/controls/ctlNumero.h"
#include "core/de1.h"
#include "core/schema/Vistas.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Variant.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/GridColumns.h"
#include "platform/forms/TabbedDialog.h"
#include "platform/forms/Toolbar.h"
#include "platform/text/Text.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace DetGuia = PES_VW_GUIAS_DET;

using forms::Etiqueta;
using forms::Nombrado;
using text::CDbl;
using text::CStr;

// Builds the lines' page from the shared layout, adds the four number boxes, the data control and
// the total line, then declares to mSeccionDetalle which controls it drives and which of this
// window's methods each toolbar key runs.
void frmEditarGuias::crearDetalle(QWidget* page)
{
    PaginaRenglones p = CrearPaginaRenglones(page, QStringLiteral("Nro. Renglón"), QStringLiteral("Especie"));
    tlb_detalle = p.barra;
    frm_detalle = p.marco;
    txt_renglon = p.renglon;
    cbo_Especies = p.especies;
    lbl_Precio = p.precio;
    const std::pair<ctlNumero**, const char*> numeros[] = {{&txt_cajones, "txt_cajones"},
                                                           {&txt_kg, "txt_kg"},
                                                           {&txt_precio, "txt_precio"},
                                                           {&txt_MtoTotal, "txt_MtoTotal"}};
    // Each box is stored through its pointer and given its object name.
    for (const auto& [n, nombre] : numeros) *n = Nombrado(new ctlNumero(frm_detalle), nombre);
    p.campos->addRow(Etiqueta(QStringLiteral("Cajones"), txt_cajones, frm_detalle), txt_cajones);
    p.campos->addRow(Etiqueta(QStringLiteral("Kg. Capturados"), txt_kg, frm_detalle), txt_kg);
    p.campos->addRow(Etiqueta(QStringLiteral("Precio por Kg."), txt_precio, frm_detalle), txt_precio);
    p.campos->addRow(Etiqueta(QStringLiteral("Monto Total"), txt_MtoTotal, frm_detalle), txt_MtoTotal);

    // The data control feeding the grid; MostrarRenglon reads its recordset for the stored
    // numbers.
    adoDetalleGuia = new forms::DataControl(this);
    adoDetalleGuia->setObjectName(QStringLiteral("adoDetalleGuia"));
    txt_MtoGralVtas = Nombrado(new QLineEdit(page), "txt_MtoGralVtas");
    txt_MtoGralVtas->setReadOnly(true);  // the sum of the lines, never typed
    txt_MtoGralVtas->setAlignment(Qt::AlignRight);
    // The helper adds the grid, bound to adoDetalleGuia, and the total line under it.
    CompletarPaginaRenglones(p, page, adoDetalleGuia, txt_MtoGralVtas, QStringLiteral("Total Guía:"));
    grilla_detalle = p.grilla;
    frm_totalGralVtas = p.marcoTotal;

    // guardados maps each box to its stored column, the pairs through which the section's
    // Conservado and FilaLeida answer for a line.
    mSeccionDetalle.Declarar({.ventana = this,
                              .pagina = p,
                              .datos = adoDetalleGuia,
                              .kg = txt_kg,
                              .precio = txt_precio,
                              .monto = txt_MtoTotal,
                              .especies = &mEspecies,
                              .guardados = {{txt_cajones, QStringLiteral("PDGT_CAJONES")},
                                            {txt_kg, QStringLiteral("PDGT_KGS")},
                                            {txt_precio, QStringLiteral("PDGT_PRECIO")},
                                            {txt_MtoTotal, QStringLiteral("PDGT_TOTAL")}},
                              .columnaRenglon = QStringLiteral("PDGT_NRO"),
                              .cargarEspecies = [this] { CargarEspecies(); },
                              .cargarDetalle = [this] { CargarDetalle(); }},
                             {
                                 .nuevo = {[this] {
                                               // With no lines there is nothing to keep or filter,
                                               // and "nuevo" leaves the fields as they are.
                                               if (!TieneRenglones()) return;
                                               // The copy is kept first so "cancelar" can put it
                                               // back; species already used are then removed, as
                                               // each line is one species.
                                               GuardarDetalleActual();
                                               QuitarEspeciesCargadas();
                                               LimpiarDetalle();
                                           },
                                           cbo_Especies},
                                 // "modificar" and "eliminar" act on the line the fields show.
                                 .modificar = {[this] { GuardarDetalleActual(); }, txt_cajones},
                                 .validar = [this] { return ValidarDetalle(); },
                                 .insertar = {"InsertarDetalle",
                                              [this] {
                                                  const QString renglon = InsertarDetalle();
                                                  // The number is shown only by the returned step,
                                                  // after the save commits; a failed save leaves the
                                                  // field as it was.
                                                  return [this, renglon] { txt_renglon->setText(renglon); };
                                              }},
                                 .actualizar = {"ActualizarDetalle", [this] { ActualizarDetalle(); }},
                                 .borrar = {"BorrarDetalle", [this] { BorrarDetalle(); }},
                                 // The guide's RecalcularTotales, shown once committed.
                                 .totales = {"RecalcularTotales",
                                             [this] {
                                                 // Totals are written within the same save as the
                                                 // line change.
                                                 const Totales t = EscribirTotales();
                                                 // The total and deposit this save writes are no
                                                 // other window's change to the header.
                                                 mFila.LeerDerivadas(de1::conn(), Renglones::kDerivadasGuia);
                                                 // The totals reach the screen only once the save has
                                                 // committed.
                                                 return [this, t] { MostrarTotales(t); };
                                             }},
                                 .cancelar = [this] { CancelarDetalle(); },
                                 .habilitar = [this](bool h) { HabilitarDetalle(h); },
                                 .modo = &mModoDetalle,
                             });
    connect(tlb_detalle, &forms::Toolbar::ButtonClick, this, &frmEditarGuias::tlb_detalle_ButtonClick);
    connect(cbo_Especies, &forms::ComboBox::Click, this, &frmEditarGuias::cbo_Especies_Click);
    for (ctlNumero* n : {txt_cajones, txt_kg, txt_precio})
        connect(n, &ctlNumero::LostFocus, this, &frmEditarGuias::CalcularMontoRenglon);
    for (ctlNumero* n : {txt_MtoTotal, txt_alicuota})
        connect(n, &ctlNumero::LostFocus, this, &frmEditarGuias::CalcularDepositado);
    connect(grilla_detalle, &forms::DataGrid::RowColChange, this, &frmEditarGuias::grilla_detalle_RowColChange);
}

void frmEditarGuias::SSTab1_Click(int previousTab)
{
    (void)previousTab;
    switch (Tab(SSTab1->Tab())) {
    case TabGuia:
        // On the header tab the totals are first read from the table when the header is locked,
        // then the deposit is recomputed from the total shown.
        MostrarTotalesGuardados();
        CalcularDepositado();
        break;
    // The lines are read again each time their tab is shown, so changes from other windows appear.
    case TabDetalle: CargarDetalle(); break;
    }
}

// ---------------------------------------------------------------- species

void frmEditarGuias::CargarEspecies()
{
    // The guide's lines are priced at the guide's date, not at the declared month.
    mSeccionDetalle.CargarEspecies(dtp_FechaG->Date());
}

void frmEditarGuias::cbo_Especies_Click() { mSeccionDetalle.EspecieElegida(); }

void frmEditarGuias::QuitarEspeciesCargadas() { mSeccionDetalle.QuitarEspeciesCargadas(); }

// ---------------------------------------------------------------- one line

bool frmEditarGuias::ValidarDetalle()
{
    // Zero crates refuse the line; the rule goes through the section's Validar with the rest of
    // its checks.
    return mSeccionDetalle.Validar({{txt_cajones->Value() == 0, "Ingrese los cajones", txt_cajones}});
}

void frmEditarGuias::CalcularMontoRenglon() { mSeccionDetalle.CalcularMonto(); }

// Inside the insert's transaction: two instances never take one number.
// The section shows it once the line is stored.
QString frmEditarGuias::SiguienteRenglon()
{
    return CStr(Renglones::SiguienteRenglonGuia(de1::conn(), txt_NroGuia->text()));
}

QString frmEditarGuias::InsertarDetalle()
{
    // The number is taken first, inside the insert's transaction, and returned for the section to
    // show.
    const QString renglon = SiguienteRenglon();
    Renglones::InsertarDetalleGuia(de1::conn(), txt_NroGuia->text(), renglon.toInt(),
                                   cbo_Especies->ItemData(cbo_Especies->ListIndex()), txt_cajones->Value(),
                                   txt_kg->Value(), txt_precio->Value(), txt_MtoTotal->Value());
    return renglon;
}

void frmEditarGuias::ActualizarDetalle()
{
    // With no line shown nothing is written; the row read for the line goes along with the kept
    // values.
    if (const auto renglon = mSeccionDetalle.RenglonMostrado())
        Renglones::ActualizarDetalleGuia(de1::conn(), txt_NroGuia->text(), *renglon, mSeccionDetalle.FilaLeida(),
                                         mSeccionDetalle.Conservado(txt_cajones), mSeccionDetalle.Conservado(txt_kg),
                                         mSeccionDetalle.Conservado(txt_precio),
                                         mSeccionDetalle.Conservado(txt_MtoTotal));
}

void frmEditarGuias::BorrarDetalle()
{
    // As with the update, no shown line means no delete.
    if (const auto renglon = mSeccionDetalle.RenglonMostrado())
        Renglones::BorrarDetalleGuia(de1::conn(), txt_NroGuia->text(), *renglon, mSeccionDetalle.FilaLeida());
}

// ---------------------------------------------------------------- the grid

void frmEditarGuias::CargarDetalle()
{
    // The first line is shown and its sum taken from PDGT_TOTAL; lines of 100.5 and 200 show a
    // total of 300.50, and with no lines the fields are cleared and the total is 0.00.
    CargarGrillaDetalle();
    double suma = 0;
    if (TieneRenglones()) {
        suma = mSeccionDetalle.SumarYElegirPrimero(QStringLiteral("PDGT_TOTAL"));
        MostrarRenglon();
    } else {
        LimpiarDetalle();
    }
    txt_MtoGralVtas->setText(text::Format(suma, QStringLiteral("###,###,##0.00")));
    HabilitarDetalle(true);
}

void frmEditarGuias::CargarGrillaDetalle()
{
    mSeccionDetalle.CargarGrilla(
        [this] {
            // Lines are selected by guide number alone, with its quotes doubled inside the
            // literal.
            return QStringLiteral("select * FROM PES_VW_GUIAS_DET ") + QStringLiteral("WHERE PGTR_NRO = '")
                + NroGuiaSQL() + QStringLiteral("'");
        },
        [this] { FormatearGrillaDetalle(); });
}

void frmEditarGuias::FormatearGrillaDetalle()
{
    // Columns are placed by position in the view; PGTR_NRO and PTES_ID get no title and zero
    // width, and the price shows two decimals though the box keeps four.
    static constexpr auto columnas = forms::PorPosicion<DetGuia::Columnas>({
        {DetGuia::PGTR_NRO, {"", 0}},
        {DetGuia::PDGT_NRO, {"Renglón", 700, forms::dbgRight}},
        {DetGuia::PTES_ID, {"", 0}},
        {DetGuia::PTES_DESCRIPCION, {"Especie", 2000}},
        {DetGuia::PDGT_CAJONES, {"Cajones", 700, forms::dbgRight, "0.00"}},
        {DetGuia::PDGT_KGS, {"Kg. capturados", 1000, forms::dbgRight, "0.00"}},
        {DetGuia::PDGT_PRECIO, {"Precio por Kg.", 1000, forms::dbgRight, "0.00"}},
        {DetGuia::PDGT_TOTAL, {"Monto Total", 1200, forms::dbgRight, "0.00"}},
    });
    forms::AplicarColumnas(*grilla_detalle, columnas);
}

bool frmEditarGuias::TieneRenglones() const { return mSeccionDetalle.TieneRenglones(); }

void frmEditarGuias::HabilitarDetalle(bool Habilitar) { mSeccionDetalle.Habilitar(Habilitar); }

void frmEditarGuias::MostrarRenglon()
{
    // With no current row the fields keep their values.
    if (grilla_detalle->Row() < 0) return;
    txt_renglon->setText(grilla_detalle->Text(DetGuia::PDGT_NRO));
    // The lines' species are offered first so the next line can select the shown line's species.
    mSeccionDetalle.OfrecerEspeciesDeRenglones();
    cbo_Especies->setText(grilla_detalle->Text(DetGuia::PTES_DESCRIPCION));
    // The reference beside the species is the shown line's, not the last one chosen.
    lbl_Precio->clear();
    mSeccionDetalle.MostrarPrecio();
    // The stored numbers, not the grid's texts: a price of 3,456 shown as
    // such must not come back as 3,46.
    const auto& rs = adoDetalleGuia->Recordset;
    txt_cajones->setValue(CDbl(rs->Fields(DetGuia::PDGT_CAJONES).Value()));
    txt_kg->setValue(CDbl(rs->Fields(DetGuia::PDGT_KGS).Value()));
    txt_precio->setValue(CDbl(rs->Fields(DetGuia::PDGT_PRECIO).Value()));
    txt_MtoTotal->setValue(CDbl(rs->Fields(DetGuia::PDGT_TOTAL).Value()));
}

void frmEditarGuias::LimpiarDetalle()
{
    mSeccionDetalle.Limpiar();
    // The crates box is cleared here as well as the section's fields.
    txt_cajones->ClearText();
}

void frmEditarGuias::GuardarDetalleActual()
{
    // The kept copy is overwritten on each "nuevo" or "modificar" and read back by
    // CancelarDetalle.
    clsDetGuia& d = mDet.Guardar();
    d.NroGuia = txt_NroGuia->text();
    // A line number that is empty or not numeric, as for a new line, is kept as 0.
    d.Renglon = text::IsNumeric(txt_renglon->text()) ? text::CInt(txt_renglon->text()) : 0;
    d.Especie = cbo_Especies->Text();
    d.Cajones = txt_cajones->Value();
    d.Kg = txt_kg->Value();
    d.Precio = txt_precio->Value();
    d.MtoTotal = txt_MtoTotal->Value();
}

// "cancelar" puts back the copy of the last "nuevo" or "modificar" without
// reading the grid again; without a copy the fields stay empty.
void frmEditarGuias::CancelarDetalle()
{
    LimpiarDetalle();
    if (!mDet) return;
    // The species list is reloaded at the guide's date and the lines' species offered again, so
    // the kept species can be selected.
    CargarEspecies();
    mSeccionDetalle.OfrecerEspeciesDeRenglones();
    txt_renglon->setText(CStr(mDet->Renglon));
    cbo_Especies->setText(mDet->Especie);
    txt_cajones->setValue(mDet->Cajones);
    txt_kg->setValue(mDet->Kg);
    txt_precio->setValue(mDet->Precio);
    txt_MtoTotal->setValue(mDet->MtoTotal);
}

void frmEditarGuias::tlb_detalle_ButtonClick(const QString& key) { mSeccionDetalle.ButtonClick(key); }

void frmEditarGuias::grilla_detalle_RowColChange(const ado::Variant& lastRow, int lastCol)
{
    (void)lastCol;
    // Only a move from a real row to a different one shows the new line's values.
    if (!lastRow.isEmpty() && !(lastRow == grilla_detalle->Bookmark())) MostrarRenglon();
}
