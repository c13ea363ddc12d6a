// The desktop host: stands in for the Android glue and the Java host activity.
#include <cstdio>

int main() {
    std::fprintf(stderr, "nightdrive: the desktop host is not built yet; run scripts/test for the engine's tests.\n");
    return 2;
}
