// The line speed a terminal is set to, as its user chose it.
#pragma once

namespace sim {

// The speed in bits per second that the terminal open at fd is set to: the output speed, or -1 when
// it cannot be read or the input speed is set apart from it. On a pseudo-terminal either side tells
// the speed its slave side (the client's port) was set to.
long terminalLineSpeed(int fd);

}  // namespace sim
