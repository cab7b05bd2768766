/*
 * Wraps each event delivery in a try block and forwards caught exception messages to one
 * process-wide handler kept in a function-local static.
 */
#include "app/WlApplication.h"

#include <exception>
#include <utility>

namespace wl {
namespace {

WlApplication::ExceptionHandler& Handler() {
    static WlApplication::ExceptionHandler handler;
    return handler;
}

}  // namespace

WlApplication::WlApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool WlApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        Report(e.what());
    } catch (...) {
        // Exceptions not derived from std::exception are reported with a fixed text.
        Report("Unknown error");
    }
    // An event whose handler threw counts as not handled.
    return false;
}

void WlApplication::SetExceptionHandler(ExceptionHandler handler) {
    Handler() = std::move(handler);
}

void WlApplication::Report(const std::string& message) {
    // Copy first: the handler may replace itself while it runs.
    const ExceptionHandler handler = Handler();
    if (handler) handler(message);
}

}  // namespace wl
