/*
 * Checks WAV decoding, clip loading, playback over time, mixing and haptics without a sound
 * device. Step runs engine frames of 0.02 s, which move the sources along, and the results are
 * read from the AudioRecorder and Haptics logs or from small outputs that capture what they are
 * sent. Those outputs are locals handed over by pointer, so the two tests that install one set it
 * back to null before it goes out of scope.
 */
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/haptics.h"
#include "engine/core/game_object.h"
#include "test_engine.h"

namespace engine {
namespace {

std::string Wav16(int rate, int channels, const std::vector<int16_t>& samples) {
    // Copies the bytes as they lie in memory, so the result is a valid WAV only on a little-endian
    // machine.
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    std::string data(reinterpret_cast<const char*>(samples.data()), samples.size() * 2);
    std::string fmt =
        "fmt " + u32(16) + u16(1) + u16(channels) + u32(rate) + u32(rate * channels * 2) + u16(channels * 2) + u16(16);
    std::string list = "LIST" + u32(4) + "INFO";  // an extra chunk to skip
    // The RIFF size counts what follows it: "WAVE" 4, the fmt chunk 24, LIST 12, the data header 8
    // and the samples. Four samples of 2 bytes give 56.
    return "RIFF" + u32(4 + fmt.size() + list.size() + 8 + data.size()) + "WAVE" + fmt + list + "data" +
           u32(data.size()) + data;
}

class AudioTest : public TestEngine {};

TEST_F(AudioTest, DecodesWavAndRejectsOtherData) {
    auto clip = AudioClip::FromWav("beep", Wav16(8000, 2, {16384, -16384, 0, 32767}));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels, 2);
    // Four samples in two channels make two frames. A sample is divided by 32768, so 16384 becomes
    // 0.5.
    EXPECT_EQ(clip->frameCount(), 2);
    EXPECT_FLOAT_EQ(clip->samples[0], 0.5f);
    EXPECT_FLOAT_EQ(clip->samples[1], -0.5f);
    EXPECT_FLOAT_EQ(clip->length(), 2.0f / 8000);
    std::string error;
    EXPECT_FALSE(AudioClip::FromWav("x", "not a wav at all", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(AudioClip::FromWav("x", "RIFF\x04\0\0\0WAVE"));
}

TEST_F(AudioTest, LoadsShippedClipsByNameAndMissingOnesAsNull) {
    auto clip = AudioClip::Load("button");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "button");
    EXPECT_GT(clip->length(), 0.05f);
    // Compares pointers: a second load returns the same clip object, not an equal copy.
    EXPECT_EQ(AudioClip::Load("button"), clip);  // shared
    EXPECT_FALSE(AudioClip::Load("no_such_sound"));

    auto one = AudioClip::LoadAsync("Heart_Appear");
    auto all = AudioClip::LoadAllAsync();
    EXPECT_FALSE(one.IsCompleted());  // completes in the next frame
    Step();
    ASSERT_TRUE(one.IsCompleted());
    ASSERT_TRUE(one.Result());
    EXPECT_EQ(one.Result()->name, "Heart_Appear");
    ASSERT_TRUE(all.IsCompleted());
    EXPECT_GT(all.Result().size(), 50u);
}

TEST_F(AudioTest, SourcePlaysPausesAndEndsOnRealTime) {
    auto* go = GameObject::Create("sfx");
    auto* src = go->AddComponent<AudioSource>();
    src->Play();  // no clip: nothing
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(AudioRecorder::Events().empty());

    src->clip = AudioClip::Silence("tick", 0.1f);
    src->volume = 0.4f;
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    SetTimeScale(0);  // game time stands still, sound does not
    Step(2);          // 0.04 s
    EXPECT_NEAR(src->time(), 0.04f, 1e-4);
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    Step(10);
    EXPECT_NEAR(src->time(), 0.04f, 1e-4);
    src->UnPause();
    // 0.04 s + 4 x 0.02 s = 0.12 s, past the clip's 0.1 s, so the source stops by itself and its
    // position returns to 0.
    Step(4);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->time(), 0.0f);

    std::vector<AudioEventKind> kinds;
    for (auto& e : AudioRecorder::Events()) kinds.push_back(e.kind);
    // A clip that runs out logs End, not Stop, and the first Play, which had no clip, left no
    // event.
    EXPECT_EQ(kinds, (std::vector<AudioEventKind>{AudioEventKind::Play, AudioEventKind::Pause, AudioEventKind::UnPause,
                                                  AudioEventKind::End}));
    auto played = AudioRecorder::Played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, "tick");
    EXPECT_EQ(played[0].objectName, "sfx");
    EXPECT_FLOAT_EQ(played[0].volume, 0.4f);
}

TEST_F(AudioTest, LoopWrapsPitchScalesAndDisableStops) {
    auto* src = GameObject::Create("music")->AddComponent<AudioSource>();
    src->clip = AudioClip::Silence("theme", 0.1f);
    src->loop = true;
    src->pitch = 2.0f;
    src->Play();
    Step(3);  // 0.06 s x 2 = 0.12 -> wraps to 0.02
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.02f, 1e-4);
    // Deactivating the object stops even a looping source. This logs Stop and takes the source off
    // the active list.
    src->gameObject()->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(AudioRecorder::Events().back().kind, AudioEventKind::Stop);
    EXPECT_TRUE(Audio::ActiveSources().empty());
}

struct CaptureOutput : AudioOutput {
    int sampleRate() const override { return 1000; }
    // A frame is two floats, left and right, so the range is twice `frames` long.
    void Submit(const float* stereo, int frames) override { data.insert(data.end(), stereo, stereo + 2 * frames); }
    std::vector<float> data;
};

TEST_F(AudioTest, OutputGetsMixedFramesOfUnmutedSources) {
    CaptureOutput out;
    Audio::SetOutput(&out);
    auto clip = std::make_shared<AudioClip>();
    clip->name = "dc";
    clip->frequency = 1000;
    clip->samples.assign(1000, 0.5f);
    auto* a = GameObject::Create("a")->AddComponent<AudioSource>();
    auto* b = GameObject::Create("b")->AddComponent<AudioSource>();
    a->clip = b->clip = clip;
    a->volume = 0.5f;
    b->mute = true;
    a->Play();
    b->Play();
    Step();  // 0.02 s at 1000 Hz: 20 frames
    // 20 frames of two floats make 40. The value is 0.5 x volume 0.5 = 0.25; if the muted source
    // were mixed in at full volume, it would be 0.75.
    ASSERT_EQ(out.data.size(), 40u);
    EXPECT_FLOAT_EQ(out.data[0], 0.25f);
    EXPECT_FLOAT_EQ(out.data[39], 0.25f);
    Audio::SetOutput(nullptr);
}

TEST_F(AudioTest, HapticsRecordEveryKindWithFixedNumbers) {
    struct Rumbles : HapticOutput {
        void Rumble(float s, int) override { strengths.push_back(s); }
        std::vector<float> strengths;
    } rumbles;
    Haptics::SetOutput(&rumbles);
    for (int k = 0; k <= 7; ++k) Haptics::Play(static_cast<HapticTypes>(k));
    Haptics::Vibrate();
    // Eight calls of Play and one Vibrate. The numbers 0 to 7 are checked one by one, so
    // reordering HapticTypes breaks this test.
    ASSERT_EQ(Haptics::Recorded().size(), 9u);
    for (int k = 0; k <= 7; ++k) EXPECT_EQ(static_cast<int>(Haptics::Recorded()[k].type), k);
    EXPECT_EQ(static_cast<int>(HapticTypes::HeavyImpact), 6);
    EXPECT_EQ(Haptics::Count(HapticTypes::LightImpact), 1);
    EXPECT_TRUE(Haptics::Recorded()[8].defaultVibration);
    // Kinds 0 to 6 give seven rumbles and Vibrate gives the eighth, while 7 is recorded but not
    // sent to the output.
    EXPECT_EQ(rumbles.strengths.size(), 8u);  // none (7) is felt as nothing
    Haptics::SetOutput(nullptr);
    EXPECT_FALSE(Haptics::IOSVersion());
    Haptics::SetIOSVersion("14.5");
    // The reset has to clear both the log and the version set just before; either one left over
    // would reach the next test.
    Engine::Reset();
    EXPECT_TRUE(Haptics::Recorded().empty());
    EXPECT_FALSE(Haptics::IOSVersion());
}

}  // namespace
}  // namespace engine
