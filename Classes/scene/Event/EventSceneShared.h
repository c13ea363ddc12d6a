#pragma once
// What the event scenes share that does not depend on their step enum: the
// chapter sheets they all release, the checked access to the progress
// record's flag lists, the voices of the story labels, the scene changes
// they leave by, and the count of live event scenes.
#include <string>
#include <vector>

#include "data/DataPlayer.h"

namespace engine {
class CallFunc;
class Scene;
}  // namespace engine

namespace eventscene {

// The sheets of every chapter, as "folder/name" under "Image/" (the property
// list adds "@2x.plist", the image "@2x.png"), in the order they are released.
const std::vector<std::string>& chapterSheets();
// Removes the frames of every chapter sheet, then their textures. Sheets
// that are not loaded are skipped by the caches.
void releaseChapterSheets();
// Releases every animation data set of the road animation player.
void releaseAnimationData();

// The record's current checkpoint when it names a row of both checkpoint
// flag lists, else -1: the record comes from a file and may be damaged.
int currentCheckpoint(const DataPlayer& record);
// Flag `index` of `flags`; an index outside the list reads as 0 and is
// never written.
bool flagSet(const std::vector<int>& flags, int index);
void setFlag(std::vector<int>& flags, int index);

// The letter sound and say flag of a story label's speaker kind; false for
// a kind that has none (the label keeps its defaults).
bool voiceOf(int kind, const char** sound, bool* sayFlag);

// A call that, when run, fades into the event scene of `lap` at `step`;
// handed to the joint scene or the how-to pages so that the next scene is
// built only after this one is gone. It holds nothing of the old scene.
engine::CallFunc* enterLapCall(int lap, int step);

// Bookkeeping of live event scenes: each destroys every chapter's sheets,
// so only one may be alive when one goes.
void sceneBuilt();
void sceneGone();
int liveScenes();

}  // namespace eventscene
