#pragma once

#include <QCoreApplication>
#include <QTest>
#include <vector>

// QTEST_GUILESS_MAIN, but a "-platform NAME" on the command line (CTest
// passes it to every test) is dropped instead of refused: a core test has
// no platform to choose.
#define VERISCRIBE_GUILESS_MAIN(TestObject)                                                                  \
    int main(int argc, char* argv[])                                                                         \
    {                                                                                                        \
        std::vector<char*> args;                                                                             \
        for (int i = 0; i < argc; ++i) {                                                                     \
            if (QByteArray(argv[i]) == "-platform" && i + 1 < argc) {                                        \
                ++i;                                                                                         \
                continue;                                                                                    \
            }                                                                                                \
            args.push_back(argv[i]);                                                                         \
        }                                                                                                    \
        int count = int(args.size());                                                                        \
        QCoreApplication app(count, args.data());                                                            \
        TestObject test;                                                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&test, count, args.data());                                                      \
    }
