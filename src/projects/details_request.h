#pragma once

namespace vs {

class ProgramContext;

enum class DetailsMode { New = 0, Edit = 1 };

// How an opener asks for Project Properties: the dialog starts afresh in
// `mode` on its next activation (Edit takes the row selected in the Project
// Manager's list), and the list holds its selection while the dialog is up.
// The opener shows the dialog, then calls ReleaseProjectSelection.
void RequestDetails(ProgramContext& context, DetailsMode mode);
void ReleaseProjectSelection(ProgramContext& context);

} // namespace vs
