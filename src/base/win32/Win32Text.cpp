// Windows text for the wide Win32 calls: file names in the ANSI code page,
// UTF-8, and the text of error codes.
#include "base/Win32Text.h"

#include <windows.h>

namespace wl {

namespace {

// Narrows a byte or character count to the int length the Win32 conversion calls take.
int Length(std::size_t n) { return static_cast<int>(n); }

}  // namespace

std::wstring PathToWide(const std::string& path) {
    if (path.empty()) return {};
    // The first call, with no output buffer and size 0, only returns the needed character count.
    // The input length is passed explicitly rather than -1, so no terminating NUL is counted or
    // written, and the string holds exactly the converted characters.
    const int n = MultiByteToWideChar(CP_ACP, 0, path.data(), Length(path.size()), nullptr, 0);
    // A failed size query returns 0, which gives an empty string instead of a negative size.
    std::wstring out(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, path.data(), Length(path.size()), out.data(), n);
    return out;
}

std::string WideToPath(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), Length(wide.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_ACP, 0, wide.data(), Length(wide.size()), out.data(), n, nullptr,
                            nullptr);
    return out;
}

std::wstring Utf8ToWide(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), Length(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), Length(utf8.size()), out.data(), n);
    return out;
}

std::string WideToUtf8(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), Length(wide.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), Length(wide.size()), out.data(), n, nullptr,
                            nullptr);
    return out;
}

std::string Win32ErrorText(unsigned long error) {
    // The wide text, so the message is UTF-8 whatever the ANSI code page.
    wchar_t* text = nullptr;
    // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate the text and store its pointer into
    // text, hence the cast of its address to LPWSTR; that buffer must be released with LocalFree.
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    std::wstring wide = n > 0 && text != nullptr ? std::wstring(text, n) : std::wstring();
    if (text != nullptr) LocalFree(text);
    // Strips trailing newlines, carriage returns, periods and spaces, so "The system cannot find
    // the file specified.\r\n" becomes "The system cannot find the file specified".
    while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L'.' ||
                             wide.back() == L' '))
        wide.pop_back();
    // An unknown code or a failed lookup leaves nothing, so the caller still gets a message that
    // names the number.
    if (wide.empty()) return "Windows error " + std::to_string(error);
    return WideToUtf8(wide);
}

}  // namespace wl
