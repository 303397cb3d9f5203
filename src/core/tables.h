// Operations on the station, status, traffic and message tables.
#pragma once

#include <string>
#include <string_view>

namespace tarvo {

struct State;

// Pads a call sign to the 9-character key.
std::string call9(const std::string& call);

// The own call (slot 0's call column), trailing blanks removed.
std::string ownCallOf(const State& st);

// Sets currentStation to the first slot 0..stationCount whose columns 1-9
// equal call9, or -1. Slot 0 is the own station.
void findStation(State& st, std::string_view call9);
// The first slot first..stationCount holding call9, or 0 (-1 when first is 0).
int stationSlotOf(const State& st, std::string_view call9, int first);
// Appends a new station record (evicting the oldest when full); leaves
// currentStation on it.
void addStation(State& st, const std::string& call9);
// Removes one record from all five arrays; 999 removes the oldest. An own
// object asks whether to kill it on the air instead.
void removeStation(State& st, int slot);
// Copies one station slot (all five arrays) onto another.
void copyStationSlot(State& st, int from, int to);
void findStatus(State& st, std::string_view call9);
// The first status slot 0..statusCount holding call9, or -1; currentStatus
// stays as it is.
int statusSlotOf(const State& st, std::string_view call9);
void addStatus(State& st, const std::string& call9);
void appendTraffic(State& st, const std::string& line);
void removeIncoming(State& st, int slot);
void removeOutgoing(State& st, int slot);
void clearAll(State& st);
// What is wrong with the tables: a count beyond its capacity, a record of
// the wrong width, a text longer than any line the station takes, or a
// control byte in a text kept from the air. "" when all is in shape. The
// fuzz target, the soak and the tests check it after every line.
std::string TablesOutOfShape(const State& st);
// Hours from UTC to the station's local time: the configured zone, one more
// while daylight saving is on.
double localZoneHours(const State& st);
// Hours from UTC to the time the station clock shows: 0 when the operator
// keeps the clock on UTC ("z" after the clock), else localZoneHours.
double clockZoneHours(const State& st);
// Hands clockZoneHours to the clock service, then refreshes localStamp (the
// station clock) and zuluStamp (true UTC) from it; they are built again only
// when the clock's minute or the zone has changed since (or something else
// wrote them).
void refreshStamps(State& st);

}  // namespace tarvo
