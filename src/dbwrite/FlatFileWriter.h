#pragma once

#include "dbwrite/FileWriter.h"

#include <QFile>
#include <QStringEncoder>

#include <memory>

namespace quillmar {

// A file writer that writes text, in its encoding, to one output file.
class TFlatFileWriter : public TFileWriter {
public:
    // Creates the file's folders, keeps an existing file as FileName + ".bak",
    // creates the file anew and writes the byte-order mark of the encoding.
    // Raises EInOutError with the system's message on failure.
    void Open();
    void WriteText(const QString& text);
    void AfterWork() override;
    bool IsOpen() const { return Stream != nullptr; }

protected:
    std::unique_ptr<QFile> Stream;

private:
    QStringEncoder FEncoder;
};

}  // namespace quillmar
