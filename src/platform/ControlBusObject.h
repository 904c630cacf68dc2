#pragma once
// The object that the session bus calls; only SessionBusControl.cpp uses it.
#include "ControlReply.h"

#include <QDBusContext>
#include <QObject>
#include <QVariantMap>

namespace platform {

class ControlBusObject : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.morvane.Wallpaper")
public:
    explicit ControlBusObject(ControlHandler handler, QObject* parent)
        : QObject(parent), handler_(std::move(handler)) {}

public slots:
    void Next() { Call(QStringLiteral("next")); }
    void Previous() { Call(QStringLiteral("previous")); }
    void First() { Call(QStringLiteral("first")); }
    void Last() { Call(QStringLiteral("last")); }
    void Pause() { Call(QStringLiteral("pause")); }
    void Resume() { Call(QStringLiteral("resume")); }
    void Show() { Call(QStringLiteral("show")); }
    QVariantMap Status() { return Call(QStringLiteral("status")); }

signals:
    // The wallpaper is now `picture`, at `index` of the list, counted from 1.
    void Changed(const QString& picture, int index);

private:
    QVariantMap Call(const QString& command);

    ControlHandler handler_;
};

} // namespace platform
