/*
 * Serialises a TdwsJSONValue tree into compact JSON appended to a QString. WriteJSON walks the
 * tree with an explicit stack of open containers. It writes the brackets, commas and object keys
 * itself and hands each leaf to WriteScalar. Strings and keys go through WriteJSONString, which
 * appends runs of plain characters whole and sends each flagged character to AppendEscape.
 */
#include "json/JsonWriter.h"

#include "json/JsonValue.h"

#include <vector>

namespace quillmar {

namespace {

// Besides the characters JSON requires to be escaped, the slash and every code unit above 255 are
// escaped, so the output holds only Latin-1 characters.
bool NeedsEscape(char16_t c) { return c < 32 || c > 255 || c == u'"' || c == u'\\' || c == u'/'; }

void AppendEscape(char16_t c, QString& out)
{
    switch (c) {
    case u'"': out.append(u"\\\""); return;
    case u'\\': out.append(u"\\\\"); return;
    case u'/': out.append(u"\\/"); return;
    case u'\b': out.append(u"\\b"); return;
    case u'\t': out.append(u"\\t"); return;
    case u'\n': out.append(u"\\n"); return;
    case u'\f': out.append(u"\\f"); return;
    case u'\r': out.append(u"\\r"); return;
    default: {
        static constexpr char16_t hex[] = u"0123456789ABCDEF";
        const char16_t escape[6] = {u'\\', u'u', hex[(c >> 12) & 15], hex[(c >> 8) & 15], hex[(c >> 4) & 15], hex[c & 15]};
        out.append(QStringView(escape, 6));
    }
    }
}

void WriteScalar(const TdwsJSONValue& value, QString& out)
{
    // Only string values are quoted; any other non-container kind is appended as its own text.
    if (value.Kind() == TdwsJSONValueKind::String)
        WriteJSONString(value.AsStringView(), out);
    else
        out.append(value.AsStringView());
}

// A container being written and the index of its next child.
struct TOpenContainer {
    const TdwsJSONValue* container;
    int next;
};

}  // namespace

void WriteJSONString(QStringView text, QString& out)
{
    out.append(u'"');
    const char16_t* run = text.utf16();
    const char16_t* const end = run + text.size();
    for (const char16_t* p = run; p != end; ++p) {
        if (NeedsEscape(*p)) {
            out.append(QStringView(run, p));
            AppendEscape(*p, out);
            // The next plain run starts after the escaped character, so it can again be appended
            // in one piece.
            run = p + 1;
        }
    }
    out.append(QStringView(run, end));
    out.append(u'"');
}

// Iterative, so that a document nested deeper than the call stack could
// hold still writes.
void WriteJSON(const TdwsJSONValue& value, QString& out)
{
    std::vector<TOpenContainer> open;
    const TdwsJSONValue* current = &value;
    for (;;) {
        if (current) {
            switch (current->Kind()) {
            case TdwsJSONValueKind::Object:
                out.append(u'{');
                // A new container starts at child 0; if it has no children, the same pass closes
                // it at once, giving {} or [].
                open.push_back({current, 0});
                break;
            case TdwsJSONValueKind::Array:
                out.append(u'[');
                open.push_back({current, 0});
                break;
            default: WriteScalar(*current, out);
            }
        }
        if (open.empty())
            return;
        TOpenContainer& top = open.back();
        const bool isObject = top.container->Kind() == TdwsJSONValueKind::Object;
        if (top.next == top.container->ElementCount()) {
            out.append(isObject ? u'}' : u']');
            open.pop_back();
            // With current cleared, the next pass writes nothing and goes straight on to the
            // parent's next child or its closing bracket.
            current = nullptr;
            continue;
        }
        // For [1,{}], the array opens and 1 is written with no comma. Then a comma and the empty
        // object follow, then the closing bracket.
        if (top.next > 0)
            out.append(u',');
        if (isObject) {
            // This cast relies on a value of kind Object being a TdwsJSONObject; the key is
            // written escaped like any string.
            const TdwsJSONPair& pair = static_cast<const TdwsJSONObject*>(top.container)->Pairs()[static_cast<size_t>(top.next)];
            WriteJSONString(pair.Name(), out);
            out.append(u':');
            current = pair.Value();
        } else {
            current = top.container->Elements(top.next);
        }
        // The index advances before the child is written, so the child's own pushes sit above this
        // entry while the parent keeps its place.
        ++top.next;
    }
}

}  // namespace quillmar
