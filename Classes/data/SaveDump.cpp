/*
 * Prints a save file as JSON for inspection. The file is deciphered into an envelope, its record
 * type is chosen by file name or by trial, and the record's own field list drives the output in
 * wire order. JSON goes to one stream, notes and errors to the other. It calls the reading and
 * unpacking steps directly instead of the loading path, so it does not ask for a bad file to be
 * set aside.
 */
#include "data/SaveDump.h"

#include <cmath>
#include <unistd.h>

#include "data/DataPlayer.h"
#include "data/DataSystem.h"
#include "data/MessagepackUtil.h"
#include "data/SaveFile.h"
#include "data/SaveKey.h"
#include "engine/platform/FileUtils.h"
#include "engine/core/Log.h"

namespace {

struct JsonWriter {
    std::ostream& out;
    bool first = true;

    void name(const char* field) {
        out << (first ? "{\n" : ",\n") << "  \"" << field << "\": ";
        first = false;
    }
    void operator()(const char* field, int value) {
        name(field);
        out << value;
    }
    void operator()(const char* field, float value) {
        name(field);
        // JSON has no form for infinity or NaN. Nine significant digits are enough to restore a
        // 32-bit float exactly: 0.1f prints as 0.100000001.
        if (std::isfinite(value))
            out << engine::format("%.9g", static_cast<double>(value));
        else
            out << "null";
    }
    void operator()(const char* field, const std::vector<int>& values) {
        name(field);
        out << "[";
        for (size_t i = 0; i < values.size(); ++i) out << (i ? "," : "") << values[i];
        out << "]";
    }
    void finish() { out << (first ? "{}\n" : "\n}\n"); }
};

std::string currentDirectory() {
    char buf[4096];
    // If the directory cannot be had, the empty prefix leaves the relative name as given.
    return getcwd(buf, sizeof buf) ? std::string(buf) + "/" : std::string();
}

std::string baseName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

template <class Record>
bool tryRecord(const char* kind, const savefile::Envelope& envelope, const std::string& path, std::ostream& out,
               std::ostream& err, std::string& why) {
    Record record;
    // Nothing is printed before the conversion succeeds, so a failed attempt leaves the output
    // clean for the next record type.
    if (!MessagepackUtil<Record>().Unpack(envelope.plain.data(), envelope.length, record, &why)) return false;
    // Unpack succeeded, so this parses.
    msgpack::object_handle handle = recordfields::parseSaveValue(envelope.plain.data(), envelope.length);
    // The record alone cannot show how many elements were stored, hence the second parse. A
    // DataPlayer array of 10 elements, for example, lacks the last of 11 fields, and
    // textSpeedIndex prints as -1.
    const size_t stored = handle.get().via.array.size;
    const size_t fields = recordfields::countFields(record);
    if (stored < fields)
        err << path << ": note: the file holds " << stored << " of the " << fields << " fields of " << kind
            << "; the others are shown at their defaults\n";
    else if (stored > fields)
        err << path << ": note: " << (stored - fields) << " element(s) after the " << fields << " fields of " << kind
            << " are ignored\n";
    // Passed as a named object, the writer is taken by reference, so finish sees whether a field
    // was written.
    JsonWriter json{out};
    Record::fields(record, json);
    json.finish();
    return true;
}

}  // namespace

int DumpSaveFile(const std::string& file, std::ostream& out, std::ostream& err) {
    // A relative name is taken from the working directory, not the asset root.
    const std::string path = engine::FileUtils::isAbsolutePath(file) ? file : currentDirectory() + file;
    savefile::Envelope envelope = savefile::read(path, SaveKeyText());
    if (envelope.status != savefile::ReadStatus::Ok) {
        err << "cannot dump " << path << ": " << (savefile::isDamage(envelope.status) ? "the file is damaged: " : "")
            << savefile::describe(envelope.status) << "\n";
        return 1;
    }
    const std::string name = baseName(path);
    // Only the start of the name is compared, so a copy such as System.damaged is still
    // recognised.
    const bool system = name.rfind("System", 0) == 0;
    const bool player = name.rfind("PlayLayer_", 0) == 0;
    std::string whyPlayer, whySystem;
    // A recognised name rules out the other type; any other name tries both. A full settings
    // record fails here at element 1, a float where DataPlayer needs an array, and goes on to the
    // next attempt.
    if (!system && tryRecord<DataPlayer>("DataPlayer", envelope, path, out, err, whyPlayer)) return 0;
    if (!player && tryRecord<DataSystem>("DataSystem", envelope, path, out, err, whySystem)) return 0;
    err << "cannot dump " << path << ": ";
    if (system)
        err << "its DataSystem record cannot be read: " << whySystem;
    else if (player)
        err << "its DataPlayer record cannot be read: " << whyPlayer;
    else
        err << "it is neither a DataPlayer record (" << whyPlayer << ") nor a DataSystem record (" << whySystem
            << ")";
    err << "\n(a file written with another key deciphers to noise: is " << kSaveKeyVariable
        << " set as it was when the file was written?)\n";
    return 1;
}
