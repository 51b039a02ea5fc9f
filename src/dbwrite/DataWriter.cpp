/*
 * Names a writer in messages by the object's dynamic type.
 */
#include "dbwrite/DataWriter.h"

#include "foundation/TypeName.h"

namespace quillmar {

QString TDataWriter::ClassName() const
{
    return DynamicTypeNameOf(*this);
}

}  // namespace quillmar
