// Runs the run fuzzer's check over every seed file, so that the fuzz target
// is compiled and its seeds pass in every test run.
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdio>
#include <string>

// Defined in another source file that is linked in. It returns false when the check does not pass
// and puts the reason in failure.
bool RunFuzzOne(const std::uint8_t* data, std::size_t size, std::string* failure);

// Exits with 0 when every seed passes, 1 when one fails or none are found, 2 on wrong usage and 77
// for a skipped run.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SEED_DIRECTORY\n", argv[0]);
        return 2;
    }
    const QDir seeds(QString::fromLocal8Bit(argv[1]));
    const QStringList names = seeds.entryList(QDir::Files, QDir::Name);
    // Without this, a wrong or empty directory would count 0 failures and pass.
    if (names.isEmpty()) {
        std::fprintf(stderr, "no seeds in %s\n", argv[1]);
        return 1;
    }
    int failed = 0;
    for (const QString& name : names) {
        QFile file(seeds.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: cannot be read\n", qPrintable(name));
            ++failed;
            continue;
        }
        const QByteArray bytes = file.readAll();
        std::string failure;
        if (!RunFuzzOne(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()),
                &failure)) {
            // rfind from position 0 matches only at the start of the text. This message ends the
            // run with 77, the usual exit code for a skipped test.
            if (failure.rfind("the American dictionary", 0) == 0) {
                std::printf("skipped: %s\n", failure.c_str());
                return 77;
            }
            std::fprintf(stderr, "%s: %s\n", qPrintable(name), failure.c_str());
            ++failed;
        }
    }
    std::printf("%lld seeds, %d failed\n", static_cast<long long>(names.size()), failed);
    return failed == 0 ? 0 : 1;
}
