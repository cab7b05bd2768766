// The pop-up blocker's watch where there is no X11 and no Windows: nothing
// to watch; enabling it does nothing.
#include <QSocketNotifier>

#include "desktop/PopupBlockerWatch.h"

namespace wl {

struct PopupBlockerWatch::Connection {};
bool PopupBlockerWatch::Connected() const { return false; }
void PopupBlockerWatch::Open() {}
void PopupBlockerWatch::ReadEvents() {}
void PopupBlockerWatch::Rescan() {}

void PopupBlockerWatch::ConnectionDeleter::operator()(Connection* connection) const {
    delete connection;
}
void PopupBlockerWatch::AfterTick() {}

}  // namespace wl
