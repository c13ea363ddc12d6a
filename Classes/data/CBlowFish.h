#pragma once
// Blowfish (64-bit blocks, 16 rounds) in electronic-codebook mode with zero
// padding, as the save files use it. Unlike the usual byte order, each block's
// two 32-bit halves are read from and written to memory little-endian; files
// written by the game can only be read back with this exact order.
//
// One object: construct, Initialize once with the key, Encode or Decode a
// whole buffer, destroy. Not copyable.
#include <cstdint>
#include <memory>

class CBlowFish {
public:
    CBlowFish();
    ~CBlowFish();
    CBlowFish(const CBlowFish&) = delete;
    CBlowFish& operator=(const CBlowFish&) = delete;

    // Loads the initial tables and runs the key schedule. keybytes >= 1; the
    // key bytes are used cyclically, so any length works.
    void Initialize(const unsigned char* key, int keybytes);

    // The length rounded up to a multiple of 8 (a multiple of 8 stays as it is).
    unsigned int GetOutputLength(unsigned int length);

    // Enciphers `length` bytes of `input` into GetOutputLength(length) bytes of
    // `output` (which may be `input` itself and must hold that many bytes); the
    // last partial block is padded with zeros. Returns the cipher length.
    unsigned int Encode(const unsigned char* input, unsigned char* output, unsigned int length);

    // Deciphers `length` bytes (whole 8-byte blocks; a trailing partial block is
    // left alone) of `input` into `output`, which may be `input` itself.
    // No padding is removed: the caller knows the plaintext length.
    void Decode(const unsigned char* input, unsigned char* output, unsigned int length);

private:
    void Blowfish_encipher(uint32_t* xl, uint32_t* xr);
    void Blowfish_decipher(uint32_t* xl, uint32_t* xr);
    uint32_t F(uint32_t x) const;

    std::unique_ptr<uint32_t[]> PArray;  // 18 words
    std::unique_ptr<uint32_t[]> SBoxes;  // 4 x 256 words, box n at 256 * n
};
