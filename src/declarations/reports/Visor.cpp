/*
 * Helpers shared by the two viewers: their window size, a notice shown once per distinct set of
 * lines, and a pair of steps on one FilaGuardada. LeerHuella keys it by a select and reads it
 * before a report loads; Vigente later checks it against the connection, just before a print or a
 * PDF.
 */
#include "declarations/reports/Visor.h"

#include "core/de1.h"
#include "declarations/Renglones.h"
#include "platform/ado/AdoError.h"
#include "platform/errors/Error.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Trap.h"

namespace visor {

QSize Tamanio() { return forms::Form::DentroDelArea(QSize(980, 900)); }

void Avisar(const QStringList& avisos, const QString& encabezado, QString& mostrado)
{
    const QString lineas = avisos.join(QStringLiteral("\r\n"));
    // An identical set is skipped, so reactivating the window does not repeat the message.
    if (lineas == mostrado) return;
    mostrado = lineas;
    // An empty list still replaces `mostrado`, so the same lines returning later are shown again.
    if (lineas.isEmpty()) return;
    forms::MsgBox(encabezado + QStringLiteral("\r\n\r\n") + lineas
                      + QStringLiteral("\r\n\r\nCorrija los valores antes de entregar el formulario para el pago."),
                  forms::vbExclamation);
}

bool LeerHuella(forms::FilaGuardada& huella, const QString& sql, const QString& titulo, bool& borradaMostrada,
                bool& danadaMostrada)
{
    const bool mismo = huella.Clave() == sql;
    if (!mismo) borradaMostrada = false;
    // Taken before Olvidar clears the row. If the same key was stored last time, or its deletion
    // was already told, then a missing row now means it was deleted.
    const bool seVio = mismo && (huella.Existe() || borradaMostrada);
    huella.Olvidar();
    huella.Clave(sql);
    bool existe = true;
    // When the read fails on a damaged file, the viewer goes on and shows what it can.
    if (!forms::Ignorar([&] { existe = huella.Leer(de1::conn()); }, ado::Causa::Danada, danadaMostrada)) return true;
    if (existe) {
        borradaMostrada = false;
        return true;
    }
    // A number never stored shows its empty form, as it always did.
    if (!seVio) return true;
    if (!borradaMostrada) {
        borradaMostrada = true;
        forms::MsgBox(Renglones::kDeclaracionBorrada, forms::vbExclamation, titulo);
    }
    return false;
}

bool Vigente(const forms::FilaGuardada& huella, const QString& cambiada, const QString& titulo)
{
    bool vigente = false;
    forms::Atrapar([&] {
        try {
            huella.Verificar(de1::conn(), cambiada, Renglones::kDeclaracionBorrada);
        } catch (platform::Conflicto& c) {
            c.Titulo = titulo;
            throw;
        }
        // Reached only when Verificar returns without throwing; otherwise the result stays false.
        vigente = true;
    });
    return vigente;
}

}  // namespace visor
