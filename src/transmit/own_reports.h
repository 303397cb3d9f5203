// The information fields the station sends about itself: its position (plain,
// compressed or as a grid locator), its status, the beacon text left in the
// TNC, and the report of an object. Each is cut from a fixed-width record, so
// what the operator and the GPS put into the own records is what goes out.
// CompressPosition and FormatChoice are declared in transmit.h.
#pragma once

#include <string>

namespace tarvo {

struct State;

// The six-character Maidenhead locator ("FM19ma") of a position in degrees,
// north and west positive.
std::string MaidenheadLocator(double lat, double lonWest);

// What a position report of the own record comes to.
struct PositionReport {
  std::string info;         // the information field, trailing blanks removed
  bool stampless = false;   // the "=" form: columns 11-18 of the record become "@" + stamp
  int latitudeAt = 2;       // position of the latitude in info (9 timestamped, 2 otherwise)
};

// Builds the position report of an own record (80 columns). gpsInUse keeps
// the record's own time stamp; compressed and grid choose the form.
PositionReport BuildPositionReport(const std::string& ownRecord, const std::string& locator,
                                   bool gpsInUse, bool compressed, bool grid);

// Whether two position reports differ in more than their course/speed field:
// the seven characters after position and symbol are left out.
bool PositionChanged(const std::string& sent, const std::string& before, int latitudeAt);

// The status report of an own status record: ">" + the stamp of entry + the
// text, or with locatorForm ">" + locator + symbol + " " + the text. "" when
// the text reads NONE (any case) and the locator form is not asked for.
std::string BuildStatusReport(const std::string& statusRecord, const std::string& locator,
                              char symbol, bool locatorForm);

// The object report of an object's station record: ";" + name + live marker
// ("+" goes as "*") + the record from its time stamp on, trailing blanks off.
std::string BuildObjectReport(const std::string& record);

// The beacon text the TNC keeps sending when the program stops:
// "BT !" + position and symbol + "APRS QRT @" + the UTC stamp.
std::string BeaconTextCommand(const std::string& ownRecord, const std::string& zuluStamp);

// Position report: sends the own position now (kind 2), unless no position
// has been entered yet, and keeps the locator. The packet sent, "" when none.
PositionReport SendPositionReport(State& st);

// Status report: sends the own status now; forced (from XMT) leaves the
// TNC's beacon text alone. False when nothing was sent.
bool SendStatusReport(State& st, bool forced);

// Refreshes call, beacon text and path in the TNC's command mode, then back
// to converse mode. A TNC that does not show "cmd:" only gets a warning.
void RefreshBeaconText(State& st);

}  // namespace tarvo
