#pragma once
// Packs a save record (DataPlayer or DataSystem) into msgpack and writes it
// through FileDispatcher, and reads it back. One object is made on the stack
// for each load or save.
#include <memory>
#include <string>
#include <vector>

#include <msgpack.hpp>

#include "engine/core/Timeline.h"

#include "data/FileDispatcher.h"
#include "data/RecordFields.h"
#include "data/SaveFile.h"

namespace recordfields {
// Parses the first msgpack value of the bytes (later bytes are ignored) within
// limits that no save record comes near. Throws on bytes that are not one
// complete, well-formed value, or that exceed the limits.
msgpack::object_handle parseSaveValue(const void* data, size_t length);
}  // namespace recordfields

template <class T>
class MessagepackUtil {
public:
    virtual ~MessagepackUtil() {}

    // Reads the file at the full path into the record. False when it was not
    // read or did not convert whole (fields before a faulty element are still
    // converted); a file that was read but did not convert is kept aside.
    bool Load(const char* path, T& record) {
        if (!path) return false;
        unsigned int length = 0;
        std::unique_ptr<char[]> data(FileDispatcher::getInstance()->Load(path, length));
        if (!data) return false;
        std::string why;
        bool ok = Unpack(data.get(), length, record, &why);
        if (!ok) savefile::setDamagedFileAside(path, "its record cannot be read: " + why);
        return ok;
    }

    // Packs the record and writes it; false when packing or writing failed.
    bool Save(const T& record, const char* path) {
        msgpack::sbuffer buffer(8192);
        if (!Pack(record, buffer)) return false;
        const bool saved =
            FileDispatcher::getInstance()->Save(buffer.data(), static_cast<unsigned int>(buffer.size()), path);
        if (saved && engine::timeline::recording()) recordOnTimeline(buffer, path);
        return saved;
    }

    // The record as the bytes written decode, field by field, on the
    // timeline (engine/core/Timeline.h) under the file's name.
    void recordOnTimeline(const msgpack::sbuffer& buffer, const std::string& path) {
        T written;
        if (!Unpack(buffer.data(), static_cast<unsigned int>(buffer.size()), written)) {
            engine::timeline::note("save " + path + " (does not decode)");
            return;
        }
        std::vector<engine::timeline::Field> fields;
        T::fields(written, [&](const char* name, const auto& value) { fields.push_back({name, valuesOf(value)}); });
        const size_t slash = path.find_last_of('/');
        engine::timeline::saved(slash == std::string::npos ? path : path.substr(slash + 1), fields);
    }
    static std::vector<std::string> valuesOf(int v) { return {std::to_string(v)}; }
    static std::vector<std::string> valuesOf(float v) { return {engine::timeline::num(v)}; }
    static std::vector<std::string> valuesOf(const std::vector<int>& v) {
        std::vector<std::string> out;
        for (int e : v) out.push_back(std::to_string(e));
        return out;
    }

    // Converts `length` msgpack bytes into the record (RecordFields.h has the
    // rules). On false, `why` (when given) says what was wrong.
    bool Unpack(const void* data, unsigned int length, T& record, std::string* why = nullptr) {
        try {
            msgpack::object_handle handle = recordfields::parseSaveValue(data, length);
            record.msgpack_unpack(handle.get());
            return true;
        } catch (const recordfields::FieldError& e) {
            if (why) *why = e.message();
        } catch (const std::exception& e) {
            if (why) *why = std::string("not one complete msgpack value (") + e.what() + ")";
        }
        return false;
    }

    // Appends the record's array to the buffer; false if packing failed.
    bool Pack(const T& record, msgpack::sbuffer& buffer) {
        try {
            recordfields::packRecord(buffer, record);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
};
