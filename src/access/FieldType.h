/*
 * Declares the field-type enumeration, the lookup of each member's own name and the predicates
 * that sort types into groups. FieldTypeName indexes a parallel array by the member's value, so
 * the array has to list the names in exactly the enum's order. The group predicates are constexpr
 * switches: each lists its members, and every other member returns false.
 */
#pragma once

#include <QString>

#include <array>

namespace quillmar {

// The dataset field-type enumeration of the database access layer. The order
// is the classic one: stored descriptions and the type-mapping tables name
// these members, so entries are only ever appended.
enum class TFieldType {
    // Values are implicit, 0 for ftUnknown up to 51 for ftSingle; FieldTypeName uses them as array
    // indices, so inserting or reordering a member shifts every name after it.
    ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat,
    ftCurrency, ftBCD, ftDate, ftTime, ftDateTime, ftBytes, ftVarBytes,
    ftAutoInc, ftBlob, ftMemo, ftGraphic, ftFmtMemo, ftParadoxOle, ftDBaseOle,
    ftTypedBinary, ftCursor, ftFixedChar, ftWideString, ftLargeint, ftADT,
    ftArray, ftReference, ftDataSet, ftOraBlob, ftOraClob, ftVariant,
    ftInterface, ftIDispatch, ftGuid, ftTimeStamp, ftFMTBcd, ftFixedWideChar,
    ftWideMemo, ftOraTimeStamp, ftOraInterval, ftLongWord, ftShortint, ftByte,
    ftExtended, ftConnection, ftParams, ftStream, ftTimeStampOffset, ftObject,
    ftSingle
};

// The member's own name ("ftString"), as written into field-type lists.
inline QString FieldTypeName(TFieldType type)
{
    // 52 names, one per member, in declaration order.
    static constexpr std::array<const char*, 52> names = {
        "ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftWord", "ftBoolean", "ftFloat",
        "ftCurrency", "ftBCD", "ftDate", "ftTime", "ftDateTime", "ftBytes", "ftVarBytes",
        "ftAutoInc", "ftBlob", "ftMemo", "ftGraphic", "ftFmtMemo", "ftParadoxOle", "ftDBaseOle",
        "ftTypedBinary", "ftCursor", "ftFixedChar", "ftWideString", "ftLargeint", "ftADT",
        "ftArray", "ftReference", "ftDataSet", "ftOraBlob", "ftOraClob", "ftVariant",
        "ftInterface", "ftIDispatch", "ftGuid", "ftTimeStamp", "ftFMTBcd", "ftFixedWideChar",
        "ftWideMemo", "ftOraTimeStamp", "ftOraInterval", "ftLongWord", "ftShortint", "ftByte",
        "ftExtended", "ftConnection", "ftParams", "ftStream", "ftTimeStampOffset", "ftObject",
        "ftSingle"};
    // Checks only the count, against ftSingle + 1 = 52; a misspelled or misordered name passes,
    // and the check holds only while ftSingle stays the last member.
    static_assert(names.size() == static_cast<size_t>(TFieldType::ftSingle) + 1);
    // No range check: the value is used directly as the index.
    return QString::fromLatin1(names[static_cast<size_t>(type)]);
}

// The groups the writers and the date parser tell column types apart by.
constexpr bool IsDateTimeType(TFieldType type)
{
    switch (type) {
    // ftOraTimeStamp and ftOraInterval are not in this group.
    case TFieldType::ftDate: case TFieldType::ftTime: case TFieldType::ftDateTime:
    case TFieldType::ftTimeStamp: case TFieldType::ftTimeStampOffset:
        return true;
    default:
        return false;
    }
}

constexpr bool IsNumericType(TFieldType type)
{
    switch (type) {
    // Members such as ftFMTBcd, ftLongWord, ftByte, ftExtended and ftSingle return false here.
    case TFieldType::ftSmallint: case TFieldType::ftInteger: case TFieldType::ftWord:
    case TFieldType::ftFloat: case TFieldType::ftCurrency: case TFieldType::ftBCD:
    case TFieldType::ftAutoInc: case TFieldType::ftLargeint: case TFieldType::ftShortint:
        return true;
    default:
        return false;
    }
}

constexpr bool IsTextLobType(TFieldType type)
{
    switch (type) {
    case TFieldType::ftMemo: case TFieldType::ftFmtMemo: case TFieldType::ftOraClob:
    case TFieldType::ftWideMemo:
        return true;
    default:
        return false;
    }
}

constexpr bool IsByteLobType(TFieldType type)
{
    switch (type) {
    // ftVarBytes counts as a byte large object while ftBytes does not.
    case TFieldType::ftVarBytes: case TFieldType::ftBlob: case TFieldType::ftGraphic:
    case TFieldType::ftOraBlob:
        return true;
    default:
        return false;
    }
}

}  // namespace quillmar
