// Every record kind written by the writer comes back from the reader, and the
// writer puts each field where the file format has it.
#include <gtest/gtest.h>

#include "SsbpFixture.h"

namespace {

using namespace fixture;

void expectSameAsWritten(const ssbp::Project& p, const ss::SsbpFile& f) {
    EXPECT_EQ(f.header().dataId, ss::kDataId);
    EXPECT_EQ(f.header().version, ss::kDataVersion);
    EXPECT_EQ(f.header().flags, p.flags);
    EXPECT_EQ(f.imageBaseDir(), p.imageBaseDir);
    EXPECT_EQ(f.images(), p.images);
    EXPECT_EQ(f.cells(), p.cells);
    ASSERT_EQ(f.packs().size(), p.packs.size());
    std::vector<ss::FramePartEntry> frame;
    std::vector<ss::UserDataItem> items;
    for (size_t i = 0; i < p.packs.size(); ++i) {
        const ss::PackEntry& pack = f.packs()[i];
        EXPECT_EQ(pack.name, p.packs[i].name);
        EXPECT_EQ(pack.parts, p.packs[i].parts);
        ASSERT_EQ(pack.animes.size(), p.packs[i].animes.size());
        for (size_t k = 0; k < pack.animes.size(); ++k) {
            const ss::AnimeEntry& a = pack.animes[k];
            const ssbp::Anime& want = p.packs[i].animes[k];
            SCOPED_TRACE(pack.name + "/" + a.name);
            EXPECT_EQ(a.name, want.name);
            EXPECT_EQ(a.fps, want.fps);
            EXPECT_EQ(size_t(a.numFrames), want.frames.size());
            EXPECT_EQ(a.partDefaults, want.partDefaults);
            EXPECT_EQ(a.labels, want.labels);
            for (int fr = 0; fr < a.numFrames; ++fr) {
                ASSERT_TRUE(f.readFrame(a, fr, frame));
                EXPECT_EQ(frame, want.frames[size_t(fr)]) << "frame " << fr;
                ASSERT_TRUE(f.readUserData(a, fr, items));
                EXPECT_EQ(items, want.userData.empty() ? std::vector<ss::UserDataItem>() : want.userData[size_t(fr)])
                    << "user data of frame " << fr;
            }
        }
    }
    EXPECT_EQ(f.effects(), p.effects);
}

TEST(SsbpRoundTrip, EveryRecordKindComesBackAsWritten) {
    const ssbp::Project p = allRecords();
    for (bool offBoundary : {false, true}) {
        SCOPED_TRACE(offBoundary ? "streams at 2 mod 4" : "streams at 0 mod 4");
        Written w = build(p, {offBoundary});
        // With the option every stream starts two bytes past a multiple of
        // four, so its 32-bit items sit at 2 mod 4 where the plain layout has
        // them at 0 mod 4 (and the reverse for those after an odd word count).
        for (uint32_t at : w.layout.pack[0].anime[0].frames) EXPECT_EQ(at % 4, offBoundary ? 2u : 0u);
        std::string error;
        auto f = load(w.bytes, &error);
        ASSERT_TRUE(f) << error;
        expectSameAsWritten(p, *f);
    }
}

TEST(SsbpRoundTrip, OutOfRangeLookupsAnswerNothing) {
    auto f = load(build(allRecords()).bytes);
    ASSERT_TRUE(f);
    const ss::AnimeEntry& run = f->packs()[0].animes[0];
    std::vector<ss::FramePartEntry> frame{ss::FramePartEntry()};
    std::vector<ss::UserDataItem> items{ss::UserDataItem()};
    EXPECT_FALSE(f->readFrame(run, -1, frame));
    EXPECT_TRUE(frame.empty());
    EXPECT_FALSE(f->readFrame(run, run.numFrames, frame));
    EXPECT_FALSE(f->readUserData(run, run.numFrames, items));
    EXPECT_TRUE(items.empty());
    // An animation without a user-data table has none in any frame.
    const ss::AnimeEntry& idle = f->packs()[0].animes[1];
    EXPECT_TRUE(f->readUserData(idle, 0, items));
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(f->cell(-1), nullptr);
    EXPECT_EQ(f->cell(3), nullptr);
    EXPECT_EQ(f->cell(2)->name, "spark");
    EXPECT_EQ(f->image(2), nullptr);
}

// The writer's bytes read with nothing but the format's field offsets.
TEST(SsbpLayout, FieldsSitAtTheirOffsets) {
    ssbp::Project p = allRecords();
    Written w = build(p);
    const Bytes& b = w.bytes;
    const ssbp::Layout& l = w.layout;

    // Header.
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "SSPB");
    EXPECT_EQ(get32(b, 4), 4u);
    EXPECT_EQ(get32(b, 8), 0x1234u);
    EXPECT_EQ(cString(b, get32(b, 12)), "img/");
    EXPECT_EQ(get32(b, 16), l.cells);
    EXPECT_EQ(get32(b, 20), l.packs);
    EXPECT_EQ(get32(b, 24), l.effects);
    EXPECT_EQ(get16(b, 28), 3);
    EXPECT_EQ(get16(b, 30), 2);
    EXPECT_EQ(get16(b, 32), 2);

    // Cell 1 (44 bytes a cell) and its image entry.
    size_t cell = l.cells + 44;
    EXPECT_EQ(cString(b, get32(b, cell)), "face");
    size_t image = get32(b, cell + 4);
    EXPECT_EQ(get16(b, cell + 10), 10);
    EXPECT_EQ(get16(b, cell + 12), 20);
    EXPECT_EQ(get16(b, cell + 14), 30);
    EXPECT_EQ(get16(b, cell + 16), 40);
    EXPECT_EQ(getF(b, cell + 20), 0.125f);
    EXPECT_EQ(getF(b, cell + 24), -0.25f);
    EXPECT_EQ(cString(b, get32(b, image)), "chars");
    EXPECT_EQ(cString(b, get32(b, image + 4)), "sub/chars.png");
    EXPECT_EQ(get16(b, image + 8), 1);
    EXPECT_EQ(get16(b, image + 10), ss::SsTexWrapMirror);
    EXPECT_EQ(get16(b, image + 12), ss::SsTexFilterNearest);
    // Cell 2 points at the same image entry as cell 0.
    EXPECT_EQ(get32(b, l.cells + 2 * 44 + 4), get32(b, l.cells + 4));

    // Pack 0, its part 2 (an instance part) and part 0 (no references).
    size_t pack = l.packs;
    EXPECT_EQ(cString(b, get32(b, pack)), "pa");
    size_t parts = get32(b, pack + 4);
    size_t animes = get32(b, pack + 8);
    EXPECT_EQ(get16(b, pack + 12), 4);
    EXPECT_EQ(get16(b, pack + 14), 2);
    size_t inst = parts + 2 * 28;
    EXPECT_EQ(cString(b, get32(b, inst)), "inst");
    EXPECT_EQ(get16(b, inst + 4), 2);
    EXPECT_EQ(get16(b, inst + 6), 1);
    EXPECT_EQ(get16(b, inst + 8), ss::SsPartTypeInstance);
    EXPECT_EQ(cString(b, get32(b, inst + 16)), "pb/loop");
    EXPECT_EQ(get16(b, parts + 3 * 28 + 12), ss::SsBlendSub);
    EXPECT_EQ(cString(b, get32(b, parts + 3 * 28 + 20)), "spark");
    // An absent reference is an offset to an empty string, never offset 0.
    uint32_t noInstance = get32(b, parts + 16);
    EXPECT_NE(noInstance, 0u);
    EXPECT_EQ(b[noInstance], 0);
    EXPECT_EQ(b[get32(b, parts + 20)], 0);

    // Animation 0 (40 bytes each), its defaults (124 bytes each) and tables.
    size_t anime = animes;
    EXPECT_EQ(cString(b, get32(b, anime)), "run");
    size_t defaults = get32(b, anime + 4);
    size_t frames = get32(b, anime + 8);
    EXPECT_EQ(get32(b, anime + 12), l.pack[0].anime[0].userDataTable);
    EXPECT_EQ(get32(b, anime + 16), l.pack[0].anime[0].labelTable);
    EXPECT_EQ(get16(b, anime + 20), 3);
    EXPECT_EQ(get16(b, anime + 22), 24);
    EXPECT_EQ(get16(b, anime + 24), 2);
    EXPECT_EQ(get32(b, animes + 40 + 12), 0u);  // "idle": no user data
    EXPECT_EQ(get32(b, animes + 40 + 16), 0u);  // and no labels
    size_t body = defaults + 124;
    EXPECT_EQ(int16_t(get16(b, body + 8)), 0);
    EXPECT_EQ(get16(b, body + 10), 255);
    EXPECT_EQ(getF(b, body + 12), 12.5f);
    EXPECT_EQ(getF(b, body + 28), 0.25f);
    EXPECT_EQ(getF(b, body + 40), 30.0f);
    EXPECT_EQ(getF(b, body + 44), 1.0f);
    EXPECT_EQ(int32_t(get32(b, defaults + 2 * 124 + 92)), 1);
    EXPECT_EQ(int32_t(get32(b, defaults + 2 * 124 + 104)), ss::INSTANCE_LOOP_FLAG_INFINITY);
    EXPECT_EQ(getF(b, defaults + 3 * 124 + 80), 9.0f);
    EXPECT_EQ(getF(b, defaults + 3 * 124 + 116), 2.0f);
    size_t label = get32(b, l.pack[0].anime[0].labelTable + 4);
    EXPECT_EQ(cString(b, get32(b, label)), "end");
    EXPECT_EQ(get16(b, label + 4), 2);

    // Frame 2's stream: part 0 with flags 0, then part 1 with opacity and a
    // whole-quad colour blend: one rate and one colour only.
    size_t s = get32(b, frames + 2 * 4);
    EXPECT_EQ(get16(b, s), 0);
    EXPECT_EQ(get32(b, s + 2), 0u);
    EXPECT_EQ(get16(b, s + 6), 1);
    EXPECT_EQ(get32(b, s + 8), uint32_t(ss::PART_FLAG_OPACITY | ss::PART_FLAG_COLOR_BLEND));
    EXPECT_EQ(get16(b, s + 12), 128);
    EXPECT_EQ(get16(b, s + 14), ss::SsBlendMul | (ss::kColorTargetWholeQuad << 8));
    EXPECT_EQ(getF(b, s + 16), 0.5f);
    EXPECT_EQ(get32(b, s + 20), 0xff102030u);
    EXPECT_EQ(get16(b, s + 24), 2);  // the next entry follows at once

    // User data of frame 0: count, then flags, part, int, rect, point, string.
    size_t u = get32(b, l.pack[0].anime[0].userDataTable);
    EXPECT_EQ(get16(b, u), 2);
    EXPECT_EQ(get16(b, u + 2), 15);
    EXPECT_EQ(get16(b, u + 4), 1);
    EXPECT_EQ(int32_t(get32(b, u + 6)), -42);
    EXPECT_EQ(int32_t(get32(b, u + 10 + 12)), -4);
    EXPECT_EQ(int32_t(get32(b, u + 26 + 4)), -100000);
    EXPECT_EQ(get16(b, u + 34), 5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[get32(b, u + 36)]), 5), "hello");

    // Effect 0 (20 bytes each), its node 1 (16 bytes each), a behaviour.
    size_t fx = l.effects;
    EXPECT_EQ(cString(b, get32(b, fx)), "spark");
    EXPECT_EQ(get16(b, fx + 4), 60);
    EXPECT_EQ(get16(b, fx + 6), 1);
    EXPECT_EQ(int16_t(get16(b, fx + 8)), -77);
    EXPECT_EQ(get16(b, fx + 10), 150);
    EXPECT_EQ(get16(b, fx + 12), 50);
    EXPECT_EQ(get16(b, fx + 14), 3);
    size_t node = get32(b, fx + 16) + 16;
    EXPECT_EQ(get16(b, node), 5);
    EXPECT_EQ(get16(b, node + 2), 0);
    EXPECT_EQ(get16(b, node + 4), 1);
    EXPECT_EQ(get16(b, node + 6), 2);
    EXPECT_EQ(get16(b, node + 8), ss::SsBlendAdd);
    EXPECT_EQ(get16(b, node + 10), 19);
    size_t gravity = get32(b, get32(b, node + 12) + 4 * ss::SsEffectGravity);
    EXPECT_EQ(int32_t(get32(b, gravity)), ss::SsEffectGravity);
    EXPECT_EQ(getF(b, gravity + 4), 4.5f);
    EXPECT_EQ(getF(b, gravity + 8), 5.0f);
}

}  // namespace
