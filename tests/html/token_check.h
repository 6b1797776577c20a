#pragma once

#include "base/file_format.h"
#include "html/reader_state.h"
#include "html/run_progress.h"
#include "html/tokenizer.h"

#include <QList>
#include <QPair>
#include <QString>

// Reads every token of the loaded file and checks that the tokens, mapped back
// to the file's form, give the decoded data again (plus the line end the
// reader added when the data did not end in one). Compares piece by piece, so
// a file of hundreds of megabytes is never joined into one string.
struct TokenWalk {
    bool reproduces = false;
    QString why;
    qsizetype tokens = 0;
    qsizetype longestText = 0;
    bool sawOverflow = false;
};

inline TokenWalk WalkAllTokens(vs::ReaderState& state)
{
    TokenWalk walk;
    const vs::FileFormat format = state.file.Format();
    const QString expectedEnd = format.lastLineEndAdded ? vs::LineEnd(format.lineEnds) : QString();
    const QString& data = state.file.Text();
    const qsizetype total = data.size() + expectedEnd.size();
    qsizetype at = 0;
    auto matches = [&](const QString& piece) {
        for (qsizetype i = 0; i < piece.size(); ++i, ++at) {
            if (at >= total)
                return false;
            const QChar want = at < data.size() ? data[at] : expectedEnd[at - data.size()];
            if (piece[i] != want)
                return false;
        }
        return true;
    };
    vs::Token token;
    // Every token consumes at least one character, so this bounds the loop.
    const qsizetype limit = total + 2;
    for (;;) {
        vs::GetNextToken(state, token);
        ++walk.tokens;
        walk.longestText = std::max(walk.longestText, token.strText.size());
        walk.sawOverflow = walk.sawOverflow || state.booBufferOverflow;
        if (!matches(vs::TextToFileForm(token.strText, format.lineEnds))) {
            walk.why = QStringLiteral("text differs near %1").arg(at);
            return walk;
        }
        if (token.IsEndOfData())
            break;
        if (!matches(vs::TagToFileForm(token.strTag, format.lineEnds))) {
            walk.why = QStringLiteral("tag differs near %1").arg(at);
            return walk;
        }
        if (walk.tokens > limit) {
            walk.why = QStringLiteral("no end of data");
            return walk;
        }
    }
    if (at != total) {
        walk.why = QStringLiteral("tokens end at %1 of %2").arg(at).arg(total);
        return walk;
    }
    walk.reproduces = true;
    return walk;
}

// Tokens of a whole file as (text, tag) pairs, the end marker included.
inline QList<QPair<QString, QString>> AllTokens(vs::ReaderState& state)
{
    QList<QPair<QString, QString>> tokens;
    for (int guard = 0; guard < 100000; ++guard) {
        const vs::Token token = vs::GetNextToken(state);
        tokens.append({ token.strText, token.strTag });
        if (token.IsEndOfData())
            break;
    }
    return tokens;
}

class RecordingProgress : public vs::RunProgress {
public:
    void DrawProgress(vs::ProgressBar bar, double fraction) override { draws.append({ bar, fraction }); }
    QList<double> Fractions(vs::ProgressBar bar) const
    {
        QList<double> list;
        for (const auto& draw : draws) {
            if (draw.first == bar)
                list.append(draw.second);
        }
        return list;
    }
    QList<QPair<vs::ProgressBar, double>> draws;
};
