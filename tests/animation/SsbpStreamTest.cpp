// Frame stream encoding, read from streams built by hand word by word.
#include <gtest/gtest.h>

#include "SsbpFixture.h"

namespace {

using namespace fixture;

// A file whose pack has two parts and one animation of one frame; the frame's
// stream is replaced by the given hand-made words.
std::unique_ptr<ss::SsbpFile> withStream(const Words& words, bool startOffFourBytes = false) {
    ssbp::Project p;
    p.images = {{"i", "i.png", 0, 0, 0}};
    p.cells = {{"c", 0, 0, 0, 4, 4, 0.0f, 0.0f}};
    ssbp::Pack pack;
    pack.name = "p";
    ss::PartEntry root;
    root.name = "root";
    root.index = 0;
    ss::PartEntry child = root;
    child.name = "child";
    child.index = 1;
    child.parentIndex = 0;
    pack.parts = {root, child};
    ssbp::Anime a;
    a.name = "a";
    a.partDefaults.resize(2);
    a.frames = {{entry(0), entry(1)}};
    pack.animes = {a};
    p.packs = {pack};
    // The pack is built with an ordinary frame first, so everything around the stream is valid and
    // only the frame's offset is changed afterwards.
    Written w = build(p);
    while (w.bytes.size() % 4 != (startOffFourBytes ? 2u : 0u)) w.bytes.push_back(0);
    // The padding before this leaves the size at 0 or 2 mod 4, and the words are appended there,
    // so the flag fixes the alignment of the whole stream. An odd start never arises.
    uint32_t at = appendWords(w.bytes, words.bytes);
    // The animation has one frame, so the first slot of its frame table is the only one to
    // redirect.
    put32(w.bytes, w.layout.pack[0].anime[0].frameTable, at);
    std::string error;
    auto f = load(w.bytes, &error);
    // An ASSERT cannot be used in a function that returns a value, so a failed load comes back as
    // null and each caller must test the pointer before using it.
    EXPECT_TRUE(f) << error;
    return f;
}

// Reads the only frame. A failed read is reported here but does not stop the test, so callers
// assert the entry count before indexing.
std::vector<ss::FramePartEntry> frame0(const ss::SsbpFile& f) {
    std::vector<ss::FramePartEntry> out;
    EXPECT_TRUE(f.readFrame(f.packs()[0].animes[0], 0, out));
    return out;
}

TEST(SsbpStream, FlagsZeroTakesEveryValueFromTheDefaults) {
    // Each entry is a 16-bit part index, then 32 bits of flags, then the values those flags
    // announce. With flags 0 nothing follows, and part 1 stands first because stream order is
    // drawing order.
    auto f = withStream(Words().s16(1).u32(0).s16(0).u32(0));
    ASSERT_TRUE(f);
    auto entries = frame0(*f);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].partIndex, 1);  // drawn first
    EXPECT_FALSE(entries[0].hidden());
    EXPECT_FALSE(entries[0].flipH());
    EXPECT_FALSE(entries[0].flipV());

    ss::PartDefaults d;
    d.cellIndex = 0;
    d.opacity = 200;
    d.positionX = 3.0f;
    d.pivotY = 0.25f;
    d.rotationX = 10.0f;
    d.rotationY = -20.0f;
    d.rotationZ = 30.0f;
    d.instanceSpeed = 0.5f;
    d.effectLoopFlags = 1;
    ss::PartValues v = ss::readPartValues(entries[0], d);
    ss::PartValues want = d;
    // Only the Y pivot and the three rotations change sign; comparing the whole struct also proves
    // that position, opacity and the rest pass through unchanged.
    want.pivotY = -0.25f;
    want.rotationX = -10.0f;
    want.rotationY = 20.0f;
    want.rotationZ = -30.0f;
    EXPECT_EQ(v, want);
}

TEST(SsbpStream, StoredValuesReplaceDefaultsAndAreNegatedLikeThem) {
    // The single instance flag covers the whole group of instance fields, so the end frame and the
    // speed below both come from the entry.
    ss::FramePartEntry e = entry(0, ss::PART_FLAG_PIVOT_Y | ss::PART_FLAG_ROTATION_Z | ss::PART_FLAG_OPACITY |
                                        ss::PART_FLAG_INSTANCE_KEYFRAME);
    e.values.pivotY = 0.5f;
    e.values.rotationZ = 90.0f;
    e.values.opacity = 3;
    e.values.instanceEndFrame = 9;
    e.values.instanceSpeed = 2.0f;
    ss::PartDefaults d;
    d.pivotY = 0.25f;
    d.rotationX = 45.0f;
    d.rotationZ = 30.0f;
    d.effectSpeed = 4.0f;
    ss::PartValues v = ss::readPartValues(e, d);
    EXPECT_EQ(v.pivotY, -0.5f);
    EXPECT_EQ(v.rotationZ, -90.0f);
    EXPECT_EQ(v.rotationX, -45.0f);  // default, negated too
    EXPECT_EQ(v.opacity, 3);
    EXPECT_EQ(v.instanceEndFrame, 9);
    EXPECT_EQ(v.instanceSpeed, 2.0f);
    EXPECT_EQ(v.effectSpeed, 4.0f);
}

TEST(SsbpStream, VertexBlockComesBeforeTheColourBlock) {
    Words w;
    w.s16(0).u32(ss::PART_FLAG_COLOR_BLEND | ss::PART_FLAG_VERTEX_TRANSFORM | ss::PART_FLAG_POSITION_X);
    w.f32(1.5f);                          // position x
    // One mask bit stands for each corner, and only corners whose bit is set have an x, y pair in
    // the stream. The others stay zero.
    w.u16(0x2).s16(-6).s16(7);            // vertex block: top-right only
    // The blend type is in the low byte and the corner mask in the high byte.
    w.u16(ss::SsBlendAdd | (0x8 << 8));   // colour block: bottom-right only
    w.f32(0.75f).u32(0x40112233);
    // This entry shows where reading stopped: a block read one word too long or too short would
    // spoil its part index and scale.
    w.s16(1).u32(ss::PART_FLAG_SCALE_Y).f32(-2.0f);  // the next entry
    auto f = withStream(w);
    ASSERT_TRUE(f);
    auto entries = frame0(*f);
    ASSERT_EQ(entries.size(), 2u);
    const ss::FramePartEntry& e = entries[0];
    EXPECT_EQ(e.values.positionX, 1.5f);
    EXPECT_EQ(e.vertex.mask, 0x2);
    EXPECT_EQ(e.vertex.corners[ss::CornerTopRight].x, -6);
    EXPECT_EQ(e.vertex.corners[ss::CornerTopRight].y, 7);
    EXPECT_EQ(e.vertex.corners[ss::CornerTopLeft].x, 0);
    EXPECT_EQ(e.colorBlend.blendType, ss::SsBlendAdd);
    EXPECT_FALSE(e.colorBlend.appliesTo(ss::CornerTopLeft));
    EXPECT_TRUE(e.colorBlend.appliesTo(ss::CornerBottomRight));
    EXPECT_EQ(e.colorBlend.corners[ss::CornerBottomRight].rate, 0.75f);
    // The stored word is ARGB: 0x40112233 gives alpha 0x40 and red 0x11, while SsColor takes alpha
    // last.
    EXPECT_EQ(e.colorBlend.corners[ss::CornerBottomRight].color, ss::SsColor(0x11, 0x22, 0x33, 0x40));
    EXPECT_EQ(entries[1].partIndex, 1);
    EXPECT_EQ(entries[1].values.scaleY, -2.0f);
}

TEST(SsbpStream, WholeQuadMaskReadsOnePairAndIgnoresCornerBits) {
    Words w;
    w.s16(0).u32(ss::PART_FLAG_COLOR_BLEND);
    // Mask 0x1f sets the whole-quad bit 0x10 and all four corner bits. Only one rate and colour
    // follow, so reading a pair per corner would swallow the next entry.
    w.u16(ss::SsBlendMul | (0x1f << 8)).f32(0.5f).u32(0xff00ff00);
    w.s16(1).u32(ss::PART_FLAG_OPACITY).u16(99);
    auto f = withStream(w);
    ASSERT_TRUE(f);
    auto entries = frame0(*f);
    ASSERT_EQ(entries.size(), 2u);
    const ss::ColorBlendBlock& cb = entries[0].colorBlend;
    EXPECT_TRUE(cb.wholeQuad());
    for (int c = 0; c < 4; ++c) {
        EXPECT_TRUE(cb.appliesTo(c));
        EXPECT_EQ(cb.corners[size_t(c)].rate, 0.5f);
        EXPECT_EQ(cb.corners[size_t(c)].color, ss::SsColor(0, 255, 0, 255));
    }
    EXPECT_EQ(entries[1].values.opacity, 99);
}

// 32-bit items of a stream need only 16-bit alignment: with the stream at
// 0 mod 4 the flags (after one word) sit at 2 mod 4; at 2 mod 4 the flags sit
// on a four-byte boundary and the floats after the cell index do not.
TEST(SsbpStream, ThirtyTwoBitItemsOnSixteenBitBoundariesReadCorrectly) {
    for (bool offFour : {false, true}) {
        Words w;
        w.s16(0).u32(ss::PART_FLAG_CELL_INDEX | ss::PART_FLAG_POSITION_Y | ss::PART_FLAG_INSTANCE_KEYFRAME);
        w.s16(0).f32(-123.456f);
        // The instance flag brings six 32-bit items. The first two are the extremes of a signed
        // 32-bit integer, so swapped halves or a lost sign would show.
        w.u32(0x7fffffff).u32(0x80000000).u32(5).u32(6).f32(0.125f).u32(ss::INSTANCE_LOOP_FLAG_REVERSE);
        w.s16(1).u32(0);
        auto f = withStream(w, offFour);
        ASSERT_TRUE(f);
        auto entries = frame0(*f);
        ASSERT_EQ(entries.size(), 2u);
        const ss::PartValues& v = entries[0].values;
        EXPECT_EQ(v.cellIndex, 0);
        EXPECT_EQ(v.positionY, -123.456f);
        EXPECT_EQ(v.instanceKeyFrame, 0x7fffffff);
        EXPECT_EQ(v.instanceStartFrame, int32_t(0x80000000u));
        EXPECT_EQ(v.instanceSpeed, 0.125f);
        EXPECT_EQ(v.instanceLoopFlags, ss::INSTANCE_LOOP_FLAG_REVERSE);
    }
}

TEST(SsbpStream, EmptyStringReferencesMeanNoInstanceAndNoEffect) {
    auto f = load(build(allRecords()).bytes);
    ASSERT_TRUE(f);
    const auto& parts = f->packs()[0].parts;
    EXPECT_TRUE(parts[0].instanceKey.empty());
    EXPECT_TRUE(parts[0].effectName.empty());
    // Part 2 has an instance key but no effect, so the two references are read independently.
    EXPECT_EQ(parts[2].instanceKey, "pb/loop");
    EXPECT_TRUE(parts[2].effectName.empty());
    EXPECT_EQ(parts[3].effectName, "spark");
}

TEST(DataArrayReader, ReadsWordsLowFirstAndStopsAtTheEnd) {
    // Twelve bytes in all: the reads below take 2, 4 and 4, leaving one word.
    const Bytes b = Words().u16(0xfffe).u32(0x80ff0000).u32(0x56781234).u16(0x7777).bytes;
    ss::DataArrayReader r(b.data(), b.size(), 0);
    EXPECT_EQ(r.readS16(), -2);
    EXPECT_EQ(r.readColor(), ss::SsColor(255, 0, 0, 128));
    EXPECT_EQ(r.readU32(), 0x56781234u);
    EXPECT_EQ(r.readU32(), 0u);  // only one word left
    EXPECT_FALSE(r.ok());
    // After the failed read the reader yields 0, not the remaining 0x7777, so a run of reads can
    // be checked with one ok() at the end.
    EXPECT_EQ(r.readU16(), 0);

    // Eleven bytes remain from offset 1, so it is the odd start that fails here, not a lack of
    // data.
    ss::DataArrayReader odd(b.data(), b.size(), 1);
    EXPECT_EQ(odd.readU16(), 0);
    EXPECT_FALSE(odd.ok());
}

}  // namespace
