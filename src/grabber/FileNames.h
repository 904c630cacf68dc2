#pragma once
#include <QSet>
#include <QString>

// Helpers that turn web addresses into the names the grabber needs. They do no URL decoding and
// no validation; positions are of the first occurrence unless "last" is said, comparisons exact.
namespace grabber {

// The last two dot-separated labels of the address's host (with any port), or everything after
// the first "@" for an address that has one.
QString DomainOf(const QString& address);

// The name of a Quick task for an address: its domain (DomainOf) for a host name, the whole
// host for a numeric address, where the last two labels would name nothing; a port follows
// after "-", as does every ":" of an IPv6 address. Addresses that are not web addresses keep
// DomainOf.
QString QuickTaskName(const QString& address);

// Host and path without a trailing file name and without a trailing "/". A last segment that
// holds a "." counts as a file name, a query like "page.php?x=1" included.
QString DirectoryOf(const QString& address);

// The text after the last "/" (empty when it ends with "/"), else after the last "\", else
// "Unknown".
QString LastSegment(const QString& address);

// The address with : / . ? \ & % ' * " < > | each replaced by "-", cut to its last 40
// characters, followed by ".jpg".
QString FileNameFromUrl(const QString& address);

// "(n)" + name for the smallest n from 1 such that folder/"(n)name" is no existing file,
// respectively no existing folder. Past 999 numbering goes on, so a caller always gets a name
// that collides with nothing; an empty result means no free name up to kMaxUniqueNumber.
inline constexpr int kMaxUniqueNumber = 99999;
// The file form also avoids the paths in alsoTaken (files about to be written). When onDisk is
// given, it stands for what the folder holds and the file system is not asked.
QString UniqueFileName(const QString& folder, const QString& name,
                       const QSet<QString>& alsoTaken = {}, const QSet<QString>* onDisk = nullptr);
QString UniqueFolderName(const QString& folder, const QString& name);

// Makes text usable as one file or folder name inside a folder: "/", "\", ":" and control
// characters become "-", leading and trailing spaces and dots go (so ".." and "." cannot name a
// parent), and the result is cut to 200 characters. Returns fallback when nothing is left.
QString SafeName(const QString& text, const QString& fallback);

// True when name is one plain path component that SafeName would keep unchanged.
bool IsSafeName(const QString& name);

} // namespace grabber
