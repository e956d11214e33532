/*
 * Checks sound down to single sample values. Clips are built from short lists of numbers or
 * decoded from WAV bytes made here, an AudioMixer adds up their voices when Mix is called, and
 * AudioSource components start, stop and adjust those voices. No sound device is needed, as the
 * tests ask for frames themselves and read the returned buffer. Mixers run at 100 frames a second
 * with two channels, so output comes in left and right pairs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/GameObject.h"
#include "engine/anim/TransformGlm.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "support/EngineTestSupport.h"

namespace brenmoor::engine {
namespace {

// The default rate equals that of the mixers here, so one clip frame gives one output frame and
// the expected values need no resampling. With two channels the samples alternate left and right.
std::shared_ptr<AudioClip> Clip(std::vector<float> samples, int channels = 1, int rate = 100) {
    return std::make_shared<AudioClip>("clip", channels, rate, std::move(samples));
}

// Writes a 16-bit PCM file in memory, with the chunk sizes and rates worked out from the
// arguments.
std::vector<std::uint8_t> Wav16(const std::vector<std::int16_t>& samples, int channels, int rate) {
    std::vector<std::uint8_t> b;
    auto put32 = [&](std::uint32_t v) {
        // WAV numbers are little endian, so the lowest byte goes first whatever the machine's own
        // order.
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](std::uint16_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
    };
    const std::uint32_t data = static_cast<std::uint32_t>(samples.size() * 2);
    tag("RIFF");
    // The size counts what follows this field: 4 for "WAVE", 24 for the format chunk, 8 for the
    // data header and the samples make 36 + data, and the extra LIST chunk adds 8 + 2 = 10.
    put32(36 + data + 10);
    tag("WAVE");
    tag("LIST");
    put32(2);
    put16(0);  // an unrelated chunk before the format
    tag("fmt ");
    put32(16);
    put16(1);
    put16(static_cast<std::uint16_t>(channels));
    put32(static_cast<std::uint32_t>(rate));
    put32(static_cast<std::uint32_t>(rate * channels * 2));
    put16(static_cast<std::uint16_t>(channels * 2));
    put16(16);
    tag("data");
    put32(data);
    for (std::int16_t s : samples) put16(static_cast<std::uint16_t>(s));
    return b;
}

VoiceSettings Settings(float volume, float pan = 0.0f, bool loop = false, std::string group = {}) {
    VoiceSettings s;
    s.volume = volume;
    s.pan = pan;
    s.loop = loop;
    s.group = std::move(group);
    return s;
}

TEST(AudioMixerTest, SumsTwoSourcesIntoExpectedSamples) {
    AudioMixer mixer(100, 2);
    const VoiceId a = mixer.Play(Clip({0.5f, 0.25f, -0.5f}), Settings(0.5f));
    const VoiceId b = mixer.Play(Clip({0.1f, 0.2f, 0.3f, 0.4f, 0.2f, 0.1f}, 2), Settings(1.0f, 0.0f, true));
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    const std::vector<float> out = mixer.Mix(5);
    // The one-shot gives 0.25, 0.125 and -0.25 to both sides. The stereo clip has three frames, so
    // it starts again at the fourth, where it is heard alone.
    const std::vector<float> expected = {0.25f + 0.1f,  0.25f + 0.2f, 0.125f + 0.3f, 0.125f + 0.4f, -0.25f + 0.2f,
                                         -0.25f + 0.1f, 0.1f,         0.2f,          0.3f,          0.4f};
    ASSERT_EQ(out.size(), expected.size());
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
    EXPECT_FALSE(mixer.IsActive(a));  // one-shot ended
    EXPECT_TRUE(mixer.IsActive(b));   // looping
}

TEST(AudioMixerTest, GroupsMasterPanPauseClampAndResampling) {
    AudioMixer mixer(100, 2);
    mixer.SetGroupVolume("Music", 0.5f);
    mixer.SetMasterVolume(0.5f);
    const VoiceId music = mixer.Play(Clip({0.8f, 0.8f}), Settings(1.0f, -1.0f, false, "Music"));
    std::vector<float> out = mixer.Mix(1);
    // Clip, group and master multiply: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(out[0], 0.2f);  // left only
    EXPECT_FLOAT_EQ(out[1], 0.0f);
    // A paused voice adds nothing to the mix but stays active, unlike one that has ended.
    mixer.SetPaused(music, true);
    out = mixer.Mix(1);
    EXPECT_EQ(out, std::vector<float>({0.0f, 0.0f}));
    EXPECT_TRUE(mixer.IsActive(music));
    mixer.StopAll();
    mixer.SetMasterVolume(1.0f);

    mixer.Play(Clip({0.9f}), {});
    mixer.Play(Clip({0.9f}), {});
    EXPECT_FLOAT_EQ(mixer.Mix(1)[0], 1.0f);  // the sum is clamped

    // A clip at half the mixer's rate is stretched with linear steps between its samples.
    mixer.Play(Clip({0.0f, 1.0f}, 1, 50), {});
    // Each output frame moves half a clip sample, giving 0, 0.5, 1 and then 1 again, as there is
    // no further sample to blend towards. The even indices read the left side.
    out = mixer.Mix(4);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[2], 0.5f);
    EXPECT_FLOAT_EQ(out[4], 1.0f);
    EXPECT_FLOAT_EQ(out[6], 1.0f);
    // Voices that reach their end are dropped by the mixer without a call to stop them.
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST(AudioClipTest, DecodesWavAndRejectsBrokenData) {
    // Four values in two channels are two frames. Samples scale by 32768, so 16384 becomes 0.5.
    const auto bytes = Wav16({16384, -16384, 32767, 0}, 2, 22050);
    std::string error;
    auto clip = AudioClip::Decode(bytes, "beep", &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->samples(), 2u);
    EXPECT_FLOAT_EQ(clip->data()[0], 0.5f);
    EXPECT_FLOAT_EQ(clip->data()[1], -0.5f);

    auto truncated = bytes;
    // Of the 8 sample bytes 5 are left, one frame of 4 and a stray byte, while the header still
    // claims 8.
    truncated.resize(truncated.size() - 3);  // half a frame lost: the whole frames stay
    clip = AudioClip::Decode(truncated, "cut", &error);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 1u);

    // The second case ends after 30 bytes: 12 of file header, 10 of LIST and the 8 that open the
    // format chunk, whose content is then absent.
    for (auto broken : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 30),
                        std::vector<std::uint8_t>{'O', 'g', 'g', 'S', 0, 0, 0}}) {
        // Cleared each time so that a message from an earlier case cannot satisfy the check.
        error.clear();
        EXPECT_EQ(AudioClip::Decode(broken, "bad", &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

class AudioSourceTest : public testing::EngineTest {
protected:
    AudioMixer mixer{100, 2};
};

TEST_F(AudioSourceTest, PlayStopPauseOneShotAndSpatialFalloff) {
    GameObject* object = GameObject::Create("speaker");
    auto* source = object->AddComponent<AudioSource>();
    source->SetMixer(&mixer);
    source->clip = Clip(std::vector<float>(50, 0.5f));
    source->loop = true;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Mixing moves the playing time: 10 frames at 100 a second are 0.1 seconds.
    mixer.Mix(10);
    EXPECT_NEAR(source->time(), 0.1f, 1e-6f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    // A one-shot gets a voice of its own beside the looping clip, scaled to 0.25 * 0.5 = 0.125.
    source->PlayOneShot(Clip({0.25f}), 0.5f);
    EXPECT_EQ(mixer.VoiceCount(), 2u);
    EXPECT_FLOAT_EQ(mixer.Mix(1)[0], 0.5f + 0.125f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    GameObject* ear = GameObject::Create("ear");
    ear->AddComponent<AudioListener>();
    source->spatialBlend = 1.0f;
    source->rolloffMode = AudioRolloffMode::Linear;
    source->minDistance = 10.0f;
    source->maxDistance = 30.0f;
    // At 20, halfway between the near and far distance, the linear falloff leaves (30 - 20) / (30
    // - 10) = 0.5.
    glmx::SetPosition(object->transform(), {20.0f, 0.0f, 0.0f});
    const VoiceSettings s = source->CurrentSettings();
    EXPECT_FLOAT_EQ(s.volume, 0.5f);
    EXPECT_FLOAT_EQ(s.pan, 1.0f);  // to the listener's right

    source->Play();
    object->SetActive(false);  // disabling stops
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

// A silent source is passed over by the late updates; once it plays again, its voice (a
// one-shot's too) follows its settings each frame.
TEST_F(AudioSourceTest, ASilentSourceFollowsItsVoicesAgainOnceItPlays) {
    auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->SetMixer(&mixer);
    source->clip = Clip(std::vector<float>(500, 0.5f));
    source->loop = true;
    // Two updates pass in silence first, so the source has to be picked up again after being
    // passed over.
    engine.Step(0.1f);
    engine.Step(0.1f);
    source->Play();
    // Changed after the voice started, so the frame below has to carry it over: 0.5 * 0.5 = 0.25.
    source->volume = 0.5f;
    engine.Step(0.1f);
    EXPECT_FLOAT_EQ(mixer.Mix(1)[0], 0.25f);

    source->Stop();
    engine.Step(0.1f);
    source->volume = 1.0f;
    source->PlayOneShot(Clip(std::vector<float>(500, 0.5f)));
    // The one-shot began at volume 1 and must follow the source down to 0.5 * 0.25 = 0.125.
    source->volume = 0.25f;
    engine.Step(0.1f);
    EXPECT_FLOAT_EQ(mixer.Mix(1)[0], 0.125f);
    source->SetEnabled(false);  // its voices leave the mixer, which goes before the engine
}

}  // namespace
}  // namespace brenmoor::engine
