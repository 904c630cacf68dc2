// The downloader: its command-line runs here; its windows and embedded browser in the module
// it loads when they are needed.
#include "grabber/CommandLineRun.h"
#include "grabber_ui/GalleryCommand.h"
#include "grabber_ui/WindowsModule.h"
#include "platform/ProgramInfo.h"

#include <QtGlobal>

#include <cstdio>
#include <exception>

namespace {
// The macro only marks the text for translation under the "Usage" context; the array holds the
// English literal.
const char kUsage[] = QT_TRANSLATE_NOOP(
    "Usage",
    "Usage: downloader [--quick-start URL | --resume NAME | --gallery PICTURES OUT]\n"
    "The picture grabber: crawls web pages level by level and downloads their pictures.\n"
    "Without arguments it opens its window.\n"
    "\n"
    "  --quick-start URL  run Quick Start on URL without windows: a new task that walks the\n"
    "                     site of URL up to nine levels deep\n"
    "  --resume NAME      go on with the stored task NAME (its name or its storage folder)\n"
    "  --gallery PICTURES OUT\n"
    "                     write the HTML thumbnail gallery of the folder PICTURES into OUT and\n"
    "                     print the path of its first page\n"
    "  -h, --help         print this help and exit\n"
    "  -V, --version      print the version and exit\n"
    "\n"
    "The first two print a line per page walked and per picture saved, and a summary line at\n"
    "the end; the exit status is 0 when the task completed (or the gallery was written), 1 on\n"
    "a fatal error such as a start page that cannot be loaded (the reason goes to standard\n"
    "error).\n"
    "GTask.lis and the task folders live in the program folder ($MORVANE_HOME, else the\n"
    "program's own folder in a build tree or a portable copy, else $XDG_DATA_HOME/morvane);\n"
    "pictures go to a folder per task under the download folder (Options; \"pictures\" in the\n"
    "program folder unless set).\n");
} // namespace

int main(int argc, char** argv) {
    // Help and version requests are answered before any run or module loading and end with status
    // 0.
    if (AnswerInfoArguments(argc, argv, "downloader", kUsage)) return 0;
    try {
        // Each runner gives an exit code only when the arguments are its own, and nothing
        // otherwise. NewEmbeddedBrowser is passed uncalled, so the module is loaded here only if
        // the run calls it.
        if (const auto code = grabber::RunFromCommandLine(argc, argv, NewEmbeddedBrowser))
            return *code;
        if (const auto code = RunGalleryFromCommandLine(argc, argv)) return *code;
        // Only when neither command-line form took the arguments are the windows run.
        return RunDownloaderWindows(argc, argv);
    } catch (const std::exception& e) {
        // Every std::exception ends here, including the module's load and symbol failures, as one
        // line prefixed with the program name on standard error and status 1.
        std::fprintf(stderr, "downloader: %s\n", e.what());
        return 1;
    }
}
