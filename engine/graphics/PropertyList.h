#pragma once
// XML property lists (the format sprite-sheet packers write), read with
// tinyxml2 into a small value tree. Dictionaries keep their document order.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::plist {

struct Value {
    enum class Type { None, String, Integer, Real, Bool, Array, Dict, Data, Date };

    Type type = Type::None;
    std::string text;   // string, data and date contents
    double number = 0;  // integer and real
    bool boolean = false;
    std::vector<Value> array;
    std::vector<std::pair<std::string, Value>> dict;

    // The entry of a dictionary, or null (also when this is no dictionary).
    const Value* find(std::string_view key) const;
    bool isDict() const { return type == Type::Dict; }
    // Lenient readers, for values that packers write as either kind.
    std::string asString() const;
    double asNumber() const;
    bool asBool() const;

    // The same tree: a number that is not a number equals another such.
    bool operator==(const Value& o) const {
        return type == o.type && text == o.text && (number == o.number || (number != number && o.number != o.number)) &&
               boolean == o.boolean && array == o.array && dict == o.dict;
    }
    bool operator!=(const Value& o) const { return !(*this == o); }
};

// Parses a whole document. On failure returns false and says why.
//
// Documents in the plain form sheet packers write (no entities, comments,
// CDATA or carriage returns, no blanks around a text, known elements only)
// are read by a direct scan; anything else goes to the XML parser, which
// gives every document the same tree (or the same fault) as it would alone.
bool parse(const std::vector<unsigned char>& bytes, Value& root, std::string* error);
// The XML parser's reading of a document, for any document.
bool parseAsXml(const std::vector<unsigned char>& bytes, Value& root, std::string* error);

// The numbers of a packer's geometry string, "{{x,y},{w,h}}" or "{w,h}", in
// order; false unless it holds exactly `count` numbers.
bool parseNumbers(const std::string& text, size_t count, float* out);

}  // namespace engine::plist
