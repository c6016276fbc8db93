#pragma once
#include <QString>

namespace ado {
class Connection;
}

namespace schema {

// The version of the schema this program makes and reads: the number of
// its last upgrade step (upgrades/NNNN.sql). A file keeps its own in
// PRAGMA user_version.
int SchemaVersion();

// Start-up's look at an open database. Refuses a file that is not the
// system's (none of the schema's tables: an empty file opens as an empty
// database), one made by a newer version of the program, and one that lacks
// a table or view (naming it); brings an older file up to SchemaVersion() in
// one transaction, step by step. A file it refuses is left as it was.
void CheckDatabase(ado::Connection& conn);

// Makes folder/dj7351.mdb with the program's key, the schema, its version
// and the reference rows (and the demonstration rows when sample is set).
// Refuses to touch an existing file. Throws platform::Error on failure.
void CreateDatabase(const QString& folder, bool sample);

}  // namespace schema
