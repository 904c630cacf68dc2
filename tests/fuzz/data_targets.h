#pragma once
#include <cstddef>
#include <cstdint>

// The data files a user can edit by hand and the crawl's harvest of a page, fed arbitrary bytes:
// every input must end in entries, an error or nothing, never a crash, a sanitizer report or a
// stall. Used by the libFuzzer programs and by the replay test over saved inputs. The file
// targets write their input into a scratch folder of their own (FuzzScratchFolder) and read it
// back through the programs' readers.
int FuzzPictureList(const std::uint8_t* data, std::size_t size);      // piclist.dat
int FuzzTaskList(const std::uint8_t* data, std::size_t size);         // GTask.lis
int FuzzTaskStorage(const std::uint8_t* data, std::size_t size);      // a task's storage files
int FuzzIniStore(const std::uint8_t* data, std::size_t size);         // the INI store
int FuzzHarvest(const std::uint8_t* data, std::size_t size);          // a hostile document snapshot
int FuzzRepeatingNotices(const std::uint8_t* data, std::size_t size); // noticerepeat.dat
int FuzzHolidays(const std::uint8_t* data, std::size_t size);         // holidays.dat

// The scratch folder, created once per process under the system's temporary folder.
const char* FuzzScratchFolder();
