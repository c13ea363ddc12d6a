/*
 * Supplies the sample data and byte-level tools with which the animation file reader is tested. A
 * project is described in memory by allRecords, turned into file bytes by build, and handed to the
 * reader by load. Along with the bytes, build returns a layout that tells where the records
 * landed, so a test can patch a chosen field with the put helpers. Changes to the project must
 * come before build and changes to the bytes after it, because the layout fits only the bytes it
 * was written with. Functions return fresh values and share no state, so one test's edits cannot
 * reach another.
 */
#pragma once
// Fixture files for the animation data tests, built in code with the writer.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Animation/SsbpData.h"
#include "SsbpWriter.h"
#include "engine/core/Log.h"

namespace fixture {

using Bytes = std::vector<uint8_t>;

// Low byte first and one byte at a time, so it works at odd offsets and on a host of either byte
// order: bytes 34 12 (hex) give 0x1234. None of the get and put helpers checks bounds; the caller
// must make sure that the whole item lies inside b.
inline uint16_t get16(const Bytes& b, size_t at) { return uint16_t(b[at] | (b[at + 1] << 8)); }
inline uint32_t get32(const Bytes& b, size_t at) { return uint32_t(get16(b, at)) | (uint32_t(get16(b, at + 2)) << 16); }
inline float getF(const Bytes& b, size_t at) {
    uint32_t u = get32(b, at);
    float f;
    // Copying the bytes keeps the exact bit pattern without breaking the aliasing rules, as a
    // pointer cast would.
    std::memcpy(&f, &u, sizeof f);
    return f;
}
inline void put16(Bytes& b, size_t at, uint16_t v) {
    b[at] = uint8_t(v & 0xff);
    b[at + 1] = uint8_t(v >> 8);
}
inline void put32(Bytes& b, size_t at, uint32_t v) {
    put16(b, at, uint16_t(v & 0xffff));
    put16(b, at + 2, uint16_t(v >> 16));
}
inline void putF(Bytes& b, size_t at, float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    put32(b, at, u);
}
// Reads up to the first zero byte, so there must be one at or after this offset.
inline std::string cString(const Bytes& b, size_t at) { return std::string(reinterpret_cast<const char*>(b.data() + at)); }

// Appends bytes at the end of a file (on an even offset) and returns where.
inline uint32_t appendWords(Bytes& b, const Bytes& words) {
    // A 7-byte file gets one zero and the new bytes start at 8. The reader refuses a stream that
    // starts on an odd byte.
    if (b.size() % 2) b.push_back(0);
    uint32_t at = uint32_t(b.size());
    b.insert(b.end(), words.begin(), words.end());
    return at;
}

// Builds a word stream by hand, item by item, as the file stores it.
struct Words {
    Bytes bytes;
    // Returns the object itself so that calls can be chained; the order of the calls is the order
    // of the items in the stream.
    Words& u16(uint16_t v) {
        bytes.push_back(uint8_t(v & 0xff));
        bytes.push_back(uint8_t(v >> 8));
        return *this;
    }
    Words& s16(int16_t v) { return u16(uint16_t(v)); }
    // The low half goes first, so 0x00010002 is stored as the bytes 02 00 01 00.
    Words& u32(uint32_t v) { return u16(uint16_t(v & 0xffff)).u16(uint16_t(v >> 16)); }
    Words& f32(float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return u32(u);
    }
};

// Leaves all values at their initial state. A caller that sets a flag fills in the matching value
// itself, and a caller that sets a value needs the flag for it to be stored.
inline ss::FramePartEntry entry(int part, uint32_t flags = 0) {
    ss::FramePartEntry e;
    e.partIndex = int16_t(part);
    e.flags = flags;
    return e;
}

// The values are raw 32-bit patterns, so a float has to go through bits() first; a plain
// conversion to uint32_t would drop its fraction.
inline ss::EffectBehaviourEntry behaviour(int32_t type, std::vector<uint32_t> values) {
    ss::EffectBehaviourEntry b;
    b.type = type;
    b.values = std::move(values);
    return b;
}

inline uint32_t bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// A frame entry that stores every value, each one distinct.
inline ss::FramePartEntry everyValueEntry(int part, float base) {
    using namespace ss;
    ss::FramePartEntry e = entry(part, 0x07ffffffu);  // every flag, the blocks included
    PartValues& v = e.values;
    v.cellIndex = 1;
    v.opacity = 77;
    float* fs[] = {&v.positionX, &v.positionY, &v.positionZ, &v.pivotX,  &v.pivotY,   &v.rotationX,
                   &v.rotationY, &v.rotationZ, &v.scaleX,    &v.scaleY,  &v.sizeX,    &v.sizeY,
                   &v.uvMoveX,   &v.uvMoveY,   &v.uvRotation, &v.uvScaleX, &v.uvScaleY, &v.boundingRadius};
    float x = base;
    // The sum is raised before it is stored, so a base of 0.5 gives positionX 1.75, positionY 3.0
    // and, after 18 steps, boundingRadius 23.0. As no two fields are equal, a reader that swaps
    // two of them is noticed, and steps of 1.25 are exact in binary, so the values can be compared
    // with ==.
    for (float* f : fs) *f = (x += 1.25f);
    v.instanceKeyFrame = 3;
    v.instanceStartFrame = 1;
    v.instanceEndFrame = -9;
    v.instanceLoopCount = 2;
    v.instanceSpeed = 0.5f;
    v.instanceLoopFlags = INSTANCE_LOOP_FLAG_PINGPONG | INSTANCE_LOOP_FLAG_INDEPENDENT;
    v.effectKeyFrame = 4;
    v.effectStartTime = -2;
    v.effectSpeed = 1.5f;
    v.effectLoopFlags = EFFECT_LOOP_FLAG_INDEPENDENT;
    // Bit k of the mask stands for corner k. Only the masked corners are set here; the others keep
    // their initial values, so that the entry equals what is read back.
    e.vertex.mask = 0x9;  // top-left and bottom-right
    e.vertex.corners[CornerTopLeft] = {-3, 4};
    e.vertex.corners[CornerBottomRight] = {7, -8};
    e.colorBlend.blendType = SsBlendSub;
    e.colorBlend.targetMask = 0x6;  // top-right and bottom-left
    e.colorBlend.corners[CornerTopRight] = {0.25f, colorFromARGB(0x80ff0000)};
    e.colorBlend.corners[CornerBottomLeft] = {0.75f, colorFromARGB(0x1200ff34)};
    return e;
}

// A project with every record kind: base directory, two images (the first
// used again after the second), three cells, two packs (an instance part, an
// effect part, labels, user data of every kind, frames from flags 0 to every
// flag), and two effects (one with every behaviour kind plus two unknown
// kinds, one with no nodes).
inline ssbp::Project allRecords() {
    using namespace ss;
    ssbp::Project p;
    p.flags = 0x1234;
    p.imageBaseDir = "img/";
    p.images = {{"atlas", "atlas.png", 0, SsTexWrapRepeat, SsTexFilterLinear},
                {"chars", "sub/chars.png", 1, SsTexWrapMirror, SsTexFilterNearest}};
    p.cells = {{"bg", 0, 0, 0, 256, 128, 0.0f, 0.0f},
               {"face", 1, 10, 20, 30, 40, 0.125f, -0.25f},
               {"spark", 0, -5, 300, 8, 8, 0.5f, 0.5f}};

    ssbp::Pack pa;
    pa.name = "pa";
    PartEntry root;
    root.name = "root";
    root.index = 0;
    root.parentIndex = -1;
    root.type = SsPartTypeNull;
    PartEntry body = root;
    body.name = "body";
    body.index = 1;
    body.parentIndex = 0;
    body.type = SsPartTypeNormal;
    body.blendType = SsBlendAdd;
    PartEntry inst = root;
    inst.name = "inst";
    inst.index = 2;
    inst.parentIndex = 1;
    inst.type = SsPartTypeInstance;
    // Has the form of pack name, slash, animation name, and matches the "loop" animation of pack
    // "pb" built further down.
    inst.instanceKey = "pb/loop";
    PartEntry fx = root;
    fx.name = "fx";
    fx.index = 3;
    fx.parentIndex = 0;
    fx.type = 4;
    fx.blendType = SsBlendSub;
    fx.effectName = "spark";
    pa.parts = {root, body, inst, fx};

    ssbp::Anime run;
    run.name = "run";
    run.fps = 24;
    // One set of defaults for each of the pack's four parts, found by the part's index.
    run.partDefaults.resize(4);
    run.partDefaults[1].cellIndex = 0;
    run.partDefaults[1].positionX = 12.5f;
    run.partDefaults[1].pivotY = 0.25f;
    run.partDefaults[1].rotationZ = 30.0f;
    run.partDefaults[2].instanceEndFrame = 1;
    run.partDefaults[2].instanceLoopFlags = INSTANCE_LOOP_FLAG_INFINITY;
    run.partDefaults[3].effectSpeed = 2.0f;
    run.partDefaults[3].boundingRadius = 9.0f;
    // Frame 0: flags 0 throughout. Frame 1: every value, drawn in another
    // order. Frame 2: a whole-quad colour blend and a lone vertex block.
    run.frames.push_back({entry(0), entry(1), entry(2), entry(3)});
    run.frames.push_back({entry(3, PART_FLAG_INVISIBLE), everyValueEntry(1, 0.5f), entry(0),
                          entry(2, PART_FLAG_FLIP_H | PART_FLAG_FLIP_V | PART_FLAG_CELL_INDEX)});
    // The second index is the place in the drawing order, not the part: entry 3 of frame 1 is part
    // 2. A cell of -1 means no cell and is the lowest value accepted.
    run.frames[1][3].values.cellIndex = -1;
    ss::FramePartEntry whole = entry(1, PART_FLAG_COLOR_BLEND | PART_FLAG_OPACITY);
    whole.values.opacity = 128;
    whole.colorBlend.blendType = SsBlendMul;
    whole.colorBlend.targetMask = kColorTargetWholeQuad;
    // A whole-quad blend is stored as a single rate and colour, so all four corners must be equal
    // here for the entry to match the one read back.
    whole.colorBlend.corners.fill({0.5f, colorFromARGB(0xff102030)});
    ss::FramePartEntry vertexOnly = entry(2, PART_FLAG_VERTEX_TRANSFORM);
    vertexOnly.vertex.mask = 0xf;
    vertexOnly.vertex.corners = {{{1, 2}, {3, 4}, {5, 6}, {7, 8}}};
    run.frames.push_back({entry(0), whole, vertexOnly, entry(3, PART_FLAG_EFFECT_KEYFRAME)});
    run.frames[2][3].values.effectKeyFrame = 1;
    run.frames[2][3].values.effectStartTime = 5;
    run.frames[2][3].values.effectSpeed = 0.25f;
    run.frames[2][3].values.effectLoopFlags = 0;

    UserDataItem all;
    all.flags = UserDataFlagInteger | UserDataFlagRect | UserDataFlagPoint | UserDataFlagString;
    all.partIndex = 1;
    all.integer = -42;
    all.rect = {1, -2, 3, -4};
    all.point = {100000, -100000};
    all.string = "hello";
    UserDataItem onlyString;
    onlyString.flags = UserDataFlagString;
    onlyString.partIndex = 3;
    onlyString.string = "";
    UserDataItem onlyInt;
    onlyInt.flags = UserDataFlagInteger;
    onlyInt.integer = 7;
    // The outer index is the frame: two items in frame 0, none in frame 1, one in frame 2. The
    // list must cover every frame or be empty.
    run.userData = {{all, onlyString}, {}, {onlyInt}};
    // With three frames, 2 is the highest frame a label may name.
    run.labels = {{"start", 0}, {"end", 2}};

    ssbp::Anime idle;
    idle.name = "idle";
    idle.fps = 30;
    idle.partDefaults.resize(4);
    idle.frames.push_back({entry(0), entry(1), entry(2), entry(3)});
    pa.animes = {run, idle};

    ssbp::Pack pb;
    pb.name = "pb";
    pb.parts = {root};
    ssbp::Anime loop;
    loop.name = "loop";
    loop.fps = 60;
    loop.partDefaults.resize(1);
    loop.frames = {{entry(0)}, {entry(0, PART_FLAG_POSITION_Y)}};
    loop.frames[1][0].values.positionY = -1.0f;
    pb.animes = {loop};
    p.packs = {pa, pb};

    EffectFileEntry spark;
    spark.name = "spark";
    spark.fps = 60;
    spark.seedLocked = 1;
    spark.lockedSeed = -77;
    spark.layoutScaleX = 150;
    spark.layoutScaleY = 50;
    EffectNodeEntry eroot;
    eroot.storedIndex = 0;
    eroot.parentIndex = -1;
    eroot.type = 0;
    EffectNodeEntry emitter;
    // Differs from the node's place in the list, which is 1. The particle below names its parent
    // by that place, not by this stored number.
    emitter.storedIndex = 5;
    emitter.parentIndex = 0;
    emitter.type = 1;
    emitter.cellIndex = 2;
    emitter.blendType = SsBlendAdd;
    // Types are added in rising order without gaps, so behaviours[t] has type t. The
    // malformed-file cases index both this list and the written table by type and depend on it.
    for (int32_t type = 0; type <= 18; ++type) {
        std::vector<uint32_t> values;
        // One character stands for one value, and 'f' marks a float. The count so far makes each
        // value different: for type 4 the floats start at 0.5 * 1 + 4 = 4.5 and go on with 5.0,
        // while an integer in second place would be 401.
        for (const char* k = behaviourValueKinds(type); *k; ++k)
            values.push_back(*k == 'f' ? bits(0.5f * float(values.size() + 1) + float(type)) : uint32_t(type * 100 + values.size()));
        emitter.behaviours.push_back(behaviour(type, values));
    }
    EffectNodeEntry particle;
    particle.storedIndex = 2;
    particle.parentIndex = 1;
    particle.type = 2;
    spark.nodes = {eroot, emitter, particle};
    EffectFileEntry empty;
    empty.name = "empty";
    p.effects = {spark, empty};
    return p;
}

struct Written {
    Bytes bytes;
    ssbp::Layout layout;
};

inline Written build(const ssbp::Project& p, ssbp::WriteOptions options = {}) {
    Written w;
    // The writer fills the layout through the pointer while it produces the bytes, so the two
    // belong together.
    w.bytes = ssbp::write(p, options, &w.layout);
    return w;
}

inline std::unique_ptr<ss::SsbpFile> load(const Bytes& bytes, std::string* error = nullptr) {
    // The fixed name turns up in the logged text, and the malformed-file tests compare against it.
    return ss::SsbpFile::load(bytes, "fixture.ssbp", error);
}

}  // namespace fixture
