// Broken files are rejected with one log line, and nothing reads outside the
// file while they are checked (the suite runs under AddressSanitizer).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "SsbpFixture.h"

namespace {

using namespace fixture;

// A NaN compares false with every number, so a check such as x < low || x > high lets it through;
// both it and infinity are tried.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

using ProjectEdit = std::function<void(ssbp::Project&)>;
using ByteEdit = std::function<void(Bytes&, const ssbp::Layout&)>;

// A project edit goes through the writer, which lays out a consistent file around one bad value. A
// byte edit is for what the writer would get right by itself, such as offsets, counts and the
// file's length. Each row in the table uses one of the two and leaves the other null.
struct Case {
    const char* name;
    ProjectEdit editProject;  // applied before writing, or null
    ByteEdit editBytes;       // applied to the written file, or null
    const char* reason;       // part of the logged reason
};

// This and the next two helpers rely on the order in allRecords: effect 0 is "spark" with its
// emitter at node 1, and animation 0 of pack 0 is "pa/run". Reordering the fixture would point the
// cases at other records.
ss::EffectNodeEntry& emitter(ssbp::Project& p) { return p.effects[0].nodes[1]; }
ssbp::Anime& run(ssbp::Project& p) { return p.packs[0].animes[0]; }
const ssbp::Layout::AnimeAt& runAt(const ssbp::Layout& l) { return l.pack[0].anime[0]; }
// Many cases put an array a little before this offset, by less than the array needs. Four sets of
// defaults of 124 bytes take 496, so a start 400 bytes before the end must be refused although the
// start itself lies inside the file.
uint32_t fileEnd(const Bytes& b) { return uint32_t(b.size()); }
// Clearing the lowest bit keeps the offset even, so the case reaches the end-of-file check and not
// the one for odd bytes. With 1001 bytes and back = 4, 997 becomes 996. The result can therefore
// lie one byte further from the end than asked.
uint32_t evenNearEnd(const Bytes& b, uint32_t back) { return (fileEnd(b) - back) & ~1u; }
// A node entry takes 16 bytes; inside it the behaviour count is at 10 and the offset of the
// behaviour table at 12.
size_t nodeAt(const ssbp::Layout& l, int node) { return l.effect[0].nodes + size_t(node) * 16; }

// Each row damages one thing in a valid file, so the reason shows which check answered. Counts are
// signed 16-bit numbers: 0xffff is -1, and 0x7fff is 32767 cells of 44 bytes, about 1.4 million
// bytes. The pack array at 0xfffffff0 tests the sum as well: two packs of 16 bytes added in 32
// bits would wrap round to 0x10 and seem to fit. The header is 34 bytes long, so 33 is one too
// few.
const Case kCases[] = {
    // Header.
    {"empty file", nullptr, [](Bytes& b, const ssbp::Layout&) { b.clear(); }, "fewer than its header"},
    {"short header", nullptr, [](Bytes& b, const ssbp::Layout&) { b.resize(33); }, "fewer than its header"},
    {"data id", nullptr, [](Bytes& b, const ssbp::Layout&) { put32(b, 0, 0x42505354); }, "Not data id matched"},
    {"version", [](ssbp::Project& p) { p.version = 3; }, nullptr, "Version number of data does not match"},
    {"cell count negative", nullptr, [](Bytes& b, const ssbp::Layout&) { put16(b, 28, 0xffff); }, "is negative"},
    {"pack count negative", nullptr, [](Bytes& b, const ssbp::Layout&) { put16(b, 30, 0x8000); }, "is negative"},
    {"effect count negative", nullptr, [](Bytes& b, const ssbp::Layout&) { put16(b, 32, 0xfffe); }, "is negative"},
    {"cell count too large", nullptr, [](Bytes& b, const ssbp::Layout&) { put16(b, 28, 0x7fff); }, "runs past the end"},
    {"cell array outside", nullptr, [](Bytes& b, const ssbp::Layout&) { put32(b, 16, fileEnd(b)); }, "runs past the end"},
    {"pack array outside", nullptr, [](Bytes& b, const ssbp::Layout&) { put32(b, 20, 0xfffffff0u); }, "runs past the end"},
    {"effect array outside", nullptr, [](Bytes& b, const ssbp::Layout&) { put32(b, 24, fileEnd(b) - 8); }, "runs past the end"},
    {"base directory outside", nullptr, [](Bytes& b, const ssbp::Layout&) { put32(b, 12, fileEnd(b)); }, "outside the file"},

    // Strings.
    {"string past the end", nullptr, [](Bytes& b, const ssbp::Layout& l) { put32(b, l.cells, fileEnd(b) + 10); }, "outside the file"},
    {"string in the header", nullptr, [](Bytes& b, const ssbp::Layout& l) { put32(b, l.cells, 4); }, "outside the file"},
    {"string not terminated", nullptr, [](Bytes& b, const ssbp::Layout&) { b.pop_back(); }, "not terminated"},

    // Images and paths.
    {"image entry outside", nullptr, [](Bytes& b, const ssbp::Layout& l) { put32(b, l.cells + 4, fileEnd(b) - 4); }, "runs past the end"},
    {"image index skips", [](ssbp::Project& p) { p.images[1].index = 2; }, nullptr, "image index 2"},
    {"image index negative", [](ssbp::Project& p) { p.images[0].index = -1; }, nullptr, "image index -1"},
    {"absolute image path", [](ssbp::Project& p) { p.images[1].path = "/etc/passwd"; }, nullptr, "absolute or climbs"},
    {"backslash image path", [](ssbp::Project& p) { p.images[1].path = "\\share\\x.png"; }, nullptr, "absolute or climbs"},
    {"drive letter image path", [](ssbp::Project& p) { p.images[0].path = "C:\\x.png"; }, nullptr, "absolute or climbs"},
    {"climbing image path", [](ssbp::Project& p) { p.images[1].path = "../../secret.png"; }, nullptr, "absolute or climbs"},
    {"climbing after a folder", [](ssbp::Project& p) { p.images[1].path = "sub/../../x.png"; }, nullptr, "absolute or climbs"},
    {"absolute base directory", [](ssbp::Project& p) { p.imageBaseDir = "/data/"; }, nullptr, "absolute or climbs"},
    {"climbing base directory", [](ssbp::Project& p) { p.imageBaseDir = "../"; }, nullptr, "absolute or climbs"},
    {"cell pivot not finite", [](ssbp::Project& p) { p.cells[1].pivotX = kNaN; }, nullptr, "cell 1 pivot x holds a number that is not finite"},

    // Packs and parts.
    {"part count negative", nullptr, [](Bytes& b, const ssbp::Layout& l) { put16(b, l.pack[0].entry + 12, 0xffff); }, "is negative"},
    {"animation count negative", nullptr, [](Bytes& b, const ssbp::Layout& l) { put16(b, l.pack[1].entry + 14, 0x8001); }, "is negative"},
    {"part array outside", nullptr, [](Bytes& b, const ssbp::Layout& l) { put32(b, l.pack[0].entry + 4, fileEnd(b) - 27); }, "runs past the end"},
    {"animation array outside", nullptr, [](Bytes& b, const ssbp::Layout& l) { put32(b, l.pack[0].entry + 8, fileEnd(b)); }, "runs past the end"},
    {"part index not its place", [](ssbp::Project& p) { p.packs[0].parts[2].index = 1; }, nullptr, "stored with index 1"},
    {"parent is the part itself", [](ssbp::Project& p) { p.packs[0].parts[2].parentIndex = 2; }, nullptr, "not an earlier part"},
    {"parent missing", [](ssbp::Project& p) { p.packs[0].parts[1].parentIndex = -1; }, nullptr, "not an earlier part"},

    // Animations and defaults.
    {"defaults outside", nullptr, [](Bytes& b, const ssbp::Layout& l) { put32(b, runAt(l).entry + 4, fileEnd(b) - 400); }, "runs past the end"},
    {"defaults cell too high", [](ssbp::Project& p) { run(p).partDefaults[1].cellIndex = 3; }, nullptr, "animation pa/run defaults of part 1 names cell 3 of 3"},
    {"defaults cell below -1", [](ssbp::Project& p) { run(p).partDefaults[1].cellIndex = -2; }, nullptr, "names cell -2"},
    {"defaults not finite", [](ssbp::Project& p) { run(p).partDefaults[2].positionX = kInf; }, nullptr, "not finite"},
    {"frame count negative", nullptr, [](Bytes& b, const ssbp::Layout& l) { put16(b, runAt(l).entry + 20, 0xffff); }, "is negative"},
    {"frame table outside", nullptr, [](Bytes& b, const ssbp::Layout& l) { put32(b, runAt(l).entry + 8, fileEnd(b) - 2); }, "runs past the end"},

    // Frame streams.
    {"stream outside", nullptr, [](Bytes& b, const ssbp::Layout& l) { put32(b, runAt(l).frameTable, fileEnd(b) + 100); }, "outside the file"},
    {"stream on an odd byte", nullptr, [](Bytes& b, const ssbp::Layout& l) { put32(b, runAt(l).frameTable + 4, runAt(l).frames[1] + 1); }, "16-bit word"},
    {"stream runs off the end", nullptr, [](Bytes& b, const ssbp::Layout& l) { put32(b, runAt(l).frameTable, evenNearEnd(b, 4)); }, "runs past the end"},
    {"stream part too high", [](ssbp::Project& p) { run(p).frames[0][3].partIndex = 4; }, nullptr, "animation pa/run frame 0 entry 3 names part 4 of 4"},
    {"stream part negative", [](ssbp::Project& p) { run(p).frames[1][0].partIndex = -1; }, nullptr, "names part -1"},
    {"stream part twice", [](ssbp::Project& p) { run(p).frames[0][1].partIndex = 0; }, nullptr, "animation pa/run frame 0 entry 1 names part 0 twice"},
    // Without entry 0 the fourth entry is read from the next stream's words,
    // which name part 2 a second time.
    {"stream one entry short", [](ssbp::Project& p) { run(p).frames[2].erase(run(p).frames[2].begin()); }, nullptr, "twice"},
    {"stream cell too high", [](ssbp::Project& p) { run(p).frames[1][3].values.cellIndex = 3; }, nullptr, "names cell 3"},
    {"stream value not finite", [](ssbp::Project& p) { run(p).frames[1][1].values.scaleX = kNaN; }, nullptr, "not finite"},
    {"stream colour rate not finite", [](ssbp::Project& p) { run(p).frames[2][1].colorBlend.corners.fill({kInf, ss::SsColor()}); }, nullptr, "not finite"},
    {"stream corner colour rate not finite", [](ssbp::Project& p) { run(p).frames[1][1].colorBlend.corners[ss::CornerBottomLeft].rate = kNaN; }, nullptr, "colour rate that is not finite"},
    {"stream instance speed not finite", [](ssbp::Project& p) { run(p).frames[1][1].values.instanceSpeed = kNaN; }, nullptr, "entry 1 holds a number that is not finite"},
    {"stream effect speed not finite", [](ssbp::Project& p) { run(p).frames[2][3].values.effectSpeed = -kInf; }, nullptr, "frame 2 entry 3 holds a number"},
    {"stream cell below none", [](ssbp::Project& p) { run(p).frames[1][3].values.cellIndex = -2; }, nullptr, "names cell -2"},
    {"stream last value off the end", nullptr, [](Bytes& b, const ssbp::Layout& l) { put32(b, runAt(l).frameTable, evenNearEnd(b, 8)); }, "runs past the end"},

    // User data and labels.
    {"user-data table outside", nullptr, [](Bytes& b, const ssbp::Layout& l) { put32(b, runAt(l).entry + 12, fileEnd(b) - 6); }, "runs past the end"},
    {"user data on an odd byte", nullptr, [](Bytes& b, const ssbp::Layout& l) { put32(b, runAt(l).userDataTable, runAt(l).userData[0] + 3); }, "16-bit word"},
    // One item with an integer, whose stream starts six bytes before the end.
    {"user data runs off the end", nullptr, [](Bytes& b, const ssbp::Layout& l) {
         // Six bytes hold just the count, the flags and the part index. Those three words can be
         // read, and the integer after them has at most one byte left.
         uint32_t at = evenNearEnd(b, 6);
         put16(b, at, 1);
         put16(b, at + 2, ss::UserDataFlagInteger);
         // The zero also keeps the end of the file zero. The last string needs that terminator,
         // and without it another check could answer first.
         put16(b, at + 4, 0);
         // The table has four bytes a frame, so this redirects frame 2 and leaves the user data of
         // frames 0 and 1 valid.
         put32(b, runAt(l).userDataTable + 8, at);
     }, "runs past the end"},
    {"user data part too high", [](ssbp::Project& p) { run(p).userData[2][0].partIndex = 4; }, nullptr, "names part 4"},
    {"user data string outside", nullptr, [](Bytes& b, const ssbp::Layout& l) { put32(b, runAt(l).userData[0] + 36, fileEnd(b) - 2); }, "string lies outside"},
    {"label count negative", nullptr, [](Bytes& b, const ssbp::Layout& l) { put16(b, runAt(l).entry + 24, 0xffff); }, "is negative"},
    {"label table outside", nullptr, [](Bytes& b, const ssbp::Layout& l) { put32(b, runAt(l).entry + 16, fileEnd(b) - 4); }, "runs past the end"},
    {"label on an odd byte", nullptr, [](Bytes& b, const ssbp::Layout& l) { put32(b, runAt(l).labelTable, runAt(l).labels[0] + 1); }, "16-bit word"},
    {"label name offset negative", nullptr, [](Bytes& b, const ssbp::Layout& l) { put32(b, runAt(l).labels[1], 0x80000000u); }, "negative"},
    {"label after the last frame", [](ssbp::Project& p) { run(p).labels[1].frameNo = 3; }, nullptr, "animation pa/run label 1 is at frame 3 of 3"},

    // Effects.
    {"node count negative", nullptr, [](Bytes& b, const ssbp::Layout& l) { put16(b, l.effect[0].entry + 14, 0xffff); }, "is negative"},
    {"node array outside", nullptr, [](Bytes& b, const ssbp::Layout& l) { put32(b, l.effect[0].entry + 16, fileEnd(b) - 20); }, "runs past the end"},
    {"behaviour count negative", nullptr, [](Bytes& b, const ssbp::Layout& l) { put16(b, nodeAt(l, 1) + 10, 0xffff); }, "effect spark node 1 behaviour count -1 is negative"},
    {"behaviour table outside", nullptr, [](Bytes& b, const ssbp::Layout& l) { put32(b, nodeAt(l, 1) + 12, fileEnd(b) - 40); }, "runs past the end"},
    {"behaviour outside", nullptr, [](Bytes& b, const ssbp::Layout& l) { put32(b, l.effect[0].behaviourTables[1] + 4, fileEnd(b)); }, "outside the file"},
    // A basic element (eleven values) whose stream starts twelve bytes before the end.
    {"behaviour values cut off", nullptr, [](Bytes& b, const ssbp::Layout& l) {
         uint32_t at = evenNearEnd(b, 12);
         // The type takes four bytes, which leaves eight or nine for eleven values that need 44.
         put32(b, at, ss::SsEffectBasic);
         // The slot can be found by type because the emitter holds its behaviours in type order,
         // starting at 0.
         put32(b, l.effect[0].behaviourTables[1] + 4 * ss::SsEffectBasic, at);
     }, "runs past the end"},
    {"behaviour value not finite", [](ssbp::Project& p) { emitter(p).behaviours[ss::SsEffectSize].values[3] = bits(kNaN); }, nullptr, "not finite"},
};

// GoogleTest finds this function by the argument's type and uses it to print the parameter;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SsbpMalformed : public ::testing::TestWithParam<Case> {};

TEST_P(SsbpMalformed, IsRejectedWithOneLogLine) {
    const Case& c = GetParam();
    ssbp::Project p = allRecords();
    // A std::function made from nullptr is empty and tests as false; calling it would throw.
    if (c.editProject) c.editProject(p);
    Written w = build(p);
    if (c.editBytes) c.editBytes(w.bytes, w.layout);

    // Cleared just before the load, so lines left by earlier tests do not count towards the single
    // one expected.
    engine::logcapture::clear();
    std::string error;
    EXPECT_EQ(load(w.bytes, &error), nullptr);
    // Only a part is searched for, since the full text can also hold names, indices and counts
    // that depend on the fixture.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    const auto& log = engine::logcapture::entries();
    // Has to stop the test here, because the lines below read log[0], which does not exist when
    // nothing was logged.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].kind, engine::LogKind::Assert);
    // A wrong data id or version is logged word for word, while any other error gets the prefix
    // with the file name. Both forms are compared in full, so a change in the wording of the
    // prefix shows up here.
    if (error == "Not data id matched" || error == "Version number of data does not match")
        EXPECT_EQ(log[0].text, error);
    else
        EXPECT_EQ(log[0].text, "Invalid data > fixture.ssbp: " + error);
}

INSTANTIATE_TEST_SUITE_P(Cases, SsbpMalformed, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names and wants them unique. "defaults cell below -1" becomes
                             // "defaults_cell_below__1", so two cases must not differ in
                             // punctuation alone.
                             std::string n;
                             // The cast matters because isalnum is undefined for a negative char.
                             for (const char* s = info.param.name; *s; ++s) n += std::isalnum(uint8_t(*s)) ? *s : '_';
                             return n;
                         });

// What the reader leaves to the player and the effects to handle is accepted.
TEST(SsbpTolerated, FilesThatOnlyLookOddAreAccepted) {
    // Each edit is applied alone to a fresh project, so an acceptance can be put down to that one
    // edit. A check added to the reader for any of these values would make this test fail.
    const ProjectEdit edits[] = {
        [](ssbp::Project& p) { p.images[1].path = "sub/../chars.png"; },  // stays inside its directory
        [](ssbp::Project& p) { emitter(p).cellIndex = 99; },              // the effect keeps its default cell
        [](ssbp::Project& p) { emitter(p).parentIndex = 7; },             // the node stays outside the tree
        [](ssbp::Project& p) { run(p).fps = 0; },
        [](ssbp::Project& p) { p.packs[0].parts[0].parentIndex = 12; },   // not read for the root
        [](ssbp::Project& p) { p.packs[1].animes[0].frames.clear(); },    // no frames at all
    };
    for (size_t i = 0; i < sizeof edits / sizeof edits[0]; ++i) {
        ssbp::Project p = allRecords();
        edits[i](p);
        std::string error;
        EXPECT_TRUE(load(build(p).bytes, &error)) << "edit " << i << ": " << error;
    }
    // Without a label table a label count means nothing.
    Written w = build(allRecords());
    // Offset 16 of the animation entry is the label table and 0 stands for none. The count at
    // offset 24 still says 2, yet no labels may come out.
    put32(w.bytes, runAt(w.layout).entry + 16, 0);
    auto f = load(w.bytes);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->packs()[0].animes[0].labels.empty());
}

// Reads everything a player or an effect would read from a loaded file.
void readAll(const ss::SsbpFile& f) {
    std::vector<ss::FramePartEntry> frame;
    std::vector<ss::UserDataItem> items;
    for (const ss::PackEntry& pack : f.packs()) {
        for (const ss::AnimeEntry& a : pack.animes) {
            // An animation without frames is valid and simply skips the loop.
            for (int i = 0; i < a.numFrames; ++i) {
                ASSERT_TRUE(f.readFrame(a, i, frame));
                // A frame holds exactly one entry for each part of the pack, in drawing order.
                ASSERT_EQ(frame.size(), pack.parts.size());
                for (const ss::FramePartEntry& e : frame) {
                    // The cast turns a negative index into a huge number, so one comparison
                    // catches both ends of the range before the index is used below.
                    ASSERT_LT(size_t(e.partIndex), a.partDefaults.size());
                    // The result is dropped on purpose: the call is made for its memory reads,
                    // which AddressSanitizer watches.
                    ss::readPartValues(e, a.partDefaults[size_t(e.partIndex)]);
                }
                ASSERT_TRUE(f.readUserData(a, i, items));
            }
        }
    }
}

TEST(SsbpMalformedSweep, EveryShorterFileIsRejected) {
    const Bytes full = build(allRecords()).bytes;
    // Stops one short of the whole file, which is valid. Even the longest cut fails, since the
    // last byte is the terminator of a string.
    for (size_t n = 0; n < full.size(); ++n) {
        // A new vector of n bytes has its own memory that ends at the cut, so AddressSanitizer can
        // report a read just past it. Shrinking one buffer with resize would keep the old, larger
        // block.
        Bytes cut(full.begin(), full.begin() + long(n));
        EXPECT_EQ(load(cut), nullptr) << "first " << n << " bytes";
    }
    // Every rejected file logs a line; they are dropped here so that they do not pile up for later
    // tests.
    engine::logcapture::clear();
}

TEST(SsbpMalformedSweep, AnyFlippedByteIsRejectedOrReadsSafely) {
    const Bytes full = build(allRecords()).bytes;
    for (size_t i = 0; i < full.size(); ++i) {
        // The three masks change a byte in different ways: 0x04 becomes 0x05, 0x84 or 0xfb. The
        // first moves an even offset to an odd one, the second flips the sign when it hits the
        // high byte of a signed number, and the third inverts every bit.
        for (uint8_t mask : {uint8_t(0x01), uint8_t(0x80), uint8_t(0xff)}) {
            // Starts from the valid bytes each time, so exactly one byte is wrong in any file
            // tried.
            Bytes b = full;
            b[i] ^= mask;
            auto f = load(b);
            // Acceptance is no failure, because a changed position or colour can still be a valid
            // value. What an accepted file must allow is reading all its frames and user data
            // without leaving its bounds.
            if (f) readAll(*f);
        }
    }
    engine::logcapture::clear();
}

}  // namespace
