#pragma once

// The suite's version, as the About window shows it.
inline constexpr const char* kMorvaneVersion = "4.00";

// Answers "--help" (or "-h") and "--version" (or "-V") given as the first argument: prints the
// usage text or "<program> <version>" to standard output and returns true, touching neither
// the display nor any file. False for every other command line.
bool AnswerInfoArguments(int argc, char** argv, const char* program, const char* usage);
