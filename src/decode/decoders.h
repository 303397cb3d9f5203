// The decoders the receive path dispatches to. Each reads the line and its
// working values from the state (rxLine, infoStart, sourceCall, destCall,
// currentStation, dataType) and fills workLine or the other tables.
#pragma once

#include <string>

namespace tarvo {

struct State;

// ---- Positions ----
// The position branch: "!", "=", "@", "/", "*", "-", "_" and leading text.
void DecodePosition(State& st);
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
  std::string statusText;
  std::string telemetryText;
  bool emergency = false;
};
// Rewrites st.rxLine (a Mic-E packet) into an ordinary position line.
MicEResult DecodeMicE(State& st, const std::string& dest6, const std::string& formName);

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

// ---- Messages and bulletins ----
void ReceiveMessage(State& st, const std::string& line, int infoStart, const std::string& sender);

}  // namespace tarvo
