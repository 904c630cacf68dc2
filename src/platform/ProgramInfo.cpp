#include "ProgramInfo.h"

#include <cstdio>
#include <cstring>

bool AnswerInfoArguments(int argc, char** argv, const char* program, const char* usage) {
    if (argc < 2) return false;
    const char* a = argv[1];
    if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h")) {
        std::fputs(usage, stdout);
        return true;
    }
    if (!std::strcmp(a, "--version") || !std::strcmp(a, "-V")) {
        std::printf("%s %s\n", program, kMorvaneVersion);
        return true;
    }
    return false;
}
