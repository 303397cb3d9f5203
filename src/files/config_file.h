// The configuration file beyond the start-up hooks: its defaults, its text
// and the save itself.
#pragma once

#include <string>
#include <string_view>

namespace tarvo {

struct State;

// The settings in force before any file is read.
void LoadConfigDefaults(State& st);
// Whether ext may end the map index's file name "MAPLIST." + ext: one to three
// characters of a plain file name, no dot, no folder.
bool IsMapListExtension(std::string_view ext);
// Every setting as the file holds them.
std::string ConfigText(State& st);
// Replaces "\CFIG843." + configExtension with the settings in one step; the
// old file stays untouched when the save fails. True when saved.
bool SaveConfig(State& st);

void ReadCommandTail(State& st, const std::string& tail);
bool ReadConfig(State& st);     // false when the file cannot be opened
void NewUserSetup(State& st);
// Asks for the extension and saves every setting (SETUP "SAVE").
void WriteConfig(State& st);

}  // namespace tarvo
