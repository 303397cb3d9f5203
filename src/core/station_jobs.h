// The few jobs of an upper room that a lower one must start: a table asking
// the operator, the status rows handing a query to the TNC, the map saving
// the track history, the set-up reopening the ports. The station installs
// them at start-up; until then each does nothing (a question answers "", an
// alarm test keeps the colour), so a room can be tried on its own.
#pragma once

#include <string>
#include <string_view>

namespace tarvo {

struct State;

struct StationJobs {
  // A notice in the top box (ui).
  void (*showNotice)(State&, const std::string& text, int colour) =
      [](State&, const std::string&, int) {};
  // The status rows written again, so a port fault shows at once (ui).
  void (*refreshStatusRows)(State&) = [](State&) {};
  // One key, upper-cased, after showing the question (ui).
  std::string (*askKey)(State&, const std::string& question) =
      [](State&, const std::string&) { return std::string(); };
  // The CW identifier sends a word (transmit).
  void (*sendMorse)(State&, const std::string& text) = [](State&, const std::string&) {};
  // A line to the TNC on channel kind (transmit).
  void (*sendToTnc)(State&, int kind, const std::string& text) =
      [](State&, int, const std::string&) {};
  // -1 when a GPS sets the own position (devices).
  int (*gpsSuppliesPosition)(State&) = [](State&) { return 0; };
  // Stores and plots workLine at currentStation (map).
  void (*commitStation)(State&) = [](State&) {};
  // The symbol of a slot drawn again where it stands, under the symbol
  // filter in force (map).
  void (*plotSlot)(State&, int slot) = [](State&, int) {};
  // Writes the track history buffer to its file and empties it (files).
  void (*saveTrackHistory)(State&) = [](State&) {};
  // Opens channel 1 and channel 2 from the settings (the station).
  void (*openPorts)(State&) = [](State&) {};
  // The weather alarm check of a record; returns the colour (features).
  int (*weatherAlarmTest)(State&, std::string_view record, int colour) =
      [](State&, std::string_view, int colour) { return colour; };
  // A station's radiogram on the form (features).
  void (*showRadiogram)(State&, const std::string& source, int slot) =
      [](State&, const std::string&, int) {};
  // The message window drawn again after the outgoing lines changed (decode).
  void (*drawMessageWindow)(State&) = [](State&) {};
  // A bulletin kept in the bulletin list: line with the addressee at
  // infoStart + 1 and the text at infoStart + 10 (decode).
  void (*storeBulletin)(State&, const std::string& line, int infoStart, const std::string& sender,
                        const std::string& addressee) =
      [](State&, const std::string&, int, const std::string&, const std::string&) {};
  // A text file of the "SYSTEM" folder shown page by page (features).
  void (*showSystemText)(State&, const std::string& name) = [](State&, const std::string&) {};
  // A backup line the remote station sent over the modem, applied to the
  // tables through st.modemReading; non-zero once its data has ended (files).
  int (*applyModemLine)(State&, const std::string& line) =
      [](State&, const std::string&) { return 0; };
  // A weather-service warning kept in the event ring (decode).
  void (*storeWarning)(State&, const std::string& line, int infoPosition,
                       const std::string& source, const std::string& addressee) =
      [](State&, const std::string&, int, const std::string&, const std::string&) {};
};

}  // namespace tarvo
