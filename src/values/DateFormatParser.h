#pragma once

#include "access/FieldType.h"
#include "foundation/NameValueList.h"
#include "values/DateFormatDetector.h"
#include "values/DateLocaleTranslator.h"
#include "values/SampleRows.h"
#include "values/SystemLocale.h"

#include <QDateTime>
#include <QHash>
#include <QLatin1String>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace quillmar {

// What a date column's values are read under: its format and the native
// mask that format stands for (NativeMask).
struct TDateReading {
    QString Format;
    QString Mask;
};

// Reads values under the date masks of the detection table and turns masks
// into what a database accepts. This base knows only the native masks; each
// database kind derives its flavour and overrides the virtual operations.
//
// How a flavour writes masks and which masks it preprocesses are given to
// the base constructor, which builds the tables from them once: a virtual
// operation could not reach the flavour while the base is being built.
class TDateFormatParser {
public:
    // Writes a native mask as the database writes it.
    using TMaskTranslation = QString (*)(const QString& mask);

    TDateFormatParser();
    virtual ~TDateFormatParser();
    TDateFormatParser(const TDateFormatParser&) = delete;
    TDateFormatParser& operator=(const TDateFormatParser&) = delete;

    // Adjusts the working value of a special mask before FinishValue.
    virtual void PreprocessValue();
    virtual void FinishValue();
    // The mask as this database writes it.
    QString TranslateMask(const QString& mask) const { return FTranslation(mask); }
    // The translated mask of a value; never "Cannot Detect".
    virtual QString DetectFormat(const QString& value);
    // The format model or SQL expression for a column of that type.
    virtual QString SqlExpression(const QString& format, TFieldType columnType) const;

    QString DefaultFormat() const;
    // Forgets which masks have shown local month names or AM/PM words.
    void ClearMemory();
    // The native mask of a value, or "Cannot Detect".
    QString DetectValueFormat(const QString& value);
    // The value text to bind for a column stored with that format. Raises
    // EConvertError for a value that can be no date or time (see
    // DateFormatParserCheck.cpp).
    QString PrepareValue(const QString& value, const QString& format);
    // The same with the format's mask already looked up, as for the many
    // values of one column.
    QString PrepareValue(const QString& value, const TDateReading& reading);
    // The value as a date-time (for array binding). A value that does not fit
    // the mask is refused: any stand-in date would be stored as if read.
    // Wall-clock parts, held as UTC so that no time-zone rule can shift them.
    QDateTime ToDateTime(const QString& value, const QString& nativeMask) const;

    // Translated format of a sample column; never "Cannot Detect".
    QString DetectColumnFormat(const TSampleRows& rows, int columnIndex, const QString& column = {});
    // Native mask of a sample column, "Cannot Detect", or "CANNOT DETECT"
    // when the column holds no value at all.
    // Both take the mask of the last sampled value when every sampled value
    // fits it. Otherwise the first mask of the table that fits them all is
    // taken, so that days and months are not swapped, and the choice is
    // logged with the column's name; when none fits them all, the conflict is
    // logged and the last value's mask stays.
    QString DetectColumnMask(const TSampleRows& rows, int columnIndex, const QString& column = {});

    // "Auto Detect" followed by the translated masks in table order.
    const QStringList& FormatList() const { return FFormatList; }
    // Translated mask -> native mask, in table order.
    const TNameValueList& MaskNames() const { return FMaskNames; }
    // The native mask that a translated mask stands for; the text itself when
    // it is none.
    QString NativeMask(const QString& format) const;
    // The compiled pattern of a native mask; null for a mask of no entry.
    const QRegularExpression* MaskExpression(const QString& nativeMask) const;

    const TDateFormatDetector& Detector() const { return *FDetector; }
    const TDateLocaleTranslator& Translator() const { return *FTranslator; }
    const TSystemLocale& Locale() const { return FLocale; }

protected:
    // specialMasks: the native masks whose values go through PreprocessValue.
    TDateFormatParser(TMaskTranslation translation, QSet<QString> specialMasks);

    // Whether the database reads a format that names no mask of the table as
    // a format model of its own: a value under such a format is then left
    // for the database to judge, after the time-of-day check.
    virtual bool ReadsUnknownFormats() const { return false; }

    QSet<QString> MonthMasks;
    QSet<QString> MeridianMasks;
    // The conversion in progress.
    QString Format;
    QString Mask;
    QString Value;
    // The value read as plain ISO text (ReadPlainIsoDate) once for the check
    // and FinishValue: its mask, empty when the value is no such text or
    // has been preprocessed since, and its ISO text.
    QLatin1String PlainMask;
    QString PlainIso;

private:
    // What a capture group of a mask's pattern holds.
    enum class TComponent { Other, Century, Year4, Year2, MonthNumber, MonthWord, Day, Hour, Minute, Second, Fraction };
    struct TMaskReader {
        QRegularExpression Expression;
        std::vector<TComponent> Components;  // one per group
    };
    using TMaskReaders = QHash<QString, TMaskReader>;  // native mask -> compiled pattern

    // The mask of a column's sampled values (see DetectColumnMask).
    QString SharedMask(const QStringList& values, const QString& column);
    bool FitsEveryValue(const QStringList& values, const QString& mask) const;
    // Logs a line about a column's date format once per parser.
    void LogColumnChoice(const QString& text);
    // Raises EConvertError for a value that no date column can hold (see
    // DateFormatParserCheck.cpp); called for every value before it is
    // adjusted.
    void CheckValue() const;
    void CheckParts(const QString& text, const QString& mask) const;
    // The text as the mask's pattern accepts it (as it stands or in the
    // detector's normal form); empty when the pattern accepts neither.
    QString FittingText(const QString& text, const QString& mask) const;

    // Built once for the process: every parser reads the same compiled patterns.
    static const TMaskReaders& SharedMaskReaders();
    // What the groups of a mask's pattern hold, read from the mask's own
    // tokens in order; the caller checks that they pair with the groups.
    static std::vector<TComponent> MaskComponents(const QString& mask);

    const TMaskTranslation FTranslation;
    const QSet<QString> FSpecialMasks;
    TSystemLocale FLocale;
    std::unique_ptr<TDateFormatDetector> FDetector;
    std::unique_ptr<TDateLocaleTranslator> FTranslator;
    const TMaskReaders& FMaskReaders;
    TNameValueList FMaskNames;
    QHash<QString, QString> FNativeByName;  // case-folded translated mask -> native
    QStringList FFormatList;
    QSet<QString> FLoggedChoices;
};

}  // namespace quillmar
