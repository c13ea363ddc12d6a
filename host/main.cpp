// The desktop host: stands in for the Android glue and the Java host activity.
#include <cstdio>
#include <cstring>
#include <iostream>

#include "data/SaveDump.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--dump-save") == 0) {
        if (argc != 3) {
            std::fprintf(stderr, "usage: nightdrive --dump-save FILE\n");
            return 2;
        }
        engine::logcapture::setEcho(true);  // a refused NIGHTDRIVE_SAVE_KEY is said on stderr
        return DumpSaveFile(argv[2], std::cout, std::cerr);
    }
    std::fprintf(stderr, "nightdrive: the desktop host is not built yet; run scripts/test for the engine's tests.\n");
    return 2;
}
