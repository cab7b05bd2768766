#include <mmsystem.h>
#include <windows.h>

#include "platform/CdTray.h"

namespace wl {

// Through the media control interface: a ready drive opens its door, any
// other state closes it.
void ToggleCdTray() {
    MCI_OPEN_PARMSA open{};
    open.lpstrDeviceType = reinterpret_cast<LPCSTR>(static_cast<DWORD_PTR>(MCI_DEVTYPE_CD_AUDIO));
    if (mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_TYPE_ID | MCI_OPEN_SHAREABLE,
                        reinterpret_cast<DWORD_PTR>(&open)) != 0)
        return;
    MCI_STATUS_PARMS status{};
    status.dwItem = MCI_STATUS_READY;
    mciSendCommandA(open.wDeviceID, MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT,
                    reinterpret_cast<DWORD_PTR>(&status));
    mciSendCommandA(open.wDeviceID, MCI_SET,
                    status.dwReturn != 0 ? MCI_SET_DOOR_OPEN : MCI_SET_DOOR_CLOSED, 0);
    mciSendCommandA(open.wDeviceID, MCI_CLOSE, MCI_WAIT, 0);
}

}  // namespace wl
