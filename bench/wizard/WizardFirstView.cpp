// The time from choosing a file on the wizard's JSON file page until the
// page shows its text preview and the first level of its tree, and until
// it shows the record count and the first rows, with the peak resident
// memory of each; side by side with plain stdio reading the first 64 KiB
// and the first line of the same file, and reading the whole file:
//
//     wizard_first_view [JSONL_MB [ARRAY_MB [FOLDER]]]
//
// It writes a JSON Lines file of JSONL_MB (default 2048) and a file of one
// array of ARRAY_MB (default 500) into FOLDER (default: a temporary folder,
// removed afterwards; a file of the right size already there is reused),
// then opens each on the real page, offscreen. 0 skips a file.

#include "session/JsonSourceOptions.h"
#include "ui/source/JsonSourceController.h"
#include "ui/source/JsonSourcePackage.h"
#include "ui/source/JsonSourceView.h"
#include "ui/source/QsciJavaScript.h"
#include "ui/wizard/SourcePages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeView>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

using namespace quillmar;
using namespace quillmar::ui;

namespace {

constexpr qint64 MiB = 1024 * 1024;

// VmHWM of /proc/self/status: the peak resident set since the last reset, in
// MiB.
double PeakResidentMib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

// Sets the peak back to the present resident set (Linux 4.0 and later), so
// each file's peak is its own.
void ResetPeakResident()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

// A nested order record of about 330 bytes, different for each n.
std::string Record(qint64 n)
{
    char text[512];
    std::snprintf(text, sizeof text,
                  "{\"id\": %lld, \"customer\": {\"name\": \"Customer %lld\", "
                  "\"city\": \"Town %lld\", "
                  "\"email\": \"c%lld@example.com\"}, \"items\": [{\"sku\": "
                  "\"S-%lld\", \"qty\": %lld, "
                  "\"price\": %lld.%02lld}, {\"sku\": \"T-%lld\", \"qty\": 1, "
                  "\"price\": 9.99}], "
                  "\"note\": \"ordered on day %lld, please deliver before "
                  "noon\", \"paid\": %s}",
                  n, n, n % 977, n, n % 5000, n % 7 + 1, n % 300, n % 100, n % 3000, n % 365, n % 2 ? "true" : "false");
    return text;
}

// Writes records until the file reaches `bytes`: one a line, or the
// elements of one array over several lines.
void Generate(const QString& path, qint64 bytes, bool array)
{
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        throw std::runtime_error("cannot write " + path.toStdString());
    std::string buffer;
    qint64 written = 0;
    auto flush = [&] {
        std::fwrite(buffer.data(), 1, buffer.size(), file);
        written += static_cast<qint64>(buffer.size());
        buffer.clear();
    };
    if (array)
        buffer += "[\n";
    for (qint64 n = 1; written + static_cast<qint64>(buffer.size()) < bytes; ++n) {
        if (array && n > 1)
            buffer += ",\n";
        buffer += Record(n);
        if (!array)
            buffer += '\n';
        if (buffer.size() > 4 * MiB)
            flush();
    }
    if (array)
        buffer += "\n]\n";
    flush();
    std::fclose(file);
}

double Seconds(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// The reference: what any program pays to look at the file's start (the
// first 64 KiB and its first line), and to read it all.
struct TStdioTimes {
    double Head = 0;
    double Whole = 0;
};

TStdioTimes StdioTimes(const QString& path)
{
    TStdioTimes times;
    std::string buffer(MiB, '\0');
    QElapsedTimer timer;
    timer.start();
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!file)
        throw std::runtime_error("cannot read " + path.toStdString());
    const size_t head = std::fread(buffer.data(), 1, 65536, file);
    std::rewind(file);
    const char* firstLine = std::fgets(buffer.data() + head, static_cast<int>(buffer.size() - head), file);
    times.Head = Seconds(timer);
    const size_t firstLineLength = firstLine ? std::strlen(firstLine) : 0;
    std::rewind(file);
    timer.restart();
    qint64 lines = 0;
    for (size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0;)
        for (size_t i = 0; i < got; ++i)
            lines += buffer[i] == '\n';
    times.Whole = Seconds(timer);
    std::fclose(file);
    std::printf("  stdio: first 64 KiB and first line (%zu characters) %.6f s; "
                "whole file, %lld lines, %.3f s\n",
                firstLineLength, times.Head, static_cast<long long>(lines), times.Whole);
    return times;
}

// The JSON file page with its controller, as the wizard puts it together.
struct TJsonPage {
    TJsonPage()
    {
        Package.BindToForm(Dlg);
        Controller.SetOptions(Options);
        Controller.Init(Package);
    }
    TOpenJsonDlg Dlg;
    TJsonSourceUIPackage Package;
    TJsonSourceOptions Options;
    TJsonSourceController Controller;
};

// Runs the window's events until the condition holds; the time it took.
std::optional<double> WaitFor(const QElapsedTimer& since, const std::function<bool()>& condition)
{
    while (!condition()) {
        if (since.elapsed() > 600000)
            return std::nullopt;
        QApplication::processEvents(QEventLoop::AllEvents);
        QThread::usleep(200);
    }
    return Seconds(since);
}

bool Measure(const char* kind, const QString& path)
{
    std::printf("%s: %s, %.1f MiB\n", kind, qPrintable(path), static_cast<double>(QFileInfo(path).size()) / MiB);
    const TStdioTimes reference = StdioTimes(path);

    TJsonPage page;
    page.Dlg.show();
    QApplication::processEvents();
    ResetPeakResident();
    const double before = PeakResidentMib();
    QTreeView& tree = *page.Package.tvNodes;
    QElapsedTimer timer;
    timer.start();
    page.Package.edtDataFile->setText(path);
    const std::optional<double> firstView = WaitFor(timer, [&] {
        const QModelIndex root = tree.model()->index(0, 0);
        return root.isValid() && tree.model()->rowCount(root) > 0 && !page.Package.edtFileContent->text().isEmpty();
    });
    const double firstViewPeak = PeakResidentMib();
    const std::optional<double> rows = WaitFor(timer, [&] { return !page.Controller.JsonView().IsReading(); });
    if (!firstView || !rows) {
        std::printf("  the page did not show the file within 10 minutes\n");
        return false;
    }
    std::printf("  page: preview and first tree level %.3f s (peak %.1f MiB, "
                "%.1f MiB before); "
                "\"%s\" and the grid %.3f s (peak %.1f MiB)\n",
                *firstView, firstViewPeak, before, qPrintable(page.Package.lblRows->text()), *rows, PeakResidentMib());
    std::printf("  ratio: first view / stdio head %.0f; first view / stdio whole "
                "file %.3f; "
                "rows / stdio whole file %.2f\n",
                *firstView / reference.Head, *firstView / reference.Whole, *rows / reference.Whole);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    bool ok = true;
    const qint64 jsonlMib = args.size() > 0 ? args.at(0).toLongLong(&ok) : 2048;
    const qint64 arrayMib = ok && args.size() > 1 ? args.at(1).toLongLong(&ok) : 500;
    if (!ok || args.size() > 3) {
        std::fprintf(stderr, "usage: %s [JSONL_MB [ARRAY_MB [FOLDER]]]\n", argv[0]);
        return 2;
    }
    std::unique_ptr<QTemporaryDir> temporary;
    QString folder = args.value(2);
    if (folder.isEmpty()) {
        temporary = std::make_unique<QTemporaryDir>();
        folder = temporary->path();
    }
    bool shown = true;
    try {
        const struct {
            const char* kind;
            const char* name;
            qint64 mib;
            bool array;
        } files[] = {{"JSON Lines", "records-%1mb.jsonl", jsonlMib, false},
                     {"one array", "array-%1mb.json", arrayMib, true}};
        for (const auto& f : files) {
            if (f.mib <= 0)
                continue;
            const QString path = folder + QLatin1Char('/') + QString::fromLatin1(f.name).arg(f.mib);
            if (QFileInfo(path).size() < f.mib * MiB) {
                QElapsedTimer timer;
                timer.start();
                Generate(path, f.mib * MiB, f.array);
                std::printf("wrote %s in %.1f s\n", qPrintable(path), Seconds(timer));
            }
            shown = Measure(f.kind, path) && shown;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return shown ? 0 : 1;
}
