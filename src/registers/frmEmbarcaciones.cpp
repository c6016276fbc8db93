/*
 * Lists every row of the PES_VW_EMBARCACIONES view and plugs the three vessel-specific steps into
 * FormLista: opening frmEditarEmbarcacion, copying the selected grid row into the shared
 * clsEmbarcacion record, and deleting a vessel by its matrícula. The grid, the toolbar, the window
 * size and the delete question, refusal and vanished-row texts all come from the single kLista
 * definition given to the base constructor. Column entries are written with the view's column
 * constants, and forms::PorPosicion builds the column table from them, so each caption stays tied
 * to its column by name rather than by place in the list.
 */
#include "registers/frmEmbarcaciones.h"

#include "core/General.h"
#include "core/schema/Vistas.h"
#include "platform/forms/DataGrid.h"
#include "registers/frmEditarEmbarcacion.h"

namespace {

namespace V = PES_VW_EMBARCACIONES;

// The vessel type's and port's ids hidden.
constexpr auto kColumnas = forms::PorPosicion<V::Columnas>({
    {V::PBAR_ID, {"Nro. Barco", 500}},
    {V::PBAR_MATRICULA, {"Matrícula", 800}},
    {V::PBAR_NOMBRE, {"Nombre", 2500}},
    {V::PTBA_ID, {"", 0}},
    {V::PTBA_DESCRIPCION, {"Tipo Emb.", 2100}},
    {V::PBAR_FINSC7351, {"F. Inscr. Ley 7351", 1000}},
    {V::PBAR_FALTA, {"Fecha de Alta", 1000}},
    {V::PBAR_FBAJA, {"Fecha de Baja", 1000}},
    {V::PBAR_FBOTADURA, {"Fecha de Botadura", 1000}},
    {V::PBAR_ESLORA, {"Eslora", 700}},
    {V::PBAR_MATERIALCASCO, {"Material Casco", 1000}},
    {V::PBAR_ARBOLADURA, {"Arboladura", 700}},
    {V::PBAR_MANGA, {"Manga", 700}},
    {V::PBAR_PUNTAL, {"Puntal", 700}},
    {V::PBAR_BODEGA, {"Bodega", 700}},
    {V::PBAR_TONTOTAL, {"Tonelaje Total", 700}},
    {V::PBAR_TONNETO, {"Tonelaje Neto", 700}},
    {V::PBAR_POTENCIA, {"Potencia (KW)", 700}},
    {V::PBAR_PODERMOTOR, {"Poder Motor (HP)", 700}},
    {V::PBAR_MARCAMOTOR, {"Motor Marca", 1500}},
    {V::PBAR_NROMOTOR, {"Motor Nro.", 700}},
    {V::PBAR_TIPOMOTOR, {"Tipo Motor", 1500}},
    {V::PBAR_CERTSEGURIDAD, {"Nro. Cert. Seguridad", 700}},
    {V::PPTO_ID, {"", 0}},
    {V::PPTO_DESCRIPCION, {"Puerto", 1500}},
    {V::PBAR_CONVENIO_GOLFO, {"Convenio Golfo", 700}},
});

// The matrícula names a vessel: it never changes.
constexpr int kClave[] = {V::PBAR_MATRICULA};

// Modificar and Borrar, the two buttons that act on the selected row, are the only entries with
// the third field set; the entry with a null key carries no caption and here sits between Nuevo
// and Modificar.
constexpr FormLista::Boton kBotones[] = {
    {"salir", "Salir"}, {"nuevo", "Nuevo"}, {nullptr}, {"modificar", "Modificar", true}, {"borrar", "Borrar", true},
};

// The first columns (number to dates) at once; the rest scroll.
const FormLista::Definicion kLista = {
    .nombre = "frmEmbarcaciones",
    .caption = "Embarcaciones",
    .grilla = "grillaEmbaraciones",
    .ado = "adoEmbarcaciones",
    .sql = "select * FROM PES_VW_EMBARCACIONES",
    .columnas = kColumnas,
    .botones = kBotones,
    .tamanio = QSize(1000, 480),
    .registro = "la embarcación seleccionada",
    .tituloBorrar = "Borrar embarcación",
    .preguntaBorrar = "¿Está seguro que desea borrar la embarcación seleccionada?",
    .rechazoBorrar = "No se puede borrar la embarcación seleccionada porque tiene Declaraciones Juradas relacionadas",
    .clave = kClave,
    .borrada = "La embarcación ya no existe: fue borrada en otra ventana.",
};

}  // namespace

// The FormLista base is built from kLista before these members are initialised, so grilla() and
// ado() can already be read here; the two pointers only give the base's grid and data control the
// names the header declares.
frmEmbarcaciones::frmEmbarcaciones() : FormLista(kLista), grillaEmbaraciones(grilla()), adoEmbarcaciones(ado()) {}

// op is passed on unchanged, together with mEmbarcacion, the record CargarEmbarcacionSeleccionada
// last filled from the grid.
void frmEmbarcaciones::AbrirEditor(int op) { Editar<frmEditarEmbarcacion>(op, mEmbarcacion); }

// Builds a fresh clsEmbarcacion from the row, one column at a time, and hands it to Tomar, whose
// bool is the result; the hidden type and port ids are never read, only their descriptions.
bool frmEmbarcaciones::CargarEmbarcacionSeleccionada(FilaLista& f)
{
    clsEmbarcacion e;
    e.IdEmbarcacion = f.Lng(V::PBAR_ID);
    e.Matricula = f.Matricula(V::PBAR_MATRICULA);
    e.Nombre = f.Texto(V::PBAR_NOMBRE);
    e.TipoEmb = f.Texto(V::PTBA_DESCRIPCION);
    // Only the inscription, withdrawal and launch dates go through TextoOVacio; the entry date and
    // every other text column are read with Texto.
    e.FInscL7351 = f.TextoOVacio(V::PBAR_FINSC7351);
    e.FAlta = f.Texto(V::PBAR_FALTA);
    e.FBaja = f.TextoOVacio(V::PBAR_FBAJA);
    e.FBotadura = f.TextoOVacio(V::PBAR_FBOTADURA);
    // Every measurement, tonnage and engine power column is read as a double through Dbl.
    e.Eslora = f.Dbl(V::PBAR_ESLORA);
    e.MCasco = f.Texto(V::PBAR_MATERIALCASCO);
    e.Arboladura = f.Dbl(V::PBAR_ARBOLADURA);
    e.Manga = f.Dbl(V::PBAR_MANGA);
    e.Puntal = f.Dbl(V::PBAR_PUNTAL);
    e.Bodega = f.Dbl(V::PBAR_BODEGA);
    e.TonTotal = f.Dbl(V::PBAR_TONTOTAL);
    e.TonNeto = f.Dbl(V::PBAR_TONNETO);
    e.Potencia = f.Dbl(V::PBAR_POTENCIA);
    e.PoderMotor = f.Dbl(V::PBAR_PODERMOTOR);
    e.MarcaMotor = f.Texto(V::PBAR_MARCAMOTOR);
    e.NroMotor = f.Texto(V::PBAR_NROMOTOR);
    e.TipoMotor = f.Texto(V::PBAR_TIPOMOTOR);
    e.NroCertSeg = f.Texto(V::PBAR_CERTSEGURIDAD);
    // PPTO_ID, like PTBA_ID, has no caption in the grid and is not copied: the record keeps the
    // port by its description.
    e.Puerto = f.Texto(V::PPTO_DESCRIPCION);
    // The gulf agreement column is the only one read with Int.
    e.ConvGolfo = f.Int(V::PBAR_CONVENIO_GOLFO);
    // Tomar gets the row as well as the new record, so it can set mEmbarcacion from e.
    return Tomar(f, e, mEmbarcacion);
}

// The matrícula as shown: leading zeros are part of the stored key.
void frmEmbarcaciones::BorrarEmbarcacion(const FilaLista& f)
{
    // The matrícula is put between quotes and DuplicarComillas doubles each quote inside it: a
    // matrícula shown as O'BRIEN ends the statement with PBAR_MATRICULA='O''BRIEN', so the quote
    // cannot close the literal early.
    EjecutarBorrado(f,
                    QStringLiteral("delete from LNV_PES_TB_EMBARCACIONES where PBAR_MATRICULA='")
                        + General::DuplicarComillas(f.Texto(V::PBAR_MATRICULA)) + QStringLiteral("'"));
}
