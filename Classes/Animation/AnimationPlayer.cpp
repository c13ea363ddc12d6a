/*
 * Plays sprite animations made of many parts, with one child sprite for each part of the current
 * animation. A caller chooses a data set with setData, then starts an animation with play, which
 * builds the part sprites when the animation or data set changes and shows the start frame. After
 * that each update turns elapsed time into a frame position, reports user data on the way, and has
 * setFrame write the decoded values into the sprites. Parts can hold nested players, which their
 * parent drives frame by frame, or effect renderers fed from the part's state. The decoded frames
 * and the record of the last evaluation are shared between these steps, so whatever changes the
 * parts or the data must reset them.
 */
#include "Animation/AnimationPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Timeline.h"
#include "engine/graphics/Texture2D.h"

namespace ss {

namespace {

// The name getters return by reference, so their fallback has to outlive the call.
const std::string kEmpty;

// Degrees to radians, as the part matrices use it.
constexpr float kRadians = 0.017453292f;

// A float frame position, kept inside what an int holds so that truncating
// it is always defined, however large a frame time or step the caller gives.
float boundFrame(float f) {
    // The limit is below the largest int, and the difference of two positions bounded this way, at
    // most 2.0e9, still fits in an int. The frame counting in updateFrame subtracts such values.
    constexpr float kLimit = 1.0e9f;
    if (!(f > -kLimit)) return -kLimit;  // also NaN
    if (f > kLimit) return kLimit;
    return f;
}

// Truncates toward zero and saturates at both ends. NaN fails the first comparison and takes the
// negative end, which setInstanceFrame then treats as a time before the key frame.
int truncToInt(double v) {
    if (!(v > -2147483647.0)) return -2147483647;
    if (v > 2147483647.0) return 2147483647;
    return static_cast<int>(v);
}

// Clamps before narrowing: 300 becomes 255 instead of wrapping to 44, and -1 becomes 0.
uint8_t toByte(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// The blend function of a part: by its blend type, and by whether the frame
// carries a colour blend (the blend shader) or the texture is premultiplied.
bool blendFuncFor(int partBlendType, bool colorBlend, bool premultiplied, engine::BlendFunc& out) {
    namespace gl = engine::gl;
    struct Row {
        engine::BlendFunc premultiplied, straight, shader;
    };
    // Indexed by the part's blend type, so the order of the rows must follow the values of that
    // type.
    static const Row kRows[4] = {
        {{gl::ONE, gl::ONE_MINUS_SRC_ALPHA}, {gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA}, {gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA}},
        {{gl::DST_COLOR, gl::ONE_MINUS_SRC_ALPHA}, {gl::ZERO, gl::SRC_COLOR}, {gl::DST_COLOR, gl::ONE_MINUS_SRC_ALPHA}},
        {{gl::ONE, gl::ONE}, {gl::SRC_ALPHA, gl::ONE}, {gl::SRC_ALPHA, gl::ONE}},
        {{gl::ONE_MINUS_SRC_ALPHA, gl::ONE_MINUS_SRC_COLOR}, {gl::ZERO, gl::ONE_MINUS_SRC_COLOR}, {gl::ZERO, gl::ONE_MINUS_SRC_COLOR}},
    };
    if (partBlendType < 0 || partBlendType > 3) {
        // With false, out is left untouched and the caller must not use it.
        if (!colorBlend) return false;  // keeps the sprite's blend function
        out = {gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA};
        return true;
    }
    const Row& row = kRows[partBlendType];
    // The colour blend wins over premultiplied alpha. Type 0 on a premultiplied texture gives ONE,
    // ONE_MINUS_SRC_ALPHA, but SRC_ALPHA, ONE_MINUS_SRC_ALPHA once the frame carries a colour
    // blend.
    out = colorBlend ? row.shader : premultiplied ? row.premultiplied : row.straight;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Life

Player* Player::create(ResourceManager* manager) {
    auto* p = new Player();
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    // Without a manager the shared instance is used. Either one is retained here and released in
    // the destructor, so the two calls must stay paired.
    p->_resourceManager = manager ? manager : ResourceManager::getInstance();
    p->_resourceManager->retain();
    p->_ssManager = SsManager::getInstance();
    p->_ssManager->retain();
    // The caller gets no reference of its own and has to add the player to a parent or retain it
    // to keep it.
    p->autorelease();
    p->scheduleUpdate();
    return p;
}

bool Player::init() {
    // The timeline records the player and what it plays, not its parts.
    setTimelineParts(false);
    return engine::Sprite::init();
}

Player::~Player() {
    // The parts go before the managers, since their nested players and effect renderers were built
    // with them.
    releaseParts();
    if (_ssManager) _ssManager->release();
    if (_resourceManager) _resourceManager->release();
}

void Player::releaseParts() {
    // With cleanup: nested players and effect renderers go with their sprites.
    for (CustomSprite* s : _parts) {
        // A nested player that something else still retains outlives its sprite. Its back pointer
        // is cleared so that it can't walk up to a parent that is gone.
        if (Player* child = s->getChildPlayer()) child->_parentPlayer = nullptr;
        removeChild(s, true);
    }
    _parts.clear();
    // An empty evaluation stands for nothing shown, so whatever is built next is evaluated instead
    // of being taken for the frame already on screen.
    _shown = Evaluation();
    forgetDecodedFrames();
}

// ---------------------------------------------------------------------------
// What the scenes call

void Player::setData(const std::string& dataKey) {
    // An unknown key leaves no current data, and then play by name, updateFrame and setFrame all
    // return early. The key itself is recorded either way.
    _currentRs = _resourceManager->hasData(dataKey) ? _resourceManager->getData(dataKey) : nullptr;
    _currentdataKey = dataKey;
    // Decoded frames point into the frame cache of the data set they came from, so they can't be
    // carried over to another.
    forgetDecodedFrames();
    if (!_currentRs) engine::assertLog(engine::format("Not found data > %s", dataKey.c_str()));
}

void Player::play(const std::string& animeName, int loop, int startFrame) {
    if (!_currentRs) {
        engine::assertLog("Not select data");
        return;
    }
    AnimeRef* ref = _currentRs->animeCache->getReference(animeName);
    if (!ref) {
        engine::assertLog(engine::format("Not found animation > anime=%s", animeName.c_str()));
        return;
    }
    // Stored before the other play runs, because that one uses the name in its message about the
    // start frame.
    _currentAnimename = animeName;
    // Only the top player is recorded. Nested players have their parent set before they play, so
    // they add no lines of their own.
    if (engine::timeline::recording() && !_parentPlayer) {
        std::string line = "anim " + engine::timeline::idOf(this) + " " + _currentdataKey + " " + animeName;
        // Zero is left out for both values, so a line ends in " loop2 from10" only when both were
        // given.
        if (loop) line += " loop" + std::to_string(loop);
        if (startFrame) line += " from" + std::to_string(startFrame);
        engine::timeline::note(line);
    }
    play(ref, loop, startFrame);
}

void Player::play(AnimeRef* animeRef, int loop, int startFrame) {
    if (!animeRef) return;
    const uint64_t set = _currentRs ? _currentRs->serial() : 0;
    // Playing the same animation from the same data again keeps the sprites, nested players and
    // effect renderers. The serial is compared as well as the reference, so a change of data set
    // rebuilds the parts too.
    if (_currentAnimeRef != animeRef || _partsSet != set) {
        _currentAnimeRef = animeRef;
        _partsSet = set;
        forgetDecodedFrames();
        const int partCount = int(animeRef->packData->parts.size());
        if (partCount > kPartVisibleMax) engine::assertLog("Change #define PART_VISIBLE_MAX");
        // The sprites must exist before the parentage is set, since parents are looked up among
        // them by index.
        allocParts(partCount, false);
        setPartsParentage();
    }
    // The start frame must be a frame of the animation.
    const int frames = animeRef->animeData->numFrames;
    // An animation with no frames gives 0 here, which keeps the lower bound of the clamp from
    // exceeding the upper one.
    const int last = std::max(frames - 1, 0);
    if (startFrame < 0 || startFrame > last) {
        engine::assertLog(engine::format("Start frame %d is outside the animation %s (0..%d); playing from %d",
                                         startFrame, _currentAnimename.c_str(), last, std::clamp(startFrame, 0, last)));
        // Start frame 40 of a 30-frame animation becomes 29, and -3 becomes 0.
        startFrame = std::clamp(startFrame, 0, last);
    }
    _playingFrame = static_cast<float>(startFrame);
    _step = 1.0f;
    _loop = loop;
    _loopCount = 0;
    _isPlaying = true;
    _isPausing = false;
    // Makes the next playing update report the user data of the start frame itself. The stepping
    // in updateFrame begins with the frame after it and would pass it over.
    _isPlayFirstUpdate = true;
    // Must be set before the setFrame below, which reads it to leave the effects alone and then
    // clears it.
    _isFirstFrame = true;
    _fps = animeRef->animeData->fps;
    // -1 in both means no range is set, and updateFrame then plays from 0 up to the number of
    // frames.
    _startFrame = -1;
    _endFrame = -1;
    // No time has passed yet, so the clocks of independent nested players stay where they are.
    setFrame(startFrame, 0.0f);
}

const std::string& Player::getPlayPackName() const {
    return _currentAnimeRef ? _currentAnimeRef->packName : kEmpty;
}

const std::string& Player::getPlayAnimeName() const {
    return _currentAnimeRef ? _currentAnimeRef->animeName : kEmpty;
}

// Takes any int, as setFrame clamps when it makes the corner colours. The change shows at the next
// update even on the same frame, because evaluationOf includes the colour.
void Player::setColor(int r, int g, int b) {
    _col_r = r;
    _col_g = g;
    _col_b = b;
}

void Player::set_InstanceRotation(float x, float y, float z) {
    _instanceRotationX = x;
    _instanceRotationY = y;
    _instanceRotationZ = z;
}

void Player::setGlobalZOrder(float z) {
    if (z == _globalZOrder) return;
    engine::Sprite::setGlobalZOrder(z);
    // Reaches only the children present now; allocParts gives the order to sprites made later.
    for (engine::Node* child : _children) child->setGlobalZOrder(z);
}

// Null for an index out of range, so parent and part indices read from the data can be passed in
// unchecked, and callers must test the result.
CustomSprite* Player::getPart(int index) const {
    return index >= 0 && size_t(index) < _parts.size() ? _parts[size_t(index)] : nullptr;
}

// ---------------------------------------------------------------------------
// Parts

void Player::allocParts(int count, bool useCustomShader) {
    _shown = Evaluation();
    const size_t wanted = size_t(std::max(count, 0));
    if (_parts.size() < wanted) {
        while (_parts.size() < wanted) {
            CustomSprite* s = CustomSprite::create();
            // A failed creation leaves fewer sprites than parts, which is why later loops stop at
            // the smaller of the two sizes.
            if (!s) break;
            s->changeShaderProgram(useCustomShader);
            if (_globalZOrder != 0.0f) s->setGlobalZOrder(_globalZOrder);
            _parts.push_back(s);
            addChild(s);
        }
    } else {
        // Removed from the back, so that a sprite's index stays the index of its part.
        while (_parts.size() > wanted) {
            CustomSprite* s = _parts.back();
            _parts.pop_back();
            removeChild(s, true);
        }
        for (CustomSprite* s : _parts) s->initState();
    }
    // The first frame evaluation shows what is visible.
    for (engine::Node* child : _children) child->setVisible(false);
}

void Player::setPartsParentage() {
    _shown = Evaluation();
    if (!_currentAnimeRef) return;
    // A tree built afresh from its top counts its nested players afresh.
    if (!_parentPlayer) _nestedPlayersMade = 0;
    const std::vector<PartEntry>& parts = _currentAnimeRef->packData->parts;
    for (size_t i = 0; i < parts.size() && i < _parts.size(); ++i) {
        const PartEntry& part = parts[i];
        CustomSprite* sprite = _parts[i];
        // Part 0 is the root and takes no parent, whatever its data says. For other parts an index
        // out of range gives null, and setFrame then builds the matrix as for a root.
        sprite->setParentPart(i == 0 ? nullptr : getPart(part.parentIndex));

        // The sprites may be reused from another animation, so the nested player of the earlier
        // part is detached and removed before a new one is made.
        if (Player* old = sprite->getChildPlayer()) {
            old->_parentPlayer = nullptr;
            sprite->setChildPlayer(nullptr);
            sprite->removeChild(old, true);
        }
        // A new nested player or renderer starts its own clock afresh.
        sprite->instanceClock() = 0.0f;
        if (!part.instanceKey.empty()) {
            // When no player is made the part simply stays without one, and setFrame skips it as
            // an instance.
            if (Player* child = createInstancePlayer(part.instanceKey)) {
                sprite->setChildPlayer(child);
                sprite->addChild(child);
            }
        }

        sprite->setEffectRenderer(nullptr);
        sprite->effectClock() = EffectPartClock();
        // A part whose effect is unknown is left without a renderer and is passed over by the
        // effect step of setFrame.
        if (!part.effectName.empty() && _currentRs && _currentRs->effectCache) {
            if (SsEffectModel* model = _currentRs->effectCache->getReference(part.effectName))
                sprite->setEffectRenderer(
                    createEffectPartRenderer(model, sprite->getPartState(), _ssManager, getRandomSeed()));
        }
    }
}

Player* Player::createInstancePlayer(const std::string& animeKey) {
    // An animation that shows itself through its instance parts, directly or
    // further down, would nest players without end.
    for (const Player* p = this; p; p = p->_parentPlayer) {
        if (p->_currentAnimeRef &&
            AnimeCache::toPackAnimeKey(p->_currentAnimeRef->packName, p->_currentAnimeRef->animeName) == animeKey) {
            engine::assertLog("Instance animation " + animeKey + " shows itself; the part is left empty");
            return nullptr;
        }
    }
    // Without self-reference, a small file can still nest players deeply or
    // fan out into thousands; both are bounded for the whole tree.
    Player* top = this;
    // The top player counts as 1, so a player made directly under it is at depth 2, and each
    // further parent adds one.
    int depth = 2;  // the new player's
    for (; top->_parentPlayer; top = top->_parentPlayer) ++depth;
    if (depth > kMaxInstanceDepth) {
        engine::assertLog("Instance animation " + animeKey + " is nested more than " +
                          std::to_string(kMaxInstanceDepth) + " deep; the part is left empty");
        return nullptr;
    }
    if (top->_nestedPlayersMade >= kMaxNestedPlayers) {
        // The count goes one past the limit on the first refusal, so the message is logged once
        // and later refusals are silent.
        if (top->_nestedPlayersMade++ == kMaxNestedPlayers)
            engine::assertLog("Instance animation " + animeKey + ": more than " + std::to_string(kMaxNestedPlayers) +
                              " nested players; further instance parts are left empty");
        return nullptr;
    }
    // Counted before the child plays, because playing it can make further nested players that must
    // see this one in the total.
    ++top->_nestedPlayersMade;
    Player* child = Player::create(_resourceManager);
    if (!child) return nullptr;
    // Must precede play: the checks for self-reference and depth follow this pointer, and so does
    // the choice not to record nested players.
    child->_parentPlayer = this;
    child->setData(_currentdataKey);
    child->play(animeKey, 0, 0);
    // Paused, because the parent chooses its frames through setInstanceFrame.
    child->animePause();
    return child;
}

// ---------------------------------------------------------------------------
// Frames

void Player::update(float dt) {
    if (_ssManager) _ssManager->update();
    updateFrame(dt);
}

void Player::updateFrame(float dt) {
    if (!_currentAnimeRef || !_currentRs) return;

    const int start = _startFrame != -1 ? _startFrame : 0;
    // The end is exclusive: a range of 0 to 30 plays frames 0 to 29, and backward play wraps to
    // end - 1.
    const int end = _endFrame != -1 ? _endFrame : _currentAnimeRef->animeData->numFrames;
    if (end <= start) engine::assertLog("Playframe is out of range.");

    // The end is only noted while stepping and acted on after the last frame has been evaluated.
    bool playEnded = false;
    if (_isPlaying && !_isPausing && (_loop == 0 || _loopCount < _loop)) {
        // Slow frames skip animation frames rather than slow the animation
        // down. The frame length is a double, so that one second at 30 fps
        // is 30 frames exactly; the frame position is kept in floats.
        const float s = _fps > 0 ? static_cast<float>(double(dt) / (1.0 / _fps)) : 0.0f;
        const float next = boundFrame(_playingFrame + _step * s);
        const int nextFrameNo = static_cast<int>(next);
        // The part of a frame left over is carried to the next update, or short updates would
        // never add up to a step. From 4.5 with 2 frames to go, next is 6.5: two steps lead from 4
        // to 6, and 0.5 is put back on.
        const float fraction = next - static_cast<float>(nextFrameNo);
        int current = static_cast<int>(_playingFrame);

        if (_isPlayFirstUpdate) {
            checkUserData(current);
            _isPlayFirstUpdate = false;
        }
        // Counts a finished pass. With a loop count of 2 the first wrap goes on and the second
        // ends play, leaving current on the last frame reached. The seed offset moves only when
        // another pass begins, and setFrame hands it to the effects.
        auto wrap = [&](int& f, int to) {
            ++_loopCount;
            if (_loop != 0 && _loopCount >= _loop) {
                playEnded = true;
                return;
            }
            f = to;
            ++_seedOffset;
        };
        if (_step >= 0.0f) {
            // Steps one frame at a time instead of jumping, so that user data on frames skipped by
            // a slow update is still reported.
            for (int n = nextFrameNo - current; n > 0 && !playEnded; --n) {
                int f = current + 1;
                if (f >= end) wrap(f, start);
                if (playEnded) break;
                current = f;
                checkUserData(f);
            }
        } else {
            for (int n = current - nextFrameNo; n > 0 && !playEnded; --n) {
                int f = current - 1;
                if (f < start) wrap(f, end - 1);
                if (playEnded) break;
                current = f;
                checkUserData(f);
            }
        }
        _playingFrame = static_cast<float>(current) + fraction;
    } else {
        // A player that is paused or has finished reports the user data of the frame it stands on
        // at every update.
        checkUserData(getFrameNo());
    }

    // The road runs at 30 frames a second on 60 fps frames: every other
    // update would evaluate the frame it already shows.
    if (needsEvaluation(getFrameNo())) setFrame(getFrameNo(), dt);

    if (playEnded) {
        // Stopped before the callback, so that an animation started from inside the callback keeps
        // playing.
        stop();
        if (_playEndCallback) _playEndCallback(this);
    }
}

// Covers what setFrame reads besides the frame data. An input added there must be added here and
// in evaluationOf, or a change of it would not show until the frame changes. Floats are compared
// exactly, so a NaN counts as different and forces an evaluation.
bool Player::Evaluation::operator==(const Evaluation& o) const {
    return anime == o.anime && resources == o.resources && frameNo == o.frameNo && flipX == o.flipX &&
           flipY == o.flipY && contentScaleAuto == o.contentScaleAuto && contentScale == o.contentScale &&
           alpha == o.alpha && r == o.r && g == o.g && b == o.b && instanceRotationX == o.instanceRotationX &&
           instanceRotationY == o.instanceRotationY && instanceRotationZ == o.instanceRotationZ;
}

Player::Evaluation Player::evaluationOf(int frameNo) const {
    Evaluation e;
    e.anime = _currentAnimeRef;
    e.resources = _currentRs;
    e.frameNo = frameNo;
    e.flipX = isFlippedX();
    e.flipY = isFlippedY();
    e.contentScaleAuto = _isContentScaleFactorAuto;
    // Part of the record because setFrame divides the UVs by it when automatic scaling is on.
    e.contentScale = engine::contentScaleFactor();
    e.alpha = _alpha;
    e.r = _col_r;
    e.g = _col_g;
    e.b = _col_b;
    e.instanceRotationX = _instanceRotationX;
    e.instanceRotationY = _instanceRotationY;
    e.instanceRotationZ = _instanceRotationZ;
    return e;
}

bool Player::needsEvaluation(int frameNo) const {
    if (_shown.frameNo < 0 || !(_shown == evaluationOf(frameNo))) return true;
    // Effects and nested players can move on with time while the frame number stays the same, so
    // parts that have them are evaluated on every update.
    return std::any_of(_parts.begin(), _parts.end(),
                       [](const CustomSprite* s) { return s->getEffectRenderer() || s->getChildPlayer(); });
}

void Player::checkUserData(int frameNo) {
    if (!_userDataCallback || !_currentAnimeRef || !_currentRs) return;
    if (!_currentRs->data->readUserData(*_currentAnimeRef->animeData, frameNo, _userDataItems)) return;
    const std::vector<PartEntry>& parts = _currentAnimeRef->packData->parts;
    for (const UserDataItem& item : _userDataItems) {
        UserData& u = _userData;
        // Cleared for each item, so that a value the item has no flag for doesn't keep what the
        // previous item left.
        u = UserData();
        u.flags = item.flags;
        // The name and string pointers lead into the animation's part list and the item buffer.
        // The buffer is reused by the next read, so a callback has to copy what it wants to keep.
        u.partName = item.partIndex < parts.size() ? parts[item.partIndex].name.c_str() : nullptr;
        u.frameNo = frameNo;
        if (item.flags & UserDataFlagInteger) u.integer = item.integer;
        if (item.flags & UserDataFlagRect) std::copy(item.rect.begin(), item.rect.end(), u.rect);
        if (item.flags & UserDataFlagPoint) std::copy(item.point.begin(), item.point.end(), u.point);
        if (item.flags & UserDataFlagString) {
            u.str = item.string.c_str();
            u.strSize = int(item.string.size());
        }
        _userDataCallback(this, &u);
    }
}

// Points entries and values at two parallel arrays of count elements, either in the data's frame
// cache or in this player's own buffers. The player's buffers are overwritten by the next decode,
// so the pointers are for immediate use. False means the frame couldn't be read.
bool Player::decodedFrame(const AnimeEntry& anime, int frameNo, const FramePartEntry*& entries,
                          const PartValues*& values, size_t& count) {
    FrameCache* cache = _currentRs->frameCache.get();
    // The lookup in the cache is done once and kept until the cache or the animation differs.
    // Resetting the whole record also drops the matrices kept for the old animation.
    if (_decoded.cache != cache || _decoded.anime != &anime) {
        _decoded = DecodedFrames();
        _decoded.cache = cache;
        _decoded.anime = &anime;
        _decoded.frames = cache ? cache->framesOf(anime) : nullptr;
        _decoded.parts = _decoded.frames ? _decoded.frames->parts : 0;
    }
    FrameCache::Frames* kept = _decoded.frames;
    // Without cached frames each call decodes afresh into the player's own buffers.
    if (!kept) {
        if (!_currentRs->data->readFrame(anime, frameNo, _frameEntries)) return false;
        _frameValues.clear();
        for (const FramePartEntry& e : _frameEntries) {
            const size_t p = size_t(e.partIndex);
            // A part without defaults still gets an element, so that values stay in step with
            // entries. setFrame skips that entry by the same test.
            _frameValues.push_back(p < anime.partDefaults.size() ? readPartValues(e, anime.partDefaults[p])
                                                                  : PartValues());
        }
        entries = _frameEntries.data();
        values = _frameValues.data();
        count = _frameEntries.size();
        return true;
    }
    // A frame shown before is decoded already; the cache decodes the others.
    const bool decoded = frameNo >= 0 && size_t(frameNo) < kept->state.size() && kept->state[size_t(frameNo)] == 1;
    if (!decoded && !cache->decode(anime, *kept, frameNo, _frameEntries)) return false;
    // Frames lie one after another in a flat array: with 12 parts, frame 3 begins at element 36.
    const size_t at = size_t(frameNo) * kept->parts;
    entries = kept->entries.data() + at;
    values = kept->values.data() + at;
    count = kept->parts;
    return true;
}

// Returns the place for a frame's part matrices, and sets kept when they have been filled before.
// Null means the frame isn't decoded in the cache, and setFrame then computes the matrices without
// storing them.
engine::Mat4* Player::keptMatrices(int frameNo, bool flipX, bool flipY, bool& kept) {
    kept = false;
    DecodedFrames& d = _decoded;
    const FrameCache::Frames* f = d.frames;
    if (!f || frameNo < 0 || size_t(frameNo) >= f->state.size() || f->state[size_t(frameNo)] != 1) return nullptr;
    const size_t frames = f->state.size();
    // Compares bits, not values, so that a NaN rotation equals itself and doesn't throw the store
    // away on every call.
    auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // The player's flips and its X and Y instance rotation enter the root matrix, so matrices made
    // under other values are useless and the whole store starts over.
    if (d.matricesKept.size() != frames || d.matricesFlipX != flipX || d.matricesFlipY != flipY ||
        !same(d.matricesRotationX, _instanceRotationX) || !same(d.matricesRotationY, _instanceRotationY)) {
        // Room for every frame's, made as frames are shown (see FrameCache).
        d.matricesKept.assign(frames, 0);
        d.matrices.clear();
        d.matrices.reserve(frames * d.parts);
        d.matricesFlipX = flipX;
        d.matricesFlipY = flipY;
        d.matricesRotationX = _instanceRotationX;
        d.matricesRotationY = _instanceRotationY;
    }
    // Showing a late frame first also makes room for the earlier ones, so only this flag tells
    // whether a frame's matrices have been filled in.
    kept = d.matricesKept[size_t(frameNo)] != 0;
    const size_t at = size_t(frameNo) * d.parts;
    // Grows just to the end of this frame: frame 5 with 12 parts needs 72 elements.
    if (d.matrices.size() < at + d.parts) d.matrices.resize(at + d.parts);
    return d.matrices.data() + at;
}

// Works in a fixed order: the state and quad of each part, then the spread of changes to children,
// then matrices, then effects. Each stage reads what the one before it wrote.
void Player::setFrame(int frameNo, float dt) {
    if (!_currentAnimeRef || !_currentRs) return;
    const AnimeEntry& anime = *_currentAnimeRef->animeData;
    const std::vector<PartEntry>& parts = _currentAnimeRef->packData->parts;
    // A frame outside the animation shows nothing.
    const FramePartEntry* entries = nullptr;
    const PartValues* values = nullptr;
    size_t count = 0;
    // Returns before any sprite is touched and before the evaluation is recorded, so the sprites
    // keep their last look.
    if (!decodedFrame(anime, frameNo, entries, values, count)) return;

    const bool playerFlipX = isFlippedX();
    const bool playerFlipY = isFlippedY();
    // A change of the player's own flips, either way, forces every matrix to
    // be rebuilt: the part values alone would not show it.
    if (playerFlipX != _builtFlipX || playerFlipY != _builtFlipY) {
        for (CustomSprite* sprite : _parts) sprite->setStateChanged(true);
        _builtFlipX = playerFlipX;
        _builtFlipY = playerFlipY;
    }

    for (size_t i = 0; i < count; ++i) {
        const FramePartEntry& entry = entries[i];
        // The place of the entry gives the drawing order, while the part index gives the sprite;
        // the two can differ from frame to frame.
        const int p = entry.partIndex;
        CustomSprite* sprite = getPart(p);
        if (!sprite || size_t(p) >= parts.size() || size_t(p) >= anime.partDefaults.size()) continue;
        const PartEntry& part = parts[size_t(p)];
        const PartValues& v = values[i];
        const bool flipX = entry.flipH();
        const bool flipY = entry.flipV();

        bool visible = !entry.hidden();
        // The player's alpha scales the part's opacity in whole numbers: 200 at alpha 128 gives
        // 100.
        const int opacity = int(v.opacity) * _alpha / 255;

        CellRef* cell = v.cellIndex >= 0 ? _currentRs->cellCache->getReference(v.cellIndex) : nullptr;
        float pivotX = v.pivotX;
        float pivotY = v.pivotY;
        if (cell) {
            // The cell's own pivot is mirrored along with the image. Pivots are measured from the
            // centre, so 0.5 is added below: a cell pivot of 0.25 ends at 0.75, or at 0.25 when
            // flipped.
            pivotX += flipX ? -cell->cell->pivotX : cell->cell->pivotX;
            pivotY += flipY ? -cell->cell->pivotY : cell->cell->pivotY;
        }
        pivotX += 0.5f;
        pivotY += 0.5f;

        State state;
        state.flags = int(entry.flags);
        state.cellIndex = v.cellIndex;
        state.x = v.positionX;
        state.y = v.positionY;
        state.z = v.positionZ;
        state.pivotX = pivotX;
        state.pivotY = pivotY;
        state.rotationX = v.rotationX;
        state.rotationY = v.rotationY;
        state.rotationZ = v.rotationZ;
        state.scaleX = v.scaleX;
        state.scaleY = v.scaleY;
        state.opacity = opacity;
        state.sizeX = v.sizeX;
        state.sizeY = v.sizeY;
        state.uvMoveX = v.uvMoveX;
        state.uvMoveY = v.uvMoveY;
        state.uvRotation = v.uvRotation;
        state.uvScaleX = v.uvScaleX;
        state.uvScaleY = v.uvScaleY;
        state.boundingRadius = v.boundingRadius;
        state.flipX = flipX;
        state.flipY = flipY;
        state.visible = visible;
        state.instanceRotationX = _instanceRotationX;
        state.instanceRotationY = _instanceRotationY;
        state.instanceRotationZ = _instanceRotationZ;
        state.instanceKeyFrame = v.instanceKeyFrame;
        state.instanceStartFrame = v.instanceStartFrame;
        state.instanceEndFrame = v.instanceEndFrame;
        state.instanceLoopCount = v.instanceLoopCount;
        state.instanceSpeed = v.instanceSpeed;
        state.instanceLoopFlags = v.instanceLoopFlags;
        state.effectKeyFrame = v.effectKeyFrame;
        state.effectStartTime = v.effectStartTime;
        state.effectSpeed = v.effectSpeed;
        state.effectLoopFlags = v.effectLoopFlags;
        sprite->setState(state);
        sprite->setPreviousState(state);
        // Comes after the state was stored, so the state's visible flag, which the effects read,
        // reflects only the hidden flag of the frame.
        if (opacity == 0) visible = false;

        // Later entries draw on top.
        if (sprite->getLocalZOrder() != int(i)) sprite->setLocalZOrder(int(i));
        sprite->setPosition(v.positionX, v.positionY);
        sprite->setRotation3D(engine::Vec3(v.rotationX, v.rotationY, v.rotationZ));

        // Texture, rectangle and blending.
        const bool colorBlend = entry.has(PART_FLAG_COLOR_BLEND);
        engine::Texture2D* texture = cell ? cell->texture : nullptr;
        if (!texture) {
            sprite->setTexture(nullptr);
            sprite->setTextureRect(engine::Rect::ZERO);
            // Other part types aren't hidden for lack of a texture, as they can still show a
            // nested player or an effect.
            if (part.type == SsPartTypeNull || part.type == SsPartTypeNormal) visible = false;
        } else {
            sprite->setTexture(texture);
            sprite->setTextureRect(engine::Rect(cell->rect.x, cell->rect.y, cell->rect.width, cell->rect.height));
            sprite->setPartsBlendFunc(part.blendType);
            engine::BlendFunc blend;
            if (blendFuncFor(part.blendType, colorBlend, texture->hasPremultipliedAlpha(), blend))
                sprite->setBlendFunc(blend);
            sprite->changeShaderProgram(colorBlend);
        }

        sprite->setVisible(visible);
        // The pivot is measured from the top and the anchor from the bottom, so Y is turned over.
        sprite->setAnchorPoint(engine::Vec2(pivotX, 1.0f - pivotY));
        sprite->setFlippedX(flipX);
        sprite->setFlippedY(flipY);
        sprite->setOpacity(toByte(opacity));

        // Quad geometry: corners as the texture rectangle left them.
        engine::Quad& q = sprite->getAttributeRef();
        engine::QuadVertex* corners[4] = {&q.tl, &q.tr, &q.bl, &q.br};  // QuadCorner order
        if (_isContentScaleFactorAuto) {
            const float csf = engine::contentScaleFactor();
            for (engine::QuadVertex* c : corners) {
                c->uv.u /= csf;
                c->uv.v /= csf;
            }
        }
        if (entry.has(PART_FLAG_SIZE_X)) {
            const float h = (q.tr.position.x - q.tl.position.x) / 2.0f;
            // A quad without width is left alone, which avoids a division by zero. Otherwise it is
            // resized about its centre: corners at 0 and 100 with a size of 60 give h 50, k 0.6
            // and new corners at 20 and 80.
            if (h != 0.0f) {
                const float c = q.tl.position.x + h;
                const float k = (v.sizeX / 2.0f) / h;
                q.tl.position.x = q.bl.position.x = c - h * k;
                q.tr.position.x = q.br.position.x = c + h * k;
            }
        }
        if (entry.has(PART_FLAG_SIZE_Y)) {
            // The half height is negative when the top lies above the bottom, but k takes the same
            // sign and h * k is half the wanted size. A top of 100, a bottom of 0 and a size of 60
            // give 80 and 20.
            const float h = (q.bl.position.y - q.tl.position.y) / 2.0f;
            if (h != 0.0f) {
                const float c = q.tl.position.y + h;
                const float k = (v.sizeY / 2.0f) / h;
                q.bl.position.y = q.br.position.y = c - h * k;
                q.tl.position.y = q.tr.position.y = c + h * k;
            }
        }
        sprite->setScale(v.scaleX, v.scaleY);
        // Applied after the resizing, so the corner offsets are not stretched by it.
        if (entry.has(PART_FLAG_VERTEX_TRANSFORM)) {
            for (int k = 0; k < 4; ++k) {
                if (!(entry.vertex.mask & kCornerBit[k])) continue;
                corners[k]->position.x += entry.vertex.corners[size_t(k)].x;
                corners[k]->position.y += entry.vertex.corners[size_t(k)].y;
            }
        }

        // Corner colours.
        engine::Color4B color(255, 255, 255, toByte(opacity));
        if (texture && !texture->hasPremultipliedAlpha()) {
            color = engine::Color4B(toByte(_col_r), toByte(_col_g), toByte(_col_b), toByte(opacity));
            sprite->sethasPremultipliedAlpha(0);
        } else if (texture) {
            // With premultiplied alpha the opacity has to be in the colour as well: opacity 128
            // with a colour of 255 gives 128 in both.
            color = engine::Color4B(toByte(opacity * _col_r / 255), toByte(opacity * _col_g / 255),
                                    toByte(opacity * _col_b / 255), toByte(opacity));
            // The colour already carries the opacity, so an additive part still fades with its
            // alpha held at 255.
            if (part.blendType == SsBlendAdd) color.a = 255;
            sprite->sethasPremultipliedAlpha(1);
        } else {
            sprite->sethasPremultipliedAlpha(0);
        }
        for (engine::QuadVertex* c : corners) c->color = color;
        if (colorBlend) {
            sprite->setColorBlendFunc(entry.colorBlend.blendType);
            for (int k = 0; k < 4; ++k) {
                // Corners the blend doesn't cover keep the plain colour set above.
                if (!entry.colorBlend.appliesTo(k)) continue;
                const ColorBlendBlock::Corner& cb = entry.colorBlend.corners[size_t(k)];
                const double rate = std::clamp(double(cb.rate), 0.0, 1.0);
                // Alpha carries the blend rate here, not the part's opacity; a rate of 0.5 becomes
                // 127.
                corners[k]->color = engine::Color4B(cb.color.r, cb.color.g, cb.color.b, uint8_t(rate * 255.0));
            }
        }

        // UVs.
        if (entry.has(PART_FLAG_U_MOVE))
            for (engine::QuadVertex* c : corners) c->uv.u += v.uvMoveX;
        if (entry.has(PART_FLAG_V_MOVE))
            for (engine::QuadVertex* c : corners) c->uv.v += v.uvMoveY;
        // The centre is taken after the moves, so scaling and rotation work about the moved image.
        // On a flipped part the left u is the larger; the halves are swapped to keep the width
        // positive, and the sign restores the mirroring. With u 0.6 on the left and 0.2 on the
        // right, a scale of 2 gives 0.8 and 0.0.
        float halfW, cu, signU;
        if (!flipX) {
            halfW = (q.tr.uv.u - q.tl.uv.u) / 2.0f;
            cu = q.tl.uv.u + halfW;
            signU = 1.0f;
        } else {
            halfW = (q.tl.uv.u - q.tr.uv.u) / 2.0f;
            cu = q.tr.uv.u + halfW;
            signU = -1.0f;
        }
        float halfH, cv, signV;
        if (!flipY) {
            halfH = (q.bl.uv.v - q.tl.uv.v) / 2.0f;
            cv = q.tl.uv.v + halfH;
            signV = 1.0f;
        } else {
            halfH = (q.tl.uv.v - q.bl.uv.v) / 2.0f;
            cv = q.bl.uv.v + halfH;
            signV = -1.0f;
        }
        if (entry.has(PART_FLAG_U_SCALE)) {
            q.tl.uv.u = q.bl.uv.u = cu - halfW * v.uvScaleX * signU;
            q.tr.uv.u = q.br.uv.u = cu + halfW * v.uvScaleX * signU;
        }
        if (entry.has(PART_FLAG_V_SCALE)) {
            q.tl.uv.v = q.tr.uv.v = cv - halfH * v.uvScaleY * signV;
            q.bl.uv.v = q.br.uv.v = cv + halfH * v.uvScaleY * signV;
        }
        if (entry.has(PART_FLAG_UV_ROTATION)) {
            const float r = v.uvRotation * kRadians;
            const float cs = std::cos(r), sn = std::sin(r);
            for (engine::QuadVertex* c : corners) {
                // Both distances are taken before either coordinate is written, since the new v
                // needs the old u.
                const float du = c->uv.u - cu, dv = c->uv.v - cv;
                c->uv.u = cu + cs * du - sn * dv;
                c->uv.v = cv + sn * du + cs * dv;
            }
        }

        if (part.type == SsPartTypeInstance && sprite->getChildPlayer()) setInstanceFrame(*sprite, state, frameNo, dt);
    }

    // A part whose parent changed is rebuilt too.
    for (size_t i = 1; i < _parts.size() && i < parts.size(); ++i) {
        CustomSprite* parent = _parts[i]->getParentPart();
        if (parent && parent->isStateChanged()) _parts[i]->setStateChanged(true);
    }

    // Part matrices, parents before children: each part's follows from its
    // state and its parent's, so a frame shown again takes the ones kept
    // from its first showing.
    bool matricesKept = false;
    engine::Mat4* keptMatrix = keptMatrices(frameNo, playerFlipX, playerFlipY, matricesKept);
    const size_t matrixParts = std::min(_parts.size(), parts.size());
    for (size_t i = 0; i < matrixParts; ++i) {
        CustomSprite* sprite = _parts[i];
        // An unchanged part keeps the matrix it has, which still holds because a change in its
        // parent was passed on above.
        if (!sprite->isStateChanged()) continue;
        const State& s = sprite->getState();
        engine::Mat4 m;
        if (matricesKept && i < _decoded.parts) {
            m = keptMatrix[i];
        } else {
            // The player's flips and instance rotation are applied only where there is no parent.
            // Children get them through the parent's matrix, and applying them again would double
            // them.
            if (i == 0 || !sprite->getParentPart()) {
                m *= engine::Mat4::rotationX(-s.instanceRotationX * kRadians);
                m *= engine::Mat4::rotationY(-s.instanceRotationY * kRadians);
                m *= engine::Mat4::scale(playerFlipX ? -1.0f : 1.0f, playerFlipY ? -1.0f : 1.0f, 1.0f);
            } else {
                m = sprite->getParentPart()->getPartMatrix();
            }
            // The order of these products matters: rotation and scale act about the part's own
            // position, and the children inherit the result.
            m *= engine::Mat4::translation(s.x, s.y, 0.0f);
            m *= engine::Mat4::rotationX(-s.rotationX * kRadians);
            m *= engine::Mat4::rotationY(-s.rotationY * kRadians);
            m *= engine::Mat4::rotationZ(-s.rotationZ * kRadians);
            m *= engine::Mat4::scale(s.scaleX, s.scaleY, 1.0f);
        }
        sprite->setPartMatrix(m);
        // Clearing the flag here can't hide the change from the children, as it was passed on to
        // them before this loop.
        sprite->setStateChanged(false);
        sprite->clearAdditionalTransform();
    }
    if (keptMatrix && !matricesKept) {
        // Parts skipped as unchanged are stored too, so the kept frame is complete when it is next
        // taken for parts that have changed.
        for (size_t i = 0; i < matrixParts && i < _decoded.parts; ++i) keptMatrix[i] = _parts[i]->getPartMatrix();
        _decoded.matricesKept[size_t(frameNo)] = 1;
    }

    // Effect parts; the evaluation that play runs itself leaves them be.
    if (!_isFirstFrame) {
        for (CustomSprite* sprite : _parts) {
            SsEffectRenderV2* renderer = sprite->getEffectRenderer();
            if (!renderer) continue;
            const State& s = sprite->getState();
            EffectPartFrame f;
            f.frameNo = frameNo;
            f.dt = dt;
            f.fps = _fps;
            f.wrapCounter = _seedOffset;
            f.visible = s.visible;
            f.keyFrame = s.effectKeyFrame;
            f.startTime = s.effectStartTime;
            f.speed = s.effectSpeed;
            f.loopFlags = s.effectLoopFlags;
            f.contentScale = _isContentScaleFactorAuto;
            f.sprite = sprite;
            f.partOpacity = s.opacity;
            updateEffectPart(*renderer, sprite->effectClock(), f);
        }
    }
    // Cleared only at the end, so that the next evaluation is the first to move the effects.
    _isFirstFrame = false;
    _shown = evaluationOf(frameNo);
}

// Maps the parent's frame to a frame of the nested player, using the range, speed and loop
// settings in the part's state.
void Player::setInstanceFrame(CustomSprite& sprite, const State& state, int frameNo, float dt) {
    Player* child = sprite.getChildPlayer();
    int t = frameNo;
    if (state.instanceLoopFlags & INSTANCE_LOOP_FLAG_INDEPENDENT) {
        // An independent instance runs on its own clock, which adds up elapsed time and goes on
        // while the parent's frame stands still or wraps.
        float& clock = sprite.instanceClock();
        if (_fps > 0) clock = boundFrame(clock + static_cast<float>(double(dt) / (1.0 / _fps)));
        t = static_cast<int>(clock);
    }
    // In 64 bits: the range and key frame come from the file as they are.
    int64_t elapsed = truncToInt((double(t) - double(state.instanceKeyFrame)) * double(state.instanceSpeed));
    // Both ends of the range belong to it, so 0 to 9 is 10 frames.
    const int64_t length = int64_t(state.instanceEndFrame) - int64_t(state.instanceStartFrame) + 1;
    // Before the key frame the child keeps the frame it has. An empty or reversed range also stops
    // here, ahead of the division by length.
    if (elapsed < 0 || t < state.instanceKeyFrame || length <= 0) return;

    const AnimeRef* childAnime = child->getAnimeRef();
    const int childFrames = childAnime ? childAnime->animeData->numFrames : 0;
    if (childFrames < length) engine::assertLog("_playingFrame It has more than the length of the InstanceAnimation");

    int64_t pass = elapsed / length;
    int64_t limit = state.instanceLoopCount;
    const bool pingPong = (state.instanceLoopFlags & INSTANCE_LOOP_FLAG_PINGPONG) != 0;
    // For ping-pong one loop is a pass there and a pass back, so it uses up two passes.
    if (pingPong) limit *= 2;
    if (!(state.instanceLoopFlags & INSTANCE_LOOP_FLAG_INFINITY) && pass >= limit) {
        // Once the loops are used up, the instance holds the last frame of the last pass. A single
        // ping-pong loop over 0 to 9 ends in its backward pass and rests on frame 0.
        elapsed = length - 1;
        pass = limit - 1;
    }
    const int64_t within = elapsed % length;
    bool reverse = (state.instanceLoopFlags & INSTANCE_LOOP_FLAG_REVERSE) != 0;
    // Every second pass runs the other way. Over 0 to 9, elapsed 13 is pass 1 with 3 frames within
    // it, which shows frame 6.
    if (pingPong && pass % 2 != 0) reverse = !reverse;
    int64_t frame = reverse ? int64_t(state.instanceEndFrame) - within : int64_t(state.instanceStartFrame) + within;
    // A range that runs outside the child animation shows its nearest frame.
    frame = std::clamp<int64_t>(frame, 0, std::max(childFrames - 1, 0));

    // This opacity already includes the player's own alpha, so a fade carries down through each
    // level of nesting. The settings are handed over before the frame number is set.
    child->setAlpha(state.opacity);
    child->set_InstanceRotation(state.rotationX, state.rotationY, state.rotationZ);
    child->setContentScaleEneble(_isContentScaleFactorAuto);
    child->setColor(_col_r, _col_g, _col_b);
    child->setFrameNo(int(frame));
}

}  // namespace ss
