// screenshot PATH [X Y WIDTH HEIGHT]: grabs the whole screen of the display,
// or the given rectangle of it, and saves it as PNG.

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

namespace {

bool ParseInt(const char* text, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < -100000 || v > 100000) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    int x = 0, y = 0, w = -1, h = -1;
    const bool usage = argc != 2 && argc != 6;
    if (usage || (argc == 6 && !(ParseInt(argv[2], x) && ParseInt(argv[3], y) &&
                                 ParseInt(argv[4], w) && ParseInt(argv[5], h) && w > 0 && h > 0))) {
        std::fprintf(stderr, "usage: screenshot PATH.png [X Y WIDTH HEIGHT]\n");
        return 2;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        std::fprintf(stderr, "screenshot: no screen\n");
        return 1;
    }
    const QPixmap shot = screen->grabWindow(0, x, y, w, h);
    if (shot.isNull() || !shot.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "screenshot: cannot grab or save %s\n", argv[1]);
        return 1;
    }
    return 0;
}
