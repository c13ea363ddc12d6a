/*
 * Forwards loads and saves to one replaceable implementation, held by an instance built on first
 * use.
 */
#include "data/FileDispatcher.h"

FileDispatcher* FileDispatcher::getInstance() {
    static FileDispatcher s_instance;
    return &s_instance;
}

FileDispatcher::~FileDispatcher() {
    delete m_interface;
    m_interface = nullptr;
}

// Fetch the old pointer with GetInterface before this call, since it is overwritten here.
void FileDispatcher::SetInterface(FileInterface* fileInterface) { m_interface = fileInterface; }

char* FileDispatcher::Load(const char* path, unsigned int& length) {
    return m_interface ? m_interface->Load(path, length) : nullptr;
}

bool FileDispatcher::Save(const void* data, unsigned int length, const char* path) {
    return m_interface ? m_interface->Save(data, length, path) : false;
}
