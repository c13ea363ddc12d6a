/*
 * Turns property list bytes into a Value tree by two routes that must agree. parse first runs
 * PlainScan, one forward pass over the raw bytes; when that gives up at any point, parseAsXml
 * starts again from an empty root, builds a tinyxml2 document and walks it with readValue. Error
 * texts come from the second route alone. A change to what one route accepts, or to how it fills a
 * Value, has to be matched in the other. The Value readers convert leaves on demand, and
 * parseNumbers works separately on the geometry strings found in them.
 */
#include "engine/graphics/PropertyList.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace engine::plist {
namespace {

// Deeper than any sheet; a document nested further is refused rather than
// walked recursively without end.
constexpr int kMaxDepth = 64;

// Fills `out` from one element and calls itself for the children of dict and array, passing depth
// + 1. `out` must arrive fresh, since children are appended to it. After a failure it may be
// partly filled, and `error` holds the innermost reason because the callers return without
// overwriting it.
bool readValue(const tinyxml2::XMLElement* e, Value& out, int depth, std::string* error) {
    if (depth > kMaxDepth) {
        if (error) *error = "nested too deeply";
        return false;
    }
    const char* name = e->Name();
    // Null for an element without text, such as <string/>, hence the fallbacks to an empty string
    // below.
    const char* text = e->GetText();
    if (std::strcmp(name, "dict") == 0) {
        out.type = Value::Type::Dict;
        // Keys and values are sibling elements, so each turn consumes two: k is the key, v its
        // value. Setting k to v at the end lets the loop's own step land on the next key.
        for (const tinyxml2::XMLElement* k = e->FirstChildElement(); k; k = k->NextSiblingElement()) {
            if (std::strcmp(k->Name(), "key") != 0) {
                if (error) *error = std::string("expected <key> in <dict>, found <") + k->Name() + ">";
                return false;
            }
            const tinyxml2::XMLElement* v = k->NextSiblingElement();
            if (!v) {
                if (error) *error = std::string("key without a value: ") + (k->GetText() ? k->GetText() : "");
                return false;
            }
            Value value;
            if (!readValue(v, value, depth + 1, error)) return false;
            // A repeated key is appended again rather than replaced; Value::find then returns the
            // first one.
            out.dict.emplace_back(k->GetText() ? k->GetText() : "", std::move(value));
            k = v;
        }
    } else if (std::strcmp(name, "array") == 0) {
        out.type = Value::Type::Array;
        for (const tinyxml2::XMLElement* v = e->FirstChildElement(); v; v = v->NextSiblingElement()) {
            Value value;
            if (!readValue(v, value, depth + 1, error)) return false;
            out.array.push_back(std::move(value));
        }
    } else if (std::strcmp(name, "string") == 0) {
        out.type = Value::Type::String;
        out.text = text ? text : "";
    } else if (std::strcmp(name, "integer") == 0 || std::strcmp(name, "real") == 0) {
        out.type = name[0] == 'i' ? Value::Type::Integer : Value::Type::Real;
        out.text = text ? text : "";
        char* end = nullptr;
        // strtod sets errno on a range error but does not clear it on success, so an old ERANGE
        // would fail a good number.
        errno = 0;
        out.number = std::strtod(out.text.c_str(), &end);
        // Each test catches something the others miss. Empty text converts nothing yet leaves end
        // at the terminator; "1e999" sets ERANGE; "12px" stops with end at 'p'; "inf" and "nan"
        // convert fully and fail only isfinite.
        if (out.text.empty() || errno == ERANGE || (end && *end != '\0') || !std::isfinite(out.number)) {
            if (error) *error = "bad number: " + out.text;
            return false;
        }
    } else if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        out.type = Value::Type::Bool;
        out.boolean = name[0] == 't';
    } else if (std::strcmp(name, "data") == 0 || std::strcmp(name, "date") == 0) {
        out.type = std::strcmp(name, "data") == 0 ? Value::Type::Data : Value::Type::Date;
        out.text = text ? text : "";
    } else {
        if (error) *error = std::string("unknown element <") + name + ">";
        return false;
    }
    return true;
}

// The direct scan of a document in the plain form. It accepts only what
// it reads exactly as the XML parser and readValue together would, and
// gives up (returns false) at anything else, so that the XML parser decides.
class PlainScan {
public:
    PlainScan(const char* p, const char* end) : _p(p), _end(end) {}

    // Reads, in order, an optional <? ?> declaration, an optional DOCTYPE, <plist ...>, exactly
    // one value and </plist>. Anything but blanks after that makes the result false. `root` may
    // hold a partial tree then.
    bool document(Value& root) {
        // Bytes that need the XML parser's rules anywhere: entities, line
        // ends, NULs, form feeds and vertical tabs.
        for (const char c : {'&', '\r', '\0', '\f', '\v'})
            if (std::memchr(_p, c, static_cast<size_t>(_end - _p))) return false;
        if (_end - _p >= 3 && static_cast<unsigned char>(_p[0]) == 0xEF) return false;  // a byte-order mark
        blanks();
        if (starts("<?")) {
            const char* close = find("?>");
            if (!close) return false;
            _p = close + 2;
            blanks();
        }
        if (starts("<!DOCTYPE")) {
            for (_p += 9; _p < _end && *_p != '>'; ++_p)
                if (*_p == '[' || *_p == '<') return false;
            // The loop ends either on '>' or at the end of input; only the first may be stepped
            // over.
            if (_p == _end) return false;
            ++_p;
            blanks();
        }
        // starts() only looks, so attributes() still finds _p on "<plist". A longer name such as
        // "<plistx>" passes starts() but fails there, for lack of a blank before the 'x'.
        if (!starts("<plist") || !attributes()) return false;
        blanks();
        if (!element(root, 0)) return false;
        blanks();
        if (!starts("</plist>")) return false;
        _p += 8;
        blanks();
        return _p == _end;
    }

private:
    static bool blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
    // The jumps of eight are only for speed; the single steps give the same result. Ten spaces
    // take one jump and two steps.
    void blanks() {
        for (;;) {
            while (_end - _p >= 8 && std::memcmp(_p, "        ", 8) == 0) _p += 8;  // an indent
            if (_p == _end || !blank(*_p)) return;
            ++_p;
        }
    }
    // Tests without moving _p, and compares only when enough bytes remain, so it cannot read past
    // _end. find() below leaves _p alone as well.
    bool starts(const char* s) const {
        const size_t n = std::strlen(s);
        return static_cast<size_t>(_end - _p) >= n && std::memcmp(_p, s, n) == 0;
    }
    const char* find(const char* s) const {
        const size_t n = std::strlen(s);
        for (const char* q = _p; static_cast<size_t>(_end - q) >= n; ++q)
            if (std::memcmp(q, s, n) == 0) return q;
        return nullptr;
    }
    static bool nameChar(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' ||
               c == '.' || c == '-';
    }

    // After "<plist": name="value" pairs, distinct names, then ">".
    bool attributes() {
        _p += 6;
        // Each name is stored between bars, which nameChar does not admit. A search for "|id|"
        // therefore misses "|idx|", and only a whole name counts as a duplicate.
        std::string names;
        for (;;) {
            const char* before = _p;
            blanks();
            if (_p < _end && *_p == '>') {
                ++_p;
                return true;
            }
            if (_p == before) return false;  // no blank before a name
            const char* name = _p;
            if (_p == _end || !((*_p >= 'a' && *_p <= 'z') || (*_p >= 'A' && *_p <= 'Z') || *_p == '_')) return false;
            while (_p < _end && nameChar(*_p)) ++_p;
            const std::string n(name, _p);
            if (names.find("|" + n + "|") != std::string::npos) return false;
            names += "|" + n + "|";
            // Single quotes, or blanks around '=', are left to the XML parser.
            if (_p == _end || *_p != '=' || _p + 1 == _end || _p[1] != '"') return false;
            _p += 2;
            while (_p < _end && *_p != '"') {
                if (*_p == '<') return false;
                ++_p;
            }
            if (_p == _end) return false;
            ++_p;
        }
    }

    enum class Tag { Dict, Array, Key, String, Integer, Real, True, False, Data, Date, Other };
    // After "<": the tag's name, and whether it closes itself ("<x/>").
    bool openTag(Tag& tag, bool& empty) {
        // The caller has already stepped over '<'. An end tag or a comment gives an empty name
        // here, so it ends as Other and fails.
        const char* name = _p;
        while (_p < _end && *_p >= 'a' && *_p <= 'z') ++_p;
        const std::string_view n(name, static_cast<size_t>(_p - name));
        tag = Tag::Other;
        switch (n.size()) {  // the common ones first
            case 3: tag = n == "key" ? Tag::Key : Tag::Other; break;
            case 6: tag = n == "string" ? Tag::String : Tag::Other; break;
            case 4:
                tag = n == "dict"   ? Tag::Dict
                      : n == "true" ? Tag::True
                      : n == "real" ? Tag::Real
                      : n == "data" ? Tag::Data
                      : n == "date" ? Tag::Date
                                    : Tag::Other;
                break;
            case 5: tag = n == "false" ? Tag::False : n == "array" ? Tag::Array : Tag::Other; break;
            case 7: tag = n == "integer" ? Tag::Integer : Tag::Other; break;
            default: break;
        }
        if (tag == Tag::Other) return false;
        // A view into the input, not a copy. The next openTag overwrites it, so a caller that
        // reads children has to save it first.
        _name = n;
        blanks();
        empty = starts("/>");
        if (empty) {
            _p += 2;
            return true;
        }
        // A tag with attributes stops here, since after the blanks only "/>" or '>' is accepted.
        if (_p == _end || *_p != '>') return false;
        ++_p;
        return true;
    }
    // Moves _p only on a match, so the container loops can use it as a probe before each child.
    // The 3 counts "</" and ">": "</dict>" needs 4 + 3 = 7 bytes.
    bool closeTag(std::string_view name) {
        if (_end - _p < static_cast<long>(name.size()) + 3 || _p[0] != '<' || _p[1] != '/' ||
            std::memcmp(_p + 2, name.data(), name.size()) != 0 || _p[2 + name.size()] != '>')
            return false;
        _p += name.size() + 3;
        return true;
    }
    // The text of a leaf up to its end tag: no markup, no blanks at either
    // end and no line breaks or tabs in it.
    bool text(std::string_view name, std::string& out) {
        const char* from = _p;
        const void* lt = std::memchr(_p, '<', static_cast<size_t>(_end - _p));
        // Without a '<' the text runs to _end, and closeTag then fails.
        _p = lt ? static_cast<const char*>(lt) : _end;
        const size_t length = static_cast<size_t>(_p - from);
        if (std::memchr(from, '\n', length) || std::memchr(from, '\t', length)) return false;
        // The _p > from test keeps the two character reads inside the text. An empty text, as in
        // <string></string>, passes.
        if (_p > from && (from[0] == ' ' || _p[-1] == ' ')) return false;
        out.assign(from, _p);
        return closeTag(name);
    }

    // After blanks: one value element at `depth`.
    bool element(Value& out, int depth) {
        // The counterpart of readValue, with the same depth limit. A false result abandons the
        // whole scan, so neither _p nor `out` is restored on the way out.
        if (depth > kMaxDepth || _p == _end || *_p != '<') return false;
        ++_p;
        Tag tag;
        bool empty;
        if (!openTag(tag, empty)) return false;
        // Saved because reading the children replaces _name, and the end tag must match this
        // element.
        const std::string_view name = _name;
        switch (tag) {
            case Tag::Dict:
                out.type = Value::Type::Dict;
                if (empty) return true;
                out.dict.reserve(6);  // a sheet's frame holds five or six
                for (;;) {
                    blanks();
                    if (closeTag(name)) return true;
                    if (_p == _end || *_p != '<') return false;
                    ++_p;
                    Tag keyTag;
                    bool emptyKey;
                    if (!openTag(keyTag, emptyKey) || keyTag != Tag::Key) return false;
                    std::string key;
                    if (!emptyKey && !text("key", key)) return false;
                    blanks();
                    // The entry goes in first and its value is read in place, which avoids moving
                    // a finished subtree. The reference stays valid because the recursion grows
                    // only containers inside that value.
                    out.dict.emplace_back(std::move(key), Value());
                    if (!element(out.dict.back().second, depth + 1)) return false;
                }
            case Tag::Array:
                out.type = Value::Type::Array;
                if (empty) return true;
                for (;;) {
                    blanks();
                    if (closeTag(name)) return true;
                    out.array.emplace_back();
                    if (!element(out.array.back(), depth + 1)) return false;
                }
            case Tag::True:
            case Tag::False:
                out.type = Value::Type::Bool;
                out.boolean = tag == Tag::True;
                // Even a single blank between the tags makes this false and leaves the document to
                // the XML parser.
                return empty || closeTag(name);
            case Tag::String:
            case Tag::Data:
            case Tag::Date:
                out.type = tag == Tag::String ? Value::Type::String : tag == Tag::Data ? Value::Type::Data : Value::Type::Date;
                return empty || text(name, out.text);
            case Tag::Integer:
            case Tag::Real: {
                out.type = tag == Tag::Integer ? Value::Type::Integer : Value::Type::Real;
                // A number without text is refused here so that readValue can report it as a bad
                // number.
                if (empty || !text(name, out.text) || out.text.empty()) return false;
                char* end = nullptr;
                errno = 0;
                out.number = std::strtod(out.text.c_str(), &end);
                return errno != ERANGE && end && *end == '\0' && std::isfinite(out.number);
            }
            case Tag::Key:
            case Tag::Other: return false;
        }
        return false;
    }

    const char* _p;
    const char* _end;
    std::string_view _name;
};

}  // namespace

// A linear search in document order, so the first of several equal keys wins. The pointer refers
// into `dict` and does not outlive a change to it.
const Value* Value::find(std::string_view key) const {
    for (const auto& [k, v] : dict)
        if (k == key) return &v;
    return nullptr;
}

// A parsed number comes back as it was written, so "1.50" stays "1.50". Parsed arrays and
// dictionaries leave `text` empty and give "".
std::string Value::asString() const {
    switch (type) {
        case Type::Bool: return boolean ? "true" : "false";
        default: return text;
    }
}

double Value::asNumber() const {
    switch (type) {
        case Type::Integer:
        case Type::Real: return number;
        case Type::Bool: return boolean ? 1.0 : 0.0;
        // Reads the leading number and ignores the rest: "12px" gives 12, "abc" gives 0.
        case Type::String: return std::strtod(text.c_str(), nullptr);
        default: return 0.0;
    }
}

bool Value::asBool() const {
    switch (type) {
        case Type::Bool: return boolean;
        case Type::Integer:
        case Type::Real: return number != 0.0;
        // The comparison is exact, so "yes" and "True" read as false.
        case Type::String: return text == "true" || text == "YES" || text == "1";
        default: return false;
    }
}

// `error` is written only by the XML route, and a scan that gives up leaves no trace because
// parseAsXml resets `root`.
bool parse(const std::vector<unsigned char>& bytes, Value& root, std::string* error) {
    root = Value();
    const char* begin = reinterpret_cast<const char*>(bytes.data());
    if (!bytes.empty() && PlainScan(begin, begin + bytes.size()).document(root)) return true;
    return parseAsXml(bytes, root, error);
}

bool parseAsXml(const std::vector<unsigned char>& bytes, Value& root, std::string* error) {
    root = Value();
    if (bytes.empty()) {
        if (error) *error = "empty file";
        return false;
    }
    tinyxml2::XMLDocument doc;
    if (doc.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size()) != tinyxml2::XML_SUCCESS) {
        if (error) *error = std::string("not well-formed XML: ") + (doc.ErrorStr() ? doc.ErrorStr() : "");
        return false;
    }
    const tinyxml2::XMLElement* top = doc.RootElement();
    if (!top || std::strcmp(top->Name(), "plist") != 0) {
        if (error) *error = "no <plist> root element";
        return false;
    }
    // Only the first child element is read. The scan gives up on a second one, so such documents
    // reach this point and have the rest ignored.
    const tinyxml2::XMLElement* value = top->FirstChildElement();
    if (!value) {
        if (error) *error = "empty <plist>";
        return false;
    }
    return readValue(value, root, 0, error);
}

namespace {
bool separator(char c) { return c == '{' || c == '}' || c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
}  // namespace

// Braces and commas are plain separators and their nesting is not checked: "{{1,2},{3,4}}" with
// count 4 gives 1, 2, 3, 4. `out` needs room for `count` floats and may be partly written when the
// result is false.
bool parseNumbers(const std::string& text, size_t count, float* out) {
    size_t found = 0;
    const char* p = text.c_str();
    while (*p) {
        if (separator(*p)) {
            ++p;
            continue;
        }
        // A whole number of up to seven digits (what sheets hold) is the
        // float strtof would give; anything else is strtof's to read.
        const char* q = p + (*p == '-');
        long whole = 0;
        int digits = 0;
        // Stopping at eight digits keeps `whole` within a 32-bit long and still tells a number of
        // seven digits from a longer one. For "-12," q starts at '1' and stops at ',' with whole
        // 12 and digits 2; "1.5" stops at '.' and goes to strtof.
        for (; *q >= '0' && *q <= '9' && digits < 8; ++q, ++digits) whole = whole * 10 + (*q - '0');
        char* end = nullptr;
        float v;
        if (digits >= 1 && digits <= 7 && (*q == '\0' || separator(*q))) {
            // Seven digits reach at most 9999999, below 2^24, so the float is exact. Negating
            // after the conversion keeps "-0" as negative zero, as strtof does.
            v = *p == '-' ? -static_cast<float>(whole) : static_cast<float>(whole);
            end = const_cast<char*>(q);
        } else {
            v = std::strtof(p, &end);
        }
        // Junk after a number is caught one turn later: "3x" yields 3, then strtof reads nothing
        // at 'x' and end equals p. Testing `found` before the store keeps a surplus number from
        // being written past `out`.
        if (end == p || found == count || !std::isfinite(v)) return false;
        out[found++] = v;
        p = end;
    }
    return found == count;
}

}  // namespace engine::plist
