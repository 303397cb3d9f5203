// Status texts, queries, DX spots and raw weather packets.
#include "core/state.h"
#include "decode/decoders.h"

namespace tarvo {

void StoreStatus(State&) {}
void AnswerQuery(State&, const std::string&, int, const std::string&, bool) {}
void AnswerWeatherQuery(State&) {}
void NetMinimize(State&) {}
void AnswerCq(State&) {}
void ReceiveDxSpot(State&) {}
void DecodeRawWeather(State&, int) {}
void AnswerTrigger(State&) {}

}  // namespace tarvo
