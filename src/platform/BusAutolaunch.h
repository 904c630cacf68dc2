#pragma once

namespace platform {

// A D-Bus client that finds no session bus named in the environment (DBUS_SESSION_BUS_ADDRESS)
// nor in the user's runtime folder starts one through the X server ("autolaunch"). Qt's
// accessibility bridge does so the first time a label's text is set, waiting on the program's
// main thread: that start can wait for good, and it leaves behind a bus that nothing else uses.
//
// Called before the application object exists. When neither place names a bus, the environment
// is given the bus address of the runtime folder, where a session bus started later is found
// too, so that every client of this process and of the programs it starts learns at once that
// there is none. Returns true when it set the address.
bool AvoidSessionBusAutolaunch();

} // namespace platform
