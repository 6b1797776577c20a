#pragma once

#include <cstdio>
#include <cstring>
#include <initializer_list>

// False, after a line naming the argument and the usage, when an argument
// is none of `words` and no value of one of `withValue`: a mistyped mode
// must not pass for a run of every figure.
inline bool ArgumentsKnown(int argc, char** argv, std::initializer_list<const char*> words,
    std::initializer_list<const char*> withValue, const char* usage)
{
    const auto among = [](const char* arg, std::initializer_list<const char*> list) {
        for (const char* item : list) {
            if (std::strcmp(arg, item) == 0)
                return true;
        }
        return false;
    };
    for (int i = 1; i < argc; ++i) {
        if (among(argv[i], withValue) && i + 1 < argc) {
            ++i;
            continue;
        }
        if (!among(argv[i], words)) {
            std::fprintf(stderr, "unknown argument '%s'\nusage: %s\n", argv[i], usage);
            return false;
        }
    }
    return true;
}
