#pragma once
// Save files on this machine: read through the engine's file utilities,
// written atomically with stdio, ciphered with the save key (SaveKey.h).
// A damaged file is reported in the log and moved aside to "<name>.damaged".
#include "data/FileInterface.h"

class FileInterfaceEngine : public FileInterface {
public:
    char* Load(const char* path, unsigned int& length) override;
    bool Save(const void* data, unsigned int length, const char* path) override;
};
