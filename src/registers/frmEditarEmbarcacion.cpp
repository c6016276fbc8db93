/*
 * Runs the vessel editor. The constructor lays out the identity fields, four date pickers with
 * check boxes, and the hull, tonnage and engine boxes. Form_Load fills the port and vessel-type
 * combos and sets decimals and date limits. Operacion either clears the form for a new vessel or
 * reads the stored row by matrícula into mFila and shows it through EmbarcacionGuardada and
 * Mostrar. Aceptar (or Enter, through Form_KeyPress) runs ValidarDatos, then InsertarEmbarcacion
 * or ActualizarEmbarcacion according to mOperacion. Each builds literal SQL and hands it to
 * forms::GuardarFila with mFila and Mensajes, and the window closes after a save only when that
 * returns Hecho.
 */
#include "registers/frmEditarEmbarcacion.h"

#include "core/General.h"
#include "core/Matricula.h"
#include "core/Utiles.h"
#include "core/controls/ctlNumero.h"
#include "core/de1.h"
#include "platform/ado/AdoError.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/KeyPress.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Reglas.h"
#include "platform/forms/Toolbar.h"
#include "platform/forms/Trap.h"
#include "platform/text/Text.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using text::CStr;

namespace {

using General::NullSiVacio;
using General::TextoSQL;
using text::FechaSQL;

// An optional date: none while the picker's box is unchecked.
QDate fechaOpcional(const forms::DatePicker* d) { return d->HasValue() ? d->Date() : QDate(); }

// A date as the list shows it ("dd/MM/yyyy"), none when empty. A stored
// date after today (typed before the clock was right) is shown as stored:
// refusing it would leave the editor half filled with another vessel's data.
void MostrarFecha(forms::DatePicker* d, const QString& texto)
{
    // The limit goes back to today on every call, so a later limit allowed for a previous vessel's
    // date does not carry over to the next vessel shown.
    d->setMaxDate(text::Today());
    // Text in any other format, an empty one included, gives an invalid date and so an unchecked
    // picker.
    const QDate f = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!f.isValid()) {
        d->setNoValue();
        return;
    }
    // Example: a stored date two days after today first raises the limit to that day, so setValue
    // accepts it instead of leaving the picker on the old value.
    if (f > d->MaxDate()) d->setMaxDate(f);
    d->setValue(f);
}

}  // namespace

frmEditarEmbarcacion::frmEditarEmbarcacion()
{
    forms::Nombrado(this, "frmEditarEmbarcacion");
    setCaption(QStringLiteral("Editar Embarcación"));
    // Set so that Form_KeyPress can act on Enter typed in the form's controls.
    KeyPreview = true;

    toolbar = forms::Nombrado(new forms::Toolbar(this), "toolbar");
    toolbar->AddButton(QStringLiteral("aceptar"), QStringLiteral("Aceptar"));
    toolbar->AddButton(QStringLiteral("cancelar"), QStringLiteral("Cancelar"));
    // Both buttons reach toolbar_ButtonClick by key, so the strings "aceptar" and "cancelar" here
    // must match the ones compared there.
    connect(toolbar, &forms::Toolbar::ButtonClick, this, &frmEditarEmbarcacion::toolbar_ButtonClick);

    // texto makes a line edit capped at largo characters; with mayusculas each typed key first
    // passes through forms::Mayuscula.
    auto texto = [this](const char* nombre, int largo, bool mayusculas) {
        auto* t = forms::Nombrado(new QLineEdit(this), nombre);
        t->setMaxLength(largo);
        if (mayusculas) forms::OnKeyPress(t, [](int& KeyAscii) { forms::Mayuscula(KeyAscii); });
        return t;
    };
    auto numero = [this](const char* nombre) { return forms::Nombrado(new ctlNumero(this), nombre); };
    // Every picker gets a check box, which is what lets HasValue be false and fechaOpcional return
    // no date.
    auto fecha = [this](const char* nombre) {
        auto* d = forms::Nombrado(new forms::DatePicker(this), nombre);
        d->setCheckBox(true);
        return d;
    };
    // fila puts a label from forms::Etiqueta, tied to the field, and the field itself in one form
    // row.
    auto fila = [this](QFormLayout* f, const QString& etiqueta, QWidget* campo) {
        f->addRow(forms::Etiqueta(etiqueta, campo, this), campo);
    };

    // The lengths 10 and 11 match the digit counts that ValidarDatos checks for the number and the
    // matrícula.
    txt_IdEmbarcacion = texto("txt_IdEmbarcacion", 10, false);
    txt_Matricula = texto("txt_Matricula", 11, false);
    txt_nombre = texto("txt_nombre", 50, true);
    cbo_TipoEmb = forms::Nombrado(new forms::ComboBox(this), "cbo_TipoEmb");
    cbo_Puertos = forms::Nombrado(new forms::ComboBox(this), "cbo_Puertos");
    txt_NroCertSeg = texto("txt_NroCertSeg", 50, true);
    chk_convenio = forms::Nombrado(
        new QCheckBox(QStringLiteral("Convenio de Administración Conjunta de la Pesca en el Golfo San Jorge"), this),
        "chk_convenio");

    auto* identidad = new QFormLayout;
    fila(identidad, QStringLiteral("Nro. Embarcación:"), txt_IdEmbarcacion);
    fila(identidad, QStringLiteral("Matrícula:"), txt_Matricula);
    fila(identidad, QStringLiteral("Nombre:"), txt_nombre);
    fila(identidad, QStringLiteral("Tipo Embarcación:"), cbo_TipoEmb);
    fila(identidad, QStringLiteral("Puerto:"), cbo_Puertos);
    fila(identidad, QStringLiteral("Nro. Cert. Seg.:"), txt_NroCertSeg);

    frm_fechas = forms::Nombrado(new QGroupBox(this), "frm_fechas");
    dtp_FInscL7351 = fecha("dtp_FInscL7351");
    dtp_FAlta = fecha("dtp_FAlta");
    dtp_FBaja = fecha("dtp_FBaja");
    dtp_FBotadura = fecha("dtp_FBotadura");
    auto* fechas = new QFormLayout(frm_fechas);
    fila(fechas, QStringLiteral("Fecha Insc. L. 7351:"), dtp_FInscL7351);
    fila(fechas, QStringLiteral("Fecha Alta:"), dtp_FAlta);
    fila(fechas, QStringLiteral("Fecha Baja:"), dtp_FBaja);
    fila(fechas, QStringLiteral("Fecha Botadura:"), dtp_FBotadura);

    frm_Datos = forms::Nombrado(new QGroupBox(this), "frm_Datos");
    txt_Eslora = numero("txt_Eslora");
    txt_MCasco = texto("txt_MCasco", 50, true);
    txt_Arboladura = numero("txt_Arboladura");
    txt_Manga = numero("txt_Manga");
    txt_Puntal = numero("txt_Puntal");
    txt_Bodega = numero("txt_Bodega");
    txt_TonTotal = numero("txt_TonTotal");
    txt_TonNeto = numero("txt_TonNeto");
    auto* casco = new QFormLayout;
    fila(casco, QStringLiteral("Eslora:"), txt_Eslora);
    fila(casco, QStringLiteral("Material Casco:"), txt_MCasco);
    fila(casco, QStringLiteral("Arboladura:"), txt_Arboladura);
    fila(casco, QStringLiteral("Manga:"), txt_Manga);
    auto* tonelaje = new QFormLayout;
    fila(tonelaje, QStringLiteral("Puntal:"), txt_Puntal);
    fila(tonelaje, QStringLiteral("Bodega:"), txt_Bodega);
    fila(tonelaje, QStringLiteral("Ton. Total:"), txt_TonTotal);
    fila(tonelaje, QStringLiteral("Ton: Neto:"), txt_TonNeto);

    // The engine group is created inside frm_Datos and becomes the third column of its layout,
    // beside the hull and tonnage columns.
    frm_motor = forms::Nombrado(new QGroupBox(QStringLiteral("Motor"), frm_Datos), "frm_motor");
    txt_MarcaMotor = texto("txt_MarcaMotor", 50, true);
    txt_NroMotor = texto("txt_NroMotor", 50, true);
    txt_TipoMotor = texto("txt_TipoMotor", 50, true);
    txt_Potencia = numero("txt_Potencia");
    txt_Poder = numero("txt_Poder");
    auto* motor = new QFormLayout(frm_motor);
    fila(motor, QStringLiteral("Marca:"), txt_MarcaMotor);
    fila(motor, QStringLiteral("Nro.:"), txt_NroMotor);
    fila(motor, QStringLiteral("Tipo:"), txt_TipoMotor);
    fila(motor, QStringLiteral("Potencia (KW):"), txt_Potencia);
    fila(motor, QStringLiteral("Poder (HP):"), txt_Poder);

    auto* datos = new QHBoxLayout(frm_Datos);
    datos->addLayout(casco);
    datos->addLayout(tonelaje);
    datos->addWidget(frm_motor);

    auto* arriba = new QHBoxLayout;
    arriba->addLayout(identidad, 1);
    arriba->addWidget(frm_fechas);

    auto* root = new QVBoxLayout(this);
    root->addWidget(toolbar);
    root->addLayout(arriba);
    root->addWidget(chk_convenio);
    root->addWidget(frm_Datos);
    // The stretch keeps the boxes at the top when the window is taller than they need.
    root->addStretch(1);
}

void frmEditarEmbarcacion::Form_Load()
{
    Move(0, 0);
    // Each combo is loaded inside its own Atrapar, so a failed port query does not stop the
    // vessel-type list from loading.
    forms::Atrapar([this] {
        // The query gives the id and the description, ordered by description. The saves read the
        // id back through ItemData, and Mostrar picks the entry by its description text.
        Utiles::CargarCombo(
            QStringLiteral(
                "SELECT LNV_PES_TB_PUERTOS.PPTO_ID, LNV_PES_TB_PUERTOS.PPTO_DESCRIPCION From LNV_PES_TB_PUERTOS ORDER BY LNV_PES_TB_PUERTOS.PPTO_DESCRIPCION"),
            *cbo_Puertos);
    });
    forms::Atrapar([this] {
        Utiles::CargarCombo(
            QStringLiteral(
                "SELECT LNV_PES_TB_TIPOS_EMBARCACION.PTBA_ID, LNV_PES_TB_TIPOS_EMBARCACION.PTBA_DESCRIPCION From LNV_PES_TB_TIPOS_EMBARCACION ORDER BY LNV_PES_TB_TIPOS_EMBARCACION.PTBA_DESCRIPCION"),
            *cbo_TipoEmb);
    });
    // These nine boxes all take two decimals; Operacion zeroes the same nine for a new vessel.
    for (ctlNumero* n : {txt_Eslora, txt_Arboladura, txt_Bodega, txt_Manga, txt_TonTotal, txt_TonNeto, txt_Puntal,
                         txt_Potencia, txt_Poder}) {
        n->Enabled(true);
        n->setCantidadDecimales(2);
    }
    // FAlta keeps its value because ValidarDatos refuses a vessel without a start date.
    for (forms::DatePicker* d : {dtp_FAlta, dtp_FBaja, dtp_FBotadura, dtp_FInscL7351}) {
        d->setMaxDate(text::Today());
        // The optional dates start empty: the clerk checks the box to give one.
        if (d != dtp_FAlta) d->setNoValue();
    }
}

void frmEditarEmbarcacion::Operacion(std::int32_t op, const std::shared_ptr<clsEmbarcacion>& rec)
{
    // mOperacion later chooses between insert (1) and update (any other code) when Aceptar is
    // pressed.
    mOperacion = op;
    if (op != 1) {
        setCaption(QStringLiteral("Modificar Embarcación"));
        // A null rec is replaced by a default record, so the key built next always has an object
        // to read.
        mEmbarcacion = rec ? rec : std::make_shared<clsEmbarcacion>();
        // Only the record's matrícula counts: the screen shows the vessel as stored.
        mFila.Clave(QStringLiteral("select * from PES_VW_EMBARCACIONES where PBAR_MATRICULA=")
                    + TextoSQL(mEmbarcacion->Matricula));
        // leida is false when the read threw and Atrapar caught it, so the deleted-vessel message
        // below is shown only after a read that worked but found no row.
        const bool leida = forms::Atrapar([&] { mFila.Leer(de1::conn()); });
        // When the row exists, the stored values replace what rec carried; otherwise the record
        // passed in, or the default one, is shown.
        if (mFila.Existe())
            mEmbarcacion = std::make_shared<clsEmbarcacion>(EmbarcacionGuardada(mFila));
        else if (leida)
            forms::MsgBox(Mensajes().borrada, forms::vbExclamation, Caption());
        // Mostrar also locks the matrícula box, because it is the key of the update.
        Mostrar(*mEmbarcacion);
    } else {
        setCaption(QStringLiteral("Nueva Embarcación"));
        mEmbarcacion = std::make_shared<clsEmbarcacion>();
        // With the stored row forgotten and the key empty, no row is tied to the form until
        // InsertarEmbarcacion sets one.
        mFila.Olvidar();
        mFila.Clave(QString());
        // The open editor may come from a change, which locked the matrícula:
        // a new vessel needs one of its own.
        txt_Matricula->setEnabled(true);
        // The limits go back to today because MostrarFecha may have raised them for a previous
        // vessel's later date.
        for (forms::DatePicker* d : {dtp_FAlta, dtp_FBaja, dtp_FBotadura, dtp_FInscL7351}) d->setMaxDate(text::Today());
        dtp_FAlta->setValue(text::Today());
        dtp_FBaja->setNoValue();
        for (ctlNumero* n : {txt_Eslora, txt_Arboladura, txt_Bodega, txt_Manga, txt_TonTotal, txt_TonNeto, txt_Puntal,
                             txt_Potencia, txt_Poder})
            n->setValue(0);
    }
    // Focus goes to the number whether the vessel is new or changed.
    txt_IdEmbarcacion->setFocus();
}

forms::MensajesFila frmEditarEmbarcacion::Mensajes() const
{
    // Gives the caption plus the texts for a row changed and a row deleted in another window;
    // Operacion and ActualizarEmbarcacion use the deleted one as borrada.
    return {Caption(),
            QStringLiteral("La embarcación fue modificada en otra ventana. Se muestran los datos guardados."),
            QStringLiteral("La embarcación ya no existe: fue borrada en otra ventana.")};
}

clsEmbarcacion frmEditarEmbarcacion::EmbarcacionGuardada(const forms::FilaGuardada& f)
{
    // Dates as the list shows them; descriptions, which the combos are chosen by.
    auto fecha = [&](const char* c) {
        const QDate d = f.Fecha(QString::fromLatin1(c));
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    };
    auto texto = [&](const char* c) { return f.Texto(QString::fromLatin1(c)); };
    auto numero = [&](const char* c) { return f.Numero(QString::fromLatin1(c)); };
    clsEmbarcacion e;
    // The stored number becomes a 32-bit id through CLng, and ValidarDatos keeps saved numbers
    // within that range.
    e.IdEmbarcacion = text::CLng(numero("PBAR_ID"));
    e.Matricula = texto("PBAR_MATRICULA");
    e.Nombre = texto("PBAR_NOMBRE");
    // TipoEmb and Puerto take the joined descriptions, not ids, because Mostrar selects the combos
    // by text.
    e.TipoEmb = texto("PTBA_DESCRIPCION");
    e.FInscL7351 = fecha("PBAR_FINSC7351");
    e.FAlta = fecha("PBAR_FALTA");
    e.FBaja = fecha("PBAR_FBAJA");
    e.FBotadura = fecha("PBAR_FBOTADURA");
    e.Eslora = numero("PBAR_ESLORA");
    e.MCasco = texto("PBAR_MATERIALCASCO");
    e.Arboladura = numero("PBAR_ARBOLADURA");
    e.Manga = numero("PBAR_MANGA");
    e.Puntal = numero("PBAR_PUNTAL");
    e.Bodega = numero("PBAR_BODEGA");
    e.TonTotal = numero("PBAR_TONTOTAL");
    e.TonNeto = numero("PBAR_TONNETO");
    e.Potencia = numero("PBAR_POTENCIA");
    e.PoderMotor = numero("PBAR_PODERMOTOR");
    e.MarcaMotor = texto("PBAR_MARCAMOTOR");
    e.NroMotor = texto("PBAR_NROMOTOR");
    e.TipoMotor = texto("PBAR_TIPOMOTOR");
    e.NroCertSeg = texto("PBAR_CERTSEGURIDAD");
    e.Puerto = texto("PPTO_DESCRIPCION");
    // The stored flag is kept as an int; Mostrar ticks the box only for exactly 1, and both saves
    // write 1 or 0.
    e.ConvGolfo = text::CInt(numero("PBAR_CONVENIO_GOLFO"));
    return e;
}

void frmEditarEmbarcacion::Mostrar(const clsEmbarcacion& e)
{
    txt_IdEmbarcacion->setText(CStr(e.IdEmbarcacion));
    txt_Matricula->setText(e.Matricula);
    // The matrícula is the WHERE key of ActualizarEmbarcacion, so it is locked whenever a vessel
    // is shown; Operacion unlocks it for a new one.
    txt_Matricula->setEnabled(false);
    txt_nombre->setText(e.Nombre);
    cbo_TipoEmb->setText(e.TipoEmb);
    cbo_Puertos->setText(e.Puerto);
    // A stored date that is empty or not in dd/MM/yyyy form leaves its picker unchecked.
    MostrarFecha(dtp_FAlta, e.FAlta);
    MostrarFecha(dtp_FBaja, e.FBaja);
    MostrarFecha(dtp_FBotadura, e.FBotadura);
    MostrarFecha(dtp_FInscL7351, e.FInscL7351);
    txt_Eslora->setValue(e.Eslora);
    txt_Arboladura->setValue(e.Arboladura);
    txt_Bodega->setValue(e.Bodega);
    txt_Manga->setValue(e.Manga);
    txt_Puntal->setValue(e.Puntal);
    txt_TonTotal->setValue(e.TonTotal);
    txt_TonNeto->setValue(e.TonNeto);
    txt_Potencia->setValue(e.Potencia);
    txt_Poder->setValue(e.PoderMotor);
    txt_MCasco->setText(e.MCasco);
    txt_MarcaMotor->setText(e.MarcaMotor);
    txt_TipoMotor->setText(e.TipoMotor);
    txt_NroMotor->setText(e.NroMotor);
    txt_NroCertSeg->setText(e.NroCertSeg);
    chk_convenio->setChecked(e.ConvGolfo == 1);
}

void frmEditarEmbarcacion::Form_KeyPress(int& KeyAscii)
{
    // When EnterAcepta reports Enter, the form validates and saves exactly as a click on Aceptar
    // would.
    if (forms::EnterAcepta(KeyAscii)) toolbar_ButtonClick(QStringLiteral("aceptar"));
}

void frmEditarEmbarcacion::Form_QueryUnload(int& cancel, int unloadMode)
{
    // Only the toolbar closes the editor.
    if (unloadMode == forms::vbFormControlMenu) cancel = 1;
}

void frmEditarEmbarcacion::toolbar_ButtonClick(const QString& key)
{
    if (key == QLatin1String("aceptar")) {
        // Nothing is written when any rule fails.
        if (!ValidarDatos()) return;
        // A refused or failed save returns false, so the editor stays open with the clerk's input.
        if (mOperacion == 1 ? InsertarEmbarcacion() : ActualizarEmbarcacion()) Unload();
    } else if (key == QLatin1String("cancelar")) {
        Unload();
    }
}

bool frmEditarEmbarcacion::ValidarDatos()
{
    // Digits only: the number is written into SQL as typed, unquoted.
    auto sinNumero = [](const QLineEdit* t, int digitos) {
        // sinNumero is true, meaning the rule is broken, for blank text, for text that
        // EsEnteroSimple rejects at that digit count, or for the exact text "0".
        return text::Trim(t->text()).isEmpty() || !text::EsEnteroSimple(t->text(), digitos)
            || t->text() == QLatin1String("0");
    };
    // Each rule is a broken condition, its message and its control. Example: 2147483648 has ten
    // digits and passes sinNumero, but it is above 2147483647 and so it is refused. The matrícula
    // must also pass Matricula::Aceptable, and the start date must be checked.
    return forms::CumpleReglas(
        {
            // The list hands the number to this editor as a 32-bit one: a larger
            // vessel number could be stored but never changed again.
            {sinNumero(txt_IdEmbarcacion, 10) || text::CDbl(txt_IdEmbarcacion->text()) > 2147483647.0,
             "Ingrese el número de embarcación", txt_IdEmbarcacion},
            {sinNumero(txt_Matricula, 11) || !Matricula::Aceptable(txt_Matricula->text()),
             "Ingrese la matrícula de la embarcación", txt_Matricula},
            {text::Trim(txt_nombre->text()).isEmpty(), "Ingrese el nombre de la embarcación", txt_nombre},
            {cbo_TipoEmb->ListIndex() == -1, "Seleccione el tipo de embarcación", cbo_TipoEmb},
            {cbo_Puertos->ListIndex() == -1, "Seleccione el puerto de la embarcación", cbo_Puertos},
            {!dtp_FAlta->HasValue(), "Ingrese la fecha de alta", dtp_FAlta},
        },
        Caption());
}

bool frmEditarEmbarcacion::AvisarDuplicada()
{
    ado::Recordset rs;
    // One query finds any row holding either key; the number is placed unquoted, which the digit
    // rule in ValidarDatos exists for, while the matrícula goes through TextoSQL.
    rs.Open(QStringLiteral("select * from LNV_PES_TB_EMBARCACIONES where PBAR_ID=") + txt_IdEmbarcacion->text()
                + QStringLiteral(" or PBAR_MATRICULA=") + TextoSQL(txt_Matricula->text()),
            de1::conn(), ado::adOpenStatic, ado::adLockReadOnly, 1 /* as text */);
    // No row means neither value is taken, and the caller may go on.
    if (rs.Eof()) return false;
    // Only the first row found is examined. When the number and the matrícula belong to two
    // different vessels, the message follows whichever row comes first.
    rs.MoveFirst();
    // The message is always shown; the focus moves only to an enabled box, because the matrícula
    // is locked while a vessel is being changed.
    auto ya = [this](const QString& mensaje, QLineEdit* campo) {
        forms::MsgBox(mensaje, forms::vbInformation, Caption());
        if (campo->isEnabled()) campo->setFocus();
    };
    // The number wins; one typed with leading zeros matches only as a
    // number, and is reported too rather than doing nothing.
    if (CStr(rs(QStringLiteral("PBAR_ID"))) != txt_IdEmbarcacion->text()
        && CStr(rs(QStringLiteral("PBAR_MATRICULA"))) == txt_Matricula->text())
        ya(QStringLiteral("Ya existe una embarcacion con esa Matrícula"), txt_Matricula);
    else
        ya(QStringLiteral("Ya existe una embarcacion con ese Número"), txt_IdEmbarcacion);
    rs.Close();
    return true;
}

bool frmEditarEmbarcacion::InsertarEmbarcacion()
{
    bool duplicada = false;
    // A query that throws is caught by Atrapar and, like a duplicate, stops the insert before any
    // SQL runs.
    if (!forms::Atrapar([&] { duplicada = AvisarDuplicada(); }) || duplicada) return false;
    // The values follow the column order of the insert below, 24 of each. PBAR_PODERMOTOR is 17th
    // and PBAR_POTENCIA 23rd, so a new column needs its value at the same position.
    const QStringList valores = {
        txt_IdEmbarcacion->text(),
        TextoSQL(txt_Matricula->text()),
        TextoSQL(txt_nombre->text()),
        CStr(cbo_TipoEmb->ItemData(cbo_TipoEmb->ListIndex())),
        FechaSQL(fechaOpcional(dtp_FInscL7351)),
        FechaSQL(dtp_FAlta->Date()),
        FechaSQL(fechaOpcional(dtp_FBaja)),
        FechaSQL(fechaOpcional(dtp_FBotadura)),
        text::NumeroSQL(txt_Eslora->Value()),
        TextoSQL(txt_MCasco->text(), NullSiVacio),
        text::NumeroSQL(txt_Arboladura->Value()),
        text::NumeroSQL(txt_Manga->Value()),
        text::NumeroSQL(txt_Puntal->Value()),
        text::NumeroSQL(txt_Bodega->Value()),
        text::NumeroSQL(txt_TonTotal->Value()),
        text::NumeroSQL(txt_TonNeto->Value()),
        text::NumeroSQL(txt_Poder->Value()),
        TextoSQL(txt_MarcaMotor->text(), NullSiVacio),
        TextoSQL(txt_NroMotor->text(), NullSiVacio),
        TextoSQL(txt_TipoMotor->text(), NullSiVacio),
        TextoSQL(txt_NroCertSeg->text(), NullSiVacio),
        CStr(cbo_Puertos->ItemData(cbo_Puertos->ListIndex())),
        text::NumeroSQL(txt_Potencia->Value()),
        chk_convenio->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
    };
    const QString sql =
        QStringLiteral(
            "insert into LNV_PES_TB_EMBARCACIONES (PBAR_ID, PBAR_MATRICULA, PBAR_NOMBRE, PTBA_ID, PBAR_FINSC7351, PBAR_FALTA, PBAR_FBAJA, PBAR_FBOTADURA, PBAR_ESLORA, PBAR_MATERIALCASCO, PBAR_ARBOLADURA, PBAR_MANGA, PBAR_PUNTAL, PBAR_BODEGA, PBAR_TONTOTAL, PBAR_TONNETO, PBAR_PODERMOTOR, PBAR_MARCAMOTOR, PBAR_NROMOTOR, PBAR_TIPOMOTOR, PBAR_CERTSEGURIDAD, PPTO_ID, PBAR_POTENCIA, PBAR_CONVENIO_GOLFO) VALUES (")
        + valores.join(QStringLiteral(", ")) + QStringLiteral(") ");
    // The row is forgotten and the key is set only inside the save step, after the insert has run,
    // so mFila then refers to the new vessel.
    mFila.Olvidar();
    // Taken once, so the insert and the key built after it use the same text.
    const QString matricula = txt_Matricula->text();
    // The fifth argument is null here, where the update passes a redisplay step; the last two pair
    // ado::Causa::Duplicado with the step that reports it.
    const forms::Guardado g = forms::GuardarFila(
        de1::conn(), mFila, Mensajes(),
        [&] {
            de1::conn().Execute(sql);
            mFila.Clave(QStringLiteral("select * from PES_VW_EMBARCACIONES where PBAR_MATRICULA=")
                        + TextoSQL(matricula));
        },
        nullptr, ado::Causa::Duplicado,
        [this] {
            // Taken by another window since the check above: the value taken is named.
            bool avisada = false;
            // If the re-check finds nothing or throws, the generic number message below is shown,
            // so a refused insert is still reported.
            forms::Atrapar([&] { avisada = AvisarDuplicada(); });
            if (!avisada)
                forms::MsgBox(QStringLiteral("Ya existe una embarcacion con ese Número"), forms::vbInformation,
                              Caption());
        });
    // Only Hecho closes the editor; any other result leaves it open.
    return g == forms::Guardado::Hecho;
}

bool frmEditarEmbarcacion::ActualizarEmbarcacion()
{
    // PBAR_ID is in the SET list, so the number can change, while the WHERE uses the locked
    // matrícula and PBAR_MATRICULA itself is not written.
    const QString sql = QStringLiteral("update LNV_PES_TB_EMBARCACIONES SET PBAR_ID=") + txt_IdEmbarcacion->text()
        + QStringLiteral(", PBAR_NOMBRE=") + TextoSQL(txt_nombre->text()) + QStringLiteral(", PTBA_ID=")
        + CStr(cbo_TipoEmb->ItemData(cbo_TipoEmb->ListIndex())) + QStringLiteral(", ")
        + QStringLiteral("PBAR_FINSC7351=") + FechaSQL(fechaOpcional(dtp_FInscL7351)) + QStringLiteral(", ")
        + QStringLiteral("PBAR_FALTA=") + FechaSQL(dtp_FAlta->Date()) + QStringLiteral(", ")
        + QStringLiteral("PBAR_FBAJA=") + FechaSQL(fechaOpcional(dtp_FBaja)) + QStringLiteral(", ")
        + QStringLiteral("PBAR_FBOTADURA=") + FechaSQL(fechaOpcional(dtp_FBotadura)) + QStringLiteral(", ")
        + QStringLiteral("PBAR_ESLORA=") + text::NumeroSQL(txt_Eslora->Value())
        + QStringLiteral(", PBAR_MATERIALCASCO=") + TextoSQL(txt_MCasco->text(), NullSiVacio)
        + QStringLiteral(", PBAR_ARBOLADURA=") + text::NumeroSQL(txt_Arboladura->Value())
        + QStringLiteral(", PBAR_MANGA=") + text::NumeroSQL(txt_Manga->Value()) + QStringLiteral(", PBAR_PUNTAL=")
        + text::NumeroSQL(txt_Puntal->Value()) + QStringLiteral(", PBAR_BODEGA=") + text::NumeroSQL(txt_Bodega->Value())
        + QStringLiteral(", PBAR_TONTOTAL=") + text::NumeroSQL(txt_TonTotal->Value())
        + QStringLiteral(", PBAR_TONNETO=") + text::NumeroSQL(txt_TonNeto->Value())
        + QStringLiteral(", PBAR_PODERMOTOR=") + text::NumeroSQL(txt_Poder->Value())
        + QStringLiteral(", PBAR_MARCAMOTOR=") + TextoSQL(txt_MarcaMotor->text(), NullSiVacio)
        + QStringLiteral(", PBAR_NROMOTOR=") + TextoSQL(txt_NroMotor->text(), NullSiVacio)
        + QStringLiteral(", PBAR_TIPOMOTOR=") + TextoSQL(txt_TipoMotor->text(), NullSiVacio)
        + QStringLiteral(", PBAR_CERTSEGURIDAD=") + TextoSQL(txt_NroCertSeg->text(), NullSiVacio)
        + QStringLiteral(", PPTO_ID=") + CStr(cbo_Puertos->ItemData(cbo_Puertos->ListIndex()))
        + QStringLiteral(", PBAR_POTENCIA=") + text::NumeroSQL(txt_Potencia->Value())
        + QStringLiteral(", PBAR_CONVENIO_GOLFO=")
        + (chk_convenio->isChecked() ? QStringLiteral("1") : QStringLiteral("0"))
        + QStringLiteral("  WHERE PBAR_MATRICULA = ") + TextoSQL(txt_Matricula->text());
    // The messages, number and matrícula are taken before the save because the redisplay step may
    // refill the boxes through Mostrar before the duplicate step runs.
    const forms::MensajesFila mensajes = Mensajes();
    const QString numero = txt_IdEmbarcacion->text();
    const QString matricula = txt_Matricula->text();
    // ActualizarFila receives the SQL together with the deleted message.
    const forms::Guardado g = forms::GuardarFila(
        de1::conn(), mFila, mensajes, [&] { forms::ActualizarFila(de1::conn(), sql, mensajes.borrada); },
        [this] {
            // The stored row is shown again only when mFila holds one, and this replaces what the
            // clerk typed.
            if (mFila.Existe()) Mostrar(EmbarcacionGuardada(mFila));
        },
        ado::Causa::Duplicado,
        [&] {
            // The matrícula never changes here: the number is what another vessel holds.
            bool delNumero = false;
            forms::Atrapar([&] {
                ado::Recordset rs;
                // Looks for another vessel with this number, meaning a row whose matrícula
                // differs. Example: number 25 held by a vessel with another matrícula gives a row,
                // so the message names only the number.
                rs.Open(QStringLiteral("select PBAR_ID from LNV_PES_TB_EMBARCACIONES where PBAR_ID=") + numero
                            + QStringLiteral(" and PBAR_MATRICULA<>") + TextoSQL(matricula),
                        de1::conn(), ado::adOpenStatic, ado::adLockReadOnly);
                delNumero = !rs.Eof();
            });
            // When no such row is found, or the query threw, the message names both keys.
            forms::MsgBox(delNumero ? QStringLiteral("Ya existe otra embarcacion con ese Nro.Embarcación")
                                    : QStringLiteral("Ya existe otra embarcacion con ese Nro.Embarcación o Matrícula"),
                          forms::vbInformation, Caption());
            // Focus goes to the number, because the matrícula box is locked here.
            txt_IdEmbarcacion->setFocus();
        });
    // Only Hecho closes the editor.
    return g == forms::Guardado::Hecho;
}
