#pragma once

#include "engine/IterativeConverter.h"

namespace quillmar {

class TBadFileCreator;
class TConvertItem;
class TDataReader;
class TDataWriter;

// Moves the records of one item from its reader to its writer: each
// failing record is counted, reported and, when the destination rejected
// it, written to the bad file.
class TGridDataConverter : public TIterativeConverter {
public:
    void SetItem(TConvertItem& item) { FItem = &item; }

protected:
    void Init() override;
    void Start() override;
    void End() override;
    void Finalize() override;
    bool HasNext() const override;
    void Next() override;
    void ConvertOneRecord() override;
    bool IsSequential() const override;
    void CalcTotalRows() override;
    qint64 RowNo() const override;

private:
    enum class TRecordError { Read, SetValue, Write };

    void RecordError(TRecordError kind, int column, const QString& value, const QString& message);
    void PhaseFailure(const QString& message);
    QString WriteErrorText() const;

    TConvertItem* FItem = nullptr;
    TDataReader* FReader = nullptr;
    TDataWriter* FWriter = nullptr;
    TBadFileCreator* FBadFileCreator = nullptr;
    int FColumnCount = 0;
};

}  // namespace quillmar
