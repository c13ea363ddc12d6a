/*
 * Fits the savefile functions to the raw-array interface, passing the same key text for reading
 * and writing.
 */
#include "data/FileInterfaceEngine.h"

#include <algorithm>

#include "data/SaveFile.h"
#include "data/SaveKey.h"

char* FileInterfaceEngine::Load(const char* path, unsigned int& length) {
    if (!path) return nullptr;
    savefile::Envelope envelope = savefile::read(path, SaveKeyText());
    if (envelope.status != savefile::ReadStatus::Ok) {
        if (savefile::needsSettingAside(envelope.status)) savefile::setDamagedFileAside(path, savefile::describe(envelope.status));
        return nullptr;
    }
    // An empty plaintext still gets one byte, so success is a real array; the length comes from
    // the envelope and not from this size.
    char* out = new char[std::max<size_t>(envelope.plain.size(), 1)];
    std::copy(envelope.plain.begin(), envelope.plain.end(), out);
    length = envelope.length;
    return out;
}

bool FileInterfaceEngine::Save(const void* data, unsigned int length, const char* path) {
    if (!data || !path) return false;
    return savefile::write(path, data, length, SaveKeyText());
}
