// The SAPI speech server against whatever SAPI the system offers. Where no
// voice can be made (no voice installed, or a SAPI whose voice calls are not
// implemented, as Wine's), the tests that need one are skipped and the
// program's start-up path without a voice is checked instead.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/Win32Text.h"
#include "speech/SapiServer.h"
#include "speech/SpeechClient.h"

namespace wl {
namespace {

struct RecordingNotifier final : Notifier {
    std::vector<std::string> texts;
    void Message(std::string_view text, std::string_view, MsgIcon) override {
        texts.emplace_back(text);
    }
};

// Polls cond every 20 ms for up to limitMs; true once it holds.
bool PollUntil(const std::function<bool()>& cond, int limitMs = 30000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!cond()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TEST(Utf8ToWide, ConvertsUtf8AndReplacesInvalidBytes) {
    struct Case {
        std::string utf8;
        std::wstring wide;
    };
    const Case cases[] = {
        {"", L""},
        {"hello", L"hello"},
        {"\xE9\x98\xBF ok", L"\x963F ok"},                   // 阿
        {"\xF0\x9F\x98\x80", L"\xD83D\xDE00"},               // outside the BMP: a surrogate pair
        {"a\xFF!", L"a\xFFFD!"},                             // not UTF-8
        {"x\xE9\x98", L"x\xFFFD"},                           // truncated sequence at the end
        {std::string("a\0b", 3), std::wstring(L"a\0b", 3)},  // embedded NUL kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Utf8ToWide(c.utf8), c.wide);
    }
}

// Run with Wine's audio drivers switched off: no wave output device.
TEST(NoSoundDevice, StartUpShowsTheMessageAndCreatesNoServer) {
    EXPECT_EQ(RealDeviceCounter()(), 0);
    RecordingNotifier notifier;
    int created = 0;
    SpeechClient speech(
        [&]() -> std::unique_ptr<VoiceServer> {
            ++created;
            return SapiServer::Create();
        },
        RealDeviceCounter(), notifier, "Wordlark");
    EXPECT_FALSE(speech.Initialize());
    EXPECT_EQ(created, 0);
    EXPECT_EQ(speech.Server(), nullptr);
    ASSERT_EQ(notifier.texts.size(), 1u);
    EXPECT_EQ(notifier.texts[0], "没有检测到声卡,朗读功能不能启动！");
}

// With a sound device: the real start-up either gets a voice set to the
// default rate or fails without a message of its own (the caller then says
// that speech could not be started).
TEST(SapiStartUp, GivesAVoiceOrFailsQuietly) {
    EXPECT_GE(RealDeviceCounter()(), 1);
    const bool haveVoice = SapiServer::Create() != nullptr;
    RecordingNotifier notifier;
    SpeechClient speech(RealServerFactory(), RealDeviceCounter(), notifier, "Wordlark");
    EXPECT_EQ(speech.Initialize(), haveVoice);
    EXPECT_TRUE(notifier.texts.empty());
    if (haveVoice) {
        EXPECT_EQ(speech.Rate(), 150);
        speech.Release();
    } else {
        EXPECT_EQ(speech.Server(), nullptr);
    }
}

class SapiVoice : public ::testing::Test {
  protected:
    void SetUp() override {
        server = SapiServer::Create();
        if (!server) GTEST_SKIP() << "no SAPI voice can be made here";
    }
    std::unique_ptr<SapiServer> server;
};

TEST_F(SapiVoice, SpeaksInTheBackgroundUntilDone) {
    EXPECT_FALSE(server->IsSpeaking());
    server->Speak("hello there", 16);
    EXPECT_TRUE(server->IsSpeaking());
    server->Speak("and again", 16);  // queued behind the first
    EXPECT_TRUE(PollUntil([&] { return !server->IsSpeaking(); }));
}

TEST_F(SapiVoice, PausedSpeechStaysPendingUntilResumed) {
    server->AudioPause();
    server->AudioPause();  // one resume undoes any number of pauses
    server->Speak("a word said after the pause", 16);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_TRUE(server->IsSpeaking());
    server->AudioResume();
    server->AudioResume();  // not paused: nothing to do
    EXPECT_TRUE(PollUntil([&] { return !server->IsSpeaking(); }));
}

TEST_F(SapiVoice, DisabledVoiceDropsText) {
    server->SetEnabled(0);
    server->Speak("dropped", 16);
    EXPECT_FALSE(server->IsSpeaking());
    server->SetEnabled(1);
    server->Speak("spoken", 16);
    EXPECT_TRUE(server->IsSpeaking());
}

TEST_F(SapiVoice, SpeedReturnsTheRateSetClamped) {
    EXPECT_EQ(server->Speed(), 150);
    for (const auto& [set, got] : {std::pair{30, 30}, {91, 91}, {200, 200}, {-5, 30}, {999, 200}}) {
        server->SetSpeed(set);
        EXPECT_EQ(server->Speed(), got) << set;
    }
}

TEST_F(SapiVoice, DestroyingAPausedSpeakingVoiceReturns) {
    server->Speak("this sentence is cut off when the server goes away", 16);
    server->AudioPause();
    server.reset();  // must neither hang nor crash
    SUCCEED();
}

}  // namespace
}  // namespace wl
