#pragma once

// What the settings widget tests share: a bar made of a plain window with
// a player over a temporary data folder, the fixture that opens the settings
// windows on it, and a large generated book set for long searches.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "player/Player.h"
#include "support/FakeBarWindow.h"
#include "support/TempDir.h"
#include "windows/SearchResultModel.h"
#include "windows/SettingsSearchPage.h"
#include "windows/SettingsWindow.h"
#include "windows/ToolWindows.h"
#include "wordbook/WordStore.h"

namespace wl::settings_test {

// The bar: a plain window with a player.
struct TestBar : test::FakeBarWindow {
    void EnableSpeech() { ASSERT_TRUE(FakeBarWindow::EnableSpeech()); }
};

// The player's data folder (books, bookmarks, marks) is dir; the player is
// made when a window first asks for it, so books and state are staged first.
class SettingsWindows : public ::testing::Test {
  protected:
    SettingsWindows() { bar.dataPath = dir.Path(); }
    ~SettingsWindows() override {
        tools.CloseAll();
        DeleteClosed();
    }
    static void DeleteClosed() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void UseBooks(const std::vector<std::pair<std::string, std::string>>& books) {
        for (const auto& [name, bytes] : books) dir.Write(name + ".dst", bytes);
        bar.store = std::make_unique<WordStore>(dir.Path());
    }
    SettingsWindow* Open(SettingsTab page) {
        tools.OpenSettings(page);
        return tools.Settings();
    }
    // The answer queued for the next file dialog.
    void AnswerNextFileDialog(const QString& answer) {
        bar.dialogs.nextFileNames.push_back(answer);
    }
    // Whether answer is still the only one queued: no file dialog took it.
    bool AnswerPending(const QString& answer) const {
        return bar.dialogs.nextFileNames == std::deque<QString>{answer};
    }

    test::TempDir dir;
    TestBar bar;
    ToolWindows tools{bar};
    std::vector<test::RecordingDialogs::Record>& boxes = bar.dialogs.boxes;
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
