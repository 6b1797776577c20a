// Feeds arbitrary bytes to the settings store as a settings file and checks
// what the store promises:
//  - a file that is no settings file (binary, UTF-16) is never written;
//  - otherwise a written value reads back, from the same store and from a
//    fresh one, and keys it did not write read as before;
//  - writing back the value a key holds changes no other key (and that one
//    only where a line break in it becomes a blank).
#include "base/settings_store.h"

using vs::SettingsStore;

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Require(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "settings_fuzzer: %s\n", what);
    std::abort();
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A value stays on its own line: line breaks become blanks.
QString OneLine(QString value)
{
    return value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

struct Probe {
    const char* section;
    const char* key;
};

const Probe kProbes[] = {
    { "Settings", "Number of Projects" },
    { "Projects", "Project1" },
    { "Project:WEB", "Directory" },
    { "Veriscribe", "Custom dictionary" },
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/htmlquil.ini");
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            return 0;
    }
    // The value to write: the input's last bytes, whatever they hold.
    const QString value = QString::fromUtf8(bytes.right(12));

    SettingsStore store(path);
    QStringList before;
    for (const Probe& p : kProbes)
        before << store.ReadINI(p.section, p.key, QStringLiteral("\x01missing"));

    if (!store.ReportUnreadableFile()) {
        store.WriteINI(QStringLiteral("Fuzz"), QStringLiteral("Value"), value);
        Require(!store.lastWrite().ok, "an unreadable file was written");
        Require(ReadAll(path) == bytes, "an unreadable file changed");
        return 0;
    }

    // Writing back what a key holds keeps every other key.
    store.WriteINI(kProbes[0].section, kProbes[0].key, before[0]);
    store.WriteINI(QStringLiteral("Fuzz"), QStringLiteral("Value"), value);
    Require(store.lastWrite().ok, "write failed");
    Require(store.ReadINI(QStringLiteral("Fuzz"), QStringLiteral("Value"), QString()) == OneLine(value),
        "value does not read back");

    SettingsStore fresh(path);
    Require(fresh.ReadINI(QStringLiteral("Fuzz"), QStringLiteral("Value"), QString()) == OneLine(value),
        "value does not read back from the file");
    for (int i = 0; i < int(std::size(kProbes)); ++i) {
        const QString now = fresh.ReadINI(kProbes[i].section, kProbes[i].key, QStringLiteral("\x01missing"));
        // The key written back keeps its value, its line breaks made blanks.
        const QString expected = i == 0 ? OneLine(before[i]) : before[i];
        Require(now == expected || (i == 0 && before[i] == QStringLiteral("\x01missing")),
            "a key changed that should not have");
    }
    return 0;
}
