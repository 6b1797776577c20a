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
    QByteArray Identifier();
    QByteArray Name();
    int Zipf(const std::vector<double>& cumulative);

    QRandomGenerator random_;
    QList<QByteArray> words_;
    QList<QByteArray> identifiers_;
    QList<QByteArray> names_;
    std::vector<double> wordWeights_;
    std::vector<double> identifierWeights_;
    std::vector<double> nameWeights_;
    QByteArray page_;
    QByteArray product_;
    qint64 lineStart_ = 0;
    int section_ = 0;
    int pageCount_ = 1;
};
