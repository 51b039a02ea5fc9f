/*
 * Answers the read queries of parsed values and lays out containers in memory. Every query reads
 * the kind from the 32-bit header and casts to the matching class, so each cast depends on that
 * check coming first. Object lookups hash the name once and scan the names kept in the object's
 * shared shape. WriteContainer builds an object or array at a given address, with child references
 * as pointers or as 32-bit distances. Deleting a value frees its document only when it is a root.
 */
#include "json/JsonValue.h"

#include "json/JsonDocument.h"
#include "json/JsonWriter.h"

#include <cstddef>

namespace quillmar {

namespace {

// Unchecked casts: callers must have tested Kind() first.
const TdwsJSONObject& AsObject(const TdwsJSONValue& value) { return static_cast<const TdwsJSONObject&>(value); }
const TdwsJSONArray& AsArray(const TdwsJSONValue& value) { return static_cast<const TdwsJSONArray&>(value); }

// A non-negative decimal index, or -1 for anything else.
qsizetype ParseIndex(QStringView text)
{
    // Nine digits keep the result below 1,000,000,000, so the later cast to int cannot overflow;
    // leading zeros pass, so "007" gives 7.
    if (text.isEmpty() || text.size() > 9)
        return -1;
    qsizetype index = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return -1;
        index = index * 10 + (c.unicode() - u'0');
    }
    return index;
}

}  // namespace

QString KindName(TdwsJSONValueKind kind)
{
    switch (kind) {
    case TdwsJSONValueKind::Undefined: return QStringLiteral("Undefined");
    case TdwsJSONValueKind::Null: return QStringLiteral("Null");
    case TdwsJSONValueKind::Object: return QStringLiteral("Object");
    case TdwsJSONValueKind::Array: return QStringLiteral("Array");
    case TdwsJSONValueKind::String: return QStringLiteral("String");
    case TdwsJSONValueKind::Number: return QStringLiteral("Number");
    case TdwsJSONValueKind::Boolean: return QStringLiteral("Boolean");
    }
    return QString();
}

namespace {

constexpr std::uint32_t WordHeader(TdwsJSONValueKind kind, std::uint32_t length)
{
    // The kind sits in the low bits and the length from bit 8 up, e.g. Null (1) with length 4
    // gives 1 | 4 << 8 = 0x401.
    return static_cast<std::uint32_t>(kind) | length << 8;
}

}  // namespace

const TdwsJSONSharedWord TdwsJSONNodeLayout::SHARED_WORDS[3] = {
    {TdwsJSONImmediate(WordHeader(TdwsJSONValueKind::Null, 4)), u"null"},
    {TdwsJSONImmediate(WordHeader(TdwsJSONValueKind::Boolean, 5)), u"false"},
    {TdwsJSONImmediate(WordHeader(TdwsJSONValueKind::Boolean, 4)), u"true"},
};
// TdwsJSONImmediate::Text() reads characters directly after the header, so the shared texts must
// start exactly there.
static_assert(offsetof(TdwsJSONSharedWord, text) == sizeof(TdwsJSONValue));

TdwsJSONValue* TdwsJSONNodeLayout::WriteContainer(void* memory, const TdwsJSONShape* shape,
                                                  std::span<const TdwsJSONValue* const> children, bool wide,
                                                  bool root, bool isObject)
{
    const TdwsJSONValueKind kind = isObject ? TdwsJSONValueKind::Object : TdwsJSONValueKind::Array;
    const std::uint32_t header = static_cast<std::uint32_t>(kind) | (root ? TdwsJSONValue::ROOT_FLAG : 0) |
                                 (wide ? TdwsJSONValue::WIDE_FLAG : 0);
    auto* bytes = static_cast<unsigned char*>(memory);
    TdwsJSONValue* container;
    if (isObject) {
        auto* object = new (memory) TdwsJSONObject();
        object->FHeader = header;
        object->FCount = static_cast<std::uint32_t>(children.size());
        // An object's shape pointer follows its 4-byte header and 4-byte count, at byte 8.
        std::memcpy(bytes + 8, &shape, sizeof shape);
        container = object;
    } else {
        auto* array = new (memory) TdwsJSONArray();
        array->FHeader = header;
        array->FCount = static_cast<std::uint32_t>(children.size());
        container = array;
    }
    unsigned char* references = bytes + HeadSize(isObject);
    // Wide containers copy the child pointers as they are, with no shared-word check.
    if (wide) {
        if (!children.empty())
            std::memcpy(references, children.data(), children.size_bytes());
        return container;
    }
    for (const TdwsJSONValue* child : children) {
        const int shared = SharedReference(child);
        // A non-negative SharedReference result is stored unchanged; otherwise the reference is
        // the container's address minus the child's, so children must lie before the container.
        const std::uint32_t reference = shared >= 0 ? static_cast<std::uint32_t>(shared)
                                                    : static_cast<std::uint32_t>(bytes - reinterpret_cast<const unsigned char*>(child));
        std::memcpy(references, &reference, sizeof reference);
        references += sizeof reference;
    }
    return container;
}

int TdwsJSONObject::IndexOfName(QStringView name) const
{
    // An object with no members has no shape to read names from.
    if (FCount == 0)
        return -1;
    // The hash is computed once; names are compared as text only when their stored hash matches,
    // and the first match wins since names are unique.
    const std::uint32_t hash = TdwsJSONPair::HashOf(name);
    const std::span<const TdwsJSONName* const> names = TdwsJSONNodeLayout::ShapeOf(*this)->NameList();
    for (std::uint32_t i = 0; i < FCount; ++i) {
        if (names[i]->Hash() == hash && names[i]->Text() == name)
            return static_cast<int>(i);
    }
    return -1;
}

void TdwsJSONValue::operator delete(TdwsJSONValue* value, std::destroying_delete_t)
{
    // Only roots are ever owned; every other value goes with its document.
    if (!value->IsRoot())
        return;
    // The root lies in its own document's storage: that goes last.
    TdwsJSONRootData* data = TdwsJSONRoots::RootDataMemory(*value);
    // The arena is moved into a local so it outlives the root data's destructor, and the memory
    // holding both is freed only when the local goes out of scope.
    const TdwsJSONArena storage(std::move(data->FArena));
    data->~TdwsJSONRootData();
}

int TdwsJSONValue::EndLine() const
{
    // Only a root carries root data, so every other value answers 0.
    return IsRoot() ? TdwsJSONRoots::RootData(*this).FEndLine : 0;
}

int TdwsJSONValue::ElementCount() const
{
    switch (Kind()) {
    case TdwsJSONValueKind::Object: return static_cast<int>(AsObject(*this).Count());
    case TdwsJSONValueKind::Array: return static_cast<int>(AsArray(*this).Count());
    default: return 0;
    }
}

QString TdwsJSONValue::Names(int index) const
{
    // Scalars have ElementCount() 0, so every index gives an empty text.
    if (index < 0 || index >= ElementCount())
        return QString();
    if (Kind() == TdwsJSONValueKind::Object)
        return AsObject(*this).Child(index).Name().toString();
    // Array index 2 gives "2".
    return QString::number(index);
}

const TdwsJSONValue* TdwsJSONValue::Elements(int index) const
{
    if (index < 0 || index >= ElementCount())
        return nullptr;
    if (Kind() == TdwsJSONValueKind::Object)
        return AsObject(*this).ValueAt(index);
    return AsArray(*this).Child(index);
}

const TdwsJSONValue* TdwsJSONValue::Items(QStringView name) const
{
    switch (Kind()) {
    case TdwsJSONValueKind::Object: {
        const TdwsJSONObject& object = AsObject(*this);
        const int index = object.IndexOfName(name);
        return index < 0 ? nullptr : object.ValueAt(index);
    }
    case TdwsJSONValueKind::Array: {
        const qsizetype index = ParseIndex(name);
        // Any text with a non-digit, or an index past the end, gives nullptr.
        return index < 0 ? nullptr : Elements(static_cast<int>(index));
    }
    default: return nullptr;
    }
}

QStringView TdwsJSONValue::AsStringView() const
{
    switch (Kind()) {
    case TdwsJSONValueKind::Object:
    case TdwsJSONValueKind::Array:
    case TdwsJSONValueKind::Undefined: return QStringView();
    // Any kind not listed above is read as an immediate holding its characters.
    default: return static_cast<const TdwsJSONImmediate*>(this)->Text();
    }
}

QString TdwsJSONValue::AsString() const
{
    // Containers have no stored text, so WriteJSON produces it each time.
    if (Kind() == TdwsJSONValueKind::Object || Kind() == TdwsJSONValueKind::Array)
        return ToString();
    return AsStringView().toString();
}

QString TdwsJSONValue::ToString() const
{
    QString text;
    WriteJSON(*this, text);
    return text;
}

}  // namespace quillmar
