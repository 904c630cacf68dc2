/*
 * Counts the process as root when either its real or its effective user ID is 0.
 */
#include "platform/ProcessUser.h"

#include <unistd.h>

namespace platform {

bool RunsAsRoot() {
    return ::getuid() == 0 || ::geteuid() == 0;
}

} // namespace platform
