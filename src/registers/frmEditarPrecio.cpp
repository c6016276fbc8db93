/*
 * Edits one price per kilogram of a species together with its effective date and the regulation
 * that set it. The constructor builds the toolbar and fields, and Form_Load fills the species
 * list. Operacion either starts a new price or reads the stored row by PPRE_ID into mFila and
 * shows it. On "aceptar", ValidarDatos runs first, then InsertarPrecio or ActualizarPrecio through
 * GuardarFila, and the window closes only when the save is done. Each species list item carries
 * PTES_ID as its item data, which the statements read back.
 */
#include "registers/frmEditarPrecio.h"

#include "core/General.h"
#include "core/Utiles.h"
#include "core/controls/ctlNumero.h"
#include "core/de1.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/KeyPress.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Reglas.h"
#include "platform/forms/Toolbar.h"
#include "platform/forms/Trap.h"
#include "platform/text/Text.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The regulation in force when a new price is entered; the clerk changes it
// when a newer one sets the price.
const QString kDisposicionVigente = QStringLiteral("Disposición SSP vigente");

}  // namespace

frmEditarPrecio::frmEditarPrecio()
{
    forms::Nombrado(this, "frmEditarPrecio");
    setCaption(QStringLiteral("Valor Banquina"));
    // KeyPreview lets Form_KeyPress see every key before the field does, which is how Enter
    // accepts from any field.
    KeyPreview = true;

    toolbar = forms::Nombrado(new forms::Toolbar(this), "toolbar");
    toolbar->AddButton(QStringLiteral("aceptar"), QStringLiteral("Aceptar"));
    toolbar->AddButton(QStringLiteral("cancelar"), QStringLiteral("Cancelar"));
    connect(toolbar, &forms::Toolbar::ButtonClick, this, &frmEditarPrecio::toolbar_ButtonClick);

    cbo_Especies = forms::Nombrado(new forms::ComboBox(this), "cbo_Especies");
    txt_precio = forms::Nombrado(new ctlNumero(this), "txt_precio");
    dtp_FAlta = forms::Nombrado(new forms::DatePicker(this), "dtp_FAlta");
    // The default reference is set only here, when the window is built.
    txtDisposicion = forms::Nombrado(new QLineEdit(kDisposicionVigente, this), "txtDisposicion");

    auto* campos = new QFormLayout;
    campos->addRow(forms::Etiqueta(QStringLiteral("Especie"), cbo_Especies, this), cbo_Especies);
    campos->addRow(forms::Etiqueta(QStringLiteral("Precio por Kg."), txt_precio, this), txt_precio);
    campos->addRow(forms::Etiqueta(QStringLiteral("Fecha Entrada en Vigencia"), dtp_FAlta, this), dtp_FAlta);
    campos->addRow(forms::Etiqueta(QStringLiteral("Disposición"), txtDisposicion, this), txtDisposicion);
    // The width leaves room for about 36 average characters of a regulation reference.
    txtDisposicion->setMinimumWidth(txtDisposicion->fontMetrics().averageCharWidth() * 36);

    auto* root = new QVBoxLayout(this);
    root->addWidget(toolbar);
    root->addLayout(campos);
    root->addStretch(1);
}

void frmEditarPrecio::Form_Load()
{
    Move(0, 0);
    forms::Atrapar([this] {
        // The 'Sin Pesca' species is left out of the list. If the query fails, Atrapar catches it
        // and the list stays empty, so validation cannot pass.
        Utiles::CargarCombo(QStringLiteral("SELECT LNV_PES_TB_ESPECIES.PTES_ID, ")
                                + QStringLiteral("LNV_PES_TB_ESPECIES.PTES_DESCRIPCION ")
                                + QStringLiteral("From LNV_PES_TB_ESPECIES ")
                                + QStringLiteral("where PTES_DESCRIPCION<>'Sin Pesca' ")
                                + QStringLiteral("ORDER BY LNV_PES_TB_ESPECIES.PTES_DESCRIPCION"),
                            *cbo_Especies);
    });
    // The price keeps three decimal places.
    txt_precio->setCantidadDecimales(3);
    txt_precio->Enabled(true);
}

void frmEditarPrecio::Operacion(std::int32_t op, const std::shared_ptr<clsPrecios>& rec)
{
    mOperacion = op;
    if (op == 1) {
        setCaption(QStringLiteral("Nuevo Valor Banquina"));
        mPrecio = std::make_shared<clsPrecios>();
        mFila.Olvidar();
        // A new price has an empty key and is dated today.
        mFila.Clave(QString());
        dtp_FAlta->setValue(text::Today());
    } else {
        setCaption(QStringLiteral("Modificar Valor Banquina"));
        // A null rec falls back to a fresh clsPrecios, so mPrecio is never null afterwards.
        mPrecio = rec ? rec : std::make_shared<clsPrecios>();
        // Only the record's id counts: the screen shows the price as stored.
        mFila.Clave(QStringLiteral("select * from PES_VW_PRECIOS_LEY7351 where PPRE_ID=")
                    + text::CStr(mPrecio->IdPrecio));
        // leido is false when the read itself failed. In that case no deleted message is shown and
        // the record as passed in is displayed.
        const bool leido = forms::Atrapar([&] { mFila.Leer(de1::conn()); });
        if (mFila.Existe())
            mPrecio = std::make_shared<clsPrecios>(PrecioGuardado(mFila));
        else if (leido)
            forms::MsgBox(Mensajes().borrada, forms::vbExclamation, Caption());
        Mostrar(*mPrecio);
    }
    cbo_Especies->setFocus();
}

forms::MensajesFila frmEditarPrecio::Mensajes() const
{
    return {Caption(),
            QStringLiteral("El valor banquina fue modificado en otra ventana. Se muestran los datos guardados."),
            QStringLiteral("El valor banquina ya no existe: fue borrado en otra ventana.")};
}

clsPrecios frmEditarPrecio::PrecioGuardado(const forms::FilaGuardada& f)
{
    clsPrecios p;
    p.IdPrecio = text::CLng(f.Numero(QStringLiteral("PPRE_ID")));
    p.IdEspecie = text::CLng(f.Numero(QStringLiteral("PTES_ID")));
    p.Especie = f.Texto(QStringLiteral("PTES_DESCRIPCION"));
    p.valor = f.Numero(QStringLiteral("PPRE_VALOR"));
    const QDate vigencia = f.Fecha(QStringLiteral("PPRE_FVIGENCIA"));
    // The date is kept as dd/MM/yyyy text, the same format Mostrar parses. A null date becomes
    // empty text.
    p.FAlta(vigencia.isValid() ? vigencia.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    p.Disposicion = f.Texto(QStringLiteral("PPRE_DISPOSICION"));
    return p;
}

void frmEditarPrecio::Mostrar(const clsPrecios& p)
{
    Utiles::SeleccionarIdCombo(*cbo_Especies, p.IdEspecie);
    txt_precio->setValue(p.valor);
    dtp_FAlta->setValue(QDate::fromString(p.FEVigencia, QStringLiteral("dd/MM/yyyy")));
    txtDisposicion->setText(p.Disposicion);
}

void frmEditarPrecio::Form_KeyPress(int& KeyAscii)
{
    // Enter accepts from any field; the field still gets the key.
    if (forms::EnterAcepta(KeyAscii)) toolbar_ButtonClick(QStringLiteral("aceptar"));
}

void frmEditarPrecio::Form_QueryUnload(int& cancel, int unloadMode)
{
    // Only the toolbar closes the editor.
    if (unloadMode == forms::vbFormControlMenu) cancel = 1;
}

void frmEditarPrecio::toolbar_ButtonClick(const QString& key)
{
    if (key == QLatin1String("aceptar")) {
        if (!ValidarDatos()) return;
        // A price the database refused stays on screen to be corrected.
        if (mOperacion == 1 ? InsertarPrecio() : ActualizarPrecio()) Unload();
    } else if (key == QLatin1String("cancelar")) {
        Unload();
    }
}

bool frmEditarPrecio::ValidarDatos()
{
    txtDisposicion->setText(text::Trim(txtDisposicion->text()));
    // The species is checked on its own first, because the statements read the item data of the
    // selected index.
    if (cbo_Especies->ListIndex() == -1) return forms::Rechazar("Seleccione la especie", cbo_Especies, Caption());
    bool cero = true;
    // If reading the price fails, Atrapar returns false and validation fails. A price of 0.000 is
    // rejected by the rule below.
    if (!forms::Atrapar([&] { cero = txt_precio->Value() == 0; })) return false;
    return forms::CumpleReglas(
        {
            {cero, "Ingrese el Valor Banquina de la especie indicada", txt_precio},
            {!dtp_FAlta->HasValue(), "Ingrese la fecha de entrada en vigencia del precio indicado", dtp_FAlta},
        },
        Caption());
}

QString frmEditarPrecio::Disposicion() const
{
    // Trimmed by the validation: only an emptied reference is null.
    return General::TextoSQL(txtDisposicion->text(), General::NullSiVacio);
}
bool frmEditarPrecio::InsertarPrecio()
{
    // No PPRE_ID is given in this statement.
    const QString sql = QStringLiteral("insert into LNV_PES_TB_PRECIOS_LEY7351 (") + QStringLiteral("PTES_ID")
        + QStringLiteral(", PPRE_VALOR ") + QStringLiteral(", PPRE_FVIGENCIA") + QStringLiteral(", PPRE_DISPOSICION ")
        + QStringLiteral(") values (") + text::CStr(cbo_Especies->ItemData(cbo_Especies->ListIndex()))
        + QStringLiteral(", ") + text::NumeroSQL(txt_precio->Value()) + QStringLiteral(", ")
        + text::FechaSQL(dtp_FAlta->Date()) + QStringLiteral(", ") + Disposicion() + QStringLiteral(") ");
    // mFila is emptied and given no key, so the insert is not compared against any stored row.
    mFila.Olvidar();
    return forms::GuardarFila(
               de1::conn(), mFila, Mensajes(), [&] { de1::conn().Execute(sql); }, nullptr)
        == forms::Guardado::Hecho;
}

bool frmEditarPrecio::ActualizarPrecio()
{
    const QString sql = QStringLiteral("update LNV_PES_TB_PRECIOS_LEY7351  set ") + QStringLiteral("PTES_ID=")
        + text::CStr(cbo_Especies->ItemData(cbo_Especies->ListIndex())) + QStringLiteral(", PPRE_VALOR=")
        + text::NumeroSQL(txt_precio->Value()) + QStringLiteral(", PPRE_FVIGENCIA=") + text::FechaSQL(dtp_FAlta->Date())
        + QStringLiteral(" ") + QStringLiteral(", PPRE_DISPOSICION=") + Disposicion()
        + QStringLiteral(" WHERE PPRE_ID = ") + text::CStr(mPrecio->IdPrecio);
    const forms::MensajesFila mensajes = Mensajes();
    return forms::GuardarFila(
               de1::conn(), mFila, mensajes, [&] { forms::ActualizarFila(de1::conn(), sql, mensajes.borrada); },
               [this] {
                   // When the price was changed elsewhere, the stored values replace the screen.
                   // When it was deleted, the screen keeps what was typed.
                   if (mFila.Existe()) Mostrar(PrecioGuardado(mFila));
               })
        == forms::Guardado::Hecho;
}
