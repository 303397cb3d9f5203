// The one-line menus and entries of the command keys. dispatchKey
// takes a key and calls these; each asks through the prompt
// line and calls the subsystem that does the work.
#pragma once

#include <string>
#include <vector>

namespace tarvo {

struct State;

// Keys and pages the menus share.
bool OnMapPage(const State& st);   // the map is the page showing
bool OnReadPage(const State& st);  // the messages have been read (page name ends "READ")
// An extended key through the paging and zoom handling, then the extended
// key table (the MAPS menu hands its zoom answers here too).
void ExtendedKey(State& st, const std::string& key);
// Plots every station again over the map showing.
void ReplotStations(State& st);

// Menus by key.
void XmtMenu(State& st);         // X
void FileMenu(State& st);        // F
void InputMenu(State& st);       // I (the caller checks lockOption)
void OwnStatusEntry(State& st);  // INPUT, MY, Status
void OperationsMenu(State& st);  // O
void ControlsMenu(State& st);    // C without a hooked station
void ListMenu(State& st);        // L
void MapsMenu(State& st);        // M
void QuitCommand(State& st);     // Q

// Pages the keys open that belong to no other part.
void ShowEventPage(State& st);  // T: the event ring, oldest first
void ShowDxPage(State& st);     // LIST "DX" and "Resources"

// Hooked stations.
void HookedStationMenu(State& st, int slot);  // Enter on the positions page
void StatusHookedMenu(State& st, int slot);   // Enter on the status page
// The hooked menu's "Edit" (also Ins): position (the cursor's when it was
// moved off the station on the map), the record editor, commit.
void EditHookedPosition(State& st, int slot);

// The path entry: the TNC's unproto path read back, asked for, set and read
// back again (key U, OPERATIONS "E" and "U").
void PathEntry(State& st);

// The mile marker of the MAPS menu: a line across the map at a road's mile.
void MileMarker(State& st);
// The coordinate of a mile on a road from the lines of SYSTEM\MILEMARK.DAT
// (read up to the record "END"); the last record of the road that starts
// below the mile wins. False when none does. northSouth: the road runs
// north-south, so the coordinate is a latitude (else a longitude).
bool MileMarkerCoordinate(const std::vector<std::string>& lines, const std::string& road,
                          double mile, double& coordinate, bool& northSouth);

void dispatchKey(State& st);
// Erase outgoing: the first acknowledged or "LOG" line, else the line the
// operator names (key E, and the message entry with lastCommandKey "S").
void EraseOutgoing(State& st);

}  // namespace tarvo
