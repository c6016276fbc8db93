/*
 * Shows the payment slips of one declaration; IdInstrumento must set the number before the window
 * activates. On every activation the slips are read afresh. First, LeerHuella reads the
 * declaration and its slips by number, keyed in m_huella. Then the report view is opened and fed
 * to the report, the viewer shows it, and slips that lack a payment code are reported. The
 * constructor hooks Vigente into the viewer, so a print or PDF first checks that m_huella still
 * matches the stored rows.
 */
#include "declarations/reports/frmLisBolDeposito.h"

#include "core/General.h"
#include "core/de1.h"
#include "declarations/reports/Visor.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/Trap.h"
#include "platform/report/Viewer.h"
#include "platform/text/Text.h"

#include <QVBoxLayout>

frmLisBolDeposito::frmLisBolDeposito()
{
    setObjectName(QStringLiteral("frmLisBolDeposito"));
    setCaption(QStringLiteral("Boletas de Depósito"));
    CRViewer91 = new report::Viewer(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CRViewer91);
    // The viewer calls this before writing. It checks the declaration and slips that LeerHuella
    // last read on activation.
    CRViewer91->setVigente([this] {
        return visor::Vigente(m_huella,
                              QStringLiteral("La declaración jurada o sus boletas de pago fueron modificadas en otra "
                                             "ventana; cierre la vista previa y vuelva a imprimirlas."),
                              Caption());
    });
}

frmLisBolDeposito::~frmLisBolDeposito() = default;

QSize frmLisBolDeposito::sizeHint() const { return visor::Tamanio(); }

void frmLisBolDeposito::Form_Load()
{
    Move(0, 0);
    forms::SetMousePointer(forms::vbHourglass);
}

void frmLisBolDeposito::Form_Activate()
{
    forms::SetMousePointer(forms::vbHourglass);
    // The stored key is 23 characters: "123" becomes twenty zeros followed by 123.
    const QString nro = text::PadLeft(m_nro, 23, QChar('0'));
    const QString sql = QStringLiteral("select * from PES_VW_BOLETA_PAGO where PCDJ_NRO='")
        + General::DuplicarComillas(nro) + QStringLiteral("'");
    // The report is built once with the form's barcode and reused. DiscardSavedData makes each
    // activation read the rows again.
    if (!Report) Report = std::make_unique<CrBDLey7351>(Barcode);
    Report->DiscardSavedData();
    // The declaration and its slips, by its number, before the report reads
    // them: the slips are printed only while they are stored as read.
    if (!visor::LeerHuella(
            m_huella,
            QStringLiteral("SELECT C.*, (SELECT group_concat(P.PPDJ_NRO || ';' || P.PPDJ_ANIO || ';' || P.PPDJ_MES || "
                           "';' || P.PPDJ_IMPORTE || ';' || P.PPDJ_INTERESES || ';' || P.PPDJ_MULTA || ';' || "
                           "P.PPDJ_EFECTIVO || ';' || ifnull(P.PPDJ_CHEQUE1_NRO, '') || ';' || "
                           "ifnull(P.PPDJ_CHEQUE1_BANCO, '') || ';' || P.PPDJ_CHEQUE1_MONTO || ';' || "
                           "ifnull(P.PPDJ_CHEQUE2_NRO, '') || ';' || ifnull(P.PPDJ_CHEQUE2_BANCO, '') || ';' || "
                           "P.PPDJ_CHEQUE2_MONTO, '|') FROM LNV_PES_TB_PAGOS_DDJJ7351 P WHERE P.PCDJ_NRO = "
                           "C.PCDJ_NRO) AS BOLETAS FROM LNV_PES_TB_CAB_DDJJ7351 C WHERE C.PCDJ_NRO = ")
                + General::TextoSQL(nro),
            Caption(), m_borradaMostrada, m_danadaMostrada)) {
        // A deleted declaration clears the viewer, so the previous slips are not left on screen.
        CRViewer91->setReportSource(nullptr);
        CRViewer91->ViewReport();
        forms::SetMousePointer(forms::vbDefault);
        return;
    }
    auto rs = std::make_unique<ado::Recordset>();

    // From here on a failure is passed over: the viewer shows what it can;
    // a damaged database is told.
    if (forms::Ignorar([&] { rs->Open(sql, de1::conn(), ado::adOpenStatic, ado::adLockOptimistic); },
                       ado::Causa::Danada, m_danadaMostrada))
        forms::Ignorar([&] {
            // The data source is set only if the view opened; otherwise the report keeps no rows.
            Report->SetDataSource(*rs);
            Report->ReadRecords();
        });
    // The recordset is closed even when opening or reading failed.
    forms::Ignorar([&] { rs->Close(); });
    rs.reset();
    // Every number box on the report gets the padded number, not the raw one.
    for (report::TextObject* t : Report->txtNroDJ) t->SetText(nro);
    forms::Ignorar([&] {
        CRViewer91->setReportSource(Report.get());
        CRViewer91->ViewReport();
    });
    forms::SetMousePointer(forms::vbDefault);

    // m_avisoMostrado carries over between activations, so the same list of slips is announced
    // only once.
    visor::Avisar(Report->Avisos(),
                  QStringLiteral("Estas boletas se imprimen sin código de barras ni dígitos de pago, porque su código "
                                 "de pago no puede armarse con 80 dígitos:"),
                  m_avisoMostrado);
}
