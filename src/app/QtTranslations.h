#pragma once
// Qt's own translations: the texts of the toolkit's standard dialogs and
// buttons ("OK", "Cancel", the file dialog), in the learner's language.

#include <QLocale>
#include <QString>

class QCoreApplication;

namespace wl {

// Where Qt's translation files (qtbase_<locale>.qm) are looked for: on
// Windows the folder translations/ beside the program, elsewhere Qt's own
// translations folder (Debian: qt6-translations-l10n).
QString QtTranslationsFolder();

// Loads Qt's translations for `locale` from QtTranslationsFolder() and
// installs them into `app`, replacing those an earlier call installed.
// Returns false when nothing was installed (English, whose file is empty;
// the C locale; a missing file): the standard texts are then Qt's English.
bool LoadQtTranslations(QCoreApplication& app, const QLocale& locale);

}  // namespace wl
