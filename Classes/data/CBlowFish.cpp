/*
 * Enciphers and deciphers buffers in independent 8-byte blocks with tables derived from a key.
 * Initialize must run first, since the constructor leaves both tables zeroed. Encode and Decode
 * then copy each block to the output, load it as two 32-bit halves, run the 16 rounds over them
 * and store them back in the same byte order.
 */
#include "data/CBlowFish.h"

#include <algorithm>
#include <cstring>

#include "data/CBlowFishTables.h"

namespace {

uint32_t readLittle(const unsigned char* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

void writeLittle(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

}  // namespace

CBlowFish::CBlowFish() : PArray(new uint32_t[18]()), SBoxes(new uint32_t[4 * 256]()) {}

CBlowFish::~CBlowFish() = default;

// Each byte of x, highest first, picks a word from its own box. The sums wrap modulo 2^32, and the
// order of add, xor, add matters for the result.
uint32_t CBlowFish::F(uint32_t x) const {
    const uint32_t* s = SBoxes.get();
    uint32_t a = (x >> 24) & 0xFF, b = (x >> 16) & 0xFF, c = (x >> 8) & 0xFF, d = x & 0xFF;
    return ((s[a] + s[256 + b]) ^ s[512 + c]) + s[768 + d];
}

void CBlowFish::Blowfish_encipher(uint32_t* xl, uint32_t* xr) {
    const uint32_t* p = PArray.get();
    uint32_t l = *xl, r = *xr;
    l ^= p[0];
    // Each pass does two rounds with the roles of l and r exchanged, which saves swapping them;
    // the crossed store at the end makes up for the last swap.
    for (int round = 1; round <= 16; round += 2) {
        r ^= F(l) ^ p[round];
        l ^= F(r) ^ p[round + 1];
    }
    r ^= p[17];
    *xl = r;
    *xr = l;
}

// The same network with the P words taken from 17 down to 0, which undoes Blowfish_encipher.
void CBlowFish::Blowfish_decipher(uint32_t* xl, uint32_t* xr) {
    const uint32_t* p = PArray.get();
    uint32_t l = *xl, r = *xr;
    l ^= p[17];
    for (int round = 16; round >= 1; round -= 2) {
        r ^= F(l) ^ p[round];
        l ^= F(r) ^ p[round - 1];
    }
    r ^= p[0];
    *xl = r;
    *xr = l;
}

void CBlowFish::Initialize(const unsigned char* key, int keybytes) {
    std::copy(kBlowfishInitialP, kBlowfishInitialP + 18, PArray.get());
    std::copy(kBlowfishInitialS, kBlowfishInitialS + 4 * 256, SBoxes.get());
    if (key && keybytes > 0) {
        int j = 0;
        for (int i = 0; i < 18; ++i) {
            uint32_t word = 0;
            for (int k = 0; k < 4; ++k) {
                // Key bytes enter highest first, unlike the data halves. With a 3-byte key the
                // first word takes bytes 0, 1, 2, 0 and the next starts at byte 1.
                word = (word << 8) | key[j];
                j = (j + 1) % keybytes;
            }
            PArray[i] ^= word;
        }
    }
    // The pair is carried on from call to call and through both loops, and each call already uses
    // the entries replaced before it. The P words must therefore be finished before the boxes, and
    // in this order.
    uint32_t xl = 0, xr = 0;
    for (int i = 0; i < 18; i += 2) {
        Blowfish_encipher(&xl, &xr);
        PArray[i] = xl;
        PArray[i + 1] = xr;
    }
    for (int i = 0; i < 4 * 256; i += 2) {
        Blowfish_encipher(&xl, &xr);
        SBoxes[i] = xl;
        SBoxes[i + 1] = xr;
    }
}

unsigned int CBlowFish::GetOutputLength(unsigned int length) {
    unsigned int rest = length % 8;
    return rest == 0 ? length : length + (8 - rest);
}

unsigned int CBlowFish::Encode(const unsigned char* input, unsigned char* output, unsigned int length) {
    const unsigned int n = GetOutputLength(length);
    for (unsigned int k = 0; k < n; k += 8) {
        unsigned char* block = output + k;
        if (k + 8 <= length) {
            if (block != input + k) std::memmove(block, input + k, 8);
        } else {
            // The last, partial block: its remaining bytes, then zeros.
            if (block != input + k) std::memmove(block, input + k, length - k);
            // For length 13, n is 16: the second block keeps 5 bytes and gets 3 zeros.
            std::memset(block + (length - k), 0, 8 - (length - k));
        }
        uint32_t l = readLittle(block), r = readLittle(block + 4);
        Blowfish_encipher(&l, &r);
        writeLittle(block, l);
        writeLittle(block + 4, r);
    }
    return n;
}

void CBlowFish::Decode(const unsigned char* input, unsigned char* output, unsigned int length) {
    // With length 13 only bytes 0 to 7 are processed.
    for (unsigned int k = 0; k + 8 <= length; k += 8) {
        unsigned char* block = output + k;
        if (block != input + k) std::memmove(block, input + k, 8);
        uint32_t l = readLittle(block), r = readLittle(block + 4);
        Blowfish_decipher(&l, &r);
        writeLittle(block, l);
        writeLittle(block + 4, r);
    }
}
