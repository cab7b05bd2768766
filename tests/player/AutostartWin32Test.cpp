#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "base/Errors.h"
#include "base/Win32Text.h"
#include "player/Autostart.h"

namespace wl {
namespace {

// The value as the registry holds it; "<none>" when missing.
std::wstring RegistryText(const wchar_t* key, const wchar_t* name) {
    wchar_t text[1024];
    DWORD bytes = sizeof text;
    if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_SZ, nullptr, text, &bytes) !=
        ERROR_SUCCESS)
        return L"<none>";
    return text;
}

TEST(AutostartWin32, EntryIsTheQuotedPathWithBackslashes) {
    EXPECT_EQ(AutostartEntry("C:/Users/u/AppData/Local/Programs/Wordlark/wordlark.exe"),
              "\"C:\\Users\\u\\AppData\\Local\\Programs\\Wordlark\\wordlark.exe\"");
    EXPECT_EQ(AutostartEntry("D:\\Word Lark\\wordlark.exe"), "\"D:\\Word Lark\\wordlark.exe\"");
    EXPECT_THROW(AutostartEntry("C:/a\"b/wordlark.exe"), IoError);
    EXPECT_THROW(AutostartEntry("C:/a\nb/wordlark.exe"), IoError);
    EXPECT_EQ(AutostartEntryPath([](const char*) { return std::string(); }),
              "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\Wordlark");
}

// Write, read back, replace, remove, on the Run key of this user (the test's
// Wine prefix) and on a key of the test's own that does not exist yet.
TEST(AutostartWin32, SwitchOnWritesTheRunValueAndOffRemovesIt) {
    const wchar_t* runKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    const std::string run = AutostartEntryPath([](const char*) { return std::string(); });
    SetAutostart(run, "C:/Program Files/Word Lark/wordlark.exe", false);
    EXPECT_FALSE(AutostartEnabled(run));

    SetAutostart(run, "C:/Program Files/Word Lark/wordlark.exe", true);
    EXPECT_TRUE(AutostartEnabled(run));
    EXPECT_EQ(RegistryText(runKey, L"Wordlark"), L"\"C:\\Program Files\\Word Lark\\wordlark.exe\"");
    SetAutostart(run, "C:/w/wordlark.exe", true);  // replaces it
    EXPECT_EQ(RegistryText(runKey, L"Wordlark"), L"\"C:\\w\\wordlark.exe\"");
    SetAutostart(run, "C:/w/wordlark.exe", false);
    EXPECT_FALSE(AutostartEnabled(run));
    EXPECT_EQ(RegistryText(runKey, L"Wordlark"), L"<none>");
    SetAutostart(run, "C:/w/wordlark.exe", false);  // nothing to remove

    // A key that is missing is made; a non-ASCII path goes in whole.
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\WordlarkTest");
    const std::string own = "HKEY_CURRENT_USER\\Software\\WordlarkTest\\Run\\Wordlark";
    const std::string program = WideToPath(L"C:/\u8bcd/wordlark.exe");
    if (PathToWide(program) == L"C:/\u8bcd/wordlark.exe") {  // the code page holds it
        SetAutostart(own, program, true);
        EXPECT_EQ(RegistryText(L"Software\\WordlarkTest\\Run", L"Wordlark"),
                  L"\"C:\\\u8bcd\\wordlark.exe\"");
        EXPECT_TRUE(AutostartEnabled(own));
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\WordlarkTest");
    EXPECT_FALSE(AutostartEnabled(own));

    EXPECT_THROW(SetAutostart("HKEY_LOCAL_MACHINE\\Software\\x", "C:/w.exe", true), IoError);
    EXPECT_FALSE(AutostartEnabled("not a registry path"));
}

}  // namespace
}  // namespace wl
