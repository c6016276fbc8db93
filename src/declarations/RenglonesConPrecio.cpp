/*
 * Wires a priced line tab into a forms::SeccionLineas. Declarar fills the section's steps with
 * this piece's frame, grid, line check, amount and reload, and the section then drives the
 * toolbar. When a change or deletion begins, the section calls leerFila, which finds the stored
 * line and records in m_guardado what each number box showed for its stored value, so that
 * Conservado can hand back the stored value while the box is untouched. Species and prices go
 * through PrecioEnVigor, and the grid's recordset is replaced inside a trap named after the
 * window.
 */
#include "declarations/RenglonesConPrecio.h"

#include "core/controls/ctlNumero.h"
#include "core/de1.h"
#include "declarations/PrecioEnVigor.h"
#include "declarations/Renglones.h"
#include "platform/ado/Recordset.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/Trap.h"
#include "platform/text/Text.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

void RenglonesConPrecio::Declarar(Campos campos, forms::PasosSeccion pasos)
{
    // c is filled before the lambdas below are built, because they capture this and read c only
    // when the section calls them.
    c = std::move(campos);
    pasos.ventana = c.ventana;
    pasos.conn = &de1::conn();
    pasos.barra = c.pagina.barra;
    pasos.campos = {c.pagina.marco};
    pasos.grilla = c.pagina.grilla;
    pasos.hayFilas = [this] { return TieneRenglones(); };
    pasos.leerFila = [this] { return leerFila(); };
    pasos.calcular = [this] { CalcularMonto(); };
    // After a stored change the lines are read again, and in new mode the species list is reloaded
    // too, so that it reflects the line just taken.
    pasos.recargar = [this](forms::ModoSeccion modo) {
        if (modo == forms::ModoNuevo) c.cargarEspecies();
        c.cargarDetalle();
    };
    m_seccion.Declarar(std::move(pasos));
}

QString RenglonesConPrecio::paso(const char* nombre) const
{
    // A window whose objectName is frmX logs this step as "frmX.CargarEspecies".
    return c.ventana->objectName() + QLatin1Char('.') + QString::fromLatin1(nombre);
}

// The stored line the fields show, found by its number and read in place
// (moving the recordset would move the grid).
std::vector<ado::Variant> RenglonesConPrecio::leerFila()
{
    // Cleared first, so a lookup that finds nothing leaves no values for Conservado to return.
    m_guardado.clear();
    const auto& rs = c.datos->Recordset;
    const auto renglon = RenglonMostrado();
    if (!TieneRenglones() || !renglon) return {};
    const QStringList nombres = rs->FieldNames();
    // Column names are matched without regard to case; a name the view lacks gives -1.
    const auto columna = [&](const QString& nombre) {
        for (int i = 0; i < nombres.size(); ++i)
            if (nombres[i].compare(nombre, Qt::CaseInsensitive) == 0) return i;
        return -1;
    };
    const int colRenglon = columna(c.columnaRenglon);
    if (colRenglon < 0) return {};
    // The rows are read by position with at(), so the cursor, and with it the grid's selection,
    // stays where it was.
    for (long r = 0; r < rs->RecordCount(); ++r) {
        if (text::CDbl(rs->at(r, colRenglon)) != *renglon) continue;
        for (const auto& [caja, nombre] : c.guardados)
            if (const int col = columna(nombre); col >= 0)
                m_guardado.push_back({caja, caja->toString(), text::CDbl(rs->at(r, col))});
        return Renglones::LeerFila(*rs, r);
    }
    return {};
}

double RenglonesConPrecio::Conservado(const ctlNumero* caja) const
{
    for (const Guardado& g : m_guardado)
        if (g.caja == caja && caja->toString() == g.texto) return g.valor;
    return caja->Value();
}

void RenglonesConPrecio::Habilitar(bool habilitar)
{
    m_seccion.EstadoBotones(habilitar);
    // The toolbar is disabled while a line is being typed, so species can be picked only while a
    // new line is being entered.
    c.pagina.especies->setEnabled(m_seccion.Modo() == forms::ModoNuevo && !habilitar);
}

// ---------------------------------------------------------------- species

void RenglonesConPrecio::CargarEspecies(QDate fecha)
{
    forms::Atrapar([&] { PrecioEnVigor::CargarEspecies(fecha, *c.especies, *c.pagina.especies); },
                   paso("CargarEspecies"));
}

void RenglonesConPrecio::EspecieElegida()
{
    if (PrecioEnVigor::EsEleccionDeEspecie(*c.ventana, *c.pagina.especies, *c.pagina.grilla)) MostrarPrecio();
}

void RenglonesConPrecio::MostrarPrecio()
{
    // Nothing is shown before the window has loaded its price list.
    if (*c.especies) PrecioEnVigor::MostrarPrecio(**c.especies, *c.pagina.especies, *c.precio, *c.pagina.precio);
}

void RenglonesConPrecio::QuitarEspeciesCargadas()
{
    PrecioEnVigor::QuitarEspeciesCargadas(c.datos->Recordset.get(), *c.pagina.especies);
}

void RenglonesConPrecio::OfrecerEspeciesDeRenglones()
{
    PrecioEnVigor::OfrecerEspeciesDeRenglones(c.datos->Recordset.get(), *c.pagina.especies);
}

// ---------------------------------------------------------------- one line

bool RenglonesConPrecio::Validar(std::initializer_list<forms::Regla> propias) const
{
    const QString titulo = c.ventana->Caption();
    forms::ComboBox* cbo = c.pagina.especies;
    // The checks run in order with short-circuiting, so only the first failing rule shows its
    // message under the window's caption.
    return forms::CumpleReglas({{cbo->ListIndex() < 0, "Seleccione la especie capturada", cbo}}, titulo)
        && forms::CumpleReglas(propias, titulo)
        && forms::CumpleReglas(
               {
                   {c.kg->Value() == 0, "Ingrese los kilogramos capturados", c.kg},
                   {c.precio->Value() == 0, "Ingrese el precio por kilo", c.precio},
               },
               titulo)
        && PrecioEnVigor::MontoAceptado(*c.monto, c.precio->Value(), c.kg->Value(), titulo);
}

// A price of 2.5 and 100 kg give an amount of 250.
void RenglonesConPrecio::CalcularMonto() { c.monto->setValue(c.precio->Value() * c.kg->Value()); }

std::optional<std::int32_t> RenglonesConPrecio::RenglonMostrado() const
{
    const QString t = c.pagina.renglon->text();
    // A limit of nine digits keeps the value within int32, since 999,999,999 is below
    // 2,147,483,647.
    if (!text::EsEnteroSimple(t, 9)) return std::nullopt;
    return t.toInt();
}

void RenglonesConPrecio::Limpiar()
{
    c.pagina.renglon->clear();
    c.pagina.especies->setListIndex(-1);
    for (ctlNumero* n : {c.kg, c.precio, c.monto}) n->ClearText();
    c.pagina.precio->clear();
}

// ---------------------------------------------------------------- the grid

void RenglonesConPrecio::CargarGrilla(const std::function<QString()>& sql, const std::function<void()>& formatear)
{
    forms::Atrapar(
        [&] {
            // Each load opens a new static recordset, so RecordCount is known and rows can be read
            // by position.
            auto rs = std::make_shared<ado::Recordset>();
            rs->Open(sql(), de1::conn(), ado::adOpenStatic, ado::adLockOptimistic);
            c.datos->Recordset = rs;
            c.datos->Refresh();
            formatear();
        },
        paso("CargarGrillaDetalle"));
}

bool RenglonesConPrecio::TieneRenglones() const
{
    const auto& rs = c.datos->Recordset;
    // A missing or closed recordset counts as having no lines.
    return rs && rs->State() == ado::adStateOpen && rs->RecordCount() > 0;
}

double RenglonesConPrecio::SumarYElegirPrimero(const QString& columna)
{
    const auto& rs = c.datos->Recordset;
    double suma = 0;
    // Precondition: TieneRenglones() must be true. The loop moves the shared cursor, so the grid's
    // current row moves with it.
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) suma += text::CDbl(rs->Fields(columna).Value());
    rs->MoveFirst();
    // The first row ends up both current and selected.
    c.pagina.grilla->SelBookmarks().Add(rs->Bookmark());
    return suma;
}
