// Command line of the kasmon-sim program.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sim/faults.h"

namespace sim {

struct SimOptions {
    std::string model = "Voltra RG-T371";
    std::string version = "3.01";
    std::string link = "./ttyKASMON";
    std::string listen;  // HOST:PORT to serve over TCP instead of a pseudo-terminal; empty: the terminal
    long baud = 0;  // 0: no pacing; else PacedLine::kMinBaud ... kMaxBaud
    bool strictSpeed = false;  // requests sent at another line speed than the registrar's are ignored
    std::optional<RandomFaults> randomFaults;
    std::vector<ScriptedFault> faults;
    bool help = false;
    std::string terminal;       // symlink to the bank terminal's pseudo-terminal; empty: no terminal
    std::string terminalFault;  // a fault of the bank terminal by name (see bank_terminal_sim.h)
    long terminalCardDelayMs = 1500;
    bool blank = false;         // a new registrar: no serial, clock not set, no numbers
    int taxGroups = 0;          // 1..9 tax groups reported; 0 keeps the default
    long restartMs = -1;        // silence after a restart, in ms; -1 keeps the default
    std::string flashImage;  // file whose bytes are the fiscal memory (else a pattern of flashSize bytes)
    long flashSize = 0;      // 0: the default size
    std::string firmware;    // file whose bytes are the firmware image
    long long flashShortBlock = -1;  // address whose read block answers half its bytes; -1: none
    std::string journal;     // file that receives the registrar's journal, a line per request; empty: none
    std::string language;    // "ru" or "uk", as the other programs take it; the simulator's own texts are English
};

struct SimOptionsResult {
    std::optional<SimOptions> options;
    std::string error;  // one line, set when options is empty
};

// Reads the arguments after the program name. Options take their value as the next argument or
// after '=' (--model=NAME).
SimOptionsResult parseSimOptions(const std::vector<std::string>& args);

// The usage text printed by --help.
std::string simUsage();

}  // namespace sim
