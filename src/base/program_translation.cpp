/*
 * Installs translators on the application, looks up texts through them and picks the help file by
 * locale. TranslatedText gives the English back until a translator holding the text is installed.
 */
#include "base/program_translation.h"

#include "base/path_utils.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace vs {

namespace {

void install(QCoreApplication& app, const QLocale& locale, const QString& name, const QString& dir)
{
    auto* translator = new QTranslator(&app);
    // load also tries shorter names: for de_AT, veriscribe_de_AT.qm and then veriscribe_de.qm. A
    // translator that found no file is deleted now, not kept until app goes.
    if (translator->load(locale, name, QStringLiteral("_"), dir))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

void InstallTranslations(QCoreApplication& app, const QString& shippedDir, const QLocale& locale)
{
    // QTranslator would fall back on an English .qm for "C"; there is none,
    // but the English texts are the sources and need no file.
    if (locale.language() == QLocale::C || locale.language() == QLocale::English)
        return;
    install(
        app, locale, QStringLiteral("veriscribe"), AddBackslash(shippedDir) + QStringLiteral("translations"));
    // Qt searches the translator installed last first, so qtbase is asked before the program's
    // own.
    install(app, locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

QString TranslatedText(const char* context, const QString& english)
{
    // Context and text must both match the marked source, or the English comes back.
    return QCoreApplication::translate(context, english.toUtf8().constData());
}

QString HelpFileFor(const QString& programDir, const QLocale& locale)
{
    const QString dir = AddBackslash(programDir);
    if (locale.language() != QLocale::C && locale.language() != QLocale::English) {
        // Only the language counts: de_AT and de_DE both give SPELL_de.HLP.
        const QString translated
            = dir + QStringLiteral("SPELL_%1.HLP").arg(QLocale::languageToCode(locale.language()));
        if (QFileInfo::exists(translated))
            return translated;
    }
    // Returned without checking that the file exists.
    return dir + QStringLiteral("SPELL.HLP");
}

} // namespace vs
