/*
 * Supplies the default description that every options object extends with its own lines.
 */
#include "session/DataConvertModel.h"

namespace quillmar {

QString TDataConvertModel::Describe() const
{
    return QStringLiteral("DataConvertModel class ") + ClassName();
}

}  // namespace quillmar
