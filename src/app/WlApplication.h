#pragma once

// The application object. It catches every std::exception that escapes an
// event handler and hands its message to the installed handler (the bar's
// ReportError), so an error never crosses Qt and the run goes on.

#include <QApplication>
#include <functional>
#include <string>

namespace wl {

class WlApplication : public QApplication {
  public:
    using ExceptionHandler = std::function<void(const std::string& message)>;

    WlApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Replaces the handler; an empty handler drops caught errors.
    static void SetExceptionHandler(ExceptionHandler handler);
    // Hands message to the handler, if any.
    static void Report(const std::string& message);
};

}  // namespace wl
