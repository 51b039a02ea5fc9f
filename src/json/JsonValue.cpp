#include "json/JsonValue.h"

#include "json/JsonDocument.h"
#include "json/JsonWriter.h"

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

int TdwsJSONObject::IndexOfName(QStringView name) const
{
    const std::uint32_t hash = TdwsJSONPair::HashOf(name);
    for (std::uint32_t i = 0; i < FCount; ++i) {
        if (FPairs[i].Hash() == hash && FPairs[i].Name() == name)
            return static_cast<int>(i);
    }
    return -1;
}

void TdwsJSONValue::operator delete(TdwsJSONValue* value, std::destroying_delete_t)
{
    VisitRoot(*value, [](const auto& root) {
        using TRoot = std::remove_cvref_t<decltype(root)>;
        auto* owned = const_cast<TRoot*>(&root);
        owned->~TRoot();
        ::operator delete(owned);
    });
}

int TdwsJSONValue::EndLine() const
{
    if (FParent)
        return 0;
    return VisitRoot(*this, [](const auto& root) { return root.FData.FEndLine; });
}

int TdwsJSONValue::ElementCount() const
{
    switch (FKind) {
    case TdwsJSONValueKind::Object: return static_cast<int>(AsObject(*this).Pairs().size());
    case TdwsJSONValueKind::Array: return static_cast<int>(AsArray(*this).ElementList().size());
    default: return 0;
    }
}

QString TdwsJSONValue::Names(int index) const
{
    if (index < 0 || index >= ElementCount())
        return QString();
    if (FKind == TdwsJSONValueKind::Object)
        return AsObject(*this).Pairs()[static_cast<size_t>(index)].Name().toString();
    return QString::number(index);
}

const TdwsJSONValue* TdwsJSONValue::Elements(int index) const
{
    if (index < 0 || index >= ElementCount())
        return nullptr;
    if (FKind == TdwsJSONValueKind::Object)
        return AsObject(*this).Pairs()[static_cast<size_t>(index)].Value();
    return AsArray(*this).ElementList()[static_cast<size_t>(index)];
}

const TdwsJSONValue* TdwsJSONValue::Items(QStringView name) const
{
    switch (FKind) {
    case TdwsJSONValueKind::Object: {
        const TdwsJSONObject& object = AsObject(*this);
        const int index = object.IndexOfName(name);
        return index < 0 ? nullptr : object.Pairs()[static_cast<size_t>(index)].Value();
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
    switch (FKind) {
    case TdwsJSONValueKind::Object:
    case TdwsJSONValueKind::Array:
    case TdwsJSONValueKind::Undefined: return QStringView();
    default: return static_cast<const TdwsJSONImmediate*>(this)->Text();
    }
}

QString TdwsJSONValue::AsString() const
{
    if (FKind == TdwsJSONValueKind::Object || FKind == TdwsJSONValueKind::Array)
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
