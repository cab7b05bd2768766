// The real speech server, with every voice, against a real sound server (a
// PulseAudio null sink started by tests/support/run-audio.sh), and start-up
// without any sound server.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VoiceParams.h"
#include "speech/SpeechClient.h"
#include "speech/SpeechEngine.h"
#include "speech/SynthServer.h"
#include "speech/VoiceEngines.h"
#include "speech/Voices.h"

namespace wl {
namespace {

// Lets the event loop run until pred holds or the bound passes.
bool PollUntil(const std::function<bool()>& pred, int boundMs = 20000) {
    QDeadlineTimer deadline(boundMs);
    while (!pred()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

void RunEventsFor(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

struct RecordingNotifier final : Notifier {
    std::vector<std::string> texts;
    void Message(std::string_view text, std::string_view, MsgIcon) override {
        texts.emplace_back(text);
    }
};

// The server against every voice this build knows: each test runs once per
// voice id (Voices.h) and is skipped for a voice not installed here.
class VoiceServerTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        engine = EngineForVoice(GetParam());
        if (!engine) GTEST_SKIP() << GetParam() << " is not installed";
        server = SynthServer::Create(engine);
        ASSERT_NE(server, nullptr) << "no audio output (is PulseAudio running?)";
    }
    qint64 DurationMs(const std::string& word, std::int32_t rate) const {
        return static_cast<qint64>(engine->SynthesizeAll(word, rate).size()) * 1000 /
               engine->SampleRate();
    }
    SpeechEngine* engine = nullptr;
    std::unique_ptr<SynthServer> server;
};

INSTANTIATE_TEST_SUITE_P(Voices, VoiceServerTest, ::testing::ValuesIn(KnownVoiceIds()),
                         VoiceTestName);

TEST_P(VoiceServerTest, SpeakingLastsUntilTheWordHasPlayed) {
    const qint64 duration = DurationMs("hello", 150);
    const double samples = static_cast<double>(engine->SynthesizeAll("hello", 150).size());
    QElapsedTimer t;
    t.start();
    server->Speak("hello", 16);
    EXPECT_TRUE(server->IsSpeaking());
    ASSERT_TRUE(PollUntil([&] { return !server->IsSpeaking(); }));
    // The last sample cannot have been played long before the word's length
    // passed (a stream at the wrong sample rate would end early). Under load
    // the sound server's interpolated clock may count a gap in which the sink
    // ran dry as played, so allow a quarter.
    EXPECT_GE(t.elapsed(), duration * 3 / 4);
    // The whole word was played (synthesis varies a little from call to call).
    EXPECT_NEAR(static_cast<double>(server->SamplesPlayed()), samples, samples * 0.05);
    // Idle again: the next word is spoken.
    server->Speak("again", 16);
    EXPECT_TRUE(server->IsSpeaking());
    EXPECT_TRUE(PollUntil([&] { return !server->IsSpeaking(); }));
}

TEST_P(VoiceServerTest, PauseKeepsSpeakingAndResumeFinishes) {
    const qint64 duration = DurationMs("vocabulary", 150);
    server->Speak("vocabulary", 16);
    RunEventsFor(100);  // let it start
    server->AudioPause();
    RunEventsFor(static_cast<int>(duration * 2 + 2500));
    EXPECT_TRUE(PollUntil([&] { return !server->IsSynthesizing(); }));
    EXPECT_TRUE(server->IsSpeaking());
    server->AudioResume();
    EXPECT_TRUE(PollUntil([&] { return !server->IsSpeaking(); }));
}

TEST_P(VoiceServerTest, WordSpokenWhilePausedWaitsForResume) {
    server->AudioPause();
    server->Speak("paused", 16);
    RunEventsFor(static_cast<int>(DurationMs("paused", 150) * 2 + 2500));
    EXPECT_TRUE(server->IsSpeaking());
    server->AudioResume();
    EXPECT_TRUE(PollUntil([&] { return !server->IsSpeaking(); }));
}

TEST_P(VoiceServerTest, SpeedIsKeptInServerUnits) {
    EXPECT_EQ(server->Speed(), 150);
    for (auto [set, get] : {std::pair{30, 30}, {200, 200}, {95, 95}, {10, 30}, {500, 200}}) {
        server->SetSpeed(set);
        EXPECT_EQ(server->Speed(), get) << set;
    }
}

TEST_P(VoiceServerTest, DisabledServerSpeaksNothing) {
    server->SetEnabled(0);
    server->Speak("silent", 16);
    EXPECT_FALSE(server->IsSpeaking());
    server->SetEnabled(1);
    server->Speak("loud", 16);
    EXPECT_TRUE(server->IsSpeaking());
}

TEST_P(VoiceServerTest, DestroyingWhileSpeakingReturnsPromptly) {
    server->Speak("a rather long sentence that takes several seconds to say aloud", 16);
    RunEventsFor(200);
    server.reset();  // must neither hang nor crash
    SUCCEED();
}

TEST_P(VoiceServerTest, SoundServerThatStopsPlayingIsGivenUp) {
    struct Unsuspend {
        ~Unsuspend() { (void)std::system("pactl suspend-sink @DEFAULT_SINK@ 0"); }
    } unsuspend;
    ASSERT_EQ(std::system("pactl suspend-sink @DEFAULT_SINK@ 1"), 0);
    server->Speak("stuck", 16);
    RunEventsFor(1000);
    EXPECT_TRUE(server->IsSpeaking());
    // Not paused, yet nothing plays: after a few seconds the word is dropped.
    EXPECT_TRUE(PollUntil([&] { return !server->IsSpeaking(); }, 30000));
    ASSERT_EQ(std::system("pactl suspend-sink @DEFAULT_SINK@ 0"), 0);
    server->Speak("again", 16);
    EXPECT_TRUE(server->IsSpeaking());
    EXPECT_TRUE(PollUntil([&] { return !server->IsSpeaking(); }));
    EXPECT_GT(server->SamplesPlayed(), 0);
}

TEST(RealSpeech, SecondWordWhileSpeakingIsDropped) {
    RecordingNotifier notifier;
    SpeechClient speech(RealServerFactory(), RealDeviceCounter(), notifier, "Wordlark");
    ASSERT_TRUE(speech.Initialize());
    EXPECT_TRUE(notifier.texts.empty());
    auto* server = dynamic_cast<SynthServer*>(speech.Server());
    ASSERT_NE(server, nullptr);
    // With no voice given, the default voice speaks.
    SpeechEngine* engine = EngineForVoice(DefaultVoiceId());
    EXPECT_EQ(&server->Engine(), engine);

    speech.Say("hello");
    speech.Say("world");  // dropped: still speaking
    speech.SetRate(60);   // dropped as well
    EXPECT_EQ(speech.Rate(), 150);
    ASSERT_TRUE(PollUntil([&] { return !server->IsSpeaking(); }));
    // Only "hello" was played (synthesis varies by a few samples per call).
    const double hello = static_cast<double>(engine->SynthesizeAll("hello", 150).size());
    const double world = static_cast<double>(engine->SynthesizeAll("world", 60).size());
    EXPECT_NEAR(static_cast<double>(server->SamplesPlayed()), hello, hello * 0.05);

    speech.SetRate(60);
    EXPECT_EQ(speech.Rate(), 60);
    speech.Say("world");
    ASSERT_TRUE(PollUntil([&] { return !server->IsSpeaking(); }));
    EXPECT_NEAR(static_cast<double>(server->SamplesPlayed()), hello + world,
                (hello + world) * 0.05);
    speech.Release();
    EXPECT_EQ(speech.Server(), nullptr);
}

TEST(RealSpeech, FactorySpeaksTheChosenVoiceOrTheDefault) {
    for (const std::string& id : {std::string("espeak-en-gb"), std::string("flite-awb"),
                                  std::string("no-such-voice"), std::string("rhvoice-lyubov")}) {
        SCOPED_TRACE(id);
        std::unique_ptr<VoiceServer> server = RealServerFactory(id)();
        auto* synth = dynamic_cast<SynthServer*>(server.get());
        ASSERT_NE(synth, nullptr);
        SpeechEngine* chosen = EngineForVoice(id);
        EXPECT_EQ(&synth->Engine(), chosen ? chosen : EngineForVoice(DefaultVoiceId()));
    }
}

// Run without any sound server (PULSE_SERVER pointing nowhere).
TEST(NoAudioServer, StartUpReportsNoDeviceAndDoesNotHang) {
    EXPECT_EQ(RealDeviceCounter()(), 0);
    EXPECT_EQ(SynthServer::Create(EngineForVoice(DefaultVoiceId())), nullptr);
    RecordingNotifier notifier;
    SpeechClient speech(RealServerFactory(), RealDeviceCounter(), notifier, "Wordlark");
    EXPECT_FALSE(speech.Initialize());
    ASSERT_EQ(notifier.texts.size(), 1u);
    EXPECT_EQ(notifier.texts[0], "没有检测到声卡,朗读功能不能启动！");
}

}  // namespace
}  // namespace wl

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
