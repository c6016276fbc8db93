#pragma once
// What the two viewer windows share: their size and how they tell the
// clerk that a form prints without its payment code.

#include "platform/forms/FilaGuardada.h"

#include <QSize>
#include <QString>
#include <QStringList>

namespace visor {

// As large as the main window's area allows, a page wide at most.
QSize Tamanio();

// Shows the notice (one line per form) once for each new set of lines;
// `mostrado` keeps what was shown last, so that reactivating the window
// does not repeat it.
void Avisar(const QStringList& avisos, const QString& encabezado, QString& mostrado);

// What a preview read, kept by its key select before the report reads its
// own rows. False when the declaration it showed is no longer stored: the
// clerk is told once (`borradaMostrada`) and the viewer shows no form.
// A damaged database is told as the viewers tell it, once (`danadaMostrada`).
bool LeerHuella(forms::FilaGuardada& huella, const QString& sql, const QString& titulo, bool& borradaMostrada,
                bool& danadaMostrada);

// Right before a print or a PDF: true while the declaration is still
// stored as the preview read it; otherwise the clerk reads why (`cambiada`
// or that it was deleted) and nothing is written.
bool Vigente(const forms::FilaGuardada& huella, const QString& cambiada, const QString& titulo);

}  // namespace visor
