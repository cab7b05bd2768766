/*
 * Checks ChooseQtPlatform, which builds the Qt platform string from the QT_QPA_PLATFORM value and
 * the command-line arguments, and IsX11Platform, which tells whether that string selects X11. Each
 * table row feeds one environment value and argument list and expects both results. Without a
 * command-line choice, xcb is the default and takes the place of Wayland entries, while other
 * environment values are kept whole. A -platform or --platform value wins over the environment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/QtPlatform.h"

namespace wl {
namespace {

// One row of the table: a label for the failure trace, the environment value, the arguments, and
// the expected platform and X11 verdict.
struct PlatformCase {
    const char* what;
    std::string environment;  // QT_QPA_PLATFORM; empty: unset
    std::vector<std::string> arguments;
    std::string platform;  // chosen
    bool x11;
};

TEST(ChooseQtPlatform, X11UnlessTheCommandLineOrADeliberateEnvironmentSaysOtherwise) {
    // A list that starts with Wayland keeps only its xcb entry with that entry's options, while a
    // list led by xcb or by another platform stays unchanged. On the command line, the value may
    // follow as the next argument or after "=", the last option wins, and an option without a
    // value or with an empty one chooses nothing.
    const PlatformCase cases[] = {
        {"nothing chosen", "", {}, "xcb", true},
        {"xcb asked", "xcb", {}, "xcb", true},
        {"xcb with options kept", "xcb:nograb", {}, "xcb:nograb", true},
        {"Wayland asked", "wayland", {}, "xcb", true},
        {"Wayland EGL asked", "wayland-egl", {}, "xcb", true},
        {"Wayland before xcb", "wayland;xcb", {}, "xcb", true},
        {"Wayland before xcb with options", "wayland-egl;xcb:nograb", {}, "xcb:nograb", true},
        {"xcb before Wayland stays a list", "xcb;wayland", {}, "xcb;wayland", true},
        {"offscreen", "offscreen", {}, "offscreen", false},
        {"minimal", "minimal", {}, "minimal", false},
        {"vnc with options", "vnc:size=800x600", {}, "vnc:size=800x600", false},
        {"offscreen before Wayland", "offscreen;wayland", {}, "offscreen;wayland", false},
        {"-platform NAME wins over the environment",
         "xcb",
         {"-platform", "wayland"},
         "wayland",
         false},
        {"--platform NAME", "wayland", {"--platform", "offscreen"}, "offscreen", false},
        {"-platform=NAME", "", {"-platform=wayland"}, "wayland", false},
        {"--platform=NAME", "offscreen", {"--platform=xcb"}, "xcb", true},
        {"the last -platform wins", "", {"-platform", "offscreen", "-platform=xcb"}, "xcb", true},
        {"-platform among other arguments",
         "wayland",
         {"-style", "fusion", "-platform", "minimal", "book.dst"},
         "minimal",
         false},
        {"-platform without a value is no choice", "wayland", {"-platform"}, "xcb", true},
        {"an empty -platform= is no choice", "offscreen", {"-platform="}, "offscreen", false},
        {"-platformtheme is another option", "wayland", {"-platformtheme", "gtk3"}, "xcb", true},
        {"a bare word is no option", "", {"platform", "wayland"}, "xcb", true},
    };
    for (const PlatformCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Answers only QT_QPA_PLATFORM; every other name gets an empty string, which the rows use
        // to mean unset.
        const auto env = [&](const char* name) {
            return std::string(name) == "QT_QPA_PLATFORM" ? c.environment : std::string();
        };
        const std::string chosen = ChooseQtPlatform(env, c.arguments);
        EXPECT_EQ(chosen, c.platform);
        // The verdict is taken from the chosen string, so Wayland chosen on the command line is
        // not X11.
        EXPECT_EQ(IsX11Platform(chosen), c.x11);
    }
}

}  // namespace
}  // namespace wl
