/*
 * Splits a platform list into its ';'-separated entries and reads each entry's plugin name before
 * ':'. It then picks the platform from the command line first and the environment second, steering
 * Wayland choices to xcb.
 */
#include "app/QtPlatform.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace wl {

namespace {

// The entries of a platform list.
std::vector<std::string> Entries(const std::string& platform) {
    std::vector<std::string> entries;
    std::size_t start = 0;
    // The loop runs while start <= size, so an empty string gives one empty entry and "xcb;" gives
    // "xcb" and "". The vector is therefore never empty, which front() below relies on.
    while (start <= platform.size()) {
        const std::size_t end = std::min(platform.find(';', start), platform.size());
        entries.push_back(platform.substr(start, end - start));
        start = end + 1;
    }
    return entries;
}

// An entry's plugin name, without its options.
std::string_view PluginName(std::string_view entry) { return entry.substr(0, entry.find(':')); }

// The value of the last -platform option; none when there is none.
std::optional<std::string> CommandLinePlatform(const std::vector<std::string>& arguments) {
    std::optional<std::string> chosen;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view arg = arguments[i];
        // One leading dash is dropped, so "--platform" meets the same tests as "-platform".
        if (arg.starts_with("--")) arg.remove_prefix(1);
        if (arg == "-platform") {
            // A "-platform" with no following argument is ignored and keeps any earlier choice.
            if (i + 1 < arguments.size()) chosen = arguments[++i];
        } else if (arg.starts_with("-platform=")) {
            chosen = std::string(arg.substr(std::string_view("-platform=").size()));
        }
    }
    // An empty value, as from "-platform=", counts as no choice and falls through to the
    // environment.
    if (chosen && chosen->empty()) return std::nullopt;
    return chosen;
}

}  // namespace

std::string ChooseQtPlatform(const std::function<std::string(const char* name)>& env,
                             const std::vector<std::string>& arguments) {
    if (std::optional<std::string> chosen = CommandLinePlatform(arguments)) return *chosen;
    const std::string platform = env("QT_QPA_PLATFORM");
    if (platform.empty()) return "xcb";
    const std::vector<std::string> entries = Entries(platform);
    // Only the first entry decides: "xcb;wayland" is returned unchanged, while
    // "wayland-egl;xcb:opt" yields "xcb:opt" with its options kept.
    if (!PluginName(entries.front()).starts_with("wayland")) return platform;
    for (const std::string& entry : entries)
        if (PluginName(entry) == "xcb") return entry;
    return "xcb";
}

bool IsX11Platform(const std::string& platform) {
    return PluginName(Entries(platform).front()) == "xcb";
}

}  // namespace wl
