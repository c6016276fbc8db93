// The header tab of the declaration editor: its layout, its toolbar with
// the lock and unlock cycle, the tax amount and total due, and the state
// rule (states that allow no sales lines).
#include "declarations/frmEditarDJ.h"

#include "core/controls/ctlNumero.h"
#include "core/de1.h"
#include "declarations/Renglones.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/Cabecera.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/KeyPress.h"
#include "platform/forms/LostFocus.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/TabbedDialog.h"
#include "platform/forms/Toolbar.h"
#include "platform/forms/Trap.h"
#include "platform/text/Text.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

using forms::Etiqueta;
using forms::Nombrado;

// Builds the header tab inside the page that SSTab1 gives it. Every widget that Form_Load,
// Operacion and MostrarCabecera later fill is created here, so this must run before any of them.
void frmEditarDJ::crearCabecera(QWidget* page)
{
    auto* pageLayout = new QVBoxLayout(page);

    // Its button keys are handled in tlb_cabecera_ButtonClick: "nuevo", "modificar", "aceptar" and
    // "cancelar".
    tlb_cabecera = forms::BarraDeSeccion(page, "tlb_cabecera");
    pageLayout->addWidget(tlb_cabecera);

    // frm_cab holds every header field and is handed to forms::HabilitarCabecera.
    // MostrarTotalesGuardados asks whether it is enabled to tell a header being edited from one on
    // display.
    frm_cab = Nombrado(new QGroupBox(page), "frm_cab");
    pageLayout->addWidget(frm_cab, 1);
    auto* cab = new QVBoxLayout(frm_cab);

    // Period, type, port and state.
    auto* periodo = new QGridLayout;
    txt_NroDJ = Nombrado(new QLineEdit(frm_cab), "txt_NroDJ");
    forms::NumeroDelPrograma(txt_NroDJ);
    // Sized for 25 zeros so that the 23 digits that NroDJ23 pads to fit with some room to spare.
    txt_NroDJ->setMinimumWidth(txt_NroDJ->fontMetrics().horizontalAdvance(QString(25, QChar('0'))));
    txt_anio = Nombrado(new QLineEdit(frm_cab), "txt_anio");
    txt_anio->setMaxLength(4);
    txt_mes = Nombrado(new QLineEdit(frm_cab), "txt_mes");
    txt_mes->setMaxLength(2);
    const int digito = txt_anio->fontMetrics().horizontalAdvance(QChar('0'));
    // Room for two more digits than the field takes, plus 12 pixels. With an 8-pixel digit the
    // year is 60 pixels wide and the month 44.
    txt_anio->setFixedWidth(digito * 6 + 12);
    txt_mes->setFixedWidth(digito * 4 + 12);
    cbo_TipoDJ = Nombrado(new forms::ComboBox(frm_cab), "cbo_TipoDJ");
    forms::Angosto(cbo_TipoDJ, 10);
    cbo_Puertos = Nombrado(new forms::ComboBox(frm_cab), "cbo_Puertos");
    forms::Angosto(cbo_Puertos, 14);
    cbo_EstadosDJ = Nombrado(new forms::ComboBox(frm_cab), "cbo_EstadosDJ");
    forms::Angosto(cbo_EstadosDJ, 14);
    // Two columns: number, type and state on the left; period and port on the right.
    periodo->addWidget(Etiqueta(QStringLiteral("Nro. DDJJ:"), txt_NroDJ, frm_cab), 0, 0);
    periodo->addWidget(txt_NroDJ, 0, 1);
    periodo->addWidget(Etiqueta(QStringLiteral("Tipo DDJJ:"), cbo_TipoDJ, frm_cab), 1, 0);
    periodo->addWidget(cbo_TipoDJ, 1, 1);
    periodo->addWidget(Etiqueta(QStringLiteral("Estado:"), cbo_EstadosDJ, frm_cab), 2, 0);
    periodo->addWidget(cbo_EstadosDJ, 2, 1);
    auto* anioMes = new QHBoxLayout;
    anioMes->addWidget(txt_anio);
    anioMes->addSpacing(12);
    anioMes->addWidget(Etiqueta(QStringLiteral("Mes:"), txt_mes, frm_cab));
    anioMes->addWidget(txt_mes);
    anioMes->addStretch(1);
    periodo->addWidget(Etiqueta(QStringLiteral("Año:"), txt_anio, frm_cab), 0, 2);
    periodo->addLayout(anioMes, 0, 3);
    periodo->addWidget(Etiqueta(QStringLiteral("Puerto Desembarco:"), cbo_Puertos, frm_cab), 1, 2);
    periodo->addWidget(cbo_Puertos, 1, 3);
    periodo->setColumnStretch(1, 1);
    periodo->setColumnStretch(3, 1);
    cab->addLayout(periodo);

    // Vessel and company, side by side.
    auto* partes = new QHBoxLayout;
    // Operacion and the insert in tlb_cabecera_ButtonClick enable or disable this group, and
    // frm_Empresa, as a whole. The year, the month, the vessel and the company form the number.
    frm_Embarcacion = Nombrado(new QGroupBox(QStringLiteral("Embarcación"), frm_cab), "frm_Embarcacion");
    auto* emb = new QFormLayout(frm_Embarcacion);
    txt_NroEmb = Nombrado(new QLineEdit(frm_Embarcacion), "txt_NroEmb");
    txt_Matricula = Nombrado(new QLineEdit(frm_Embarcacion), "txt_Matricula");
    cbo_barcos = Nombrado(new forms::ComboBox(frm_Embarcacion), "cbo_barcos");
    forms::Angosto(cbo_barcos, 16);
    emb->addRow(Etiqueta(QStringLiteral("Nro.:"), txt_NroEmb, frm_Embarcacion), txt_NroEmb);
    emb->addRow(Etiqueta(QStringLiteral("Matrícula:"), txt_Matricula, frm_Embarcacion), txt_Matricula);
    emb->addRow(Etiqueta(QStringLiteral("Nombre:"), cbo_barcos, frm_Embarcacion), cbo_barcos);
    partes->addWidget(frm_Embarcacion, 1);

    frm_Empresa = Nombrado(new QGroupBox(QStringLiteral("Empresa"), frm_cab), "frm_Empresa");
    auto* emp = new QFormLayout(frm_Empresa);
    txt_NroEmp = Nombrado(new QLineEdit(frm_Empresa), "txt_NroEmp");
    txt_CUIT = Nombrado(new QLineEdit(frm_Empresa), "txt_CUIT");
    // A CUIT is typed as 11 characters at most. MostrarCabecera writes the stored one through
    // text::Format with "0".
    txt_CUIT->setMaxLength(11);
    cbo_empresas = Nombrado(new forms::ComboBox(frm_Empresa), "cbo_empresas");
    forms::Angosto(cbo_empresas, 16);
    emp->addRow(Etiqueta(QStringLiteral("Nro.:"), txt_NroEmp, frm_Empresa), txt_NroEmp);
    emp->addRow(Etiqueta(QStringLiteral("Cuit:"), txt_CUIT, frm_Empresa), txt_CUIT);
    emp->addRow(Etiqueta(QStringLiteral("R.Social:"), cbo_empresas, frm_Empresa), cbo_empresas);
    partes->addWidget(frm_Empresa, 1);
    cab->addLayout(partes);

    // Responsible person and amounts, side by side.
    auto* abajo = new QHBoxLayout;
    frm_responsable = Nombrado(new QGroupBox(QStringLiteral("Responsable"), frm_cab), "frm_responsable");
    auto* resp = new QFormLayout(frm_responsable);
    txt_responsable = Nombrado(new QLineEdit(frm_responsable), "txt_responsable");
    cbo_TipoDoc = Nombrado(new forms::ComboBox(frm_responsable), "cbo_TipoDoc");
    cbo_TipoDoc->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    txt_NroDoc = Nombrado(new QLineEdit(frm_responsable), "txt_NroDoc");
    // The visible "Tipo y Nro doc.:" label belongs to cbo_TipoDoc. This gives the number field the
    // same name for accessibility.
    txt_NroDoc->setAccessibleName(QStringLiteral("Tipo y Nro doc.:"));
    cbo_CaracteresResp = Nombrado(new forms::ComboBox(frm_responsable), "cbo_CaracteresResp");
    forms::Angosto(cbo_CaracteresResp, 14);
    auto* documento = new QHBoxLayout;
    documento->addWidget(cbo_TipoDoc);
    documento->addWidget(txt_NroDoc, 1);
    resp->addRow(Etiqueta(QStringLiteral("Nombre:"), txt_responsable, frm_responsable), txt_responsable);
    resp->addRow(Etiqueta(QStringLiteral("Tipo y Nro doc.:"), cbo_TipoDoc, frm_responsable), documento);
    resp->addRow(Etiqueta(QStringLiteral("Caracter:"), cbo_CaracteresResp, frm_responsable), cbo_CaracteresResp);
    abajo->addWidget(frm_responsable, 3);

    frm_Datos = Nombrado(new QGroupBox(frm_cab), "frm_Datos");
    auto* datos = new QFormLayout(frm_Datos);
    txt_TotalGralVtas = Nombrado(new ctlNumero(frm_Datos), "txt_TotalGralVtas");
    cbo_Alicuota = Nombrado(new forms::ComboBox(frm_Datos), "cbo_Alicuota");
    // The shown text is "2%", "3%" or "4%" and the item data is the bare rate. TasaSeleccionada
    // reads the data back, and MostrarCabecera selects by the integer part of the stored rate, so
    // a stored 3.0 shows "3%".
    for (int tasa : {2, 3, 4}) {
        cbo_Alicuota->AddItem(QStringLiteral("%1%").arg(tasa));
        cbo_Alicuota->setItemData(cbo_Alicuota->NewIndex(), tasa);
    }
    txt_alicuota = Nombrado(new ctlNumero(frm_Datos), "txt_alicuota");
    // It stays hidden and holds the numeric rate that CalcularTotalAdeudado multiplies by.
    // Form_Load sets it to two decimals and hides it again.
    txt_alicuota->hide();
    txt_Importe = Nombrado(new ctlNumero(frm_Datos), "txt_Importe");
    txt_Interes = Nombrado(new ctlNumero(frm_Datos), "txt_Interes");
    txt_Multa = Nombrado(new ctlNumero(frm_Datos), "txt_Multa");
    txt_TotalAdeudado = Nombrado(new ctlNumero(frm_Datos), "txt_TotalAdeudado");
    // Both follow from the lines and the amounts; the user does not type them.
    txt_TotalGralVtas->Enabled(false);
    txt_TotalAdeudado->Enabled(false);
    // txt_Importe takes input, but CalcularTotalAdeudado writes over it with the rate times the
    // sales total.
    datos->addRow(Etiqueta(QStringLiteral("Total General Vtas:"), txt_TotalGralVtas, frm_Datos), txt_TotalGralVtas);
    datos->addRow(Etiqueta(QStringLiteral("Alícuota:"), cbo_Alicuota, frm_Datos), cbo_Alicuota);
    datos->addRow(Etiqueta(QStringLiteral("Importe:"), txt_Importe, frm_Datos), txt_Importe);
    datos->addRow(Etiqueta(QStringLiteral("Intereses:"), txt_Interes, frm_Datos), txt_Interes);
    datos->addRow(Etiqueta(QStringLiteral("Mullta:"), txt_Multa, frm_Datos), txt_Multa);
    datos->addRow(Etiqueta(QStringLiteral("Total Adeudado:"), txt_TotalAdeudado, frm_Datos), txt_TotalAdeudado);
    abajo->addWidget(frm_Datos, 2);
    cab->addLayout(abajo);
    cab->addStretch(1);

    connect(tlb_cabecera, &forms::Toolbar::ButtonClick, this, &frmEditarDJ::tlb_cabecera_ButtonClick);
    connect(cbo_EstadosDJ, &forms::ComboBox::Click, this, &frmEditarDJ::cbo_EstadosDJ_Click);
    // A pick-only list raises no Change: a choice of the rate recomputes at once.
    connect(cbo_Alicuota, &forms::ComboBox::Click, this, &frmEditarDJ::cbo_Alicuota_Change);
    // Interest, fine and rate recompute the total due when they lose focus. The importe itself is
    // not connected.
    connect(txt_alicuota, &ctlNumero::LostFocus, this, &frmEditarDJ::CalcularTotalAdeudado);
    connect(txt_Interes, &ctlNumero::LostFocus, this, &frmEditarDJ::CalcularTotalAdeudado);
    connect(txt_Multa, &ctlNumero::LostFocus, this, &frmEditarDJ::CalcularTotalAdeudado);
    // The responsible person's name is uppercased, and only digits get into the document number.
    forms::OnKeyPress(txt_responsable, [this](int& k) { txt_responsable_KeyPress(k); });
    forms::OnKeyPress(txt_NroDoc, [this](int& k) { txt_NroDoc_KeyPress(k); });

    // These lookups fill the vessel and company fields from each other.
    forms::OnLostFocus(txt_NroEmb, [this] { txt_NroEmb_LostFocus(); });
    forms::OnLostFocus(txt_Matricula, [this] { txt_Matricula_LostFocus(); });
    forms::OnLostFocus(txt_NroEmp, [this] { txt_NroEmp_LostFocus(); });
    forms::OnLostFocus(txt_CUIT, [this] { txt_CUIT_LostFocus(); });
    connect(cbo_barcos, &forms::ComboBox::Click, this, &frmEditarDJ::cbo_barcos_Click);
    connect(cbo_empresas, &forms::ComboBox::Click, this, &frmEditarDJ::cbo_empresas_Click);
}

// "nuevo" and "modificar" call HabilitarCabecera(false). A successful "aceptar" and also
// "cancelar" call HabilitarCabecera(true). "cancelar" reloads no field values.
void frmEditarDJ::tlb_cabecera_ButtonClick(const QString& key)
{
    if (key == QLatin1String("nuevo") || key == QLatin1String("modificar")) {
        HabilitarCabecera(false);
    } else if (key == QLatin1String("aceptar")) {
        if (!ValidarCabecera()) return;
        // mOperacion 1 means a new declaration: its first acceptance inserts and every later one
        // updates.
        if (mOperacion == 1) {
            // Until the row is stored the declaration stays new and unlocked.
            if (!InsertarCabecera()) return;
            // From here on, the next "aceptar" updates. MostrarTotalesGuardados also stops
            // returning early, since a row now exists to read totals from.
            mOperacion = 2;
            HabilitarDetalle(true);
            // Numbered now: what forms the number is fixed, as for an existing declaration.
            for (QWidget* w : std::initializer_list<QWidget*>{txt_anio, txt_mes, frm_Embarcacion, frm_Empresa})
                w->setEnabled(false);
        } else {
            // A refused update returns before HabilitarCabecera(true), so the header stays in the
            // state the user was editing it in.
            if (!ActualizarCabecera()) return;
            HabilitarDetalle(true);
        }
        HabilitarCabecera(true);
        // The species prices depend on the month of the declaration, so they are reloaded after
        // each save.
        CargarEspecies();
    } else if (key == QLatin1String("cancelar")) {
        HabilitarCabecera(true);
    }
}

void frmEditarDJ::HabilitarCabecera(bool Habilitar)
{
    // Passes whether the declaration is still new along with the requested state.
    forms::HabilitarCabecera(*tlb_cabecera, *frm_cab, mOperacion == 1, Habilitar);
}

void frmEditarDJ::TasaSeleccionada()
{
    const int i = cbo_Alicuota->ListIndex();
    // With no rate chosen, ListIndex is negative and the rate is 0, so the importe comes out 0.
    txt_alicuota->setValue(i < 0 ? 0 : cbo_Alicuota->ItemData(i));
}

void frmEditarDJ::CalcularTotalAdeudado()
{
    // The rate is always taken afresh from the combo, so any value left in txt_alicuota is
    // replaced first.
    TasaSeleccionada();
    // Rounded to cents: sales of 1234.56 at 3 give 37.0368, shown as 37.04.
    txt_Importe->setValue(text::Round(txt_TotalGralVtas->Value() * txt_alicuota->Value() / 100.0, 2));
    // Adds interest, the rounded importe and the fine. For example, 12.50 + 37.04 + 0 gives 49.54.
    txt_TotalAdeudado->setValue((txt_Interes->Value() + txt_Importe->Value()) + txt_Multa->Value());
}

void frmEditarDJ::cbo_Alicuota_Change() { CalcularTotalAdeudado(); }

// Shows the stored figures as they are, with no recomputation from the rate.
void frmEditarDJ::MostrarTotales(const Renglones::TotalesDJ& t)
{
    txt_TotalGralVtas->setValue(t.ventas);
    txt_Importe->setValue(t.importe);
    txt_TotalAdeudado->setValue(t.adeudado);
}

void frmEditarDJ::MostrarTotalesGuardados()
{
    // A new declaration has no stored totals yet, so the fields keep what is on screen.
    if (mOperacion == 1) return;  // nothing stored yet
    Renglones::TotalesDJ t;
    // When the read fails, forms::Atrapar returns false and every amount field is left untouched.
    if (!forms::Atrapar([&] { t = Renglones::LeerTotalesDJ(de1::conn(), NroDJ23()); })) return;
    if (frm_cab->isEnabledTo(this)) {
        // A header being edited shows the amounts of what is typed in it.
        txt_TotalGralVtas->setValue(t.ventas);
        // Only the stored sales total is used here. The importe and the total due are rebuilt from
        // the rate, interest and fine currently typed.
        CalcularTotalAdeudado();
    } else {
        MostrarTotales(t);
    }
}

bool frmEditarDJ::EstadoSinMovimiento() const
{
    const QString e = cbo_EstadosDJ->Text();
    // Compares the exact text of the state shown, so a description differing in spelling or case
    // does not count. HabilitarTabs and cbo_EstadosDJ_Click both rely on this.
    return e == QLatin1String("SIN MOVIMIENTO") || e == QLatin1String("EN MAREA") || e == QLatin1String("EN DIQUE")
        || e == QLatin1String("EN REPARACION") || e == QLatin1String("VEDA BIOLOGICA");
}

void frmEditarDJ::SeleccionarTextoSinClick(forms::ComboBox* cbo, const QString& texto)
{
    // Blocks cbo's signals, Click included, until the function returns. Setting the text therefore
    // does not run the state rule again.
    const QSignalBlocker quieto(cbo);
    cbo->setText(texto);
}

void frmEditarDJ::cbo_EstadosDJ_Click()
{
    // A state that allows no lines may be chosen only while the declaration has none.
    if (EstadoSinMovimiento() && TieneRenglones()) {
        // A declaration made in this window has no state of its own to go
        // back to: the one shown before the click comes back instead.
        const QString anterior = mCab && !mCab->Estado.isEmpty() ? mCab->Estado : mEstadoMostrado;
        // Put back without a Click, so the rule does not fire a second time on the restored value.
        SeleccionarTextoSinClick(cbo_EstadosDJ, anterior);
        forms::MsgBox(
            QStringLiteral(
                "Para declarar SIN MOVIMIENTO o EN DIQUE o EN REPARACION o EN MAREA  o VEDA BIOLOGICA elimine primero el detalle de la Declaracion Jurada"),
            forms::vbOKOnly);
        // Focus is moved only to an enabled combo, since a locked header may hold it disabled.
        if (cbo_EstadosDJ->isEnabled()) cbo_EstadosDJ->setFocus();
        return;
    }
    // Only an accepted choice is remembered. A refused one keeps the previous state as the one to
    // go back to.
    mEstadoMostrado = cbo_EstadosDJ->Text();
}

void frmEditarDJ::txt_responsable_KeyPress(int& KeyAscii) { forms::Mayuscula(KeyAscii); }

void frmEditarDJ::txt_NroDoc_KeyPress(int& KeyAscii)
{
    // Every key outside '0' to '9' is replaced by 0, so the document number takes digits only.
    if (KeyAscii < '0' || KeyAscii > '9') KeyAscii = 0;
}
