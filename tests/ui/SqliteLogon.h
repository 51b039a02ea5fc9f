#pragma once

#include <QString>

class QWidget;

namespace quillmar::test {

// Fills the logon dialog for the SQLite database file and connects.
void FillSqliteLogon(QWidget& logonDialog, const QString& database);

}  // namespace quillmar::test
