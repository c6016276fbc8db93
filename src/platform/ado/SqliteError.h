#pragma once
// Internal to the database layer: SQLite failures as the provider's errors.
#include "platform/ado/AdoError.h"

struct sqlite3;

namespace ado::detail {

// The error for the connection's last failure (rc is the extended result code).
// A damaged file is remembered against the handle (see DanoVisto).
AdoError sqliteError(sqlite3* db, int rc, const QString& sql);

// Whether the handle met its file damaged, and forgetting it when the
// handle closes.
bool danoVisto(sqlite3* db);
void olvidarDano(sqlite3* db);

// The failure of an opening or a start-up check as the damage it is, when
// the engine named no cause ("SQL logic error") and its quick check finds
// the file damaged, or cannot read it at all; otherwise the failure as it was.
AdoError conDanoNombrado(sqlite3* db, const AdoError& e);

}  // namespace ado::detail
