// Where there is no X11: a connection that is never open.
#include "platform/DisplayConnection.h"

namespace wl {

DisplayConnection::DisplayConnection() = default;
DisplayConnection::~DisplayConnection() = default;
unsigned long DisplayConnection::SyncedErrorCount() { return 0; }

}  // namespace wl
