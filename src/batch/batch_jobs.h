#pragma once

#include <QString>
#include <QStringList>

namespace vs {

class BatchReport;
class DictionaryPool;
class FindingsCache;
class PageLanguages;
class SharedWordCache;
struct FinderMaker;
struct FinderOptions;

// Checks the files on `jobs` worker threads, each with its own spelling
// control and its own finder from `maker`, the controls sharing `verdicts`
// and looking words up in `dictionaries` (and, for text in another
// language, in what `languages` gives, when not null), and hands them to the report in
// the order of `files` whatever finishes first. A file that cannot
// be read or is no page is reported on standard error as it comes. With a
// cache, pages checked before are taken from it and the others go into it. While
// standard error is a terminal, a progress line stands there.
// False when a worker's dictionaries could not be loaded (`error` says why).
bool CheckFiles(const QStringList& files, const QStringList& shown, DictionaryPool& dictionaries,
    SharedWordCache& verdicts, PageLanguages* languages, const FinderMaker& maker,
    const FinderOptions& options, FindingsCache* cache, int jobs, BatchReport& report, QString* error);

// A line on standard error, written whole.
void WriteStandardError(const QString& line);
// "veriscribe: " and the message.
void Complain(const QString& message);

} // namespace vs
