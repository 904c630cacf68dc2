#pragma once

// The suite's version, as the About window shows it.
inline constexpr const char* kMorvaneVersion = "4.00";

// The translation context of the programs' usage texts: mark them
// QT_TRANSLATE_NOOP("Usage", "...").
inline constexpr const char* kUsageContext = "Usage";

// Answers "--help" (or "-h") and "--version" (or "-V") given as the first argument: prints the
// usage text, in the session's language from the translation named translation (the program
// when null), or "<program> <version>" to standard output and returns true, touching neither
// the display nor any file but the translation. False for every other command line.
bool AnswerInfoArguments(int argc, char** argv, const char* program, const char* usage,
                         const char* translation = nullptr);
