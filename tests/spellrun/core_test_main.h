#pragma once

#include <QCoreApplication>
#include <QTest>
#include <cstring>
#include <vector>

// QTEST_GUILESS_MAIN for a core test that CTest starts with "-platform
// offscreen": a QCoreApplication does not take that option and QTest would
// refuse it, so it is dropped before the test runs.
#define VS_CORE_TEST_MAIN(TestObject)                                                                        \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        std::vector<char*> args;                                                                             \
        for (int i = 0; i < argc; ++i) {                                                                     \
            if (std::strcmp(argv[i], "-platform") == 0 && i + 1 < argc) {                                    \
                ++i;                                                                                         \
                continue;                                                                                    \
            }                                                                                                \
            args.push_back(argv[i]);                                                                         \
        }                                                                                                    \
        int count = int(args.size());                                                                        \
        QCoreApplication app(count, args.data());                                                            \
        TestObject test;                                                                                     \
        return QTest::qExec(&test, count, args.data());                                                      \
    }
