#pragma once
#include "grabber/WebBrowser.h"

#include <memory>

// The downloader's windows and its embedded browser, with the browser engine they link, live in
// a module of their own that the program loads only when a run needs one of them: a
// command-line crawl whose pages need no browser never loads the engine.

// What the module exports.
extern "C" {
// Runs the windows until the user quits; the program's exit status.
int MorvaneDownloaderWindows(int argc, char** argv);
// A new embedded browser, owned by the caller; an application object must exist.
grabber::WebBrowser* MorvaneNewEmbeddedBrowser();
}

// The program's side: loads the module (beside the program in a build tree or a portable copy,
// else from the installed library folder) and calls into it. Both throw std::runtime_error with
// the reason when the module cannot be loaded.
int RunDownloaderWindows(int argc, char** argv);
std::unique_ptr<grabber::WebBrowser> NewEmbeddedBrowser();
