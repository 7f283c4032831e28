// Change propagation between workstations that share the database file: the mark of the
// highest change-log row this workstation has seen, and the polling round of the 3-second timer.
#pragma once

namespace lumora {

extern long long myID;

// myID = the highest key of tblChanged (unchanged when the log is empty).
void MyIDLaden();

// One polling round; called by the main window's timer in network operation.
void UpdatesLaden();

} // namespace lumora
