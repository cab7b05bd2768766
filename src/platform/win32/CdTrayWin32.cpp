// windows.h first: mmsystem.h relies on its types.
// clang-format off
#include <windows.h>
#include <mmsystem.h>
// clang-format on

#include "platform/CdTray.h"

namespace wl {

// Through the media control interface: a ready drive opens its door, any
// other state closes it.
void ToggleCdTray() {
    MCI_OPEN_PARMSW open{};
    open.lpstrDeviceType = reinterpret_cast<LPCWSTR>(static_cast<DWORD_PTR>(MCI_DEVTYPE_CD_AUDIO));
    if (mciSendCommandW(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_TYPE_ID | MCI_OPEN_SHAREABLE,
                        reinterpret_cast<DWORD_PTR>(&open)) != 0)
        return;
    MCI_STATUS_PARMS status{};
    status.dwItem = MCI_STATUS_READY;
    mciSendCommandW(open.wDeviceID, MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT,
                    reinterpret_cast<DWORD_PTR>(&status));
    mciSendCommandW(open.wDeviceID, MCI_SET,
                    status.dwReturn != 0 ? MCI_SET_DOOR_OPEN : MCI_SET_DOOR_CLOSED, 0);
    mciSendCommandW(open.wDeviceID, MCI_CLOSE, MCI_WAIT, 0);
}

}  // namespace wl
