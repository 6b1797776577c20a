/*
 * Keeps look-up verdicts that several threads read and add to, each word in the shard its hash
 * picks and touched only under that shard's mutex. Import feeds saved lines back through Publish,
 * so a loaded result follows the same first-one-stands rule as a worker's. Calls over the whole
 * cache lock one shard after another, so they give no picture of a single moment while others
 * publish.
 */
#include "spelling/shared_word_cache.h"

namespace vs {
namespace {

constexpr WordCache::Value kUnknown = 0;
constexpr WordCache::Value kKnown = 1;

} // namespace

SharedWordCache::SharedWordCache(qsizetype expectedWords)
    : shards_(std::make_unique<Shard[]>(kShardCount))
{
    // The added 1 makes up for rounding down and keeps the share above zero: 65536 words give 1025
    // per shard, 10 words give 1.
    const qsizetype perShard = expectedWords / kShardCount + 1;
    for (int i = 0; i < kShardCount; ++i)
        shards_[i].words = WordCache(perShard);
}

SharedWordCache::~SharedWordCache() = default;

std::optional<bool> SharedWordCache::Find(QStringView word) const
{
    const std::uint64_t hash = WordCache::Hash(word);
    const Shard& shard = shards_[ShardOf(hash)];
    const std::lock_guard lock(shard.mutex);
    const std::optional<WordCache::Value> found = shard.words.Find(word, hash);
    if (!found)
        return std::nullopt;
    return *found == kKnown;
}

bool SharedWordCache::Publish(QStringView word, bool known)
{
    const std::uint64_t hash = WordCache::Hash(word);
    Shard& shard = shards_[ShardOf(hash)];
    const std::lock_guard lock(shard.mutex);
    // Looked for again under the lock: another worker may have published the word since this
    // caller's Find(), and its answer must stand. A word found here also gets no second log line.
    if (const std::optional<WordCache::Value> found = shard.words.Find(word, hash))
        return *found == kKnown;
    shard.words.Insert(word, hash, known ? kKnown : kUnknown);
    // Words of one line and of whole characters, as the splitter gives them,
    // read back as they were written.
    if (keepForExport_ && word.size() <= WordCache::kMaxWordLength && !word.contains(u'\n')
        && !word.contains(u'\r') && word.isValidUtf16()) {
        shard.log += known ? u'+' : u'-';
        shard.log += word;
        shard.log += u'\n';
    }
    return known;
}

QByteArray SharedWordCache::Export() const
{
    QString all;
    for (int i = 0; i < kShardCount; ++i) {
        const std::lock_guard lock(shards_[i].mutex);
        all += shards_[i].log;
    }
    return all.toUtf8();
}

void SharedWordCache::Import(QByteArrayView exported)
{
    // Decoded at once, so that each word is a view, not a string of its own.
    const QString all = QString::fromUtf8(exported);
    const QStringView text(all);
    for (qsizetype at = 0; at < text.size();) {
        qsizetype end = text.indexOf(u'\n', at);
        // A last line without its line feed still counts.
        if (end < 0)
            end = text.size();
        const QStringView line = text.mid(at, end - at);
        // Needs a sign and at least one character: "+cat" publishes "cat" as known, a bare "+" is
        // passed over.
        if (line.size() > 1 && (line[0] == u'+' || line[0] == u'-'))
            Publish(line.mid(1), line[0] == u'+');
        at = end + 1;
    }
}

bool SharedWordCache::Serves(const QByteArray& key)
{
    const std::lock_guard lock(keyMutex_);
    if (!key_)
        key_ = key;
    return *key_ == key;
}

void SharedWordCache::Clear()
{
    {
        // The key's lock is let go before the first shard's is taken, so no two locks are held at
        // once.
        const std::lock_guard lock(keyMutex_);
        key_.reset();
    }
    for (int i = 0; i < kShardCount; ++i) {
        const std::lock_guard lock(shards_[i].mutex);
        shards_[i].words.Clear();
        shards_[i].log.clear();
    }
}

qsizetype SharedWordCache::size() const
{
    qsizetype total = 0;
    for (int i = 0; i < kShardCount; ++i) {
        const std::lock_guard lock(shards_[i].mutex);
        total += shards_[i].words.size();
    }
    return total;
}

} // namespace vs
