// iconexport OUT_DIR SIZE...: saves the application icon at each SIZE as
// OUT_DIR/SIZExSIZE/apps/wordlark.png. Runs without a display.

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "app/AppIcon.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: iconexport OUT_DIR SIZE...\n", stderr);
        return 2;
    }
    // Painting a pixmap needs a GUI application, not a screen.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLatin1(argv[i]).toInt(&ok);
        if (!ok || size < 1 || size > 1024) {
            std::fprintf(stderr, "iconexport: bad size \"%s\"\n", argv[i]);
            return 2;
        }
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(outDir).arg(size);
        const QString file = dir + QStringLiteral("/wordlark.png");
        if (!QDir().mkpath(dir) || !wl::AppIconPixmap(size).save(file, "PNG")) {
            std::fprintf(stderr, "iconexport: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
