#pragma once

#include "session/BadFileCreator.h"
#include "source/PartRowDataReader.h"

#include <memory>

namespace quillmar {

class TConvertMiscOptions;
class TConvertRowsSelectOptions;
class TDataReader;
class TDataWriter;
class TDestOptions;
class TSourceOptions;

// The item being converted: its options (set by the session when it
// configures the item), the reader chain and writer prepared from them, and
// the bad file.
class TConvertItem {
public:
    bool IsMultiItem = false;
    TSourceOptions* SourceOptions = nullptr;
    TDestOptions* DestOptions = nullptr;
    TConvertRowsSelectOptions* RowsSelectOptions = nullptr;
    TConvertMiscOptions* MiscOptions = nullptr;

    // Builds the reader chain and takes the writer.
    void PrepareConvert();
    // Readies the bad file and checks the writer takes every column.
    void AfterReaderOpen();
    // The destination takes rows at all.
    bool CanConvert() const;

    TDataReader& Reader() const { return *FReader; }
    TDataWriter& Writer() const { return *FWriter; }
    TBadFileCreator& BadFileCreator() { return FBadFileCreator; }
    // The last item of a run finishes the write.
    bool IsLastItem() const;

    // A run's write begins with the first item that gets to write, whichever
    // items failed before it, and ends once: after the last item, after a
    // failure of the run, or when the run ends without either.
    void ResetWrite();
    bool WriteBegun() const { return FWriteBegun; }
    void BeginWrite();
    void EndWrite();
    // The writer failed and rolled back: it is not asked again.
    void DropWrite() { FWriteBegun = false; }

private:
    TDataReader* FReader = nullptr;
    TDataWriter* FWriter = nullptr;
    bool FWriteBegun = false;
    std::unique_ptr<TPartRowDataReader> FRowRange;
    TBadFileCreator FBadFileCreator;
};

}  // namespace quillmar
