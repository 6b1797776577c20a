#include "spelling/word_splitter.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>
#include <vector>

namespace vs {
namespace {

constexpr char16_t kRightQuote = 0x2019;
constexpr char16_t kModifierApostrophe = 0x02BC;
constexpr char16_t kSoftHyphen = 0x00AD;

// What the scanning loops ask of an ASCII character, looked up in one step:
// most characters of a text are ASCII letters and take no further test.
enum AsciiClass : unsigned char {
    kAsciiAlnum = 1,
    kAsciiSpace = 2,
    kAsciiStop = 4,
    kAsciiLetter = 8,
    kAsciiMark = 16
};

constexpr std::array<unsigned char, 128> MakeAsciiClasses()
{
    std::array<unsigned char, 128> classes {};
    for (int c = 0; c < 128; ++c) {
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            classes[size_t(c)] |= kAsciiAlnum;
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            classes[size_t(c)] |= kAsciiLetter;
        if (c == ' ' || (c >= '\t' && c <= '\r'))
            classes[size_t(c)] |= kAsciiSpace;
        // Where a chunk scan must look closer: spaces, references, URL,
        // path and identifier marks.
        if (c == ' ' || (c >= '\t' && c <= '\r') || c == '&' || c == '.' || c == '@' || c == ':' || c == '/'
            || c == '\\' || c == '_' || c == '~')
            classes[size_t(c)] |= kAsciiStop;
        // What every stepped-over chunk has: a URL's, path's, file name's or identifier's mark.
        if (c == '.' || c == '@' || c == ':' || c == '/' || c == '\\' || c == '_')
            classes[size_t(c)] |= kAsciiMark;
    }
    return classes;
}

constexpr std::array<unsigned char, 128> kAsciiClasses = MakeAsciiClasses();

inline bool IsAsciiAlnum(QChar c)
{
    const char16_t u = c.unicode();
    return u < 128 && (kAsciiClasses[u] & kAsciiAlnum) != 0;
}

inline bool IsWordChar(QChar c)
{
    if (c.unicode() < 128)
        return (kAsciiClasses[c.unicode()] & kAsciiAlnum) != 0;
    return c.isLetterOrNumber() || c.isMark();
}

bool IsHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

// The code point a numeric reference names, or -1 for a named one.
long NumericValue(QStringView ref)
{
    if (ref.size() < 4 || ref[1] != u'#')
        return -1;
    const bool hex = ref[2] == u'x' || ref[2] == u'X';
    const QStringView digits = ref.mid(hex ? 3 : 2, ref.size() - (hex ? 4 : 3));
    bool ok = false;
    const long value = digits.toLong(&ok, hex ? 16 : 10);
    return ok ? value : -1;
}

enum class RefMeaning { Other, Apostrophe, SoftHyphen, Space };

RefMeaning MeaningOf(QStringView ref)
{
    const long code = NumericValue(ref);
    if (code == 0x27 || code == 0x2019)
        return RefMeaning::Apostrophe;
    if (code == 0xAD)
        return RefMeaning::SoftHyphen;
    if (code == 0xA0)
        return RefMeaning::Space;
    if (code >= 0)
        return RefMeaning::Other;
    if (ref == u"&rsquo;" || ref == u"&apos;")
        return RefMeaning::Apostrophe;
    if (ref == u"&shy;")
        return RefMeaning::SoftHyphen;
    if (ref == u"&nbsp;")
        return RefMeaning::Space;
    return RefMeaning::Other;
}

bool IsSpaceReference(QStringView text, qsizetype at)
{
    const qsizetype len = ReferenceLength(text, at);
    return len > 0 && MeaningOf(text.mid(at, len)) == RefMeaning::Space;
}

inline bool IsSpaceAt(QStringView text, qsizetype at)
{
    const QChar c = text[at];
    if (c.unicode() < 128 && c != u'&')
        return (kAsciiClasses[c.unicode()] & kAsciiSpace) != 0;
    if (c == u'&')
        return IsSpaceReference(text, at);
    return c.isSpace();
}

// Characters that NormalizeWord changes or that may start a reference.
inline bool NeedsNormalizing(QChar c)
{
    const char16_t u = c.unicode();
    // Nearly every character is below the soft hyphen: one test settles it.
    if (u < kSoftHyphen)
        return u == u'&';
    return u == kRightQuote || u == kModifierApostrophe || u == kSoftHyphen;
}

// Top-level domains that make a dotted name without a scheme a host name.
bool IsKnownTopLevelDomain(QStringView label)
{
    static const std::array<const char16_t*, 16> kGeneric = { u"com", u"org", u"net", u"edu", u"gov", u"mil",
        u"int", u"info", u"biz", u"io", u"name", u"museum", u"aero", u"coop", u"pro", u"mobi" };
    for (const char16_t* tld : kGeneric) {
        if (label == QStringView(tld))
            return true;
    }
    // Two lower-case letters: a country code (uk, de, fr, ...).
    return label.size() == 2 && label[0].isLower() && label[1].isLower() && label[0].unicode() < 128
        && label[1].unicode() < 128;
}

bool IsHostName(QStringView core)
{
    const qsizetype slash = core.indexOf(u'/');
    const QStringView host = slash < 0 ? core : core.left(slash);
    const qsizetype lastDot = host.lastIndexOf(u'.');
    if (lastDot <= 0)
        return false;
    for (QChar c : host) {
        if (!IsAsciiAlnum(c) && c != u'.' && c != u'-')
            return false;
    }
    if (host.contains(u".."))
        return false;
    return IsKnownTopLevelDomain(host.mid(lastDot + 1));
}

bool IsEmailAddress(QStringView core)
{
    const qsizetype at = core.indexOf(u'@');
    if (at <= 0 || at + 1 >= core.size())
        return false;
    const QStringView domain = core.mid(at + 1);
    const qsizetype dot = domain.lastIndexOf(u'.');
    return dot > 0 && dot + 1 < domain.size();
}

// File name extensions that make a dotted name a file name (Xtrans.h,
// fonts.dtd). Extensions that are also common English words (so, in, am,
// log, ...) are left out, so that "end.So" is still two words.
bool IsKnownExtension(QStringView ext)
{
    // Views, so that no comparison measures a name's length again.
    static constexpr std::u16string_view kExtensions[] = { u"h", u"c", u"cc", u"cpp", u"cxx", u"hpp", u"hh",
        u"hxx", u"py", u"pyc", u"js", u"mjs", u"ts", u"css", u"html", u"htm", u"xhtml", u"shtml", u"xml",
        u"xsl", u"xslt", u"dtd", u"xsd", u"json", u"txt", u"md", u"sh", u"bash", u"pl", u"pm", u"rb", u"java",
        u"jar", u"rs", u"php", u"asp", u"aspx", u"jsp", u"cgi", u"ini", u"cfg", u"conf", u"pdf", u"png",
        u"jpg", u"jpeg", u"gif", u"svg", u"ico", u"zip", u"gz", u"tgz", u"tar", u"bz2", u"xz", u"exe", u"dll",
        u"deb", u"rpm", u"iso", u"mp3", u"mp4", u"wav", u"avi", u"doc", u"docx", u"xls", u"xlsx", u"csv",
        u"tex", u"yml", u"yaml", u"toml", u"cmake" };
    if (ext.isEmpty() || ext.size() > 5)
        return false;
    QChar lower[5];
    const bool upper = ext[0].isUpper();
    for (qsizetype i = 0; i < ext.size(); ++i) {
        if (ext[i].unicode() >= 128 || (upper ? ext[i].isLower() : ext[i].isUpper()))
            return false;
        lower[i] = ext[i].toLower();
    }
    // Sorted once, so that a name costs a few comparisons, not one per extension.
    static const std::vector<std::u16string_view> kSorted = [] {
        std::vector<std::u16string_view> sorted(std::begin(kExtensions), std::end(kExtensions));
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }();
    const std::u16string_view key(reinterpret_cast<const char16_t*>(lower), size_t(ext.size()));
    return std::binary_search(kSorted.begin(), kSorted.end(), key);
}

// Letters and digits joined by ".", the last part a known extension.
bool IsFileName(QStringView core)
{
    const qsizetype dot = core.lastIndexOf(u'.');
    if (dot <= 0 || !IsKnownExtension(core.mid(dot + 1)))
        return false;
    for (QChar c : core.left(dot)) {
        if (!IsAsciiAlnum(c) && c != u'.' && c != u'-' && c != u'_')
            return false;
    }
    return true;
}

// A path: parts joined by "/" or a backslash that starts like one (/usr,
// ~/.x, ./x, C:), has a backslash, or has two separators; "and/or" is no path.
bool IsPath(QStringView chunk)
{
    const qsizetype slashes = chunk.count(u'/');
    const qsizetype backslashes = chunk.count(u'\\');
    if (slashes + backslashes == 0 || chunk.size() < 2)
        return false;
    const bool rooted = chunk.startsWith(u'/') || chunk.startsWith(u"~/") || chunk.startsWith(u"./")
        || chunk.startsWith(u"../")
        || (chunk.size() > 2 && chunk[0].isLetter() && chunk[1] == u':'
            && (chunk[2] == u'\\' || chunk[2] == u'/'));
    bool letter = false;
    for (QChar c : chunk)
        letter = letter || c.isLetter();
    return letter && (rooted || backslashes > 0 || slashes >= 2);
}

// Letters and digits joined by "_" (parsedate_tz, sm_53): an identifier.
bool IsIdentifier(QStringView core)
{
    const qsizetype underscore = core.indexOf(u'_');
    if (underscore < 0)
        return false;
    for (QChar c : core) {
        if (!IsAsciiAlnum(c) && c != u'_' && c != u'.')
            return false;
    }
    return true;
}

} // namespace

bool IsSteppedOverChunk(QStringView chunk)
{
    // Each test below needs one of the marks: one pass tells which can
    // hold, and most chunks are plain words that have none.
    bool slash = false;
    bool underscore = false;
    bool dot = false;
    bool other = false; // '@' or ':'
    for (const QChar c : chunk) {
        const char16_t u = c.unicode();
        if (u >= 128 || (kAsciiClasses[u] & kAsciiMark) == 0)
            continue;
        slash = slash || u == u'/' || u == u'\\';
        underscore = underscore || u == u'_';
        dot = dot || u == u'.';
        other = other || u == u'@' || u == u':';
    }
    if (!slash && !underscore && !dot && !other)
        return false;
    // Quotes and brackets around the chunk are no part of it.
    const auto around = [](QChar c) {
        return c == u'(' || c == u')' || c == u'[' || c == u']' || c == u'"' || c == u'\'' || c == u','
            || c == u';' || c == u'!' || c == u'?' || c == u'<' || c == u'>' || c == QChar(0x201C)
            || c == QChar(0x201D) || c == QChar(0x2018) || c == QChar(0x2019);
    };
    while (!chunk.isEmpty() && around(chunk.front()))
        chunk = chunk.mid(1);
    while (!chunk.isEmpty() && (around(chunk.back()) || chunk.back() == u'.' || chunk.back() == u':'))
        chunk.chop(1);
    if (slash && IsPath(chunk))
        return true;
    qsizetype start = 0;
    qsizetype end = chunk.size();
    while (start < end && !chunk[start].isLetterOrNumber())
        ++start;
    while (end > start && !chunk[end - 1].isLetterOrNumber() && chunk[end - 1] != u'/')
        --end;
    const QStringView core = chunk.mid(start, end - start);
    if ((underscore && IsIdentifier(core)) || (dot && IsFileName(core)))
        return true;
    if ((!dot && !other) || (!core.contains(u'.') && !core.contains(u'@') && !core.contains(u':')))
        return false;
    return core.contains(u"://") || core.startsWith(u"www.", Qt::CaseInsensitive)
        || core.startsWith(u"mailto:", Qt::CaseInsensitive) || IsEmailAddress(core) || IsHostName(core);
}

qsizetype ReferenceLength(QStringView text, qsizetype at)
{
    const qsizetype n = text.size();
    if (at >= n || text[at] != u'&')
        return 0;
    qsizetype j = at + 1;
    if (j < n && text[j] == u'#') {
        ++j;
        const bool hex = j < n && (text[j] == u'x' || text[j] == u'X');
        if (hex)
            ++j;
        const qsizetype digitsStart = j;
        while (j < n && j - digitsStart < 8 && (hex ? IsHexDigit(text[j]) : text[j].isDigit()))
            ++j;
        if (j == digitsStart)
            return 0;
    } else {
        const qsizetype nameStart = j;
        if (j >= n || !text[j].isLetter() || text[j].unicode() >= 128)
            return 0;
        while (j < n && j - nameStart < 32 && IsAsciiAlnum(text[j]))
            ++j;
    }
    if (j >= n || text[j] != u';')
        return 0;
    return j + 1 - at;
}

QString NormalizeWord(QStringView word)
{
    QString out;
    NormalizeWordInto(word, &out);
    return out;
}

void NormalizeWordInto(QStringView word, QString* normalized)
{
    QString& out = *normalized;
    out.resize(0);
    if (std::none_of(word.begin(), word.end(), NeedsNormalizing)) {
        out.append(word);
        return;
    }
    for (qsizetype i = 0; i < word.size(); ++i) {
        const QChar c = word[i];
        if (c == kRightQuote || c == kModifierApostrophe) {
            out += u'\'';
            continue;
        }
        if (c == kSoftHyphen)
            continue;
        const qsizetype ref = c == u'&' ? ReferenceLength(word, i) : 0;
        if (ref == 0) {
            out += c;
            continue;
        }
        const RefMeaning meaning = MeaningOf(word.mid(i, ref));
        if (meaning == RefMeaning::Apostrophe)
            out += u'\'';
        else if (meaning != RefMeaning::SoftHyphen)
            out += word.mid(i, ref);
        i += ref - 1;
    }
}

QStringView NormalizedView(QStringView word, QString* buffer)
{
    if (std::none_of(word.begin(), word.end(), NeedsNormalizing))
        return word;
    NormalizeWordInto(word, buffer);
    return *buffer;
}

bool HasDigit(QStringView word)
{
    for (QChar c : word) {
        if (c.isDigit())
            return true;
    }
    return false;
}

bool IsAllCaps(QStringView word)
{
    bool letter = false;
    for (QChar c : word) {
        if (c.isLower())
            return false;
        letter = letter || c.isLetter();
    }
    return letter;
}

bool WordSplitter::Next(qsizetype from, WordSpan* span) const
{
    const qsizetype n = text_.size();
    qsizetype i = from;
    while (i < n) {
        if (IsSpaceAt(text_, i)) {
            i += text_[i] == u'&' ? ReferenceLength(text_, i) : 1;
            continue;
        }
        // A chunk (text between spaces) is measured once, not once per word in it.
        if (i < chunkStart_ || i >= chunkEnd_) {
            chunkStart_ = i;
            chunkEnd_ = ChunkEnd(i, &chunkMarked_);
        }
        const qsizetype chunkEnd = chunkEnd_;
        const bool chunkStart
            = i == chunkStart_ && (i == 0 || IsSpaceAt(text_, i - 1) || text_[i - 1] == u';');
        if (chunkStart && chunkMarked_ && ChunkIsSkipped(i, chunkEnd)) {
            i = chunkEnd;
            continue;
        }
        if (text_[i] == u'&') {
            const qsizetype ref = ReferenceLength(text_, i);
            i += ref > 0 ? ref : 1;
            continue;
        }
        if (!IsWordChar(text_[i]) || (text_[i].unicode() >= 128 && text_[i].isMark())) {
            ++i;
            continue;
        }
        bool letter = false;
        // At the start of its chunk a word's leading letters and digits were read with the chunk.
        const qsizetype end = i == chunkStart_
            ? WordEnd(i, chunkEnd, &letter, chunkAlnumEnd_, chunkAlnumLetter_)
            : WordEnd(i, chunkEnd, &letter, i, false);
        if (!letter) {
            i = end;
            continue;
        }
        span->start = i;
        span->length = end - i;
        span->plain = i == chunkStart_ && end == chunkAlnumEnd_;
        return true;
    }
    return false;
}

qsizetype WordSplitter::ChunkEnd(qsizetype start, bool* marked) const
{
    // `marked`: a character inside the chunk (not its last) that URLs, e-mail
    // addresses and host names have; most chunks have none and need no more tests.
    const char16_t* chars = text_.utf16();
    const qsizetype n = text_.size();
    // The leading ASCII letters and digits, kept for WordEnd; none of them
    // ends a chunk or marks one.
    qsizetype j = start;
    bool letter = false;
    for (; j < n && chars[j] < 128 && (kAsciiClasses[chars[j]] & kAsciiAlnum) != 0; ++j)
        letter = letter || (kAsciiClasses[chars[j]] & kAsciiLetter) != 0;
    chunkAlnumEnd_ = j;
    chunkAlnumLetter_ = letter;
    qsizetype firstMark = -1;
    for (; j < n; ++j) {
        const char16_t c = chars[j];
        if (c < 128 && (kAsciiClasses[c] & kAsciiStop) == 0)
            continue;
        if (IsSpaceAt(text_, j))
            break;
        if (firstMark < 0 && (c == u'.' || c == u'@' || c == u':' || c == u'/' || c == u'\\' || c == u'_'))
            firstMark = j;
    }
    *marked = firstMark >= 0 && firstMark + 1 < j;
    return j;
}

bool WordSplitter::ChunkIsSkipped(qsizetype start, qsizetype end) const
{
    return IsSteppedOverChunk(text_.mid(start, end - start));
}

qsizetype WordSplitter::WordEnd(
    qsizetype start, qsizetype chunkEnd, bool* letter, qsizetype alnumEnd, bool alnumLetter) const
{
    // Whether any character of the word, joiners included, is a letter is
    // found on the way: a word is read once.
    const char16_t* chars = text_.utf16();
    bool hasLetter = QChar::isLetter(chars[start]);
    qsizetype j = start + 1;
    if (alnumEnd > start) {
        hasLetter = alnumLetter;
        j = alnumEnd;
    }
    while (j < chunkEnd) {
        const char16_t c = chars[j];
        if (c < 128) {
            const unsigned char classes = kAsciiClasses[c];
            if ((classes & kAsciiAlnum) != 0) {
                hasLetter = hasLetter || (classes & kAsciiLetter) != 0;
                ++j;
                continue;
            }
        } else if (IsWordChar(QChar(c))) {
            hasLetter = hasLetter || QChar::isLetter(c);
            ++j;
            continue;
        }
        const qsizetype joiner = JoinerLength(j, chunkEnd);
        if (joiner == 0 || j + joiner >= chunkEnd || !text_[j + joiner].isLetterOrNumber())
            break;
        for (qsizetype k = j; k < j + joiner && !hasLetter; ++k)
            hasLetter = QChar::isLetter(chars[k]);
        j += joiner;
    }
    *letter = hasLetter;
    return j;
}

qsizetype WordSplitter::JoinerLength(qsizetype at, qsizetype chunkEnd) const
{
    const QChar c = text_[at];
    if (c == u'\'' || c == kRightQuote || c == kModifierApostrophe || c == kSoftHyphen)
        return 1;
    if (c == u'-' || c == QChar(0x2010) || c == QChar(0x2011))
        return options_.joinHyphens ? 1 : 0;
    if (c != u'&')
        return 0;
    const qsizetype ref = ReferenceLength(text_.left(chunkEnd), at);
    if (ref == 0)
        return 0;
    const RefMeaning meaning = MeaningOf(text_.mid(at, ref));
    return meaning == RefMeaning::Apostrophe || meaning == RefMeaning::SoftHyphen ? ref : 0;
}

} // namespace vs
