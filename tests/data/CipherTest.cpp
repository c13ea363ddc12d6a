// The save cipher: its tables, the published vectors under the byte-order
// twist of the save files, and the padding and buffer rules.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "data/CBlowFish.h"
#include "data/CBlowFishTables.h"
#include "tools/pihex/PiHex.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Turns each pair of digits into one byte, so "4EF9" gives 4E, F9. Empty text gives no bytes, and
// an odd last digit is dropped because the loop needs a full pair.
Bytes hex(const std::string& text) {
    Bytes out;
    for (size_t i = 0; i + 1 < text.size(); i += 2) out.push_back(static_cast<unsigned char>(std::stoul(text.substr(i, 2), nullptr, 16)));
    return out;
}

// Reverses the byte order of each 4-byte half of each block.
Bytes swapHalves(Bytes b) {
    // Works on the by-value copy: 01 23 45 67 becomes 67 45 23 01. Applying it twice restores the
    // input, and a tail shorter than four bytes stays as it is.
    for (size_t i = 0; i + 4 <= b.size(); i += 4) {
        std::swap(b[i], b[i + 3]);
        std::swap(b[i + 1], b[i + 2]);
    }
    return b;
}

// The caller owns the returned object; the tests below put it straight into a unique_ptr.
CBlowFish* keyed(const Bytes& key) {
    auto* c = new CBlowFish;
    c->Initialize(key.data(), static_cast<int>(key.size()));
    return c;
}

}  // namespace

TEST(CBlowFish, InitialTablesAreTheHexDigitsOfPi) {
    // One run of 1042 words covers both tables: words 0 to 17 are compared with P, and the 1024
    // from word 18 on with S.
    const std::vector<uint32_t> pi = pihex::piFractionWords(18 + 1024);
    // Pins the generator to a known first word, so the table comparisons do not rest on its output
    // alone.
    EXPECT_EQ(pi[0], 0x243F6A88u);
    EXPECT_TRUE(std::equal(kBlowfishInitialP, kBlowfishInitialP + 18, pi.begin()));
    EXPECT_TRUE(std::equal(kBlowfishInitialS, kBlowfishInitialS + 1024, pi.begin() + 18));
}

// Eric Young's ECB test vectors (key, plaintext, cipher text, all big-endian
// halves). The save cipher reads halves little-endian, so it matches them
// with each 4-byte half reversed on the way in and on the way out.
TEST(CBlowFish, PublishedEcbVectorsWithHalvesReversed) {
    const char* vectors[][3] = {
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
        {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
        {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
        {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
        {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
        {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
        {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
        {"07A1133E4A0B2686", "0248D43806F67172", "1730E5778BEA1DA4"},
        {"3849674C2602319E", "51454B582DDF440A", "A25E7856CF2651EB"},
        {"04B915BA43FEB5B6", "42FD443059577FA2", "353882B109CE8F1A"},
        {"0113B970FD34F2CE", "059B5E0851CF143A", "48F4D0884C379918"},
        {"0170F175468FB5E6", "0756D8E0774761D2", "432193B78951FC98"},
        {"43297FAD38E373FE", "762514B829BF486A", "13F04154D69D1AE5"},
        {"07A7137045DA2A16", "3BDD119049372802", "2EEDDA93FFD39C79"},
        {"04689104C2FD3B2F", "26955F6835AF609A", "D887E0393C2DA6E3"},
        {"37D06BB516CB7546", "164D5E404F275232", "5F99D04F5B163969"},
        {"1F08260D1AC2465E", "6B056E18759F5CCA", "4A057A3B24D3977B"},
        {"584023641ABA6176", "004BD6EF09176062", "452031C1E4FADA8E"},
        {"025816164629B007", "480D39006EE762F2", "7555AE39F59B87BD"},
        {"49793EBC79B3258F", "437540C8698F3CFA", "53C55F9CB49FC019"},
        {"4FB05E1515AB73A7", "072D43A077075292", "7A8E7BFA937E89A3"},
        {"49E95D6D4CA229BF", "02FE55778117F12A", "CF9C5D7A4986ADB5"},
        {"018310DC409B26D6", "1D9D5C5018F728C2", "D1ABB290658BC778"},
        {"1C587F1C13924FEF", "305532286D6F295A", "55CB3774D13EF201"},
        {"0101010101010101", "0123456789ABCDEF", "FA34EC4847B268B2"},
        {"1F1F1F1F0E0E0E0E", "0123456789ABCDEF", "A790795108EA3CAE"},
        {"E0FEE0FEF1FEF1FE", "0123456789ABCDEF", "C39E072D9FAC631D"},
        {"0000000000000000", "FFFFFFFFFFFFFFFF", "014933E0CDAFF6E4"},
        {"FFFFFFFFFFFFFFFF", "0000000000000000", "F21E9A77B71C49BC"},
        {"0123456789ABCDEF", "0000000000000000", "245946885754369A"},
        {"FEDCBA9876543210", "FFFFFFFFFFFFFFFF", "6B5C5A9C5D9E0A5A"},
    };
    for (auto& v : vectors) {
        SCOPED_TRACE(std::string("key ") + v[0] + " plain " + v[1]);
        // The key goes in unswapped; the reversal concerns the data halves only.
        std::unique_ptr<CBlowFish> cipher(keyed(hex(v[0])));
        // The plaintext 0123456789ABCDEF, for example, enters as 67 45 23 01 EF CD AB 89.
        Bytes block = swapHalves(hex(v[1]));
        EXPECT_EQ(cipher->Encode(block.data(), block.data(), 8), 8u);
        EXPECT_EQ(swapHalves(block), hex(v[2]));
        // Decodes the block just encoded, in the same buffer, so each vector is also a round trip.
        cipher->Decode(block.data(), block.data(), 8);
        EXPECT_EQ(swapHalves(block), hex(v[1]));
    }
}

TEST(CBlowFish, KeyBytesAreUsedCyclically) {
    // With 66 key bytes, the last words of the schedule take bytes 64, 65, 0, 1, ...:
    // the same as a 72-byte key that repeats the first six.
    Bytes key66(66);
    // The letters repeat every 26 bytes, so bytes 64 and 65 are 'm' and 'n', unlike the 'a' and
    // 'b' that follow when the key wraps.
    for (size_t i = 0; i < key66.size(); ++i) key66[i] = static_cast<unsigned char>('a' + i % 26);
    Bytes key72 = key66;
    // The schedule takes 18 words of 4 bytes, 72 in all. Word 16 uses bytes 64, 65, 0, 1 and word
    // 17 uses 2, 3, 4, 5, hence the six repeated bytes.
    key72.insert(key72.end(), key66.begin(), key66.begin() + 6);
    // One byte shorter, the key wraps earlier: word 16 becomes 'm', 'a', 'b', 'c' instead of 'm',
    // 'n', 'a', 'b', so the cipher text must differ.
    Bytes key65(key66.begin(), key66.end() - 1);
    Bytes a(8, 0x5A), b = a, c = a;
    std::unique_ptr<CBlowFish>(keyed(key66))->Encode(a.data(), a.data(), 8);
    std::unique_ptr<CBlowFish>(keyed(key72))->Encode(b.data(), b.data(), 8);
    std::unique_ptr<CBlowFish>(keyed(key65))->Encode(c.data(), c.data(), 8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);  // the terminating byte takes part
}

TEST(CBlowFish, OutputLengthRoundsUpToWholeBlocks) {
    // No key is set here: the length is worked out from the argument alone, for example 9 gives
    // 16, while 0 stays 0.
    CBlowFish c;
    const unsigned int cases[][2] = {{0, 0}, {1, 8}, {7, 8}, {8, 8}, {9, 16}, {16, 16}};
    for (auto& t : cases) EXPECT_EQ(c.GetOutputLength(t[0]), t[1]) << t[0];
}

TEST(CBlowFish, PartialLastBlockIsZeroPaddedAndNothingBeyondTheInputIsRead) {
    std::unique_ptr<CBlowFish> c(keyed(hex("0123456789ABCDEF")));
    // Less than one block, one block and five bytes, and exactly two blocks, where no padding may
    // be added.
    for (unsigned int length : {3u, 13u, 16u}) {
        SCOPED_TRACE(length);
        // An input buffer of exactly `length` bytes: AddressSanitizer catches any over-read.
        std::unique_ptr<unsigned char[]> input(new unsigned char[length]);
        // No input byte is zero, so padding cannot be mistaken for data.
        for (unsigned int i = 0; i < length; ++i) input[i] = static_cast<unsigned char>(0xA0 + i);
        const unsigned int n = c->GetOutputLength(length);
        // The output is sized to whole blocks because Encode writes the padded length, and its
        // filler would show in any byte left unwritten.
        Bytes out(n, 0xEE);
        EXPECT_EQ(c->Encode(input.get(), out.data(), length), n);

        // The reference pads by hand and then encodes whole blocks; a length of 13 gets three zero
        // bytes.
        Bytes padded(input.get(), input.get() + length);
        padded.resize(n, 0);
        Bytes expected = padded;
        c->Encode(expected.data(), expected.data(), n);
        EXPECT_EQ(out, expected);

        c->Decode(out.data(), out.data(), n);
        // Decoding gives the padding back as well. The original length is not stored in the cipher
        // text, so whoever needs it must keep it separately.
        EXPECT_EQ(out, padded);
    }
    // A length of zero is no error: it returns 0 and leaves the buffer alone.
    Bytes untouched(8, 0xEE);
    EXPECT_EQ(c->Encode(untouched.data(), untouched.data(), 0), 0u);
    EXPECT_EQ(untouched, Bytes(8, 0xEE));
}

TEST(CBlowFish, InPlaceEqualsSeparateBuffersAndBlocksAreIndependent) {
    std::unique_ptr<CBlowFish> c(keyed(hex("FEDCBA9876543210")));
    // Blocks A, B, A and two bytes: 26 bytes, 32 cipher bytes.
    const Bytes plain = hex("0011223344556677" "8899AABBCCDDEEFF" "0011223344556677" "0102");
    Bytes separate(32), inPlace = plain;
    // Encode writes 32 bytes for these 26, so the buffer has to grow first or the last block would
    // run past its end.
    inPlace.resize(32);
    EXPECT_EQ(c->Encode(plain.data(), separate.data(), 26), 32u);
    EXPECT_EQ(c->Encode(inPlace.data(), inPlace.data(), 26), 32u);
    EXPECT_EQ(separate, inPlace);
    // Captures by reference and reads the buffer when called, so it sees cipher text only until
    // the in-place decode below.
    auto block = [&](int k) { return Bytes(separate.begin() + 8 * k, separate.begin() + 8 * k + 8); };
    EXPECT_EQ(block(0), block(2));  // electronic codebook: no chaining
    EXPECT_NE(block(0), block(1));

    Bytes back(32);
    // This decode must come first, since the next one overwrites the cipher text it reads.
    c->Decode(separate.data(), back.data(), 32);
    c->Decode(separate.data(), separate.data(), 32);
    EXPECT_EQ(back, separate);
    // Only the 26 original bytes are compared; the six after them are padding.
    EXPECT_EQ(Bytes(back.begin(), back.begin() + 26), plain);
}
