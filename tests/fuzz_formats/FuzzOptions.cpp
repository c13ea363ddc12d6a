// Fuzzes the host's command line: the input split at zero bytes into
// arguments is either accepted or refused with a message, never both.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "host/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back().push_back(static_cast<char>(data[i]));
    }
    if (size == 0) args.clear();
    host::ParsedOptions parsed = host::parseOptions(args);
    if (parsed.ok()) {
        const host::Options& o = parsed.options;
        fuzzsupport::check(o.frameWidth >= 1 && o.frameHeight >= 1);
        fuzzsupport::check(!o.seed || *o.seed >= 0);
        fuzzsupport::check(!o.dumpSave || args.size() == 2);
    } else {
        fuzzsupport::check(!parsed.error.empty());
    }
    return 0;
}
