// Answer fields of a reply taken from its data text as the registrar wrote it, each ended by ';'.
// An empty last field (an operator or payment type without a name, a WiFi network without a key)
// stays its own empty field instead of joining the field before it.
#pragma once

#include <string_view>

#include "link/command_reply.h"

namespace kasmon {

inline std::string_view dataField(const CommandReply& reply, int index) {
    std::string_view rest = reply.dataText;
    for (int i = 0; i < index; ++i) {
        const size_t end = rest.find(';');
        if (end == std::string_view::npos) return {};
        rest.remove_prefix(end + 1);
    }
    return rest.substr(0, rest.find(';'));
}

}  // namespace kasmon
