// Fuzzes the host's script reader: any bytes as a script are either read
// whole or refused with a message that names a line and stays short.
#include <sstream>

#include "FuzzSupport.h"
#include "host/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    host::ParsedScript script = host::parseScript(in);
    if (!script.ok()) {
        fuzzsupport::check(script.commands.empty());
        fuzzsupport::check(script.error.compare(0, 5, "line ") == 0);
        fuzzsupport::check(script.error.size() < 400);
    }
    for (const host::Command& c : script.commands) {
        fuzzsupport::check(c.line >= 1);
        fuzzsupport::check(c.text.size() < 200);
    }
    return 0;
}
