#include "sim/sim_options.h"

#include <charconv>

namespace sim {

std::string simUsage() {
    return "Usage: kasmon-sim [options]\n"
           "Serves a simulated Voltra registrar on a pseudo-terminal.\n"
           "  --link PATH            symlink to the terminal (default ./ttyKASMON)\n"
           "  --model NAME           model name reported by the registrar (default \"Voltra RG-T371\")\n"
           "  --version TEXT         firmware version reported by the registrar (default 3.01)\n"
           "  --baud N               send no faster than N bits/s (10 bits per byte)\n"
           "  --faults SEED:RATE     random faults with probability RATE (0..1) per request\n"
           "  --fault CODE:KIND[:COUNT]\n"
           "                         fault for command CODE (two hex digits, or * for all); KIND one of\n"
           "                         drop, corrupt, nak, busy=MS, cut, garbage, silent, duplicate;\n"
           "                         COUNT how many times it fires (default 1, 0 = always); repeatable\n"
           "  --help                 this text\n";
}

SimOptionsResult parseSimOptions(const std::vector<std::string>& args) {
    SimOptionsResult result;
    SimOptions o;
    auto fail = [&](std::string text) {
        result.error = std::move(text);
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        if (name.rfind("--", 0) == 0) {
            size_t eq = name.find('=');
            if (eq != std::string::npos) {
                value = name.substr(eq + 1);
                name.resize(eq);
            }
        }
        if (name == "--help" || name == "-h") {
            o.help = true;
            continue;
        }
        const bool known = name == "--link" || name == "--model" || name == "--version" || name == "--baud" ||
                           name == "--faults" || name == "--fault";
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
            o.version = *value;
        } else if (name == "--baud") {
            long baud = 0;
            auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), baud);
            if (value->empty() || ec != std::errc() || end != value->data() + value->size() || baud <= 0)
                return fail("--baud must be a positive number of bits per second, not '" + *value + "'");
            o.baud = baud;
        } else if (name == "--faults") {
            std::string error;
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
    result.options = std::move(o);
    return result;
}

}  // namespace sim
