// The decoders the receive path dispatches to. Each reads the line and its
// working values from the state (rxLine, infoStart, sourceCall, destCall,
// currentStation, dataType) and fills workLine or the other tables.
#pragma once

#include <string>
#include <string_view>

namespace tarvo {

struct State;

// ---- Positions ----
// The form of a position report, judged by its data type and the layout of
// the characters at their places alone, before any text rule looks at it:
// a plain latitude and longitude that read as a place on the globe, or a
// compressed position behind a table character the format allows.
enum class ReportLayout { None, Plain, Compressed };
ReportLayout PositionReportLayout(std::string_view line, int infoStart);
// The position branch: "!", "=", "@", "/", "*", "-", "_" and leading text.
void DecodePosition(State& st);
// The same with the PositionReportLayout of st.rx.line already known.
void DecodePosition(State& st, ReportLayout layout);
// Rewrites a compressed position in place into the uncompressed form.
void DecodeCompressed(State& st, char table, std::string& line, int stampEnd);
// The 18-character position text of a grid locator, or "".
std::string DecodeGridSquare(State& st, const std::string& line, int infoStart,
                             const std::string& sourceCall);
// Places a station without a position near the own station; true when placed.
bool PlaceInVicinity(State& st, const std::string& line, int sourceEnd);
// Whether a new position is worth a track-history entry.
bool MovedTest(State& st, const std::string& newRecord);

// ---- Mic-E ----
struct MicEResult {
  std::string_view statusText;  // views st.rx.micEText: read it before the next line
  std::string telemetryText;
  bool emergency = false;
};
// Rewrites st.rx.line (a Mic-E packet) into an ordinary position line.
MicEResult DecodeMicE(State& st, std::string_view dest6, std::string_view formName);

// ---- Status, queries and the other types ----
void StoreStatus(State& st);
void AnswerQuery(State& st, const std::string& line, int infoStart, const std::string& querier,
                 bool delayed);
void AnswerWeatherQuery(State& st);
void NetMinimize(State& st);
void AnswerCq(State& st);
void ReceiveDxSpot(State& st);
void DecodeRawWeather(State& st, int slot);  // "!!", "$ULT", "#", "*" station data
void AnswerTrigger(State& st);
// Telemetry lines "T#" reach the status table through StoreStatus.
// With cwEnabled: shows the newest traffic-log line at the foot of the map
// and sounds "de " + its call and text in Morse.
void CwReadout(State& st);
// Adds one to the queries of this hour (stationHourly slot 206).
void CountQuery(State& st);

// ---- Messages and bulletins ----
// infoStart is the position before the addressee (the addressee is info
// 1-9 and its closing ":" info 10).
void ReceiveMessage(State& st, const std::string& line, int infoStart, const std::string& sender);
// Keeps a message line in the incoming list (or counts it as a duplicate)
// and sets ackText to the acknowledgement (":ack" or ":rej" + number).
void StoreIncoming(State& st, const std::string& line, const std::string& messageLine,
                   std::string& ackText, const std::string& number, const std::string& replyAck,
                   const std::string& sender);
// A bulletin (addressee "BLN" + identifier, or a group bulletin), kept sorted
// with one record per sender and identifier.
// Stores a weather-service warning or watch in the event ring.
void StoreWarning(State& st, const std::string& line, int infoPosition, const std::string& source,
                  const std::string& addressee);
void ReceiveBulletin(State& st, const std::string& line, int infoStart, const std::string& sender,
                     const std::string& addressee);

// Draws the telemetry page; newPage opens its frame first (screenMode "TLM").
void ShowTelemetry(State& st, bool newPage);
// The outgoing and incoming message lines at the foot of the screen.
void DrawMessageWindow(State& st);
// XMT "Query": asks what to query and leaves it as the pending query.
void QueryMenu(State& st);
// Asks for the net-minimize check value shared with net control.
void AskNetMinimizeKey(State& st);
// XMT and INPUT "Resource": the operator's own resource line.
void SendResourceLine(State& st);
void ShowMessagesPage(State& st);   // the read page (keys R, K, E)
void ShowTrafficLog(State& st);     // LIST "Log"

}  // namespace tarvo
