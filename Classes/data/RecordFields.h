#pragma once
// How the save records meet msgpack. A record lists its fields once, in wire
// order, as `template <class Self, class Visit> static void fields(Self&, Visit&&)`
// calling visit(name, field) for each; packing, converting and the dump tool
// all walk that list. Fields are int, float or std::vector<int>.
//
// The conversion rules are the save format's own, stricter than msgpack's
// converters:
// - the record must be an array; its first min(size, field count) elements
//   convert in order, later fields keep the values they had, extra elements
//   are ignored;
// - an int field takes a msgpack integer that fits a signed 32-bit int;
// - a float field takes a msgpack 32- or 64-bit float only (no integers);
// - a vector field takes an array of such integers, at its own length;
// - the first element that does not convert ends the conversion with a
//   FieldError: the fields before it keep their new values, it and the rest
//   keep theirs.
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <msgpack.hpp>

#include "data/RecordHook.h"

namespace recordfields {

// The element that did not convert. index is npos when the value was not an array.
struct FieldError : msgpack::type_error {
    static constexpr size_t npos = static_cast<size_t>(-1);
    FieldError(size_t index, const char* field, const char* expected)
        : index(index), field(field), expected(expected) {}
    size_t index;
    const char* field;
    const char* expected;
    std::string message() const;
};

// The msgpack form of a field, and its conversion (throws msgpack::type_error).
inline int toInt(const msgpack::object& o) {
    if (o.type == msgpack::type::POSITIVE_INTEGER && o.via.u64 <= static_cast<uint64_t>(INT_MAX))
        return static_cast<int>(o.via.u64);
    if (o.type == msgpack::type::NEGATIVE_INTEGER && o.via.i64 >= static_cast<int64_t>(INT_MIN))
        return static_cast<int>(o.via.i64);
    throw msgpack::type_error();
}

inline void convertField(const msgpack::object& o, int& field) { field = toInt(o); }

inline void convertField(const msgpack::object& o, float& field) {
    if (o.type != msgpack::type::FLOAT32 && o.type != msgpack::type::FLOAT64) throw msgpack::type_error();
    // Beyond float's range the cast is undefined: such a value becomes an infinity.
    const double d = o.via.f64;
    field = d > FLT_MAX ? HUGE_VALF : d < -FLT_MAX ? -HUGE_VALF : static_cast<float>(d);
}

inline void convertField(const msgpack::object& o, std::vector<int>& field) {
    if (o.type != msgpack::type::ARRAY) throw msgpack::type_error();
    std::vector<int> values;
    values.reserve(o.via.array.size);
    for (uint32_t i = 0; i < o.via.array.size; ++i) values.push_back(toInt(o.via.array.ptr[i]));
    field.swap(values);
}

template <class Stream>
void packField(Stream&, msgpack::packer<Stream>& packer, int value) {
    packer.pack(value);
}

template <class Stream>
void packField(Stream&, msgpack::packer<Stream>& packer, const std::vector<int>& values) {
    packer.pack(values);
}

template <class Stream>
void packField(Stream& out, msgpack::packer<Stream>&, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const char bytes[5] = {static_cast<char>(0xCA), static_cast<char>(bits >> 24), static_cast<char>(bits >> 16),
                           static_cast<char>(bits >> 8), static_cast<char>(bits)};
    out.write(bytes, sizeof bytes);
}

inline const char* expectedForm(const int&) { return "an integer"; }
inline const char* expectedForm(const float&) { return "a float"; }
inline const char* expectedForm(const std::vector<int>&) { return "an array of integers"; }

template <class Record>
size_t countFields(const Record& record) {
    size_t n = 0;
    Record::fields(record, [&](const char*, const auto&) { ++n; });
    return n;
}

// Writes the record's array to `out` (an msgpack::sbuffer or any stream with
// write(const char*, size_t)). Integers and arrays go through msgpack's packer,
// which picks the smallest integer form. Floats are always written as 32-bit
// floats: msgpack's packer would write a whole-number float such as 1.0 as an
// integer, which the save format does not take back as a float.
template <class Stream, class Record>
void packRecord(Stream& out, const Record& record) {
    msgpack::packer<Stream> packer(out);
    packer.pack_array(static_cast<uint32_t>(countFields(record)));
    Record::fields(record, [&](const char*, const auto& field) { packField(out, packer, field); });
}

template <class Object, class Record>
void convertRecord(const Object& o, Record& record) {
    if (o.type != msgpack::type::ARRAY) throw FieldError(FieldError::npos, "", "an array");
    size_t index = 0;
    Record::fields(record, [&](const char* name, auto& field) {
        if (index >= o.via.array.size) return;  // a short array: the rest keep their values
        try {
            convertField(o.via.array.ptr[index], field);
        } catch (const msgpack::type_error&) {
            throw FieldError(index, name, expectedForm(field));
        }
        ++index;
    });
}

}  // namespace recordfields
