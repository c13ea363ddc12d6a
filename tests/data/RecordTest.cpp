// The msgpack form of the two save records: exact bytes of the defaults and
// the conversion rules, partial conversion of short and faulty arrays included.
#include <cmath>
#include <functional>

#include "SaveTestSupport.h"
#include "data/DataPlayer.h"
#include "data/DataSystem.h"
#include "data/MessagepackUtil.h"

namespace {

using Packer = msgpack::packer<msgpack::sbuffer>;

// Copies the bytes out before the local buffer is destroyed. A failed Pack is recorded without
// ending the test, so callers still get whatever the buffer held.
template <class T>
Bytes packed(const T& record) {
    msgpack::sbuffer buffer;
    EXPECT_TRUE(MessagepackUtil<T>().Pack(record, buffer));
    return Bytes(buffer.data(), buffer.data() + buffer.size());
}

// Converts into the caller's record in place. After a false return the record therefore still
// shows which fields were written before the fault, and the tests below rely on that.
template <class T>
bool unpack(const Bytes& bytes, T& record) {
    return MessagepackUtil<T>().Unpack(bytes.data(), unsigned(bytes.size()), record);
}

// A record whose every field differs from the defaults and from every other
// field, to see which fields a conversion touched.
DataPlayer marked() {
    DataPlayer p;
    p.newChapterChecked = 7;
    p.checkpointReached = {8};
    p.currentCheckpoint = 9;
    p.checkpointCleared = {10};
    p.endingReached = {11};
    p.currentLap = 12;
    p.galleryPage = 13;
    p.howtoSeen = 14;
    p.quizProgress = 15;
    p.gameCompleted = 16;
    p.textSpeedIndex = 17;
    return p;
}

}  // namespace

TEST(SaveRecord, DefaultsPackToTheirExactBytes) {
    // 0x95 opens an array of five. Each 0xCA is a float 32 in big-endian order, and 3F 80 00 00 is
    // 1.0, so both volumes default to 1. The final 0x01 is firstLaunch.
    EXPECT_EQ(packed(DataSystem()), (Bytes{0x95, 0x00, 0xCA, 0x3F, 0x80, 0x00, 0x00, 0xCA, 0x3F, 0x80, 0x00, 0x00, 0x00, 0x01}));

    DataPlayer p;
    p.checkpointReached.assign(94, 0);
    p.checkpointCleared.assign(94, 0);
    p.endingReached.assign(32, 0);
    // 0x9B opens an array of 11, 0x01 is newChapterChecked, and DC 00 5E announces 94 elements. A
    // zero packs to one byte, so growing the vector by 94 zero bytes appends the elements
    // themselves.
    Bytes expected{0x9B, 0x01, 0xDC, 0x00, 0x5E};
    expected.resize(expected.size() + 94, 0);
    // 0xFF is the one-byte form of -1, the default of currentCheckpoint. It sits between the two
    // 94-element arrays.
    expected.push_back(0xFF);
    for (int i : {0xDC, 0x00, 0x5E}) expected.push_back(static_cast<unsigned char>(i));
    expected.resize(expected.size() + 94, 0);
    for (int i : {0xDC, 0x00, 0x20}) expected.push_back(static_cast<unsigned char>(i));
    expected.resize(expected.size() + 32, 0);
    // The last six fields take one byte each; quizProgress and textSpeedIndex default to -1, the
    // others to 0.
    for (int i : {0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF}) expected.push_back(static_cast<unsigned char>(i));
    // 1 + 1 + 97 + 1 + 97 + 35 + 6 = 238, where each array counts its three header bytes. The
    // check catches a slip in the hand-built bytes before they are compared.
    ASSERT_EQ(expected.size(), 238u);
    EXPECT_EQ(packed(p), expected);
}

// Every field holds a value of its own: each lands at its own place in the
// save order and converts back into its own field.
TEST(SaveRecord, EveryFieldPacksAtItsPlaceAndConvertsBackIntoIt) {
    // Compared with bytes written by hand, because a plain round trip would still succeed if
    // packing and converting swapped the same two fields.
    EXPECT_EQ(packed(distinctSystem()), distinctSystemBytes());
    // Starts from the defaults, all of which differ from the distinct values, so a field the
    // conversion skipped would show.
    DataSystem s;
    EXPECT_TRUE(unpack(distinctSystemBytes(), s));
    expectDistinctSystem(s);

    const Bytes bytes = distinctPlayerBytes();
    ASSERT_EQ(bytes.size(), 238u);
    EXPECT_EQ(packed(distinctPlayer()), bytes);
    DataPlayer p;
    EXPECT_TRUE(unpack(bytes, p));
    expectDistinctPlayer(p);
}

TEST(SaveRecord, IntegersTakeTheirSmallestForm) {
    DataSystem s;
    // The pairs sit on both sides of a change of form: 127 is the last value held in a single byte
    // and 128 needs the 0xCC prefix; -32 still fits one byte and -33 takes 0xD0. The larger values
    // need two and four bytes after the prefix, high byte first: 300 is 01 2C.
    const std::pair<int, Bytes> cases[] = {
        {127, {0x7F}},        {128, {0xCC, 0x80}},        {-32, {0xE0}},
        {-33, {0xD0, 0xDF}},  {300, {0xCD, 0x01, 0x2C}},  {-300, {0xD1, 0xFE, 0xD4}},
        {70000, {0xCE, 0x00, 0x01, 0x11, 0x70}},          {-70000, {0xD2, 0xFF, 0xFE, 0xEE, 0x90}},
    };
    for (auto& [value, form] : cases) {
        s.systemReserved = value;
        Bytes b = packed(s);
        // systemReserved is the first element, so its form starts at byte 1, right after the
        // one-byte array header.
        EXPECT_EQ(Bytes(b.begin() + 1, b.begin() + 1 + long(form.size())), form) << value;
        DataSystem back;
        EXPECT_TRUE(unpack(b, back));
        EXPECT_EQ(back.systemReserved, value);
    }
}

TEST(SaveRecord, ProgressConversionRules) {
    // write packs the input, ok is the expected result of the conversion, and check inspects the
    // record afterwards, for refused input too.
    struct Case {
        const char* what;
        std::function<void(Packer&)> write;
        bool ok;
        std::function<void(const DataPlayer&)> check;
    };
    const DataPlayer before = marked();
    // Comparing packed bytes covers all fields at once. The lambda holds its own copy of before.
    auto unchanged = [before](const DataPlayer& p) {
        EXPECT_EQ(packed(p), packed(before));
    };
    const Case cases[] = {
        {"a short array converts its elements and leaves the rest",
         [](Packer& pk) { pk.pack_array(3); pk.pack(0); pk.pack(std::vector<int>{1, 0, 1}); pk.pack(5); }, true,
         [&](const DataPlayer& p) {
             EXPECT_EQ(p.newChapterChecked, 0);
             EXPECT_EQ(p.checkpointReached, (std::vector<int>{1, 0, 1}));
             EXPECT_EQ(p.currentCheckpoint, 5);
             // Puts the three converted fields back to their marked values; equal bytes then prove
             // that the other eight were left alone.
             DataPlayer rest = p;
             rest.newChapterChecked = before.newChapterChecked;
             rest.checkpointReached = before.checkpointReached;
             rest.currentCheckpoint = before.currentCheckpoint;
             EXPECT_EQ(packed(rest), packed(before));
         }},
        {"an extra element is ignored",
         [](Packer& pk) {
             pk.pack_array(12);
             for (int i = 0; i < 12; ++i) {
                 // Element i holds i; a vector holds i, i + 9 times.
                 if (i == 1 || i == 3 || i == 4) pk.pack(std::vector<int>(size_t(i) + 9, i)); else pk.pack(i);
             }
         }, true,
         [](const DataPlayer& p) {
             // Element 11 has no field to go to, and the conversion still succeeds. The vectors
             // arrive with 10, 12 and 13 elements and are neither padded nor cut.
             EXPECT_EQ(p.newChapterChecked, 0);
             EXPECT_EQ(p.checkpointReached, std::vector<int>(10, 1));  // taken at its own length
             EXPECT_EQ(p.currentCheckpoint, 2);
             EXPECT_EQ(p.checkpointCleared, std::vector<int>(12, 3));
             EXPECT_EQ(p.endingReached, std::vector<int>(13, 4));
             EXPECT_EQ(p.currentLap, 5);
             EXPECT_EQ(p.galleryPage, 6);
             EXPECT_EQ(p.howtoSeen, 7);
             EXPECT_EQ(p.quizProgress, 8);
             EXPECT_EQ(p.gameCompleted, 9);
             EXPECT_EQ(p.textSpeedIndex, 10);
         }},
        {"a map instead of the array", [](Packer& pk) { pk.pack_map(1); pk.pack(0); pk.pack(1); }, false, unchanged},
        {"a string instead of the array", [](Packer& pk) { pk.pack(std::string("PlayLayer")); }, false, unchanged},
        {"an integer instead of the array", [](Packer& pk) { pk.pack(11); }, false, unchanged},
        {"an integer beyond int stops at that field",
         [](Packer& pk) { pk.pack_array(3); pk.pack(0); pk.pack(std::vector<int>{1}); pk.pack(uint64_t(1) << 31); }, false,
         [&](const DataPlayer& p) {
             // 1 << 31 is 2147483648, one more than a 32-bit int can hold. The two elements before
             // it stay converted, while currentCheckpoint keeps the 9 from marked().
             EXPECT_EQ(p.newChapterChecked, 0);
             EXPECT_EQ(p.checkpointReached, std::vector<int>{1});
             EXPECT_EQ(p.currentCheckpoint, 9);
         }},
        {"a float where an integer belongs", [](Packer& pk) { pk.pack_array(1); pk.pack(1.5f); }, false, unchanged},
        {"a faulty vector element leaves the whole vector as it was",
         [](Packer& pk) { pk.pack_array(2); pk.pack(0); pk.pack_array(2); pk.pack(1); pk.pack(std::string("x")); }, false,
         [&](const DataPlayer& p) {
             // The inner array holds a valid 1 before the string, yet that 1 must not reach the
             // record: the vector is replaced as a whole or not at all.
             EXPECT_EQ(p.newChapterChecked, 0);
             EXPECT_EQ(p.checkpointReached, before.checkpointReached);
         }},
        {"a header claiming more elements than any save holds",
         [](Packer& pk) { pk.pack_array(2); pk.pack(0); pk.pack_array(60000); }, false, unchanged},
    };
    // In the last case element 0 is valid, but newChapterChecked must still be 7. Input that does
    // not parse converts nothing, whereas input that parses keeps the fields converted before a
    // faulty element.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataPlayer p = marked();
        EXPECT_EQ(unpack(packWith(c.write), p), c.ok);
        c.check(p);
    }
}

TEST(SaveRecord, SettingsFloatsAcceptOnlyFloats) {
    DataSystem s;
    s.systemReserved = 4;
    // The integer 1 is refused for seVolume although a float could hold it exactly.
    EXPECT_FALSE(unpack(packWith([](Packer& pk) { pk.pack_array(2); pk.pack(3); pk.pack(1); }), s));
    EXPECT_EQ(s.systemReserved, 3);  // converted before the faulty element
    EXPECT_EQ(s.seVolume, 1.0f);

    // Reuses the same record. The plain 0.25 literal is a double and packs as a float 64; it has
    // an exact float value, so the comparison needs no tolerance.
    EXPECT_TRUE(unpack(packWith([](Packer& pk) { pk.pack_array(3); pk.pack(0); pk.pack(0.25); pk.pack(0.5f); }), s));
    EXPECT_EQ(s.seVolume, 0.25f);  // a 64-bit float is taken too
    EXPECT_EQ(s.bgmVolume, 0.5f);
}

TEST(SaveRecord, TruncatedOrTrailingBytes) {
    DataSystem changed;
    changed.reviewState = 2;
    const Bytes whole = packed(changed);
    // The whole record is 14 bytes, so the cuts run from empty input to 13 bytes. With 13 the byte
    // of reviewState is present and only firstLaunch is missing, yet nothing may be converted.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        DataSystem s;
        // 9 is neither the default nor the packed 2, so any write to the field would show.
        s.reviewState = 9;
        EXPECT_FALSE(unpack(Bytes(whole.begin(), whole.begin() + long(cut)), s)) << cut;
        EXPECT_EQ(s.reviewState, 9) << cut;
    }
    Bytes trailing = whole;
    trailing.push_back(0xC1);  // never a valid msgpack byte; ignored after the first value
    DataSystem s;
    EXPECT_TRUE(unpack(trailing, s));
    EXPECT_EQ(s.reviewState, 2);
}
