/*
 * Builds the shared state in the order its members depend on each other: the directory with its
 * separator, the settings path made from it, the settings, then the project table that uses them.
 */
#include "shell/program_context.h"

#include "options/option_keys.h"
#include "shell/path_utils.h"
#include "shell/program_directory.h"

namespace vs {

ProgramContext::ProgramContext(Desktop& desktop_, const QString& appPath)
    : desktop(desktop_)
    , strAppPath(AddBackslash(appPath))
    , strINIFile(strAppPath + kSettingsFileName)
    , settings(strINIFile, &desktop_)
    , projects(settings, desktop_)
{
}

QString ProgramContext::SupportAddress()
{
    // The default serves twice: for a missing key, and for one stored blank.
    const QString address = settings.ReadINI(kSettingsSection, kSupportAddressKey, kDefaultSupportAddress);
    return address.trimmed().isEmpty() ? kDefaultSupportAddress : address;
}

} // namespace vs
