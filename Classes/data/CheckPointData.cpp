/*
 * Keeps the fixed list of story checkpoints and searches it in both directions: GetInfo goes from
 * an index to a row, SearchIndex from a scene kind, lap and step to an index. A row's position is
 * its index, so the order of the table is part of what callers rely on. The lookups change
 * nothing.
 */
#include "data/CheckPointData.h"

#include "data/TableLookup.h"

// Each row gives a title, a step, a scene kind and a lap; the intro and opening rows carry lap -1.
// Inserting or moving a row shifts the index of those after it. Steps do not rise steadily within
// a lap, so the table cannot be searched as a sorted one. Titles repeat as well (rows 6, 15 and 30
// share one), so a title does not identify a row. Having fewer rows than kCount would leave empty
// ones at the end, which the search would visit too.
const CheckPointData::_checkpointInfo CheckPointData::m_info[CheckPointData::kCount] = {
    // intro and opening
    {"少女のおねがい", 0, SceneIntro, -1},  // 0
    {"うわさ話", 0, SceneOpening, -1},  // 1
    // lap 0
    {"はじまり", 2, SceneEvent, 0},  // 2
    {"廃道に入って", 28, SceneEvent, 0},  // 3
    {"妄想から醒めて", 44, SceneEvent, 0},  // 4
    {"１の選択", 78, SceneEvent, 0},  // 5
    {"止まる", 82, SceneEvent, 0},  // 6
    {"止まらない", 86, SceneEvent, 0},  // 7
    {"２の選択", 136, SceneEvent, 0},  // 8
    {"自分で確認する", 284, SceneEvent, 0},  // 9
    {"Ａ子に確認してもらう", 140, SceneEvent, 0},  // 10
    {"３の選択", 164, SceneEvent, 0},  // 11
    {"無視する", 306, SceneEvent, 0},  // 12
    {"無視しない", 168, SceneEvent, 0},  // 13
    {"４の選択", 180, SceneEvent, 0},  // 14
    {"止まる", 334, SceneEvent, 0},  // 15
    {"止まらない", 188, SceneEvent, 0},  // 16
    {"５の選択", 190, SceneEvent, 0},  // 17
    {"やっぱり、止まる", 196, SceneEvent, 0},  // 18
    {"やはり、止まらない", 364, SceneEvent, 0},  // 19
    {"６の選択", 198, SceneEvent, 0},  // 20
    {"一緒について行く", 204, SceneEvent, 0},  // 21
    {"車で待機する", 390, SceneEvent, 0},  // 22
    {"７の選択", 210, SceneEvent, 0},  // 23
    {"開ける", 424, SceneEvent, 0},  // 24
    {"開けない", 216, SceneEvent, 0},  // 25
    {"８の選択", 230, SceneEvent, 0},  // 26
    {"窓を開ける", 438, SceneEvent, 0},  // 27
    {"窓を開けない", 244, SceneEvent, 0},  // 28
    {"９の選択", 272, SceneEvent, 0},  // 29
    {"止まる", 490, SceneEvent, 0},  // 30
    {"止まらない", 472, SceneEvent, 0},  // 31
    // lap 1
    {"１の選択", 2, SceneEvent, 1},  // 32
    {"受け取る", 12, SceneEvent, 1},  // 33
    {"受け取らない", 234, SceneEvent, 1},  // 34
    {"廃道に入って", 44, SceneEvent, 1},  // 35
    {"２の選択", 52, SceneEvent, 1},  // 36
    {"自分で確認する", 268, SceneEvent, 1},  // 37
    {"Ａ子に確認してもらう", 56, SceneEvent, 1},  // 38
    {"３の選択", 58, SceneEvent, 1},  // 39
    {"自分の話を優先する", 296, SceneEvent, 1},  // 40
    {"Ａ子の話を優先する", 62, SceneEvent, 1},  // 41
    {"４の選択", 66, SceneEvent, 1},  // 42
    {"Ａ子に話を合わせる", 306, SceneEvent, 1},  // 43
    {"Ａ子に話を合わせない", 70, SceneEvent, 1},  // 44
    {"５の選択", 88, SceneEvent, 1},  // 45
    {"霊感を高める", 92, SceneEvent, 1},  // 46
    {"霊感を高めない", 324, SceneEvent, 1},  // 47
    {"６の選択", 102, SceneEvent, 1},  // 48
    {"研ぎ澄まされた五感を使う", 348, SceneEvent, 1},  // 49
    {"Ａ子に前を見てもらう", 108, SceneEvent, 1},  // 50
    {"７の選択", 126, SceneEvent, 1},  // 51
    {"止まる", 136, SceneEvent, 1},  // 52
    {"止まらない", 360, SceneEvent, 1},  // 53
    {"８の選択", 138, SceneEvent, 1},  // 54
    {"やはり、止まる", 144, SceneEvent, 1},  // 55
    {"やっぱり、止まらない", 372, SceneEvent, 1},  // 56
    {"９の選択", 156, SceneEvent, 1},  // 57
    {"うしろを見る", 384, SceneEvent, 1},  // 58
    {"うしろを見ない", 170, SceneEvent, 1},  // 59
    // lap 2
    {"１の選択", 2, SceneEvent, 2},  // 60
    {"行く", 248, SceneEvent, 2},  // 61
    {"行かない", 12, SceneEvent, 2},  // 62
    {"２の選択", 18, SceneEvent, 2},  // 63
    {"やはり、行く", 22, SceneEvent, 2},  // 64
    {"それでも、行かない", 260, SceneEvent, 2},  // 65
    {"３の選択", 24, SceneEvent, 2},  // 66
    {"受け取る", 272, SceneEvent, 2},  // 67
    {"受け取らない", 30, SceneEvent, 2},  // 68
    {"廃道に入って", 50, SceneEvent, 2},  // 69
    {"４の選択", 58, SceneEvent, 2},  // 70
    {"言う", 286, SceneEvent, 2},  // 71
    {"言わない", 62, SceneEvent, 2},  // 72
    {"５の選択", 64, SceneEvent, 2},  // 73
    {"止まる", 68, SceneEvent, 2},  // 74
    {"止まらない", 312, SceneEvent, 2},  // 75
    {"６の選択", 72, SceneEvent, 2},  // 76
    {"目を閉じる", 348, SceneEvent, 2},  // 77
    {"目を閉じない", 76, SceneEvent, 2},  // 78
    {"７の選択", 84, SceneEvent, 2},  // 79
    {"言う", 370, SceneEvent, 2},  // 80
    {"言わない", 88, SceneEvent, 2},  // 81
    {"８の選択", 102, SceneEvent, 2},  // 82
    {"相談する", 388, SceneEvent, 2},  // 83
    {"相談しない", 106, SceneEvent, 2},  // 84
    {"慌てて、発進させて", 130, SceneEvent, 2},  // 85
    {"９の選択", 144, SceneEvent, 2},  // 86
    {"きっと冗談よ", 416, SceneEvent, 2},  // 87
    {"冗談じゃない", 148, SceneEvent, 2},  // 88
    {"１０の選択", 158, SceneEvent, 2},  // 89
    {"止まる", 166, SceneEvent, 2},  // 90
    {"止まらない", 430, SceneEvent, 2},  // 91
    // lap 3
    {"事故の真相", 2, SceneEvent, 3},  // 92
    // lap 4
    {"成仏", 2, SceneEvent, 4},  // 93
};

// Returns a copy of the row, so a caller cannot alter the table. The index is passed on unchecked,
// including the -1 of a failed search; tableRowOrFirst decides what an index outside the table
// yields.
CheckPointData::_checkpointInfo CheckPointData::GetInfo(int index) const {
    return tableRowOrFirst(m_info, index);
}

int CheckPointData::SearchIndex(SceneKind kind, int lap, int step) const {
    // The cast selects the int overload; without it this method would call itself without end.
    return SearchIndex(static_cast<int>(kind), lap, step);
}

int CheckPointData::SearchIndex(int kind, int lap, int step) const {
    // The whole table is scanned so that the last match wins.
    int found = -1;
    for (int i = 0; i < kCount; ++i) {
        const _checkpointInfo& row = m_info[i];
        // All three values must match exactly. Step 2 of SceneEvent occurs in laps 0 to 4, and
        // only the lap tells rows 2, 32, 60, 92 and 93 apart. Step 44 in lap 1 gives 35, while
        // step 45 matches nothing. The intro is found only with lap -1.
        if (static_cast<int>(row.sceneKind) == kind && row.lap == lap && row.step == step) {
            found = i;
        }
    }
    // Still -1 when no row matched, so callers must tell that apart from index 0, which is the
    // intro.
    return found;
}
