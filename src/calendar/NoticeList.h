#pragma once
// Daily notices: short texts attached to days, kept in "noticelist.dat" beside the program, one
// notice a line: start, "[separator]", end, "[separator]", the text lines in comma-text form.
// Dates are written in the user's locale, so the file is read back on the same system.
// Repeating notices are kept in "noticerepeat.dat" beside it (RepeatFileText), so that
// "noticelist.dat" keeps the form every copy of the program reads.
#include "calendar/NoticeRecurrence.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace calendar {

struct DailyNotice {
    QDateTime Start; // first day (midnight for notices made by clicking a day)
    QDateTime End;   // last day
    QStringList Text;
    // A repeating notice repeats from its start day; its end is not used.
    NoticeRepeat Repeat = NoticeRepeat::Never;

    friend bool operator==(const DailyNotice&, const DailyNotice&) = default;
};

// Whether the notice is due on day: a one-off notice on its start day and its end day (not a day
// between), a repeating one on each occurrence.
bool NoticeFallsOn(const DailyNotice& notice, const QDate& day);

inline constexpr QStringView NoticeSeparator = u"[separator]";

// noticelist.dat in the program folder.
QString NoticeFilePath();
// noticerepeat.dat in the program folder.
QString RepeatFilePath();

// Comma text: the items joined by commas; an item holding a blank, a comma, a double quote or a
// control character is enclosed in double quotes with inner quotes doubled.
QString CommaText(const QStringList& items);
// The reverse: items separated by commas or blanks; quoted items may hold both.
QStringList ParseCommaText(QStringView text);

// The locale's short date format, its year widened to four digits so that a date read back is
// the date written.
QString ShortDateFormat(const QLocale& locale);
// The locale's long time format without a time zone.
QString LongTimeFormat(const QLocale& locale);
QString ShortDateText(const QDate& date, const QLocale& locale = QLocale());
// Short date, a blank and long time; the time is left out at exactly midnight.
QString DateTimeText(const QDateTime& value, const QLocale& locale = QLocale());
// Reads a date-time text of the locale (with or without its time); nothing when it does not
// parse.
std::optional<QDateTime> ParseDateTimeText(QStringView text, const QLocale& locale = QLocale());

// ParseDateTimeText for many texts of one locale: the formats are worked out once, and a text
// met again (the notices of one day share their date texts) is answered from memory.
class DateTimeTextParser {
public:
    explicit DateTimeTextParser(const QLocale& locale = QLocale());
    std::optional<QDateTime> Parse(QStringView text);

private:
    QLocale locale_;
    QString dateFormat_;
    QString dateTimeFormat_;
    QHash<QString, std::optional<QDateTime>> known_;
};

// The notices of the running program, in order of loading or creation.
class NoticeList {
public:
    QList<DailyNotice>& Items() { return items_; }
    const QList<DailyNotice>& Items() const { return items_; }

    struct LoadResult {
        bool read = true; // false when the file exists but could not be read
        QString error;
        QStringList unreadable; // lines whose dates did not parse
    };
    // LoadNotices: appends the notices of the file; a missing file holds none. A line whose
    // dates do not parse is skipped and kept as it is, to be written back by the next save.
    LoadResult Load(const QString& path, const QLocale& locale = QLocale());
    // Appends only the notice the wallpaper shows on day (NoticeForDay of the whole file),
    // reading the file no further than that notice's line; false when there is none, or the
    // file cannot be read.
    bool LoadNoticeForDay(const QString& path, const QDate& day, const QLocale& locale = QLocale());
    // Appends the one-off notices of the file whose start day or end day lies in [from, to].
    void LoadNoticesBetween(const QString& path, const QDate& from, const QDate& to,
                            const QLocale& locale = QLocale());

    // The repeating notices: appends those of the file (a missing file holds none). Lines that
    // do not read are kept as they are and written back by the next save.
    LoadResult LoadRepeating(const QString& path);
    // The repeating-notice file's text: a comment header, then one notice a line:
    // the repeat keyword (NoticeRepeat), a tab, the first day as YYYY-MM-DD, a tab and the text
    // lines in comma-text form; UTF-8, CR LF.
    QByteArray RepeatFileText() const;
    bool SaveRepeating(const QString& path, QString* error) const;

    // SaveNotices: the file text. Notices whose text is only blanks, and repeating notices, are
    // left out; the lines that could not be read follow unchanged.
    QByteArray FileText(const QLocale& locale = QLocale()) const;
    // Replaces the file as a whole; false with a message naming it when it cannot.
    bool Save(const QString& path, QString* error, const QLocale& locale = QLocale()) const;

    // AddNoticeForDay: a new empty notice from and to the day's midnight, unless a notice
    // already starts or ends at that instant. The index of the new notice, or -1.
    int AddNoticeForDay(const QDate& day);

    // Today's notice for the wallpaper: the first, in list order, whose start day or end day
    // (not a day between) is day and whose text is not blank.
    const DailyNotice* NoticeForDay(const QDate& day) const;
    // Every notice due on day (NoticeFallsOn) whose text is not blank, in list order.
    QList<const DailyNotice*> NoticesForDay(const QDate& day) const;
    // The notices due in the days after today up to `days` days ahead, nearest first.
    struct Upcoming {
        int inDays = 0;
        const DailyNotice* notice = nullptr;
    };
    QList<Upcoming> UpcomingNotices(const QDate& today, int days) const;

    const QStringList& UnreadableLines() const { return unreadable_; }

private:
    QList<DailyNotice> items_;
    QStringList unreadable_;
    QStringList unreadableRepeats_;
};

// Whether the notice's lines hold anything but blanks.
bool HasText(const DailyNotice& notice);

} // namespace calendar
