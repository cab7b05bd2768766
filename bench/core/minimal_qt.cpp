// The baseline of the start-up and memory comparisons: the least a Qt
// Widgets program does to put one window on the screen. It shows one
// frameless window of the bar's size and, on its first turn of the event
// loop after that, writes the X property _WORDLARK_INDEX on it, the same
// signal the word bar gives after each played word, so one watcher times
// both programs. With the argument --text the window holds one label with
// Chinese text, so that the cost of the first text layout (font
// configuration, font database, a CJK font) is in the baseline too.

#include <xcb/xcb.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.resize(261, 22);
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("--text"))
        (new QLabel(QStringLiteral("word 词意"), &window))->move(4, 2);
    window.show();
    QTimer::singleShot(0, &window, [&window] {
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* conn = x11 ? x11->connection() : nullptr;
        if (!conn) return;
        const char name[] = "_WORDLARK_INDEX";
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            conn, xcb_intern_atom(conn, 0, sizeof name - 1, name), nullptr);
        if (!reply) return;
        const std::uint32_t value = 0;
        xcb_change_property(conn, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                            reply->atom, XCB_ATOM_CARDINAL, 32, 1, &value);
        xcb_flush(conn);
        std::free(reply);
    });
    return app.exec();
}
