/*
 * Checks a save's rules in table order and shows only the first failing rule's message. Once
 * ado::DanoVisto reports the database damaged, both entry points show that error instead and
 * refuse, so no field message appears.
 */
#include "platform/forms/Reglas.h"

#include "platform/ado/AdoError.h"
#include "platform/forms/MsgBox.h"

#include <QWidget>

namespace forms {

namespace {

// True after showing the error held by ado::Danada; callers then return false without a message of
// their own.
bool danada()
{
    if (!ado::DanoVisto()) return false;
    const ado::AdoError e = ado::Danada();
    ShowError(e.Number, e.Description);
    return true;
}

}  // namespace

bool Rechazar(const char* mensaje, QWidget* foco, const QString& titulo)
{
    if (danada()) return false;
    MsgBox(QString::fromUtf8(mensaje), vbInformation, titulo);
    if (foco) foco->setFocus();
    return false;
}

bool CumpleReglas(std::initializer_list<Regla> reglas, const QString& titulo)
{
    if (danada()) return false;
    for (const Regla& r : reglas)
        if (r.falla) return Rechazar(r.mensaje, r.foco, titulo);
    return true;
}

}  // namespace forms
