/*
 * Gives each bar test a fresh temporary folder with a data subfolder, helpers that write word
 * books as GBK with CR LF line ends and read files back byte for byte, and a Start that builds a
 * BarWindow whose speech, echo, mail, end-of-run and popup hooks all record into the fixture's own
 * members. Start relies on SetUp having made the data folder. Start and Restart destroy the
 * previous bar first, so only one window exists at a time, and TearDown destroys it before the
 * temporary folder goes.
 */
#include "BarFixture.h"

#include <QDir>
#include <fstream>
#include <sstream>

#include "base/Gbk.h"
#include "speech/SpeechClient.h"

namespace wl {

void BarFixture::SetUp() {
    // A fatal failure here ends SetUp early, so data_ stays unset and the test body is skipped.
    ASSERT_TRUE(dir_.isValid());
    data_ = dir_.path().toStdString() + "/data";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(data_)));
}

void BarFixture::TearDown() {
    // The bar goes while dialogs_, voice_ and the other members its hooks point into still exist.
    bar_.reset();
}

void BarFixture::WriteBook(const std::string& name, const std::vector<std::string>& lines) {
    std::string bytes;
    // Each line becomes GBK plus "\r\n". The name is converted too, so a Chinese book name matches
    // its file name byte for byte.
    for (const std::string& line : lines) bytes += Utf8ToGbk(line) + "\r\n";
    WriteData(Utf8ToGbk(name) + ".dst", bytes);
}

void BarFixture::WriteData(const std::string& name, const std::string& bytes) {
    // Binary mode writes the bytes without newline translation; trunc replaces any earlier file of
    // that name.
    std::ofstream out(data_ + "/" + name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string BarFixture::ReadData(const std::string& name) const {
    std::ifstream in(data_ + "/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

BarWindow& BarFixture::Start(const std::string& dataPath) {
    // The old bar is destroyed first, so two windows never share the folder and the recorded
    // members.
    bar_.reset();
    BarWindow::Options o;
    o.dataPath = dataPath.empty() ? data_ : dataPath;
    o.shippedPath = shipped_;
    o.configFile = configFile_;
    o.dialogs = &dialogs_;
    // Every speech client the bar asks for speaks into voice_ through a FakeVoice. It reports
    // audioDevices_ as read when asked, so a test sets that before Start. The voice id is ignored.
    o.speechFactory = [this](Notifier& notifier, const std::string& /*voiceId*/) {
        return std::make_unique<SpeechClient>(
            [this] { return std::make_unique<FakeVoice>(voice_); },
            [this] { return audioDevices_; }, notifier, BarWindow::kAppTitle);
    };
    o.echo = [this](const std::string& text) { echoes_.push_back(text); };
    o.mailOpener = [this](const QUrl& url) { mails_.push_back(url); };
    o.endRun = [this] { ++runsEnded_; };
    o.popupBlockerSwitch = [this](bool on) { popupSwitches_.push_back(on); };
    bar_ = std::make_unique<BarWindow>(std::move(o));
    return *bar_;
}

void BarFixture::Restart() { Start(); }

std::vector<std::string> BarFixture::BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& b : dialogs_.boxes) texts.push_back(b.text);
    return texts;
}

std::vector<std::string> NumberedBook(int n) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i)
        lines.push_back("w" + std::to_string(i) + "[9b" + std::to_string(i % 10) + "]意思" +
                        std::to_string(i));
    return lines;
}

}  // namespace wl
