#pragma once
#include "grabber/OnDemandBrowser.h"

#include <optional>

namespace grabber {

// The downloader run by scripts: "--quick-start URL" runs Quick Start on URL exactly as the
// button would (same task record, task list, storage and folders); "--resume NAME" resumes the
// stored task called NAME. One line per page walked and per picture saved goes to standard
// output; the run ends when the task has completed (0) or on a fatal error (non-zero, with the
// reason on standard error). Without a display it uses the offscreen platform.
//
// Pages that need the embedded browser get the one makeBrowser makes, on the first such page.
//
// Returns nullopt when the arguments ask for neither, so that the caller starts the windows.
// Must be called before any application object exists.
std::optional<int> RunFromCommandLine(int argc, char** argv, OnDemandBrowser::Make makeBrowser);

} // namespace grabber
