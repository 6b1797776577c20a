#pragma once

#include "spelling/word_cache.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

namespace vs {

// Results of dictionary look-ups shared by the worker threads of a batch
// check, so that a site's vocabulary is looked up about once, whatever the
// number of threads.
//
// Protocol. Every worker owns its dictionaries (a Hunspell object is not
// thread-safe) and all of them load the same ones. On a word it has not met
// before, a worker calls Find() with the word in the form it looks up (the
// normalised word); when that says nothing, it asks its own dictionaries and
// Publish()es the answer. Two workers that meet a new word at the same moment
// may both look it up; the first answer published stays. A worker keeps its
// own cache of words met before in front of this one (the spelling control's
// per-word facts), so the locks are taken about once per distinct word per
// worker, not per word of the text.
//
// The words are spread over shards by hash, each a flat map behind its own
// mutex, so that workers rarely wait for each other. Every member may be
// called from any thread.
class SharedWordCache {
public:
    // Room for `expectedWords` in all before the shards grow.
    explicit SharedWordCache(qsizetype expectedWords = 65536);
    ~SharedWordCache();
    SharedWordCache(const SharedWordCache&) = delete;
    SharedWordCache& operator=(const SharedWordCache&) = delete;

    // Whether a dictionary knows the word, if some worker has said so.
    std::optional<bool> Find(QStringView word) const;
    // Records what a worker's dictionaries said; returns the result that
    // stands (the first one published for the word).
    bool Publish(QStringView word, bool known);
    // Whether the results are those of the dictionaries `key` names: the
    // first caller's key is taken, and any other is refused, so that controls
    // of other dictionaries never share one cache.
    bool Serves(const QByteArray& key);
    // For a new set of dictionaries: every result is forgotten, and so is
    // the key of the dictionaries served.
    void Clear();
    qsizetype size() const;

    // From now on the results are kept for Export() too.
    void KeepForExport() { keepForExport_ = true; }
    // Every result published or imported while they were kept for it, for
    // a later check of the same dictionaries: a line per word in UTF-8, '+'
    // or '-' in front for known or not.
    QByteArray Export() const;
    // Publishes the results Export() gave; lines of another form are passed over.
    void Import(QByteArrayView exported);

private:
    static constexpr int kShardBits = 6;
    static constexpr int kShardCount = 1 << kShardBits;
    // One cache line or more each, so that two shards' locks never share one.
    struct alignas(64) Shard {
        mutable std::mutex mutex;
        WordCache words;
        QString log; // the words as Export() writes them, in the order published
    };
    static int ShardOf(std::uint64_t hash) { return int((hash >> 32) & (kShardCount - 1)); }

    std::unique_ptr<Shard[]> shards_;
    std::atomic<bool> keepForExport_ { false };
    mutable std::mutex keyMutex_;
    std::optional<QByteArray> key_;
};

} // namespace vs
