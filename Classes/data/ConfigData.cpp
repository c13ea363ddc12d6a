/*
 * Keeps the text-speed table and serves copies by row number.
 */
#include "data/ConfigData.h"

#include "data/TableLookup.h"

// Row order matters to existing saves: the progress record stores the row number, so moving a row
// changes the speed a player chose.
const ConfigData::_speedInfo ConfigData::m_speed_info[ConfigData::kCount] = {
    {1.0f, "じっくり",
     "物語をじっくり楽しみたい方へ\n実況等にもおすすめです。"},  // 0
    {0.8f, "ふつう",
     "ホラー感を堪能したい方へ\nスタッフのおすすめです。"},  // 1
    {0.5f, "はやめ",
     "物語をテンポよく読みたい方へ\nスタッフのおすすめです。"},  // 2
    {0.3f, "はやい",
     "とにかく時間がない方へ\nホラー感が損なわれます。"},  // 3
    {0.1f, "あっさり",
     "物語をあっさり楽しみたい方へ\nあっという間に終わります。"},  // 4
};

ConfigData::_speedInfo ConfigData::GetSpeedInfo(int index) const {
    return tableRowOrFirst(m_speed_info, index);
}
