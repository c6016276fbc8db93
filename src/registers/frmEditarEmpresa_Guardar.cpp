// The checks of the company editor (the gross-income number as the mask is
// left, the whole company on "aceptar") and the insert and update.
#include "registers/frmEditarEmpresa.h"

#include "core/General.h"
#include "core/Utiles.h"
#include "core/de1.h"
#include "platform/ado/AdoError.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/MaskedEdit.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Reglas.h"
#include "platform/forms/Toolbar.h"
#include "platform/forms/Trap.h"
#include "platform/text/Text.h"

#include <QApplication>
#include <QLineEdit>

using text::Trim;

namespace {

// Ten digits whose last is the check digit of the six before it; the first
// three take no part.
bool nroInscripcionValido(const QString& t)
{
    // Anything under ten characters, or text that text::EsEnteroSimple rejects for ten, fails
    // before any digit is read, so a half-typed mask never reaches the check-digit step.
    if (t.size() < 10 || !text::EsEnteroSimple(t, 10)) return false;
    // mid(3, 6) takes the characters at positions 4 to 9 and right(1) takes the tenth. For
    // "1234567890", n is 456789 and d is 0, and the number passes only if
    // DigitoVerificadorInscripcion(456789) returns 0.
    const std::int32_t n = t.mid(3, 6).toInt();
    const std::int16_t d = std::int16_t(t.right(1).toInt());
    return d == Utiles::DigitoVerificadorInscripcion(n);
}

}  // namespace

void frmEditarEmpresa::mskNroInscripcion_LostFocus()
{
    // Going to the toolbar (to cancel, say) is not leaving the number.
    QWidget* destino = QApplication::focusWidget();
    // focusWidget here is the widget that is taking the focus, so a click on a toolbar button
    // skips the check and lets "cancelar" work with a wrong number still typed.
    if (destino && (destino == toolbar || toolbar->isAncestorOf(destino))) return;
    const QString t = mskNroInscripcion->ClipText();
    // An empty number is allowed, and sqlNroIB stores it as Null.
    if (t.isEmpty()) return;
    if (nroInscripcionValido(t)) return;
    forms::MsgBox(QStringLiteral("El número de inscripción ingresado no es válido"), forms::vbInformation, Caption());
    // The focus goes back to the box, but the clerk can still press "aceptar"; ValidarDatos checks
    // the number again there.
    mskNroInscripcion->setFocus();
}

bool frmEditarEmpresa::ValidarDatos()
{
    // The three streets are trimmed first, so a street of only spaces counts as empty in the rules
    // below and is saved as null by sqlTexto.
    for (QLineEdit* t : {txt_DomicilioFiscal, txt_DomicilioReal, txt_DomicilioLegal}) t->setText(Trim(t->text()));

    auto vacio = [](const QLineEdit* t) { return t->text().isEmpty(); };
    auto sinElegir = [](const forms::ComboBox* c) { return c->ListIndex() < 0; };
    // An optional address is either all there or not there at all.
    auto empezado = [&](const Domicilio& d) { return !sinElegir(d.localidad) || !sinElegir(d.provincia); };
    const Domicilio& real = mReal;
    const Domicilio& legal = mLegal;

    // Each entry pairs a condition that marks a failure with its message and the control it
    // concerns. The fiscal address is always required, while the real and legal addresses are
    // required only once started.
    return forms::CumpleReglas(
        {
            {!text::EsNroRegistro(Trim(txt_IdEmpresa->text())), "Ingresar el número de Empresa", txt_IdEmpresa},
            {Trim(txt_CUIT->text()).isEmpty() || !text::IsNumeric(txt_CUIT->text()), "Ingresar el CUIT de Empresa",
             txt_CUIT},
            {Trim(txt_RSocial->text()).isEmpty(), "Ingrese la Razón Social de la Empresa", txt_RSocial},
            {sinElegir(cboTipoSociedad), "Seleccione el tipo de sociedad", cboTipoSociedad},
            {!dtp_FAlta->HasValue(), "Ingrese la fecha de alta", dtp_FAlta},
            {vacio(txt_DomicilioFiscal), "Ingrese el domicilio Fiscal", txt_DomicilioFiscal},
            {sinElegir(cbo_provincia_DFiscal), "Seleccione la provincia del domicilio fiscal", cbo_provincia_DFiscal},
            {sinElegir(cbo_localidad_DFiscal), "Seleccione la localidad del domicilio fiscal", cbo_localidad_DFiscal},
            {vacio(txt_CodPostal_DFiscal), "Ingrese el codigo postal del domicilio fiscal", txt_CodPostal_DFiscal},
            {!vacio(real.domicilio) && sinElegir(real.provincia), "Seleccione la provincia del domicilio real",
             real.provincia},
            {vacio(real.domicilio) && empezado(real), "Domicilio real incompleto", real.domicilio},
            {!vacio(real.domicilio) && sinElegir(real.localidad), "Seleccione la localidad del domicilio real",
             real.localidad},
            {vacio(real.codPostal) && (!vacio(real.domicilio) || empezado(real)),
             "Ingrese el codigo postal del domicilio real", real.codPostal},
            {!vacio(legal.domicilio) && sinElegir(legal.provincia), "Seleccione la provincia del domicilio Legal",
             legal.provincia},
            {vacio(legal.domicilio) && empezado(legal), "Domicilio Legal incompleto", legal.domicilio},
            {!vacio(legal.domicilio) && sinElegir(legal.localidad), "Seleccione la localidad del domicilio Legal",
             legal.localidad},
            {vacio(legal.codPostal) && (!vacio(legal.domicilio) || empezado(legal)),
             "Ingrese el codigo postal del domicilio legal", legal.codPostal},
            {!Utiles::ValidarCUIT(txt_CUIT->text()), "CUIT inválido. Ingréselo nuevamente", txt_CUIT},
            // A number the clerk never left for another box is checked here too,
            // so that no wrong number is stored.
            {!mskNroInscripcion->ClipText().isEmpty() && !nroInscripcionValido(mskNroInscripcion->ClipText()),
             "El número de inscripción ingresado no es válido", mskNroInscripcion},
        },
        Caption());
}

// Blank text becomes SQL Null. Any other text goes into the statement as typed, without quotes, as
// a number.
QString frmEditarEmpresa::sqlNroIB() const
{
    const QString t = mskNroInscripcion->ClipText();
    return Trim(t).isEmpty() ? QStringLiteral("Null") : t;
}

// Empty text becomes SQL null; anything else is passed through General::TextoSQL.
QString frmEditarEmpresa::sqlTexto(const QLineEdit* t)
{
    return t->text().isEmpty() ? QStringLiteral("null") : General::TextoSQL(t->text());
}

QString frmEditarEmpresa::sqlId(const forms::ComboBox* c)
{
    // With no item selected the column gets null; otherwise it gets the selected item's ItemData,
    // which is the id the list was loaded with.
    return c->ListIndex() < 0 ? QStringLiteral("null") : text::CStr(c->ItemData(c->ListIndex()));
}

forms::MensajesFila frmEditarEmpresa::Mensajes() const
{
    // These are the caption and the two messages GuardarFila shows: the first when the row was
    // changed in another window, the second when it was deleted. ActualizarEmpresa also passes the
    // deleted message to ActualizarFila.
    return {Caption(), QStringLiteral("La empresa fue modificada en otra ventana. Se muestran los datos guardados."),
            QStringLiteral("La empresa ya no existe: fue borrada en otra ventana.")};
}

frmEditarEmpresa::Duplicada frmEditarEmpresa::AvisarDuplicada(const QString& id, const QString& cuit)
{
    ado::Recordset rs;
    // The number and the CUIT are joined in unquoted, so ValidarDatos must have checked both as
    // numeric before this runs.
    rs.Open(QStringLiteral("select * from LNV_PES_TB_EMPRESAS where PEMP_ID=") + id + QStringLiteral(" or PEMP_CUIT=")
                + cuit,
            de1::conn(), ado::adOpenStatic, ado::adLockOptimistic);
    if (rs.Eof()) return Duplicada::No;
    // Only the first company found is looked at: the number's message wins.
    rs.MoveFirst();
    Duplicada d = Duplicada::Callada;
    // The values are compared as numbers, so a typed number "0012" matches a stored 12.
    if (text::CDbl(rs(QStringLiteral("PEMP_ID"))) == text::CDbl(id)) {
        forms::MsgBox(QStringLiteral("Ya existe una empresa con ese Número"), forms::vbInformation, Caption());
        if (txt_IdEmpresa->isEnabled()) txt_IdEmpresa->setFocus();
        // Callada stays when the row matched the query but neither numeric comparison held. In
        // that case no message is shown, yet InsertarEmpresa still refuses to insert.
        d = Duplicada::Avisada;
    } else if (text::CDbl(rs(QStringLiteral("PEMP_CUIT"))) == text::CDbl(cuit)) {
        forms::MsgBox(QStringLiteral("Ya existe una empresa con ese CUIT"), forms::vbInformation, Caption());
        if (txt_CUIT->isEnabled()) txt_CUIT->setFocus();
        d = Duplicada::Avisada;
    }
    rs.Close();
    return d;
}

bool frmEditarEmpresa::InsertarEmpresa()
{
    const QString id = Trim(txt_IdEmpresa->text());
    const QString cuit = txt_CUIT->text();
    Duplicada d = Duplicada::No;
    // If the query itself fails, Atrapar returns false and nothing is inserted.
    if (!forms::Atrapar([&] { d = AvisarDuplicada(id, cuit); })) return false;
    if (d != Duplicada::No) return false;
    // The VALUES follow the column list one for one: number, CUIT, name, gross-income number,
    // company type, start date, end date, then four values for each address.
    QString sql = QStringLiteral("insert into LNV_PES_TB_EMPRESAS (") + QStringLiteral("PEMP_ID")
        + QStringLiteral(", PEMP_CUIT") + QStringLiteral(", PEMP_RSOCIAL") + QStringLiteral(", PEMP_NROIB")
        + QStringLiteral(", GTSO_ID") + QStringLiteral(", PEMP_FALTA") + QStringLiteral(", PEMP_FBAJA ")
        + QStringLiteral(", PEMP_DOM_FISCAL") + QStringLiteral(", GLOC_ID_DF") + QStringLiteral(", GPRO_ID_DF")
        + QStringLiteral(", PEMP_CP_DF") + QStringLiteral(", PEMP_DOM_REAL") + QStringLiteral(", GLOC_ID_DR")
        + QStringLiteral(", GPRO_ID_DR") + QStringLiteral(", PEMP_CP_DR") + QStringLiteral(", PEMP_DOM_LEGAL")
        + QStringLiteral(", GLOC_ID_DL") + QStringLiteral(", GPRO_ID_DL") + QStringLiteral(", PEMP_CP_DL")
        + QStringLiteral(") VALUES (") + id + QStringLiteral(",") + cuit + QStringLiteral(", ")
        + General::TextoSQL(txt_RSocial->text()) + QStringLiteral(", ") + sqlNroIB() + QStringLiteral(", ")
        + sqlId(cboTipoSociedad) + QStringLiteral(", ") + text::FechaSQL(dtp_FAlta->Date()) + QStringLiteral(", ")
        + (dtp_FBaja->HasValue() ? text::FechaSQL(dtp_FBaja->Date()) : QStringLiteral("null"));
    // The loop walks fiscal, real and legal in that order, giving locality before province for
    // each. This matches the column order DF, DR, DL with GLOC_ID before GPRO_ID.
    for (const Domicilio* d : {&mFiscal, &mReal, &mLegal})
        sql += QStringLiteral(", ") + sqlTexto(d->domicilio) + QStringLiteral(", ") + sqlId(d->localidad)
            + QStringLiteral(", ") + sqlId(d->provincia) + QStringLiteral(", ") + sqlTexto(d->codPostal);
    sql += QStringLiteral(")");
    // mFila is emptied before the insert. It only gets a key, the new company's CUIT, inside the
    // save step once Execute has succeeded.
    mFila.Olvidar();
    const forms::Guardado g = forms::GuardarFila(
        de1::conn(), mFila, Mensajes(),
        [&] {
            de1::conn().Execute(sql);
            mFila.Clave(QStringLiteral("select * from PES_VW_EMPRESAS where PEMP_CUIT=") + cuit);
        },
        nullptr, ado::Causa::Duplicado,
        [&] {
            // Taken by another window since the check above: the value taken is named.
            Duplicada ya = Duplicada::No;
            forms::Atrapar([&] { ya = AvisarDuplicada(id, cuit); });
            // If the new check also fails, or finds nothing it can name, the number message is
            // shown anyway, since the database refused a duplicate.
            if (ya != Duplicada::Avisada) {
                forms::MsgBox(QStringLiteral("Ya existe una empresa con ese Numero"), forms::vbInformation, Caption());
                txt_IdEmpresa->setFocus();
            }
        });
    return g == forms::Guardado::Hecho;
}

bool frmEditarEmpresa::ActualizarEmpresa()
{
    // The statement sets PEMP_ID and never PEMP_CUIT. The CUIT is the key in the where clause, so
    // an update can renumber a company but cannot change its CUIT.
    QString sql = QStringLiteral("update LNV_PES_TB_EMPRESAS set ") + QStringLiteral("PEMP_ID=")
        + Trim(txt_IdEmpresa->text()) + QStringLiteral(", PEMP_RSOCIAL=") + General::TextoSQL(txt_RSocial->text())
        + QStringLiteral(", PEMP_NROIB=") + sqlNroIB() + QStringLiteral(", GTSO_ID=") + sqlId(cboTipoSociedad)
        + QStringLiteral(", PEMP_FALTA=") + text::FechaSQL(dtp_FAlta->Date()) + QStringLiteral(", PEMP_FBAJA=")
        + (dtp_FBaja->HasValue() ? text::FechaSQL(dtp_FBaja->Date()) + QStringLiteral(" ") : QStringLiteral("null"));
    const struct {
        const Domicilio& d;
        const char* dom;
        const char* sufijo;
    } domicilios[] = {{mFiscal, "FISCAL", "DF"}, {mReal, "REAL", "DR"}, {mLegal, "LEGAL", "DL"}};
    for (const auto& x : domicilios) {
        const QString s = QString::fromLatin1(x.sufijo);
        sql += QStringLiteral(", PEMP_DOM_") + QString::fromLatin1(x.dom) + QStringLiteral("=")
            + sqlTexto(x.d.domicilio) + QStringLiteral(", GLOC_ID_") + s + QStringLiteral("=") + sqlId(x.d.localidad)
            + QStringLiteral(", GPRO_ID_") + s + QStringLiteral("=") + sqlId(x.d.provincia)
            + QStringLiteral(", PEMP_CP_") + s + QStringLiteral("=") + sqlTexto(x.d.codPostal);
    }
    sql += QStringLiteral(" where PEMP_CUIT = ") + txt_CUIT->text();
    // The messages are kept in a local because the save lambda takes them by reference and needs
    // the deleted message.
    const forms::MensajesFila mensajes = Mensajes();
    const forms::Guardado g = forms::GuardarFila(
        de1::conn(), mFila, mensajes, [&] { forms::ActualizarFila(de1::conn(), sql, mensajes.borrada); },
        [this] {
            // The stored company, with every locality to choose it from.
            if (!mFila.Existe()) return;
            CargarLocalidades();
            Mostrar(EmpresaGuardada(mFila));
        },
        ado::Causa::Duplicado,
        [this] {
            // The database refused the new number because another company already uses it.
            forms::MsgBox(QStringLiteral("Ya existe otra empresa con ese Nro.Empresa"), forms::vbInformation,
                          Caption());
        });
    return g == forms::Guardado::Hecho;
}
