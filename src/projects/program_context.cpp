#include "projects/program_context.h"

#include "base/path_utils.h"
#include "base/program_directory.h"
#include "options/option_keys.h"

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
    const QString address = settings.ReadINI(kSettingsSection, kSupportAddressKey, kDefaultSupportAddress);
    return address.trimmed().isEmpty() ? kDefaultSupportAddress : address;
}

} // namespace vs
