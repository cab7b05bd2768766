#pragma once

// The single instances of the settings window and the conversion dialog;
// each is null from the moment its window is closed.

namespace wl {

class TFrmSet;
class TFrmChange;

TFrmSet* FrmSet();
TFrmChange* FrmChange();

}  // namespace wl
