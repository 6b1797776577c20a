#pragma once

#include "projects/key_filters.h"

#include <QLineEdit>
#include <functional>

namespace vs {

class Desktop;

// An entry box of the Properties dialog: selects its whole text when it gets
// the focus, holds at most maxLength characters, and with a key filter
// refuses characters whether they are typed, pasted or dropped; each refusal
// sounds one beep.
class EntryBox : public QLineEdit {
    Q_OBJECT
public:
    using TextFilter = std::function<FilteredText(const QString& text, int cursor)>;

    EntryBox(const QString& objectName, int maxLength, QWidget* parent = nullptr);

    void setKeyFilter(Desktop& desktop, TextFilter filter);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void filterEdit();

    Desktop* desktop_ = nullptr;
    TextFilter filter_;
};

} // namespace vs
