// Kept apart from <termios.h>: the kernel's termios2 header, which carries any integer speed, clashes
// with it.
#include "sim/terminal_speed.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace sim {

long terminalLineSpeed(int fd) {
    struct termios2 tio {};
    if (ioctl(fd, TCGETS2, &tio) != 0) return -1;
    const long output = static_cast<long>(tio.c_ospeed);
    const long input = static_cast<long>(tio.c_ispeed);
    // An input speed of 0 means "the same as the output speed".
    if (input != 0 && input != output) return -1;
    return output;
}

}  // namespace sim
