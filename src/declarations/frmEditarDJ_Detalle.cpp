// The "Detalle" tab of the declaration editor: the sales lines, one per
// species, priced from the dock price in force on the first day of the
// declared month, and the header totals that follow every change.
#include "declarations/PaginaRenglones.h"
#include "declarations/Renglones.h"
#include "declarations/frmEditarDJ.h"

#include "core/Utiles.h"
#include "core/controls/ctlNumero.h"
#include "core/de1.h"
#include "core/schema/Vistas.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/GridColumns.h"
#include "platform/forms/SectionMode.h"
#include "platform/forms/TabbedDialog.h"
#include "platform/forms/Toolbar.h"
#include "platform/text/Text.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace Det = PES_VW_DET_DDJJ7351;

using forms::Etiqueta;
using forms::Nombrado;
using text::CDbl;
using text::CStr;

void frmEditarDJ::crearDetalle(QWidget* page)
{
    // CrearPaginaRenglones builds the toolbar, frame, line number box, species combo and price
    // label. They are copied into members because the other methods of the tab reach them only
    // through those members.
    PaginaRenglones p = CrearPaginaRenglones(page, QStringLiteral("Nro. Renglón:"), QStringLiteral("Especie:"));
    tlb_detalle = p.barra;
    frm_detalle = p.marco;
    txt_renglon = p.renglon;
    cbo_Especies = p.especies;
    lbl_Precio = p.precio;
    // This tab adds only the kg, price and total boxes; the same three boxes appear below as the
    // values saved under PDDJ_KG, PDDJ_PRECIO and PDDJ_TOTAL.
    txt_kg = Nombrado(new ctlNumero(frm_detalle), "txt_kg");
    txt_precio = Nombrado(new ctlNumero(frm_detalle), "txt_precio");
    txt_MtoTotal = Nombrado(new ctlNumero(frm_detalle), "txt_MtoTotal");
    p.campos->addRow(Etiqueta(QStringLiteral("Kg.Capturados:"), txt_kg, frm_detalle), txt_kg);
    p.campos->addRow(Etiqueta(QStringLiteral("Precio por Kg.:"), txt_precio, frm_detalle), txt_precio);
    p.campos->addRow(Etiqueta(QStringLiteral("Monto Total:"), txt_MtoTotal, frm_detalle), txt_MtoTotal);

    // The grid is taken from p only after CompletarPaginaRenglones has received this data control
    // and the general total box.
    adoDetalleDJ = Nombrado(new forms::DataControl(this), "adoDetalleDJ");
    txt_MtoGralVtas = Nombrado(new ctlNumero(page), "txt_MtoGralVtas");
    txt_MtoGralVtas->Enabled(false);  // the sum of the lines, never typed
    CompletarPaginaRenglones(p, page, adoDetalleDJ, txt_MtoGralVtas, QStringLiteral("Total General de Ventas"));
    grilla_detalle = p.grilla;
    frm_totalGralVtas = p.marcoTotal;

    // Declarar takes two sets: the first describes the page (its controls, the section's
    // recordset, the boxes saved under which columns, and how species and lines are loaded), the
    // second the steps behind the toolbar. The insertar, actualizar, borrar and totales steps each
    // pair a name with a function. Insertar and totales hand back a closure instead of touching
    // the screen; the section runs it later, so the screen shows only a line number or total that
    // was written.
    mSeccionDetalle.Declarar({.ventana = this,
                              .pagina = p,
                              .datos = adoDetalleDJ,
                              .kg = txt_kg,
                              .precio = txt_precio,
                              .monto = txt_MtoTotal,
                              .especies = &mEspecies,
                              .guardados = {{txt_kg, QStringLiteral("PDDJ_KG")},
                                            {txt_precio, QStringLiteral("PDDJ_PRECIO")},
                                            {txt_MtoTotal, QStringLiteral("PDDJ_TOTAL")}},
                              .columnaRenglon = QStringLiteral("PDDJ_NRO"),
                              .cargarEspecies = [this] { CargarEspecies(); },
                              .cargarDetalle = [this] { CargarDetalle(); }},
                             {
                                 .filasLeidas = [this] { return bool(adoDetalleDJ->Recordset); },
                                 .nuevo = {[this] {
                                               // The species already loaded are dropped first. When
                                               // there are lines, the shown one is kept before the
                                               // boxes are cleared, so that cancel can bring it
                                               // back.
                                               QuitarEspeciesCargadas();
                                               if (TieneRenglones()) {
                                                   GuardarDetalleActual();
                                                   LimpiarDetalle();
                                               }
                                           },
                                           cbo_Especies},
                                 .modificar = {[this] {
                                                   // The grid's current row is shown first, so the copy
                                                   // kept for cancel is the row about to be edited.
                                                   MostrarRenglon();
                                                   GuardarDetalleActual();
                                               },
                                               txt_kg},
                                 .eliminar = {[this] { MostrarRenglon(); }, nullptr},
                                 .validar = [this] { return ValidarDetalle(); },
                                 .insertar = {"InsertarDetalle",
                                              [this] {
                                                  // The number is captured by value; txt_renglon is
                                                  // written only when the section runs the returned
                                                  // closure.
                                                  const QString renglon = InsertarDetalle();
                                                  return [this, renglon] { txt_renglon->setText(renglon); };
                                              }},
                                 .actualizar = {"ActualizarDetalle", [this] { ActualizarDetalle(); }},
                                 .borrar = {"BorrarDetalle", [this] { BorrarDetalle(); }},
                                 .totales = {"RecalcularTotales",
                                             [this] {
                                                 // The totals are captured by value, so the closure
                                                 // shows exactly what the write returned.
                                                 const Renglones::TotalesDJ t = RecalcularTotales();
                                                 return [this, t] { MostrarTotales(t); };
                                             }},
                                 .cancelar = [this] { CancelarDetalle(); },
                                 .habilitar = [this](bool h) { HabilitarDetalle(h); },
                                 .modo = &mModoDetalle,
                             });
    connect(tlb_detalle, &forms::Toolbar::ButtonClick, this, &frmEditarDJ::tlb_detalle_ButtonClick);
    connect(cbo_Especies, &forms::ComboBox::Click, this, &frmEditarDJ::cbo_Especies_Click);
    // Leaving either kg or price recomputes the line amount, whichever of the two was changed.
    connect(txt_kg, &ctlNumero::LostFocus, this, &frmEditarDJ::CalcularMontoRenglon);
    connect(txt_precio, &ctlNumero::LostFocus, this, &frmEditarDJ::CalcularMontoRenglon);
    connect(grilla_detalle, &forms::DataGrid::RowColChange, this, &frmEditarDJ::grilla_detalle_RowColChange);
}

// ---------------------------------------------------------------- species

void frmEditarDJ::CargarEspecies()
{
    // The first day of the declared month; today while the period is not typed.
    QDate fecha = text::Today();
    // Both period boxes must be typed and both must parse. A month of 13, for example, makes d
    // invalid, and then today's date stays as the price date.
    if (!txt_mes->text().isEmpty() && !txt_anio->text().isEmpty()) {
        bool anioOk = false, mesOk = false;
        const int anio = txt_anio->text().toInt(&anioOk), mes = txt_mes->text().toInt(&mesOk);
        const QDate d(anio, mes, 1);
        if (anioOk && mesOk && d.isValid()) fecha = d;
    }

    // The section prices the species list from the dock price in force on this date.
    mSeccionDetalle.CargarEspecies(fecha);
}

void frmEditarDJ::cbo_Especies_Click() { mSeccionDetalle.EspecieElegida(); }

void frmEditarDJ::QuitarEspeciesCargadas() { mSeccionDetalle.QuitarEspeciesCargadas(); }

// ---------------------------------------------------------------- one line

bool frmEditarDJ::ValidarDetalle() { return mSeccionDetalle.Validar({}); }

void frmEditarDJ::CalcularMontoRenglon() { mSeccionDetalle.CalcularMonto(); }

// Inside the insert's transaction: two instances never take one number.
// The section shows it once the line is stored.
QString frmEditarDJ::SiguienteRenglon() { return CStr(Renglones::SiguienteRenglonDJ(de1::conn(), NroDJ23())); }

// The line number is taken first and then used for the insert. The species stored is the ItemData
// of the combo's current index, not its text.
QString frmEditarDJ::InsertarDetalle()
{
    const QString renglon = SiguienteRenglon();
    Renglones::InsertarDetalleDJ(de1::conn(), NroDJ23(), renglon.toInt(),
                                 cbo_Especies->ItemData(cbo_Especies->ListIndex()), txt_kg->Value(),
                                 txt_precio->Value(), txt_MtoTotal->Value());
    return renglon;
}

void frmEditarDJ::ActualizarDetalle()
{
    // When no line is shown, nothing is written. Otherwise the row as it was read (FilaLeida) goes
    // with the values the section returns for each saved box.
    if (const auto renglon = mSeccionDetalle.RenglonMostrado())
        Renglones::ActualizarDetalleDJ(de1::conn(), NroDJ23(), *renglon, mSeccionDetalle.FilaLeida(),
                                       mSeccionDetalle.Conservado(txt_kg), mSeccionDetalle.Conservado(txt_precio),
                                       mSeccionDetalle.Conservado(txt_MtoTotal));
}

void frmEditarDJ::BorrarDetalle()
{
    // Nothing is deleted when the section reports no shown line.
    if (const auto renglon = mSeccionDetalle.RenglonMostrado())
        Renglones::BorrarDetalleDJ(de1::conn(), NroDJ23(), *renglon, mSeccionDetalle.FilaLeida());
}

// From the stored lines, rate, interest and fine: another window may have
// saved any of them since this one read its own. Shown once committed.
Renglones::TotalesDJ frmEditarDJ::RecalcularTotales() { return Renglones::EscribirTotalesDJ(de1::conn(), NroDJ23()); }

// ---------------------------------------------------------------- the grid

void frmEditarDJ::CargarDetalle()
{
    // The order matters. The boxes are cleared, then the grid is read again, and only then are the
    // lines summed and the first one chosen.
    LimpiarDetalle();
    CargarGrillaDetalle();
    double suma = 0;
    if (TieneRenglones()) {
        // The sum of PDDJ_TOTAL over the lines becomes the general total. The first row is kept as
        // the cancel copy and shown.
        suma = mSeccionDetalle.SumarYElegirPrimero(QStringLiteral("PDDJ_TOTAL"));
        GuardarDetalleActual();
        MostrarRenglon();
    } else {
        // With no lines, the kept copy is dropped, so a later cancel only clears the boxes.
        mDet.reset();
    }
    // With no lines, suma stays 0 and the general total shows 0.
    txt_MtoGralVtas->setValue(suma);
    MostrarTotalesGuardados();
    HabilitarDetalle(true);
}

void frmEditarDJ::CargarGrillaDetalle()
{
    mSeccionDetalle.CargarGrilla(
        [this] {
            // Only the lines of the declaration given by NroDJ23() are read.
            return QStringLiteral("select * FROM PES_VW_DET_DDJJ7351 ") + QStringLiteral("WHERE PCDJ_NRO = '")
                + NroDJ23() + QStringLiteral("'");
        },
        [this] { FormatearGrillaDetalle(); });
}

void frmEditarDJ::FormatearGrillaDetalle()
{
    // The table is built once, keyed by column position. A null caption with width 0 hides the
    // declaration number and species id columns.
    static constexpr auto columnas = forms::PorPosicion<Det::Columnas>({
        {Det::PCDJ_NRO, {nullptr, 0}},
        {Det::PDDJ_NRO, {"Renglón", 700}},
        {Det::PTES_ID, {nullptr, 0}},
        {Det::PTES_DESCRIPCION, {"Especie", 2000}},
        {Det::PDDJ_KG, {"Kg.Capturados", 1100, forms::dbgRight, "0.00"}},
        {Det::PDDJ_PRECIO, {"Precio por Kg.", 1100, forms::dbgRight, "0.00"}},
        {Det::PDDJ_TOTAL, {"Monto Total", 2000, forms::dbgRight, "0.00"}},
    });
    forms::AplicarColumnas(*grilla_detalle, columnas);
}

bool frmEditarDJ::TieneRenglones() const { return mSeccionDetalle.TieneRenglones(); }

void frmEditarDJ::HabilitarDetalle(bool Habilitar)
{
    // HabilitarTabs runs first. If it leaves the Detalle tab disabled, the section's state is not
    // changed.
    HabilitarTabs();
    if (!SSTab1->TabEnabled(TabDetalle)) return;

    mSeccionDetalle.Habilitar(Habilitar);
}

void frmEditarDJ::MostrarRenglon()
{
    // A negative row means the grid has no current row; the boxes then keep what they show.
    if (grilla_detalle->Row() < 0) return;
    txt_renglon->setText(grilla_detalle->Text(Det::PDDJ_NRO));
    // The combo is refilled through the section before the line's species text is selected in it.
    mSeccionDetalle.OfrecerEspeciesDeRenglones();
    Utiles::SeleccionarTextoCombo(*cbo_Especies, grilla_detalle->Text(Det::PTES_DESCRIPCION));
    // The stored numbers, not the grid's texts: a price of 3,456 shown as
    // such must not come back as 3,46.
    const auto& rs = adoDetalleDJ->Recordset;
    txt_kg->setValue(CDbl(rs->Fields(Det::PDDJ_KG).Value()));
    txt_precio->setValue(CDbl(rs->Fields(Det::PDDJ_PRECIO).Value()));
    txt_MtoTotal->setValue(CDbl(rs->Fields(Det::PDDJ_TOTAL).Value()));
}

void frmEditarDJ::LimpiarDetalle() { mSeccionDetalle.Limpiar(); }

void frmEditarDJ::GuardarDetalleActual()
{
    const auto& rs = adoDetalleDJ->Recordset;
    // With no lines, nothing is kept. At BOF or EOF the recordset moves to the first row, so the
    // fields read below belong to a real row.
    if (!TieneRenglones()) return;
    clsDetDDJJ& d = mDet.Guardar();
    if (rs->Bof() || rs->Eof()) rs->MoveFirst();
    // The copy comes from the recordset's stored values, not from the boxes, so anything typed
    // since is not kept.
    d.NroDJ = CStr(rs->Fields(QStringLiteral("PCDJ_NRO")).Value());
    d.Renglon = text::CInt(rs->Fields(QStringLiteral("PDDJ_NRO")).Value());
    d.Especie = CStr(rs->Fields(QStringLiteral("PTES_DESCRIPCION")).Value());
    d.Kg = CDbl(rs->Fields(QStringLiteral("PDDJ_KG")).Value());
    d.Precio = CDbl(rs->Fields(QStringLiteral("PDDJ_PRECIO")).Value());
    d.MtoTotal = CDbl(rs->Fields(QStringLiteral("PDDJ_TOTAL")).Value());
}

// "cancelar" shows the lines recordset's current row again: after a new
// line the first one (the grid is read again), else the row that was chosen.
void frmEditarDJ::CancelarDetalle()
{
    // After a new line, species and lines are read again. CargarDetalle then keeps the first row,
    // which the steps below restore.
    if (mModoDetalle == forms::ModoNuevo) {
        CargarEspecies();
        CargarDetalle();
    }
    // Without a kept copy, for example when the declaration has no lines, the boxes are only
    // cleared.
    if (!mDet) {
        LimpiarDetalle();
        return;
    }
    // The current row is read into the copy again before it is shown, so the boxes match the
    // recordset and not an older copy.
    GuardarDetalleActual();
    txt_NroDJ->setText(mDet->NroDJ);
    txt_renglon->setText(CStr(mDet->Renglon));
    SeleccionarTextoSinClick(cbo_Especies, mDet->Especie);
    txt_kg->setValue(mDet->Kg);
    txt_precio->setValue(mDet->Precio);
    txt_MtoTotal->setValue(mDet->MtoTotal);
}

void frmEditarDJ::tlb_detalle_ButtonClick(const QString& key) { mSeccionDetalle.ButtonClick(key); }

void frmEditarDJ::grilla_detalle_RowColChange(const ado::Variant& lastRow, int lastCol)
{
    (void)lastCol;
    // The boxes reload only when the bookmark changed. Moving to another column of the same row
    // leaves any typing alone.
    if (!(lastRow == grilla_detalle->Bookmark())) MostrarRenglon();
}
