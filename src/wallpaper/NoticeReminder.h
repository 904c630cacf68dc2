#pragma once
// Tells the desktop the day's notices once a day: at the first start of a day (the log-in) and
// when the day changes while the program runs. The day last told is kept in settings.ini, so
// that further starts on the same day (quick starts) stay silent.
#include "calendar/NoticeList.h"
#include "platform/DesktopNotifier.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

// A notification of the notices due on day and of those in the days ahead; nothing when there
// is none.
struct NoticeNotification {
    QString summary;
    QString body;
};
std::optional<NoticeNotification> NotificationForDay(const calendar::NoticeList& notices,
                                                     const QDate& day, int upcomingDays);

class NoticeReminder : public QObject {
    Q_OBJECT
public:
    // notices gives the running program's notices, or null to read them from their files.
    NoticeReminder(platform::DesktopNotifier& notifier,
                   std::function<const calendar::NoticeList*()> notices = {},
                   std::function<QDate()> today = &QDate::currentDate, QObject* parent = nullptr);

    // Sends today's notification unless it was sent today or notifications are off (both read
    // from settings.ini); true when one was sent.
    bool RemindIfDue();
    // RemindIfDue now, and again whenever the day has changed (looked at every minute).
    void Start();

private:
    platform::DesktopNotifier& notifier_;
    std::function<const calendar::NoticeList*()> notices_;
    std::function<QDate()> today_;
    QTimer dayTimer_;
    QDate checked_;
};
