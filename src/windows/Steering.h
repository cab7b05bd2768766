#pragma once

// The single instances of the selection dialog, the adjustment strip and the
// play list; each is null while its window does not exist.

namespace wl {

class BookChooserWindow;
class AdjustmentStrip;
class PlayListWindow;

BookChooserWindow* CurrentBookChooser();
AdjustmentStrip* CurrentAdjustmentStrip();
PlayListWindow* CurrentPlayList();

}  // namespace wl
