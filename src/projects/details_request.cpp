#include "projects/details_request.h"

#include "projects/program_context.h"

namespace vs {

void RequestDetails(ProgramContext& context, DetailsMode mode)
{
    context.booHoldSelection = true;
    context.booDetailsInit = true;
    context.intDetailsMode = static_cast<int>(mode);
}

void ReleaseProjectSelection(ProgramContext& context)
{
    context.booHoldSelection = false;
}

} // namespace vs
