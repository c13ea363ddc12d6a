#pragma once
// The process-wide access point to the installed FileInterface. With none
// installed, Load answers null and Save false.
#include "data/FileInterface.h"

class FileDispatcher {
public:
    static FileDispatcher* getInstance();

    // Installs `fileInterface`, which the dispatcher then owns and deletes at
    // exit. The interface installed before is not deleted: whoever replaces
    // one takes it back.
    void SetInterface(FileInterface* fileInterface);
    FileInterface* GetInterface() const { return m_interface; }

    virtual ~FileDispatcher();
    virtual char* Load(const char* path, unsigned int& length);
    virtual bool Save(const void* data, unsigned int length, const char* path);

private:
    FileDispatcher() = default;
    FileInterface* m_interface = nullptr;
};
