// Finding the registrar: which port it is on and at which line speed it listens. Every port and
// speed is tried with one read-only probe (the diagnostic information, command 128, asked once
// with a short reply time); nothing that changes the registrar's state is ever sent.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/operation.h"

namespace kasmon {

class RegistrarSession;

// Where a registrar answered. Model and version are code page 1251 as received (empty when the
// registrar answered the probe with an error code: its speed is still known).
struct FoundRegistrar {
    std::string port;
    int speed = 0;
    std::string model;
    std::string version;
};

struct RegistrarSearch {
    std::vector<FoundRegistrar> found;  // in the order the ports were given
    long probes = 0;                    // probes sent
    bool stopped = false;               // the user stopped the search
    std::vector<std::string> unopened;  // why ports could not be opened (UTF-8), one a port
};

// The speeds in the order they are tried: the speed of the last connection first (when it is a line
// speed), then 115200, 9600 and the others from the fastest down.
std::vector<int> searchSpeeds(int lastSpeed);

// "115200,9600" into speeds of the line speed list, in the order given, without repeats; nothing
// when a word is not a line speed or the list is empty.
std::optional<std::vector<int>> parseSpeedList(const std::string& text);

// The reply time of a probe at a speed, in the serial link's empty reads: enough for the request to
// cross the line at that speed and for the registrar to begin its answer.
int probeSilenceReads(int speed);

// Tries each port at each speed (ports in the order given, speeds as given for every port) and
// stops at the first speed a port answers at. The session's link is closed at the end: the caller
// connects where the registrar was found. Progress counts probes of ports x speeds; a stop is heard
// before each probe.
RegistrarSearch findRegistrars(RegistrarSession& session, const std::vector<std::string>& ports,
                               const std::vector<int>& speeds, Progress& progress);

}  // namespace kasmon
