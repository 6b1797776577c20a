/*
 * Lays out a program directory for tests that use the American dictionary, and lets a test skip
 * itself where that dictionary's manifest cannot be read. REQUIRE_AMERICAN belongs before
 * WriteAmericanSite, which copies the manifests without checking that they can be used.
 */
#pragma once

#include "common/temp_program_dir.h"
#include "spelling/dictionary_manifest.h"
#include "spelling/spell_result.h"

#include <QDir>
#include <QFile>
#include <QTest>

inline bool AmericanInstalled()
{
    vs::DictionaryManifest m;
    return vs::ReadDictionaryManifest(QStringLiteral(VERISCRIBE_SOURCE_DIR "/dictionaries/American.vtd"), &m)
               .code
        == vs::kSpellOk;
}

// Belongs directly in the body of a test function: QSKIP returns only from the function it expands
// in, so inside a helper or a lambda the test itself would go on.
#define REQUIRE_AMERICAN()                                                                                   \
    do {                                                                                                     \
        if (!AmericanInstalled())                                                                            \
            QSKIP("Hunspell en_US is not installed");                                                        \
    } while (false)

// Fills `dir` as a program directory with the shipped manifests, American
// English, and one project WEB over `site` whose backups go to backup/. The
// caller loads the projects.
inline void WriteAmericanSite(const TempProgramDir& dir, const QString& site, bool makeBackups)
{
    const QDir shipped(QStringLiteral(VERISCRIBE_SOURCE_DIR "/dictionaries"));
    // QFile::copy does not overwrite, so a manifest that is already in `dir` keeps its content.
    for (const QString& name : shipped.entryList({ QStringLiteral("*.vtd") }))
        QFile::copy(shipped.filePath(name), dir.path(name));
    QDir().mkpath(site);
    dir.write(QStringLiteral("htmlquil.ini"),
        "[Settings]\r\nNumber of Projects=1\r\nCurrent Project=1\r\n"
        "[Projects]\r\nProject1=WEB\r\n[Project:WEB]\r\nName=Web\r\nDirectory="
            + site.toUtf8() + "\r\nBackup To=" + dir.path(QStringLiteral("backup")).toUtf8()
            + "\r\nInclude Subdirectories=Yes\r\nFile Mask=*.htm*\r\n"
              "[Veriscribe]\r\nDictionary Language=English (US only)\r\nMake Backups="
            + (makeBackups ? "Yes" : "No") + "\r\nAudible Alerts=No\r\n");
}
