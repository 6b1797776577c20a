/*
 * Ties the settings store to the program directory and looks up the support address in it.
 */
#include "base/program_environment.h"

#include "base/path_utils.h"
#include "base/program_directory.h"

namespace vs {

namespace {

const QString kSupportAddressKey = QStringLiteral("Support Address");

} // namespace

// Members initialise in declaration order: strINIFile needs strAppPath, and settings needs
// strINIFile.
ProgramEnvironment::ProgramEnvironment(Desktop& desktop_, const QString& appPath)
    : desktop(desktop_)
    , strAppPath(AddBackslash(appPath))
    , strINIFile(strAppPath + kSettingsFileName)
    , settings(strINIFile, &desktop_)
{
}

QString ProgramEnvironment::SupportAddress()
{
    const QString address = settings.ReadINI(kSettingsSection, kSupportAddressKey, kDefaultSupportAddress);
    // ReadINI's default covers only a missing key; a key left blank falls back here.
    return address.trimmed().isEmpty() ? kDefaultSupportAddress : address;
}

} // namespace vs
