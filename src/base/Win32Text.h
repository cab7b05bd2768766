#pragma once

// Windows only (implemented in win32/): the program's GBK bytes and file
// names as the UTF-16 text of the wide Win32 calls. GBK goes through the
// same code page as the GBK codec (base/GbkCodec.h), so the result never
// depends on the system's locale.

#include <string>
#include <string_view>

namespace wl {

// Invalid or truncated sequences become U+FFFD.
std::wstring GbkToWide(std::string_view gbk);
// Characters the code page cannot hold become "?".
std::string WideToGbk(std::wstring_view wide);

// A file name as the C library's narrow calls take it (the system's ANSI
// code page), for the wide file calls, and back.
std::wstring PathToWide(const std::string& path);
std::string WideToPath(std::wstring_view wide);

// UTF-8 and the UTF-16 of the wide calls; invalid UTF-8 becomes U+FFFD.
std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view wide);

// The text of a Win32 error code, for error messages, as UTF-8.
std::string Win32ErrorText(unsigned long error);

}  // namespace wl
