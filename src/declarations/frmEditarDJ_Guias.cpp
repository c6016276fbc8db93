// The "Guías de Tránsito" tab of the declaration editor: the guides of the
// declaration, the sum of what was deposited with them and the credit it
// gives ("A favor Ley 7351", half of that sum). Guides are written by the
// guide editor; this tab only deletes them.
#include "declarations/frmEditarDJ.h"
#include "declarations/frmEditarGuias.h"

#include "core/General.h"
#include "core/controls/ctlNumero.h"
#include "core/de1.h"
#include "core/schema/Vistas.h"
#include "declarations/Renglones.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/errors/Error.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/GridColumns.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Toolbar.h"
#include "platform/forms/Trap.h"
#include "platform/text/Text.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Guia = PES_VW_GUIAS_TRANSPORTE;

using text::CDbl;

namespace {

// This one title is used by both confirmations, the notice that nothing was deleted, and the
// conflicts raised while deleting.
const QString kTituloBorrar = QStringLiteral("Borrar guía de tránsito");

bool conFilas(const std::shared_ptr<ado::Recordset>& rs)
{
    // A null, closed or empty recordset all count as having no guides.
    return rs && rs->State() == ado::adStateOpen && rs->RecordCount() > 0;
}

}  // namespace

void frmEditarDJ::crearGuias(QWidget* page)
{
    auto* pageLayout = new QVBoxLayout(page);

    // The page is stacked from top to bottom: the toolbar, the grid bound to adoGuiasDJ (which
    // takes the spare height), and a frame with the two totals.
    tlb_guias = forms::BarraDeSeccion(page, "tlb_guias");
    pageLayout->addWidget(tlb_guias);

    adoGuiasDJ = new forms::DataControl(this);
    adoGuiasDJ->setObjectName(QStringLiteral("adoGuiasDJ"));
    grilla_guias = forms::Nombrado(new forms::DataGrid(page), "grilla_guias");
    grilla_guias->setAccessibleName(QStringLiteral("Guías de Tránsito"));
    grilla_guias->setDataSource(adoGuiasDJ);
    pageLayout->addWidget(grilla_guias, 1);

    Frame1 = forms::Nombrado(new QGroupBox(page), "Frame1");
    auto* totales = new QHBoxLayout(Frame1);
    nroTotalDepGuias = forms::Nombrado(new ctlNumero(Frame1), "nroTotalDepGuias");
    nroAfavorL7351 = forms::Nombrado(new ctlNumero(Frame1), "nroAfavorL7351");
    totales->addStretch(1);
    // Each pair builds one labelled, read-only box with two decimals that starts at 0.
    for (auto [caption, campo] : {std::pair{"Total depositado Guías de Tránsito", nroTotalDepGuias},
                                  std::pair{"A favor Ley 7351", nroAfavorL7351}}) {
        // Computed from the stored guides, never typed.
        campo->setCantidadDecimales(2);
        campo->Enabled(false);
        campo->setValue(0);
        totales->addWidget(forms::Etiqueta(QString::fromUtf8(caption), campo, Frame1));
        totales->addWidget(campo);
        totales->addSpacing(12);
    }
    pageLayout->addWidget(Frame1);

    connect(tlb_guias, &forms::Toolbar::ButtonClick, this, &frmEditarDJ::tlb_guias_ButtonClick);
}

void frmEditarDJ::CargarGuias()
{
    // The grid is read again before summing, so the totals follow the guides as stored now.
    CargarGrillaGuias();
    double suma = 0;
    const auto& rs = adoGuiasDJ->Recordset;
    // PGTR_VALOR is added over every row. The recordset then returns to the first row, which is
    // also selected in the grid.
    if (conFilas(rs)) {
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            suma += CDbl(rs->Fields(QStringLiteral("PGTR_VALOR")).Value());
        rs->MoveFirst();
        grilla_guias->SelBookmarks().Add(rs->Bookmark());
    } else {
        // With no guides, the kept guide is dropped and both totals stay at 0.
        mGuia.reset();
    }
    nroTotalDepGuias->setValue(suma);
    // The credit is half the sum rounded to cents: a deposit of 1234.50 gives 617.25.
    nroAfavorL7351->setValue(text::Round(suma / 2.0, 2));
    HabilitarGuias(true);
}

void frmEditarDJ::MostrarCreditoGuardado()
{
    Renglones::DepositoDJ d;
    // If reading the stored deposit fails, the boxes keep the values they already show.
    if (!forms::Atrapar([&] { d = Renglones::LeerDepositoDJ(de1::conn(), NroDJ23()); })) return;
    nroTotalDepGuias->setValue(d.depositado);
    nroAfavorL7351->setValue(d.aFavor);
}

// A new declaration in the open editor has no guides yet: neither the list
// nor the credit of the one it showed may reach its payment slips.
void frmEditarDJ::LimpiarGuias()
{
    // Clearing the recordset and refreshing empties the grid. HabilitarGuias then finds no rows,
    // so only button 1 and the grid are enabled.
    adoGuiasDJ->Recordset.reset();
    adoGuiasDJ->Refresh();
    mGuia.reset();
    nroTotalDepGuias->setValue(0);
    nroAfavorL7351->setValue(0);
    HabilitarGuias(true);
}

void frmEditarDJ::CargarGrillaGuias()
{
    // A view that cannot be read leaves the grid as it was.
    forms::Atrapar([this] {
        // A new recordset is opened each time. It replaces the data control's recordset only after
        // Open has returned.
        auto rs = std::make_shared<ado::Recordset>();
        rs->Open(QStringLiteral("select * FROM PES_VW_GUIAS_TRANSPORTE WHERE PCDJ_NRO = '") + NroDJ23()
                     + QStringLiteral("'"),
                 de1::conn(), ado::adOpenStatic, ado::adLockOptimistic);
        adoGuiasDJ->Recordset = rs;
        adoGuiasDJ->Refresh();
        FormatearGrillaGuias();
    });
}

void frmEditarDJ::FormatearGrillaGuias()
{
    // The id and declaration number columns stay in the grid but are hidden with an empty caption
    // and width 0.
    static constexpr auto columnas = forms::PorPosicion<Guia::Columnas>({
        {Guia::PCDJ_NRO, {"", 0}},
        {Guia::PGTR_NRO, {"Nro. Guia", 1000}},
        {Guia::PGTR_FECHA, {"Fecha", 1100}},
        {Guia::PPTO_ID, {"", 0}},
        {Guia::PPTO_DESCRIPCION, {"Puerto", 1100}},
        {Guia::GLOC_ID, {"", 0}},
        {Guia::GLOC_DESCRIPCION, {"Destino", 1100}},
        {Guia::GPRO_ID, {"", 0}},
        {Guia::GPRO_DESCRIPCION, {"Provincia", 1100}},
        {Guia::PGTR_PLANTAPROCESADORA, {"Planta Procesadora", 1100}},
        {Guia::PGTR_CAJONES, {"Total Cajones", 1100}},
        {Guia::PGTR_KGS, {"Total Kilos", 1100}},
        {Guia::PGTR_TOTAL, {"Total", 1100}},
        {Guia::PGTR_ALICUOTA, {"Alícuota", 1100}},
        {Guia::PGTR_VALOR, {"Depositado", 1100}},
    });
    forms::AplicarColumnas(*grilla_guias, columnas);
}

void frmEditarDJ::HabilitarGuias(bool Habilitar)
{
    // Buttons 1 to 3 follow Habilitar, and buttons 2 and 3 also need at least one guide. Buttons 4
    // and 5 take the opposite state.
    const bool conGuias = conFilas(adoGuiasDJ->Recordset);
    tlb_guias->Buttons(1).setEnabled(Habilitar);
    tlb_guias->Buttons(2).setEnabled(Habilitar && conGuias);
    tlb_guias->Buttons(3).setEnabled(Habilitar && conGuias);
    tlb_guias->Buttons(4).setEnabled(!Habilitar);
    tlb_guias->Buttons(5).setEnabled(!Habilitar);
    grilla_guias->setEnabled(Habilitar);
}

void frmEditarDJ::CargarGuiaSeleccionada()
{
    // The kept guide is created only once and then overwritten field by field with the selected
    // row's grid texts.
    if (!mGuia) mGuia = std::make_shared<clsCabGuia>();
    clsCabGuia& g = *mGuia;
    g.NroDJ = grilla_guias->Text(Guia::PCDJ_NRO);
    g.NroGuia = grilla_guias->Text(Guia::PGTR_NRO);
    // The date is read as dd/MM/yyyy; a text in any other form gives a null QDate.
    g.Fecha = QDate::fromString(grilla_guias->Text(Guia::PGTR_FECHA), QStringLiteral("dd/MM/yyyy"));
    g.Puerto = grilla_guias->Text(Guia::PPTO_DESCRIPCION);
    g.Localidad = grilla_guias->Text(Guia::GLOC_DESCRIPCION);
    g.Provincia = grilla_guias->Text(Guia::GPRO_DESCRIPCION);
    g.PProcesadora = grilla_guias->Text(Guia::PGTR_PLANTAPROCESADORA);
    g.TotalCajones = grilla_guias->Numero(Guia::PGTR_CAJONES);
    g.TotalKilos = grilla_guias->Numero(Guia::PGTR_KGS);
    g.Total = grilla_guias->Numero(Guia::PGTR_TOTAL);
    g.Alicuota = grilla_guias->Numero(Guia::PGTR_ALICUOTA);
    g.Depositado = grilla_guias->Numero(Guia::PGTR_VALOR);
}

void frmEditarDJ::BorrarGuia()
{
    const auto& rs = adoGuiasDJ->Recordset;
    if (!conFilas(rs)) return;
    // The row is captured as it was read, so GuiaLeidaAhora can compare it with what is stored
    // now.
    const Renglones::FilaLeida leida = Renglones::LeerFila(*rs);
    // The declaration number is left-padded with zeros to 23 characters, so a grid text of "123"
    // becomes twenty zeros followed by 123.
    const QString nroDJ = text::PadLeft(grilla_guias->Text(Guia::PCDJ_NRO), 23, QChar('0'));
    const QString nroGuia = grilla_guias->Text(Guia::PGTR_NRO);
    long borradas = 0;
    bool cambiada = false;
    // The database's refusal is not shown: a guide left in place, or already
    // gone, is reported as such. A guide another window changed, or under a
    // declaration it deleted, is told apart and stays as stored.
    forms::Ignorar([&] {
        using Renglones::GuiaAhora;
        // The check and the delete share one transaction. A throw from the switch leaves before
        // Commit, so nothing is deleted.
        ado::Transaccion t(de1::conn());
        // If the guide is already gone, the function returns with borradas at 0, which leads to
        // the notice below. A guide that changed, or whose declaration is gone, sets cambiada and
        // throws a conflict carrying its own message.
        switch (Renglones::GuiaLeidaAhora(de1::conn(), nroDJ, nroGuia, leida)) {
        case GuiaAhora::ComoSeLeyo: break;
        case GuiaAhora::Borrada: return;
        case GuiaAhora::Cambiada: cambiada = true; throw platform::Conflicto(Renglones::kGuiaCambiada, kTituloBorrar);
        case GuiaAhora::SinDeclaracion:
            cambiada = true;
            throw platform::Conflicto(Renglones::kDeclaracionBorrada, kTituloBorrar);
        }
        // The guide number goes through DuplicarComillas before it is placed between quotes. The
        // number of rows deleted comes back in borradas.
        de1::conn().Execute(QStringLiteral("delete from LNV_PES_TB_GUIAS_TRANSPORTE  where PCDJ_NRO='") + nroDJ
                                + QStringLiteral("' and PGTR_NRO ='") + General::DuplicarComillas(nroGuia)
                                + QStringLiteral("'"),
                            &borradas);
        t.Commit();
    });
    // The generic notice is shown only when nothing was deleted and no conflict was raised.
    if (!cambiada && borradas == 0)
        forms::MsgBox(QStringLiteral("No se puede borrar la guía seleccionada"), forms::vbInformation, kTituloBorrar);
}

void frmEditarDJ::tlb_guias_ButtonClick(const QString& key)
{
    if (key == QLatin1String("nuevo")) {
        // A new guide opens the guide editor with operation 1, no guide, and the declaration
        // number shown in txt_NroDJ.
        frmEditarGuias& guias = forms::Form::Instance<frmEditarGuias>();
        guias.Operacion(1, nullptr, txt_NroDJ->text());
        guias.Show();
    } else if (key == QLatin1String("modificar")) {
        // The selected row is copied into mGuia first, so the editor receives that guide with
        // operation 2.
        CargarGuiaSeleccionada();
        frmEditarGuias& guias = forms::Form::Instance<frmEditarGuias>();
        guias.Operacion(2, mGuia, txt_NroDJ->text());
        guias.Show();
    } else if (key == QLatin1String("eliminar")) {
        // Two confirmations are asked; a No to either one stops before anything is deleted.
        if (forms::MsgBox(QStringLiteral("¿Está seguro que desea borrar la guía de tránsito seleccionada?"),
                          forms::vbYesNo + forms::vbQuestion, kTituloBorrar)
            != forms::vbYes)
            return;
        if (forms::MsgBox(QStringLiteral(
                              "Al borrar la guía, se borrará el detalle de la misma ¿Desea eliminarla de todos modos?"),
                          forms::vbYesNo + forms::vbQuestion, kTituloBorrar)
            != forms::vbYes)
            return;
        BorrarGuia();
        // The guides and totals are read again whatever the delete did, so a guide left in place
        // still shows.
        CargarGuias();
        HabilitarGuias(true);
    }
}
