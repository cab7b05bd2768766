#pragma once

// ToolWindows: the tool windows the bar's menu opens, owned by the bar. Each
// exists at most once; the bar's menu handlers open them, and the bar moves
// the open ones when dragged. The accessors are null while a window does
// not exist (the settings window and the converter from the moment they
// are closed).

#include <QPointer>
#include <QWidget>
#include <vector>

#include "windows/ToolWindowKinds.h"

namespace wl {

class BarHost;
class BookChooserWindow;
class AdjustmentStrip;
class PlayListWindow;
class SettingsWindow;
class ConverterWindow;

class ToolWindows {
  public:
    explicit ToolWindows(BarHost& bar) : bar_(bar) {}
    // Closes every open tool window.
    ~ToolWindows();
    ToolWindows(const ToolWindows&) = delete;
    ToolWindows& operator=(const ToolWindows&) = delete;

    void OpenBookChooser();
    void OpenConverter();
    // Opens the settings window on page; an open one keeps its page.
    void OpenSettings(SettingsTab page);
    // Opens the adjustment strip for mode, or points the open one at it; the
    // speech rate without speech only gets a message.
    void OpenAdjustmentStrip(AdjustmentMode mode);
    void OpenPlayList();

    // Moves the adjustment strip, the play list and the settings window, in
    // this order, each that exists, to (bar left, bar top + bar height).
    void FollowBar();

    // Closes every open tool window (the bar is going away).
    void CloseAll();

    BookChooserWindow* BookChooser() const;
    AdjustmentStrip* Strip() const;
    PlayListWindow* PlayList() const;
    SettingsWindow* Settings() const;
    ConverterWindow* Converter() const;

  private:
    void Track(QWidget* window);

    BarHost& bar_;
    // Guarded references: each empties itself when its window is destroyed
    // (the windows delete themselves when closed).
    QPointer<BookChooserWindow> bookChooser_;
    QPointer<AdjustmentStrip> adjustmentStrip_;
    QPointer<PlayListWindow> playList_;
    QPointer<SettingsWindow> settingsWindow_;
    QPointer<ConverterWindow> converter_;
    // Every window made, closed or not: those still alive go with this object.
    std::vector<QPointer<QWidget>> made_;
};

}  // namespace wl
