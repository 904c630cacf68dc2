<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>Usage</name>
    <message>
        <source>Usage: downloader [--quick-start URL | --resume NAME | --gallery PICTURES OUT]
The picture grabber: crawls web pages level by level and downloads their pictures.
Without arguments it opens its window.

  --quick-start URL  run Quick Start on URL without windows: a new task that walks the
                     site of URL up to nine levels deep
  --resume NAME      go on with the stored task NAME (its name or its storage folder)
  --gallery PICTURES OUT
                     write the HTML thumbnail gallery of the folder PICTURES into OUT and
                     print the path of its first page
  -h, --help         print this help and exit
  -V, --version      print the version and exit

The first two print a line per page walked and per picture saved, and a summary line at
the end; the exit status is 0 when the task completed (or the gallery was written), 1 on
a fatal error such as a start page that cannot be loaded (the reason goes to standard
error).
GTask.lis and the task folders live in the program folder ($MORVANE_HOME, else the
program&apos;s own folder in a build tree or a portable copy, else $XDG_DATA_HOME/morvane);
pictures go to a folder per task under the download folder (Options; &quot;pictures&quot; in the
program folder unless set).
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
