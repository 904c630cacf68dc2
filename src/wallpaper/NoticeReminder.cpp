/*
 * Builds the day's notice text and sends it through the desktop notifier at most once a day, using
 * a day stamp kept in the settings file. A one-minute timer runs the check again when the date
 * from today_ differs from the date last checked.
 */
#include "NoticeReminder.h"

#include "Settings.h"
#include "calendar/NoticeOverlay.h"
#include "platform/IniFile.h"

#include <QCoreApplication>

namespace {

const QString kNotifiedDay = QStringLiteral("NoticeNotifiedDay");

} // namespace

std::optional<NoticeNotification> NotificationForDay(const calendar::NoticeList& notices,
                                                     const QDate& day, int upcomingDays) {
    // NoticeBoxLines gives the lines for notices due on day and in the upcomingDays after it; with
    // no lines there is no notification and nothing is sent.
    const QStringList lines = calendar::NoticeBoxLines(notices, day, upcomingDays);
    if (lines.isEmpty()) return std::nullopt;
    return NoticeNotification{QCoreApplication::translate("NoticeReminder", "Notices for %1")
                                  .arg(calendar::ShortDateText(day)),
                              lines.join(u'\n')};
}

NoticeReminder::NoticeReminder(platform::DesktopNotifier& notifier,
                               std::function<const calendar::NoticeList*()> notices,
                               std::function<QDate()> today, QObject* parent)
    : QObject(parent), notifier_(notifier), notices_(std::move(notices)), today_(std::move(today)) {
    dayTimer_.setInterval(60 * 1000);
    connect(&dayTimer_, &QTimer::timeout, this, [this] {
        // checked_ is set by each RemindIfDue, so the ticks within one day do nothing and only the
        // first tick after the date changes runs the check again.
        if (today_() != checked_) RemindIfDue();
    });
}

bool NoticeReminder::RemindIfDue() {
    const QDate today = today_();
    checked_ = today;
    Settings settings;
    platform::IniFile ini(SettingsFilePath());
    ReadSettings(settings, ini);
    if (settings.NoticeNotify != 1) return false;
    // The stamp is compared as ISO date text, the same form the write below stores, so a start
    // later on the same day stops here.
    if (ini.ReadString(SettingsSection::Notice, kNotifiedDay, QString()) ==
        today.toString(Qt::ISODate))
        return false;
    calendar::NoticeList read;
    // With no source, or one that returns null, the notices are read from their files for today
    // through today plus NoticeUpcomingDays, a negative count counting as 0; a count of 3, for
    // example, reads four days.
    const calendar::NoticeList* notices = notices_ ? notices_() : nullptr;
    if (!notices) {
        read.LoadNoticesBetween(calendar::NoticeFilePath(), today,
                                today.addDays(std::max(0, settings.NoticeUpcomingDays)));
        read.LoadRepeating(calendar::RepeatFilePath());
        notices = &read;
    }
    const auto notification = NotificationForDay(*notices, today, settings.NoticeUpcomingDays);
    // Notify is called only when there is a notification, so a day with nothing due returns false
    // without asking the notifier.
    const bool sent = notification && notifier_.Notify(notification->summary, notification->body);
    try {
        // Kept also when nothing was due or no service answered: the day is not tried again.
        ini.WriteString(SettingsSection::Notice, kNotifiedDay, today.toString(Qt::ISODate));
    } catch (const std::exception&) {
    }
    return sent;
}

void NoticeReminder::Start() {
    RemindIfDue();
    dayTimer_.start();
}
