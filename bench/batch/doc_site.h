#pragma once

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <vector>

// A generated documentation site as dense as real ones: long pages, highlighted
// code blocks, inline code, tables, lists, navigation, SCRIPT and STYLE blocks,
// references, tags inside words, and the words a dictionary does not know that
// real pages carry (identifiers, product names, abbreviations, misspellings).
// The same seed gives the same bytes, so two programs, or two runs of one, see
// the same site.
class DocSite {
public:
    explicit DocSite(quint32 seed = 20270103);

    // Writes pages under dir until they hold `megabytes`; their paths, sorted.
    QStringList Write(const QString& dir, double megabytes);

    // One page of about `size` bytes.
    QByteArray Page(int number, qint64 size);

    // A page size as documentation sites have them: most of a few tens of kB,
    // some reference pages of several hundred.
    qint64 PageSize();

    // The prose words, the most frequent first.
    const QList<QByteArray>& Vocabulary() const { return words_; }

    // From here on a third of each page's blocks stand in a DIV, with `lang`
    // unless it is empty, and draw their prose from `words` (the most
    // frequent first). Two sites of one seed, one given another language's
    // words and one as many of its own, have the same pages and blocks: only
    // their words differ (and so, by a block or so, where a page ends).
    void SetOtherBlocks(const QList<QByteArray>& words, const QByteArray& lang);

    // Frequent words of German prose, then the other words of a German
    // Hunspell dictionary in a fixed shuffle, each one that the dictionary
    // takes as it stands; at most `count`. None when it does not load.
    static QList<QByteArray> GermanWords(const QString& affPath, const QString& dicPath, qsizetype count);

private:
    // Each appends to page_.
    void Words(int count);
    void InlineCode();
    void Sentence(int words);
    void Paragraph();
    void CodeBlock();
    void Table();
    void List();
    void Navigation();
    void Heading();
    void Script();
    void Style();
    void Wrap();

    QByteArray Word();
    QByteArray OtherWord();
    QByteArray Identifier();
    QByteArray Name();
    int Zipf(const std::vector<double>& cumulative);

    QRandomGenerator random_;
    quint32 seed_;
    QList<QByteArray> words_;
    QList<QByteArray> identifiers_;
    QList<QByteArray> names_;
    std::vector<double> wordWeights_;
    std::vector<double> identifierWeights_;
    std::vector<double> nameWeights_;
    QList<QByteArray> otherWords_;
    std::vector<double> otherWeights_;
    QByteArray otherLang_;
    bool inOther_ = false;
    QByteArray page_;
    QByteArray product_;
    qint64 lineStart_ = 0;
    int section_ = 0;
    int pageCount_ = 1;
};
