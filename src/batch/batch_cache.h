#pragma once

#include "batch/finding.h"
#include "batch/finding_output.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

namespace vs {

class SharedWordCache;

struct PageOutput;

// What a page's check gave, kept for the next check of the same bytes: the
// counts and the notes at once, the findings and each output's pieces still
// encoded, to be decoded only when asked for.
struct CachedCheck {
    qint64 words = 0;
    qint64 unknown = 0; // findings
    std::vector<FindingPosition> noSwitchAt; // comments read as no switch
    QStringList missingLangs; // languages of the page with no dictionary
    QByteArray findings; // encoded; see Findings()
    std::vector<std::pair<QByteArray, QByteArray>> outputs; // output name, encoded pieces

    // The entry of a page just checked.
    CachedCheck(qint64 words, const std::vector<Finding>& findings,
        const std::vector<FindingPosition>& positions, std::vector<FindingPosition> noSwitchAt,
        QStringList missingLangs);
    CachedCheck() = default;
    // Without their contexts. False when they do not decode, or are not
    // `unknown` many.
    bool Findings(std::vector<Finding>* findings, std::vector<FindingPosition>* positions) const;
    // The pieces kept for the output of that name; none when there are none
    // or they do not decode (whether they are plausible is the output's to say).
    std::optional<PageOutput> Output(const QByteArray& name) const;
    void AddOutput(const QByteArray& name, const PageOutput& output);

    // As the cache file keeps an entry; none for bytes that do not decode.
    QByteArray Encode() const;
    static std::optional<CachedCheck> Decode(const QByteArray& bytes);
};

// The findings of earlier checks (--cache FILE), keyed by a hash of each
// page's bytes, and the verdicts of the words met then. The whole cache
// belongs to one fingerprint of everything else a finding depends on
// (dictionaries, custom words, options, the finder); a cache made under
// another fingerprint is not used. Each page's entry stays encoded until a
// worker asks for it, and the verdicts until a page must be checked, so that
// loading and saving cost little more than reading and writing the file, and
// decoding runs on the workers. Look-ups and stores may come from any thread
// once Load has returned.
class FindingsCache {
public:
    // A missing file is an empty cache; so is one of another fingerprint or
    // of an earlier format.
    // Refused, with the reason in `error`, is anything this program would not
    // have written and so may not replace: a symbolic link, one of `pages`
    // (the files being checked), and a file that does not load as a cache
    // (unreadable, of another kind, damaged).
    bool Load(const QString& path, const QByteArray& fingerprint, const QStringList& pages, QString* error);
    // The page's earlier check, which is also kept for the next one.
    std::optional<CachedCheck> Reuse(const QByteArray& pageHash);
    void Store(const QByteArray& pageHash, const CachedCheck& check);
    // The shared verdicts of this check: the earlier ones go into them at
    // the first GiveVerdicts(), and Save keeps what they hold. Set before
    // the workers start.
    void ShareVerdicts(SharedWordCache* verdicts);
    // Before a page is checked: the earlier verdicts into the shared ones,
    // once, while any other caller waits.
    void GiveVerdicts();
    // Writes the entries of this check only, so pages gone from the site
    // leave the cache; nothing when the file holds them already. What Load
    // refuses is refused here too, should it have appeared meanwhile. False
    // with the reason.
    bool Save(QString* error) const;

    static QByteArray HashOfPage(const QByteArray& bytes);

private:
    QString path_;
    QByteArray fingerprint_;
    QHash<QByteArray, QByteArray> earlier_; // page hash -> encoded check
    mutable std::mutex mutex_;
    QHash<QByteArray, QByteArray> now_;
    bool loaded_ = false; // the file was read and is of this fingerprint
    bool stored_ = false; // a page was checked and stored
    SharedWordCache* verdicts_ = nullptr;
    QByteArray earlierVerdicts_; // as SharedWordCache::Export() wrote them
    std::once_flag verdictsGiven_;
    std::atomic<bool> verdictsInShared_ { false };
};

} // namespace vs
