#pragma once

#include <QCoreApplication>
#include <QStringList>
#include <QtTest>

// A guiless test main that accepts the "-platform offscreen" every test is
// started with (QTest alone refuses options it does not know).
#define VS_CORE_TEST_MAIN(TestClass)                                                                         \
    int main(int argc, char* argv[])                                                                         \
    {                                                                                                        \
        QCoreApplication app(argc, argv);                                                                    \
        QStringList args = app.arguments();                                                                  \
        const qsizetype at = args.indexOf(QStringLiteral("-platform"));                                      \
        if (at > 0)                                                                                          \
            args.remove(at, std::min<qsizetype>(2, args.size() - at));                                       \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, args);                                                                    \
    }
