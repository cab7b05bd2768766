/*
 * Keeps autostart on Windows as a string value in HKEY_CURRENT_USER. An entry path is a narrow
 * "HKEY_CURRENT_USER\key\name" string, which Split turns into a wide key and value name.
 * AutostartEntry builds the quoted command that SetAutostart stores, and SetAutostart also deletes
 * the value when switching off. AutostartEnabled only checks that a non-empty string value exists.
 * The EnvLookup argument is ignored here.
 */
#include <windows.h>

#include <string>

#include "base/Errors.h"
#include "base/FileName.h"
#include "base/Win32Text.h"
#include "player/Autostart.h"

namespace wl {

namespace {

constexpr const char* kCurrentUser = "HKEY_CURRENT_USER\\";

struct RegistryValue {
    std::wstring key;   // below HKEY_CURRENT_USER
    std::wstring name;  // the value's name
};

// "HKEY_CURRENT_USER\<key>\<value name>"; anything else is refused.
RegistryValue Split(const std::string& entryPath) {
    const std::string root(kCurrentUser);
    const auto last = entryPath.rfind('\\');
    // Example: "HKEY_CURRENT_USER\Software\Run\Wordlark" gives key "Software\Run" and name
    // "Wordlark". "HKEY_CURRENT_USER\Wordlark" is refused because rfind finds the root's own
    // backslash at 17, below root.size() 18. A trailing backslash is refused because the name
    // would be empty.
    if (entryPath.compare(0, root.size(), root) != 0 || last == std::string::npos ||
        last < root.size() || last + 1 == entryPath.size())
        throw IoError("\"" + FileNameToUtf8(entryPath) + "\" is no value of HKEY_CURRENT_USER");
    return {Utf8ToWide(entryPath.substr(root.size(), last - root.size())),
            Utf8ToWide(entryPath.substr(last + 1))};
}

}  // namespace

std::string AutostartEntryPath(const EnvLookup&) {
    return std::string(kCurrentUser) +
           "Software\\Microsoft\\Windows\\CurrentVersion\\Run\\Wordlark";
}

std::string AutostartEntry(const std::string& program) {
    std::string quoted = "\"";
    for (const char c : program) {
        // The path goes inside double quotes, so a quote in it would end the quoting early;
        // control characters are refused with it.
        if (static_cast<unsigned char>(c) < 0x20 || c == '"')
            throw IoError("The program's path \"" + FileNameToUtf8(program) +
                          "\" cannot stand in an autostart entry");
        // Forward slashes become backslashes in the stored command.
        quoted += c == '/' ? '\\' : c;
    }
    return quoted + "\"";
}

bool AutostartEnabled(const std::string& entryPath) {
    RegistryValue value;
    try {
        value = Split(entryPath);
    } catch (const IoError&) {
        // An entry path that Split refuses counts as not enabled instead of throwing.
        return false;
    }
    DWORD type = 0;
    DWORD bytes = 0;
    // A null data pointer asks only for the size into bytes. RRF_NOEXPAND lets a REG_EXPAND_SZ
    // value be measured as stored.
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, value.key.c_str(), value.name.c_str(),
                     RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, &type, nullptr, &bytes);
    // An empty string is two bytes: its terminator.
    return status == ERROR_SUCCESS && bytes > sizeof(wchar_t);
}

void SetAutostart(const std::string& entryPath, const std::string& program, bool on) {
    const RegistryValue value = Split(entryPath);
    if (on) {
        // The program's path in the ANSI code page, as the narrow file calls
        // take it; one value written in one call, never half.
        const std::wstring command = PathToWide(AutostartEntry(program));
        HKEY key = nullptr;
        LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, value.key.c_str(), 0, nullptr, 0,
                                         KEY_SET_VALUE, nullptr, &key, nullptr);
        if (status == ERROR_SUCCESS) {
            status = RegSetValueExW(key, value.name.c_str(), 0, REG_SZ,
                                    reinterpret_cast<const BYTE*>(command.c_str()),
                                    static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
            // Closed whether or not the set succeeded; status then holds the first failing step.
            RegCloseKey(key);
        }
        if (status != ERROR_SUCCESS)
            throw IoError("Cannot write \"" + FileNameToUtf8(entryPath) +
                          "\": " + Win32ErrorText(static_cast<unsigned long>(status)));
        return;
    }
    const LSTATUS status =
        RegDeleteKeyValueW(HKEY_CURRENT_USER, value.key.c_str(), value.name.c_str());
    // A value that is already absent counts as success, so switching off twice does not throw.
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
        throw IoError("Cannot remove \"" + FileNameToUtf8(entryPath) +
                      "\": " + Win32ErrorText(static_cast<unsigned long>(status)));
}

}  // namespace wl
