// Reads every row of a JSON file through the JSON reader and prints the row
// count, so that the peak memory of a whole read can be measured from
// outside (for instance with /usr/bin/time -v):
//
//     json_reader_peak_memory FILE [SUBLEVEL [DATAITEM]]

#include "json/JsonReader.h"

#include <QElapsedTimer>

#include <cstdio>
#include <exception>

using namespace quillmar;

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [SUBLEVEL [DATAITEM]]\n", argv[0]);
        return 2;
    }
    try {
        QElapsedTimer timer;
        timer.start();
        TJsonReader reader;
        reader.SetFileName(QString::fromLocal8Bit(argv[1]));
        reader.SetSublevel(argc > 2 ? QByteArray(argv[2]).toInt() : 1);
        reader.SetDataItem(argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("[]"));
        reader.Open();
        reader.GotoIndex(1);
        qint64 rows = 0;
        qint64 characters = 0;
        while (reader.HasRow() && reader.RowNo() <= reader.RowCount()) {
            for (int column = 0; column < reader.ColumnCount(); ++column)
                characters += reader.FilteredValue(column).size();
            ++rows;
            reader.Next();
        }
        reader.Close();
        std::printf("rows %lld, columns %d, characters %lld, %.1f s\n", static_cast<long long>(rows),
                    reader.ColumnCount(), static_cast<long long>(characters), timer.elapsed() / 1000.0);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
