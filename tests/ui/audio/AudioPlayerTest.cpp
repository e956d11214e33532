/*
 * Checks how sounds are started, reused, faded and stopped, and how the stored channel switches
 * gate them. The fixture gives each case its own preference store and two clips, and the cases
 * then call AudioPlayer directly or through the components that wrap it. Fades live in the one
 * AudioFadeManager reached through instance(), which most fade checks move on by hand with Step
 * and one case moves on through engine frames. Preferences are read through a cache, so it has to
 * be reset whenever the store beneath it changes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/saves/Prefs.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "presentation/audio/AudioComponents.h"
#include "presentation/audio/AudioFadeManager.h"
#include "presentation/audio/AudioPlayer.h"
#include "tests/support/EngineTestSupport.h"

namespace brenmoor {
namespace {

// The members depend on their order: folder is declared before store because the store is built
// from it.
class AudioPlayerTest : public engine::testing::EngineTest {
protected:
    // The process id in the folder name keeps test programs running at the same time out of each
    // other's preferences.
    AudioPlayerTest()
        : folder(std::filesystem::temp_directory_path() / ("brenmoor-audio-" + std::to_string(getpid()))),
          store(folder) {
        Prefs::Attach(&store);
        // The reset follows Attach so that the next GetPref reads this store and not values cached
        // from an earlier case.
        AudioPlayer::ResetPrefsCache();
        clip = std::make_shared<engine::AudioClip>("beep", 1, 8000, std::vector<float>(8000, 0.1f));
        // Same sound data as the first clip but a separate object, so a comparison of pointers
        // tells which of the two a player holds.
        other = std::make_shared<engine::AudioClip>("boop", 1, 8000, std::vector<float>(8000, 0.1f));
    }
    // The store is detached before its folder goes and before the member itself is destroyed, so
    // Prefs is not left pointing at a dead object.
    ~AudioPlayerTest() override {
        AudioPlayer::ResetPrefsCache();
        Prefs::Attach(nullptr);
        std::error_code ignored;
        // The overload taking an error code reports a failed removal without throwing, which
        // matters in a destructor.
        std::filesystem::remove_all(folder, ignored);
    }

    // A straight rise from 0 at time 0 to 1 at `end`. Ramp(0.5f) gives 0.5 at 0.25 s.
    static engine::AnimationCurve Ramp(float end) { return engine::AnimationCurve::Linear(0.0f, 0.0f, end, 1.0f); }

    std::filesystem::path folder;
    engine::Preferences store;
    std::shared_ptr<engine::AudioClip> clip;
    std::shared_ptr<engine::AudioClip> other;
};

TEST_F(AudioPlayerTest, ChannelSwitchesAreStoredAndReadBackThroughTheCache) {
    EXPECT_TRUE(AudioPlayer::GetPref(AudioType::Sound));  // absent counts as on
    EXPECT_TRUE(AudioPlayer::GetPref(AudioType::Music));
    AudioPlayer::SetPref(AudioType::Music, false);
    // The fallback of -1 tells a stored 0 from a missing entry, so this proves that switching off
    // writes a value.
    EXPECT_EQ(Prefs::GetInt(PrefName::Music, -1), 0);
    EXPECT_FALSE(AudioPlayer::GetPref(AudioType::Music));
    EXPECT_TRUE(AudioPlayer::GetPref(AudioType::Sound));

    // The cache is read once: a value written behind its back shows only after a reset.
    Prefs::SetInt(PrefName::Sound, 0);
    EXPECT_TRUE(AudioPlayer::GetPref(AudioType::Sound));
    AudioPlayer::ResetPrefsCache();
    EXPECT_FALSE(AudioPlayer::GetPref(AudioType::Sound));
    Prefs::SetInt(PrefName::Sound, 2);  // on only when exactly 1
    AudioPlayer::ResetPrefsCache();
    EXPECT_FALSE(AudioPlayer::GetPref(AudioType::Sound));
    AudioPlayer::SetPref(AudioType::Sound, true);
    EXPECT_EQ(Prefs::GetInt(PrefName::Sound, -1), 1);
    // The numbers themselves are pinned here, so reordering the enumerators fails this case.
    EXPECT_EQ(static_cast<int>(AudioType::Sound), 1);
    EXPECT_EQ(static_cast<int>(AudioType::Music), 2);
}

TEST_F(AudioPlayerTest, ASwitchedOffChannelRefusesOneShotsAndHoldsLoopsUntilSwitchedOn) {
    engine::GameObject* target = engine::GameObject::Create("Head");
    AudioPlayer::SetPref(AudioType::Sound, false);
    // A refused one-shot gives back no player at all, while the loop below gets a player that
    // stays silent. Callers of one-shots therefore have to expect null.
    EXPECT_EQ(AudioPlayer::Play(target, clip, AudioType::Sound, nullptr, false, 1.0f, nullptr), nullptr);
    AudioPlayer* loop = AudioPlayer::Play(target, clip, AudioType::Sound, nullptr, true, 0.8f, nullptr);
    ASSERT_NE(loop, nullptr);
    EXPECT_FALSE(loop->audioSource()->isPlaying());
    AudioPlayer::SetPref(AudioType::Sound, true);
    // SetPref itself starts the waiting loop; no frame runs between the switch and this check.
    // Switching off silences it just as directly.
    EXPECT_TRUE(loop->audioSource()->isPlaying());
    AudioPlayer::SetPref(AudioType::Sound, false);
    EXPECT_FALSE(loop->audioSource()->isPlaying());

    // An inactive object plays no one-shot even with the channel on.
    AudioPlayer::SetPref(AudioType::Sound, true);
    target->SetActive(false);
    EXPECT_EQ(AudioPlayer::Play(target, other, AudioType::Sound, nullptr, false, 1.0f, nullptr), nullptr);
    // A null target is turned down even though the Sound channel is on at this point.
    EXPECT_FALSE(AudioPlayer::CanPlay(nullptr, AudioType::Sound, true));
}

TEST_F(AudioPlayerTest, TwoSoundsOnOneObjectReuseAFreePlayer) {
    engine::GameObject* target = engine::GameObject::Create("Pellet");
    AudioPlayer* first = AudioPlayer::Play(target, clip, AudioType::Sound, nullptr, false, 1.0f, nullptr);
    // No frame runs after the first Play, so the first player is still busy and the second sound
    // needs a component of its own.
    AudioPlayer* second = AudioPlayer::Play(target, other, AudioType::Sound, nullptr, false, 1.0f, nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);  // the first is still playing
    first->Stop();
    AudioPlayer* third = AudioPlayer::Play(target, other, AudioType::Sound, nullptr, false, 1.0f, nullptr);
    EXPECT_EQ(third, first);
    // The third sound went to the stopped first player, so three calls to Play leave two
    // components.
    EXPECT_EQ(target->GetComponents<AudioPlayer>().size(), 2u);

    // A stopped loop is free again.
    AudioPlayer* loop = AudioPlayer::Play(target, clip, AudioType::Sound, nullptr, true, 1.0f, nullptr);
    ASSERT_NE(loop, nullptr);
    EXPECT_FALSE(loop->IsFree());
    loop->Stop();
    EXPECT_TRUE(loop->IsFree());
    // Stop also clears the looping mark, so a player that once looped can be handed out again as
    // free.
    EXPECT_FALSE(loop->isLooping());
}

TEST_F(AudioPlayerTest, TwoDSoundsShareOneObjectMadeAgainAfterItWent) {
    AudioPlayer* player = AudioPlayer::Play2D(clip, AudioType::Sound);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->gameObject().name(), AudioPlayer::DEFAULT_AUDIO_SOURCE_NAME);
    engine::GameObject* shared = &player->gameObject();
    EXPECT_EQ(&AudioPlayer::Play2D(other, AudioType::Sound)->gameObject(), shared);
    // `shared` dangles from here on. The checks below compare the name and not the address, since
    // a new object could be given the same address.
    engine::DestroyImmediate(shared);
    AudioPlayer* again = AudioPlayer::Play2D(clip, AudioType::Sound);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->gameObject().name(), AudioPlayer::DEFAULT_AUDIO_SOURCE_NAME);
    // A clip name that cannot be found yields null and not a silent player.
    EXPECT_EQ(AudioPlayer::Play2D(std::string("Audio/NoSuchClip"), AudioType::Sound), nullptr);
}

// Expected volumes are the curve's value at the elapsed time multiplied by the volume given to
// Play. After 0.25 s of a 0.5 s ramp that is 0.5 * 0.8 = 0.4, and after 0.375 s it is 0.75 * 0.8 =
// 0.6.
TEST_F(AudioPlayerTest, FadeValuesFollowTheCurveAtGivenTimes) {
    engine::GameObject* target = engine::GameObject::Create("Music");
    const engine::AnimationCurve ramp = Ramp(0.5f);
    AudioPlayer* player = AudioPlayer::Play(target, clip, AudioType::Music, nullptr, true, 0.8f, &ramp);
    ASSERT_NE(player, nullptr);
    engine::AudioSource* source = player->audioSource();
    // The source is at the curve's first value before any Step, so a fade-in does not open with a
    // burst at full volume.
    EXPECT_FLOAT_EQ(source->volume, 0.0f);
    AudioFadeManager& manager = AudioFadeManager::instance();
    // The count covers the whole manager and not just this source, so the case needs it to hold no
    // other fades.
    ASSERT_EQ(manager.fades().size(), 1u);

    struct Row {
        float step;
        float volume;
        std::size_t fades;
    };
    // A zero frame holds the fade; it ends at the curve's last key.
    const Row rows[] = {{0.0f, 0.0f, 1}, {0.25f, 0.4f, 1}, {0.0f, 0.4f, 1}, {0.125f, 0.6f, 1}, {0.125f, 0.8f, 0}};
    for (const Row& row : rows) {
        manager.Step(row.step);
        EXPECT_NEAR(source->volume, row.volume, 1e-5f) << row.step;
        EXPECT_EQ(manager.fades().size(), row.fades);
    }

    // A very long frame ends the fade at its final value; volumes stay within 0..1.
    const engine::AnimationCurve loud = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 3.0f);
    bool ended = false;
    ASSERT_TRUE(
        manager.TryBeginFade(source, std::make_shared<engine::AnimationCurve>(loud), 1.0f, [&ended] { ended = true; }));
    manager.Step(1.0e9f);
    EXPECT_TRUE(ended);
    EXPECT_FLOAT_EQ(source->volume, 1.0f);

    // A curve of one key ends on a frame of no length, at its value.
    engine::AnimationCurve instant;
    instant.AddKey(0.0f, 1.0f);
    ASSERT_TRUE(manager.TryBeginFade(source, std::make_shared<engine::AnimationCurve>(instant), 0.6f, {}));
    // The only key lies at time 0, so a step of zero has already reached the end. The ramp above
    // is held by such a step because its last key is at 0.5 s.
    manager.Step(0.0f);
    EXPECT_FLOAT_EQ(source->volume, 0.6f);
    EXPECT_TRUE(manager.fades().empty());

    // Without keys nothing begins, and an empty fade-in plays at full volume at once.
    EXPECT_FALSE(manager.TryBeginFade(source, std::make_shared<engine::AnimationCurve>(), 1.0f, {}));
    const engine::AnimationCurve none;
    // The fade-in curve is given but has no keys, so the volume is expected to be 0.7 straight
    // away, with no Step between.
    AudioPlayer* plain = AudioPlayer::Play(target, other, AudioType::Music, nullptr, false, 0.7f, &none);
    ASSERT_NE(plain, nullptr);
    EXPECT_FLOAT_EQ(plain->audioSource()->volume, 0.7f);
}

TEST_F(AudioPlayerTest, ASecondFadeReplacesTheFirstWithoutItsCallback) {
    engine::GameObject* target = engine::GameObject::Create("Music");
    AudioPlayer* player = AudioPlayer::Play(target, clip, AudioType::Music, nullptr, true, 1.0f, nullptr);
    ASSERT_NE(player, nullptr);
    AudioFadeManager& manager = AudioFadeManager::instance();
    int firstEnded = 0, secondEnded = 0;
    auto curve = std::make_shared<engine::AnimationCurve>(Ramp(0.5f));
    // Both fades act on the same source, and that is what makes the second take the place of the
    // first. The shared curve plays no part in it.
    ASSERT_TRUE(manager.TryBeginFade(player->audioSource(), curve, 1.0f, [&] { ++firstEnded; }));
    ASSERT_TRUE(manager.TryBeginFade(player->audioSource(), curve, 1.0f, [&] { ++secondEnded; }));
    EXPECT_EQ(manager.fades().size(), 1u);
    // One second is past the curve's 0.5 s end, so whichever fade is still held finishes here and
    // its callback runs once.
    manager.Step(1.0f);
    EXPECT_EQ(firstEnded, 0);
    EXPECT_EQ(secondEnded, 1);

    // Stop with a fade-out stops when it ends; without a curve at once.
    const engine::AnimationCurve out = engine::AnimationCurve::Linear(0.0f, 1.0f, 0.5f, 0.0f);
    player->Stop(&out);
    EXPECT_TRUE(player->audioSource()->isPlaying());
    // 0.6 s passes the fade-out's last key at 0.5 s; ending the fade is what stops the source and
    // frees the player.
    manager.Step(0.6f);
    EXPECT_FALSE(player->audioSource()->isPlaying());
    EXPECT_TRUE(player->IsFree());
    AudioPlayer* loop = AudioPlayer::Play(target, clip, AudioType::Music, nullptr, true, 1.0f, nullptr);
    loop->Stop(nullptr);
    EXPECT_FALSE(loop->audioSource()->isPlaying());
}

TEST_F(AudioPlayerTest, TheEngineFrameRunsFadesOnScaledTime) {
    engine::GameObject* target = engine::GameObject::Create("Music");
    const engine::AnimationCurve ramp = Ramp(0.5f);
    AudioPlayer* player = AudioPlayer::Play(target, clip, AudioType::Music, nullptr, true, 1.0f, &ramp);
    ASSERT_NE(player, nullptr);
    // Nothing calls the manager's Step in this case, so any change in volume has to come from the
    // engine's own frame. Two frames of 0.1 s fall short of the ramp's 0.5 s.
    engine.StepFrames(2, 0.1f);
    EXPECT_GT(player->audioSource()->volume, 0.0f);
    // With the two frames before, this makes 1.2 s, well past the end of the ramp, so the volume
    // is final and no fade is left.
    engine.StepFrames(10, 0.1f);
    EXPECT_FLOAT_EQ(player->audioSource()->volume, 1.0f);
    EXPECT_TRUE(AudioFadeManager::instance().fades().empty());
}

TEST_F(AudioPlayerTest, APlayerWithoutASourceLogsAndDoesNothing) {
    engine::GameObject* target = engine::GameObject::Create("Broken");
    AudioPlayer* player = AudioPlayer::Create(*target);
    // Only the source is destroyed. The player component stays on the object, and the calls below
    // have to cope with that.
    engine::DestroyImmediate(player->audioSource());
    std::vector<std::string> lines;
    // The sink holds a reference to `lines`, so the previous one must be put back before this
    // function returns. SetSink hands that one over for the purpose.
    auto previous =
        engine::Log::SetSink([&lines](const engine::LogRecord& record) { lines.push_back(record.message); });
    player->Stop();
    player->Pause();
    player->UnPause();
    // Not free, although nothing is playing. That keeps GetFreeAudioPlayer from handing out a
    // player that could make no sound.
    EXPECT_FALSE(player->IsFree());
    engine::Log::SetSink(previous);
    const std::vector<std::string> expected = {
        "StopAudio Player source on object: Broken", "PauseAudio Player source on object: Broken",
        "UnPauseAudio Player source on object: Broken", "IsFreeAudio Player source on object: Broken"};
    // The messages are compared whole and in call order, so both a changed text and an extra line
    // fail here.
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(AudioPlayer::GetFreeAudioPlayer(*target), nullptr);
}

TEST_F(AudioPlayerTest, AudioClipsPlayByIndexAndStopOnlyTheirOwnClips) {
    engine::GameObject* object = engine::GameObject::Create("Clips");
    auto* clips = object->AddComponent<AudioClips>();
    clips->audioClips = {clip, other};
    // With two clips the valid indexes are 0 and 1. The indexes -1 and 2 lie just outside on
    // either side and are ignored without adding a player.
    clips->Play2D(-1);
    clips->Play2D(2);
    EXPECT_TRUE(clips->activePlayers().empty());
    clips->Play2D(0);
    clips->Play2D(1);
    ASSERT_EQ(clips->activePlayers().size(), 2u);
    // Stops the players of the clip at index 0 only; the one left over must hold `other`.
    clips->Stop(0);
    ASSERT_EQ(clips->activePlayers().size(), 1u);
    EXPECT_EQ((*clips->activePlayers().begin())->clip(), other);
    clips->StopAll();
    EXPECT_TRUE(clips->activePlayers().empty());
    object->SetActive(false);
    // With the component's own object inactive, a valid index starts nothing and no player is
    // recorded.
    clips->Play2D(0);
    EXPECT_TRUE(clips->activePlayers().empty());
}

}  // namespace
}  // namespace brenmoor

namespace brenmoor {
namespace {

TEST_F(AudioPlayerTest, ASoundWhileEnabledStopsWithItsFadeWhenDisabled) {
    engine::GameObject* object = engine::GameObject::Create("Panel");
    // The object is made inactive first so the clip and options are in place when it is enabled.
    // On an active object the component would be enabled before it had a clip.
    object->SetActive(false);
    auto* component = object->AddComponent<PlayAudio2dOnEnable>();
    component->audioClip = clip;
    component->loop = true;
    component->stopOnDisable = true;
    component->fadeOut = engine::AnimationCurve::Linear(0.0f, 1.0f, 0.25f, 0.0f);
    object->SetActive(true);
    // The player has to be picked up while the sound is on, since the checks after disabling still
    // look at its source.
    AudioPlayer* player = component->audioPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->audioSource()->isPlaying());
    object->SetActive(false);
    EXPECT_TRUE(player->audioSource()->isPlaying()) << "fading out";
    // The fade-out lasts 0.25 s, so one step of 0.5 s completes it and the source stops.
    AudioFadeManager::instance().Step(0.5f);
    EXPECT_FALSE(player->audioSource()->isPlaying());

    auto* onStart = engine::GameObject::Create("Pellet")->AddComponent<PlayAudio>();
    onStart->clip = other;
    // The clip was assigned after the component was added to an active object. The sound starts in
    // the frame that follows, so the assignment is still in time.
    engine.Step(1.0f / 60.0f);
    ASSERT_EQ(onStart->gameObject().GetComponents<AudioPlayer>().size(), 1u);
    EXPECT_EQ(onStart->gameObject().GetComponent<AudioPlayer>()->clip(), other);
}

}  // namespace
}  // namespace brenmoor
