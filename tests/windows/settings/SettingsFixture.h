#pragma once

// What the settings widget tests share: a bar made of a plain window with
// the state the settings windows use, the fixture that opens them on a
// temporary data folder, and a large generated book set for long searches.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/TempDir.h"
#include "speech/SpeechClient.h"
#include "windows/BarHost.h"
#include "windows/MessageBox.h"
#include "windows/SearchResultModel.h"
#include "windows/SettingsSearchPage.h"
#include "windows/SettingsWindow.h"
#include "windows/SettingsWindows.h"
#include "windows/ToolWindows.h"
#include "wordbook/WordStore.h"

namespace wl::settings_test {

class RecordingVoice : public VoiceServer {
  public:
    explicit RecordingVoice(std::vector<std::string>& spoken, const bool& speaking)
        : spoken_(spoken), speaking_(speaking) {}
    void Register(const std::string&, const std::string&) override {}
    void Speak(const std::string& text, std::int32_t) override { spoken_.push_back(text); }
    void AudioPause() override {}
    void AudioResume() override {}
    std::int32_t Speed() const override { return 0; }
    void SetSpeed(std::int32_t) override {}
    void SetEnabled(std::int32_t) override {}
    bool IsSpeaking() const override { return speaking_; }

  private:
    std::vector<std::string>& spoken_;
    const bool& speaking_;
};

class NullNotifier : public Notifier {
  public:
    void Message(std::string_view, std::string_view, MsgIcon) override {}
};

// The bar: a plain window with the state the settings windows use.
class TestBar : public BarHost {
  public:
    TestBar() {
        window.setWindowFlags(Qt::FramelessWindowHint);
        window.setGeometry(120, 40, 400, 30);
        window.show();
    }
    QWidget* BarWidget() override { return &window; }
    BarState& State() override { return state; }
    WordStore* Store() override { return store.get(); }
    SpeechClient* Speech() override { return speech.get(); }
    void OpenBook(const std::string& name) override { opened.push_back(name); }
    std::uint32_t PlayInterval() const override { return 3000; }
    void SetPlayInterval(std::uint32_t) override {}
    bool PlayTimerActive() const override { return timerActive; }
    void StartPlayTimer() override { timerActive = true; }
    std::uint8_t Opacity() const override { return 255; }
    void SetOpacity(std::uint8_t) override {}
    bool RangeEnabled() const override { return true; }
    void LoadBookmarks() override { ++bookmarkLoads; }
    std::string BookmarkPath() const override { return bookmarkPath; }

    void EnableSpeech() {
        speech = std::make_unique<SpeechClient>(
            [this] { return std::make_unique<RecordingVoice>(spoken, speaking); }, [] { return 1; },
            notifier, "t");
        ASSERT_TRUE(speech->Initialize());
    }

    QWidget window;
    BarState state;
    std::unique_ptr<WordStore> store;
    NullNotifier notifier;
    std::unique_ptr<SpeechClient> speech;
    std::vector<std::string> spoken;  // UTF-8, as the server gets it
    bool speaking = false;
    std::vector<std::string> opened;
    bool timerActive = false;
    int bookmarkLoads = 0;
    std::string bookmarkPath;
};

class SettingsWindows : public ::testing::Test {
  protected:
    SettingsWindows() {
        MessageBox::SetRecorder(&boxes);
        bar.bookmarkPath = dir.File("wordlark.bm");
    }
    ~SettingsWindows() override {
        CloseToolWindows();
        DeleteClosed();
        MessageBox::SetRecorder(nullptr);
        FileDialog::SetNextFileName(QString());
        FileDialog::GetOpenFileName(nullptr, QString());  // drop an unused answer
    }
    static void DeleteClosed() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void UseBooks(const std::vector<std::pair<std::string, std::string>>& books) {
        for (const auto& [name, bytes] : books) dir.Write(name + ".dst", bytes);
        bar.store = std::make_unique<WordStore>(dir.Path());
    }
    SettingsWindow* Open(SettingsTab page) {
        OpenSettings(bar, page);
        return CurrentSettingsWindow();
    }
    // Whether the next file dialog would still take the answer set for it.
    static bool AnswerPending(const QString& answer) {
        return FileDialog::GetOpenFileName(nullptr, QString()) == answer;
    }

    test::TempDir dir;
    TestBar bar;
    std::vector<MessageBox::Record> boxes;
};

// A large generated book set: every line holds "w", "zebra" stands once in
// each book. The search page is open with a fuzzy search for "w" typed in.
class LargeSearch : public SettingsWindows {
  protected:
    static constexpr int kBooks = 3;
    static constexpr int kLines = 40000;

    void SetUp() override {
        for (int b = 0; b < kBooks; ++b) {
            std::string bytes;
            bytes.reserve(static_cast<std::size_t>(kLines) * 32);
            for (int i = 0; i < kLines; ++i) {
                if (i == kLines / 2) bytes += "zebra[zi:br2]n. \xB0\xDF\xC2\xED\r\n";
                bytes += "w" + std::to_string(i) + "[w2d]word " + std::to_string(i) + "\r\n";
            }
            dir.Write("book" + std::to_string(b) + ".dst", bytes);
        }
        bar.store = std::make_unique<WordStore>(dir.Path());
        w = Open(SettingsTab::Search);
        ASSERT_NE(w, nullptr);
        page = w->SearchPage();
        page->ModeCombo()->setEditText(QStringLiteral("模糊"));
        page->QueryEdit()->setText(QStringLiteral("w"));
    }
    // Runs action once from inside the running search, as soon as it has
    // shown rows.
    void OnFirstRows(std::function<void()> action) {
        auto* timer = new QTimer(w);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, [this, timer, action] {
            if (!page->IsSearching() || page->ResultModel()->rowCount() == 0) return;
            timer->stop();
            action();
        });
        timer->start();
    }

    SettingsWindow* w = nullptr;
    SettingsSearchPage* page = nullptr;
};

}  // namespace wl::settings_test
