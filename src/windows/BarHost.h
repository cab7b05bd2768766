#pragma once

// What the tool windows need of the word bar: its window, the player it
// shows and its dialogs. BarWindow implements it; widget tests implement it
// with a plain QWidget and a recording Dialogs.

class QWidget;

namespace wl {

class Dialogs;
class Player;

class BarHost {
  public:
    virtual ~BarHost() = default;

    // The bar window: owner of the tool windows and the place they open below
    // (left edge = bar left, top = bar top + bar height).
    virtual QWidget* BarWidget() = 0;
    // The player: tool windows read its state and change it by its commands.
    virtual Player& Model() = 0;
    // Message boxes and file dialogs.
    virtual Dialogs& Boxes() = 0;
};

}  // namespace wl
