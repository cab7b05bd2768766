/*
 * Finds Qt's translation folder and installs one qtbase translator under a fixed object name, so
 * that a later call can find and replace the one before it.
 */
#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace wl {
namespace {

// The translator this module installed, found again by its name.
constexpr const char* kTranslatorName = "wlQtTranslations";

}  // namespace

QString QtTranslationsFolder() {
#ifdef _WIN32
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"));
#else
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
}

bool LoadQtTranslations(QCoreApplication& app, const QLocale& locale) {
    // Only direct children of app are searched, so a translator with that name owned elsewhere is
    // left alone.
    if (auto* previous = app.findChild<QTranslator*>(QLatin1String(kTranslatorName),
                                                     Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(previous);
        delete previous;
    }
    auto* translator = new QTranslator(&app);
    translator->setObjectName(QLatin1String(kTranslatorName));
    // Tries the locale's languages in turn: qtbase_zh_CN, then qtbase_zh.
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QtTranslationsFolder()) ||
        !QCoreApplication::installTranslator(translator)) {
        // On a failed load or install the new translator is deleted; the earlier one is already
        // removed, so the app is left with Qt's English texts.
        delete translator;
        return false;
    }
    return true;
}

}  // namespace wl
