#pragma once

// A word bar in process on its own temporary data folder, with recorded
// message boxes, a recording voice server, the title echo and the mail
// opener captured.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QUrl>
#include <memory>
#include <string>
#include <vector>

#include "app/BarWindow.h"
#include "speech/VoiceServer.h"
#include "support/FakeBar.h"

namespace wl {

struct VoiceLog {
    std::vector<std::string> spoken;  // UTF-8
    std::int32_t speed = 0;
    int pauses = 0;
    int resumes = 0;
    bool speaking = false;
};

class FakeVoice : public VoiceServer {
  public:
    explicit FakeVoice(VoiceLog& log) : log_(log) {}
    void Register(const std::string&, const std::string&) override {}
    void Speak(const std::string& text, std::int32_t) override { log_.spoken.push_back(text); }
    void AudioPause() override { ++log_.pauses; }
    void AudioResume() override { ++log_.resumes; }
    std::int32_t Speed() const override { return log_.speed; }
    void SetSpeed(std::int32_t rate) override { log_.speed = rate; }
    void SetEnabled(std::int32_t) override {}
    bool IsSpeaking() const override { return log_.speaking; }

  private:
    VoiceLog& log_;
};

class BarFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A word book in the data folder from UTF-8 lines (stored as GBK, CR LF).
    void WriteBook(const std::string& name, const std::vector<std::string>& lines);
    // A file in the data folder, bytes as given.
    void WriteData(const std::string& name, const std::string& bytes);
    std::string ReadData(const std::string& name) const;

    // Starts the bar on dataPath (default: the fixture's data folder).
    BarWindow& Start(const std::string& dataPath = {});
    void Restart();

    // Texts of the recorded message boxes, in order.
    std::vector<std::string> BoxTexts() const;

    QTemporaryDir dir_;
    std::string data_;
    std::string shipped_;     // empty: the books lie in the data folder
    std::string configFile_;  // empty: config.ini in the data folder
    int audioDevices_ = 1;
    VoiceLog voice_;
    test::RecordingDialogs dialogs_;
    std::vector<std::string> echoes_;  // GBK
    std::vector<QUrl> mails_;
    int runsEnded_ = 0;
    std::vector<bool> popupSwitches_;
    std::unique_ptr<BarWindow> bar_;
};

// A book of n words "w0".."w{n-1}" with phonetic and meaning.
std::vector<std::string> NumberedBook(int n);

}  // namespace wl
