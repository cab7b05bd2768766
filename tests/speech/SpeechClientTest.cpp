/*
 * Tests SpeechClient against a fake voice server that logs each call as text and can be told to
 * throw or to report that it is speaking. The fixture gives the client a factory that counts how
 * many servers it makes and keeps a raw pointer to the last one. It also gives a device counter
 * that reads a field. Tests therefore set devices, failOn or factoryReturnsNull before calling
 * Initialize, then compare the log and the notifier's messages.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "speech/SpeechClient.h"

namespace wl {
namespace {

// Records every call; speaking and failures are set by the test.
struct FakeServer final : VoiceServer {
    // Points at the fixture's vector, so entries outlive a server that the client replaces or
    // releases.
    std::vector<std::string>* log;
    bool speaking = false;
    std::int32_t speed = 0;
    std::string failOn;  // name of the call that throws

    explicit FakeServer(std::vector<std::string>* l) : log(l) {}
    void Call(const std::string& what) {
        log->push_back(what);
        // failOn is matched as a prefix: "Speak" matches "Speak(x,16)". An empty failOn never
        // throws. The call is logged before the throw, so a failing call still shows in the log.
        if (!failOn.empty() && what.rfind(failOn, 0) == 0)
            throw std::runtime_error("server failure");
    }
    void Register(const std::string& site, const std::string& app) override {
        Call("Register(" + site + "," + app + ")");
    }
    void Speak(const std::string& text, std::int32_t flags) override {
        Call("Speak(" + text + "," + std::to_string(flags) + ")");
    }
    void AudioPause() override { Call("AudioPause"); }
    void AudioResume() override { Call("AudioResume"); }
    // Reads are not logged, so querying the rate leaves the call sequence unchanged.
    std::int32_t Speed() const override { return speed; }
    void SetSpeed(std::int32_t rate) override {
        Call("SetSpeed(" + std::to_string(rate) + ")");
        // This runs only after Call returns, so a throwing SetSpeed leaves the old speed.
        speed = rate;
    }
    void SetEnabled(std::int32_t enabled) override {
        Call("SetEnabled(" + std::to_string(enabled) + ")");
    }
    bool IsSpeaking() const override { return speaking; }
};

struct Shown {
    std::string text, caption;
    MsgIcon icon;
};

struct RecordingNotifier final : Notifier {
    std::vector<Shown> messages;
    void Message(std::string_view text, std::string_view caption, MsgIcon icon) override {
        messages.push_back({std::string(text), std::string(caption), icon});
    }
};

class SpeechClientTest : public ::testing::Test {
  protected:
    std::vector<std::string> log;
    RecordingNotifier notifier;
    int devices = 1;
    int created = 0;
    FakeServer* server = nullptr;  // owned by speech
    std::string failOn;
    bool factoryReturnsNull = false;

    // Declared last, so log, notifier and the other fields it captures are built before it and
    // destroyed after it.
    SpeechClient speech{[this]() -> std::unique_ptr<VoiceServer> {
                            ++created;
                            if (factoryReturnsNull) return nullptr;
                            auto s = std::make_unique<FakeServer>(&log);
                            // Copied when the server is made, so tests that want a failure after
                            // start-up set server->failOn directly.
                            s->failOn = failOn;
                            server = s.get();
                            return s;
                        },
                        [this] { return devices; }, notifier, "Wordlark"};
};

TEST_F(SpeechClientTest, InitializeSetsUpServerInOrder) {
    ASSERT_TRUE(speech.Initialize());
    // The log shows Register getting a single space for both site and app, then enabling, then the
    // default rate of 150.
    EXPECT_EQ(log, (std::vector<std::string>{"Register( , )", "SetEnabled(1)", "SetSpeed(150)"}));
    EXPECT_EQ(speech.Rate(), 150);
    EXPECT_EQ(speech.Server(), server);
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(SpeechClientTest, NoDeviceShowsMessageAndCreatesNoServer) {
    devices = 0;
    EXPECT_FALSE(speech.Initialize());
    EXPECT_EQ(created, 0);
    EXPECT_EQ(speech.Server(), nullptr);
    ASSERT_EQ(notifier.messages.size(), 1u);
    // The caption is the application name passed to the constructor.
    EXPECT_EQ(notifier.messages[0].text, "没有检测到声卡,朗读功能不能启动！");
    EXPECT_EQ(notifier.messages[0].caption, "Wordlark");
    EXPECT_EQ(notifier.messages[0].icon, MsgIcon::NoIcon);
}

TEST_F(SpeechClientTest, ServerFailuresGiveFalseWithoutMessage) {
    // The empty entry makes the factory return null. Each other entry makes that start-up call
    // throw. Every case must give false, keep no server and show no message.
    for (const char* fail : {"", "Register", "SetEnabled", "SetSpeed"}) {
        SCOPED_TRACE(fail);
        failOn = fail;
        factoryReturnsNull = failOn.empty();
        EXPECT_FALSE(speech.Initialize());
        EXPECT_EQ(speech.Server(), nullptr);
        EXPECT_TRUE(notifier.messages.empty());
    }
}

TEST_F(SpeechClientTest, WordIsDroppedWhileSpeaking) {
    ASSERT_TRUE(speech.Initialize());
    log.clear();
    // Every Speak carries flags 16. A word said while the server reports speaking is dropped, not
    // queued.
    speech.Say("apple");
    server->speaking = true;
    speech.Say("banana");
    server->speaking = false;
    speech.Say("cherry");
    EXPECT_EQ(log, (std::vector<std::string>{"Speak(apple,16)", "Speak(cherry,16)"}));
}

TEST_F(SpeechClientTest, SayConvertsGbkToUtf8) {
    ASSERT_TRUE(speech.Initialize());
    log.clear();
    // The log shows the UTF-8 form, so the conversion happens before Speak.
    speech.Say("\xB0\xA2 ok");  // GBK for 阿
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "Speak(阿 ok,16)");
}

TEST_F(SpeechClientTest, RateChangeIsLostWhileSpeaking) {
    ASSERT_TRUE(speech.Initialize());
    server->speaking = true;
    // A rate set while the server is speaking is ignored, not deferred; a second call is needed.
    speech.SetRate(90);
    EXPECT_EQ(speech.Rate(), 150);
    server->speaking = false;
    speech.SetRate(90);
    EXPECT_EQ(speech.Rate(), 90);
}

TEST_F(SpeechClientTest, ErrorsAfterStartReachCaller) {
    ASSERT_TRUE(speech.Initialize());
    server->failOn = "Speak";
    // Once start-up has succeeded, server exceptions are no longer swallowed.
    EXPECT_THROW(speech.Say("x"), std::runtime_error);
    server->failOn = "SetSpeed";
    EXPECT_THROW(speech.SetRate(40), std::runtime_error);
}

TEST_F(SpeechClientTest, InitializeAgainReplacesServer) {
    ASSERT_TRUE(speech.Initialize());
    ASSERT_TRUE(speech.Initialize());
    EXPECT_EQ(created, 2);
    // The second Initialize makes a new server, and the client now holds that one.
    EXPECT_EQ(speech.Server(), server);
}

TEST_F(SpeechClientTest, ReleaseDropsServerAndLaterCallsAreSafe) {
    ASSERT_TRUE(speech.Initialize());
    speech.Release();
    EXPECT_EQ(speech.Server(), nullptr);
    speech.Say("apple");  // nothing to speak through: ignored
    speech.SetRate(60);
    // Say and SetRate do nothing without a server, but Rate throws.
    EXPECT_THROW(speech.Rate(), std::logic_error);
}

}  // namespace
}  // namespace wl
