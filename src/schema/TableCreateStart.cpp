/*
 * Builds the opening state of the create-table dialog. StartEmpty picks the schema list and the
 * selected schema, and StartFromSource adds columns mapped from a sampled source.
 */
#include "schema/TableCreateStart.h"

#include "schema/DBDictionary.h"
#include "schema/TableCreateHelper.h"
#include "schema/TableProposal.h"

namespace quillmar {

TCreateTableStart StartFromSource(TDBDictionary& dictionary, const TTableCreator& creator, const QString& kind,
                                  const QString& destSchema, const QString& proposedName,
                                  const QStringList& sampledFieldTypes)
{
    // The schema is chosen first, so the proposed table is placed in the selected schema.
    TCreateTableStart start = StartEmpty(dictionary, destSchema);
    TTableCreateHelper helper;
    helper.TableName = proposedName;
    helper.MapFields(sampledFieldTypes, kind);
    start.Table = ProposeTable(creator, start.Schema, helper.TableName, helper.FieldTypes);
    return start;
}

TCreateTableStart StartEmpty(TDBDictionary& dictionary, const QString& destSchema)
{
    TCreateTableStart start;
    // For a dictionary without schemas, both Schemas and Schema stay empty.
    if (dictionary.HasSchemas()) {
        start.Schemas = dictionary.GetSchemas();
        start.Schema = destSchema.trimmed().isEmpty() ? dictionary.GetCurrentSchema() : destSchema.trimmed();
    }
    start.Table.Schema = start.Schema;
    return start;
}

}  // namespace quillmar
