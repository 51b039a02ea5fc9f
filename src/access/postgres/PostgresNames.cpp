/*
 * Lower-cases names that match an upper-case identifier pattern and leaves all others unchanged.
 */
#include "access/postgres/PostgresNames.h"

#include <QRegularExpression>

namespace quillmar {

QString PostgresFoldedName(const QString &name) {
  static const QRegularExpression upperIdentifier(
      QStringLiteral("^[A-Z_][A-Z0-9_$]*$"));
  // "ORDER_ID" becomes "order_id"; "Orders", "ORDER-ID" and an empty name stay.
  return upperIdentifier.match(name).hasMatch() ? name.toLower() : name;
}

} // namespace quillmar
