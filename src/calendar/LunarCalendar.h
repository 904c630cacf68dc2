#pragma once
// Chinese lunisolar calendar arithmetic over constant tables: conversion between Gregorian and
// lunar dates (lunar years 1900 ... 2100), month and year lengths, the 24 solar terms, the
// Chinese names of lunar days and months and the n-th-weekday rule. Every function is pure.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

namespace calendar {

// A lunar date. Year is numbered like the Gregorian year in which the lunar year begins; IsLeap
// marks the leap month that follows month Month.
struct LunarDate {
    int32_t Year = 0;
    int32_t Month = 0; // 1 ... 12
    int32_t Day = 0;   // 1 ... 30
    bool IsLeap = false;

    friend bool operator==(const LunarDate&, const LunarDate&) = default;
};

inline constexpr int FirstTableYear = 1900;
inline constexpr int LastTableYear = 2100;

// One word per lunar year 1900 ... 2100: bits 15 ... 4 give the lengths of months 1 ... 12
// (set = 30 days), bits 3 ... 0 the month a leap month follows (0 or 15 = none); 15 in the
// following year's word makes that leap month 30 days long.
extern const std::array<uint16_t, LastTableYear - FirstTableYear + 1> LunarYearTable;

// Minute offsets of the 24 solar terms within a tropical year, term 0 ("小寒") first.
extern const std::array<int32_t, 24> SolarTermMinutes;

// The term names; terms 2m-2 and 2m-1 fall in Gregorian month m.
extern const std::array<QStringView, 24> SolarTermNames;

// The leap month of a lunar year (0 when there is none). The table functions take the years
// 1900 ... 2100; any other year reads as a year of twelve 29-day months without a leap month.
int LeapMonth(int lunarYear);
// 0 when the year has no leap month, else 29 or 30.
int LeapMonthDays(int lunarYear);
// Length of regular month 1 ... 12 (months below 2 read as month 1, above 12 as 29 days).
int LunarMonthDays(int lunarYear, int month);
// Days of the lunar year including its leap month: 353 ... 385 for every year of the table.
int LunarYearDays(int lunarYear);

// The lunar date of a Gregorian day; no result outside the Gregorian years 1901 ... 2100.
std::optional<LunarDate> SolarToLunar(const QDate& date);

// True for a lunar date of the years 1901 ... 2099 whose month (or leap month) exists and holds
// the day.
bool IsValidLunarDate(const LunarDate& date);

// The Gregorian day of a lunar date; InvalidSolarDate() when IsValidLunarDate fails.
QDate LunarToSolar(const LunarDate& date);
inline QDate InvalidSolarDate() {
    return QDate(1, 1, 1);
}

// The instant (UTC, millisecond precision) of solar term 0 ... 23 in a Gregorian year.
QDateTime SolarTermTime(int year, int term);
// The calendar day of that instant, the only part the month model uses.
QDate SolarTermDate(int year, int term);

// Days of a Gregorian month 1 ... 12 (0 for any other month).
int SolarMonthDays(int year, int month);

// "初一" ... "三十" by Day; empty for a day outside 1 ... 30.
QString LunarDayName(const LunarDate& date);
// "一月" ... "十二月", with "闰" in front for a leap month.
QString LunarMonthName(const LunarDate& date);

// The stem-branch name of a lunar year, "丙午年" for 2026, and its animal, "马".
QString LunarYearName(int lunarYear);
QString LunarYearAnimal(int lunarYear);

// The day of a Gregorian month picked by a two-digit code NW: the N-th weekday W (0 = Sunday)
// counted from the start for N 1 ... 4, the (N-4)-th from the end for N 5 or more. When the
// month has no such day: days + 1 for a forward count, 0 for a backward one.
int WeekdayFestivalDay(int year, int month, QStringView code);

} // namespace calendar
