#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <climits>

#include "platform/CdTray.h"

namespace wl {

void ToggleCdTray() {
    // O_NONBLOCK lets the device open without a disc in the drive.
    const int fd = ::open("/dev/cdrom", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    const int status = ::ioctl(fd, CDROM_DRIVE_STATUS, CDSL_CURRENT);
    if (status == CDS_TRAY_OPEN)
        ::ioctl(fd, CDROMCLOSETRAY);
    else
        ::ioctl(fd, CDROMEJECT);
    ::close(fd);
}

}  // namespace wl
