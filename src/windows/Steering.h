#pragma once

// The single instances of the selection dialog, the adjustment strip and the
// play list; each is null while its window does not exist.

namespace wl {

class TFrmSelDict;
class TFrmPosSet;
class TFrmWordList;

TFrmSelDict* FrmSelDict();
TFrmPosSet* FrmPosSet();
TFrmWordList* FrmWordList();

}  // namespace wl
