#pragma once

#include "session/ConvertItem.h"
#include "session/ConvertTypeOptions.h"
#include "session/DestSetOptions.h"
#include "session/ItemMapOptions.h"
#include "session/MiscOptions.h"
#include "session/RowsSelectOptions.h"
#include "session/SourceSetOptions.h"
#include "session/TaskSession.h"

#include <array>
#include <memory>

namespace quillmar {

class TConvertSessionObjectFactory;

// One import: the convert type and the five options objects that describe
// source, destination, pairing, rows and run, saved, loaded, compared and
// described in that fixed order.
class TConvertSession : public TTaskSession {
public:
    // The set and item map classes follow from the convert type's kind.
    TConvertSession(std::unique_ptr<TConvertTypeOptions> convertTypeOptions, const TSessionFileSetting& setting,
                    TConvertSessionObjectFactory& factory);
    ~TConvertSession() override;

    bool Equals(const TTaskSession& other) const override;
    void Save(const QString& fileName) const override;
    bool IsBlank() const override;
    std::unique_ptr<TTaskSession> CreateBlank() const override;
    // "From : " + source + CR LF + "To : " + destination.
    QString Describe() const override;

    int ItemCount() const;
    // Makes item `index` current, fills the convert item with its options and logs the options it runs with. Raises
    // "Log File can not set to Source Data File." when the run log would
    // overwrite the source, and refuses every item when the destination's
    // output file is one of the sources.
    void ConfigureItem(int index);
    // The destination of the current item takes rows at all.
    bool CanConvertItem() const { return FConvertItem.CanConvert(); }
    void AfterItem(int index);
    QString ItemSourceText() const;
    QString ItemDestText() const;

    TConvertTypeOptions& ConvertTypeOptions() const { return *FConvertTypeOptions; }
    TSourceSetOptions& SourceSetOptions() const { return *FSourceSetOptions; }
    TDestSetOptions& DestSetOptions() const { return *FDestSetOptions; }
    TItemMapOptions& ItemMapOptions() const { return *FItemMapOptions; }
    TConvertRowsSelectOptions& RowsSelectOptions() const { return *FRowsSelectOptions; }
    TConvertMiscOptions& MiscOptions() const { return *FMiscOptions; }

    TConvertItem& ConvertItem() { return FConvertItem; }

    // The six options objects in their fixed order.
    std::array<TDataConvertModel*, 6> Options() const;

protected:
    void Load(const QString& fileName) override;

private:
    // The source file that the destination's output file would overwrite;
    // empty when there is none.
    QString SourceAtOutputFile() const;

    TConvertSessionObjectFactory& FFactory;
    TSessionFileSetting FSetting;
    std::unique_ptr<TConvertTypeOptions> FConvertTypeOptions;
    std::unique_ptr<TSourceSetOptions> FSourceSetOptions;
    std::unique_ptr<TDestSetOptions> FDestSetOptions;
    std::unique_ptr<TItemMapOptions> FItemMapOptions;
    std::unique_ptr<TConvertRowsSelectOptions> FRowsSelectOptions;
    std::unique_ptr<TConvertMiscOptions> FMiscOptions;
    TConvertItem FConvertItem;
    QString FSourceAtOutputFile;
};

}  // namespace quillmar
