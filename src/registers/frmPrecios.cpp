/*
 * Lists the dock prices of the PES_VW_PRECIOS_LEY7351 view, newest date of entry into force first
 * and by species within a date, and fills the FormLista hooks that open frmEditarPrecio, copy the
 * selected row into the shared clsPrecios and delete a price by its id. Everything else comes from
 * kLista.
 */
#include "registers/frmPrecios.h"

#include "core/schema/Vistas.h"
#include "platform/forms/DataGrid.h"
#include "registers/frmEditarPrecio.h"

namespace {

namespace V = PES_VW_PRECIOS_LEY7351;

// Ids hidden, the price with three decimals.
constexpr auto kColumnas = forms::PorPosicion<V::Columnas>({
    {V::PPRE_ID, {"", 0}},
    {V::PTES_ID, {"", 0}},
    {V::PTES_DESCRIPCION, {"Especie", 2000}},
    {V::PPRE_VALOR, {"Valor Banquina", 1200, forms::dbgRight, "0.000"}},
    {V::PPRE_FVIGENCIA, {"Vigencia", 1200, forms::dbgCenter}},
    {V::PPRE_DISPOSICION, {"Disposición", 2000, forms::dbgLeft}},
});

// Unlike the vessel and company lists, which are keyed on matrícula and CUIT, a price row is
// identified by its numeric id.
constexpr int kClave[] = {V::PPRE_ID};

constexpr FormLista::Boton kBotones[] = {
    {"salir", "Salir"}, {"nuevo", "Nuevo"}, {nullptr}, {"modificar", "Modificar", true}, {"borrar", "Borrar", true},
};

// The visible columns side by side.
const FormLista::Definicion kLista = {
    .nombre = "frmPrecios",
    .caption = "Valores Banquina",
    .grilla = "grillaPrecios",
    .ado = "adoPrecios",
    .sql = "select * FROM PES_VW_PRECIOS_LEY7351 order by PPRE_FVIGENCIA DESC, PTES_DESCRIPCION",
    .columnas = kColumnas,
    .botones = kBotones,
    .tamanio = QSize(600, 420),
    .registro = "el valor banquina seleccionado",
    .tituloBorrar = "Borrar valor banquina",
    .preguntaBorrar = "¿Está seguro que desea borrar el valor banquina seleccionado?",
    .rechazoBorrar = "No se puede borrar el Precio seleccionado",
    .clave = kClave,
    .borrada = "El valor banquina ya no existe: fue borrado en otra ventana.",
};

}  // namespace

// kLista builds the base first, so grilla() and ado() can be read here.
frmPrecios::frmPrecios() : FormLista(kLista), grillaPrecios(grilla()), adoPrecios(ado()) {}

// op goes to frmEditarPrecio::Operacion with mPrecio; for code 1 the editor prepares a new price
// and does not read the record.
void frmPrecios::AbrirEditor(int op) { Editar<frmEditarPrecio>(op, mPrecio); }

// The hidden species id is copied along with the price, the date and the disposition, then Tomar
// stores the record in mPrecio.
bool frmPrecios::CargarPrecioSeleccionado(FilaLista& f)
{
    clsPrecios p;
    p.IdPrecio = f.Lng(V::PPRE_ID);
    p.IdEspecie = f.Lng(V::PTES_ID);
    p.valor = f.Dbl(V::PPRE_VALOR);
    // The date of entry into force is set by calling FAlta with the column's text rather than by
    // assigning a field.
    p.FAlta(f.Texto(V::PPRE_FVIGENCIA));
    p.Disposicion = f.Texto(V::PPRE_DISPOSICION);
    return Tomar(f, p, mPrecio);
}

void frmPrecios::BorrarPrecio(const FilaLista& f)
{
    // The id is appended as the grid shows it: a row with id 42 ends the statement in PPRE_ID=42.
    EjecutarBorrado(f, QStringLiteral("delete * from LNV_PES_TB_PRECIOS_LEY7351 where PPRE_ID=") + f.Texto(V::PPRE_ID));
}
