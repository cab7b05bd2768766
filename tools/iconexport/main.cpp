// iconexport OUT_DIR SIZE...: saves the application icon at each SIZE as
// OUT_DIR/SIZExSIZE/apps/wordlark.png.
// iconexport FILE.ico SIZE...: saves one Windows icon file holding every
// SIZE (at most 256), each as a PNG image.
// Runs without a display.

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QSaveFile>
#include <QString>
#include <QtEndian>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/AppIcon.h"

namespace {

void Put16(QByteArray& out, int value) {
    const quint16 le = qToLittleEndian(static_cast<quint16>(value));
    out.append(reinterpret_cast<const char*>(&le), 2);
}
void Put32(QByteArray& out, qsizetype value) {
    const quint32 le = qToLittleEndian(static_cast<quint32>(value));
    out.append(reinterpret_cast<const char*>(&le), 4);
}

// The ICO layout: a 6-byte header, a 16-byte entry per image, the images.
bool WriteIco(const QString& file, const std::vector<int>& sizes) {
    std::vector<QByteArray> images;
    for (int size : sizes) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!wl::AppIconPixmap(size).save(&buffer, "PNG")) return false;
        images.push_back(png);
    }
    QByteArray out;
    Put16(out, 0);
    Put16(out, 1);  // an icon
    Put16(out, static_cast<int>(sizes.size()));
    qsizetype offset = 6 + 16 * static_cast<qsizetype>(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const char side = static_cast<char>(sizes[i] >= 256 ? 0 : sizes[i]);  // 0 means 256
        out.append(side).append(side).append('\0').append('\0');
        Put16(out, 1);   // planes
        Put16(out, 32);  // bits per pixel
        Put32(out, images[i].size());
        Put32(out, offset);
        offset += images[i].size();
    }
    for (const QByteArray& image : images) out.append(image);
    QSaveFile save(file);
    return save.open(QIODevice::WriteOnly) && save.write(out) == out.size() && save.commit();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: iconexport OUT_DIR SIZE...\n       iconexport FILE.ico SIZE...\n",
                   stderr);
        return 2;
    }
    // Painting a pixmap needs a GUI application, not a screen.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const QString out = QString::fromLocal8Bit(argv[1]);
    const bool ico = out.endsWith(QStringLiteral(".ico"), Qt::CaseInsensitive);
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLatin1(argv[i]).toInt(&ok);
        if (!ok || size < 1 || size > (ico ? 256 : 1024)) {
            std::fprintf(stderr, "iconexport: bad size \"%s\"\n", argv[i]);
            return 2;
        }
        sizes.push_back(size);
    }
    if (ico) {
        if (!WriteIco(out, sizes)) {
            std::fprintf(stderr, "iconexport: cannot write %s\n", qPrintable(out));
            return 1;
        }
        return 0;
    }
    for (int size : sizes) {
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(out).arg(size);
        const QString file = dir + QStringLiteral("/wordlark.png");
        if (!QDir().mkpath(dir) || !wl::AppIconPixmap(size).save(file, "PNG")) {
            std::fprintf(stderr, "iconexport: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
