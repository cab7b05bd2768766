#pragma once

// The single instances of the playback windows (book chooser, adjustment
// strip, play list); each is null while its window does not exist.

namespace wl {

class BookChooserWindow;
class AdjustmentStrip;
class PlayListWindow;

BookChooserWindow* CurrentBookChooser();
AdjustmentStrip* CurrentAdjustmentStrip();
PlayListWindow* CurrentPlayList();

}  // namespace wl
