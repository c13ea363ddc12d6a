#include "engine/graphics/PropertyList.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine::plist {
namespace {

// Deeper than any sheet; a document nested further is refused rather than
// walked recursively without end.
constexpr int kMaxDepth = 64;

bool readValue(const tinyxml2::XMLElement* e, Value& out, int depth, std::string* error) {
    if (depth > kMaxDepth) {
        if (error) *error = "nested too deeply";
        return false;
    }
    const char* name = e->Name();
    const char* text = e->GetText();
    if (std::strcmp(name, "dict") == 0) {
        out.type = Value::Type::Dict;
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
        errno = 0;
        out.number = std::strtod(out.text.c_str(), &end);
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

}  // namespace

const Value* Value::find(const std::string& key) const {
    for (const auto& [k, v] : dict)
        if (k == key) return &v;
    return nullptr;
}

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
        case Type::String: return std::strtod(text.c_str(), nullptr);
        default: return 0.0;
    }
}

bool Value::asBool() const {
    switch (type) {
        case Type::Bool: return boolean;
        case Type::Integer:
        case Type::Real: return number != 0.0;
        case Type::String: return text == "true" || text == "YES" || text == "1";
        default: return false;
    }
}

bool parse(const std::vector<unsigned char>& bytes, Value& root, std::string* error) {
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
    const tinyxml2::XMLElement* value = top->FirstChildElement();
    if (!value) {
        if (error) *error = "empty <plist>";
        return false;
    }
    return readValue(value, root, 0, error);
}

bool parseNumbers(const std::string& text, size_t count, float* out) {
    size_t found = 0;
    const char* p = text.c_str();
    while (*p) {
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') {
            ++p;
            continue;
        }
        char* end = nullptr;
        float v = std::strtof(p, &end);
        if (end == p || found == count || !std::isfinite(v)) return false;
        out[found++] = v;
        p = end;
    }
    return found == count;
}

}  // namespace engine::plist
