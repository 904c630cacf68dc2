/*
 * Lets QtDBus carry GlobalShortcuts portal entries as (s, a{sv}) structures. It registers the
 * types and writes and reads id and then properties. PortalShortcutsFromVariant accepts either an
 * already converted list or a raw QDBusArgument of signature a(sa{sv}).
 */
#include "PortalShortcutList.h"

#include <QDBusMetaType>

namespace platform {

void RegisterPortalShortcutTypes() {
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<PortalShortcutList>();
}

PortalShortcutList PortalShortcutsFromVariant(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<PortalShortcutList>())
        return value.value<PortalShortcutList>();
    if (value.metaType() != QMetaType::fromType<QDBusArgument>()) return {};
    const QDBusArgument argument = value.value<QDBusArgument>();
    // Any other signature gives an empty list instead of a misread.
    if (argument.currentSignature() != QLatin1String("a(sa{sv})")) return {};
    PortalShortcutList list;
    argument >> list;
    return list;
}

// The field order must match operator>>.
QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut) {
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

} // namespace platform
