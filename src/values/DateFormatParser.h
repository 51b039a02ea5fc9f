#pragma once

#include "access/FieldType.h"
#include "foundation/NameValueList.h"
#include "values/DateFormatDetector.h"
#include "values/DateLocaleTranslator.h"
#include "values/SampleRows.h"
#include "values/SystemLocale.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace quillmar {

// Reads values under the date masks of the detection table and turns masks
// into what a database accepts. This base knows only the native masks; each
// database kind derives its flavour and overrides the virtual operations.
//
// A derived class must call Initialize() at the end of its constructor: the
// tables built there depend on TranslateMask and InitSpecialMasks, which a
// base constructor cannot reach in their overridden form.
class TDateFormatParser {
public:
    TDateFormatParser();
    virtual ~TDateFormatParser();
    TDateFormatParser(const TDateFormatParser&) = delete;
    TDateFormatParser& operator=(const TDateFormatParser&) = delete;

    virtual void InitSpecialMasks();
    // Adjusts the working value of a special mask before FinishValue.
    virtual void PreprocessValue();
    virtual void FinishValue();
    // The mask as this database writes it.
    virtual QString TranslateMask(const QString& mask) const;
    // The translated mask of a value; never "Cannot Detect".
    virtual QString DetectFormat(const QString& value);
    // The format model or SQL expression for a column of that type.
    virtual QString SqlExpression(const QString& format, TFieldType columnType) const;

    QString DefaultFormat() const;
    // Forgets which masks have shown local month names or AM/PM words.
    void ClearMemory();
    // The native mask of a value, or "Cannot Detect".
    QString DetectValueFormat(const QString& value);
    // The value text to bind for a column stored with that format.
    QString PrepareValue(const QString& value, const QString& format);
    // The value as a date-time (for array binding); a value that does not fit
    // the mask gives 1900-01-01. Wall-clock parts, held as UTC so
    // that no time-zone rule can shift them.
    QDateTime ToDateTime(const QString& value, const QString& nativeMask) const;

    // Translated format of a sample column; never "Cannot Detect".
    QString DetectColumnFormat(const TSampleRows& rows, int columnIndex);
    // Native mask of a sample column, "Cannot Detect", or "CANNOT DETECT"
    // when the column holds no value at all.
    QString DetectColumnMask(const TSampleRows& rows, int columnIndex);

    // "Auto Detect" followed by the translated masks in table order.
    const QStringList& FormatList() const { return FFormatList; }
    // Translated mask -> native mask, in table order.
    const TNameValueList& MaskNames() const { return FMaskNames; }
    // The native mask that a translated mask stands for; the text itself when
    // it is none.
    QString NativeMask(const QString& format) const;

    const TDateFormatDetector& Detector() const { return *FDetector; }
    const TDateLocaleTranslator& Translator() const { return *FTranslator; }
    const TSystemLocale& Locale() const { return FLocale; }

protected:
    void Initialize();

    QSet<QString> SpecialMasks;
    QSet<QString> MonthMasks;
    QSet<QString> MeridianMasks;
    // The conversion in progress.
    QString Format;
    QString Mask;
    QString Value;

    // The compiled pattern of a native mask; null for a mask of no entry.
    const QRegularExpression* MaskExpression(const QString& nativeMask) const;

private:
    // What a capture group of a mask's pattern holds.
    enum class TComponent { Other, Year4, Year2, MonthNumber, MonthWord, Day, Hour, Minute, Second, Fraction };
    struct TMaskReader {
        QRegularExpression Expression;
        std::vector<TComponent> Components;  // one per group
    };
    using TMaskReaders = QHash<QString, TMaskReader>;  // native mask -> compiled pattern

    // Built once for the process: every parser reads the same compiled patterns.
    static const TMaskReaders& SharedMaskReaders();

    TSystemLocale FLocale;
    std::unique_ptr<TDateFormatDetector> FDetector;
    std::unique_ptr<TDateLocaleTranslator> FTranslator;
    const TMaskReaders& FMaskReaders;
    TNameValueList FMaskNames;
    QHash<QString, QString> FNativeByName;  // case-folded translated mask -> native
    QStringList FFormatList;
};

}  // namespace quillmar
