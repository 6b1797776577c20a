#include "spelling/hunspell_dictionary.h"

#include <QCoreApplication>
#include <QFile>

#include <hunspell/hunspell.hxx>

#include <mutex>

namespace vs {
namespace {

// ISO-8859-15 differs from Latin-1 in eight places.
constexpr struct {
    unsigned char byte;
    char16_t code;
} kLatin9Differences[] = { { 0xA4, 0x20AC }, { 0xA6, 0x0160 }, { 0xA8, 0x0161 }, { 0xB4, 0x017D },
    { 0xB8, 0x017E }, { 0xBC, 0x0152 }, { 0xBD, 0x0153 }, { 0xBE, 0x0178 } };

bool CanRead(const QString& path, QString* error)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        return true;
    *error = QStringLiteral("%1: %2").arg(path, file.errorString());
    return false;
}

// A .dic file starts with the approximate number of its words.
bool StartsWithWordCount(const QString& dicPath, QString* error)
{
    QFile file(dicPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray first = file.readLine(64).trimmed();
    if (first.startsWith("\xEF\xBB\xBF"))
        first = first.mid(3);
    bool ok = false;
    first.toLong(&ok);
    if (!ok)
        *error = QCoreApplication::translate("vs::HunspellDictionary", "%1 is not a Hunspell word list")
                     .arg(dicPath);
    return ok;
}

// Hunspell objects share a character table that each one counts itself in
// while it is made and destroyed, without a lock: made or destroyed on two
// threads at once, a count can be lost and the table freed under the others.
std::mutex& LifetimeMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

HunspellDictionary::~HunspellDictionary()
{
    const std::lock_guard lock(LifetimeMutex());
    engine_.reset();
}

std::unique_ptr<HunspellDictionary> HunspellDictionary::Load(
    const QString& affPath, const QString& dicPath, QString* error)
{
    // Hunspell itself reports no error: missing files give an empty dictionary
    // that would reject (or, worse, accept) everything, so the files are
    // checked before it sees them.
    if (!CanRead(affPath, error) || !CanRead(dicPath, error) || !StartsWithWordCount(dicPath, error))
        return nullptr;
    std::unique_ptr<HunspellDictionary> dict(new HunspellDictionary);
    dict->dicPath_ = dicPath;
    {
        const std::lock_guard lock(LifetimeMutex());
        dict->engine_ = std::make_unique<Hunspell>(
            QFile::encodeName(affPath).constData(), QFile::encodeName(dicPath).constData());
    }
    const char* declared = dict->engine_->get_dic_encoding();
    dict->encodingName_ = QString::fromLatin1(declared ? declared : "ISO8859-1").toUpper();
    const QString name = QString(dict->encodingName_).remove(u'-').remove(u'_');
    if (name == u"UTF8")
        dict->encoding_ = Encoding::Utf8;
    else if (name == u"ISO88591" || name == u"LATIN1")
        dict->encoding_ = Encoding::Latin1;
    else if (name == u"ISO885915" || name == u"LATIN9")
        dict->encoding_ = Encoding::Latin9;
    else {
        *error = QCoreApplication::translate("vs::HunspellDictionary", "%1: the encoding %2 is not supported")
                     .arg(affPath, dict->encodingName_);
        return nullptr;
    }
    return dict;
}

std::optional<std::string> HunspellDictionary::Encode(const QString& word) const
{
    // An ASCII word (most are) has the same bytes in each encoding here: it is
    // copied in one pass, without the QByteArray that toStdString() goes through.
    const QChar* chars = word.constData();
    const size_t n = size_t(word.size());
    std::string out(n, '\0');
    size_t ascii = 0;
    for (; ascii < n && chars[ascii].unicode() < 0x80; ++ascii)
        out[ascii] = char(chars[ascii].unicode());
    if (ascii == n)
        return out;
    if (encoding_ == Encoding::Utf8)
        return word.toStdString();
    out.resize(ascii);
    for (size_t i = ascii; i < n; ++i) {
        const char16_t u = chars[i].unicode();
        bool mapped = false;
        if (encoding_ == Encoding::Latin9) {
            for (const auto& d : kLatin9Differences) {
                if (d.code == u) {
                    out += char(d.byte);
                    mapped = true;
                } else if (d.byte == u) {
                    return std::nullopt;
                }
            }
        }
        if (mapped)
            continue;
        if (u > 0xFF)
            return std::nullopt;
        out += char(u);
    }
    return out;
}

QString HunspellDictionary::Decode(const std::string& bytes) const
{
    if (encoding_ == Encoding::Utf8)
        return QString::fromStdString(bytes);
    QString out = QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    if (encoding_ == Encoding::Latin9) {
        for (QChar& c : out) {
            for (const auto& d : kLatin9Differences) {
                if (c.unicode() == d.byte)
                    c = QChar(d.code);
            }
        }
    }
    return out;
}

bool HunspellDictionary::Spell(const QString& word) const
{
    const std::optional<std::string> encoded = Encode(word);
    return encoded && engine_->spell(*encoded);
}

QStringList HunspellDictionary::Suggest(const QString& word) const
{
    QStringList out;
    const std::optional<std::string> encoded = Encode(word);
    if (!encoded)
        return out;
    for (const std::string& s : engine_->suggest(*encoded))
        out << Decode(s);
    return out;
}

void HunspellDictionary::Add(const QString& word)
{
    if (const std::optional<std::string> encoded = Encode(word))
        engine_->add(*encoded);
}

void HunspellDictionary::Remove(const QString& word)
{
    if (const std::optional<std::string> encoded = Encode(word))
        engine_->remove(*encoded);
}

} // namespace vs
