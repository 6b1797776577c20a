#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

namespace vs {

// Installs the program's translation for the locale and Qt's own, from
// shippedDir/translations and Qt's translations folder. With no translation
// for the locale (or LANG=C) nothing is installed and every text stays the
// English one. The translators are children of the application.
void InstallTranslations(QCoreApplication& app, const QString& shippedDir, const QLocale& locale = QLocale());

// A text kept in English in a constant (marked where it is written with
// QT_TRANSLATE_NOOP(context, ...)), translated where it is shown.
QString TranslatedText(const char* context, const QString& english);

// The help file of the program directory for the locale: SPELL_de.HLP for
// German when it is there, else SPELL.HLP.
QString HelpFileFor(const QString& programDir, const QLocale& locale = QLocale());

} // namespace vs
