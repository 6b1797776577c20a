#pragma once

#include <QByteArray>
#include <QRandomGenerator>

#include <cstddef>

// Appends the words of one paragraph as web sites hold them: 30 to 109 words,
// one in twelve inside a pair of `inlineTags`, a comma after one in ten, CR LF
// once a line passes 80 characters. `word()` draws each word.
template <typename Word, std::size_t N>
void AppendParagraphWords(QByteArray& page, qint64& lineStart, QRandomGenerator& random,
    const char* const (&inlineTags)[N][2], Word word)
{
    const int words = 30 + random.bounded(80);
    for (int w = 0; w < words; ++w) {
        const bool tagged = random.bounded(12) == 0;
        const auto& pair = inlineTags[random.bounded(int(N))];
        if (tagged)
            page += pair[0];
        page += word();
        if (tagged)
            page += pair[1];
        page += random.bounded(10) == 0 ? ", " : " ";
        if (page.size() - lineStart > 80) {
            page += "\r\n";
            lineStart = page.size();
        }
    }
}
