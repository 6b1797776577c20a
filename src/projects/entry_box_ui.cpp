#include "projects/entry_box_ui.h"

#include "base/desktop.h"
#include "widgets/window_helpers_ui.h"

#include <QKeyEvent>

namespace vs {

EntryBox::EntryBox(const QString& objectName, int maxLength, QWidget* parent)
    : QLineEdit(parent)
{
    setObjectName(objectName);
    setMaxLength(maxLength);
}

void EntryBox::setKeyFilter(Desktop& desktop, TextFilter filter)
{
    desktop_ = &desktop;
    filter_ = std::move(filter);
    connect(this, &QLineEdit::textEdited, this, &EntryBox::filterEdit);
}

void EntryBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    SelectAllText(this);
}

void EntryBox::keyPressEvent(QKeyEvent* event)
{
    // A refused key beeps even when the box is full and nothing would change.
    const QString typed = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Shortcuts and control keys such as Backspace must pass, so only one printable character
    // without a command modifier is tested.
    if (filter_ && !command && typed.size() == 1 && typed[0].isPrint()) {
        if (filter_(typed, 1).refused > 0) {
            desktop_->Beep();
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void EntryBox::filterEdit()
{
    const FilteredText filtered = filter_(text(), cursorPosition());
    if (filtered.text == text())
        return;
    if (filtered.refused > 0)
        desktop_->Beep();
    // setText does not emit textEdited, so this does not call filterEdit again. It moves the
    // cursor to the end, hence the next line.
    setText(filtered.text);
    setCursorPosition(filtered.cursor);
}

} // namespace vs
