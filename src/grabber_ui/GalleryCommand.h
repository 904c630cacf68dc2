#pragma once
#include <optional>

// "downloader --gallery PICTURES OUT": lists the folder PICTURES as the thumbnail view would and
// writes its gallery into OUT without windows, printing the first page's path. Returns nullopt
// when the arguments ask for something else, else the exit code: 0, 1 with the reason on the
// error output, 2 for a wrong use.
std::optional<int> RunGalleryFromCommandLine(int argc, char** argv);
