/*
 * Lists every row of the PES_VW_EMPRESAS view with the fiscal, real and legal address of each
 * company, and fills three FormLista hooks: opening frmEditarEmpresa, copying the selected row
 * into the shared clsEmpresa, and deleting a company by its CUIT. The grid, buttons, size and
 * delete texts all come from kLista, handed whole to the base constructor. The column table pairs
 * each view column constant with its caption and width; ids given a null caption and zero width
 * are the ones left out of sight.
 */
#include "registers/frmEmpresas.h"

#include "core/schema/Vistas.h"
#include "platform/forms/DataGrid.h"
#include "registers/frmEditarEmpresa.h"

namespace {

namespace V = PES_VW_EMPRESAS;

// The ids beside each description stay hidden.
constexpr auto kColumnas = forms::PorPosicion<V::Columnas>({
    {V::PEMP_ID, {"Nro. Empresa", 700}},
    {V::PEMP_CUIT, {"Cuit", 1300}},
    {V::PEMP_RSOCIAL, {"Razón Social", 2500}},
    {V::PEMP_NROIB, {"Nro.Ingresos Brutos", 1200}},
    {V::GTSO_ID, {nullptr, 0}},
    {V::GTSO_DESCRIPCION, {"Tipo de Sociedad", 2000}},
    {V::PEMP_FALTA, {"Fecha de Alta", 1000}},
    {V::PEMP_FBAJA, {"Fecha de Baja", 1000}},
    {V::PEMP_DOM_FISCAL, {"Domicilio Fiscal", 2500}},
    {V::GLOC_ID_DF, {nullptr, 0}},
    {V::GLOC_DESCRIPCION_DF, {"Localidad (Dom Fiscal)", 2200}},
    {V::GPRO_ID_DF, {nullptr, 0}},
    {V::GPRO_DESCRIPCION_DF, {"Provincia (Dom Fiscal)", 1200}},
    {V::PEMP_CP_DF, {"CP (Dom Fiscal)", 900}},
    {V::PEMP_DOM_REAL, {"Domicilio Real", 2500}},
    {V::GLOC_ID_DR, {nullptr, 0}},
    {V::GLOC_DESCRIPCION_DR, {"Localidad (Dom Real)", 2200}},
    {V::GPRO_ID_DR, {nullptr, 0}},
    {V::GPRO_DESCRIPCION_DR, {"Provincia (Dom Real)", 1200}},
    {V::PEMP_CP_DR, {"CP (Dom Real)", 900}},
    {V::PEMP_DOM_LEGAL, {"Domicilio Legal", 2500}},
    {V::GLOC_ID_DL, {nullptr, 0}},
    {V::GLOC_DESCRIPCION_DL, {"Localidad (Dom Legal)", 2200}},
    {V::GPRO_ID_DL, {nullptr, 0}},
    {V::GPRO_DESCRIPCION_DL, {"Provincia  (Dom Legal)", 1200}},
    {V::PEMP_CP_DL, {"CP  (Dom Legal)", 900}},
});

// The CUIT names a company: it never changes.
constexpr int kClave[] = {V::PEMP_CUIT};

// Unlike the vessel and price lists, the captionless entry comes straight after Salir, before
// Nuevo; Modificar and Borrar again carry the third field.
constexpr FormLista::Boton kBotones[] = {
    {"salir", "Salir"}, {nullptr}, {"nuevo", "Nuevo"}, {"modificar", "Modificar", true}, {"borrar", "Borrar", true},
};

// The definition gives the delete refusal text used when a company still has declarations, and the
// vanished-row text for a row deleted in another window.
const FormLista::Definicion kLista = {
    .nombre = "frmEmpresas",
    .caption = "Empresas",
    .grilla = "grillaEmpresas",
    .ado = "adoEmpresas",
    .sql = "select * FROM PES_VW_EMPRESAS",
    .columnas = kColumnas,
    .botones = kBotones,
    .tamanio = QSize(1000, 480),
    .registro = "la empresa seleccionada",
    .tituloBorrar = "Borrar empresa",
    .preguntaBorrar = "¿Está seguro que desea borrar la empresa seleccionada?",
    .rechazoBorrar = "No se puede borrar la empresa seleccionada porque tiene Declaraciones Juradas relacionadas",
    .clave = kClave,
    .borrada = "La empresa ya no existe: fue borrada en otra ventana.",
};

}  // namespace

// The base is constructed from kLista first, so grilla() and ado() can be read while these member
// pointers are set.
frmEmpresas::frmEmpresas() : FormLista(kLista), grillaEmpresas(grilla()), adoEmpresas(ado()) {}

// op is passed on with mEmpresa, the record CargarEmpresaSeleccionada last filled.
void frmEmpresas::AbrirEditor(int op) { Editar<frmEditarEmpresa>(op, mEmpresa); }

// Copies the row into a fresh clsEmpresa and lets Tomar place it in mEmpresa, returning what Tomar
// returns.
bool frmEmpresas::CargarEmpresaSeleccionada(FilaLista& f)
{
    clsEmpresa e;
    e.IdEmpresa = f.Lng(V::PEMP_ID);
    // Eleven digits: a double holds them exactly.
    e.CUIT = f.Dbl(V::PEMP_CUIT);
    e.RSocial = f.Texto(V::PEMP_RSOCIAL);
    // The gross-income number is the only column read with DblOCero; FBaja is the only one read
    // with TextoOVacio.
    e.NroIB = f.DblOCero(V::PEMP_NROIB);
    // Only descriptions are copied: the society type, locality and province ids shown in no column
    // are not read.
    e.TipoSoc = f.Texto(V::GTSO_DESCRIPCION);
    e.FAlta = f.Texto(V::PEMP_FALTA);
    e.FBaja = f.TextoOVacio(V::PEMP_FBAJA);
    e.DomicilioFiscal = f.Texto(V::PEMP_DOM_FISCAL);
    e.LocalidadFiscal = f.Texto(V::GLOC_DESCRIPCION_DF);
    e.ProvinciaFiscal = f.Texto(V::GPRO_DESCRIPCION_DF);
    e.CodPostalFiscal = f.Texto(V::PEMP_CP_DF);
    e.DomicilioReal = f.Texto(V::PEMP_DOM_REAL);
    e.LocalidadReal = f.Texto(V::GLOC_DESCRIPCION_DR);
    e.ProvinciaReal = f.Texto(V::GPRO_DESCRIPCION_DR);
    e.CodPostalReal = f.Texto(V::PEMP_CP_DR);
    e.DomicilioLegal = f.Texto(V::PEMP_DOM_LEGAL);
    e.LocalidadLegal = f.Texto(V::GLOC_DESCRIPCION_DL);
    e.ProvinciaLegal = f.Texto(V::GPRO_DESCRIPCION_DL);
    e.CodPostalLegal = f.Texto(V::PEMP_CP_DL);
    // The row is passed along with the record so Tomar can set mEmpresa from e.
    return Tomar(f, e, mEmpresa);
}

// The CUIT is the view's own integer, so it goes in unquoted as shown.
void frmEmpresas::BorrarEmpresa(const FilaLista& f)
{
    // For a row whose CUIT column shows 30000000001, the statement ends in PEMP_CUIT=30000000001,
    // with no quotes around it.
    EjecutarBorrado(f, QStringLiteral("delete * from LNV_PES_TB_EMPRESAS where PEMP_CUIT=") + f.Texto(V::PEMP_CUIT));
}
