#pragma once

#include <QString>
#include <functional>

namespace vs {

class ProgramContext;

// Shows the project files dialog with the given OK caption; afterwards
// ProgramContext::booFilesCancelled tells how it was closed.
using ShowFilesDialog = std::function<void(const QString& okCaption)>;

// The pre-check before a spell check: with no list yet the files dialog
// opens with "&Proceed"; with a list and "Confirm Refresh" exactly "Yes" the
// user is asked whether to refresh it. True when the run may start.
bool ReadyToCheck(
    ProgramContext& context, const QString& strConfirmRefresh, const ShowFilesDialog& showFiles);

inline const QString kProceedCaption = QStringLiteral(QT_TRANSLATE_NOOP("vs::ReadyToCheck", "&Proceed"));
inline const QString kOkCaption = QStringLiteral(QT_TRANSLATE_NOOP("vs::ReadyToCheck", "OK"));

} // namespace vs
