#include "projects/program_context.h"

namespace vs {

ProgramContext::ProgramContext(Desktop& desktop_, const QString& appPath)
    : ProgramEnvironment(desktop_, appPath)
    , projects(settings, desktop_)
{
}

} // namespace vs
