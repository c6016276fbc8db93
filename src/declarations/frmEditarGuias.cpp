// The frame of the guide editor and its header: loading, Operacion, the
// header's lock and unlock cycle, its checks, insert and update, the
// deposit, the totals after a line change, and the destination lists.
#include "declarations/frmEditarGuias.h"
#include "declarations/Renglones.h"

#include "core/General.h"
#include "core/Utiles.h"
#include "core/controls/ctlNumero.h"
#include "core/de1.h"
#include "platform/ado/AdoError.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/errors/Error.h"
#include "platform/forms/Cabecera.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/KeyPress.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Reglas.h"
#include "platform/forms/TabbedDialog.h"
#include "platform/forms/Toolbar.h"
#include "platform/forms/Trap.h"
#include "platform/text/Text.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

using forms::Etiqueta;
using forms::Nombrado;
using text::CDbl;
using text::CStr;

// The tabs are added header first, then lines, so their indices match the Tab enum (TabGuia 0,
// TabDetalle 1) that HabilitarTabs, Operacion and SSTab1_Click pass to SSTab1.
frmEditarGuias::frmEditarGuias()
{
    setObjectName(QStringLiteral("frmEditarGuias"));
    setCaption(QStringLiteral("Editar Guía"));
    KeyPreview = true;

    auto* root = new QVBoxLayout(this);

    // Of the frame's three keys, toolbar_ButtonClick acts only on "salir".
    toolbar = Nombrado(new forms::Toolbar(this), "toolbar");
    toolbar->AddButton(QStringLiteral("aceptar"), QStringLiteral("Aceptar"));
    toolbar->AddButton(QStringLiteral("cancelar"), QStringLiteral("Cancelar"));
    toolbar->AddButton(QStringLiteral("salir"), QStringLiteral("Salir"));
    root->addWidget(toolbar);

    SSTab1 = Nombrado(new forms::TabbedDialog(this), "SSTab1");
    crearCabecera(SSTab1->AddTab(QStringLiteral("Guía de Tránsito")));
    crearDetalle(SSTab1->AddTab(QStringLiteral("Detalle")));
    // Stretch factor 1 gives the tab dialog all the height the toolbar leaves.
    root->addWidget(SSTab1, 1);

    connect(toolbar, &forms::Toolbar::ButtonClick, this, &frmEditarGuias::toolbar_ButtonClick);
    connect(SSTab1, &forms::TabbedDialog::Click, this, &frmEditarGuias::SSTab1_Click);
}

frmEditarGuias::~frmEditarGuias() = default;

// Builds the header page: the section bar, then frm_cab split into the guide's own fields on the
// left and frm_Datos with rate, totals and deposit on the right.
void frmEditarGuias::crearCabecera(QWidget* page)
{
    auto* pageLayout = new QVBoxLayout(page);

    // tlb_cabecera_ButtonClick handles this bar's "nuevo", "modificar", "aceptar" and "cancelar"
    // keys.
    tlb_cabecera = forms::BarraDeSeccion(page, "tlb_cabecera");
    pageLayout->addWidget(tlb_cabecera);

    frm_cab = Nombrado(new QGroupBox(page), "frm_cab");
    pageLayout->addWidget(frm_cab, 1);
    auto* cab = new QHBoxLayout(frm_cab);

    auto* guia = new QFormLayout;
    txt_NroGuia = Nombrado(new QLineEdit(frm_cab), "txt_NroGuia");
    txt_NroGuia->setMaxLength(30);
    dtp_FechaG = Nombrado(new forms::DatePicker(frm_cab), "dtp_FechaG");
    cbo_Puertos = Nombrado(new forms::ComboBox(frm_cab), "cbo_Puertos");
    forms::Angosto(cbo_Puertos, 20);
    cbo_localidades = Nombrado(new forms::ComboBox(frm_cab), "cbo_localidades");
    forms::Angosto(cbo_localidades, 20);
    cbo_provincias = Nombrado(new forms::ComboBox(frm_cab), "cbo_provincias");
    forms::Angosto(cbo_provincias, 20);
    txt_PlantaProcesadora = Nombrado(new QLineEdit(frm_cab), "txt_PlantaProcesadora");
    txt_PlantaProcesadora->setMaxLength(50);
    // Wide enough for about thirty capital letters, though the box accepts up to fifty characters.
    txt_PlantaProcesadora->setMinimumWidth(
        txt_PlantaProcesadora->fontMetrics().horizontalAdvance(QString(30, QChar('M'))));
    guia->addRow(Etiqueta(QStringLiteral("Nro. Guía"), txt_NroGuia, frm_cab), txt_NroGuia);
    guia->addRow(Etiqueta(QStringLiteral("Fecha"), dtp_FechaG, frm_cab), dtp_FechaG);
    guia->addRow(Etiqueta(QStringLiteral("Puerto Desembarco"), cbo_Puertos, frm_cab), cbo_Puertos);
    guia->addRow(Etiqueta(QStringLiteral("Localidad destino"), cbo_localidades, frm_cab), cbo_localidades);
    guia->addRow(Etiqueta(QStringLiteral("Provincia destino"), cbo_provincias, frm_cab), cbo_provincias);
    guia->addRow(Etiqueta(QStringLiteral("Planta Procesadora"), txt_PlantaProcesadora, frm_cab), txt_PlantaProcesadora);
    // Stretch 3 against frm_Datos's 2 gives the guide fields three fifths of the width.
    cab->addLayout(guia, 3);

    frm_Datos = Nombrado(new QGroupBox(frm_cab), "frm_Datos");
    auto* datos = new QFormLayout(frm_Datos);
    cbo_Alicuota = Nombrado(new forms::ComboBox(frm_Datos), "cbo_Alicuota");
    cbo_Alicuota->AddItem(QStringLiteral("4%"));
    // The rate list holds this single item, and its data is the percentage itself:
    // CalcularDepositado divides it by 100, so a total of 1000 gives a deposit of 40.
    cbo_Alicuota->setItemData(cbo_Alicuota->NewIndex(), 4);
    txt_CajonesTotales = Nombrado(new ctlNumero(frm_Datos), "txt_CajonesTotales");
    txt_KilosTotales = Nombrado(new ctlNumero(frm_Datos), "txt_KilosTotales");
    txt_TotalGral = Nombrado(new ctlNumero(frm_Datos), "txt_TotalGral");
    txt_Depositado = Nombrado(new ctlNumero(frm_Datos), "txt_Depositado");
    txt_alicuota = Nombrado(new ctlNumero(frm_Datos), "txt_alicuota");
    // Hidden and disabled; MostrarTotales copies each deposit it shows into it.
    nroDepositadoAux = Nombrado(new ctlNumero(frm_Datos), "nroDepositadoAux");
    datos->addRow(Etiqueta(QStringLiteral("Alícuota"), cbo_Alicuota, frm_Datos), cbo_Alicuota);
    datos->addRow(Etiqueta(QStringLiteral("Total cajones"), txt_CajonesTotales, frm_Datos), txt_CajonesTotales);
    datos->addRow(Etiqueta(QStringLiteral("Total Kg. Capturados"), txt_KilosTotales, frm_Datos), txt_KilosTotales);
    datos->addRow(Etiqueta(QStringLiteral("Total Guía"), txt_TotalGral, frm_Datos), txt_TotalGral);
    datos->addRow(Etiqueta(QStringLiteral("Depositado"), txt_Depositado, frm_Datos), txt_Depositado);
    // The rate and the copy of the deposit get rows without labels because they are never shown.
    datos->addRow(txt_alicuota);
    datos->addRow(nroDepositadoAux);
    cab->addWidget(frm_Datos, 2, Qt::AlignTop);

    // The totals are the sums of the lines, never typed.
    for (ctlNumero* n : {txt_CajonesTotales, txt_KilosTotales, txt_TotalGral}) n->Enabled(false);
    nroDepositadoAux->setCantidadDecimales(2);
    nroDepositadoAux->Enabled(false);
    nroDepositadoAux->setVisible(false);

    connect(tlb_cabecera, &forms::Toolbar::ButtonClick, this, &frmEditarGuias::tlb_cabecera_ButtonClick);
    // A pick-only list raises no Change: a choice of the rate recomputes at once.
    connect(cbo_Alicuota, &forms::ComboBox::Click, this, &frmEditarGuias::cbo_Alicuota_Change);
    // Both destination lists answer Click, but each handler returns unless its own list has focus,
    // so selections made by code do not cascade into the other list.
    connect(cbo_localidades, &forms::ComboBox::Click, this, &frmEditarGuias::cbo_localidades_Click);
    connect(cbo_provincias, &forms::ComboBox::Click, this, &frmEditarGuias::cbo_provincias_Click);
    forms::OnKeyPress(txt_NroGuia, forms::Mayuscula);
    forms::OnKeyPress(txt_PlantaProcesadora, forms::Mayuscula);
}

// Used only inside quotes, as the declaration key PCDJ_NRO of the insert and of the update's
// WHERE; for example "123" becomes twenty zeros followed by 123.
QString frmEditarGuias::NroDJ23() const { return text::PadLeft(mNroDJ, 23, QChar('0')); }

// Used where the statement writes its own surrounding quotes (the update's WHERE, the grid's
// query); General::TextoSQL, elsewhere, is concatenated with no quotes around it.
QString frmEditarGuias::NroGuiaSQL() const { return General::DuplicarComillas(txt_NroGuia->text()); }

// ---------------------------------------------------------------- opening

void frmEditarGuias::Form_Load()
{
    // The window opens at the top left corner of its parent.
    Move(0, 0);
    // Atrapar reports a failure and lets the load go on, leaving the ports list empty;
    // InsertarCabecera and ActualizarCabecera write each port's item data as PPTO_ID.
    forms::Atrapar([this] {
        Utiles::CargarCombo(
            QStringLiteral(
                "SELECT LNV_PES_TB_PUERTOS.PPTO_ID, LNV_PES_TB_PUERTOS.PPTO_DESCRIPCION From LNV_PES_TB_PUERTOS ORDER BY LNV_PES_TB_PUERTOS.PPTO_DESCRIPCION"),
            *cbo_Puertos);
    });
    // The date is still unset here; Operacion loads the species again once the guide's date is on
    // screen.
    CargarEspecies();
    // Provinces first: each locality holds its province.
    CargarProvincias();
    CargarLocalidades();

    for (ctlNumero* n : {txt_CajonesTotales, txt_KilosTotales, txt_TotalGral}) n->setCantidadDecimales(2);
    txt_Depositado->setCantidadDecimales(2);
    txt_Depositado->Enabled(true);
    txt_Depositado->setMaxLength(14);
    txt_alicuota->setCantidadDecimales(2);
    txt_alicuota->Enabled(true);
    txt_alicuota->setVisible(false);
    for (ctlNumero* n : {txt_cajones, txt_kg, txt_MtoTotal, txt_precio}) {
        // The price keeps four decimals, every other number two; MostrarRenglon reads the stored
        // values so those decimals are not lost.
        n->setCantidadDecimales(n == txt_precio ? 4 : 2);
        n->Enabled(true);
        n->setMaxLength(14);
    }

    // The boxes know their decimals before the rate first computes the deposit.
    if (cbo_Alicuota->ListCount() > 0) {
        // Selects the only rate and puts its percentage in the hidden box that InsertarCabecera
        // and ActualizarCabecera write as PGTR_ALICUOTA.
        cbo_Alicuota->setListIndex(0);
        txt_alicuota->setValue(cbo_Alicuota->ItemData(0));
    }
    // A new guide defaults to today and cannot be dated later.
    dtp_FechaG->setValue(text::Today());
    dtp_FechaG->setMaxDate(text::Today());
}

// Called for every guide the window edits: it drops the last guide's kept line, returns to the
// header tab, fills the header from the stored row or from cab, then sets the tabs, locks the
// header and reloads species at the shown date.
void frmEditarGuias::Operacion(std::int32_t op, const std::shared_ptr<clsCabGuia>& cab, const QString& NroDJ)
{
    // HabilitarCabecera, HabilitarTabs, MostrarTotalesGuardados and the header's "aceptar" (insert
    // or update) all read this code.
    mOperacion = op;
    // The kept line of the last guide is none of this one's to put back.
    mDet.reset();
    // Lines left on screen, or half typed, belong to the last guide: the
    // new one opens on its header, and its lines load when their tab is shown.
    if (SSTab1->Tab() != TabGuia) SSTab1->setTab(TabGuia);
    if (op != 1) {
        setCaption(QStringLiteral("Modificar Guía de Tránsito de Pescados y Mariscos"));
        // A null cab falls back to an empty record, so the reads of mCab below need no check.
        mCab = cab ? cab : std::make_shared<clsCabGuia>();
        mNroDJ = mCab->NroDJ;
        txt_NroGuia->setText(mCab->NroGuia);
        // The record handed in names the guide; the screen shows it as stored.
        mFila.Olvidar();
        mFila.Clave(Renglones::CabeceraGuiaSql(mCab->NroGuia));
        bool guardada = false;
        // Three outcomes: a row found shows the stored header; a read that finished without a row
        // falls back to cab's values and warns that the guide is gone; a failed read, already
        // reported by Atrapar, shows cab's values with no warning.
        const bool leida = forms::Atrapar([&] { guardada = mFila.Leer(de1::conn()); });
        if (guardada) {
            MostrarCabeceraGuardada();
        } else {
            const clsCabGuia& c = *mCab;
            // A guide stored with a date after today (a clock set back) opens as stored.
            dtp_FechaG->setMaxDate(std::max(text::Today(), c.Fecha));
            // An invalid stored date leaves the picker's previous value.
            if (c.Fecha.isValid()) dtp_FechaG->setValue(c.Fecha);
            cbo_Puertos->setText(c.Puerto);
            cbo_provincias->setText(c.Provincia);
            // A province chosen for an earlier guide may have narrowed the list
            // past this guide's own locality.
            if (cbo_localidades->findText(c.Localidad, Qt::MatchExactly) < 0) CargarLocalidades();
            cbo_localidades->setText(c.Localidad);
            txt_PlantaProcesadora->setText(c.PProcesadora);
            txt_CajonesTotales->setValue(c.TotalCajones);
            txt_KilosTotales->setValue(c.TotalKilos);
            txt_TotalGral->setValue(c.Total);
            // The rate is matched by item data after rounding, so a stored 4.0 or 3.6 both select
            // the 4% item.
            Utiles::SeleccionarIdCombo(*cbo_Alicuota, text::CLng(text::Round(c.Alicuota)));
            txt_Depositado->setValue(c.Depositado);
            // The warning comes after the fields are filled, so the user sees what cab held.
            if (leida) forms::MsgBox(Renglones::kGuiaBorrada, forms::vbExclamation, Caption());
        }
    } else {
        setCaption(QStringLiteral("Nueva Guía de Tránsito de Pescados y Mariscos"));
        // A fresh record and a forgotten row: nothing of the last guide is carried into the
        // insert's checks.
        mCab = std::make_shared<clsCabGuia>();
        mFila.Olvidar();
        tlb_cabecera->Buttons(1).setEnabled(true);
        mNroDJ = NroDJ;
        // An earlier stored guide may have raised the limit past today; a new guide is kept to
        // today.
        dtp_FechaG->setMaxDate(text::Today());
    }
    HabilitarTabs();
    // True locks the header (frm_cab disabled, which MostrarTotalesGuardados tests); false, from
    // "nuevo" or "modificar", unlocks it for typing.
    HabilitarCabecera(true);
    // The number is the key of the guide's lines and totals: typed once, for a new guide.
    txt_NroGuia->setEnabled(op == 1);
    // Species are priced at the guide's date, which has just been set.
    CargarEspecies();
}

// ---------------------------------------------------------------- toolbars

void frmEditarGuias::toolbar_ButtonClick(const QString& key)
{
    // "aceptar" and "cancelar" have no action of their own: each tab saves itself.
    if (key == QLatin1String("salir")) Unload();
}

void frmEditarGuias::HabilitarCabecera(bool b)
{
    // The shared helper is told whether the guide is new, as well as whether to lock.
    forms::HabilitarCabecera(*tlb_cabecera, *frm_cab, mOperacion == 1, b);
}

// Called again after a successful insert, once mOperacion has become 2.
void frmEditarGuias::HabilitarTabs() { SSTab1->setTabEnabled(TabDetalle, mOperacion != 1); }

void frmEditarGuias::tlb_cabecera_ButtonClick(const QString& key)
{
    // Both keys only unlock the fields; "aceptar" then decides between insert and update from
    // mOperacion.
    if (key == QLatin1String("nuevo") || key == QLatin1String("modificar")) {
        HabilitarCabecera(false);
    } else if (key == QLatin1String("aceptar")) {
        // A failed check returns with the header still unlocked and nothing written.
        if (!ValidarCabecera()) return;
        if (mOperacion == 1) {
            if (InsertarCabecera()) {
                // Once inserted, the guide is edited like a stored one: later accepts update, the
                // lines' tab opens and the number, key of its lines, is fixed.
                mOperacion = 2;
                HabilitarTabs();
                txt_NroGuia->setEnabled(false);
                HabilitarCabecera(true);
                CargarEspecies();
            } else {
                // A refused insert, such as a duplicate number, leaves the header unlocked with
                // focus on the number to retype.
                txt_NroGuia->setFocus();
                // Every path through "aceptar" and "cancelar" reloads the species, since the
                // guide's date may have changed.
                CargarEspecies();
            }
        } else {
            // A header the database refused stays unlocked, as typed.
            if (ActualizarCabecera()) HabilitarCabecera(true);
            CargarEspecies();
        }
    } else if (key == QLatin1String("cancelar")) {
        HabilitarCabecera(true);
        CargarEspecies();
    }
}

// ---------------------------------------------------------------- header

bool frmEditarGuias::ValidarCabecera()
{
    // Trimming comes first so a name of spaces only fails its rule, and the trimmed text is what
    // the insert or update writes.
    txt_PlantaProcesadora->setText(text::Trim(txt_PlantaProcesadora->text()));
    txt_NroGuia->setText(text::Trim(txt_NroGuia->text()));
    // Each entry pairs a failing condition with its message and the control concerned; a false
    // result stops the save before any SQL is built, and it also guarantees every list index read
    // by InsertarCabecera and ActualizarCabecera is valid.
    return forms::CumpleReglas(
        {
            {txt_NroGuia->text().isEmpty(), "Ingrese el Nro. de Guía", txt_NroGuia},
            {!dtp_FechaG->HasValue(), "Ingrese la fecha de la guía", dtp_FechaG},
            {cbo_Puertos->ListIndex() < 0, "Seleccione el puerto de procedencia", cbo_Puertos},
            {cbo_localidades->ListIndex() < 0, "Seleccione la localidad destino", cbo_localidades},
            {cbo_provincias->ListIndex() < 0, "Seleccione la provincia destino", cbo_provincias},
            {txt_PlantaProcesadora->text().isEmpty(), "Ingrese la Planta Procesadora", txt_PlantaProcesadora},
            {cbo_Alicuota->ListIndex() < 0, "Seleccione la alícuota consignada en la Guía de Tránsito", cbo_Alicuota},
        },
        Caption());
}

bool frmEditarGuias::InsertarCabecera()
{
    // The percentage of the chosen rate, e.g. 4, becomes PGTR_ALICUOTA.
    txt_alicuota->setValue(cbo_Alicuota->ItemData(cbo_Alicuota->ListIndex()));
    // The totals on screen are written here but rewritten by EscribirTotalesGuia in the same
    // transaction, which takes only the typed deposit from the screen.
    const QString sql =
        QStringLiteral(
            "insert into LNV_PES_TB_GUIAS_TRANSPORTE (PCDJ_NRO, PGTR_NRO, PGTR_FECHA, PPTO_ID , GLOC_ID, GPRO_ID, "
            "PGTR_PLANTAPROCESADORA, PGTR_CAJONES, PGTR_KGS, PGTR_TOTAL, PGTR_ALICUOTA, PGTR_VALOR ) VALUES (")
        + QStringLiteral("'") + NroDJ23() + QStringLiteral("'") + QStringLiteral(", ")
        + General::TextoSQL(txt_NroGuia->text()) + QStringLiteral(", ") + text::FechaSQL(dtp_FechaG->Date())
        + QStringLiteral(", ") + CStr(cbo_Puertos->ItemData(cbo_Puertos->ListIndex())) + QStringLiteral(", ")
        + CStr(cbo_localidades->ItemData(cbo_localidades->ListIndex())) + QStringLiteral(", ")
        + CStr(cbo_provincias->ItemData(cbo_provincias->ListIndex())) + QStringLiteral(", ")
        + General::TextoSQL(txt_PlantaProcesadora->text()) + QStringLiteral(", ")
        + text::NumeroSQL(txt_CajonesTotales->Value()) + QStringLiteral(", ")
        + text::NumeroSQL(txt_KilosTotales->Value()) + QStringLiteral(", ") + text::NumeroSQL(txt_TotalGral->Value())
        + QStringLiteral(", ") + text::NumeroSQL(txt_alicuota->Value()) + QStringLiteral(", ")
        + text::NumeroSQL(txt_Depositado->Value()) + QStringLiteral(")");
    // The number is the table's key: a duplicate is one stored in any declaration.
    // A new guide has no lines: its totals are nothing, and the deposit typed
    // stands (the totals on screen may still be the last guide's).
    mFila.Olvidar();
    // The key is set before the insert so the read after the commit finds the new row.
    mFila.Clave(Renglones::CabeceraGuiaSql(txt_NroGuia->text()));
    const bool hecho = forms::Atrapar(
        [&] {
            // The declaration check, the insert and the totals write are committed together only
            // after all three finish.
            ado::Transaccion tr(de1::conn());
            Renglones::VerificarDeclaracion(de1::conn(), NroDJ23());
            de1::conn().Execute(sql);
            Renglones::EscribirTotalesGuia(de1::conn(), txt_NroGuia->text(),
                                           Renglones::DepositoMostrado{0, txt_Depositado->Value()});
            tr.Commit();
        },
        ado::Causa::Duplicado,
        [this] {
            forms::MsgBox(QStringLiteral("Ya existe una Guía de tránsito con el número ingresado"),
                          forms::vbExclamation, Caption());
        });
    if (hecho) {
        // Reading the row back makes mFila hold it, so later header saves have a stored row to
        // compare against.
        forms::Atrapar([this] { mFila.Leer(de1::conn()); });
        MostrarTotalesDeLaGuia();
    }
    return hecho;
}

bool frmEditarGuias::ActualizarCabecera()
{
    // Without a pick the hidden box keeps the rate last read or chosen.
    if (cbo_Alicuota->ListIndex() >= 0) txt_alicuota->setValue(cbo_Alicuota->ItemData(cbo_Alicuota->ListIndex()));
    // The totals are not in the SET: EscribirTotalesGuia writes them in the same save.
    const QString sql = QStringLiteral("update LNV_PES_TB_GUIAS_TRANSPORTE SET PGTR_FECHA=")
        + text::FechaSQL(dtp_FechaG->Date()) + QStringLiteral(", PPTO_ID=")
        + CStr(cbo_Puertos->ItemData(cbo_Puertos->ListIndex())) + QStringLiteral(", GLOC_ID=")
        + CStr(cbo_localidades->ItemData(cbo_localidades->ListIndex())) + QStringLiteral(", GPRO_ID=")
        + CStr(cbo_provincias->ItemData(cbo_provincias->ListIndex())) + QStringLiteral(", PGTR_PLANTAPROCESADORA=")
        + General::TextoSQL(txt_PlantaProcesadora->text()) + QStringLiteral(", PGTR_ALICUOTA=")
        + text::NumeroSQL(txt_alicuota->Value()) + QStringLiteral(" WHERE PCDJ_NRO ='") + NroDJ23()
        + QStringLiteral("' AND PGTR_NRO= '") + NroGuiaSQL() + QStringLiteral("'");
    // Only while the stored guide is the one this window read: its total is
    // then the one the deposit shown was typed or computed against, so that
    // deposit stands; the totals follow from the stored lines in the same
    // transaction.
    const double totalLeido = mFila.Existe() ? mFila.Numero(QStringLiteral("PGTR_TOTAL")) : txt_TotalGral->Value();
    const auto escribir = [&] {
        forms::ActualizarFila(de1::conn(), sql, Renglones::kGuiaBorrada);
        Renglones::EscribirTotalesGuia(de1::conn(), txt_NroGuia->text(),
                                       Renglones::DepositoMostrado{totalLeido, txt_Depositado->Value()});
    };
    // GuardarFila compares mFila with the stored row before running escribir; after a successful
    // save it shows the stored totals.
    const forms::Guardado g =
        forms::GuardarFila(de1::conn(), mFila, {Caption(), Renglones::kCabeceraGuiaCambiada, Renglones::kGuiaBorrada},
                           escribir, [this] { MostrarTotalesDeLaGuia(); });
    // On a conflict the stored header replaces what was typed and is locked again.
    if (g == forms::Guardado::Conflicto) MostrarCabeceraGuardada();
    // Only Hecho counts as saved; any other outcome leaves the header unlocked.
    return g == forms::Guardado::Hecho;
}

void frmEditarGuias::MostrarCabeceraGuardada()
{
    // Also reached after a conflict in which the row was deleted.
    if (!mFila.Existe()) return;  // its message said it is gone
    const QDate fecha = mFila.Fecha(QStringLiteral("PGTR_FECHA"));
    // A guide stored with a date after today (a clock set back) opens as stored.
    dtp_FechaG->setMaxDate(std::max(text::Today(), fecha));
    if (fecha.isValid()) dtp_FechaG->setValue(fecha);
    // Port and province are selected by the ids stored in the row, not by their texts.
    Utiles::SeleccionarIdCombo(*cbo_Puertos, text::CLng(mFila.Numero(QStringLiteral("PPTO_ID"))));
    Utiles::SeleccionarIdCombo(*cbo_provincias, text::CLng(mFila.Numero(QStringLiteral("GPRO_ID"))));
    const std::int32_t localidad = text::CLng(mFila.Numero(QStringLiteral("GLOC_ID")));
    // A province chosen for an earlier guide may have narrowed the list
    // past this guide's own locality.
    if (cbo_localidades->findData(localidad) < 0) CargarLocalidades();
    Utiles::SeleccionarIdCombo(*cbo_localidades, localidad);
    txt_PlantaProcesadora->setText(mFila.Texto(QStringLiteral("PGTR_PLANTAPROCESADORA")));
    // The list item is chosen by the rounded rate; the hidden box on the next line keeps the exact
    // stored value.
    Utiles::SeleccionarIdCombo(*cbo_Alicuota, text::CLng(text::Round(mFila.Numero(QStringLiteral("PGTR_ALICUOTA")))));
    txt_alicuota->setValue(mFila.Numero(QStringLiteral("PGTR_ALICUOTA")));
    // The stored header is shown locked, and its totals are then read from the table.
    HabilitarCabecera(true);
    MostrarTotalesDeLaGuia();
}

void frmEditarGuias::CalcularDepositado()
{
    const int i = cbo_Alicuota->ListIndex();
    // Without a chosen rate the deposit is left as it is; otherwise it is the guide's total times
    // the rate, e.g. 2500 at 4 gives 100. This also runs on every return to the header tab,
    // replacing a deposit typed by hand.
    if (i >= 0) txt_Depositado->setValue(txt_TotalGral->Value() * cbo_Alicuota->ItemData(i) / 100);
}

void frmEditarGuias::cbo_Alicuota_Change() { CalcularDepositado(); }

frmEditarGuias::Totales frmEditarGuias::EscribirTotales()
{
    // At the stored rate: the header may be unlocked with another one picked.
    const Renglones::TotalesGuia t = Renglones::EscribirTotalesGuia(de1::conn(), txt_NroGuia->text());
    // Copies the helper's result into this window's own Totales.
    return {t.cajones, t.kilos, t.total, t.depositado};
}

void frmEditarGuias::MostrarTotales(const Totales& t)
{
    txt_CajonesTotales->setValue(t.cajones);
    txt_KilosTotales->setValue(t.kilos);
    txt_TotalGral->setValue(t.total);
    txt_Depositado->setValue(t.depositado);
    // The hidden box keeps the same deposit as the visible one.
    nroDepositadoAux->setValue(t.depositado);
}

void frmEditarGuias::MostrarTotalesGuardados()
{
    // A new guide has no stored row, and an unlocked header keeps the values being typed.
    if (mOperacion == 1 || frm_cab->isEnabledTo(this)) return;
    MostrarTotalesDeLaGuia();
}

void frmEditarGuias::MostrarTotalesDeLaGuia()
{
    forms::Atrapar([this] {
        ado::Recordset rs;
        // The guide number alone selects the row, since it is the table's key.
        rs.Open(QStringLiteral("SELECT PGTR_CAJONES, PGTR_KGS, PGTR_TOTAL, PGTR_VALOR FROM LNV_PES_TB_GUIAS_TRANSPORTE "
                               "WHERE PGTR_NRO = ")
                    + General::TextoSQL(txt_NroGuia->text()),
                de1::conn(), ado::adOpenStatic, ado::adLockOptimistic);
        // Columns are read in the order of Totales, PGTR_VALOR being the deposit the insert
        // writes; with no row the boxes keep their values.
        if (!rs.Eof()) MostrarTotales({text::CDbl(rs(0)), text::CDbl(rs(1)), text::CDbl(rs(2)), text::CDbl(rs(3))});
    });
}

void frmEditarGuias::RecalcularTotales()
{
    Totales t;
    // The totals are shown only when the write finished; a failure leaves the previous ones on
    // screen.
    if (forms::Atrapar([&] { t = EscribirTotales(); })) MostrarTotales(t);
}

// ---------------------------------------------------------------- destination

void frmEditarGuias::CargarProvincias()
{
    // A new collection on every call; the list is cleared inside the read, so a failed open leaves
    // the old items in it.
    mProvincias = std::make_shared<colProvincias>();
    forms::Atrapar([this] {
        ado::Recordset rs;
        rs.Open(
            QStringLiteral(
                "select GPRO_ID, GPRO_DESCRIPCION, GPRO_JURISDICCION, GPRO_LETRA_PAT from LNV_GLB_TB_PROVINCIAS ORDER BY GPRO_DESCRIPCION"),
            de1::conn(), ado::adOpenKeyset, ado::adLockOptimistic, 1);
        cbo_provincias->Clear();
        for (; !rs.Eof(); rs.MoveNext()) {
            const std::int32_t id = text::CLng(rs(QStringLiteral("GPRO_ID")));
            const QString descripcion = CStr(rs(QStringLiteral("GPRO_DESCRIPCION")));
            // Each province is keyed "p" plus its id (id 7 gives "p7"), the key CargarLocalidades
            // looks it up by.
            mProvincias->Add(descripcion, text::CLng(rs(QStringLiteral("GPRO_JURISDICCION"))), id,
                             CStr(rs(QStringLiteral("GPRO_LETRA_PAT"))), QStringLiteral("p") + CStr(id));
            cbo_provincias->AddItem(descripcion);
            cbo_provincias->setItemData(cbo_provincias->NewIndex(), id);
        }
    });
}

// Reloading the full list also undoes any narrowing by province that cbo_provincias_Click made.
void frmEditarGuias::CargarLocalidades()
{
    mLocalidades = std::make_shared<colLocalidades>();
    forms::Atrapar([this] {
        ado::Recordset rs;
        rs.Open(QStringLiteral(
                    "select GLOC_ID, GLOC_DESCRIPCION, GPRO_ID from LNV_GLB_TB_LOCALIDADES  ORDER BY GLOC_DESCRIPCION"),
                de1::conn(), ado::adOpenKeyset, ado::adLockOptimistic, 1);
        cbo_localidades->Clear();
        for (; !rs.Eof(); rs.MoveNext()) {
            const std::int32_t id = text::CLng(rs(QStringLiteral("GLOC_ID")));
            const QString descripcion = CStr(rs(QStringLiteral("GLOC_DESCRIPCION")));
            std::shared_ptr<clsProvincia> provincia;
            // A locality whose province the list does not hold has none to select.
            forms::Ignorar(
                [&] { provincia = mProvincias->Item(QStringLiteral("p") + CStr(rs(QStringLiteral("GPRO_ID")))); });
            // Keyed "l" plus its id, the key cbo_localidades_Click looks up.
            mLocalidades->Add(descripcion, provincia, id, QStringLiteral("l") + CStr(id));
            cbo_localidades->AddItem(descripcion);
            cbo_localidades->setItemData(cbo_localidades->NewIndex(), id);
        }
    });
}

void frmEditarGuias::cbo_provincias_Click()
{
    // Only the user's own choice narrows the localities.
    if (QApplication::focusWidget() != cbo_provincias || !mProvincias || !mLocalidades) return;
    if (cbo_provincias->ListIndex() < 0) return;
    // The localities are rebuilt from the loaded collection: for province 3, only those whose
    // province has id 3, so any locality chosen before is no longer selected.
    const std::int32_t provincia = cbo_provincias->ItemData(cbo_provincias->ListIndex());
    cbo_localidades->Clear();
    for (const auto& l : *mLocalidades) {
        if (!l->Provincia || l->Provincia->id != provincia) continue;
        cbo_localidades->AddItem(l->Descripcion);
        cbo_localidades->setItemData(cbo_localidades->NewIndex(), l->id);
    }
}

void frmEditarGuias::cbo_localidades_Click()
{
    if (QApplication::focusWidget() != cbo_localidades || !mLocalidades) return;
    if (cbo_localidades->ListIndex() < 0) return;
    std::shared_ptr<clsLocalidad> l;
    forms::Ignorar([&] {
        // A locality missing from the collection leaves l null, and the province list is left
        // untouched.
        l = mLocalidades->Item(QStringLiteral("l") + CStr(cbo_localidades->ItemData(cbo_localidades->ListIndex())));
    });
    // The province is selected by code while the localities have focus, so cbo_provincias_Click
    // returns early and the list is not narrowed.
    if (l && l->Provincia) Utiles::SeleccionarIdCombo(*cbo_provincias, l->Provincia->id);
}

// ---------------------------------------------------------------- keys, closing

void frmEditarGuias::Form_KeyPress(int& KeyAscii)
{
    // Enter goes to the window's "aceptar", which saves nothing.
    if (KeyAscii == 13) toolbar_ButtonClick(QStringLiteral("aceptar"));
}

// Every other unload mode, such as Unload from "salir", leaves cancel as it is.
void frmEditarGuias::Form_QueryUnload(int& cancel, int unloadMode)
{
    // Only "salir" closes the editor.
    if (unloadMode == forms::vbFormControlMenu) cancel = 1;
}
