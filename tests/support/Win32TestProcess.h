#pragma once

// The Windows tests' second process (win32_test_windows.exe, beside the test
// program), driven one command line at a time over its standard input and
// output. Tests derive their own commands from Ask.

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace wl::test {

// Bytes as lower-case hex digits, as the second process takes text.
inline std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

// The folder of the running test program, with a trailing separator.
inline std::wstring ExeFolder() {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring exe(self);
    return exe.substr(0, exe.find_last_of(L"\\/") + 1);
}

class Win32TestProcess {
  public:
    Win32TestProcess() {
        const std::wstring exe = ExeFolder() + L"win32_test_windows.exe";
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE childIn = nullptr;
        HANDLE childOut = nullptr;
        if (!CreatePipe(&childIn, &toChild_, &inherit, 0) ||
            !CreatePipe(&fromChild_, &childOut, &inherit, 0))
            std::abort();
        SetHandleInformation(toChild_, HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(fromChild_, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW si{};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdInput = childIn;
        si.hStdOutput = childOut;
        si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        std::wstring commandLine = L"\"" + exe + L"\"";
        PROCESS_INFORMATION pi{};
        if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                            nullptr, &si, &pi))
            std::abort();
        CloseHandle(pi.hThread);
        CloseHandle(childIn);
        CloseHandle(childOut);
        process_ = pi.hProcess;
    }

    ~Win32TestProcess() { End(); }
    Win32TestProcess(const Win32TestProcess&) = delete;
    Win32TestProcess& operator=(const Win32TestProcess&) = delete;

    // Sends one command and returns its answer.
    std::string Ask(const std::string& command) {
        const std::string line = command + "\n";
        DWORD written = 0;
        WriteFile(toChild_, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
        std::string answer;
        char c = 0;
        DWORD n = 0;
        while (ReadFile(fromChild_, &c, 1, &n, nullptr) && n == 1 && c != '\n') answer.push_back(c);
        if (!answer.empty() && answer.back() == '\r') answer.pop_back();
        return answer;
    }

    // Ends the process and waits for it.
    void End() {
        if (process_ == nullptr) return;
        Ask("quit");
        WaitForSingleObject(process_, 10000);
        for (HANDLE h : {process_, toChild_, fromChild_}) CloseHandle(h);
        process_ = nullptr;
    }

  protected:
    static std::string Args(int x, int y, int w, int h) {
        return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " +
               std::to_string(h);
    }
    static std::uint64_t Number(const std::string& answer) {
        return std::strtoull(answer.c_str(), nullptr, 10);
    }

  private:
    HANDLE process_ = nullptr;
    HANDLE toChild_ = nullptr;
    HANDLE fromChild_ = nullptr;
};

}  // namespace wl::test
