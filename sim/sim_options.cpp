/*
 * Turns the simulator's command line into a SimOptions value and holds its usage text.
 * parseSimOptions walks the arguments once. Each argument starting with "--" is split at '='.
 * Flags and range-checked options are handled first, then one shared check rejects unknown names
 * and fetches the value for the rest. Numbers go through std::from_chars with an explicit range,
 * and fault and terminal-fault texts go through their own parsers. Any failure returns at once
 * with a one-line error and no options. The one cross-option rule, --listen against
 * --strict-speed, is checked after the loop.
 */
#include "sim/sim_options.h"

#include <charconv>

#include "i18n/language_choice.h"
#include "link/tcp_transport.h"

#include "sim/bank_terminal_sim.h"
#include "sim/paced_line.h"

namespace sim {

// Returned as one string. The option names it lists are the ones parseSimOptions accepts, with -h
// also taken as --help.
std::string simUsage() {
    return "Usage: kasmon-sim [options]\n"
           "Serves a simulated Voltra registrar on a pseudo-terminal.\n"
           "  --link PATH            symlink to the terminal (default ./ttyKASMON)\n"
           "  --listen HOST:PORT     serve over TCP instead, as a serial-to-network bridge would\n"
           "                         (raw bytes, one client at a time; port 0: any free port, named\n"
           "                         in the ready line); IPv6 as [ADDRESS]:PORT\n"
           "  --model NAME           model name reported by the registrar (default \"Voltra RG-T371\")\n"
           "  --version TEXT         firmware version reported by the registrar (default 3.01)\n"
           "  --baud N               line speed: requests and replies each take their time on a line\n"
           "                         of N bits/s (10 bits per byte), N from 50 to 4000000\n"
           "  --strict-speed         ignore requests while the client's port is set to another speed\n"
           "                         than the registrar's (--baud, else its own line speed setting);\n"
           "                         with --baud the pacing follows a speed change (command 39)\n"
           "  --faults SEED:RATE     random faults with probability RATE (0..1) per request\n"
           "  --faults SEED:RATE:varied\n"
           "                         the same, each fault drawn anew: a damaged byte anywhere in the\n"
           "                         reply, a reply cut at any length, noise of any length, SYN for\n"
           "                         up to 5 s, and spells of silence of up to 8 s\n"
           "  --fault CODE:KIND[:COUNT]\n"
           "                         fault for command CODE (two hex digits, or * for all); KIND one of\n"
           "                         drop, corrupt, nak, busy=MS, cut, garbage, silent, duplicate,\n"
           "                         error=XXXX (answer the error code XXXX without executing);\n"
           "                         COUNT how many times it fires (default 1, for error always;\n"
           "                         0 = always); repeatable\n"
           "  --terminal PATH        also serve a bank card terminal, symlinked at PATH\n"
           "  --terminal-fault KIND  the terminal's fault: no-ack, nak, silent, decline, split,\n"
           "                         truncated, over-long, control-bytes\n"
           "  --terminal-delay MS    from the terminal's acknowledgement to the card data (default 1500)\n"
           "  --blank                a new registrar: no serial number, clock not set, no numbers\n"
           "  --tax-groups N         the registrar has N tax groups (1 to 9)\n"
           "  --restart-ms MS        how long a restart keeps the registrar silent (default 3000)\n"
           "  --flash-image FILE     the fiscal memory's contents (default 64 KiB of a fixed pattern)\n"
           "  --flash-size N         the fiscal memory's size in bytes, filled with the fixed pattern\n"
           "  --firmware FILE        the firmware image read out by command 231 source 5\n"
           "  --flash-short-block ADDRESS\n"
           "                         a read of the fiscal memory's block at ADDRESS answers only half\n"
           "                         of its bytes, though the memory goes on after it\n"
           "  --journal FILE         write every request the registrar receives, what became of it\n"
           "                         and the reply it built, a line each, to FILE\n"
           "  --language ru|uk       taken as kasmon and kasmon-cli take it, so that one line of options\n"
           "                         serves all three; the simulator's own texts are English\n"
           "  --help                 this text\n"
           "kasmon-sim --version alone prints the program's version.\n";
}

SimOptionsResult parseSimOptions(const std::vector<std::string>& args) {
    SimOptionsResult result;
    SimOptions o;
    // Returns a copy of result with only error set and options left empty, so every error path
    // leaves the caller no options.
    auto fail = [&](std::string text) {
        // One line whatever the arguments hold.
        for (char& c : text)
            if (static_cast<unsigned char>(c) < 0x20) c = '?';
        result.error = std::move(text);
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Only arguments starting with "--" are split, at the first '=': "--model=A=B" gives name
        // "--model" and value "A=B". "-h" is never split.
        if (name.rfind("--", 0) == 0) {
            size_t eq = name.find('=');
            if (eq != std::string::npos) {
                value = name.substr(eq + 1);
                name.resize(eq);
            }
        }
        // Help accepts and ignores an '=' value and does not stop parsing, so a later error still
        // fails the whole call.
        if (name == "--help" || name == "-h") {
            o.help = true;
            continue;
        }
        if (name == "--blank") {
            // Flags reject an '=' value and never take the next argument, so "--blank x" fails on
            // x as an unknown option.
            if (value) return fail("option --blank takes no value");
            o.blank = true;
            continue;
        }
        if (name == "--tax-groups" || name == "--restart-ms") {
            if (!value) {
                // Without an '=' value the next argument is taken whatever it looks like, so
                // "--tax-groups --blank" fails as a bad number, not as a missing value.
                if (i + 1 >= args.size()) return fail("option " + name + " needs a value");
                value = args[++i];
            }
            long n = 0;
            // from_chars takes no leading '+' or whitespace, and ec rejects a value beyond long.
            // The end check rejects trailing text such as "4x". Example: "0" fails for tax groups
            // (minimum 1) but gives a restart of 0 ms.
            auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), n);
            const bool groups = name == "--tax-groups";
            if (value->empty() || ec != std::errc() || end != value->data() + value->size() ||
                n < (groups ? 1 : 0) || n > (groups ? 9 : 600000))
                return fail(groups ? "--tax-groups must be from 1 to 9, not '" + *value + "'"
                                   : "--restart-ms must be from 0 to 600000, not '" + *value + "'");
            // A later repeat of the option overwrites the earlier value, as with every
            // single-valued option here.
            if (groups) o.taxGroups = static_cast<int>(n);
            else o.restartMs = n;
            continue;
        }
        if (name == "--strict-speed") {
            if (value) return fail("option --strict-speed takes no value");
            o.strictSpeed = true;
            continue;
        }
        if (name == "--listen") {
            if (!value) {
                if (i + 1 >= args.size()) return fail("option --listen needs a value");
                value = args[++i];
            }
            // The text is kept as given; parseHostPort only decides whether it is acceptable.
            if (!kasmon::parseHostPort(*value, nullptr, true))
                return fail("--listen needs HOST:PORT or [IPV6]:PORT with a port from 0 to 65535, not '" + *value + "'");
            o.listen = *value;
            continue;
        }
        if (name == "--language") {
            if (!value) {
                if (i + 1 >= args.size()) return fail("option --language needs a value");
                value = args[++i];
            }
            if (!i18n::parseLanguage(*value)) return fail("--language must be ru or uk, not '" + *value + "'");
            o.language = *value;
            continue;
        }
        if (name == "--journal") {
            if (!value) {
                if (i + 1 >= args.size()) return fail("option --journal needs a value");
                value = args[++i];
            }
            // An empty name is refused here because an empty journal field means no journal.
            if (value->empty()) return fail("--journal needs a file name");
            o.journal = *value;
            continue;
        }
        // Every remaining option takes a value, so one check for unknown names and one fetch of
        // the value serve them all. The unknown-option message quotes the full argument, including
        // any '=' value.
        const bool known = name == "--link" || name == "--model" || name == "--version" || name == "--baud" ||
                           name == "--faults" || name == "--fault" || name == "--terminal" ||
                           name == "--terminal-fault" || name == "--terminal-delay" || name == "--flash-image" ||
                           name == "--flash-size" || name == "--firmware" || name == "--flash-short-block";
        if (!known) return fail("unknown option '" + args[i] + "' (see --help)");
        if (!value) {
            if (i + 1 >= args.size()) return fail("option " + name + " needs a value");
            value = args[++i];
        }
        if (name == "--link") {
            if (value->empty()) return fail("--link needs a path");
            o.link = *value;
        } else if (name == "--model") {
            if (value->empty()) return fail("--model needs a name");
            o.model = *value;
        } else if (name == "--version") {
            // Any text is accepted as the version, the empty one included.
            o.version = *value;
        } else if (name == "--baud") {
            long baud = 0;
            auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), baud);
            // The check and the message both read PacedLine's limits, so they cannot disagree.
            if (value->empty() || ec != std::errc() || end != value->data() + value->size() ||
                baud < PacedLine::kMinBaud || baud > PacedLine::kMaxBaud)
                return fail("--baud must be a line speed from " + std::to_string(PacedLine::kMinBaud) + " to " +
                            std::to_string(PacedLine::kMaxBaud) + " bits per second, not '" + *value + "'");
            o.baud = baud;
        } else if (name == "--terminal") {
            if (value->empty()) return fail("--terminal needs a path");
            o.terminal = *value;
        } else if (name == "--terminal-fault") {
            // The name is stored as text once terminalFaultByName recognises it.
            if (!terminalFaultByName(*value)) return fail("unknown terminal fault '" + *value + "'");
            o.terminalFault = *value;
        } else if (name == "--terminal-delay") {
            long ms = 0;
            auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), ms);
            // Limited to 0..600000 ms like --restart-ms. Zero gives the card data right after the
            // acknowledgement.
            if (value->empty() || ec != std::errc() || end != value->data() + value->size() || ms < 0 || ms > 600000)
                return fail("--terminal-delay must be milliseconds from 0 to 600000");
            o.terminalCardDelayMs = ms;
        } else if (name == "--flash-image") {
            // File names are not checked here. An unreadable file shows only when
            // loadServiceMemory runs, where an empty name keeps the default.
            o.flashImage = *value;
        } else if (name == "--firmware") {
            o.firmware = *value;
        } else if (name == "--flash-size") {
            long size = 0;
            auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), size);
            // The upper bound 2147483647 fits a 32-bit long, so the count converts to a size
            // without loss.
            if (value->empty() || ec != std::errc() || end != value->data() + value->size() || size < 1 ||
                size > 0x7FFFFFFF)
                return fail("--flash-size must be a byte count from 1 to 2147483647, not '" + *value + "'");
            o.flashSize = size;
        } else if (name == "--flash-short-block") {
            // A long long, because addresses up to 4294967295 exceed a 32-bit long.
            long long address = 0;
            auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), address);
            if (value->empty() || ec != std::errc() || end != value->data() + value->size() || address < 0 ||
                address > 0xFFFFFFFFLL)
                return fail("--flash-short-block must be an address from 0 to 4294967295, not '" + *value + "'");
            o.flashShortBlock = address;
        } else if (name == "--faults") {
            std::string error;
            // The parser's own message goes out through fail, so it too is flattened to one line.
            auto r = parseRandomFaults(*value, &error);
            if (!r) return fail(error);
            o.randomFaults = r;
        } else {
            std::string error;
            auto f = parseScriptedFault(*value, &error);
            if (!f) return fail(error);
            o.faults.push_back(*f);
        }
    }
    // A TCP client has no line speed to compare with the registrar's.
    if (!o.listen.empty() && o.strictSpeed) return fail("--strict-speed needs a pseudo-terminal; it cannot go with --listen");
    // options is set only here, so filled options always mean no error.
    result.options = std::move(o);
    return result;
}

}  // namespace sim
