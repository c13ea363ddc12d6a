/*
 * Maps an ending id to its title and to the checkpoint from which a retry starts. The id is the
 * position in the table, so inserting or reordering rows would attach endings to the wrong titles
 * and checkpoints. Two endings can share a checkpoint: rows 7 and 8 both lead back to 29, rows 17
 * and 18 to 57.
 */
#include "data/EndingData.h"

#include "data/TableLookup.h"

// Endings 0 to 8 retry from lap-0 checkpoints, 9 to 18 from lap 1, 19 to 28
// from lap 2; the last three end the game and have no retry.
const EndingData::_endingInfo EndingData::m_info[EndingData::kCount] = {
    {"Bad End / No.1 消えたＡ子", 8, 0},  // 0
    {"Bad End / No.2 消えない叫び", 11, 0},  // 1
    {"Bad End / No.3 うしろにいる", 14, 0},  // 2
    {"Bad End / No.4 しずんだ意識", 17, 0},  // 3
    {"Bad End / No.5 しょぼぼぼ", 20, 0},  // 4
    {"Bad End / No.6 トランクの中身", 23, 0},  // 5
    {"Bad End / No.7 ずっと聞こえる", 26, 0},  // 6
    {"Bad End / No.8 大丈夫だよ", 29, 0},  // 7
    {"End / No.1 運命", 29, 0},  // 8
    {"Bad End / No.9 生ぬるい感触", 32, 0},  // 9
    {"Bad End / No.10 音の正体", 36, 0},  // 10
    {"Bad End / No.11 掻いてあげる", 39, 0},  // 11
    {"Bad End / No.12 首が回らない", 42, 0},  // 12
    {"Bad End / No.13 絶叫", 45, 0},  // 13
    {"Bad End / No.14 過信", 48, 0},  // 14
    {"Bad End / No.15 ちゃんと考えた？", 51, 0},  // 15
    {"Bad End / No.16 自分で考えた？", 54, 0},  // 16
    {"Bad End / No.17 知らない人形", 57, 0},  // 17
    {"End / No.2 鈴音", 57, 0},  // 18
    {"Bad End / No.18 いつもと違う", 60, 0},  // 19
    {"Bad End / No.19 決まったこと", 63, 0},  // 20
    {"Bad End / No.20 楽になって", 66, 0},  // 21
    {"Bad End / No.21 無理しないで", 70, 0},  // 22
    {"Bad End / No.22 激怒", 73, 0},  // 23
    {"Bad End / No.23 Ａ子がしょぼぼ", 76, 0},  // 24
    {"Bad End / No.24 来るな！", 79, 0},  // 25
    {"Bad End / No.25 楽になった？", 82, 0},  // 26
    {"Bad End / No.26 冗談じゃない", 86, 0},  // 27
    {"Bad End / No.27 説教", 89, 0},  // 28
    {"End / No.3 お父さん", 0, 0},  // 29
    {"End / No.4 真相", 0, 0},  // 30
    {"True End / 成仏", 0, 0},  // 31
};

// A bad id cannot be told from the result: -1 or 32 yields row 0, a real ending with retry
// checkpoint 8, not the 0 that means no retry.
EndingData::_endingInfo EndingData::GetInfo(int index) const {
    return tableRowOrFirst(m_info, index);
}
