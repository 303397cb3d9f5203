// NMEA 0183 pieces shared by the GPS intake, the NMEA output and their tests.
#pragma once

#include <string>
#include <vector>

namespace tarvo {

struct State;

// The comma-separated fields of a sentence after its identity: from the
// comma after column start to the "*" of the checksum or the end of line.
std::vector<std::string> NmeaFields(const std::string& line, int start);
// The two upper-case hexadecimal digits of the NMEA checksum of a body (the
// text between "$" and "*").
std::string NmeaChecksum(const std::string& body);
// False only when the sentence carries "*hh" and hh is not its checksum; a
// sentence without one passes.
bool NmeaChecksumAgrees(const std::string& line);
// Sets the station clock to the PC hour with the minutes and seconds of a
// GPS time "hhmmss", as an offset of the station's own clock.
void LockClockToGps(State& st, const std::string& gpsTime);
// Commits a record at a slot through the station's one commit, leaving the
// working record and slot as they were.
void CommitRecordAt(State& st, const std::string& record, int slot);
// Writes "$" + body + "*" + checksum + CR LF to channel; nothing for 0.
void WriteNmeaSentence(State& st, const std::string& body, int channel);

}  // namespace tarvo
