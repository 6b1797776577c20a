#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace vs {

// A comment that switches checking for the rest of its page:
// "<!-- spellcheck: off -->" and "<!-- spellcheck: on -->" around text left
// unchecked, "<!-- spellcheck: words Foo Barbaz -->" for words the page
// accepts. Letter case and blanks around the words do not matter. A comment
// that reads like a switch but is none ("spellcheck: of", "spelcheck: off")
// is an ordinary comment, told apart so that it can be noted.
struct CommentSwitch {
    enum class Kind { None, Off, On, Words, NoSwitch };
    Kind kind = Kind::None;
    QStringList words; // for Words
};

// The switch a tag (a whole comment, "<!--" to "-->") makes.
CommentSwitch ReadCommentSwitch(QStringView tag);

} // namespace vs
