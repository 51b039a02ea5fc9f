/*
 * Copies the column names and the first rows of a source out of a data reader into plain string
 * lists. It opens the reader for a sample, and closes it both on the normal return and when any
 * read throws, after which the exception is rethrown.
 */
#include "values/SourceSample.h"

#include "source/DataReader.h"

namespace quillmar {

TSourceSample ReadSample(TDataReader& reader, int maxRows)
{
    TSourceSample sample;
    reader.OpenSample(maxRows);
    try {
        const int rowCount = reader.RowCount();
        const int columnCount = reader.ColumnCount();
        for (int column = 0; column < columnCount; ++column)
            sample.ColumnNames.append(reader.ColumnName(column));
        // The loop stops at maxRows, at the reader's row count or at the end of data, whichever
        // comes first; a zero or negative maxRows gives names but no rows.
        for (int row = 0; row < std::min(rowCount, maxRows) && reader.HasRow(); ++row) {
            // The reader already stands on its first row, so it advances only before the second
            // and later rows.
            if (row > 0)
                reader.Next();
            if (!reader.HasRow())
                break;
            QStringList values;
            for (int column = 0; column < columnCount; ++column)
                values.append(reader.ColumnValue(column));
            sample.Rows.push_back(std::move(values));
        }
    } catch (...) {
        reader.Close();
        throw;
    }
    reader.Close();
    return sample;
}

}  // namespace quillmar
