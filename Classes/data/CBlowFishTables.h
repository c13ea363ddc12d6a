#pragma once
// The initial P-array and S-boxes of the cipher: the hexadecimal digits of pi.
#include <cstdint>

extern const uint32_t kBlowfishInitialP[18];
extern const uint32_t kBlowfishInitialS[4 * 256];
