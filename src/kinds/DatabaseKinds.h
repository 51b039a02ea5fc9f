#pragma once

namespace quillmar {

// Registers the built-in database kinds "Oracle", "SQLite" and
// "PostgreSQL": each is described in one unit of this folder, and adding a
// kind means adding its unit and one line here. Safe to call again.
void RegisterDatabaseKinds();

}  // namespace quillmar
