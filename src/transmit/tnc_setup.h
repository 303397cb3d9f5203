// Bringing the TNC into the station's state: call, unproto destination and
// path, band and alias, and the per-model initialisation file.
#pragma once

#include <string>

namespace tarvo {

struct State;

// The type word of a TNC type code ("AEA", "KAN", "THD7", "PACC", "PICO",
// else "TAPR") and its initialisation file "SYSTEM\INIT" + word + ".TNC".
std::string TncTypeWord(int tncType);
std::string InitFileName(int tncType);

// The unproto command for the modes in force: "UN " + the alternative net
// address when one is set, "UN SPCL" in the special mode, else "UN " +
// destinationCall. Stores it in unprotoCommand.
void SetUnprotoCommand(State& st);

// BANDS menu: "H" HF, "V" VHF (each re-initialising the TNC when it must),
// "2" the two-port switch.
void ChangeBand(State& st, const std::string& key);

// Asks the TNC (already in command mode) for its unproto line with "UN "
// and sets unprotoPath from the " VIA ..." part of the answer ("" when
// there is none).
void ReadPathBack(State& st);

// Reads and drops what the TNC has sent, after a short wait (when a TNC is
// present). From a device that answers at once the heard packets among it
// are kept for the intake.
void DiscardTncEcho(State& st);

void InitialiseTnc(State& st, int level);

}  // namespace tarvo
