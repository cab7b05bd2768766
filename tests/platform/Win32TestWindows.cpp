// A second process with real windows for the Win32 window-system tests. It
// reads one command per line on stdin and answers one line on stdout:
//   window CLASS STYLE X Y W H   a top-level window (STYLE: popup or frame)
//   child PARENT CLASS X Y W H   a child window
//                                (a "+" in CLASS stands for a blank)
//   settext WINDOW HEX           sets the caption (HEX: its UTF-8 bytes)
//   text WINDOW                  the caption as HEX of its UTF-8 bytes
//   charpos EDIT INDEX           screen position "X Y" of a character's top
//                                left corner in an edit control
//   password EDIT                makes the edit control a password field
//   activate WINDOW              brings the window to the foreground
//   exists WINDOW                1 while the window exists, else 0
//   destroy WINDOW               destroys the window
//   lock NAME                    takes the single-instance lock: 1 or 0
//   unlock                       gives the lock up
//   quit                         ends the process (so does the end of stdin)
// Windows are answered by their handle as a decimal number. Commands run on
// the thread that owns the windows, between the messages of its loop.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "base/Win32Text.h"
#include "platform/SingleInstance.h"
#include "support/Win32TestProcess.h"

namespace {

constexpr UINT kCommand = WM_APP + 1;

std::string Unhex(const std::string& hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

void EnsureClass(const std::wstring& name) {
    WNDCLASSEXW wc{};
    if (GetClassInfoExW(GetModuleHandleW(nullptr), name.c_str(), &wc)) return;
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = name.c_str();
    RegisterClassExW(&wc);
}

HWND ReadWindow(std::istream& in) {
    unsigned long long value = 0;
    in >> value;
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(value));
}

std::string Number(HWND window) { return std::to_string(reinterpret_cast<std::uintptr_t>(window)); }

std::unique_ptr<wl::SingleInstance> lock;

// Runs one command; false for quit.
bool Run(const std::string& line) {
    std::istringstream in(line);
    std::string command;
    in >> command;
    std::string answer = "ok";
    if (command == "window" || command == "child") {
        HWND parent = command == "child" ? ReadWindow(in) : nullptr;
        std::string cls, style;
        int x = 0, y = 0, w = 0, h = 0;
        in >> cls;
        if (command == "window") in >> style;
        in >> x >> y >> w >> h;
        for (char& ch : cls)
            if (ch == '+') ch = ' ';
        const std::wstring name = wl::Utf8ToWide(cls);
        EnsureClass(name);
        const DWORD flags = parent != nullptr  ? WS_CHILD | WS_VISIBLE
                            : style == "popup" ? WS_POPUP | WS_VISIBLE
                                               : WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        const HWND window = CreateWindowExW(0, name.c_str(), L"", flags, x, y, w, h, parent,
                                            nullptr, GetModuleHandleW(nullptr), nullptr);
        answer = Number(window);
    } else if (command == "settext") {
        const HWND window = ReadWindow(in);
        std::string hex;
        in >> hex;
        answer = SetWindowTextW(window, wl::Utf8ToWide(Unhex(hex)).c_str()) ? "ok" : "failed";
    } else if (command == "text") {
        const HWND window = ReadWindow(in);
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
        answer = "=" + wl::test::Hex(wl::WideToUtf8(text));
    } else if (command == "charpos") {
        const HWND edit = ReadWindow(in);
        WPARAM index = 0;
        in >> index;
        const LRESULT pos = SendMessageW(edit, EM_POSFROMCHAR, index, 0);
        POINT pt{static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
        ClientToScreen(edit, &pt);
        answer = std::to_string(pt.x) + " " + std::to_string(pt.y);
    } else if (command == "password") {
        const HWND edit = ReadWindow(in);
        SendMessageW(edit, EM_SETPASSWORDCHAR, L'*', 0);
        answer = (GetWindowLongPtrW(edit, GWL_STYLE) & ES_PASSWORD) != 0 ? "ok" : "failed";
    } else if (command == "activate") {
        const HWND window = ReadWindow(in);
        SetForegroundWindow(window);
        SetActiveWindow(window);
        answer = GetForegroundWindow() == window ? "ok" : "failed";
    } else if (command == "exists") {
        answer = IsWindow(ReadWindow(in)) ? "1" : "0";
    } else if (command == "destroy") {
        DestroyWindow(ReadWindow(in));
    } else if (command == "lock") {
        std::string name;
        in >> name;
        lock = std::make_unique<wl::SingleInstance>(name);
        answer = lock->Acquired() ? "1" : "0";
    } else if (command == "front") {
        std::string name;
        in >> name;
        wl::SingleInstance refused(name);
        answer = !refused.Acquired() && refused.RequestFront() ? "1" : "0";
    } else if (command == "unlock") {
        lock.reset();
    } else if (command == "quit") {
        return false;
    } else {
        answer = "unknown";
    }
    std::printf("%s\n", answer.c_str());
    std::fflush(stdout);
    return true;
}

}  // namespace

int wmain() {
    // Lines are read on their own thread and handed to the window thread,
    // whose message loop keeps the windows answering meanwhile.
    const DWORD mainThread = GetCurrentThreadId();
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // makes the queue
    std::thread reader([mainThread] {
        std::string line;
        while (std::getline(std::cin, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            auto* copy = new std::string(line);
            PostThreadMessageW(mainThread, kCommand, 0, reinterpret_cast<LPARAM>(copy));
        }
        PostThreadMessageW(mainThread, kCommand, 0,
                           reinterpret_cast<LPARAM>(new std::string("quit")));
    });
    reader.detach();
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.hwnd == nullptr && msg.message == kCommand) {
            std::unique_ptr<std::string> line(reinterpret_cast<std::string*>(msg.lParam));
            if (!Run(*line)) break;
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // Ends without destroying anything, the lock included: the system
    // closes what the process held. The reader may still wait on stdin.
    std::_Exit(0);
}
