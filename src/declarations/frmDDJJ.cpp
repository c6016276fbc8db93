/*
 * Builds the list of sworn declarations on top of FormLista, supplying a table of captions and
 * widths for the view's columns, the toolbar and the delete wording. FormLista calls back into
 * AbrirEditor, CargarSeleccionada, Borrar and OtroBoton. A selected row is copied into clsCabDDJJ
 * with its number padded to 23 digits before the editor gets it. A print runs the export without
 * writing files, only to obtain the checksum, and then opens the viewer with it.
 */
#include "declarations/frmDDJJ.h"

#include "core/General.h"
#include "core/schema/Vistas.h"
#include "declarations/frmEditarDJ.h"
#include "declarations/reports/frmLisDJ.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataGrid.h"
#include "platform/text/Text.h"

namespace {

namespace V = PES_VW_CAB_DDJJ7351;

// A width of 0 hides the column.
constexpr auto kColumnas = forms::PorPosicion<V::Columnas>({
    {V::PCDJ_NRO, {"Nro. DDJJ", 1400}},
    {V::PCDJ_ANIO, {"Año", 500}},
    {V::PCDJ_MES, {"Mes", 500}},
    {V::PTDJ_ID, {"", 0}},
    {V::PTDJ_DESCRIPCION, {"Tipo DDJJ", 2100}},
    {V::PBAR_ID, {"Nro. Embarcación", 500}},
    {V::PBAR_MATRICULA, {"Matrícula", 500}},
    {V::PBAR_NOMBRE, {"Nombre", 2000}},
    {V::PEDJ_ID, {"", 0}},
    {V::PEDJ_DESCRIPCION, {"Estado Emb.", 1000}},
    {V::PPTO_ID, {"", 0}},
    {V::PPTO_DESCRIPCION, {"Puerto Desembarco", 1500}},
    {V::PEMP_ID, {"Nro. Empresa", 700}},
    {V::PEMP_CUIT, {"Cuit", 1000}},
    {V::PEMP_RSOCIAL, {"Razón Social", 2000}},
    {V::PCDJ_MTOVTAS, {"Total General de Ventas", 1100, forms::dbgRight}},
    {V::PCDJ_ALICUOTA, {"Alícuota", 700, forms::dbgRight}},
    {V::PCDJ_IMPORTE, {"Importe", 900, forms::dbgRight}},
    {V::PCDJ_INTERESES, {"Intereses", 900, forms::dbgRight}},
    {V::PCDJ_MULTA, {"Multa", 900, forms::dbgRight}},
    {V::PCDJ_TOTAL, {"Total Adeudado", 900, forms::dbgRight}},
    {V::PCDJ_RESP, {"Responsable", 2000}},
    {V::GTDC_ID, {"Tipo Doc.", 700}},
    {V::PCDJ_NRODOC, {"Nro. Doc.", 1000}},
    {V::PCAR_ID, {"", 0}},
    {V::PCAR_DESCRIPCION, {"Carácter", 1500}},
});

// The rows are identified by the declaration number column alone.
constexpr int kClave[] = {V::PCDJ_NRO};

constexpr FormLista::Boton kBotones[] = {
    {"salir", "Salir"},
    {"nuevo", "Nuevo"},
    {nullptr},
    {"modificar", "Modificar", true},
    {"borrar", "Eliminar", true},
    {nullptr},
    {"imprimir", "Imprimir DJ", true},
    {"disco", "Generar disco", true},
};

// The second question warns that the declaration's detail goes with it. The "borrada" text is
// shown when the selected declaration is no longer stored.
const FormLista::Definicion kLista = {
    .nombre = "frmDDJJ",
    .caption = "Declaraciones Juradas Ley 7351",
    .grilla = "grillaDJ",
    .ado = "adoDDJJ",
    .sql = "select * FROM PES_VW_CAB_DDJJ7351",
    .columnas = kColumnas,
    .botones = kBotones,
    .tamanio = QSize(1000, 480),
    .registro = "la declaración jurada seleccionada",
    .tituloBorrar = "Borrar declaración jurada",
    .preguntaBorrar = "¿Está seguro que desea borrar la declaración jurada seleccionada?",
    .rechazoBorrar = "No se puede borrar la declaración jurada seleccionada",
    .segundaPregunta = "Al borrar la declaración jurada, se borrará el detalle de la misma "
                       "¿Desea eliminarla de todos modos?",
    .clave = kClave,
    // Renglones::kDeclaracionBorrada, the editor's own words for it.
    .borrada = "La declaración jurada ya no existe: fue borrada en otra ventana.",
};

}  // namespace

// The grid and data control pointers refer to the base form's own widgets. The dialog is named so
// that PedirArchivo has one to show.
frmDDJJ::frmDDJJ() : FormLista(kLista), grillaDJ(grilla()), adoDDJJ(ado())
{
    ComD = forms::Nombrado(new forms::CommonDialog(this), "ComD");
}

// The editor receives the shared record that CargarDJSeleccionada filled from the selected row.
void frmDDJJ::AbrirEditor(int op) { Editar<frmEditarDJ>(op, mCabDDJJ); }

void frmDDJJ::OtroBoton(const QString& key)
{
    // Only these two keys are handled here.
    if (key != QLatin1String("imprimir") && key != QLatin1String("disco")) return;
    // The declaration as stored at the click; one deleted since the list
    // read it is told and the list read again.
    const std::optional<FilaLista> fila = FilaActual();
    // No current row means there is nothing to print or export.
    if (!fila) return;
    bool enDisco = key == QLatin1String("disco");
    // GenerarDisco takes the flag by reference, which is why it is a plain bool variable.
    GenerarDisco(enDisco, *fila);
    // The viewer opens whatever the export did.
    if (!enDisco) AbrirVisor(text::PadLeft(fila->Texto(V::PCDJ_NRO), 23, QChar('0')), MD5Archivos);
}

bool frmDDJJ::CargarDJSeleccionada(FilaLista& f)
{
    clsCabDDJJ c;
    // The number is padded to the 23-digit form used for declaration keys: "123" becomes twenty
    // zeros followed by 123.
    c.NroDJ = text::PadLeft(f.Texto(V::PCDJ_NRO), 23, QChar('0'));
    c.Anio = f.Int(V::PCDJ_ANIO);
    c.Mes = f.Int(V::PCDJ_MES);
    c.TipoDJ = f.Texto(V::PTDJ_DESCRIPCION);
    c.NroEmb = f.Lng(V::PBAR_ID);
    c.Matricula = f.Texto(V::PBAR_MATRICULA);
    c.Nombre = f.Texto(V::PBAR_NOMBRE);
    c.Estado = f.Texto(V::PEDJ_DESCRIPCION);
    c.Puerto = f.Texto(V::PPTO_DESCRIPCION);
    c.NroEmp = f.Lng(V::PEMP_ID);
    c.CUIT = f.Dbl(V::PEMP_CUIT);
    c.RSocial = f.Texto(V::PEMP_RSOCIAL);
    c.MtoVtas = f.Dbl(V::PCDJ_MTOVTAS);
    c.Alicuota = f.Dbl(V::PCDJ_ALICUOTA);
    c.Importe = f.Dbl(V::PCDJ_IMPORTE);
    c.Intereses = f.Dbl(V::PCDJ_INTERESES);
    c.Multa = f.Dbl(V::PCDJ_MULTA);
    c.Total = f.Dbl(V::PCDJ_TOTAL);
    c.Responsable = f.Texto(V::PCDJ_RESP);
    c.TipoDoc = f.Texto(V::GTDC_ID);
    // An empty document number is read as zero rather than passed through Dbl.
    c.NroDoc = f.DblOCero(V::PCDJ_NRODOC);
    c.CaracterResp = f.Texto(V::PCAR_DESCRIPCION);
    return Tomar(f, c, mCabDDJJ);
}

void frmDDJJ::BorrarDJ(const FilaLista& f)
{
    // The padded number has its quotes doubled before it is placed inside the SQL literal.
    EjecutarBorrado(f,
                    QStringLiteral("delete from LNV_PES_TB_CAB_DDJJ7351 where PCDJ_NRO='")
                        + General::DuplicarComillas(text::PadLeft(f.Texto(V::PCDJ_NRO), 23, QChar('0')))
                        + QStringLiteral("'"));
}

void frmDDJJ::AbrirVisor(const QString& DJNro, const QString& MD5Files)
{
    // Uses the single viewer instance; the number and checksum are set before Show so that it
    // opens on them.
    frmLisDJ& visor = forms::Form::Instance<frmLisDJ>();
    visor.DJNro(DJNro);
    visor.MD5Files(MD5Files);
    visor.Show();
}
