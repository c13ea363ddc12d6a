/*
 * Pins the contents of four lookup tables (checkpoints, endings, gallery, text speeds) so that an
 * accidental edit fails the build or a test. Numeric fields are compared with lists written out
 * here, while texts are folded into one hash per column and only a few are spelled out. Each table
 * is also asked for rows outside its range and must answer with row 0. The tables refer to each
 * other by checkpoint row number, so inserting or moving a checkpoint also affects the ending and
 * gallery expectations.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "data/CheckPointData.h"
#include "data/ConfigData.h"
#include "data/EndingData.h"
#include "data/GalleryData.h"

namespace {

// Every table text is pinned by a digest (FNV-1a 64 over each text's UTF-8
// bytes followed by a zero byte, rows in order) taken from the game's reference
// texts, so a single changed character, a half-width letter where a full-width
// one belongs, or a swapped row fails. The few rows spelled out below show
// what a failure means.
template <typename Text>
uint64_t digest(int count, Text text) {
    // The FNV-1a starting value; a table with no rows would hash to exactly this.
    uint64_t h = 0xcbf29ce484222325ull;
    for (int i = 0; i < count; ++i) {
        const std::string s = text(i);
        // The bytes must be unsigned: a signed char above 0x7F, as in all the Japanese text, would
        // sign-extend and flip the upper bits of the hash.
        for (unsigned char c : s) {
            h = (h ^ c) * 0x100000001b3ull;
        }
        // XOR with zero changes nothing, so the multiplication alone stands for the separator.
        // Without it the rows "ab", "c" would hash like "a", "bc".
        h *= 0x100000001b3ull;  // the zero byte after each text
    }
    return h;
}

// Indices that must fall back to row 0 in every table.
std::vector<int> outOfRange(int count) { return {count, count + 1, -1, -2, INT_MIN, INT_MAX}; }

// Lookups hand out copies, never references into the tables.
static_assert(std::is_same_v<decltype(CheckPointData::getInstance().GetInfo(0)), CheckPointData::_checkpointInfo>);
// decltype keeps a reference in the return type, so changing a lookup to return const& stops the
// build here; the calls themselves are not run.
static_assert(std::is_same_v<decltype(EndingData::getInstance().GetInfo(0)), EndingData::_endingInfo>);
static_assert(std::is_same_v<decltype(GalleryData::getInstance().GetInfo(0)), GalleryData::_galleryInfo>);
static_assert(std::is_same_v<decltype(GalleryData::getInstance().GetInfo2(0)), GalleryData::_galleryInfo2>);
static_assert(std::is_same_v<decltype(ConfigData::getInstance().GetSpeedInfo(0)), ConfigData::_speedInfo>);

TEST(CheckPointTable, RowsHoldTheirStepsKindsLapsAndTexts) {
    const auto& t = CheckPointData::getInstance();
    ASSERT_EQ(CheckPointData::kCount, 94);

    // Event-scene checkpoint steps per lap, in row order from row 2.
    const std::vector<std::vector<int>> stepsByLap = {
        {2, 28, 44, 78, 82, 86, 136, 284, 140, 164, 306, 168, 180, 334, 188,
         190, 196, 364, 198, 204, 390, 210, 424, 216, 230, 438, 244, 272, 490, 472},
        {2, 12, 234, 44, 52, 268, 56, 58, 296, 62, 66, 306, 70, 88, 92, 324,
         102, 348, 108, 126, 136, 360, 138, 144, 372, 156, 384, 170},
        {2, 248, 12, 18, 22, 260, 24, 272, 30, 50, 58, 286, 62, 64, 68, 312,
         72, 348, 76, 84, 370, 88, 102, 388, 106, 130, 144, 416, 148, 158, 166, 430},
        {2},
        {2},
    };
    EXPECT_EQ(t.GetInfo(0).sceneKind, CheckPointData::SceneIntro);
    EXPECT_EQ(t.GetInfo(1).sceneKind, CheckPointData::SceneOpening);
    // Both rows share step 0 and lap -1, so the scene kind alone tells them apart in a search.
    for (int row : {0, 1}) {
        EXPECT_EQ(t.GetInfo(row).step, 0) << row;
        EXPECT_EQ(t.GetInfo(row).lap, -1) << row;
    }
    // The row runs on across laps instead of restarting: the laps begin at rows 2, 32, 60, 92 and
    // 93. Steps are not ascending within a lap, so the lists must not be sorted.
    int row = 2;
    for (int lap = 0; lap < static_cast<int>(stepsByLap.size()); ++lap) {
        for (int step : stepsByLap[lap]) {
            const auto info = t.GetInfo(row);
            EXPECT_EQ(info.sceneKind, CheckPointData::SceneEvent) << row;
            EXPECT_EQ(info.lap, lap) << row;
            EXPECT_EQ(info.step, step) << row;
            ++row;
        }
    }
    // 2 + 30 + 28 + 32 + 1 + 1 = 94: the lists above account for the whole table, with no row left
    // unchecked.
    EXPECT_EQ(row, CheckPointData::kCount);

    EXPECT_EQ(t.GetInfo(0).title, u8"少女のおねがい");
    // The escape makes the full-width letter visible in the source, where it is easily mistaken
    // for a plain A.
    EXPECT_EQ(t.GetInfo(10).title, u8"\uFF21子に確認してもらう");  // full-width A
    EXPECT_EQ(t.GetInfo(89).title, u8"\uFF11\uFF10の選択");        // full-width 1 and 0
    EXPECT_EQ(t.GetInfo(85).title, u8"慌てて\u3001発進させて");
    EXPECT_EQ(t.GetInfo(93).title, u8"成仏");
    // The hash covers titles only. After an intended text change it has to be computed again,
    // along with any title spelled out above.
    EXPECT_EQ(digest(CheckPointData::kCount, [&](int i) { return t.GetInfo(i).title; }),
              0x3c437b1ea5d832abull);
}

TEST(CheckPointTable, OutOfRangeRowsGiveTheIntro) {
    const auto& t = CheckPointData::getInstance();
    for (int i : outOfRange(CheckPointData::kCount)) {
        const auto info = t.GetInfo(i);
        EXPECT_EQ(info.title, u8"少女のおねがい") << i;
        EXPECT_EQ(info.sceneKind, CheckPointData::SceneIntro) << i;
        EXPECT_EQ(info.lap, -1) << i;
    }
    // The last valid row must not take the fallback: a bound that is one too small would give step
    // 0 and lap -1 here.
    const auto last = t.GetInfo(93);
    EXPECT_EQ(last.step, 2);
    EXPECT_EQ(last.lap, 4);
}

TEST(CheckPointTable, SearchFindsEveryRowByItsKindLapAndStep) {
    const auto& t = CheckPointData::getInstance();
    // Keys are unique, so each row must be found as itself.
    for (int i = 0; i < CheckPointData::kCount; ++i) {
        const auto info = t.GetInfo(i);
        // Two rows sharing a key would fail here, since the search can return only one of them.
        EXPECT_EQ(t.SearchIndex(info.sceneKind, info.lap, info.step), i);
    }
    struct Case {
        int kind, lap, step, row;
    };
    // A miss gives -1, unlike GetInfo, which falls back to row 0. Step 2 occurs in several laps
    // and leads to rows 2, 32 and 93, so the lap has to take part in the match. The last two cases
    // differ from existing keys in the kind alone.
    const Case cases[] = {
        {CheckPointData::SceneEvent, 0, 2, 2},   {CheckPointData::SceneEvent, 1, 2, 32},
        {CheckPointData::SceneEvent, 4, 2, 93},  {CheckPointData::SceneIntro, -1, 0, 0},
        {CheckPointData::SceneOpening, -1, 0, 1}, {CheckPointData::SceneEvent, 0, 3, -1},
        {CheckPointData::SceneIntro, 0, 0, -1},  // right step, wrong lap
        {CheckPointData::SceneEvent, 5, 2, -1},  // no sixth lap
        {3, 0, 2, -1},                           // a kind the table does not know
        {-1, -1, 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t.SearchIndex(c.kind, c.lap, c.step), c.row) << c.kind << "/" << c.lap << "/" << c.step;
    }
}

TEST(EndingTable, RowsHoldTheirRetryCheckpointsAndTitles) {
    const auto& t = EndingData::getInstance();
    const auto& cp = CheckPointData::getInstance();
    ASSERT_EQ(EndingData::kCount, 32);
    // Endings 7 and 8 share checkpoint 29, and 17 and 18 share 57, so a checkpoint does not
    // identify one ending.
    const int retry[EndingData::kCount] = {8,  11, 14, 17, 20, 23, 26, 29, 29, 32, 36,
                                           39, 42, 45, 48, 51, 54, 57, 57, 60, 63, 66,
                                           70, 73, 76, 79, 82, 86, 89, 0,  0,  0};
    for (int i = 0; i < EndingData::kCount; ++i) {
        const auto info = t.GetInfo(i);
        EXPECT_EQ(info.retryCheckpoint, retry[i]) << i;
        EXPECT_EQ(info.reserved, 0) << i;
        // A retry restarts the lap the ending belongs to.
        if (i <= 28) {
            // Ties the two tables together: ending 9, for example, retries at row 32, the first
            // row of lap 1. The last three endings point to row 0, whose lap is -1, and are left
            // out.
            EXPECT_EQ(cp.GetInfo(info.retryCheckpoint).lap, i <= 8 ? 0 : i <= 18 ? 1 : 2) << i;
        }
    }
    EXPECT_EQ(t.GetInfo(0).title, u8"Bad End / No.1 消えた\uFF21子");
    // The printed number cannot be worked out from the row: row 0 says No.1, row 15 No.15 and row
    // 25 No.24.
    EXPECT_EQ(t.GetInfo(15).title, u8"Bad End / No.15 ちゃんと考えた\uFF1F");  // full-width ?
    EXPECT_EQ(t.GetInfo(25).title, u8"Bad End / No.24 来るな\uFF01");           // full-width !
    EXPECT_EQ(t.GetInfo(31).title, u8"True End / 成仏");
    EXPECT_EQ(digest(EndingData::kCount, [&](int i) { return t.GetInfo(i).title; }), 0xee4bffe3352000efull);

    for (int i : outOfRange(EndingData::kCount)) {
        const auto info = t.GetInfo(i);
        EXPECT_EQ(info.title, u8"Bad End / No.1 消えた\uFF21子") << i;
        // Row 0 holds 8 here, so a zero-filled record would not pass as the fallback.
        EXPECT_EQ(info.retryCheckpoint, 8) << i;
    }
}

TEST(GalleryTable, RowsHoldTheirUnlockingCheckpointsAndBothTitles) {
    const auto& t = GalleryData::getInstance();
    ASSERT_EQ(GalleryData::kCount, 34);
    const int unlock[GalleryData::kCount] = {0,  1,  9,  12, 15, 19, 22, 24, 27, 31, 30, 34,
                                             37, 40, 43, 47, 49, 53, 56, 58, 59, 61, 65, 67,
                                             71, 75, 77, 80, 83, 87, 91, 90, 92, 93};
    for (int i = 0; i < GalleryData::kCount; ++i) {
        // The order is not strictly ascending: rows 9 and 10 hold 31 and 30, rows 30 and 31 hold
        // 91 and 90.
        EXPECT_EQ(t.GetInfo(i).checkpoint, unlock[i]) << i;
    }
    EXPECT_EQ(t.GetInfo(2).title, u8"Bad 1: 消えた\uFF21子");
    // The second title drops the "Bad 1: " prefix here, but row 10 below keeps "End 1: ", so each
    // set of titles gets its own hash.
    EXPECT_EQ(t.GetInfo2(2).title, u8"消えた\uFF21子");
    EXPECT_EQ(t.GetInfo(33).title, u8"True End : 成仏");
    EXPECT_EQ(t.GetInfo(33).checkpoint, 93);
    EXPECT_EQ(t.GetInfo2(10).title, u8"End 1: 運命");
    EXPECT_EQ(digest(GalleryData::kCount, [&](int i) { return t.GetInfo(i).title; }), 0x490fdb211af56468ull);
    EXPECT_EQ(digest(GalleryData::kCount, [&](int i) { return t.GetInfo2(i).title; }), 0x0d3c729f5310dff3ull);

    for (int i : outOfRange(GalleryData::kCount)) {
        EXPECT_EQ(t.GetInfo(i).title, u8"少女のおねがい") << i;
        EXPECT_EQ(t.GetInfo(i).checkpoint, 0) << i;
        EXPECT_EQ(t.GetInfo2(i).title, u8"少女のおねがい") << i;
    }
}

TEST(SpeedTable, RowsHoldTheirRatesNamesAndTwoLineDescriptions) {
    const auto& t = ConfigData::getInstance();
    ASSERT_EQ(ConfigData::kCount, 5);
    // The rate multiplies the wait between letters, so smaller is faster: at 0.1 an interval of
    // 0.12 s becomes 0.012 s.
    const float rates[ConfigData::kCount] = {1.0f, 0.8f, 0.5f, 0.3f, 0.1f};
    for (int i = 0; i < ConfigData::kCount; ++i) {
        const auto info = t.GetSpeedInfo(i);
        EXPECT_EQ(info.rate, rates[i]) << i;  // exactly the nearest floats
        const auto lineBreak = info.description.find('\n');
        // This must stop the test: npos + 1 wraps to 0, so the next search would start over, find
        // nothing and pass a description with no line break.
        ASSERT_NE(lineBreak, std::string::npos) << i;
        EXPECT_EQ(info.description.find('\n', lineBreak + 1), std::string::npos) << i;
    }
    EXPECT_EQ(t.GetSpeedInfo(1).name, u8"ふつう");
    EXPECT_EQ(t.GetSpeedInfo(1).description, u8"ホラー感を堪能したい方へ\nスタッフのおすすめです。");
    EXPECT_EQ(digest(ConfigData::kCount, [&](int i) { return t.GetSpeedInfo(i).name; }), 0xe2635ed101abddd2ull);
    EXPECT_EQ(digest(ConfigData::kCount, [&](int i) { return t.GetSpeedInfo(i).description; }),
              0xbcf45eec807f659aull);

    // -1 is the stored index before the player has chosen a speed.
    for (int i : outOfRange(ConfigData::kCount)) {
        const auto info = t.GetSpeedInfo(i);
        // Rate 1.0 leaves the letter intervals unscaled, so an unset speed plays like the slowest
        // choice.
        EXPECT_EQ(info.rate, 1.0f) << i;
        EXPECT_EQ(info.name, u8"じっくり") << i;
    }
}

}  // namespace
