#pragma once
#include <QDBusArgument>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

namespace platform {

// One shortcut as the GlobalShortcuts portal passes it: (s id, a{sv} properties).
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};
using PortalShortcutList = QList<PortalShortcut>;

// Makes PortalShortcut and PortalShortcutList known to QtDBus; safe to call more than once.
void RegisterPortalShortcutTypes();

// The list held by a portal answer's value (a D-Bus argument of type a(sa{sv})); empty when the
// value is not such a list.
PortalShortcutList PortalShortcutsFromVariant(const QVariant& value);

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut);
const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut);

} // namespace platform

Q_DECLARE_METATYPE(platform::PortalShortcut)
