// Reads every row of a JSON file through the JSON reader and prints the row
// count, the process CPU time and the peak resident memory (the maximum
// resident set size of the process) against the file's size, and the CPU
// time of the steps: setting the file name (the pass that counts the
// lines), opening (the layout, the count of an array's elements, the first
// records) and reading the rows:
//
//     json_reader_peak_memory FILE [SUBLEVEL [DATAITEM]]

#include "json/JsonReader.h"

#include <QFileInfo>

#include <sys/resource.h>

#include <cstdio>
#include <exception>

using namespace quillmar;

namespace {

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [SUBLEVEL [DATAITEM]]\n", argv[0]);
        return 2;
    }
    try {
        TJsonReader reader;
        const double start = CpuSeconds();
        reader.SetFileName(QString::fromLocal8Bit(argv[1]));
        const double named = CpuSeconds();
        reader.SetSublevel(argc > 2 ? QByteArray(argv[2]).toInt() : 1);
        reader.SetDataItem(argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("[]"));
        reader.Open();
        reader.GotoIndex(1);
        const double opened = CpuSeconds();
        qint64 rows = 0;
        qint64 characters = 0;
        while (reader.HasRow() && reader.RowNo() <= reader.RowCount()) {
            for (int column = 0; column < reader.ColumnCount(); ++column)
                characters += reader.FilteredValue(column).size();
            ++rows;
            reader.Next();
        }
        reader.Close();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const double cpuSeconds = CpuSeconds();
        const double fileMiB = static_cast<double>(QFileInfo(QString::fromLocal8Bit(argv[1])).size()) / 1048576.0;
        const double peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
        std::printf("rows %lld, columns %d, characters %lld, %.1f s CPU\n", static_cast<long long>(rows),
                    reader.ColumnCount(), static_cast<long long>(characters), cpuSeconds);
        std::printf("file %.1f MiB, peak resident %.1f MiB (%.2f times the file)\n", fileMiB, peakMiB,
                    peakMiB / fileMiB);
        std::printf("CPU s: file name (line count) %.2f, open %.2f, rows %.2f\n", named - start, opened - named,
                    cpuSeconds - opened);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
