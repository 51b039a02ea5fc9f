#include "json/JsonValue.h"

#include "json/JsonDocument.h"
#include "json/JsonWriter.h"

#include <cstddef>

namespace quillmar {

namespace {

const TdwsJSONObject& AsObject(const TdwsJSONValue& value) { return static_cast<const TdwsJSONObject&>(value); }
const TdwsJSONArray& AsArray(const TdwsJSONValue& value) { return static_cast<const TdwsJSONArray&>(value); }

// A non-negative decimal index, or -1 for anything else.
qsizetype ParseIndex(QStringView text)
{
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

// The words true, false and null are the same in every document: each is
// stored once, shared by every value that spells it.
struct TdwsJSONSharedWord {
    TdwsJSONImmediate value;
    char16_t text[6];
};

namespace {

constexpr std::uint32_t WordHeader(TdwsJSONValueKind kind, std::uint32_t length)
{
    return static_cast<std::uint32_t>(kind) | length << 8;
}

}  // namespace

const TdwsJSONValue* TdwsJSONNodeLayout::SharedWord(std::uint32_t reference)
{
    static const TdwsJSONSharedWord words[] = {
        {TdwsJSONImmediate(WordHeader(TdwsJSONValueKind::Null, 4)), u"null"},
        {TdwsJSONImmediate(WordHeader(TdwsJSONValueKind::Boolean, 5)), u"false"},
        {TdwsJSONImmediate(WordHeader(TdwsJSONValueKind::Boolean, 4)), u"true"},
    };
    static_assert(offsetof(TdwsJSONSharedWord, text) == sizeof(TdwsJSONValue));
    return &words[reference].value;
}

void* TdwsJSONNodeLayout::AllocateRoot(std::size_t size)
{
    auto* memory = static_cast<unsigned char*>(::operator new(ROOT_PREFIX + size));
    new (memory) TdwsJSONRootData();
    return memory + ROOT_PREFIX;
}

char16_t* TdwsJSONNodeLayout::StartScalar(void* memory, TdwsJSONValueKind kind, std::size_t capacity, bool root)
{
    std::uint32_t header = static_cast<std::uint32_t>(kind) | (root ? TdwsJSONValue::ROOT_FLAG : 0);
    auto* bytes = static_cast<unsigned char*>(memory) + sizeof(TdwsJSONValue);
    if (capacity > MAX_SHORT_LENGTH) {
        header |= TdwsJSONValue::LONG_FLAG;
        bytes += sizeof(std::uint32_t);
    }
    new (memory) TdwsJSONImmediate(header);
    return reinterpret_cast<char16_t*>(bytes);
}

std::size_t TdwsJSONNodeLayout::SetScalarLength(TdwsJSONValue* scalar, std::size_t length)
{
    const auto length32 = static_cast<std::uint32_t>(length);
    if (scalar->FHeader & TdwsJSONValue::LONG_FLAG) {
        std::memcpy(reinterpret_cast<unsigned char*>(scalar) + sizeof(TdwsJSONValue), &length32, sizeof length32);
        return sizeof(TdwsJSONValue) + sizeof length32 + sizeof(char16_t) * length;
    }
    scalar->FHeader = (scalar->FHeader & ((1u << TdwsJSONValue::LENGTH_SHIFT) - 1)) | length32 << TdwsJSONValue::LENGTH_SHIFT;
    return sizeof(TdwsJSONValue) + sizeof(char16_t) * length;
}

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
        std::memcpy(bytes + 8, &shape, sizeof shape);
        container = object;
    } else {
        auto* array = new (memory) TdwsJSONArray();
        array->FHeader = header;
        array->FCount = static_cast<std::uint32_t>(children.size());
        container = array;
    }
    unsigned char* references = bytes + HeadSize(isObject);
    if (wide) {
        std::memcpy(references, children.data(), children.size_bytes());
        return container;
    }
    for (const TdwsJSONValue* child : children) {
        std::uint32_t reference;
        if (child == SharedWord(NULL_REFERENCE))
            reference = NULL_REFERENCE;
        else if (child == SharedWord(FALSE_REFERENCE))
            reference = FALSE_REFERENCE;
        else if (child == SharedWord(TRUE_REFERENCE))
            reference = TRUE_REFERENCE;
        else
            reference = static_cast<std::uint32_t>(bytes - reinterpret_cast<const unsigned char*>(child));
        std::memcpy(references, &reference, sizeof reference);
        references += sizeof reference;
    }
    return container;
}

QStringView TdwsJSONPair::Name() const
{
    return FName->Text();
}

std::uint32_t TdwsJSONPair::Hash() const
{
    return FName->Hash();
}

const TdwsJSONValue* TdwsJSONObject::ValueAt(int index) const
{
    return TdwsJSONNodeLayout::Child(*this, TdwsJSONNodeLayout::HeadSize(true), index);
}

TdwsJSONPair TdwsJSONObject::Child(int index) const
{
    return TdwsJSONPair(TdwsJSONNodeLayout::ShapeOf(*this)->NameList()[static_cast<size_t>(index)], ValueAt(index));
}

const TdwsJSONValue* TdwsJSONArray::Child(int index) const
{
    return TdwsJSONNodeLayout::Child(*this, TdwsJSONNodeLayout::HeadSize(false), index);
}

int TdwsJSONObject::IndexOfName(QStringView name) const
{
    if (FCount == 0)
        return -1;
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
    TdwsJSONNodeLayout::RootData(*value).~TdwsJSONRootData();
    ::operator delete(reinterpret_cast<unsigned char*>(value) - TdwsJSONNodeLayout::ROOT_PREFIX);
}

int TdwsJSONValue::EndLine() const
{
    return IsRoot() ? TdwsJSONNodeLayout::RootData(*this).FEndLine : 0;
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
    if (index < 0 || index >= ElementCount())
        return QString();
    if (Kind() == TdwsJSONValueKind::Object)
        return AsObject(*this).Child(index).Name().toString();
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
    default: return static_cast<const TdwsJSONImmediate*>(this)->Text();
    }
}

QString TdwsJSONValue::AsString() const
{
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
