#pragma once
// Reads and writes ciphered save files by full path. The installed
// implementation is reached through FileDispatcher.

class FileInterface {
public:
    virtual ~FileInterface() {}
    // A new[]-allocated array with the deciphered contents (the caller frees it
    // with delete[]); `length` receives the plaintext length, which is never
    // more than the array holds. Null, with `length` untouched, when the file
    // is missing, unreadable or damaged.
    virtual char* Load(const char* path, unsigned int& length) = 0;
    // Writes `length` bytes as a ciphered save file, replacing `path`; false
    // when nothing new was put in place (the old file is then as it was).
    virtual bool Save(const void* data, unsigned int length, const char* path) = 0;
};
