/*
 * Reads and writes the lines of a sworn declaration, the lines of a transit guide and the payment
 * slips of a declaration, and keeps the totals on their headers in step with those lines. Each
 * update or delete first checks that the parent still exists and that the line still equals the
 * FilaLeida the window took when it showed it; if not, it throws platform::Conflicto with a
 * message for the user. Inserts check the parent and refuse a second line of the same species. New
 * line numbers come from Siguiente, and EscribirTotalesDJ and EscribirTotalesGuia recompute header
 * totals from the totals views.
 */
#include "declarations/Renglones.h"

#include "core/General.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/errors/Error.h"
#include "platform/text/Text.h"

#include <QStringList>

using General::TextoSQL;
using text::CDbl;
using text::CStr;
using text::NumeroSQL;

namespace Renglones {

// Messages carried by platform::Conflicto; the "borrada" ones are raised when the parent row is
// gone, the "cambiada" ones when a row no longer matches what the window read.
const QString kDeclaracionBorrada = QStringLiteral("La declaración jurada ya no existe: fue borrada en otra ventana.");
const QString kGuiaBorrada = QStringLiteral("La guía de tránsito ya no existe: fue borrada en otra ventana.");
const QString kRenglonCambiado =
    QStringLiteral("El renglón fue modificado o eliminado en otra ventana. Se muestran los datos guardados.");
const QString kBoletaCambiada =
    QStringLiteral("La boleta de pago fue modificada o eliminada en otra ventana. Se muestran los datos guardados.");
const QString kGuiaCambiada =
    QStringLiteral("La guía de tránsito fue modificada o eliminada en otra ventana. Se muestran los datos guardados.");
const QString kDeclaracionCambiada =
    QStringLiteral("La declaración jurada fue modificada en otra ventana. Se muestran los datos guardados.");
const QString kCabeceraGuiaCambiada =
    QStringLiteral("La guía de tránsito fue modificada en otra ventana. Se muestran los datos guardados.");

// SQL for a declaration's header as the header view gives it; the number goes through TextoSQL, so
// it is compared as text.
QString CabeceraDJSql(const QString& nroDJ)
{
    return QStringLiteral(
               "SELECT PCDJ_NRO, PCDJ_ANIO, PCDJ_MES, PTDJ_ID, PTDJ_DESCRIPCION, PBAR_ID, PBAR_MATRICULA, "
               "PBAR_NOMBRE, PEDJ_ID, PEDJ_DESCRIPCION, PPTO_ID, PPTO_DESCRIPCION, PEMP_ID, PEMP_CUIT, PEMP_RSOCIAL, "
               "PCDJ_ALICUOTA, PCDJ_INTERESES, PCDJ_MULTA, PCDJ_RESP, GTDC_ID, PCDJ_NRODOC, PCAR_ID, "
               "PCAR_DESCRIPCION FROM PES_VW_CAB_DDJJ7351 WHERE PCDJ_NRO = ")
        + TextoSQL(nroDJ);
}

// SQL for a guide's header, read straight from the guide table rather than from a view.
QString CabeceraGuiaSql(const QString& nroGuia)
{
    return QStringLiteral("SELECT PCDJ_NRO, PGTR_NRO, PGTR_FECHA, PPTO_ID, GLOC_ID, GPRO_ID, PGTR_PLANTAPROCESADORA, "
                          "PGTR_TOTAL, PGTR_ALICUOTA, PGTR_VALOR FROM LNV_PES_TB_GUIAS_TRANSPORTE WHERE PGTR_NRO = ")
        + TextoSQL(nroGuia);
}

// Of the columns CabeceraGuiaSql reads, the two that EscribirTotalesGuia recomputes from the
// guide's lines.
const QStringList kDerivadasGuia{QStringLiteral("PGTR_TOTAL"), QStringLiteral("PGTR_VALOR")};

namespace {

// True when the query yields at least one row; only existence is looked at, not values.
bool hayFila(ado::Connection& conn, const QString& sql)
{
    ado::Recordset rs;
    rs.Open(sql, conn, ado::adOpenStatic, ado::adLockOptimistic);
    return !rs.Eof();
}

// The row the view gives now must be the one the window read: same
// columns, same values, read the same way.
void verificarFila(ado::Connection& conn, const QString& sql, const FilaLeida& leida, const QString& mensaje)
{
    ado::Recordset rs;
    rs.Open(sql, conn, ado::adOpenStatic, ado::adLockOptimistic);
    // An empty FilaLeida counts as a conflict too, so a window that read no row cannot update or
    // delete one; the current row is read with the same LeerFila the window used, so both sides
    // compare field by field in the same order.
    if (leida.empty() || rs.Eof() || LeerFila(rs) != leida) throw platform::Conflicto(mensaje);
}

// Falls back to the species number as text when the species row is missing, so the conflict
// message always names something.
QString especieDescripcion(ado::Connection& conn, std::int32_t especie)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT PTES_DESCRIPCION FROM LNV_PES_TB_ESPECIES WHERE PTES_ID = ") + CStr(especie), conn,
            ado::adOpenStatic, ado::adLockOptimistic);
    return rs.Eof() ? CStr(especie) : CStr(rs(0));
}

// One line per species and parent, also when another window added it.
void unaPorEspecie(ado::Connection& conn, const QString& tabla, const QString& padre, const QString& valorPadre,
                   std::int32_t especie, const QString& deQue)
{
    // Checked before the insert and against the stored rows, so a line added by another window
    // after this one read its list is still caught.
    if (hayFila(conn,
                QStringLiteral("SELECT PTES_ID FROM ") + tabla + QStringLiteral(" WHERE ") + padre
                    + QStringLiteral(" = ") + TextoSQL(valorPadre) + QStringLiteral(" AND PTES_ID = ") + CStr(especie)))
        throw platform::Conflicto(QStringLiteral("Ya existe un renglón de la especie ")
                                  + especieDescripcion(conn, especie) + QStringLiteral(" en ") + deQue
                                  + QStringLiteral(". Se muestran los datos guardados."));
}

// Null and empty variants count as zero, so a header or sum with no value yields 0 instead of
// failing in CDbl.
double numero(const ado::Variant& v) { return v.isNull() || v.isEmpty() ? 0.0 : CDbl(v); }

}  // namespace

// Reads the current row of an open recordset; returns an empty row when the recordset is closed or
// not on a record.
FilaLeida LeerFila(const ado::Recordset& rs)
{
    if (rs.State() != ado::adStateOpen || rs.Eof() || rs.Bof()) return {};
    // Treats Bookmark as a 1-based position: a bookmark of 3 reads row index 2.
    return LeerFila(rs, rs.Bookmark() - 1);
}

FilaLeida LeerFila(const ado::Recordset& rs, long fila)
{
    FilaLeida leida;
    // An out-of-range row (below 0 or at or past RecordCount) gives an empty FilaLeida, the same
    // value verificarFila treats as a conflict.
    if (rs.State() != ado::adStateOpen || fila < 0 || fila >= rs.RecordCount()) return leida;
    leida.reserve(size_t(rs.FieldCount()));
    for (int i = 0; i < rs.FieldCount(); ++i) leida.push_back(rs.at(fila, i));
    return leida;
}

// Throws kDeclaracionBorrada when the header row is gone; callers run it before touching any of
// the declaration's lines or slips.
void VerificarDeclaracion(ado::Connection& conn, const QString& nroDJ)
{
    if (!hayFila(conn,
                 QStringLiteral("SELECT PCDJ_NRO FROM LNV_PES_TB_CAB_DDJJ7351 WHERE PCDJ_NRO = ") + TextoSQL(nroDJ)))
        throw platform::Conflicto(kDeclaracionBorrada);
}

// Same check for a guide header, raising kGuiaBorrada.
void VerificarGuia(ado::Connection& conn, const QString& nroGuia)
{
    if (!hayFila(conn,
                 QStringLiteral("SELECT PGTR_NRO FROM LNV_PES_TB_GUIAS_TRANSPORTE WHERE PGTR_NRO = ")
                     + TextoSQL(nroGuia)))
        throw platform::Conflicto(kGuiaBorrada);
}

std::int32_t Siguiente(ado::Connection& conn, const QString& tabla, const QString& columna, const QString& padre,
                       const QString& valorPadre)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT Max(") + tabla + QLatin1Char('.') + columna + QStringLiteral(") AS ") + columna
                + QStringLiteral(" From ") + tabla + QStringLiteral(" WHERE (((") + tabla + QLatin1Char('.') + padre
                + QStringLiteral(")= ") + TextoSQL(valorPadre) + QStringLiteral("))"),
            conn, ado::adOpenStatic, ado::adLockOptimistic);
    // Max over no rows gives a single null row, handled below; an empty result is also taken as
    // "start at 1".
    if (rs.Eof()) return 1;
    const ado::Variant& max = rs(columna);
    return max.isNull() || CDbl(max) == 0 ? 1 : text::CLng(max) + 1;
}

// ---------------------------------------------------------------- sales lines

std::int32_t SiguienteRenglonDJ(ado::Connection& conn, const QString& nroDJ)
{
    // Line numbers are per declaration, not global.
    return Siguiente(conn, QStringLiteral("LNV_PES_TB_DET_DDJJ7351"), QStringLiteral("PDDJ_NRO"),
                     QStringLiteral("PCDJ_NRO"), nroDJ);
}

std::int32_t SiguienteRenglonGuia(ado::Connection& conn, const QString& nroGuia)
{
    return Siguiente(conn, QStringLiteral("LNV_PES_TB_GUIAS_DET"), QStringLiteral("PDGT_NRO"),
                     QStringLiteral("PGTR_NRO"), nroGuia);
}

std::int32_t SiguienteNroPago(ado::Connection& conn, const QString& nroDJ)
{
    return Siguiente(conn, QStringLiteral("LNV_PES_TB_PAGOS_DDJJ7351"), QStringLiteral("PPDJ_NRO"),
                     QStringLiteral("PCDJ_NRO"), nroDJ);
}

// Inserts one sales line with the number the caller got from SiguienteRenglonDJ; kg, price and
// amount are stored as given, not recomputed here.
void InsertarDetalleDJ(ado::Connection& conn, const QString& nroDJ, std::int32_t renglon, std::int32_t especie,
                       double kg, double precio, double monto)
{
    // Parent first, then the species check: a deleted declaration reports as deleted rather than
    // as a duplicate.
    VerificarDeclaracion(conn, nroDJ);
    unaPorEspecie(conn, QStringLiteral("LNV_PES_TB_DET_DDJJ7351"), QStringLiteral("PCDJ_NRO"), nroDJ, especie,
                  QStringLiteral("la declaración jurada"));
    conn.Execute(QStringLiteral("insert into LNV_PES_TB_DET_DDJJ7351 ")
                 + QStringLiteral("(PCDJ_NRO, PDDJ_NRO, PTES_ID, PDDJ_KG, ")
                 + QStringLiteral("PDDJ_PRECIO, PDDJ_TOTAL) ") + QStringLiteral("VALUES ") + QStringLiteral("(")
                 + TextoSQL(nroDJ) + QStringLiteral(", ") + CStr(renglon) + QStringLiteral(", ") + CStr(especie)
                 + QStringLiteral(", ") + NumeroSQL(kg) + QStringLiteral(", ") + NumeroSQL(precio)
                 + QStringLiteral(", ") + NumeroSQL(monto) + QStringLiteral(")"));
}

namespace {

// Shared by update and delete of a sales line; compares against the detail view, the same source
// the window's FilaLeida must come from for the comparison to hold.
void verificarRenglonDJ(ado::Connection& conn, const QString& nroDJ, std::int32_t renglon, const FilaLeida& leida)
{
    VerificarDeclaracion(conn, nroDJ);
    verificarFila(conn,
                  QStringLiteral("select * FROM PES_VW_DET_DDJJ7351 WHERE PCDJ_NRO = ") + TextoSQL(nroDJ)
                      + QStringLiteral(" AND PDDJ_NRO = ") + CStr(renglon),
                  leida, kRenglonCambiado);
}

}  // namespace

// Updates only kg, price and total; the species and line number stay as they were.
void ActualizarDetalleDJ(ado::Connection& conn, const QString& nroDJ, std::int32_t renglon, const FilaLeida& leida,
                         double kg, double precio, double monto)
{
    verificarRenglonDJ(conn, nroDJ, renglon, leida);
    conn.Execute(QStringLiteral("update LNV_PES_TB_DET_DDJJ7351 SET ") + QStringLiteral("PDDJ_KG=") + NumeroSQL(kg)
                 + QStringLiteral(", ") + QStringLiteral("PDDJ_PRECIO=") + NumeroSQL(precio) + QStringLiteral(", ")
                 + QStringLiteral("PDDJ_TOTAL=") + NumeroSQL(monto) + QStringLiteral(" WHERE PCDJ_NRO = ")
                 + TextoSQL(nroDJ) + QStringLiteral(" AND PDDJ_NRO = ") + CStr(renglon));
}

// Deletes by declaration and line number after the same staleness check as an update.
void BorrarDetalleDJ(ado::Connection& conn, const QString& nroDJ, std::int32_t renglon, const FilaLeida& leida)
{
    verificarRenglonDJ(conn, nroDJ, renglon, leida);
    conn.Execute(QStringLiteral("delete FROM LNV_PES_TB_DET_DDJJ7351 ") + QStringLiteral(" WHERE PCDJ_NRO = ")
                 + TextoSQL(nroDJ) + QStringLiteral(" AND PDDJ_NRO = ") + CStr(renglon));
}

// Pure arithmetic on the header's rates. Example: sales 12345.67 at rate 2 give 246.9134, rounded
// to 246.91; with interest 10 and fine 5 the amount owed is 261.91.
TotalesDJ CalcularTotalesDJ(double ventas, double tasa, double interes, double multa)
{
    TotalesDJ t;
    t.ventas = ventas;
    t.importe = text::Round(tasa * ventas / 100, 2);
    t.adeudado = text::Round((interes + t.importe) + multa, 2);
    return t;
}

// Recomputes and stores a declaration's sales, tax and amount owed from its current lines, and
// returns what it wrote.
TotalesDJ EscribirTotalesDJ(ado::Connection& conn, const QString& nroDJ)
{
    ado::Recordset cab;
    cab.Open(QStringLiteral(
                 "SELECT PCDJ_ALICUOTA, PCDJ_INTERESES, PCDJ_MULTA FROM LNV_PES_TB_CAB_DDJJ7351 WHERE PCDJ_NRO = ")
                 + TextoSQL(nroDJ),
             conn, ado::adOpenStatic, ado::adLockOptimistic);
    // The header must exist to supply the rate, interest and fine; its absence is reported as a
    // deleted declaration.
    if (cab.Eof()) throw platform::Conflicto(kDeclaracionBorrada);
    const double tasa = numero(cab(0)), interes = numero(cab(1)), multa = numero(cab(2));
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT TOTAL ") + QStringLiteral("From PES_VW_TOTALES_DJ7351 ")
                + QStringLiteral("WHERE PCDJ_NRO = ") + TextoSQL(nroDJ),
            conn, ado::adOpenStatic, ado::adLockOptimistic);
    double ventas = 0;
    // No row or a null total (a declaration without lines) leaves sales at 0, so the tax is 0 and
    // the amount owed is interest plus fine.
    if (!rs.Eof() && !rs(QStringLiteral("Total")).isNull()) ventas = CDbl(rs(QStringLiteral("Total")));
    const TotalesDJ t = CalcularTotalesDJ(ventas, tasa, interes, multa);
    conn.Execute(QStringLiteral("UPDATE LNV_PES_TB_CAB_DDJJ7351 SET ") + QStringLiteral("PCDJ_MTOVTAS = ")
                 + NumeroSQL(t.ventas) + QStringLiteral(", ") + QStringLiteral("PCDJ_IMPORTE = ") + NumeroSQL(t.importe)
                 + QStringLiteral(", ") + QStringLiteral(" PCDJ_TOTAL = ") + NumeroSQL(t.adeudado)
                 + QStringLiteral(" WHERE PCDJ_NRO =") + TextoSQL(nroDJ));
    return t;
}

// Reads the stored totals without recomputing; a missing header gives a default TotalesDJ instead
// of a conflict.
TotalesDJ LeerTotalesDJ(ado::Connection& conn, const QString& nroDJ)
{
    ado::Recordset cab;
    cab.Open(
        QStringLiteral("SELECT PCDJ_MTOVTAS, PCDJ_IMPORTE, PCDJ_TOTAL FROM LNV_PES_TB_CAB_DDJJ7351 WHERE PCDJ_NRO = ")
            + TextoSQL(nroDJ),
        conn, ado::adOpenStatic, ado::adLockOptimistic);
    if (cab.Eof()) return {};
    return {numero(cab(0)), numero(cab(1)), numero(cab(2))};
}

// Sums the values of all guides of the declaration; the credit is half that sum, rounded to cents.
// Example: guides worth 301 give a credit of 150.5.
DepositoDJ LeerDepositoDJ(ado::Connection& conn, const QString& nroDJ)
{
    DepositoDJ d;
    ado::Recordset guias;
    guias.Open(QStringLiteral("SELECT Sum(PGTR_VALOR) AS Total FROM LNV_PES_TB_GUIAS_TRANSPORTE WHERE PCDJ_NRO = ")
                   + TextoSQL(nroDJ),
               conn, ado::adOpenStatic, ado::adLockOptimistic);
    if (!guias.Eof()) d.depositado = numero(guias(0));
    d.aFavor = text::Round(d.depositado / 2.0, 2);
    return d;
}

// ---------------------------------------------------------------- guide lines

void InsertarDetalleGuia(ado::Connection& conn, const QString& nroGuia, std::int32_t renglon, std::int32_t especie,
                         double cajones, double kg, double precio, double monto)
{
    // Same order as for declaration lines: guide existence, then one line per species, then the
    // insert.
    VerificarGuia(conn, nroGuia);
    unaPorEspecie(conn, QStringLiteral("LNV_PES_TB_GUIAS_DET"), QStringLiteral("PGTR_NRO"), nroGuia, especie,
                  QStringLiteral("la guía de tránsito"));
    conn.Execute(QStringLiteral("insert into LNV_PES_TB_GUIAS_DET ")
                 + QStringLiteral("(PGTR_NRO, PDGT_NRO, PTES_ID, PDGT_CAJONES, ")
                 + QStringLiteral("PDGT_KGS, PDGT_PRECIO, PDGT_TOTAL) ") + QStringLiteral("VALUES ")
                 + QStringLiteral("(") + TextoSQL(nroGuia) + QStringLiteral(", ") + CStr(renglon) + QStringLiteral(", ")
                 + CStr(especie) + QStringLiteral(", ") + NumeroSQL(cajones) + QStringLiteral(", ") + NumeroSQL(kg)
                 + QStringLiteral(", ") + NumeroSQL(precio) + QStringLiteral(", ") + NumeroSQL(monto)
                 + QStringLiteral(")"));
}

namespace {

// Staleness check for a guide line against the guide detail view; it reuses kRenglonCambiado, the
// message for declaration lines.
void verificarRenglonGuia(ado::Connection& conn, const QString& nroGuia, std::int32_t renglon, const FilaLeida& leida)
{
    VerificarGuia(conn, nroGuia);
    verificarFila(conn,
                  QStringLiteral("select * FROM PES_VW_GUIAS_DET WHERE PGTR_NRO = ") + TextoSQL(nroGuia)
                      + QStringLiteral(" AND PDGT_NRO = ") + CStr(renglon),
                  leida, kRenglonCambiado);
}

}  // namespace

// Updates boxes, kilograms, price and total of one guide line; species and line number are kept.
void ActualizarDetalleGuia(ado::Connection& conn, const QString& nroGuia, std::int32_t renglon, const FilaLeida& leida,
                           double cajones, double kg, double precio, double monto)
{
    verificarRenglonGuia(conn, nroGuia, renglon, leida);
    conn.Execute(QStringLiteral("update LNV_PES_TB_GUIAS_DET SET ") + QStringLiteral("PDGT_CAJONES=")
                 + NumeroSQL(cajones) + QStringLiteral(", ") + QStringLiteral("PDGT_KGS=") + NumeroSQL(kg)
                 + QStringLiteral(", ") + QStringLiteral("PDGT_PRECIO=") + NumeroSQL(precio) + QStringLiteral(", ")
                 + QStringLiteral("PDGT_TOTAL=") + NumeroSQL(monto) + QStringLiteral(" WHERE PGTR_NRO = ")
                 + TextoSQL(nroGuia) + QStringLiteral(" AND PDGT_NRO = ") + CStr(renglon));
}

// Deletes one guide line after the guide and line checks.
void BorrarDetalleGuia(ado::Connection& conn, const QString& nroGuia, std::int32_t renglon, const FilaLeida& leida)
{
    verificarRenglonGuia(conn, nroGuia, renglon, leida);
    conn.Execute(QStringLiteral("delete FROM LNV_PES_TB_GUIAS_DET ") + QStringLiteral(" WHERE PGTR_NRO = ")
                 + TextoSQL(nroGuia) + QStringLiteral(" AND PDGT_NRO = ") + CStr(renglon));
}

// Recomputes a guide's boxes, kilograms, total and deposit from its lines and stores them on the
// guide header.
TotalesGuia EscribirTotalesGuia(ado::Connection& conn, const QString& nroGuia,
                                const std::optional<DepositoMostrado>& mostrado)
{
    ado::Recordset cab;
    cab.Open(QStringLiteral("SELECT PGTR_ALICUOTA FROM LNV_PES_TB_GUIAS_TRANSPORTE WHERE PGTR_NRO = ")
                 + TextoSQL(nroGuia),
             conn, ado::adOpenStatic, ado::adLockOptimistic);
    if (cab.Eof()) throw platform::Conflicto(kGuiaBorrada);
    const double tasa = numero(cab(0));
    TotalesGuia t;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT TCajones, TKilos, TTotal From PES_VW_TOTALES_GUIA WHERE PGTR_NRO = ")
                + TextoSQL(nroGuia),
            conn, ado::adOpenStatic, ado::adLockOptimistic);
    if (!rs.Eof()) {
        t.cajones = numero(rs(QStringLiteral("TCajones")));
        t.kilos = numero(rs(QStringLiteral("TKilos")));
        t.total = numero(rs(QStringLiteral("TTotal")));
    }
    // Deposit from the guide's rate. Example: rate 3 on a total of 1000 gives 30.
    t.depositado = text::Round(tasa * t.total / 100, 2);
    // When the window's shown total equals the new total to the cent, the deposit it showed is
    // written instead of the computed one, so a value the user kept for an unchanged total is not
    // overwritten.
    if (mostrado && text::Round(mostrado->total, 2) == text::Round(t.total, 2)) t.depositado = mostrado->depositado;
    conn.Execute(QStringLiteral("UPDATE LNV_PES_TB_GUIAS_TRANSPORTE SET PGTR_CAJONES = ") + NumeroSQL(t.cajones)
                 + QStringLiteral(", PGTR_KGS = ") + NumeroSQL(t.kilos) + QStringLiteral(", PGTR_TOTAL = ")
                 + NumeroSQL(t.total) + QStringLiteral(", PGTR_VALOR = ") + NumeroSQL(t.depositado)
                 + QStringLiteral(" WHERE PGTR_NRO = ") + TextoSQL(nroGuia));
    return t;
}

// Classifies a guide the window read, without throwing, so the caller can choose what to tell the
// user.
GuiaAhora GuiaLeidaAhora(ado::Connection& conn, const QString& nroDJ, const QString& nroGuia, const FilaLeida& leida)
{
    // A missing declaration is reported before anything about the guide, since the guide is looked
    // up under it.
    if (!hayFila(conn,
                 QStringLiteral("SELECT PCDJ_NRO FROM LNV_PES_TB_CAB_DDJJ7351 WHERE PCDJ_NRO = ") + TextoSQL(nroDJ)))
        return GuiaAhora::SinDeclaracion;
    ado::Recordset rs;
    rs.Open(QStringLiteral("select * FROM PES_VW_GUIAS_TRANSPORTE WHERE PCDJ_NRO = ") + TextoSQL(nroDJ)
                + QStringLiteral(" AND PGTR_NRO = ") + TextoSQL(nroGuia),
            conn, ado::adOpenStatic, ado::adLockOptimistic);
    // A guide moved to another declaration also ends here, because the view is filtered by both
    // numbers.
    if (rs.Eof()) return GuiaAhora::Borrada;
    // Any difference in any column of the view counts as changed.
    return LeerFila(rs) == leida ? GuiaAhora::ComoSeLeyo : GuiaAhora::Cambiada;
}

// ---------------------------------------------------------------- payment slips

namespace {

// The slip's values after its number, in the order of its columns.
QStringList valoresBoleta(const Boleta& b)
{
    // Empty cheque numbers and banks are stored as NULL; amounts go through NumeroSQL. This order
    // must match both InsertarPago's column list and the columnas array in ActualizarPago.
    return {NumeroSQL(b.importe),
            NumeroSQL(b.intereses),
            NumeroSQL(b.multa),
            NumeroSQL(b.efectivo),
            TextoSQL(b.cheque1Nro, General::NullSiVacio),
            TextoSQL(b.cheque1Banco, General::NullSiVacio),
            NumeroSQL(b.cheque1Monto),
            TextoSQL(b.cheque2Nro, General::NullSiVacio),
            TextoSQL(b.cheque2Banco, General::NullSiVacio),
            NumeroSQL(b.cheque2Monto)};
}

}  // namespace

// The slip number comes from the caller (SiguienteNroPago); the four key values and the ten from
// valoresBoleta fill the fourteen columns listed.
void InsertarPago(ado::Connection& conn, const QString& nroDJ, std::int32_t nro, int anio, int mes, const Boleta& b)
{
    // Only the declaration's existence is checked; unlike lines, several slips may exist for one
    // declaration.
    VerificarDeclaracion(conn, nroDJ);
    conn.Execute(
        QStringLiteral("insert into LNV_PES_TB_PAGOS_DDJJ7351 (") + QStringLiteral(" PCDJ_NRO")
        + QStringLiteral(", PPDJ_NRO") + QStringLiteral(", PPDJ_ANIO ") + QStringLiteral(", PPDJ_MES")
        + QStringLiteral(", PPDJ_IMPORTE ") + QStringLiteral(", PPDJ_INTERESES") + QStringLiteral(", PPDJ_MULTA")
        + QStringLiteral(", PPDJ_EFECTIVO") + QStringLiteral(", PPDJ_CHEQUE1_NRO")
        + QStringLiteral(", PPDJ_CHEQUE1_BANCO") + QStringLiteral(", PPDJ_CHEQUE1_MONTO")
        + QStringLiteral(", PPDJ_CHEQUE2_NRO") + QStringLiteral(", PPDJ_CHEQUE2_BANCO")
        + QStringLiteral(", PPDJ_CHEQUE2_MONTO") + QStringLiteral(") VALUES (")
        + (QStringList{TextoSQL(nroDJ), CStr(nro), CStr(anio), CStr(mes)} + valoresBoleta(b)).join(QStringLiteral(", "))
        + QStringLiteral(")"));
}

namespace {

// Staleness check for a slip, against the payments view, raising kBoletaCambiada.
void verificarPago(ado::Connection& conn, const QString& nroDJ, std::int32_t nroPago, const FilaLeida& leida)
{
    VerificarDeclaracion(conn, nroDJ);
    verificarFila(conn,
                  QStringLiteral("select * FROM PES_VW_PAGOS_DDJJ7351 WHERE PCDJ_NRO = ") + TextoSQL(nroDJ)
                      + QStringLiteral(" AND PPDJ_NRO = ") + CStr(nroPago),
                  leida, kBoletaCambiada);
}

}  // namespace

void ActualizarPago(ado::Connection& conn, const QString& nroDJ, std::int32_t nroPago, const FilaLeida& leida,
                    const Boleta& b)
{
    verificarPago(conn, nroDJ, nroPago, leida);
    // Each entry pairs with the value at the same index of valoresBoleta; only the first lacks a
    // leading comma, so reordering one list without the other writes values into wrong columns.
    static const char* const columnas[] = {
        "PPDJ_IMPORTE = ",       ", PPDJ_INTERESES = ",   ", PPDJ_MULTA = ",       ", PPDJ_EFECTIVO=",
        ", PPDJ_CHEQUE1_NRO=",   ", PPDJ_CHEQUE1_BANCO=", ", PPDJ_CHEQUE1_MONTO=", ", PPDJ_CHEQUE2_NRO=",
        ", PPDJ_CHEQUE2_BANCO=", ", PPDJ_CHEQUE2_MONTO="};
    const QStringList valores = valoresBoleta(b);
    QString sql = QStringLiteral("UPDATE LNV_PES_TB_PAGOS_DDJJ7351 SET ");
    // Joins column and value pairs; the loop bound comes from the values, so the array must have
    // at least as many entries.
    for (int i = 0; i < valores.size(); ++i) sql += QString::fromLatin1(columnas[i]) + valores[i];
    conn.Execute(sql + QStringLiteral(" WHERE PCDJ_NRO=") + TextoSQL(nroDJ) + QStringLiteral(" AND PPDJ_NRO = ")
                 + CStr(nroPago));
}

// Deletes a slip after the same declaration and staleness checks as an update.
void BorrarPago(ado::Connection& conn, const QString& nroDJ, std::int32_t nroPago, const FilaLeida& leida)
{
    verificarPago(conn, nroDJ, nroPago, leida);
    conn.Execute(QStringLiteral("delete FROM LNV_PES_TB_PAGOS_DDJJ7351 ") + QStringLiteral("WHERE PCDJ_NRO=")
                 + TextoSQL(nroDJ) + QStringLiteral(" AND PPDJ_NRO =") + CStr(nroPago));
}

}  // namespace Renglones
